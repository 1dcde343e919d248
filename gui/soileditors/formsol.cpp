/*
 * Edits one soil layer's hydraulic data, held either as a table of water content, head and
 * conductivity or as seven parameters. The widgets are the data: the file writer, the range
 * checks, the conversion and the graph take their values from the grid and the edits at the moment
 * they run. The method radio buttons decide which half is read, checked and drawn, and
 * SetMethodIndex keeps buttons and pages in step. Series rows and pedotransfer results are copied
 * into the edits, from which MakeVGTable can fill the table. Text that is no number throws, and
 * the button handlers show a message.
 */
#include "soileditors/formsol.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "shell/widgets.h"
#include "shell/dialogs.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "soileditors/formsoilgraphs.h"
#include "soileditors/gridtable.h"
#include "soileditors/soilseries.h"

namespace vadogui {

namespace {

EditorKind solKind() {
  EditorKind k;
  k.kind = QStringLiteral("Soil hydraulic properties");
  k.openFilter = QStringLiteral("SOL files (*.SOL)|*.SOL");
  k.saveFilter = QStringLiteral("SOL files (*.SOL) |*.SOL");
  k.defaultExtension = QStringLiteral("SOL");
  k.missingFileText = QStringLiteral(" File does not exist");
  k.backupExtension = QStringLiteral(".~SO");
  k.helpFile = QStringLiteral("SOL.RTF");
  k.readerPrefix = QStringLiteral("ReadSOLfile - ");
  k.contentsLine = QStringLiteral("* Contents: VADO 2.0 - Soil hydraulic functions ");
  k.starRule = 85;
  k.notebookName = QStringLiteral("TabbedNoteBook");
  return k;
}

const QStringList TableHeadings = {QStringLiteral("Moisture content"), QStringLiteral("Pressure head"),
                                   QStringLiteral("Hydraulic conductivity")};
// Matches the cap of 99 points in the graph window, so a full table can be drawn whole.
constexpr int TableRows = 99;

// Runs parallel to cofGenEdits_ and to the comments array in writeFile; the three must keep the
// same length and order. There is no COFGEN7, so index 6 is COFGEN8.
const char* const CofGenKeys[] = {"COFGEN1", "COFGEN2", "COFGEN3", "COFGEN4", "COFGEN5", "COFGEN6", "COFGEN8"};

QTableWidget* makeGrid(QWidget* parent, const char* name, int columns, int dataRows) {
  auto* g = new QTableWidget(dataRows, columns, parent);
  g->setObjectName(QLatin1String(name));
  g->verticalHeader()->setVisible(false);
  return g;
}

// The integer part of 100 theta. A water content typed as a multiple of
// 0.01 (0.29, 0.57) must give its own row number, not the one below it that
// the binary fraction would give.
int hundredths(double theta) { return static_cast<int>(std::trunc(100.0 * theta + 1.0e-9)); }

}  // namespace

// Pages are added in a fixed order, and the rest of the class reaches them by number: 0 table, 1
// analytical function, 2 database. The tabs inside the database page count likewise: 0 Rendal, 1
// Hypres, 2 pedotransfer. A new page in between would shift the indices used by
// MethodRadioGroupClick, checkRanges, openDatabase and closeDatabase.
TfrmSOL::TfrmSOL(QWidget* parent) : EditorForm(solKind(), parent) {
  setObjectName(QStringLiteral("frmSOL"));

  // Page 1 "Table".
  auto* tablePage = new QWidget;
  auto* tableLayout = new QVBoxLayout(tablePage);
  TableStringGrid = makeGrid(tablePage, "TableStringGrid", 3, TableRows);
  // The widths of the numbers "Convert to table" writes.
  for (int col = 0; col < 3; ++col)
    TableStringGrid->horizontalHeader()->resizeSection(
        col, TableStringGrid->fontMetrics().horizontalAdvance(QStringLiteral("-1.000000000E+0000")) + 16);
  TableBtn = makeButton(tablePage, "TableBtn", QStringLiteral("Graph..."));
  TableBtn->setToolTip(QStringLiteral("Show relationship"));
  tableLayout->addWidget(TableStringGrid, 1);
  tableLayout->addWidget(TableBtn, 0, Qt::AlignLeft);
  TabbedNotebook->addTab(tablePage, QStringLiteral("Table"));

  // Page 2 "Analytical function".
  auto* mvgPage = new QWidget;
  auto* mvgLayout = new QVBoxLayout(mvgPage);
  MVGGroupBox = new QGroupBox(QStringLiteral("Mualem - Van Genuchten parameters "), mvgPage);
  MVGGroupBox->setObjectName(QStringLiteral("MVGGroupBox"));
  auto* mvgBox = new QHBoxLayout(MVGGroupBox);
  auto* mvgForm = new QFormLayout;
  CofGen1Edit = makeEdit(MVGGroupBox, mvgForm, "CofGen1Edit", QStringLiteral("Residual moisture content [cm3/cm3]"),
                         QStringLiteral("0.0..0.4"));
  CofGen2Edit = makeEdit(MVGGroupBox, mvgForm, "CofGen2Edit", QStringLiteral("Saturated moisture content [cm3/cm3]"),
                         QStringLiteral("0.0..0.95"));
  CofGen3Edit = makeEdit(MVGGroupBox, mvgForm, "CofGen3Edit",
                         QStringLiteral("Saturated hydraulic conductivity [cm/d]"), QStringLiteral("0.01..1000.0"));
  CofGen4Edit = makeEdit(MVGGroupBox, mvgForm, "CofGen4Edit", QStringLiteral("Alpha main drying curve [1/cm]"),
                         QStringLiteral("0.0001..1.0"));
  CofGen5Edit = makeEdit(MVGGroupBox, mvgForm, "CofGen5Edit", QStringLiteral("Exponent in hydr. cond. function [-]"),
                         QStringLiteral("-25.0..25.0"));
  CofGen6Edit =
      makeEdit(MVGGroupBox, mvgForm, "CofGen6Edit", QStringLiteral("Parameter n [-]"), QStringLiteral("1.0..5.0"));
  CofGen8Edit = makeEdit(MVGGroupBox, mvgForm, "CofGen8Edit", QStringLiteral("Alpha main wetting curve [1/cm]"),
                         QStringLiteral("0.0001..1.0"));
  // Position matters: parametersOf reads indices 0 to 5 as thetaR, thetaS, ksat, drying alpha, l
  // and n, and the file code pairs each index with its key. The wetting alpha stays last, outside
  // those six.
  cofGenEdits_ = {CofGen1Edit, CofGen2Edit, CofGen3Edit, CofGen4Edit, CofGen5Edit, CofGen6Edit, CofGen8Edit};
  mvgBox->addLayout(mvgForm, 1);
  auto* seriesButtons = new QVBoxLayout;
  btnRendal = makeButton(MVGGroupBox, "btnRendal", QStringLiteral("Rendal Series..."));
  btnHypres = makeButton(MVGGroupBox, "btnHypres", QStringLiteral("Hypres..."));
  btnPedoTran = makeButton(MVGGroupBox, "btnPedoTran", QStringLiteral("PedoTransfer..."));
  seriesButtons->addWidget(btnRendal);
  seriesButtons->addWidget(btnHypres);
  seriesButtons->addWidget(btnPedoTran);
  seriesButtons->addStretch();
  mvgBox->addLayout(seriesButtons);
  mvgLayout->addWidget(MVGGroupBox);
  auto* mvgButtons = new QHBoxLayout;
  MVGBtn = makeButton(mvgPage, "MVGBtn", QStringLiteral("Graph..."));
  btnConvert = makeButton(mvgPage, "btnConvert", QStringLiteral("Convert to table"));
  mvgButtons->addWidget(MVGBtn);
  mvgButtons->addWidget(btnConvert);
  mvgButtons->addStretch();
  mvgLayout->addLayout(mvgButtons);
  mvgLayout->addStretch();
  TabbedNotebook->addTab(mvgPage, QStringLiteral("Analytical function"));

  // Page 3 "Database".
  auto* dbPage = new QWidget;
  auto* dbLayout = new QVBoxLayout(dbPage);
  tbdntbkDataBase = new QTabWidget(dbPage);
  tbdntbkDataBase->setObjectName(QStringLiteral("tbdntbkDataBase"));
  dbLayout->addWidget(tbdntbkDataBase);

  auto seriesPage = [&](const char* gridName, int columns, int rows, const char* buttonName, QTableWidget*& grid,
                        QPushButton*& button, const QString& caption) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    grid = makeGrid(page, gridName, columns, rows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    button = makeButton(page, buttonName, QStringLiteral("Apply"));
    layout->addWidget(grid, 1);
    layout->addWidget(button, 0, Qt::AlignLeft);
    tbdntbkDataBase->addTab(page, caption);
  };
  // Nine columns, because btnAcceptRendalClick takes six values from column 3 on: 3 + 6. The
  // Hypres grid below has 2 + 6 = 8.
  seriesPage("strngrdRendal", 9, 30, "btnAcceptRendal", strngrdRendal, btnAcceptRendal,
             QStringLiteral("Rendal Series"));
  seriesPage("strngrdHypres", 8, 12, "btnAcceptHypres", strngrdHypres, btnAcceptHypres,
             QStringLiteral("Hypres Series"));

  auto* pedoPage = new QWidget;
  auto* pedoLayout = new QVBoxLayout(pedoPage);
  grpbxSoilProperties = new QGroupBox(QStringLiteral("Basic Soil Properties"), pedoPage);
  grpbxSoilProperties->setObjectName(QStringLiteral("grpbxSoilProperties"));
  auto* propsLayout = new QVBoxLayout(grpbxSoilProperties);
  rdgrpToporSub = new QGroupBox(QStringLiteral("Position"), grpbxSoilProperties);
  rdgrpToporSub->setObjectName(QStringLiteral("rdgrpToporSub"));
  auto* positionLayout = new QHBoxLayout(rdgrpToporSub);
  TopsoilRadio = new QRadioButton(QStringLiteral("topsoil"), rdgrpToporSub);
  TopsoilRadio->setObjectName(QStringLiteral("TopsoilRadio"));
  SubsoilRadio = new QRadioButton(QStringLiteral("subsoil"), rdgrpToporSub);
  SubsoilRadio->setObjectName(QStringLiteral("SubsoilRadio"));
  positionLayout->addWidget(TopsoilRadio);
  positionLayout->addWidget(SubsoilRadio);
  propsLayout->addWidget(rdgrpToporSub);
  auto* pedoForm = new QFormLayout;
  edtPC = makeEdit(grpbxSoilProperties, pedoForm, "edtPC",
                   QStringLiteral("percent clay (i.e. percent < 2 micrometer)"), QStringLiteral("0.0..100.0"));
  edtPS = makeEdit(grpbxSoilProperties, pedoForm, "edtPS",
                   QStringLiteral("percent silt (i.e. percent between 2 microm. and 50 microm.)"),
                   QStringLiteral("0.0..100.0"));
  edtPO = makeEdit(grpbxSoilProperties, pedoForm, "edtPO", QStringLiteral("percent organic matter"),
                   QStringLiteral("0.0..100.0"));
  edtBD = makeEdit(grpbxSoilProperties, pedoForm, "edtBD", QStringLiteral("bulk density (g /cm3)"),
                   QStringLiteral("0.0..5.0"));
  propsLayout->addLayout(pedoForm);
  pedoLayout->addWidget(grpbxSoilProperties);
  btnAccept = makeButton(pedoPage, "btnAccept", QStringLiteral("Apply"));
  pedoLayout->addWidget(btnAccept, 0, Qt::AlignLeft);
  pedoLayout->addStretch();
  tbdntbkDataBase->addTab(pedoPage, QStringLiteral("Pedotransfer functions"));
  TabbedNotebook->addTab(dbPage, QStringLiteral("Database"));

  // Below the notebook, beside the notes.
  MethodRadioGroup = new QGroupBox(QStringLiteral("Method of specification"), this);
  MethodRadioGroup->setObjectName(QStringLiteral("MethodRadioGroup"));
  auto* methodLayout = new QVBoxLayout(MethodRadioGroup);
  MethodTableRadio = new QRadioButton(QStringLiteral("Table "), MethodRadioGroup);
  MethodTableRadio->setObjectName(QStringLiteral("MethodTableRadio"));
  MethodAnalyticalRadio = new QRadioButton(QStringLiteral("Analytical functions"), MethodRadioGroup);
  MethodAnalyticalRadio->setObjectName(QStringLiteral("MethodAnalyticalRadio"));
  methodLayout->addWidget(MethodTableRadio);
  methodLayout->addWidget(MethodAnalyticalRadio);
  // The ids are the SWPHYS values, 0 for table and 1 for analytical, and MethodIndex returns them.
  methodButtons_ = new QButtonGroup(this);
  methodButtons_->addButton(MethodTableRadio, 0);
  methodButtons_->addButton(MethodAnalyticalRadio, 1);
  BottomLayout->addWidget(MethodRadioGroup);

  auto* positionButtons = new QButtonGroup(this);
  positionButtons->addButton(TopsoilRadio, 1);
  positionButtons->addButton(SubsoilRadio, 0);

  // idClicked comes only from a user's click, not from setChecked. Code that sets a button must
  // therefore call the handler itself, as SetMethodIndex and setDefaults do.
  connect(methodButtons_, &QButtonGroup::idClicked, this, &TfrmSOL::MethodRadioGroupClick);
  connect(positionButtons, &QButtonGroup::idClicked, this, &TfrmSOL::rdgrpToporSubClick);
  connect(TabbedNotebook, &QTabWidget::currentChanged, this, &TfrmSOL::TabbedNoteBookChange);
  connect(TableBtn, &QPushButton::clicked, this, &TfrmSOL::GraphBtnClick);
  connect(MVGBtn, &QPushButton::clicked, this, &TfrmSOL::GraphBtnClick);
  connect(btnRendal, &QPushButton::clicked, this, &TfrmSOL::btnRendalClick);
  connect(btnHypres, &QPushButton::clicked, this, &TfrmSOL::btnHypresClick);
  connect(btnPedoTran, &QPushButton::clicked, this, &TfrmSOL::btnPedoTranClick);
  connect(btnAcceptRendal, &QPushButton::clicked, this, &TfrmSOL::btnAcceptRendalClick);
  connect(btnAcceptHypres, &QPushButton::clicked, this, &TfrmSOL::btnAcceptHypresClick);
  connect(btnAccept, &QPushButton::clicked, this, &TfrmSOL::btnAcceptClick);
  connect(btnConvert, &QPushButton::clicked, this, &TfrmSOL::btnConvertClick);

  registerRangeEdit(CofGen1Edit, 0, 0.4);
  registerRangeEdit(CofGen2Edit, 0, 0.95);
  registerRangeEdit(CofGen3Edit, 0.01, 1000);
  registerRangeEdit(CofGen4Edit, 0.0001, 1);
  registerRangeEdit(CofGen5Edit, -25, 25);
  registerRangeEdit(CofGen6Edit, 1, 5);
  registerRangeEdit(CofGen8Edit, 0.0001, 1);
  registerNumGrid(TableStringGrid, 0, 1);

  finishCreate();
}

TfrmSOL::~TfrmSOL() = default;

// checkedId is -1 while no button is checked, and that counts as the table method.
int TfrmSOL::MethodIndex() const { return methodButtons_->checkedId() == 1 ? 1 : 0; }

void TfrmSOL::SetMethodIndex(int index) {
  (index == 1 ? MethodAnalyticalRadio : MethodTableRadio)->setChecked(true);
  MethodRadioGroupClick();
}

// Both tabs stay in the notebook; the controls of the method not chosen are hidden, so its page
// looks empty.
void TfrmSOL::MethodRadioGroupClick() {
  const bool analytical = MethodIndex() == 1;
  MVGGroupBox->setVisible(analytical);
  MVGBtn->setVisible(analytical);
  btnConvert->setVisible(analytical);
  TableStringGrid->setVisible(!analytical);
  TableBtn->setVisible(!analytical);
  if (analytical) {
    TabbedNotebook->setCurrentIndex(1);
  } else {
    tbdntbkDataBase->setVisible(false);
    TabbedNotebook->setCurrentIndex(0);
    TableStringGrid->setFocus();
  }
}

void TfrmSOL::TableStringGridExit() { NumGridExit(TableStringGrid); }

// A click on the Database tab alone thus shows an empty page; the inner tabs appear only through
// openDatabase, which the three series buttons call.
void TfrmSOL::TabbedNoteBookChange() { tbdntbkDataBase->setVisible(false); }

void TfrmSOL::setDefaults() {
  SetMethodIndex(0);
  for (QLineEdit* e : cofGenEdits_) e->clear();
  ClearGrid(TableStringGrid, TableHeadings, false);
  FillRendalTable();
  FillHypresTable();
  TopsoilRadio->setChecked(true);
  // setChecked sends no idClicked, so TopSoil is brought in line with the button by hand.
  rdgrpToporSubClick();
  for (QLineEdit* e : {edtPC, edtPS, edtPO, edtBD}) e->clear();
  tbdntbkDataBase->setVisible(false);
}

// Series row 0 goes to grid row 0, which acceptSeriesRow does not accept as a choice; the rows
// that can be applied start at 1.
void TfrmSOL::FillRendalTable() {
  const auto& rows = RendalSeries();
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    for (int col = 0; col < rows[row].size(); ++col) SetCells(strngrdRendal, col, row, rows[row][col]);
}

void TfrmSOL::FillHypresTable() {
  const auto& rows = HypresSeries();
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    for (int col = 0; col < rows[row].size(); ++col) SetCells(strngrdHypres, col, row, rows[row][col]);
}

void TfrmSOL::rdgrpToporSubClick() { TopSoil = TopsoilRadio->isChecked() ? 1 : 0; }

// ---------------------------------------------------------------- file

void TfrmSOL::readKeys(TextFile& f) {
  int swphys = 0;
  RSINTRI(f, QStringLiteral("SWPHYS"), swphys);
  // Any value other than 0 selects the analytical method. Only the chosen method's section is
  // read, although writeFile writes both, so the other page is not filled from the file.
  if (swphys != 0) {
    SetMethodIndex(1);
    JMPLBL(f, QStringLiteral("COFGEN1"));
    for (int i = 0; i < cofGenEdits_.size(); ++i) {
      // The wetting alpha serves only hysteresis: a file may leave it out
      // or leave it empty.
      if (cofGenEdits_[i] == CofGen8Edit && !KeyGiven(f, QLatin1String(CofGenKeys[i]))) continue;
      // A value the user chose to pass over leaves its edit empty.
      double value = std::nan("");
      RSREARI(f, QLatin1String(CofGenKeys[i]), value);
      if (!std::isnan(value)) cofGenEdits_[i]->setText(FixedShown(value, 4));
    }
  } else {
    SetMethodIndex(0);
    ReadGridTable(f, QStringLiteral("Table"), 3, TableStringGrid, 0);
  }
}

void TfrmSOL::writeFile(KeyFileWriter& w) {
  w.header();
  w.notes(ComMemo);

  // Starts a section: blank line, rule, title and a lone star. leftJustified gives the fixed lines
  // trailing blanks up to a set width; 72 means 72 characters in all, not 72 blanks.
  auto open = [&](const QString& title) {
    w.empty();
    w.rule();
    w.line(title);
    w.line(QStringLiteral("*"));
  };
  open(QStringLiteral("* Section 1: Method").leftJustified(72));
  w.line(QStringLiteral("  SWPHYS = ") + (MethodIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0")) +
         QStringLiteral(" ! Switch, method to describe soil hydraulic functions"));
  w.line(QStringLiteral("*              0 = Table").leftJustified(44));
  w.line(QStringLiteral("*              1 = Analytical function of Mualem - Van Genuchten (1980)").leftJustified(84));
  w.rule();

  // The table section is written for either method, as are the parameters below; SWPHYS alone
  // tells a reader which one counts.
  open(QStringLiteral("* Section 2: Table").leftJustified(72));
  w.line(QStringLiteral("* Specify pressure head [-1.E10 cm, R] and hydraulic conductivity [0..1000 cm/d, R]"));
  w.line(QStringLiteral("* as function of water content [0..1 cm3/cm3, R]; "));
  w.line(QStringLiteral("* start with the lowest water content (corresponding pressure head should be smaller  "));
  w.line(QStringLiteral("* than -1.0E6) and use increments of 0.01 until the saturated water content:")
             .leftJustified(146));
  w.empty();
  w.line(QStringLiteral("* theta  H_theta       K_theta").leftJustified(72));
  for (int row = 1; row < RowCount(TableStringGrid); ++row) {
    const QString theta = Cells(TableStringGrid, 0, row);
    const QString head = Cells(TableStringGrid, 1, row);
    const QString k = Cells(TableStringGrid, 2, row);
    // Only a row with all three cells empty ends the table; a partly filled row is still written.
    // CreateGraphForm is stricter and stops at the first row with any empty cell.
    if (theta.isEmpty() && head.isEmpty() && k.isEmpty()) break;
    w.line(padLeft(theta, 6) + QLatin1Char(' ') + padLeft(head, 14) + QLatin1Char(' ') + padLeft(k, 14));
  }
  w.line(QStringLiteral("* End of table").leftJustified(72));
  w.rule();

  open(QStringLiteral("* Section 3 analytical functions of Mualem - van Genuchten (1980)"));
  const char* const comments[] = {
      " ! Residual moisture content [0..0.4 cm3/cm3, R]",
      " ! Saturated moisture content [0..0.95 cm3/cm3, R]",
      " ! Saturated hydraulic conductivity [0.01..1000 cm/d, R]",
      " ! Alpha main drying curve drying [0.0001..1 /cm, R]",
      " ! Exponent in hydr.cond.function [-25..25 -, R]",
      " ! Parameter n [1..5 -, R]",
      " ! Alpha main wetting curve [0.0001..1 /cm, R]",
  };
  for (int i = 0; i < cofGenEdits_.size(); ++i) {
    // Without a wetting alpha the file has no line for it.
    if (cofGenEdits_[i] == CofGen8Edit && CofGen8Edit->text().trimmed().isEmpty()) continue;
    w.line(QStringLiteral("  ") + QLatin1String(CofGenKeys[i]) + QStringLiteral(" =") +
           padLeft(cofGenEdits_[i]->text(), 10) + QLatin1String(comments[i]));
  }
  w.line(QStringLiteral("*"));
  w.endLine();
}

// ---------------------------------------------------------------- ranges

void TfrmSOL::CheckSOLTable() {
  CheckGridColumn(TableStringGrid, 0, 0, 1, QStringLiteral("Theta out of range [0..1]"), false);
  CheckGridColumn(TableStringGrid, 1, -1.0e10, 0, QStringLiteral("Pressure head (cm) out of range: [-1.E10..0]"),
                  false);
  // The lower limit is above 0, so a conductivity that passes has a finite logarithm for the
  // graph: 1e-15 gives -15.
  CheckGridColumn(TableStringGrid, 2, 1.0e-15, 1000,
                  QStringLiteral("Hydraulic conductivity out of range [1.E-15..1000]"), false);
}

// Checks only the method in use and opens its page first, so the field under test is on the
// visible page.
void TfrmSOL::checkRanges() {
  if (MethodIndex() == 0) {
    TabbedNotebook->setCurrentIndex(0);
    CheckSOLTable();
    return;
  }
  TabbedNotebook->setCurrentIndex(1);
  CheckEditRange(CofGen1Edit, 0, 0.4);
  CheckEditRange(CofGen2Edit, 0, 0.95);
  CheckEditRange(CofGen3Edit, 0.01, 1000);
  CheckEditRange(CofGen4Edit, 0.001, 1);
  CheckEditRange(CofGen5Edit, -25, 25);
  CheckEditRange(CofGen6Edit, 1, 5);
  CheckEditRange(CofGen8Edit, 0.0001, 1);
}

// ---------------------------------------------------------------- database

void TfrmSOL::openDatabase(int page) {
  // The page change comes first: it fires TabbedNoteBookChange, which hides the inner tabs, and
  // setVisible(true) then undoes that. In the reverse order the database would open empty.
  TabbedNotebook->setCurrentIndex(2);
  tbdntbkDataBase->setVisible(true);
  tbdntbkDataBase->setCurrentIndex(page);
}

void TfrmSOL::closeDatabase() {
  tbdntbkDataBase->setVisible(false);
  // Goes to the parameter page, since the three Apply buttons write to the edits there.
  TabbedNotebook->setCurrentIndex(1);
}

void TfrmSOL::btnRendalClick() { openDatabase(0); }
void TfrmSOL::btnHypresClick() { openDatabase(1); }
void TfrmSOL::btnPedoTranClick() { openDatabase(2); }

// Copies six neighbouring cells of the chosen row into the edits. With firstValueCol 3 these are
// columns 3 to 8: thetaR, thetaS, ksat, alpha, l, n. The cells are passed on as text, so nothing
// is converted or range-checked here.
void TfrmSOL::acceptSeriesRow(QTableWidget* grid, int firstValueCol) {
  // With no selection, or with row 0 current, row 1 is taken.
  const int row = CurrentRow(grid) < 1 ? 1 : CurrentRow(grid);
  auto cell = [&](int k) { return Cells(grid, firstValueCol + k, row); };
  CofGen1Edit->setText(cell(0));
  CofGen2Edit->setText(cell(1));
  CofGen3Edit->setText(cell(2));
  CofGen4Edit->setText(cell(3));
  // A series row gives one alpha; using it for both branches means CreateGraphForm finds no
  // difference and leaves hysteresis off.
  CofGen8Edit->setText(cell(3));
  CofGen5Edit->setText(cell(4));
  CofGen6Edit->setText(cell(5));
  closeDatabase();
}

void TfrmSOL::btnAcceptRendalClick() { acceptSeriesRow(strngrdRendal, 3); }
void TfrmSOL::btnAcceptHypresClick() { acceptSeriesRow(strngrdHypres, 2); }

void TfrmSOL::btnAcceptClick() {
  try {
    // All four inputs are converted and the result computed before the first edit changes, so bad
    // text leaves the parameters and the open page as they were.
    const long double clay = StrToFloat(edtPC->text());
    const long double silt = StrToFloat(edtPS->text());
    const long double organic = StrToFloat(edtPO->text());
    const long double density = StrToFloat(edtBD->text());
    const PedotransferResult r = Pedotransfer(clay, silt, organic, density, TopSoil);
    auto text = [](long double v) { return FixedText(static_cast<double>(v), 7, 4); };
    // The residual water content does not come from Pedotransfer; a fixed 0.01 is used.
    CofGen1Edit->setText(QStringLiteral("0.0100"));
    CofGen2Edit->setText(text(r.thetaS));
    CofGen3Edit->setText(text(r.ksat));
    CofGen4Edit->setText(text(r.alpha));
    CofGen8Edit->setText(text(r.alpha));
    CofGen5Edit->setText(text(r.l));
    CofGen6Edit->setText(text(r.n));
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
    return;
  }
  closeDatabase();
}

// ---------------------------------------------------------------- functions

namespace {

// Throws on the first edit that holds no number; MakeVGTable and GraphBtnClick catch that and show
// a message. Index 6, the wetting alpha, is not read, since it may be empty.
VGParameters parametersOf(const QList<QLineEdit*>& edits) {
  VGParameters p;
  p.thetaR = StrToFloat(edits[0]->text());
  p.thetaS = StrToFloat(edits[1]->text());
  p.ksat = StrToFloat(edits[2]->text());
  p.alpha = StrToFloat(edits[3]->text());
  p.l = StrToFloat(edits[4]->text());
  p.n = StrToFloat(edits[5]->text());
  return p;
}

}  // namespace

// Parses the six edits anew on each call, so the result follows what they hold now, with the
// drying alpha. Throws if one of them is no number.
double TfrmSOL::VGPressureHead(double theta) const {
  const VGParameters p = parametersOf(cofGenEdits_);
  return VGHead(p, theta, p.alpha);
}

double TfrmSOL::VGConductivity(double theta) const {
  // The vadogui:: prefix is needed: inside the class the member of the same name hides the free
  // function, and without it the name would mean this method.
  return vadogui::VGConductivity(parametersOf(cofGenEdits_), theta, true);
}

void TfrmSOL::btnConvertClick() { MakeVGTable(); }

void TfrmSOL::MakeVGTable() {
  // Cleared before the parameters are read, so after a failure the old rows are gone and the rows
  // computed so far stay.
  ClearGrid(TableStringGrid, TableHeadings, false);
  try {
    const double thetaR = StrToFloat(CofGen1Edit->text());
    const double thetaS = StrToFloat(CofGen2Edit->text());
    const int i1 = hundredths(thetaR);
    const int i2 = hundredths(thetaS);
    double theta = thetaR;
    for (int k = 1; k <= i2 - i1; ++k) {
      // The model takes at most 99 rows, and so does the grid.
      if (k >= RowCount(TableStringGrid)) throw CustomError(QStringLiteral("table too long"));
      // Added before the first use, so row 1 is one step above thetaR; at thetaR itself the Van
      // Genuchten head is infinite.
      theta += 0.01;
      const double head = VGPressureHead(theta);
      const double conductivity = VGConductivity(theta);
      // Parameters that parse as numbers can still give an infinity or a not-a-number; that ends
      // the conversion instead of reaching the grid as text.
      if (!std::isfinite(head) || !std::isfinite(conductivity)) throw CustomError(QStringLiteral("no value"));
      SetCells(TableStringGrid, 0, k, QString::number(theta, 'f', 2));
      SetCells(TableStringGrid, 1, k, ExponentText(head, 10, 4));
      SetCells(TableStringGrid, 2, k, ExponentText(conductivity, 10, 4));
    }
    // Shows the result: the editor is now in the table method, so a save writes SWPHYS = 0.
    SetMethodIndex(0);
  } catch (const std::exception&) {
    // The exception's own text is dropped; each failure caught here shows this one message, and
    // the analytical method stays chosen.
    errorBox(this, QStringLiteral("Van Genuchten parameter set not valid !"));
    SetMethodIndex(1);
  }
}

// ---------------------------------------------------------------- graph

std::unique_ptr<TfrmSoilGraphs> TfrmSOL::CreateGraphForm() {
  auto graphs = std::make_unique<TfrmSoilGraphs>(this);
  graphs->setWindowTitle(QStringLiteral("Soil hydraulic properties - ") + QFileInfo(CurFileName).fileName());
  if (MethodIndex() == 1) {
    const VGParameters p = parametersOf(cofGenEdits_);
    graphs->Analytical = true;
    graphs->ThetaR = p.thetaR;
    graphs->ThetaS = p.thetaS;
    graphs->Ksat = p.ksat;
    graphs->L = p.l;
    graphs->N = p.n;
    graphs->M = p.m();
    graphs->AlphaDry = p.alpha;
    // An empty wetting alpha is allowed and leaves Hysteresis false; any other text must be a
    // number or the conversion throws.
    if (!CofGen8Edit->text().trimmed().isEmpty()) {
      graphs->AlphaWet = StrToFloat(CofGen8Edit->text());
      // Alphas no more than 1e-5 apart count as equal and give one curve: 0.02 and 0.02 do, while
      // 0.02 and 0.04 draw two.
      graphs->Hysteresis = std::fabs(graphs->AlphaWet - graphs->AlphaDry) > 1.0e-5;
    }
    return graphs;
  }
  graphs->Analytical = false;
  for (int row = 1; row < RowCount(TableStringGrid); ++row) {
    const QString theta = Cells(TableStringGrid, 0, row);
    const QString head = Cells(TableStringGrid, 1, row);
    const QString k = Cells(TableStringGrid, 2, row);
    if (theta.isEmpty() || head.isEmpty() || k.isEmpty()) break;
    graphs->Table.push_back({StrToFloat(theta), StrToFloat(head), StrToFloat(k)});
  }
  // Two points are the least that make a line. GraphBtnClick catches the exception and shows its
  // text.
  if (graphs->Table.size() < 2) throw CustomError(QStringLiteral("No data to show"));
  return graphs;
}

void TfrmSOL::GraphBtnClick() {
  try {
    std::unique_ptr<TfrmSoilGraphs> graphs = CreateGraphForm();
    // exec blocks until the window is closed; graphs then deletes it, which also takes it off this
    // form's child list, so the parent does not delete it again.
    graphs->exec();
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
  }
}

}  // namespace vadogui
