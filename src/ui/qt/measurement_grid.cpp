/*
 * Builds a read-only table of kLaneCount rows by five columns, with every item made once in the
 * constructor. SetRows then only replaces the header labels and cell texts. sizeHint makes the
 * widget tall enough to show every lane with no scroll bar.
 */
#include "ui/qt/measurement_grid.h"

#include <QHeaderView>

namespace vireo {

MeasurementGrid::MeasurementGrid(QWidget* parent) : QTableWidget(kLaneCount, 5, parent) {
    setObjectName("MeasurementGrid");
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < kLaneCount; ++r)
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, item);
        }
}

QSize MeasurementGrid::sizeHint() const {
    // This is the header height plus kLaneCount rows of one text line plus 4 pixels each.
    const int rows = horizontalHeader()->sizeHint().height() + kLaneCount * verticalHeader()->defaultSectionSize();
    return {420, rows + 2 * frameWidth()};
}

void MeasurementGrid::SetRows(const MeasurementRows& rows) {
    QStringList header;
    for (const std::string& h : rows.header) header << QString::fromStdString(h);
    setHorizontalHeaderLabels(header);
    // Rows past kLaneCount are ignored, and rows that are missing keep their old texts. Each row
    // given is read at columns 0 to 4, so it needs at least five entries.
    for (int r = 0; r < kLaneCount && std::size_t(r) < rows.rows.size(); ++r)
        for (int c = 0; c < 5; ++c)
            item(r, c)->setText(QString::fromStdString(rows.rows[std::size_t(r)][std::size_t(c)]));
}

}  // namespace vireo
