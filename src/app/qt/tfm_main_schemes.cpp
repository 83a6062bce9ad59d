// The scheme editor tab (TabSheet3): its buttons, the ten edit boxes that write straight into
// the selected scheme by their Tag, the two check boxes and the list's clicks. The workbench
// holds the schemes and which one the fields edit.
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "app/qt/message_box.h"
#include "app/qt/tfm_main.h"
#include "ui/qt/my_check_box.h"
#include "ui/qt/my_label.h"

namespace vireo {

void TfmMain::ConnectSchemeHandlers() {
    Workbench* m = model_.get();
    // A click on an item: that scheme is the one the fields edit from now on.
    connect(lbUserDefDecode, &QListWidget::clicked, this, [this, m](const QModelIndex& i) {
        m->SelectScheme(i.row());
        ShowScheme();
    });
    connect(lbUserDefDecode, &QListWidget::currentRowChanged, this, [this, m](int row) {
        if (syncing_ || row == m->SelectedScheme()) return;
        m->SelectScheme(row);
        ShowScheme();
    });
    if (auto* add = findChild<QToolButton*>("FlatSpeedButton3"))
        connect(add, &QToolButton::clicked, this, [this, m] {
            if (m->AddScheme()) ShowScheme();
        });
    if (auto* del = findChild<QToolButton*>("FlatSpeedButton4"))
        connect(del, &QToolButton::clicked, this, [this, m] {
            // The question comes first, also with nothing selected.
            if (!AskYesNo(this, QString::fromStdString(m->Texts().Get("sDeleteRecord")))) return;
            if (m->DeleteScheme(m->SelectedScheme())) {
                RefreshSchemeLists();
                SyncControls();
                ShowScheme();
            }
        });
    for (const char* name : {"FlatSpeedButton5", "FlatSpeedButton6"})
        if (auto* b = findChild<QToolButton*>(name))
            connect(b, &QToolButton::clicked, this,
                    [m, b] { m->SetAllSchemesEnabled(b->property("Tag").toInt() != 0); });

    for (const char* name :
         {"Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit15", "Edit16", "Edit17", "Edit14", "Edit18"}) {
        auto* edit = findChild<QLineEdit*>(name);
        if (!edit) continue;
        const int tag = edit->property("Tag").toInt();
        connect(edit, &QLineEdit::textChanged, this, [this, m, tag](const QString& text) {
            if (syncing_) return;
            const std::string utf8 = text.toStdString();
            if (!m->SetSchemeField(tag, utf8) || tag != 9) return;
            if (auto* l = findChild<TMyLabel*>("MyLabel1"))
                l->setText(QString::number(Workbench::SplitFieldCount(utf8)));
        });
    }
    if (auto* c = findChild<TMyCheckBox*>("CheckBox3"))
        c->SetOnClick([m](TMyCheckBox* s) { m->SetSchemeLsbFirst(s->Checked()); });
    if (auto* c = findChild<TMyCheckBox*>("CheckBox4"))
        c->SetOnClick([m](TMyCheckBox* s) { m->SetSchemeIgnoreErrorBits(s->Checked()); });
}

}  // namespace vireo
