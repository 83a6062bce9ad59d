// TfmShow: the big-digit window. Two read-only boxes in letters 53 pixels high, the selected
// standard protocol above (Edit2) and the decode result below (Edit1), for reading results from
// across the room. It stays on top of other windows, is fed after every capture whether shown
// or not, and sits 30 pixels above the bottom of the screen each time it is shown.
#pragma once

#include <QString>
#include <QWidget>

#include <string>

class QLineEdit;

namespace vireo {

class TfmShow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 757;
    static constexpr int kClientHeight = 166;
    static constexpr int kInitialLeft = 15;
    static constexpr int kBottomGap = 30;  // pixels between the window and the screen's bottom
    static constexpr int kLetterHeight = 53;  // pixel size of the boxes' font

    explicit TfmShow(QWidget* parent = nullptr);

    // rowText: the protocol name selected in the standard protocol list; resultText: the
    // result text of the capture (the error text when nothing was recognised).
    void SetTexts(const QString& rowText, const QString& resultText);
    // The same from the core's UTF-8 texts.
    void SetTexts(const std::string& rowText, const std::string& resultText);

    // Shows the window without blocking (ToolButton7, Alt+S); an open window is raised.
    void ShowWindow();

    QString RowText() const;
    QString ResultText() const;
    QLineEdit* Edit1() const { return edit1_; }
    QLineEdit* Edit2() const { return edit2_; }

    // The face of the boxes: bold, a sans face that has Latin and CJK letters.
    static QFont BigFont();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PlaceAtBottom();

    QLineEdit* edit2_;  // upper: protocol name
    QLineEdit* edit1_;  // lower: result text
    bool placed_ = false;  // shown before: the left edge is the user's from then on
};

}  // namespace vireo
