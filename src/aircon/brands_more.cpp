#include "aircon/brand.h"
#include "aircon/checks.h"

namespace vireo::aircon {

void AddMoreBrands(std::vector<Brand>& out) { (void)out; }

}  // namespace vireo::aircon
