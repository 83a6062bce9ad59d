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
        QCOMPARE(about.Label1()->geometry(), QRect(72, 56, 140, 20));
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
