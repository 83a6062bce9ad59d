/*
 * Runs one file dialog per request. An installed handler, kept in a function-local static, answers
 * in place of any dialog; SetFileDialogHandler swaps it and returns the previous one so it can be
 * put back. Otherwise a modal Qt dialog is built from the request and its chosen path and filter
 * index are returned.
 */
#include "app/qt/file_dialogs.h"

#include <utility>

#include <QFileDialog>

namespace vireo {

namespace {
FileDialogHandler& Handler() {
    static FileDialogHandler handler;
    return handler;
}
}  // namespace

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

FileDialogAnswer RunFileDialog(QWidget* parent, const FileDialogRequest& request) {
    if (Handler()) return Handler()(request);
    QFileDialog dialog(parent);
    dialog.setObjectName(request.objectName);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.folder ? QFileDialog::Directory
                       : request.save ? QFileDialog::AnyFile
                                      : QFileDialog::ExistingFile);
    if (request.folder) dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setNameFilters(request.filters);
    if (!request.directory.isEmpty()) dialog.setDirectory(request.directory);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A suffix that follows the chosen filter (a PNG filter makes a bare name ".png").
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString& f) {
        const int i = int(request.filters.indexOf(f));
        const QString pattern = f.section("(*.", 1).section(")", 0, 0);
        if (i > 0 && !pattern.isEmpty())
            dialog.setDefaultSuffix(pattern);
        else
            dialog.setDefaultSuffix(request.defaultSuffix);
    });
    // A cancel or an empty selection gives the default answer: an empty path and filter index 0.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // The filter index is -1 when the chosen filter is not in request.filters.
    return {dialog.selectedFiles().first(), int(request.filters.indexOf(dialog.selectedNameFilter()))};
}

}  // namespace vireo
