/*
 * Draws two charts for one soil layer: log |h| against water content, and log K against log |h|.
 * The caller fills the public fields first, either the parameters or the table rows. Showing or
 * activating the window runs FormActivate, which rebuilds Points from those fields, by
 * SampleCurves or CopyTablePoints, and then refills both charts from Points. The print buttons
 * pass one chart each to PrintChart.
 */
#include "soileditors/formsoilgraphs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <qcustomplot.h>

#include "shell/guiutil.h"
#include "soileditors/soilseries.h"
#include "viewers/graphtools.h"

namespace vadogui {

namespace {

constexpr int MaxPoints = 99;

QCustomPlot* makeChart(QWidget* parent, const char* name, const QString& title, const QString& xCaption,
                       const QString& yCaption) {
  auto* chart = new QCustomPlot(parent);
  chart->setObjectName(QLatin1String(name));
  // The axis rect of a new QCustomPlot sits in row 0; the inserted row moves it down to row 1 and
  // frees the place for the title.
  chart->plotLayout()->insertRow(0);
  chart->plotLayout()->addElement(0, 0, new QCPTextElement(chart, title));
  chart->xAxis->setLabel(xCaption);
  chart->yAxis->setLabel(yCaption);
  chart->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignHCenter);
  // The order of the two addGraph calls fixes the indices FormActivate uses: wetting is graph(0),
  // drying is graph(1).
  QCPGraph* wetting = chart->addGraph();
  wetting->setName(QStringLiteral("Wetting curve"));
  wetting->setPen(QPen(Qt::red, 1, Qt::SolidLine));
  QCPGraph* drying = chart->addGraph();
  drying->setName(QStringLiteral("Drying curve"));
  drying->setPen(QPen(Qt::blue, 1, Qt::DotLine));
  return chart;
}

}  // namespace

TfrmSoilGraphs::TfrmSoilGraphs(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSoilGraphs"));
  setWindowTitle(QStringLiteral("Soil hydraulic characteristics"));
  setFont(VadoIOObject.Font);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  PRNLEFTBTN = new QPushButton(QStringLiteral("Print soil moisture retention curve"), this);
  PRNLEFTBTN->setObjectName(QStringLiteral("PRNLEFTBTN"));
  PRNRightBTN = new QPushButton(QStringLiteral("Print hydraulic conductivity curve"), this);
  PRNRightBTN->setObjectName(QStringLiteral("PRNRightBTN"));
  top->addWidget(PRNLEFTBTN);
  top->addWidget(PRNRightBTN);
  top->addStretch();
  layout->addLayout(top);

  // Side by side, each half of the width.
  auto* charts = new QHBoxLayout;
  Water_Retention = makeChart(this, "Water_Retention", QStringLiteral("Soil moisture retention"),
                              QStringLiteral("Theta (cm3/cm3)"), QStringLiteral("log |h|"));
  auto ticker = QSharedPointer<QCPAxisTickerFixed>::create();
  ticker->setTickStep(0.2);
  Water_Retention->xAxis->setTicker(ticker);
  H_conductivity = makeChart(this, "H_conductivity", QStringLiteral("Hydraulic conductivity"),
                             QStringLiteral("log |h|"), QStringLiteral("Log K (cm/d)"));
  charts->addWidget(Water_Retention, 1);
  charts->addWidget(H_conductivity, 1);
  layout->addLayout(charts, 1);
  resize(900, 500);

  connect(PRNLEFTBTN, &QPushButton::clicked, this, &TfrmSoilGraphs::PRNLEFTBTNClick);
  connect(PRNRightBTN, &QPushButton::clicked, this, &TfrmSoilGraphs::PRNRightBTNClick);
}

// The fields go into VGParameters by position, so their order must follow that struct. The alpha
// handed over separately is what tells the wetting head from the drying head.
double TfrmSoilGraphs::CalcHead(double theta, bool wetting) const {
  const VGParameters p{ThetaR, ThetaS, Ksat, AlphaDry, L, N};
  return VGHead(p, theta, wetting ? AlphaWet : AlphaDry);
}

double TfrmSoilGraphs::CalcConductivity(double theta) const {
  const VGParameters p{ThetaR, ThetaS, Ksat, AlphaDry, L, N};
  return VGConductivity(p, theta, false);
}

void TfrmSoilGraphs::SampleCurves() {
  Points.clear();
  double theta = ThetaS + 0.01;
  bool stop = false;
  // Steps down from ThetaS by 0.01 and ends before coming within 0.001 of ThetaR, a margin that
  // also absorbs rounding. With ThetaR 0.01 and ThetaS 0.43 the points run 0.43, 0.42, ... 0.02,
  // 42 in all unless a low conductivity ends them sooner.
  while (theta - 0.01 > ThetaR + 0.001 && static_cast<int>(Points.size()) < MaxPoints && !stop) {
    theta -= 0.01;
    Point p{theta, CalcHead(theta, false), 0.0, CalcConductivity(theta)};
    if (Hysteresis) p.headWet = CalcHead(theta, true);
    Points.push_back(p);
    // Tested after the push, so the first point below 1e-9 is still kept.
    if (p.conductivity < 1.0e-9) stop = true;
  }
}

void TfrmSoilGraphs::CopyTablePoints() {
  Points.clear();
  for (const TableRow& row : Table) {
    if (static_cast<int>(Points.size()) == MaxPoints) break;
    // Heads above -1 are drawn as -1, so that log |h| does not go below 0. The same head fills
    // both members, as a table has no wetting branch.
    const double head = row.head >= -1.0 ? -1.0 : row.head;
    Points.push_back({row.theta, head, head, row.conductivity});
  }
}

void TfrmSoilGraphs::FormActivate() {
  if (Analytical) {
    SampleCurves();
  } else {
    CopyTablePoints();
  }
  for (QCustomPlot* chart : {Water_Retention, H_conductivity}) {
    chart->graph(0)->data()->clear();
    chart->graph(1)->data()->clear();
  }
  const bool wettingShown = Analytical && Hysteresis;
  Water_Retention->legend->setVisible(wettingShown);
  H_conductivity->legend->setVisible(wettingShown);

  // A head of 0 has no logarithm and is mapped to 0; -100 gives 2.
  auto pF = [](double head) { return std::fabs(head) < 1.0e-25 ? 0.0 : std::log10(std::fabs(head)); };
  for (const Point& p : Points) {
    // A conductivity of 0 or below (or a head without a finite logarithm)
    // has no place on a logarithmic axis: such a point is left out.
    const double logK = std::log10(p.conductivity);
    const double dry = pF(p.headDry);
    // Without hysteresis SampleCurves leaves headWet at 0, so the drying value is used instead and
    // the two lines coincide.
    const double wet = wettingShown ? pF(p.headWet) : dry;
    if (std::isfinite(dry)) Water_Retention->graph(1)->addData(p.theta, dry);
    if (std::isfinite(wet)) Water_Retention->graph(0)->addData(p.theta, wet);
    if (std::isfinite(logK)) {
      if (std::isfinite(dry)) H_conductivity->graph(1)->addData(dry, logK);
      if (std::isfinite(wet)) H_conductivity->graph(0)->addData(wet, logK);
    }
  }
  // Automatic axes with a margin, so the curves' ends stand clear of the frame.
  for (QCustomPlot* chart : {Water_Retention, H_conductivity}) {
    FitAxis(chart->xAxis, {});
    FitAxis(chart->yAxis, {});
    chart->replot();
  }
}

void TfrmSoilGraphs::PRNLEFTBTNClick() { PrintChart(this, Water_Retention, QPageLayout::Portrait); }

void TfrmSoilGraphs::PRNRightBTNClick() { PrintChart(this, H_conductivity, QPageLayout::Portrait); }

void TfrmSoilGraphs::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TfrmSoilGraphs::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // ActivationChange also arrives when the window stops being the active one; the isActiveWindow
  // test drops that case.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

}  // namespace vadogui
