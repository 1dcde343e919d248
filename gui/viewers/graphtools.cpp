/*
 * Helpers for chart windows that work on the chart, grid or edits handed in and keep no state
 * between calls. Both print functions go through ChoosePrinter and fit the picture to the
 * paintable page with its proportions kept. Axis scaling has two routes: SetAxisScale applies
 * given limits, while FitAxis derives the automatic ends from the visible plottables plus the room
 * AxisMargin gives. The option structs merely point at widgets that the Add functions create in a
 * grid layout. The observation functions keep grid row 0 for headings, so inserting, deleting and
 * loading start at row 1.
 */
#include "viewers/graphtools.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableWidget>
#include <algorithm>
#include <qcustomplot.h>

#include "shell/dialogs.h"
#include "shell/editorform.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"

namespace vadogui {

namespace {
const QDate DayZero(1899, 12, 30);
}

// The result is a whole number; an invalid date counts as day 0, because daysTo then returns 0.
double DateToDays(const QDate& date) { return double(DayZero.daysTo(date)); }

QDate DaysToDate(double days) { return DayZero.addDays(qint64(std::floor(days))); }

bool ChoosePrinter(QWidget* parent, QPrinter& printer, QPageLayout::Orientation orientation) {
  printer.setPageOrientation(orientation);
  // The || stops at an existing default printer, so the dialog opens just when there is none; by
  // then the printer already has its orientation.
  return !QPrinterInfo::defaultPrinter().isNull() || dialogs().printDialog(parent, printer);
}

void PrintChart(QWidget* parent, QCustomPlot* chart, QPageLayout::Orientation orientation) {
  // A printer object of this print alone: the orientation set for it leaves
  // the system's printer settings as they were.
  QPrinter printer(QPrinter::HighResolution);
  if (!ChoosePrinter(parent, printer, orientation)) return;
  QCPPainter painter;
  if (painter.begin(&printer)) {
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The smaller ratio keeps the whole chart on the page: a chart of 800 x 600 on a page of 6000
    // x 9000 has ratios 7.5 and 15, so it is printed at 7.5 as 6000 x 4500.
    const double scale = std::min(page.width() / double(chart->width()), page.height() / double(chart->height()));
    painter.setMode(QCPPainter::pmVectorized);
    // setMode adds a flag to those already set, so vector output stays on; without caching, labels
    // are drawn as text and not as stored pixmaps.
    painter.setMode(QCPPainter::pmNoCaching);
    painter.scale(scale, scale);
    // The size passed is the chart's own in pixels; the painter's scale enlarges it to the page,
    // fonts and line widths included.
    chart->toPainter(&painter, chart->width(), chart->height());
    painter.end();
  } else {
    errorBox(parent, QStringLiteral("The chart could not be printed."));
  }
}

void PrintImage(QWidget* parent, const QImage& image, QPageLayout::Orientation orientation) {
  QPrinter printer(QPrinter::HighResolution);
  if (!ChoosePrinter(parent, printer, orientation)) return;
  // Declared after the printer and so destroyed before it, which ends the print job on leaving the
  // function while the printer still exists.
  QPainter painter;
  if (!painter.begin(&printer)) {
    errorBox(parent, QStringLiteral("The chart could not be printed."));
    return;
  }
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // The image is fitted at the top left of the page: 800 x 400 on a page of 4000 x 4000 becomes
  // 4000 x 2000.
  painter.drawImage(QRect(QPoint(0, 0), image.size().scaled(page.size(), Qt::KeepAspectRatio)), image);
}

void CopyChart(QCustomPlot* chart, const QColor& ownColour) {
  const QColor parentColour =
      chart->parentWidget() ? chart->parentWidget()->palette().color(QPalette::Window) : QColor(Qt::white);
  // The pixmap is rendered with the background in force at that moment, so the colour must change
  // before toPixmap and change back after it. The former colour is not read from the chart; the
  // caller has to pass the right one.
  chart->setBackground(parentColour);
  QApplication::clipboard()->setPixmap(chart->toPixmap());
  chart->setBackground(ownColour);
}

bool ChooseExportFile(QWidget* parent, const QString& filter, const QString& defaultExtension,
                      QString& exportFileName) {
  const QString name = dialogs().saveFileName(parent, filter, exportFileName, defaultExtension);
  if (name.isEmpty()) return false;
  // Stored before the overwrite question, so after a refusal the caller's name is still the new
  // choice and pre-fills the next dialog.
  exportFileName = name;
  if (QFileInfo::exists(name)) {
    const Answer a = dialogs().message(parent, BoxKind::Information, QStringLiteral("Is it O.K to overwrite the file?"),
                                       BoxButtons::OkCancel);
    if (a != Answer::Ok && a != Answer::Yes) return false;
  }
  return true;
}

void WriteTextColumns(QWidget* parent, const QString& fileName, const QString& header,
                      const std::vector<std::vector<double>>& columns, int lines) {
  // The whole text is built in memory before the file is touched. Characters outside Latin-1
  // cannot be kept in it.
  QByteArray text = header.toLatin1() + '\n';
  for (int i = 0; i < lines; ++i) {
    QString line;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) line += QLatin1Char(' ');
      line += std::size_t(i) < columns[c].size() ? QString::asprintf("%11.4f", columns[c][std::size_t(i)])
                                                 : QString(11, QLatin1Char(' '));
    }
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    text += line.toLatin1() + '\n';
  }
  // A failed save ends here in a message; the caller gets no result that tells it apart from a
  // successful one.
  try {
    SaveFileWhole(fileName, text);
  } catch (const std::exception& e) {
    errorBox(parent, QString::fromStdString(e.what()));
  }
}

void TTextOption::toggled() const {
  Edit->setVisible(Box->isChecked());
  if (Box->isChecked()) Edit->setFocus();
}

void TTextOption::reset() const {
  Box->setChecked(false);
  // Hidden directly, because setChecked emits no signal when the box was already unticked.
  Edit->setVisible(false);
  Edit->clear();
}

void TScaleOption::toggled() const {
  const bool on = Box->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(MinLabel), static_cast<QWidget*>(IncLabel),
                     static_cast<QWidget*>(MaxLabel), static_cast<QWidget*>(Min), static_cast<QWidget*>(Inc),
                     static_cast<QWidget*>(Max)})
    w->setVisible(on);
  if (on) Min->setFocus();
}

void TScaleOption::reset() const {
  Box->setChecked(false);
  // Called directly so that the labels and edits are hidden even if the box was unticked before
  // and its signal stays out.
  toggled();
  Min->clear();
  Inc->clear();
  Max->clear();
}

// Creates the widgets without a parent; the layout gives them the parent it is installed on. No
// signal is connected here, so the caller must route the box's toggling to toggled().
TTextOption AddTextOption(QGridLayout* grid, int row, const char* boxName, const QString& caption,
                          const char* editName) {
  TTextOption o;
  o.Box = new QCheckBox(caption);
  o.Box->setObjectName(QLatin1String(boxName));
  o.Edit = new QLineEdit;
  o.Edit->setObjectName(QLatin1String(editName));
  grid->addWidget(o.Box, row, 0);
  // Spans columns 1 to 6, the width of the three label and edit pairs of a scale option in the
  // same grid.
  grid->addWidget(o.Edit, row, 1, 1, 6);
  return o;
}

TScaleOption AddScaleOption(QGridLayout* grid, int row, const char* boxName, const QString& caption,
                            const QString& prefix) {
  TScaleOption o;
  o.Box = new QCheckBox(caption);
  o.Box->setObjectName(QLatin1String(boxName));
  grid->addWidget(o.Box, row, 0);
  int col = 1;
  // Takes the struct's pointers by reference to fill them, and moves col on by two, so the pairs
  // land in columns 1-2, 3-4 and 5-6.
  auto add = [&](QLabel*& label, QLineEdit*& edit, const QString& text, const QString& name) {
    label = new QLabel(text);
    label->setObjectName(prefix + name + QStringLiteral("Label"));
    edit = new QLineEdit;
    edit->setObjectName(prefix + name + QStringLiteral("Edit"));
    grid->addWidget(label, row, col++);
    grid->addWidget(edit, row, col++);
  };
  add(o.MinLabel, o.Min, QStringLiteral("Minimum"), QStringLiteral("Min"));
  add(o.IncLabel, o.Inc, QStringLiteral("Increment"), QStringLiteral("Inc"));
  add(o.MaxLabel, o.Max, QStringLiteral("Maximum"), QStringLiteral("Max"));
  return o;
}

bool EditNumber(const QLineEdit* edit, double& value) {
  const QString text = edit->text().trimmed();
  // On an empty edit value keeps what the caller put in it, so a default set beforehand survives.
  if (text.isEmpty()) return false;
  value = StrToFloat(text);
  return true;
}

void SetAxisScale(QCPAxis* axis, double lower, double upper, double step) {
  axis->setRange(lower, upper);
  auto fixed = qSharedPointerDynamicCast<QCPAxisTickerFixed>(axis->ticker());
  if (step > 0) {
    if (!fixed) {
      fixed.reset(new QCPAxisTickerFixed);
      axis->setTicker(fixed);
    }
    // A range of 0 to 5000 with step 1 gets step 5. The strategy ssNone then makes the ticker use
    // the step exactly as given.
    fixed->setTickStep(std::max(step, std::abs(upper - lower) / 1000));
    fixed->setScaleStrategy(QCPAxisTickerFixed::ssNone);
  } else if (fixed) {
    const QCPAxisTicker& ticker = *fixed;
    // Compares the exact type: a ticker class derived from QCPAxisTickerFixed also passes the cast
    // above, but must not be replaced by a plain one.
    if (typeid(ticker) == typeid(QCPAxisTickerFixed))
      axis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
  }
}

double AxisMargin(double lower, double upper, double least) {
  const double span = upper - lower;
  // Examples: 0..40 gives 2; 0..10 with least 1 gives 1, not 0.5; a lone 8 gives 0.4. A margin
  // above zero keeps a single value from making an empty range.
  if (span > 0 || least > 0) return std::max(span / 20, least);
  const double size = std::max(std::abs(lower), std::abs(upper));
  return size > 0 ? size / 20 : 1;
}

void FitAxis(QCPAxis* axis, const TAxisEnds& ends, const TValueSpan& span, double least) {
  // The range of the visible series on this axis, as the axis would rescale.
  bool any = false;
  QCPRange data;
  auto add = [&](const QCPRange& r) {
    // The first range replaces data instead of joining it, as the default 0..0 would pull zero
    // into the axis.
    data = any ? QCPRange(std::min(data.lower, r.lower), std::max(data.upper, r.upper)) : r;
    any = true;
  };
  for (QCPAbstractPlottable* p : axis->plottables()) {
    if (!p->realVisibility()) continue;
    bool found = false;
    // The axis may carry a series' keys or its values, so the matching range is asked for.
    const QCPRange r = p->keyAxis() == axis ? p->getKeyRange(found) : p->getValueRange(found);
    if (found) add(r);
  }
  if (span.Known) add(QCPRange(span.Lower, span.Upper));
  if (!any) return;
  const double margin = AxisMargin(data.lower, data.upper, least);
  const QCPRange before = axis->range();
  QCPRange range(data.lower - margin, data.upper + margin);
  if (ends.FixedLower) range.lower = before.lower;
  if (ends.FixedUpper) range.upper = before.upper;
  // A fixed end beyond the series' other end: the axis keeps its scale.
  axis->setRange(range.lower < range.upper ? range : before);
}

void MarkLonePoints(QCPGraph* series) {
  // Judged by the points and pen colour at the time of the call, so call it again after changing
  // either.
  series->setScatterStyle(series->dataCount() < 2
                              ? QCPScatterStyle(QCPScatterStyle::ssDisc, series->pen().color(), 6)
                              : QCPScatterStyle(QCPScatterStyle::ssNone));
}

void LegendRow(QCustomPlot* chart, bool above) {
  // take releases the legend from the inset layout without deleting it, so that the new row can
  // hold it.
  chart->axisRect()->insetLayout()->take(chart->legend);
  QCPLayoutGrid* layout = chart->plotLayout();
  const int index = above ? 0 : layout->rowCount();
  if (above) layout->insertRow(0);
  auto* row = new QCPLayoutGrid;
  layout->addElement(index, 0, row);
  // The row takes the legend's height, the axes the rest; its margins keep
  // the legend's frame whole.
  layout->setRowStretchFactor(index, 0.001);
  row->setMargins(QMargins(5, 5, 5, 5));
  row->addElement(0, 0, chart->legend);
  chart->legend->setFillOrder(QCPLegend::foColumnsFirst);
}

QTableWidget* NewObservationGrid(QWidget* parent, const QStringList& headings, const QList<int>& widths) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(QStringLiteral("strngrdObservations"));
  grid->setColumnCount(int(headings.size()));
  // The extra row is for the headings. Rows and columns must exist before ClearObservations, which
  // walks over the grid's own counts.
  SetRowCount(grid, ObservationRows + 1);
  // Each column at least as wide as its heading.
  for (int c = 0; c < widths.size(); ++c)
    grid->setColumnWidth(c, std::max(widths[c], grid->fontMetrics().horizontalAdvance(headings.value(c)) + 12));
  ClearObservations(grid, headings);
  return grid;
}

void ClearObservations(QTableWidget* grid, const QStringList& headings) {
  for (int c = 0; c < grid->columnCount(); ++c) {
    SetCells(grid, c, 0, headings.value(c));
    for (int r = 1; r < RowCount(grid); ++r) SetCells(grid, c, r, QString());
  }
}

void InsertObservation(QTableWidget* grid) {
  // A current cell in the heading row acts on row 1, so the headings are not moved.
  const int current = std::max(1, CurrentRow(grid));
  // Copies from the bottom up, so a row is read before it is overwritten; from the top down, the
  // current row would spread to the end.
  for (int r = RowCount(grid) - 1; r > current; --r)
    for (int c = 0; c < grid->columnCount(); ++c) SetCells(grid, c, r, Cells(grid, c, r - 1));
  for (int c = 0; c < grid->columnCount(); ++c) SetCells(grid, c, current, QString());
}

void DeleteObservation(QTableWidget* grid) {
  const int current = std::max(1, CurrentRow(grid));
  // Runs from the top down, the reverse of inserting, because here a row is read before its own
  // turn to be overwritten.
  for (int r = current; r < RowCount(grid) - 1; ++r)
    for (int c = 0; c < grid->columnCount(); ++c) SetCells(grid, c, r, Cells(grid, c, r + 1));
  for (int c = 0; c < grid->columnCount(); ++c) SetCells(grid, c, RowCount(grid) - 1, QString());
}

void LoadObservations(QWidget* parent, QTableWidget* grid, int words) {
  const QString name = dialogs().openFileName(parent, QStringLiteral("All files (*.*)|*.*"), QString());
  if (name.isEmpty()) return;
  if (!QFileInfo(name).isFile()) {
    errorBox(parent, QStringLiteral(" File does not exist"));
    return;
  }
  TextFile f(name);
  int row = 1;
  // The grid is not cleared first: rows below the last one loaded keep their content.
  while (!f.eof()) {
    const QString line = f.readLine();
    bool blank, comment, note;
    AnaLin(line, blank, comment, note);
    if (blank || comment) continue;
    int count = 0;
    QStringList items;
    // Lines beyond the last grid row are still split, so a wrong number of words in them is
    // reported too.
    ExtDat(QStringLiteral("Observations"), words, line, count, items, 1);
    if (row <= ObservationRows)
      for (int c = 0; c < words; ++c) SetCells(grid, c, row, items[c]);
    ++row;
  }
}

}  // namespace vadogui
