// The two small windows of unknown signals: the analysis of one lane (what was found, and a
// button that adds it as a user scheme) and the comparison of the lanes' bits (a row per lane,
// differing bits highlighted, fields told apart, copy as text or CSV). Both only show what the
// session computed.
#pragma once

#include <functional>
#include <string>

#include <QDialog>

#include "analysis/bit_comparison.h"
#include "ui/ui_text.h"

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vireo {

class AnalysisPanel : public QDialog {
    Q_OBJECT
public:
    explicit AnalysisPanel(QWidget* parent = nullptr);
    // The report to show; canAdd enables the button; onAdd runs when it is pressed.
    void Show(const UiTextStore& texts, const QString& title, const std::string& report, bool canAdd,
              std::function<void()> onAdd);
    QString ReportText() const;
    QPushButton* AddButton() const { return add_; }

private:
    QPlainTextEdit* text_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* close_ = nullptr;
    std::function<void()> onAdd_;
};

class ComparePanel : public QDialog {
    Q_OBJECT
public:
    explicit ComparePanel(QWidget* parent = nullptr);
    void Show(const UiTextStore& texts, const BitComparison& table, const std::string& note);
    QTableWidget* Table() const { return table_; }

private:
    QTableWidget* table_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QPushButton* copyText_ = nullptr;
    QPushButton* copyCsv_ = nullptr;
    QPushButton* close_ = nullptr;
    BitComparison shown_;
};

}  // namespace vireo
