// vireo-gallery: shows every control and painter of the program's own on one frameless window
// (caption bar, shadowed labels, check boxes, radio buttons, group frames, the decode combo
// boxes, the history list and the result list with its highlighted newest line), so that a
// person can look at them. --screenshot FILE grabs the window into a PNG file and exits;
// --zoom X,Y,W,H,N saves only that part of the window, each pixel made N x N, to judge pixels.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/qt/caption_bar.h"
#include "ui/qt/decode_combo_box.h"
#include "ui/qt/frameless_frame.h"
#include "ui/qt/item_delegates.h"
#include "ui/qt/my_check_box.h"
#include "ui/qt/my_group_box.h"
#include "ui/qt/my_label.h"
#include "ui/qt/my_radio_box.h"
#include "view/qt/fill_gradient.h"
#include "store/number_text.h"

using namespace vireo;

namespace {

// The background of the window; l3 takes it as its shadow colour, so that label's shadow blends
// into the background.
const QColor kButtonFace(0xF0, 0xF0, 0xF0);

// Used for every demo list. Uniform item sizes tell Qt that all rows share one height, as the
// fixed-height strip delegates draw them. The list gets a parent, so Qt deletes it with the
// window.
QListWidget* MakeList(QWidget* parent, QRect geometry, QAbstractItemDelegate* delegate, const QStringList& lines) {
    auto* list = new QListWidget(parent);
    list->setGeometry(geometry);
    list->setItemDelegate(delegate);
    list->setUniformItemSizes(true);
    list->addItems(lines);
    return list;
}

class Gallery : public QWidget {
public:
    // The frameless frame goes in first, then the background palette, then the caption bar and
    // client stacked inside 3-pixel margins with no spacing. 778x470 plus 6 for the two 3-pixel
    // borders is both the restore size given to the bar and the first window size.
    Gallery() {
        setWindowTitle(QStringLiteral("Vireo controls"));
        FramelessFrame::Install(this, 3);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, kButtonFace);
        setPalette(pal);
        // Without auto fill, the palette's window colour would not be painted behind the child
        // widgets.
        setAutoFillBackground(true);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(3, 3, 3, 3);
        layout->setSpacing(0);
        bar_ = new TCaptionBar(this);
        bar_->SetTitleText(QStringLiteral("Vireo 红外遥控信号分析器 — controls gallery"));
        bar_->SetRestoreSize(QSize(778 + 6, 470 + 6));
        layout->addWidget(bar_);
        auto* client = new QWidget(this);
        // Stretch 1 gives the client all the height left under the caption bar.
        layout->addWidget(client, 1);
        BuildClient(client);
        resize(778 + 6, 470 + 6);
    }

private:
    void BuildClient(QWidget* client) {
        // Shadowed labels.
        auto* group1 = new TMyGroupBox(QStringLiteral("标签 Labels"), client);
        // The groups are placed by absolute geometry inside the client rather than by a layout;
        // columns at x 8, 256 and 504 fill the 778-pixel width.
        group1->setGeometry(8, 8, 240, 110);
        auto* l1 = new TMyLabel(QStringLiteral("载波频率 (kHz):"), group1);
        l1->move(12, 24);
        auto* l2 = new TMyLabel(QStringLiteral("Shadow in red"), group1);
        l2->SetShadowColor(Qt::red);
        l2->move(12, 46);
        auto* l3 = new TMyLabel(QStringLiteral("Shadow = Color (plain)"), group1);
        l3->SetShadowColor(kButtonFace);
        l3->move(12, 68);
        auto* l4 = new TMyLabel(QStringLiteral("A&B 隶书 12pt"), group1);
        QFont f(QStringLiteral("隶书"));
        f.setPointSize(12);
        l4->setFont(f);
        l4->move(12, 86);

        // Check boxes.
        auto* group2 = new TMyGroupBox(QStringLiteral("复选框 Check boxes"), client);
        group2->setGeometry(256, 8, 240, 110);
        auto* c1 = new TMyCheckBox(QStringLiteral("反相 (unchecked)"), group2);
        c1->setGeometry(12, 24, 200, 16);
        auto* c2 = new TMyCheckBox(QStringLiteral("平均 (checked)"), group2);
        c2->SetCheck(true);
        c2->setGeometry(12, 46, 200, 16);
        auto* c3 = new TMyCheckBox(QStringLiteral("声音提示"), group2);
        // c3 and c4 show right alignment, one checked and one unchecked.
        c3->SetAlignment(Qt::AlignRight);
        c3->SetCheck(true);
        c3->setGeometry(12, 68, 120, 16);
        auto* c4 = new TMyCheckBox(QStringLiteral("Right, unchecked"), group2);
        c4->SetAlignment(Qt::AlignRight);
        c4->setGeometry(12, 88, 140, 16);

        // Radio buttons made exclusive by the form, as the board-mode handler does.
        auto* group3 = new TMyGroupBox(QStringLiteral("单选 Radio buttons"), client);
        group3->setGeometry(504, 8, 262, 110);
        const QStringList modes = {QStringLiteral("38K 远距离"), QStringLiteral("其他载波 近距离"),
                                   QStringLiteral("无载波"), QStringLiteral("载波测试")};
        for (int i = 0; i < modes.size(); ++i) {
            auto* r = new TMyRadioBox(modes[i], group3);
            // Two columns of two: i % 2 picks the column, 124 pixels apart, and i / 2 picks the
            // row, 24 pixels apart; i = 3 lands at (136, 52).
            r->setGeometry(12 + (i % 2) * 124, 28 + (i / 2) * 24, 120, 16);
            radios_.push_back(r);
            // Exclusivity comes from this handler: it unchecks every box in radios_ and checks the
            // clicked one. i is captured by value, so each lambda keeps its own index. r5 is not
            // in radios_, so these clicks never change it.
            r->SetOnClick([this, i](TMyCheckBox*) {
                for (auto* other : radios_) other->SetCheck(false);
                radios_[size_t(i)]->SetCheck(true);
            });
        }
        // The first mode starts selected, so one radio is on before any click.
        radios_[0]->SetCheck(true);
        auto* r5 = new TMyRadioBox(QStringLiteral("Right-justified"), group3);
        r5->SetAlignment(Qt::AlignRight);
        r5->SetCheck(true);
        r5->setGeometry(12, 84, 130, 16);
        // A group box made without a caption, to show the frame drawn alone.
        auto* empty = new TMyGroupBox(group3);  // no caption: the frame alone
        empty->setGeometry(160, 76, 90, 28);

        // Decode combo boxes, closed and open (drawn by the same delegate).
        const QImage comboStrip = MakeItemStrip(233, kDecodeComboItemHeight);
        // The two boxes differ only in ComboNumbering, so both numberings can be compared side by
        // side.
        auto* stdCombo = new TDecodeComboBox(ComboNumbering::FromOne, comboStrip, client);
        stdCombo->setObjectName(QStringLiteral("StdDecodeCmb"));
        const QStringList protocols = {QStringLiteral("NEC uPD6121"), QStringLiteral("Philips RC5"),
                                       QStringLiteral("Sony SIRC 12"), QStringLiteral("Sharp"),
                                       QStringLiteral("东芝 TC9012")};
        stdCombo->addItems(protocols);
        stdCombo->setGeometry(8, 128, 233, 22);
        auto* user = new TDecodeComboBox(ComboNumbering::FromZero, comboStrip, client);
        user->setObjectName(QStringLiteral("cmbUserDefDecode"));
        user->addItems({QStringLiteral("我的空调"), QStringLiteral("Fan remote")});
        user->setGeometry(8, 156, 233, 22);
        // Five rows of 14 pixels plus 4 for the frame, one row for each protocol name.
        MakeList(client, QRect(8, 184, 233 + 4, 5 * 14 + 4),
                 new DecodeComboDelegate(comboStrip, ComboNumbering::FromOne, client), protocols);

        // History / favourites list.
        const QImage listStrip = MakeItemStrip(177, kListStripItemHeight);
        // Room for eight rows of 16 pixels and six items, so the empty rows under the items also
        // show.
        auto* history = MakeList(
            client, QRect(256, 128, 177 + 4, 8 * 16 + 4), new ListStripDelegate(listStrip, client),
            {QStringLiteral("001 12:01:05 NEC"), QStringLiteral("002 12:01:09 NEC"), QStringLiteral("003 12:02:30 RC5"),
             QStringLiteral("004 12:03:11 电视"), QStringLiteral("005 12:03:15"), QStringLiteral("006 12:04:00 Sony")});
        // Row 2, "003 12:02:30 RC5", is made current so that the drawing of a selected row can be
        // seen.
        history->setCurrentRow(2);

        // Result lists: the newest line shows its changed characters on lime.
        auto* results =
            MakeList(client, QRect(448, 128, 318, 6 * 12 + 4),
                     new ResultListDelegate([] { return QStringLiteral("错误"); }, client),
                     {QStringLiteral("NEC: 00FF 12"), QStringLiteral("NEC: 错误"), QStringLiteral("NEC: 00FF 12"),
                      QStringLiteral("P: 00 12"), QStringLiteral("P: 00 13")});
        results->setFocusPolicy(Qt::NoFocus);
        // Two lines of equal length whose characters differ ("2B 3C" against "2C 3D"), the case
        // where the newest line's changes show on lime.
        auto* results2 = MakeList(client, QRect(448, 212, 318, 3 * 12 + 4),
                                  new ResultListDelegate([] { return QStringLiteral("错误"); }, client),
                                  {QStringLiteral("Fan remote: 1A 2B 3C"), QStringLiteral("Fan remote: 1A 2C 3D")});
        results2->setFocusPolicy(Qt::NoFocus);
        // The newest line is one character longer than the line above it, the case the note below
        // describes.
        auto* results3 = MakeList(client, QRect(448, 256, 318, 3 * 12 + 4),
                                  new ResultListDelegate([] { return QStringLiteral("错误"); }, client),
                                  {QStringLiteral("NEC: 00FF 12"), QStringLiteral("NEC: 00FF 123")});
        results3->setFocusPolicy(Qt::NoFocus);
        auto* note = new TMyLabel(QStringLiteral("↑ different lengths: drawn plainly"), client);
        note->move(448, 296);

        // The title font follows the language font.
        auto* bigger = new QPushButton(QStringLiteral("Title font 12 pt"), client);
        bigger->setGeometry(8, 290, 140, 24);
        // A click changes only the caption bar's title font. Connected with this as context, so
        // the connection ends with the window.
        QObject::connect(bigger, &QPushButton::clicked, this,
                         [this] { bar_->SetTitleFont(QStringLiteral("隶书"), 12); });
    }

    // Set once in the constructor; the title-font button's lambda uses it later.
    TCaptionBar* bar_ = nullptr;
    // The four mode radios in creation order; each click handler uses its captured index to pick
    // its box here.
    std::vector<TMyCheckBox*> radios_;
};

// "X,Y,W,H,N": five whole numbers separated by commas.
bool ReadZoom(std::string_view text, int32_t& x, int32_t& y, int32_t& w, int32_t& h, int32_t& n) {
    // Pointers let one loop fill the five outputs in turn. Each of the first four numbers ends at
    // the next comma; the fifth takes the rest of the text. So "10,20,30,40,4" gives x=10, y=20,
    // w=30, h=40 and n=4. A missing comma or a number ParseInt32 refuses returns false, and the
    // outputs filled before it keep their values.
    int32_t* out[] = {&x, &y, &w, &h, &n};
    for (std::size_t k = 0; k < 5; ++k) {
        const std::size_t comma = k < 4 ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return false;
        const std::optional<int32_t> v = vireo::ParseInt32(text.substr(0, comma));
        if (!v) return false;
        *out[k] = *v;
        text.remove_prefix(k < 4 ? comma + 1 : comma);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const char* screenshot = nullptr;
    QRect zoomArea;
    int zoom = 1;
    // Every argument must be a known option with a valid value, or the usage line is printed and
    // the exit status is 2. --zoom needs a positive width and height and a factor from 1 to 16.
    for (int i = 1; i < argc; ++i) {
        // Left uninitialised. The checks on w, h and n run only after ReadZoom has returned true,
        // which happens only once all five are written.
        int32_t x, y, w, h, n;
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--zoom") == 0 && i + 1 < argc && ReadZoom(argv[i + 1], x, y, w, h, n) &&
                   w > 0 && h > 0 && n >= 1 && n <= 16) {
            zoomArea = QRect(x, y, w, h);
            zoom = n;
            // Skips the zoom value, which was read as argv[i + 1] rather than by moving i first.
            ++i;
        } else {
            std::fprintf(stderr, "usage: vireo-gallery [--screenshot FILE.png [--zoom X,Y,W,H,N]]\n");
            return 2;
        }
    }
    Gallery gallery;
    gallery.show();
    if (screenshot) {
        // The grab runs from the event loop 300 ms after exec starts. The [&] capture of main's
        // locals holds because app.exec keeps main running until app.exit.
        QTimer::singleShot(300, &gallery, [&] {
            QImage image = gallery.grab().toImage();
            // A null zoomArea saves the whole window. Otherwise the area is cut out and scaled by
            // the factor with nearest-pixel sampling, so a 10x10 area at 4 becomes 40x40, with
            // each pixel a 4x4 block.
            if (!zoomArea.isNull()) {
                image =
                    image.copy(zoomArea).scaled(zoomArea.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            }
            const bool ok = image.save(QString::fromLocal8Bit(screenshot), "PNG");
            if (!ok) std::fprintf(stderr, "vireo-gallery: cannot write %s\n", screenshot);
            // Ends the event loop, and app.exec returns 0 when the PNG was written and 1 when it
            // was not.
            app.exit(ok ? 0 : 1);
        });
    }
    return app.exec();
}
