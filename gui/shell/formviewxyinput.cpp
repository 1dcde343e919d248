#include "shell/formviewxyinput.h"

#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <qcustomplot.h>

#include "viewers/graphtools.h"

namespace vadogui {

namespace {

// Labels in the form "#,##0.####": thousands separated by ",", up to four
// decimals without trailing zeros.
QString groupedNumber(double value) {
  QString s = QString::number(value, 'f', 4);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  const int sign = s.startsWith(QLatin1Char('-')) ? 1 : 0;
  int point = static_cast<int>(s.indexOf(QLatin1Char('.')));
  if (point < 0) point = static_cast<int>(s.size());
  for (int i = point - 3; i > sign; i -= 3) s.insert(i, QLatin1Char(','));
  return s;
}

template <class Base>
class GroupedTicker : public Base {
 protected:
  QString getTickLabel(double tick, const QLocale&, QChar, int) override { return groupedNumber(tick); }
};

struct Bounds {
  double lower;
  double upper;
};

// Fixes an axis's range; reversed bounds are shown from the smaller to the
// larger, and bounds that coincide (a single point) get half a unit on
// either side.
void setAxisRange(QCPAxis* axis, double lower, double upper) {
  if (lower > upper) std::swap(lower, upper);
  if (upper - lower < 1e-12) {
    lower -= 0.5;
    upper += 0.5;
  }
  axis->setRange(lower, upper);
}

// The label step is the smallest one used: where labels that far apart
// would stand closer than spacing pixels on the axis's length, a multiple
// of the step is taken (a step of 0.1 over 366 days would otherwise print
// thousands of labels over one another).
void setTickStep(QCPAxis* axis, double step, int length, int spacing) {
  if (step > 0) {
    auto ticker = QSharedPointer<GroupedTicker<QCPAxisTickerFixed>>::create();
    ticker->setTickStep(step);
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    // The chosen multiple is rounded to a readable one, which may give up
    // to half as many labels again as asked for.
    ticker->setTickCount(std::max(2, length * 2 / (spacing * 3)));
    axis->setTicker(ticker);
  } else {
    axis->setTicker(QSharedPointer<GroupedTicker<QCPAxisTicker>>::create());
  }
}

}  // namespace

TfrmViewXYInput::TfrmViewXYInput(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmViewXYInput"));
  setWindowTitle(QStringLiteral("Visual representation of x-y-function"));
  resize(663, 475);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(10);
  setFont(f);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Chart1 = new QCustomPlot(this);
  Chart1->setObjectName(QStringLiteral("Chart1"));
  layout->addWidget(Chart1);

  QFont titleFont(QStringLiteral("Arial"));
  titleFont.setPixelSize(13);
  Chart1->plotLayout()->insertRow(0);
  auto* title = new QCPTextElement(Chart1, QString(), titleFont);
  title->setObjectName(QStringLiteral("ChartTitle"));
  title->setTextColor(Qt::blue);
  Chart1->plotLayout()->addElement(0, 0, title);

  Chart1->legend->setVisible(false);
  Chart1->yAxis->setBasePen(Qt::NoPen);

  lineseries1 = Chart1->addGraph();
  lineseries1->setObjectName(QStringLiteral("lineseries1"));
  lineseries1->setName(QStringLiteral("lineseries1"));
  lineseries1->setPen(QPen(Qt::red));
}

void TfrmViewXYInput::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TfrmViewXYInput::FormActivate() {
  // The graph keeps its points ordered by x, whatever order they come in.
  lineseries1->data()->clear();
  const int n = std::clamp(XYData.NumPoints, 0, 366);
  for (int i = 1; i <= n; ++i) lineseries1->addData(XYData.X[i], XYData.Y[i]);
  MarkLonePoints(lineseries1);

  static_cast<QCPTextElement*>(Chart1->plotLayout()->element(0, 0))->setText(ChartTitle);
  Chart1->xAxis->setLabel(XTitle);
  Chart1->yAxis->setLabel(YTitle);

  // The ranges the chart chooses: those of the points with a margin beyond
  // them, so that no point lies on the frame.
  Bounds x{0, 1};
  Bounds y{0, 1};
  if (n > 0) {
    const auto [xLo, xHi] = std::minmax_element(XYData.X.begin() + 1, XYData.X.begin() + 1 + n);
    const auto [yLo, yHi] = std::minmax_element(XYData.Y.begin() + 1, XYData.Y.begin() + 1 + n);
    x = {*xLo, *xHi};
    y = {*yLo, *yHi};
  }
  const double xMargin = AxisMargin(x.lower, x.upper), yMargin = AxisMargin(y.lower, y.upper);

  double yUpper = y.upper + yMargin;
  if (!YMaxAuto)
    yUpper = YMax;
  else if (YMargin > 0)
    yUpper = y.upper + YMargin;
  // The room of the axes: the chart less its title, axis captions and labels.
  const int height = std::max(Chart1->height(), 475) - 110;
  const int width = std::max(Chart1->width(), 663) - 110;
  setAxisRange(Chart1->yAxis, YMinAuto ? y.lower - yMargin : YMin, yUpper);
  setTickStep(Chart1->yAxis, YIncrement, height, 30);

  setAxisRange(Chart1->xAxis, XMinAuto ? x.lower - xMargin : XMin, XMaxAuto ? x.upper + xMargin : XMax);
  setTickStep(Chart1->xAxis, XIncrement, width, 50);

  Chart1->replot();
}

}  // namespace vadogui
