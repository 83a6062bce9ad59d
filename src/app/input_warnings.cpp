#include "app/input_warnings.h"

#include "decode/decode_options.h"
#include "store/gbk_text.h"

namespace vireo {

CoefficientWarning CheckCoefficient(std::string_view text) {
    float value = 0;
    if (!ReadFloatPrefix(text, value)) return CoefficientWarning::None;
    // Written as "not above zero" so that a NaN read from "nan" warns too.
    if (!(value > 0.0f)) return CoefficientWarning::NotAboveZero;
    if (value > kLargestUsefulCoefficient) return CoefficientWarning::TooLarge;
    return CoefficientWarning::None;
}

}  // namespace vireo

namespace vireo {

NameFit FitFavouriteName(std::string_view utf8) {
    NameFit f;
    f.bytes = Utf8ToGbk(utf8).size();
    f.limit = kFavouriteNameBytes;
    f.fits = f.bytes <= f.limit;
    return f;
}

}  // namespace vireo
