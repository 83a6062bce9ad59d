// How the owner-drawn lists paint one item: the decode combo boxes and the history and
// favourites lists over their gradient strip, the result lists in black on white with the
// newest line's changed characters on lime. The caller chooses the strip, so the window can
// give the selected history or favourites entry a strip of its own.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include "view/qt/fill_gradient.h"

class QPainter;

namespace vireo {

inline constexpr int kDecodeComboItemHeight = 14;
inline constexpr int kListStripItemHeight = 16;
inline constexpr int kResultItemHeight = 12;

// The decode combo boxes: the standard and air-conditioner boxes number their items from 1,
// the user-scheme box from 0.
enum class ComboNumbering { FromOne, FromZero };

// The strip at the item's top-left corner, then "<number>: <text>" in white: at
// (left + 1, top - 1) numbered from 1, at (left, top) numbered from 0.
void PaintDecodeComboItem(QPainter& painter, const QRect& rect, const QImage& strip, int index, const QString& text,
                          ComboNumbering numbering);

// The history and favourites lists: the strip, then the line in white at (left + 2, top + 2).
void PaintListStripItem(QPainter& painter, const QRect& rect, const QImage& strip, const QString& text);

// Item `index` of a result list of `count` lines: white background, black text; the last line
// (when not the first) shows on lime each character after the first ':' that differs from
// `previous`, unless it contains `errorText` or the two lines differ in length or prefix.
void PaintResultItem(QPainter& painter, const QRect& rect, int index, int count, const QString& line,
                     const QString& previous, const QString& errorText);

inline const QColor kLime{0x00, 0xFF, 0x00};

// The strip behind the selected history or favourites entry: the caption's blue to aqua along
// the top, black along the bottom, where the others run from red to lime.
inline constexpr GradientCorners kSelectedItemStripCorners{0xE15400, 0xFFFF00, 0x000000, 0x000000};

}  // namespace vireo
