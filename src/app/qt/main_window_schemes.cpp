// The scheme editor tab: its buttons, the ten edit boxes that write straight into the selected
// scheme, one field each, the two check boxes and the list's clicks. The session's library
// holds the schemes and which one the fields edit.
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "app/qt/message_box.h"
#include "app/qt/main_window.h"
#include "ui/qt/my_check_box.h"
#include "ui/qt/my_label.h"

namespace vireo {

void MainWindow::ConnectSchemeHandlers() {
    ListActions* m = &model_->Lists();
    const Library* lib = &model_->GetLibrary();
    // A click on an item: that scheme is the one the fields edit from now on.
    connect(schemeList_, &QListWidget::clicked, this, [this, m](const QModelIndex& i) {
        m->SelectScheme(i.row());
        ShowScheme();
    });
    connect(schemeList_, &QListWidget::currentRowChanged, this, [this, m, lib](int row) {
        if (syncing_ || row == lib->SelectedScheme()) return;
        m->SelectScheme(row);
        ShowScheme();
    });
    connect(addSchemeButton_, &QToolButton::clicked, this, [this, m] {
        if (m->AddScheme()) ShowScheme();
    });
    connect(deleteSchemeButton_, &QToolButton::clicked, this, [this, m, lib] {
        // The question comes first, also with nothing selected.
        if (!AskYesNo(this, QString::fromStdString(model_->Texts().Get("sDeleteRecord")))) return;
        if (m->DeleteScheme(lib->SelectedScheme())) {
            RefreshSchemeLists();
            SyncControls();
            ShowScheme();
        }
    });
    connect(checkAllSchemesButton_, &QToolButton::clicked, this, [m] { m->SetAllSchemesEnabled(true); });
    connect(uncheckAllSchemesButton_, &QToolButton::clicked, this, [m] { m->SetAllSchemesEnabled(false); });

    for (std::size_t i = 0; i < schemeFieldBoxes_.size(); ++i) {
        const SchemeField field = SchemeField(i);
        connect(schemeFieldBoxes_[i], &QLineEdit::textChanged, this, [this, m, field](const QString& text) {
            if (syncing_) return;
            const std::string utf8 = text.toStdString();
            if (m->SetSchemeField(field, utf8) && field == SchemeField::Split)
                fieldCountLabel_->setText(QString::number(Library::SplitFieldCount(utf8)));
        });
    }
    lsbFirstCheck_->SetOnClick([m](TMyCheckBox* s) { m->SetSchemeLsbFirst(s->Checked()); });
    ignoreErrorBitsCheck_->SetOnClick([m](TMyCheckBox* s) { m->SetSchemeIgnoreErrorBits(s->Checked()); });
}

}  // namespace vireo
