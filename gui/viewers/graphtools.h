#pragma once
// What the x-y and the depth-profile windows share: printing and copying the
// chart, the text export of the drawn series, the edits of the "Graph
// properties" page and the observation grid of the "Observed values" page.
#include <QDate>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <vector>

class QCheckBox;
class QColor;
class QImage;
class QCPAxis;
class QCPGraph;
class QCustomPlot;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPrinter;
class QTableWidget;
class QWidget;

namespace vadogui {

// Dates on the charts and in the text export are day counts since
// 30 December 1899 (1 January 1998 is 35796).
double DateToDays(const QDate& date);
QDate DaysToDate(double days);

// Readies printer for one print in the given orientation: the system's
// default printer when it has one, without a dialog; otherwise the print
// dialog, whose print-to-file target writes a PDF without any printer. False
// when that dialog is cancelled.
bool ChoosePrinter(QWidget* parent, QPrinter& printer, QPageLayout::Orientation orientation);
// Prints the chart, scaled to the page, on the printer ChoosePrinter gives.
// A printer that cannot be printed on is reported.
void PrintChart(QWidget* parent, QCustomPlot* chart, QPageLayout::Orientation orientation);
// Prints image, scaled to the page, on the printer ChoosePrinter gives.
// A printer that cannot be printed on is reported.
void PrintImage(QWidget* parent, const QImage& image, QPageLayout::Orientation orientation);
// Copies the chart to the clipboard as a bitmap, drawn on its parent's
// colour; the chart then gets its own colour back.
void CopyChart(QCustomPlot* chart, const QColor& ownColour);

// "Save as Text": the save dialog pre-filled with exportFileName, then, for an
// existing file, "Is it O.K to overwrite the file?". True when the file is to
// be written; exportFileName then holds the chosen name.
bool ChooseExportFile(QWidget* parent, const QString& filter, const QString& defaultExtension,
                      QString& exportFileName);
// Writes the header line and one line per row: every value "%11.4f", values
// separated by one blank. Line i takes element i of every column; a column
// without element i leaves its field blank, and a line ends at its last value.
// Shows an error box when the file cannot be written.
void WriteTextColumns(QWidget* parent, const QString& fileName, const QString& header,
                      const std::vector<std::vector<double>>& columns, int lines);

// A box of the properties page with its edit: ticking shows and focuses the
// edit, unticking hides it.
struct TTextOption {
  QCheckBox* Box = nullptr;
  QLineEdit* Edit = nullptr;
  void toggled() const;
  void reset() const;
};
// A scale box with its "Minimum", "Increment" and "Maximum" edits and labels.
struct TScaleOption {
  QCheckBox* Box = nullptr;
  QLabel* MinLabel = nullptr;
  QLabel* IncLabel = nullptr;
  QLabel* MaxLabel = nullptr;
  QLineEdit* Min = nullptr;
  QLineEdit* Inc = nullptr;
  QLineEdit* Max = nullptr;
  void toggled() const;
  void reset() const;
};
// Adds a text option to the grid at row; names: the box and edit objectNames.
TTextOption AddTextOption(QGridLayout* grid, int row, const char* boxName, const QString& caption,
                          const char* editName);
// Adds a scale option; prefix names the edits (prefix + "MinEdit", ...).
TScaleOption AddScaleOption(QGridLayout* grid, int row, const char* boxName, const QString& caption,
                            const QString& prefix);

// The number typed in an edit: false when it is empty; text that is no
// number throws ConvertError.
bool EditNumber(const QLineEdit* edit, double& value);
// Fixes an axis at lower..upper with a tick every step. A step of 0 or less
// lets the axis choose its steps (a date axis keeps its own); a step that
// would give more than 1000 ticks is widened to 1/1000 of the range.
void SetAxisScale(QCPAxis* axis, double lower, double upper, double step);
// The ends of an axis that "Axis - scale" fixed; the other ends stay
// automatic and follow the series as they are drawn again or observations
// are added.
struct TAxisEnds {
  bool FixedLower = false;
  bool FixedUpper = false;
};
// Values an axis is to hold besides those drawn now (all the profiles an
// animation will show); none when not Known.
struct TValueSpan {
  bool Known = false;
  double Lower = 0;
  double Upper = 0;
};
// The room an automatic axis leaves beyond each end of data that spans
// lower..upper, so that the largest and smallest values stand clear of the
// frame: a twentieth of the span, and at least `least` (a day on a date
// axis); for a single value without a least room a twentieth of its size (1
// for 0).
double AxisMargin(double lower, double upper, double least = 0);
// Fits the automatic ends of axis to its visible series and span, with the
// margin beyond them; fixed ends stay. An axis without data keeps its range.
void FitAxis(QCPAxis* axis, const TAxisEnds& ends, const TValueSpan& span = {}, double least = 0);
// Point marks on a line series that has fewer than two points, which no line
// would show; none on a longer one.
void MarkLonePoints(QCPGraph* series);
// Moves the chart's legend out of the axes into a row of its own above or
// below them, where it covers no data; its entries stand side by side.
void LegendRow(QCustomPlot* chart, bool above);

// The observation grid: row 0 the headings, rows 1..99 for values.
constexpr int ObservationRows = 99;
QTableWidget* NewObservationGrid(QWidget* parent, const QStringList& headings, const QList<int>& widths);
// Empties every cell and writes the headings.
void ClearObservations(QTableWidget* grid, const QStringList& headings);
// Rows from the current one down move one row down (the last row's content
// is lost); the current row is emptied.
void InsertObservation(QTableWidget* grid);
// Rows below the current one move one row up; the last row is emptied.
void DeleteObservation(QTableWidget* grid);
// "Load from file...": the open dialog, then every line that is neither blank
// nor a comment split into exactly words words, filling rows 1, 2, ... in
// order; lines beyond row 99 are not kept. A line of another number of words
// throws the splitter's CustomError; the rows read so far stay.
void LoadObservations(QWidget* parent, QTableWidget* grid, int words);

}  // namespace vadogui
