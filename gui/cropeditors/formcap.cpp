/*
 * Builds the three tab pages of the irrigation scheduling form and moves its contents between the
 * controls, the CAP file, the range check and the graph viewer. One static table, indexed by
 * Criterion, holds the names, file keys, texts and graph settings of the seven criteria, so much
 * of the work is a loop or a lookup by criterion. The two criterion radio groups are the shared
 * state: they decide which table is visible and which switch is written as 1. Reading and writing
 * follow the same fixed order of keys, and the comment line written below each table tells the
 * reader that its rows have ended.
 */
#include "cropeditors/formcap.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/dialogs.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "soileditors/soilseries.h"
#include "viewers/radiogroup.h"

namespace vadogui {

namespace {

// The designated initializers have to follow the order in which EditorKind declares its members; a
// member left out here gets its default value.
EditorKind capKind() {
  return EditorKind{
      .kind = QStringLiteral("Irrigation Scheduling"),
      .openFilter = QStringLiteral("CAP files (*.CAP)|*.CAP"),
      .saveFilter = QStringLiteral("CAP files (*.CAP) |*.CAP"),
      .defaultExtension = QStringLiteral("CAP"),
      .missingFileText = QStringLiteral(" File does not Exist"),
      .backupExtension = QStringLiteral(".~CA"),
      .helpFile = QStringLiteral("CAP.RTF"),
      // The reader's failures are shown with their own message.
      .readerPrefix = QString(),
      .contentsLine = QStringLiteral("* Contents: VADO 2.0 - Irrigation criteria and parameters "),
      .endWords = QStringLiteral("* End of File "),
  };
}

// What the form and the file know of each criterion.
struct CriterionInfo {
  // It is also the heading of the value column and the start of the message for a table that is
  // too long, for example "RAW: more than 7 rows".
  const char* name;       // table name, grid "<name>StringGrid", buttons "<name>ClearBtn", "<name>ShowBtn"
  // readKeys looks the switch up under this key, while writeFile spells the keys out in its own
  // text lines, so a changed key has to be changed in both places.
  const char* key;        // switch in the file
  const char* groupBox;   // object name of its group box
  const char* caption;    // of its group box
  const char* graphCaption;
  // writeRows hands this to padLeft. With ADA's width of 8 the value 120.0 is written as three
  // blanks and 120.0. CPM has the widest column, which leaves room for a pressure head such as
  // -1000000.
  int valueWidth;         // of the value in a written row
  const char* chartTitle;
  const char* yTitle;
  // In the unit of the table: 0.1 for the fractions and CPM, 1.0 for the amounts in mm.
  double yMargin;
  // True for CPM alone: its pressure heads are negative and would lie below an axis that starts at
  // 0.
  bool yMinAuto;          // else the left axis starts at 0
};

// Indexed by Criterion, so the rows must stand in the order of the enum. A criterion added at the
// end of the enum without a row here still compiles, but its entry then holds null pointers and
// zeros.
const CriterionInfo Info[TfrmCAP::Criteria] = {
    {"ADS", "TCS1", "TC1GroupBox", "DeVelopment Stage - ADS relation ", "Graph...", 5,
     "Allowable daily stress as a function of development stage", "Allowable daily stress [-]", 0.1, false},
    {"RAW", "TCS2", "TC2GroupBox", "DeVelopment Srage - RAW relation", "Graph...", 5,
     "Readily available water as a function of development stage", "Readily available water [fraction]", 0.1,
     false},
    {"TAW", "TCS3", "TC3GroupBox", "DeVelopment Stage - TAW relation", "Graph...", 5,
     "Total available water as a function of development stage", "Totally available water [fraction]", 0.1,
     false},
    {"ADA", "TCS4", "TC4GroupBox", "DeVelopment Stage - ADA relation", "Graph...", 8,
     "Allowable depletion amount as a function of development stage", "Allowable depletion amount [mm]", 1.0,
     false},
    {"CPM", "TCS5", "TC5GroupBox", "DeVelopment Stage - CPM relation", "Graph.....", 10,
     "Critical pressure head/moisture content as a function of development stage",
     "Critical pressure head/moisture content [ ]", 0.1, true},
    {"BFC", "DCS1", "DC1GroupBox", "DeVelopment Stage  - BFC relation", "Graph...", 5,
     "Amount of under or over irrigation as a function of development stage",
     "Amount of under (-) or over (+) irrigation [mm]", 1.0, false},
    {"FD", "DCS2", "DC2GroupBox", "DeVelopment Stage - FD relation", "Graph...", 5,
     "Irrigation depth as a function of development stage", "Fixed depth [mm]", 1.0, false},
};

// Splits the criteria between the two radio groups. The value is 5: indices 0 to 4 are the items
// of TCRadioGroup, and a higher index c is item c - 5 of DCRadioGroup, so FD with index 6 is its
// item 1.
constexpr int Timing = TfrmCAP::CPM + 1;  // number of timing criteria

// The layout must already be installed on a widget, because that widget becomes the parent of the
// label and the edit.
QLineEdit* labelledEdit(QGridLayout* g, int row, const QString& caption, const QString& name, const QString& hint) {
  QWidget* parent = g->parentWidget();
  g->addWidget(new QLabel(caption, parent), row, 0);
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setToolTip(hint);
  g->addWidget(e, row, 1);
  return e;
}

// The height that shows the heading and every row of a table without scrolling.
int FullTableHeight(const QTableWidget* grid) {
  // Uses the current row count, so the rows must be set before the call. The frame counts twice,
  // for the top and the bottom edge: a frame of 1, a heading of 24 and 7 rows of 30 give 2 + 24 +
  // 210 = 236 pixels.
  return 2 * grid->frameWidth() + grid->horizontalHeader()->sizeHint().height() +
         grid->rowCount() * grid->verticalHeader()->defaultSectionSize();
}

// Only one criterion's group box of a page is shown at a time. They share
// one place that keeps the room of the largest, so the page, and with it
// the window, keeps its size whichever criterion is chosen.
void addToSharedPlace(QGridLayout* place, QGroupBox* box) {
  // Qt leaves a hidden widget out of the layout's size unless its policy says otherwise.
  // sizePolicy returns a copy, so the changed policy has to be set back on the box.
  QSizePolicy policy = box->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  box->setSizePolicy(policy);
  // All boxes of a page go into the same cell, where a grid layout lets them overlap.
  // TCRadioGroupClick and DCRadioGroupClick keep at most one of them visible.
  place->addWidget(box, 0, 0, Qt::AlignTop);
}

}  // namespace

// The controls come first, the signal connections and range registrations after them, and
// finishCreate last, when every control it could need exists. The order of the addTab calls fixes
// the page numbers 0, 1 and 2 that checkRanges uses.
TfrmCAP::TfrmCAP(QWidget* parent)
    : IrrigationEditor(capKind(), QStringLiteral("Irrigation scheduling"), QStringLiteral("Irrigation scheduling"),
                       parent) {
  // General
  auto* general = new QWidget;
  auto* generalLayout = new QVBoxLayout(general);
  auto* quality = new QGroupBox(QStringLiteral("Water quality"), general);
  auto* qualityLayout = new QGridLayout(quality);
  CIRRSEdit = labelledEdit(qualityLayout, 0, QStringLiteral("Solute concentration in irrigation water [mg/cm3]"),
                           QStringLiteral("CIRRSEdit"), QStringLiteral("0.0..100.0"));
  generalLayout->addWidget(quality);
  AMETRadioGroup = new TRadioGroup(QStringLiteral("Application method"), {"sprinkler", "surface"}, general);
  AMETRadioGroup->setObjectName(QStringLiteral("AMETRadioGroup"));
  generalLayout->addWidget(AMETRadioGroup);
  // The notes stand on the first page.
  auto* comments = new QGroupBox(QStringLiteral("Comments"), general);
  auto* commentsLayout = new QVBoxLayout(comments);
  // Moves the memo of the base class out of its own group box, which is then empty and gets
  // hidden. It stays the same object, so writeFile still finds the notes in ComMemo.
  commentsLayout->addWidget(ComMemo);
  CommentsGroupBox->hide();
  generalLayout->addWidget(comments, 1);
  TabbedNotebook->addTab(general, QStringLiteral("General"));

  // The table pages
  auto addTable = [this](Criterion c, QGridLayout* place) {
    // Builds the box of one criterion, with the grid above its two buttons, and enters the
    // controls in Tables. The box layout is returned so that the caller can add controls below the
    // buttons, as is done for CPM.
    const CriterionInfo& info = Info[c];
    Table& t = Tables[c];
    t.GroupBox = new QGroupBox(QLatin1String(info.caption));
    t.GroupBox->setObjectName(QLatin1String(info.groupBox));
    auto* boxLayout = new QVBoxLayout(t.GroupBox);
    t.Grid = new QTableWidget(0, 2, t.GroupBox);
    t.Grid->setObjectName(QLatin1String(info.name) + QStringLiteral("StringGrid"));
    t.Grid->verticalHeader()->setVisible(false);
    // The data rows are addressed as 1 to TableRows throughout, hence the one extra row in the
    // count. This has to come before FullTableHeight, which reads the row count.
    SetRowCount(t.Grid, TableRows + 1);
    t.Grid->setMinimumHeight(FullTableHeight(t.Grid));
    boxLayout->addWidget(t.Grid, 1);
    auto* buttons = new QHBoxLayout;
    t.ClearBtn = new QPushButton(QStringLiteral("Clear"), t.GroupBox);
    t.ClearBtn->setObjectName(QLatin1String(info.name) + QStringLiteral("ClearBtn"));
    t.ShowBtn = new QPushButton(QLatin1String(info.graphCaption), t.GroupBox);
    t.ShowBtn->setObjectName(QLatin1String(info.name) + QStringLiteral("ShowBtn"));
    for (QPushButton* b : {t.ClearBtn, t.ShowBtn}) {
      // In a dialog a push button is auto-default, so pressing Enter in another control could
      // otherwise set off Clear or the graph.
      b->setAutoDefault(false);
      buttons->addWidget(b);
    }
    boxLayout->addLayout(buttons);
    // The box was made without a parent. Adding it to the layout of the page makes the page its
    // parent and owner.
    addToSharedPlace(place, t.GroupBox);
    // The criterion is captured by value, since the parameter c is gone by the time the button is
    // clicked.
    connect(t.ClearBtn, &QPushButton::clicked, this, [this, c] { ClearTable(c); });
    connect(t.ShowBtn, &QPushButton::clicked, this, [this, c] { ShowTable(c); });
    registerNumGrid(t.Grid, 0, 1);
    return boxLayout;
  };

  auto* timing = new QWidget;
  auto* timingLayout = new QVBoxLayout(timing);
  TCRadioGroup = new TRadioGroup(QStringLiteral("Active timing criterion"),
                                 {"1 - Allowable Daily Stress [fraction]",
                                  "2 - allowable depletion of Readily Available Water [fraction]",
                                  "3 - allowable depletion of Totally Available Water [fraction]",
                                  "4 - Allowable Depletion Amount [mm]",
                                  "5 - Critical Pressure head or Moisture content exceeded"},
                                 timing);
  TCRadioGroup->setObjectName(QStringLiteral("TCRadioGroup"));
  timingLayout->addWidget(TCRadioGroup);
  auto* timingTables = new QGridLayout;
  timingLayout->addLayout(timingTables, 1);
  for (int c = ADS; c <= CPM; ++c) {
    QVBoxLayout* box = addTable(Criterion(c), timingTables);
    // The other timing criteria consist of the table alone. Only CPM goes on to the sensor depth
    // and the choice between pressure head and moisture content.
    if (c != CPM) continue;
    auto* depth = new QGridLayout;
    box->addLayout(depth);
    auto* holder = Tables[CPM].GroupBox;
    depth->addWidget(new QLabel(QStringLiteral("Depth of the sensor [cm]:"), holder), 0, 0);
    DepthEdit = new QLineEdit(holder);
    DepthEdit->setObjectName(QStringLiteral("DepthEdit"));
    DepthEdit->setToolTip(QStringLiteral("-100.0..0.0"));
    depth->addWidget(DepthEdit, 0, 1);
    TC5RadioGroup = new TRadioGroup(QString(),
                                    {"timing according to critical pressure head",
                                     "timing according to critical moisture content"},
                                    holder);
    TC5RadioGroup->setObjectName(QStringLiteral("TC5RadioGroup"));
    box->addWidget(TC5RadioGroup);
  }
  TabbedNotebook->addTab(timing, QStringLiteral("Timing Criteria"));

  auto* depthPage = new QWidget;
  auto* depthLayout = new QVBoxLayout(depthPage);
  DCRadioGroup = new TRadioGroup(QStringLiteral("Active depth criterion"),
                                 {"1 - Back to Field Capacity [mm, +/-]", "2 - Fixed Depth [mm]"}, depthPage);
  DCRadioGroup->setObjectName(QStringLiteral("DCRadioGroup"));
  depthLayout->addWidget(DCRadioGroup);
  auto* depthTables = new QGridLayout;
  depthLayout->addLayout(depthTables, 1);
  addTable(BFC, depthTables);
  addTable(FD, depthTables);
  TabbedNotebook->addTab(depthPage, QStringLiteral("Depth Criteria"));

  // setDefaults and readKeys call these two handlers themselves after setting an index, so that
  // the visible box follows there too.
  connect(TCRadioGroup, &TRadioGroup::clicked, this, &TfrmCAP::TCRadioGroupClick);
  connect(DCRadioGroup, &TRadioGroup::clicked, this, &TfrmCAP::DCRadioGroupClick);
  // The exit check of the sensor depth is wider than its range check.
  registerRangeEdit(DepthEdit, -110, 0);
  registerRangeEdit(CIRRSEdit, 0, 100);
  finishCreate();
}

void TfrmCAP::setDefaults() {
  AMETRadioGroup->setItemIndex(0);
  CIRRSEdit->clear();
  // An index of -1 means no choice. The handler called next then hides the five timing boxes and
  // clears their tables, the sensor depth and TC5RadioGroup, so nothing else has to be cleared
  // here. The depth criteria work in the same way.
  TCRadioGroup->setItemIndex(-1);
  TCRadioGroupClick();
  DCRadioGroup->setItemIndex(-1);
  DCRadioGroupClick();
}

// The two column headings are handed over with each clearing: the development stage and the
// criterion's name.
void TfrmCAP::ClearTable(Criterion c) {
  ClearGrid(Tables[c].Grid, {QStringLiteral("DVS"), QLatin1String(Info[c].name)}, false);
}

// Shows the box of the chosen timing criterion and hides the other four; item numbers and
// criterion numbers are the same here. Without a choice it also serves as the reset of the whole
// page.
void TfrmCAP::TCRadioGroupClick() {
  const int chosen = TCRadioGroup->itemIndex();
  for (int c = ADS; c <= CPM; ++c) Tables[c].GroupBox->setVisible(c == chosen);
  // A choice only swaps the visible box. The rows of the other criteria stay, so switching back
  // and forth loses nothing.
  if (chosen >= 0) return;
  for (int c = ADS; c <= CPM; ++c) ClearTable(Criterion(c));
  DepthEdit->clear();
  TC5RadioGroup->setItemIndex(-1);
}

void TfrmCAP::DCRadioGroupClick() {
  const int chosen = DCRadioGroup->itemIndex();
  // The depth criteria start at BFC, so item 0 shows BFC and item 1 shows FD.
  for (int c = BFC; c <= FD; ++c) Tables[c].GroupBox->setVisible(c - BFC == chosen);
  if (chosen >= 0) return;
  for (int c = BFC; c <= FD; ++c) ClearTable(Criterion(c));
}

void TfrmCAP::readKeys(TextFile& f) {
  // This reader does not ask to go on past a bad value: the first failure
  // ends it with its own message. A choice outside the items selects the
  // nearest one.
  auto choose = [](TRadioGroup* group, int index) { group->setItemIndex(std::clamp(index, -1, group->count() - 1)); };
  int isuas = 0;
  RSINTR(f, QStringLiteral("ISUAS"), isuas);
  // With two items the index is clamped to -1..1: ISUAS = 5 selects the second item, and a
  // negative value selects none.
  choose(AMETRadioGroup, isuas);
  double cirrs = 0;
  RSREAR(f, QStringLiteral("CIRRS"), cirrs);
  CIRRSEdit->setText(FixedShown(cirrs, 3));
  // Takes the timing and depth criteria in the order of the file. If two timing switches are 1,
  // the later one ends up chosen, because each active switch sets the index anew.
  for (int c = ADS; c < Criteria; ++c) {
    const QString key = QLatin1String(Info[c].key);
    // readTable can already have taken the line with this switch, namely when the table before it
    // was empty. The key is therefore looked up again before it is read.
    if (c != ADS) JMPLBL(f, key);
    int sw = 0;
    RSINTR(f, key, sw);
    const bool active = sw == 1;
    if (active && c < Timing) {
      // The handler clears nothing when an index of 0 or more is set, so the tables read earlier
      // in this loop keep their rows.
      TCRadioGroup->setItemIndex(c);
      TCRadioGroupClick();
    } else if (active) {
      DCRadioGroup->setItemIndex(c - Timing);
      DCRadioGroupClick();
    }
    // In a written file the two sensor keys stand between the switch and the table. They must be
    // read before readTable, which takes a line with "=" ahead of the first row as the sign of an
    // empty table.
    if (c == CPM) {
      // The sensor belongs to the criterion: needed when it is active, kept
      // when it is not (the model then needs neither key).
      if (active || KeyGiven(f, QStringLiteral("PHORMC"))) {
        int phormc = 0;
        RSINTR(f, QStringLiteral("PHORMC"), phormc);
        choose(TC5RadioGroup, phormc);
      }
      if (active || KeyGiven(f, QStringLiteral("DCRIT"))) {
        double dcrit = 0;
        RSREAR(f, QStringLiteral("DCRIT"), dcrit);
        DepthEdit->setText(FixedShown(dcrit, 1));
      }
    }
    // Every table that has rows is read: a criterion switched off for a
    // season keeps its table.
    readTable(f, Criterion(c));
  }
}

void TfrmCAP::readTable(TextFile& f, Criterion c) {
  const QString name = QLatin1String(Info[c].name);
  int rows = 0;
  while (!f.eof()) {
    const QString line = f.readLine();
    bool blank, comment, note;
    AnaLin(line, blank, comment, note);
    if (blank) continue;
    // This test has to come before the one for "=": the explanations above the rows, such as "* If
    // TCS1 = 1, specify", contain that sign too and would otherwise make the table look empty.
    if (comment) {
      if (rows > 0) break;
      continue;
    }
    // A key where the first row would stand: the table is empty.
    if (rows == 0 && line.contains(QLatin1Char('='))) break;
    // A longer table would lose its last rows on the next Save.
    if (rows == TableRows) throw CustomError(name + QStringLiteral(": more than 7 rows"));
    int count = 0;
    QStringList items;
    // Two items are asked for, and both are used below. The count is raised after this call, so
    // the first row of the file lands in grid row 1.
    ExtDat(name, 2, line, count, items, 1);
    ++rows;
    SetCells(Tables[c].Grid, 0, rows, items[0]);
    SetCells(Tables[c].Grid, 1, rows, items[1]);
  }
}

// Each radio group has one index, so at most one timing switch and one depth switch become 1. With
// nothing chosen, all switches of that group are 0.
QString TfrmCAP::switchOf(Criterion c) const {
  const bool chosen = c < Timing ? TCRadioGroup->itemIndex() == c : DCRadioGroup->itemIndex() == c - Timing;
  return chosen ? QStringLiteral("1") : QStringLiteral("0");
}

// Called for every criterion, chosen or not, so that the tables of inactive criteria survive a
// save. A gap ends the output: with rows 1, 2 and 4 filled, two rows are written.
void TfrmCAP::writeRows(KeyFileWriter& w, Criterion c) const {
  const QTableWidget* grid = Tables[c].Grid;
  for (int row = 1; row <= TableRows && !Cells(grid, 0, row).isEmpty(); ++row)
    w.line(padLeft(Cells(grid, 0, row), 5) + QStringLiteral(" ") + padLeft(Cells(grid, 1, row), Info[c].valueWidth));
}

// The keys must keep the order in which readKeys asks for them. Between a switch and its rows only
// comment lines may stand, apart from the sensor keys of CPM, and a comment line has to follow the
// rows because readTable stops there.
void TfrmCAP::writeFile(KeyFileWriter& w) {
  const QString asFunction =
      QStringLiteral("*              as a function of the Development Stage [0..2, R], maximum 7 records:");
  w.header();
  w.notes(ComMemo);
  w.empty();
  w.rule();

  w.line(QStringLiteral("* Section 1: General:"));
  w.line(QStringLiteral("* "));
  w.line(QStringLiteral("  ISUAS = ") + QString::number(AMETRadioGroup->itemIndex()) +
         QStringLiteral(" ! Switch, type of irrigation method:"));
  w.line(QStringLiteral("*             0 = sprinkling irrigation"));
  w.line(QStringLiteral("*             1 = surface irrigation"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("  CIRRS = ") + padLeft(CIRRSEdit->text(), 8) +
         QStringLiteral(" ! solute concentration of irrigation water [0..100 mg/cm3, R]"));
  w.rule();
  w.empty();
  w.rule();

  w.line(QStringLiteral("* Section 2: Irrigation time criteria"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* Choose one of the 5 options:"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("*"));

  w.line(QStringLiteral("  TCS1 = ") + switchOf(ADS) + QStringLiteral(" !  Switch, criterion Daily Stress [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If TCS1 = 1, specify minimum ratio actual/potential transpiration [0..1, R], "));
  w.line(asFunction);
  w.line(QStringLiteral("* DVS  Ta/Tp"));
  writeRows(w, ADS);
  w.line(QStringLiteral("* End of table "));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("*"));

  w.line(QStringLiteral("  TCS2 = ") + switchOf(RAW) +
         QStringLiteral(" !  Switch, criterion depletion of Readily Available Water, [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If TCS2 = 1, specify minimal fraction of readily available water [0..1, R]"));
  w.line(asFunction);
  w.line(QStringLiteral("* DVS  RAW"));
  writeRows(w, RAW);
  w.line(QStringLiteral("* End of table "));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("*"));

  w.line(QStringLiteral("  TCS3 = ") + switchOf(TAW) +
         QStringLiteral(" ! Switch, criterion Depletion of Totally Available Water [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If TCS3 = 1, specify minimal fraction of totally available water [0..1, R]"));
  w.line(asFunction);
  w.line(QStringLiteral("* DVS  TAW"));
  writeRows(w, TAW);
  w.line(QStringLiteral("* End of table"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("*"));

  w.line(QStringLiteral("  TCS4 = ") + switchOf(ADA) +
         QStringLiteral(" ! Switch, criterion Depletion Water Amount [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If TCS4 = 1, specify maximum of water depleted below field cap. [0..500mm, R]"));
  w.line(asFunction);
  w.line(QStringLiteral("* DVS  DWA"));
  writeRows(w, ADA);
  w.line(QStringLiteral("* End of table"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("*"));

  w.line(QStringLiteral("  TCS5 = ") + switchOf(CPM) +
         QStringLiteral(" ! Switch, criterion pressure head or moisture content, [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If TCS5 = 1 specify:"));
  w.line(QStringLiteral("*"));
  // The sensor keys are written whether TCS5 is 1 or 0; readKeys takes them in both cases, so an
  // inactive criterion keeps its sensor settings.
  w.line(QStringLiteral("  PHORMC = ") + QString::number(TC5RadioGroup->itemIndex()) +
         QStringLiteral(" ! Switch, use pressure head (PHORMC=0) or water content (PHORMC=1)"));
  w.line(QStringLiteral("  DCRIT  = ") + padLeft(DepthEdit->text(), 8) + QStringLiteral(" ! Depth of the sensor [cm, R]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* Also specify critical pressure head [cm, R] or moisture content [cm3/cm3, R]"));
  w.line(QStringLiteral("* as a function of development stage [0..2, R], maximum 7 records:"));
  w.line(QStringLiteral("* DVS  CPM"));
  writeRows(w, CPM);
  w.line(QStringLiteral("* End of table"));
  w.rule();
  w.empty();
  w.rule();

  w.line(QStringLiteral("* Section 3: Irrigation Depth criteria "));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* Choose one of the 2 options:"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("*"));

  w.line(QStringLiteral("  DCS1 = ") + switchOf(BFC) +
         QStringLiteral(" ! Switch, criterion Back to Field Capacity, [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If DCS1 = 1, specify amount of under (-) or over (+) irrigation [0..100 mm, R]"));
  w.line(QStringLiteral("*              as a function of Development Stage [0..2, R], maximum 7 records:"));
  w.line(QStringLiteral("* DVS  dI"));
  writeRows(w, BFC);
  w.line(QStringLiteral("* End of table"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("*"));

  w.line(QStringLiteral("  DCS2 = ") + switchOf(FD) +
         QStringLiteral(" ! Switch, criterion Fixed Irrigation Depth [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If DCS2 = 1, specify fixed irrigation depth [0..200 mm, R]"));
  w.line(QStringLiteral("* as a function of Development Stage [0..2,R], maximum 7 records:"));
  w.line(QStringLiteral("* DVS  FID"));
  writeRows(w, FD);
  w.line(QStringLiteral("* End of table"));
  w.line(QStringLiteral("*"));
  w.endLine();
}

// Converts all rows before it touches the viewer, so the viewer is unchanged when the result is
// false or a cell fails to convert.
bool TfrmCAP::MakeGraph(Criterion c, TfrmViewXYInput& viewer) const {
  const QTableWidget* grid = Tables[c].Grid;
  TXYData data;
  for (int row = 1; row <= TableRows && !Cells(grid, 0, row).isEmpty() && !Cells(grid, 1, row).isEmpty(); ++row) {
    ++data.NumPoints;
    // The points are numbered from 1 like the grid rows, so element 0 of X and Y is not set here.
    data.X[row] = StrToFloat(Cells(grid, 0, row));
    data.Y[row] = StrToFloat(Cells(grid, 1, row));
  }
  if (data.NumPoints == 0) return false;
  const CriterionInfo& info = Info[c];
  viewer.XYData = data;
  viewer.ChartTitle = QLatin1String(info.chartTitle);
  viewer.XTitle = QStringLiteral("Development stage [-]");
  viewer.YTitle = QLatin1String(info.yTitle);
  viewer.YMaxAuto = true;
  viewer.YMargin = info.yMargin;
  viewer.YMinAuto = info.yMinAuto;
  // Matters where YMinAuto is false, which is the case for every criterion except CPM.
  viewer.YMin = 0;
  viewer.XMaxAuto = true;
  viewer.XMinAuto = true;
  viewer.YIncrement = 0.1;
  viewer.XIncrement = 0.5;
  return true;
}

// Runs as the slot of a button. Qt does not support exceptions that leave a slot, so a cell that
// is no number has to be caught here and shown as a message.
void TfrmCAP::ShowTable(Criterion c) {
  try {
    TfrmViewXYInput viewer(this);
    if (!MakeGraph(c, viewer)) {
      errorBox(this, QStringLiteral("No data defined."));
      return;
    }
    viewer.exec();
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
  }
}

// For ADA, with the limits 0 and 500, the message names the range 0..500. The development stage is
// checked first, so a row with two bad cells is reported for its stage.
void TfrmCAP::CheckTable(Criterion c, double lo, double hi) {
  QTableWidget* grid = Tables[c].Grid;
  CheckGridColumn(grid, 0, 0, 2, QStringLiteral("Development stage out of range [0..2]"), false);
  CheckGridColumn(grid, 1, lo, hi,
                  QStringLiteral("Value out of range: [") + generalFormat(lo) + QStringLiteral("..") +
                      generalFormat(hi) + QStringLiteral("]"),
                  false);
}

void TfrmCAP::checkRanges() {
  // Each page is brought to the front before its controls are checked, so that a failure is
  // reported with the control in view.
  TabbedNotebook->setCurrentIndex(0);
  CheckEditRange(CIRRSEdit, 0, 100);
  TabbedNotebook->setCurrentIndex(1);
  // The first four tables are checked even when their criterion is not chosen, since writeFile
  // writes them in any case.
  CheckTable(ADS, 0, 1);
  CheckTable(RAW, 0, 1);
  CheckTable(TAW, 0, 1);
  CheckTable(ADA, 0, 500);
  // The limits of CPM depend on the kind of value: -1000000..-100 for pressure head, 0..0.5 for
  // moisture content. With neither kind chosen the table has no limits to be checked against.
  if (TCRadioGroup->itemIndex() == CPM) {
    CheckEditRange(DepthEdit, -100, 0);
    if (TC5RadioGroup->itemIndex() == 0) CheckTable(CPM, -1000000, -100);
    else if (TC5RadioGroup->itemIndex() == 1) CheckTable(CPM, 0, 0.5);
  }
  TabbedNotebook->setCurrentIndex(2);
  CheckTable(BFC, 0, 100);
  CheckTable(FD, 0, 200);
}

}  // namespace vadogui
