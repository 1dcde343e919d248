#pragma once
// Rich-text (RTF) files read into a Qt document, for the views that show the
// help and history files beside the program.
#include <QByteArray>
#include <QString>

class QTextDocument;
class QTextEdit;

namespace vadogui {

// Reads RTF data into document, replacing what it held: paragraphs (with
// their alignment and left indent), line breaks and tabs; bold, italic, underline, font
// sizes and the colours of the colour table; the escapes \'hh (in the
// document's code page) and \uN. Font tables, pictures, field instructions
// and other groups that hold no text are left out, and control words that
// are not understood are skipped. Data that is not RTF is taken as plain
// text (UTF-8 when valid, else Latin-1).
void ReadRtf(const QByteArray& data, QTextDocument* document);

// Shows the rich text of the file in view, with the caret at its start.
// False, and the view left as it was, when the file cannot be read.
bool ShowRichTextFile(const QString& fileName, QTextEdit* view);

}  // namespace vadogui
