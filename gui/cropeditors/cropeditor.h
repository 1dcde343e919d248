#pragma once
// What the three crop data editors (detailed crop, simple crop, grass) have
// in common: pages of labelled, range-checked edits and of two-column tables
// with a "Clear" and a "Graph..." button each, the tables' range check, the
// reading of a table key into its grid and the writing of its rows, and the
// captions that differ after Load and after Save as.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <vector>

#include "shell/editorform.h"
#include "shell/formviewxyinput.h"

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vadogui {

// The axes of a table's graph. Left axis: the largest y + yTop when
// yMaxAuto, else the maximum yTop; minimum chosen by the chart when yMinAuto,
// else yMin. The bottom axis is always automatic.
struct GraphSetup {
  QString chartTitle;
  QString xTitle;
  QString yTitle;
  bool yMaxAuto = true;
  double yTop = 0;
  bool yMinAuto = false;
  double yMin = 0;
  double yIncrement = 0;
  double xIncrement = 0;
};

// One labelled edit of a crop editor.
struct CropEdit {
  QString key;
  QLineEdit* edit;
  QLabel* label;
  double lo;
  double hi;
  int decimals;  // shown after Load (more when the value needs them); -1: an integer, as read
};

// One two-column table (grid row 0 is its heading row).
struct CropTable {
  QString key;
  QTableWidget* grid;
  QStringList headings;
  int xDecimals;  // shown after Load (more when the value needs them)
  int yDecimals;
  QPushButton* clearBtn;
  QPushButton* showBtn;
  TXYData data;  // the points of the last graph
};

class CropEditor : public EditorForm {
  Q_OBJECT

 public:
  // The graph of a table, filled and not yet shown: nullptr (after the
  // error box "No data defined.") when the first row has no x. The row walk
  // stops at the first row without x (and without y when the editor says so);
  // a used cell that is no number throws ConvertError.
  std::unique_ptr<TfrmViewXYInput> CreateGraph(const QString& key);

  CropEdit& edit(const QString& key);
  CropTable& table(const QString& key);

 public slots:
  // Load and Save as with the editor's own captions.
  void LoadBtnClick() override;
  void SaveBtnClick();
  void SaveAsBtnClick();
  // Clear and Graph... of one table.
  void ClearTable(const QString& key);
  void ShowTable(const QString& key);

 protected:
  // loadedKind, savedKind: the caption's words after Load and after Save
  // as; namedTableMessages: the table check's messages begin with the grid's
  // name ("CFStringGrid - first column ...") rather than "First column ...";
  // graphStopsAtEmptyY: the graph's row walk also ends at an empty y.
  CropEditor(const EditorKind& kind, const QString& loadedKind, const QString& savedKind, bool namedTableMessages,
             bool graphStopsAtEmptyY, QWidget* parent);

  // A page of the notebook with a vertical layout.
  QBoxLayout* addPage(const QString& caption);
  // A column or a row of groups inside layout: pages that hold many groups
  // stack some of them so that the editor fits a 1280x800 screen.
  QBoxLayout* addColumn(QBoxLayout* layout);
  QBoxLayout* addRow(QBoxLayout* layout);
  // A group box in layout with a grid layout of label and edit rows.
  QGridLayout* addGroup(QBoxLayout* layout, const QString& caption, const QString& name = QString());
  // A label and its edit ("<key>Edit", "<key>Label") in the next row of
  // group; the edit is checked against lo..hi when it is left.
  QLineEdit* addEdit(QGridLayout* group, const QString& key, const QString& label, const QString& hint, double lo,
                     double hi, int decimals);
  // A table ("<name>StringGrid") of dataRows rows in a group box of its own
  // in layout, with its buttons (clearName, showName) below it.
  CropTable& addTable(QBoxLayout* layout, const QString& key, const QString& name, const QString& caption,
                      const QStringList& headings, const QString& hint, int dataRows, int xDecimals,
                      int yDecimals, const QString& clearName, const QString& showName);

  // The table's graph texts and axes, as the switches stand.
  virtual GraphSetup graphSetup(const QString& key) const = 0;

  // Readers: the value into the edit in its notation, with as many more
  // decimals as it needs, so that Load and Save never change a value; a
  // value that could not be read (the user went on) leaves the edit as it
  // was.
  void readEdit(TextFile& f, const QString& key);
  // The table key as one array: value 2k-1 and 2k into row k (an odd last
  // value dropped), shown as the edits are; pairs beyond the grid are not
  // kept, and are reported.
  void readTable(TextFile& f, const QString& key);

  // The edit's text right-aligned in width.
  QString v(const QString& key, int width) const;
  // The rows of a table down to the first row without x: blanks, the x
  // right-aligned in xWidth, one blank, the y right-aligned in yWidth.
  void writeRows(KeyFileWriter& w, const QString& key, int blanks, int xWidth, int yWidth) const;
  // Blocks of the detailed crop and grass files: a section head after an
  // empty line and the rule; a table as its key line, its rows (x in 5, y in
  // 6 columns) and its end line; a key line of the start, the edit's text in
  // 8 columns and the comment; lines as they stand.
  static void writeSection(KeyFileWriter& w, const char* title);
  void writeTable(KeyFileWriter& w, const char* keyLine, const char* key, int blanks, const char* end) const;
  void writeLine(KeyFileWriter& w, const char* start, const char* key, const char* comment) const;
  static void writeLines(KeyFileWriter& w, std::initializer_list<const char*> texts);

  // Range checks: edit (empty passes) and table (filled cells of the first
  // column against xLo..xHi, then of the second against yLo..yHi).
  void checkEdit(const QString& key);
  void checkEdit(const QString& key, double lo, double hi);
  void CheckTableRange(const QString& key, double xLo, double xHi, double yLo, double yHi);
  // The heading of the second column of a table (kept for Clear too).
  void setYHeading(const QString& key, const QString& heading);
  // Brings page (0 = "Page 1") to the front.
  void showPage(int page);

  // The twelve edits of the water and salt stress response (HLIM1 to
  // ECSLOP, COFAB), shared by the three editors; colons: the labels end in
  // their colons.
  void addStressEdits(QGridLayout* group, bool colons, const QString& hlim2uHint);
  // HLIM1, HLIM2U, HLIM2L, HLIM3H, HLIM3L, HLIM4, RSC, ADCRH, ADCRL, ECMAX,
  // ECSLOP, COFAB in the order of the file.
  void readStressKeys(TextFile& f);
  // The range check of the stress edits, in the order of the page.
  void checkStressEdits();
  // The key line that the three crop files share, such as
  // "  CVL    =" + the value right-aligned in 8 + " ! Efficiency ...".
  void writeKeyLine(KeyFileWriter& w, const QString& key) const;

  std::vector<CropEdit> edits_;
  std::vector<std::unique_ptr<CropTable>> tables_;
  // Captions of the open and save dialogs; empty: the platform's own.
  QString openDialogTitle_;
  QString saveDialogTitle_;

 private:
  QString loadedKind_;
  QString savedKind_;
  bool namedTableMessages_;
  bool graphStopsAtEmptyY_;
};

}  // namespace vadogui
