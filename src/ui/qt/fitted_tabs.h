// Tab bars whose captions must fit a fixed width. A translation can make the captions of a
// narrow tab widget wider than the widget; the desktop styles then hide the last tabs behind
// scroll arrows. Instead the room around each caption is narrowed just enough (never the
// caption itself), so every tab stays in view; captions that fit are left exactly as drawn.
#pragma once

class QTabWidget;

namespace vireo {

// Gives the tab widget's bar a style that can narrow its tabs (once, when first called), then
// narrows them as far as the current captions need. Call again after the captions change.
void FitTabsToWidth(QTabWidget* tabs);

}  // namespace vireo
