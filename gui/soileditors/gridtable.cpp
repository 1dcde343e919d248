#include "soileditors/gridtable.h"

#include <QTableWidget>

#include "shell/stringgrid.h"
#include "shell/vadutil.h"

namespace vadogui {

void ReadGridTable(TextFile& f, const QString& name, int columns, QTableWidget* grid, int firstCol) {
  int row = 0;
  while (!f.eof()) {
    const QString line = f.readLine();
    bool blank, comment, note;
    AnaLin(line, blank, comment, note);
    if (blank) continue;
    if (comment) {
      if (row > 0) return;
      continue;
    }
    ++row;
    if (row >= RowCount(grid))
      throw CustomError(name + QStringLiteral(": more than ") + QString::number(RowCount(grid) - 1) +
                        QStringLiteral(" rows"));
    int count = 0;
    QStringList items;
    ExtDatI(name, columns, line, count, items, 1);
    for (int i = 0; i < columns && i < items.size(); ++i) SetCells(grid, firstCol + i, row, items[i]);
  }
}

}  // namespace vadogui
