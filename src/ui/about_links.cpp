/*
 * Maps points of the about picture to link areas: within x 18 to 249, the mail rows lie above the
 * web rows, and everything else closes the window.
 */
#include "ui/about_links.h"

namespace vireo {

namespace {
constexpr int kLinkLeft = 18, kLinkRight = 249;
constexpr int kMailTop = 301, kMailBottom = 314;
constexpr int kWebTop = 315, kWebBottom = 328;
}  // namespace

AboutArea AboutAreaAt(int x, int y) {
    if (x < kLinkLeft || x > kLinkRight) return AboutArea::Close;
    if (y >= kMailTop && y <= kMailBottom) return AboutArea::Mail;
    if (y >= kWebTop && y <= kWebBottom) return AboutArea::Web;
    return AboutArea::Close;
}

bool AboutHandCursorAt(int x, int y) { return x >= kLinkLeft && x < 250 && y > 300 && y < 330; }

std::string_view AddressWithoutScheme(std::string_view address) {
    for (std::string_view scheme : {"mailto:", "https://", "http://"})
        if (address.substr(0, scheme.size()) == scheme) address.remove_prefix(scheme.size());
    while (!address.empty() && address.back() == '/') address.remove_suffix(1);
    return address;
}

}  // namespace vireo
