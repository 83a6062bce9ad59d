// TfmAbout: the borderless picture window that is both the splash screen of the start-up and
// the about box. The picture (263 x 384) is drawn by the program from the text store: product
// name and version on light blue, three contact lines, a strip at the bottom. Two of the lines
// are links: a click there opens the mail or web address and leaves the window open; a click
// anywhere else closes it (the about box returns, the splash hides).
#pragma once

#include <QDialog>
#include <QImage>

class QLabel;

namespace vireo {

class UiTextStore;

// The picture for the given texts.
QImage DrawAboutPicture(const UiTextStore& texts);

class TfmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfmAbout(const UiTextStore& texts, QWidget* parent = nullptr);

    // Draws the picture again from these texts (after a language change).
    void SetTexts(const UiTextStore& texts);
    // Shows the window without waiting and paints it at once: the splash.
    void ShowSplash();
    // Shows it modally: the about box.
    void ShowAbout();

    QLabel* Image1() const { return image1_; }
    QLabel* Label1() const { return label1_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* image1_ = nullptr;
    QLabel* label1_ = nullptr;
};

}  // namespace vireo
