// Where the view and the two lower panels (the decoding tabs, the list tabs) go for a client
// area's size, and how the two splitters between them move. At the designed size with nothing
// dragged every rectangle is the designed one, so the window looks as it always did; a taller
// window shares its extra height between the view and the panels, a wider one gives its extra
// width to the decoding tabs. A dragged splitter is remembered as a size of its own (ir.ini,
// section "Window", keys "PanelHeight" and "ListWidth"; 0: not dragged).
#pragma once

#include <cstdint>

namespace vireo {

struct PanelRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t Bottom() const { return y + height; }  // one past the last row
    int32_t Right() const { return x + width; }
    bool operator==(const PanelRect&) const = default;
};

// The client area as designed, and the designed sizes of the parts the splitters move.
inline constexpr int32_t kDesignedClientWidth = 778;
inline constexpr int32_t kDesignedClientHeight = 585;
inline constexpr int32_t kDesignedPanelHeight = 169;
inline constexpr int32_t kDesignedListWidth = 182;
// The smallest sizes a drag may leave: the view keeps room for four readable lanes, the
// decoding tabs their controls' designed width, the lists a readable column.
inline constexpr int32_t kSmallestViewPanelHeight = 200;
inline constexpr int32_t kSmallestDecodeTabsWidth = 590;
inline constexpr int32_t kSmallestListWidth = 140;
// The grab strips of the splitters, laid over the gaps between the parts (they draw nothing).
inline constexpr int32_t kSplitterGrip = 6;

struct PanelLayout {
    PanelRect viewPanel;  // the view's frame: the lanes and the scroll bar inside
    int32_t viewWidth = 0, viewHeight = 0;  // the lanes' picture
    PanelRect decodeTabs;
    PanelRect listTabs;
    PanelRect rowSplitter;  // between the view and the panels (drags up and down)
    PanelRect columnSplitter;  // between the decoding tabs and the list tabs (left and right)
    int32_t panelHeight = 0, listWidth = 0;  // as placed, after the limits
};

// The layout for a client area of width x height (never less than designed). panelHeight and
// listWidth are the dragged sizes, 0 for none: then the panels take the designed height plus
// half of the extra height, the lists their designed width.
PanelLayout LayOutPanels(int32_t width, int32_t height, int32_t panelHeight, int32_t listWidth);

// The panel height a drag of the row splitter to client row y gives (kept within the limits),
// and the list width a drag of the column splitter to client column x gives.
int32_t PanelHeightAt(int32_t width, int32_t height, int32_t y);
int32_t ListWidthAt(int32_t width, int32_t height, int32_t x);

}  // namespace vireo
