#include "app/qt/painted_items.h"

#include "ui/qt/list_popup_style.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace vireo {

void PaintedItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    paint_(*painter, option.rect, index.row());
    painter->restore();
}

QSize PaintedItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // No width of its own: a list stretches its rows over the viewport, and any width here
    // would add a sideways scroll bar once the vertical one narrows the viewport.
    return {1, height_};
}

PaintedCombo::PaintedCombo(QWidget* parent) : QComboBox(parent) { UseListPopup(this); }

void PaintedCombo::SetItemPaint(ItemPaint paint, int itemHeight) {
    paint_ = paint;
    setItemDelegate(new PaintedItemDelegate(std::move(paint), itemHeight, this));
    update();
}

void PaintedCombo::paintEvent(QPaintEvent* event) {
    if (!paint_) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0) {
        p.save();
        p.setClipRect(field);
        paint_(p, field, currentIndex());
        p.restore();
    }
}

}  // namespace vireo
