// The main window's side of the protocol library and the air-conditioner brands: the channel
// menu's "protocol library…" (every library decode of the lane) and "generate signal…" (the
// generate dialog, whose signal enters a lane as an opened file does), and the brand grid of the
// air-conditioner tab. The rules are in app/library_results.h; this file only binds them.
#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/library_results.h"
#include "app/qt/generate_dialog.h"
#include "app/qt/identify_panel.h"
#include "app/qt/main_window.h"
#include "identify/remote_index.h"

namespace vireo {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
constexpr int kBrandGridRows = 7;
constexpr int kBrandGridColumns = 6;  // three name/value pairs a row
}  // namespace

void MainWindow::BuildLibrary() {
    const UiTextStore& t = model_->Texts();
    QAction* decodes = channelMenu_->addAction(Q(t.Get("sLibraryMenu")));
    decodes->setObjectName("LibraryDecodesItem");
    QAction* generate = channelMenu_->addAction(Q(t.Get("sGenerateMenu")));
    generate->setObjectName("GenerateItem");
    QAction* identify = channelMenu_->addAction(Q(t.Get("sIdentifyMenu")));
    identify->setObjectName("IdentifyItem");
    connect(identify, &QAction::triggered, this, [this] { ShowRemoteCandidates(model_->Road().MenuLane()); });
    connect(channelMenu_, &QMenu::aboutToShow, this,
            [this, identify] { identify->setEnabled(model_->Road().ChannelMenu().exportEnabled); });
    BuildRemoteExports();
    connect(decodes, &QAction::triggered, this, [this] { ShowLibraryDecodes(model_->Road().MenuLane()); });
    connect(generate, &QAction::triggered, this, [this] { ShowGenerateDialog(model_->Road().MenuLane()); });
    connect(channelMenu_, &QMenu::aboutToShow, this,
            [this, decodes] { decodes->setEnabled(model_->Road().ChannelMenu().exportEnabled); });

    // The brand grid takes the built-in grid's place when the newest capture is a brand's frame
    // that the two built-in air-conditioner protocols do not read.
    brandGrid_ = new QTableWidget(kBrandGridRows, kBrandGridColumns, airGrid_->parentWidget());
    brandGrid_->setObjectName("BrandGrid");
    brandGrid_->setGeometry(airGrid_->geometry());
    brandGrid_->horizontalHeader()->hide();
    brandGrid_->verticalHeader()->hide();
    brandGrid_->horizontalHeader()->setMinimumSectionSize(8);
    brandGrid_->verticalHeader()->setMinimumSectionSize(8);
    brandGrid_->horizontalHeader()->setDefaultSectionSize(72);
    brandGrid_->verticalHeader()->setDefaultSectionSize(12);
    brandGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    brandGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    brandGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    brandGrid_->setFont(airGrid_->font());
    brandGrid_->hide();
}

void MainWindow::ApplyLibraryTexts() {
    const UiTextStore& t = model_->Texts();
    if (auto* a = channelMenu_->findChild<QAction*>("LibraryDecodesItem")) a->setText(Q(t.Get("sLibraryMenu")));
    if (auto* a = channelMenu_->findChild<QAction*>("GenerateItem")) a->setText(Q(t.Get("sGenerateMenu")));
    if (auto* a = channelMenu_->findChild<QAction*>("IdentifyItem")) a->setText(Q(t.Get("sIdentifyMenu")));
    if (auto* m = channelMenu_->findChild<QMenu*>("ExportForToolMenu")) m->setTitle(Q(t.Get("sExportForTool")));
    if (auto* m = favouritesMenu_->findChild<QMenu*>("ExportFavouritesForToolMenu"))
        m->setTitle(Q(t.Get("sExportFavouritesForTool")));
    ShowBrandGrid();  // its names and values are words of the interface language
    ApplyIdentifyTexts();
}

void MainWindow::ShowBrandGrid() {
    if (!brandGrid_) return;
    const LibraryDecodes& newest = model_->Road().NewestLibraryDecodes();
    const bool show = !newest.brands.empty() && model_->Decoding().airGrid.Empty();
    brandGrid_->setGeometry(airGrid_->geometry());
    airGrid_->setVisible(!show);
    brandGrid_->setVisible(show);
    if (!show) return;
    const auto cells = BrandGridCells(newest.brands.front(), model_->Texts());
    const int rows = std::max<int>(kBrandGridRows, int(cells.size() + 2) / 3);
    brandGrid_->clearContents();
    brandGrid_->setRowCount(rows);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int r = int(i / 3), c = int(i % 3) * 2;
        brandGrid_->setItem(r, c, new QTableWidgetItem(Q(cells[i].first)));
        brandGrid_->setItem(r, c + 1, new QTableWidgetItem(Q(cells[i].second)));
    }
}

void MainWindow::ShowLibraryDecodes(int lane) {
    if (lane < 0 || lane >= kLaneCount) return;
    const UiTextStore& t = model_->Texts();
    const CaptureRecord& capture = model_->Road().Lane(lane).capture;
    const LibraryDecodes decodes = DecodeWithLibrary(std::span(capture.levels.data(), capture.LevelCount()));
    if (!libraryDialog_) {
        libraryDialog_ = new QDialog(this);
        libraryDialog_->setObjectName("LibraryDecodesDialog");
        auto* list = new QListWidget(libraryDialog_);
        list->setObjectName("LibraryDecodesList");
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        auto* close = new QPushButton(libraryDialog_);
        close->setObjectName("LibraryDecodesClose");
        connect(close, &QPushButton::clicked, libraryDialog_, &QDialog::hide);
        auto* col = new QVBoxLayout(libraryDialog_);
        col->addWidget(list, 1);
        col->addWidget(close, 0, Qt::AlignRight);
        libraryDialog_->resize(520, 240);
    }
    libraryDialog_->setWindowTitle(Q(FillIn(t.Get("sLibraryTitle"), {std::to_string(lane + 1)})));
    libraryDialog_->findChild<QPushButton*>("LibraryDecodesClose")->setText(Q(t.Get("sCloseButton")));
    auto* list = libraryDialog_->findChild<QListWidget*>("LibraryDecodesList");
    list->clear();
    for (const std::string& line : LibraryDecodeTexts(decodes, t)) list->addItem(Q(line));
    if (list->count() == 0) list->addItem(Q(t.Get("sLibraryNone")));
    libraryDialog_->show();
    libraryDialog_->raise();
}

void MainWindow::ShowRemoteCandidates(int lane) {
    if (lane < 0 || lane >= kLaneCount) return;
    // The identify panel's index (the Debian databases and the identify folders); the user asked,
    // so a build under way is waited for.
    RemoteIdentifier& identifier = identifyPanel_->Identifier();
    identifyPanel_->UseSettingsFolders();
    identifier.WaitReady();
    const UiTextStore& t = model_->Texts();
    const CaptureRecord& capture = model_->Road().Lane(lane).capture;
    QStringList lines;
    for (const RemoteMatch& m : identifier.Identify(std::span(capture.levels.data(), capture.LevelCount())))
        lines << Q(m.maker + " " + m.model + ": " + m.button) + QString("  (%1)").arg(m.score, 0, 'f', 2);
    if (identifier.State() == IdentifyState::NoDatabase)
        lines << Q(t.Get("sIdentifyNoDatabase"));
    else if (lines.isEmpty())
        lines << Q(FillIn(t.Get("sIdentifyNone"),
                          {std::to_string(identifier.Index() ? identifier.Index()->Stats().remotes : 0)}));
    ShowLibraryDecodes(lane);  // the same list window, its lines replaced
    libraryDialog_->setWindowTitle(Q(FillIn(t.Get("sIdentifyTitle"), {std::to_string(lane + 1)})));
    auto* list = libraryDialog_->findChild<QListWidget*>("LibraryDecodesList");
    list->clear();
    list->addItems(lines);
}

void MainWindow::ShowGenerateDialog(int lane) {
    // Made again for each opening, so it speaks the interface language of the moment.
    delete generateDialog_;
    generateDialog_ = new GenerateDialog(model_->Texts(), this);
    generateDialog_->SetLane(lane);
    connect(generateDialog_, &GenerateDialog::PlaceRequested, this,
            [this](const std::vector<int32_t>& levels, int toLane) {
                model_->Lanes().PlaceGeneratedCapture(levels, toLane);
            });
    generateDialog_->show();
    generateDialog_->raise();
}

}  // namespace vireo
