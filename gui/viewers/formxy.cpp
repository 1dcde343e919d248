/*
 * Takes one graph set-up and turns its simulation records into a QCustomPlot chart, then lets the
 * user restyle, export and overlay it. The constructor builds just the widgets; the first show
 * event runs FormActivate, which fills the chart through buildChart. From there XVar decides the
 * path: 1 sends data through timeSeries into the line graphs, other values through scatter into a
 * point curve. Both find a reader with roleReader and take each number with roleValue, and these
 * two must agree on the reader. Scatter also leaves its points in RegressionX and RegressionY, so
 * the regression works only on what scatter accepted.
 */
#include "viewers/formxy.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <qcustomplot.h>

#include "shell/dialogs.h"
#include "shell/guiutil.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "shell/widgets.h"
#include "viewers/outputreaders.h"

namespace vadogui {

namespace {

// The column order matters: btnApplyObservationsClick reads cells 0 to 2 as day, month and year
// and cell 3 as the value.
const QStringList ObservationHeadings = {QStringLiteral("dd"), QStringLiteral("mm"), QStringLiteral("yyyy"),
                                         QStringLiteral("value")};

// Bottom-axis ticks of a time series: dates (day counts) at a fixed step, or
// at the smallest multiple of it that leaves every label room on the axis.
class TDateTicker : public QCPAxisTickerFixed {
 public:
  // The axis is borrowed, not owned. It has to be the axis this ticker is set on, since its
  // margins and label font decide the spacing.
  explicit TDateTicker(QCPAxis* axis) : axis_(axis) {}

 protected:
  // Ticks are day counts, so the number format and precision that the axis passes in have no use
  // here.
  QString getTickLabel(double tick, const QLocale&, QChar, int) override {
    return DaysToDate(tick).toString(QStringLiteral("dd/MM/yy"));
  }
  // Example: a range of 360 days at a step of 30 makes 12 steps. With 60 pixels of room per label
  // they need 720 pixels; on an axis 400 pixels wide, 720 / 400 = 1.8 rounds up to 2, so the ticks
  // stand 60 days apart.
  double getTickStep(const QCPRange& range) override {
    // The axis rectangle is laid out only after the ticks are made; its width
    // is taken from the chart's current size so that a resize counts at once.
    const QMargins margins = axis_->axisRect()->margins();
    // The viewport is the whole widget area, so both side margins come off to leave the length of
    // the axis itself.
    const int width = axis_->parentPlot()->viewport().width() - margins.left() - margins.right();
    const QFontMetrics metrics(axis_->tickLabelFont());
    // A label and the width of one digit between it and the next.
    const int room = metrics.horizontalAdvance(QStringLiteral("00/00/00")) + metrics.horizontalAdvance(QLatin1Char('0'));
    const double steps = range.size() / tickStep();
    // A width of zero or less can occur while the window is very small; leaving here also keeps
    // the division below from a zero or negative divisor.
    if (width <= 0 || steps * room <= width) return tickStep();
    // Rounding up keeps the step a whole multiple of the base step; rounding down would let labels
    // overlap.
    return tickStep() * std::ceil(steps * room / width);
  }

 private:
  QCPAxis* axis_;
};

// The graph belongs to the chart, which deletes it; callers keep a plain pointer. The value axis
// given here decides whether the line is read against the left or the right scale.
QCPGraph* LineSeries(QCustomPlot* chart, QCPAxis* valueAxis, const char* name, const QColor& colour,
                     Qt::PenStyle style) {
  auto* g = chart->addGraph(chart->xAxis, valueAxis);
  g->setObjectName(QLatin1String(name));
  g->setPen(QPen(colour, 1, style));
  return g;
}

// The key name shown in the series titles: the file name less its last
// four characters (the extension and its dot).
QString KeyName(const QString& keyFileName) {
  const QString name = QFileInfo(keyFileName).fileName();
  // The lower bound of 0 gives an empty name for a file name shorter than four characters; left()
  // with a negative count would return the whole name instead. "run1.key" gives "run1".
  return name.left(std::max<qsizetype>(0, name.size() - 4));
}

// The slot and record of a reader that hold date; false when none does.
bool RecordOfDate(const TDatedRecords& reader, const QDate& date, int& slot, int& record) {
  // Slots and records count from 1. slot and record are written only on success, so a caller's
  // values survive a failed search.
  for (int s = 1; s <= std::min(reader.NumYears, MaxYearSlots); ++s) {
    const int n = std::min(reader.NumDays[s], MaxRecords);
    // Skips a slot by its first and last date alone, which relies on the dates within a slot
    // ascending. It also ensures that the guess below is at least 1.
    if (n < 1 || date < reader.Dates[s][1] || date > reader.Dates[s][n]) continue;
    // Daily records: the record is the day's distance from the first one.
    const qint64 guess = reader.Dates[s][1].daysTo(date) + 1;
    // With a first record on 1 January, 11 January is 10 days on, so the guess is record 11. The
    // bound is tested first, because a slot with gaps can give a guess beyond its last record.
    if (guess <= n && reader.Dates[s][guess] == date) {
      slot = s;
      record = int(guess);
      return true;
    }
    // The slot has gaps or is not daily, so the direct guess missed; search it record by record.
    for (int r = 1; r <= n; ++r)
      if (reader.Dates[s][r] == date) {
        slot = s;
        record = r;
        return true;
      }
  }
  // Reached also when the date lies within a slot's span but no record carries it.
  return false;
}

// Lets scatter recognise the codes whose zero values it leaves out.
bool IsCrop(int code) { return VariableKind(code) == TVariableKind::Crop; }

// A date typed in a masked edit ("dd/mm/yyyy"); false when nothing is typed.
bool EditDate(const QLineEdit* edit, double& days) {
  // The input mask leaves its slashes in the text even when no digit is typed, so emptiness is
  // judged on the three parts and not on the whole text.
  const QStringList parts = edit->text().split(QLatin1Char('/'));
  bool empty = true;
  for (const QString& p : parts) empty = empty && p.trimmed().isEmpty();
  if (empty) return false;
  // Parts that are blank or no number become 0, and QDate rejects a zero day, month or year. A
  // half-typed date thus ends in the exception below and is not taken for an empty field.
  const QDate date = parts.size() == 3 ? QDate(parts[2].trimmed().toInt(), parts[1].trimmed().toInt(),
                                               parts[0].trimmed().toInt())
                                       : QDate();
  // Thrown before days is written; btnApplyPropertiesClick catches it and shows the text.
  if (!date.isValid()) throw ConvertError(("'" + edit->text() + "' is not a valid date").toStdString());
  days = DateToDays(date);
  return true;
}

}  // namespace

// Copies the settings into members, since the chart is built later, at the first show. No record
// is read here. A Y2 code of 0 means that there is no second variable, which HasY2 keeps for the
// other methods.
TfrmXY::TfrmXY(const TXYGraphSettings& s, QWidget* parent)
    : QDialog(parent),
      Cumulative(s.Cumulative),
      CompareRuns(s.CompareRuns),
      RangeY1Run1(s.RangeY1Run1),
      RangeY1Run2(s.RangeY1Run2),
      RangeY2Run1(s.RangeY2Run1),
      RangeY2Run2(s.RangeY2Run2),
      RangeX(s.RangeX),
      XVar(s.XVar),
      Y1Var(s.Y1Var),
      Y2Var(s.Y2Var),
      XCaption(s.XCaption),
      Y1Caption(s.Y1Caption),
      Y2Caption(s.Y2Caption),
      XSoilDepth(s.XSoilDepth),
      Y1SoilDepth(s.Y1SoilDepth),
      Y2SoilDepth(s.Y2SoilDepth),
      KeyFileName1(s.KeyFileName1),
      KeyFileName2(s.KeyFileName2),
      RoleY1Run1(s.Y1Run1),
      RoleY1Run2(s.Y1Run2),
      RoleY2Run1(s.Y2Run1),
      RoleY2Run2(s.Y2Run2),
      RoleX(s.X),
      HasY2(s.Y2Var != 0) {
  setObjectName(QStringLiteral("frmXY"));
  setWindowTitle(QStringLiteral("X - Y graph(s)"));
  setFont(VadoIOObject.Font);
  resize(760, 540);
  auto* layout = new QVBoxLayout(this);

  auto* panel = new QHBoxLayout;
  PrintButton = makeButton(nullptr, "PrintButton", QStringLiteral("Print"));
  CopyChartBtn = makeButton(nullptr, "CopyChartBtn", QStringLiteral("Copy to ClipBoard"));
  SavePlotBtn = makeButton(nullptr, "SavePlotBtn", QStringLiteral("Save as Text"));
  RegresBtn = makeButton(nullptr, "RegresBtn", QStringLiteral("Regression"));
  ExitBtn = makeButton(nullptr, "ExitBtn", QStringLiteral("Exit"));
  for (QPushButton* b : {PrintButton, CopyChartBtn, SavePlotBtn, RegresBtn}) panel->addWidget(b);
  panel->addStretch();
  panel->addWidget(ExitBtn);
  layout->addLayout(panel);

  PageControl1 = new QTabWidget;
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  layout->addWidget(PageControl1);

  // Graph
  tbshtGraph = new QWidget;
  tbshtGraph->setObjectName(QStringLiteral("tbshtGraph"));
  auto* graphLayout = new QVBoxLayout(tbshtGraph);
  XY_Chart = new QCustomPlot;
  XY_Chart->setObjectName(QStringLiteral("XY_Chart"));
  XY_Chart->setBackground(palette().color(QPalette::Button));
  XY_Chart->axisRect()->setBackground(Qt::NoBrush);
  XY_Chart->axisRect()->setMinimumMargins(QMargins(0, 0, 5, 0));
  // Leaves the left axis alone to draw horizontal grid lines; two grids with different scales
  // would cross each other.
  XY_Chart->yAxis2->grid()->setVisible(false);
  // Inset element 0 is the legend that QCustomPlot creates with the chart.
  XY_Chart->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignHCenter);
  graphLayout->addWidget(XY_Chart);
  // The colours must stay in step with the "Red series" to "Purple series" labels on the
  // properties page. L lines use the left axis, R lines the right one; 1 and 2 stand for the run.
  XYLineSeriesL1 = LineSeries(XY_Chart, XY_Chart->yAxis, "XYLineSeriesL1", Qt::red, Qt::SolidLine);
  XYLineSeriesL2 = LineSeries(XY_Chart, XY_Chart->yAxis, "XYLineSeriesL2", Qt::green, Qt::DashLine);
  XYLineSeriesR1 = LineSeries(XY_Chart, XY_Chart->yAxis2, "XYLineSeriesR1", Qt::blue, Qt::DashDotLine);
  XYLineSeriesR2 = LineSeries(XY_Chart, XY_Chart->yAxis2, "XYLineSeriesR2", QColor(128, 0, 128), Qt::DotLine);
  // A curve, unlike a graph, keeps its points in the order they were added and does not sort them
  // by X. The plot owns it through its axes. It serves for scatter points as well as for
  // observations.
  XYPointSeries1 = new QCPCurve(XY_Chart->xAxis, XY_Chart->yAxis);
  XYPointSeries1->setObjectName(QStringLiteral("XYPointSeries1"));
  XYPointSeries1->setLineStyle(QCPCurve::lsNone);
  XYPointSeries1->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, Qt::red, Qt::red, 3));
  PageControl1->addTab(tbshtGraph, QStringLiteral("Graph"));

  // Graph properties
  tbshtProperties = new QWidget;
  tbshtProperties->setObjectName(QStringLiteral("tbshtProperties"));
  auto* propLayout = new QVBoxLayout(tbshtProperties);
  auto* titles = new QGroupBox(QStringLiteral("Titles"));
  auto* titleGrid = new QGridLayout(titles);
  MainTitle = AddTextOption(titleGrid, 0, "chckbxMainTitle", QStringLiteral("Main title"), "edtMainTitle");
  XTitle = AddTextOption(titleGrid, 1, "chckbxXTitle", QStringLiteral("X-axis"), "edtXTitle");
  LYTitle = AddTextOption(titleGrid, 2, "chckbxLYTitle", QStringLiteral("Left Y-axis"), "edtLYTitle");
  RYTitle = AddTextOption(titleGrid, 3, "chckbxRYTitle", QStringLiteral("Right Y-axis"), "edtRYTitle");
  auto* scales = new QGroupBox(QStringLiteral("Axis - scale"));
  auto* scaleGrid = new QGridLayout(scales);
  XScale = AddScaleOption(scaleGrid, 0, "chckbxXScale", QStringLiteral("X-axis"), QStringLiteral("edtX"));
  LYScale = AddScaleOption(scaleGrid, 1, "chckbxLYScale", QStringLiteral("Left Y-axis"), QStringLiteral("edtLY"));
  RYScale = AddScaleOption(scaleGrid, 2, "chckbxRYScale", QStringLiteral("Right Y-axis"), QStringLiteral("edtRY"));
  auto* legend = new QGroupBox(QStringLiteral("Legend"));
  auto* legendGrid = new QGridLayout(legend);
  L1 = AddTextOption(legendGrid, 0, "chckbxL1", QStringLiteral("Red series"), "edtL1");
  L2 = AddTextOption(legendGrid, 1, "chckbxL2", QStringLiteral("Green series"), "edtL2");
  R1 = AddTextOption(legendGrid, 2, "chckbxR1", QStringLiteral("Blue series"), "edtR1");
  R2 = AddTextOption(legendGrid, 3, "chckbxR2", QStringLiteral("Purple series"), "edtR2");
  auto* propButtons = new QHBoxLayout;
  btnResetProperties = makeButton(nullptr, "btnResetProperties", QStringLiteral("Reset"));
  btnApplyProperties = makeButton(nullptr, "btnApplyProperties", QStringLiteral("Apply"));
  propButtons->addWidget(btnResetProperties);
  propButtons->addWidget(btnApplyProperties);
  propButtons->addStretch();
  for (QGroupBox* g : {titles, scales, legend}) propLayout->addWidget(g);
  propLayout->addLayout(propButtons);
  propLayout->addStretch();
  PageControl1->addTab(tbshtProperties, QStringLiteral("Graph properties"));

  // Observed values
  tbshtObservations = new QWidget;
  tbshtObservations->setObjectName(QStringLiteral("tbshtObservations"));
  auto* obsLayout = new QHBoxLayout(tbshtObservations);
  // The widths go with the four headings, one each, in the same order.
  strngrdObservations = NewObservationGrid(tbshtObservations, ObservationHeadings, {26, 25, 35, 64});
  obsLayout->addWidget(strngrdObservations);
  auto* obsButtons = new QVBoxLayout;
  btnClearObservations = makeButton(nullptr, "btnClearObservations", QStringLiteral("Clear all"));
  btnInsertObservation = makeButton(nullptr, "btnInsertObservation", QStringLiteral("Insert observation"));
  btnDeleteObservation = makeButton(nullptr, "btnDeleteObservation", QStringLiteral("Delete observation"));
  btnLoad = makeButton(nullptr, "btnLoad", QStringLiteral("Load from file..."));
  btnApplyObservations = makeButton(nullptr, "btnApplyObservations", QStringLiteral("Apply"));
  for (QPushButton* b : {btnClearObservations, btnInsertObservation, btnDeleteObservation, btnLoad,
                         btnApplyObservations})
    obsButtons->addWidget(b);
  obsButtons->addStretch();
  obsLayout->addLayout(obsButtons);
  PageControl1->addTab(tbshtObservations, QStringLiteral("Observed values"));

  connect(PrintButton, &QPushButton::clicked, this, &TfrmXY::PrintButtonClick);
  connect(CopyChartBtn, &QPushButton::clicked, this, &TfrmXY::CopyChartBtnClick);
  connect(SavePlotBtn, &QPushButton::clicked, this, &TfrmXY::SavePlotBtnClick);
  connect(RegresBtn, &QPushButton::clicked, this, &TfrmXY::RegresBtnClick);
  connect(ExitBtn, &QPushButton::clicked, this, &TfrmXY::ExitBtnClick);
  connect(btnResetProperties, &QPushButton::clicked, this, &TfrmXY::btnResetPropertiesClick);
  connect(btnApplyProperties, &QPushButton::clicked, this, &TfrmXY::btnApplyPropertiesClick);
  // clicked, unlike toggled, is not emitted when code changes the box, so these handlers answer
  // the user and not setChecked().
  connect(MainTitle.Box, &QCheckBox::clicked, this, &TfrmXY::chckbxMainTitleClick);
  connect(XTitle.Box, &QCheckBox::clicked, this, &TfrmXY::chckbxXTitleClick);
  connect(LYTitle.Box, &QCheckBox::clicked, this, &TfrmXY::chckbxLYTitleClick);
  connect(RYTitle.Box, &QCheckBox::clicked, this, &TfrmXY::chckbxRYTitleClick);
  connect(XScale.Box, &QCheckBox::clicked, this, &TfrmXY::chckbxXScaleClick);
  connect(LYScale.Box, &QCheckBox::clicked, this, &TfrmXY::chckbxLYScaleClick);
  connect(RYScale.Box, &QCheckBox::clicked, this, &TfrmXY::chckbxRYScaleClick);
  connect(L1.Box, &QCheckBox::clicked, this, &TfrmXY::chckbxL1Click);
  connect(L2.Box, &QCheckBox::clicked, this, &TfrmXY::chckbxL2Click);
  connect(R1.Box, &QCheckBox::clicked, this, &TfrmXY::chckbxR1Click);
  connect(R2.Box, &QCheckBox::clicked, this, &TfrmXY::chckbxR2Click);
  connect(btnClearObservations, &QPushButton::clicked, this, &TfrmXY::btnClearObservationsClick);
  connect(btnInsertObservation, &QPushButton::clicked, this, &TfrmXY::btnInsertObservationClick);
  connect(btnDeleteObservation, &QPushButton::clicked, this, &TfrmXY::btnDeleteObservationClick);
  connect(btnLoad, &QPushButton::clicked, this, &TfrmXY::btnLoadClick);
  connect(btnApplyObservations, &QPushButton::clicked, this, &TfrmXY::btnApplyObservationsClick);
}

// Building waits until the window is shown, so the constructor stays free of record access.
void TfrmXY::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TfrmXY::FormActivate() {
  // A show event arrives each time the window is shown again. Without this guard a second one
  // would rebuild the chart and discard the user's titles, scales and observations.
  if (built_) return;
  built_ = true;
  buildChart();
  // Follows buildChart, so that the properties page is reset with the chart's default labels and
  // series names already in place.
  btnResetPropertiesClick();
  btnClearObservationsClick();
  PageControl1->setCurrentWidget(tbshtGraph);
}

void TfrmXY::ExitBtnClick() { close(); }

// Value lookup ----------------------------------------------------------

void TfrmXY::MeteoCase(int code, const TMeteoObject* reader, int s, int r, float& result) const {
  // This and the six lookups below share one pattern: the code's kind must match the reader's
  // class, otherwise result is left alone. That lets roleValue call them one after another without
  // first sorting out the kind.
  if (reader && VariableKind(code) == TVariableKind::Meteo) result = reader->Value(OutputVariables()[code].Value)[s][r];
}

void TfrmXY::CRPCase(int code, const TCRPObject* reader, int s, int r, float& result) const {
  if (reader && VariableKind(code) == TVariableKind::Crop) result = reader->Value(OutputVariables()[code].Value)[s][r];
}

void TfrmXY::VAPCase(int code, const TVAPObject* reader, int s, int r, int c, float& result) const {
  if (!reader || VariableKind(code) != TVariableKind::SoilState) return;
  // The order of this table is tied to the Value numbers of the soil-state variables: 1 picks Head
  // and 6 picks SoluteFlux. Value must lie in 1 to 6; a new profile variable needs an entry at its
  // own number.
  const TVAPObject::TProfileValues* values[] = {&reader->Head, &reader->Theta, &reader->Conc,
                                                &reader->Temp, &reader->WaterFlux, &reader->SoluteFlux};
  result = (*values[OutputVariables()[code].Value - 1])(s, r, c);
}

void TfrmXY::WBACase(int code, const TWBAObject* reader, int s, int r, float& result) const {
  if (reader && VariableKind(code) == TVariableKind::SoilWaterBalance)
    result = reader->Value(OutputVariables()[code].Value)[s][r];
}

// Serves the same kind of variable as WBACase but from the increments, which number their columns
// separately through IncValue. A code without a positive IncValue has no column here and leaves
// result unchanged.
void TfrmXY::INCCase(int code, const TINCObject* reader, int s, int r, float& result) const {
  if (reader && VariableKind(code) == TVariableKind::SoilWaterBalance && OutputVariables()[code].IncValue > 0)
    result = reader->Value(OutputVariables()[code].IncValue)[s][r];
}

void TfrmXY::SWBCase(int code, const TSWBObject* reader, int s, int r, float& result) const {
  if (reader && VariableKind(code) == TVariableKind::SurfaceWaterBalance)
    result = reader->Value(OutputVariables()[code].Value)[s][r];
}

void TfrmXY::SBACase(int code, const TSBAObject* reader, int s, int r, float& result) const {
  if (reader && VariableKind(code) == TVariableKind::SoluteBalance)
    result = reader->Value(OutputVariables()[code].Value)[s][r];
}

// The unit depends on Cumulative as well as on the code, so axis labels follow the mode of the
// graph.
QString TfrmXY::UnitText(int code) const { return VariableUnit(code, Cumulative); }

const TDatedRecords* TfrmXY::roleReader(const TRoleReaders& role, int code) const {
  switch (VariableKind(code)) {
    case TVariableKind::Meteo: return role.Meteo;
    case TVariableKind::Crop: return role.Crop;
    case TVariableKind::SoilState: return role.Profile;
    case TVariableKind::SoilWaterBalance:
      // The choice between increments and balance must stay the same as in roleValue; otherwise
      // the dates would come from one reader and the values from another. The cast gives both
      // branches a common pointer type.
      return ReadFromIncrements(code, Cumulative) ? static_cast<const TDatedRecords*>(role.INC) : role.WBA;
    case TVariableKind::SurfaceWaterBalance: return role.SWB;
    case TVariableKind::SoluteBalance: return role.SBA;
    default: return nullptr;
  }
}

// A code has one kind, so at most one lookup writes v. Without a fitting reader the result is 0,
// which looks like a real value; callers therefore check roleReader first.
float TfrmXY::roleValue(const TRoleReaders& role, int code, int s, int r, int c) const {
  float v = 0;
  MeteoCase(code, role.Meteo, s, r, v);
  CRPCase(code, role.Crop, s, r, v);
  VAPCase(code, role.Profile, s, r, c, v);
  // The two readers serve the same kind, so both lookups could write; this test picks one of them.
  if (ReadFromIncrements(code, Cumulative))
    INCCase(code, role.INC, s, r, v);
  else
    WBACase(code, role.WBA, s, r, v);
  SWBCase(code, role.SWB, s, r, v);
  SBACase(code, role.SBA, s, r, v);
  return v;
}

int TfrmXY::compartmentAt(const TVAPObject* reader, int depth) {
  // Compartments count from 1, which leaves 0 free to mean that there is nothing to read.
  if (!reader || reader->NumComp < 1) return 0;
  const int n = std::min(reader->NumComp, MaxCompartments);
  // Depths are negative downwards. With nodes at -5, -15 and -25, a depth of -12 gives compartment
  // 2, as -15 is the first value not above -12; a depth of -100 matches none and gives compartment
  // 3.
  for (int c = 1; c <= n; ++c)
    if (reader->NodeDepth[c] <= depth) return c;
  return n;
}

// Building the chart ----------------------------------------------------

void TfrmXY::setSeriesActive(QCPAbstractPlottable* series, bool active) {
  // Visibility and legend entry change together, so a hidden series leaves no name behind. Calling
  // it twice with the same state is harmless, as QCustomPlot does not list a plottable twice.
  series->setVisible(active);
  if (active)
    series->addToLegend();
  else
    series->removeFromLegend();
}

void TfrmXY::buildChart() {
  XY_Chart->legend->setVisible(false);
  // X code 1 is the date. Other X variables keep the chart's default numeric ticks.
  if (XVar == 1) {
    QSharedPointer<TDateTicker> ticker(new TDateTicker(XY_Chart->xAxis));
    // The base step in days; TDateTicker widens it to 60, 90 and so on when labels would collide.
    ticker->setTickStep(30);
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    XY_Chart->xAxis->setTicker(ticker);
  }
  const QString name1 = KeyName(KeyFileName1);
  const QString name2 = CompareRuns ? KeyName(KeyFileName2) : QString();
  XYLineSeriesL1->setName(QStringLiteral("Y1: ") + name1);
  XYLineSeriesL2->setName(QStringLiteral("Y1: ") + name2);
  XYLineSeriesR1->setName(QStringLiteral("Y2: ") + name1);
  XYLineSeriesR2->setName(QStringLiteral("Y2: ") + name2);
  XY_Chart->xAxis->setLabel(XCaption + QLatin1Char(' ') + UnitText(XVar));
  XY_Chart->yAxis->setLabel(Y1Caption + QLatin1Char(' ') + UnitText(Y1Var));
  if (HasY2) XY_Chart->yAxis2->setLabel(Y2Caption + QLatin1Char(' ') + UnitText(Y2Var));

  // Every choice below hangs on this flag. A scatter graph draws neither the second variable nor
  // the second run, whatever the settings say.
  const bool scatterGraph = XVar != 1;
  setSeriesActive(XYLineSeriesL1, !scatterGraph);
  // In a scatter graph this line is switched on although still empty, because RegresBtnClick draws
  // the regression line with it.
  setSeriesActive(XYLineSeriesL2, scatterGraph || CompareRuns);
  setSeriesActive(XYLineSeriesR1, !scatterGraph && HasY2);
  setSeriesActive(XYLineSeriesR2, !scatterGraph && CompareRuns && HasY2);
  setSeriesActive(XYPointSeries1, scatterGraph);
  // A single line needs no legend, as the axis label already names it. A scatter graph gets one
  // when the regression is drawn.
  XY_Chart->legend->setVisible(!scatterGraph && (CompareRuns || HasY2));
  RegresBtn->setEnabled(scatterGraph);
  XY_Chart->yAxis2->setVisible(!scatterGraph && HasY2);

  if (scatterGraph) {
    RegressionShown = false;
    scatter();
  } else {
    // Each line has its own role and range, since the two runs, and the two variables, may come
    // from readers with different slots and records.
    timeSeries(XYLineSeriesL1, RoleY1Run1, RangeY1Run1, Y1Var, Y1SoilDepth);
    if (HasY2) timeSeries(XYLineSeriesR1, RoleY2Run1, RangeY2Run1, Y2Var, Y2SoilDepth);
    if (CompareRuns) timeSeries(XYLineSeriesL2, RoleY1Run2, RangeY1Run2, Y1Var, Y1SoilDepth);
    if (CompareRuns && HasY2) timeSeries(XYLineSeriesR2, RoleY2Run2, RangeY2Run2, Y2Var, Y2SoilDepth);
  }
  // Comes after the filling, since it works on the points a line holds, and before the axes are
  // fitted.
  for (QCPGraph* line : {XYLineSeriesL1, XYLineSeriesL2, XYLineSeriesR1, XYLineSeriesR2}) MarkLonePoints(line);
  FitAxis(XY_Chart->xAxis, {}, {}, XVar == 1 ? 1 : 0);
  for (QCPAxis* axis : {XY_Chart->yAxis, XY_Chart->yAxis2}) FitAxis(axis, {});
  XY_Chart->replot();
}

void TfrmXY::timeSeries(QCPGraph* series, const TRoleReaders& role, const SeriesRange& range, int code,
                        int depth) {
  // Cleared before the checks below, so a line without a reader or compartment ends up empty
  // instead of keeping old points.
  series->data()->clear();
  const TDatedRecords* reader = roleReader(role, code);
  if (!reader) return;
  int c = 0;
  // Profiles alone need a compartment; for other kinds c stays 0 and is not used.
  if (VariableKind(code) == TVariableKind::SoilState) {
    c = compartmentAt(role.Profile, depth);
    if (c == 0) return;
  }
  // The last slot is held within the range asked for, the years the reader has and the size of its
  // arrays.
  const int lastSlot = std::min({range.LastSlot, reader->NumYears, MaxYearSlots});
  for (int s = std::max(1, range.FirstSlot); s <= lastSlot; ++s) {
    // The record limits apply to the end slots alone. A range from slot 2, record 100 to slot 4,
    // record 50 reads slot 2 from 100 to its end, slot 3 in full and slot 4 from 1 to 50.
    const int first = s == range.FirstSlot ? std::max(1, range.FirstRecord) : 1;
    const int last = std::min(s == range.LastSlot ? range.LastRecord : reader->NumDays[s], reader->NumDays[s]);
    for (int r = first; r <= std::min(last, MaxRecords); ++r)
      series->addData(DateToDays(reader->Dates[s][r]), roleValue(role, code, s, r, c));
  }
}

void TfrmXY::scatter() {
  // Emptied ahead of the early returns, so that a graph without data also leaves the regression
  // without points.
  RegressionX.clear();
  RegressionY.clear();
  XYPointSeries1->data()->clear();
  const TDatedRecords* xReader = roleReader(RoleX, XVar);
  // Y comes from run 1, whatever CompareRuns says.
  const TDatedRecords* yReader = roleReader(RoleY1Run1, Y1Var);
  if (!xReader || !yReader) return;
  const bool soilX = VariableKind(XVar) == TVariableKind::SoilState;
  const bool soilY = VariableKind(Y1Var) == TVariableKind::SoilState;
  // X and Y may sit at different depths or in different readers, so each gets its own compartment.
  const int cx = soilX ? compartmentAt(RoleX.Profile, XSoilDepth) : 0;
  const int cy = soilY ? compartmentAt(RoleY1Run1.Profile, Y1SoilDepth) : 0;
  if ((soilX && cx == 0) || (soilY && cy == 0)) return;
  const bool sameClass = VariableKind(XVar) == VariableKind(Y1Var);
  const int lastSlot = std::min({RangeX.LastSlot, xReader->NumYears, MaxYearSlots});
  for (int s = std::max(1, RangeX.FirstSlot); s <= lastSlot; ++s) {
    int last = xReader->NumDays[s];
    // X alone sets the period: RangeX limits the loop, and the range of Y1 is not consulted.
    if (s == RangeX.LastSlot) last = std::min(last, RangeX.LastRecord);
    const int first = s == RangeX.FirstSlot ? std::max(1, RangeX.FirstRecord) : 1;
    for (int r = first; r <= std::min(last, MaxRecords); ++r) {
      // Readers of one class hold the same records: the positions both
      // hold. Other classes are matched by calendar day: the Y record of X's
      // date, wherever it lies, since the weather's year slots are calendar
      // years and the others' agricultural years.
      int sy = s, ry = r;
      // For one class this merely checks that Y has a record at the same position. Otherwise
      // RecordOfDate sets sy and ry to the matching record. A record of X without a partner in Y
      // gives no point.
      if (sameClass ? r > yReader->NumDays[s] : !RecordOfDate(*yReader, xReader->Dates[s][r], sy, ry)) continue;
      const double x = roleValue(RoleX, XVar, s, r, cx);
      const double y = roleValue(RoleY1Run1, Y1Var, sy, ry, cy);
      // A crop value of exactly 0 drops the whole point, whichever axis it is on, so it is neither
      // drawn nor counted in the regression.
      if ((IsCrop(XVar) && x == 0) || (IsCrop(Y1Var) && y == 0)) continue;
      // The curve and the two vectors grow together; entry i of both vectors must describe the
      // same point for the regression sums to hold.
      XYPointSeries1->addData(x, y);
      RegressionX.push_back(x);
      RegressionY.push_back(y);
    }
  }
}

// Least squares for Y = a + b*X. Example: points (1,2), (2,3) and (3,7) have mean X 2, sxx = 2 and
// sxy = -2 + 0 + 7 = 5, so b = 2.5 and a = (12 - 6 * 2.5) / 3 = -1. With sse = 1.5 and sst = 14,
// r2 is 0.8929.
void TfrmXY::RegresBtnClick() {
  const std::size_t n = RegressionX.size();
  double sx = 0, sy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sx += RegressionX[i];
    sy += RegressionY[i];
  }
  // The test on n avoids dividing by zero for an empty graph, which the check below then reports.
  const double meanX = n ? sx / n : 0, meanY = n ? sy / n : 0;
  double sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sxx += (RegressionX[i] - meanX) * (RegressionX[i] - meanX);
    // Y need not be centred: the distances of X from its mean add up to zero, so subtracting the
    // mean of Y would not change the sum.
    sxy += (RegressionX[i] - meanX) * RegressionY[i];
  }
  // With sxx at 0 all points share one X and the slope would be a division by zero. Leaving here
  // keeps an earlier line and its legend text as they were.
  if (n < 2 || sxx == 0) {
    informationBox(this, QStringLiteral("A regression line needs at least two points with different X values."));
    return;
  }
  const double b = sxy / sxx;
  const double a = (sy - sx * b) / n;
  double sse = 0, sst = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sse += std::pow(RegressionY[i] - a - b * RegressionX[i], 2);
    sst += std::pow(RegressionY[i] - meanY, 2);
  }
  // All y equal: the line (b = 0) passes through every point.
  const double r2 = sst == 0 ? 1.0 : 1 - sse / sst;
  RegressionShown = true;
  // The equation becomes the series name, as the legend displays it: "Y = -1.000E+00 + 2.500E+00*X
  // (r**2 = 0.8929)" for the example above.
  XYLineSeriesL2->setName(QStringLiteral("Y = ") + QString::number(a, 'E', 3) + QStringLiteral(" + ") +
                          QString::number(b, 'E', 3) + QStringLiteral("*X  (r**2 = ") + QString::number(r2, 'f', 4) +
                          QStringLiteral(")"));
  XY_Chart->legend->setVisible(true);
  // Leaves the legend to the equation alone; the points stay visible on the chart.
  XYPointSeries1->removeFromLegend();
  // Pressing again draws the line once, not twice.
  XYLineSeriesL2->data()->clear();
  // The line is evaluated at the X of each point and so spans exactly the data. The graph sorts by
  // X, hence the order of the points does not matter.
  for (std::size_t i = 0; i < n; ++i) XYLineSeriesL2->addData(RegressionX[i], b * RegressionX[i] + a);
  XYLineSeriesL2->setPen(QPen(Qt::green, 2, Qt::DashLine));
  MarkLonePoints(XYLineSeriesL2);
  XY_Chart->replot();
}

// Graph window tools ----------------------------------------------------

void TfrmXY::PrintButtonClick() { PrintChart(this, XY_Chart, QPageLayout::Landscape); }

void TfrmXY::CopyChartBtnClick() { CopyChart(XY_Chart, palette().color(QPalette::Button)); }

void TfrmXY::SavePlotBtnClick() {
  // The chosen name is kept in ExportFileName, which WriteTextExport then reads; a false result
  // writes nothing.
  if (ChooseExportFile(this, QStringLiteral("text files (*.txt)|*.txt"), QStringLiteral("txt"), ExportFileName))
    WriteTextExport();
}

void TfrmXY::WriteTextExport() {
  // Copies the Y values of a line in the order of its X, the order in which the dates are
  // collected below.
  auto values = [](const QCPGraph* g) {
    std::vector<double> v;
    for (auto it = g->data()->constBegin(); it != g->data()->constEnd(); ++it) v.push_back(it->value);
    return v;
  };
  std::vector<std::vector<double>> columns;
  QString header = QStringLiteral("    X       ");
  if (XVar != 1) {
    header += QStringLiteral("     Y  ");
    // Exports the points and not the regression line, in the order the curve holds them.
    columns.resize(2);
    for (auto it = XYPointSeries1->data()->constBegin(); it != XYPointSeries1->data()->constEnd(); ++it) {
      columns[0].push_back(it->key);
      columns[1].push_back(it->value);
    }
  } else {
    // The X column holds day counts, not formatted dates, and is taken from run 1's Y1 line.
    std::vector<double> dates;
    for (auto it = XYLineSeriesL1->data()->constBegin(); it != XYLineSeriesL1->data()->constEnd(); ++it)
      dates.push_back(it->key);
    columns = {dates, values(XYLineSeriesL1)};
    // The columns must be pushed in the order of the header text: both variables of run 1, then
    // both of run 2.
    if (CompareRuns && HasY2) {
      header += QStringLiteral("     Y_L1    ") + QStringLiteral("       Y_R1  ") + QStringLiteral("       Y_L2  ") +
                QStringLiteral("       Y_R2  ");
      columns.push_back(values(XYLineSeriesR1));
      columns.push_back(values(XYLineSeriesL2));
      columns.push_back(values(XYLineSeriesR2));
    } else if (CompareRuns) {
      header += QStringLiteral("     Y_L1    ") + QStringLiteral("     Y_L2  ");
      columns.push_back(values(XYLineSeriesL2));
    } else if (HasY2) {
      header += QStringLiteral("     Y_L1    ") + QStringLiteral("     Y_R1  ");
      columns.push_back(values(XYLineSeriesR1));
    } else {
      header += QStringLiteral("     Y_L1  ");
    }
  }
  // The X column sets the number of rows; columns has at least two entries in every branch, so
  // element 0 exists even when there are no points.
  WriteTextColumns(this, ExportFileName, header, columns, int(columns[0].size()));
}

// Works on the options of the properties page; this method does not redraw the chart.
void TfrmXY::btnResetPropertiesClick() {
  for (const TTextOption* o : {&MainTitle, &XTitle, &LYTitle, &RYTitle, &L1, &L2, &R1, &R2}) o->reset();
  for (const TScaleOption* o : {&XScale, &LYScale, &RYScale}) o->reset();
}

// Each handler hands the click to its own option. The X scale has a longer handler below, because
// its fields can hold dates.
void TfrmXY::chckbxMainTitleClick() { MainTitle.toggled(); }
void TfrmXY::chckbxXTitleClick() { XTitle.toggled(); }
void TfrmXY::chckbxLYTitleClick() { LYTitle.toggled(); }
void TfrmXY::chckbxRYTitleClick() { RYTitle.toggled(); }
void TfrmXY::chckbxLYScaleClick() { LYScale.toggled(); }
void TfrmXY::chckbxRYScaleClick() { RYScale.toggled(); }
void TfrmXY::chckbxL1Click() { L1.toggled(); }
void TfrmXY::chckbxL2Click() { L2.toggled(); }
void TfrmXY::chckbxR1Click() { R1.toggled(); }
void TfrmXY::chckbxR2Click() { R2.toggled(); }

void TfrmXY::chckbxXScaleClick() {
  const bool dates = XScale.Box->isChecked() && XVar == 1;
  // In this mask a 0 is an optional digit and a 9 a required one: day and month may have one
  // digit, the year needs four. The slashes are what EditDate splits the text on.
  for (QLineEdit* e : {XScale.Min, XScale.Max}) e->setInputMask(dates ? QStringLiteral("00/00/9999;_") : QString());
  // On a date axis the step is still a plain number, read by EditNumber, so just its label
  // changes.
  XScale.IncLabel->setText(dates ? QStringLiteral("Inc. in days") : QStringLiteral("Increment"));
  XScale.toggled();
}

// parts is the number of intervals used when no step is typed. Example for 10 parts: a minimum of
// 0 is typed, the maximum is blank and the automatic end is 50, so the step becomes (50 - 0) / 10
// = 5.
void TfrmXY::applyAxisScale(const TScaleOption& option, QCPAxis* axis, bool dates, int parts, TAxisEnds& ends) {
  // The edits are read before the axis changes, so that text that is no
  // number leaves the axis as it was.
  double lower = 0, upper = 0, step = 0;
  const bool hasUpper = dates ? EditDate(option.Max, upper) : EditNumber(option.Max, upper);
  const bool hasLower = dates ? EditDate(option.Min, lower) : EditNumber(option.Min, lower);
  const bool hasStep = EditNumber(option.Inc, step);
  // An empty end stays where the automatic scale puts it.
  FitAxis(axis, {}, {}, dates ? 1 : 0);
  // Must follow the automatic fit above; before it, the range could still hold ends from an
  // earlier Apply.
  if (!hasUpper) upper = axis->range().upper;
  if (!hasLower) lower = axis->range().lower;
  // Computed last, since it needs both final ends.
  if (!hasStep) step = (upper - lower) / parts;
  SetAxisScale(axis, lower, upper, step);
  // Remembers which ends the user fixed, so that applying observations later does not move them.
  // Reached only if all three fields could be read.
  ends = {hasLower, hasUpper};
}

// Just the ticked options are applied; an unticked one leaves the chart's present text or scale in
// place. Titles come before scales, so a bad number does not undo the titles already set.
void TfrmXY::btnApplyPropertiesClick() {
  try {
    if (MainTitle.Box->isChecked()) {
      // A single row means that there is no title yet. Inserting row 0 moves the axis rectangle
      // down to row 1; later calls find two rows and reuse the title instead of stacking another.
      if (XY_Chart->plotLayout()->rowCount() == 1) {
        XY_Chart->plotLayout()->insertRow(0);
        auto* title = new QCPTextElement(XY_Chart, QString(), QFont(font().family(), 12));
        title->setObjectName(QStringLiteral("ChartTitle"));
        title->setTextColor(Qt::black);
        XY_Chart->plotLayout()->addElement(0, 0, title);
      }
      // The cast relies on row 0 holding nothing but the title once there are two rows; another
      // element inserted above the chart would break it.
      static_cast<QCPTextElement*>(XY_Chart->plotLayout()->element(0, 0))->setText(MainTitle.Edit->text());
    }
    if (XTitle.Box->isChecked()) XY_Chart->xAxis->setLabel(XTitle.Edit->text());
    if (LYTitle.Box->isChecked()) XY_Chart->yAxis->setLabel(LYTitle.Edit->text());
    if (RYTitle.Box->isChecked()) XY_Chart->yAxis2->setLabel(RYTitle.Edit->text());
    if (XScale.Box->isChecked()) applyAxisScale(XScale, XY_Chart->xAxis, XVar == 1, 5, XEnds);
    if (LYScale.Box->isChecked()) applyAxisScale(LYScale, XY_Chart->yAxis, false, 10, LYEnds);
    if (RYScale.Box->isChecked()) applyAxisScale(RYScale, XY_Chart->yAxis2, false, 10, RYEnds);
    // In a scatter graph the first option renames the points, because the red line is hidden
    // there.
    const std::pair<const TTextOption*, QCPAbstractPlottable*> legends[] = {
        {&L1, XVar == 1 ? static_cast<QCPAbstractPlottable*>(XYLineSeriesL1) : XYPointSeries1},
        {&L2, XYLineSeriesL2},
        {&R1, XYLineSeriesR1},
        {&R2, XYLineSeriesR2}};
    for (const auto& [option, series] : legends) {
      if (!option->Box->isChecked()) continue;
      // A ticked name brings up the legend even for a single line, for which buildChart leaves it
      // hidden.
      XY_Chart->legend->setVisible(true);
      series->setName(option->Edit->text());
    }
  } catch (const std::exception& e) {
    // Shows what was applied before the failure. The properties page stays open, so the user can
    // correct the entry.
    XY_Chart->replot();
    errorBox(this, QString::fromStdString(e.what()));
    return;
  }
  XY_Chart->replot();
  PageControl1->setCurrentWidget(tbshtGraph);
}

void TfrmXY::btnClearObservationsClick() { ClearObservations(strngrdObservations, ObservationHeadings); }
void TfrmXY::btnInsertObservationClick() { InsertObservation(strngrdObservations); }
void TfrmXY::btnDeleteObservationClick() { DeleteObservation(strngrdObservations); }

void TfrmXY::btnLoadClick() {
  try {
    // The 4 is the number of grid columns and must match ObservationHeadings.
    LoadObservations(this, strngrdObservations, 4);
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
  }
}

void TfrmXY::btnApplyObservationsClick() {
  // The points are gathered first, so that a cell that is no number leaves
  // the chart as it was.
  QVector<double> xs, ys;
  try {
    // Row 0 holds the headings, so the data rows start at 1.
    for (int row = 1; row <= ObservationRows; ++row) {
      QStringList cells;
      for (int c = 0; c < 4; ++c) cells << Cells(strngrdObservations, c, row).trimmed();
      // A row with any blank cell is passed over without a message, which covers unused rows as
      // well as half-filled ones.
      if (cells.contains(QString())) continue;
      // QDate takes year, month, day, the reverse of the grid's columns.
      const QDate date(StrToInt(cells[2]), StrToInt(cells[1]), StrToInt(cells[0]));
      if (!date.isValid())
        throw ConvertError(("'" + cells[0] + "/" + cells[1] + "/" + cells[2] + "' is not a valid date").toStdString());
      xs << DateToDays(date);
      ys << StrToFloat(cells[3]);
    }
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
    return;
  }
  // Replaces the earlier observations, so pressing Apply again does not add them twice.
  XYPointSeries1->data()->clear();
  XYPointSeries1->setName(QStringLiteral("Observations"));
  XYPointSeries1->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, Qt::green, Qt::green, 3));
  for (int i = 0; i < xs.size(); ++i) XYPointSeries1->addData(xs[i], ys[i]);
  // buildChart hides this series in a time series graph, so it has to be switched on here along
  // with its legend entry.
  setSeriesActive(XYPointSeries1, true);
  // Observations beyond the simulated values widen the automatic ends.
  FitAxis(XY_Chart->xAxis, XEnds, {}, XVar == 1 ? 1 : 0);
  // Observations are plotted against the left axis, so the right one needs no new fit.
  FitAxis(XY_Chart->yAxis, LYEnds);
  XY_Chart->replot();
  PageControl1->setCurrentWidget(tbshtGraph);
}

}  // namespace vadogui
