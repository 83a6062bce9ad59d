// The about picture's click areas and hand cursor, at and around their edges.
#include "ui/about_links.h"

#include <gtest/gtest.h>

namespace vireo {
namespace {

// The points sit at and just past each area's edges. Rows 301..314 are Mail, 315..328 are Web, and
// 329 is outside both links yet still shows the hand. Columns 18..249 are inside; 17 and 250 are
// outside.
TEST(AboutLinks, ClickAreasAndHandCursor) {
    struct Case {
        int x, y;
        AboutArea area;
        bool hand;
    };
    const Case cases[] = {
        {100, 320, AboutArea::Web, true},    {100, 250, AboutArea::Close, false}, {100, 301, AboutArea::Mail, true},
        {100, 314, AboutArea::Mail, true},   {100, 315, AboutArea::Web, true},    {100, 328, AboutArea::Web, true},
        {100, 329, AboutArea::Close, true},  // the hand, but a click here closes
        {100, 300, AboutArea::Close, false}, {100, 330, AboutArea::Close, false}, {18, 305, AboutArea::Mail, true},
        {17, 305, AboutArea::Close, false},  {249, 320, AboutArea::Web, true},    {250, 320, AboutArea::Close, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AboutAreaAt(c.x, c.y), c.area) << c.x << "," << c.y;
        EXPECT_EQ(AboutHandCursorAt(c.x, c.y), c.hand) << c.x << "," << c.y;
    }
}

TEST(AboutLinks, AddressesAsPrinted) {
    EXPECT_EQ(AddressWithoutScheme("mailto:a@b.org"), "a@b.org");
    EXPECT_EQ(AddressWithoutScheme("https://b.org/"), "b.org");
    // The support address is kept with its mailto: scheme, so AddressWithoutScheme is what removes
    // it for display.
    EXPECT_EQ(kSupportMailAddress.substr(0, 7), "mailto:");
}

}  // namespace
}  // namespace vireo
