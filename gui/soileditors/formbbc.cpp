/*
 * Edits the bottom boundary condition file: one of eight options is active, and its data are
 * entered on a notebook page, checked, read and written. The index of CHOICEComboBox is the state
 * the rest hangs on: readKeys sets it from the first SWOPT switch that is 1, writeFile turns it
 * back into eight switches, and checkRanges uses it to pick what to check. The date tables of
 * options 1, 2 and 5 share their helpers for clearing, drawing, reading, writing and checking. The
 * order of keys in readKeys and writeFile has to agree.
 */
#include "soileditors/formbbc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <climits>
#include <cmath>
#include <qcustomplot.h>

#include "shell/widgets.h"
#include "shell/dialogs.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "viewers/graphtools.h"
#include "soileditors/keyvalues.h"
#include "soileditors/soilseries.h"

namespace vadogui {

namespace {

EditorKind bbcKind() {
  EditorKind k;
  k.kind = QStringLiteral("Bottom Boundary Condition");
  k.openFilter = QStringLiteral("BBC files (*.BBC)|*.BBC");
  k.saveFilter = QStringLiteral("BBC files (*.BBC)|*.BBC");
  k.defaultExtension = QStringLiteral("BBC");
  k.missingFileText = QStringLiteral(" File does not exist");
  k.backupExtension = QStringLiteral(".~BB");
  k.helpFile = QStringLiteral("BBC.RTF");
  k.readerPrefix = QStringLiteral("ReadBBCfile - ");
  k.contentsLine = QStringLiteral("* Contents: VADO 2.0 - Bottom Boundary Condition  ");
  k.starRule = 80;
  k.notebookName = QStringLiteral("TabbedNotebook1");
  k.helpMemoName = QStringLiteral("helpmemo");
  return k;
}

// Data rows of a date table, one for each day of a leap year. Grid row 0 is the header row, so the
// data stand in rows 1..366; the day loops of FillBtnClick and CreateAquiferGraph run over the
// same range.
constexpr int DateRows = 366;

// The text before the first blank is data, not only a caption: readShape compares it with the
// value from the file and shapeValue writes it. Item 0 stands for no shape and is written as an
// empty value.
const QStringList ShapeItems = {QStringLiteral("(none)"), QStringLiteral("0.66 (parabolic)"),
                                QStringLiteral("0.64 (sinusoidal)"), QStringLiteral("0.79 (elliptic)"),
                                QStringLiteral("1.00 (no drains)")};

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& caption) {
  auto* g = new QGroupBox(caption, parent);
  g->setObjectName(QLatin1String(name));
  return g;
}

QTableWidget* makeDateGrid(QWidget* parent, const char* name) {
  auto* g = new QTableWidget(DateRows, 3, parent);
  g->setObjectName(QLatin1String(name));
  g->verticalHeader()->setVisible(false);
  return g;
}

// A two-dimensional chart without legend, with one red line series and a
// one-line title.
QCustomPlot* makeChart(QWidget* parent, const char* name, const char* seriesName, QCPGraph*& series,
                       QCPTextElement*& title) {
  auto* chart = new QCustomPlot(parent);
  chart->setObjectName(QLatin1String(name));
  chart->setMinimumSize(300, 250);
  // A new QCustomPlot has its axis rect in cell (0, 0). The inserted row moves it to row 1 and
  // frees that cell for the title; without it addElement would find the cell taken. Title and
  // graph belong to the chart, so the pointers handed out do not own them.
  chart->plotLayout()->insertRow(0);
  title = new QCPTextElement(chart, QString());
  chart->plotLayout()->addElement(0, 0, title);
  chart->legend->setVisible(false);
  series = chart->addGraph();
  series->setObjectName(QLatin1String(seriesName));
  series->setName(QLatin1String(seriesName));
  series->setPen(QPen(Qt::red));
  return chart;
}

double number(const QLineEdit* edit) { return StrToFloat(edit->text()); }

// A value of a sine that does not fit in a double.
double finite(double value) {
  // Refuses infinity and NaN alike. An average and an amplitude of 1E308 are each valid doubles,
  // but on the day of the maximum they add up to 2E308, which is beyond the range of a double.
  if (!std::isfinite(value)) throw CustomError(QStringLiteral("Floating point overflow"));
  return value;
}

}  // namespace

TfrmBBC::TfrmBBC(QWidget* parent) : EditorForm(bbcKind(), parent) {
  setObjectName(QStringLiteral("frmBBC"));
  ExitBtn->setObjectName(QStringLiteral("EXitBtn"));
  // Drops whatever connections the base constructor made from this button to the form, so that a
  // click runs only the handler connected next. RCheckBtn is treated the same way below.
  disconnect(ExitBtn, nullptr, this, nullptr);
  connect(ExitBtn, &QPushButton::clicked, this, &TfrmBBC::EXitBtnClick);
  disconnect(RCheckBtn, nullptr, this, nullptr);
  connect(RCheckBtn, &QPushButton::clicked, this, &TfrmBBC::RCheckBtnClick);

  // Above the notebook: the option and the notes.
  auto* top = new QHBoxLayout;
  auto* choiceBox = new QGroupBox(QStringLiteral("Active bottom boundary condition"), this);
  auto* choiceLayout = new QVBoxLayout(choiceBox);
  CHOICEComboBox = new QComboBox(choiceBox);
  CHOICEComboBox->setObjectName(QStringLiteral("CHOICEComboBox"));
  CHOICEComboBox->addItems({QStringLiteral("1 - Groundwater level is given"),
                            QStringLiteral("2 - Regional bottom flux is given"),
                            QStringLiteral("3 - Flux from deep aquifer is calculated"),
                            QStringLiteral("4 - Bottom flux calc. as a function of groundwater level"),
                            QStringLiteral("5 - Pressure head of bottom compartment is given"),
                            QStringLiteral("6 - Zero flux at the bottom of the profile"),
                            QStringLiteral("7 - Free drainage at the bottom of the profile"),
                            QStringLiteral("8 - Lysimeter with free drainage")});
  choiceLayout->addWidget(CHOICEComboBox);
  choiceLayout->addStretch();
  top->addWidget(choiceBox);
  // A widget can sit in one layout only, so the notes leave the bottom layout before they join the
  // row above the notebook.
  BottomLayout->removeWidget(CommentsGroupBox);
  top->addWidget(CommentsGroupBox, 1);
  // The notes above keep the notebook its room.
  ComMemo->setMaximumHeight(80);
  // The cast is unchecked: the form's main layout, made by the base class, has to be a
  // QVBoxLayout. Index 0 puts the row above everything already in it.
  static_cast<QVBoxLayout*>(layout())->insertLayout(0, top);

  // Page "Condition 1".
  auto* page1 = new QWidget;
  auto* page1Layout = new QHBoxLayout(page1);
  C1GroupBox = makeGroup(page1, "C1GroupBox", QStringLiteral("Time -- GroundWater Level relation"));
  auto* c1Layout = new QVBoxLayout(C1GroupBox);
  C1StringGrid = makeDateGrid(C1GroupBox, "C1StringGrid");
  auto* c1Buttons = new QHBoxLayout;
  C1ClearBtn = makeButton(C1GroupBox, "C1ClearBtn", QStringLiteral("Clear"));
  C1ShowBtn = makeButton(C1GroupBox, "C1ShowBtn", QStringLiteral("Graph..."));
  c1Buttons->addWidget(C1ClearBtn);
  c1Buttons->addWidget(C1ShowBtn);
  c1Layout->addWidget(C1StringGrid, 1);
  c1Layout->addLayout(c1Buttons);
  C1Chart = makeChart(page1, "C1Chart", "Series1", Series1, C1ChartTitle);
  page1Layout->addWidget(C1GroupBox);
  page1Layout->addWidget(C1Chart, 1);
  // The order of the addTab calls is fixed: option n shows the tab at index n - 1, and options 6
  // to 8 share index 5. A page put in between would shift the ones after it.
  TabbedNotebook->addTab(page1, QStringLiteral("Condition 1"));

  // Page "Condition 2".
  auto* page2 = new QWidget;
  auto* page2Layout = new QHBoxLayout(page2);
  C2GroupBox = makeGroup(page2, "C2GroupBox", QStringLiteral("Time - regional bottom flux relation"));
  auto* c2Layout = new QVBoxLayout(C2GroupBox);
  SWC2CheckBox = new QCheckBox(QStringLiteral("Sinusoidal bottom flux"), C2GroupBox);
  SWC2CheckBox->setObjectName(QStringLiteral("SWC2CheckBox"));
  SWC2GroupBox = makeGroup(C2GroupBox, "SWC2GroupBox", QStringLiteral("Flux [ + = upward]"));
  auto* sineForm = new QFormLayout(SWC2GroupBox);
  C2AVEEdit = makeEdit(SWC2GroupBox, sineForm, "C2AVEEdit", QStringLiteral("average value [cm/d]"),
                       QStringLiteral("-10.0..10.0"));
  C2AMPEdit =
      makeEdit(SWC2GroupBox, sineForm, "C2AMPEdit", QStringLiteral("amplitude [cm]"), QStringLiteral("-10.0..10.0"));
  C2MAXEdit =
      makeEdit(SWC2GroupBox, sineForm, "C2MAXEdit", QStringLiteral("daynumber of maximum"), QStringLiteral("1..366"));
  FillBtn = makeButton(SWC2GroupBox, "FillBtn", QStringLiteral("&Fill table"));
  sineForm->addRow(FillBtn);
  C2StringGrid = makeDateGrid(C2GroupBox, "C2StringGrid");
  auto* c2Buttons = new QHBoxLayout;
  C2ClearBtn = makeButton(C2GroupBox, "C2ClearBtn", QStringLiteral("Clear"));
  C2ShowBtn = makeButton(C2GroupBox, "C2ShowBtn", QStringLiteral("Graph..."));
  c2Buttons->addWidget(C2ClearBtn);
  c2Buttons->addWidget(C2ShowBtn);
  c2Layout->addWidget(SWC2CheckBox);
  c2Layout->addWidget(SWC2GroupBox);
  c2Layout->addWidget(C2StringGrid, 1);
  c2Layout->addLayout(c2Buttons);
  C2Chart = makeChart(page2, "C2Chart", "Series2", Series2, C2ChartTitle);
  page2Layout->addWidget(C2GroupBox);
  page2Layout->addWidget(C2Chart, 1);
  TabbedNotebook->addTab(page2, QStringLiteral("Condition 2"));

  // Page "Condition 3".
  auto* page3 = new QWidget;
  auto* page3Layout = new QVBoxLayout(page3);
  Condition3GroupBox = makeGroup(page3, "Condition3GroupBox", QStringLiteral("Parameters"));
  auto* c3Layout = new QVBoxLayout(Condition3GroupBox);
  auto* c3Form = new QFormLayout;
  ShapeComboBox = new QComboBox(Condition3GroupBox);
  ShapeComboBox->setObjectName(QStringLiteral("ShapeComboBox"));
  c3Form->addRow(QStringLiteral("Shape factor of groundwater level [-]"), ShapeComboBox);
  HDRAINEdit = makeEdit(Condition3GroupBox, c3Form, "HDRAINEdit",
                        QStringLiteral("Mean drain base to correct for average groundwater level [cm]"),
                        QStringLiteral("-10000.0..0.0"));
  RimlayEdit = makeEdit(Condition3GroupBox, c3Form, "RimlayEdit",
                        QStringLiteral("Vertical resistance of  semi-permeable layer [d]"),
                        QStringLiteral("0.0..10000.0"));
  c3Layout->addLayout(c3Form);
  CourseGroupBox = makeGroup(Condition3GroupBox, "CourseGroupBox",
                             QStringLiteral("Course of deep aquifer water level (piezometric water level)"));
  auto* courseForm = new QFormLayout(CourseGroupBox);
  AQAVEEdit = makeEdit(CourseGroupBox, courseForm, "AQAVEEdit", QStringLiteral("Average hydraulic head in the aquifer [cm]"),
                       QStringLiteral("-1000.0..1000.0"));
  AQAMPEdit = makeEdit(CourseGroupBox, courseForm, "AQAMPEdit", QStringLiteral("Amplitude hydraulic head sine wave [cm]"),
                       QStringLiteral("0.0..1000.0"));
  AQTAMXEDit = makeEdit(CourseGroupBox, courseForm, "AQTAMXEDit",
                        QStringLiteral("First date with max. hydraulic head [daynumber since January 1]"),
                        QStringLiteral("1..366"));
  AQPEREDIT = makeEdit(CourseGroupBox, courseForm, "AQPEREDIT", QStringLiteral("Period hydraulic head sine wave [d]"),
                       QStringLiteral("1..366"));
  c3Layout->addWidget(CourseGroupBox);
  C3ShowButton = makeButton(Condition3GroupBox, "C3ShowButton", QStringLiteral("Graph..."));
  c3Layout->addWidget(C3ShowButton, 0, Qt::AlignLeft);
  page3Layout->addWidget(Condition3GroupBox);
  page3Layout->addStretch();
  TabbedNotebook->addTab(page3, QStringLiteral("Condition 3"));

  // Page "Condition 4".
  auto* page4 = new QWidget;
  auto* page4Layout = new QVBoxLayout(page4);
  Condition4GroupBox =
      makeGroup(page4, "Condition4GroupBox",
                QStringLiteral("Flux from the saturated zone is calculated as a function of groundwater level"));
  auto* c4Layout = new QVBoxLayout(Condition4GroupBox);
  c4Layout->addWidget(
      new QLabel(QStringLiteral("The flux from the saturated zone is calculated using the following equation:"),
                 Condition4GroupBox));
  c4Layout->addWidget(new QLabel(QStringLiteral("Flux = A * EXP (B * ABS(groundwater level))"), Condition4GroupBox));
  auto* coefficients = new QGroupBox(QStringLiteral("Coefficients"), Condition4GroupBox);
  auto* c4Form = new QFormLayout(coefficients);
  COFQHAEdit = makeEdit(coefficients, c4Form, "COFQHAEdit", QStringLiteral("Coefficient A of  this relation [cm/d]:"),
                        QStringLiteral("-100.0..100.0"));
  COFQHBEdit = makeEdit(coefficients, c4Form, "COFQHBEdit", QStringLiteral("Coefficient B of this relation [cm/d]:"),
                        QStringLiteral("-1.0..1.0"));
  c4Layout->addWidget(coefficients);
  page4Layout->addWidget(Condition4GroupBox);
  page4Layout->addStretch();
  TabbedNotebook->addTab(page4, QStringLiteral("Condition 4"));

  // Page "Condition 5".
  auto* page5 = new QWidget;
  auto* page5Layout = new QHBoxLayout(page5);
  C5GroupBox = makeGroup(page5, "C5GroupBox", QStringLiteral("Time - pressure head relation"));
  auto* c5Layout = new QVBoxLayout(C5GroupBox);
  C5StringGrid = makeDateGrid(C5GroupBox, "C5StringGrid");
  auto* c5Buttons = new QHBoxLayout;
  C5ClearBtn = makeButton(C5GroupBox, "C5ClearBtn", QStringLiteral("Clear"));
  C5ClearBtn->setToolTip(QStringLiteral("Clear table"));
  C5ShowBtn = makeButton(C5GroupBox, "C5ShowBtn", QStringLiteral("Graph..."));
  C5ShowBtn->setToolTip(QStringLiteral("Display relationship"));
  c5Buttons->addWidget(C5ClearBtn);
  c5Buttons->addWidget(C5ShowBtn);
  c5Layout->addWidget(C5StringGrid, 1);
  c5Layout->addLayout(c5Buttons);
  C5Chart = makeChart(page5, "C5Chart", "Series3", Series3, C5ChartTitle);
  page5Layout->addWidget(C5GroupBox);
  page5Layout->addWidget(C5Chart, 1);
  TabbedNotebook->addTab(page5, QStringLiteral("Condition 5"));

  // Page "6, 7 or 8".
  auto* page6 = new QWidget;
  auto* page6Layout = new QVBoxLayout(page6);
  C678Label = new QLabel(QStringLiteral("No further information is required!"), page6);
  C678Label->setObjectName(QStringLiteral("C678Label"));
  C678Image = new QLabel(page6);
  C678Image->setObjectName(QStringLiteral("C678Image"));
  page6Layout->addWidget(C678Label);
  page6Layout->addWidget(C678Image, 1);
  TabbedNotebook->addTab(page6, QStringLiteral("6, 7 or 8"));

  // Connected only after all controls exist. Adding the first items to a combo box already changes
  // its index and emits currentIndexChanged, and CHOICEComboBoxChange touches groups and charts of
  // the other pages, whose pointers would not yet be set.
  connect(CHOICEComboBox, &QComboBox::currentIndexChanged, this, &TfrmBBC::CHOICEComboBoxChange);
  connect(SWC2CheckBox, &QCheckBox::toggled, this, &TfrmBBC::SWC2CheckBoxClick);
  connect(C1ClearBtn, &QPushButton::clicked, this, &TfrmBBC::C1ClearBtnClick);
  connect(C2ClearBtn, &QPushButton::clicked, this, &TfrmBBC::C2ClearBtnClick);
  connect(C5ClearBtn, &QPushButton::clicked, this, &TfrmBBC::C5ClearBtnClick);
  connect(C1ShowBtn, &QPushButton::clicked, this, &TfrmBBC::C1ShowBtnClick);
  connect(C2ShowBtn, &QPushButton::clicked, this, &TfrmBBC::C2ShowBtnClick);
  connect(C5ShowBtn, &QPushButton::clicked, this, &TfrmBBC::C5ShowBtnClick);
  connect(FillBtn, &QPushButton::clicked, this, &TfrmBBC::FillBtnClick);
  connect(C3ShowButton, &QPushButton::clicked, this, &TfrmBBC::C3ShowButtonClick);

  // The same limits stand in the hints above, in checkRanges and in the range texts of writeFile;
  // a change to one has to be made in all four places.
  registerRangeEdit(C2AVEEdit, -10, 10);
  registerRangeEdit(C2AMPEdit, -10, 10);
  registerRangeEdit(C2MAXEdit, 1, 366);
  registerRangeEdit(HDRAINEdit, -10000, 0);
  registerRangeEdit(RimlayEdit, 0, 10000);
  registerRangeEdit(AQAVEEdit, -1000, 1000);
  registerRangeEdit(AQAMPEdit, 0, 1000);
  registerRangeEdit(AQTAMXEDit, 1, 366);
  registerRangeEdit(AQPEREDIT, 1, 366);
  registerRangeEdit(COFQHAEdit, -100, 100);
  registerRangeEdit(COFQHBEdit, -1, 1);
  registerNumGrid(C1StringGrid, 0, 1);
  registerNumGrid(C2StringGrid, 0, 1);
  registerNumGrid(C5StringGrid, 0, 1);

  finishCreate();
}

TfrmBBC::~TfrmBBC() = default;

int TfrmBBC::Option() const { return CHOICEComboBox->currentIndex() + 1; }

// option must be 1..8. The combo's signal is blocked and the change handler called by hand, so the
// pages are updated exactly once, also when the index stays the same: going from option 1 to
// option 1 would emit nothing.
void TfrmBBC::SetOption(int option) {
  const QSignalBlocker block(CHOICEComboBox);
  CHOICEComboBox->setCurrentIndex(option - 1);
  CHOICEComboBoxChange();
}

void TfrmBBC::CHOICEComboBoxChange() {
  const int option = Option();
  // Options 6, 7 and 8 share the last page: option 8 gives min(8, 6) - 1 = 5, option 3 gives 2.
  TabbedNotebook->setCurrentIndex(std::min(option, 6) - 1);
  // The groups and charts of the other options are hidden, their data kept;
  // the chart of the option's own table keeps its state.
  C1GroupBox->setVisible(option == 1);
  C2GroupBox->setVisible(option == 2);
  C5GroupBox->setVisible(option == 5);
  if (option != 1) C1Chart->hide();
  if (option != 2) C2Chart->hide();
  if (option != 5) C5Chart->hide();
  Condition3GroupBox->setVisible(option == 3);
  Condition4GroupBox->setVisible(option == 4);
  C678Label->setVisible(option >= 6);
  C678Image->setVisible(option >= 6);
}

// Only the sine parameters come and go. The table stays in view in both modes, since the fill
// button writes the sine into it.
void TfrmBBC::SWC2CheckBoxClick() { SWC2GroupBox->setVisible(SWC2CheckBox->isChecked()); }

// The chart is hidden because it would still show the values just removed; its series is emptied
// by the next showTable.
void TfrmBBC::clearTable(QTableWidget* grid, QCustomPlot* chart, const QString& valueHeading) {
  ClearGrid(grid, {QStringLiteral("dd"), QStringLiteral("mm"), valueHeading}, false);
  chart->hide();
}

void TfrmBBC::C1ClearBtnClick() { clearTable(C1StringGrid, C1Chart, QStringLiteral("GWL [cm]")); }
void TfrmBBC::C2ClearBtnClick() { clearTable(C2StringGrid, C2Chart, QStringLiteral("Flux [cm/d]")); }
void TfrmBBC::C5ClearBtnClick() { clearTable(C5StringGrid, C5Chart, QStringLiteral("Head [cm]")); }

// Draws the table from row 1 down to the first row with an empty day, month or value. A text that
// does not convert ends the loop with a message, but the rows before it are already in the series
// and are drawn: with a bad value in row 4, the chart shows rows 1 to 3.
void TfrmBBC::showTable(QTableWidget* grid, QCustomPlot* chart, QCPGraph* series, QCPTextElement* title,
                        const QString& caption) {
  series->data()->clear();
  title->setText(caption);
  chart->show();
  chart->xAxis->setLabel(QStringLiteral("daynumber"));
  try {
    for (int row = 1; row < RowCount(grid); ++row) {
      const QString day = Cells(grid, 0, row);
      const QString month = Cells(grid, 1, row);
      const QString value = Cells(grid, 2, row);
      if (day.isEmpty() || month.isEmpty() || value.isEmpty()) break;
      // Every date at its day number in 1999, a year without 29 February.
      series->addData(DaToNr(1999, StrToInt(month), StrToInt(day)), StrToFloat(value));
    }
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
  }
  // Automatic axes with a margin, so the extremes stand clear of the frame.
  FitAxis(chart->xAxis, {}, {}, 1);
  FitAxis(chart->yAxis, {});
  chart->replot();
}

void TfrmBBC::C1ShowBtnClick() {
  showTable(C1StringGrid, C1Chart, Series1, C1ChartTitle, QStringLiteral("Groundwater level [cm] as a function of time"));
}

void TfrmBBC::C2ShowBtnClick() {
  showTable(C2StringGrid, C2Chart, Series2, C2ChartTitle,
            QStringLiteral("Bottom flux [cm/d, + = upwards] as a function of time"));
}

void TfrmBBC::C5ShowBtnClick() {
  showTable(C5StringGrid, C5Chart, Series3, C5ChartTitle,
            QStringLiteral("Pressure head of bottom compartment [cm] as a function of time"));
}

// Writes the sine into all 366 rows, replacing what stood there. The edits are converted before
// the first cell is set, so a text that is no number leaves the table as it was; an overflow
// depends on the day and can come after some rows are filled.
void TfrmBBC::FillBtnClick() {
  try {
    for (int i = 1; i <= DateRows; ++i) {
      // With a positive amplitude the flux peaks where i equals the day of the maximum: average
      // 0.1, amplitude 0.2 and maximum on day 91 give row 91 the flux 0.1 + 0.2 * cos(0) = 0.3.
      const double flux = finite(number(C2AVEEdit) + number(C2AMPEdit) * std::cos(0.0172 * (i - number(C2MAXEdit))));
      // Row i is day number i of a leap year: row 60 is 29 February.
      int month = 0;
      int day = 0;
      NrToDa(1996, i, month, day);
      SetCells(C2StringGrid, 0, i, QString::number(day));
      SetCells(C2StringGrid, 1, i, QString::number(month));
      SetCells(C2StringGrid, 2, i, FixedText(flux, 7, 2));
    }
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
  }
}

// Computes the head for days 1 to 366 and prepares the viewer without showing it. Bad input is
// thrown, not reported; C3ShowButtonClick shows the message. XYData is a member and is reset
// first; it is filled from index 1, with NumPoints as the last index filled.
std::unique_ptr<TfrmViewXYInput> TfrmBBC::CreateAquiferGraph() {
  XYData = TXYData();
  for (int i = 1; i <= DateRows; ++i) {
    const double average = number(AQAVEEdit);
    const double amplitude = number(AQAMPEdit);
    const double period = number(AQPEREDIT);
    const double top = number(AQTAMXEDit);
    // Division of doubles by zero raises no exception in C++: the angle would become infinite or
    // NaN, and finite would report an overflow instead of the real cause.
    if (period == 0) throw CustomError(QStringLiteral("Floating point division by zero"));
    XYData.X[i] = i;
    // With average -100, amplitude 50, period 366 and maximum on day 30, day 30 gives -50; day
    // 213, half a period later, has the angle 6.2848 / 366 * 183 = 3.1424 and gives about -150.
    XYData.Y[i] = finite(average + amplitude * std::cos(6.2848 / period * (i - top)));
    XYData.NumPoints = i;
  }
  auto graph = std::make_unique<TfrmViewXYInput>(this);
  graph->XYData = XYData;
  graph->ChartTitle = QStringLiteral("Hydraulic head in a semiconfined aquifer as a function of time");
  graph->XTitle = QStringLiteral("Daynumber");
  graph->YTitle = QStringLiteral("Hydraulic head in aquifer [cm]");
  graph->YMaxAuto = true;
  graph->YMargin = 0;
  graph->YMinAuto = true;
  graph->YIncrement = 0.1;
  graph->XMaxAuto = true;
  graph->XMinAuto = true;
  graph->XIncrement = 0.1;
  return graph;
}

void TfrmBBC::C3ShowButtonClick() {
  std::unique_ptr<TfrmViewXYInput> graph;
  try {
    // Only the preparation stands in the try block, so bad input brings a message and no viewer
    // opens. The dialog is destroyed with the pointer at the end of the method.
    graph = CreateAquiferGraph();
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
    return;
  }
  graph->exec();
}

void TfrmBBC::C1StringGridExit() { NumGridExit(C1StringGrid); }
void TfrmBBC::C2StringGridExit() { NumGridExit(C2StringGrid); }
void TfrmBBC::C5StringGridExit() { NumGridExit(C5StringGrid); }

void TfrmBBC::EXitBtnClick() { ExitBtnClick(); }

void TfrmBBC::setDefaults() {
  SetOption(1);
  C1ClearBtnClick();
  C2ClearBtnClick();
  C5ClearBtnClick();
  SWC2CheckBox->setChecked(false);
  // toggled is emitted only when the state changes. With the box already off, setChecked emits
  // nothing, so the handler is called by hand to bring the group in line.
  SWC2CheckBoxClick();
  // Refilled rather than only reset, because readShape can append an item for a factor outside the
  // list; that item has to go with the file it came from.
  ShapeComboBox->clear();
  ShapeComboBox->addItems(ShapeItems);
  ShapeComboBox->setCurrentIndex(0);
  for (QLineEdit* e : {C2AVEEdit, C2AMPEdit, C2MAXEdit, HDRAINEdit, RimlayEdit, AQAVEEdit, AQAMPEdit, AQTAMXEDit,
                       AQPEREDIT, COFQHAEdit, COFQHBEdit})
    e->clear();
}

// ---------------------------------------------------------------- file

void TfrmBBC::readDateTable(TextFile& f, QTableWidget* grid, const QString& name) {
  // Counts the data rows and is also the grid row to fill, so the bound of 366 keeps it inside the
  // grid. Unlike ReadRows of the drainage tables, this reader does not step back before a keyed
  // line; that is enough because each call is the last read of its option in readKeys.
  int row = 0;
  while (row < DateRows && !f.eof()) {
    const QString line = f.readLine();
    bool blank, comment, note;
    AnaLin(line, blank, comment, note);
    if (blank) continue;
    if (comment) {
      // Comment lines before the first row are headings and are passed over; the first one after a
      // row, such as "* End of table", ends the table.
      if (row > 0) return;
      continue;
    }
    // A keyed line where the first row should be: the table has no rows.
    if (row == 0 && line.contains(QLatin1Char('='))) return;
    int count = 0;
    QStringList items;
    // Wants three words. When the user goes on past a bad row, items may hold fewer, which is why
    // the loop below also tests items.size(); the row is counted either way.
    ExtDatI(name, 3, line, count, items, 1);
    ++row;
    for (int col = 0; col < 3 && col < items.size(); ++col) SetCells(grid, col, row, items[col]);
  }
}

void TfrmBBC::readShape(TextFile& f) {
  // NaN marks that nothing was read: if it is still there after RSREARI, the selection stays as it
  // is.
  double shape = std::nan("");
  RSREARI(f, QStringLiteral("SHAPE"), shape);
  if (std::isnan(shape)) return;
  // Compared as text with two decimals, so the way the number is written in the file does not
  // matter: 1, 1.0 and 1.00 all become "1.00" and find item 4.
  const QString text = FixedShown(shape, 2);
  for (int i = 1; i < ShapeItems.size(); ++i) {
    if (ShapeItems[i].section(QLatin1Char(' '), 0, 0) == text) {
      ShapeComboBox->setCurrentIndex(i);
      return;
    }
  }
  // A factor that is none of the four shapes stays as it was in the file.
  ShapeComboBox->addItem(text);
  ShapeComboBox->setCurrentIndex(ShapeComboBox->count() - 1);
}

void TfrmBBC::readKeys(TextFile& f) {
  // The first switch that is 1 chooses the option, as in the model, and
  // ends the reading.
  auto on = [&](int n, bool interactive = true) {
    const QString label = QStringLiteral("SWOPT") + QString::number(n);
    // SWOPT1 has to be the next data line. For the later switches the jump passes over the keys
    // and tables of the options before them, which are not loaded.
    if (n > 1) JMPLBL(f, label);
    // 0 counts as off, so a switch whose value is passed over does not select its option.
    int sw = 0;
    if (interactive)
      RSINTRI(f, label, sw);
    else
      RSINTR(f, label, sw);
    if (sw == 1) SetOption(n);
    return sw == 1;
  };

  // Only the data of the active option are loaded; the edits and grids of the others are not
  // touched.
  if (on(1)) {
    readDateTable(f, C1StringGrid, QStringLiteral("Option 1"));
    return;
  }
  if (on(2)) {
    int swc2 = 2;
    RSINTRI(f, QStringLiteral("SWC2"), swc2);
    SWC2CheckBox->setChecked(swc2 == 1);
    SWC2CheckBoxClick();
    if (swc2 == 1) {
      ReadRealEdit(f, QStringLiteral("C2AVE"), C2AVEEdit, 2);
      ReadRealEdit(f, QStringLiteral("C2AMP"), C2AMPEdit, 2);
      ReadRealEdit(f, QStringLiteral("C2MAX"), C2MAXEdit, 1);
    } else {
      // C2AVE, C2AMP and C2MAX stand between SWC2 and the table even when the table is used.
      // readDateTable would take the first of them, a line with "=", as the sign of a table
      // without rows, so the file is moved to C2MAX and that line dropped.
      JMPLBL(f, QStringLiteral("C2MAX"));
      SkipLine(f);
      readDateTable(f, C2StringGrid, QStringLiteral("Option 2"));
    }
    return;
  }
  // The one switch read by RSINTR, which does not ask whether to go on past a bad value.
  if (on(3, false)) {
    readShape(f);
    ReadRealEdit(f, QStringLiteral("HDRAIN"), HDRAINEdit, 2);
    ReadRealEdit(f, QStringLiteral("RIMLAY"), RimlayEdit, 2);
    ReadRealEdit(f, QStringLiteral("AQAVE"), AQAVEEdit, 2);
    ReadRealEdit(f, QStringLiteral("AQAMP"), AQAMPEdit, 2);
    // INT_MIN is the mark for no value read; the edit then keeps its text.
    int top = INT_MIN;
    RSINTRI(f, QStringLiteral("AQTAMX"), top);
    if (top != INT_MIN) AQTAMXEDit->setText(QString::number(top));
    ReadRealEdit(f, QStringLiteral("AQPER"), AQPEREDIT, 2);
    return;
  }
  if (on(4)) {
    ReadRealEdit(f, QStringLiteral("COFQHA"), COFQHAEdit, 2);
    ReadRealEdit(f, QStringLiteral("COFQHB"), COFQHBEdit, 2);
    return;
  }
  if (on(5)) {
    readDateTable(f, C5StringGrid, QStringLiteral("Option 5"));
    return;
  }
  // These options have no data, so finding the switch is enough. When none of the eight is 1, the
  // option set before the reading stays selected.
  for (int n = 6; n <= 8; ++n) {
    if (on(n)) return;
  }
}

void TfrmBBC::writeDateTable(KeyFileWriter& w, QTableWidget* grid) {
  for (int row = 1; row < RowCount(grid); ++row) {
    const QString day = Cells(grid, 0, row);
    if (day.isEmpty()) break;
    // Widths 3, 3 and 8 with a blank between them: day 14, month 3 and value -120.5 give a line of
    // 16 characters. The blanks keep the three words apart even when a text fills its column, as
    // the split on reading needs.
    w.line(padLeft(day, 3) + QLatin1Char(' ') + padLeft(Cells(grid, 1, row), 3) + QLatin1Char(' ') +
           padLeft(Cells(grid, 2, row), 8));
  }
}

QString TfrmBBC::shapeValue() const {
  // The item's number, the text before its description.
  if (ShapeComboBox->currentIndex() <= 0) return QString();
  // "0.66 (parabolic)" gives "0.66"; an item appended by readShape, such as "0.70", has no blank
  // and is taken whole.
  return ShapeComboBox->currentText().section(QLatin1Char(' '), 0, 0);
}

void TfrmBBC::writeFile(KeyFileWriter& w) {
  // All eight blocks are written whichever option is active, in the order in which readKeys looks
  // for the switches. The comment lines are part of the format: one must follow each table,
  // because that is how readDateTable finds its end.
  w.header();
  w.notes(ComMemo);
  // Exactly one of the eight switches becomes 1, because Option yields a single number.
  auto sw = [&](int n) {
    return QStringLiteral("  SWOPT") + QString::number(n) + QStringLiteral(" = ") +
           (Option() == n ? QStringLiteral("1") : QStringLiteral("0"));
  };
  auto v = [](const QLineEdit* e) { return padLeft(e->text(), 8); };
  auto star = [&] { w.line(QStringLiteral("*")); };

  star();
  w.line(QStringLiteral("* Choose one of 8 options"));
  star();
  star();

  w.line(sw(1) + QStringLiteral(" ! Switch, use groundwater level, [Y=1, N=0]"));
  w.line(QStringLiteral("* "));
  w.line(QStringLiteral("* If SWOPT1 = 1 specify date [day month] and groundwater level [-1.E5..100 cm]:"));
  w.line(QStringLiteral("* d1 m1  GWlevel        (maximum 366 records)"));
  writeDateTable(w, C1StringGrid);
  w.line(QStringLiteral("* End of table"));
  star();
  star();

  w.line(sw(2) + QStringLiteral(" ! Switch, use regional bottom flux [Y=1, N=0]"));
  star();
  w.line(QStringLiteral("* If SWOPT2 = 1 specify whether a sine or a table are used to prescribe the flux:"));
  w.line(QStringLiteral("  SWC2   = ") + (SWC2CheckBox->isChecked() ? QStringLiteral("1") : QStringLiteral("2")) +
         QStringLiteral("     ! Sine function = 1, table = 2"));
  star();
  w.line(QStringLiteral("* In case of a sine function, specify:"));
  w.line(QStringLiteral("  C2AVE =") + v(C2AVEEdit) +
         QStringLiteral(" ! Average value of bottom flux [-10..10 cm/d, R, + = upwards]"));
  w.line(QStringLiteral("  C2AMP =") + v(C2AMPEdit) +
         QStringLiteral(" ! Amplitude of bottom flux sine function [-10..10 cm/d, R]"));
  // Has to stay the last key before the table: readKeys jumps to this label and drops the line to
  // reach the rows.
  w.line(QStringLiteral("  C2MAX =") + v(C2MAXEdit) +
         QStringLiteral(" ! Daynumber with maximum bottom flux, [1..366 d, I]"));
  star();
  w.line(QStringLiteral("* Table - specify date [day month] and bottom flux [-10..10 cm/d, R,+ = upwards]"));
  w.line(QStringLiteral("* d2 m2  QBottom        (maximum 366 records)"));
  // With the sine chosen, the rows are left out even if the grid is filled; readKeys then reads
  // the three sine keys and returns without looking for a table.
  if (!SWC2CheckBox->isChecked()) writeDateTable(w, C2StringGrid);
  w.line(QStringLiteral("* End of table"));
  star();
  star();

  w.line(sw(3) + QStringLiteral(" ! Switch, calculate bottom flux from deep aquifer [Y=1, N=0]"));
  star();
  w.line(QStringLiteral("* If SWOPT3 = 1 specify: "));
  // readKeys reads the seven keys of this block one after the other, in this order. Without a
  // shape the text between "=" and "!" is blank.
  w.line(QStringLiteral("  SHAPE  = ") + shapeValue() +
         QStringLiteral(" ! Shape factor to derive average groundwater level, [0..1 -, R]"));
  w.line(QStringLiteral("  HDRAIN = ") + v(HDRAINEdit) +
         QStringLiteral(" ! Mean drain base to correct for average groundwater level, [-1.E4..0 cm, R]"));
  w.line(QStringLiteral("  RIMLAY = ") + v(RimlayEdit) + QStringLiteral(" ! Vertical resistance of acquitard, [0..10000 d, R]"));
  w.line(QStringLiteral("  AQAVE  = ") + v(AQAVEEdit) +
         QStringLiteral(" ! Average hydraulic head difference, [-1000..1000 cm, R]"));
  w.line(QStringLiteral("  AQAMP  = ") + v(AQAMPEdit) +
         QStringLiteral(" ! Amplitude of hydraulic head sine wave [0..1000 cm, R]"));
  w.line(QStringLiteral("  AQTAMX = ") + v(AQTAMXEDit) +
         QStringLiteral(" ! first daynumber (Jan 1 = 1) with max. hydraulic head, [1..366 d, I]"));
  w.line(QStringLiteral("  AQPER  = ") + v(AQPEREDIT) +
         QStringLiteral(" ! Period of hydraulic head sine wave, [1..366 d, I]"));
  star();
  star();

  w.line(sw(4) + QStringLiteral(" ! Switch, calc. bottom flux as function of groundw. level, [Y=1, N=0]"));
  star();
  w.line(QStringLiteral("* If SWOPT4 = 1 specify of q = A exp(Bh) relation:"));
  w.line(QStringLiteral("  COFQHA = ") + v(COFQHAEdit) + QStringLiteral(" ! coefficient A, [-100..100 cm/d, R]"));
  w.line(QStringLiteral("  COFQHB = ") + v(COFQHBEdit) + QStringLiteral(" ! coefficient B, [-1..1 /cm, R]"));
  star();
  star();

  w.line(sw(5) + QStringLiteral(" ! Switch, use pressure head of bottom compartment, [Y=1, N=0]"));
  star();
  w.line(QStringLiteral("* If SWOPT5 = 1, specify date [day month] and bottom compartment pressure"));
  w.line(QStringLiteral("*               head [-1.E10..1.E5 cm, negative if unsaturated]:"));
  w.line(QStringLiteral("* d5 m5  HGIVEN       (maximum 366 records)"));
  writeDateTable(w, C5StringGrid);
  w.line(QStringLiteral("* End of table"));
  star();
  star();

  w.line(sw(6) + QStringLiteral(" ! Switch, bottom flux equals zero [Y=1, N=0]"));
  star();
  star();
  w.line(sw(7) + QStringLiteral(" ! Switch, free drainage of soil profile [Y=1, N=0]"));
  star();
  star();
  w.line(sw(8) + QStringLiteral(" ! Switch, free outflow at soil-air interface [Y=1, N=0]"));
  star();
  w.endLine();
}

// ---------------------------------------------------------------- ranges

void TfrmBBC::CheckDateTable(QTableWidget* grid, double lo, double hi) {
  CheckGridColumn(grid, 0, 1, 31, QStringLiteral("Day value out of range [1..31]"), true);
  CheckGridColumn(grid, 1, 1, 12, QStringLiteral("Month value out of range: [1..12]"), true);
  // The value limits come from the caller, and the message is built from the same two numbers, so
  // text and check cannot disagree.
  CheckGridColumn(grid, 2, lo, hi,
                  QStringLiteral("Value out of range: [") + generalFormat(lo) + QStringLiteral("..") +
                      generalFormat(hi) + QStringLiteral("]"),
                  false);
}

void TfrmBBC::checkRanges() {
  const int option = Option();
  // Turns to the page of the active option first, so that the edit or table a failing check speaks
  // of is in view.
  TabbedNotebook->setCurrentIndex(std::min(option, 6) - 1);
  switch (option) {
    case 1:
      CheckDateTable(C1StringGrid, -100000, 100);
      break;
    case 2:
      // The table is not checked while the sine is in use, nor the sine edits while the table is;
      // this matches what readKeys loads.
      if (SWC2CheckBox->isChecked()) {
        CheckEditRange(C2AVEEdit, -10, 10);
        CheckEditRange(C2AMPEdit, -10, 10);
        CheckEditRange(C2MAXEdit, 1, 366);
      } else {
        CheckDateTable(C2StringGrid, -10, 10);
      }
      break;
    case 3:
      CheckEditRange(HDRAINEdit, -10000, 0);
      CheckEditRange(RimlayEdit, 0, 10000);
      CheckEditRange(AQAVEEdit, -1000, 1000);
      CheckEditRange(AQAMPEdit, 0, 1000);
      CheckEditRange(AQTAMXEDit, 1, 366);
      CheckEditRange(AQPEREDIT, 1, 366);
      break;
    case 4:
      CheckEditRange(COFQHAEdit, -100, 100);
      CheckEditRange(COFQHBEdit, -1, 1);
      break;
    case 5:
      CheckDateTable(C5StringGrid, -1e10, 100000);
      break;
    default:
      break;
  }
}

void TfrmBBC::RCheckBtnClick() {
  try {
    // A failed check throws, so the message of success is reached only when the checks of the
    // active option have passed.
    checkRanges();
    CHOICEComboBoxChange();
    informationBox(this, QStringLiteral("Ranges OK!"));
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
  }
}

}  // namespace vadogui
