#include "app/qt/painted_items.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace vireo {

void PaintedItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    paint_(*painter, option.rect, index.row());
    painter->restore();
}

QSize PaintedItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width() > 0 ? option.rect.width() : 100, height_};
}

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
