/*
 * Adapts the item painters to Qt's view delegates. Each paint saves the painter, applies the
 * option's font, calls the matching painter function with the row's display text and restores the
 * painter. It then draws a dotted focus rectangle if the item has focus: white over the strips,
 * black on the white result rows. sizeHint fixes each delegate's row height and keeps the option's
 * width. The result delegate also reads the row count and the preceding row's text from the model,
 * since the highlight compares neighbouring lines.
 */
#include "ui/qt/item_delegates.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QPen>
#include <QStyle>

namespace vireo {

namespace {

QString TextOf(const QModelIndex& index) { return index.data(Qt::DisplayRole).toString(); }

// The platform draws a dotted focus rectangle over the focused item after the owner drawing;
// it is the only sign of the current item in a strip-drawn list.
void PaintFocusRect(QPainter* painter, const QStyleOptionViewItem& option, const QColor& color) {
    // A one-pixel pen drawRect covers one pixel past the given width and height, hence the -1
    // adjustment that keeps the dots inside the item.
    if (!(option.state & QStyle::State_HasFocus)) return;
    painter->save();
    QPen pen(color);
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

QSize HeightHint(const QStyleOptionViewItem& option, int height) {
    // A width of zero or less, as in an option not yet laid out, becomes 1, so the hint never has
    // an empty width.
    return {option.rect.width() > 0 ? option.rect.width() : 1, height};
}

}  // namespace

DecodeComboDelegate::DecodeComboDelegate(QImage strip, ComboNumbering numbering, QObject* parent)
    : QStyledItemDelegate(parent), strip_(std::move(strip)), numbering_(numbering) {}

void DecodeComboDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    painter->setFont(option.font);
    PaintDecodeComboItem(*painter, option.rect, strip_, index.row(), TextOf(index), numbering_);
    painter->restore();
    PaintFocusRect(painter, option, Qt::white);
}

QSize DecodeComboDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return HeightHint(option, kDecodeComboItemHeight);
}

ListStripDelegate::ListStripDelegate(QImage strip, QObject* parent)
    : QStyledItemDelegate(parent), strip_(std::move(strip)) {}

void ListStripDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    painter->setFont(option.font);
    PaintListStripItem(*painter, option.rect, strip_, TextOf(index));
    painter->restore();
    PaintFocusRect(painter, option, Qt::white);
}

QSize ListStripDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return HeightHint(option, kListStripItemHeight);
}

ResultListDelegate::ResultListDelegate(std::function<QString()> errorText, QObject* parent)
    : QStyledItemDelegate(parent), errorText_(std::move(errorText)) {}

void ResultListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QAbstractItemModel* model = index.model();
    const int row = index.row();
    // With no model, count stays 0 and previous stays empty, and row 0 has no previous line;
    // PaintResultItem then draws the line without highlighting.
    const int count = model ? model->rowCount(index.parent()) : 0;
    QString previous;
    if (model && row > 0) previous = TextOf(model->index(row - 1, index.column(), index.parent()));
    painter->save();
    painter->setFont(option.font);
    // The error text is fetched on each paint; an empty std::function gives an empty string.
    PaintResultItem(*painter, option.rect, row, count, TextOf(index), previous, errorText_ ? errorText_() : QString());
    painter->restore();
    PaintFocusRect(painter, option, Qt::black);
}

QSize ResultListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return HeightHint(option, kResultItemHeight);
}

}  // namespace vireo
