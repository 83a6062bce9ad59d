// Combo boxes that open as a list of at most maxVisibleItems rows under the box. The common
// desktop styles open a combo box like a menu over the box instead, as tall as the screen
// allows, and then ignore the row count; the owner-drawn boxes promise 16 rows.
#pragma once

class QComboBox;

namespace vireo {

// Gives `box` a style that opens its list under it with the box's row count; everything else
// (drawing, metrics, hints) stays the application's.
void UseListPopup(QComboBox* box);

}  // namespace vireo
