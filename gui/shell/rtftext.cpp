#include "shell/rtftext.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <vector>

namespace vadogui {
namespace {

// Groups whose content is not text.
const QSet<QString>& hiddenGroups() {
  static const QSet<QString> names{
      QStringLiteral("fonttbl"),   QStringLiteral("colortbl"),   QStringLiteral("stylesheet"),
      QStringLiteral("info"),      QStringLiteral("pict"),       QStringLiteral("header"),
      QStringLiteral("footer"),    QStringLiteral("headerl"),    QStringLiteral("headerr"),
      QStringLiteral("footerl"),   QStringLiteral("footerr"),    QStringLiteral("listtable"),
      QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"), QStringLiteral("fldinst"),
      QStringLiteral("object"),    QStringLiteral("themedata"),  QStringLiteral("datastore"),
      QStringLiteral("latentstyles"), QStringLiteral("colorschememapping")};
  return names;
}

QString plainText(const QByteArray& data) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(data);
  return decoder.hasError() ? QString::fromLatin1(data) : text;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

QString RtfToPlainText(const QByteArray& data) {
  if (!data.startsWith("{\\rtf")) return plainText(data);
  struct Group {
    bool hidden = false;
    int skipAfterUnicode = 1;  // \ucN: characters that stand in for a \u character
  };
  std::vector<Group> groups{Group{}};
  QString out;
  int pendingSkip = 0;  // stand-in characters still to drop after a \u
  const qsizetype n = data.size();
  auto put = [&](QChar c) {
    if (pendingSkip > 0) {
      --pendingSkip;
      return;
    }
    if (!groups.back().hidden) out += c;
  };
  for (qsizetype i = 0; i < n; ++i) {
    const char c = data[i];
    if (c == '{') {
      groups.push_back(groups.back());
      pendingSkip = 0;
    } else if (c == '}') {
      if (groups.size() > 1) groups.pop_back();
      pendingSkip = 0;
    } else if (c == '\r' || c == '\n') {
      continue;
    } else if (c != '\\') {
      put(QChar::fromLatin1(c));
    } else if (i + 1 < n) {
      const char next = data[i + 1];
      if (next == '\\' || next == '{' || next == '}') {
        put(QChar::fromLatin1(next));
        ++i;
      } else if (next == '\'') {
        // \'hh: a byte of the document's code page (taken as Latin-1).
        bool ok = false;
        const int byte = i + 3 < n ? data.mid(i + 2, 2).toInt(&ok, 16) : 0;
        if (ok) put(QChar(byte));
        i += ok ? 3 : 1;
      } else if (next == '*') {
        groups.back().hidden = true;
        ++i;
      } else if (isLetter(next)) {
        qsizetype j = i + 1;
        while (j < n && isLetter(data[j])) ++j;
        const QString word = QString::fromLatin1(data.mid(i + 1, j - i - 1));
        qsizetype k = j;
        if (k < n && data[k] == '-') ++k;
        while (k < n && isDigit(data[k])) ++k;
        const bool hasParameter = k > j && isDigit(data[k - 1]);
        const int parameter = hasParameter ? data.mid(j, k - j).toInt() : 0;
        if (!hasParameter) k = j;
        if (k < n && data[k] == ' ') ++k;  // the delimiting blank belongs to the word
        i = k - 1;
        if (hiddenGroups().contains(word)) {
          groups.back().hidden = true;
        } else if (word == QLatin1String("par") || word == QLatin1String("line")) {
          put(QLatin1Char('\n'));
        } else if (word == QLatin1String("tab")) {
          put(QLatin1Char('\t'));
        } else if (word == QLatin1String("uc") && hasParameter) {
          groups.back().skipAfterUnicode = std::max(0, parameter);
        } else if (word == QLatin1String("u") && hasParameter) {
          pendingSkip = 0;
          put(QChar(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter)));
          pendingSkip = groups.back().skipAfterUnicode;
        }
      } else {
        ++i;  // a control symbol such as "\~" or "\-": nothing to show
      }
    }
  }
  return out;
}

QString ReadRichTextFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return RtfToPlainText(file.readAll());
}

}  // namespace vadogui
