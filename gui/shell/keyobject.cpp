#include "shell/keyobject.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QStringList>
#include <algorithm>

#include "shell/dialogs.h"
#include "shell/vadutil.h"

namespace vadogui {

namespace {

// True when the first line of the file that begins with label holds the
// empty quoted value ('').
bool emptyQuotedValue(const QString& fileName, const QString& label) {
  try {
    TextFile peek(fileName);
    JMPLBL(peek, label);
    const QString line = peek.readLine();
    QString value = line.mid(SKPLBL(line, label));
    const int bang = value.indexOf(QLatin1Char('!'));
    if (bang >= 0) value.truncate(bang);
    return value.trimmed() == QStringLiteral("''");
  } catch (const std::exception&) {
    return false;
  }
}

void checkDate(int day, int month, int year) {
  if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)) {
    throw ConvertError(QStringLiteral("'%1-%2-%3' is not a valid date").arg(day).arg(month).arg(year).toStdString());
  }
}

}  // namespace

void ReadKeyText(TextFile& f, const QString& label, QString& value, bool interactive) {
  if (emptyQuotedValue(f.name(), label)) {
    // The toolkit's reader steps over the line and reports nothing found.
    QString read;
    try {
      RSCHAR(f, label, read);
      value = read;
    } catch (const CustomError& e) {
      if (e.text() != QStringLiteral("RSCHAR\\") + label + QStringLiteral(" not found")) throw;
      value.clear();
    }
    return;
  }
  if (interactive) {
    RSCHARI(f, label, value);
  } else {
    RSCHAR(f, label, value);
  }
}

int CountAgriculturalYears(int startDay, int startMonth, int startYear, int endDay, int endMonth,
                           int endYear, int fmay) {
  checkDate(startDay, startMonth, startYear);
  checkDate(endDay, endMonth, endYear);
  if (fmay < 1 || fmay > 12) return 1;
  // Day 1 of month fmay lies after the start in the start year when the
  // start month lies before fmay, and at or before the end in the end year
  // when the end month is not before fmay.
  const int firstYear = startMonth < fmay ? startYear : startYear + 1;
  const int lastYear = endMonth >= fmay ? endYear : endYear - 1;
  return 1 + std::max(0, lastYear - firstYear + 1);
}

TKeyObject::TKeyObject(const QString& keyFileName, QWidget* parent) {
  TextFile f(keyFileName);
  ReadKeyText(f, QStringLiteral("Project"), Project, false);
  ReadKeyText(f, QStringLiteral("Path"), Path, false);
  Path = Path.trimmed();
  // The model runs in the program folder (the Run command places VADO.KEY
  // there), so a relative PATH, or none, names a folder from there.
  if (!QDir::isAbsolutePath(QString(Path).replace(QLatin1Char('\\'), QLatin1Char('/')))) {
    Path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + Path;
  }

  JMPLBL(f, QStringLiteral("SSRUN"));
  RFINTR(f, QStringLiteral("SSRUN"), std::span<int>(SSRUN).subspan(1));
  RFINTR(f, QStringLiteral("ESRUN"), std::span<int>(ESRUN).subspan(1));
  RSINTR(f, QStringLiteral("FMAY"), FMAY);
  NumYears = CountAgriculturalYears(SSRUN[1], SSRUN[2], SSRUN[3], ESRUN[1], ESRUN[2], ESRUN[3], FMAY);

  JMPLBL(f, QStringLiteral("METFIL"));
  ReadKeyText(f, QStringLiteral("METFIL"), METFIL, false);
  double lat = 0, alt = 0;
  int swetr = 0;
  RSREAR(f, QStringLiteral("LAT"), lat);
  RSREAR(f, QStringLiteral("ALT"), alt);
  RSINTR(f, QStringLiteral("SWETR"), swetr);
  RSINTR(f, QStringLiteral("SWRAI"), SWRAI);

  // The sub-run table: rows after the blank and comment lines that follow
  // SWRAI, up to the first comment line (or the end of the file).
  int rows = 0;
  while (!f.eof()) {
    const QString line = f.readLine();
    bool blank = false, comment = false, note = false;
    AnaLin(line, blank, comment, note);
    if (blank) continue;
    if (comment) {
      if (rows > 0) break;
      continue;
    }
    int count = 0;
    QStringList items;
    ExtDat(QStringLiteral("Reruns"), 5, line, count, items, 2);
    if (rows == MaxSubRuns) {
      throw CustomError(QStringLiteral("Too many lines in subrun list (max. %1)").arg(MaxSubRuns));
    }
    ++rows;
    IRGFIL[rows] = items[0];
    CALFIL[rows] = items[1];
    DRFIL[rows] = items[2];
    BBCFIL[rows] = items[3];
    OUTFIL[rows] = items[4];
  }
  if (rows < NumYears) {
    errorBox(parent, QStringLiteral("Not enough lines in subrun list"));
    return;
  }

  RSINTR(f, QStringLiteral("SWDRA"), SWDRA);
  RSINTR(f, QStringLiteral("SWSOLU"), SWSOLU);
  RSINTR(f, QStringLiteral("SWHEA"), SWHEA);
  RSINTR(f, QStringLiteral("SWVAP"), SWVAP);
  // As in the model, the two surface water outputs exist only with extended
  // drainage; key files without it may leave their lines out.
  if (SWDRA == 2) {
    RSINTR(f, QStringLiteral("SWDRF"), SWDRF);
    RSINTR(f, QStringLiteral("SWSWB"), SWSWB);
  }
}

}  // namespace vadogui
