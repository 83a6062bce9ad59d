// The rename dialog of the favourites: "更改属性" with one name box and Cancel / OK.
#pragma once

#include <QDialog>

#include "ui/ui_text.h"

class QLineEdit;
class QPushButton;

namespace vireo {

class RenameDialog : public QDialog {
    Q_OBJECT
public:
    // Captions come from the text store, so a language switch reaches them.
    explicit RenameDialog(const UiTextStore& texts, QWidget* parent = nullptr);

    QLineEdit* NameBox() const { return edit1_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    QLineEdit* edit1_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace vireo
