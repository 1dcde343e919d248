// Rich-text files read into a document: their text, and the character and
// paragraph formats of each feature read back from the document.
#include "shell/rtftext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace vadogui {
namespace {

// Parses the text into a fresh document and hands back its plain text. Paragraph ends and line
// breaks both come back as a newline there, so this helper can't tell \par from \line.
QString PlainText(const char* rtf) {
  QTextDocument document;
  ReadRtf(QByteArray(rtf), &document);
  return document.toPlainText();
}

// The character format of the character at position.
QTextCharFormat FormatAt(QTextDocument& document, int position) {
  // A cursor reports the format of the character before it, so it is moved one place on to stand
  // behind the wanted character. Without the move, position 5 would give the format of character
  // 4.
  QTextCursor cursor(&document);
  cursor.setPosition(position);
  cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  return cursor.charFormat();
}

TEST(RichText, TextOfRtf) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\\rtf1 Hello\\par World}", "Hello\nWorld"},
      {"{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator Writer;}\\b bold\\b0  text}", "bold text"},
      {"{\\rtf1 a\\tab b\\line c}", "a\tb\nc"},
      {"{\\rtf1 caf\\'e9 \\{x\\} back\\\\slash}", "caf\xc3\xa9 {x} back\\slash"},
      {"{\\rtf1\\ansi\\ansicpg1252 \\'80 \\'e9}", "\xe2\x82\xac \xc3\xa9"},
      {"{\\rtf1\\uc1 \\u8364? and\\u-3937?.}", "\xe2\x82\xac and\xef\x82\x9f."},
      {"{\\rtf1 line\r\nbreaks{\\pict 0123abcd}\\par}", "linebreaks\n"},
      {"{\\rtf1 cut \\'", "cut "},
      {"}}{\\rtf1 x", "}}{\\rtf1 x"},
      {"not rtf\n", "not rtf\n"},
  };
  for (const auto& [rtf, text] : cases) {
    SCOPED_TRACE(rtf);
    EXPECT_EQ(PlainText(rtf), QString::fromUtf8(text));
  }
}

TEST(RichText, EveryFormatIsReadIntoTheDocument) {
  // \fs counts half points, so \fs20 is 10 pt and \fs32 is 16 pt. \li counts twips, 1440 to the
  // inch, so 720 becomes 48 pixels at 96 to the inch. The empty first entry of the colour table is
  // number 0, which makes \cf2 the blue one.
  const char* rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\f0\\fs20 "
      "Plain {\\b bold} {\\i italic} {\\ul under}\\ulnone  {\\fs32 big} {\\cf2 blue}\\tab t\\par"
      "\\pard\\qc\\li720 centred \\'e9 \\u8364?\\par"
      "\\pard\\plain after}";
  QTextDocument document;
  ReadRtf(QByteArray(rtf), &document);
  const QString text = document.toPlainText();
  EXPECT_EQ(text, QString::fromUtf8("Plain bold italic under big blue\tt\ncentred \xc3\xa9 \xe2\x82\xac\nafter"));
  // Finds a word by its first occurrence, so each word asked for must be in the text and not turn
  // up earlier inside another. Text index and document position agree because a paragraph end
  // takes one character in both.
  auto at = [&](const char* word) { return FormatAt(document, int(text.indexOf(QLatin1String(word)))); };
  EXPECT_EQ(at("Plain").fontWeight(), QFont::Normal);
  EXPECT_FALSE(at("Plain").fontItalic());
  EXPECT_DOUBLE_EQ(at("Plain").fontPointSize(), 10);
  EXPECT_EQ(at("bold").fontWeight(), QFont::Bold);
  EXPECT_TRUE(at("italic").fontItalic());
  EXPECT_EQ(at("italic").fontWeight(), QFont::Normal);  // the group ended the bold
  EXPECT_TRUE(at("under").fontUnderline());
  EXPECT_FALSE(at("big").fontUnderline());
  EXPECT_DOUBLE_EQ(at("big").fontPointSize(), 16);
  EXPECT_EQ(at("blue").foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(at("Plain").foreground().style(), Qt::NoBrush);  // the view's own colour
  EXPECT_EQ(document.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignHCenter);
  EXPECT_DOUBLE_EQ(document.findBlockByNumber(1).blockFormat().leftMargin(), 48);  // half an inch
  EXPECT_DOUBLE_EQ(document.findBlockByNumber(2).blockFormat().leftMargin(), 0);
  EXPECT_EQ(document.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  // \plain: back to the view's own size.
  EXPECT_FALSE(at("after").hasProperty(QTextFormat::FontPointSize));
}

TEST(RichText, PicturesFieldsAndUnknownWordsShowNoControlWord) {
  // Generator, info, style sheet and picture groups must vanish with their contents, while a field
  // keeps its result and drops its instruction. An unknown word goes together with its number and
  // the blank that ends it, and the optional hyphen \- leaves no character.
  const char* rtf =
      "{\\rtf1\\ansi{\\*\\generator Writer 7;}{\\info{\\title Help}}"
      "{\\stylesheet{\\s0 Normal;}}\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\lang1043 "
      "See {\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}the "
      "{\\field{\\*\\fldinst{HYPERLINK \"http://x\"}}{\\fldrslt{\\ul link}}}"
      " and {\\*\\shppict{\\pict\\wmetafile8 0100}}{\\nonshppict{\\pict 0100}}\\zzunknown42 more\\~text\\-.\\par}";
  QTextDocument document;
  ReadRtf(QByteArray(rtf), &document);
  // A non-breaking space reads back as a blank.
  EXPECT_EQ(document.toPlainText(), QString::fromUtf8("See the link and more text.\n"));
  EXPECT_FALSE(document.toPlainText().contains(QLatin1Char('\\')));
}

TEST(RichText, TheViewersHelpBesideTheProgramReadsWhole) {
  // The help file is looked for in the folder of the model's binary, so it has to be placed there
  // before this test runs.
  QFile file(QFileInfo(QStringLiteral(VADO_BINARY)).dir().filePath(QStringLiteral("3DVAP.RTF")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QTextDocument document;
  ReadRtf(file.readAll(), &document);
  const QString text = document.toPlainText();
  EXPECT_TRUE(text.startsWith(QLatin1String("Triple Vap file viewer\n")));
  EXPECT_TRUE(text.contains(QLatin1String("Invert Colors")));
  EXPECT_FALSE(text.contains(QLatin1Char('\\')));
  EXPECT_FALSE(text.contains(QLatin1Char('{')));
  EXPECT_EQ(FormatAt(document, 0).fontWeight(), QFont::Bold);
}

}  // namespace
}  // namespace vadogui
