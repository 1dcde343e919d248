/*
 * Builds and runs the editor for a file of basic drainage data, in which one of three methods
 * decides which page is shown, which keys are read and which ranges are checked. The constructor
 * creates the widgets; after that, user input, defaults and file reading meet in the same Change
 * handlers, which bring visibility and enabled state in line with the chosen values. Reading takes
 * only the keys of the chosen method, while writing puts out the sections of all three with
 * whatever text the edits hold. Graphs are filled from the grids through FluxData and ChannelData.
 * Faulty input travels as an exception up to a button handler, which turns it into a message box.
 */
#include "soileditors/formdrb.h"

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

// A free function and not a method, because its result goes to the EditorForm constructor, which
// runs before the members of TfrmDRB exist.
EditorKind drbKind() {
  EditorKind k;
  k.kind = QStringLiteral("Basic drainage data");
  k.openFilter = QStringLiteral("DRB files (*.DRB)|*.DRB");
  k.saveFilter = QStringLiteral("DRB files (*.DRB)|*.DRB");
  k.defaultExtension = QStringLiteral("DRB");
  k.missingFileText = QStringLiteral(" File does not exist");
  k.backupExtension = QStringLiteral(".~DB");
  k.helpFile = QStringLiteral("DRB.RTF");
  k.readerPrefix = QStringLiteral("ReadDRBfile - ");
  k.contentsLine = QStringLiteral("* Contents: VADO 2.0 - Basic lateral drainage ");
  k.starRule = 95;
  k.notebookName = QStringLiteral("MethodTabbedNoteBook");
  k.helpMemoName = QStringLiteral("helpmemo");
  return k;
}

// The order of the headings is the column order the code relies on: FillFluxGraph takes column 0
// as X and column 1 as Y, and QDRStringGridRC applies the groundwater limits to column 0 and the
// flux limits to column 1.
const QStringList FluxHeadings = {QStringLiteral("gwl [-, cm]"), QStringLiteral("q [cm/d]")};
// Day stands in column 0 and month in column 1, the order in which the file holds them.
// FillChannelGraph has to swap them, as DaToNr takes the month before the day.
const QStringList ChannelHeadings = {QStringLiteral("dd"), QStringLiteral("mm"), QStringLiteral("level [-, cm]")};

// Component names of the five levels, as the users' scripts and the tests
// find them.
struct LevelNames {
  // The rows of Names are filled by position, so a field added or moved here needs the same change
  // in all five rows below.
  const char *group, *drares, *infres, *swallo, *swdtyp, *spacing, *zbotdr, *ditch, *grid, *clear, *show;
};
// The row index is level - 1. The spelling differs from level to level, for example
// SWALLO1Combobox against Swallo2ComboBox, so the names cannot be built from one pattern and a
// number. Qt compares object names with regard to case, so evening out the spelling would break
// lookups by name.
constexpr LevelNames Names[TfrmDRB::Levels] = {
    {"L1GroupBox", "DRARES1EDit", "Infres1Edit", "SWALLO1Combobox", "SWDTYP1Combobox", "L1Edit", "ZBOTDR1Edit",
     "Ditch1GroupBox", "OWL1StringGrid", "OWL1ClearBtn", "OWL1ShowButton"},
    {"L2GroupBox", "Drares2Edit", "Infres2Edit", "Swallo2ComboBox", "Swdtyp2ComboBox", "L2Edit", "ZBOTDR2Edit",
     "Ditch2GroupBox", "OWL2StringGrid", "OWL2ClearBtn", "OWL2ShowButton"},
    {"L3GroupBox", "Drares3Edit", "Infres3Edit", "SWallo3ComboBox", "SWDTYP3ComboBox", "L3Edit", "ZBOTDR3Edit",
     "Ditch3GroupBox", "OWL3StringGrid", "OWL3ClearBtn", "OWL3ShowButton"},
    {"L4GroupBox", "Drares4Edit", "Infres4Edit", "Swallo4ComboBox", "SwdTyp4ComBoBox", "L4Edit", "ZBOTDR4Edit",
     "Ditch4GroupBox", "OWL4StringGrid", "OWL4ClearBtn", "OWL4ShowButton"},
    {"L5GroupBox", "Drares5Edit", "Infres5Edit", "SWallo5ComboBox", "SwdTyp5ComboBox", "L5Edit", "ZBOTDR5Edit",
     "Ditch5GroupBox", "OWL5StringGrid", "OWL5ClearBtn", "OWL5ShowButton"},
};

// The grid belongs to parent and is deleted with it, so the members that point to it need no
// delete.
QTableWidget* makeGrid(QWidget* parent, const char* name, int rows, int cols) {
  auto* g = new QTableWidget(rows, cols, parent);
  g->setObjectName(QLatin1String(name));
  g->verticalHeader()->setVisible(false);
  return g;
}

// Positions f on the key's line when the file has one.
bool hasKey(TextFile& f, const QString& label) {
  // An absent key shows as an exception from JMPLBL, which becomes false here; any other
  // std::exception counts as absent too. After false the position in f is not to be relied on, so
  // the caller has to jump to a key before it reads on.
  try {
    JMPLBL(f, label);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Takes the text as it was typed, with no conversion or range test, so the file holds the user's
// own notation. The padding to 8 keeps the remarks behind the values in line.
QString v8(const QLineEdit* e) { return padLeft(e->text(), 8); }

QString rangeText(double lo, double hi) {
  return QStringLiteral("[") + generalFormat(lo) + QStringLiteral("..") + generalFormat(hi) + QStringLiteral("]");
}

// Every filled cell of column col in rows 1..rows within lo..hi, else the
// grid becomes the active control and message is raised.
void checkCells(QTableWidget* grid, int col, int rows, double lo, double hi, const QString& message) {
  for (int row = 1; row <= rows; ++row) {
    const QString text = Cells(grid, col, row);
    // An empty cell is passed over and does not end the scan, so cells below a gap are tested as
    // well. The graph loops differ: they stop at the first empty cell of column 0.
    if (text.isEmpty()) continue;
    const double value = StrToFloat(text);
    // Both limits belong to the range: with -100000..100 a value of 100 passes and 100.5 fails.
    if (value < lo || value > hi) {
      // The cell is selected before the throw, so that the user stands on the faulty value once
      // the message is closed. The exception ends the whole check, so one fault is reported at a
      // time.
      SetCurrentCell(grid, col, row);
      grid->setFocus();
      throw CustomError(message);
    }
  }
}

}  // namespace

// The base constructor has already built the notebook, the comments box, the button panel and the
// RCheck button; this body moves some of them and adds the rest. The pages are added in the order
// of the methods, signals are connected once the widgets they touch exist, and finishCreate comes
// last, when nothing is left to build.
TfrmDRB::TfrmDRB(QWidget* parent) : EditorForm(drbKind(), parent) {
  setObjectName(QStringLiteral("frmDRB"));
  // A second pointer to the inherited notebook and not a widget of its own; a change through
  // either name shows in both.
  MethodTabbedNoteBook = TabbedNotebook;
  // Removes every connection from the button to this form, so that a click runs only the handler
  // connected next. The order matters: placed after the connect, this call would drop the new
  // connection too.
  disconnect(RCheckBtn, nullptr, this, nullptr);
  connect(RCheckBtn, &QPushButton::clicked, this, &TfrmDRB::RCheckBtnClick);
  RCheckBtn->setToolTip(QStringLiteral("Range Check all entered values"));

  // Above the notebook: the method and the number of levels.
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Method to establish drainage flux "), this));
  MethodComboBox = new QComboBox(this);
  MethodComboBox->setObjectName(QStringLiteral("MethodComboBox"));
  MethodComboBox->addItems({QStringLiteral("1 - From table with flux - groundwater level data pairs"),
                            QStringLiteral("2 - Calculated according to Hooghoudt or Ernst"),
                            QStringLiteral("3 - Calculated using given drainage/infiltration resistance")});
  top->addWidget(MethodComboBox, 1);
  top->addWidget(new QLabel(QStringLiteral("Number of drainage levels"), this));
  NRLEVSSpinEdit = new QSpinBox(this);
  NRLEVSSpinEdit->setObjectName(QStringLiteral("NRLEVSSpinEdit"));
  // Keeps value() within 1..Levels, so that value() - 1 is a valid index into Level_ and the level
  // pages.
  NRLEVSSpinEdit->setRange(1, Levels);
  top->addWidget(NRLEVSSpinEdit);
  // The cast is not checked at run time. It holds as long as the form's own layout is a
  // QVBoxLayout; a base with another layout type would need a change here.
  auto* main = static_cast<QVBoxLayout*>(layout());
  auto* above = new QVBoxLayout;
  above->addLayout(top);
  // Ends only the old layout's hold on the box. The box keeps its parent and its contents and can
  // then be placed above the notebook.
  BottomLayout->removeWidget(CommentsGroupBox);
  above->addWidget(CommentsGroupBox);
  // The notes above keep the notebook its room.
  ComMemo->setMaximumHeight(80);
  main->insertLayout(0, above);
  // RCheck stands beside the button panel.
  main->removeWidget(Panel1);
  // The button has to leave Panel1 as a child as well as its layout, so that the two can stand
  // side by side in one row of the form. A change of parent leaves its signal connections in
  // place.
  Panel1->layout()->removeWidget(RCheckBtn);
  RCheckBtn->setParent(this);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(Panel1, 1);
  buttonRow->addWidget(RCheckBtn);
  main->addLayout(buttonRow);

  // Page "Method 1".
  auto* page1 = new QWidget;
  auto* page1Layout = new QVBoxLayout(page1);
  Method1GroupBox = new QGroupBox(QStringLiteral("Drainage flux as a function of groundwater level"), page1);
  Method1GroupBox->setObjectName(QStringLiteral("Method1GroupBox"));
  auto* m1Layout = new QHBoxLayout(Method1GroupBox);
  auto* m1Left = new QVBoxLayout;
  auto* m1Form = new QFormLayout;
  LM1Edit = makeEdit(Method1GroupBox, m1Form, "LM1Edit", QStringLiteral("Drain spacing [m]"),
                     QStringLiteral("1.0..1000.0"));
  m1Left->addLayout(m1Form);
  auto* note = new QPlainTextEdit(Method1GroupBox);
  note->setReadOnly(true);
  note->setPlainText(QStringLiteral("Maximum 25 values of  \ndrainage flux q [cm/d] as a \nfunction of groundwater "
                                    "level \ngwl [-, cm below surface level] \nmay be specified."));
  m1Left->addWidget(note);
  QDRClearBtn = makeButton(Method1GroupBox, "QDRClearBtn", QStringLiteral("Clear"), QStringLiteral("Clear table"));
  QDRShowButton =
      makeButton(Method1GroupBox, "QDRShowButton", QStringLiteral("Graph..."), QStringLiteral("Show relationship"));
  m1Left->addWidget(QDRClearBtn);
  m1Left->addWidget(QDRShowButton);
  m1Left->addStretch();
  QDRStringGrid = makeGrid(Method1GroupBox, "QDRStringGrid", FluxRows, 2);
  m1Layout->addLayout(m1Left);
  m1Layout->addWidget(QDRStringGrid, 1);
  page1Layout->addWidget(Method1GroupBox);
  // Hands the page, created without a parent, to the notebook, which owns it from here on. The
  // order of the three addTab calls makes the page index method - 1, on which MethodComboBoxChange
  // and checkRanges rely.
  TabbedNotebook->addTab(page1, QStringLiteral("Method 1"));

  // Page "Method 2".
  auto* page2 = new QWidget;
  auto* page2Layout = new QHBoxLayout(page2);
  ProfileGroupBox = new QGroupBox(QStringLiteral("Profile characteristics"), page2);
  ProfileGroupBox->setObjectName(QStringLiteral("ProfileGroupBox"));
  auto* profileForm = new QFormLayout(ProfileGroupBox);
  IPOSComboBox = new QComboBox(ProfileGroupBox);
  IPOSComboBox->setObjectName(QStringLiteral("IPOSComboBox"));
  // The item order is fixed by the file format: item index + 1 is the value of IPOS, and the tests
  // on ipos in IPOSComboBoxChange, readKeys and checkRanges use that number.
  IPOSComboBox->addItems({QStringLiteral("1 - On top of impervious layer, homogeneous profile"),
                          QStringLiteral("2 - Above impervious layer, homogeneous profile"),
                          QStringLiteral("3 - At interface of the two soil layers"),
                          QStringLiteral("4 - In bottom layer"), QStringLiteral("5 - In top layer")});
  profileForm->addRow(QStringLiteral("Position of the drain:"), IPOSComboBox);
  const QString k = QStringLiteral("0.0..1000.0");
  BASEGWEdit = makeEdit(ProfileGroupBox, profileForm, "BASEGWEdit", QStringLiteral("Depth of impervious layer [cm]"),
                        QStringLiteral("-1E-4..0.0"));
  KHTOPEdit = makeEdit(ProfileGroupBox, profileForm, "KHTOPEdit",
                       QStringLiteral("Hor. hydr. conductivity top layer [cm/d]"), k);
  // From here on each row also keeps its label in method2Labels_, in the order 0 KHBOT, 1 KVTOP, 2
  // KVBOT, 3 GEOFAC, 4 ZINTF. IPOSComboBoxChange lists its edits in the same order; a changed
  // index would grey out the label of another edit. BASEGW and KHTOP are used for every position
  // and need no stored label.
  KHBOTEdit = makeEdit(ProfileGroupBox, profileForm, "KHBOTEdit",
                       QStringLiteral("Hor. hydr. conductivity bottom layer [cm/d]"), k, &method2Labels_[0]);
  KVTOPEdit = makeEdit(ProfileGroupBox, profileForm, "KVTOPEdit",
                       QStringLiteral("Vert. hydr. conductivity top layer [cm/d]"), k, &method2Labels_[1]);
  KVBOTEdit = makeEdit(ProfileGroupBox, profileForm, "KVBOTEdit",
                       QStringLiteral("Vert. hydr. conductivity bottom layer [cm/d]"), k, &method2Labels_[2]);
  GEOFACEdit = makeEdit(ProfileGroupBox, profileForm, "GEOFACEdit", QStringLiteral("Geometry factor Ernst [-]"),
                        QStringLiteral("0.0..100.0"), &method2Labels_[3]);
  ZINTFEdit = makeEdit(ProfileGroupBox, profileForm, "ZINTFEdit",
                       QStringLiteral("Depth of interface between the two layers [cm]"), QStringLiteral("-1E-4..0.0"),
                       &method2Labels_[4]);
  DrainGroupBox = new QGroupBox(QStringLiteral("Drain characteristics"), page2);
  DrainGroupBox->setObjectName(QStringLiteral("DrainGroupBox"));
  auto* drainForm = new QFormLayout(DrainGroupBox);
  LM2Edit = makeEdit(DrainGroupBox, drainForm, "LM2Edit", QStringLiteral("Drain spacing [m]"), k);
  WETPEREdit = makeEdit(DrainGroupBox, drainForm, "WETPEREdit", QStringLiteral("Wet perimeter of the drain [cm]"), k);
  ZBOTDREdit = makeEdit(DrainGroupBox, drainForm, "ZBOTDREdit", QStringLiteral("Depth of drain bottom [-cm]"),
                        QStringLiteral("-1000.0..0.0"));
  ENTRESEdit = makeEdit(DrainGroupBox, drainForm, "ENTRESEdit", QStringLiteral("Entry resistance [day]"), k);
  page2Layout->addWidget(ProfileGroupBox, 1);
  page2Layout->addWidget(DrainGroupBox, 1, Qt::AlignTop);
  TabbedNotebook->addTab(page2, QStringLiteral("Method 2"));

  // Page "Method 3": a page per level.
  auto* page3 = new QWidget;
  auto* page3Layout = new QVBoxLayout(page3);
  M3TabbedNotebook = new QTabWidget(page3);
  M3TabbedNotebook->setObjectName(QStringLiteral("M3TabbedNotebook"));
  for (int i = 0; i < Levels; ++i) {
    const LevelNames& n = Names[i];
    // A reference, so that the widget pointers set below land in the member array, where the
    // handlers find them by level.
    Level& l = Level_[i];
    auto* page = new QWidget;
    auto* pageLayout = new QHBoxLayout(page);
    l.group = new QGroupBox(QStringLiteral("Parameters"), page);
    l.group->setObjectName(QLatin1String(n.group));
    // The channel group stands inside the level's group, so that a level
    // above the number of levels hides with all of its controls.
    auto* groupLayout = new QHBoxLayout(l.group);
    auto* parameters = new QVBoxLayout;
    auto* form = new QFormLayout;
    l.drares = makeEdit(l.group, form, n.drares, QStringLiteral("Drainage resistance [d]:"), QStringLiteral("10.0..1E5"));
    l.infres =
        makeEdit(l.group, form, n.infres, QStringLiteral("Infiltration resistance [d]:"), QStringLiteral("0.0..1E5"));
    l.swallo = new QComboBox(l.group);
    l.swallo->setObjectName(QLatin1String(n.swallo));
    l.swallo->addItems({QStringLiteral("Drainage and infiltration both allowed"), QStringLiteral("Drainage not allowed"),
                        QStringLiteral("Infiltration not allowed")});
    form->addRow(QStringLiteral("Switch for allowance of drainage/infiltration:"), l.swallo);
    l.swdtyp = new QComboBox(l.group);
    l.swdtyp->setObjectName(QLatin1String(n.swdtyp));
    // The order carries meaning: index + 1 is written as SWDTYP, and index 1, the channel, is what
    // shows and checks the table of water levels.
    l.swdtyp->addItems({QStringLiteral("tube"), QStringLiteral("channel")});
    form->addRow(QStringLiteral("Type of drainage medium is:"), l.swdtyp);
    l.spacing = makeEdit(l.group, form, n.spacing, QStringLiteral("Drain spacing [m]"), QStringLiteral("1.0..1000.0"));
    parameters->addLayout(form);
    auto* depthGroup = new QGroupBox(QStringLiteral("Depth of bottom of drainage medium"), l.group);
    auto* depthForm = new QFormLayout(depthGroup);
    l.zbotdr = makeEdit(depthGroup, depthForm, n.zbotdr, QStringLiteral("Depth of bottom of tube/channel [-cm]"),
                        QStringLiteral("-1000.0..0.0"));
    parameters->addWidget(depthGroup);
    parameters->addStretch();
    groupLayout->addLayout(parameters, 1);
    l.ditch = new QGroupBox(QStringLiteral("Water level in channel as a function of time"), l.group);
    l.ditch->setObjectName(QLatin1String(n.ditch));
    auto* ditchLayout = new QVBoxLayout(l.ditch);
    l.grid = makeGrid(l.ditch, n.grid, ChannelRows, 3);
    auto* buttons = new QHBoxLayout;
    l.clear = makeButton(l.ditch, n.clear, QStringLiteral("Clear"), QStringLiteral("Clear table"));
    l.show = makeButton(l.ditch, n.show, QStringLiteral("Graph..."), QStringLiteral("Show relationship"));
    buttons->addWidget(l.clear);
    buttons->addWidget(l.show);
    ditchLayout->addWidget(l.grid, 1);
    ditchLayout->addLayout(buttons);
    groupLayout->addWidget(l.ditch, 1);
    pageLayout->addWidget(l.group);
    M3TabbedNotebook->addTab(page, QStringLiteral("Level ") + QString::number(i + 1));

    // The handlers count levels from 1. The lambdas capture this constant by value, so each button
    // keeps its own level; a reference to the loop variable would dangle after the loop.
    const int level = i + 1;
    // Connected only after addItems, which already changes the index from -1 to 0 and would
    // otherwise run the handler during construction.
    connect(l.swdtyp, &QComboBox::currentIndexChanged, this, [this, level] { SWDTYPComboBoxChange(level); });
    connect(l.clear, &QPushButton::clicked, this, [this, level] { OWLClearBtnClick(level); });
    connect(l.show, &QPushButton::clicked, this, [this, level] { OWL1ShowButtonClick(level); });
    registerRangeEdit(l.drares, 0, 100000);
    registerRangeEdit(l.infres, 0, 100000);
    registerRangeEdit(l.spacing, 0, 100000);
    registerRangeEdit(l.zbotdr, -1000, 0);
    registerNumGrid(l.grid, 0, 1);
  }
  page3Layout->addWidget(M3TabbedNotebook);
  TabbedNotebook->addTab(page3, QStringLiteral("Method 3"));

  // These connections wait until all pages are built. Filling an empty combo box and setting the
  // spin box range both send change signals, and MethodComboBoxChange would then use group
  // pointers that have not been set.
  connect(MethodComboBox, &QComboBox::currentIndexChanged, this, &TfrmDRB::MethodComboBoxChange);
  connect(NRLEVSSpinEdit, &QSpinBox::valueChanged, this, &TfrmDRB::NRLEVSSpinEditChange);
  connect(IPOSComboBox, &QComboBox::currentIndexChanged, this, &TfrmDRB::IPOSComboBoxChange);
  connect(QDRClearBtn, &QPushButton::clicked, this, &TfrmDRB::QDRClearBtnClick);
  connect(QDRShowButton, &QPushButton::clicked, this, &TfrmDRB::QDRShowButtonClick);

  registerRangeEdit(LM1Edit, 1, 1000);
  registerRangeEdit(LM2Edit, 1, 1000);
  registerRangeEdit(BASEGWEdit, -10000, 0);
  registerRangeEdit(ZINTFEdit, -10000, 0);
  for (QLineEdit* e : {KHTOPEdit, KHBOTEdit, KVTOPEdit, KVBOTEdit, WETPEREdit, ENTRESEdit})
    registerRangeEdit(e, 0, 1000);
  registerRangeEdit(GEOFACEdit, 0, 100);
  registerRangeEdit(ZBOTDREdit, -1000, 0);
  registerNumGrid(QDRStringGrid, 0, 1);

  finishCreate();
}

// The combo box counts from 0 and DRAMET from 1, so the third item gives 3.
int TfrmDRB::Method() const { return MethodComboBox->currentIndex() + 1; }

void TfrmDRB::setMethod(int method) {
  // With the signal blocked, the handler runs exactly once, by the call below. That call also
  // covers an unchanged index: setMethod(1) with item 0 already selected sends no signal, yet the
  // pages and the level count must still be reset.
  const QSignalBlocker block(MethodComboBox);
  MethodComboBox->setCurrentIndex(method - 1);
  MethodComboBoxChange();
}

// ---------------------------------------------------------------- show and hide

void TfrmDRB::MethodComboBoxChange() {
  // Each run also puts the number of levels back to 1, so a caller that wants another number has
  // to set it after this handler. The values entered for the levels stay in their edits.
  const int method = Method();
  {
    // Blocked, since the level pages matter only to method 3, and the last line of this handler
    // refreshes them for that case.
    const QSignalBlocker block(NRLEVSSpinEdit);
    NRLEVSSpinEdit->setValue(1);
  }
  NRLEVSSpinEdit->setEnabled(method == 3);
  // The tabs of the other methods stay in the notebook, but their groups are hidden below, so that
  // they show no controls to fill in.
  TabbedNotebook->setCurrentIndex(method - 1);
  Method1GroupBox->setVisible(method == 1);
  ProfileGroupBox->setVisible(method == 2);
  DrainGroupBox->setVisible(method == 2);
  M3TabbedNotebook->setVisible(method == 3);
  // Needed because the blocked setValue above did not update the level groups: after a change to
  // method 3 only level 1 is to be seen.
  if (method == 3) NRLEVSSpinEditChange();
}

void TfrmDRB::NRLEVSSpinEditChange() {
  // With n = 3 the groups at index 0, 1 and 2 show, those at 3 and 4 hide, and the page of level 3
  // comes to the front. A hidden level keeps its values, and writeFile still writes them.
  const int n = NRLEVSSpinEdit->value();
  for (int i = 0; i < Levels; ++i) {
    Level_[i].group->setVisible(i < n);
  }
  M3TabbedNotebook->setCurrentIndex(n - 1);
}

void TfrmDRB::IPOSComboBoxChange() {
  const int ipos = IPOSComboBox->currentIndex() + 1;
  // KHBOT, KVTOP, KVBOT, GEOFAC, ZINTF by position.
  const std::array<bool, 5> enabled = {ipos >= 3, ipos >= 4, ipos >= 4, ipos == 5, ipos >= 3};
  const std::array<QLineEdit*, 5> edits = {KHBOTEdit, KVTOPEdit, KVBOTEdit, GEOFACEdit, ZINTFEdit};
  for (int i = 0; i < 5; ++i) {
    // Disabling does not clear: the text stays, comes back with a change of position, and goes
    // into the file in either case.
    edits[i]->setEnabled(enabled[i]);
    method2Labels_[i]->setEnabled(enabled[i]);
  }
}

void TfrmDRB::SWDTYPComboBoxChange(int level) {
  // Level numbers start at 1 and the array at 0; a level outside 1..Levels would reach beyond the
  // array.
  Level& l = Level_[level - 1];
  // Index 1 is the channel. For a tube the table is only hidden, so its rows return when the type
  // is set back.
  l.ditch->setVisible(l.swdtyp->currentIndex() == 1);
}

void TfrmDRB::QDRClearBtnClick() { ClearGrid(QDRStringGrid, FluxHeadings, false); }
void TfrmDRB::OWLClearBtnClick(int level) { ClearGrid(Level_[level - 1].grid, ChannelHeadings, false); }
void TfrmDRB::QDRStringGridExit() { NumGridExit(QDRStringGrid); }
void TfrmDRB::OWLStringGridExit(int level) { NumGridExit(Level_[level - 1].grid); }

// ---------------------------------------------------------------- graphs

void TfrmDRB::FillFluxGraph(TfrmViewXYInput& graph) {
  // Starts from empty data, so that points of an earlier, longer table do not remain behind the
  // new ones.
  FluxData = TXYData();
  // Stops at the first row without a groundwater level; rows below such a gap are not drawn. The
  // row limit is tested first, so no cell beyond the last row is asked for.
  for (int row = 1; row <= FluxRows && !Cells(QDRStringGrid, 0, row).isEmpty(); ++row) {
    FluxData.X[row] = StrToFloat(Cells(QDRStringGrid, 0, row));
    FluxData.Y[row] = StrToFloat(Cells(QDRStringGrid, 1, row));
    // Points are stored from index 1, so the row number is also the number of points so far. It is
    // set within the loop because row itself ends one too high.
    FluxData.NumPoints = row;
  }
  // Thrown and not shown here, so that this method can be used without a window on screen; the
  // button handler makes the message box.
  if (FluxData.NumPoints == 0) throw CustomError(QStringLiteral("No data defined."));
  graph.ChartTitle = QStringLiteral("Flux as function of groundwater level");
  graph.XTitle = QStringLiteral("Groundwater level [cm]");
  graph.YTitle = QStringLiteral("Flux [cm/d]");
  showGraph(graph, FluxData);
}

void TfrmDRB::FillChannelGraph(int level, TfrmViewXYInput& graph) {
  // Works like FillFluxGraph, but on the grid of one level, with its result in ChannelData.
  QTableWidget* grid = Level_[level - 1].grid;
  ChannelData = TXYData();
  for (int row = 1; row <= ChannelRows && !Cells(grid, 0, row).isEmpty(); ++row) {
    // Every date at its day number in 1999, a year without 29 February.
    ChannelData.X[row] = DaToNr(1999, StrToInt(Cells(grid, 1, row)), StrToInt(Cells(grid, 0, row)));
    ChannelData.Y[row] = StrToFloat(Cells(grid, 2, row));
    ChannelData.NumPoints = row;
  }
  if (ChannelData.NumPoints == 0) throw CustomError(QStringLiteral("No data defined."));
  graph.ChartTitle = QStringLiteral("Water level in channel as a function of time");
  graph.XTitle = QStringLiteral("Daynumber");
  graph.YTitle = QStringLiteral("Water level in channel [cm]");
  showGraph(graph, ChannelData);
}

void TfrmDRB::showGraph(TfrmViewXYInput& graph, TXYData& data) {
  // Only fills in the data and the axis settings; nothing opens until the caller runs exec on the
  // graph.
  graph.XYData = data;
  graph.YMaxAuto = true;
  graph.YMargin = 0;
  graph.YMinAuto = true;
  graph.YIncrement = 0.1;
  graph.XMaxAuto = true;
  graph.XMinAuto = true;
  graph.XIncrement = 0.1;
}

void TfrmDRB::QDRShowButtonClick() {
  // The graph lives on the stack. exec returns only when the window is closed, so the object lasts
  // as long as it is on screen.
  TfrmViewXYInput graph(this);
  try {
    FillFluxGraph(graph);
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
    // Leaves before exec, so a table that is empty or cannot be converted gives a message and no
    // empty graph window.
    return;
  }
  graph.exec();
}

void TfrmDRB::OWL1ShowButtonClick(int level) {
  TfrmViewXYInput graph(this);
  try {
    // Can throw for an empty table or a cell that does not convert, so it stands within the try,
    // while exec stays outside it.
    FillChannelGraph(level, graph);
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
    return;
  }
  graph.exec();
}

// ---------------------------------------------------------------- New

void TfrmDRB::setDefaults() {
  ComMemo->clear();
  // Also puts the number of levels back to 1 and shows the page of method 1.
  setMethod(1);
  LM1Edit->clear();
  QDRClearBtnClick();
  {
    // Same pattern as in setMethod: the signal is blocked and the handler called by hand, so that
    // it runs once even if position 1 was already selected.
    const QSignalBlocker block(IPOSComboBox);
    IPOSComboBox->setCurrentIndex(0);
  }
  IPOSComboBoxChange();
  for (QLineEdit* e : {BASEGWEdit, KHTOPEdit, KHBOTEdit, KVTOPEdit, KVBOTEdit, GEOFACEdit, ZINTFEdit, LM2Edit,
                       WETPEREdit, ZBOTDREdit, ENTRESEdit})
    e->clear();
  // All five levels are emptied, hidden ones included, because writeFile writes all five and old
  // values would end up in the new file.
  for (int i = 0; i < Levels; ++i) {
    Level& l = Level_[i];
    for (QLineEdit* e : {l.drares, l.infres, l.spacing, l.zbotdr}) e->clear();
    // No handler hangs on this combo box, so it needs neither a blocker nor a call afterwards,
    // unlike swdtyp below.
    l.swallo->setCurrentIndex(0);
    {
      const QSignalBlocker block(l.swdtyp);
      l.swdtyp->setCurrentIndex(0);
    }
    SWDTYPComboBoxChange(i + 1);
    OWLClearBtnClick(i + 1);
  }
}

// ---------------------------------------------------------------- reading

void TfrmDRB::readKeys(TextFile& f) {
  int dramet = 1;
  RSINTRI(f, QStringLiteral("DRAMET"), dramet);
  {
    // The blocker keeps SelectSwitch from starting the handler; the call after the block runs it
    // once, also when the selected item did not change.
    const QSignalBlocker block(MethodComboBox);
    SelectSwitch(MethodComboBox, dramet, QStringLiteral("DRAMET"));
  }
  // Has to come before the levels are read, since it resets their number to 1.
  MethodComboBoxChange();

  // Each method jumps only to the keys it reads, so that a file holding no
  // more than its method's keys loads as the model reads it.
  if (dramet == 1) {
    JMPLBL(f, QStringLiteral("LM1"));
    ReadRealEdit(f, QStringLiteral("LM1"), LM1Edit, 2);
    ReadGridTable(f, QDRStringGrid, QStringLiteral("QDRtab"), 2);
  } else if (dramet == 2) {
    JMPLBL(f, QStringLiteral("IPOS"));
    int ipos = 1;
    RSINTRI(f, QStringLiteral("IPOS"), ipos);
    {
      const QSignalBlocker block(IPOSComboBox);
      SelectSwitch(IPOSComboBox, ipos, QStringLiteral("IPOS"));
    }
    IPOSComboBoxChange();
    ReadRealEdit(f, QStringLiteral("BASEGW"), BASEGWEdit, 2);
    ReadRealEdit(f, QStringLiteral("KHTOP"), KHTOPEdit, 2);
    // The tests follow the order in which writeFile puts the keys, so that reading moves forward
    // through the file.
    if (ipos >= 3) ReadRealEdit(f, QStringLiteral("KHBOT"), KHBOTEdit, 2);
    if (ipos >= 4) {
      ReadRealEdit(f, QStringLiteral("KVTOP"), KVTOPEdit, 2);
      ReadRealEdit(f, QStringLiteral("KVBOT"), KVBOTEdit, 2);
    }
    if (ipos == 5) ReadRealEdit(f, QStringLiteral("GEOFAC"), GEOFACEdit, 2);
    if (ipos >= 3) {
      // For position 3 the keys KVTOP, KVBOT and GEOFAC may stand between KHBOT and ZINTF without
      // having been read; the jump passes over them. The jump to LM2 does the same for positions 1
      // and 2, which read nothing after KHTOP.
      JMPLBL(f, QStringLiteral("ZINTF"));
      ReadRealEdit(f, QStringLiteral("ZINTF"), ZINTFEdit, 2);
    }
    JMPLBL(f, QStringLiteral("LM2"));
    ReadRealEdit(f, QStringLiteral("LM2"), LM2Edit, 2);
    ReadRealEdit(f, QStringLiteral("WETPER"), WETPEREdit, 2);
    ReadRealEdit(f, QStringLiteral("ZBOTDR"), ZBOTDREdit, 2);
    ReadRealEdit(f, QStringLiteral("ENTRES"), ENTRESEdit, 2);
  } else {
    JMPLBL(f, QStringLiteral("NRLEVS"));
    int nrlevs = 1;
    RSINTRI(f, QStringLiteral("NRLEVS"), nrlevs);
    // Tested before setValue, because a QSpinBox silently limits a value to its range: 7 would
    // show as 5, while the loop below would still run to 7 and reach beyond Level_.
    if (nrlevs < 1 || nrlevs > Levels) throw CustomError(QStringLiteral("NRLEVS out of range [1..5]"));
    NRLEVSSpinEdit->setValue(nrlevs);
    // setValue sends no signal when the number stays 1, so the handler is called by hand. For
    // other numbers it runs twice with the same result.
    NRLEVSSpinEditChange();
    for (int n = 1; n <= nrlevs; ++n) {
      Level& l = Level_[n - 1];
      const QString k = QString::number(n);
      // Level 1 follows directly on NRLEVS. Before a later level there may be an unread rest of
      // the previous one, such as the table that writeFile puts out for a tube as well.
      if (n >= 2) JMPLBL(f, QStringLiteral("DRARES") + k);
      ReadRealEdit(f, QStringLiteral("DRARES") + k, l.drares, 2);
      ReadRealEdit(f, QStringLiteral("INFRES") + k, l.infres, 2);
      int swallo = 1;
      RSINTRI(f, QStringLiteral("SWALLO") + k, swallo);
      SelectSwitch(l.swallo, swallo, QStringLiteral("SWALLO") + k);
      // The model reads the spacing only when the drainage is spread over
      // the saturated zone, so a file may leave it out.
      if (hasKey(f, QStringLiteral("L") + k)) ReadRealEdit(f, QStringLiteral("L") + k, l.spacing, 2);
      // Sets the position anew, whether the spacing was read or the search for it failed.
      JMPLBL(f, QStringLiteral("ZBOTDR") + k);
      ReadRealEdit(f, QStringLiteral("ZBOTDR") + k, l.zbotdr, 2);
      int swdtyp = 1;
      RSINTRI(f, QStringLiteral("SWDTYP") + k, swdtyp);
      {
        const QSignalBlocker block(l.swdtyp);
        SelectSwitch(l.swdtyp, swdtyp, QStringLiteral("SWDTYP") + k);
      }
      SWDTYPComboBoxChange(n);
      // The table is read only for a channel; for a tube any rows in the file are left alone and
      // the grid does not change.
      if (swdtyp == 2) ReadGridTable(f, l.grid, QStringLiteral("OWL") + k, 3);
    }
  }
  // Notes first: the caret of the memo at its start.
  ComMemo->moveCursor(QTextCursor::Start);
}

// ---------------------------------------------------------------- writing

void TfrmDRB::writeFile(KeyFileWriter& w) {
  // All sections are written whatever the method, including values in hidden groups and disabled
  // edits. DRAMET in the first section decides which of them readKeys takes back.
  w.header();
  w.notes(ComMemo);
  w.empty();
  // Ends a section with a rule and an empty line. The last level does without it, as the file has
  // an ending of its own.
  auto close = [&] {
    w.rule();
    w.empty();
  };

  w.section(QStringLiteral("1"), QStringLiteral("Method"));
  w.line(QStringLiteral("  DRAMET = ") + QString::number(Method()) +
         QStringLiteral(" ! Method to establish drainage fluxes"));
  w.line(QStringLiteral("*              1 = Use table of drainage flux - groundwater level relation"));
  w.line(QStringLiteral("*              2 = Use drainage formula of Hooghoudt or Ernst"));
  w.line(QStringLiteral("*              3 = Use drainage/infiltration resistance, multi-level if needed"));
  close();

  w.section(QStringLiteral("2"), QStringLiteral("Table of drainage flux - groundwater level relation"));
  w.line(QStringLiteral("* In case drainage fluxes should be distributed vertically in the saturated"));
  w.line(QStringLiteral("* zone (SWDIVD = 1 in *.VAD), specify the dist. L between the drainage canals:"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("  LM1 = ") + v8(LM1Edit) + QStringLiteral(" ! Drain spacing, [1..1E5 m, R]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* Specify drainage flux [-10..10 cm/d, R] as function of groundwater level"));
  w.line(QStringLiteral("* [-1.E5..100 cm, R]; start with the highest groundwaterlevel:"));
  w.line(QStringLiteral("* GWL      Q        (maximum 25 records)"));
  // One width and one separator for each column of the grid: two here, three for the channel
  // tables below.
  WriteRows(w, QDRStringGrid, {8, 8}, {"", " "});
  w.line(QStringLiteral("* End of table"));
  close();

  w.section(QStringLiteral("3"), QStringLiteral("Drainage formula of Hooghoudt or Ernst"));
  w.line(QStringLiteral("  IPOS = ") + QString::number(IPOSComboBox->currentIndex() + 1) +
         QStringLiteral(" ! Position of the drain"));
  w.line(QStringLiteral("*             1 = On top of impervious layer in a homogeneous profile"));
  w.line(QStringLiteral("*             2 = Above impervious layer in a homogeneous profile"));
  w.line(QStringLiteral("*             3 = At interface of a fine upper and a coarse lower layers"));
  w.line(QStringLiteral("*             4 = In the lower, more coarse soil layer"));
  w.line(QStringLiteral("*             5 = In the upper, more fine soil layer"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* Of the next parameters, always specify BASEGW and KHTOP,"));
  w.line(QStringLiteral("*                         KHBOT and ZINTF in case IPOS = 3, 4 or 5,"));
  w.line(QStringLiteral("*                         KVTOP and KVBOT incase IPOS = 4 or 5,"));
  w.line(QStringLiteral("*                         GEOFAC in case IPOS = 5"));
  w.line(QStringLiteral("  BASEGW = ") + v8(BASEGWEdit) +
         QStringLiteral(" ! Level of impermeable layer, [-1.E4..0 cm, R, neg. bleow soil surf.]"));
  w.line(QStringLiteral("  KHTOP  = ") + v8(KHTOPEdit) +
         QStringLiteral(" ! Horizontal hydraulic conductivity top layer    [0..1000 cm/d, R]"));
  w.line(QStringLiteral("  KHBOT  = ") + v8(KHBOTEdit) +
         QStringLiteral(" ! Horizontal hydraulic conductivity bottom layer [0..1000 cm/d, R]"));
  w.line(QStringLiteral("  KVTOP  = ") + v8(KVTOPEdit) +
         QStringLiteral(" ! Vertical hydraulic conductivity top layer      [0..1000 cm/d, R]"));
  w.line(QStringLiteral("  KVBOT  = ") + v8(KVBOTEdit) +
         QStringLiteral(" ! Vertical hydr. conductivity bottom layer       [0..1000 cm/d, R]"));
  w.line(QStringLiteral("  GEOFAC = ") + v8(GEOFACEdit) + QStringLiteral(" ! Geometry factor Ernst, [0..100 -, R]"));
  w.line(QStringLiteral("  ZINTF  = ") + v8(ZINTFEdit) +
         QStringLiteral(" ! Level of interface of fine and caorse soil layer [-1.E4..0 cm, R]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* Always specify:"));
  w.line(QStringLiteral("  LM2    = ") + v8(LM2Edit) + QStringLiteral(" ! Drain spacing, [1..1.E5 m, R]"));
  w.line(QStringLiteral("  WETPER = ") + v8(WETPEREdit) + QStringLiteral(" ! Wet perimeter of the drain, [0..1000 cm, r]"));
  w.line(QStringLiteral("  ZBOTDR = ") + v8(ZBOTDREdit) +
         QStringLiteral(" ! Level of drain bottom, [-1000..0 cm, R, neg. below soil surface]"));
  w.line(QStringLiteral("  ENTRES = ") + v8(ENTRESEdit) + QStringLiteral(" ! Drain entry resistance, [0..1000 d, R]"));
  close();

  w.section(QStringLiteral("4"), QStringLiteral("Drainage and infiltration resistance"));
  w.line(QStringLiteral("  NRLEVS = ") + QString::number(NRLEVSSpinEdit->value()) +
         QStringLiteral(" ! Number of drainage levels [1..5, I]"));
  close();

  for (int i = 0; i < Levels; ++i) {
    const Level& l = Level_[i];
    const QString k = QString::number(i + 1);
    // Affects only the remark lines on SWALLO, which start with a star: level 5 gets 17 blanks,
    // the other levels 22.
    const QString indent(i == 4 ? 17 : 22, QLatin1Char(' '));
    // The letter follows the level: i = 0 gives section 4a and i = 4 gives 4e.
    w.section(QStringLiteral("4") + QChar('a' + i), QStringLiteral("Drainage to level ") + k);
    w.line(QStringLiteral("  DRARES") + k + QStringLiteral(" = ") + v8(l.drares) +
           QStringLiteral(" ! Drainage resistance [0..1.E5 d, R]"));
    w.line(QStringLiteral("  INFRES") + k + QStringLiteral(" = ") + v8(l.infres) +
           QStringLiteral(" ! Infiltration resistance [0..1.E5 d, R]"));
    // Index + 1, so the first item is written as 1. The padding to 8 matches v8 and keeps the
    // remark in line with those of the edits above.
    w.line(QStringLiteral("  SWALLO") + k + QStringLiteral(" = ") + padLeft(QString::number(l.swallo->currentIndex() + 1), 8) +
           QStringLiteral(" ! Switch, for allowance of drainage/infiltration"));
    w.line(QStringLiteral("*") + indent + QStringLiteral("1 = Drainage and infiltration are both allowed,"));
    w.line(QStringLiteral("*") + indent + QStringLiteral("2 = Drainage is not allowed,"));
    w.line(QStringLiteral("*") + indent + QStringLiteral("3 = Infiltration is not allowed."));
    w.line(QStringLiteral("*"));
    w.line(QStringLiteral("* In case drainage fluxes should distributed vertically in the saturated zone"));
    w.line(QStringLiteral("* zone (SWDIVD = 1 in *.VAD), specify the distance L between the drainage canals:"));
    w.line(QStringLiteral("*"));
    w.line(QStringLiteral("  L") + k + QStringLiteral(" = ") + v8(l.spacing) + QStringLiteral(" ! Drain spacing, [1..1E5 m, R]"));
    w.line(QStringLiteral("*"));
    w.line(QStringLiteral("  ZBOTDR") + k + QStringLiteral(" = ") + v8(l.zbotdr) +
           QStringLiteral(" ! Level of drain tube bottom [-1000..0 cm, R, neg. below the soil surface]"));
    w.line(QStringLiteral("  SWDTYP") + k + QStringLiteral(" = ") + QString::number(l.swdtyp->currentIndex() + 1) +
           QStringLiteral(" ! Type of drainage medium:"));
    w.line(QStringLiteral("*               1 = Drain tube"));
    w.line(QStringLiteral("*               2 = Open Channel"));
    w.line(QStringLiteral("*"));
    w.line(QStringLiteral("* In case SWDTYP") + k +
           QStringLiteral(" = 2, specify date [day month] and channel water level "));
    w.line(QStringLiteral("* [-1.E5..100 cm, R], maximum 366 records:"));
    w.line(QStringLiteral("* dd mm LEVEL") + k);
    // Written for a tube too, so channel levels entered before a change of type are still put out.
    WriteRows(w, l.grid, {3, 3, 8}, {"", " ", " "});
    w.line(QStringLiteral("* End of table"));
    // Runs for levels 1 to 4 only; after level 5 the star line and endLine finish the file.
    if (i < Levels - 1) close();
  }
  w.line(QStringLiteral("*"));
  w.endLine();
}

// ---------------------------------------------------------------- ranges

void TfrmDRB::QDRStringGridRC() {
  // The whole groundwater column is tested before the flux column, so a faulty level in row 9 is
  // reported ahead of a faulty flux in row 2.
  checkCells(QDRStringGrid, 0, FluxRows, -100000, 100, QStringLiteral("Groundwater level out of range [-1.E5..100]"));
  checkCells(QDRStringGrid, 1, FluxRows, -10, 10, QStringLiteral("Drainage flux out of range: [-10..10]"));
}

void TfrmDRB::CheckChannelLevels(QTableWidget* grid) {
  // Goes column by column, day, month, level, each against fixed limits, so day and month are
  // judged separately and not as a date.
  checkCells(grid, 0, ChannelRows, 1, 31, QStringLiteral("Day value out of range [1..31]"));
  checkCells(grid, 1, ChannelRows, 1, 12, QStringLiteral("Month value out of range: [1..12]"));
  checkCells(grid, 2, ChannelRows, -100000, 100,
             QStringLiteral("Channel water level out of range ") + rangeText(-100000, 100));
}

void TfrmDRB::checkRanges() {
  // The page is turned before its edits are checked, so that a failed check leaves the user on the
  // page with the faulty value.
  TabbedNotebook->setCurrentIndex(0);
  switch (Method()) {
    case 1:
      CheckEditRange(LM1Edit, 1, 1000);
      QDRStringGridRC();
      break;
    case 2: {
      TabbedNotebook->setCurrentIndex(1);
      // KVTOP and KVBOT are tested from position 4 and GEOFAC only at position 5, the same
      // thresholds at which IPOSComboBoxChange enables them. A leftover text in one of these
      // disabled edits therefore does not fail the check.
      const int ipos = IPOSComboBox->currentIndex() + 1;
      CheckEditRange(LM2Edit, 1, 1000);
      CheckEditRange(WETPEREdit, 0, 1000);
      CheckEditRange(ZBOTDREdit, -1000, 0);
      CheckEditRange(ENTRESEdit, 0, 1000);
      CheckEditRange(BASEGWEdit, -10000, 0);
      if (ipos >= 3) {
        CheckEditRange(KHBOTEdit, 0, 1000);
        CheckEditRange(KHTOPEdit, 0, 1000);
        CheckEditRange(ZINTFEdit, -10000, 0);
      }
      if (ipos >= 4) {
        CheckEditRange(KVTOPEdit, 0, 1000);
        CheckEditRange(KVBOTEdit, 0, 1000);
      }
      if (ipos == 5) CheckEditRange(GEOFACEdit, 0, 100);
      break;
    }
    // Takes method 3, the one item left in the combo box.
    default:
      TabbedNotebook->setCurrentIndex(2);
      // Counts down so that the page of level 1 is in front when all levels pass: for three levels
      // the pages turn 3, 2, 1. With faults in several levels, the highest one is reported first,
      // and its page stays open. Levels above the chosen number are not checked.
      for (int n = NRLEVSSpinEdit->value(); n >= 1; --n) {
        const Level& l = Level_[n - 1];
        M3TabbedNotebook->setCurrentIndex(n - 1);
        CheckEditRange(l.drares, 0, 100000);
        CheckEditRange(l.infres, 0, 100000);
        CheckEditRange(l.spacing, 0, n == 5 ? 1000 : 100000);
        CheckEditRange(l.zbotdr, -1000, 0);
        // The table counts only for a channel; for a tube it is hidden, and a message about it
        // would point to a cell the user cannot see.
        if (l.swdtyp->currentIndex() == 1) CheckChannelLevels(l.grid);
      }
      break;
  }
}

void TfrmDRB::RCheckBtnClick() {
  try {
    checkRanges();
    // Reached only when no check has thrown. After a failure this line is skipped, so the page and
    // level that checkRanges turned to stay in view.
    TabbedNotebook->setCurrentIndex(Method() - 1);
    informationBox(this, QStringLiteral("Ranges OK!"));
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
  }
}

}  // namespace vadogui
