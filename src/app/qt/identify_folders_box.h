// The settings tab's list of identify folders: the user's folders of remote files (LIRC
// configurations, Flipper .ir files, kernel keymaps, irdb CSV) that name the remote of a capture
// besides the Debian databases. Adding or removing one stores the list in ir.ini and has the
// identify panel's index built again.
#pragma once

#include <functional>

#include <QWidget>

class QLabel;
class QListWidget;
class QToolButton;

namespace vireo {

class Session;

class IdentifyFoldersBox : public QWidget {
    Q_OBJECT
public:
    // changed: called after the list was stored (the index follows it).
    IdentifyFoldersBox(Session& session, std::function<void()> changed, QWidget* parent = nullptr);

    // The list from the settings, in the interface language.
    void Sync();
    // Adds a folder (a folder dialog when empty); false when it is no folder or already listed.
    bool AddFolder(QString path = {});
    // Removes the selected folder; false when none is selected.
    bool RemoveSelected();

    QListWidget* List() const { return list_; }

private:
    void Store(const QStringList& folders);

    Session& session_;
    std::function<void()> changed_;
    QLabel* label_ = nullptr;
    QListWidget* list_ = nullptr;
    QToolButton* add_ = nullptr;
    QToolButton* remove_ = nullptr;
};

}  // namespace vireo
