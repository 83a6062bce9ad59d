// The controls of the main window: object names, captions, hints, defaults and positions of the
// designed form (client area 778 x 585).
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <QDir>

#include <cstdlib>

#include "app/file_places.h"
#include "app/qt/file_tab.h"
#include "app/qt/language_apply.h"
#include "app/qt/painted_items.h"
#include "app/qt/toolbar_icons.h"
#include "app/qt/tfm_main.h"
#include "app/qt/wave_view.h"
#include "decode/protocol_table.h"
#include "store/gbk_text.h"
#include "decode/air_conditioner.h"
#include "ui/qt/caption_bar.h"
#include "ui/qt/decode_combo_box.h"
#include "ui/qt/frameless_frame.h"
#include "ui/qt/item_painters.h"
#include "ui/qt/list_popup_style.h"
#include "ui/qt/my_check_box.h"
#include "ui/qt/my_group_box.h"
#include "ui/qt/my_label.h"
#include "ui/qt/my_radio_box.h"
#include "view/qt/fill_gradient.h"
#include "view/view_colours.h"

namespace vireo {

namespace {

// Every caption and hint in this file is a UTF-8 literal, so each one goes through this helper to
// become a QString without depending on the compiler's execution character set.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Sets the object name and returns the same typed pointer, so a control can be created, named and
// kept in one expression. The object names are the ones findChild and the tests look controls up
// by; BuildAlternatives, for example, finds the separator "N25". Every name passed here is plain
// ASCII, so Latin-1 conversion is enough.
template <typename W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Only moved, never sized, so the label keeps whatever size TMyLabel gives itself for its text.
TMyLabel* Label(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* l = Named(new TMyLabel(U(text), parent), name);
    l->move(x, y);
    return l;
}

// Every check box is 16 pixels high. The default width of 110 is narrowed where boxes share a row:
// CheckBox5 and MyCheckBox1 are each 80 wide, at x 8 and x 92.
TMyCheckBox* Check(QWidget* parent, const char* name, const char* text, int x, int y, int w = 110) {
    auto* c = Named(new TMyCheckBox(U(text), parent), name);
    c->setGeometry(x, y, w, 16);
    return c;
}

// Every edit box is 21 pixels high. The text is the starting value, such as "1.0" for the three
// coefficient boxes or "" for the scheme editor's fields.
QLineEdit* Edit(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* e = Named(new QLineEdit(U(text), parent), name);
    e->setGeometry(x, y, w, 21);
    return e;
}

// A text-captioned, auto-raised button 22 pixels high. The tab pages use it for their buttons.
QToolButton* Flat(QWidget* parent, const char* name, const char* caption, int x, int y, int w) {
    auto* b = Named(new QToolButton(parent), name);
    b->setText(U(caption));
    b->setAutoRaise(true);
    b->setGeometry(x, y, w, 22);
    return b;
}

// A tool-bar button shows its drawing (toolbar_icons.h); its letter stays its text, which the
// language file translates and accessibility tools read.
QToolButton* Tool(QWidget* parent, const char* name, const char* hint, const QString& text, int x,
                  const char* drawing) {
    // Each tool-bar button is a 26 x 26 square at y 2 of the 30-pixel bar, so it sits centred (2 +
    // 26 + 2). With ToolButtonIconOnly the text is not drawn, yet it still carries the mnemonic
    // and the translatable letter.
    auto* b = Named(new QToolButton(parent), name);
    b->setToolTip(U(hint));
    b->setText(text);
    b->setIcon(ToolbarIcon(drawing));
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    b->setGeometry(x, 2, 26, 26);
    return b;
}

// A named menu action, returned so that callers can make it checkable or give it a Tag.
QAction* Item(QMenu* menu, const char* name, const char* caption) {
    auto* a = menu->addAction(U(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Separators are named as well. BuildAlternatives inserts the "also decodes as" submenu before the
// one named "N25", and falls back to appending it when that name is not found.
QAction* Separator(QMenu* menu, const char* name) {
    auto* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// The switch's two drawings: off a grey lamp, on a green one.
QIcon SwitchIcon(bool on) { return ToolbarIcon(on ? "switch_on" : "switch_off"); }

}  // namespace

// SwitchIcon has internal linkage, so this wrapper is the way other translation units can switch
// ToolButton10 between the grey-lamp and green-lamp drawings.
QIcon TfmMainSwitchIcon(bool on) { return SwitchIcon(on); }

void TfmMain::BuildControls() {
    // The central widget's minimum is the designed client area of 778 x 585. The event filter
    // installed below is what runs LayOutControls on each resize, stretching the view when the
    // window grows.
    auto* central = new QWidget(this);
    central->setObjectName("fmMainClient");
    central->setMinimumSize(778, 585);
    setCentralWidget(central);
    central->installEventFilter(this);  // LayOutControls on every resize
    // The window draws its own caption bar and keeps a sizing border of its own.
    FramelessFrame::Install(this);

    // The strips are made before any tab is built because the decode combo boxes and list
    // delegates are handed them. Their widths match the controls: 233 for the decode combos and
    // 177 for the history and favourites lists.
    comboStrip_ = MakeItemStrip(233, kDecodeComboItemHeight);
    listStrip_ = MakeItemStrip(177, kListStripItemHeight);
    // The selected history or favourites entry: the caption's blue instead of red, so it stands
    // out from every other line and the white text stays readable.
    selectedListStrip_ = MakeGradient(177, kListStripItemHeight, kSelectedItemStripCorners);

    BuildCaptionAndToolBar(central);
    BuildView(central);

    // PageControl1 starts at y 414, just below Panel2 (56 + 356 = 412). The two page controls
    // split the width: 2 + 590 = 592 on the left, then 594 + 182 = 776 on the right.
    PageControl1 = Named(new QTabWidget(central), "PageControl1");
    PageControl1->setGeometry(2, 414, 590, 169);
    struct Page {
        const char* name;
        const char* caption;
    };
    // The order of this table fixes the tab indices that the widget(0) .. widget(4) calls below
    // rely on. Reordering it would hand a page to the wrong builder.
    const Page pages1[] = {{"TabSheet1", "标准解码方案"}, {"TabSheet8", "自定义解码方案"},
                           {"TabSheet9", "空调解码方案"}, {"TabSheet3", "自定义解码设置"},
                           {"TabSheet2", "系统设置"},     {"TabSheet10", "最新消息"}};
    for (const auto& pg : pages1) {
        auto* w = Named(new QWidget, pg.name);
        PageControl1->addTab(w, U(pg.caption));
    }
    BuildStandardTab(PageControl1->widget(0));
    BuildUserDecodeTab(PageControl1->widget(1));
    BuildAirTab(PageControl1->widget(2));
    BuildSchemeEditorTab(PageControl1->widget(3));
    BuildSettingsTab(PageControl1->widget(4));
    // TabSheet10 ("最新消息") is reserved for news and stays empty.

    PageControl2 = Named(new QTabWidget(central), "PageControl2");
    PageControl2->setGeometry(594, 414, 182, 169);
    const Page pages2[] = {{"TabSheet5", "历史记录"}, {"TabSheet7", "收藏夹"}, {"TabSheet6", "文件"}};
    for (const auto& pg : pages2) {
        auto* w = Named(new QWidget, pg.name);
        PageControl2->addTab(w, U(pg.caption));
    }
    BuildHistoryTab(PageControl2->widget(0));
    BuildFavouritesTab(PageControl2->widget(1));
    BuildFileTab(PageControl2->widget(2));

    // BuildMenus must come after the standard and user-defined tabs, because it installs delegates
    // on ListBox2 and ListBox1, which those tabs create. BuildAlternatives must come last, since
    // it needs PopupMenu1 and its "N25" separator.
    BuildMenus();
    BuildAlternatives(PageControl1->widget(4));
}

void TfmMain::BuildCaptionAndToolBar(QWidget* central) {
    auto* caption = new TCaptionBar(central);
    // The caption bar spans the full designed width; the tool bar starts at y 25, below it.
    caption->setGeometry(0, 0, 778, TCaptionBar::kHeight);
    caption->ApplyTexts(model_->Texts());
    pnlCaptionParent = caption;

    auto* bar = Named(new QWidget(central), "ToolBar1");
    bar->setGeometry(0, 25, 778, 30);
    // next returns the current x and then advances it by the slot width, so a slot includes the
    // gap after its control. Traced through: ToolButton11 at 4, ToolButton2 at 32, ToolButton3 at
    // 66, ToolButton4 at 94, ToolButton5 at 122, cmbZoom at 152, tbNormal at 230 … cmbLanguage at
    // 422, which leaves x at 562.
    int x = 4;
    auto next = [&x](int w) {
        int at = x;
        x += w;
        return at;
    };
    ToolButton11 = Tool(bar, "ToolButton11", "打开", U("开"), next(28), "open");
    ToolButton2 = Tool(bar, "ToolButton2", "存盘", U("存"), next(34), "save");
    ToolButton3 = Tool(bar, "ToolButton3", "放大", U("+"), next(28), "zoom_in");
    ToolButton4 = Tool(bar, "ToolButton4", "缩小", U("−"), next(28), "zoom_out");
    ToolButton5 = Tool(bar, "ToolButton5", "原始大小", U("1:1"), next(30), "zoom_normal");
    cmbZoom = Named(new QComboBox(bar), "cmbZoom");
    cmbZoom->setToolTip(U("放大倍数"));
    // The zoom box's items are indexed 0 .. kZoomSteps - 1, and it starts at kDefaultZoom.
    for (int i = 0; i < kZoomSteps; ++i) cmbZoom->addItem(QString::fromStdString(ZoomItemText(i)));
    cmbZoom->setCurrentIndex(kDefaultZoom);
    cmbZoom->setGeometry(next(78), 4, 72, 22);
    UseListPopup(cmbZoom);
    tbNormal = Tool(bar, "tbNormal", "普通", U("普"), next(28), "mode_normal");
    tbTest = Tool(bar, "tbTest", "测量", U("测"), next(34), "mode_measure");
    // tbNormal and tbTest are the only auto-exclusive buttons on the bar, so checking one unchecks
    // the other. The normal mode starts checked.
    tbNormal->setCheckable(true);
    tbTest->setCheckable(true);
    tbNormal->setAutoExclusive(true);
    tbTest->setAutoExclusive(true);
    tbNormal->setChecked(true);
    ToolButton7 = Tool(bar, "ToolButton7", "大字符显示", U("大"), next(34), "big_digits");
    // The "&P" text gives the Alt+P mnemonic. The button starts unchecked with the off drawing,
    // matching the link being closed.
    ToolButton10 = Tool(bar, "ToolButton10", "开关", U("&P"), next(34), "switch_off");
    ToolButton10->setCheckable(true);
    ToolButton12 = Tool(bar, "ToolButton12", "帮助", U("?"), next(28), "help");
    ToolButton6 = Tool(bar, "ToolButton6", "关于", U("i"), next(34), "about");
    auto* language = Named(new PaintedCombo(bar), "cmbLanguage");
    language->addItems({U("简体中文"), U("繁体中文"), U("English")});
    MakeLanguageBox(language);
    cmbLanguage = language;
    cmbLanguage->setGeometry(next(140), 4, 134, 22);
    // The tool bar's free end holds the markers' readout in the measuring mode (two lines at
    // the designed width, one where the window is wider).
    lbMeasure = Named(new QLabel(bar), "lbMeasure");
    // The readout takes the rest of the bar: 778 - 562 - 4 = 212 pixels at the designed width. It
    // stays hidden until the measuring mode shows it.
    lbMeasure->setGeometry(x, 0, 778 - x - 4, 30);
    lbMeasure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbMeasure->hide();
}

void TfmMain::BuildView(QWidget* central) {
    auto* panel = Named(new QWidget(central), "Panel2");
    // The view sits 2 pixels inside Panel2. The scroll bar at y 338, 16 pixels high, ends at 354,
    // inside the panel's 356.
    panel->setGeometry(12, 56, 755, 356);
    Image1 = new WaveView(panel);
    Image1->move(2, 2);
    ScrollBar1 = Named(new QScrollBar(Qt::Horizontal, panel), "ScrollBar1");
    ScrollBar1->setGeometry(2, 338, kViewWidth, 16);
    ScrollBar1->setSingleStep(10);
    // A page is half the view's width. The range starts at 0..0, so the bar cannot move until a
    // range is set (ScrollRangeChanged).
    ScrollBar1->setPageStep(kViewWidth / 2);
    ScrollBar1->setRange(0, 0);
}

void TfmMain::BuildStandardTab(QWidget* page) {
    auto* g =
        Named(new TMyGroupBox(U("标准解码方案（彩电、VCD、DVD、卫星接收机、选台器、有线电视等）"), page), "GroupBox1");
    g->setGeometry(4, 2, 576, 136);
    Label(g, "Label4", "名称:", 8, 22);
    auto* std = Named(new TDecodeComboBox(ComboNumbering::FromOne, comboStrip_, g), "StdDecodeCmb");
    std->setGeometry(44, 18, 233, 20);
    // The standard combo's items follow FillProtocolList's order; nothing is added to it after
    // construction.
    for (const auto& name : FillProtocolList().names) std->addItem(QString::fromStdString(name));
    StdDecodeCmb = std;
    // Automatic decoding starts on for each of the three decode tabs (CheckBox1, CheckBox2,
    // CheckBox6).
    CheckBox1 = Check(g, "CheckBox1", "全自动解码", 288, 21);
    CheckBox1->SetCheck(true);
    Label(g, "Label2", "系数:", 410, 22);
    Edit2 = Edit(g, "Edit2", "1.0", 448, 18, 60);
    Label(g, "Label3", "结果:", 8, 46);
    ListBox2 = Named(new QListWidget(g), "ListBox2");
    ListBox2->setGeometry(44, 44, 524, 86);
}

void TfmMain::BuildUserDecodeTab(QWidget* page) {
    auto* g = Named(new TMyGroupBox(U("自定义解码方案"), page), "GroupBox2");
    g->setGeometry(4, 2, 576, 136);
    Label(g, "Label5", "名称:", 8, 22);
    // Its items are the schemes' names, kept in step by RefreshSchemeLists.
    auto* user = Named(new TDecodeComboBox(ComboNumbering::FromZero, comboStrip_, g), "cmbUserDefDecode");
    user->setGeometry(44, 18, 233, 20);
    cmbUserDefDecode = user;
    CheckBox2 = Check(g, "CheckBox2", "全自动解码", 288, 21);
    CheckBox2->SetCheck(true);
    Label(g, "Label6", "系数:", 410, 22);
    Edit4 = Edit(g, "Edit4", "1.0", 448, 18, 60);
    Label(g, "Label7", "结果:", 8, 46);
    ListBox1 = Named(new QListWidget(g), "ListBox1");
    ListBox1->setGeometry(44, 44, 524, 86);
}

void TfmMain::BuildAirTab(QWidget* page) {
    auto* g = Named(new TMyGroupBox(U("空调遥控器解码方案"), page), "GroupBox4");
    g->setGeometry(4, 2, 576, 136);
    Label(g, "Label37", "名称:", 8, 22);
    auto* air = Named(new TDecodeComboBox(ComboNumbering::FromOne, comboStrip_, g), "AirDecodeCmb");
    air->setGeometry(44, 18, 233, 20);
    // The air rows are numbered from 1 through kAirRowCount inclusive, matching the combo's
    // FromOne numbering.
    for (int row = 1; row <= kAirRowCount; ++row) air->addItem(QString::fromStdString(std::string(AirRowName(row))));
    AirDecodeCmb = air;
    CheckBox6 = Check(g, "CheckBox6", "全自动解码", 288, 21);
    CheckBox6->SetCheck(true);
    Label(g, "Label38", "系数:", 410, 22);
    Edit3 = Edit(g, "Edit3", "1.0", 448, 18, 60);
    Label(g, "Label39", "结果:", 8, 46);
    // The grid's box is sized to its cells: 6 columns of 72 give 434 with the 2-pixel frame, and 7
    // rows of 12 give 92 with the frame and 6 more. The lowered minimum section size lets rows be
    // only 12 high, and with scroll bars off the whole grid shows at once.
    StringGrid1 = Named(new QTableWidget(7, 6, g), "StringGrid1");
    StringGrid1->setGeometry(44, 44, 6 * 72 + 2, 7 * 12 + 2 + 6);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setMinimumSectionSize(8);
    StringGrid1->verticalHeader()->setMinimumSectionSize(8);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(72);
    StringGrid1->verticalHeader()->setDefaultSectionSize(12);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont f = StringGrid1->font();
    f.setPixelSize(11);
    StringGrid1->setFont(f);
    // Row 0 gets the button colour and only ItemIsEnabled, so it can be neither selected nor
    // edited. The other rows inherit the grid's NoEditTriggers.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem;
            // Names (even columns) right-aligned in black against their values (odd) in red.
            item->setTextAlignment((c % 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
            item->setForeground(c % 2 ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
            if (r == 0) {
                item->setBackground(palette().color(QPalette::Button));
                item->setFlags(Qt::ItemIsEnabled);
            }
            StringGrid1->setItem(r, c, item);
        }
}

void TfmMain::BuildSchemeEditorTab(QWidget* page) {
    lbUserDefDecode = Named(new QListWidget(page), "lbUserDefDecode");
    lbUserDefDecode->setGeometry(64, 16, 137, 121);
    Flat(page, "FlatSpeedButton3", "添加", 8, 16, 49);
    Flat(page, "FlatSpeedButton4", "删除", 8, 40, 49);
    // These buttons are not kept in fields; their Tag values (1 for the first, 0 for the second)
    // are what tell them apart.
    Flat(page, "FlatSpeedButton5", "全打钩", 8, 64, 49)->setProperty("Tag", 1);
    Flat(page, "FlatSpeedButton6", "全取消", 8, 88, 49)->setProperty("Tag", 0);
    Label(page, "Label24", "方案名称：", 208, 12);
    Edit(page, "Edit14", "", 272, 8, 129)->setProperty("Tag", 8);
    Check(page, "CheckBox3", "低位在前", 412, 0, 90);
    Check(page, "CheckBox4", "忽略错误位", 412, 16, 100);
    Label(page, "Label18", "低电平us", 272, 34);
    Label(page, "Label19", "高电平us", 344, 34);
    Label(page, "Label20", "正负误差us", 416, 34);
    Label(page, "Label21", "引导脉冲：", 208, 52);
    Label(page, "Label22", "逻 辑 0：", 208, 76);
    Label(page, "Label23", "逻 辑 1：", 208, 100);
    struct Box {
        const char* name;
        int tag, x, y;
    };
    const Box boxes[] = {{"Edit9", 0, 272, 48},  {"Edit10", 1, 344, 48}, {"Edit11", 2, 416, 48},
                         {"Edit12", 3, 272, 72}, {"Edit13", 4, 344, 72}, {"Edit17", 7, 416, 72},
                         {"Edit15", 5, 272, 96}, {"Edit16", 6, 344, 96}};
    // The field edits carry Tags 0 to 7, and Edit14 and Edit18 carry 8 and 9, so each field on the
    // page has a distinct Tag. The grid is not in Tag order: its second row holds Tags 3, 4 and 7.
    for (const auto& b : boxes) Edit(page, b.name, "", b.x, b.y, 57)->setProperty("Tag", b.tag);
    Label(page, "MyLabel1", "", 416, 100);
    Label(page, "Label26", "划分方式：", 208, 124);
    Edit(page, "Edit18", "", 272, 120, 233)->setProperty("Tag", 9);
}

void TfmMain::BuildSettingsTab(QWidget* page) {
    Label(page, "Label8", "端口：", 8, 10);
    cmbPort = Named(new QComboBox(page), "cmbPort");
    cmbPort->setGeometry(96, 6, 80, 22);
    UseListPopup(cmbPort);
    // Index 0 is COM1, so a port's index is its number minus one.
    for (int i = 1; i <= kPortCount; ++i) cmbPort->addItem(QString("COM%1").arg(i));
    Label(page, "Label9", "切 断  时 间：", 8, 36);
    Edit6 = Edit(page, "Edit6", "32", 96, 32, 56);
    Label(page, "Label32", "ms", 156, 36);
    Label(page, "Label15", "平均处理误差：", 8, 62);
    Edit7 = Edit(page, "Edit7", "200", 96, 58, 56);
    Label(page, "Label33", "us", 156, 62);
    Label(page, "Label16", "标准解码误差：", 8, 88);
    Edit8 = Edit(page, "Edit8", "200", 96, 84, 56);
    // Edit8 shows its starting value of 200 but cannot be edited.
    Edit8->setEnabled(false);
    Label(page, "Label34", "us", 156, 88);
    CheckBox5 = Check(page, "CheckBox5", "声音提示", 8, 112, 80);
    CheckBox5->SetCheck(true);
    MyCheckBox1 = Check(page, "MyCheckBox1", "编码分析", 92, 112, 80);
    MyCheckBox1->SetCheck(true);
    Invert = Check(page, "Invert", "波形翻转显示    ", 8, 128, 140);

    auto* gb = Named(new TMyGroupBox(U("采样器工作模式"), page), "gbBoardMode");
    gb->setGeometry(184, 2, 150, 94);
    gbBoardMode = gb;
    const char* radios[] = {"38K远距离方式", "非38K近距离方式", "无载波接收方式", "载波测试"};
    // Radio i gets Tag i and slot i of boardModeButtons, so the Tag, the array index and the board
    // mode agree. Rows step 18 pixels from y 18, so the fourth sits at 72 and ends at 88, inside
    // the group's 94.
    for (int i = 0; i < 4; ++i) {
        auto name = QString("MyRadioBox%1").arg(i + 1).toLatin1();
        auto* r = Named(new TMyRadioBox(U(radios[i]), gb), name.constData());
        r->setGeometry(10, 18 + 18 * i, 132, 16);
        r->setProperty("Tag", i);
        boardModeButtons[size_t(i)] = r;
    }
    FlatSpeedButton2 = Flat(page, "FlatSpeedButton2", "自测", 184, 100, 60);
    FlatSpeedButton1 = Flat(page, "FlatSpeedButton1", "更新采样器设置", 184, 122, 110);

    auto* scope = Named(new TMyGroupBox(U("示波窗口"), page), "GroupBox3");
    scope->setGeometry(340, 2, 242, 138);
    struct Colour {
        const char* combo;
        const char* label;
        const char* text;
    };
    // In the order of the settings keys: BGColor, GridColor, WaveColor, FontColor, RulerColor,
    // ABColor, KeywordColor, HintColor.
    const Colour colours[] = {{"cmbBGColor", "Label10", "背景颜色:"},      {"cmbGridColor", "Label11", "网格颜色:"},
                              {"cmbWaveColor", "Label13", "波形颜色:"},    {"cmbFontColor", "Label12", "字体颜色:"},
                              {"cmbRulerColor", "Label14", "标尺颜色:"},   {"cmbABColor", "Label17", "AB线颜色:"},
                              {"cmbKeywordColor", "Label35", "关键字色:"}, {"cmbHintColor", "Label36", "提示框色:"}};
    // The first four colour keys fill column 0 and the next four fill column 1. For example, i = 5
    // (ABColor) gives col 1 and row 1, so the label goes at (126, 52) and the combo at (188, 48).
    // Each item stores a packed palette value, which the paint callback splits into red, green and
    // blue to fill the swatch.
    for (int i = 0; i < 8; ++i) {
        int col = i / 4, row = i % 4;
        int x = 8 + col * 118, y = 20 + row * 28;
        Label(scope, colours[i].label, colours[i].text, x, y + 4);
        auto* c = Named(new PaintedCombo(scope), colours[i].combo);
        c->setGeometry(x + 62, y, 48, 22);
        for (int k = 0; k < kPaletteSize; ++k)
            c->addItem(QString::fromLatin1(kPaletteNames[size_t(k)]), QVariant::fromValue(kPalette[size_t(k)]));
        c->SetItemPaint(
            [c](QPainter& p, const QRect& r, int idx) {
                uint32_t v = c->itemData(idx).toUInt();
                p.fillRect(r.adjusted(2, 2, -2, -2), QColor(RedOf(v), GreenOf(v), BlueOf(v)));
            },
            16);
        colourCombos[size_t(i)] = c;
    }
}

void TfmMain::BuildHistoryTab(QWidget* page) {
    lbHistory = Named(new QListWidget(page), "lbHistory");
    lbHistory->setGeometry(0, 0, 177, 116);
    lbHistory->setItemDelegate(new PaintedItemDelegate(
        [this](QPainter& p, const QRect& r, int i) {
            // The delegate paints from the workbench's history rather than from the item's text. A
            // row index outside the history's count paints nothing, and the selected entry uses
            // the blue strip.
            if (i < 0 || size_t(i) >= model_->History().Count()) return;
            PaintListStripItem(p, r, i == model_->SelectedHistory() ? selectedListStrip_ : listStrip_,
                               QString::fromStdString(HistoryItemText(size_t(i), model_->History().At(size_t(i)))));
        },
        kListStripItemHeight, lbHistory));
    FlatSpeedButton7 = Flat(page, "FlatSpeedButton7", "全部删除", 2, 118, 80);
}

void TfmMain::BuildFavouritesTab(QWidget* page) {
    lbLib = Named(new QListWidget(page), "lbLib");
    lbLib->setGeometry(0, 0, 177, 116);
    // The list only accepts drops. The drops land on the viewport, whose events go to this
    // window's eventFilter.
    lbLib->setAcceptDrops(true);
    lbLib->setDragDropMode(QAbstractItemView::DropOnly);
    lbLib->viewport()->setAcceptDrops(true);
    lbLib->viewport()->installEventFilter(this);
    lbLib->setItemDelegate(new PaintedItemDelegate(
        [this](QPainter& p, const QRect& r, int i) {
            if (i < 0 || size_t(i) >= model_->Favourites().Count()) return;
            PaintListStripItem(
                p, r, i == model_->SelectedFavourite() ? selectedListStrip_ : listStrip_,
                QString::fromStdString(FavouriteItemText(size_t(i), model_->Favourites().At(size_t(i)))));
        },
        kListStripItemHeight, lbLib));
    FlatSpeedButton8 = Flat(page, "FlatSpeedButton8", "编辑", 2, 118, 40);
    FlatSpeedButton9 = Flat(page, "FlatSpeedButton9", "删除", 46, 118, 40);
    FlatSpeedButton10 = Flat(page, "FlatSpeedButton10", "全部删除", 90, 118, 70);

    // The list's menu. Undo also answers Ctrl+Z while the favourites page shows (a focused
    // edit box keeps Ctrl+Z for its own text).
    lbLib->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu6 = Named(new QMenu(this), "PopupMenu6");
    LibRename = Item(PopupMenu6, "LibRename", "编辑(&E)");
    LibDelete = Item(PopupMenu6, "LibDelete", "删除(&D)");
    Separator(PopupMenu6, "LibSeparator");
    LibUndo = Item(PopupMenu6, "LibUndo", "撤销删除(&U)");
    // WindowShortcut lets Ctrl+Z fire anywhere in the window, but the action belongs to the
    // favourites page, so it only answers while that page shows. It stays disabled until there is
    // a deletion to undo.
    LibUndo->setShortcut(QKeySequence::Undo);
    LibUndo->setShortcutContext(Qt::WindowShortcut);
    LibUndo->setEnabled(false);
    page->addAction(LibUndo);
}

void TfmMain::BuildFileTab(QWidget* page) {
    // An unset USER variable becomes an empty user name rather than a null pointer.
    const char* user = std::getenv("USER");
    fileTab_ = new FileTab(ListPlaces(QDir::homePath().toStdString(), model_->DataDir(), user ? user : ""),
                           model_->Texts(), page);
    fileTab_->setGeometry(0, 0, 177, 141);
}

void TfmMain::BuildMenus() {
    PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    Caption1 = Item(PopupMenu1, "Caption1", "Caption");
    // A disabled first item, used as the menu's heading.
    Caption1->setEnabled(false);
    Separator(PopupMenu1, "N3");
    struct ModeItem {
        const char* name;
        const char* caption;
        SourceMode mode;
    };
    const ModeItem modes[] = {{"N5", "无效", SourceMode::None},
                              {"N6", "采样器", SourceMode::Sampler},
                              {"N10", "历史记录", SourceMode::History},
                              {"N7", "文件(&F)", SourceMode::File},
                              {"N8", "收藏夹(&L)", SourceMode::Favourites},
                              {"N9", "滚动(&R)", SourceMode::Scroll}};
    // A QActionGroup is exclusive by default, so only one source mode can be checked at a time.
    // modeItems is indexed by each SourceMode's value, not by menu position: History is listed
    // before File but is still stored under its own value.
    auto* group = new QActionGroup(PopupMenu1);
    for (const auto& m : modes) {
        auto* a = Item(PopupMenu1, m.name, m.caption);
        a->setCheckable(true);
        a->setProperty("Tag", int(m.mode));
        group->addAction(a);
        modeItems[size_t(m.mode)] = a;
    }
    Separator(PopupMenu1, "N11");
    N13 = Item(PopupMenu1, "N13", "显示平均值");
    N13->setCheckable(true);
    N12 = Item(PopupMenu1, "N12", "添加到收藏夹(&A)");
    C1 = Item(PopupMenu1, "C1", "清除(&C)");
    N26 = Item(PopupMenu1, "N26", "全部清除");
    N24 = Item(PopupMenu1, "N24", "刷新(&R)");
    Separator(PopupMenu1, "N25");
    Item(PopupMenu1, "BMP1", "当前波形窗存为BMP图象(&S)");
    Item(PopupMenu1, "BMPS1", "当前波形窗存为JPEG图象");
    Separator(PopupMenu1, "N4");

    PopupMenu2 = Named(new QMenu(this), "PopupMenu2");
    const char* open[][2] = {
        {"N14", "打开到通道&1"}, {"N15", "打开到通道&2"}, {"N16", "打开到通道&3"}, {"N17", "打开到通道&4"}};
    // Tags 0 to 3 give the lane each item opens into or saves, so N14 and N18 both mean lane 0.
    for (int i = 0; i < 4; ++i) Item(PopupMenu2, open[i][0], open[i][1])->setProperty("Tag", i);
    PopupMenu3 = Named(new QMenu(this), "PopupMenu3");
    const char* save[][2] = {
        {"N18", "保存通道&1"}, {"N21", "保存通道&2"}, {"N31", "保存通道&3"}, {"N41", "保存通道&4"}};
    for (int i = 0; i < 4; ++i) Item(PopupMenu3, save[i][0], save[i][1])->setProperty("Tag", i);
    PopupMenu4 = Named(new QMenu(this), "PopupMenu4");
    Item(PopupMenu4, "N1", "使用帮助(&H)");
    Separator(PopupMenu4, "N19");
    Item(PopupMenu4, "N23", "关于Vireo(&A)");
    Item(PopupMenu4, "N20", "访问作者的网站");
    Item(PopupMenu4, "N22", "技术支持");

    PopupMenu5 = Named(new QMenu(this), "PopupMenu5");
    N28 = Item(PopupMenu5, "N28", "复制全部(&A)");
    N27 = Item(PopupMenu5, "N27", "复制最后一行(&C)");
    Separator(PopupMenu5, "N30");
    N33 = Item(PopupMenu5, "N33", "清除");

    for (QListWidget* list : {ListBox2, ListBox1}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        list->setItemDelegate(new PaintedItemDelegate(
            [this, list](QPainter& p, const QRect& r, int i) {
                int n = list->count();
                QString line = i < n ? list->item(i)->text() : QString();
                QString prev = i > 0 && i - 1 < n ? list->item(i - 1)->text() : QString();
                PaintResultItem(p, r, i, n, line, prev, QString::fromStdString(model_->Texts().Error()));
            },
            std::max(kResultItemHeight, list->fontMetrics().height()), list));
    }
}

}  // namespace vireo
