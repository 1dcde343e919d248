/*
 * Edits a list of fixed irrigations in one grid and reads and writes it as a text file. The
 * constructor builds the page, and IRGStringGrid is the store of the records: readKeys fills it,
 * checkRanges tests it and writeFile prints it. Grid rows count from the heading at 0, so the
 * records stand in rows 1 to Rows. Headings, field widths and file order all follow the Column
 * enum and have to change together with it.
 */
#include "cropeditors/formirg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/stringgrid.h"
#include "shell/vadutil.h"

namespace vadogui {

namespace {

// One heading for each value of the Column enum, in the same order. A new column needs an entry
// here and one in Widths of writeFile.
const QStringList Headings = {"Day", "Month", "Depth [mm]", "Concentration [mg/cm3]", "Type"};

EditorKind irgKind() {
  return EditorKind{
      .kind = QStringLiteral("Fixed Irrigations"),
      .openFilter = QStringLiteral("IRG files (*.IRG)|*.IRG"),
      .saveFilter = QStringLiteral("IRG files (*.IRG) |*.IRG"),
      .defaultExtension = QStringLiteral("IRG"),
      .missingFileText = QStringLiteral(" File does not Exist"),
      .backupExtension = QStringLiteral(".~IR"),
      .helpFile = QStringLiteral("IRG.RTF"),
      .readerPrefix = QStringLiteral("ReadIRGFile - "),
      .contentsLine = QStringLiteral("* Contents: VADO 2.0 - Fixed irrigations   "),
  };
}

}  // namespace

TfrmIRG::TfrmIRG(QWidget* parent)
    : IrrigationEditor(irgKind(), QStringLiteral("Fixed Irrigations"), QStringLiteral("Fixed irrigations"), parent) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);

  // The notes stand on the data page.
  auto* comments = new QGroupBox(QStringLiteral("Comments"), page);
  auto* commentsLayout = new QVBoxLayout(comments);
  // The layout takes the memo over into the new box, so the inherited CommentsGroupBox is no
  // longer needed and is hidden.
  commentsLayout->addWidget(ComMemo);
  CommentsGroupBox->hide();
  layout->addWidget(comments);

  auto* irrigations = new QGroupBox(QStringLiteral("Irrigations"), page);
  auto* irrigationsLayout = new QVBoxLayout(irrigations);
  IRGStringGrid = new QTableWidget(0, Columns, irrigations);
  IRGStringGrid->setObjectName(QStringLiteral("IRGStringGrid"));
  IRGStringGrid->verticalHeader()->setVisible(false);
  // One row more than Rows, because SetRowCount counts the heading row too.
  SetRowCount(IRGStringGrid, Rows + 1);
  irrigationsLayout->addWidget(IRGStringGrid, 1);
  auto* buttons = new QHBoxLayout;
  ClearIRGBtn = new QPushButton(QStringLiteral("Clear"), irrigations);
  ClearIRGBtn->setObjectName(QStringLiteral("ClearIRGBtn"));
  btnDeleteRow = new QPushButton(QStringLiteral("Delete row"), irrigations);
  btnDeleteRow->setObjectName(QStringLiteral("btnDeleteRow"));
  for (QPushButton* b : {ClearIRGBtn, btnDeleteRow}) {
    // In a dialog, Enter would otherwise press an auto-default button, here one that clears or
    // deletes.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  irrigationsLayout->addLayout(buttons);
  layout->addWidget(irrigations, 1);
  TabbedNotebook->addTab(page, QStringLiteral("Data"));

  connect(ClearIRGBtn, &QPushButton::clicked, this, &TfrmIRG::ClearIRGBtnClick);
  connect(btnDeleteRow, &QPushButton::clicked, this, &TfrmIRG::btnDeleteRowClick);
  registerNumGrid(IRGStringGrid, 0, 1);
  finishCreate();
}

void TfrmIRG::setDefaults() { ClearIRGBtnClick(); }

void TfrmIRG::ClearIRGBtnClick() { ClearGrid(IRGStringGrid, Headings, false); }

void TfrmIRG::btnDeleteRowClick() { DeleteGridRow(IRGStringGrid, false); }

void TfrmIRG::IRGStringGridExit() { NumGridExit(IRGStringGrid); }

void TfrmIRG::readKeys(TextFile& f) {
  // A longer list would lose its last records on the next Save.
  if (ReadTable(f, IRGStringGrid, QStringLiteral("IRG"), Columns, 0) > Rows)
    throw CustomError(QStringLiteral("IRG: more than 366 records"));
}

void TfrmIRG::writeFile(KeyFileWriter& w) {
  w.header();
  w.notes(ComMemo);
  w.empty();
  w.line(QStringLiteral("* List for each irrigation application (max 50 records):"));
  w.line(QStringLiteral("* day  month  depth   concentration  sprinkling (=0) or surface (=1) application"));
  w.line(QStringLiteral("*             mm      mg/cm3"));
  static constexpr int Widths[Columns] = {4, 7, 9, 14, 4};
  // The list ends at the first row with an empty cell.
  for (int row = 1; row <= Rows; ++row) {
    QString line;
    for (int col = 0; col < Columns; ++col) {
      const QString cell = Cells(IRGStringGrid, col, row);
      // Clearing the line also drops the cells gathered before the empty one, so a half-filled row
      // is not written. With rows 1 to 3 full and the depth of row 4 blank, three records are
      // written even if row 5 is full.
      if (cell.isEmpty()) {
        line.clear();
        break;
      }
      line += padLeft(cell, Widths[col]);
    }
    if (line.isEmpty()) break;
    w.line(line);
  }
  w.empty();
  w.endLine();
}

// The columns are tested from left to right, so a wrong month in the last row is reported before a
// wrong depth in the first.
void TfrmIRG::IRGStringGridRC() {
  CheckGridColumn(IRGStringGrid, Day, 1, 31, QStringLiteral("Day value out of range [1..31]"), true);
  CheckGridColumn(IRGStringGrid, Month, 1, 12, QStringLiteral("Month value out of range: [1..12]"), true);
  CheckGridColumn(IRGStringGrid, Depth, 0, 500, QStringLiteral("Irrigation depth out of range [0..500 mm]"), false);
  CheckGridColumn(IRGStringGrid, Concentration, 0, 10000, QStringLiteral("Concentration out of range [0..10000]"),
                  false);
  CheckGridColumn(IRGStringGrid, Type, 0, 1, QStringLiteral("Value can only be 0 (=sprinkling) or 1 (=surface)"),
                  true);
}

void TfrmIRG::checkRanges() {
  // The data page is brought to the front first, so that a failed check finds the grid in view.
  TabbedNotebook->setCurrentIndex(0);
  IRGStringGridRC();
}

}  // namespace vadogui
