// TMyRadioBox: the check box drawn with a 13-pixel square frame and a 5 x 5 green dot. It has
// no grouping of its own: a click toggles it like a check box; the form makes a set of them
// exclusive by clearing them through SetCheck and checking the chosen one.
#pragma once

#include "ui/qt/my_check_box.h"

namespace vireo {

class TMyRadioBox : public TMyCheckBox {
    Q_OBJECT

public:
    explicit TMyRadioBox(QWidget* parent = nullptr);
    TMyRadioBox(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vireo
