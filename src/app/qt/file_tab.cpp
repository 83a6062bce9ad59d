/*
 * Builds the file tab's four controls at fixed positions and keeps them in step through
 * SetDirectory. Choosing a place, clicking a tree folder or moving to one with the keys all end
 * there. SetDirectory picks the deepest matching place, re-roots the tree, updates the elided
 * label and calls Refresh. Refresh rereads the "*.wir" files of dir_ and appends the signal
 * entries, each tagged with its index under kSignalRole so a click can tell them from files. The
 * watcher follows dir_ alone, so it is moved on every directory change.
 */
#include "app/qt/file_tab.h"

#include <QComboBox>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTreeView>

#include "app/qt/control_names.h"
#include "app/qt/wave_view.h"
#include "ui/ui_text.h"

namespace vireo {

namespace {
// The item data that marks an entry as a signal of an opened file (its index), not a file.
constexpr int kSignalRole = Qt::UserRole + 1;
}  // namespace

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString PlaceCaption(const Place& p, const UiTextStore& t) {
    switch (p.kind) {
        case PlaceKind::Home: return Q(t.Get("sPlaceHome"));
        case PlaceKind::Data: return Q(t.Get("sPlaceData"));
        case PlaceKind::Root: return Q(t.Get("sPlaceRoot")) + " /";
        case PlaceKind::Volume: break;
    }
    // Volume places show the folder name followed by the full path: "/media/usb" becomes "usb
    // (/media/usb)".
    return QDir(Q(p.path)).dirName() + "  (" + Q(p.path) + ")";
}

// The "/" appended to root keeps /home/ab from counting as under /home/a; a root of "/" holds
// every directory.
bool Under(const QString& dir, const QString& root) { return root == "/" || dir == root || dir.startsWith(root + "/"); }

}  // namespace

FileTab::FileTab(const std::vector<Place>& places, const UiTextStore& texts, QWidget* parent)
    : QWidget(parent), placeList_(places) {
    setObjectName("FileTab");
    places_ = new QComboBox(this);
    places_->setObjectName(control::kPlacesBox);
    places_->setGeometry(0, 0, 177, 20);
    // Each item keeps the place's path as item data, which PlaceChosen and SetDirectory read back.
    for (const Place& p : places) places_->addItem(PlaceCaption(p, texts), Q(p.path));

    model_ = new QFileSystemModel(this);
    // Folders only; the files of the chosen folder go to the list below, not the tree.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setReadOnly(true);
    tree_ = new QTreeView(this);
    tree_->setObjectName(control::kFolderTree);
    tree_->setGeometry(0, 21, 177, 52);
    tree_->setModel(model_);
    // Only the name column stays; the size, type and date columns are hidden.
    for (int c = 1; c < model_->columnCount(); ++c) tree_->hideColumn(c);
    tree_->header()->hide();
    tree_->setIndentation(10);
    // Folders in name order, so the arrow keys walk them as a reader expects.
    tree_->setSortingEnabled(true);
    tree_->sortByColumn(0, Qt::AscendingOrder);

    label_ = new QLabel(this);
    label_->setObjectName(control::kFolderLabel);
    label_->setGeometry(1, 74, 176, 14);

    files_ = new QListWidget(this);
    files_->setObjectName(control::kFileList);
    files_->setGeometry(0, 89, 177, 51);
    files_->setAcceptDrops(true);
    files_->setDragDropMode(QAbstractItemView::DropOnly);
    files_->viewport()->setAcceptDrops(true);
    // The filter on the viewport is where lane drags are caught; see eventFilter.
    files_->viewport()->installEventFilter(this);

    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Refresh(); });
    connect(places_, &QComboBox::activated, this, &FileTab::PlaceChosen);
    connect(tree_, &QTreeView::clicked, this, [this](const QModelIndex& i) { SetDirectory(model_->filePath(i)); });
    // Moving in the tree with the keyboard shows that folder's files as a click would.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && !placing_) SetDirectory(model_->filePath(i));
    });
    // Entries carrying kSignalRole data are signals and send their index; all others are files of
    // dir_ and send their full path.
    connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QVariant signal = item->data(kSignalRole);
        if (signal.isValid())
            emit SignalClicked(signal.toInt());
        else
            emit FileClicked(QDir(dir_).filePath(item->text()));
    });
}

void FileTab::SetTexts(const UiTextStore& texts) {
    // Stops at the shorter of the box and placeList_, so a count mismatch cannot index past
    // either.
    for (int i = 0; i < places_->count() && std::size_t(i) < placeList_.size(); ++i)
        places_->setItemText(i, PlaceCaption(placeList_[std::size_t(i)], texts));
}

void FileTab::PlaceChosen(int index) {
    // A negative index is ignored.
    if (index >= 0) SetDirectory(places_->itemData(index).toString());
}

void FileTab::SetDirectory(const QString& dirIn) {
    // Made absolute so relative input compares with the place roots as a path; a folder that does
    // not exist leaves everything as it was.
    const QString dir = QDir(dirIn).absolutePath();
    if (!QDir(dir).exists()) return;
    // Taken before dir_ is replaced: the view is refreshed either way, but DirectoryChanged goes
    // out only for a new folder.
    const bool changed = dir != dir_;
    if (!dir_.isEmpty()) watcher_->removePath(dir_);
    dir_ = dir;
    watcher_->addPath(dir_);
    // The place whose folder holds the directory, the deepest one when several do.
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < places_->count(); ++i) {
        const QString root = places_->itemData(i).toString();
        // With places / and /home/me, directory /home/me/ir matches both and /home/me, the longer
        // root, wins. No match leaves best at -1 and the box shows no choice.
        if (Under(dir_, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    {
        // Blocked so listeners of the box hear nothing while it merely follows the directory.
        QSignalBlocker block(places_);
        places_->setCurrentIndex(best);
    }
    // Outside every place the tree is rooted at /.
    const QString root = best >= 0 ? places_->itemData(best).toString() : QStringLiteral("/");
    // Setting the tree's current index fires currentChanged; placing_ keeps that from calling
    // SetDirectory again.
    placing_ = true;
    tree_->setRootIndex(model_->setRootPath(root));
    const QModelIndex current = model_->index(dir_);
    tree_->setCurrentIndex(current);
    placing_ = false;
    tree_->scrollTo(current);
    // Middle elision keeps both ends of a long path visible; the tooltip holds it whole.
    label_->setText(label_->fontMetrics().elidedText(dir_, Qt::ElideMiddle, label_->width()));
    label_->setToolTip(dir_);
    Refresh();
    if (changed) emit DirectoryChanged(dir_);
}

void FileTab::Refresh() {
    // Readable files ending in .wir, hidden ones included, sorted by name without regard to case.
    const QStringList names = QDir(dir_).entryList(
        {QStringLiteral("*.wir")}, QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    // The selected name survives the clear, so a rescan by the watcher keeps the selection; a file
    // that vanished leaves nothing selected.
    const QString current = files_->currentItem() ? files_->currentItem()->text() : QString();
    files_->clear();
    files_->addItems(names);
    // Signal entries follow the files, with their position in signalEntries_ stored as the index
    // SignalClicked sends.
    for (int i = 0; i < signalEntries_.size(); ++i) {
        auto* item = new QListWidgetItem(signalEntries_[i], files_);
        item->setData(kSignalRole, i);
    }
    // The first exact match wins, so a signal label that equals a file name reselects the file.
    const auto again = files_->findItems(current, Qt::MatchExactly);
    if (!again.isEmpty()) files_->setCurrentItem(again.first());
}

void FileTab::SetSignalEntries(const QStringList& labels) {
    signalEntries_ = labels;
    Refresh();
}

QStringList FileTab::FileNames() const {
    QStringList out;
    // Every row counts, the signal entries after the files included.
    for (int i = 0; i < files_->count(); ++i) out << files_->item(i)->text();
    return out;
}

void FileTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The designed size is 177 x 141; the tree takes three fifths of any extra height.
    const int wide = std::max(width() - 177, -100), high = std::max(height() - 141, 0);
    const int treeExtra = high * 3 / 5;
    places_->setGeometry(0, 0, 177 + wide, 20);
    tree_->setGeometry(0, 21, 177 + wide, 52 + treeExtra);
    label_->setGeometry(1, 74 + treeExtra, 176 + wide, 14);
    files_->setGeometry(0, 89 + treeExtra, 177 + wide, 51 + high - treeExtra);
    // The label's width changed, so the path is elided again.
    if (!dir_.isEmpty()) label_->setText(label_->fontMetrics().elidedText(dir_, Qt::ElideMiddle, label_->width()));
}

bool FileTab::eventFilter(QObject* watched, QEvent* event) {
    int lane = -1;
    // Once TakeLaneDrag takes the event it stops here; a lane of -1 then emits nothing.
    if (watched == files_->viewport() && TakeLaneDrag(event, &lane)) {
        if (lane >= 0) emit LaneDropped(lane);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vireo
