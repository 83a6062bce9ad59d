// Draws the language box's three pictures (124 x 18, black on white, two colours) into the folder
// given; the PNGs beside this file were made with it:
//   g++ -std=c++20 -fPIC make_language_bitmaps.cpp $(pkg-config --cflags --libs Qt6Gui) -o mk
//   QT_QPA_PLATFORM=offscreen ./mk resources/ui
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QFont>
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const char* names[] = {"简体中文", "繁體中文", "English"};
    for (int i = 0; i < 3; ++i) {
        QImage img(124, 18, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        QFont f("WenQuanYi Micro Hei");
        f.setPixelSize(12);
        f.setStyleStrategy(QFont::NoAntialias);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(3, 0, 121, 18), Qt::AlignVCenter | Qt::AlignLeft,
                   QString("Language: ") + QString::fromUtf8(names[i]));
        p.end();
        QImage mono = img.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        mono.save(QString(argv[1]) + QString("/language%1.png").arg(i + 1));
    }
}
