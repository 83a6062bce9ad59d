#include "ui/qt/tfm_show.h"

#include <utility>

#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace vireo {

QFont TfmShow::BigFont() {
    QFont font;
    // WenQuanYi Micro Hei (installed by the setup script) carries Latin and CJK letters in one
    // sans face; it has no bold cut, so the bold is drawn by emboldening, which reads well at
    // this size. The others are taken on machines that have them instead.
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Droid Sans Fallback"), QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kLetterHeight);
    font.setBold(true);
    return font;
}

namespace {

QLineEdit* MakeBox(QWidget* parent, const char* name, int y) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setGeometry(8, y, 745, 74);
    box->setFont(TfmShow::BigFont());
    // The letters need all of the 74 pixels; the box keeps only its thin frame.
    box->setTextMargins(2, 0, 2, 0);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

}  // namespace

TfmShow::TfmShow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("fmShow"));
    setWindowTitle(QString());
    setFixedSize(kClientWidth, kClientHeight);
    edit2_ = MakeBox(this, "Edit2", 8);
    edit1_ = MakeBox(this, "Edit1", 88);
}

void TfmShow::SetTexts(const QString& rowText, const QString& resultText) {
    // Every placement sends its texts, mostly the same ones: a line edit lays its text out again
    // on any setText, so only a changed text is set. The start of a long result is what
    // matters; it is kept in view.
    for (auto [edit, text] : {std::pair{edit2_, &rowText}, std::pair{edit1_, &resultText}}) {
        if (edit->text() == *text) continue;
        edit->setText(*text);
        edit->setCursorPosition(0);
    }
}

void TfmShow::SetTexts(const std::string& rowText, const std::string& resultText) {
    SetTexts(QString::fromStdString(rowText), QString::fromStdString(resultText));
}

QString TfmShow::RowText() const { return edit2_->text(); }
QString TfmShow::ResultText() const { return edit1_->text(); }

void TfmShow::ShowWindow() {
    if (isVisible()) {
        raise();
        return;
    }
    show();
}

void TfmShow::showEvent(QShowEvent* event) {
    PlaceAtBottom();
    QWidget::showEvent(event);
}

void TfmShow::PlaceAtBottom() {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    // The frame is known once the window was shown before; the first time only the client
    // area is, and the window manager's frame then sits within the gap.
    const int height = frameGeometry().height();
    const int left = placed_ ? x() : kInitialLeft;
    placed_ = true;
    move(left, s->geometry().bottom() + 1 - height - kBottomGap);
}

}  // namespace vireo
