// Capture files and the help menu on the main window: the open and save drop-downs with their
// dialogs, the file tab, files dropped on the view from a file manager, the picture dialogs'
// start folder, the about box and the help items. The workbench reads and writes the files.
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
#include "app/qt/tfm_main.h"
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

void TfmMain::ConnectFileHandlers() {
    for (QAction* a : PopupMenu2->actions()) {
        const int lane = a->property("Tag").toInt();
        connect(a, &QAction::triggered, this, [this, lane] { OpenToChannel(lane); });
    }
    for (QAction* a : PopupMenu3->actions()) {
        const int lane = a->property("Tag").toInt();
        connect(a, &QAction::triggered, this, [this, lane] { SaveChannel(lane); });
    }
    connect(fileTab_, &FileTab::FileClicked, this,
            [this](const QString& path) { model_->OpenCaptureFile(path.toStdString(), -1); });
    connect(fileTab_, &FileTab::SignalClicked, this, [this](int i) { model_->PlaceOpenedSignal(std::size_t(i)); });
    connect(fileTab_, &FileTab::LaneDropped, this, &TfmMain::FileListBox1DragDrop);
    connect(fileTab_, &FileTab::DirectoryChanged, this,
            [this](const QString& dir) { model_->SetLastFolder(dir.toStdString()); });
    connect(Image1, &WaveView::FilesDropped, this, &TfmMain::FilesDroppedOnView);

    // The about button and the help menu.
    connect(ToolButton6, &QToolButton::clicked, this, [this] { AboutWindow()->ShowAbout(); });
    auto item = [this](const char* name) { return PopupMenu4->findChild<QAction*>(name); };
    if (QAction* a = item("N23")) connect(a, &QAction::triggered, this, [this] { AboutWindow()->ShowAbout(); });
    if (QAction* a = item("N20")) connect(a, &QAction::triggered, this, [] { OpenLink(QUrl(Q(kWebSiteAddress))); });
    if (QAction* a = item("N22")) connect(a, &QAction::triggered, this, [] { OpenLink(QUrl(Q(kSupportMailAddress))); });
}

void TfmMain::FinishStart() {
    if (!finishPending_) return;
    finishPending_ = false;
    // Listing a folder starts a file system model, a watcher and a thread gathering file
    // details, for a tab that is not in front at start; a folder chosen meanwhile stays.
    if (fileTab_->Directory().isEmpty()) fileTab_->SetDirectory(StartFolder());
}

TfmAbout* TfmMain::AboutWindow() {
    if (!fmAbout_) {
        ownAbout_ = std::make_unique<TfmAbout>(model_->Texts());
        fmAbout_ = ownAbout_.get();
    }
    fmAbout_->SetTexts(model_->Texts());
    return fmAbout_;
}

QString TfmMain::StartFolder() const {
    const QString last = Q(model_->LastFolder());
    if (!last.isEmpty() && QDir(last).exists()) return last;
    return QDir::homePath();
}

void TfmMain::UseFolder(const QString& fileOrDir) {
    // Only a folder that exists is remembered (a name typed under a file is not one).
    const QFileInfo info(fileOrDir);
    const QString dir = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (QFileInfo(dir).isDir()) model_->SetLastFolder(dir.toStdString());
}

void TfmMain::OpenToChannel(int lane) {
    const UiTextStore& t = model_->Texts();
    FileDialogRequest req;
    req.objectName = "OpenDialog1";
    req.directory = StartFolder();
    req.filters = {Q(t.Get("sWaveFileFilter")), Q(t.Get("sSignalFileFilter"))};
    req.defaultSuffix = "wir";
    const FileDialogAnswer answer = RunFileDialog(this, req);
    if (answer.path.isEmpty()) return;
    UseFolder(answer.path);
    model_->OpenCaptureFile(answer.path.toStdString(), lane);
}

void TfmMain::SaveChannel(int lane) {
    if (lane < 0 || lane >= kLaneCount || model_->GetAnalyser().Lane(lane).capture.count == 0) return;
    const UiTextStore& t = model_->Texts();
    FileDialogRequest req;
    req.objectName = "SaveDialog1";
    req.save = true;
    req.directory = StartFolder();
    req.filters = {Q(t.Get("sWaveFileFilter"))};
    req.defaultSuffix = "wir";
    const FileDialogAnswer answer = RunFileDialog(this, req);
    if (answer.path.isEmpty()) return;
    UseFolder(answer.path);
    model_->SaveLaneToFile(lane, answer.path.toStdString());
    fileTab_->Refresh();
}

void TfmMain::FileListBox1DragDrop(int lane) {
    // Always into the directory the tab shows; the list follows by itself, and once more here
    // in case the watcher is slow.
    model_->SaveLaneByDrop(lane, fileTab_->Directory().toStdString());
    fileTab_->Refresh();
}

void TfmMain::FilesDroppedOnView(const QStringList& paths, QPoint pos) {
    const int lane = model_->LaneAtY(pos.y());
    if (lane < 0) return;
    // One lane shows one capture: the first file that opens.
    for (const QString& p : paths)
        if (model_->OpenCaptureFile(p.toStdString(), lane)) break;
}

void TfmMain::OpenedSignalsChanged() {
    // "remote.ir #2: Vol_up" for each signal of the file, after the capture files.
    const QString file = QFileInfo(Q(model_->OpenedSignalsFile())).fileName();
    QStringList labels;
    const auto& all = model_->OpenedSignals();
    for (std::size_t i = 0; i < all.size(); ++i)
        labels << QString("%1 #%2%3").arg(file).arg(i + 1).arg(all[i].name.empty() ? QString() : ": " + Q(all[i].name));
    fileTab_->SetSignalEntries(labels);
}

}  // namespace vireo
