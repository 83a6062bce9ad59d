#include "ui/qt/list_popup_style.h"

#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>
#include <QStyleFactory>

namespace vireo {

namespace {

class ListPopupStyle : public QProxyStyle {
public:
    ListPopupStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        // Hints (tool-tip timing among them) stay those of the application's style.
        const QStyle* app = QApplication::style();
        if (app && app != this) return app->styleHint(hint, option, widget, returnData);
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void UseListPopup(QComboBox* box) {
    // One style for every box, alive until the program ends (widgets keep a plain pointer).
    static ListPopupStyle* style = new ListPopupStyle;
    box->setStyle(style);
}

}  // namespace vireo
