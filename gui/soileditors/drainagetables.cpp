/*
 * Moves table rows between keyword files and grids: WriteRows turns grid rows into lines, ReadRows
 * splits lines into items and hands each row to a callback, and ReadGridTable is that loop with a
 * callback that fills a grid. The file position is shared with the caller: the comment line that
 * ends a table is consumed, a key found in place of the first row is not. SelectSwitch turns a
 * switch value into a combo item.
 */
#include "soileditors/drainagetables.h"

#include <QComboBox>
#include <QTableWidget>

#include "shell/editorform.h"

#include "shell/stringgrid.h"
#include "shell/vadutil.h"

namespace vadogui {

void SelectSwitch(QComboBox* combo, int value, const QString& label) {
  if (value < 1 || value > combo->count())
    throw CustomError(label + QStringLiteral(" out of range [1..") + QString::number(combo->count()) +
                      QStringLiteral("]"));
  combo->setCurrentIndex(value - 1);
}

void WriteRows(KeyFileWriter& w, const QTableWidget* grid, const std::vector<int>& widths,
               const QStringList& before) {
  for (int row = 1; row < RowCount(grid) && !Cells(grid, 0, row).isEmpty(); ++row) {
    QString line;
    for (size_t col = 0; col < widths.size(); ++col)
      line += before[col] + padLeft(Cells(grid, int(col), row), widths[col]);
    w.line(line);
  }
}

int ReadRows(TextFile& f, const QString& name, int columns,
             const std::function<void(int row, const QStringList& items)>& store) {
  int rows = 0;
  while (!f.eof()) {
    const QString line = f.readLine();
    bool blank, comment, note;
    AnaLin(line, blank, comment, note);
    if (blank) continue;
    if (comment) {
      if (rows > 0) break;
      continue;
    }
    const int eq = line.indexOf(QLatin1Char('='));
    if (rows == 0 && eq > 0) {
      // readLine has already consumed the line, so f is put back before it by its label: "ABC = 5"
      // gives "ABC".
      JMPLBL(f, line.left(eq).trimmed());
      break;
    }
    int count = 0;
    QStringList items;
    ExtDatI(name, columns, line, count, items, 1);
    store(++rows, items);
  }
  return rows;
}

int ReadGridTable(TextFile& f, QTableWidget* grid, const QString& name, int columns) {
  const int gridRows = RowCount(grid) - 1;
  const int rows = ReadRows(f, name, columns, [&](int row, const QStringList& items) {
    // Rows beyond the grid are still counted, so 12 rows for a grid of 10 fail the check below.
    if (row > gridRows) return;
    for (int col = 0; col < columns && col < items.size(); ++col) SetCells(grid, col, row, items[col]);
  });
  if (rows > gridRows)
    throw CustomError(name + QStringLiteral(": more than ") + QString::number(gridRows) + QStringLiteral(" rows"));
  return rows;
}

}  // namespace vadogui
