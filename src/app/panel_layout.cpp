#include "app/panel_layout.h"

#include <algorithm>

namespace vireo {

namespace {
// The designed rows and columns the layout keeps: the view's frame starts below the tool bar,
// the panels end two pixels above the client's bottom, a gap of two pixels parts each pair.
constexpr int32_t kViewTop = 56;
constexpr int32_t kViewLeft = 12;
constexpr int32_t kDesignedViewPanelWidth = 755;
constexpr int32_t kDesignedViewPanelHeight = 356;
constexpr int32_t kGap = 2;
constexpr int32_t kMargin = 2;

int32_t ClampPanelHeight(int32_t height, int32_t panelHeight) {
    const int32_t dh = height - kDesignedClientHeight;
    const int32_t largest = kDesignedPanelHeight + dh + (kDesignedViewPanelHeight - kSmallestViewPanelHeight);
    return std::clamp(panelHeight, kDesignedPanelHeight, largest);
}

int32_t ClampListWidth(int32_t width, int32_t listWidth) {
    const int32_t dw = width - kDesignedClientWidth;
    const int32_t largest = kDesignedListWidth + dw + (590 - kSmallestDecodeTabsWidth);
    return std::clamp(listWidth, kSmallestListWidth, largest);
}
}  // namespace

PanelLayout LayOutPanels(int32_t width, int32_t height, int32_t panelHeight, int32_t listWidth) {
    width = std::max(width, kDesignedClientWidth);
    height = std::max(height, kDesignedClientHeight);
    const int32_t dw = width - kDesignedClientWidth, dh = height - kDesignedClientHeight;
    PanelLayout l;
    l.panelHeight = ClampPanelHeight(height, panelHeight > 0 ? panelHeight : kDesignedPanelHeight + dh / 2);
    l.listWidth = ClampListWidth(width, listWidth > 0 ? listWidth : kDesignedListWidth);
    const int32_t viewGrows = dh - (l.panelHeight - kDesignedPanelHeight);
    const int32_t listGrows = l.listWidth - kDesignedListWidth;
    l.viewPanel = {kViewLeft, kViewTop, kDesignedViewPanelWidth + dw, kDesignedViewPanelHeight + viewGrows};
    l.viewWidth = l.viewPanel.width - 4;
    l.viewHeight = l.viewPanel.height - 21;
    const int32_t panelsTop = l.viewPanel.Bottom() + kGap;
    l.decodeTabs = {kMargin, panelsTop, 590 + dw - listGrows, l.panelHeight};
    l.listTabs = {l.decodeTabs.Right() + kGap, panelsTop, l.listWidth, l.panelHeight};
    l.rowSplitter = {0, l.viewPanel.Bottom() - (kSplitterGrip - kGap) / 2, width, kSplitterGrip};
    l.columnSplitter = {l.decodeTabs.Right() - (kSplitterGrip - kGap) / 2, panelsTop, kSplitterGrip, l.panelHeight};
    return l;
}

int32_t PanelHeightAt(int32_t width, int32_t height, int32_t y) {
    (void)width;
    height = std::max(height, kDesignedClientHeight);
    // y is the middle of the gap: the panels start one row below it and end above the margin.
    return ClampPanelHeight(height, height - kMargin - (y + 1));
}

int32_t ListWidthAt(int32_t width, int32_t height, int32_t x) {
    (void)height;
    width = std::max(width, kDesignedClientWidth);
    return ClampListWidth(width, width - kMargin - (x + 1));
}

}  // namespace vireo
