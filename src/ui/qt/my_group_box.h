// TMyGroupBox: a group frame drawn as a dark-blue rounded rectangle whose top line runs
// through the middle of the caption's height; the caption, engraved with ShadowColor one
// pixel up and left, blanks the line behind it.
#pragma once

#include <QColor>
#include <QGroupBox>

namespace vireo {

class TMyGroupBox : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QColor ShadowColor READ ShadowColor WRITE SetShadowColor)

public:
    explicit TMyGroupBox(QWidget* parent = nullptr);
    TMyGroupBox(const QString& title, QWidget* parent = nullptr);

    QColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(const QColor& color);

    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& color);

    // Background: the palette's window colour, inherited from the parent unless set. Only a
    // colour set here is painted; otherwise the control shows its parent through (a tab page
    // is lighter than the window colour).
    QColor Color() const;
    void SetColor(const QColor& color);

    // The y of the frame's top line: half the height of "0" in the font, less one.
    int FrameTop() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool colorSet_ = false;
    QColor shadowColor_{Qt::white};
    QColor fontColor_{Qt::black};
};

}  // namespace vireo
