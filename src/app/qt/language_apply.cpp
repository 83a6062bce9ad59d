/*
 * Writes the texts of a UiTextStore into a window's controls and menu items by object name, gives
 * the interface font to the program's own label, group box and check box types, and swaps Qt's
 * installed translator for the chosen language. Captions go through SetCaption, which picks the
 * setter by the control's type, or through SetItemCaption for actions; hints go to tool tips. The
 * installed translator lives in one function-local static, so the next switch can remove and
 * delete it. The language box paints its items from numbered pictures, both in the closed box and
 * in its drop-down list.
 */
#include "app/qt/language_apply.h"

#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTranslator>

#include "app/qt/control_names.h"
#include "app/qt/message_box.h"
#include "app/qt/painted_items.h"
#include "ui/help_document.h"
#include "ui/qt/link_opener.h"
#include "ui/language_file.h"
#include "ui/qt/my_check_box.h"
#include "ui/qt/my_group_box.h"
#include "ui/qt/my_label.h"
#include "ui/qt/png_pixmap.h"
#include "ui/ui_text.h"

namespace vireo {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
// The length is passed explicitly because a string_view need not end in a null character.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A caption into whatever kind of control carries the name. A tab page's caption is its tab's.
void SetCaption(QWidget* w, const QString& text) {
    // The first matching cast wins; a widget that matches none and has no parent gets no caption.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(text);
    } else if (auto* l = qobject_cast<TMyLabel*>(w)) {
        l->setText(text);
    } else if (auto* l2 = qobject_cast<QLabel*>(w)) {
        l2->setText(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(text);
    } else if (auto* m = qobject_cast<QMenu*>(w)) {
        m->setTitle(text);
    } else if (w->parentWidget()) {
        // A page of a tab control sits in the control's stack.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
                const int i = tabs->indexOf(w);
                if (i >= 0) tabs->setTabText(i, text);
                break;
            }
    }
}

void SetItemCaption(QAction* a, const QString& text) {
    // A separator keeps its old text; any other text clears the separator flag first, so an item
    // can turn back into a normal one.
    if (text == QLatin1String("-")) {
        a->setSeparator(true);
        return;
    }
    a->setSeparator(false);
    a->setText(text);
}

// Returns a reference so callers can replace or null the pointer; it starts null and holds the
// only pointer to the installed translator.
QTranslator*& InstalledTranslator() {
    static QTranslator* t = nullptr;
    return t;
}

// The language box's items: each picture over the item's colour.
class LanguageItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        // Row 0 draws ":/ui/language1.png", row 1 the second picture, and so on, unscaled at the
        // item's top-left corner.
        p->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        p->drawPixmap(option.rect.topLeft(), PngPixmap(QString(":/ui/language%1.png").arg(index.row() + 1)));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // Before the view has a width the hint falls back to 124; the height is always 16.
        return {option.rect.width() > 0 ? option.rect.width() : 124, 16};
    }
};

}  // namespace

void ApplyControlTexts(QWidget* window, const UiTextStore& texts) {
    auto apply = [window, &texts](const ControlTextKey& k, bool hint) {
        const QString name = Q(k.control);
        const QString text = Q(texts.Get(k.key));
        // Menu items are actions of the window's menus; controls are widgets.
        if (auto* w = window->findChild<QWidget*>(name)) {
            if (hint)
                w->setToolTip(text);
            else
                SetCaption(w, text);
            return;
        }
        if (auto* a = window->findChild<QAction*>(name)) {
            if (hint)
                a->setToolTip(text);
            else
                SetItemCaption(a, text);
        }
    };
    for (const auto& k : HintKeys()) apply(k, true);
    for (const auto& k : CaptionKeys()) apply(k, false);
}

void ApplyInterfaceFont(QWidget* window, const UiTextStore& texts) {
    auto set = [&texts](QWidget* w) {
        QFont f = w->font();
        f.setFamily(Q(texts.FontName()));
        // A size of zero or less leaves the widget's point size and changes only the family.
        if (texts.FontSize() > 0) f.setPointSize(texts.FontSize());
        w->setFont(f);
        w->update();
    };
    for (auto* w : window->findChildren<TMyLabel*>()) set(w);
    for (auto* w : window->findChildren<TMyGroupBox*>()) set(w);
    for (auto* w : window->findChildren<TMyCheckBox*>()) set(w);
}

void ApplyRenameDialogTexts(QWidget* dialog, const UiTextStore& texts) {
    if (!dialog) return;
    dialog->setWindowTitle(Q(texts.Get("sRenameCaption")));
    if (auto* l = dialog->findChild<QLabel*>(control::kRenameLabel)) l->setText(Q(texts.Get("sRenameLabel")));
    if (auto* b = dialog->findChild<QAbstractButton*>("Button1")) b->setText(Q(texts.Get("sOK")));
    if (auto* b = dialog->findChild<QAbstractButton*>("Button2")) b->setText(Q(texts.Get("sCancel")));
}

void SwitchQtLanguage(int index, const UiTextStore& texts) {
    SetMessageButtonTexts(Q(texts.Get("sOK")), Q(texts.Get("sYes")), Q(texts.Get("sNo")));
    QTranslator*& installed = InstalledTranslator();
    // The old translator goes first, so English or a failed load leaves no translator installed.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    // Index 0 gives simplified Chinese, 1 traditional Chinese, and any other index no Qt
    // translation.
    const char* name = index == 0 ? "qtbase_zh_CN" : index == 1 ? "qtbase_zh_TW" : nullptr;
    if (!name) return;  // Qt's own texts are English already
    auto t = std::make_unique<QTranslator>();
    // Without Qt's translations installed, Qt's texts stay English; nothing else changes.
    if (!t->load(QString::fromLatin1(name), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
    // Ownership leaves the unique_ptr only after a successful load; a failed load deletes the
    // translator on return.
    installed = t.release();
    QCoreApplication::installTranslator(installed);
}

void MakeLanguageBox(PaintedCombo* box) {
    box->SetItemPaint(
        [](QPainter& p, const QRect& r, int i) {
            // The (height - 18) / 2 offset centres the 18-pixel picture; a 16-pixel row gives -1,
            // so the picture starts one pixel above the row.
            p.drawPixmap(r.topLeft() + QPoint(0, (r.height() - 18) / 2),
                         PngPixmap(QString(":/ui/language%1.png").arg(i + 1)));
        },
        16);
    box->setItemDelegate(new LanguageItemDelegate(box));
}

bool OpenHelpDocument(const QString& folder, const QString& helpFile) {
    auto path = ResolveHelpDocument(folder.toStdString(), helpFile.toStdString());
    // An empty result from ResolveHelpDocument opens nothing and reports false.
    if (!path) return false;
    OpenLink(QUrl::fromLocalFile(QString::fromStdString(*path)));  // no shell: the desktop's handler
    return true;
}

}  // namespace vireo
