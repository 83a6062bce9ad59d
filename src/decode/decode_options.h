// The decode settings the user types or picks, as plain data the program fills from its settings
// before each placement, and the rules that turn the typed texts into numbers.
//
// A text that cannot be used is not an error of the capture: the decoder falls back to the
// documented default, writes that default back into the option text and tells the listener
// which box was wrong, so the window can show the message and bring that box to the front.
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
    std::string stdCoefficientText{kDefaultCoefficientText};  // standard decode coefficient
    std::string airCoefficientText{kDefaultCoefficientText};  // air-conditioner coefficient
    std::string userCoefficientText{kDefaultCoefficientText};  // user-scheme coefficient
    std::string toleranceText{kDefaultToleranceText};  // averaging tolerance in microseconds
    bool stdAuto = true;  // try every standard row, first match wins
    int stdIndex = 0;  // the selected standard row - 1; -1 when nothing is selected
    int portIndex = 0;  // the selected port entry (0 = COM1); it limits the automatic search
    int airIndex = 0;  // the selected air-conditioner row - 1; -1 when nothing is selected
    bool userAuto = true;  // try every checked user scheme, first match wins
    int userIndex = 0;  // the selected user scheme; -1 when nothing is selected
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

// The key of a rejected box's message in the UI text store (the window knows where the box is).
std::string_view InvalidOptionTextKey(OptionBox box);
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
