/*
 * Common machinery behind the crop editor forms: a derived editor builds its pages from edits and
 * two-column tables, each registered under a key. Loading, range checks, graphs and saving then
 * find their widget by that key, so a key has to be added before it is used. The texts in the
 * edits and grid cells hold the values: reading fills them, writing copies them out as they stand,
 * and CreateGraph turns cells into numbers just for the chart. Row 0 of a grid counts as its
 * heading, so data starts at row 1 throughout.
 */
#include "cropeditors/cropeditor.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "shell/dialogs.h"
#include "soileditors/soilseries.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"

namespace vadogui {

namespace {

// The array readers take at most this many numbers; a table holds far fewer,
// so a table that is too long is still read to its end and the next key
// follows it.
constexpr int MaxTableValues = 10000;

}  // namespace

CropEditor::CropEditor(const EditorKind& kind, const QString& loadedKind, const QString& savedKind,
                       bool namedTableMessages, bool graphStopsAtEmptyY, QWidget* parent)
    : EditorForm(kind, parent),
      loadedKind_(loadedKind),
      savedKind_(savedKind),
      namedTableMessages_(namedTableMessages),
      graphStopsAtEmptyY_(graphStopsAtEmptyY) {
  // Save and Save as carry this editor's caption after Save as.
  disconnect(SaveBtn, nullptr, this, nullptr);
  // The order matters: this form of disconnect drops every connection from the button to this
  // form, so placed after the connects it would remove the new slots too. Without it, a click
  // would also run whatever slot the base class attached.
  disconnect(SaveAsBtn, nullptr, this, nullptr);
  connect(SaveBtn, &QPushButton::clicked, this, &CropEditor::SaveBtnClick);
  connect(SaveAsBtn, &QPushButton::clicked, this, &CropEditor::SaveAsBtnClick);
}

void CropEditor::LoadBtnClick() {
  const QString name = dialogs().openFileName(this, editorKind().openFilter, QString(), openDialogTitle_);
  // A cancelled dialog gives an empty name. Nothing on the form changes until a file has been
  // chosen and found to exist.
  if (name.isEmpty()) return;
  if (!QFileInfo::exists(name)) {
    errorBox(this, editorKind().missingFileText);
    return;
  }
  // The form is put through New before reading, because readEdit leaves an edit alone when its
  // value could not be read and readTable sets just the rows it has pairs for. Values of the
  // previous file could otherwise remain among the new ones.
  NewBtnClick();
  readNamedFile(name, loadedKind_ + QStringLiteral(" - ") + QFileInfo(name).fileName());
}

// A form without a file name goes through Save as, which asks for one and sets this editor's
// caption; otherwise the base class does the saving.
void CropEditor::SaveBtnClick() {
  if (CurFileName.isEmpty()) {
    SaveAsBtnClick();
    return;
  }
  EditorForm::SaveBtnClick();
}

void CropEditor::SaveAsBtnClick() {
  const QString name = dialogs().saveFileName(this, editorKind().saveFilter, CurFileName,
                                              editorKind().defaultExtension, saveDialogTitle_);
  if (name.isEmpty()) return;
  saveFile(name);
  // Comes after saveFile, so that this caption is the one left standing even if saving sets a
  // caption of its own.
  setWindowTitle(savedKind_ + QStringLiteral(" - ") + QFileInfo(name).fileName());
}

// ---------------------------------------------------------------- building

QBoxLayout* CropEditor::addPage(const QString& caption) {
  // The tables are narrow: the groups of a page stand side by side.
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  TabbedNotebook->addTab(page, caption);
  return layout;
}

// The new layout belongs to the layout it is added to, so callers use the pointer without deleting
// it. Groups added to a column stand one above the other while the rest of the page stays beside
// them.
QBoxLayout* CropEditor::addColumn(QBoxLayout* layout) {
  auto* column = new QVBoxLayout;
  layout->addLayout(column);
  return column;
}

QBoxLayout* CropEditor::addRow(QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  return row;
}

QGridLayout* CropEditor::addGroup(QBoxLayout* layout, const QString& caption, const QString& name) {
  auto* box = new QGroupBox(caption);
  if (!name.isEmpty()) box->setObjectName(name);
  auto* grid = new QGridLayout(box);
  grid->setAlignment(Qt::AlignTop);
  layout->addWidget(box);
  return grid;
}

QLineEdit* CropEditor::addEdit(QGridLayout* group, const QString& key, const QString& label, const QString& hint,
                               double lo, double hi, int decimals) {
  // The next free row is taken from the layout itself, so headings and edits can be mixed in one
  // group. An empty grid layout already counts one row, so the first edit lands in row 1 and row 0
  // stays unused.
  const int row = group->rowCount();
  auto* l = new QLabel(label);
  l->setObjectName(key + QStringLiteral("Label"));
  auto* e = new QLineEdit;
  e->setObjectName(key + QStringLiteral("Edit"));
  e->setToolTip(hint);
  // A number needs no more room than this; a lone group would stretch it
  // across the page.
  e->setMaximumWidth(120);
  l->setBuddy(e);
  group->addWidget(l, row, 0);
  group->addWidget(e, row, 1);
  // The limits are stored twice: here for the check made when the edit is left, and in edits_ for
  // the check that checkEdit makes on demand.
  registerRangeEdit(e, lo, hi);
  // edits_ holds its entries by value and may move them when it grows, so a reference obtained
  // from edit() must not be kept across a later addEdit.
  edits_.push_back({key, e, l, lo, hi, decimals});
  return e;
}

CropTable& CropEditor::addTable(QBoxLayout* layout, const QString& key, const QString& name, const QString& caption,
                                const QStringList& headings, const QString& hint, int dataRows, int xDecimals,
                                int yDecimals, const QString& clearName, const QString& showName) {
  auto* box = new QGroupBox(caption);
  auto* boxLayout = new QVBoxLayout(box);
  auto* grid = new QTableWidget(0, 2, box);
  grid->setObjectName(name + QStringLiteral("StringGrid"));
  grid->setToolTip(hint);
  grid->verticalHeader()->hide();
  // One row more than the data needs, because the row functions used here count the heading as row
  // 0. With dataRows 15 the count is 16 and the data rows are 1 to 15.
  SetRowCount(grid, dataRows + 1);
  grid->setHorizontalHeaderLabels(headings);
  // Two columns of numbers: the grid takes their width, not the caption's.
  FitColumns(grid);
  grid->setMaximumWidth(grid->minimumWidth());
  boxLayout->addWidget(grid);
  auto* buttons = new QHBoxLayout;
  auto* clear = new QPushButton(QStringLiteral("Clear"), box);
  clear->setObjectName(clearName);
  clear->setToolTip(QStringLiteral("Clear table"));
  // In a dialog, Enter can trigger an auto-default button while another widget has the focus.
  // Switching this off keeps Enter from clearing the table by accident.
  clear->setAutoDefault(false);
  auto* show = new QPushButton(QStringLiteral("Graph..."), box);
  show->setObjectName(showName);
  show->setToolTip(QStringLiteral("Show relationship"));
  show->setAutoDefault(false);
  buttons->addWidget(clear);
  buttons->addWidget(show);
  boxLayout->addLayout(buttons);
  layout->addWidget(box);
  // The key is captured by value, since the parameter is a reference that may be gone when the
  // button is clicked. The table is looked up at the click, so it does not matter that its entry
  // is added after the connection.
  connect(clear, &QPushButton::clicked, this, [this, key] { ClearTable(key); });
  connect(show, &QPushButton::clicked, this, [this, key] { ShowTable(key); });
  // Each table lives in its own allocation, so the reference returned here stays valid when more
  // tables are added, unlike one to an entry of edits_.
  tables_.push_back(std::make_unique<CropTable>(CropTable{key, grid, headings, xDecimals, yDecimals, clear, show, {}}));
  return *tables_.back();
}

CropEdit& CropEditor::edit(const QString& key) {
  for (CropEdit& e : edits_)
    if (e.key == key) return e;
  // An unknown key means that the editor asks for an edit it did not build, so it is raised as an
  // error instead of being passed over.
  throw CustomError(QStringLiteral("No edit ") + key);
}

CropTable& CropEditor::table(const QString& key) {
  for (auto& t : tables_)
    if (t->key == key) return *t;
  throw CustomError(QStringLiteral("No table ") + key);
}

void CropEditor::setYHeading(const QString& key, const QString& heading) {
  CropTable& t = table(key);
  t.headings[1] = heading;
  SetCells(t.grid, 1, 0, heading);
}

void CropEditor::showPage(int page) { TabbedNotebook->setCurrentIndex(page); }

// ---------------------------------------------------------------- tables

void CropEditor::ClearTable(const QString& key) {
  const CropTable& t = table(key);
  ClearGrid(t.grid, t.headings, false);
}

std::unique_ptr<TfrmViewXYInput> CropEditor::CreateGraph(const QString& key) {
  CropTable& t = table(key);
  // Element 0 of the point arrays is unused, so an array of size s takes s - 1 points. The smaller
  // of that and the number of data rows keeps both the grid and the arrays within bounds.
  const int rows = std::min<int>(RowCount(t.grid) - 1, static_cast<int>(t.data.X.size()) - 1);
  int n = 0;
  for (int row = 1; row <= rows; ++row) {
    const QString x = Cells(t.grid, 0, row);
    const QString y = Cells(t.grid, 1, row);
    // The points must be contiguous from row 1: with x filled in rows 1, 2 and 4, the walk ends at
    // row 3, n stays 2 and row 4 is not drawn.
    if (x.isEmpty() || (graphStopsAtEmptyY_ && y.isEmpty())) break;
    t.data.X[row] = StrToFloat(x);
    t.data.Y[row] = StrToFloat(y);
    n = row;
  }
  // The arrays are not cleared between graphs, so points of a longer earlier graph can still lie
  // beyond n. NumPoints is what marks the end of the valid ones.
  t.data.NumPoints = n;
  if (n == 0) {
    errorBox(this, QStringLiteral("No data defined."));
    return nullptr;
  }
  // The setup is asked for anew at each graph, so titles and axes follow the current state of the
  // editor.
  const GraphSetup s = graphSetup(key);
  // The form is the Qt parent, but the unique_ptr is the owner. Deleting the viewer takes it off
  // the parent's list of children, so it is not deleted a second time, provided it goes before the
  // form does.
  auto viewer = std::make_unique<TfrmViewXYInput>(this);
  viewer->ChartTitle = s.chartTitle;
  viewer->XTitle = s.xTitle;
  viewer->YTitle = s.yTitle;
  viewer->XYData = t.data;
  viewer->XMaxAuto = true;
  viewer->XMinAuto = true;
  viewer->XIncrement = s.xIncrement;
  viewer->YMaxAuto = s.yMaxAuto;
  // yTop has two meanings. With yMaxAuto and yTop 0.5, a largest y of 3.2 puts the top of the axis
  // at 3.7; without yMaxAuto the same yTop makes 0.5 the top itself.
  if (s.yMaxAuto)
    viewer->YMargin = s.yTop;
  else
    viewer->YMax = s.yTop;
  viewer->YMinAuto = s.yMinAuto;
  viewer->YMin = s.yMin;
  viewer->YIncrement = s.yIncrement;
  return viewer;
}

void CropEditor::ShowTable(const QString& key) {
  // Cells that are no numbers make CreateGraph throw, and an exception must not leave a slot and
  // run into Qt's event loop. A null viewer needs no message here, because CreateGraph has already
  // shown one.
  try {
    if (auto viewer = CreateGraph(key)) viewer->exec();
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
  }
}

void CropEditor::CheckTableRange(const QString& key, double xLo, double xHi, double yLo, double yHi) {
  QTableWidget* grid = table(key).grid;
  const auto bounds = [](double lo, double hi) {
    return QStringLiteral("[") + generalFormat(lo) + QStringLiteral("..") + generalFormat(hi) + QStringLiteral("]");
  };
  const QString first = namedTableMessages_ ? QStringLiteral("first column value out of range ")
                                            : QStringLiteral("First column value out of range ");
  const QString second = namedTableMessages_ ? QStringLiteral("second column value out of range: ")
                                             : QStringLiteral("Second column value out of range: ");
  try {
    // The first column is checked completely before the second, so a bad x in row 5 is reported
    // ahead of a bad y in row 1.
    CheckGridColumn(grid, 0, xLo, xHi, first + bounds(xLo, xHi), false);
    CheckGridColumn(grid, 1, yLo, yHi, second + bounds(yLo, yHi), false);
  } catch (const CustomError&) {
    // Without names the original exception goes on unchanged. With them a new one is thrown that
    // puts the grid's object name before the text, which tells the user which of several tables is
    // meant.
    if (!namedTableMessages_) throw;
    throw CustomError(grid->objectName() + QStringLiteral(" - ") + ErrMsg);
  }
}

// ---------------------------------------------------------------- reading and writing

void CropEditor::readEdit(TextFile& f, const QString& key) {
  const CropEdit& e = edit(key);
  if (e.decimals < 0) {
    // The lowest int marks a value that was not read: if the reader leaves it in place, the edit
    // keeps its text. A negative decimals thus selects whole numbers and is never used as a count
    // of digits.
    int value = std::numeric_limits<int>::min();
    RSINTRI(f, key, value);
    if (value != std::numeric_limits<int>::min()) e.edit->setText(QString::number(value));
    return;
  }
  // NaN serves as the mark here, since 0 or a negative number can be a real value in the file. NaN
  // compares unequal to itself, hence the test with isnan.
  double value = std::numeric_limits<double>::quiet_NaN();
  RSREARI(f, key, value);
  if (!std::isnan(value)) e.edit->setText(FixedShown(value, e.decimals));
}

void CropEditor::readTable(TextFile& f, const QString& key) {
  const CropTable& t = table(key);
  std::vector<double> values(MaxTableValues);
  int count = 0;
  RAREARI(f, key, values, count);
  // Keeps the indexes below inside values, whatever count the reader reports.
  count = std::min(count, MaxTableValues);
  const int dataRows = RowCount(t.grid) - 1;
  const int pairs = count / 2;
  // k is the grid row and counts from 1, while values counts from 0: row 1 takes elements 0 and 1,
  // row 3 takes elements 4 and 5. Rows beyond the pairs read are left as they were.
  for (int k = 1; k <= std::min(pairs, dataRows); ++k) {
    SetCells(t.grid, 0, k, FixedShown(values[2 * k - 2], t.xDecimals));
    SetCells(t.grid, 1, k, FixedShown(values[2 * k - 1], t.yDecimals));
  }
  // Seven values make three pairs; the seventh is not put into the grid, and the user is told so.
  if (count % 2 != 0) NotRead(key + QStringLiteral(": its last value has no partner"));
  if (pairs > dataRows) {
    // The grid has no room for them and the model takes no more either.
    NotRead(key + QStringLiteral(" holds ") + QString::number(pairs) + QStringLiteral(" pairs; only the first ") +
            QString::number(dataRows) + QStringLiteral(" are shown"));
  }
}

QString CropEditor::v(const QString& key, int width) const {
  // Searches edits_ directly because edit() is not const. The text goes out as typed, without a
  // conversion to a number and back, so saving cannot round it.
  for (const CropEdit& e : edits_)
    if (e.key == key) return padLeft(e.edit->text(), width);
  throw CustomError(QStringLiteral("No edit ") + key);
}

void CropEditor::writeSection(KeyFileWriter& w, const char* title) {
  w.empty();
  w.rule();
  w.line(QString::fromLatin1(title));
}

void CropEditor::writeTable(KeyFileWriter& w, const char* keyLine, const char* key, int blanks,
                            const char* end) const {
  w.line(QString::fromLatin1(keyLine));
  writeRows(w, key, blanks, 5, 6);
  w.line(QString::fromLatin1(end));
}

void CropEditor::writeLine(KeyFileWriter& w, const char* start, const char* key, const char* comment) const {
  w.line(QString::fromLatin1(start) + v(key, 8) + QString::fromLatin1(comment));
}

void CropEditor::writeLines(KeyFileWriter& w, std::initializer_list<const char*> texts) {
  for (const char* t : texts) w.line(QString::fromLatin1(t));
}

void CropEditor::writeRows(KeyFileWriter& w, const QString& key, int blanks, int xWidth, int yWidth) const {
  for (const auto& t : tables_) {
    // Unlike table(), this does not throw for an unknown key: the loop runs out and no row is
    // written.
    if (t->key != key) continue;
    for (int row = 1; row < RowCount(t->grid); ++row) {
      const QString x = Cells(t->grid, 0, row);
      // Rows below the first empty x are not saved, even when they are filled. A row with an x but
      // no y is written, with blanks in the place of the y.
      if (x.isEmpty()) break;
      // With blanks 2, widths 5 and 6, x 0.00 and y 1.5, the line is two blanks, one blank and
      // 0.00, the separating blank, then three blanks and 1.5.
      w.line(QString(blanks, QLatin1Char(' ')) + padLeft(x, xWidth) + QLatin1Char(' ') +
             padLeft(Cells(t->grid, 1, row), yWidth));
    }
    return;
  }
}

void CropEditor::checkEdit(const QString& key) {
  const CropEdit& e = edit(key);
  CheckEditRange(e.edit, e.lo, e.hi);
}

// The limits given here count for this call alone; those stored with the edit, and the check made
// when it is left, stay as they were.
void CropEditor::checkEdit(const QString& key, double lo, double hi) { CheckEditRange(edit(key).edit, lo, hi); }

// ---------------------------------------------------------------- shared keys

namespace {

struct SharedLine {
  const char* key;
  const char* start;  // up to and including "="
  // Columns for the value, which also sets where the comment begins in the file, so that lines of
  // equal width stay aligned.
  int width;
  const char* comment;
};

// These texts go into the file as they stand, blanks included. A key listed here can be written
// only by an editor that also has an edit under the same key, because writeKeyLine gets the value
// through v().
const SharedLine SharedLines[] = {
    {"CVL", "  CVL    =", 8, " ! Efficiency of conversion into leaves,         [0..1 kg/kg, R]"},
    {"CVO", "  CVO    =", 8, " ! Efficiency of conversion into storage organs, [0..1 kg/kg, R]"},
    {"CVR", "  CVR    =", 8, " ! Efficiency of conversion into roots,          [0..1 kg/kg, R]"},
    {"CVS", "  CVS    =", 8, " ! Efficiency of conversion into stems,          [0..1 kg/kg, R]"},
    {"Q10", "  Q10    =", 8, " ! Rel. increase in respiration rate with temperature, [0..5 /10 C, R]"},
    {"RML", "  RML    =", 8, " ! Rel. maintenance respiration rate of leaves,  [0..1 kgCH2O/kg/d, R]"},
    {"RMO", "  RMO    =", 8, " ! Rel. maintenance respiration rate of st. org.,[0..1 kgCH2O/kg/d, R]"},
    {"RMR", "  RMR    =", 8, " ! Rel. maintenance respiration rate of roots,   [0..1 kgCH2O/kg/d, R]"},
    {"RMS", "  RMS    =", 8, " ! Rel. maintenance respiration rate of stems,   [0..1 kgCH2O/kg/d, R]"},
    {"PERDL", "  PERDL =", 8, " ! Maximum rel. death rate of leaves due to water stress [0..3 /d, R]"},
    {"HLIM1", "  HLIM1  =", 10, " ! No water extraction at higher pressure heads, [-100..100 cm, R]"},
    {"HLIM2U", "  HLIM2U =", 10, " ! h below which optimum water extr. starts for top layer, [-1000..100 cm, R]"},
    {"HLIM2L", "  HLIM2L =", 10, " ! h below which optimum water extr. starts for sub layer, [-1000..100 cm, R]"},
    {"HLIM3H", "  HLIM3H =", 10, " ! h below which water uptake red. starts at high Tpot, [-10000..100 cm, R]"},
    {"HLIM3L", "  HLIM3L =", 10, " ! h below which water uptake red. starts at low Tpot, [-10000..100 cm, R]"},
    {"HLIM4", "  HLIM4  =", 10, " ! No water extraction at lower pressure heads, [-16000..100 cm, R]"},
    {"RSC", "  RSC    =", 10, " ! Minimum canopy resistance [0..1000 s/m, R]"},
    {"ADCRH", "  ADCRH  =", 10, " ! Level of high atmospheric demand, [0..5 cm/d, R]"},
    {"ADCRL", "  ADCRL  =", 10, " ! Level of low atmospheric demand,  [0..5 cm/d, R]"},
    {"ECMAX", "  ECMAX  =", 10, " ! ECsat level at which salt stress starts, [0..20 dS/m, R]"},
    {"ECSLOP", "  ECSLOP =", 10, " ! Decline of rootwater uptake above ECMAX [0..40 %/dS/m, R]"},
    {"COFAB", "  COFAB  =", 10, " ! Interception coefficient Von Hoyningen-Hune and Braden, [0..1 cm, R]"},
    {"RDI", "  RDI    =", 8, " ! Initial rooting depth, [0..1000 cm, R]"},
    {"RRI", "  RRI    =", 8, " ! Maximum daily increase in rooting depth, [0..100 cm/d, R]"},
    {"RDC", "  RDC    =", 8, " ! Maximum rooting depth crop/cultivar, [0..1000 cm, R]"},
};

struct StressEdit {
  const char* key;
  const char* label;  // with its colon where it has one
  const char* hint;
  double lo;
  double hi;
  int decimals;
};

// The order is that of the page and of checkStressEdits, not that of the file. The hint is just
// text for the tool tip; lo and hi are the limits that are checked.
const StressEdit StressEdits[] = {
    {"HLIM1", "- start to extract water from the soil :", "-100.0..100.0", -100, 100, 1},
    {"HLIM2U", "- start to extract water optimally from the upper soil layer:", "-1000.0..100.0", -1000, 100, 1},
    {"HLIM2L", "- start to extract water optimally from all lower soil layers:", "-1000.0..100.0", -1000, 100, 1},
    {"HLIM3H", "- cannot extract water optimally anymore in case of high atmospheric demand:", "-10000.0..100.0",
     -10000, 100, 1},
    {"HLIM3L", "- cannot extract water optimally anymore in case of low atmospheric demand:", "-10000.0..100.0",
     -10000, 100, 1},
    {"HLIM4", "- cannot take up water anymore (wilting point):", "-20000.0..100.0", -16000, 100, 1},
    {"ADCRH", "Threshold level high atm. demand [cm]:", "0.0..5.0", 0, 5, 1},
    {"ADCRL", "Threshold level low atm. demand [cm]:", "0.0..5.0", 0, 5, 1},
    {"RSC", "Minimum canopy resistance  [s/m]", "0.0..1000.0", 0, 1000, 1},
    {"COFAB", "Precipitation interception coefficient", "0.0..1.0", 0, 1, 2},
    {"ECMAX", "ECsat level below which no salt stress [dS/m]", "0.0..20.0", 0, 20, 1},
    {"ECSLOP", "Decline rootwater uptake above this level  [%/dS/m]", "0.0..40.0", 0, 40, 1},
};

}  // namespace

void CropEditor::addStressEdits(QGridLayout* group, bool colons, const QString& hlim2uHint) {
  auto* heading = new QLabel(QStringLiteral("Pressure head [cm, negative] below which roots..."));
  heading->setObjectName(QStringLiteral("HeadingLabel"));
  group->addWidget(heading, group->rowCount(), 0, 1, 2);
  for (const StressEdit& s : StressEdits) {
    QString label = QString::fromLatin1(s.label);
    // Only a colon at the very end is taken off, and trimmed then removes a blank that stood
    // before it: "the soil :" becomes "the soil". Labels without a colon pass unchanged.
    if (!colons && label.endsWith(QLatin1Char(':'))) {
      label.chop(1);
      label = label.trimmed();
    }
    const QString key = QString::fromLatin1(s.key);
    // The tool tip of this one edit comes from the calling editor; its limits still come from the
    // table.
    const QString hint = key == QLatin1String("HLIM2U") ? hlim2uHint : QString::fromLatin1(s.hint);
    addEdit(group, key, label, hint, s.lo, s.hi, s.decimals);
  }
}

// The keys are listed here again instead of being taken from StressEdits, because the orders
// differ: on the page ADCRH stands before RSC and COFAB before ECMAX, in the file it is the other
// way round. The edits of addStressEdits must exist before this is called.
void CropEditor::readStressKeys(TextFile& f) {
  for (const char* key : {"HLIM1", "HLIM2U", "HLIM2L", "HLIM3H", "HLIM3L", "HLIM4", "RSC", "ADCRH", "ADCRL",
                          "ECMAX", "ECSLOP", "COFAB"})
    readEdit(f, QString::fromLatin1(key));
}

void CropEditor::checkStressEdits() {
  for (const StressEdit& s : StressEdits) checkEdit(QString::fromLatin1(s.key));
}

// For CVL with the text 0.80 the line is the start up to the equals sign, four blanks and 0.80,
// then the comment. A key missing from SharedLines throws, so a line cannot drop out of the file
// unnoticed.
void CropEditor::writeKeyLine(KeyFileWriter& w, const QString& key) const {
  for (const SharedLine& l : SharedLines) {
    if (key == QLatin1String(l.key)) {
      w.line(QString::fromLatin1(l.start) + v(key, l.width) + QString::fromLatin1(l.comment));
      return;
    }
  }
  throw CustomError(QStringLiteral("No key line ") + key);
}

}  // namespace vadogui
