// TMyLabel: a label that draws its caption twice, in ShadowColor at (0, 0) and in the font
// colour at (1, 1), for an engraved look on the grey window.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace vireo {

class TMyLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QColor ShadowColor READ ShadowColor WRITE SetShadowColor)

public:
    explicit TMyLabel(QWidget* parent = nullptr);
    TMyLabel(const QString& text, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    QColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(const QColor& color);

    // Font colour (default black).
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& color);

    // Background: the palette's window colour, inherited from the parent unless set. Only a
    // colour set here is painted; otherwise the control shows its parent through (a tab page
    // is lighter than the window colour).
    QColor Color() const;
    void SetColor(const QColor& color);

    // On by default: the label takes the size of its text. A label whose Alignment is right
    // keeps its right edge when it resizes.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment) { alignment_ = alignment; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool colorSet_ = false;
    void ApplyAutoSize();

    QString text_;
    QColor shadowColor_{Qt::white};
    QColor fontColor_{Qt::black};
    bool autoSize_ = true;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

}  // namespace vireo
