// The export menus for the tools that send signals: the channel menu's "export for a tool" (the
// lane's capture) and the favourites menu's (every favourite), one item per format, each asking
// for a file and writing it whole. The formats are interchange/remote_formats.h's.
#include <QAction>
#include <QFileDialog>
#include <QMenu>

#include "app/qt/main_window.h"
#include "app/remote_exports.h"
#include "store/file_io.h"

namespace vireo {

namespace {
// Builds the QString from the view's pointer and explicit length as UTF-8, so the view need not
// end in a null character.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
}  // namespace

void MainWindow::BuildRemoteExports() {
    const UiTextStore& t = model_->Texts();
    // Adds one item per entry of kRemoteFormats, named after it. The captures are gathered only
    // when the item is triggered, from the favourites or from the road's MenuLane, so they match
    // the state at the click.
    auto fill = [this](QMenu* menu, bool favourites) {
        for (RemoteFormat format : kRemoteFormats) {
            QAction* a = menu->addAction(Q(RemoteFormatName(format)));
            a->setObjectName(QString("ExportFor_") + Q(RemoteFormatName(format)));
            connect(a, &QAction::triggered, this, [this, format, favourites] {
                const std::vector<ExportCapture> captures =
                    favourites ? FavouriteExportCaptures(model_->GetLibrary().Favourites())
                               : LaneExportCaptures(model_->Road().Lane(model_->Road().MenuLane()));
                // With no captures, no save dialog opens and nothing is written.
                if (captures.empty()) return;
                // The suggested file is "vireo" plus the format's suffix, in the start folder;
                // cancelling gives an empty path, which writes nothing.
                const QString path =
                    QFileDialog::getSaveFileName(this, {}, StartFolder() + "/vireo" + Q(RemoteFormatSuffix(format)));
                if (!path.isEmpty()) WriteRemoteExport(format, captures, path);
            });
        }
    };
    QMenu* lane = new QMenu(Q(t.Get("sExportForTool")), channelMenu_);
    lane->setObjectName("ExportForToolMenu");
    fill(lane, false);
    channelMenu_->addMenu(lane);
    QMenu* favourites = new QMenu(Q(t.Get("sExportFavouritesForTool")), favouritesMenu_);
    favourites->setObjectName("ExportFavouritesForToolMenu");
    fill(favourites, true);
    favouritesMenu_->addSeparator();
    favouritesMenu_->addMenu(favourites);
    // Each submenu's enabled state is set every time its parent menu is about to show: the lane's
    // follows the channel menu's exportEnabled flag, the favourites' whether any favourite exists.
    connect(channelMenu_, &QMenu::aboutToShow, this,
            [this, lane] { lane->setEnabled(model_->Road().ChannelMenu().exportEnabled); });
    connect(favouritesMenu_, &QMenu::aboutToShow, this,
            [this, favourites] { favourites->setEnabled(model_->GetLibrary().Favourites().Count() != 0); });
}

bool MainWindow::WriteRemoteExport(RemoteFormat format, const std::vector<ExportCapture>& captures,
                                   const QString& path) {
    const RemoteExport exported = WriteRemoteFormat(format, captures);
    std::string error;
    const auto* bytes = reinterpret_cast<const uint8_t*>(exported.text.data());
    // The whole export text goes to WriteFileAtomic as bytes in one call; on failure the
    // save-failed text and the returned error are shown and false is returned.
    if (WriteFileAtomic(path.toStdString(), std::span(bytes, exported.text.size()), &error)) return true;
    ShowMessage(model_->Texts().Get("sSaveFailed") + "\n" + error);
    return false;
}

}  // namespace vireo
