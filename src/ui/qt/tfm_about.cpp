/*
 * Draws the about picture into an image and shows it in a frameless dialog, with a separate
 * subtitle label laid over it. An event filter on the picture label picks the cursor on mouse
 * moves and, on presses, asks AboutAreaAt whether to open a link or close. The constructor calls
 * SetTexts, which draws the picture and refits the subtitle, so the label geometry set before it
 * is only a starting point.
 */
#include "ui/qt/tfm_about.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "ui/about_links.h"
#include "ui/qt/link_opener.h"
#include "ui/ui_text.h"
#include "vireo_version.h"

namespace vireo {

namespace {

// Passing the size means the view needs no terminating zero.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QFont PixelFont(int pixels, bool bold = false) {
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A few bursts of an infrared frame, as the view draws them: the product's emblem.
void DrawEmblem(QPainter& p, int top) {
    p.setPen(QPen(QColor(0x1E, 0x50, 0x96), 2));
    // These are alternating segment lengths, starting at the upper level (top + 4); each entry
    // holds one level for that many pixels.
    const int widths[] = {36, 18, 6, 6, 6, 14, 6, 6, 6, 14, 6, 14, 6, 6, 6, 14, 6, 6, 6};
    QPainterPath path;
    int x = 24;
    bool low = true;
    path.moveTo(x, top + 22);
    for (int w : widths) {
        const int y = low ? top + 4 : top + 22;
        path.lineTo(x, y);
        path.lineTo(x + w, y);
        x += w;
        low = !low;
        if (x > 238) break;
    }
    // The widths add up to 188, so the bursts end at x = 212. Then the path drops to the base line
    // and runs on to x = 239.
    path.lineTo(x, top + 22);
    path.lineTo(239, top + 22);
    p.drawPath(path);
}

}  // namespace

QImage DrawAboutPicture(const UiTextStore& texts) {
    // RGB888 has no alpha, and the gradient fill covers every pixel.
    QImage img(kAboutWidth, kAboutHeight, QImage::Format_RGB888);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kAboutHeight);
    sky.setColorAt(0, QColor(0xE4, 0xF1, 0xFC));
    sky.setColorAt(1, QColor(0xB9, 0xD9, 0xF4));
    p.fillRect(img.rect(), sky);
    p.setPen(QColor(0x8C, 0xB4, 0xDC));
    p.drawRect(0, 0, kAboutWidth - 1, kAboutHeight - 1);

    // The product name and version.
    p.setPen(QColor(0x12, 0x3C, 0x78));
    p.setFont(PixelFont(56, true));
    p.drawText(QRect(0, 92, kAboutWidth, 70), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Vireo"));
    p.setFont(PixelFont(15));
    p.drawText(QRect(0, 162, kAboutWidth, 22), Qt::AlignHCenter,
               Q(FillIn(texts.Get("sAboutVersion"), {VIREO_VERSION})));
    DrawEmblem(p, 200);

    // Three contact lines: one of text, then the mail and web links.
    p.setFont(PixelFont(12));
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(QRect(18, 287, 232, 14), Qt::AlignLeft | Qt::AlignVCenter, Q(texts.Get("sAboutContact")));
    p.setPen(QColor(0x00, 0x33, 0xCC));
    QFont link = PixelFont(12);
    link.setUnderline(true);
    p.setFont(link);
    // The links show the addresses without their scheme, while a click opens the full address (see
    // eventFilter).
    const std::string mail = FillIn(texts.Get("sAboutMail"), {AddressWithoutScheme(kSupportMailAddress)});
    const std::string web = FillIn(texts.Get("sAboutWeb"), {AddressWithoutScheme(kWebSiteAddress)});
    p.drawText(QRect(18, 301, 232, 14), Qt::AlignLeft | Qt::AlignVCenter, Q(mail));
    p.drawText(QRect(18, 315, 232, 14), Qt::AlignLeft | Qt::AlignVCenter, Q(web));

    // The strip at the bottom.
    p.fillRect(QRect(0, 344, kAboutWidth, 40), QColor(0x12, 0x3C, 0x78));
    p.setPen(Qt::white);
    p.setFont(PixelFont(13, true));
    p.drawText(QRect(0, 344, kAboutWidth, 40), Qt::AlignCenter, Q(texts.Get("sAboutStrip")));
    return img;
}

TfmAbout::TfmAbout(const UiTextStore& texts, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog) {
    setObjectName("fmAbout");
    setFixedSize(kAboutWidth, kAboutHeight);
    image1_ = new QLabel(this);
    image1_->setObjectName("Image1");
    image1_->setGeometry(0, 0, kAboutWidth, kAboutHeight);
    image1_->setMouseTracking(true);
    image1_->installEventFilter(this);
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setGeometry(72, 56, 140, 20);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = label1_->font();
    f.setPixelSize(16);
    label1_->setFont(f);
    label1_->setStyleSheet("color: #123C78; background: transparent;");
    SetTexts(texts);
}

void TfmAbout::SetTexts(const UiTextStore& texts) {
    image1_->setPixmap(QPixmap::fromImage(DrawAboutPicture(texts)));
    const QString subtitle = Q(texts.Get("sAboutSubtitle"));
    label1_->setText(subtitle);
    // The designed box holds a short subtitle; a longer one (English, or a wider font) gets the
    // picture's width above the name, on two lines if need be, rather than being cut at both ends.
    const int width = label1_->fontMetrics().horizontalAdvance(subtitle);
    const QRect designed(72, 56, 140, 20);
    // One line is used if the subtitle leaves 12 pixels on each side of the picture's width.
    const bool oneLine = width <= kAboutWidth - 24;
    label1_->setWordWrap(!oneLine);
    // Up to 140 pixels keeps the designed box. Up to the one-line limit uses the full width less
    // 10 on each side. Anything longer wraps into a box 44 pixels high starting 12 pixels higher.
    label1_->setGeometry(width <= designed.width() ? designed
                         : oneLine                 ? QRect(10, 56, kAboutWidth - 20, 20)
                                                   : QRect(10, 44, kAboutWidth - 20, 44));
}

void TfmAbout::ShowSplash() {
    // The window is centred on the primary screen's free area; with no screen it stays where it
    // is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    // Painting at once and handling pending events draws the window before ShowSplash returns.
    repaint();
    QApplication::processEvents();
}

void TfmAbout::ShowAbout() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // exec returns once the dialog closes, for example after a click outside the links.
    exec();
}

bool TfmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched != image1_) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        const QPoint pt = static_cast<QMouseEvent*>(event)->position().toPoint();
        image1_->setCursor(AboutHandCursorAt(pt.x(), pt.y()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Returning false lets the label handle the move as well.
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // Any button: the links open, and elsewhere the window goes.
        const QPoint pt = static_cast<QMouseEvent*>(event)->position().toPoint();
        switch (AboutAreaAt(pt.x(), pt.y())) {
            case AboutArea::Mail: OpenLink(QUrl(Q(kSupportMailAddress))); break;
            case AboutArea::Web: OpenLink(QUrl(Q(kWebSiteAddress))); break;
            case AboutArea::Close: done(QDialog::Accepted); break;
        }
        // The press is consumed whatever the area, so the label never sees it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vireo
