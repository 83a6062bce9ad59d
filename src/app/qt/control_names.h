// The object names of the main window's controls, in one table. They are keys, not names for
// readers: the language file gives each control its caption and hint by this name, ir.ini keeps
// the options under several of them, and tests find controls by them. So they never change,
// while the C++ members and handlers that hold these controls are named by what they are. The
// builder (main_window_build.cpp) names every control from here.
#pragma once

namespace vireo::control {

// ---- the window and its frame
inline constexpr char kWindow[] = "fmMain";
inline constexpr char kClientArea[] = "fmMainClient";
inline constexpr char kToolBar[] = "ToolBar1";
inline constexpr char kViewPanel[] = "Panel2";
inline constexpr char kWaveView[] = "Image1";
inline constexpr char kViewScrollBar[] = "ScrollBar1";
inline constexpr char kDecodeTabs[] = "PageControl1";
inline constexpr char kListTabs[] = "PageControl2";

// ---- the tool bar
inline constexpr char kOpenButton[] = "ToolButton11";
inline constexpr char kSaveButton[] = "ToolButton2";
inline constexpr char kZoomInButton[] = "ToolButton3";
inline constexpr char kZoomOutButton[] = "ToolButton4";
inline constexpr char kZoomNormalButton[] = "ToolButton5";
inline constexpr char kZoomBox[] = "cmbZoom";
inline constexpr char kNormalModeButton[] = "tbNormal";
inline constexpr char kMeasureModeButton[] = "tbTest";
inline constexpr char kBigDigitsButton[] = "ToolButton7";
inline constexpr char kSamplerLampButton[] = "ToolButton10";
inline constexpr char kHelpButton[] = "ToolButton12";
inline constexpr char kAboutButton[] = "ToolButton6";
inline constexpr char kLanguageBox[] = "cmbLanguage";
inline constexpr char kMeasureLabel[] = "lbMeasure";
// The measuring tools: zoom to fit, the overview strip's switch, the decoded-field bands' switch.
inline constexpr char kZoomFitButton[] = "ZoomFitButton";
inline constexpr char kOverviewButton[] = "OverviewButton";
inline constexpr char kFieldBandsButton[] = "FieldBandsButton";
// Under and over the view: the overview strip, the A-B measurement panel and its table.
inline constexpr char kOverviewStrip[] = "OverviewStrip";
inline constexpr char kMeasurePanel[] = "MeasureWindow";
inline constexpr char kMeasureGrid[] = "MeasurementGrid";

// ---- the decoding tabs, in tab order
inline constexpr char kStandardTab[] = "TabSheet1";
inline constexpr char kUserDecodeTab[] = "TabSheet8";
inline constexpr char kAirTab[] = "TabSheet9";
inline constexpr char kSchemeEditorTab[] = "TabSheet3";
inline constexpr char kSettingsTab[] = "TabSheet2";
inline constexpr char kNewsTab[] = "TabSheet10";

// standard decoding
inline constexpr char kStandardGroup[] = "GroupBox1";
inline constexpr char kStandardRowLabel[] = "Label4";
inline constexpr char kStandardRowBox[] = "StdDecodeCmb";
inline constexpr char kAutoStandardCheck[] = "CheckBox1";
inline constexpr char kStandardCoefficientLabel[] = "Label2";
inline constexpr char kStandardCoefficientBox[] = "Edit2";
inline constexpr char kStandardResultLabel[] = "Label3";
inline constexpr char kStandardResultList[] = "ListBox2";
// user-scheme decoding
inline constexpr char kUserGroup[] = "GroupBox2";
inline constexpr char kUserSchemeLabel[] = "Label5";
inline constexpr char kUserSchemeBox[] = "cmbUserDefDecode";
inline constexpr char kAutoUserCheck[] = "CheckBox2";
inline constexpr char kUserCoefficientLabel[] = "Label6";
inline constexpr char kUserCoefficientBox[] = "Edit4";
inline constexpr char kUserResultLabel[] = "Label7";
inline constexpr char kUserResultList[] = "ListBox1";
// air-conditioner decoding
inline constexpr char kAirGroup[] = "GroupBox4";
inline constexpr char kAirRowLabel[] = "Label37";
inline constexpr char kAirRowBox[] = "AirDecodeCmb";
inline constexpr char kAutoAirCheck[] = "CheckBox6";
inline constexpr char kAirCoefficientLabel[] = "Label38";
inline constexpr char kAirCoefficientBox[] = "Edit3";
inline constexpr char kAirResultLabel[] = "Label39";
inline constexpr char kAirGrid[] = "StringGrid1";
// the scheme editor
inline constexpr char kSchemeList[] = "lbUserDefDecode";
inline constexpr char kAddSchemeButton[] = "FlatSpeedButton3";
inline constexpr char kDeleteSchemeButton[] = "FlatSpeedButton4";
inline constexpr char kCheckAllSchemesButton[] = "FlatSpeedButton5";
inline constexpr char kUncheckAllSchemesButton[] = "FlatSpeedButton6";
inline constexpr char kSchemeNameLabel[] = "Label24";
inline constexpr char kSchemeNameBox[] = "Edit14";
inline constexpr char kLsbFirstCheck[] = "CheckBox3";
inline constexpr char kIgnoreErrorBitsCheck[] = "CheckBox4";
inline constexpr char kFirstLevelLabel[] = "Label18";
inline constexpr char kSecondLevelLabel[] = "Label19";
inline constexpr char kToleranceLabel[] = "Label20";
inline constexpr char kLeadLabel[] = "Label21";
inline constexpr char kZeroLabel[] = "Label22";
inline constexpr char kOneLabel[] = "Label23";
inline constexpr char kLeadFirstBox[] = "Edit9";
inline constexpr char kLeadSecondBox[] = "Edit10";
inline constexpr char kLeadToleranceBox[] = "Edit11";
inline constexpr char kZeroFirstBox[] = "Edit12";
inline constexpr char kZeroSecondBox[] = "Edit13";
inline constexpr char kBitToleranceBox[] = "Edit17";
inline constexpr char kOneFirstBox[] = "Edit15";
inline constexpr char kOneSecondBox[] = "Edit16";
inline constexpr char kFieldCountLabel[] = "MyLabel1";
inline constexpr char kSplitLabel[] = "Label26";
inline constexpr char kSplitBox[] = "Edit18";
// the settings
inline constexpr char kPortLabel[] = "Label8";
inline constexpr char kPortBox[] = "cmbPort";
inline constexpr char kCutoffLabel[] = "Label9";
inline constexpr char kCutoffBox[] = "Edit6";
inline constexpr char kCutoffUnitLabel[] = "Label32";
inline constexpr char kAverageToleranceLabel[] = "Label15";
inline constexpr char kAverageToleranceBox[] = "Edit7";
inline constexpr char kAverageToleranceUnitLabel[] = "Label33";
inline constexpr char kStandardToleranceLabel[] = "Label16";
inline constexpr char kStandardToleranceBox[] = "Edit8";
inline constexpr char kStandardToleranceUnitLabel[] = "Label34";
inline constexpr char kVoicePromptCheck[] = "CheckBox5";
inline constexpr char kCodeAnalysisCheck[] = "MyCheckBox1";
inline constexpr char kInvertCheck[] = "Invert";
inline constexpr char kBoardModeGroup[] = "gbBoardMode";
inline constexpr const char* kBoardModeRadios[] = {"MyRadioBox1", "MyRadioBox2", "MyRadioBox3", "MyRadioBox4"};
inline constexpr char kSelfTestButton[] = "FlatSpeedButton2";
inline constexpr char kUpdateSamplerButton[] = "FlatSpeedButton1";
inline constexpr char kReceiverCompensationCheck[] = "ReceiverCompensation";
inline constexpr char kViewColoursGroup[] = "GroupBox3";
// The colour boxes and their labels, in the order of the settings' colour keys.
inline constexpr const char* kColourBoxes[] = {"cmbBGColor",    "cmbGridColor", "cmbWaveColor",    "cmbFontColor",
                                               "cmbRulerColor", "cmbABColor",   "cmbKeywordColor", "cmbHintColor"};
inline constexpr const char* kColourLabels[] = {"Label10", "Label11", "Label13", "Label12",
                                                "Label14", "Label17", "Label35", "Label36"};

// ---- the list tabs, in tab order
inline constexpr char kHistoryTab[] = "TabSheet5";
inline constexpr char kFavouritesTab[] = "TabSheet7";
inline constexpr char kFileTab[] = "TabSheet6";
inline constexpr char kHistoryList[] = "lbHistory";
inline constexpr char kClearHistoryButton[] = "FlatSpeedButton7";
inline constexpr char kFavouritesList[] = "lbLib";
inline constexpr char kRenameFavouriteButton[] = "FlatSpeedButton8";
inline constexpr char kDeleteFavouriteButton[] = "FlatSpeedButton9";
inline constexpr char kClearFavouritesButton[] = "FlatSpeedButton10";
// the file tab (file_tab.h)
inline constexpr char kPlacesBox[] = "DriveComboBox1";
inline constexpr char kFolderTree[] = "DirectoryListBox1";
inline constexpr char kFolderLabel[] = "Label1";
inline constexpr char kFileList[] = "FileListBox1";

// ---- menus
// the channel menu (a right click on a lane)
inline constexpr char kChannelMenu[] = "PopupMenu1";
inline constexpr char kChannelMenuTitle[] = "Caption1";
// The lane's source modes, by SourceMode value.
inline constexpr const char* kModeItems[] = {"N5", "N6", "N10", "N7", "N8", "N9"};
inline constexpr char kShowAverageItem[] = "N13";
inline constexpr char kAddToFavouritesItem[] = "N12";
inline constexpr char kClearLaneItem[] = "C1";
inline constexpr char kClearAllLanesItem[] = "N26";
inline constexpr char kRefreshLanesItem[] = "N24";
inline constexpr char kSaveBmpItem[] = "BMP1";
inline constexpr char kSaveJpegItem[] = "BMPS1";
inline constexpr char kSavePngItem[] = "PNG1";
inline constexpr char kAlsoDecodesMenu[] = "AlsoDecodesAs";
inline constexpr char kAnalyseItem[] = "AnalyseLane";
inline constexpr char kCompareItem[] = "CompareLanes";
inline constexpr char kCopyAsMenu[] = "CopyAs";
inline constexpr char kCopyAsItem[] = "CopyAsItem";
inline constexpr char kExportItem[] = "ExportSignal";
inline constexpr char kPasteItem[] = "PasteSignal";
inline constexpr char kTitleSeparator[] = "N3";
inline constexpr char kModeSeparator[] = "N11";
inline constexpr char kLaneSeparator[] = "N25";
inline constexpr char kPictureSeparator[] = "N4";
inline constexpr char kFormatSeparator[] = "N40";
// the open and save drop-downs of the tool bar, one item per lane
inline constexpr char kOpenMenu[] = "PopupMenu2";
inline constexpr const char* kOpenItems[] = {"N14", "N15", "N16", "N17"};
inline constexpr char kSaveMenu[] = "PopupMenu3";
inline constexpr const char* kSaveItems[] = {"N18", "N21", "N31", "N41"};
// the help drop-down
inline constexpr char kHelpMenu[] = "PopupMenu4";
inline constexpr char kHelpItem[] = "N1";
inline constexpr char kHelpSeparator[] = "N19";
inline constexpr char kAboutItem[] = "N23";
inline constexpr char kWebSiteItem[] = "N20";
inline constexpr char kSupportItem[] = "N22";
// the result lists' menu
inline constexpr char kResultMenu[] = "PopupMenu5";
inline constexpr char kCopyAllItem[] = "N28";
inline constexpr char kCopyLastLineItem[] = "N27";
inline constexpr char kResultSeparator[] = "N30";
inline constexpr char kClearResultsItem[] = "N33";
// the favourites list's menu
inline constexpr char kFavouritesMenu[] = "PopupMenu6";
inline constexpr char kRenameFavouriteItem[] = "LibRename";
inline constexpr char kDeleteFavouriteItem[] = "LibDelete";
inline constexpr char kFavouritesSeparator[] = "LibSeparator";
inline constexpr char kUndoDeleteItem[] = "LibUndo";

// ---- dialogs
inline constexpr char kOpenDialog[] = "OpenDialog1";
inline constexpr char kSaveDialog[] = "SaveDialog1";
inline constexpr char kSaveBmpDialog[] = "SavePictureDialog1";
inline constexpr char kSaveJpegDialog[] = "SavePictureDialog2";
inline constexpr char kSavePngDialog[] = "SavePictureDialog3";
inline constexpr char kExportDialog[] = "ExportSignalDialog";
inline constexpr char kBigDigitWindow[] = "fmShow";
inline constexpr char kRenameDialog[] = "fmEdit";
inline constexpr char kRenameLabel[] = "Label1";

}  // namespace vireo::control
