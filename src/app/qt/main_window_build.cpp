// The controls of the main window: object names (control_names.h), captions, hints and positions
// of the designed form (client area 778 x 585). The option boxes and check boxes start empty:
// SyncControls fills them from the settings, which hold every default.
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
#include "app/qt/control_names.h"
#include "app/qt/file_tab.h"
#include "app/qt/language_apply.h"
#include "app/qt/painted_items.h"
#include "app/qt/toolbar_icons.h"
#include "app/qt/main_window.h"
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

// Every caption, hint and label literal in this file is UTF-8.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Names the widget and returns it with its own type, so creating, naming and storing a control fit
// in one expression. The names are Latin-1, from control_names.h, and are what findChild looks
// for.
template <typename W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Only moved; the label keeps the size it takes for its text.
TMyLabel* Label(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* l = Named(new TMyLabel(U(text), parent), name);
    l->move(x, y);
    return l;
}

// Fixed height of 16 and a default width of 110. Longer captions pass their own width, as "invert"
// does with 140.
TMyCheckBox* Check(QWidget* parent, const char* name, const char* text, int x, int y, int w = 110) {
    auto* c = Named(new TMyCheckBox(U(text), parent), name);
    c->setGeometry(x, y, w, 16);
    return c;
}

// Every edit box is 21 high; only its position and width vary.
QLineEdit* Edit(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* e = Named(new QLineEdit(U(text), parent), name);
    e->setGeometry(x, y, w, 21);
    return e;
}

// A flat button for the tab pages: auto-raised, 22 high.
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
    // The hint becomes the button's tooltip; the text stays as given.
    auto* b = ToolbarButton(parent, name, text, x, drawing);
    b->setToolTip(U(hint));
    return b;
}

// Named so ConnectHandlers and BuildAlternatives can find the item with findChild.
QAction* Item(QMenu* menu, const char* name, const char* caption) {
    auto* a = menu->addAction(U(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Separators are named too, so code can insert before one by name, as BuildAlternatives does with
// kLaneSeparator.
QAction* Separator(QMenu* menu, const char* name) {
    auto* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// The switch's two drawings: off a grey lamp, on a green one.
QIcon SwitchIcon(bool on) { return ToolbarIcon(on ? "switch_on" : "switch_off"); }

}  // namespace

// Lets other files get the lamp drawing without seeing SwitchIcon, which stays private to this
// file.
QIcon SamplerLampIcon(bool on) { return SwitchIcon(on); }

void MainWindow::BuildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(control::kClientArea);
    // The designed client size; nothing can be made smaller than the form.
    central->setMinimumSize(778, 585);
    setCentralWidget(central);
    // The filter sees the client area's resizes, and LayOutControls then moves the controls to
    // fit.
    central->installEventFilter(this);  // LayOutControls on every resize
    // The window draws its own caption bar and keeps a sizing border of its own.
    FramelessFrame::Install(this);

    // The strip widths match the controls that draw them: 233 for the decode combo boxes and 177
    // for the history and favourites lists.
    comboStrip_ = MakeItemStrip(233, kDecodeComboItemHeight);
    listStrip_ = MakeItemStrip(177, kListStripItemHeight);
    // The selected history or favourites entry: the caption's blue instead of red, so it stands
    // out from every other line and the white text stays readable.
    selectedListStrip_ = MakeGradient(177, kListStripItemHeight, kSelectedItemStripCorners);

    // Runs before the tabs are built, so the tool bar's right end (x) is already known when the
    // measuring label is placed.
    BuildCaptionAndToolBar(central);
    BuildView(central);

    decodeTabs_ = Named(new QTabWidget(central), control::kDecodeTabs);
    // y 414 is just below the view panel, which covers y 56 to 412.
    decodeTabs_->setGeometry(2, 414, 590, 169);
    struct Page {
        const char* name;
        const char* caption;
    };
    // The position of each page is fixed: the widget(n) calls below rely on settings being the
    // fifth page (index 4) and the scheme editor the fourth (index 3).
    const Page pages1[] = {{control::kStandardTab, "标准解码方案"}, {control::kUserDecodeTab, "自定义解码方案"},
                           {control::kAirTab, "空调解码方案"},      {control::kSchemeEditorTab, "自定义解码设置"},
                           {control::kSettingsTab, "系统设置"},     {control::kNewsTab, "最新消息"}};
    for (const auto& pg : pages1) {
        auto* w = Named(new QWidget, pg.name);
        decodeTabs_->addTab(w, U(pg.caption));
    }
    standardTab_ = decodeTabs_->widget(0);
    userDecodeTab_ = decodeTabs_->widget(1);
    airTab_ = decodeTabs_->widget(2);
    settingsTab_ = decodeTabs_->widget(4);
    BuildStandardTab(standardTab_);
    BuildUserDecodeTab(userDecodeTab_);
    BuildAirTab(airTab_);
    // The scheme editor page is not kept in a field; its controls are.
    BuildSchemeEditorTab(decodeTabs_->widget(3));
    BuildSettingsTab(settingsTab_);
    // TabSheet10 ("最新消息") is reserved for news and stays empty.

    listTabs_ = Named(new QTabWidget(central), control::kListTabs);
    // x 594 = 2 + 590 + 2, so the list tabs sit just right of the decode tabs, at the same height.
    listTabs_->setGeometry(594, 414, 182, 169);
    const Page pages2[] = {
        {control::kHistoryTab, "历史记录"}, {control::kFavouritesTab, "收藏夹"}, {control::kFileTab, "文件"}};
    for (const auto& pg : pages2) {
        auto* w = Named(new QWidget, pg.name);
        listTabs_->addTab(w, U(pg.caption));
    }
    BuildHistoryTab(listTabs_->widget(0));
    BuildFavouritesTab(listTabs_->widget(1));
    BuildFileTab(listTabs_->widget(2));

    // Must come before BuildAlternatives, which puts its submenu into channelMenu_ in front of
    // kLaneSeparator; both exist only after BuildMenus. settingsTab_ is set above for the same
    // reason.
    BuildMenus();
    BuildAlternatives(settingsTab_);
}

void MainWindow::BuildCaptionAndToolBar(QWidget* central) {
    auto* caption = new TCaptionBar(central);
    // The caption bar spans the full designed width and is drawn in place of the system title bar.
    caption->setGeometry(0, 0, 778, TCaptionBar::kHeight);
    caption->ApplyTexts(model_->Texts());
    captionBar_ = caption;

    auto* bar = Named(new QWidget(central), control::kToolBar);
    // The tool bar sits just under the caption bar at y 25 and is 30 high.
    bar->setGeometry(0, 25, 778, 30);
    int x = 4;
    // Returns the current x and then moves it on by w. Worked through: open is at 4, save at 32,
    // zoom in at 66, zoom out at 94, 1:1 at 122 and the zoom box at 152, with x left at 230.
    auto next = [&x](int w) {
        int at = x;
        x += w;
        return at;
    };
    openButton_ = Tool(bar, control::kOpenButton, "打开", U("开"), next(28), "open");
    saveButton_ = Tool(bar, control::kSaveButton, "存盘", U("存"), next(34), "save");
    zoomInButton_ = Tool(bar, control::kZoomInButton, "放大", U("+"), next(28), "zoom_in");
    zoomOutButton_ = Tool(bar, control::kZoomOutButton, "缩小", U("−"), next(28), "zoom_out");
    zoomNormalButton_ = Tool(bar, control::kZoomNormalButton, "原始大小", U("1:1"), next(30), "zoom_normal");
    zoomBox_ = Named(new QComboBox(bar), control::kZoomBox);
    zoomBox_->setToolTip(U("放大倍数"));
    // One item per zoom step, in step order, so the box's index is the step SelectZoom receives.
    for (int i = 0; i < kZoomSteps; ++i) zoomBox_->addItem(QString::fromStdString(ZoomItemText(i)));
    zoomBox_->setCurrentIndex(kDefaultZoom);
    // Takes a 78-wide slot but is only 72 wide, which leaves a gap before the next button.
    zoomBox_->setGeometry(next(78), 4, 72, 22);
    UseListPopup(zoomBox_);
    normalModeButton_ = Tool(bar, control::kNormalModeButton, "普通", U("普"), next(28), "mode_normal");
    measureModeButton_ = Tool(bar, control::kMeasureModeButton, "测量", U("测"), next(34), "mode_measure");
    // Checkable and auto-exclusive, so exactly one of the two stays checked. The view starts in
    // normal mode, and the handler reads only the measuring button.
    normalModeButton_->setCheckable(true);
    measureModeButton_->setCheckable(true);
    normalModeButton_->setAutoExclusive(true);
    measureModeButton_->setAutoExclusive(true);
    normalModeButton_->setChecked(true);
    bigDigitsButton_ = Tool(bar, control::kBigDigitsButton, "大字符显示", U("大"), next(34), "big_digits");
    // Starts with the "off" drawing; checkable so its checked state can match the sampler's.
    samplerLampButton_ = Tool(bar, control::kSamplerLampButton, "开关", U("&P"), next(34), "switch_off");
    samplerLampButton_->setCheckable(true);
    helpButton_ = Tool(bar, control::kHelpButton, "帮助", U("?"), next(28), "help");
    aboutButton_ = Tool(bar, control::kAboutButton, "关于", U("i"), next(34), "about");
    auto* language = Named(new PaintedCombo(bar), control::kLanguageBox);
    // The item order is the language index that the handlers store in the window settings and pass
    // to the voice prompter.
    language->addItems({U("简体中文"), U("繁体中文"), U("English")});
    MakeLanguageBox(language);
    languageBox_ = language;
    languageBox_->setGeometry(next(140), 4, 134, 22);
    // The measuring tools take three 28-wide slots, and x moves past them.
    BuildMeasuringTools(bar, next(3 * 28));  // main_window_tools.cpp
    // The tool bar's free end holds the markers' readout in the measuring mode (two lines at
    // the designed width, one where the window is wider).
    measureLabel_ = Named(new QLabel(bar), control::kMeasureLabel);
    // Fills the bar from the end of the measuring tools to 4 pixels short of the right edge.
    measureLabel_->setGeometry(x, 0, 778 - x - 4, 30);
    measureLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Hidden until the measuring mode shows it.
    measureLabel_->hide();
}

void MainWindow::BuildView(QWidget* central) {
    auto* panel = Named(new QWidget(central), control::kViewPanel);
    // 12 + 755 = 767 of the 778-wide client area.
    panel->setGeometry(12, 56, 755, 356);
    waveView_ = new WaveView(panel);
    waveView_->move(2, 2);
    viewScrollBar_ = Named(new QScrollBar(Qt::Horizontal, panel), control::kViewScrollBar);
    // Placed below the wave view inside the panel, as wide as the view.
    viewScrollBar_->setGeometry(2, 338, kViewWidth, 16);
    viewScrollBar_->setSingleStep(10);
    // A page is half the view's width; the range stays 0 to 0 until there is something to scroll.
    viewScrollBar_->setPageStep(kViewWidth / 2);
    viewScrollBar_->setRange(0, 0);
}

void MainWindow::BuildStandardTab(QWidget* page) {
    auto* g = Named(new TMyGroupBox(U("标准解码方案（彩电、VCD、DVD、卫星接收机、选台器、有线电视等）"), page),
                    control::kStandardGroup);
    g->setGeometry(4, 2, 576, 136);
    Label(g, control::kStandardRowLabel, "名称:", 8, 22);
    // Numbered from one. Its items are the protocol table's names in table order, so the box's
    // index is the table row that stdDecode receives.
    auto* std = Named(new TDecodeComboBox(ComboNumbering::FromOne, comboStrip_, g), control::kStandardRowBox);
    std->setGeometry(44, 18, 233, 20);
    for (const auto& name : FillProtocolList().names) std->addItem(QString::fromStdString(name));
    standardRowBox_ = std;
    autoStandardCheck_ = Check(g, control::kAutoStandardCheck, "全自动解码", 288, 21);
    Label(g, control::kStandardCoefficientLabel, "系数:", 410, 22);
    standardCoefficientBox_ = Edit(g, control::kStandardCoefficientBox, "", 448, 18, 60);
    Label(g, control::kStandardResultLabel, "结果:", 8, 46);
    standardResultList_ = Named(new QListWidget(g), control::kStandardResultList);
    standardResultList_->setGeometry(44, 44, 524, 86);
}

void MainWindow::BuildUserDecodeTab(QWidget* page) {
    auto* g = Named(new TMyGroupBox(U("自定义解码方案"), page), control::kUserGroup);
    g->setGeometry(4, 2, 576, 136);
    Label(g, control::kUserSchemeLabel, "名称:", 8, 22);
    // Its items are the schemes' names, kept in step by RefreshSchemeLists.
    auto* user = Named(new TDecodeComboBox(ComboNumbering::FromZero, comboStrip_, g), control::kUserSchemeBox);
    user->setGeometry(44, 18, 233, 20);
    userSchemeBox_ = user;
    autoUserCheck_ = Check(g, control::kAutoUserCheck, "全自动解码", 288, 21);
    Label(g, control::kUserCoefficientLabel, "系数:", 410, 22);
    userCoefficientBox_ = Edit(g, control::kUserCoefficientBox, "", 448, 18, 60);
    Label(g, control::kUserResultLabel, "结果:", 8, 46);
    userResultList_ = Named(new QListWidget(g), control::kUserResultList);
    userResultList_->setGeometry(44, 44, 524, 86);
}

void MainWindow::BuildAirTab(QWidget* page) {
    auto* g = Named(new TMyGroupBox(U("空调遥控器解码方案"), page), control::kAirGroup);
    g->setGeometry(4, 2, 576, 136);
    Label(g, control::kAirRowLabel, "名称:", 8, 22);
    auto* air = Named(new TDecodeComboBox(ComboNumbering::FromOne, comboStrip_, g), control::kAirRowBox);
    air->setGeometry(44, 18, 233, 20);
    // Rows are numbered from 1 to kAirRowCount inclusive, so the first item's index 0 is air row
    // 1.
    for (int row = 1; row <= kAirRowCount; ++row) air->addItem(QString::fromStdString(std::string(AirRowName(row))));
    airRowBox_ = air;
    autoAirCheck_ = Check(g, control::kAutoAirCheck, "全自动解码", 288, 21);
    Label(g, control::kAirCoefficientLabel, "系数:", 410, 22);
    airCoefficientBox_ = Edit(g, control::kAirCoefficientBox, "", 448, 18, 60);
    Label(g, control::kAirResultLabel, "结果:", 8, 46);
    // Seven rows of six cells: three name/value pairs per row.
    airGrid_ = Named(new QTableWidget(7, 6, g), control::kAirGrid);
    // Sized to the default sections plus a border, 6 × 72 + 2 = 434 wide and 7 × 12 + 2 + 6 = 92
    // high, so every cell shows with both scroll bars off.
    airGrid_->setGeometry(44, 44, 6 * 72 + 2, 7 * 12 + 2 + 6);
    airGrid_->horizontalHeader()->hide();
    airGrid_->verticalHeader()->hide();
    // Lowered so that 12-pixel rows stay possible.
    airGrid_->horizontalHeader()->setMinimumSectionSize(8);
    airGrid_->verticalHeader()->setMinimumSectionSize(8);
    airGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    airGrid_->horizontalHeader()->setDefaultSectionSize(72);
    airGrid_->verticalHeader()->setDefaultSectionSize(12);
    airGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    airGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Read-only; the values are written only by code.
    airGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont f = airGrid_->font();
    f.setPixelSize(11);
    airGrid_->setFont(f);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem;
            // Names (even columns) right-aligned in black against their values (odd) in red.
            item->setTextAlignment((c % 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
            // Shown in the file's own comment above: black names in even columns, red values in
            // odd ones.
            item->setForeground(c % 2 ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
            // The top row is drawn in the button colour and is enabled only, so it can't be
            // selected.
            if (r == 0) {
                item->setBackground(palette().color(QPalette::Button));
                item->setFlags(Qt::ItemIsEnabled);
            }
            airGrid_->setItem(r, c, item);
        }
}

void MainWindow::BuildSchemeEditorTab(QWidget* page) {
    schemeList_ = Named(new QListWidget(page), control::kSchemeList);
    schemeList_->setGeometry(64, 16, 137, 121);
    addSchemeButton_ = Flat(page, control::kAddSchemeButton, "添加", 8, 16, 49);
    deleteSchemeButton_ = Flat(page, control::kDeleteSchemeButton, "删除", 8, 40, 49);
    checkAllSchemesButton_ = Flat(page, control::kCheckAllSchemesButton, "全打钩", 8, 64, 49);
    uncheckAllSchemesButton_ = Flat(page, control::kUncheckAllSchemesButton, "全取消", 8, 88, 49);
    Label(page, control::kSchemeNameLabel, "方案名称：", 208, 12);
    auto box = [this, page](const char* name, SchemeField field, int x, int y, int w) {
        // Stores each box at its SchemeField's position, so schemeFieldBoxes_ is indexed by the
        // field rather than by the order of the calls.
        schemeFieldBoxes_[std::size_t(field)] = Edit(page, name, "", x, y, w);
    };
    box(control::kSchemeNameBox, SchemeField::Name, 272, 8, 129);
    lsbFirstCheck_ = Check(page, control::kLsbFirstCheck, "低位在前", 412, 0, 90);
    ignoreErrorBitsCheck_ = Check(page, control::kIgnoreErrorBitsCheck, "忽略错误位", 412, 16, 100);
    Label(page, control::kFirstLevelLabel, "低电平us", 272, 34);
    Label(page, control::kSecondLevelLabel, "高电平us", 344, 34);
    Label(page, control::kToleranceLabel, "正负误差us", 416, 34);
    Label(page, control::kLeadLabel, "引导脉冲：", 208, 52);
    Label(page, control::kZeroLabel, "逻 辑 0：", 208, 76);
    Label(page, control::kOneLabel, "逻 辑 1：", 208, 100);
    box(control::kLeadFirstBox, SchemeField::LeadFirst, 272, 48, 57);
    box(control::kLeadSecondBox, SchemeField::LeadSecond, 344, 48, 57);
    box(control::kLeadToleranceBox, SchemeField::LeadTolerance, 416, 48, 57);
    box(control::kZeroFirstBox, SchemeField::ZeroFirst, 272, 72, 57);
    box(control::kZeroSecondBox, SchemeField::ZeroSecond, 344, 72, 57);
    box(control::kBitToleranceBox, SchemeField::BitTolerance, 416, 72, 57);
    box(control::kOneFirstBox, SchemeField::OneFirst, 272, 96, 57);
    box(control::kOneSecondBox, SchemeField::OneSecond, 344, 96, 57);
    // Starts empty; it gets its text later.
    fieldCountLabel_ = Label(page, control::kFieldCountLabel, "", 416, 100);
    Label(page, control::kSplitLabel, "划分方式：", 208, 124);
    box(control::kSplitBox, SchemeField::Split, 272, 120, 233);
}

void MainWindow::BuildSettingsTab(QWidget* page) {
    Label(page, control::kPortLabel, "端口：", 8, 10);
    portBox_ = Named(new QComboBox(page), control::kPortBox);
    portBox_->setGeometry(96, 6, 80, 22);
    UseListPopup(portBox_);
    // Items COM1 to COM kPortCount, in order.
    for (int i = 1; i <= kPortCount; ++i) portBox_->addItem(QString("COM%1").arg(i));
    Label(page, control::kCutoffLabel, "切 断  时 间：", 8, 36);
    cutoffBox_ = Edit(page, control::kCutoffBox, "", 96, 32, 56);
    Label(page, control::kCutoffUnitLabel, "ms", 156, 36);
    Label(page, control::kAverageToleranceLabel, "平均处理误差：", 8, 62);
    averageToleranceBox_ = Edit(page, control::kAverageToleranceBox, "", 96, 58, 56);
    Label(page, control::kAverageToleranceUnitLabel, "us", 156, 62);
    Label(page, control::kStandardToleranceLabel, "标准解码误差：", 8, 88);
    standardToleranceBox_ = Edit(page, control::kStandardToleranceBox, "", 96, 84, 56);
    // Disabled from the start; it still receives text through the bound handler.
    standardToleranceBox_->setEnabled(false);
    Label(page, control::kStandardToleranceUnitLabel, "us", 156, 88);
    voicePromptCheck_ = Check(page, control::kVoicePromptCheck, "声音提示", 8, 112, 80);
    codeAnalysisCheck_ = Check(page, control::kCodeAnalysisCheck, "编码分析", 92, 112, 80);
    invertCheck_ = Check(page, control::kInvertCheck, "波形翻转显示    ", 8, 128, 140);

    auto* gb = Named(new TMyGroupBox(U("采样器工作模式"), page), control::kBoardModeGroup);
    gb->setGeometry(184, 2, 150, 94);
    boardModeGroup_ = gb;
    const char* radios[] = {"38K远距离方式", "非38K近距离方式", "无载波接收方式", "载波测试"};
    for (int i = 0; i < 4; ++i) {
        auto* r = Named(new TMyRadioBox(U(radios[i]), gb), control::kBoardModeRadios[i]);
        r->setGeometry(10, 18 + 18 * i, 132, 16);
        // Tag holds the radio's position (0 to 3), which the click handler stores as boardMode.
        r->setProperty("Tag", i);
        boardModeButtons_[size_t(i)] = r;
    }
    selfTestButton_ = Flat(page, control::kSelfTestButton, "自测", 184, 100, 60);
    updateSamplerButton_ = Flat(page, control::kUpdateSamplerButton, "更新采样器设置", 184, 122, 110);

    auto* scope = Named(new TMyGroupBox(U("示波窗口"), page), control::kViewColoursGroup);
    scope->setGeometry(340, 2, 242, 138);

    // In the order of the settings keys: BGColor, GridColor, WaveColor, FontColor, RulerColor,
    // ABColor, KeywordColor, HintColor.
    const char* const colourTexts[] = {
        "背景颜色:", "网格颜色:", "波形颜色:", "字体颜色:", "标尺颜色:", "AB线颜色:", "关键字色:", "提示框色:"};
    for (int i = 0; i < 8; ++i) {
        // Two columns of four. Worked through: i = 5 gives column 1, row 1, so the label is at
        // (126, 52) and its box at (188, 48).
        int col = i / 4, row = i % 4;
        int x = 8 + col * 118, y = 20 + row * 28;
        Label(scope, control::kColourLabels[i], colourTexts[i], x, y + 4);
        auto* c = Named(new PaintedCombo(scope), control::kColourBoxes[i]);
        c->setGeometry(x + 62, y, 48, 22);
        for (int k = 0; k < kPaletteSize; ++k)
            c->addItem(QString::fromLatin1(kPaletteNames[size_t(k)]), QVariant::fromValue(kPalette[size_t(k)]));
        c->SetItemPaint(
            [c](QPainter& p, const QRect& r, int idx) {
                uint32_t v = c->itemData(idx).toUInt();
                // Fills the item's rectangle, inset by 2 pixels on each side, with the colour
                // taken apart by RedOf, GreenOf and BlueOf.
                p.fillRect(r.adjusted(2, 2, -2, -2), QColor(RedOf(v), GreenOf(v), BlueOf(v)));
            },
            16);
        colourBoxes_[size_t(i)] = c;
    }
}

void MainWindow::BuildHistoryTab(QWidget* page) {
    historyList_ = Named(new QListWidget(page), control::kHistoryList);
    historyList_->setGeometry(0, 0, 177, 116);
    historyList_->setItemDelegate(new PaintedItemDelegate(
        [this](QPainter& p, const QRect& r, int i) {
            // Rows outside the library's history draw nothing, so a list row count that is out of
            // step with the library does no harm.
            if (i < 0 || size_t(i) >= model_->GetLibrary().History().Count()) return;
            // The library's selected entry is drawn with the blue strip and every other entry with
            // the plain one; the item handlers repaint the viewport after each selection.
            PaintListStripItem(p, r, i == model_->GetLibrary().SelectedHistory() ? selectedListStrip_ : listStrip_,
                               QString::fromStdString(
                                   historyLabels_.EntryText(size_t(i), model_->GetLibrary().History().At(size_t(i)))));
        },
        kListStripItemHeight, historyList_));
    clearHistoryButton_ = Flat(page, control::kClearHistoryButton, "全部删除", 2, 118, 80);
}

void MainWindow::BuildFavouritesTab(QWidget* page) {
    favouritesList_ = Named(new QListWidget(page), control::kFavouritesList);
    favouritesList_->setGeometry(0, 0, 177, 116);
    // Accepts drops only, both on the list and on its viewport. The window filters the viewport's
    // events, so it handles the drops itself.
    favouritesList_->setAcceptDrops(true);
    favouritesList_->setDragDropMode(QAbstractItemView::DropOnly);
    favouritesList_->viewport()->setAcceptDrops(true);
    favouritesList_->viewport()->installEventFilter(this);
    favouritesList_->setItemDelegate(new PaintedItemDelegate(
        [this](QPainter& p, const QRect& r, int i) {
            // Same bounds check as the history list, against the favourites count.
            if (i < 0 || size_t(i) >= model_->GetLibrary().Favourites().Count()) return;
            PaintListStripItem(
                p, r, i == model_->GetLibrary().SelectedFavourite() ? selectedListStrip_ : listStrip_,
                QString::fromStdString(FavouriteItemText(size_t(i), model_->GetLibrary().Favourites().At(size_t(i)))));
        },
        kListStripItemHeight, favouritesList_));
    renameFavouriteButton_ = Flat(page, control::kRenameFavouriteButton, "编辑", 2, 118, 40);
    deleteFavouriteButton_ = Flat(page, control::kDeleteFavouriteButton, "删除", 46, 118, 40);
    clearFavouritesButton_ = Flat(page, control::kClearFavouritesButton, "全部删除", 90, 118, 70);

    // The list's menu. Undo also answers Ctrl+Z while the favourites page shows (a focused
    // edit box keeps Ctrl+Z for its own text).
    favouritesList_->setContextMenuPolicy(Qt::CustomContextMenu);
    favouritesMenu_ = Named(new QMenu(this), control::kFavouritesMenu);
    renameFavouriteItem_ = Item(favouritesMenu_, control::kRenameFavouriteItem, "编辑(&E)");
    deleteFavouriteItem_ = Item(favouritesMenu_, control::kDeleteFavouriteItem, "删除(&D)");
    Separator(favouritesMenu_, control::kFavouritesSeparator);
    undoDeleteItem_ = Item(favouritesMenu_, control::kUndoDeleteItem, "撤销删除(&U)");
    // Starts disabled and is added to the page, so Ctrl+Z reaches it only while the page shows and
    // the item is enabled; the menu handler enables it from the session's state.
    undoDeleteItem_->setShortcut(QKeySequence::Undo);
    undoDeleteItem_->setShortcutContext(Qt::WindowShortcut);
    undoDeleteItem_->setEnabled(false);
    page->addAction(undoDeleteItem_);
}

void MainWindow::BuildFileTab(QWidget* page) {
    // When USER is unset, an empty name is passed instead of a null pointer.
    const char* user = std::getenv("USER");
    fileTab_ = new FileTab(ListPlaces(QDir::homePath().toStdString(), model_->DataDir(), user ? user : ""),
                           model_->Texts(), page);
    fileTab_->setGeometry(0, 0, 177, 141);
}

void MainWindow::BuildMenus() {
    channelMenu_ = Named(new QMenu(this), control::kChannelMenu);
    channelMenuTitle_ = Item(channelMenu_, control::kChannelMenuTitle, "Caption");
    // A disabled first item that acts as a title, not a command.
    channelMenuTitle_->setEnabled(false);
    Separator(channelMenu_, control::kTitleSeparator);
    // By SourceMode value.
    const char* const modeCaptions[] = {"无效", "采样器", "历史记录", "文件(&F)", "收藏夹(&L)", "滚动(&R)"};
    // The group makes the mode items mutually exclusive: checking one unchecks the rest.
    auto* group = new QActionGroup(channelMenu_);
    for (std::size_t mode = 0; mode < modeItems_.size(); ++mode) {
        auto* a = Item(channelMenu_, control::kModeItems[mode], modeCaptions[mode]);
        a->setCheckable(true);
        // Tag holds the SourceMode value the item stands for.
        a->setProperty("Tag", int(mode));
        group->addAction(a);
        modeItems_[mode] = a;
    }
    Separator(channelMenu_, control::kModeSeparator);
    showAverageItem_ = Item(channelMenu_, control::kShowAverageItem, "显示平均值");
    showAverageItem_->setCheckable(true);
    addToFavouritesItem_ = Item(channelMenu_, control::kAddToFavouritesItem, "添加到收藏夹(&A)");
    clearLaneItem_ = Item(channelMenu_, control::kClearLaneItem, "清除(&C)");
    clearAllLanesItem_ = Item(channelMenu_, control::kClearAllLanesItem, "全部清除");
    refreshLanesItem_ = Item(channelMenu_, control::kRefreshLanesItem, "刷新(&E)");
    // BuildAlternatives puts the "also decodes as" submenu just in front of this separator.
    Separator(channelMenu_, control::kLaneSeparator);
    // The picture items are not kept in fields; ConnectHandlers finds them by name.
    Item(channelMenu_, control::kSaveBmpItem, "当前波形窗存为BMP图象(&S)");
    Item(channelMenu_, control::kSaveJpegItem, "当前波形窗存为JPEG图象");
    Item(channelMenu_, control::kSavePngItem, "当前波形窗存为PNG图象");
    Separator(channelMenu_, control::kPictureSeparator);

    openMenu_ = Named(new QMenu(this), control::kOpenMenu);
    const char* const open[] = {"打开到通道&1", "打开到通道&2", "打开到通道&3", "打开到通道&4"};
    // Tag holds the lane index, 0 to 3.
    for (int i = 0; i < 4; ++i) Item(openMenu_, control::kOpenItems[i], open[i])->setProperty("Tag", i);
    saveMenu_ = Named(new QMenu(this), control::kSaveMenu);
    const char* const save[] = {"保存通道&1", "保存通道&2", "保存通道&3", "保存通道&4"};
    for (int i = 0; i < 4; ++i) Item(saveMenu_, control::kSaveItems[i], save[i])->setProperty("Tag", i);
    helpMenu_ = Named(new QMenu(this), control::kHelpMenu);
    Item(helpMenu_, control::kHelpItem, "使用帮助(&H)");
    Separator(helpMenu_, control::kHelpSeparator);
    Item(helpMenu_, control::kAboutItem, "关于Vireo(&A)");
    Item(helpMenu_, control::kWebSiteItem, "访问作者的网站");
    Item(helpMenu_, control::kSupportItem, "技术支持");

    resultMenu_ = Named(new QMenu(this), control::kResultMenu);
    copyAllItem_ = Item(resultMenu_, control::kCopyAllItem, "复制全部(&A)");
    copyLastLineItem_ = Item(resultMenu_, control::kCopyLastLineItem, "复制最后一行(&C)");
    Separator(resultMenu_, control::kResultSeparator);
    clearResultsItem_ = Item(resultMenu_, control::kClearResultsItem, "清除");

    for (QListWidget* list : {standardResultList_, userResultList_}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        list->setItemDelegate(new PaintedItemDelegate(
            [this, list](QPainter& p, const QRect& r, int i) {
                // Each line is painted with the line before it and the error text, and indexes
                // past the list's end get an empty string. The row height is the larger of the
                // fixed item height and the font's height, so text is never clipped.
                int n = list->count();
                QString line = i < n ? list->item(i)->text() : QString();
                QString prev = i > 0 && i - 1 < n ? list->item(i - 1)->text() : QString();
                PaintResultItem(p, r, i, n, line, prev, QString::fromStdString(model_->Texts().Error()));
            },
            std::max(kResultItemHeight, list->fontMetrics().height()), list));
    }
}

}  // namespace vireo
