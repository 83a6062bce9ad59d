/*
 * Routes the window's information boxes and Yes/No questions either to an installed handler or to
 * a real QMessageBox. The handler and the button texts are function-local statics, shared by every
 * caller and replaced whole by SetMessageHandler and SetMessageButtonTexts. Each box reads them at
 * the moment it is shown, so a change applies to the next box.
 */
#include "app/qt/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace vireo {

namespace {
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}
const QString kTitle = QStringLiteral("Vireo");
struct ButtonTexts {
    QString ok, yes, no;
};
ButtonTexts& Buttons() {
    static ButtonTexts texts;
    return texts;
}
}  // namespace

void SetMessageButtonTexts(const QString& ok, const QString& yes, const QString& no) { Buttons() = {ok, yes, no}; }

MessageHandler SetMessageHandler(MessageHandler handler) {
    // The old handler is moved out before the new one moves in, so the caller gets back exactly
    // what was installed.
    MessageHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

void ShowInformation(QWidget* parent, const QString& text) {
    if (Handler()) {
        Handler()(MessageKind::Information, text);
        return;
    }
    QMessageBox box(QMessageBox::Information, kTitle, text, QMessageBox::Ok, parent);
    if (!Buttons().ok.isEmpty()) box.button(QMessageBox::Ok)->setText(Buttons().ok);
    box.exec();
}

bool AskYesNo(QWidget* parent, const QString& text) {
    if (Handler()) return Handler()(MessageKind::Question, text);
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Yes | QMessageBox::No, parent);
    // No is the default button, so Enter alone never confirms the question.
    box.setDefaultButton(QMessageBox::No);
    if (!Buttons().yes.isEmpty()) box.button(QMessageBox::Yes)->setText(Buttons().yes);
    if (!Buttons().no.isEmpty()) box.button(QMessageBox::No)->setText(Buttons().no);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace vireo
