// Every message the main window shows goes through these two functions: an information box
// with OK, or a Yes/No question with the warning icon, both titled "Vireo". A test installs a
// handler that records the message and answers at once, so no modal box ever waits for a
// person.
#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace vireo {

enum class MessageKind { Information, Question };

// Returns the answer for a question (true = Yes); ignored for information.
using MessageHandler = std::function<bool(MessageKind, const QString& text)>;

// Replaces the handler (an empty handler restores the real message boxes). Returns the old one.
MessageHandler SetMessageHandler(MessageHandler handler);

// The buttons' texts in the interface language (Qt's own would stay English); empty keeps Qt's.
void SetMessageButtonTexts(const QString& ok, const QString& yes, const QString& no);

void ShowInformation(QWidget* parent, const QString& text);
bool AskYesNo(QWidget* parent, const QString& text);

}  // namespace vireo
