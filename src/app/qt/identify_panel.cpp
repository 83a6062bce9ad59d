/*
 * Shows the best remote matches for the newest capture and imports a matched remote's buttons. The
 * identifier's index is built in the background on first need. Refresh reads the index state and,
 * once it is ready, asks for matches of the newest capture, keeping them in shown_ so Import works
 * on the selected row. seen_ holds the placement count last answered, so an unchanged capture is
 * not asked again; setting it to all ones forces the next Refresh to ask. CaptureArrived defers
 * Refresh to the event loop and folds repeated arrivals into one.
 */
#include "app/qt/identify_panel.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/qt/file_dialogs.h"
#include "app/qt/message_box.h"
#include "app/session.h"
#include "identify/remote_import.h"
#include "store/capture_file.h"
#include "store/gbk_text.h"
#include "store/record_list.h"

namespace vireo {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A button name as a file name in the chosen folder: no folder parts, nothing hidden.
QString FileStem(const std::string& button) {
    // Slashes, backslashes, NUL and whitespace become underscores, then leading dots are dropped:
    // "../Vol up" becomes "_Vol_up". A name left empty becomes "button", and the result is cut to
    // 100 characters.
    QString stem = Q(button);
    for (QChar& c : stem)
        if (c == '/' || c == '\\' || c == QChar(0) || c.isSpace()) c = '_';
    while (stem.startsWith('.')) stem.remove(0, 1);
    return stem.isEmpty() ? QStringLiteral("button") : stem.left(100);
}

// dir/stem.wir, or stem_2.wir ... when that is taken: an import never replaces a file.
QString FreePath(const QDir& dir, const QString& stem) {
    QString path = dir.filePath(stem + ".wir");
    // With button.wir and button_2.wir already present, button_3.wir is returned.
    for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(stem + "_" + QString::number(n) + ".wir");
    return path;
}

}  // namespace

IdentifyPanel::IdentifyPanel(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), identifier_(DefaultRemoteFolders(), DefaultRemoteCacheFolder()) {
    setObjectName("IdentifyPanel");
    status_ = new QLabel(this);
    status_->setObjectName("IdentifyStatus");
    status_->setWordWrap(true);  // "no remote database found" says how to get one
    table_ = new QTableWidget(0, 4, this);
    table_->setObjectName("IdentifyTable");
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(18);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setColumnWidth(0, 96);
    table_->setColumnWidth(1, 124);
    table_->setColumnWidth(2, 124);
    table_->horizontalHeader()->setMinimumSectionSize(40);
    importButton_ = new QToolButton(this);
    importButton_->setObjectName("ImportRemoteButton");
    // Instant popup, so a click opens the menu straight away.
    importButton_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(importButton_);
    menu->setObjectName("ImportRemoteMenu");
    toFavourites_ = menu->addAction(QString());
    toFavourites_->setObjectName("ImportToFavouritesItem");
    toFiles_ = menu->addAction(QString());
    toFiles_->setObjectName("ImportToFilesItem");
    importButton_->setMenu(menu);
    // Row -1 stands for the selected row.
    connect(toFavourites_, &QAction::triggered, this, [this] { Import(-1, true); });
    connect(toFiles_, &QAction::triggered, this, [this] { ImportAsFiles(); });

    foldersButton_ = new QToolButton(this);
    foldersButton_->setObjectName("IdentifyFoldersButton");
    connect(foldersButton_, &QToolButton::clicked, this, &IdentifyPanel::FoldersRequested);

    auto* side = new QVBoxLayout;
    side->addWidget(importButton_);
    side->addStretch(1);
    side->addWidget(foldersButton_);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(table_, 1);
    row->addLayout(side);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 2, 4, 2);
    col->setSpacing(2);
    col->addWidget(status_);
    col->addLayout(row, 1);

    // The builder's thread hands the news to this one; a panel gone by then gets none.
    QPointer<IdentifyPanel> self(this);
    // The outer lambda only posts; the inner one runs in the panel's thread and checks self again
    // there before touching it.
    identifier_.SetOnBuilt([self] {
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                if (!self) return;
                self->seen_ = ~uint64_t(0);  // the same capture, asked of the new index
                self->Refresh();
            },
            Qt::QueuedConnection);
    });
    ApplyTexts();
}

// Cleared first so no callback is posted for a panel being destroyed.
IdentifyPanel::~IdentifyPanel() { identifier_.SetOnBuilt(nullptr); }

void IdentifyPanel::UseSettingsFolders() {
    std::vector<std::filesystem::path> folders;
    for (const std::string& f : SplitIdentifyFolders(session_.GetSettings().window.identifyFolders))
        folders.emplace_back(f);
    // Refreshes only when SetUserFolders reports a change and the index was already started;
    // before that, the first Refresh reads the folders itself.
    if (identifier_.SetUserFolders(folders) && identifier_.State() != IdentifyState::NotStarted) Refresh();
}

void IdentifyPanel::CaptureArrived() {
    // Nothing to do when this placement count was already answered or a refresh is already queued.
    if (session_.Road().Placements() == seen_ || pending_) return;
    pending_ = true;
    // A zero timer runs after the current events, so a burst of arrivals leads to a single
    // Refresh.
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        Refresh();
    });
}

void IdentifyPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
}

void IdentifyPanel::Refresh() {
    const UiTextStore& t = session_.Texts();
    if (identifier_.State() == IdentifyState::NotStarted) {
        // First use: the first capture, or the first look at the panel.
        if (session_.Road().Placements() == 0 && !isVisible()) return;
        UseSettingsFolders();
        identifier_.Start();  // first use: built in the background
    }
    const IdentifyState state = identifier_.State();
    const uint64_t placements = session_.Road().Placements();
    const bool changed = placements != seen_;
    if (state == IdentifyState::Building) {
        status_->setText(Q(t.Get("sIdentifyBuilding")));
        return;  // asked again once built
    }
    if (state == IdentifyState::NoDatabase) {
        status_->setText(Q(t.Get("sIdentifyNoDatabase")));
        table_->setRowCount(0);
        shown_.clear();
        importButton_->setEnabled(false);
        seen_ = placements;
        return;
    }
    const auto index = identifier_.Index();
    // The number of remotes the index knows, or 0 without an index.
    const std::string known = std::to_string(index ? index->Stats().remotes : 0);
    if (placements == 0) {
        status_->setText(Q(FillIn(t.Get("sIdentifyWaiting"), {known})));
        importButton_->setEnabled(false);
        seen_ = placements;
        return;
    }
    // An unchanged count keeps the table from last time.
    if (!changed) return;
    seen_ = placements;
    const CaptureRecord& capture = session_.Road().NewestCapture();
    shown_ = identifier_.Identify(std::span(capture.levels.data(), capture.LevelCount()), 5);
    table_->setRowCount(int(shown_.size()));
    for (int r = 0; r < int(shown_.size()); ++r) {
        const RemoteMatch& m = shown_[std::size_t(r)];
        // The score is shown with three decimals, such as 0.875.
        const QString cells[] = {Q(m.maker), Q(m.model), Q(m.button), QString::number(m.score, 'f', 3)};
        for (int c = 0; c < 4; ++c) table_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // The first row is selected so an import without a click uses the top match.
    if (!shown_.empty()) table_->selectRow(0);
    status_->setText(shown_.empty() ? Q(FillIn(t.Get("sIdentifyNone"), {known}))
                                    : Q(FillIn(t.Get("sIdentifyFound"), {known})));
    importButton_->setEnabled(!shown_.empty());
}

void IdentifyPanel::ApplyTexts() {
    const UiTextStore& t = session_.Texts();
    table_->setHorizontalHeaderLabels({Q(t.Get("sIdentifyMaker")), Q(t.Get("sIdentifyModel")),
                                       Q(t.Get("sIdentifyButton")), Q(t.Get("sIdentifyScore"))});
    importButton_->setText(Q(t.Get("sImportRemote")));
    toFavourites_->setText(Q(t.Get("sImportToFavourites")));
    toFiles_->setText(Q(t.Get("sImportToFiles")));
    foldersButton_->setText(Q(t.Get("sIdentifyFoldersMenu")));
    seen_ = ~uint64_t(0);  // the status line again, in the new language
    // Before first use the refresh waits, so a language change does not start the build.
    if (identifier_.State() != IdentifyState::NotStarted) Refresh();
}

void IdentifyPanel::ImportAsFiles() {
    FileDialogRequest request;
    request.objectName = "ImportRemoteFolderDialog";
    request.folder = true;
    request.directory = Q(session_.GetSettings().window.lastFolder);
    const FileDialogAnswer answer = RunFileDialog(this, request);
    // A cancelled dialog imports nothing.
    if (!answer.path.isEmpty()) Import(-1, false, answer.path);
}

QString IdentifyPanel::Import(int row, bool toFavourites, const QString& folder) {
    // Row -1 means the selected row, or the first when none is selected.
    if (row < 0) row = table_->currentRow() >= 0 ? table_->currentRow() : 0;
    const auto index = identifier_.Index();
    // Returns empty text without an index, or when the row lies past shown_, as after a missing
    // database cleared it.
    if (!index || row < 0 || std::size_t(row) >= shown_.size()) return {};
    const UiTextStore& t = session_.Texts();
    const RemoteMatch& m = shown_[std::size_t(row)];
    RemoteImport imported = ImportRemoteButtons(*index, m.maker, m.model);
    QStringList refused;
    // Buttons the import refused are listed with their reason.
    for (const RemoteImport::Refused& r : imported.refused)
        refused << Q(r.button) + " (" +
                       Q(t.Get(r.why == ImportRefusal::TooLong ? "sImportTooLong" : "sImportNoLevels")) + ")";
    std::size_t done = 0;
    if (toFavourites) {
        // AppendFavourites returns how many records fit; the rest are reported together with the
        // limit kFavouritesMaxRecords.
        done = session_.Lists().AppendFavourites(imported.records);
        if (done < imported.records.size())
            refused << Q(FillIn(t.Get("sImportFavouritesFull"), {std::to_string(imported.records.size() - done),
                                                                 std::to_string(kFavouritesMaxRecords)}));
    } else {
        const QDir dir(folder);
        for (std::size_t i = 0; i < imported.records.size(); ++i) {
            std::string error;
            // names[i] belongs to records[i]; FreePath never picks an existing file.
            const QString path = FreePath(dir, FileStem(imported.names[i]));
            if (WriteCaptureFile(path.toStdString(), imported.records[i], &error))
                ++done;
            else
                refused << Q(FillIn(t.Get("sImportNotWritten"), {path.toStdString(), error}));
        }
    }
    // The generated count is capped by what was stored: 10 generated with 7 stored reports 7.
    const std::size_t generated = std::min(imported.generated, done);
    QString text =
        Q(FillIn(t.Get("sImportDone"), {std::to_string(done), m.maker + " " + m.model, std::to_string(generated)}));
    if (!refused.isEmpty()) {
        // Refused buttons plus records that were not stored: 3 refused and 12 records with 10
        // stored give 5.
        const std::size_t notImported = imported.refused.size() + (imported.records.size() - done);
        // At most eight reasons are shown; an ellipsis marks that there are more.
        QStringList shownReasons = refused.mid(0, 8);
        if (refused.size() > 8) shownReasons << "…";
        text +=
            "\n" + Q(FillIn(t.Get("sImportRefused"), {std::to_string(notImported)})) + "\n" + shownReasons.join("\n");
    }
    ShowInformation(this, text);
    // The same text that was shown is returned.
    return text;
}

}  // namespace vireo
