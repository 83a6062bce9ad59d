// Owner-drawn lists and combo boxes for the main window: each item (and a combo box's closed
// field) is painted by a function of its index, so the item painters of the ui layer draw the
// decode combo boxes, the colour swatches, the history and favourites lists and the result
// lists exactly as they are specified.
#pragma once

#include <functional>

#include <QComboBox>
#include <QStyledItemDelegate>

namespace vireo {

using ItemPaint = std::function<void(QPainter& painter, const QRect& rect, int index)>;

class PaintedItemDelegate : public QStyledItemDelegate {
public:
    PaintedItemDelegate(ItemPaint paint, int itemHeight, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), paint_(std::move(paint)), height_(itemHeight) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ItemPaint paint_;
    int height_;
};

class PaintedCombo : public QComboBox {
public:
    explicit PaintedCombo(QWidget* parent = nullptr);
    // Paints every item and the closed field with `paint`.
    void SetItemPaint(ItemPaint paint, int itemHeight);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ItemPaint paint_;
};

}  // namespace vireo
