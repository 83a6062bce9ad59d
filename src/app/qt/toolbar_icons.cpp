/*
 * Builds the tool bar's icons from SVG drawings compiled in as Qt resources. ToolbarIcon loads a
 * drawing into a QSvgRenderer and wraps it in SvgIconEngine, which renders it at the pixel size
 * and device pixel ratio each request asks for. Copies of an icon share the one renderer.
 * ToolbarButton puts such an icon on a fixed-size auto-raised button, and ToolbarIconNames lists
 * which button takes which drawing.
 */
#include "app/qt/toolbar_icons.h"

#include <memory>

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QToolButton>

// The drawings are compiled into a static library: registered by hand, once. At file scope,
// because Q_INIT_RESOURCE declares its function in the enclosing namespace.
static void InitToolbarResources() {
    // A function-local static is initialised only once, even with several callers, so the
    // resources are registered on the first icon request alone.
    static const bool done = [] {
        Q_INIT_RESOURCE(toolbar_icons);
        return true;
    }();
    (void)done;
}

namespace vireo {

namespace {

// ToolButton10 appears twice, once for each of its two drawings.
constexpr ToolbarIconName kIcons[] = {
    {"ToolButton11", "open"},      {"ToolButton2", "save"},        {"ToolButton3", "zoom_in"},
    {"ToolButton4", "zoom_out"},   {"ToolButton5", "zoom_normal"}, {"tbNormal", "mode_normal"},
    {"tbTest", "mode_measure"},    {"ToolButton7", "big_digits"},  {"ToolButton10", "switch_off"},
    {"ToolButton10", "switch_on"}, {"ToolButton12", "help"},       {"ToolButton6", "about"},
    {"ZoomFitButton", "zoom_fit"}, {"OverviewButton", "overview"}, {"FieldBandsButton", "field_bands"},
};

// Draws the SVG afresh for every size asked: a pixmap scaled from another size would blur the
// one-pixel strokes the drawings are made of.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(std::shared_ptr<QSvgRenderer> renderer) : renderer_(std::move(renderer)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            renderer_->render(&p, QRectF(QPointF(0, 0), size));
        }
        QPixmap pm = QPixmap::fromImage(std::move(image));
        // Disabled icons are greyed by the current style; without an application object the plain
        // picture is returned.
        if (mode == QIcon::Disabled && qApp) {
            QStyleOption opt;
            opt.palette = QApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(QIcon::Disabled, pm, &opt);
        }
        return pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // Renders in device pixels, then tags the pixmap so it is drawn back at logical size: a
        // 16x16 rect at ratio 2 gets a 32x32 pixmap shown in 16x16.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap pm = pixmap(rect.size() * dpr, mode, state);
        pm.setDevicePixelRatio(dpr);
        painter->drawPixmap(rect, pm);
    }

    // The copy shares the renderer through the shared pointer instead of parsing the SVG again.
    QIconEngine* clone() const override { return new SvgIconEngine(renderer_); }
    QString key() const override { return QStringLiteral("VireoSvg"); }
    bool isNull() override { return !renderer_->isValid(); }

private:
    std::shared_ptr<QSvgRenderer> renderer_;
};

}  // namespace

std::span<const ToolbarIconName> ToolbarIconNames() { return kIcons; }

QIcon ToolbarIcon(const char* drawing) {
    InitToolbarResources();
    auto renderer = std::make_shared<QSvgRenderer>(QStringLiteral(":/toolbar/%1.svg").arg(QLatin1String(drawing)));
    // A missing or unreadable drawing gives a null icon rather than an engine with nothing valid
    // to draw.
    if (!renderer->isValid()) return QIcon();
    return QIcon(new SvgIconEngine(std::move(renderer)));
}

QToolButton* ToolbarButton(QWidget* parent, const char* name, const QString& text, int x, const char* drawing) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setIcon(ToolbarIcon(drawing));
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    // A 26-pixel square two pixels down, leaving a margin around the 16-pixel icon.
    b->setGeometry(x, 2, 26, 26);
    return b;
}

}  // namespace vireo
