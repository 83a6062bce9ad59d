// The panels below the view: the two splitters and what grows with the panels, the history's
// readings (protocol and key) with its filter box and the scroll to a new capture, the limit of
// a favourite's name, the coefficient boxes' warning for values no decode can match and the
// hint of the standard tolerance box, which the protocols fix.
#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTime>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/input_warnings.h"
#include "app/release_notes.h"
#include "app/qt/file_tab.h"
#include "app/qt/main_window.h"
#include "app/qt/rename_dialog.h"
#include "app/qt/splitter_grip.h"
#include "store/gbk_text.h"
#include "ui/qt/item_painters.h"
#include "view/qt/fill_gradient.h"
#include "ui/ui_text.h"
#include "vireo_version.h"

namespace vireo {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// How a control inside a panel follows the panel's growth.
enum PanelStretch {
    kGrowWidth = 1,
    kGrowHeight = 2,
    kMoveDown = 4,
    kInLists = 8,  // a control of the list tabs (else of the decoding tabs)
};

QRect ToRect(const PanelRect& r) { return {r.x, r.y, r.width, r.height}; }

// An event filter made of a function, for a widget of the window's own.
class EventHook : public QObject {
public:
    EventHook(QObject* watched, std::function<bool(QEvent*)> hook) : QObject(watched), hook_(std::move(hook)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override { return hook_(event); }

private:
    std::function<bool(QEvent*)> hook_;
};

// The text the history's filter looks through: the entry as shown and the capture's name.
std::string FilterText(HistoryLabels& labels, std::size_t i, const CaptureRecord& rec) {
    return labels.EntryText(i, rec) + " " + GbkToUtf8(rec.NameBytes());
}

}  // namespace

void MainWindow::BuildPanels() {
    QWidget* central = centralWidget();
    rowGrip_ = new SplitterGrip(Qt::Horizontal, central);
    rowGrip_->setObjectName(QStringLiteral("PanelSplitter"));
    columnGrip_ = new SplitterGrip(Qt::Vertical, central);
    columnGrip_->setObjectName(QStringLiteral("ListSplitter"));
    for (SplitterGrip* grip : {rowGrip_, columnGrip_}) {
        const bool row = grip == rowGrip_;
        connect(grip, &SplitterGrip::Dragged, this, [this, row](int at) { SplitterDragged(row, at); });
        connect(grip, &SplitterGrip::Reset, this, [this, row] {
            EditWindow([row](WindowSettings& w) { (row ? w.panelHeight : w.listWidth) = 0; });
            LayOutControls();
        });
    }

    // The history's filter sits beside its clear button, where the page had room to spare.
    QWidget* historyPage = historyList_->parentWidget();
    historyFilterBox_ = new QLineEdit(historyPage);
    historyFilterBox_->setObjectName(QStringLiteral("HistoryFilter"));
    historyFilterBox_->setGeometry(86, 119, 89, 20);
    // Its clear button is a drawn cross: the style's own clear icon is read from a file whose
    // format Qt guesses by loading every image plugin, a cost at every start-up.
    QPixmap cross(12, 12);
    cross.fill(Qt::transparent);
    {
        QPainter p(&cross);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(96, 96, 96), 1.6));
        p.drawLine(QPointF(3, 3), QPointF(9, 9));
        p.drawLine(QPointF(9, 3), QPointF(3, 9));
    }
    QAction* clear = historyFilterBox_->addAction(QIcon(cross), QLineEdit::TrailingPosition);
    clear->setVisible(false);
    connect(clear, &QAction::triggered, historyFilterBox_, &QLineEdit::clear);
    connect(historyFilterBox_, &QLineEdit::textChanged, clear,
            [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
    connect(historyFilterBox_, &QLineEdit::textChanged, this, &MainWindow::FilterHistory);
    // A long entry is shown whole in its hint.
    new EventHook(historyList_->viewport(), [this](QEvent* event) {
        if (event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = historyList_->indexAt(help->pos()).row();
        const RecordList& h = model_->GetLibrary().History();
        if (row < 0 || std::size_t(row) >= h.Count()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), Q(historyLabels_.EntryText(std::size_t(row), h.At(std::size_t(row)))),
                               historyList_->viewport());
        }
        return true;
    });

    // What grows with the panels: the result lists and their frames, the scheme list, the lists
    // of the list tabs (their buttons and the filter move down with their bottom), the file tab.
    auto add = [this](QWidget* w, int how) {
        if (w) stretches_.push_back({w, w->geometry(), how});
    };
    for (const char* group : {control::kStandardGroup, control::kUserGroup, control::kAirGroup})
        add(decodeTabs_->findChild<QWidget*>(group), kGrowWidth | kGrowHeight);
    add(standardResultList_, kGrowWidth | kGrowHeight);
    add(userResultList_, kGrowWidth | kGrowHeight);
    add(schemeList_, kGrowHeight);
    add(historyList_, kInLists | kGrowWidth | kGrowHeight);
    add(favouritesList_, kInLists | kGrowWidth | kGrowHeight);
    for (QWidget* w : std::initializer_list<QWidget*>{clearHistoryButton_, renameFavouriteButton_,
                                                      deleteFavouriteButton_, clearFavouritesButton_})
        add(w, kInLists | kMoveDown);
    add(historyFilterBox_, kInLists | kMoveDown | kGrowWidth);
    add(fileTab_, kInLists | kGrowWidth | kGrowHeight);

    // The limit of a favourite's name, said before the name is cut to it.
    renameLimitLabel_ = new QLabel(renameDialog_);
    renameLimitLabel_->setObjectName(QStringLiteral("RenameLimit"));
    if (auto* col = qobject_cast<QVBoxLayout*>(renameDialog_->layout())) col->insertWidget(1, renameLimitLabel_);
    connect(renameDialog_->NameBox(), &QLineEdit::textChanged, this, &MainWindow::ShowNameLimit);

    for (QLineEdit* box : {standardCoefficientBox_, userCoefficientBox_, airCoefficientBox_})
        connect(box, &QLineEdit::textChanged, this, [this, box] { ShowCoefficientWarning(box); });

    // The open menu ends with the files opened last.
    openMenu_->addSeparator();
    recentMenu_ = openMenu_->addMenu(QString());
    recentMenu_->setObjectName(QStringLiteral("RecentFiles"));
    connect(openMenu_, &QMenu::aboutToShow, this, &MainWindow::FillRecentMenu);

    // The news tab: this version's release notes.
    QWidget* newsPage = decodeTabs_->findChild<QWidget*>(control::kNewsTab);
    auto* news = new QPlainTextEdit(newsPage);
    news->setObjectName(QStringLiteral("NewsText"));
    news->setReadOnly(true);
    news->setGeometry(4, 2, 576, 136);
    newsText_ = news;
    add(news, kGrowWidth | kGrowHeight);

    ApplyPanelTexts();
}

void MainWindow::FillRecentMenu() {
    const UiTextStore& t = model_->Texts();
    recentMenu_->clear();
    recentMenu_->setTitle(Q(t.Get("sRecentFiles")));
    const RecentFiles& files = model_->GetSettings().window.recentFiles;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].empty()) continue;
        const QString path = Q(files[i]);
        QAction* a = recentMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        a->setObjectName(QString("RecentFile%1").arg(i + 1));
        a->setToolTip(path);
        a->setStatusTip(path);
        connect(a, &QAction::triggered, this, [this, i] { model_->Lanes().OpenRecentFile(i); });
    }
    recentMenu_->setEnabled(RecentFileCount(files) > 0);
}

void MainWindow::ShowNews() {
    const UiTextStore& t = model_->Texts();
    const QString path = QDir(languageFolder_).filePath("help/" + Q(ReleaseNotesFile(languageBox_->currentIndex())));
    QFile file(path);
    QString text;
    if (file.open(QIODevice::ReadOnly) && file.size() < 1024 * 1024)
        text = Q(ReleaseNotesSection(file.readAll().toStdString(), VIREO_VERSION));
    if (text.isEmpty()) text = Q(FillIn(t.Get("sNewsMissing"), {path.toStdString()}));
    static_cast<QPlainTextEdit*>(newsText_)->setPlainText(text);
}

void MainWindow::ShowSelfTestResult(bool sent) {
    const UiTextStore& t = model_->Texts();
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    const QString full = sent ? Q(FillIn(t.Get("sSelfTestSent"), {time.toStdString()})) : Q(t.Get("sSelfTestNotSent"));
    // The settings tab has no room for a line of its own: the answer shows at the button and
    // stays its hint until the language changes.
    selfTestButton_->setToolTip(full);
    QToolTip::showText(selfTestButton_->mapToGlobal(QPoint(0, selfTestButton_->height())), full, selfTestButton_);
}

void MainWindow::PlacePanels(const PanelLayout& l) {
    rowGrip_->setGeometry(ToRect(l.rowSplitter));
    columnGrip_->setGeometry(ToRect(l.columnSplitter));
    rowGrip_->raise();
    columnGrip_->raise();
    const int grownHigh = l.panelHeight - kDesignedPanelHeight;
    const int decodeWide = l.decodeTabs.width - 590;
    const int listWide = l.listWidth - kDesignedListWidth;
    for (const Stretch& s : stretches_) {
        const int wide = s.how & kInLists ? listWide : decodeWide;
        QRect g = s.designed;
        if (s.how & kGrowWidth) g.setWidth(g.width() + wide);
        if (s.how & kGrowHeight) g.setHeight(g.height() + grownHigh);
        if (s.how & kMoveDown) g.translate(0, grownHigh);
        if (s.widget->geometry() != g) s.widget->setGeometry(g);
    }
    // The entries' strips span the lists' width.
    const int stripWidth = 177 + listWide;
    if (listStrip_.width() != stripWidth) {
        listStrip_ = MakeItemStrip(stripWidth, kListStripItemHeight);
        selectedListStrip_ = MakeGradient(stripWidth, kListStripItemHeight, kSelectedItemStripCorners);
        historyList_->viewport()->update();
        favouritesList_->viewport()->update();
    }
}

void MainWindow::SplitterDragged(bool row, int at) {
    const QWidget* c = centralWidget();
    EditWindow([&](WindowSettings& w) {
        if (row)
            w.panelHeight = PanelHeightAt(c->width(), c->height(), at);
        else
            w.listWidth = ListWidthAt(c->width(), c->height(), at);
    });
    LayOutControls();
}

void MainWindow::FilterHistory() {
    if (!historyFilterBox_) return;
    const std::string filter = historyFilterBox_->text().trimmed().toStdString();
    const RecordList& h = model_->GetLibrary().History();
    for (int i = 0; i < historyList_->count() && std::size_t(i) < h.Count(); ++i) {
        const bool pass = filter.empty() ||
                          PassesHistoryFilter(FilterText(historyLabels_, std::size_t(i), h.At(std::size_t(i))), filter);
        if (historyList_->isRowHidden(i) == pass) historyList_->setRowHidden(i, !pass);
    }
}

bool MainWindow::HistoryShowsEnd() {
    // The list lays out its rows late (after a filter, say); the range must be the current one.
    historyList_->doItemsLayout();
    const QScrollBar* bar = historyList_->verticalScrollBar();
    return bar->value() >= bar->maximum();
}

// The list follows new captures while it shows its end (as it does at start); a user who
// scrolled back to look at older entries keeps them in view.
void MainWindow::ScrollToNewHistory(bool following) {
    const RecordList& h = model_->GetLibrary().History();
    // The newest entry is the last; a new capture changes it even when a full list keeps its count.
    const std::string newest = h.Empty() ? std::string() : HistoryItemText(h.Count(), h.At(h.Count() - 1));
    if (newest == newestHistory_) return;
    newestHistory_ = newest;
    if (!following || h.Empty() || historyList_->count() == 0) return;
    historyList_->scrollToItem(historyList_->item(historyList_->count() - 1));
    historyList_->scrollToBottom();
}

void MainWindow::ShowNameLimit() {
    const UiTextStore& t = model_->Texts();
    const NameFit fit = FitFavouriteName(renameDialog_->NameBox()->text().toStdString());
    const std::string limit = std::to_string(fit.limit), half = std::to_string(fit.limit / 2);
    if (fit.fits) {
        renameLimitLabel_->setText(Q(FillIn(t.Get("sNameLimit"), {limit, half})));
        renameLimitLabel_->setStyleSheet(QString());
    } else {
        renameLimitLabel_->setText(Q(FillIn(t.Get("sNameTooLong"), {limit, half, std::to_string(fit.bytes)})));
        renameLimitLabel_->setStyleSheet(QStringLiteral("color: #C00000"));
    }
}

void MainWindow::ShowCoefficientWarning(QLineEdit* box) {
    const UiTextStore& t = model_->Texts();
    const CoefficientWarning w = CheckCoefficient(box->text().toStdString());
    if (w == CoefficientWarning::None) {
        box->setStyleSheet(QString());
        box->setToolTip(QString());
        return;
    }
    // The box keeps its value; the colour and the hint say why nothing will decode.
    box->setStyleSheet(QStringLiteral("QLineEdit { background: #FFE08A; }"));
    box->setToolTip(w == CoefficientWarning::NotAboveZero
                        ? Q(t.Get("sCoefficientNotAboveZero"))
                        : Q(FillIn(t.Get("sCoefficientTooLarge"), {std::to_string(int(kLargestUsefulCoefficient))})));
}

void MainWindow::ApplyPanelTexts() {
    const UiTextStore& t = model_->Texts();
    historyFilterBox_->setPlaceholderText(Q(t.Get("sHistoryFilter")));
    historyFilterBox_->setToolTip(Q(t.Get("sHistoryFilterHint")));
    rowGrip_->setToolTip(Q(t.Get("sSplitterHint")));
    columnGrip_->setToolTip(Q(t.Get("sSplitterHint")));
    // The standard rows carry their own tolerances; the box shows why it cannot be edited.
    standardToleranceBox_->setToolTip(Q(t.Get("sStandardToleranceFixed")));
    for (QLineEdit* box : {standardCoefficientBox_, userCoefficientBox_, airCoefficientBox_})
        ShowCoefficientWarning(box);
    ShowNameLimit();
    FillRecentMenu();
    ShowNews();
    selfTestButton_->setToolTip(QString());
}

}  // namespace vireo
