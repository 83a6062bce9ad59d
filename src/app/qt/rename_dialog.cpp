/*
 * Builds the modal rename dialog: a label, a name box that takes the row's spare width, and Cancel
 * / OK. Captions are looked up in the text store once, at construction. OK accepts and Cancel
 * rejects; the name is read through NameBox().
 */
#include "app/qt/rename_dialog.h"
#include "app/qt/control_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vireo {

RenameDialog::RenameDialog(const UiTextStore& texts, QWidget* parent) : QDialog(parent) {
    auto T = [&texts](const char* key) { return QString::fromStdString(texts.Get(key)); };
    setObjectName(control::kRenameDialog);
    setWindowTitle(T("sRenameCaption"));
    setModal(true);
    auto* label = new QLabel(T("sRenameLabel"), this);
    label->setObjectName(control::kRenameLabel);
    edit1_ = new QLineEdit(this);
    edit1_->setObjectName("Edit1");
    // As the label's buddy, the name box takes the focus for any mnemonic in the label's text.
    label->setBuddy(edit1_);
    cancel_ = new QPushButton(T("sCancel"), this);
    cancel_->setObjectName("Button2");
    ok_ = new QPushButton(T("sOK"), this);
    ok_->setObjectName("Button1");
    // OK is the default button, so Enter in the name box accepts the dialog.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edit1_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(ok_);
    auto* col = new QVBoxLayout(this);
    col->addLayout(row);
    col->addLayout(buttons);
    resize(320, 100);
}

}  // namespace vireo
