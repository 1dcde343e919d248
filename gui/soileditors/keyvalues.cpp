#include "soileditors/keyvalues.h"

#include <QLineEdit>
#include <QTableWidget>
#include <cmath>
#include <vector>

#include "shell/editorform.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "soileditors/soilseries.h"

namespace vadogui {

namespace {

// The model's profile holds at most 500 compartments: a list is read that
// far, so that a longer one than the grid holds is noticed.
constexpr int MaxListValues = 500;

}  // namespace

void ReadRealEdit(TextFile& f, const QString& label, QLineEdit* edit, int digits) {
  double value = std::nan("");
  RSREARI(f, label, value);
  if (!std::isnan(value)) edit->setText(FixedShown(value, digits));
}

void ReadValueColumn(TextFile& f, const QString& label, QTableWidget* grid, int col, int digits) {
  std::vector<double> values(MaxListValues);
  int count = 0;
  RAREARI(f, label, values, count);
  const int rows = RowCount(grid) - 1;
  for (int i = 0; i < count && i < rows; ++i) SetCells(grid, col, i + 1, FixedShown(values[i], digits));
  if (count > rows)
    throw CustomError(label + QStringLiteral(": more than ") + QString::number(rows) + QStringLiteral(" values"));
}

void WriteValueList(KeyFileWriter& w, const QStringList& values, int width) {
  if (values.isEmpty()) return;
  QStringList fields;
  for (const QString& v : values) fields << (v.size() >= width ? QStringLiteral(" ") + v : v);
  w.numberList(fields, width);
}

}  // namespace vadogui
