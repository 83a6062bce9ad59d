// Capture files and the help menu on the main window: the open and save drop-downs with their
// dialogs, the file tab, files dropped on the view from a file manager, the picture dialogs'
// start folder, the about box and the help items. The session reads and writes the files.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

#include "app/data_dir.h"
#include "app/qt/file_dialogs.h"
#include "app/qt/file_tab.h"
#include "app/qt/main_window.h"
#include "app/qt/wave_view.h"
#include "ui/about_links.h"
#include "ui/qt/link_opener.h"
#include "ui/qt/tfm_about.h"
#include "view/view_pointer.h"

namespace vireo {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
}  // namespace

void MainWindow::ConnectFileHandlers() {
    for (QAction* a : openMenu_->actions()) {
        const int lane = a->property("Tag").toInt();
        connect(a, &QAction::triggered, this, [this, lane] { OpenIntoLane(lane); });
    }
    for (QAction* a : saveMenu_->actions()) {
        const int lane = a->property("Tag").toInt();
        connect(a, &QAction::triggered, this, [this, lane] { SaveLane(lane); });
    }
    connect(fileTab_, &FileTab::FileClicked, this,
            [this](const QString& path) { model_->Lanes().OpenCaptureFile(path.toStdString(), -1); });
    connect(fileTab_, &FileTab::SignalClicked, this,
            [this](int i) { model_->Lanes().PlaceOpenedSignal(std::size_t(i)); });
    connect(fileTab_, &FileTab::LaneDropped, this, &MainWindow::LaneDroppedOnFileList);
    connect(fileTab_, &FileTab::DirectoryChanged, this, [this](const QString& dir) {
        EditWindow([&dir](WindowSettings& w) { w.lastFolder = dir.toStdString(); });
    });
    connect(waveView_, &WaveView::FilesDropped, this, &MainWindow::FilesDroppedOnView);

    // The about button and the help menu.
    connect(aboutButton_, &QToolButton::clicked, this, [this] { AboutWindow()->ShowAbout(); });
    auto item = [this](const char* name) { return helpMenu_->findChild<QAction*>(name); };
    if (QAction* a = item(control::kAboutItem))
        connect(a, &QAction::triggered, this, [this] { AboutWindow()->ShowAbout(); });
    if (QAction* a = item(control::kWebSiteItem))
        connect(a, &QAction::triggered, this, [] { OpenLink(QUrl(Q(kWebSiteAddress))); });
    if (QAction* a = item(control::kSupportItem))
        connect(a, &QAction::triggered, this, [] { OpenLink(QUrl(Q(kSupportMailAddress))); });
}

void MainWindow::FinishStart() {
    if (!finishPending_) return;
    finishPending_ = false;
    // Listing a folder starts a file system model, a watcher and a thread gathering file
    // details, for a tab that is not in front at start; a folder chosen meanwhile stays.
    if (fileTab_->Directory().isEmpty()) fileTab_->SetDirectory(StartFolder());
}

TfmAbout* MainWindow::AboutWindow() {
    if (!aboutWindow_) {
        ownAbout_ = std::make_unique<TfmAbout>(model_->Texts());
        aboutWindow_ = ownAbout_.get();
    }
    aboutWindow_->SetTexts(model_->Texts());
    return aboutWindow_;
}

QString MainWindow::StartFolder() const {
    const QString last = Q(model_->GetSettings().window.lastFolder);
    if (!last.isEmpty() && QDir(last).exists()) return last;
    // Before any folder was used: where the program keeps its own files.
    return DataDir();
}

void MainWindow::UseFolder(const QString& fileOrDir) {
    // Only a folder that exists is remembered (a name typed under a file is not one).
    const QFileInfo info(fileOrDir);
    const QString dir = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (QFileInfo(dir).isDir()) EditWindow([&dir](WindowSettings& w) { w.lastFolder = dir.toStdString(); });
}

void MainWindow::OpenIntoLane(int lane) {
    const UiTextStore& t = model_->Texts();
    FileDialogRequest req;
    req.objectName = control::kOpenDialog;
    req.directory = StartFolder();
    req.filters = {Q(t.Get("sWaveFileFilter")), Q(t.Get("sSignalFileFilter"))};
    req.defaultSuffix = "wir";
    const FileDialogAnswer answer = RunFileDialog(this, req);
    if (answer.path.isEmpty()) return;
    UseFolder(answer.path);
    model_->Lanes().OpenCaptureFile(answer.path.toStdString(), lane);
}

void MainWindow::SaveLane(int lane) {
    if (lane < 0 || lane >= kLaneCount || !model_->Lanes().SaveMenu()[std::size_t(lane)]) return;
    const UiTextStore& t = model_->Texts();
    FileDialogRequest req;
    req.objectName = control::kSaveDialog;
    req.save = true;
    req.directory = StartFolder();
    req.filters = {Q(t.Get("sWaveFileFilter"))};
    req.defaultSuffix = "wir";
    const FileDialogAnswer answer = RunFileDialog(this, req);
    if (answer.path.isEmpty()) return;
    UseFolder(answer.path);
    model_->Lanes().SaveLaneToFile(lane, answer.path.toStdString());
    fileTab_->Refresh();
}

void MainWindow::LaneDroppedOnFileList(int lane) {
    // Always into the directory the tab shows; the list follows by itself, and once more here
    // in case the watcher is slow.
    model_->Lanes().SaveLaneByDrop(lane, fileTab_->Directory().toStdString());
    fileTab_->Refresh();
}

void MainWindow::FilesDroppedOnView(const QStringList& paths, QPoint pos) {
    const int lane = model_->View().LaneAtY(pos.y());
    if (lane < 0) return;
    // One lane shows one capture: the first file that opens.
    for (const QString& p : paths)
        if (model_->Lanes().OpenCaptureFile(p.toStdString(), lane)) break;
}

void MainWindow::OpenedSignalsChanged() {
    // "remote.ir #2: Vol_up" for each signal of the file, after the capture files.
    const QString file = QFileInfo(Q(model_->Lanes().OpenedSignalsFile())).fileName();
    QStringList labels;
    const auto& all = model_->Lanes().OpenedSignals();
    for (std::size_t i = 0; i < all.size(); ++i)
        labels << QString("%1 #%2%3").arg(file).arg(i + 1).arg(all[i].name.empty() ? QString() : ": " + Q(all[i].name));
    fileTab_->SetSignalEntries(labels);
}

}  // namespace vireo
