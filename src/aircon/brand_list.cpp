/*
 * Builds the brand list once, on first use; the order of the family calls is the order in which
 * FindBrand and decoding try brands.
 */
#include "aircon/brand.h"

namespace vireo::aircon {

const std::vector<Brand>& AllBrands() {
    static const std::vector<Brand> brands = [] {
        std::vector<Brand> out;
        AddDaikinBrands(out);
        AddMitsubishiBrands(out);
        AddAsianBrands(out);
        AddChineseBrands(out);
        AddOtherBrands(out);
        AddEuropeanBrands(out);
        return out;
    }();
    return brands;
}

}  // namespace vireo::aircon
