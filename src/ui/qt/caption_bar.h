// The program-drawn title bar of the frameless main window (pnlCaptionParent): a blue panel
// with a raised double bevel holding the icon (ImgIcon), the gradient title strip (PaintBox1)
// and three flat buttons in pnlSysBox: btnMin minimises, btnMax returns the window to its
// recorded size and centres it on the screen, btnClose closes it through the normal close path.
// Dragging the title moves the window; a double-click on it acts as btnMax.
#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class QToolButton;

namespace vireo {

class UiTextStore;

// PaintBox1: the title strip's gradient and the title line, both repainted on every paint.
class TTitlePaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TTitlePaintBox(QWidget* parent = nullptr);

    void SetTitleText(const QString& text);
    QString TitleText() const { return titleText_; }
    // The interface font (FontName, FontSize in points).
    void SetTitleFont(const QString& face, int pointSize);

    // The y at which the title's text cell starts: (height - height of "H") / 2 + 1.
    int TitleTop() const;

signals:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString titleText_;
    // Set while the window is moved by hand, where the window manager cannot move it.
    bool manualDrag_ = false;
    QPoint dragOffset_;
};

class TCaptionBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 25;

    explicit TCaptionBar(QWidget* parent = nullptr);

    // The size btnMax restores (RestoreWidth, RestoreHeight), recorded by the main window when
    // it is constructed.
    void SetRestoreSize(const QSize& size) { restoreSize_ = size; }
    QSize RestoreSize() const { return restoreSize_; }

    void SetTitleText(const QString& text);
    void SetTitleFont(const QString& face, int pointSize);
    // Tool tips of the three buttons (resBtnMinHint, resBtnMaxHint, resBtnCloseHint).
    void SetHints(const QString& minHint, const QString& maxHint, const QString& closeHint);

    // Takes TitleText, the interface font (FontName, FontSize) and, when the store holds them,
    // the hints resBtnMinHint, resBtnMaxHint and resBtnCloseHint; then repaints the title. Call
    // it after every language load.
    void ApplyTexts(const UiTextStore& texts);

    TTitlePaintBox* PaintBox1() const { return paintBox_; }
    QToolButton* BtnMin() const { return btnMin_; }
    QToolButton* BtnMax() const { return btnMax_; }
    QToolButton* BtnClose() const { return btnClose_; }

    // The icon shown at the left of the bar (23 x 22).
    static QPixmap IconPixmap();

public slots:
    void btnMinClick();
    void btnMaxClick();
    void btnCloseClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* imgIcon_ = nullptr;
    TTitlePaintBox* paintBox_ = nullptr;
    QWidget* sysBox_ = nullptr;
    QToolButton* btnMin_ = nullptr;
    QToolButton* btnMax_ = nullptr;
    QToolButton* btnClose_ = nullptr;
    QSize restoreSize_;
};

}  // namespace vireo
