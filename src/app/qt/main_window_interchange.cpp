// The main window's side of other programs' formats and of kernel IR receivers: the channel
// menu's "copy as", "export" and "paste" items, Ctrl+V on the view, the receivers in the port box
// and the 10 ms poll while one is on. The rules (formats, detection, the receiver) are the
// session's; this file only binds them.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include "app/qt/main_window.h"
#include "app/qt/wave_view.h"

namespace vireo {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

struct FormatItem {
    const char* name;  // object name of the menu item
    const char* label;  // its caption, or the key of one in the text store
    bool labelIsKey;
    IrFormat format;
};
constexpr FormatItem kFormats[] = {{"CopyAsPronto", "Pronto", false, IrFormat::Pronto},
                                   {"CopyAsMode2", "LIRC mode2", false, IrFormat::Mode2},
                                   {"CopyAsFlipper", "Flipper .ir", false, IrFormat::Flipper},
                                   {"CopyAsDurations", "sFormatDurations", true, IrFormat::Durations}};
}  // namespace

void MainWindow::BuildInterchange() {
    const UiTextStore& t = model_->Texts();
    channelMenu_->addSeparator()->setObjectName(control::kFormatSeparator);
    QMenu* copyAs = channelMenu_->addMenu(Q(t.Get("sCopyAs")));
    copyAs->setObjectName(control::kCopyAsMenu);
    copyAs->menuAction()->setObjectName(control::kCopyAsItem);
    copyAsMenu_ = copyAs;
    for (const FormatItem& f : kFormats) {
        QAction* a = copyAs->addAction(f.labelIsKey ? Q(t.Get(f.label)) : QString::fromLatin1(f.label));
        a->setObjectName(QString::fromLatin1(f.name));
        connect(a, &QAction::triggered, this, [this, format = f.format] {
            const std::string text = model_->Lanes().LaneText(model_->Road().MenuLane(), format);
            if (!text.empty()) QGuiApplication::clipboard()->setText(Q(text));
        });
    }
    exportItem_ = channelMenu_->addAction(Q(t.Get("sExportSignal")));
    exportItem_->setObjectName(control::kExportItem);
    connect(exportItem_, &QAction::triggered, this, &MainWindow::ExportLaneSignal);
    QAction* paste = channelMenu_->addAction(Q(t.Get("sPasteSignal")));
    paste->setObjectName(control::kPasteItem);
    paste->setShortcut(QKeySequence::Paste);
    connect(paste, &QAction::triggered, this, &MainWindow::PasteSignal);
    // Ctrl+V on the view pastes as the menu item does.
    auto* ctrlV = new QShortcut(QKeySequence::Paste, waveView_);
    ctrlV->setContext(Qt::WidgetWithChildrenShortcut);
    connect(ctrlV, &QShortcut::activated, this, &MainWindow::PasteSignal);

    // Kernel IR receivers follow COM1..COM8 in the port box.
    std::vector<LircDevice> receivers = ListLircReceivers();
    for (const LircDevice& r : receivers) portBox_->addItem(Q(r.label));
    model_->SetReceivers(std::move(receivers));
    receiverPoll_ = new QTimer(this);
    receiverPoll_->setInterval(10);
    connect(receiverPoll_, &QTimer::timeout, this, [this] {
        model_->PollReceiver();
        if (!model_->Live().ReceiverOn()) receiverPoll_->stop();
    });
}

void MainWindow::PasteSignal() {
    const QString text = QGuiApplication::clipboard()->text();
    model_->Lanes().PlaceSignalText(text.toStdString());
}

void MainWindow::ExportLaneSignal() {
    const int lane = model_->Road().MenuLane();
    const UiTextStore& t = model_->Texts();
    QFileDialog dialog(this);
    dialog.setObjectName(control::kExportDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = Q(t.Get("sExportFilter")).split(";;");
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const int which = std::max(0, int(filters.indexOf(dialog.selectedNameFilter())));
    const IrFormat format = kFormats[std::min<std::size_t>(std::size_t(which), std::size(kFormats) - 1)].format;
    model_->Lanes().ExportLane(lane, format, dialog.selectedFiles().first().toStdString());
}

void MainWindow::StartReceiverPoll() {
    if (model_->Live().ReceiverOn()) receiverPoll_->start();
}

}  // namespace vireo
