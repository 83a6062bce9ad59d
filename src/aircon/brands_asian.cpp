#include "aircon/brand.h"
#include "aircon/checks.h"

namespace vireo::aircon {

void AddAsianBrands(std::vector<Brand>& out) { (void)out; }

}  // namespace vireo::aircon
