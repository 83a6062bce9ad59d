/*
 * Builds the two result dialogs once in their constructors and refills them on each Show.
 * AnalysisPanel keeps the onAdd callback handed to the latest Show, and its add button disables
 * itself after one press until the next Show sets it again from canAdd. ComparePanel keeps a copy
 * of the last table it was shown in shown_, so its two copy buttons write that table to the
 * clipboard as text or CSV however the grid looks.
 */
#include "app/qt/analysis_panels.h"

#include <algorithm>

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vireo {

namespace {
// Converts a std::string to a QString as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

AnalysisPanel::AnalysisPanel(QWidget* parent) : QDialog(parent) {
    setObjectName("fmAnalysis");
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("AnalysisText");
    text_->setReadOnly(true);
    // A fixed-width system font, so every character of the report takes the same width.
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    add_ = new QPushButton(this);
    add_->setObjectName("AddAnalysedScheme");
    close_ = new QPushButton(this);
    close_->setObjectName("CloseAnalysis");
    connect(add_, &QPushButton::clicked, this, [this] {
        // The callback runs before the button is disabled; a null callback leaves the press only
        // disabling the button.
        if (onAdd_) onAdd_();
        add_->setEnabled(false);  // once per analysis
    });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(add_);
    buttons->addWidget(close_);
    auto* col = new QVBoxLayout(this);
    col->addWidget(text_, 1);
    col->addLayout(buttons);
    resize(560, 300);
}

void AnalysisPanel::Show(const UiTextStore& texts, const QString& title, const std::string& report, bool canAdd,
                         std::function<void()> onAdd) {
    setWindowTitle(title);
    add_->setText(Q(texts.Get("sAddAnalysedScheme")));
    close_->setText(Q(texts.Get("sCloseButton")));
    text_->setPlainText(Q(report));
    add_->setEnabled(canAdd);
    // Replaces any callback from an earlier Show, so a press always acts on the latest analysis.
    onAdd_ = std::move(onAdd);
    // The dialog is shown without blocking; raise brings it to the front when it is already open.
    show();
    raise();
}

QString AnalysisPanel::ReportText() const { return text_->toPlainText(); }

ComparePanel::ComparePanel(QWidget* parent) : QDialog(parent) {
    setObjectName("fmCompare");
    table_ = new QTableWidget(this);
    table_->setObjectName("CompareTable");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Narrow columns, since each cell holds one bit's character.
    table_->horizontalHeader()->setMinimumSectionSize(14);
    table_->horizontalHeader()->setDefaultSectionSize(16);
    note_ = new QPlainTextEdit(this);
    note_->setObjectName("CompareNote");
    note_->setReadOnly(true);
    note_->setMaximumHeight(90);
    copyText_ = new QPushButton(this);
    copyText_->setObjectName("CopyCompareText");
    copyCsv_ = new QPushButton(this);
    copyCsv_->setObjectName("CopyCompareCsv");
    close_ = new QPushButton(this);
    close_->setObjectName("CloseCompare");
    connect(copyText_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(Q(ComparisonText(shown_))); });
    connect(copyCsv_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(Q(ComparisonCsv(shown_))); });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copyText_);
    buttons->addWidget(copyCsv_);
    buttons->addWidget(close_);
    auto* col = new QVBoxLayout(this);
    col->addWidget(table_, 1);
    col->addWidget(note_);
    col->addLayout(buttons);
    resize(900, 320);
}

void ComparePanel::Show(const UiTextStore& texts, const BitComparison& table, const std::string& note) {
    // Copied first, so the copy buttons match what is about to be drawn.
    shown_ = table;
    setWindowTitle(Q(texts.Get("sCompareTitle")));
    copyText_->setText(Q(texts.Get("sCopyText")));
    copyCsv_->setText(Q(texts.Get("sCopyCsv")));
    close_->setText(Q(texts.Get("sCloseButton")));
    // clear drops the items and header labels, and the counts below then resize the grid.
    table_->clear();
    table_->setRowCount(int(table.rows.size()));
    table_->setColumnCount(table.columns);
    QStringList labels;
    for (const auto& l : table.labels) labels << Q(l);
    table_->setVerticalHeaderLabels(labels);
    // Columns are numbered by bit; fields alternate their shade so their boundaries show.
    auto fieldOf = [&table](int column) {
        // Returns the last index i, from 1, whose start is at or before the column; with
        // fieldStarts {0, 8, 16}, column 10 gives 1 and column 17 gives 2, so neighbouring fields
        // alternate shade.
        int f = 0;
        for (std::size_t i = 1; i < table.fieldStarts.size(); ++i)
            if (column >= table.fieldStarts[i]) f = int(i);
        return f;
    };
    const QColor shade[2] = {QColor(255, 255, 255), QColor(232, 238, 248)};
    const QColor differs(255, 200, 120);
    QStringList headers;
    for (int c = 0; c < table.columns; ++c) headers << QString::number(c);
    table_->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < int(table.rows.size()); ++r) {
        for (int c = 0; c < table.columns; ++c) {
            const std::string& row = table.rows[std::size_t(r)];
            // A row shorter than the column count gets empty cells for the rest.
            auto* item = new QTableWidgetItem(c < int(row.size()) ? QString(QChar(row[std::size_t(c)])) : QString());
            item->setTextAlignment(Qt::AlignCenter);
            const bool diff = std::find(table.differing.begin(), table.differing.end(), c) != table.differing.end();
            // A differing bit's orange replaces its field shade.
            item->setBackground(diff ? differs : shade[fieldOf(c) % 2]);
            table_->setItem(r, c, item);
        }
    }
    // The names of the settings the differing bits feed, and the analysis's own words.
    std::string text = note;
    // Names pair with differing by index and the loop stops at the shorter list; with differing
    // {3, 12} and names {"", "mode"} only "12: mode" is added.
    for (std::size_t i = 0; i < table.differing.size() && i < table.names.size(); ++i)
        if (!table.names[i].empty()) text += "\n" + std::to_string(table.differing[i]) + ": " + table.names[i];
    note_->setPlainText(Q(text));
    show();
    raise();
    // The first difference is brought into view once the table has its size.
    if (!table.differing.empty() && !table.rows.empty()) {
        // The layout is run first so the grid has its real size before scrolling; the row check
        // makes sure row 0 exists.
        layout()->activate();
        table_->scrollToItem(table_->item(0, table.differing.front()), QAbstractItemView::PositionAtCenter);
    }
}

}  // namespace vireo
