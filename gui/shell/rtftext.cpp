/*
 * Turns RTF bytes into the content of a QTextDocument in one pass. The reader walks the bytes,
 * keeps a stack of group states in step with the braces and hands each backslash to controlWord(),
 * which passes whole words on to apply(). Characters arrive in put(), which gathers a run of one
 * format in pending_; flush() writes that run at the cursor. A change to the paragraph must flush
 * first, or text already read would land behind it. Data without the RTF opening goes into the
 * document as plain text.
 */
#include "shell/rtftext.h"

#include <QFile>
#include <QList>
#include <QSet>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <vector>

namespace vadogui {
namespace {

// Groups whose content is not text.
const QSet<QString>& hiddenGroups() {
  static const QSet<QString> names{
      QStringLiteral("fonttbl"),   QStringLiteral("stylesheet"),  QStringLiteral("info"),
      QStringLiteral("pict"),      QStringLiteral("header"),      QStringLiteral("footer"),
      QStringLiteral("headerl"),   QStringLiteral("headerr"),     QStringLiteral("footerl"),
      QStringLiteral("footerr"),   QStringLiteral("listtable"),   QStringLiteral("listoverridetable"),
      QStringLiteral("rsidtbl"),   QStringLiteral("fldinst"),     QStringLiteral("object"),
      QStringLiteral("themedata"), QStringLiteral("datastore"),   QStringLiteral("latentstyles"),
      QStringLiteral("colorschememapping"), QStringLiteral("nonshppict"), QStringLiteral("shp")};
  return names;
}

// A single invalid UTF-8 sequence makes the whole data be read as Latin-1, which has a character
// for each byte and so cannot fail.
QString plainText(const QByteArray& data) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(data);
  return decoder.hasError() ? QString::fromLatin1(data) : text;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// What a group sets; a group starts with its enclosing group's state.
struct TGroupState {
  // Once set it stays set until the group closes, and groups opened inside inherit it; put() then
  // drops their characters.
  bool Hidden = false;
  bool ColourTable = false;  // the entries of \colortbl
  int SkipAfterUnicode = 1;  // \ucN: characters that stand in for a \u character
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int HalfPoints = 0;  // \fsN; 0: the view's own size
  int Colour = 0;      // \cfN; 0: the view's own colour
};

// Keeps a reference to the data, not a copy, so the byte array must outlive the reader.
class TRtfReader {
 public:
  TRtfReader(const QByteArray& data, QTextDocument* document) : data_(data), cursor_(document) {}

  void read() {
    const qsizetype n = data_.size();
    for (qsizetype i = 0; i < n; ++i) {
      const char c = data_[i];
      if (c == '{') {
        flush();
        // The copy takes all changes made inside the group; popping it at the closing brace brings
        // the outer state back.
        groups_.push_back(groups_.back());
        pendingSkip_ = 0;
      } else if (c == '}') {
        flush();
        // The bottom state stays even if the data closes more groups than it opened, because
        // groups_.back() needs an element.
        if (groups_.size() > 1) groups_.pop_back();
        pendingSkip_ = 0;
      } else if (c == '\r' || c == '\n') {
        // Line breaks in the data are not text; paragraphs come from \par.
        continue;
      } else if (c != '\\') {
        putByte(c);
      } else if (i + 1 < n) {
        // controlWord() returns the last index it used, and the loop's ++i steps past it. A lone
        // backslash at the very end is dropped.
        i = controlWord(i);
      }
    }
    flush();
  }

 private:
  // The control word or symbol at data_[i] (its backslash); the index of its
  // last character.
  qsizetype controlWord(qsizetype i) {
    const qsizetype n = data_.size();
    const char next = data_[i + 1];
    if (next == '\\' || next == '{' || next == '}') {
      put(QChar::fromLatin1(next));
      return i + 1;
    }
    if (next == '\'') {
      // \'hh: a byte of the document's code page.
      bool ok = false;
      // For \'e4 the two digits stand at i + 2 and i + 3. If they are no hex number, only the
      // backslash and the quote are used up and the rest is read as ordinary text.
      const int byte = i + 3 < n ? data_.mid(i + 2, 2).toInt(&ok, 16) : 0;
      if (ok) putByte(char(byte));
      return i + (ok ? 3 : 1);
    }
    if (next == '*') {
      // \* marks a group that a reader may skip if it does not know it; here the rest of such a
      // group is hidden whatever word follows.
      groups_.back().Hidden = true;
      return i + 1;
    }
    if (next == '~') {
      put(QChar(QChar::Nbsp));
      return i + 1;
    }
    if (!isLetter(next)) return i + 1;  // "\-" and the like: nothing to show
    qsizetype j = i + 1;
    while (j < n && isLetter(data_[j])) ++j;
    const QString word = QString::fromLatin1(data_.mid(i + 1, j - i - 1));
    qsizetype k = j;
    if (k < n && data_[k] == '-') ++k;
    while (k < n && isDigit(data_[k])) ++k;
    // In "\fs24 x" j stops behind "fs" and k behind "24", and the blank is swallowed. A minus
    // without digits is no parameter: k goes back to j and the minus is read as text.
    const bool hasParameter = k > j && isDigit(data_[k - 1]);
    const int parameter = hasParameter ? data_.mid(j, k - j).toInt() : 0;
    if (!hasParameter) k = j;
    if (k < n && data_[k] == ' ') ++k;  // the delimiting blank belongs to the word
    apply(word, hasParameter, parameter);
    return k - 1;
  }

  void apply(const QString& word, bool hasParameter, int parameter) {
    TGroupState& g = groups_.back();
    // A switch without parameter, or with one other than 0, is on.
    const bool on = !hasParameter || parameter != 0;
    if (hiddenGroups().contains(word)) {
      g.Hidden = true;
    } else if (word == QLatin1String("colortbl")) {
      g.ColourTable = true;
      g.Hidden = true;
    } else if (g.ColourTable && (word == QLatin1String("red") || word == QLatin1String("green") ||
                                 word == QLatin1String("blue"))) {
      const int v = std::clamp(parameter, 0, 255);
      // The parts of a colour collect in entry_ until putByte() meets the ";" that ends the entry.
      if (word == QLatin1String("red")) entry_.setRed(v);
      if (word == QLatin1String("green")) entry_.setGreen(v);
      if (word == QLatin1String("blue")) entry_.setBlue(v);
      entrySet_ = true;
    } else if (word == QLatin1String("par")) {
      flush();
      // The new paragraph takes over the current alignment and indent, which last until \pard
      // resets them.
      cursor_.insertBlock(blockFormat_);
    } else if (word == QLatin1String("pard")) {
      flush();
      blockFormat_ = QTextBlockFormat();
      cursor_.setBlockFormat(blockFormat_);
    } else if (word == QLatin1String("ql") || word == QLatin1String("qr") || word == QLatin1String("qc") ||
               word == QLatin1String("qj")) {
      flush();
      blockFormat_.setAlignment(word == QLatin1String("qr")   ? Qt::AlignRight
                                : word == QLatin1String("qc") ? Qt::AlignHCenter
                                : word == QLatin1String("qj") ? Qt::AlignJustify
                                                              : Qt::AlignLeft);
      cursor_.setBlockFormat(blockFormat_);
    } else if (word == QLatin1String("li") && hasParameter) {
      // The left indent, in twips: 1440 an inch, 96 pixels on the screen.
      flush();
      // 1440 twips / 96 pixels = 15 twips a pixel, so \li720 gives a margin of 48.
      blockFormat_.setLeftMargin(std::clamp(parameter, 0, 20000) / 15.0);
      cursor_.setBlockFormat(blockFormat_);
    } else if (word == QLatin1String("line")) {
      put(QChar(QChar::LineSeparator));
    } else if (word == QLatin1String("tab")) {
      put(QLatin1Char('\t'));
    } else if (word == QLatin1String("plain")) {
      flush();
      // \plain resets the character format only. Without keeping Hidden, text of a skipped group
      // would appear after it.
      const TGroupState kept = g;
      g = TGroupState();
      g.Hidden = kept.Hidden;
      g.SkipAfterUnicode = kept.SkipAfterUnicode;
    } else if (word == QLatin1String("b")) {
      flush();
      g.Bold = on;
    } else if (word == QLatin1String("i")) {
      flush();
      g.Italic = on;
    } else if (word == QLatin1String("ul")) {
      flush();
      g.Underline = on;
    } else if (word == QLatin1String("ulnone")) {
      flush();
      g.Underline = false;
    } else if (word == QLatin1String("fs") && hasParameter) {
      flush();
      g.HalfPoints = std::clamp(parameter, 0, 2000);
    } else if (word == QLatin1String("cf") && hasParameter) {
      flush();
      g.Colour = parameter;
    } else if (word == QLatin1String("ansicpg") && hasParameter) {
      const QByteArray name = "windows-" + QByteArray::number(parameter);
      QStringDecoder decoder(name.constData());
      // A code page that Qt cannot decode leaves the former choice in place, at the start Latin-1.
      if (decoder.isValid()) codePage_ = name;
    } else if (word == QLatin1String("uc") && hasParameter) {
      g.SkipAfterUnicode = std::max(0, parameter);
    } else if (word == QLatin1String("u") && hasParameter) {
      pendingSkip_ = 0;
      put(QChar(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter)));
      pendingSkip_ = g.SkipAfterUnicode;
    }
  }

  // A character of the document's code page.
  void putByte(char c) {
    if (groups_.back().ColourTable) {
      // ";" ends an entry of the colour table; the first, empty one is the
      // automatic colour.
      if (c == ';') {
        // The position in the list is the number that \cfN uses: ";\red255;" gives an invalid
        // colour at 0 and red at 1. Parts not named stay 0, as entry_ starts out black.
        colours_ << (entrySet_ ? entry_ : QColor());
        entry_ = QColor(0, 0, 0);
        entrySet_ = false;
      }
      return;
    }
    const uchar byte = uchar(c);
    if (byte < 0x80 || codePage_.isEmpty()) {
      put(QChar(byte));
      return;
    }
    QStringDecoder decoder(codePage_.constData());
    const QString text = decoder(QByteArray(1, c));
    put(text.isEmpty() ? QChar(byte) : text[0]);
  }

  void put(QChar c) {
    if (pendingSkip_ > 0) {
      --pendingSkip_;
      return;
    }
    if (groups_.back().Hidden) return;
    // A run has one format, so a character with another one first writes out what has gathered.
    if (!pending_.isEmpty() && !(format() == pendingFormat_)) flush();
    if (pending_.isEmpty()) pendingFormat_ = format();
    pending_ += c;
  }

  QTextCharFormat format() const {
    const TGroupState& g = groups_.back();
    QTextCharFormat f;
    f.setFontWeight(g.Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(g.Italic);
    f.setFontUnderline(g.Underline);
    if (g.HalfPoints > 0) f.setFontPointSize(g.HalfPoints / 2.0);
    // Number 0, a number beyond the table and an automatic entry set no foreground, so the view's
    // own colour shows.
    if (g.Colour > 0 && g.Colour < colours_.size() && colours_[g.Colour].isValid())
      f.setForeground(colours_[g.Colour]);
    return f;
  }

  void flush() {
    if (pending_.isEmpty()) return;
    // The format stored with the run is used, not format(), since the group state may have changed
    // since the run began.
    cursor_.insertText(pending_, pendingFormat_);
    pending_.clear();
  }

  const QByteArray& data_;
  QTextCursor cursor_;
  std::vector<TGroupState> groups_{TGroupState{}};
  int pendingSkip_ = 0;  // stand-in characters still to drop after a \u
  QByteArray codePage_;  // empty: Latin-1
  QList<QColor> colours_;
  QColor entry_{0, 0, 0};
  bool entrySet_ = false;
  QTextBlockFormat blockFormat_;
  QString pending_;  // text of one format not yet in the document
  QTextCharFormat pendingFormat_;
};

}  // namespace

void ReadRtf(const QByteArray& data, QTextDocument* document) {
  document->clear();
  if (!data.startsWith("{\\rtf")) {
    document->setPlainText(plainText(data));
    return;
  }
  TRtfReader(data, document).read();
}

bool ShowRichTextFile(const QString& fileName, QTextEdit* view) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  ReadRtf(file.readAll(), view->document());
  view->moveCursor(QTextCursor::Start);
  return true;
}

}  // namespace vadogui
