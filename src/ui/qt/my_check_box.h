// TMyCheckBox: a check box drawn by the program: a 12-pixel box framed in dark blue with a
// three-pixel green tick, and a caption with its shadow one pixel above it. A click flips
// Checked, repaints, then calls the box's own OnClick, so handlers see the new state. Setting
// Checked from code (SetCheck) repaints without calling OnClick. Tab gives it keyboard focus
// and Space toggles it like a click.
#pragma once

#include <functional>

#include <QAbstractButton>
#include <QColor>

namespace vireo {

class TMyCheckBox : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor ShadowColor READ ShadowColor WRITE SetShadowColor)
    Q_PROPERTY(bool Checked READ Checked WRITE SetCheck)

public:
    using ClickHandler = std::function<void(TMyCheckBox* sender)>;

    explicit TMyCheckBox(QWidget* parent = nullptr);
    TMyCheckBox(const QString& text, QWidget* parent = nullptr);

    QColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(const QColor& color);

    bool Checked() const { return isChecked(); }
    // Stores and repaints; OnClick is not called (Qt's toggled() still reports the change).
    void SetCheck(bool checked);

    // Qt::AlignLeft (left-justify) puts the box at the left and the text after it; any other
    // horizontal alignment (right-justify, centre) puts the box at the right edge and the text
    // at x = 0.
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment);
    bool BoxAtLeft() const {
        const Qt::Alignment h = alignment_ & Qt::AlignHorizontal_Mask;
        return h == Qt::AlignLeft || h == Qt::AlignLeading;
    }

    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& color);

    // Background: the palette's window colour, inherited from the parent unless set. Only a
    // colour set here is painted; otherwise the control shows its parent through (a tab page
    // is lighter than the window colour).
    QColor Color() const;
    void SetColor(const QColor& color);

    // The box's own click handler, called after a click has flipped Checked.
    void SetOnClick(ClickHandler handler) { onClick_ = std::move(handler); }
    const ClickHandler& OnClick() const { return onClick_; }

    QSize sizeHint() const override;

signals:
    // Emitted with the new state after a click (mouse or Space) flipped it, right after
    // OnClick has been called.
    void MyClicked(bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    bool hitButton(const QPoint& pos) const override;
    // Paints box, tick and caption; the radio button paints over the box afterwards.
    void PaintCheckBox(QPainter& painter);
    bool HasOwnColor() const { return colorSet_; }
    void PaintFocus(QPainter& painter);
    int BoxSize() const;

private:
    bool colorSet_ = false;
    void MyClick();

    QColor shadowColor_{Qt::white};
    QColor fontColor_{Qt::black};
    Qt::Alignment alignment_ = Qt::AlignLeft;
    ClickHandler onClick_;
};

}  // namespace vireo
