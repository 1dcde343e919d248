/*
 * Shows soil profiles as value against depth for one or two model runs and steps or plays them
 * through the output days. The constructor only builds and connects the controls; the first show
 * counts the profiles, finds the value span and draws the first day. Each run has a position made
 * of year slot, record and step, which the buttons and timers move before DrawProfiles refills the
 * series from the readers. The properties and observation pages act on the same chart, and the
 * axis ends fixed there are used again at later draws. The text export takes its numbers from the
 * drawn series, not from the readers.
 */
#include "viewers/formxdepth.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <qcustomplot.h>

#include "shell/dialogs.h"
#include "shell/guiutil.h"
#include "shell/pictures.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "shell/widgets.h"
#include "viewers/outputreaders.h"

namespace vadogui {

namespace {

// Column order of the observation grid: btnApplyObservationsClick reads column 0 as depth and
// column 1 as value, so the headings must keep this order.
const QStringList ObservationHeadings = {QStringLiteral("depth [cm,neg.]"), QStringLiteral("value")};

// The top-axis title of each profile kind.
const char* const KindTitles[] = {"Pressure head (cm)",           "Moisture content (-)",
                                  "Temperature (C)",              "Solute concentration (mg/cm3)",
                                  "Water Flux (cm/day)",          "Solute Flux (mg/cm2/day)"};

// The values of a profile kind in a reader.
const TVAPObject::TProfileValues& KindValues(const TVAPObject& reader, int kind) {
  // The numbers are the indexes of KindTitles, so a kind added or moved here needs the same change
  // there. Pressure head is kind 0 and is reached through the default branch.
  switch (kind) {
    case 1: return reader.Theta;
    case 2: return reader.Temp;
    case 3: return reader.Conc;
    case 4: return reader.WaterFlux;
    case 5: return reader.SoluteFlux;
    default: return reader.Head;
  }
}

// Cuts the last four characters of the bare file name, whatever they are: "plot.key" has 8
// characters and gives "plot". A name shorter than four characters gives an empty text, because
// the length is held at 0.
QString KeyName(const QString& keyFileName) {
  const QString name = QFileInfo(keyFileName).fileName();
  return name.left(std::max<qsizetype>(0, name.size() - 4));
}

// The order of the tests matters: the reader and the slot are checked before NumDays is indexed
// with the slot. Slots and records count from 1, and both are capped by the array limits as well
// as by the counts in the reader.
bool HoldsProfile(const TVAPObject* reader, const TfrmXDepth::TStepPosition& pos) {
  return reader && pos.Slot >= 1 && pos.Slot <= std::min(reader->NumYears, MaxYearSlots) && pos.Record >= 1 &&
         pos.Record <= std::min(reader->NumDays[pos.Slot], MaxRecords);
}

// The profile points of a series from the surface downward (the series
// keeps them by ascending depth).
void SurfaceDown(const QCPGraph* g, std::vector<double>& values, std::vector<double>& depths) {
  // Walks backwards from the end, which is one past the last point, hence the step back before
  // reading. Depths are negative, so keys -100, -50, 0 come out as 0, -50, -100. Points are
  // appended, so the caller passes empty vectors.
  for (auto it = g->data()->constEnd(); it != g->data()->constBegin();) {
    --it;
    values.push_back(it->value);
    depths.push_back(it->key);
  }
}

}  // namespace

// The clamp keeps ProfileKind a valid index into KindTitles. Without a comparison the second
// reader is dropped even if the settings carry one, so that its total stays 0 and nothing can be
// drawn from it. The readers are borrowed pointers, and no profile is read here: that waits for
// FormActivate.
TfrmXDepth::TfrmXDepth(const TXDepthGraphSettings& s, QWidget* parent)
    : QDialog(parent),
      CompareRuns(s.CompareRuns),
      ProfileKind(std::clamp(s.ProfileKind, 0, 5)),
      Range1(s.Range1),
      Range2(s.Range2),
      KeyFileName1(s.KeyFileName1),
      KeyFileName2(s.KeyFileName2),
      ProfileReader1(s.ProfileReader1),
      ProfileReader2(s.CompareRuns ? s.ProfileReader2 : nullptr) {
  setObjectName(QStringLiteral("frmXDepth"));
  setWindowTitle(QStringLiteral("X-Depth graph(s)"));
  setFont(VadoIOObject.Font);
  resize(800, 600);
  auto* layout = new QVBoxLayout(this);

  auto* panel = new QHBoxLayout;
  // The buttons are made without a parent; they get one when their layout is joined to the layout
  // of the window, which then owns them.
  Print1Btn = makeButton(nullptr, QStringLiteral("Print1Btn"), QStringLiteral("Print Graph"));
  CopyChartBtn = makeButton(nullptr, QStringLiteral("CopyChartBtn"), QStringLiteral("Copy to ClipBoard"));
  SaveBtn = makeButton(nullptr, QStringLiteral("SaveBtn"), QStringLiteral("Save as Text"));
  for (QPushButton* b : {Print1Btn, CopyChartBtn, SaveBtn}) panel->addWidget(b);
  panel->addStretch();
  layout->addLayout(panel);

  PageControl1 = new QTabWidget;
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  layout->addWidget(PageControl1);

  // Graph: the run panels on a maroon panel of 300 pixels, the chart beside.
  tbshtGraph = new QWidget;
  tbshtGraph->setObjectName(QStringLiteral("tbshtGraph"));
  auto* graphLayout = new QHBoxLayout(tbshtGraph);
  LeftPanel = new QWidget;
  LeftPanel->setObjectName(QStringLiteral("LeftPanel"));
  LeftPanel->setFixedWidth(300);
  LeftPanel->setAutoFillBackground(true);
  QPalette maroon = LeftPanel->palette();
  maroon.setColor(QPalette::Window, QColor(128, 0, 0));
  // The panels' captions in white: dark text is lost on the maroon.
  maroon.setColor(QPalette::WindowText, Qt::white);
  LeftPanel->setPalette(maroon);
  auto* leftLayout = new QVBoxLayout(LeftPanel);
  // The runs' colours of the lines, the red a shade darker to be read on white.
  Run1 = newRunPanel(1, QStringLiteral("Key file #1:"), QColor(204, 0, 0));
  Run2 = newRunPanel(2, QStringLiteral("Key file #2:"), Qt::blue);
  leftLayout->addWidget(Run1.Panel);
  leftLayout->addWidget(Run2.Panel);
  // The picture below the panels takes the room that is left, also that of
  // the second panel when only one run is shown.
  Picture = new QLabel;
  Picture->setObjectName(QStringLiteral("Picture"));
  Picture->setPixmap(VadoPicture(2));
  Picture->setAlignment(Qt::AlignCenter);
  leftLayout->addWidget(Picture, 1);
  graphLayout->addWidget(LeftPanel);

  Profchart1 = new QCustomPlot;
  Profchart1->setObjectName(QStringLiteral("Profchart1"));
  Profchart1->setInteractions(QCP::iRangeZoom);
  for (QCPAxis* a : {Profchart1->xAxis2, Profchart1->yAxis}) a->grid()->setPen(QPen(palette().color(QPalette::Button)));
  // The legend above the chart, clear of the top of the profiles.
  LegendRow(Profchart1, true);
  graphLayout->addWidget(Profchart1, 1);
  // Values on the top axis against depth on the left: the depth is the key.
  auto series = [this](const char* name, const QPen& pen) {
    // addGraph takes the key axis first. A graph sorts its points by key and joins them in that
    // order, so with depth as the key the line runs down the profile even where the same value
    // occurs at several depths. It also means that addData takes depth first, then value.
    QCPGraph* g = Profchart1->addGraph(Profchart1->yAxis, Profchart1->xAxis2);
    g->setObjectName(QLatin1String(name));
    g->setPen(pen);
    return g;
  };
  Pro1LineSeries1 = series("Pro1LineSeries1", QPen(Qt::red));
  Pro1LineSeries2 = series("Pro1LineSeries2", QPen(Qt::blue, 1, Qt::DashDotLine));
  Pro1PointSeries1 = series("Pro1PointSeries1", QPen(Qt::green));
  Pro1PointSeries1->setName(QStringLiteral("Observations"));
  // Observations are separate measurements, so only their markers are drawn, with no line between
  // them.
  Pro1PointSeries1->setLineStyle(QCPGraph::lsNone);
  Pro1PointSeries1->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, Qt::green, Qt::green, 2));
  PageControl1->addTab(tbshtGraph, QStringLiteral("Graph"));

  // Graph properties
  tbshtProperties = new QWidget;
  tbshtProperties->setObjectName(QStringLiteral("tbshtProperties"));
  auto* propLayout = new QVBoxLayout(tbshtProperties);
  auto* titles = new QGroupBox(QStringLiteral("Titles"));
  auto* titleGrid = new QGridLayout(titles);
  MainTitle = AddTextOption(titleGrid, 0, "chckbxMainTitle", QStringLiteral("Main"), "edtMainTitle");
  XTitle = AddTextOption(titleGrid, 1, "chckbxXTitle", QStringLiteral("X axis"), "edtXTitle");
  YTitle = AddTextOption(titleGrid, 2, "chckbxYTitle", QStringLiteral("Y axis"), "edtYTitle");
  auto* scales = new QGroupBox(QStringLiteral("Axis - scale"));
  auto* scaleGrid = new QGridLayout(scales);
  XScale = AddScaleOption(scaleGrid, 0, "chckbxXScale", QStringLiteral("X axis"), QStringLiteral("edtX"));
  YScale = AddScaleOption(scaleGrid, 1, "chckbxYScale", QStringLiteral("Y axis"), QStringLiteral("edtY"));
  auto* legend = new QGroupBox(QStringLiteral("Legend"));
  auto* legendGrid = new QGridLayout(legend);
  LegendGraph1 = AddTextOption(legendGrid, 0, "chckbxLegendGraph1", QStringLiteral("Red "), "edtLegendGraph1");
  LegendGraph2 = AddTextOption(legendGrid, 1, "chckbxLegendGraph2", QStringLiteral("Blue"), "edtLegendGraph2");
  auto* propButtons = new QHBoxLayout;
  btnResetProperties = makeButton(nullptr, QStringLiteral("btnResetProperties"), QStringLiteral("Reset"));
  btnApplyProperties = makeButton(nullptr, QStringLiteral("btnApplyProperties"), QStringLiteral("Apply"));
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
  strngrdObservations = NewObservationGrid(tbshtObservations, ObservationHeadings, {82, 64});
  obsLayout->addWidget(strngrdObservations);
  auto* obsButtons = new QVBoxLayout;
  btnClearObservations = makeButton(nullptr, QStringLiteral("btnClearObservations"), QStringLiteral("Clear all"));
  btnInsertObservation = makeButton(nullptr, QStringLiteral("btnInsertObservation"), QStringLiteral("Insert observation"));
  btnDeleteObservation = makeButton(nullptr, QStringLiteral("btnDeleteObservation"), QStringLiteral("Delete observation"));
  btnLoad = makeButton(nullptr, QStringLiteral("btnLoad"), QStringLiteral("Load from file..."));
  btnApplyObservations = makeButton(nullptr, QStringLiteral("btnApplyObservations"), QStringLiteral("Apply"));
  for (QPushButton* b : {btnClearObservations, btnInsertObservation, btnDeleteObservation, btnLoad,
                         btnApplyObservations})
    obsButtons->addWidget(b);
  obsButtons->addStretch();
  obsLayout->addLayout(obsButtons);
  PageControl1->addTab(tbshtObservations, QStringLiteral("Observed values"));

  connect(Print1Btn, &QPushButton::clicked, this, &TfrmXDepth::Print1BtnClick);
  connect(CopyChartBtn, &QPushButton::clicked, this, &TfrmXDepth::CopyChartBtnClick);
  connect(SaveBtn, &QPushButton::clicked, this, &TfrmXDepth::SaveBtnClick);
  connect(Run1.ResetBtn, &QPushButton::clicked, this, &TfrmXDepth::Reset1BtnClick);
  connect(Run1.PreviousBtn, &QPushButton::clicked, this, &TfrmXDepth::Previous1BtnClick);
  connect(Run1.NextBtn, &QPushButton::clicked, this, &TfrmXDepth::Next1BtnClick);
  connect(Run1.AnimateBtn, &QPushButton::clicked, this, &TfrmXDepth::Animate1BtnClick);
  connect(Run1.StopBtn, &QPushButton::clicked, this, &TfrmXDepth::Stop1BtnClick);
  connect(Run1.Timer, &QTimer::timeout, this, &TfrmXDepth::Timer1Timer);
  connect(Run2.ResetBtn, &QPushButton::clicked, this, &TfrmXDepth::Reset2BtnClick);
  connect(Run2.PreviousBtn, &QPushButton::clicked, this, &TfrmXDepth::Previous2BtnClick);
  connect(Run2.NextBtn, &QPushButton::clicked, this, &TfrmXDepth::Next2BtnClick);
  connect(Run2.AnimateBtn, &QPushButton::clicked, this, &TfrmXDepth::Animate2BtnClick);
  connect(Run2.StopBtn, &QPushButton::clicked, this, &TfrmXDepth::Stop2BtnClick);
  connect(Run2.Timer, &QTimer::timeout, this, &TfrmXDepth::Timer2Timer);
  connect(btnResetProperties, &QPushButton::clicked, this, &TfrmXDepth::btnResetPropertiesClick);
  connect(btnApplyProperties, &QPushButton::clicked, this, &TfrmXDepth::btnApplyPropertiesClick);
  // The check boxes use clicked, which Qt sends for the user's action but not when code sets the
  // check state. These handlers therefore do not run as a side effect of a programmed change.
  connect(MainTitle.Box, &QCheckBox::clicked, this, &TfrmXDepth::chckbxMainTitleClick);
  connect(XTitle.Box, &QCheckBox::clicked, this, &TfrmXDepth::chckbxXTitleClick);
  connect(YTitle.Box, &QCheckBox::clicked, this, &TfrmXDepth::chckbxYTitleClick);
  connect(XScale.Box, &QCheckBox::clicked, this, &TfrmXDepth::chckbxXScaleClick);
  connect(YScale.Box, &QCheckBox::clicked, this, &TfrmXDepth::chckbxYScaleClick);
  connect(LegendGraph1.Box, &QCheckBox::clicked, this, &TfrmXDepth::chckbxLegendGraph1Click);
  connect(LegendGraph2.Box, &QCheckBox::clicked, this, &TfrmXDepth::chckbxLegendGraph2Click);
  connect(btnClearObservations, &QPushButton::clicked, this, &TfrmXDepth::btnClearObservationsClick);
  connect(btnInsertObservation, &QPushButton::clicked, this, &TfrmXDepth::btnInsertObservationClick);
  connect(btnDeleteObservation, &QPushButton::clicked, this, &TfrmXDepth::btnDeleteObservationClick);
  connect(btnLoad, &QPushButton::clicked, this, &TfrmXDepth::btnLoadClick);
  connect(btnApplyObservations, &QPushButton::clicked, this, &TfrmXDepth::btnApplyObservationsClick);
}

// Builds the same set of controls for either run and returns the pointers by value. The run number
// goes into the object names, so that the two panels can be told apart by name. Nothing is
// connected here; the constructor does that once both panels exist.
TfrmXDepth::TRunPanel TfrmXDepth::newRunPanel(int run, const QString& caption, const QColor& colour) {
  const QString n = QString::number(run);
  TRunPanel p;
  p.Panel = new QGroupBox;
  p.Panel->setObjectName(QStringLiteral("RunPanel") + n);
  p.Panel->setAutoFillBackground(true);
  p.Panel->setPalette(palette());
  auto* grid = new QGridLayout(p.Panel);
  grid->addWidget(new QLabel(caption), 0, 0);
  // The run's name in its colour on a light ground: red or blue on the
  // maroon would hardly be readable.
  p.Title = new QLabel;
  p.Title->setObjectName(QStringLiteral("Title") + n);
  p.Title->setAutoFillBackground(true);
  p.Title->setMargin(2);
  QPalette titleColour = p.Title->palette();
  titleColour.setColor(QPalette::Window, Qt::white);
  titleColour.setColor(QPalette::WindowText, colour);
  p.Title->setPalette(titleColour);
  // The title spans two columns, so that the caption and the title together cover the three
  // columns of the buttons below.
  grid->addWidget(p.Title, 0, 1, 1, 2);
  p.ResetBtn = makeButton(nullptr, QStringLiteral("Reset%1Btn").arg(n), QStringLiteral("Reset"));
  p.PreviousBtn = makeButton(nullptr, QStringLiteral("Previous%1Btn").arg(n), QStringLiteral("Previous"));
  p.NextBtn = makeButton(nullptr, QStringLiteral("Next%1Btn").arg(n), QStringLiteral("Next"));
  grid->addWidget(p.ResetBtn, 1, 0);
  grid->addWidget(p.PreviousBtn, 1, 1);
  grid->addWidget(p.NextBtn, 1, 2);
  auto* delay = new QGroupBox(QStringLiteral("Delay [ms]"));
  auto* delayLayout = new QHBoxLayout(delay);
  p.DelaySpinEdit = new QSpinBox;
  p.DelaySpinEdit->setObjectName(QStringLiteral("Delay%1SpinEdit").arg(n));
  // The delay runs from 10 to 1000 ms in steps of 10. The starting value of 500 ms shows about two
  // profiles a second.
  p.DelaySpinEdit->setRange(10, 1000);
  p.DelaySpinEdit->setSingleStep(10);
  p.DelaySpinEdit->setValue(500);
  // Its arrows in the usual dark, not in the white of the panel's captions.
  QPalette arrows = p.DelaySpinEdit->palette();
  arrows.setColor(QPalette::WindowText, palette().color(QPalette::ButtonText));
  p.DelaySpinEdit->setPalette(arrows);
  delayLayout->addWidget(p.DelaySpinEdit);
  grid->addWidget(delay, 2, 0);
  p.ProfileGauge = new QProgressBar;
  p.ProfileGauge->setObjectName(QStringLiteral("ProfileGauge") + n);
  grid->addWidget(p.ProfileGauge, 2, 1, 1, 2);
  p.AnimateBtn = makeButton(nullptr, QStringLiteral("Animate%1Btn").arg(n), QStringLiteral("FastFW"));
  p.StopBtn = makeButton(nullptr, QStringLiteral("Stop%1Btn").arg(n), QStringLiteral("Stop"));
  // Both stay disabled until there is something to play: resetRun enables the animation when the
  // run has more than one profile, and the animation itself enables Stop.
  p.AnimateBtn->setEnabled(false);
  p.StopBtn->setEnabled(false);
  grid->addWidget(p.AnimateBtn, 3, 1);
  grid->addWidget(p.StopBtn, 3, 2);
  // The timer belongs to the window, not to the panel, and is only created here. Its interval of 0
  // is a resting value that the Animate handlers replace with the chosen delay before they start
  // it.
  p.Timer = new QTimer(this);
  p.Timer->setObjectName(QStringLiteral("Timer") + n);
  p.Timer->setInterval(0);
  return p;
}

// Qt can send this event many times in the life of a window; the guard in FormActivate lets only
// the first one build the chart.
void TfrmXDepth::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Adds up the days of the year slots: two slots with 365 and 366 days give 731 steps. A missing
// reader gives 0, which later leaves the Next and FastFW buttons disabled.
int TfrmXDepth::countProfiles(const TVAPObject* reader) {
  int total = 0;
  if (reader)
    for (int s = 1; s <= std::min(reader->NumYears, MaxYearSlots); ++s) total += reader->NumDays[s];
  return total;
}

// Widens the span that is passed in rather than starting a new one, so calling it for both runs
// yields one common span. A missing reader leaves the span as it is.
void TfrmXDepth::spanProfiles(const TVAPObject* reader, TValueSpan& span) const {
  if (!reader) return;
  const TVAPObject::TProfileValues& values = KindValues(*reader, ProfileKind);
  for (int s = 1; s <= std::min(reader->NumYears, MaxYearSlots); ++s)
    for (int r = 1; r <= std::min(reader->NumDays[s], MaxRecords); ++r)
      for (int c = 1; c <= std::min(reader->NumComp, MaxCompartments); ++c) {
        const double v = values(s, r, c);
        // A NaN or an infinity would spoil the limits of the axis, so such values do not count.
        if (!std::isfinite(v)) continue;
        // The first value sets both ends, so the initial ends never mix in. Values 3, NaN, -2 give
        // first 3 to 3, then no change, then -2 to 3.
        span = span.Known ? TValueSpan{true, std::min(span.Lower, v), std::max(span.Upper, v)} : TValueSpan{true, v, v};
      }
}

// The order matters: the totals must be known before the resets, which enable buttons by them, and
// the value span before the first draw, which fits the axis to it. The flag is set at the start,
// so a second call returns at once and keeps the user's position and settings.
void TfrmXDepth::FormActivate() {
  if (built_) return;
  built_ = true;
  TotalProfiles1 = countProfiles(ProfileReader1);
  TotalProfiles2 = countProfiles(ProfileReader2);
  // Reads through every stored profile, which is done once here so that a step need not repeat it.
  spanProfiles(ProfileReader1, ValueSpan);
  if (CompareRuns) spanProfiles(ProfileReader2, ValueSpan);
  for (const auto& [p, total] : {std::pair{&Run1, TotalProfiles1}, std::pair{&Run2, TotalProfiles2}}) {
    p->Timer->setInterval(0);
    // The gauge runs over the step numbers 1 to total. The lower limit of 1 keeps its end from
    // falling below its start when a run has no profiles.
    p->ProfileGauge->setRange(1, std::max(1, total));
  }
  Run2.Panel->setVisible(CompareRuns);
  Pro1LineSeries1->setVisible(true);
  Pro1LineSeries2->setVisible(CompareRuns);
  // Hiding a graph does not take its entry out of the legend, so the entry is removed separately.
  if (!CompareRuns) Pro1LineSeries2->removeFromLegend();
  btnResetPropertiesClick();
  PageControl1->setCurrentWidget(tbshtGraph);
  Pro1PointSeries1->setVisible(false);
  Pro1PointSeries1->removeFromLegend();
  btnClearObservationsClick();
  SetAxisTitles();
  // This reset already draws both runs. The second run still stands at its default position then
  // and goes to its own starting record with the reset that follows.
  Reset1BtnClick();
  if (CompareRuns) Reset2BtnClick();
}

void TfrmXDepth::SetAxisTitles() {
  // The title element exists only after the properties page has added one, so finding none is the
  // normal case at the first show.
  if (auto* title = Profchart1->findChild<QCPTextElement*>(QStringLiteral("ChartTitle"))) title->setText(QString());
  Profchart1->xAxis2->setLabel(QLatin1String(KindTitles[ProfileKind]));
  Profchart1->xAxis2->setVisible(true);
  Profchart1->yAxis->setLabel(QStringLiteral("Depth (cm)"));
  Profchart1->yAxis->setVisible(true);
  Profchart1->yAxis2->setVisible(false);
  Profchart1->xAxis->setVisible(false);
  Profchart1->legend->setVisible(true);
  Run1.Title->setText(KeyName(KeyFileName1));
  if (CompareRuns) Run2.Title->setText(KeyName(KeyFileName2));
}

// Drawing and stepping --------------------------------------------------

void TfrmXDepth::drawRun(QCPGraph* series, const TRunPanel& p, const TVAPObject* reader, const TStepPosition& pos) {
  // The old points go first, so a position without a profile leaves an empty line and an empty
  // name instead of the previous day. The gauge keeps its value in that case.
  series->data()->clear();
  if (!HoldsProfile(reader, pos)) {
    series->setName(QString());
    return;
  }
  const QDate date = reader->Dates[pos.Slot][pos.Record];
  // The legend entry is the output date, such as "5 Mar 2001". The C locale gives English month
  // names whatever the language of the system.
  series->setName(QString::asprintf("%d %s %d", date.day(),
                                    qPrintable(QLocale::c().monthName(date.month(), QLocale::ShortFormat)),
                                    date.year()));
  // The step, not the record, drives the gauge: the record starts again at 1 in each year slot,
  // while the step keeps counting.
  p.ProfileGauge->setValue(pos.Step);
  const TVAPObject::TProfileValues& values = KindValues(*reader, ProfileKind);
  for (int c = 1; c <= std::min(reader->NumComp, MaxCompartments); ++c)
    series->addData(reader->NodeDepth[c], values(pos.Slot, pos.Record, c));
}

// Redraws both runs even if only one has moved, because they share the axes. The value axis gets
// the span of all profiles and the ends fixed by the user. The replot comes last, since changed
// data shows only after it.
void TfrmXDepth::DrawProfiles() {
  Profchart1->legend->setVisible(true);
  drawRun(Pro1LineSeries1, Run1, ProfileReader1, StepPosition1);
  if (CompareRuns) drawRun(Pro1LineSeries2, Run2, ProfileReader2, StepPosition2);
  FitAxis(Profchart1->xAxis2, XEnds, ValueSpan);
  FitAxis(Profchart1->yAxis, YEnds);
  Profchart1->replot();
}

// Goes back to the first record of the run's range and counts it as step 1. The position must be
// set before DrawProfiles, which reads it. With one profile or none there is nowhere to step, so
// Next and FastFW stay disabled.
void TfrmXDepth::resetRun(const TRunPanel& p, const SeriesRange& range, TStepPosition& pos, int total) {
  pos = {range.FirstSlot, range.FirstRecord, 1};
  p.PreviousBtn->setEnabled(false);
  p.NextBtn->setEnabled(total > 1);
  p.AnimateBtn->setEnabled(total > 1);
  DrawProfiles();
}

// Slot and record find the data, while the step tells where the run ends; all three must move
// together. At the last step, or without a reader, the call changes nothing.
void TfrmXDepth::nextRun(const TRunPanel& p, const TVAPObject* reader, TStepPosition& pos, int total) {
  if (pos.Step >= total || !reader) return;
  ++pos.Record;
  // Carries the record into the next year: with 365 days in slot 1, record 366 becomes slot 2,
  // record 1. A loop is needed because a slot may hold no days; with 0 days in slot 2 it goes on
  // to slot 3. The test on MaxYearSlots comes first and keeps the slot inside the array.
  while (pos.Slot < MaxYearSlots && pos.Record > reader->NumDays[pos.Slot]) {
    ++pos.Slot;
    pos.Record = 1;
  }
  ++pos.Step;
  p.PreviousBtn->setEnabled(true);
  // Next is disabled on the last step. The timer handlers read this state to know when an
  // animation is over.
  p.NextBtn->setEnabled(pos.Step < total);
  p.AnimateBtn->setEnabled(p.NextBtn->isEnabled());
  DrawProfiles();
}

// The counterpart of nextRun, stopping at step 1.
void TfrmXDepth::previousRun(const TRunPanel& p, const TVAPObject* reader, TStepPosition& pos) {
  if (pos.Step <= 1 || !reader) return;
  --pos.Record;
  // Borrows from the year before: slot 2, record 1 becomes record 0 and then the last day of slot
  // 1, for instance 365. A slot without days gives record 0 again, so the loop goes on to the one
  // before it.
  while (pos.Record < 1 && pos.Slot > 1) {
    --pos.Slot;
    pos.Record = reader->NumDays[pos.Slot];
  }
  --pos.Step;
  p.PreviousBtn->setEnabled(pos.Step > 1);
  // After a step back there is at least one later profile, so both forward buttons can be enabled
  // without a test.
  p.NextBtn->setEnabled(true);
  p.AnimateBtn->setEnabled(true);
  DrawProfiles();
}

void TfrmXDepth::Reset1BtnClick() { resetRun(Run1, Range1, StepPosition1, TotalProfiles1); }
void TfrmXDepth::Next1BtnClick() { nextRun(Run1, ProfileReader1, StepPosition1, TotalProfiles1); }
void TfrmXDepth::Previous1BtnClick() { previousRun(Run1, ProfileReader1, StepPosition1); }
void TfrmXDepth::Reset2BtnClick() { resetRun(Run2, Range2, StepPosition2, TotalProfiles2); }
void TfrmXDepth::Next2BtnClick() { nextRun(Run2, ProfileReader2, StepPosition2, TotalProfiles2); }
void TfrmXDepth::Previous2BtnClick() { previousRun(Run2, ProfileReader2, StepPosition2); }

// The delay is read once, at the start; a change of the spin box during the animation counts from
// the next start.
void TfrmXDepth::Animate1BtnClick() {
  Run1.Timer->setInterval(Run1.DelaySpinEdit->value());
  Run1.Timer->start();
  Run1.AnimateBtn->setEnabled(false);
  Run1.StopBtn->setEnabled(true);
}

void TfrmXDepth::Stop1BtnClick() {
  Run1.StopBtn->setEnabled(false);
  // Changing the interval of a running timer restarts it, so the stop must come after it. No
  // timeout can slip in between, as timeouts are delivered by the event loop.
  Run1.Timer->setInterval(0);
  Run1.Timer->stop();
}

// Each timeout acts as a click on Next. With three profiles and a start at step 1, two timeouts
// draw steps 2 and 3, and the third finds Next disabled and stops the timer.
void TfrmXDepth::Timer1Timer() {
  if (Run1.NextBtn->isEnabled())
    Next1BtnClick();
  else
    Stop1BtnClick();
}

// The second run has its own timer and delay, so the two runs can play at the same time and at
// different speeds.
void TfrmXDepth::Animate2BtnClick() {
  Run2.Timer->setInterval(Run2.DelaySpinEdit->value());
  Run2.Timer->start();
  Run2.AnimateBtn->setEnabled(false);
  Run2.StopBtn->setEnabled(true);
}

void TfrmXDepth::Stop2BtnClick() {
  Run2.StopBtn->setEnabled(false);
  Run2.Timer->setInterval(0);
  Run2.Timer->stop();
}

void TfrmXDepth::Timer2Timer() {
  if (Run2.NextBtn->isEnabled())
    Next2BtnClick();
  else
    Stop2BtnClick();
}

// Graph window tools ----------------------------------------------------

void TfrmXDepth::Print1BtnClick() { PrintChart(this, Profchart1, QPageLayout::Portrait); }

void TfrmXDepth::CopyChartBtnClick() { CopyChart(Profchart1, Qt::white); }

// WriteTextExport takes the file name from ExportFileName, so it runs only after a file has been
// chosen.
void TfrmXDepth::SaveBtnClick() {
  if (ChooseExportFile(this, QString(), QString(), ExportFileName)) WriteTextExport();
}

// Writes the profiles that the chart shows at this moment, not the whole run. The columns go in
// pairs of value and depth: 0 and 1 for the first run, 2 and 3 for the second, which are added
// only in a comparison.
void TfrmXDepth::WriteTextExport() {
  std::vector<std::vector<double>> columns(2);
  SurfaceDown(Pro1LineSeries1, columns[0], columns[1]);
  QString header;
  if (CompareRuns) {
    columns.resize(4);
    SurfaceDown(Pro1LineSeries2, columns[2], columns[3]);
    header = QStringLiteral("    X1       ") + QStringLiteral("     Y1     ") + QStringLiteral("       Y2    ") +
             QStringLiteral("       Y2    ");
  } else {
    header = QStringLiteral("    X       ") + QStringLiteral("     Y     ");
  }
  WriteTextColumns(this, ExportFileName, header, columns, int(columns[0].size()));
}

// Resets the option controls only; the chart is not redrawn here. The legend option of the blue
// line makes sense only with a second run, so its box follows CompareRuns.
void TfrmXDepth::btnResetPropertiesClick() {
  for (const TTextOption* o : {&MainTitle, &XTitle, &YTitle, &LegendGraph1, &LegendGraph2}) o->reset();
  for (const TScaleOption* o : {&XScale, &YScale}) o->reset();
  LegendGraph2.Box->setVisible(CompareRuns);
}

void TfrmXDepth::chckbxMainTitleClick() { MainTitle.toggled(); }
void TfrmXDepth::chckbxXTitleClick() { XTitle.toggled(); }
void TfrmXDepth::chckbxYTitleClick() { YTitle.toggled(); }
void TfrmXDepth::chckbxXScaleClick() { XScale.toggled(); }
void TfrmXDepth::chckbxYScaleClick() { YScale.toggled(); }
void TfrmXDepth::chckbxLegendGraph1Click() { LegendGraph1.toggled(); }
void TfrmXDepth::chckbxLegendGraph2Click() { LegendGraph2.toggled(); }

// Applies only the options that are ticked; what belongs to an unticked one stays as it is on the
// chart. If an entry fails, the options handled before it stay applied, the message appears and
// the page stays open for correction.
void TfrmXDepth::btnApplyPropertiesClick() {
  // Each scale is read whole before its axis changes; an empty increment
  // lets the axis choose its steps.
  auto applyScale = [](const TScaleOption& o, QCPAxis* axis, TAxisEnds& ends, const TValueSpan& span) {
    double lower = 0, upper = 0, step = 0;
    const bool hasUpper = EditNumber(o.Max, upper);
    const bool hasLower = EditNumber(o.Min, lower);
    EditNumber(o.Inc, step);
    // Fits the axis with no fixed ends first, so that an end left empty is taken from the
    // automatic range and not from an earlier setting.
    FitAxis(axis, {}, span);
    if (!hasUpper) upper = axis->range().upper;
    if (!hasLower) lower = axis->range().lower;
    SetAxisScale(axis, lower, upper, step);
    // Remembers which ends the user gave, for the fits at later draws. With only a maximum of 50
    // entered, the lower end comes from the fit and the result is false for lower, true for upper.
    ends = {hasLower, hasUpper};
  };
  try {
    if (MainTitle.Box->isChecked()) {
      auto* title = Profchart1->findChild<QCPTextElement*>(QStringLiteral("ChartTitle"));
      if (!title) {
        // The new row moves what the layout already holds down by one and leaves cell 0,0 free for
        // the title.
        Profchart1->plotLayout()->insertRow(0);
        title = new QCPTextElement(Profchart1, QString(), QFont(font().family(), 12));
        // The name is how the title is found again: the next Apply then changes its text instead
        // of inserting a second row.
        title->setObjectName(QStringLiteral("ChartTitle"));
        Profchart1->plotLayout()->addElement(0, 0, title);
      }
      title->setText(MainTitle.Edit->text());
    }
    if (XTitle.Box->isChecked()) Profchart1->xAxis2->setLabel(XTitle.Edit->text());
    if (YTitle.Box->isChecked()) Profchart1->yAxis->setLabel(YTitle.Edit->text());
    if (XScale.Box->isChecked()) applyScale(XScale, Profchart1->xAxis2, XEnds, ValueSpan);
    if (YScale.Box->isChecked()) applyScale(YScale, Profchart1->yAxis, YEnds, {});
    if (LegendGraph1.Box->isChecked()) Pro1LineSeries1->setName(LegendGraph1.Edit->text());
    if (LegendGraph2.Box->isChecked()) Pro1LineSeries2->setName(LegendGraph2.Edit->text());
  } catch (const std::exception& e) {
    // Shows the options that were applied before the failing one, so that the chart matches its
    // state.
    Profchart1->replot();
    errorBox(this, QString::fromStdString(e.what()));
    return;
  }
  Profchart1->replot();
  PageControl1->setCurrentWidget(tbshtGraph);
}

// These three work on the grid alone; the points on the chart change only with the next Apply.
void TfrmXDepth::btnClearObservationsClick() { ClearObservations(strngrdObservations, ObservationHeadings); }
void TfrmXDepth::btnInsertObservationClick() { InsertObservation(strngrdObservations); }
void TfrmXDepth::btnDeleteObservationClick() { DeleteObservation(strngrdObservations); }

void TfrmXDepth::btnLoadClick() {
  // Qt does not support exceptions that leave a slot, so the failure must be caught here and
  // turned into a message.
  try {
    LoadObservations(this, strngrdObservations, 2);
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
  }
}

void TfrmXDepth::btnApplyObservationsClick() {
  // The points are gathered first, so that a cell that is no number leaves
  // the chart as it was.
  QVector<double> depths, values;
  try {
    for (int row = 1; row <= ObservationRows; ++row) {
      const QString depth = Cells(strngrdObservations, 0, row).trimmed();
      const QString value = Cells(strngrdObservations, 1, row).trimmed();
      // Blank rows may stand anywhere between filled ones. A row with only one cell filled is not
      // skipped: both of its cells go through StrToFloat.
      if (depth.isEmpty() && value.isEmpty()) continue;
      depths << StrToFloat(depth);
      values << StrToFloat(value);
    }
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
    return;
  }
  // The new points replace those of an earlier Apply. The rows may be in any order, because the
  // graph sorts them by depth.
  Pro1PointSeries1->data()->clear();
  Pro1PointSeries1->addData(depths, values);
  Pro1PointSeries1->setVisible(true);
  // Brings back the legend entry that FormActivate removed. Repeating it does no harm, as a graph
  // already in the legend is not added twice.
  Pro1PointSeries1->addToLegend();
  FitAxis(Profchart1->xAxis2, XEnds, ValueSpan);
  FitAxis(Profchart1->yAxis, YEnds);
  Profchart1->replot();
  PageControl1->setCurrentWidget(tbshtGraph);
}

}  // namespace vadogui
