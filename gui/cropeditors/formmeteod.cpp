/*
 * Edits a table of daily weather records and computes new values for it: reference
 * evapotranspiration, unit conversions and random rainfall. DataStringGrid is the shared store;
 * loading, saving, the range check, the graph and the calculations work on its cells as text and
 * parse the numbers again on each run. Cell rows count from the heading at 0, so records start at
 * row 1. The calculation handlers catch exceptions and show them in a message box, while the
 * helpers they call throw. Columns, combo box entries and constant tables are tied together by
 * position, so their orders must change together.
 */
#include "cropeditors/formmeteod.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
#include <cfenv>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

#include "cropeditors/meteolib.h"
#include "shell/dialogs.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"

namespace vadogui {

namespace {

// One heading for each column, in column order. ReadRecords puts item k of a line into column k,
// so the records in the file follow this order too.
const QStringList Headings = {"Station", "day", "month", "year", "Rad", "TMin", "TMax", "Hum", "Wind", "Rain", "ETRef"};
const QStringList MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Rows of the generator table.
constexpr int RainRow = 1;
// Both rows lie below the heading row 0 of the generator table; setDefaults writes their labels
// into column 0.
constexpr int RainDaysRow = 2;

// The order equals that of the entries of cmbxETRef, because the index of the combo box is
// compared with these values directly.
enum ETRefMethod { PenmanMonteith, PriestleyTaylor, Makkink, Hargreaves, Turc };

// A value at or below this marks a missing observation.
constexpr double Missing = -99;

// The latitude fields hold degrees while the MeteoLib functions are given radians: 52 degrees
// become about 0.908.
constexpr double DegreesToRadians = std::numbers::pi / 180;

// Fixed notation, never an exponent, so a cell stays short: 3.14 becomes 3.1 and 0.04 becomes 0.0.
QString oneDecimal(double v) { return QString::number(v, 'f', 1); }

// Takes the distance between the first days of two months, which covers leap years: for February
// 2000 it is 61 - 32 = 29. Day numbers start again in January, so December counts to the day after
// 31 December instead.
int daysInMonth(int year, int month) {
  const int next = month == 12 ? DaToNr(year, 12, 31) + 1 : DaToNr(year, month + 1, 1);
  return next - DaToNr(year, month, 1);
}

// The day number of a date that exists; CustomError otherwise.
int existingDayNumber(int year, int month, int day) {
  // The month is tested first, because || stops there and daysInMonth is then not called with a
  // month such as 13. A 30 February passes the first tests and fails on the length of the month.
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
    throw CustomError(QStringLiteral("no such date"));
  return DaToNr(year, month, day);
}

// C++ arithmetic only flags a division by zero, an undefined operation (the
// root or arc cosine of a value outside its domain) or an overflow; the
// calculations stop on them with the platform's messages.
template <class Calculation>
double checkedResult(Calculation calculation) {
  // Floating point flags stay set until they are cleared. Without this line a flag left by earlier
  // arithmetic would be blamed on this calculation.
  std::feclearexcept(FE_ALL_EXCEPT);
  const double v = calculation();
  // The flags also tell of a fault in an intermediate step whose final value looks normal: 1 / (1
  // / 0.0) ends as 0 but has divided by zero. Underflow and rounding are not tested, as they
  // happen in ordinary calculations.
  const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  if (raised & FE_DIVBYZERO) throw CustomError(QStringLiteral("Floating point division by zero"));
  // The isnan test is needed besides the flag, since a NaN that came in as an operand passes
  // through arithmetic without raising one. The isinf test below does the same for infinity.
  if ((raised & FE_INVALID) || std::isnan(v)) throw CustomError(QStringLiteral("Invalid floating point operation"));
  if ((raised & FE_OVERFLOW) || std::isinf(v)) throw CustomError(QStringLiteral("Floating point overflow"));
  return v;
}

// Reads the text of what() as UTF-8, the encoding that fromStdString expects.
QString messageOf(const std::exception& e) { return QString::fromStdString(e.what()); }

QPushButton* executeButton(const char* name, QWidget* parent) {
  auto* b = new QPushButton(QStringLiteral("Execute"), parent);
  b->setObjectName(QLatin1String(name));
  // In a dialog, Enter pressed in an edit field would otherwise trigger an auto-default button and
  // so start a calculation.
  b->setAutoDefault(false);
  return b;
}

// The handlers work with the index of the chosen entry. The order of the items therefore carries
// the meaning, and their wording can change freely.
QComboBox* comboBox(const char* name, const QStringList& items, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  c->addItems(items);
  return c;
}

QLineEdit* lineEdit(const char* name, QWidget* parent, const QString& hint = QString()) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  if (!hint.isEmpty()) e->setToolTip(hint);
  return e;
}

// QSpinBox keeps its value within lo and hi, typed input included. The handlers rely on this and
// use value() - 1 as a column index without a check of their own.
QSpinBox* spinEdit(const char* name, int lo, int hi, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(QLatin1String(name));
  s->setRange(lo, hi);
  return s;
}

// One Jöhnk gamma amount of shape alpha < 1 and scale beta.
template <class Uniform>
double gammaAmount(double alpha, double beta, Uniform& uniform) {
  // In Jöhnk's method x / s follows a beta distribution with parameters alpha and 1 - alpha, and
  // its product with an exponential draw is gamma distributed with shape alpha. Alpha must lie
  // strictly between 0 and 1, or one of these two exponents is not a finite positive number.
  const double a = 1 / alpha;
  const double b = 1 / (1 - alpha);
  // u1 exceeds t1 exactly when its power x exceeds exp(-18.42), about 1E-8. Smaller powers are set
  // to 0 without being computed, so pow cannot underflow. With alpha = 0.5 the bound t1 is about
  // 1E-4, and its square is 1E-8.
  const double t1 = std::exp(-18.42 * alpha);
  const double t2 = std::exp(-18.42 * (1 - alpha));
  double x, s;
  // Pairs with a sum above 1 are rejected, as the method demands. The test s > 0 rejects the case
  // where both powers were cut to 0, which would make x / s below 0 / 0.
  do {
    const double u1 = uniform();
    const double u2 = uniform();
    x = u1 > t1 ? std::pow(u1, a) : 0;
    const double y = u2 > t2 ? std::pow(u2, b) : 0;
    s = x + y;
  } while (!(s <= 1 && s > 0));
  // The negative logarithm of a uniform draw is the exponential draw. It is finite as long as
  // uniform never returns 0, which the generator in GenerateRainfall takes care of.
  return -std::log(uniform()) * (x / s) * beta;
}

}  // namespace

TfrmMeteoD::TfrmMeteoD(QWidget* parent)
    : EditorForm(
          EditorKind{
              .kind = QStringLiteral("Daily weather data"),
              .openFilter = QStringLiteral("All Files (*.*)|*.*"),
              .saveFilter = QString(),
              .defaultExtension = QString(),
              .missingFileText = QString(),
              .backupExtension = QStringLiteral(".BAK"),
              .helpFile = QStringLiteral("METEOD.RTF"),
              .readerPrefix = QStringLiteral("Load MeteoD - "),
              .contentsLine = QStringLiteral("* Contents: VADO 2.0 - daily meteo-data of weather station"),
              .starRule = 80,
              .notebookName = QStringLiteral("TabbedNotebook1"),
              .helpMemoName = QStringLiteral("RchEdtHelp"),
          },
          parent) {
  // The order of the three pages is fixed: checkRanges and TabbedNotebook1Click address them by
  // their indexes 0, 1 and 2.
  TabbedNotebook->addTab(buildDataPage(), QStringLiteral("Daily weather data"));
  TabbedNotebook->addTab(buildCalculationsPage(), QStringLiteral("Calculations"));
  TabbedNotebook->addTab(buildConversionsPage(), QStringLiteral("Conversions"));
  // Connected after the pages are in place, so adding them does not run the handler.
  connect(TabbedNotebook, &QTabWidget::currentChanged, this, [this] { TabbedNotebook1Click(); });

  // These limits are repeated in checkRanges and in the hints of the edit fields; a change has to
  // reach all of them.
  registerRangeEdit(edtLatitude, -90, 90);
  registerRangeEdit(edtAltitude, -400, 3000);
  registerRangeEdit(edtRadLat, -90, 90);
  // Stands last, when the widgets of all three pages exist.
  finishCreate();
}

QWidget* TfrmMeteoD::buildDataPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);

  DataStringGrid = new QTableWidget(0, Columns, page);
  DataStringGrid->setObjectName(QStringLiteral("DataStringGrid"));
  DataStringGrid->verticalHeader()->setVisible(false);
  // The count includes the heading row, so Rows records fit below it.
  SetRowCount(DataStringGrid, Rows + 1);
  layout->addWidget(DataStringGrid, 1);

  auto* operations = new QHBoxLayout;
  layout->addLayout(operations);

  auto* rowGroup = new QGroupBox(QStringLiteral("Row Operations"), page);
  auto* rowLayout = new QVBoxLayout(rowGroup);
  InsertRecordBtn = new QPushButton(QStringLiteral("Insert record"), rowGroup);
  InsertRecordBtn->setObjectName(QStringLiteral("InsertRecordBtn"));
  DeleteRecordBtn = new QPushButton(QStringLiteral("Delete record"), rowGroup);
  DeleteRecordBtn->setObjectName(QStringLiteral("DeleteRecordBtn"));
  rowLayout->addWidget(InsertRecordBtn);
  rowLayout->addWidget(DeleteRecordBtn);
  operations->addWidget(rowGroup);

  auto* columnGroup = new QGroupBox(QStringLiteral("Column Operations"), page);
  auto* grid = new QGridLayout(columnGroup);
  // Columns are numbered from 1 for the user and from 0 in the code, so each handler subtracts 1
  // from these spin boxes.
  FillSpinEdit = spinEdit("FillSpinEdit", 1, Columns, columnGroup);
  FillEdit = lineEdit("FillEdit", columnGroup);
  IncludeCheckBox = new QCheckBox(QStringLiteral("Include blank cells"), columnGroup);
  IncludeCheckBox->setObjectName(QStringLiteral("IncludeCheckBox"));
  FillBtn = executeButton("FillBtn", columnGroup);
  grid->addWidget(new QLabel(QStringLiteral("Fill column "), columnGroup), 0, 0);
  grid->addWidget(FillSpinEdit, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("with"), columnGroup), 0, 2);
  grid->addWidget(FillEdit, 0, 3);
  grid->addWidget(IncludeCheckBox, 0, 4);
  grid->addWidget(FillBtn, 0, 5);
  FromSpinEdit = spinEdit("FromSpinEdit", 1, Columns, columnGroup);
  ToSpinEdit = spinEdit("ToSpinEdit", 1, Columns, columnGroup);
  CopyBtn = executeButton("CopyBtn", columnGroup);
  grid->addWidget(new QLabel(QStringLiteral("Copy column"), columnGroup), 1, 0);
  grid->addWidget(FromSpinEdit, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("to column"), columnGroup), 1, 2);
  grid->addWidget(ToSpinEdit, 1, 3);
  grid->addWidget(CopyBtn, 1, 5);
  // Starts at the radiation column, because MakeGraph picks its titles with col - Rad, which must
  // not become negative. Station and date columns cannot be chosen for a graph.
  DisplaySpinEdit = spinEdit("DisplaySpinEdit", Rad + 1, Columns, columnGroup);
  chckbxCumulative = new QCheckBox(QStringLiteral("Cumulative"), columnGroup);
  chckbxCumulative->setObjectName(QStringLiteral("chckbxCumulative"));
  DisplayBtn = executeButton("DisplayBtn", columnGroup);
  grid->addWidget(new QLabel(QStringLiteral("Make graph for column"), columnGroup), 2, 0);
  grid->addWidget(DisplaySpinEdit, 2, 1);
  grid->addWidget(chckbxCumulative, 2, 4);
  grid->addWidget(DisplayBtn, 2, 5);
  operations->addWidget(columnGroup, 1);

  connect(InsertRecordBtn, &QPushButton::clicked, this, [this] { InsertRecordBtnClick(); });
  connect(DeleteRecordBtn, &QPushButton::clicked, this, [this] { DeleteRecordBtnClick(); });
  connect(FillBtn, &QPushButton::clicked, this, [this] { FillBtnClick(); });
  connect(CopyBtn, &QPushButton::clicked, this, [this] { CopyBtnClick(); });
  connect(DisplayBtn, &QPushButton::clicked, this, [this] { DisplayBtnClick(); });
  return page;
}

QWidget* TfrmMeteoD::buildCalculationsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);

  auto* arithmetic = new QGroupBox(QStringLiteral("More Column Operations"), page);
  auto* a = new QGridLayout(arithmetic);
  // The entries run in column order from Rad to ETRef, since btnExecMofCClick adds the chosen
  // index to Rad. Index 0 is radiation, index 5 rainfall.
  cmbxColumn = comboBox("cmbxColumn",
                        {"Radiation", "Minimum Temperature", "Maximum Temperature", "Humidity", "Wind Speed",
                         "Rainfall", "Reference Evapotranspiration"},
                        arithmetic);
  // Index 0 means adding; btnExecMofCClick takes the other entry as multiplying.
  cmbxOperation = comboBox("cmbxOperation", {"Add", "Multiply"}, arithmetic);
  edtValue = lineEdit("edtValue", arithmetic);
  btnExecMofC = executeButton("btnExecMofC", arithmetic);
  a->addWidget(new QLabel(QStringLiteral("Column"), arithmetic), 0, 0);
  a->addWidget(new QLabel(QStringLiteral("Operation"), arithmetic), 0, 1);
  a->addWidget(new QLabel(QStringLiteral("Constant"), arithmetic), 0, 2);
  a->addWidget(cmbxColumn, 1, 0);
  a->addWidget(cmbxOperation, 1, 1);
  a->addWidget(edtValue, 1, 2);
  a->addWidget(btnExecMofC, 1, 3);
  layout->addWidget(arithmetic);

  auto* et = new QGroupBox(QStringLiteral("Calculation of Reference EvapoTranspiration"), page);
  auto* e = new QGridLayout(et);
  edtLatitude = lineEdit("edtLatitude", et, QStringLiteral("degr.,decimal degr.: -90.0..90.0"));
  edtAltitude = lineEdit("edtAltitude", et, QStringLiteral("-400..3000"));
  lblAltitude = new QLabel(QStringLiteral("Altitude [m]"), et);
  lblAltitude->setObjectName(QStringLiteral("lblAltitude"));
  // The entries must keep the order of ETRefMethod.
  cmbxETRef = comboBox("cmbxETRef", {"PenMan_Monteith", "PriestLy_Taylor", "Makkink", "Hargreaves", "Turc"}, et);
  btnExecETref = executeButton("btnExecETref", et);
  e->addWidget(new QLabel(QStringLiteral("Latitude [N = +]"), et), 0, 0);
  e->addWidget(edtLatitude, 0, 1);
  e->addWidget(lblAltitude, 1, 0);
  e->addWidget(edtAltitude, 1, 1);
  e->addWidget(new QLabel(QStringLiteral("Calculate Reference Evapotranspiration according to"), et), 2, 0);
  e->addWidget(cmbxETRef, 2, 1);
  e->addWidget(btnExecETref, 2, 2);
  layout->addWidget(et);

  auto* generator = new QGroupBox(QStringLiteral("Generation of rainfall"), page);
  auto* g = new QGridLayout(generator);
  // Column 0 holds the row labels, so that columns 1 to 12 equal the month numbers and need no
  // conversion in the loops.
  strngrdRainGen = new QTableWidget(0, 13, generator);
  strngrdRainGen->setObjectName(QStringLiteral("strngrdRainGen"));
  strngrdRainGen->verticalHeader()->setVisible(false);
  SetRowCount(strngrdRainGen, 3);
  strngrdRainGen->setColumnWidth(0, 70);
  btnClearRainGen = new QPushButton(QStringLiteral("Clear Data"), generator);
  btnClearRainGen->setObjectName(QStringLiteral("btnClearRainGen"));
  btnLoadRainGen = new QPushButton(QStringLiteral("Show present"), generator);
  btnLoadRainGen->setObjectName(QStringLiteral("btnLoadRainGen"));
  btnExecRainGen = new QPushButton(QStringLiteral("Generate"), generator);
  btnExecRainGen->setObjectName(QStringLiteral("btnExecRainGen"));
  cmbxFirstMonth = comboBox("cmbxFirstMonth",
                            {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"},
                            generator);
  cmbxLastMonth = comboBox("cmbxLastMonth", MonthNames, generator);
  g->addWidget(strngrdRainGen, 0, 0, 1, 6);
  g->addWidget(btnClearRainGen, 1, 0);
  g->addWidget(btnLoadRainGen, 1, 1);
  g->addWidget(btnExecRainGen, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Generate rainfall for these months only:"), generator), 2, 0, 1, 2);
  g->addWidget(cmbxFirstMonth, 2, 2);
  g->addWidget(new QLabel(QStringLiteral("to"), generator), 2, 3);
  g->addWidget(cmbxLastMonth, 2, 4);
  layout->addWidget(generator, 1);

  connect(btnExecMofC, &QPushButton::clicked, this, [this] { btnExecMofCClick(); });
  connect(btnExecETref, &QPushButton::clicked, this, [this] { btnExecETrefClick(); });
  connect(cmbxETRef, &QComboBox::currentIndexChanged, this, [this] { cmbxETRefChange(); });
  connect(btnClearRainGen, &QPushButton::clicked, this, [this] { btnClearRainGenClick(); });
  connect(btnLoadRainGen, &QPushButton::clicked, this, [this] { btnLoadRainGenClick(); });
  connect(btnExecRainGen, &QPushButton::clicked, this, [this] { btnExecRainGenClick(); });
  return page;
}

QWidget* TfrmMeteoD::buildConversionsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);

  auto* radiation = new QGroupBox(QStringLiteral("Global radiation"), page);
  auto* r = new QGridLayout(radiation);
  // The first six entries are units that a constant factor converts, and they index the factor
  // table of btnExecRadClick. The entries from index 6 on need the latitude and the date, so a new
  // plain unit has to go before them and moves that limit, which cmbxConvRADChange uses too.
  cmbxConvRAD = comboBox("cmbxConvRAD",
                         {"W/m2", "erg/cm2/d", "cal/cm2/d", "cal/cm2/h", "cal/cm2/min", "cal/cm2/sec",
                          "sunshine hours", "relative sunshine fraction (n/N)", "cloud cover in octas"},
                         radiation);
  lblRadLat = new QLabel(QStringLiteral("Latitude [N = +]"), radiation);
  lblRadLat->setObjectName(QStringLiteral("lblRadLat"));
  edtRadLat = lineEdit("edtRadLat", radiation, QStringLiteral("degr., decimal degr.:-90..90"));
  btnExecRad = executeButton("btnExecRad", radiation);
  r->addWidget(new QLabel(QStringLiteral("Covert solar radiation from "), radiation), 0, 0);
  r->addWidget(cmbxConvRAD, 0, 1);
  r->addWidget(new QLabel(QStringLiteral("to  kJ/m2/d"), radiation), 0, 2);
  r->addWidget(btnExecRad, 0, 3);
  r->addWidget(lblRadLat, 1, 0);
  r->addWidget(edtRadLat, 1, 1);
  layout->addWidget(radiation);

  // Shared by both temperature boxes; convertTemperature takes index 0 as Fahrenheit and the other
  // as Kelvin.
  const QStringList temperatureUnits = {"Fahrenheit", "Kelvin"};
  auto* tmin = new QGroupBox(QStringLiteral("Minimum air temperature"), page);
  auto* tn = new QHBoxLayout(tmin);
  cmbxConvTMN = comboBox("cmbxConvTMN", temperatureUnits, tmin);
  btnExecTMN = executeButton("btnExecTMN", tmin);
  tn->addWidget(new QLabel(QStringLiteral("Convert minimum air temperature from "), tmin));
  tn->addWidget(cmbxConvTMN);
  tn->addWidget(new QLabel(QStringLiteral("to Celsius"), tmin));
  tn->addWidget(btnExecTMN);
  layout->addWidget(tmin);

  auto* tmax = new QGroupBox(QStringLiteral("Maximum air temperature"), page);
  auto* tx = new QHBoxLayout(tmax);
  cmbxConvTMX = comboBox("cmbxConvTMX", temperatureUnits, tmax);
  ExecTMX = executeButton("ExecTMX", tmax);
  tx->addWidget(new QLabel(QStringLiteral("Convert maximum air temperature from "), tmax));
  tx->addWidget(cmbxConvTMX);
  tx->addWidget(new QLabel(QStringLiteral("to Celsius"), tmax));
  tx->addWidget(ExecTMX);
  layout->addWidget(tmax);

  auto* humidity = new QGroupBox(QStringLiteral("Air humidity"), page);
  auto* h = new QHBoxLayout(humidity);
  cmbxConvHUM = comboBox("cmbxConvHUM", {"vapour pressure in mbar", "relative humidity (%)"}, humidity);
  btnExecHUM = executeButton("btnExecHUM", humidity);
  h->addWidget(new QLabel(QStringLiteral("Convert humidity from "), humidity));
  h->addWidget(cmbxConvHUM);
  h->addWidget(new QLabel(QStringLiteral("to vapour pressure in kPa"), humidity));
  h->addWidget(btnExecHUM);
  layout->addWidget(humidity);

  auto* wind = new QGroupBox(QStringLiteral("Windspeed"), page);
  auto* w = new QGridLayout(wind);
  edtConvWIN = lineEdit("edtConvWIN", wind);
  btnExecConvHeight = executeButton("btnExecConvHeight", wind);
  // The order is that of the factor table in btnExecWinClick.
  cmbxConvWin = comboBox("cmbxConvWin", {"km/h", "mph", "km/d", "miles/d"}, wind);
  btnExecWin = executeButton("btnExecWin", wind);
  w->addWidget(new QLabel(QStringLiteral("Convert observations at  "), wind), 0, 0);
  w->addWidget(edtConvWIN, 0, 1);
  w->addWidget(new QLabel(QStringLiteral("metres height to windspeed  at height of 2 m"), wind), 0, 2);
  w->addWidget(btnExecConvHeight, 0, 3);
  w->addWidget(new QLabel(QStringLiteral("Convert windspeed from "), wind), 1, 0);
  w->addWidget(cmbxConvWin, 1, 1);
  w->addWidget(new QLabel(QStringLiteral("to m/s"), wind), 1, 2);
  w->addWidget(btnExecWin, 1, 3);
  layout->addWidget(wind);
  layout->addStretch(1);

  connect(cmbxConvRAD, &QComboBox::currentIndexChanged, this, [this] { cmbxConvRADChange(); });
  connect(btnExecRad, &QPushButton::clicked, this, [this] { btnExecRadClick(); });
  connect(btnExecTMN, &QPushButton::clicked, this, [this] { btnExecTMNClick(); });
  connect(ExecTMX, &QPushButton::clicked, this, [this] { ExecTMXClick(); });
  connect(btnExecHUM, &QPushButton::clicked, this, [this] { btnExecHUMClick(); });
  connect(btnExecConvHeight, &QPushButton::clicked, this, [this] { btnExecConvHeightClick(); });
  connect(btnExecWin, &QPushButton::clicked, this, [this] { btnExecWinClick(); });
  return page;
}

// ---------------------------------------------------------------- file

void TfrmMeteoD::setDefaults() {
  // Clearing also writes the headings, so the table and its column titles are set up in one step.
  ClearGrid(DataStringGrid, Headings, false);
  FillEdit->clear();
  IncludeCheckBox->setChecked(false);
  chckbxCumulative->setChecked(false);
  cmbxColumn->setCurrentIndex(0);
  cmbxOperation->setCurrentIndex(0);
  edtValue->clear();
  cmbxETRef->setCurrentIndex(PenmanMonteith);
  // Called directly, because Qt sends currentIndexChanged only when the index really changes. If
  // the method was already selected, the visibility of the altitude field would otherwise not be
  // set. The call of cmbxConvRADChange below has the same reason.
  cmbxETRefChange();
  edtLatitude->clear();
  edtAltitude->clear();
  // The empty first heading stands above the label column and shifts the month names to columns 1
  // to 12.
  QStringList generatorHeadings = {QString()};
  generatorHeadings << MonthNames;
  ClearGrid(strngrdRainGen, generatorHeadings, false);
  SetCells(strngrdRainGen, 0, RainRow, QStringLiteral("rain [mm]"));
  SetCells(strngrdRainGen, 0, RainDaysRow, QStringLiteral("raindays"));
  for (int row : {RainRow, RainDaysRow}) {
    // QTableWidget does not count the heading as a row, hence row - 1. The labels are written
    // before this loop, because item() returns null for a cell that has no item yet.
    QTableWidgetItem* item = strngrdRainGen->item(row - 1, 0);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  }
  cmbxFirstMonth->setCurrentIndex(0);
  // Index 11 is December, so the whole year is generated unless the user narrows it.
  cmbxLastMonth->setCurrentIndex(11);
  cmbxConvTMN->setCurrentIndex(0);
  cmbxConvTMX->setCurrentIndex(0);
  edtRadLat->clear();
  cmbxConvRAD->setCurrentIndex(0);
  cmbxConvRADChange();
  cmbxConvHUM->setCurrentIndex(0);
  cmbxConvWin->setCurrentIndex(0);
}

void TfrmMeteoD::LoadBtnClick() {
  // The name is asked for before anything is cleared, so a cancelled dialog leaves the notes and
  // the table as they were.
  const QString name = dialogs().openFileName(this, editorKind().openFilter, QString());
  if (name.isEmpty()) return;
  ComMemo->clear();
  // ReadRecords writes just the rows it finds in the file. Without this clearing, a short file
  // loaded after a long one would keep the last records of the long one.
  ClearGrid(DataStringGrid, Headings, false);
  readNamedFile(name, editorKind().kind + QStringLiteral(" - ") + QFileInfo(name).fileName());
}

// Fills the grid from row 1 with one record per line and takes its limits from the grid itself:
// the number of rows below the heading and the number of columns. Any failure is thrown, and the
// rows filled before it stay.
void TfrmMeteoD::ReadRecords(TextFile& f, QTableWidget* grid, const QString& name) {
  const int rows = RowCount(grid) - 1;
  int row = 0;
  while (!f.eof()) {
    const QString line = f.readLine();
    // Any control character except the tab marks the file as not being text. The test comes before
    // the line is analysed, so binary content is rejected at once and the message can give the
    // line number.
    const bool control = std::any_of(line.begin(), line.end(), [](QChar c) {
      return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7f;
    });
    if (control) throw CustomError(QStringLiteral("line %1 holds control characters: no text file").arg(f.lineNumber()));
    bool blank, comment, note;
    AnaLin(line, blank, comment, note);
    if (blank || comment) continue;
    // Stands after the skipping of blank and comment lines, so such lines below a completely
    // filled table do no harm. Only one more real record raises the error.
    if (row == rows)
      throw CustomError(QStringLiteral("the file holds more than %1 records; the records below the %1th were not read")
                            .arg(rows));
    int count = 0;
    QStringList items;
    // writeFile puts the station between apostrophes, but lines without them are read as well; the
    // value in braces tells ExtMixI which of the two forms the line has.
    ExtMixI(name, 0, line, count, items, {line.contains(QLatin1Char('\'')) ? 2 : 1});
    // The count is checked before the row number goes up and before a cell is set, so a faulty
    // line leaves no half-filled row behind.
    if (items.size() != grid->columnCount())
      throw CustomError(QStringLiteral("line %1 holds %2 items where a record has %3: %4")
                            .arg(f.lineNumber())
                            .arg(items.size())
                            .arg(grid->columnCount())
                            .arg(line.trimmed()));
    ++row;
    for (int k = 0; k < items.size(); ++k) SetCells(grid, k, row, items[k]);
  }
}

void TfrmMeteoD::readKeys(TextFile& f) {
  // A reading error is told in a plain message box; the rows read so far stay.
  try {
    // A row is written only after its whole line was accepted, so the rows that stay after an
    // error are complete records.
    ReadRecords(f, DataStringGrid, QStringLiteral("MeteoD"));
  } catch (const std::exception& e) {
    informationBox(this, editorKind().readerPrefix + messageOf(e));
    // The exception ends here and is not passed on to the caller; NotRead is given the message so
    // that the form learns of the part that was not read.
    NotRead(RestNotRead(messageOf(e)));
  }
}

void TfrmMeteoD::writeFile(KeyFileWriter& w) {
  w.header();
  w.notes(ComMemo);
  w.line(QStringLiteral("*Station  DD MM YYYY Rad     TMin  TMax  Hum   Wind  Rain  ETref"));
  w.line(QStringLiteral("*         nr nr nr   kJ/m2   C     C     kPa   m/s   mm    mm   "));
  w.rule();
  // One width for each column, in column order and in line with the two heading lines above.
  static constexpr int Widths[Columns] = {7, 3, 3, 5, 8, 6, 6, 6, 6, 6, 6};
  for (int row = 1; row <= Rows; ++row) {
    QString line;
    for (int col = 0; col < Columns; ++col) {
      const QString cell = Cells(DataStringGrid, col, row);
      // The first empty cell ends the whole file, not just its row. The line being built is
      // dropped, so a record with a missing item is not written, and neither are the records below
      // it.
      if (cell.isEmpty()) return;
      const QString field = padLeft(cell, Widths[col]);
      // The apostrophes go around the padded field, so the padding of the station stands inside
      // them.
      line += col == Station ? QLatin1Char('\'') + field + QLatin1Char('\'') : field;
    }
    w.line(line);
  }
}

// ---------------------------------------------------------------- range check

void TfrmMeteoD::DataStringGridRC() {
  // One rule per column: the limits are inclusive, integer columns are parsed with StrToInt, and
  // missingSkipped lets the mark for a missing observation pass. Date and rain do not have it, so
  // a rain of -99 is reported as out of range.
  struct Range {
    int col;
    bool integer;
    bool missingSkipped;
    double lo, hi;
    const char* message;
  };
  static const Range ranges[] = {
      {Day, true, false, 1, 31, "Day value out of range [1..31]"},
      {Month, true, false, 1, 12, "Month value out of range: [1..12]"},
      {Year, true, false, 0, 3000, "Year value out of range [0..3000]"},
      {Rad, false, true, 0, 5000000, "Radiation out of range [0..5.E6]"},
      {TMin, false, true, -50, 35, "Minimum temperature value out of range [-50..35]"},
      {TMax, false, true, -30, 60, "Maximum temperature value out of range [-30..60]"},
      {Hum, false, true, 0, 10, "Humidity value out of range [0..10 kPa]"},
      {Wind, false, true, 0, 50, "Windspeed value out of range [0..50 m/s]"},
      {Rain, false, false, 0, 1000, "Precipitation amount out of range [0..1000 mm/d]"},
      {ETRef, false, true, 0, 100, "ETRef value out of range [0..100]"},
  };
  // The outer loop runs over the columns, so a wrong day in the last row is reported before a
  // wrong radiation in the first. Empty cells pass; a cell that is no number ends the check with
  // the error of the parser.
  for (const Range& r : ranges) {
    for (int row = 1; row <= Rows; ++row) {
      const QString text = Cells(DataStringGrid, r.col, row);
      if (text.isEmpty()) continue;
      const double v = r.integer ? StrToInt(text) : StrToFloat(text);
      if (r.missingSkipped && v <= Missing) continue;
      if (v < r.lo || v > r.hi) {
        ErrMsg = QLatin1String(r.message);
        // The cursor is put on the faulty cell before the throw, so the user finds it when the
        // message appears.
        SetCurrentCell(DataStringGrid, r.col, row);
        DataStringGrid->setFocus();
        throw CustomError(ErrMsg);
      }
    }
  }
}

void TfrmMeteoD::checkRanges() {
  // Each check is preceded by a switch to the page that holds its widget. As a failed check
  // throws, the form stays on the page with the wrong value.
  TabbedNotebook->setCurrentIndex(0);
  DataStringGridRC();
  TabbedNotebook->setCurrentIndex(1);
  CheckEditRange(edtLatitude, -90, 90);
  TabbedNotebook->setCurrentIndex(2);
  CheckEditRange(edtRadLat, -90, 90);
  TabbedNotebook->setCurrentIndex(1);
  CheckEditRange(edtAltitude, -400, 3000);
}

void TfrmMeteoD::TabbedNotebook1Click() {
  // The file commands work on the table's page only.
  const bool onTable = TabbedNotebook->currentIndex() == 0;
  for (QPushButton* b : {NewBtn, LoadBtn, SaveBtn, SaveAsBtn, RCheckBtn}) b->setEnabled(onTable);
}

// ---------------------------------------------------------------- table commands

void TfrmMeteoD::InsertRecordBtnClick() { InsertGridRow(DataStringGrid, false); }

void TfrmMeteoD::DeleteRecordBtnClick() { DeleteGridRow(DataStringGrid, false); }

// Without includeBlank the filling stops before the first empty cell of that column. If rows 1 to
// 10 are filled, row 11 is empty and row 12 is filled, only rows 1 to 10 change. With includeBlank
// every row of the table gets the text.
void TfrmMeteoD::FillColumn(QTableWidget* grid, int col, const QString& text, bool includeBlank) {
  const int rows = RowCount(grid) - 1;
  int n = rows;
  if (!includeBlank) {
    n = 0;
    while (n < rows && !Cells(grid, col, n + 1).isEmpty()) ++n;
  }
  for (int row = 1; row <= n; ++row) SetCells(grid, col, row, text);
}

void TfrmMeteoD::FillBtnClick() {
  FillColumn(DataStringGrid, FillSpinEdit->value() - 1, FillEdit->text(), IncludeCheckBox->isChecked());
}

void TfrmMeteoD::CopyBtnClick() {
  const int from = FromSpinEdit->value() - 1;
  const int to = ToSpinEdit->value() - 1;
  // Empty cells are copied too, so the target becomes an exact copy and older values below the end
  // of the source disappear.
  for (int row = 1; row <= Rows; ++row) SetCells(DataStringGrid, to, row, Cells(DataStringGrid, from, row));
}

// Collects the chosen column into XYData and sets up the viewer. Returns the number of points;
// with 0 the viewer is left untouched and must not be shown.
int TfrmMeteoD::MakeGraph(TfrmViewXYInput& viewer) {
  static const char* const titles[] = {"Solar radiation", "Minimum air temperature", "Maximum air temperature",
                                       "Air humidity",    "Windspeed ",              "Rainfall",
                                       "Reference evapotranspiration"};
  static const char* const axes[] = {"solar radiation [kJ/m2]", "minimum temperature [C]",
                                     "maximum temperature [C]", "air humidity [kPa]",
                                     "windspeed [m/s]",         "rainfall [mm]",
                                     "reference evapotranspiration [mm]"};
  const int col = DisplaySpinEdit->value() - 1;
  const bool cumulative = chckbxCumulative->isChecked();
  // Starts from a fresh object, so no points of an earlier graph remain.
  XYData = TXYData();
  float sum = 0;
  for (int row = 1; row <= Rows; ++row) {
    const QString text = Cells(DataStringGrid, col, row);
    // A gap ends the graph, which keeps the points consecutive: the row number serves as both the
    // index of the point and its day number on the x axis.
    if (text.isEmpty()) break;
    const double v = StrToFloat(text);
    sum += static_cast<float>(v);
    ++XYData.NumPoints;
    XYData.X[row] = row;
    // For cells 2, 0 and 5 the cumulative curve is 2, 2, 7.
    XYData.Y[row] = cumulative ? sum : v;
  }
  if (XYData.NumPoints == 0) return 0;
  viewer.XYData = XYData;
  // Both text tables begin with radiation, so the column number less Rad is their index.
  viewer.ChartTitle = QLatin1String(titles[col - Rad]);
  viewer.XTitle = QStringLiteral("daynumber");
  viewer.YTitle = (cumulative ? QStringLiteral("cumulative ") : QString()) + QLatin1String(axes[col - Rad]);
  viewer.YMaxAuto = true;
  viewer.YMargin = 0;
  viewer.YMinAuto = true;
  viewer.YIncrement = col == Hum ? 0.2 : 0;
  viewer.XMaxAuto = true;
  viewer.XMinAuto = true;
  viewer.XIncrement = 0;
  return XYData.NumPoints;
}

void TfrmMeteoD::DisplayBtnClick() {
  try {
    // Built inside the try block, so an error while parsing the cells also lands in the message
    // box below and the viewer is never opened.
    TfrmViewXYInput viewer(this);
    if (MakeGraph(viewer) == 0) {
      errorBox(this, QStringLiteral("No data defined"));
      return;
    }
    viewer.exec();
  } catch (const std::exception& e) {
    errorBox(this, messageOf(e));
  }
}

// ---------------------------------------------------------------- calculations

void TfrmMeteoD::btnExecMofCClick() {
  try {
    const int col = Rad + cmbxColumn->currentIndex();
    const bool add = cmbxOperation->currentIndex() == 0;
    // Parsed once before the loop, so an invalid constant is reported before any cell has changed.
    const double constant = StrToFloat(edtValue->text());
    for (int row = 1; row <= Rows; ++row) {
      const QString text = Cells(DataStringGrid, col, row);
      // Gaps are passed over, so values below an empty cell are changed as well.
      if (text.isEmpty()) continue;
      const double v = StrToFloat(text);
      SetCells(DataStringGrid, col, row, generalFormat(add ? v + constant : v * constant));
    }
  } catch (const std::exception& e) {
    errorBox(this, messageOf(e));
  }
}

void TfrmMeteoD::cmbxETRefChange() {
  const int method = cmbxETRef->currentIndex();
  // The same condition decides in btnExecETrefClick whether the altitude is parsed. Both must
  // agree, or the run would ask for a field that the user cannot see.
  const bool altitude = method == PenmanMonteith || method == PriestleyTaylor;
  edtLatitude->setVisible(true);
  edtAltitude->setVisible(altitude);
  lblAltitude->setVisible(altitude);
}

void TfrmMeteoD::btnExecETrefClick() {
  try {
    const int method = cmbxETRef->currentIndex();
    const bool needsAltitude = method == PenmanMonteith || method == PriestleyTaylor;
    // Every row is handled on its own and its result is written at once. When a row fails, the
    // rows above it keep their new values and the rows below it their old ones.
    for (int row = 1; row <= Rows; ++row) {
      const QString dayText = Cells(DataStringGrid, Day, row);
      const QString monthText = Cells(DataStringGrid, Month, row);
      const QString yearText = Cells(DataStringGrid, Year, row);
      // Rows without a full date are passed over, since the day number enters every formula.
      if (dayText.isEmpty() || monthText.isEmpty() || yearText.isEmpty()) continue;
      int J;
      float value[Columns];
      try {
        J = existingDayNumber(StrToInt(yearText), StrToInt(monthText), StrToInt(dayText));
        for (int col : {Rad, TMin, TMax, Hum, Wind})
          value[col] = static_cast<float>(StrToFloat(Cells(DataStringGrid, col, row)));
      } catch (const std::exception&) {
        // Replaces the parser's message by one that names the record. Dates that do not exist,
        // such as 31/4, end up here as well.
        ErrMsg = QStringLiteral("Invalid numeric value found : ") + dayText + QLatin1Char('/') + monthText;
        throw CustomError(ErrMsg);
      }
      // Parsed inside the loop, after the date test, so a table without dated rows does not
      // complain about an empty latitude.
      float latitude, altitude = 0;
      try {
        latitude = static_cast<float>(StrToFloat(edtLatitude->text()) * DegreesToRadians);
        if (needsAltitude) altitude = static_cast<float>(StrToFloat(edtAltitude->text()));
      } catch (const std::exception&) {
        ErrMsg = needsAltitude ? QStringLiteral("No valid input for Latitude or Altitude")
                               : QStringLiteral("No valid input for Latitude");
        throw CustomError(ErrMsg);
      }
      // The columns the chosen method really uses. A missing value in another column does not stop
      // the run: Hargreaves works without radiation, humidity and wind. A change of method needs
      // this list and the call below to match.
      std::vector<int> required;
      switch (method) {
        case PenmanMonteith: required = {Rad, TMin, TMax, Hum, Wind}; break;
        case PriestleyTaylor: required = {Rad, TMin, TMax, Hum}; break;
        case Makkink: required = {Rad, TMin, TMax}; break;
        case Hargreaves: required = {TMin, TMax}; break;
        default: required = {Rad, TMin, TMax, Hum}; break;
      }
      for (int col : required) {
        if (value[col] < Missing) {
          ErrMsg = QStringLiteral("Missing value found on : ") + dayText + QLatin1Char('/') + monthText;
          throw CustomError(ErrMsg);
        }
      }
      const float rs = value[Rad], tmin = value[TMin], tmax = value[TMax], ea = value[Hum], u2 = value[Wind];
      // The formulas run inside checkedResult, so a fault such as the root of a negative number
      // becomes an exception and no NaN gets into the table.
      const double et = checkedResult([&]() -> double {
        // The argument orders differ between the functions: Turc takes the radiation before the
        // temperatures, the others after them. As nearly all arguments are plain numbers, the
        // compiler would not notice a swap.
        switch (method) {
          case PenmanMonteith: return MeteoLib::ETrefPenmanMonteith(J, tmin, tmax, ea, rs, u2, latitude, altitude);
          case PriestleyTaylor: return MeteoLib::ETrefPriestleyTaylor(J, tmin, tmax, ea, rs, latitude, altitude);
          case Makkink: return MeteoLib::ETrefMakkink(J, tmin, tmax, rs, latitude);
          case Hargreaves: return MeteoLib::ETrefHargreaves(J, tmin, tmax, latitude);
          default: return MeteoLib::ETrefTurc(J, rs, tmin, tmax, ea, latitude);
        }
      });
      SetCells(DataStringGrid, ETRef, row, oneDecimal(et));
    }
  } catch (const std::exception& e) {
    errorBox(this, messageOf(e));
  }
}

// ---------------------------------------------------------------- rainfall generator

void TfrmMeteoD::btnClearRainGenClick() {
  // Starts at column 1 to keep the row labels in column 0.
  for (int col = 1; col <= 12; ++col) {
    SetCells(strngrdRainGen, col, RainRow, QString());
    SetCells(strngrdRainGen, col, RainDaysRow, QString());
  }
}

void TfrmMeteoD::btnLoadRainGenClick() {
  try {
    // Thirteen elements, so that the month number is the index; element 0 stays unused.
    std::array<double, 13> total{};
    std::array<int, 13> rainDays{};
    for (int row = 1; row <= Rows; ++row) {
      const QString monthText = Cells(DataStringGrid, Month, row);
      const QString rainText = Cells(DataStringGrid, Rain, row);
      // Rows are sorted by their month cell alone. Records of the same month are added together
      // wherever they stand in the table.
      if (monthText.isEmpty() || rainText.isEmpty()) continue;
      const int month = StrToInt(monthText);
      if (month < 1 || month > 12) continue;
      const double rain = StrToFloat(rainText);
      total[month] += rain;
      // The small threshold keeps an amount that is zero up to rounding from counting as a rain
      // day.
      if (rain > 1e-6) ++rainDays[month];
    }
    for (int month = 1; month <= 12; ++month) {
      // Rounded to whole millimetres, because btnExecRainGenClick reads these cells with StrToInt.
      // A total of 61.7 mm is shown as 62.
      SetCells(strngrdRainGen, month, RainRow, QString::number(std::lround(total[month])));
      SetCells(strngrdRainGen, month, RainDaysRow, QString::number(rainDays[month]));
    }
  } catch (const std::exception& e) {
    errorBox(this, messageOf(e));
  }
}

std::array<double, 367> TfrmMeteoD::GenerateRainfall(int year, int firstMonth, int lastMonth,
                                                     const std::array<int, 13>& total,
                                                     const std::array<int, 13>& rainDays, std::uint32_t seed) {
  // The generator depends on the seed alone, so the same seed and input give the same rainfall
  // again.
  std::mt19937 generator(seed);
  // Uniform in [0, 1), never exactly 0, so that no logarithm or power of a
  // draw is undefined.
  auto uniform = [&generator] { return (generator() + 0.5) / 4294967296.0; };
  // Indexed by day number from 1 to 366; element 0 is unused. Days outside the chosen months keep
  // the value 0.
  std::array<double, 367> R{};
  for (int month = firstMonth; month <= lastMonth; ++month) {
    const int d1 = DaToNr(year, month, 1);
    const int n = daysInMonth(year, month);
    const int dN = d1 + n - 1;
    // Only a count that the month's days can hold is ever drawn.
    if (rainDays[month] < 0 || rainDays[month] > n)
      throw CustomError(QStringLiteral("Raindays of %1 out of range [0..%2]").arg(MonthNames[month - 1]).arg(n));
    // A month without rain days would lead to a division by zero in w. The value 0.1 keeps w and p
    // finite, and the loop below still repeats until no day has rain.
    const double r = rainDays[month] == 0 ? 0.1 : rainDays[month];
    // From here on w is the mean amount per rain day, and scale and shape follow from it. A total
    // of 60 mm on 10 days gives w = 6, beta = 8.82 and alpha = 0.68, whose product is again the
    // mean of 6 mm.
    const double w = total[month] / r;
    const double beta = 1.83 * w - 2.16;
    // Beta is a usable scale only when w is above about 1.18 mm. Otherwise, and so also for a
    // total of 0, the month keeps its zeros.
    if (beta <= 1e-4) continue;
    // gammaAmount needs a shape below 1. For w = 2 beta is 1.5 and w / beta would be 1.33, so the
    // limit takes effect; the scaling to the monthly total below makes up for the changed mean.
    const double alpha = std::min(w / beta, 0.999);
    // The chance of a rain day, the same after a dry and after a wet day.
    const double p = r / n;
    int count;
    // Draws the whole month again until it has exactly the wanted number of rain days. The range
    // check above makes this possible: with as many rain days as days p is 1 and every draw
    // succeeds, and with none in 30 days a try is dry in about nine of ten cases.
    do {
      double sum = 0;
      count = 0;
      for (int d = d1; d <= dN; ++d) {
        // Clears the amount of a rejected try, which would otherwise survive on a day that is now
        // dry.
        R[d] = 0;
        if (uniform() <= p) {
          R[d] = gammaAmount(alpha, beta, uniform);
          sum += R[d];
          ++count;
        }
      }
      // Scales the drawn amounts to the wanted total: a drawn sum of 48 mm for a total of 60 mm
      // gives f = 1.25. A try without rain has a sum of 0 and keeps f = 1 to avoid dividing by it.
      const double f = sum > 1e-6 ? total[month] / sum : 1;
      for (int d = d1; d <= dN; ++d) R[d] *= f;
    } while (count != rainDays[month]);
  }
  return R;
}

void TfrmMeteoD::btnExecRainGenClick() {
  try {
    // A set RainGenSeed makes the run repeatable; without it the clock gives a new series each
    // time.
    const std::uint32_t seed =
        RainGenSeed ? *RainGenSeed
                    : static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The year of the first record decides the length of February for the whole run. An empty cell
    // stands for 2000, a leap year, so February then has 29 days.
    const QString yearText = Cells(DataStringGrid, Year, 1);
    const int year = yearText.isEmpty() ? 2000 : StrToInt(yearText);
    const int firstMonth = cmbxFirstMonth->currentIndex() + 1;
    const int lastMonth = cmbxLastMonth->currentIndex() + 1;
    // A period across the turn of the year, such as November to February, is not supported and
    // leaves the table unchanged.
    if (lastMonth < firstMonth) return;
    std::array<int, 13> total{};
    std::array<int, 13> rainDays{};
    for (int month = firstMonth; month <= lastMonth; ++month) {
      // Only the chosen months are read, so the cells of the others may be empty.
      total[month] = StrToInt(Cells(strngrdRainGen, month, RainRow));
      rainDays[month] = StrToInt(Cells(strngrdRainGen, month, RainDaysRow));
    }
    // The series is complete before the first cell is written, so an invalid count of rain days
    // leaves the rain column as it was.
    const std::array<double, 367> R = GenerateRainfall(year, firstMonth, lastMonth, total, rainDays, seed);
    // Table rows are taken as day numbers.
    const int first = DaToNr(year, firstMonth, 1);
    const int last = DaToNr(year, lastMonth, 1) + daysInMonth(year, lastMonth) - 1;
    // Every day of the period is overwritten, dry days with 0.0. Rounding each day to one decimal
    // can shift the sum of a month slightly from its total.
    for (int d = first; d <= last; ++d) SetCells(DataStringGrid, Rain, d, oneDecimal(R[d]));
  } catch (const std::exception& e) {
    informationBox(this, messageOf(e));
  }
}

// ---------------------------------------------------------------- conversions

bool TfrmMeteoD::confirmConversion() {
  // Asked before each conversion, because the result replaces the cells and nothing records their
  // unit. A second run would convert the converted values again.
  return confirmBox(this, QStringLiteral("This action will irreversibly destroy your data.\n\nDo you want to continue?"));
}

// Runs convert over the column and writes each result back with one decimal. The callback also
// gets the row, so that it can look up other cells of the same record, as the radiation conversion
// does with the date.
template <class Convert>
void TfrmMeteoD::convertColumn(int col, Convert convert) {
  for (int row = 1; row <= Rows; ++row) {
    const QString text = Cells(DataStringGrid, col, row);
    if (text.isEmpty()) continue;
    const double v = StrToFloat(text);
    // Marks for missing observations stay as they are; a conversion would turn them into values
    // that look real.
    if (v <= Missing) continue;
    // A failed calculation or an unreadable cell throws out of the loop. The rows above it are
    // then already converted, and the caller shows the message.
    SetCells(DataStringGrid, col, row, oneDecimal(checkedResult([&] { return convert(v, row); })));
  }
}

void TfrmMeteoD::cmbxConvRADChange() {
  // The entries from index 6 on are sunshine hours, sunshine fraction and cloud cover, which need
  // the latitude.
  const bool latitude = cmbxConvRAD->currentIndex() >= 6;
  edtRadLat->setVisible(latitude);
  lblRadLat->setVisible(latitude);
}

void TfrmMeteoD::btnExecRadClick() {
  if (!confirmConversion()) return;
  try {
    // Two ways follow: a constant factor for the plain units, and for the sunshine and cloud units
    // a calculation for each record with its date.
    const int unit = cmbxConvRAD->currentIndex();
    if (unit < 6) {
      // kJ/m2 per day of one unit; an erg/cm2 per day is 1E-7 J on 1E-4 m2.
      static constexpr double factors[] = {86.4, 1e-6, 86.4 * 0.48426, 86.4 * 11.622, 86.4 * 697.33, 86.4 * 41840};
      // The factor 86.4 turns W/m2 into kJ/m2 per day, as a day has 86400 seconds; the calorie
      // units are first brought to W/m2. A mean of 200 W/m2 becomes 17280.0.
      convertColumn(Rad, [&](double v, int) { return v * factors[unit]; });
      return;
    }
    // Parsed before the first cell is touched, so an invalid latitude changes nothing.
    const float latitude = static_cast<float>(StrToFloat(edtRadLat->text()) * DegreesToRadians);
    convertColumn(Rad, [&](double v, int row) -> double {
      // The date comes from the record itself. One that does not exist ends the conversion with an
      // error.
      const int J = existingDayNumber(StrToInt(Cells(DataStringGrid, Year, row)),
                                      StrToInt(Cells(DataStringGrid, Month, row)),
                                      StrToInt(Cells(DataStringGrid, Day, row)));
      const float x = static_cast<float>(v);
      if (unit == 6) return MeteoLib::RadiationFromSunshine(J, x, latitude);
      if (unit == 7) return MeteoLib::RadiationFromFraction(J, x, latitude);
      return MeteoLib::RadiationFromOctas(J, x, latitude);
    });
  } catch (const std::exception& e) {
    errorBox(this, messageOf(e));
  }
}

// Common part of the two temperature buttons, which differ only in the column and in the combo box
// that holds the unit.
void TfrmMeteoD::convertTemperature(int col, QComboBox* unit) {
  if (!confirmConversion()) return;
  try {
    const bool fahrenheit = unit->currentIndex() == 0;
    // 50 degrees Fahrenheit become 18 * 5 / 9 = 10.0, and 283.15 K become 10.0 as well. As v is a
    // double, the division does not cut off digits.
    convertColumn(col, [&](double v, int) { return fahrenheit ? (v - 32) * 5 / 9 : v - 273.15; });
  } catch (const std::exception& e) {
    errorBox(this, messageOf(e));
  }
}

void TfrmMeteoD::btnExecTMNClick() { convertTemperature(TMin, cmbxConvTMN); }

void TfrmMeteoD::ExecTMXClick() { convertTemperature(TMax, cmbxConvTMX); }

// Brings the humidity column to kPa. For relative humidity the temperatures of the same record are
// used, and the formula takes them in Celsius, so the temperature columns must be converted before
// this one.
void TfrmMeteoD::btnExecHUMClick() {
  if (!confirmConversion()) return;
  try {
    const bool fromMbar = cmbxConvHUM->currentIndex() == 0;
    for (int row = 1; row <= Rows; ++row) {
      const QString text = Cells(DataStringGrid, Hum, row);
      if (text.isEmpty()) continue;
      const double v = StrToFloat(text);
      if (v < -98) continue;
      if (fromMbar) {
        // Written with generalFormat and not with one decimal, because pressures in kPa are small
        // numbers: 12.3 mbar become 1.23.
        SetCells(DataStringGrid, Hum, row, generalFormat(0.1 * v));
        continue;
      }
      const QString tminText = Cells(DataStringGrid, TMin, row);
      const QString tmaxText = Cells(DataStringGrid, TMax, row);
      // An empty temperature is treated like one marked as missing, so both end in the branch
      // below.
      const double tmin = tminText.isEmpty() ? Missing : StrToFloat(tminText);
      const double tmax = tmaxText.isEmpty() ? Missing : StrToFloat(tmaxText);
      if (tmin <= Missing || tmax <= Missing) {
        // Without both temperatures no pressure can be found. The written value lies below
        // Missing, so the range check and later conversions pass over it.
        SetCells(DataStringGrid, Hum, row, QStringLiteral("-99.9"));
        continue;
      }
      // The relative humidity times the saturation vapour pressure
      // 0.611 exp(17.4 T / (T + 239)) kPa at the mean temperature.
      const double T = (tmin + tmax) / 2;
      // The factors v / 1000 * 6.11 equal v / 100 * 0.611. For 80 % with 10 and 20 degrees, T is
      // 15, the saturation pressure about 1.71 kPa and the cell becomes 1.4.
      SetCells(DataStringGrid, Hum, row,
               oneDecimal(checkedResult([&] { return v / 1000 * 6.11 * std::exp(17.4 * T / (T + 239)); })));
    }
  } catch (const std::exception& e) {
    errorBox(this, messageOf(e));
  }
}

void TfrmMeteoD::btnExecConvHeightClick() {
  if (!confirmConversion()) return;
  try {
    // The height must make 67.8 * z - 5.42 positive, that is z above about 0.08 m; below that the
    // logarithm fails and checkedResult reports it. At 2 m the factor is practically 1, and at 10
    // m about 0.75, so 5 m/s become 3.7.
    const double z = StrToFloat(edtConvWIN->text());
    // The logarithmic wind profile over short grass.
    convertColumn(Wind, [&](double u, int) { return 4.87 / std::log(67.8 * z - 5.42) * u; });
  } catch (const std::exception& e) {
    errorBox(this, messageOf(e));
  }
}

void TfrmMeteoD::btnExecWinClick() {
  if (!confirmConversion()) return;
  try {
    // m/s of one km/h, mph (1609.344 m an hour), km/d and mile per day.
    static constexpr double factors[] = {1 / 3.6, 1609.344 / 3600, 1 / 86.4, 1609.344 / 86400};
    // The index of the combo box picks the factor, so both lists must keep the same order. With
    // the first entry 36 km/h become 10.0 m/s.
    const double factor = factors[cmbxConvWin->currentIndex()];
    convertColumn(Wind, [&](double u, int) { return u * factor; });
  } catch (const std::exception& e) {
    errorBox(this, messageOf(e));
  }
}

}  // namespace vadogui
