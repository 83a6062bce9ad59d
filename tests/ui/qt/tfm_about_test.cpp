// The about window offscreen: its size and picture, the links opened by clicks in their lines
// (any button) with the window staying, a click elsewhere closing it, the hand cursor.
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "ui/about_links.h"
#include "ui/qt/link_opener.h"
#include "ui/qt/tfm_about.h"
#include "ui/ui_text.h"

using namespace vireo;

class TfmAboutTest : public QObject {
    Q_OBJECT
private slots:
    void PictureAndSize() {
        UiTextStore texts;
        TfmAbout about(texts);
        QCOMPARE(about.size(), QSize(263, 384));
        const QImage img = about.Image1()->pixmap().toImage();
        QCOMPARE(img.size(), QSize(263, 384));
        // Light blue at the top, the dark strip at the bottom.
        const QColor top = img.pixelColor(5, 5);
        QVERIFY(top.blue() > 200 && top.red() > 180 && top.blue() > top.red());
        QVERIFY(img.pixelColor(5, 380).blue() < 160);
        // The designed box, unless the subtitle is wider than it in the font at hand.
        if (about.Label1()->fontMetrics().horizontalAdvance(about.Label1()->text()) <= 140)
            QCOMPARE(about.Label1()->geometry(), QRect(72, 56, 140, 20));
        else
            QVERIFY(about.Label1()->geometry().width() > 140);
    }

    // The English subtitle was cut to "mote-control signa": a subtitle wider than the designed
    // box is laid out over the picture's width, wrapped, and shown whole.
    void LongSubtitleIsShownWhole() {
        UiTextStore texts;
        texts.Set("sAboutSubtitle", "Infrared remote-control signal analyser");
        TfmAbout about(texts);
        QLabel* label = about.Label1();
        const QRect r = label->geometry();
        QVERIFY(r.left() >= 0 && r.right() < 263);
        const QRect needed = label->fontMetrics().boundingRect(r, Qt::AlignCenter | Qt::TextWordWrap, label->text());
        QVERIFY2(
            needed.width() <= r.width() && needed.height() <= r.height(),
            qPrintable(
                QString("%1x%2 in %3x%4").arg(needed.width()).arg(needed.height()).arg(r.width()).arg(r.height())));
        texts.Set("sAboutSubtitle", "IR analyser");
        about.SetTexts(texts);
        QCOMPARE(label->geometry(), QRect(72, 56, 140, 20));  // short: the designed box
    }

    void ClicksOpenLinksOrClose() {
        UiTextStore texts;
        TfmAbout about(texts);
        QList<QUrl> opened;
        SetLinkHandler([&opened](const QUrl& u) { opened << u; });
        about.ShowSplash();
        QVERIFY(about.isVisible());
        QTest::mouseClick(about.Image1(), Qt::LeftButton, {}, QPoint(100, 320));
        QTest::mouseClick(about.Image1(), Qt::RightButton, {}, QPoint(30, 305));
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0].toString(), QString::fromUtf8(kWebSiteAddress.data(), kWebSiteAddress.size()));
        QCOMPARE(opened[1].scheme(), QString("mailto"));
        QVERIFY(about.isVisible());
        // The hand shows on the bottom row of the band, yet a click there closes.
        QTest::mouseMove(about.Image1(), QPoint(100, 329));
        QCOMPARE(about.Image1()->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(about.Image1(), QPoint(100, 250));
        QCOMPARE(about.Image1()->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(about.Image1(), Qt::LeftButton, {}, QPoint(100, 329));
        QVERIFY(!about.isVisible());
        QCOMPARE(opened.size(), 2);
        SetLinkHandler({});
    }
};

QTEST_MAIN(TfmAboutTest)
#include "tfm_about_test.moc"
