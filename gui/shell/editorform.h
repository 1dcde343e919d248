#pragma once
// The shared frame of the input editors: the button panel with New, Load,
// Save, Save as, RCheck and Exit, the notebook with its Help page, the note
// memo, the current file name with its backup on saving, the range checks
// of edits and grids, the grid commands, the reading of a file (note pass,
// interactive readers, the reader's error box) and the writer of the
// commented file layout.
//
// An editor derives from EditorForm, builds its pages into TabbedNotebook in
// its constructor, registers its range-checked edits and numeric grids and
// ends its constructor with finishCreate(). It implements setDefaults()
// (the editor's part of New), readKeys() (the keys, after the note pass and
// the rewind), writeFile() (the whole file through a KeyFileWriter) and,
// when it has RCheck, checkRanges().
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QCloseEvent;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTableWidget;
class QWidget;

namespace vadogui {

class TextFile;

// What one editor has of its own in the shared frame.
struct EditorKind {
  QString kind;              // captions "<kind> - untitled" and "<kind> - <name>"
  QString openFilter;        // "HEA files (*.HEA)|*.HEA"
  QString saveFilter;        // "HEA files (*.HEA) |*.HEA"
  QString defaultExtension;  // of the save dialog, without "."; empty: none
  QString missingFileText;   // error box on Load of a file that does not exist
  QString backupExtension;   // ".~HE"
  QString helpFile;          // "Hea.RTF" beside the program; empty: no Help page
  QString readerPrefix;      // "ReadHEAfile - "
  QString contentsLine;      // "* Contents: VADO 2.0 - Heat flow data    "
  int starRule = 80;         // length of the star rule and of the end line
  QString endWords = QStringLiteral("* End of file ");  // or "* End of File "
  bool hasRCheck = true;     // false: RCheckBtn is hidden
  QString notebookName = QStringLiteral("TabbedNotebook");
  QString helpMemoName = QStringLiteral("HelpMemo");
};

// Collects the lines of a file being written; EditorForm stores them in one
// piece when the editor's writer has finished (lines end with "\n", bytes
// Latin-1).
class KeyFileWriter {
 public:
  KeyFileWriter(const QString& fileName, const EditorKind& kind);

  void line(const QString& text);
  void empty();
  // N "*" (N = the editor's star rule).
  void rule();
  // rule; "* Filename: " + name without folder; the "Contents" line; rule.
  void header();
  // "*c" + text for each line of the memo (none when it is empty); rule.
  void notes(const QPlainTextEdit* memo);
  // rule; "* Section " + number + ": " + title; "*".
  void section(const QString& number, const QString& title);
  // "  " + key padded to keyWidth + " = " + value + " ! " + comment.
  void keyLine(const QString& key, int keyWidth, const QString& value, const QString& comment);
  // Values right-aligned in width characters with nothing between, 10 to a
  // line, then one line break (an empty line when the count is a multiple of
  // 10, also for none).
  void numberList(const QStringList& values, int width);
  // endWords followed by "*" up to the star rule's length.
  void endLine();

  // The name without folder.
  QString shortName() const;
  const QByteArray& data() const { return data_; }

 private:
  QString fileName_;
  EditorKind kind_;
  QByteArray data_;
};

// text right-aligned in width characters; a longer text whole.
QString padLeft(const QString& text, int width);

// A number in the general format: up to 15 significant digits, no trailing
// zeros, exponent form ("1E-6", "1.5E20") below 0.00001 and from 1E15 on.
QString generalFormat(double value);

// The box after a file was read only in part: the parts not read (the first
// eight, and how many more) and why the form stays untitled.
QString NotReadText(const QString& fileName, const QStringList& parts);
// The part not read when a failure ends the reading.
QString RestNotRead(const QString& message);

// The backup name of a file: its name with `extension` in place of its own
// extension (appended to a name without one).
QString BackupName(const QString& name, const QString& extension);

// Stores data as the file name, whole or not at all, the way every writer of
// the program saves. The new text goes to a temporary file in the same folder
// and is flushed to the disk; only then does the file on disk become its
// backup (the name with backupExtension; none when that is empty; a backup
// that exists already is kept, so it holds the version from before the first
// save) and the new file take its name. Any failure throws FileError naming
// the file and the system's reason, and leaves the file and its backup as
// they were.
void SaveFileWhole(const QString& name, const QByteArray& data, const QString& backupExtension = QString());

class EditorForm : public QDialog {
  Q_OBJECT

 public:
  EditorForm(const EditorKind& kind, QWidget* parent);
  ~EditorForm() override;

  // Components (objectNames as the members; the notebook and the help memo
  // take theirs from EditorKind). ComMemo stands in CommentsGroupBox
  // ("Comments") in BottomLayout below the notebook; an editor that keeps its
  // notes elsewhere adds ComMemo to its own layout and hides the group box.
  QTabWidget* TabbedNotebook;
  QHBoxLayout* BottomLayout;
  QGroupBox* CommentsGroupBox;
  QPlainTextEdit* ComMemo;
  QTextBrowser* HelpMemo = nullptr;  // on the last page "Help"; none without help file
  QWidget* Panel1;
  QPushButton* NewBtn;
  QPushButton* LoadBtn;
  QPushButton* SaveBtn;
  QPushButton* SaveAsBtn;
  QPushButton* RCheckBtn;
  QPushButton* ExitBtn;

  // The full name of the file being edited; empty while untitled.
  QString CurFileName;

  const EditorKind& editorKind() const { return kind_; }

  // Load without the dialog: a missing file gives the missing-file box and
  // changes nothing; otherwise New, then the file is read. True when the
  // form holds the whole file; false when the file was missing, could not
  // be opened or was read only in part (the form is then untitled).
  bool loadFile(const QString& name);
  // Save as without the dialog: CurFileName := name, caption, then Save.
  // False when nothing could be written.
  bool saveFile(const QString& name);

  // Range check of one edit: an empty text passes; a text that is no number
  // throws ConvertError; a value outside lo..hi focuses the edit and throws
  // CustomError "Value out of range: [lo..hi]".
  static void CheckEditRange(QLineEdit* edit, double lo, double hi);
  // Range check of one grid column, rows 1 to the end: every filled cell
  // converted (StrToInt when integer, else StrToFloat; a text that does not
  // convert throws ConvertError); the first outside lo..hi sets ErrMsg to
  // message, makes the grid current at that cell and throws CustomError.
  static void CheckGridColumn(QTableWidget* grid, int col, double lo, double hi, const QString& message,
                              bool integer);

  // Reads a table: blank and comment lines skipped, then rows, each split
  // by ExtDatI (name, columns items of the kind) into the grid's next row
  // from row 1 on, columns firstCol, firstCol + 1, ...; blank lines between
  // rows skipped; the first comment line (consumed) or the end of the file
  // ends the table. Rows beyond the grid are read but not stored. Returns the
  // number of rows of the table.
  static int ReadTable(TextFile& f, QTableWidget* grid, const QString& name, int columns, int firstCol,
                       int kind = 1);

  // Grid commands. Clear: all cells emptied, the headings written again
  // (and "1", "2", ... in column 0 when numbered), current cell on the first
  // column of row 1 (column 1 when numbered). Insert row: rows from the
  // current one to the last but one move down, the current row is emptied
  // (the last row's content is lost). Delete row: the rows below the current
  // one move up, the last row is emptied. Numbered grids keep their numbers.
  static void ClearGrid(QTableWidget* grid, const QStringList& headings, bool numbered);
  static void InsertGridRow(QTableWidget* grid, bool numbered);
  static void DeleteGridRow(QTableWidget* grid, bool numbered);

  // The close question "Is it OK to close the form?": true on Yes. Asked on
  // every way of closing (Exit, the close button, Escape).
  bool FormCloseQuery();

 public slots:
  // New and Load may be extended by an editor (the key editor reloads the
  // command-line key file); call the frame's from the override.
  virtual void NewBtnClick();
  virtual void LoadBtnClick();
  void SaveBtnClick();
  void SaveAsBtnClick();
  void ExitBtnClick();
  // All range checks (checkRanges): "Ranges OK!" with the first page shown,
  // or the first failure's message in an error box.
  void RCheckBtnClick();
  // The exit check of a registered edit: its range, an error box on failure
  // and the focus back on the edit. Runs when the focus leaves the edit for
  // another control of the form.
  void CommonEditExit(QLineEdit* edit);
  // The exit check of a registered numeric grid (CheckNumGrid from its
  // first data column and row); a failure is shown in an error box. Runs
  // when the focus leaves the grid for another control of the form.
  void NumGridExit(QTableWidget* grid);
  void reject() override;

 protected:
  // FormCreate: the form's font, the Help page (the text of the rich-text
  // help file from the program's folder, caret at its start), then New. Called by
  // the editor at the end of its constructor.
  void finishCreate();

  // The editor's part of New: every control to its default, grids cleared,
  // the show/hide handlers run.
  virtual void setDefaults() = 0;
  // Reads the keys from f (rewound after the note pass) into the controls,
  // with the interactive readers. Any exception ends the reading and is
  // shown as readerPrefix + its message.
  virtual void readKeys(TextFile& f) = 0;
  // Writes the whole file.
  virtual void writeFile(KeyFileWriter& w) = 0;
  // The range checks in their order, each group on its page (switch
  // TabbedNotebook); throws at the first failure.
  virtual void checkRanges() {}

  // Edits checked by CommonEditExit with their bounds.
  void registerRangeEdit(QLineEdit* edit, double lo, double hi);
  // Grids checked by NumGridExit from (firstCol, firstRow).
  void registerNumGrid(QTableWidget* grid, int firstCol, int firstRow);

  // Caption "<kind> - " + the name without folder.
  void setTitled(const QString& name);
  // Opens name and reads it into the form (note pass, readKeys, the
  // reader's error box), without New and without a test for existence.
  // Once the file is open: CurFileName := name and the caption := caption.
  // A file that cannot be opened: its error box and an untitled form
  // (caption "<kind> - untitled", CurFileName empty); false. A file read
  // only in part (a reader failed, a question of an interactive reader was
  // answered, a reader noted a part it passed over with NotRead): the form
  // keeps what was read but is untitled, and a box names the parts not
  // read (NotReadText); false.
  bool readNamedFile(const QString& name, const QString& caption);

  void closeEvent(QCloseEvent* event) override;

 private:
  struct RangeEdit {
    QLineEdit* edit;
    double lo;
    double hi;
  };
  struct NumGrid {
    QTableWidget* grid;
    int firstCol;
    int firstRow;
  };

  // The parts not read (see ReadGaps); empty when the file was read whole.
  QStringList readFile(TextFile& f);
  // After New at creation: grids, number edits and the room of switched
  // parts, for a window that shows every control whole.
  void fitControls();
  bool writeCurrentFile();
  void focusChanged(QWidget* old, QWidget* now);

  EditorKind kind_;
  std::vector<RangeEdit> rangeEdits_;
  std::vector<NumGrid> numGrids_;
  bool exitCheckShown_ = false;  // an exit check's error box is open
};

}  // namespace vadogui
