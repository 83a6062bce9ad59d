// The file tab's controls: a box of places, the directory tree below the chosen place, a label
// with the current directory and the list of its "*.wir" files (object names in
// control_names.h). The four stay in step, and the file list follows files that
// appear or vanish (QFileSystemWatcher). A click on a file asks for it to be opened; a lane
// dragged from the view and dropped on the list asks for it to be saved here.
#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "app/file_places.h"

class QComboBox;
class QFileSystemModel;
class QFileSystemWatcher;
class QLabel;
class QListWidget;
class QTreeView;

namespace vireo {

class UiTextStore;

class FileTab : public QWidget {
    Q_OBJECT
public:
    FileTab(const std::vector<Place>& places, const UiTextStore& texts, QWidget* parent = nullptr);

    // Shows this directory (its place is chosen in the box when it lies under one).
    void SetDirectory(const QString& dir);
    QString Directory() const { return dir_; }
    // The file names the list shows, in order.
    QStringList FileNames() const;
    // Reads the directory again (the watcher does this by itself).
    void Refresh();
    // Entries listed after the files: the signals of a file of several signals, each placed when
    // clicked (SignalClicked with its index).
    void SetSignalEntries(const QStringList& labels);
    // Names the places again in the language now in use (the places themselves stay).
    void SetTexts(const UiTextStore& texts);

    QComboBox* PlacesBox() const { return places_; }
    QTreeView* FolderTree() const { return tree_; }
    QLabel* FolderLabel() const { return label_; }
    QListWidget* FileList() const { return files_; }

signals:
    void FileClicked(const QString& path);
    void SignalClicked(int index);
    void LaneDropped(int lane);
    void DirectoryChanged(const QString& dir);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The tree and the file list share whatever the tab grows by beyond its designed size.
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceChosen(int index);

    std::vector<Place> placeList_;
    QComboBox* places_ = nullptr;
    QTreeView* tree_ = nullptr;
    QFileSystemModel* model_ = nullptr;
    QLabel* label_ = nullptr;
    QListWidget* files_ = nullptr;
    QStringList signalEntries_;
    QFileSystemWatcher* watcher_ = nullptr;
    QString dir_;
    bool placing_ = false;  // SetDirectory moves the tree's current folder itself
};

}  // namespace vireo
