/*
 * Keeps a small editor of the identify folder list in step with the session settings. The list
 * widget holds no state of its own: AddFolder and RemoveSelected build a new list, Store writes it
 * joined into the window settings, and Sync reloads the widget from there. After each store the
 * changed callback runs when one was given.
 */
#include "app/qt/identify_folders_box.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include "app/qt/file_dialogs.h"
#include "app/remote_identifier.h"
#include "app/session.h"

namespace vireo {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

IdentifyFoldersBox::IdentifyFoldersBox(Session& session, std::function<void()> changed, QWidget* parent)
    : QWidget(parent), session_(session), changed_(std::move(changed)) {
    setObjectName("IdentifyFoldersBox");
    label_ = new QLabel(this);
    label_->setObjectName("IdentifyFoldersLabel");
    list_ = new QListWidget(this);
    list_->setObjectName("IdentifyFoldersList");
    add_ = new QToolButton(this);
    add_->setObjectName("AddIdentifyFolderButton");
    remove_ = new QToolButton(this);
    remove_->setObjectName("RemoveIdentifyFolderButton");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    grid->addWidget(label_, 0, 0);
    grid->addWidget(add_, 0, 1);
    grid->addWidget(remove_, 0, 2);
    grid->addWidget(list_, 1, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    connect(add_, &QToolButton::clicked, this, [this] { AddFolder(); });
    connect(remove_, &QToolButton::clicked, this, [this] { RemoveSelected(); });
    // Remove is enabled only while a row is selected.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { remove_->setEnabled(row >= 0); });
    Sync();
}

void IdentifyFoldersBox::Sync() {
    const UiTextStore& t = session_.Texts();
    label_->setText(Q(t.Get("sIdentifyFolders")));
    add_->setText(Q(t.Get("sIdentifyFolderAdd")));
    remove_->setText(Q(t.Get("sIdentifyFolderRemove")));
    list_->setToolTip(Q(t.Get("sIdentifyFoldersHint")));
    const int row = list_->currentRow();
    list_->clear();
    for (const std::string& f : SplitIdentifyFolders(session_.GetSettings().window.identifyFolders))
        list_->addItem(Q(f));
    // The row keeps its position, clamped to the new last row: removing the last folder selects
    // the one above it, and an empty list gives -1.
    list_->setCurrentRow(std::min(row, list_->count() - 1));
    remove_->setEnabled(list_->currentRow() >= 0);
}

bool IdentifyFoldersBox::AddFolder(QString path) {
    if (path.isEmpty()) {
        FileDialogRequest request;
        request.objectName = "IdentifyFolderDialog";
        request.folder = true;
        request.directory = Q(session_.GetSettings().window.lastFolder);
        path = RunFileDialog(this, request).path;
    }
    // A cancelled dialog gives an empty path; a path that is not an existing folder is refused.
    if (path.isEmpty() || !QFileInfo(path).isDir()) return false;
    // Absolute and cleaned, so /a/b/../c and /a/c count as the same folder in the duplicate check.
    path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList folders;
    for (int i = 0; i < list_->count(); ++i) folders << list_->item(i)->text();
    if (folders.contains(path)) return false;
    folders << path;
    Store(folders);
    // Store has already run Sync, so the new folder is the last row.
    list_->setCurrentRow(list_->count() - 1);
    return true;
}

bool IdentifyFoldersBox::RemoveSelected() {
    const int row = list_->currentRow();
    if (row < 0) return false;
    QStringList folders;
    for (int i = 0; i < list_->count(); ++i)
        if (i != row) folders << list_->item(i)->text();
    Store(folders);
    return true;
}

void IdentifyFoldersBox::Store(const QStringList& folders) {
    std::vector<std::string> list;
    for (const QString& f : folders) list.push_back(f.toStdString());
    // A copy of the window settings with one field changed, set back as a whole.
    WindowSettings w = session_.GetSettings().window;
    w.identifyFolders = JoinIdentifyFolders(list);
    session_.SetWindowSettings(w);
    Sync();
    if (changed_) changed_();
}

}  // namespace vireo
