#include "app/qt/message_box.h"

#include <QMessageBox>

namespace vireo {

namespace {
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}
const QString kTitle = QStringLiteral("Vireo");
}  // namespace

MessageHandler SetMessageHandler(MessageHandler handler) {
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
    box.exec();
}

bool AskYesNo(QWidget* parent, const QString& text) {
    if (Handler()) return Handler()(MessageKind::Question, text);
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace vireo
