/*
 * Fills a string grid from a table in an input file and reports a table too long for it.
 */
#include "soileditors/gridtable.h"

#include <QTableWidget>

#include "shell/editorform.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"

namespace vadogui {

void ReadGridTable(TextFile& f, const QString& name, int columns, QTableWidget* grid, int firstCol) {
  // Row 0 takes no data.
  const int gridRows = RowCount(grid) - 1;
  if (EditorForm::ReadTable(f, grid, name, columns, firstCol) > gridRows)
    throw CustomError(name + QStringLiteral(": more than ") + QString::number(gridRows) + QStringLiteral(" rows"));
}

}  // namespace vadogui
