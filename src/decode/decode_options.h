// The decode settings the user types or picks on the decoding and settings tabs, as plain data
// the window fills before each placement, and the rules that turn the typed texts into numbers.
//
// A text that cannot be used is not an error of the capture: the decoder falls back to the
// documented default, writes that default back into the option text and tells the listener
// which box was wrong, so the window can show the message, bring the box's tab to the front and
// focus the box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vireo {

// What a coefficient box and the averaging-tolerance box hold at first and get back when their
// text cannot be used.
inline constexpr std::string_view kDefaultCoefficientText = "1.0";
inline constexpr std::string_view kDefaultToleranceText = "200";

struct DecodeOptions {
    std::string stdCoefficientText{kDefaultCoefficientText};  // Edit2: standard decode coefficient
    std::string airCoefficientText{kDefaultCoefficientText};  // Edit3: air-conditioner coefficient
    std::string userCoefficientText{kDefaultCoefficientText};  // Edit4: user-scheme coefficient
    std::string toleranceText{kDefaultToleranceText};  // Edit7: averaging tolerance in microseconds
    bool stdAuto = true;  // CheckBox1: try every standard row, first match wins
    int stdIndex = 0;  // StdDecodeCmb item index (row - 1); -1 when nothing is selected
    int portIndex = 0;  // cmbPort item index; it limits the automatic search (see driver)
    int airIndex = 0;  // AirDecodeCmb item index (row - 1); -1 when nothing is selected
    bool userAuto = true;  // CheckBox2: try every checked user scheme, first match wins
    int userIndex = 0;  // cmbUserDefDecode item index; -1 when nothing is selected
    // When no standard row matches, try again as if the receiver had stretched every burst
    // (and shortened every gap) by a fixed amount. Off unless the user turns it on.
    bool compensate = false;
};

// The four option boxes whose text can be rejected.
enum class OptionBox { StdCoefficient, AirCoefficient, UserCoefficient, AverageTolerance };

// Told when an option text was unusable and has been replaced by its default.
class OptionListener {
public:
    virtual ~OptionListener() = default;
    virtual void InvalidOption(OptionBox box) = 0;
};

// What the window shows for a rejected box: the key of its message in the UI text store, the
// tab page to bring to the front and the edit box to focus, by their control names.
std::string_view InvalidOptionTextKey(OptionBox box);
std::string_view InvalidOptionTab(OptionBox box);
std::string_view InvalidOptionControl(OptionBox box);
// The default text written back into a rejected box ("1.0" or "200").
std::string_view OptionDefaultText(OptionBox box);

// Reads the decimal number at the start of `text` (leading blanks, sign, digits, fraction,
// exponent; the longest valid prefix; a text that does not start with a number reads as 0).
// Returns false when the value does not fit a 32-bit float; `value` is then untouched.
bool ReadFloatPrefix(std::string_view text, float& value);

// A whole decimal number: optional leading blanks, optional sign, digits, nothing after, within
// 32 bits. Returns false otherwise.
bool ReadDecimalInt(std::string_view text, int32_t& value);

// The coefficient of one box: its value, or 1.0 when it does not fit a float, in which case the
// text becomes "1.0" and the listener (if any) is told.
float ReadCoefficient(std::string& text, OptionBox box, OptionListener* listener);

}  // namespace vireo
