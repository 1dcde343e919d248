#pragma once
// The text of a rich-text (RTF) file, for the rich-text views that show the
// help and history files beside the program.
#include <QByteArray>
#include <QString>

namespace vadogui {

// The plain text of RTF data: paragraphs and tabs kept, formatting, font and
// colour tables, pictures and other hidden groups dropped. Data that is not
// RTF is returned as text (UTF-8 when valid, else Latin-1).
QString RtfToPlainText(const QByteArray& data);

// The file's text as RtfToPlainText gives it; empty when it cannot be read.
QString ReadRichTextFile(const QString& fileName);

}  // namespace vadogui
