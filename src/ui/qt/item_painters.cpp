/*
 * Paints single list items with the painter state saved and clipped to the item rectangle, so
 * nothing spills into neighbouring rows. The strip painters draw the image at the item's top-left
 * corner and the white text over it. The result painter asks PlanResultHighlight which characters
 * changed. When it gets a plan, it draws the matching prefix and then each later character on its
 * own lime or white cell.
 */
#include "ui/qt/item_painters.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/qt/control_paint.h"
#include "ui/result_highlight.h"

namespace vireo {

void PaintDecodeComboItem(QPainter& painter, const QRect& rect, const QImage& strip, int index, const QString& text,
                          ComboNumbering numbering) {
    painter.save();
    painter.setClipRect(rect);
    // A null strip leaves the background as it is, and only the text is drawn.
    if (!strip.isNull()) painter.drawImage(rect.topLeft(), strip);
    painter.setPen(Qt::white);
    if (numbering == ComboNumbering::FromOne) {
        // Index 0 with text "A" shows "1: A", one pixel right of and one pixel above the corner.
        // Numbered from zero, the same item shows "0: A" at the corner itself.
        DrawTextAt(painter, rect.left() + 1, rect.top() - 1, QString::number(index + 1) + QStringLiteral(": ") + text);
    } else {
        DrawTextAt(painter, rect.left(), rect.top(), QString::number(index) + QStringLiteral(": ") + text);
    }
    painter.restore();
}

void PaintListStripItem(QPainter& painter, const QRect& rect, const QImage& strip, const QString& text) {
    painter.save();
    painter.setClipRect(rect);
    if (!strip.isNull()) painter.drawImage(rect.topLeft(), strip);
    painter.setPen(Qt::white);
    DrawTextAt(painter, rect.left() + 2, rect.top() + 2, text);
    painter.restore();
}

void PaintResultItem(QPainter& painter, const QRect& rect, int index, int count, const QString& line,
                     const QString& previous, const QString& errorText) {
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, Qt::white);
    painter.setPen(Qt::black);
    const QFontMetrics fm(painter.font());

    std::optional<ResultHighlight> plan;
    // A negative index or an empty list skips planning. Like a plan that comes back empty, it
    // draws the whole line in one call with no highlight.
    if (index >= 0 && count > 0) {
        plan = PlanResultHighlight(previous.toStdU32String(), line.toStdU32String(), size_t(index), size_t(count),
                                   errorText.toStdU32String());
    }
    if (!plan) {
        DrawTextAt(painter, rect.left(), rect.top(), line);
        painter.restore();
        return;
    }
    // Working in UTF-32 makes each step one code point, so a character outside the BMP is never
    // split into halves. changed is indexed from prefixLength, so changed[0] belongs to character
    // prefixLength.
    const std::u32string chars = line.toStdU32String();
    const std::u32string prevChars = previous.toStdU32String();
    const QString prefix = QString::fromStdU32String(prevChars.substr(0, plan->prefixLength));
    DrawTextAt(painter, rect.left(), rect.top(), prefix);
    int x = rect.left() + fm.horizontalAdvance(prefix);
    // x grows by one character's advance at a time, so with kerning it can differ from the width
    // of the whole string.
    for (size_t q = plan->prefixLength; q < chars.size(); ++q) {
        const QString ch = QString::fromStdU32String(chars.substr(q, 1));
        const int w = fm.horizontalAdvance(ch);
        // The character cell is filled with its background, as an opaque text-out does.
        painter.fillRect(QRect(x, rect.top(), w, fm.height()),
                         plan->changed[q - plan->prefixLength] ? kLime : QColor(Qt::white));
        DrawTextAt(painter, x, rect.top(), ch);
        x += w;
    }
    painter.restore();
}

}  // namespace vireo
