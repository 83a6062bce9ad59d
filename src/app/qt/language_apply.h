// The window side of a language switch: the texts of the store written into the controls and
// menu items by object name, the interface font given to the program's own controls, Qt's own
// texts (standard buttons, file dialogs) switched to the same language, the language box drawn
// from its three pictures, and the help document opened with the desktop's viewer.
#pragma once

#include <functional>

#include <QString>
#include <QUrl>

class QComboBox;
class QWidget;

namespace vireo {

class PaintedCombo;
class UiTextStore;

// Captions and hints of every control and menu item under `window` named in the caption and
// hint tables (JPG1 goes to BMPS1). A caption "-" makes a menu item a separator, any other
// text a normal item. Controls that are not there are skipped.
void ApplyControlTexts(QWidget* window, const UiTextStore& texts);
// FontName / FontSize to every TMyLabel, TMyGroupBox and TMyCheckBox (radio boxes too) under
// `window`.
void ApplyInterfaceFont(QWidget* window, const UiTextStore& texts);
// The rename dialog's caption, label and buttons.
void ApplyRenameDialogTexts(QWidget* dialog, const UiTextStore& texts);
// Qt's shipped translations for the language box's index (none for English), replacing the
// ones installed before; the message boxes' button texts from sOK, sYes, sNo.
void SwitchQtLanguage(int index, const UiTextStore& texts);

// The language box: items 16 pixels high, each drawn as its 124 x 18 picture (":/ui/language1.png"
// ...) at the item's top-left corner over the item's colour (the selection colour when selected).
void MakeLanguageBox(PaintedCombo* box);

// Opens folder/helpFile with the desktop's viewer when it is a regular file inside folder;
// returns whether anything was opened (through OpenLink, which tests replace).
bool OpenHelpDocument(const QString& folder, const QString& helpFile);

}  // namespace vireo
