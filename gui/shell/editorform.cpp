#include "shell/editorform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "shell/dialogs.h"
#include "shell/guiutil.h"
#include "shell/rtftext.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"

namespace vadogui {

// ---------------------------------------------------------------- writer

KeyFileWriter::KeyFileWriter(const QString& fileName, const EditorKind& kind) : fileName_(fileName), kind_(kind) {}

void KeyFileWriter::line(const QString& text) {
  data_ += text.toLatin1();
  data_ += '\n';
}

void KeyFileWriter::empty() { line(QString()); }

void KeyFileWriter::rule() { line(QString(kind_.starRule, QLatin1Char('*'))); }

void KeyFileWriter::header() {
  rule();
  line(QStringLiteral("* Filename: ") + shortName());
  line(kind_.contentsLine);
  rule();
}

void KeyFileWriter::notes(const QPlainTextEdit* memo) {
  const QString text = memo->toPlainText();
  if (!text.isEmpty()) {
    for (const QString& note : text.split(QLatin1Char('\n'))) line(QStringLiteral("*c") + note);
  }
  rule();
}

void KeyFileWriter::section(const QString& number, const QString& title) {
  rule();
  line(QStringLiteral("* Section ") + number + QStringLiteral(": ") + title);
  line(QStringLiteral("*"));
}

void KeyFileWriter::keyLine(const QString& key, int keyWidth, const QString& value, const QString& comment) {
  line(QStringLiteral("  ") + key.leftJustified(keyWidth) + QStringLiteral(" = ") + value + QStringLiteral(" ! ") +
       comment);
}

void KeyFileWriter::numberList(const QStringList& values, int width) {
  QString text;
  for (int i = 0; i < values.size(); ++i) {
    text += padLeft(values[i], width);
    if ((i + 1) % 10 == 0) {
      line(text);
      text.clear();
    }
  }
  line(text);
}

void KeyFileWriter::endLine() { line(kind_.endWords.leftJustified(kind_.starRule, QLatin1Char('*'))); }

QString KeyFileWriter::shortName() const { return QFileInfo(fileName_).fileName(); }

QString padLeft(const QString& text, int width) { return text.rightJustified(width, QLatin1Char(' ')); }

QString generalFormat(double value) {
  const double a = std::fabs(value);
  if (value == 0) return QStringLiteral("0");
  if (a >= 1e-5 && a < 1e15) {
    QString s = QString::number(value, 'f', std::max(0, 14 - static_cast<int>(std::floor(std::log10(a)))));
    if (s.contains(QLatin1Char('.'))) {
      while (s.endsWith(QLatin1Char('0'))) s.chop(1);
      if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
  }
  // Mantissa of up to 15 digits, exponent without leading zeros or "+".
  QString s = QString::number(value, 'e', 14);
  const int e = static_cast<int>(s.indexOf(QLatin1Char('e')));
  QString mantissa = s.left(e);
  const int exponent = s.mid(e + 1).toInt();
  while (mantissa.endsWith(QLatin1Char('0'))) mantissa.chop(1);
  if (mantissa.endsWith(QLatin1Char('.'))) mantissa.chop(1);
  return mantissa + QLatin1Char('E') + QString::number(exponent);
}

// ---------------------------------------------------------------- form

EditorForm::EditorForm(const EditorKind& kind, QWidget* parent) : QDialog(parent), kind_(kind) {
  auto* layout = new QVBoxLayout(this);

  TabbedNotebook = new QTabWidget(this);
  TabbedNotebook->setObjectName(kind_.notebookName);
  layout->addWidget(TabbedNotebook, 1);

  BottomLayout = new QHBoxLayout;
  layout->addLayout(BottomLayout);
  CommentsGroupBox = new QGroupBox(QStringLiteral("Comments"), this);
  CommentsGroupBox->setObjectName(QStringLiteral("CommentsGroupBox"));
  auto* commentsLayout = new QVBoxLayout(CommentsGroupBox);
  ComMemo = new QPlainTextEdit(CommentsGroupBox);
  ComMemo->setObjectName(QStringLiteral("ComMemo"));
  ComMemo->setPlaceholderText(QStringLiteral("space for user notes"));
  commentsLayout->addWidget(ComMemo);
  BottomLayout->addWidget(CommentsGroupBox, 1);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* buttons = new QHBoxLayout(Panel1);
  auto button = [&](QPushButton*& b, const char* name, const QString& caption, void (EditorForm::*handler)()) {
    b = new QPushButton(caption, Panel1);
    b->setObjectName(QLatin1String(name));
    // Return in an edit must not press a button of the frame.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, handler);
  };
  button(NewBtn, "NewBtn", QStringLiteral("&New"), &EditorForm::NewBtnClick);
  button(LoadBtn, "LoadBtn", QStringLiteral("&Load..."), &EditorForm::LoadBtnClick);
  button(SaveBtn, "SaveBtn", QStringLiteral("&Save"), &EditorForm::SaveBtnClick);
  button(SaveAsBtn, "SaveAsBtn", QStringLiteral("S&ave as..."), &EditorForm::SaveAsBtnClick);
  button(RCheckBtn, "RCheckBtn", QStringLiteral("&RCheck"), &EditorForm::RCheckBtnClick);
  button(ExitBtn, "ExitBtn", QStringLiteral("E&xit"), &EditorForm::ExitBtnClick);
  RCheckBtn->setVisible(kind_.hasRCheck);
  layout->addWidget(Panel1);

  connect(qApp, &QApplication::focusChanged, this, &EditorForm::focusChanged);
}

EditorForm::~EditorForm() {
  // The children that go with the form must not reach the exit checks.
  disconnect(qApp, nullptr, this, nullptr);
}

void EditorForm::finishCreate() {
  setFont(VadoIOObject.Font);
  TabbedNotebook->tabBar()->setFont(font());
  if (!kind_.helpFile.isEmpty()) {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    HelpMemo = new QTextBrowser(page);
    HelpMemo->setObjectName(kind_.helpMemoName);
    HelpMemo->setReadOnly(true);
    pageLayout->addWidget(HelpMemo);
    TabbedNotebook->addTab(page, QStringLiteral("Help"));
    ShowRichTextFile(QDir(QCoreApplication::applicationDirPath()).filePath(kind_.helpFile), HelpMemo);
  }
  NewBtnClick();
  fitControls();
}

void EditorForm::fitControls() {
  // Grids as compact as their font allows: rows of a line, columns of a
  // number, every heading whole.
  const int rowHeight = fontMetrics().height() + 6;
  const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("-10000.0000")) + 12;
  for (QTableWidget* grid : findChildren<QTableWidget*>()) {
    grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Columns that the editor gave no width of their own, in a grid that
    // the editor did not fit to its columns.
    QHeaderView* header = grid->horizontalHeader();
    if (grid->maximumWidth() == QWIDGETSIZE_MAX) {
      for (int col = 0; col < grid->columnCount(); ++col)
        if (header->sectionSize(col) == header->defaultSectionSize()) header->resizeSection(col, numberWidth);
    }
    FitColumns(grid);
  }
  // A spin edit holds a number of its range: it takes that width, in a
  // form's row or a grid's column as well.
  for (QSpinBox* spin : findChildren<QSpinBox*>())
    spin->setSizePolicy(QSizePolicy::Fixed, spin->sizePolicy().verticalPolicy());
  // A range-checked edit shows a number whole, whatever its label takes.
  for (const RangeEdit& r : rangeEdits_) r.edit->setMinimumWidth(std::max(r.edit->minimumWidth(), numberWidth));
  // A control that a switch hides keeps its room, so the window opens at the
  // size that every choice needs and nothing moves when a choice or a loaded
  // file shows or hides a part. Parts that never show take none.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->isWindow() || (w == RCheckBtn && !kind_.hasRCheck) ||
        (w == CommentsGroupBox && !CommentsGroupBox->isAncestorOf(ComMemo)))
      continue;
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }
  // Hidden parts do not tell their layouts of a change of their sizes.
  auto relayout = [this] {
    for (QWidget* w : findChildren<QWidget*>()) w->updateGeometry();
    for (QLayout* l : findChildren<QLayout*>()) l->invalidate();
    layout()->activate();
  };
  // A long table shows as many of its rows as a window on a screen of
  // 1280 x 800, title bar and task bar included, leaves room for.
  const QSize screen(1280 - 20, 800 - 80);
  std::vector<std::pair<QTableWidget*, int>> longGrids;
  for (QTableWidget* grid : findChildren<QTableWidget*>())
    if (grid->rowCount() > 24) longGrids.emplace_back(grid, grid->minimumHeight());
  for (int rows = 16; rows >= 4 && !longGrids.empty(); rows -= 2) {
    for (const auto& [grid, minimum] : longGrids)
      grid->setMinimumHeight(std::max(minimum, 2 * grid->frameWidth() +
                                                   grid->horizontalHeader()->sizeHint().height() + rows * rowHeight));
    relayout();
    if (minimumSizeHint().height() <= screen.height()) break;
  }
  relayout();
  // The window opens at the size its parts ask for, as far as the screen
  // allows (not at the two thirds of the screen that a window without a
  // size of its own is given).
  resize(sizeHint().boundedTo(screen).expandedTo(minimumSizeHint()));
}

void EditorForm::setTitled(const QString& name) {
  setWindowTitle(kind_.kind + QStringLiteral(" - ") + QFileInfo(name).fileName());
}

void EditorForm::NewBtnClick() {
  setWindowTitle(kind_.kind + QStringLiteral(" - untitled"));
  CurFileName.clear();
  TabbedNotebook->setCurrentIndex(0);
  ComMemo->clear();
  setDefaults();
}

void EditorForm::LoadBtnClick() {
  const QString name = dialogs().openFileName(this, kind_.openFilter, QString());
  if (!name.isEmpty()) loadFile(name);
}

bool EditorForm::loadFile(const QString& name) {
  if (!QFileInfo::exists(name)) {
    errorBox(this, kind_.missingFileText);
    return false;
  }
  NewBtnClick();
  return readNamedFile(name, kind_.kind + QStringLiteral(" - ") + QFileInfo(name).fileName());
}

bool EditorForm::readNamedFile(const QString& name, const QString& caption) {
  std::unique_ptr<TextFile> f;
  try {
    f = std::make_unique<TextFile>(name);
  } catch (const FileError& e) {
    // The file could not be read: the form is untitled, so that a
    // following Save cannot replace a file that was never shown.
    errorBox(this, QString::fromStdString(e.what()));
    setWindowTitle(kind_.kind + QStringLiteral(" - untitled"));
    CurFileName.clear();
    return false;
  }
  CurFileName = name;
  setWindowTitle(caption);
  const QStringList gaps = readFile(*f);
  if (gaps.isEmpty()) return true;
  // A form that holds only part of the file must not replace it on Save.
  setWindowTitle(kind_.kind + QStringLiteral(" - untitled"));
  CurFileName.clear();
  informationBox(this, NotReadText(QFileInfo(name).fileName(), gaps));
  return false;
}

QStringList EditorForm::readFile(TextFile& f) {
  ReadGaps gaps;
  try {
    // Notes are the "*c" lines above the first data line.
    while (!f.eof()) {
      const QString line = f.readLine();
      bool blank, comment, note;
      AnaLin(line, blank, comment, note);
      if (!blank && !comment) break;
      if (note) ComMemo->appendPlainText(line.mid(2));
    }
    ComMemo->moveCursor(QTextCursor::Start);
    f.rewind();
    readKeys(f);
  } catch (const std::exception& e) {
    const QString message = QString::fromStdString(e.what());
    errorBox(this, kind_.readerPrefix + message);
    NotRead(RestNotRead(message));
  }
  return gaps.parts();
}

QString RestNotRead(const QString& message) {
  return QStringLiteral("the rest of the file (") + message + QLatin1Char(')');
}

QString NotReadText(const QString& fileName, const QStringList& parts) {
  // A file of another kind leaves out nearly every key: the first few tell it.
  constexpr int Shown = 8;
  QString list = parts.mid(0, Shown).join(QStringLiteral("; "));
  if (parts.size() > Shown) list += QStringLiteral("; and %1 more").arg(parts.size() - Shown);
  return QStringLiteral("Not read from ") + fileName + QStringLiteral(": ") + list +
         QStringLiteral(".\nThe form stays untitled, so that Save cannot replace the file with what the form "
                        "holds; Save as stores it under a name of your choice.");
}

void EditorForm::SaveBtnClick() {
  if (CurFileName.isEmpty()) {
    SaveAsBtnClick();
    return;
  }
  writeCurrentFile();
}

void EditorForm::SaveAsBtnClick() {
  const QString name = dialogs().saveFileName(this, kind_.saveFilter, CurFileName, kind_.defaultExtension);
  if (!name.isEmpty()) saveFile(name);
}

bool EditorForm::saveFile(const QString& name) {
  CurFileName = name;
  setTitled(name);
  return writeCurrentFile();
}

bool EditorForm::writeCurrentFile() {
  try {
    KeyFileWriter w(CurFileName, kind_);
    writeFile(w);
    SaveFileWhole(CurFileName, w.data(), kind_.backupExtension);
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
    return false;
  }
  return true;
}

QString BackupName(const QString& name, const QString& extension) {
  const QFileInfo info(name);
  const QString suffix = info.suffix();
  QString backup = name;
  if (!suffix.isEmpty() || info.fileName().endsWith(QLatin1Char('.'))) backup.chop(suffix.size() + 1);
  return backup + extension;
}

void SaveFileWhole(const QString& name, const QByteArray& data, const QString& backupExtension) {
  auto failure = [&name](const QString& reason) {
    return FileError(("Cannot save file \"" + name + "\": " + reason).toStdString());
  };
  // A link goes on naming the file it leads to: that file is saved.
  const QFileInfo link(name);
  const QFileInfo info(link.isSymLink() ? link.symLinkTarget() : name);
  const QString saved = info.absoluteFilePath();
  // The new text, complete and on the disk, before anything else changes.
  QTemporaryFile temp(info.absolutePath() + QLatin1Char('/') + info.fileName() + QStringLiteral(".XXXXXX"));
  if (!temp.open()) throw failure(temp.errorString());
  if (temp.write(data) != data.size() || !temp.flush()) throw failure(temp.errorString());
  if (::fsync(temp.handle()) != 0) throw failure(QString::fromLocal8Bit(std::strerror(errno)));
  temp.close();
  // The temporary file is its owner's alone; the saved one is readable as
  // the file it replaces was, or as a new file is.
  temp.setPermissions(info.exists() ? info.permissions()
                                    : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                          QFile::ReadGroup | QFile::ReadOther);

  const QString backup = backupExtension.isEmpty() ? QString() : BackupName(saved, backupExtension);
  const bool makesBackup = !backup.isEmpty() && info.exists() && !QFileInfo::exists(backup);
  if (makesBackup && !QFile::rename(saved, backup))
    throw failure(QStringLiteral("its backup \"") + backup + QStringLiteral("\" cannot be made"));
  // Renaming replaces the old file (when no backup took it) in one step.
  std::error_code error;
  std::filesystem::rename(QFile::encodeName(temp.fileName()).toStdString(), QFile::encodeName(saved).toStdString(),
                          error);
  if (error) {
    if (makesBackup) QFile::rename(backup, saved);
    throw failure(QString::fromLocal8Bit(error.message()));
  }
  temp.setAutoRemove(false);
}

void EditorForm::ExitBtnClick() { close(); }

bool EditorForm::FormCloseQuery() {
  return dialogs().message(this, BoxKind::Information, QStringLiteral("Is it OK to close the form?"),
                           BoxButtons::YesNo) == Answer::Yes;
}

void EditorForm::reject() {
  if (FormCloseQuery()) QDialog::reject();
}

void EditorForm::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery()) {
    QDialog::reject();
    event->accept();
  } else {
    event->ignore();
  }
}

void EditorForm::RCheckBtnClick() {
  try {
    checkRanges();
    TabbedNotebook->setCurrentIndex(0);
    informationBox(this, QStringLiteral("Ranges OK!"));
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
  }
}

void EditorForm::CheckEditRange(QLineEdit* edit, double lo, double hi) {
  if (edit->text().isEmpty()) return;
  const double v = StrToFloat(edit->text());
  if (v < lo || v > hi) {
    edit->setFocus();
    throw CustomError(QStringLiteral("Value out of range: [") + generalFormat(lo) + QStringLiteral("..") +
                      generalFormat(hi) + QStringLiteral("]"));
  }
}

void EditorForm::CheckGridColumn(QTableWidget* grid, int col, double lo, double hi, const QString& message,
                                 bool integer) {
  for (int row = 1; row < RowCount(grid); ++row) {
    const QString text = Cells(grid, col, row);
    if (text.isEmpty()) continue;
    const double v = integer ? StrToInt(text) : StrToFloat(text);
    if (v < lo || v > hi) {
      ErrMsg = message;
      SetCurrentCell(grid, col, row);
      grid->setFocus();
      throw CustomError(message);
    }
  }
}

void EditorForm::registerRangeEdit(QLineEdit* edit, double lo, double hi) { rangeEdits_.push_back({edit, lo, hi}); }

void EditorForm::registerNumGrid(QTableWidget* grid, int firstCol, int firstRow) {
  numGrids_.push_back({grid, firstCol, firstRow});
}

void EditorForm::CommonEditExit(QLineEdit* edit) {
  for (const RangeEdit& r : rangeEdits_) {
    if (r.edit != edit) continue;
    try {
      CheckEditRange(edit, r.lo, r.hi);
    } catch (const std::exception& e) {
      exitCheckShown_ = true;
      errorBox(this, QString::fromStdString(e.what()));
      exitCheckShown_ = false;
      edit->setFocus();
    }
    return;
  }
}

void EditorForm::NumGridExit(QTableWidget* grid) {
  for (const NumGrid& g : numGrids_) {
    if (g.grid != grid) continue;
    try {
      CheckNumGrid(grid, g.firstCol, g.firstRow);
    } catch (const std::exception& e) {
      exitCheckShown_ = true;
      errorBox(this, QString::fromStdString(e.what()));
      exitCheckShown_ = false;
    }
    return;
  }
}

void EditorForm::focusChanged(QWidget* old, QWidget* now) {
  // Only a move to another control of this form is an exit; the focus that
  // goes to a message box or another window is not.
  if (exitCheckShown_ || old == nullptr || now == nullptr || now->window() != this) return;
  for (const RangeEdit& r : rangeEdits_) {
    if (r.edit == old) {
      CommonEditExit(r.edit);
      return;
    }
  }
  for (const NumGrid& g : numGrids_) {
    if ((old == g.grid || g.grid->isAncestorOf(old)) && now != g.grid && !g.grid->isAncestorOf(now)) {
      NumGridExit(g.grid);
      return;
    }
  }
}

// ---------------------------------------------------------------- grid commands

namespace {

void writeRowNumbers(QTableWidget* grid) {
  for (int row = 1; row < RowCount(grid); ++row) {
    auto* item = new QTableWidgetItem(QString::number(row));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    grid->setItem(row - 1, 0, item);
  }
}

void copyRow(QTableWidget* grid, int from, int to, int firstCol) {
  for (int col = firstCol; col < grid->columnCount(); ++col) SetCells(grid, col, to, Cells(grid, col, from));
}

void emptyRow(QTableWidget* grid, int row, int firstCol) {
  for (int col = firstCol; col < grid->columnCount(); ++col) SetCells(grid, col, row, QString());
}

}  // namespace

int EditorForm::ReadTable(TextFile& f, QTableWidget* grid, const QString& name, int columns, int firstCol,
                          int kind) {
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
    int count = 0;
    QStringList items;
    ExtDatI(name, columns, line, count, items, kind);
    ++rows;
    for (int i = 0; i < std::min<int>(items.size(), columns); ++i) SetCells(grid, firstCol + i, rows, items[i]);
  }
  return rows;
}

void EditorForm::ClearGrid(QTableWidget* grid, const QStringList& headings, bool numbered) {
  grid->clearContents();
  for (int col = 0; col < grid->columnCount(); ++col) SetCells(grid, col, 0, col < headings.size() ? headings[col] : QString());
  if (numbered) writeRowNumbers(grid);
  SetCurrentCell(grid, numbered ? 1 : 0, 1);
}

void EditorForm::InsertGridRow(QTableWidget* grid, bool numbered) {
  const int current = CurrentRow(grid);
  if (current < 1) return;
  const int firstCol = numbered ? 1 : 0;
  for (int row = RowCount(grid) - 1; row > current; --row) copyRow(grid, row - 1, row, firstCol);
  emptyRow(grid, current, firstCol);
}

void EditorForm::DeleteGridRow(QTableWidget* grid, bool numbered) {
  const int current = CurrentRow(grid);
  if (current < 1) return;
  const int firstCol = numbered ? 1 : 0;
  for (int row = current; row < RowCount(grid) - 1; ++row) copyRow(grid, row + 1, row, firstCol);
  emptyRow(grid, RowCount(grid) - 1, firstCol);
}

}  // namespace vadogui
