/*
 * Builds the form for extended drainage data and moves its contents between widgets, text file and
 * graphs. The constructor nests four notebooks; the option boxes for the surface water system, the
 * secondary level and the discharge relation decide which parts show, which tables readKeys takes
 * and which checkRanges tests. writeFile puts out every section whatever the options are, so
 * readKeys has to jump over what the options exclude. Many bounds shift with the altitude of the
 * control unit, which altcu reads afresh from its edit at each use. Table rows hold data from row
 * 1 on, and the two spin boxes size two of the tables.
 */
#include "soileditors/formdre.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/widgets.h"
#include "shell/dialogs.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "soileditors/drainagetables.h"
#include "soileditors/keyvalues.h"

namespace vadogui {

namespace {

// The strings that fit the general editor to this file type. A free function, because its result
// is an argument of the base class constructor, which runs before any member of TfrmDRE exists.
EditorKind dreKind() {
  EditorKind k;
  k.kind = QStringLiteral("Extended drainage data");
  k.openFilter = QStringLiteral("DRE files (*.DRE)|*.DRE");
  k.saveFilter = QStringLiteral("DRE files (*.DRE) | *.DRE");
  k.defaultExtension = QStringLiteral("DRE");
  k.missingFileText = QStringLiteral(" File does not exist");
  k.backupExtension = QStringLiteral(".~DE");
  k.helpFile = QStringLiteral("DRE.RTF");
  k.readerPrefix = QStringLiteral("ReadDREfile - ");
  k.contentsLine = QStringLiteral("* Contents: VADO 2.0 - extended drainage data ");
  k.starRule = 80;
  k.notebookName = QStringLiteral("TabbedNotebook1");
  k.helpMemoName = QStringLiteral("helpmemo");
  return k;
}

// The order of the names is the column order of the grid, and other code counts on it by number:
// CheckEXPO takes Zbotdr from column 3 (counted from 0), and CheckDRCHAR and writeFile hold one
// bound pair and one width for each of the 11 columns. A column added or moved here has to change
// there too.
const QStringList DRCHARHeadings = {"Level",  "Swdtyp", "L",      "Zbotdr", "Gwlinf", "Rdrain",
                                    "Rinfi",  "Rentry", "Rexit",  "Widthr", "Taludr"};
// Day, month and level stand in columns 0, 1 and 2 in both level tables, which lets fillLevelGraph
// serve the two of them.
const QStringList WLPHeadings = {"dd", "mm", "WLP [cm]"};
const QStringList WLSHeadings = {"dd", "mm", "WLS"};
// SWMAN must stay at index 3: readKeys looks at that item of each row to learn whether a period
// has an automatic weir.
const QStringList MANHeadings = {"IMPER", "dd", "mm", "SWMAN", "WSCAP", "WLDIP", "INTWL"};
const QStringList EXPOHeadings = {"IMPER", "HBWEIR", "ALPHAW", "BETAW"};
const QStringList SWQHR2Headings = {"IMPER", "ITAB", "HTAB", "QTAB"};
const QStringList DROPRHeadings = {"IMPER", "DROPR", "HDEPTH"};
const QStringList WLSMANHeadings = {"IMP.", "IPH.", "WLSMAN", "GWLCRIT", "HCRIT", "VCRIT"};

// Makes a table whose rows and columns are fixed by the caller; the headings are not set here but
// come with the Clear handlers. The hint lists the allowed ranges in column order, as text for the
// user only: the bounds that are enforced stand in the Check methods, so a changed range needs
// both places.
QTableWidget* makeGrid(QWidget* parent, const char* name, int rows, int cols, const QString& hint) {
  auto* g = new QTableWidget(rows, cols, parent);
  g->setObjectName(QLatin1String(name));
  g->verticalHeader()->setVisible(false);
  g->setToolTip(hint);
  return g;
}

// The order of the items carries meaning: the value in the file is the item index plus 1, so the
// first item is written as 1. Inserting an item in the middle would give existing files another
// meaning.
QComboBox* makeCombo(QWidget* parent, const char* name, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  c->addItems(items);
  return c;
}

// The text of an edit as typed, set to the right in 8 positions so that the remarks behind the
// values line up: "0.5" gets five blanks in front. The number is not converted or rounded on its
// way to the file.
QString v8(const QLineEdit* e) { return padLeft(e->text(), 8); }

}  // namespace

// Builds the pages from the outside in, then connects the signals, then registers the edits and
// grids. The tab numbers used by the option handlers and by checkRanges follow from the order of
// the addTab calls, so a page put in between shifts them.
TfrmDRE::TfrmDRE(QWidget* parent) : EditorForm(dreKind(), parent) {
  setObjectName(QStringLiteral("frmDRE"));
  // A second name for the notebook of the base class, not another widget.
  TabbedNotebook1 = TabbedNotebook;
  ExitBtn->setText(QStringLiteral("&Exit"));

  // Page "Drainage characteristics".
  auto* page1 = new QWidget;
  auto* page1Layout = new QVBoxLayout(page1);
  auto* top = new QHBoxLayout;
  auto* runoff = new QGroupBox(QStringLiteral("Surface runoff"), page1);
  auto* runoffForm = new QFormLayout(runoff);
  RSROEdit = makeEdit(runoff, runoffForm, "RSROEdit", QStringLiteral("Drainage resistance of surface runoff [d]"),
                      QStringLiteral("0.001..1.0"));
  auto* altitude = new QGroupBox(QStringLiteral("Relative altitude"), page1);
  auto* altitudeForm = new QFormLayout(altitude);
  ALTCUEdit = makeEdit(altitude, altitudeForm, "ALTCUEdit",
                       QStringLiteral("Altitude of the control unit relative to reference level  (Altcu, [cm])"),
                       QStringLiteral("-300000.0..300000.0"));
  top->addWidget(runoff, 1);
  top->addWidget(altitude, 1);
  page1Layout->addLayout(top);
  auto* subsoil = new QGroupBox(QStringLiteral("Subsoil drainage"), page1);
  auto* subsoilLayout = new QVBoxLayout(subsoil);
  auto* levelsForm = new QFormLayout;
  NRLEVSSpinEdit = new QSpinBox(subsoil);
  NRLEVSSpinEdit->setObjectName(QStringLiteral("NRLEVSSpinEdit"));
  // QSpinBox pulls a value outside its range to the nearest bound without a word, which is why
  // readKeys tests NRSRF itself before it sets the value here.
  NRLEVSSpinEdit->setRange(1, 5);
  levelsForm->addRow(QStringLiteral("Number of drainage levels [1-5]"), NRLEVSSpinEdit);
  subsoilLayout->addLayout(levelsForm);
  auto* physical = new QGroupBox(QStringLiteral("Physical characteristics of each subsurface drainage level"), subsoil);
  auto* physicalLayout = new QVBoxLayout(physical);
  DRCHARClearBtn = makeButton(physical, "DRCHARClearBtn", QStringLiteral("Clear"), QStringLiteral("Clear table"));
  // Starts with a single row and no room for data; NRLEVSSpinEditChange gives it one row per
  // drainage level.
  DRCHARStringGrid = makeGrid(physical, "DRCHARStringGrid", 1, 11,
                              QStringLiteral("0..5, 0..1, 1.0..1000.0, Altcu-1000.0..Altcu-0.01, -1000.0..0.0, "
                                             "1.0..100000.0, 1.0..100000.0, 0.0..10.0, 0.0..10.0, 0.0..100.0, "
                                             "0.01..5.0"));
  physicalLayout->addWidget(DRCHARClearBtn, 0, Qt::AlignLeft);
  physicalLayout->addWidget(DRCHARStringGrid, 1);
  subsoilLayout->addWidget(physical, 1);
  page1Layout->addWidget(subsoil, 1);
  // The notes stand on this page.
  BottomLayout->removeWidget(CommentsGroupBox);
  // The group comes from the base class and was laid out at the bottom of the form. It is taken
  // out of that layout first, since a widget should be managed by one layout only; from here on
  // page1 is its parent and it shows and hides with that page.
  CommentsGroupBox->setParent(page1);
  ComMemo->setMaximumHeight(80);
  page1Layout->addWidget(CommentsGroupBox);
  TabbedNotebook->addTab(page1, QStringLiteral("Drainage characteristics"));

  // Page "Surface water system".
  auto* page2 = new QWidget;
  auto* page2Layout = new QVBoxLayout(page2);
  auto* swsrfForm = new QFormLayout;
  // Items 0, 1 and 2 stand for SWSRF 1, 2 and 3. The value decides how much of this page is shown,
  // read and checked.
  SWSRFComboBox = makeCombo(page2, "SWSRFComboBox",
                            {QStringLiteral("no surface water system"),
                             QStringLiteral("surface water system, no separate primary system"),
                             QStringLiteral("surface water system, separate primary system")});
  swsrfForm->addRow(QStringLiteral("Specification of surface water system:"), SWSRFComboBox);
  page2Layout->addLayout(swsrfForm);
  TabbedNotebook2 = new QTabWidget(page2);
  TabbedNotebook2->setObjectName(QStringLiteral("TabbedNotebook2"));
  page2Layout->addWidget(TabbedNotebook2, 1);

  // "Primary System".
  auto* primary = new QWidget;
  auto* primaryLayout = new QVBoxLayout(primary);
  WLPGroupBox = new QGroupBox(QStringLiteral("Surface water level of primary system"), primary);
  WLPGroupBox->setObjectName(QStringLiteral("WLPGroupBox"));
  auto* wlpLayout = new QHBoxLayout(WLPGroupBox);
  auto* wlpLeft = new QVBoxLayout;
  auto* wlpNote = new QLabel(
      QStringLiteral("Water Levels in the Primary system.\nNo levels above soil surface are allowed."), WLPGroupBox);
  WLPClearBtn = makeButton(WLPGroupBox, "WLPClearBtn", QStringLiteral("Clear"), QStringLiteral("Clear Table"));
  WLPShowBtn = makeButton(WLPGroupBox, "WLPShowBtn", QStringLiteral("Graph..."), QStringLiteral("Show relationship"));
  wlpLeft->addWidget(wlpNote);
  wlpLeft->addWidget(WLPClearBtn);
  wlpLeft->addWidget(WLPShowBtn);
  wlpLeft->addStretch();
  WLPStringGrid = makeGrid(WLPGroupBox, "WLPStringGrid", LevelRows, 3, QStringLiteral("Altcu-1000.0..Altcu-0.01"));
  wlpLayout->addLayout(wlpLeft);
  wlpLayout->addWidget(WLPStringGrid, 1);
  primaryLayout->addWidget(WLPGroupBox);
  // Tab 0 of TabbedNotebook2; the secondary system follows as tab 1. SWSRFComboBoxChange and
  // checkRanges select them by these numbers.
  TabbedNotebook2->addTab(primary, QStringLiteral("Primary System"));

  // "Secondary System".
  auto* secondary = new QWidget;
  auto* secondaryLayout = new QVBoxLayout(secondary);
  auto* swsecForm = new QFormLayout;
  // Item 0 is SWSEC = 1, levels given in a table; item 1 is SWSEC = 2, levels simulated with the
  // data of TabbedNotebook4.
  SWSECComboBox = makeCombo(secondary, "SWSECComboBox",
                            {QStringLiteral("surface water level is input"),
                             QStringLiteral("surface water level is simulated")});
  swsecForm->addRow(QStringLiteral("Option for surface water level of secondary system"), SWSECComboBox);
  secondaryLayout->addLayout(swsecForm);
  TabbedNotebook3 = new QTabWidget(secondary);
  TabbedNotebook3->setObjectName(QStringLiteral("TabbedNotebook3"));
  secondaryLayout->addWidget(TabbedNotebook3, 1);
  TabbedNotebook2->addTab(secondary, QStringLiteral("Secondary System"));

  auto* input = new QWidget;
  auto* inputLayout = new QVBoxLayout(input);
  WLSGroupBox = new QGroupBox(QStringLiteral("Surface water level of secondary system"), input);
  WLSGroupBox->setObjectName(QStringLiteral("WLSGroupBox"));
  auto* wlsLayout = new QHBoxLayout(WLSGroupBox);
  auto* wlsLeft = new QVBoxLayout;
  WLSClearBtn = makeButton(WLSGroupBox, "WLSClearBtn", QStringLiteral("Clear"), QStringLiteral("Clear Table"));
  WLSShowBtn = makeButton(WLSGroupBox, "WLSShowBtn", QStringLiteral("Graph..."), QStringLiteral("Show relationship"));
  wlsLeft->addWidget(WLSClearBtn);
  wlsLeft->addWidget(WLSShowBtn);
  wlsLeft->addStretch();
  WLSStringGrid = makeGrid(WLSGroupBox, "WLSStringGrid", LevelRows, 3, QStringLiteral("Altcu-1000.0..Altcu+100.0"));
  wlsLayout->addLayout(wlsLeft);
  wlsLayout->addWidget(WLSStringGrid, 1);
  inputLayout->addWidget(WLSGroupBox);
  // Tab 0, with the simulated page as tab 1, so the tab numbers of TabbedNotebook3 equal the item
  // numbers of SWSECComboBox.
  TabbedNotebook3->addTab(input, QStringLiteral("Input"));

  auto* simulated = new QWidget;
  auto* simulatedLayout = new QVBoxLayout(simulated);
  TabbedNotebook4 = new QTabWidget(simulated);
  TabbedNotebook4->setObjectName(QStringLiteral("TabbedNotebook4"));
  simulatedLayout->addWidget(TabbedNotebook4);
  TabbedNotebook3->addTab(simulated, QStringLiteral("Simulated"));

  // "Misc. + Management".
  auto* misc = new QWidget;
  auto* miscLayout = new QVBoxLayout(misc);
  auto* miscForm = new QFormLayout;
  WLACTEdit = makeEdit(misc, miscForm, "WLACTEdit", QStringLiteral("Initial surface water level [cm]:"),
                       QStringLiteral("Altcu-1000.0..Altcu"));
  OSSWLMEdit = makeEdit(misc, miscForm, "OSSWLMEdit", QStringLiteral("Criterium for warning about oscillation [cm]"),
                        QStringLiteral("0.0..10.0"));
  miscLayout->addLayout(miscForm);
  auto* management = new QGroupBox(QStringLiteral("Water management details"), misc);
  auto* managementLayout = new QHBoxLayout(management);
  auto* managementLeft = new QVBoxLayout;
  auto* periodsForm = new QFormLayout;
  NMPERSpinEdit = new QSpinBox(management);
  NMPERSpinEdit->setObjectName(QStringLiteral("NMPERSpinEdit"));
  // Same bounds as the test of NMPER in readKeys; the two have to change together, or the spin box
  // would cut a value the reader accepts.
  NMPERSpinEdit->setRange(1, 10);
  periodsForm->addRow(QStringLiteral("Number of management periods"), NMPERSpinEdit);
  managementLeft->addLayout(periodsForm);
  auto* attention = new QLabel(
      QStringLiteral("Attention !\n\nDo not forget to \nspecify weir \nproperties (on the \nnext page)"), management);
  attention->setStyleSheet(QStringLiteral("color: red"));
  managementLeft->addWidget(attention);
  MANClearBtn = makeButton(management, "MANClearBtn", QStringLiteral("Clear"), QStringLiteral("Clear table"));
  managementLeft->addWidget(MANClearBtn);
  managementLeft->addStretch();
  // Like the table of drainage levels it starts without data rows; NMPERSpinEditChange sets one
  // row for each management period.
  ManStringGrid = makeGrid(management, "ManStringGrid", 1, 7,
                           QStringLiteral("1..10, 1..31, 1..12, 1..2, 0.0..100.0, 0.0..100.0, 1..31"));
  managementLayout->addLayout(managementLeft);
  managementLayout->addWidget(ManStringGrid, 1);
  miscLayout->addWidget(management, 1);
  // Tab 0 of TabbedNotebook4; the discharge relationships become tab 1 and the weir control tab 2,
  // the numbers that checkRanges turns to.
  TabbedNotebook4->addTab(misc, QStringLiteral("Misc. + Management"));

  // "Discharge relationships".
  auto* discharge = new QWidget;
  auto* dischargeLayout = new QVBoxLayout(discharge);
  auto* dischargeForm = new QFormLayout;
  SWQHRComboBox = makeCombo(discharge, "SWQHRComboBox",
                            {QStringLiteral("exponential"), QStringLiteral("according to a table")});
  dischargeForm->addRow(QStringLiteral("Type of discharge relationship"), SWQHRComboBox);
  // The label is handed back through the last argument because SWQHRComboBoxChange has to hide it
  // together with the edit; otherwise the caption would stay behind alone when the table form is
  // chosen.
  SofCuEdit = makeEdit(discharge, dischargeForm, "SofCuEdit", QStringLiteral("Size of the control unit [ha]"),
                       QStringLiteral("0.1..100000.0"), &SOFCULabel);
  SOFCULabel->setObjectName(QStringLiteral("SOFCULabel"));
  dischargeLayout->addLayout(dischargeForm);
  auto* dischargeGrids = new QHBoxLayout;
  auto* expoLayout = new QVBoxLayout;
  EXPOClearBtn = makeButton(discharge, "EXPOClearBtn", QStringLiteral("Clear"), QStringLiteral("Clear table"));
  // The exponential grid and the table grid share this page side by side. SWQHRComboBoxChange
  // shows one of them at a time, with its own Clear button.
  EXPOStringGrid = makeGrid(discharge, "EXPOStringGrid", WeirRows, 4,
                            QStringLiteral("1..10, Altcu-ZBotdr..Altcu+100.0, 0.1..50.0, 0.5..3.0"));
  expoLayout->addWidget(EXPOClearBtn, 0, Qt::AlignLeft);
  expoLayout->addWidget(EXPOStringGrid, 1);
  auto* qhLayout = new QVBoxLayout;
  SWQHR2ClearBtn = makeButton(discharge, "SWQHR2ClearBtn", QStringLiteral("Clear"), QStringLiteral("Clear table"));
  SWQHR2StringGrid = makeGrid(discharge, "SWQHR2StringGrid", PhaseRows, 4,
                              QStringLiteral("1..10, 1..10, Altcu-1000.0..Altcu+100.0, 0.0..500.0"));
  qhLayout->addWidget(SWQHR2ClearBtn, 0, Qt::AlignLeft);
  qhLayout->addWidget(SWQHR2StringGrid, 1);
  dischargeGrids->addLayout(expoLayout);
  dischargeGrids->addLayout(qhLayout);
  dischargeLayout->addLayout(dischargeGrids, 1);
  TabbedNotebook4->addTab(discharge, QStringLiteral("Discharge relationships"));

  // "Automatic Weir Control".
  auto* weir = new QWidget;
  auto* weirLayout = new QHBoxLayout(weir);
  auto* droprLayout = new QVBoxLayout;
  DROPRClearBtn = makeButton(weir, "DROPRClearBtn", QStringLiteral("Clear"), QStringLiteral("Clear table"));
  DROPRStringGrid =
      makeGrid(weir, "DROPRStringGrid", WeirRows, 3, QStringLiteral("1..10, 0.0..100.0, -100.0..0.0"));
  droprLayout->addWidget(DROPRClearBtn, 0, Qt::AlignLeft);
  droprLayout->addWidget(DROPRStringGrid, 1);
  auto* wlsmanLayout = new QVBoxLayout;
  WLSMANClearBtn = makeButton(weir, "WLSMANClearBtn", QStringLiteral("Clear"), QStringLiteral("Clear table"));
  WLSMANStringGrid =
      makeGrid(weir, "WLSMANStringGrid", PhaseRows, 6,
               QStringLiteral("1..10, 1..10, Altcu-500.0..Altcu, -500.0..0.0, -1000.0..0.0, 0.0..20.0"));
  wlsmanLayout->addWidget(WLSMANClearBtn, 0, Qt::AlignLeft);
  wlsmanLayout->addWidget(WLSMANStringGrid, 1);
  weirLayout->addLayout(droprLayout, 1);
  weirLayout->addLayout(wlsmanLayout, 2);
  TabbedNotebook4->addTab(weir, QStringLiteral("Automatic Weir Control"));

  TabbedNotebook->addTab(page2, QStringLiteral("Surface water system"));

  // Connected only now that all pages exist. Filling a combo box selects its first item and emits
  // currentIndexChanged, and a handler run at that moment would reach for widgets not yet made:
  // SWSRFComboBoxChange, for one, uses TabbedNotebook2, which is created after SWSRFComboBox. The
  // handlers take no argument; Qt drops the new value and they read it from the widget.
  connect(NRLEVSSpinEdit, &QSpinBox::valueChanged, this, &TfrmDRE::NRLEVSSpinEditChange);
  connect(NMPERSpinEdit, &QSpinBox::valueChanged, this, &TfrmDRE::NMPERSpinEditChange);
  connect(SWSRFComboBox, &QComboBox::currentIndexChanged, this, &TfrmDRE::SWSRFComboBoxChange);
  connect(SWSECComboBox, &QComboBox::currentIndexChanged, this, &TfrmDRE::SWSECComboBoxChange);
  connect(SWQHRComboBox, &QComboBox::currentIndexChanged, this, &TfrmDRE::SWQHRComboBoxChange);
  connect(DRCHARClearBtn, &QPushButton::clicked, this, &TfrmDRE::DRCHARClearBtnClick);
  connect(WLPClearBtn, &QPushButton::clicked, this, &TfrmDRE::WLPClearBtnClick);
  connect(WLSClearBtn, &QPushButton::clicked, this, &TfrmDRE::WLSClearBtnClick);
  connect(MANClearBtn, &QPushButton::clicked, this, &TfrmDRE::MANClearBtnClick);
  connect(EXPOClearBtn, &QPushButton::clicked, this, &TfrmDRE::EXPOClearBtnClick);
  connect(SWQHR2ClearBtn, &QPushButton::clicked, this, &TfrmDRE::SWQHR2ClearBtnClick);
  connect(DROPRClearBtn, &QPushButton::clicked, this, &TfrmDRE::DROPRClearBtnClick);
  connect(WLSMANClearBtn, &QPushButton::clicked, this, &TfrmDRE::WLSMANClearBtnClick);
  connect(WLPShowBtn, &QPushButton::clicked, this, &TfrmDRE::WLPShowBtnClick);
  connect(WLSShowBtn, &QPushButton::clicked, this, &TfrmDRE::WLSShowBtnClick);
  // WLACT's bounds follow ALTCU, so its exit check is the form's own.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // Checks only when the focus goes to another widget of this same form. A null widget means the
    // focus left the application, and another window may be a dialog; an error box would be out of
    // place in both cases. With the form as context object the connection ends when the form is
    // destroyed, although qApp lives on.
    if (old == WLACTEdit && now != nullptr && now->window() == this) WLACTEditExit();
  });

  // Only ranges with constant bounds are registered here, those that hold whatever ALTCU is.
  registerRangeEdit(ALTCUEdit, -3000000, 3000000);
  registerRangeEdit(RSROEdit, 0.001, 1);
  registerRangeEdit(OSSWLMEdit, 0, 10);
  registerRangeEdit(SofCuEdit, 0.1, 1000000);
  // The eight tables of the form; a new table has to be added to this list to be registered like
  // the others.
  for (QTableWidget* g : {DRCHARStringGrid, WLPStringGrid, WLSStringGrid, ManStringGrid, EXPOStringGrid,
                          SWQHR2StringGrid, DROPRStringGrid, WLSMANStringGrid})
    registerNumGrid(g, 0, 1);

  // Stands last, when all widget pointers are set and the signals are connected. A virtual call
  // made from this constructor already reaches the overrides of TfrmDRE, which one made from the
  // constructor of EditorForm would not.
  finishCreate();
}

// The title is set after the base class has done its work, so that it stands whatever title the
// base may have set.
void TfrmDRE::NewBtnClick() {
  EditorForm::NewBtnClick();
  setWindowTitle(QStringLiteral("Extended drainage option - untitled"));
}

// Nothing is cached: each check that depends on the altitude sees the text as it is now. Callers
// must be ready for a text that does not convert, as WLACTEditExit is by calling this inside its
// try block.
double TfrmDRE::altcu() const { return StrToFloat(ALTCUEdit->text()); }

// ---------------------------------------------------------------- show and hide

void TfrmDRE::NRLEVSSpinEditChange() { SetRowCount(DRCHARStringGrid, NRLEVSSpinEdit->value() + 1); }
// One row more than there are periods, because data starts at row 1: 4 periods need rows 0 to 4,
// thus 5 rows. The drainage levels are handled the same way. Running it twice with the same value
// changes nothing, which setDefaults and readKeys rely on.
void TfrmDRE::NMPERSpinEditChange() { SetRowCount(ManStringGrid, NMPERSpinEdit->value() + 1); }

// Fits the page to SWSRF = item index + 1. With 1 the whole inner notebook goes; with 2 the
// primary tab stays but its contents are hidden and the secondary tab is put in front; with 3 both
// are in use and the primary tab comes first. Hidden tables keep their cells.
void TfrmDRE::SWSRFComboBoxChange() {
  const int swsrf = SWSRFComboBox->currentIndex() + 1;
  TabbedNotebook2->setVisible(swsrf != 1);
  WLPGroupBox->setVisible(swsrf == 3);
  if (swsrf == 2) TabbedNotebook2->setCurrentIndex(1);
  if (swsrf == 3) TabbedNotebook2->setCurrentIndex(0);
}

// Turns to the page of the chosen option and hides the contents of the other one. The tabs
// themselves remain, so a user who clicks the other tab finds it empty. On a change to simulation
// its inner notebook starts at the first page.
void TfrmDRE::SWSECComboBoxChange() {
  const bool input = SWSECComboBox->currentIndex() == 0;
  TabbedNotebook3->setCurrentIndex(input ? 0 : 1);
  WLSGroupBox->setVisible(input);
  TabbedNotebook4->setVisible(!input);
  if (!input) TabbedNotebook4->setCurrentIndex(0);
}

// The size of the control unit belongs to the exponential relation alone, so its edit and label
// come and go with that grid.
void TfrmDRE::SWQHRComboBoxChange() {
  const bool exponential = SWQHRComboBox->currentIndex() == 0;
  // The list type is spelled out because the four pointers have different widget types, from which
  // the compiler could not deduce a common one.
  for (QWidget* w : std::initializer_list<QWidget*>{EXPOStringGrid, EXPOClearBtn, SofCuEdit, SOFCULabel})
    w->setVisible(exponential);
  SWQHR2StringGrid->setVisible(!exponential);
  SWQHR2ClearBtn->setVisible(!exponential);
}

// The Clear handlers also serve setDefaults, so a new file and the buttons empty the tables in the
// same way. Each grid must be paired with its own headings, which have as many names as the grid
// has columns.
void TfrmDRE::DRCHARClearBtnClick() { ClearGrid(DRCHARStringGrid, DRCHARHeadings, false); }
void TfrmDRE::WLPClearBtnClick() { ClearGrid(WLPStringGrid, WLPHeadings, false); }
void TfrmDRE::WLSClearBtnClick() { ClearGrid(WLSStringGrid, WLSHeadings, false); }
void TfrmDRE::MANClearBtnClick() { ClearGrid(ManStringGrid, MANHeadings, false); }
void TfrmDRE::EXPOClearBtnClick() { ClearGrid(EXPOStringGrid, EXPOHeadings, false); }
void TfrmDRE::SWQHR2ClearBtnClick() { ClearGrid(SWQHR2StringGrid, SWQHR2Headings, false); }
void TfrmDRE::DROPRClearBtnClick() { ClearGrid(DROPRStringGrid, DROPRHeadings, false); }
void TfrmDRE::WLSMANClearBtnClick() { ClearGrid(WLSMANStringGrid, WLSMANHeadings, false); }

void TfrmDRE::DRCHARStringGridExit() { NumGridExit(DRCHARStringGrid); }
void TfrmDRE::WLPStringGridExit() { NumGridExit(WLPStringGrid); }
void TfrmDRE::WLSStringGridExit() { NumGridExit(WLSStringGrid); }
void TfrmDRE::ManStringGridExit() { NumGridExit(ManStringGrid); }
void TfrmDRE::EXPOStringGridExit() { NumGridExit(EXPOStringGrid); }
void TfrmDRE::SWQHR2StringGridExit() { NumGridExit(SWQHR2StringGrid); }
void TfrmDRE::DROPRStringGridExit() { NumGridExit(DROPRStringGrid); }
void TfrmDRE::WLSMANStringGridExit() { NumGridExit(WLSMANStringGrid); }

// Checks the initial water level against the present altitude: with ALTCU = 50 the level must lie
// in -950..50. An empty edit is let through, so the user can leave it blank while filling in the
// form; the altitude is then not even read. An ALTCU that is no number is reported here as well,
// as it makes the bounds unknown.
void TfrmDRE::WLACTEditExit() {
  try {
    if (WLACTEdit->text().isEmpty()) return;
    const double a = altcu();
    CheckEditRange(WLACTEdit, a - 1000, a);
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
    // Puts the user back in the edit until the value is accepted or emptied. This does not start
    // the check again, because the focus now arrives at WLACTEdit instead of leaving it.
    WLACTEdit->setFocus();
  }
}

// ---------------------------------------------------------------- graphs

void TfrmDRE::fillLevelGraph(QTableWidget* grid, TXYData& data, TfrmViewXYInput& graph) {
  // Starts from an empty record, since the member behind it still holds the points of the graph
  // shown before; a table that has become shorter would otherwise keep old points.
  data = TXYData();
  for (int row = 1; row <= LevelRows; ++row) {
    const QString day = Cells(grid, 0, row), month = Cells(grid, 1, row), level = Cells(grid, 2, row);
    // The first row with an empty cell ends the table, and rows below a gap are not plotted: with
    // rows 1, 2 and 4 filled the graph has 2 points.
    if (day.isEmpty() || month.isEmpty() || level.isEmpty()) break;
    // Every date at its day number in 1999, a year without 29 February.
    data.X[row] = DaToNr(1999, StrToInt(month), StrToInt(day));
    // Points are numbered from 1 like the rows, so the row number is also the count so far. As an
    // example, 1 March gives X = 31 + 28 + 1 = 60.
    data.Y[row] = StrToFloat(level);
    data.NumPoints = row;
  }
  // Thrown before the graph is touched; showLevelGraph turns it into an error box.
  if (data.NumPoints == 0) throw CustomError(QStringLiteral("No data defined."));
  // The settings common to both level graphs; the chart title and the title of the Y axis are left
  // to the two callers, which add them after this returns.
  graph.XYData = data;
  graph.YMaxAuto = true;
  graph.YMargin = 0;
  graph.YMinAuto = true;
  graph.YIncrement = 0.1;
  graph.XMaxAuto = true;
  graph.XMinAuto = true;
  graph.XIncrement = 0.1;
  graph.XTitle = QStringLiteral("Daynumber");
}

// Fills without showing, so the contents of the graph can be had apart from the dialog; showing is
// up to showLevelGraph. The points also remain in WLPData.
void TfrmDRE::FillWLPGraph(TfrmViewXYInput& graph) {
  fillLevelGraph(WLPStringGrid, WLPData, graph);
  graph.ChartTitle = QStringLiteral("Water level of primary system as a function of time");
  graph.YTitle = QStringLiteral("Water level of primary system [cm]");
}

void TfrmDRE::FillWLSGraph(TfrmViewXYInput& graph) {
  fillLevelGraph(WLSStringGrid, WLSData, graph);
  graph.ChartTitle = QStringLiteral("Water level of secondary system as a function of time");
  graph.YTitle = QStringLiteral("Water level of secondary system [cm]");
}

// One frame for both Graph buttons, with the filling method passed as a member pointer. The
// filling is done inside the try block and the dialog opened after it, so a table that is empty or
// has a cell that does not convert gives a message and no half-filled graph.
void TfrmDRE::showLevelGraph(void (TfrmDRE::*fill)(TfrmViewXYInput&)) {
  TfrmViewXYInput graph(this);
  try {
    (this->*fill)(graph);
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
    return;
  }
  // Modal: the call returns when the dialog is closed, so the dialog can be a local variable.
  graph.exec();
}

void TfrmDRE::WLPShowBtnClick() { showLevelGraph(&TfrmDRE::FillWLPGraph); }
void TfrmDRE::WLSShowBtnClick() { showLevelGraph(&TfrmDRE::FillWLSGraph); }

// ---------------------------------------------------------------- New

void TfrmDRE::setDefaults() {
  TabbedNotebook->setCurrentIndex(0);
  ComMemo->clear();
  RSROEdit->clear();
  NRLEVSSpinEdit->setValue(1);
  NRLEVSSpinEditChange();
  // The one edit that gets a value instead of being emptied: the bounds of several checks are
  // computed from it, and an empty text gives no number to compute with.
  ALTCUEdit->setText(QStringLiteral("0.0"));
  DRCHARClearBtnClick();
  {
    // The signal is held back for the length of this block and the handler called after it. That
    // way the handler runs exactly once, whether or not the index changes. The other combo boxes
    // here and in readKeys are treated alike.
    const QSignalBlocker block(SWSRFComboBox);
    SWSRFComboBox->setCurrentIndex(0);
  }
  SWSRFComboBoxChange();
  WLPClearBtnClick();
  {
    const QSignalBlocker block(SWSECComboBox);
    SWSECComboBox->setCurrentIndex(0);
  }
  SWSECComboBoxChange();
  WLSClearBtnClick();
  WLACTEdit->clear();
  OSSWLMEdit->clear();
  NMPERSpinEdit->setValue(1);
  NMPERSpinEditChange();
  MANClearBtnClick();
  {
    const QSignalBlocker block(SWQHRComboBox);
    SWQHRComboBox->setCurrentIndex(0);
  }
  SWQHRComboBoxChange();
  SofCuEdit->clear();
  EXPOClearBtnClick();
  SWQHR2ClearBtnClick();
  DROPRClearBtnClick();
  WLSMANClearBtnClick();
}

// ---------------------------------------------------------------- reading

void TfrmDRE::readKeys(TextFile& f) {
  ReadRealEdit(f, QStringLiteral("ALTCU"), ALTCUEdit, 2);
  ReadRealEdit(f, QStringLiteral("RSRO"), RSROEdit, 2);
  int nrsrf = 1;
  RSINTRI(f, QStringLiteral("NRSRF"), nrsrf);
  // Refused here because the spin box would not complain: it would turn 7 into 5 and the form
  // would show a number that is not in the file.
  if (nrsrf < 1 || nrsrf > 5) throw CustomError(QStringLiteral("NRSRF out of range [1..5]"));
  // The signal may run the handler already, but not when the value stays the same; the call after
  // it makes sure the grid has its rows before DRChar is read.
  NRLEVSSpinEdit->setValue(nrsrf);
  NRLEVSSpinEditChange();

  // Open channels have 11 values, closed drains 7 (their last four are not
  // needed).
  const int rows = ReadRows(f, QStringLiteral("DRChar"), 0, [&](int row, const QStringList& items) {
    // Two widths are valid, so the row is checked here. A row of 7 fills the columns Level up to
    // Rinfi and leaves Rentry, Rexit, Widthr and Taludr untouched; any other width ends the
    // reading with an error.
    if (items.size() != 7 && items.size() != 11) throw CustomError(QStringLiteral("Cannot read DRCHAR"));
    for (int col = 0; col < items.size(); ++col) SetCells(DRCHARStringGrid, col, row, items[col]);
  });
  // Too many rows are an error, too few are not: with NRSRF = 2 a table of 3 rows is refused and
  // one of 1 row accepted, with the second row of the grid left unfilled.
  if (rows > nrsrf)
    throw CustomError(QStringLiteral("DRChar: more than ") + QString::number(nrsrf) + QStringLiteral(" rows"));

  int swsrf = 1;
  RSINTRI(f, QStringLiteral("SWSRF"), swsrf);
  {
    const QSignalBlocker block(SWSRFComboBox);
    SelectSwitch(SWSRFComboBox, swsrf, QStringLiteral("SWSRF"));
  }
  SWSRFComboBoxChange();
  // Without a surface water system nothing below applies, even though the file as written by this
  // form contains those sections.
  if (swsrf == 1) return;
  if (swsrf == 3) ReadGridTable(f, WLPStringGrid, QStringLiteral("WLP"), 3);

  // With SWSRF = 2 the file still has the WLP table at this place, and it has not been read. The
  // jump goes past it to the next key needed.
  JMPLBL(f, QStringLiteral("SWSEC"));
  int swsec = 1;
  RSINTRI(f, QStringLiteral("SWSEC"), swsec);
  {
    const QSignalBlocker block(SWSECComboBox);
    SelectSwitch(SWSECComboBox, swsec, QStringLiteral("SWSEC"));
  }
  SWSECComboBoxChange();
  // Levels given as input need one table; section 4, on simulation, is then left unread.
  if (swsec == 1) {
    ReadGridTable(f, WLSStringGrid, QStringLiteral("WLS"), 3);
    return;
  }

  // Passes over the WLS table, which writeFile also writes when the level is simulated.
  JMPLBL(f, QStringLiteral("WLACT"));
  ReadRealEdit(f, QStringLiteral("WLACT"), WLACTEdit, 2);
  ReadRealEdit(f, QStringLiteral("OSSWLM"), OSSWLMEdit, 2);
  int nmper = 1;
  RSINTRI(f, QStringLiteral("NMPER"), nmper);
  // The same precaution as for NRSRF: the spin box would silently make 12 into 10.
  if (nmper < 1 || nmper > 10) throw CustomError(QStringLiteral("NMPER out of range [1..10]"));
  NMPERSpinEdit->setValue(nmper);
  NMPERSpinEditChange();
  int automatic = 0;  // management rows with SWMAN = 2
  const int periods = ReadRows(f, QStringLiteral("MAN"), 7, [&](int row, const QStringList& items) {
    // Counted for every row, ahead of the row limit. The sum decides at the end whether the two
    // tables of the automatic weir are read.
    if (items.size() > 3 && StrToInt(items[3]) == 2) ++automatic;
    // The grid has rows up to nmper only, so further rows are not stored. They do count in the
    // number that ReadRows returns, which lets the test after the loop report them.
    if (row > nmper) return;
    for (int col = 0; col < 7 && col < items.size(); ++col) SetCells(ManStringGrid, col, row, items[col]);
  });
  if (periods > nmper)
    throw CustomError(QStringLiteral("MAN: more than ") + QString::number(nmper) + QStringLiteral(" rows"));

  int swqhr = 1;
  RSINTRI(f, QStringLiteral("SWQHR"), swqhr);
  {
    const QSignalBlocker block(SWQHRComboBox);
    SelectSwitch(SWQHRComboBox, swqhr, QStringLiteral("SWQHR"));
  }
  SWQHRComboBoxChange();
  // Takes the number behind the markers LABEL4d and LABEL4e; its value plays no part in what
  // follows.
  int label = 0;
  if (swqhr == 2) {
    // Section 4c, with SOFCU and the EXPO table, comes first in the file and does not apply to
    // SWQHR = 2. The marker gives the jump a key to aim at, as the table has no single value in
    // front of it.
    JMPLBL(f, QStringLiteral("LABEL4d"));
    RSINTR(f, QStringLiteral("LABEL4d"), label);
    ReadGridTable(f, SWQHR2StringGrid, QStringLiteral("SWQHR2"), 4);
  } else {
    ReadRealEdit(f, QStringLiteral("SOFCU"), SofCuEdit, 2);
    ReadGridTable(f, EXPOStringGrid, QStringLiteral("EXPO"), 4);
  }
  // For SWQHR = 1 this jump passes section 4d with its unread table; for SWQHR = 2 that table has
  // just been read. Both ways meet here.
  JMPLBL(f, QStringLiteral("LABEL4e"));
  RSINTR(f, QStringLiteral("LABEL4e"), label);
  // One automatic period is enough: SWMAN values 1, 2, 1 give a count of 1 and both tables are
  // read. With fixed weirs only, they are skipped.
  if (automatic > 0) {
    ReadGridTable(f, DROPRStringGrid, QStringLiteral("DROPR"), 3);
    ReadGridTable(f, WLSMANStringGrid, QStringLiteral("WLSMAN"), 6);
  }
}

// ---------------------------------------------------------------- writing

void TfrmDRE::writeFile(KeyFileWriter& w) {
  auto l = [&](const QString& text) { w.line(text); };
  auto star = [&] { w.line(QStringLiteral("*")); };
  w.header();
  w.notes(ComMemo);

  w.empty();
  l(QStringLiteral("  ALTCU  =") + v8(ALTCUEdit) + QStringLiteral(" ! ALTitude of the Control Unit relative to reference level"));
  l(QStringLiteral("*                   AltCu = 0.0 means reference level coincides with"));
  l(QStringLiteral("*                   surface level [-300000..300000 cm, R]"));
  w.empty();

  w.section(QStringLiteral("1"), QStringLiteral("drainage characteristics"));
  l(QStringLiteral("  RSRO   =") + v8(RSROEdit) + QStringLiteral(" ! drainage Resistance of Surface RunOff [0.001..1.0 d, R]"));
  star();
  // Padded to 8 positions like the texts from v8, so whole numbers and reals stand in the same
  // column.
  l(QStringLiteral("  NRSRF  =") + padLeft(QString::number(NRLEVSSpinEdit->value()), 8) +
    QStringLiteral(" ! number of subsurface drainage levels [1..5,I]"));
  star();
  l(QStringLiteral("*** Table with physical characteristics of each subsurface drainage level:"));
  star();
  l(QStringLiteral("*  LEVEL  drainage level number [1..NRSRF]"));
  l(QStringLiteral("*  SWDTYP type of drainage medium [open=0, closed=1]"));
  l(QStringLiteral("*  L      spacing between channels/drains [1..1000m, R]"));
  l(QStringLiteral("*  ZBOTDR altitude of bottom of channel or drain [ALTCU-1000..ALTCU-0.01 cm, R]"));
  l(QStringLiteral("*  GWLINF groundw. level for max. infiltr. [-1000..0 cm rel. to soil surf.,R]"));
  l(QStringLiteral("*  RDRAIN drainage resistance [1..100000 d, R]"));
  l(QStringLiteral("*  RINFI  infiltration resistance [1..100000 d, R]"));
  l(QStringLiteral("*  Variables RENTRY, REXIT, WIDTHR and TALUDR must have realistic values when the "));
  l(QStringLiteral("*           type of drainage medium is open (second column of this table:SWDTYP=0)"));
  l(QStringLiteral("*           For closed pipe drains (SWDTYP=1) dummy values may be entered"));
  l(QStringLiteral("*  RENTRY ! entry resistance  [1..100 d, R]"));
  l(QStringLiteral("*  REXIT  ! exit resistance   [1..100 d, R]"));
  l(QStringLiteral("*  WIDTHR ! bottom width of channel [0..100 cm, R]"));
  l(QStringLiteral("*  TALUDR ! side-slope (dh/dw) of channel [0.01..5, R]"));
  star();
  l(QStringLiteral("*LEV SWDTYP   L  ZBOTDR  GWLINF  RDRAIN   RINFI  RENTRY   REXIT  WIDTHR  TALUDR"));
  // The first list gives the width of each column, the second the text in front of it, both with
  // one entry per grid column. They match the heading line above: L ends at 2 + 1 + 4 + 1 + 7 = 15
  // and the last column at 79, just as the names do. A changed width needs a changed heading.
  WriteRows(w, DRCHARStringGrid, {2, 4, 7, 7, 7, 7, 7, 7, 7, 7, 7}, {"", " ", " ", " ", " ", " ", " ", " ", " ", " ", " "});
  l(QStringLiteral("* End of table"));
  w.rule();
  w.empty();

  w.section(QStringLiteral("2a"), QStringLiteral("Specification and control of surface water system"));
  // The item index counts from 0 and the file from 1, so the third item is written as 3.
  // SelectSwitch gets the file value back in readKeys.
  l(QStringLiteral("  SWSRF  = ") + QString::number(SWSRFComboBox->currentIndex() + 1) +
    QStringLiteral(" ! option for interaction with surface water system [1..3, I]"));
  l(QStringLiteral("*              1 = no interaction with surface water system"));
  l(QStringLiteral("*              2 = surface water system is simulated with no separate primary system"));
  l(QStringLiteral("*              3 = surface water system is simulated with separate primary system"));
  w.rule();
  star();

  w.section(QStringLiteral("2b"), QStringLiteral("Surface water level of primary system"));
  l(QStringLiteral("* Only if SWSRF = 3 then the following table must be entered"));
  l(QStringLiteral("* Table with Water Levels in the Primary system [max. = 52]:"));
  l(QStringLiteral("* no levels above soil surface for primary system "));
  star();
  l(QStringLiteral("* DATE : dd = daynumber [1..31, I]"));
  l(QStringLiteral("*        mm = monthnumber [1..12, I]"));
  l(QStringLiteral("* WLP  : water level in primary water course [ALTCU-1000..ALTCU-0.01 cm,R]"));
  l(QStringLiteral("* "));
  l(QStringLiteral("* DATE      WLP "));
  l(QStringLiteral("* dd mm      cm "));
  // Written for every SWSRF, though readKeys takes it for SWSRF = 3 only.
  WriteRows(w, WLPStringGrid, {3, 2, 8}, {"", " ", " "});
  l(QStringLiteral("* End of table"));
  star();

  w.section(QStringLiteral("2c"), QStringLiteral(" Surface water level of secondary system"));
  l(QStringLiteral("  SWSEC   = ") + QString::number(SWSECComboBox->currentIndex() + 1) +
    QStringLiteral("  ! option for surface water level of secondary system [1..2, I]"));
  l(QStringLiteral("*                1 = surface water level is input"));
  l(QStringLiteral("*                2 = surface water level is simulated"));
  w.rule();
  w.empty();

  w.section(QStringLiteral("3"), QStringLiteral("surface water level in secondary water course is input"));
  l(QStringLiteral("* Table with Water Levels in the Secondary system [max. = 52]:"));
  star();
  l(QStringLiteral("* DATE : dd = daynumber [1..31, I]"));
  l(QStringLiteral("*        mm = monthnumber [1..12, I]"));
  l(QStringLiteral("* WLS :  water level in secondary water course [ALTCU-1000..ALTCU+100 cm, R]"));
  star();
  l(QStringLiteral("* DATE     WLS"));
  l(QStringLiteral("* dd mm     cm "));
  // Comes before the simulation data whatever SWSEC is, hence the jump to WLACT when the level is
  // simulated.
  WriteRows(w, WLSStringGrid, {4, 2, 8}, {"", " ", " "});
  l(QStringLiteral("* End of table"));
  w.rule();
  w.empty();

  w.section(QStringLiteral("4"), QStringLiteral("surface water level is simulated"));
  w.rule();
  l(QStringLiteral("* Section 4a: Miscellaneous parameters"));
  l(QStringLiteral("* "));
  l(QStringLiteral("  WLACT  =") + v8(WLACTEdit) + QStringLiteral(" ! initial surface water level [ALTCU-1000..ALTCU cm, R]"));
  l(QStringLiteral("  OSSWLM =") + v8(OSSWLMEdit) + QStringLiteral(" ! criterium for warning about oscillation [0..10 cm, R]"));
  w.rule();
  star();

  w.section(QStringLiteral("4b"), QStringLiteral("management of surface water levels"));
  // The number of periods must precede the table, since readKeys sizes the grid by it and refuses
  // further rows.
  l(QStringLiteral("  NMPER  =") + padLeft(QString::number(NMPERSpinEdit->value()), 8) +
    QStringLiteral(" ! number of management periods [1..10, I]"));
  star();
  l(QStringLiteral("* For each management period specify:"));
  l(QStringLiteral("* IMPER  index of management period [1..NMPER, I]"));
  l(QStringLiteral("* IMPEND date that period ends:"));
  l(QStringLiteral("*        dd = daynumber [1..31, I]"));
  l(QStringLiteral("*        mm = monthnumber [1..12, I]"));
  l(QStringLiteral("* SWMAN  type of water management [1..2, I]"));
  l(QStringLiteral("*        1 = fixed weir crest"));
  l(QStringLiteral("*        2 = automatic weir"));
  l(QStringLiteral("* WSCAP  surface water supply capacity [0..100 cm/d, R]"));
  l(QStringLiteral("* WLDIP  allowed dip of surf. water level, before starting supply [0..100 cm, R]"));
  l(QStringLiteral("* INTWL  length of water-level adjustment period (SWMAN=2 only) [1..31 d, R]"));
  l(QStringLiteral("* "));
  l(QStringLiteral("* IMPER IMPEND SWMAN WSCAP   WLDIP   INTWL"));
  l(QStringLiteral("*        dd mm"));
  // Day and month get only 2 positions each, so the separators alone keep two-digit values apart
  // from their neighbours.
  WriteRows(w, ManStringGrid, {7, 2, 2, 5, 5, 6, 6}, {"", "  ", " ", " ", " ", " ", " "});
  l(QStringLiteral("* End of table"));
  star();
  l(QStringLiteral("  SWQHR  = ") + QString::number(SWQHRComboBox->currentIndex() + 1) +
    QStringLiteral("  ! option for type of discharge relationship [1..2, I"));
  l(QStringLiteral("*             1 = power relationship"));
  l(QStringLiteral("*             2 = table"));
  w.rule();
  star();

  w.section(QStringLiteral("4c"), QStringLiteral("power discharge relation (weir characteristics)"));
  l(QStringLiteral("* If SWQHR=1 and for ALL periods specify:"));
  star();
  // Written together with the EXPO table also when SWQHR = 2; readKeys then jumps over both.
  l(QStringLiteral("  SOFCU =") + v8(SofCuEdit) + QStringLiteral(" ! Size of the control unit [0.1..100000.0 ha, R]"));
  star();
  l(QStringLiteral("* IMPER  index of management period [1..NMPER, I]"));
  l(QStringLiteral("* HBWEIR weir crest; levels above soil surface are allowed, but simulated "));
  l(QStringLiteral("*        surface water levels should remain below 100 cm above soil surface;"));
  l(QStringLiteral("*        the crest must be higher than the deepest channel bottom of the"));
  l(QStringLiteral("*        secondary system (ZBOTDR(1 or 2), [ZBOTDR..ALTCU+100 cm,R]."));
  l(QStringLiteral("*        If SWMAN = 2: HBWEIR represents the lowest possible weir position."));
  l(QStringLiteral("* ALPHAW alpha-coefficient of discharge formula [0.1..50.0, R]"));
  l(QStringLiteral("* BETAW  beta-coefficient of discharge formula [0.5..3.0, R]"));
  star();
  l(QStringLiteral("* IMPER  HBWEIR  ALPHAW  BETAW "));
  WriteRows(w, EXPOStringGrid, {7, 7, 7, 6}, {"", " ", " ", " "});
  l(QStringLiteral("* End of table "));
  w.rule();
  star();

  w.section(QStringLiteral("4d"), QStringLiteral("table discharge relation"));
  // The marker readKeys jumps to when the discharge relation is a table. The name has to match the
  // one used there letter by letter.
  l(QStringLiteral("  LABEL4d = 1 ! Do not modify"));
  star();
  l(QStringLiteral("* If SWQHR=2 and for ALL periods specify:"));
  star();
  l(QStringLiteral("* IMPER  index of management period [1..NMPER, I]"));
  l(QStringLiteral("* ITAB   index per management period [1..10, I]"));
  l(QStringLiteral("* HTAB   surface water level [ALTCU-1000..ALTCU+100 cm, R]"));
  l(QStringLiteral("*        (first value for each period = ALTCU + 100 cm)"));
  l(QStringLiteral("* QTAB   discharge [0..500 cm/d, R]"));
  l(QStringLiteral("*        (should go down to a value of zero at a level that is higher than"));
  l(QStringLiteral("*        the deepest channel bottom of secondary surface water system, "));
  l(QStringLiteral("*        HBWEIR is set at this level"));
  l(QStringLiteral("* IMPER ITAB  HTAB    QTAB "));
  WriteRows(w, SWQHR2StringGrid, {7, 7, 7, 7}, {"", " ", " ", " "});
  l(QStringLiteral("* End of table"));
  w.rule();
  star();

  w.section(QStringLiteral("4e"), QStringLiteral("automatic weir control"));
  // The marker that brings readKeys to the weir tables after either form of the discharge
  // relation, so it has to be written in each file.
  l(QStringLiteral("  LABEL4e = 1 ! Do not modify"));
  star();
  l(QStringLiteral("* For the periods when SWMAN=2 specify next two tables:"));
  star();
  l(QStringLiteral("*** Table #1"));
  star();
  l(QStringLiteral("* IMPER  index of management period [1..NMPER, I]"));
  l(QStringLiteral("* DROPR  maximum drop rate of surface water level [0..100 cm/d, positive, R]"));
  l(QStringLiteral("*        if the value is set to zero, the parameter does not play"));
  l(QStringLiteral("*        any role at all"));
  l(QStringLiteral("* HDEPTH depth in soil profile for comparing with HCRIT"));
  l(QStringLiteral("*        [-100..0 cm below soil surface, R]"));
  star();
  l(QStringLiteral("* IMPER   DROPR  HDEPTH "));
  WriteRows(w, DROPRStringGrid, {7, 7, 7}, {"", " ", " "});
  l(QStringLiteral("* End of table "));
  star();
  l(QStringLiteral("*** Table #2"));
  star();
  l(QStringLiteral("* IMPER   index of management period [1..NMPER, I]"));
  l(QStringLiteral("* IPHASE  index per management period [1..10, I]"));
  l(QStringLiteral("* WLSMAN  surface water level of phase IPHASE [ALTCU-500.0..ALTCU cm,R]"));
  l(QStringLiteral("* GWLCRIT groundwater level of phase IPHASE,  max. value "));
  l(QStringLiteral("*         [-500..0 cm  below soil surface, R]"));
  l(QStringLiteral("* HCRIT   critical pressure head, max. value, (at HDEPTH, see above)"));
  l(QStringLiteral("*         for allowing surface water level [-1000..0 cm, neg., R]"));
  l(QStringLiteral("* VCRIT   critical unsaturated volume (min. value) for all"));
  l(QStringLiteral("*         surface water level [0..20 cm, R]"));
  star();
  l(QStringLiteral("*   Notes: 1) The zero's for the criteria on the first record are in fact"));
  l(QStringLiteral("*             dummy's, because under all circumstances the scheme will set"));
  l(QStringLiteral("*             the surface water level at least to wlsman(imper,1)"));
  l(QStringLiteral("*          2) The lowest level of the scheme must still be above the "));
  l(QStringLiteral("*             deepest channel bottom of the secondary surface water system"));
  star();
  l(QStringLiteral("* IMPER IPHASE WLSMAN GWLCRIT   HCRIT   VCRIT"));
  // IPHASE has no separator of its own. Its index runs to 10, and two digits in 6 positions still
  // leave four blanks after IMPER.
  WriteRows(w, WLSMANStringGrid, {7, 6, 7, 7, 7, 7}, {"", "", " ", " ", " ", " "});
  l(QStringLiteral("* End of table "));
  star();
  w.rule();
}

// ---------------------------------------------------------------- ranges

void TfrmDRE::CheckGridRange(QTableWidget* grid, int column, double lo, double hi) {
  CheckGridColumn(grid, column - 1, lo, hi,
                  QStringLiteral("Value out of range in column ") + QString::number(column) + QStringLiteral(" [") +
                      generalFormat(lo) + QStringLiteral("..") + generalFormat(hi) + QStringLiteral("]"),
                  false);
}

// Needs a valid ALTCU, so checkRanges tests that edit first. The level number may not exceed the
// number of levels set, and the channel bottom must lie below the surface: ALTCU = 50 gives
// -950..49.99.
void TfrmDRE::CheckDRCHAR() {
  const double a = altcu();
  // One pair per column, found by column number minus 1. The unused pair for SWDTYP keeps the
  // later ones in place.
  const double bounds[11][2] = {{1, double(NRLEVSSpinEdit->value())},
                                {0, 0},  // SWDTYP is not checked
                                {1, 1000},
                                {a - 1000, a - 0.01},
                                {-1000, 0},
                                {1, 100000},
                                {1, 100000},
                                {0, 10},
                                {0, 10},
                                {0, 100},
                                {0.01, 5}};
  for (int col = 1; col <= 11; ++col)
    if (col != 2) CheckGridRange(DRCHARStringGrid, col, bounds[col - 1][0], bounds[col - 1][1]);
}

// The secondary level may rise to 100 cm above the control unit: with ALTCU = 20 the range is
// -980..120.
void TfrmDRE::CheckWLS() {
  const double a = altcu();
  CheckGridRange(WLSStringGrid, 1, 1, 31);
  CheckGridRange(WLSStringGrid, 2, 1, 12);
  CheckGridRange(WLSStringGrid, 3, a - 1000, a + 100);
}

// Differs from the secondary system in the upper bound only: the primary level must stay under the
// surface, so ALTCU = 20 gives -980..19.99.
void TfrmDRE::CheckWLP() {
  const double a = altcu();
  CheckGridRange(WLPStringGrid, 1, 1, 31);
  CheckGridRange(WLPStringGrid, 2, 1, 12);
  CheckGridRange(WLPStringGrid, 3, a - 1000, a - 0.01);
}

// The period index is bounded by the number of periods now set, so a row numbered 4 fails when
// there are 3 periods. The other bounds are constant.
void TfrmDRE::CheckMAN() {
  const double nmper = NMPERSpinEdit->value();
  const double bounds[7][2] = {{1, nmper}, {1, 31}, {1, 12}, {1, 2}, {0, 100}, {0, 100}, {1, 31}};
  for (int col = 1; col <= 7; ++col) CheckGridRange(ManStringGrid, col, bounds[col - 1][0], bounds[col - 1][1]);
}

// The lowest crest allowed depends on another table, the channel bottom in DRCHAR, which
// checkRanges has tested before it gets here. With ALTCU = 0 and a bottom at -120 the crest must
// lie in -120..100.
void TfrmDRE::CheckEXPO() {
  const double a = altcu();
  // The deepest channel of the secondary system: level 2 when level 1 is
  // the primary system.
  const int deepest = SWSRFComboBox->currentIndex() + 1 == 3 ? 2 : 1;
  // Column 3 is Zbotdr, and the row number equals the level number because data starts at row 1.
  // The cell has to hold a number.
  const double zbotdr = StrToFloat(Cells(DRCHARStringGrid, 3, deepest));
  CheckGridRange(EXPOStringGrid, 1, 1, NMPERSpinEdit->value());
  CheckGridRange(EXPOStringGrid, 2, zbotdr, a + 100);
  CheckGridRange(EXPOStringGrid, 3, 0.1, 50);
  CheckGridRange(EXPOStringGrid, 4, 0.5, 3);
}

// The water level shares the bounds of the secondary level table, as both describe that system.
void TfrmDRE::CheckSWQHR2() {
  const double a = altcu();
  CheckGridRange(SWQHR2StringGrid, 1, 1, NMPERSpinEdit->value());
  CheckGridRange(SWQHR2StringGrid, 2, 1, 10);
  CheckGridRange(SWQHR2StringGrid, 3, a - 1000, a + 100);
  CheckGridRange(SWQHR2StringGrid, 4, 0, 500);
}

void TfrmDRE::CheckDROPR() {
  CheckGridRange(DROPRStringGrid, 1, 1, NMPERSpinEdit->value());
  CheckGridRange(DROPRStringGrid, 2, 0, 100);
  CheckGridRange(DROPRStringGrid, 3, -100, 0);
}

// Column 3 is a level against the reference and moves with ALTCU, while the groundwater criterion
// in column 4 is counted from the soil surface and does not: ALTCU = 200 gives -300..200 for the
// one and leaves -500..0 for the other.
void TfrmDRE::CheckWLSMAN() {
  const double a = altcu();
  CheckGridRange(WLSMANStringGrid, 1, 1, NMPERSpinEdit->value());
  CheckGridRange(WLSMANStringGrid, 2, 1, 10);
  CheckGridRange(WLSMANStringGrid, 3, a - 500, a);
  CheckGridRange(WLSMANStringGrid, 4, -500, 0);
  CheckGridRange(WLSMANStringGrid, 5, -1000, 0);
  CheckGridRange(WLSMANStringGrid, 6, 0, 20);
}

// Goes through the data the options make relevant and leaves out the rest, so old values in a
// hidden table cannot fail the check. Each page is brought to the front before its values are
// tested; a failure breaks off at that point and leaves the user on the page concerned.
void TfrmDRE::checkRanges() {
  TabbedNotebook->setCurrentIndex(0);
  // First of all, because the bounds of most tables are computed from this value.
  CheckEditRange(ALTCUEdit, -3000000, 3000000);
  CheckEditRange(RSROEdit, 0.001, 1);
  CheckDRCHAR();

  TabbedNotebook->setCurrentIndex(1);
  const int swsrf = SWSRFComboBox->currentIndex() + 1;
  // The secondary system exists for SWSRF 2 and 3, the primary one for 3 alone. With 3 both are
  // tested, the secondary first, so after a check without failure the primary page is in front.
  if (swsrf >= 2) {
    TabbedNotebook2->setCurrentIndex(1);
    if (SWSECComboBox->currentIndex() == 0) {
      TabbedNotebook3->setCurrentIndex(0);
      CheckWLS();
    } else {
      TabbedNotebook3->setCurrentIndex(1);
      TabbedNotebook4->setCurrentIndex(0);
      const double a = altcu();
      CheckEditRange(WLACTEdit, a - 1000, a + 1000);
      CheckEditRange(OSSWLMEdit, 0, 10);
      CheckMAN();
      TabbedNotebook4->setCurrentIndex(1);
      // One discharge relation is tested, the one that is shown; the grid of the other may hold
      // anything.
      if (SWQHRComboBox->currentIndex() == 0) {
        CheckEditRange(SofCuEdit, 0.1, 1000000);
        CheckEXPO();
      } else {
        CheckSWQHR2();
      }
      // The weir tables are tested after either discharge relation, with no look at the SWMAN
      // values in the management table.
      TabbedNotebook4->setCurrentIndex(2);
      CheckDROPR();
      CheckWLSMAN();
    }
  }
  if (swsrf == 3) {
    TabbedNotebook2->setCurrentIndex(0);
    CheckWLP();
  }
}

}  // namespace vadogui
