#include "ui/qt/fitted_tabs.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>

namespace vireo {

namespace {

constexpr const char* kTrimProperty = "vireoTabTrim";

// Least room beside a caption, what keeps neighbouring captions apart.
constexpr int kLeastSpace = 6;

// Takes the bar's trim (a property of the bar, in pixels) off the width of each of its tabs.
class TrimmedTabStyle : public QProxyStyle {
public:
    TrimmedTabStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    // The room beside a caption: the bar adds it to the caption's width and the style keeps
    // half of it on each side of the text, so narrowing it never cuts into the text.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric != PM_TabBarTabHSpace || !widget) return value;
        return std::max(kLeastSpace, value - widget->property(kTrimProperty).toInt());
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Hints (tool-tip timing among them) stay those of the application's style.
        const QStyle* app = QApplication::style();
        if (app && app != this) return app->styleHint(hint, option, widget, returnData);
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void SetTrim(QTabBar* bar, int trim) {
    bar->setProperty(kTrimProperty, trim);
    // The bar measures its tabs again on a style change.
    QEvent change(QEvent::StyleChange);
    QApplication::sendEvent(bar, &change);
}

}  // namespace

void FitTabsToWidth(QTabWidget* tabs) {
    // One style for every such bar, alive until the program ends (widgets keep a plain pointer).
    static TrimmedTabStyle* style = new TrimmedTabStyle;
    QTabBar* bar = tabs->tabBar();
    if (bar->style() != style) bar->setStyle(style);
    SetTrim(bar, 0);
    int needed = 0;
    for (int i = 0; i < bar->count(); ++i) needed += bar->tabRect(i).width();
    // The bar starts two pixels in from the widget's left edge.
    const int room = tabs->width() - 2;
    const int count = std::max(1, bar->count());
    const int trim = needed > room ? (needed - room + count - 1) / count : 0;
    SetTrim(bar, trim);
}

}  // namespace vireo
