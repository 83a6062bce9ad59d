// The generate dialog: a protocol of the library with its fields (each with its range) and a
// number of repeats, or an air-conditioner brand with its settings (the remote emulator: the
// frame's checksum is computed), made into a capture and placed in a lane as an opened file is.
// The dialog stays open so several signals can be placed one after another.
#pragma once

#include <span>
#include <vector>

#include <QDialog>
#include <QString>

#include "app/library_results.h"
#include "ui/ui_text.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

namespace vireo {

class GenerateDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Protocol = 0, Brand = 1 };

    GenerateDialog(const UiTextStore& texts, QWidget* parent = nullptr);

    // The form as the user sets it (also what the tests drive).
    void SetKind(Kind kind);
    Kind CurrentKind() const;
    // Selects a protocol or brand by its name; false when the list has no such entry.
    bool Select(const QString& name);
    // A field's (or setting's) text; false when the form has no such field.
    bool SetValue(const QString& field, const QString& text);
    void SetRepeats(int repeats);
    // The lane the signal goes to: 0..3, or -1 for the lanes of mode File.
    void SetLane(int lane);
    int Lane() const;

    // The capture the form describes now; error set (in the interface language) when it cannot be made.
    GeneratedCapture Capture() const;

    // Makes the capture and, when it can be made, asks for it to be placed; otherwise the error
    // is shown in the dialog. The place button does this.
    void Place();

signals:
    void PlaceRequested(const std::vector<int32_t>& levels, int lane);

private:
    void FillNames();
    void RebuildForm();

    const UiTextStore& texts_;
    QComboBox* kindBox_ = nullptr;
    QComboBox* nameBox_ = nullptr;
    QWidget* form_ = nullptr;
    QGridLayout* formGrid_ = nullptr;
    QSpinBox* repeatsBox_ = nullptr;
    QLabel* repeatsLabel_ = nullptr;
    QComboBox* laneBox_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QPushButton* placeButton_ = nullptr;
};

}  // namespace vireo
