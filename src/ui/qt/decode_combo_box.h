// The owner-drawn decode combo boxes (StdDecodeCmb, AirDecodeCmb, cmbUserDefDecode): every
// item, and the closed box's own field, drawn over the ComboStrip with a number in front;
// light-yellow background, item height 14, 16 rows open.
#pragma once

#include <QComboBox>
#include <QImage>

#include "ui/qt/item_painters.h"

namespace vireo {

class DecodeComboDelegate;

class TDecodeComboBox : public QComboBox {
    Q_OBJECT
public:
    TDecodeComboBox(ComboNumbering numbering, QImage strip, QWidget* parent = nullptr);
    explicit TDecodeComboBox(QWidget* parent = nullptr);  // numbered from 1, no strip yet

    void SetNumbering(ComboNumbering numbering);
    ComboNumbering Numbering() const { return numbering_; }
    void SetStrip(QImage strip);
    const QImage& Strip() const { return strip_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void InstallDelegate();

    ComboNumbering numbering_;
    QImage strip_;
    DecodeComboDelegate* delegate_ = nullptr;
};

}  // namespace vireo
