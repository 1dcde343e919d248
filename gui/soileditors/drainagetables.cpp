#include "soileditors/drainagetables.h"

#include <QTableWidget>

#include "shell/stringgrid.h"
#include "shell/vadutil.h"

namespace vadogui {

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
    if (row > gridRows) return;
    for (int col = 0; col < columns && col < items.size(); ++col) SetCells(grid, col, row, items[col]);
  });
  if (rows > gridRows)
    throw CustomError(name + QStringLiteral(": more than ") + QString::number(gridRows) + QStringLiteral(" rows"));
  return rows;
}

}  // namespace vadogui
