/*
 * Builds a custom caption bar: an icon at the left, a gradient title strip that moves the window,
 * and three flat buttons at the right that minimise, centre and close it. TCaptionBar owns these
 * child widgets and places them on every resize inside a two-pixel bevel it paints itself. It
 * takes its texts from the text store through ApplyTexts. A double-click on the strip runs the
 * same centring as the middle button.
 */
#include "ui/qt/caption_bar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include "ui/qt/control_paint.h"
#include "ui/qt/png_pixmap.h"
#include "ui/ui_text.h"
#include "view/qt/fill_gradient.h"

// The icon and button glyphs are compiled into the library; a static library needs its
// resources registered by hand.
static void InitUiResources() { Q_INIT_RESOURCE(ui_resources); }

namespace vireo {

namespace {

constexpr int kBevel = 2;  // raised outer and inner bevel, one pixel each
constexpr int kIconWidth = 23;
constexpr int kInnerHeight = 21;
// The three 21-pixel buttons sit at x 1, 22 and 43 of this box, so the last one ends at 64.
constexpr int kSysBoxWidth = 65;
constexpr int kButtonSize = 21;
constexpr int kGlyphSize = 19;

// The icon image: 23 x 21 at (2, 2), the 23 x 22 bitmap centred in it.
class IconImage : public QWidget {
public:
    explicit IconImage(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Fetched anew on each paint through the static IconPixmap, which registers the resources
        // itself.
        const QPixmap icon = TCaptionBar::IconPixmap();
        // Centred with truncating division: a 22-pixel bitmap in 21 pixels starts at 0.
        painter.drawPixmap((width() - icon.width()) / 2, (height() - icon.height()) / 2, icon);
    }
};

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& glyph, int x) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    // Clicking a caption button leaves keyboard focus on whichever control had it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(PngPixmap(glyph)));
    button->setIconSize(QSize(kGlyphSize, kGlyphSize));
    button->setGeometry(x, 1, kButtonSize, kButtonSize);
    return button;
}

}  // namespace

// ---- PaintBox1 -------------------------------------------------------------------------

TTitlePaintBox::TTitlePaintBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PaintBox1"));
    // The gradient in paintEvent covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont font(QStringLiteral("隶书"));
    font.setPointSize(9);
    setFont(font);
}

void TTitlePaintBox::SetTitleText(const QString& text) {
    titleText_ = text;
    update();
}

void TTitlePaintBox::SetTitleFont(const QString& face, int pointSize) {
    QFont font(face);
    if (pointSize > 0) font.setPointSize(pointSize);
    setFont(font);
    update();
}

int TTitlePaintBox::TitleTop() const {
    const QFontMetrics fm(font());
    // Centres the font's line height, then shifts one pixel down: height 21 with a 15-pixel line
    // gives top 4.
    return (height() - fm.height()) / 2 + 1;
}

void TTitlePaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const GradientCorners& c = kTitleStripCorners;
    FillGradient(0, 0, painter, c.topLeft, c.topRight, c.bottomLeft, c.bottomRight, width(), height());
    painter.setFont(font());
    painter.setPen(Qt::white);
    painter.setClipRect(rect());
    DrawTextAt(painter, 6, TitleTop(), titleText_);
}

void TTitlePaintBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QWidget* top = window();
    if (top->isMaximized()) return;
    QWindow* handle = top->windowHandle();
    // startSystemMove hands the drag to the window manager and returns false where that is not
    // supported; only then is the manual drag armed.
    if (handle && handle->startSystemMove()) return;
    // No window manager to move us (a bare X server): follow the mouse ourselves.
    manualDrag_ = true;
    // Offset from the frame's top-left to the pointer in global coordinates; mouseMoveEvent
    // subtracts it again so the window keeps its place under the pointer. A press at (500, 300)
    // with the frame at (400, 280) gives (100, 20).
    dragOffset_ = event->globalPosition().toPoint() - top->frameGeometry().topLeft();
}

void TTitlePaintBox::mouseMoveEvent(QMouseEvent* event) {
    // Moves only during a manual drag while the left button is still held; system moves never set
    // manualDrag_.
    if (manualDrag_ && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - dragOffset_);
}

void TTitlePaintBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) manualDrag_ = false;
}

void TTitlePaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

// ---- pnlCaptionParent -------------------------------------------------------------------

TCaptionBar::TCaptionBar(QWidget* parent) : QWidget(parent) {
    // Registered here as well as in IconPixmap, since either may run first.
    InitUiResources();
    setObjectName(QStringLiteral("pnlCaptionParent"));
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    // The Window and Button roles both take the panel colour, so the filled background and the
    // auto-raised buttons share it.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColorFromRef(kCaptionPanelColorRef));
    pal.setColor(QPalette::Button, QColorFromRef(kCaptionPanelColorRef));
    setPalette(pal);

    imgIcon_ = new IconImage(this);
    imgIcon_->setObjectName(QStringLiteral("ImgIcon"));
    paintBox_ = new TTitlePaintBox(this);
    sysBox_ = new QWidget(this);
    sysBox_->setObjectName(QStringLiteral("pnlSysBox"));
    btnMin_ = MakeButton(sysBox_, "btnMin", QStringLiteral(":/ui/btn_min.png"), 1);
    btnMax_ = MakeButton(sysBox_, "btnMax", QStringLiteral(":/ui/btn_centre.png"), 22);
    btnClose_ = MakeButton(sysBox_, "btnClose", QStringLiteral(":/ui/btn_close.png"), 43);
    // Built-in hints until ApplyTexts replaces them with the language's texts.
    SetHints(QStringLiteral("最小化"), QStringLiteral("居中"), QStringLiteral("关闭"));

    connect(btnMin_, &QToolButton::clicked, this, &TCaptionBar::btnMinClick);
    connect(btnMax_, &QToolButton::clicked, this, &TCaptionBar::btnMaxClick);
    connect(btnClose_, &QToolButton::clicked, this, &TCaptionBar::btnCloseClick);
    connect(paintBox_, &TTitlePaintBox::DoubleClicked, this, &TCaptionBar::btnMaxClick);
}

QPixmap TCaptionBar::IconPixmap() {
    InitUiResources();
    return PngPixmap(QStringLiteral(":/ui/icon.png"));
}

void TCaptionBar::SetTitleText(const QString& text) { paintBox_->SetTitleText(text); }

void TCaptionBar::SetTitleFont(const QString& face, int pointSize) { paintBox_->SetTitleFont(face, pointSize); }

void TCaptionBar::SetHints(const QString& minHint, const QString& maxHint, const QString& closeHint) {
    btnMin_->setToolTip(minHint);
    btnMax_->setToolTip(maxHint);
    btnClose_->setToolTip(closeHint);
}

void TCaptionBar::ApplyTexts(const UiTextStore& texts) {
    paintBox_->SetTitleFont(QString::fromStdString(texts.FontName()), texts.FontSize());
    paintBox_->SetTitleText(QString::fromStdString(texts.TitleText()));
    const auto hint = [&](const char* key, QToolButton* button) {
        // A hint is replaced only by a present, non-empty store text; otherwise the button keeps
        // its current tool tip.
        if (texts.Has(key) && !texts.Get(key).empty()) button->setToolTip(QString::fromStdString(texts.Get(key)));
    };
    hint("resBtnMinHint", btnMin_);
    hint("resBtnMaxHint", btnMax_);
    hint("resBtnCloseHint", btnClose_);
}

void TCaptionBar::resizeEvent(QResizeEvent*) {
    const int w = width();
    imgIcon_->setGeometry(kBevel, kBevel, kIconWidth, kInnerHeight);
    // The system box hugs the right bevel but never starts left of the icon. Width 400 gives
    // sysLeft 333 and a title strip from 25 to 333; at 92 pixels or less the strip's width is
    // clamped to 0.
    const int sysLeft = std::max(kBevel + kIconWidth, w - kBevel - kSysBoxWidth);
    sysBox_->setGeometry(sysLeft, kBevel, kSysBoxWidth, kInnerHeight);
    paintBox_->setGeometry(kBevel + kIconWidth, kBevel, std::max(0, sysLeft - kBevel - kIconWidth), kInnerHeight);
}

void TCaptionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width(), h = height();
    const QColor light(Qt::white), dark(0x80, 0x80, 0x80);
    // Two raised bevels of one pixel: light along the top and left, dark along the bottom and
    // right, the inner one just inside the outer.
    for (int i = 0; i < 2; ++i) {
        // Pass 0 paints the outer edge and pass 1 the ring just inside it. Bottom and right come
        // after top and left, so dark wins at the two corners where light and dark meet.
        painter.fillRect(i, i, w - 2 * i, 1, light);
        painter.fillRect(i, i, 1, h - 2 * i, light);
        painter.fillRect(i, h - 1 - i, w - 2 * i, 1, dark);
        painter.fillRect(w - 1 - i, i, 1, h - 2 * i, dark);
    }
}

void TCaptionBar::btnMinClick() {
    // A hidden button ignores clicks, so a programmatic click cannot minimise while the button is
    // not shown.
    if (!btnMin_->isVisible()) return;
    window()->showMinimized();
}

void TCaptionBar::btnMaxClick() {
    QWidget* top = window();
    if (top->isMaximized() || top->isFullScreen()) top->showNormal();
    if (restoreSize_.isValid()) top->resize(restoreSize_);
    const QScreen* screen = top->screen() ? top->screen() : QApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize size = top->frameGeometry().size();
    // Centres the frame on the whole screen geometry, not the available area: an 800 x 600 frame
    // on a 1920 x 1080 screen at the origin lands at (560, 240).
    top->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

void TCaptionBar::btnCloseClick() {
    // Same visibility guard as minimise; close() goes through the window's normal close handling.
    if (!btnClose_->isVisible()) return;
    window()->close();
}

}  // namespace vireo
