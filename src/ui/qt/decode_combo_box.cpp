/*
 * Builds the decode combo box. The constructor gives it the info-tip background and a 16-row
 * popup, then installs a DecodeComboDelegate that holds its own copies of the strip and the
 * numbering. Each setter passes the new value to both the box and the delegate, then repaints the
 * open list and the closed field. paintEvent lets the style draw the frame and arrow with the text
 * and icon cleared, then paints the current item into the edit field with PaintDecodeComboItem, so
 * the closed field looks like a row of the list.
 */
#include "ui/qt/decode_combo_box.h"

#include "ui/qt/list_popup_style.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "ui/qt/item_delegates.h"

namespace vireo {

namespace {
// The platform's info-tip background, 0x00E1FFFF.
const QColor kInfoBackground{0xFF, 0xFF, 0xE1};
constexpr int kOpenRows = 16;
}  // namespace

TDecodeComboBox::TDecodeComboBox(ComboNumbering numbering, QImage strip, QWidget* parent)
    : QComboBox(parent), numbering_(numbering), strip_(std::move(strip)) {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, kInfoBackground);
    setPalette(pal);
    setMaxVisibleItems(kOpenRows);
    UseListPopup(this);
    InstallDelegate();
}

TDecodeComboBox::TDecodeComboBox(QWidget* parent) : TDecodeComboBox(ComboNumbering::FromOne, QImage(), parent) {}

void TDecodeComboBox::InstallDelegate() {
    delegate_ = new DecodeComboDelegate(strip_, numbering_, this);
    setItemDelegate(delegate_);
    // The constructor sets the palette before this call, so the popup view gets the same yellow
    // base as the box.
    view()->setPalette(palette());
    update();
}

void TDecodeComboBox::SetNumbering(ComboNumbering numbering) {
    numbering_ = numbering;
    // Both constructors reach InstallDelegate, so delegate_ is set before any setter can run.
    delegate_->SetNumbering(numbering);
    view()->viewport()->update();
    update();
}

void TDecodeComboBox::SetStrip(QImage strip) {
    strip_ = std::move(strip);
    delegate_->SetStrip(strip_);
    view()->viewport()->update();
    update();
}

void TDecodeComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();  // the field is drawn below, not by the style
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setFont(font());
    // An index of -1 (an empty box or no selection) only fills the field with the background.
    // Otherwise the 14-pixel item is centred vertically: in a field 20 high it starts at top + 3.
    if (currentIndex() >= 0) {
        const QRect item(field.left(), field.top() + (field.height() - kDecodeComboItemHeight) / 2, field.width(),
                         kDecodeComboItemHeight);
        PaintDecodeComboItem(painter, item, strip_, currentIndex(), currentText(), numbering_);
    } else {
        painter.fillRect(field, kInfoBackground);
    }
}

}  // namespace vireo
