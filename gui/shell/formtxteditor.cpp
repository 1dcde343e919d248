/*
 * A plain-text editor dialog built around one text widget and a menu bar whose items call the
 * methods below. A file comes in through openFile, which turns its bytes into text and notes the
 * encoding, and goes out through Save1Click, which turns the text back into bytes with that
 * encoding. The two share the current file name, the encoding flag and the document's modified
 * flag; an empty name means untitled and sends Save to Save as. The modified flag decides whether
 * closing asks about saving, so loading and saving must reset it and edits must set it.
 */
#include "shell/formtxteditor.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStringDecoder>
#include <QTextCursor>
#include <QVBoxLayout>

#include "shell/dialogs.h"
#include "shell/editorform.h"
#include "shell/vadutil.h"

namespace vadogui {

// Memo1 and MainMenu1 are created without a parent; the layout at the end gives them one, and the
// dialog then deletes them.
TfrmTxtEditor::TfrmTxtEditor(QWidget* parent) : QDialog(parent), PrintDialog1(std::make_unique<QPrinter>()) {
  setObjectName(QStringLiteral("frmTxtEditor"));
  resize(627, 434);

  Memo1 = new QPlainTextEdit;
  Memo1->setObjectName(QStringLiteral("Memo1"));
  QFont font(QStringLiteral("Courier New"));
  font.setPixelSize(11);
  font.setStyleHint(QFont::TypeWriter);
  Memo1->setFont(font);
  Memo1->setTabChangesFocus(false);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  MainMenu1 = new QMenuBar;
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  // Adds one menu entry and returns its action. The handler is a generic parameter because both
  // member functions and lambdas are passed; an omitted shortcut is an empty key sequence, which
  // assigns no key.
  auto item = [this](QMenu* menu, const char* name, const QString& caption, auto handler,
                     const QKeySequence& shortcut = {}) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(shortcut);
    connect(a, &QAction::triggered, this, handler);
    return a;
  };
  QMenu* file = MainMenu1->addMenu(QStringLiteral("File"));
  file->setObjectName(QStringLiteral("File1"));
  item(file, "New1", QStringLiteral("New"), &TfrmTxtEditor::New1Click);
  item(file, "Open1", QStringLiteral("Open..."), &TfrmTxtEditor::Open1Click);
  // The result is dropped here: when writing fails, Save1Click has already shown the error box.
  item(file, "Save1", QStringLiteral("Save"), [this] { Save1Click(); });
  item(file, "Saveas1", QStringLiteral("Save as..."), &TfrmTxtEditor::Saveas1Click);
  file->addSeparator();
  item(file, "Print1", QStringLiteral("Print"), &TfrmTxtEditor::Print1Click);
  item(file, "PrinterSetup1", QStringLiteral("Printer Setup..."), &TfrmTxtEditor::PrinterSetup1Click);
  file->addSeparator();
  item(file, "Exit1", QStringLiteral("Exit"), &TfrmTxtEditor::Exit1Click);
  QMenu* edit = MainMenu1->addMenu(QStringLiteral("Edit"));
  edit->setObjectName(QStringLiteral("Edit1"));
  item(edit, "Cut1", QStringLiteral("Cut"), &TfrmTxtEditor::Cut1Click, QKeySequence(QStringLiteral("Ctrl+X")));
  item(edit, "Copy1", QStringLiteral("Copy"), &TfrmTxtEditor::Copy1Click, QKeySequence(QStringLiteral("Ctrl+C")));
  item(edit, "Paste1", QStringLiteral("Paste"), &TfrmTxtEditor::Paste1Click, QKeySequence(QStringLiteral("Ctrl+V")));
  item(edit, "Delete1", QStringLiteral("Delete"), &TfrmTxtEditor::Delete1Click, QKeySequence(QStringLiteral("Del")));
  edit->addSeparator();
  item(edit, "SelectAll1", QStringLiteral("Select All"), &TfrmTxtEditor::SelectAll1Click,
       QKeySequence(QStringLiteral("Ctrl+A")));
  edit->addSeparator();
  WordWrap1 = item(edit, "WordWrap1", QStringLiteral("Word Wrap"), &TfrmTxtEditor::WordWrap1Click);
  WordWrap1->setCheckable(true);
  item(edit, "SetFont1", QStringLiteral("Set Font..."), &TfrmTxtEditor::SetFont1Click);
  QMenu* search = MainMenu1->addMenu(QStringLiteral("Search"));
  search->setObjectName(QStringLiteral("Search1"));
  QMenu* replace = search->addMenu(QStringLiteral("Replace"));
  replace->setObjectName(QStringLiteral("Replace1"));
  item(replace, "Tab1", QStringLiteral("Tab"), &TfrmTxtEditor::Tab1Click);
  item(replace, "Slash1", QStringLiteral("Slash (/)"), &TfrmTxtEditor::Slash1Click);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(Memo1);
  // Must come last, since it clears Memo1 and sets the title and flags of a new text.
  FormActivate();
}

// Defined here, where QPrinter is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TfrmTxtEditor::~TfrmTxtEditor() = default;

void TfrmTxtEditor::FormActivate() { New1Click(); }

// Back to an untitled, unmodified text that will be saved as UTF-8. Clearing the widget also drops
// the undo history.
void TfrmTxtEditor::New1Click() {
  Memo1->clear();
  CurFileName.clear();
  utf8_ = true;
  setWindowTitle(QStringLiteral("Untitled"));
  Memo1->document()->setModified(false);
}

void TfrmTxtEditor::Open1Click() {
  const QString name = dialogs().openFileName(this, QStringLiteral("Alle bestanden|*.*"), QString());
  if (!name.isEmpty()) openFile(name);
}

bool TfrmTxtEditor::openFile(const QString& name) {
  QFile file(name);
  if (QFileInfo(name).isDir() || !file.open(QIODevice::ReadOnly)) {
    // The name changes only with the text: a later Save must not write the
    // text of one file over another.
    errorBox(this, QStringLiteral("Cannot open file \"") + name + QStringLiteral("\". ") + file.errorString());
    return false;
  }
  // The bytes are tried as UTF-8 first, which plain ASCII satisfies too. A lone byte E9 before a
  // line feed is not valid UTF-8, so the whole file is read again as Latin-1, where each byte is
  // one character (E9 becomes é) and toLatin1 can give the same byte back.
  const QByteArray bytes = file.readAll();
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder(bytes);
  utf8_ = !decoder.hasError();
  if (!utf8_) text = QString::fromLatin1(bytes);
  // The memo holds lines parted by line feeds without a final one: "a\r\nb\r\n" becomes "a\nb".
  // Just one closing line feed is taken off, so blank lines at the end stay visible, and
  // Save1Click puts that one back.
  text.remove(QLatin1Char('\r'));
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  CurFileName = name;
  Memo1->setPlainText(text);
  Memo1->moveCursor(QTextCursor::Start);
  setWindowTitle(QFileInfo(name).fileName());
  Memo1->document()->setModified(false);
  return true;
}

bool TfrmTxtEditor::Save1Click() {
  // saveAs calls back into this method, but only after setting a non-empty name, so the two cannot
  // loop.
  if (CurFileName.isEmpty()) return saveAs();
  QString text = Memo1->toPlainText();
  // Ends the last line again; an empty text stays empty and gives a file of zero bytes.
  if (!text.isEmpty()) text += QLatin1Char('\n');
  const QByteArray bytes = utf8_ ? text.toUtf8() : text.toLatin1();
  // A failed write arrives as an exception. The modified flag is then left set, so closing still
  // asks about the text.
  try {
    SaveFileWhole(CurFileName, bytes, QStringLiteral(".BAK"));
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
    return false;
  }
  Memo1->document()->setModified(false);
  return true;
}

void TfrmTxtEditor::Saveas1Click() { saveAs(); }

bool TfrmTxtEditor::saveAs() {
  const QString name = dialogs().saveFileName(this, QString(), CurFileName, QString());
  if (name.isEmpty()) return true;
  CurFileName = name;
  setWindowTitle(QFileInfo(name).fileName());
  return Save1Click();
}

void TfrmTxtEditor::Print1Click() {
  if (!dialogs().printDialog(this, *PrintDialog1)) return;
  QPainter painter;
  if (!painter.begin(PrintDialog1.get())) {
    errorBox(this, QStringLiteral("Printing failed: the printer could not be started"));
    return;
  }
  // One printed line for each line of the text, in the memo's font.
  painter.setFont(QFont(Memo1->font(), PrintDialog1.get()));
  // Heights are in the printer's own units, because the font was bound to the printer.
  const int lineHeight = painter.fontMetrics().lineSpacing();
  const int pageHeight = painter.viewport().height();
  int y = 0;
  for (const QString& line : Memo1->toPlainText().split(QLatin1Char('\n'))) {
    // Breaks the page before a line that would not fit whole. With a line height of 40 and a page
    // of 100, lines start at 0 and 40; the third would end at 120, so it starts a new page at 0.
    if (y + lineHeight > pageHeight) {
      PrintDialog1->newPage();
      y = 0;
    }
    // drawText takes the baseline, so the ascent is added to put the top of the line at y.
    painter.drawText(0, y + painter.fontMetrics().ascent(), line);
    y += lineHeight;
  }
  painter.end();
}

// Works on the same printer object as Print1Click, so the page settings chosen here apply to the
// next print.
void TfrmTxtEditor::PrinterSetup1Click() {
  QPageSetupDialog dialog(PrintDialog1.get(), this);
  dialog.exec();
}

void TfrmTxtEditor::Exit1Click() { close(); }

void TfrmTxtEditor::Cut1Click() { Memo1->cut(); }
void TfrmTxtEditor::Copy1Click() { Memo1->copy(); }
void TfrmTxtEditor::Paste1Click() { Memo1->paste(); }
void TfrmTxtEditor::Delete1Click() { Memo1->textCursor().removeSelectedText(); }
void TfrmTxtEditor::SelectAll1Click() { Memo1->selectAll(); }

// The new state comes from the memo's current mode, not from the check mark, which a click has
// already flipped; setting the mark at the end keeps the two in step.
void TfrmTxtEditor::WordWrap1Click() {
  const bool wrap = Memo1->lineWrapMode() == QPlainTextEdit::NoWrap;
  Memo1->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
  WordWrap1->setChecked(wrap);
}

void TfrmTxtEditor::SetFont1Click() {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, Memo1->font(), this);
  if (ok) Memo1->setFont(font);
}

void TfrmTxtEditor::Tab1Click() { replaceAll(QLatin1Char('\t')); }
void TfrmTxtEditor::Slash1Click() { replaceAll(QLatin1Char('/')); }

// Puts one space for each occurrence, so "01/02" becomes "01 02" and the length stays the same. A
// text without the character is left alone and does not become modified.
void TfrmTxtEditor::replaceAll(QChar from) {
  QString text = Memo1->toPlainText();
  if (!text.contains(from)) return;
  text.replace(from, QLatin1Char(' '));
  // Through the cursor, so the change can be undone and counts as a change
  // of the text.
  QTextCursor cursor(Memo1->document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(text);
}

// The title names the text in the question, so it has to follow CurFileName. An unmodified text
// closes without asking, and No closes without saving.
bool TfrmTxtEditor::FormCloseQuery() {
  if (!Memo1->document()->isModified()) return true;
  const Answer answer = dialogs().message(this, BoxKind::Confirmation,
                                          QStringLiteral("Save Changes to '%1'?").arg(windowTitle()),
                                          BoxButtons::YesNoCancel);
  if (answer == Answer::Cancel) return false;
  // A text that could not be written keeps the window open.
  if (answer == Answer::Yes) return Save1Click();
  return true;
}

void TfrmTxtEditor::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

void TfrmTxtEditor::reject() {
  // Escape closes like Exit, with the question.
  if (FormCloseQuery()) QDialog::reject();
}

}  // namespace vadogui
