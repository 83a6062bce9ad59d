// The measurement table under the view in measuring mode: a header and one row per lane with the
// time between the markers, the bursts' frequency, the duty cycle and the bursts counted
// (measurement_table.h makes the texts).
#pragma once

#include <QTableWidget>

#include "view/measurement_table.h"

namespace vireo {

class MeasurementGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit MeasurementGrid(QWidget* parent = nullptr);
    void SetRows(const MeasurementRows& rows);
    QSize sizeHint() const override;
};

}  // namespace vireo
