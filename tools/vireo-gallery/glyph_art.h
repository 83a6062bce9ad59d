// The caption bar's icon (23 x 22) and its three button glyphs (19 x 19), painted in code.
// vireo-glyphs writes them to resources/ui/ as PNG files, which the program carries.
#pragma once

#include <QImage>

namespace vireo::art {

QImage Icon();  // 23 x 22: a white square wave on a blue-green tile, a red diode spot
QImage MinGlyph();  // 19 x 19: a bar at the bottom
QImage CentreGlyph();  // 19 x 19: a frame with a dot in its middle
QImage CloseGlyph();  // 19 x 19: a cross

}  // namespace vireo::art
