/*
 * Builds one page around a table of rain records and moves the records between that table, a text
 * file and a graph. The table's cell text is the single store: loading fills it, while saving, the
 * range check and the graph read it again cell by cell. Data rows count from 1 and end for the
 * writer and the graph at a blank cell, so records have to stand without gaps from the top. Table
 * reading and column filling are shared with the daily weather editor through its static methods.
 */
#include "cropeditors/formmeteor.h"

#include <QCheckBox>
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

#include "cropeditors/formmeteod.h"
#include "shell/dialogs.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"

namespace vadogui {

namespace {

// One heading for each value of Column, in the same order; a column added to the enum needs its
// heading here and its width in writeFile.
const QStringList Headings = {"Station", "day", "month", "year", "hour", "minute", "rain [mm]"};

QString messageOf(const std::exception& e) { return QString::fromStdString(e.what()); }

}  // namespace

TfrmMeteoR::TfrmMeteoR(QWidget* parent)
    : EditorForm(
          EditorKind{
              .kind = QStringLiteral("Detailed rainfall data"),
              .openFilter = QStringLiteral("All Files (*.*)|*.*"),
              .saveFilter = QStringLiteral("All Files (*.*)|*.*"),
              .defaultExtension = QString(),
              .missingFileText = QString(),
              .backupExtension = QStringLiteral(".BAK"),
              .helpFile = QStringLiteral("METEOR.RTF"),
              .readerPrefix = QStringLiteral("Load MeteoR - "),
              .contentsLine = QStringLiteral("* Contents: VADO 2.0 - detailed rainfall data of weather station"),
              .starRule = 80,
              .notebookName = QStringLiteral("TabbedNotebook1"),
              .helpMemoName = QStringLiteral("RchEdtHelp"),
          },
          parent) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  Datastringgrid = new QTableWidget(0, Columns, page);
  Datastringgrid->setObjectName(QStringLiteral("Datastringgrid"));
  Datastringgrid->verticalHeader()->setVisible(false);
  // One row more than the data needs: row 0 is left for the headings, and records occupy rows 1 to
  // 399.
  SetRowCount(Datastringgrid, Rows + 1);
  layout->addWidget(Datastringgrid, 1);

  auto* operations = new QHBoxLayout;
  layout->addLayout(operations);
  auto* rowGroup = new QGroupBox(QStringLiteral("Row - operations"), page);
  auto* rowLayout = new QVBoxLayout(rowGroup);
  InsertRecordBtn = new QPushButton(QStringLiteral("Insert record"), rowGroup);
  InsertRecordBtn->setObjectName(QStringLiteral("InsertRecordBtn"));
  DeleteRecordBtn = new QPushButton(QStringLiteral("Delete record"), rowGroup);
  DeleteRecordBtn->setObjectName(QStringLiteral("DeleteRecordBtn"));
  rowLayout->addWidget(InsertRecordBtn);
  rowLayout->addWidget(DeleteRecordBtn);
  operations->addWidget(rowGroup);

  auto* fillGroup = new QGroupBox(page);
  auto* fill = new QHBoxLayout(fillGroup);
  FillSpinEdit = new QSpinBox(fillGroup);
  FillSpinEdit->setObjectName(QStringLiteral("FillSpinEdit"));
  // The user counts columns from 1, so the range is 1 to 7; FillBtnClick turns the choice into a
  // 0-based column.
  FillSpinEdit->setRange(1, Columns);
  FillEdit = new QLineEdit(fillGroup);
  FillEdit->setObjectName(QStringLiteral("FillEdit"));
  IncludeCheckBox = new QCheckBox(QStringLiteral("Include blank cells"), fillGroup);
  IncludeCheckBox->setObjectName(QStringLiteral("IncludeCheckBox"));
  FillBtn = new QPushButton(QStringLiteral("Execute"), fillGroup);
  FillBtn->setObjectName(QStringLiteral("FillBtn"));
  fill->addWidget(new QLabel(QStringLiteral("Fill column "), fillGroup));
  fill->addWidget(FillSpinEdit);
  fill->addWidget(new QLabel(QStringLiteral("with"), fillGroup));
  fill->addWidget(FillEdit);
  fill->addWidget(IncludeCheckBox);
  fill->addWidget(FillBtn);
  operations->addWidget(fillGroup, 1);

  auto* graphGroup = new QGroupBox(QStringLiteral("Make graph for ..."), page);
  auto* graph = new QHBoxLayout(graphGroup);
  DaySpinEdit = new QSpinBox(graphGroup);
  DaySpinEdit->setObjectName(QStringLiteral("DaySpinEdit"));
  DaySpinEdit->setRange(1, 31);
  DaySpinEdit->setValue(5);
  MonthSpinEdit = new QSpinBox(graphGroup);
  MonthSpinEdit->setObjectName(QStringLiteral("MonthSpinEdit"));
  MonthSpinEdit->setRange(1, 12);
  MonthSpinEdit->setValue(1);
  DisplayBtn = new QPushButton(QStringLiteral("Execute"), graphGroup);
  DisplayBtn->setObjectName(QStringLiteral("DisplayBtn"));
  graph->addWidget(new QLabel(QStringLiteral("Day"), graphGroup));
  graph->addWidget(DaySpinEdit);
  graph->addWidget(new QLabel(QStringLiteral("Month"), graphGroup));
  graph->addWidget(MonthSpinEdit);
  graph->addWidget(DisplayBtn);
  operations->addWidget(graphGroup);

  // Without this, Enter pressed in the fill text could trigger one of these buttons when the form
  // is a dialog, for example deleting a record.
  for (QPushButton* b : {InsertRecordBtn, DeleteRecordBtn, FillBtn, DisplayBtn}) b->setAutoDefault(false);
  TabbedNotebook->addTab(page, QStringLiteral("Detailed rainfall"));

  connect(InsertRecordBtn, &QPushButton::clicked, this, [this] { InsertRecordBtnClick(); });
  connect(DeleteRecordBtn, &QPushButton::clicked, this, [this] { DeleteRecordBtnClick(); });
  connect(FillBtn, &QPushButton::clicked, this, [this] { FillBtnClick(); });
  connect(DisplayBtn, &QPushButton::clicked, this, [this] { DisplayBtnClick(); });
  // Stays last: the widgets that setDefaults and the other overrides use have all been created by
  // now.
  finishCreate();
}

// The fill column and the day and month of the graph are left as they are; only the fill text, the
// check box and the table are reset.
void TfrmMeteoR::setDefaults() {
  FillEdit->clear();
  IncludeCheckBox->setChecked(false);
  ClearGrid(Datastringgrid, Headings, false);
}

// Cancelling the dialog changes nothing. After a choice, notes and table are emptied before
// reading, because ReadRecords fills from row 1 and a shorter file would otherwise leave old
// records below its own.
void TfrmMeteoR::LoadBtnClick() {
  const QString name = dialogs().openFileName(this, editorKind().openFilter, QString());
  if (name.isEmpty()) return;
  ComMemo->clear();
  ClearGrid(Datastringgrid, Headings, false);
  readNamedFile(name, editorKind().kind + QStringLiteral(" - ") + QFileInfo(name).fileName());
}

void TfrmMeteoR::readKeys(TextFile& f) { TfrmMeteoD::ReadRecords(f, Datastringgrid, QStringLiteral("rain data")); }

// Writes up to the first row that has a blank cell and drops that row whole, since a line goes out
// only once its seven fields are complete. With a blank minute in row 3, rows 1 and 2 are written
// and nothing after them.
void TfrmMeteoR::writeFile(KeyFileWriter& w) {
  w.header();
  w.notes(ComMemo);
  w.line(QStringLiteral("*Station  DD MM YYYY HR MN Rain"));
  w.line(QStringLiteral("* Units:  nr nr nr   nr nr mm"));
  w.rule();
  // Each width after the station includes the separating space, such as 3 for a two-digit day.
  // With the two quotes around the station a line takes 9+3+3+5+3+3+5 = 31 characters, matching
  // the heading line above.
  static constexpr int Widths[Columns] = {7, 3, 3, 5, 3, 3, 5};
  for (int row = 1; row <= Rows; ++row) {
    QString line;
    for (int col = 0; col < Columns; ++col) {
      const QString cell = Cells(Datastringgrid, col, row);
      if (cell.isEmpty()) return;
      const QString field = padLeft(cell, Widths[col]);
      // The padding goes inside the quotes, and the quotes let ReadRecords take the station as one
      // string.
      line += col == Station ? QLatin1Char('\'') + field + QLatin1Char('\'') : field;
    }
    w.line(line);
  }
}

// Goes column by column, so a bad day in row 50 is reported before a bad month in row 2. The last
// argument asks for whole numbers; only the rain may have decimals. The station is not checked.
void TfrmMeteoR::DataStringGridRC() {
  CheckGridColumn(Datastringgrid, Day, 1, 31, QStringLiteral("Day value out of range [1..31]"), true);
  CheckGridColumn(Datastringgrid, Month, 1, 12, QStringLiteral("Month value out of range: [1..12]"), true);
  CheckGridColumn(Datastringgrid, Year, 0, 3000, QStringLiteral("Year value out of range [0..3000]"), true);
  // The model reads the hour and the minute as integers.
  CheckGridColumn(Datastringgrid, Hour, 0, 24, QStringLiteral("Hour value out of range [0..24]"), true);
  CheckGridColumn(Datastringgrid, Minute, 0, 60, QStringLiteral("Minute value out of range [0..60]"), true);
  CheckGridColumn(Datastringgrid, Rain, 0, 1000, QStringLiteral("Precipitation amount out of range [0..1000 mm/d]"),
                  false);
}

// The table's page is brought to the front first, so that the user sees the table when a check
// throws.
void TfrmMeteoR::checkRanges() {
  TabbedNotebook->setCurrentIndex(0);
  DataStringGridRC();
}

void TfrmMeteoR::InsertRecordBtnClick() { InsertGridRow(Datastringgrid, false); }

void TfrmMeteoR::DeleteRecordBtnClick() { DeleteGridRow(Datastringgrid, false); }

void TfrmMeteoR::FillBtnClick() {
  TfrmMeteoD::FillColumn(Datastringgrid, FillSpinEdit->value() - 1, FillEdit->text(), IncludeCheckBox->isChecked());
}

// Scans from row 1 to the first blank rain cell and keeps the rows matching the chosen day and
// month; the year is not compared. Points stay in table order, without sorting by time.
int TfrmMeteoR::MakeGraph(TfrmViewXYInput& viewer) {
  XYData = TXYData();
  for (int row = 1; row <= Rows && !Cells(Datastringgrid, Rain, row).isEmpty(); ++row) {
    if (StrToInt(Cells(Datastringgrid, Day, row)) != DaySpinEdit->value() ||
        StrToInt(Cells(Datastringgrid, Month, row)) != MonthSpinEdit->value())
      continue;
    // The viewer holds 366 points; the model reads at most 100 a day.
    if (XYData.NumPoints == 366) break;
    // Points are stored from index 1, so the count is raised before it serves as index; the test
    // above keeps it at 366 or less.
    ++XYData.NumPoints;
    // Minutes since midnight: hour 13 and minute 45 give 60 * 13 + 45 = 825.
    XYData.X[XYData.NumPoints] =
        60 * StrToFloat(Cells(Datastringgrid, Hour, row)) + StrToFloat(Cells(Datastringgrid, Minute, row));
    XYData.Y[XYData.NumPoints] = StrToFloat(Cells(Datastringgrid, Rain, row));
  }
  // With no matching row the viewer is left untouched, and DisplayBtnClick reports it instead of
  // opening an empty graph.
  if (XYData.NumPoints == 0) return 0;
  viewer.XYData = XYData;
  viewer.ChartTitle = QStringLiteral("Cumulative rainfall [mm]");
  viewer.XTitle = QStringLiteral("minutes");
  viewer.YTitle = QString();
  viewer.YMaxAuto = true;
  viewer.YMargin = 0;
  viewer.YMinAuto = true;
  viewer.XMaxAuto = true;
  viewer.XMinAuto = true;
  viewer.YIncrement = 0;
  viewer.XIncrement = 0;
  return XYData.NumPoints;
}

// Exceptions from reading the cells end here as a message box, because Qt does not support
// exceptions leaving a slot.
void TfrmMeteoR::DisplayBtnClick() {
  try {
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

}  // namespace vadogui
