// The window's file dialogs: open and save of capture files and the picture saves, each with
// its filters, default suffix and start folder. Qt's own dialog (not the desktop's) so tests
// and the offscreen platform behave as a desktop does; the save dialog asks before replacing
// a file. A test installs a handler that answers at once instead of a person.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

namespace vireo {

struct FileDialogRequest {
    QString objectName;  // "OpenDialog1", "SaveDialog1", "SavePictureDialog1" ...
    bool save = false;
    QString directory;  // where it starts
    QStringList filters;  // "波形文件(*.wir)" ...
    QString defaultSuffix;  // added to a name typed without one (may be empty)
    bool folder = false;  // a folder is chosen, not a file
};

struct FileDialogAnswer {
    QString path;  // empty: cancelled
    int filterIndex = 0;  // which of the filters was chosen
};

using FileDialogHandler = std::function<FileDialogAnswer(const FileDialogRequest&)>;
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

FileDialogAnswer RunFileDialog(QWidget* parent, const FileDialogRequest& request);

}  // namespace vireo
