// Item delegates that let Qt's list and combo views paint with the owner-drawn rules of
// item_painters.h. Each delegate also fixes its list's item height.
#pragma once

#include <functional>

#include <QImage>
#include <QStyledItemDelegate>

#include "ui/qt/item_painters.h"

namespace vireo {

// StdDecodeCmb and AirDecodeCmb (numbered from 1), cmbUserDefDecode (numbered from 0). The
// strip is the window's ComboStrip, rendered once and shared.
class DecodeComboDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    DecodeComboDelegate(QImage strip, ComboNumbering numbering, QObject* parent = nullptr);
    void SetStrip(QImage strip) { strip_ = std::move(strip); }
    void SetNumbering(ComboNumbering numbering) { numbering_ = numbering; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QImage strip_;
    ComboNumbering numbering_;
};

// lbHistory and lbLib: the window's ListStrip behind each line.
class ListStripDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ListStripDelegate(QImage strip, QObject* parent = nullptr);
    void SetStrip(QImage strip) { strip_ = std::move(strip); }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QImage strip_;
};

// ListBox2 and ListBox1. `errorText` returns the current unrecognised-capture text; it is
// asked on every paint, so a language switch takes effect at once.
class ResultListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ResultListDelegate(std::function<QString()> errorText, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<QString()> errorText_;
};

}  // namespace vireo
