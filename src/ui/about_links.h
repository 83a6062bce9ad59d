// The about picture's link areas and the project's two contact addresses. The addresses are
// configured here and nowhere else: the about window and the help menu both read them.
#pragma once

#include <string_view>

namespace vireo {

// The project's support mail (a "mailto:" link) and its web site. The names under the reserved
// example.org stand until the project publishes its own; change them here only.
inline constexpr std::string_view kSupportMailAddress = "mailto:support@vireo.example.org";
inline constexpr std::string_view kWebSiteAddress = "https://vireo.example.org/";

// The about picture's size.
inline constexpr int kAboutWidth = 263;
inline constexpr int kAboutHeight = 384;

// What a click at picture point (x, y) does: open the mail link, open the web site, or close.
enum class AboutArea { Close, Mail, Web };
AboutArea AboutAreaAt(int x, int y);

// Whether the pointer is the hand at (x, y): a band one pixel taller than the two lines, so
// the bottom row shows the hand but a click there closes the window.
bool AboutHandCursorAt(int x, int y);

// The address without its "mailto:" or "https://" scheme, as the picture prints it.
std::string_view AddressWithoutScheme(std::string_view address);

}  // namespace vireo
