/*
 * Reads a model run's text files into arrays indexed by year slot and daily record, both counted
 * from 1, for the dates of a chosen period. The constructors do the whole reading; afterwards
 * Value(k) picks a series by number. Balance and weather files pass through one TSlotFiller, which
 * owns the choice of slot, while profiles and crops have loops of their own. Rows are cut at fixed
 * columns, except in weather and crop calendar files, which are split into words. A file that is
 * not found is reported and skipped, but a number that does not convert throws out of the
 * constructor, save for profiles, which catch it per file.
 */
#include "viewers/outputreaders.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "shell/dialogs.h"
#include "shell/keyobject.h"
#include "shell/vadutil.h"

namespace vadogui {

namespace {

// The single-precision value of a number in a file: one beyond what single
// precision holds does not convert, as a number beyond double precision does
// not, instead of becoming an infinity that no graph can place.
float Single(const QString& text) {
  const double v = StrToFloat(text);
  // Tested before the cast, since casting a double outside float's range is undefined: 1e39
  // throws, while 1e-50 passes and becomes 0.
  if (std::fabs(v) > std::numeric_limits<float>::max()) {
    throw ConvertError(("'" + text + "' is not a valid floating point value").toStdString());
  }
  return static_cast<float>(v);
}

// The value of the file field that starts in column `first` (from 1) and is
// `width` columns wide; a short line gives a short or empty field, which does
// not convert.
float Field(const QString& line, int first, int width) { return Single(line.mid(first - 1, width)); }

// The date of a model output row: day in columns 2-3, month 5-6, year 8-11.
// An impossible date gives an invalid QDate, which no period contains.
QDate RowDate(const QString& line) {
  // mid counts from 0, so mid(7, 4) is columns 8-11: " 05/03/1998" gives 5 March 1998. The
  // separators are not looked at.
  return QDate(StrToInt(line.mid(7, 4)), StrToInt(line.mid(4, 2)), StrToInt(line.mid(1, 2)));
}

bool InPeriod(const QDate& d, const QDate& start, const QDate& end) {
  // Both ends belong to the period: 1 to 3 January holds three days.
  return d.isValid() && d >= start && d <= end;
}

bool IsBlankOrComment(const QString& line) {
  bool blank = false, comment = false, note = false;
  AnaLin(line, blank, comment, note);
  return blank || comment;
}

QString FileName(const TKeyObject& key, int subRun, const QString& extension) {
  // No separator is added, so Path must end with its own: "runs/" and "res" with ".WBA" give
  // "runs/res.WBA".
  return key.Path.trimmed() + key.OUTFIL[subRun].trimmed() + extension;
}

bool FoundFile(const QString& name, QWidget* parent) {
  // isFile also rejects a directory of that name. Callers go on with the next file after a false.
  if (QFileInfo(name).isFile()) return true;
  errorBox(parent, "File " + name + " was not found.");
  return false;
}

void TooManyYears(QWidget* parent) {
  // The 10 is typed into the text and not taken from MaxYearSlots, so the two must change
  // together.
  errorBox(parent, QStringLiteral("The period holds more than 10 years: only the first 10 are read."));
}

// The sub-runs s1..s2 of the period, the last one limited to the sub-runs
// that the key file lists.
void SubRunsOfPeriod(const TKeyObject& key, const QDate& start, const QDate& end, int& s1, int& s2) {
  s1 = SubRunOfDate(key, start);
  // Only the last sub-run is limited. A period that starts beyond the listed ones gives s1 > s2,
  // and the callers' loops then do nothing.
  s2 = std::min(SubRunOfDate(key, end), TKeyObject::MaxSubRuns);
}

// The record reader shared by the balance files and the weather: the lines
// of one file after another, each stored record appended to the current
// slot. A file moves on to a new slot only when it stores a record and the
// current slot already holds records of an earlier file, so a missing or
// empty file leaves no empty slot behind.
class TSlotFiller {
 public:
  // Slot 1 is current from the start, so NumYears is 1 even if no record is ever stored. The
  // filler refers to the caller's records, which must outlive it.
  TSlotFiller(TDatedRecords& r, QWidget* parent) : r_(r), parent_(parent) { r_.NumYears = 1; }

  // Reads one file: `date(line)` gives a record's date and `store(line, slot,
  // record)` fills the values of a record whose date lies in the period.
  template <class Store>
  void ReadFile(const QString& name, const QDate& start, const QDate& end,
                const std::function<QDate(const QString&)>& date, Store store) {
    // Once the slots are full, later files are not opened, so the message about the years appears
    // once.
    if (full_ || !FoundFile(name, parent_)) return;
    TextFile f(name);
    bool first = true;
    while (!f.eof()) {
      const QString line = f.readLine();
      if (IsBlankOrComment(line)) continue;
      // date runs before store on the same line. The weather reader depends on this order: its
      // date function splits the line into the items that its store function reads.
      const QDate d = date(line);
      if (!InPeriod(d, start, end)) continue;
      // The slot is settled at the file's first record within the period, not when the file is
      // opened.
      if (first) {
        first = false;
        if (r_.NumDays[r_.NumYears] > 0) {
          if (r_.NumYears == MaxYearSlots) {
            full_ = true;
            TooManyYears(parent_);
            return;
          }
          ++r_.NumYears;
        }
      }
      const int s = r_.NumYears;
      // Records beyond the slot's capacity are dropped without calling store, so running sums kept
      // there do not grow either.
      if (r_.NumDays[s] == MaxRecords) continue;
      // Incremented first, so records count from 1 and element 0 stays unused.
      const int rec = ++r_.NumDays[s];
      r_.Dates[s][rec] = d;
      store(line, s, rec);
    }
  }

 private:
  TDatedRecords& r_;
  QWidget* parent_;
  bool full_ = false;
};

}  // namespace

// The arrays hold day, month and year in elements 1, 2 and 3, while QDate wants the year first.
QDate KeyStartDate(const TKeyObject& key) { return QDate(key.SSRUN[3], key.SSRUN[2], key.SSRUN[1]); }
QDate KeyEndDate(const TKeyObject& key) { return QDate(key.ESRUN[3], key.ESRUN[2], key.ESRUN[1]); }

// Counts how many yearly boundaries, the first day of month FMAY, lie after the start and not
// after the date. Dates before the start give 1, and the result has no upper limit here.
int SubRunOfDate(const TKeyObject& key, const QDate& date) {
  const QDate start = KeyStartDate(key);
  int index = 1;
  if (!start.isValid()) return index;
  // The first days of month FMAY after SSRUN, a year apart.
  QDate next(start.year(), key.FMAY, 1);
  if (!next.isValid()) return index;
  // A start on the boundary itself opens sub-run 1, so the next boundary is a year later. With
  // start 1 January 1998 and FMAY 4, 15 May 1999 passes 1 April 1998 and 1 April 1999 and lies in
  // sub-run 3; with FMAY 1 it lies in sub-run 2.
  if (next <= start) next = next.addYears(1);
  while (next <= date) {
    ++index;
    next = next.addYears(1);
  }
  return index;
}

// ---------------------------------------------------------------------------
// Profiles

TVAPObject::TProfileValues::TProfileValues()
    : v_(std::size_t(MaxYearSlots + 1) * (MaxRecords + 1) * (MaxCompartments + 1), 0.0f) {}

std::size_t TVAPObject::TProfileValues::index(int slot, int record, int comp) {
  // One flat block in which the compartments of a record lie side by side and the next record
  // starts MaxCompartments + 1 elements on. The + 1 sizes let the indexes count from 1. Nothing is
  // checked, so an argument above its maximum would reach another record's values.
  return (std::size_t(slot) * (MaxRecords + 1) + std::size_t(record)) * (MaxCompartments + 1) +
         std::size_t(comp);
}

// Fills one slot per profile file that has a record in the period. A file consists of blocks
// separated by empty lines, one block per date and one line per compartment.
TVAPObject::TVAPObject(const TKeyObject& Key, const QDate& StartDate, const QDate& EndDate,
                       QWidget* parent) {
  int s1 = 0, s2 = 0;
  SubRunsOfPeriod(Key, StartDate, EndDate, s1, s2);
  bool cutCompartments = false;
  for (int k = s1; k <= s2; ++k) {
    const QString name = FileName(Key, k, QStringLiteral(".VAP"));
    if (!FoundFile(name, parent)) continue;
    if (NumYears == MaxYearSlots) {
      TooManyYears(parent);
      break;
    }
    // The slot is claimed before reading and given back below if the file stored nothing, so slots
    // stay without gaps.
    const int slot = ++NumYears;
    try {
      TextFile f(name);
      // The header and the comment-marked first block up to and including
      // the empty line after it.
      while (!f.eof()) {
        bool blank = false, comment = false, note = false;
        AnaLin(f.readLine(), blank, comment, note);
        // The first line without a comment mark ends the skip and is itself used up, so the next
        // line read opens a data block.
        if (!comment) break;
      }
      int line = 0;       // lines of the current block
      bool stored = false;  // the current block is stored
      int record = 0;
      while (!f.eof()) {
        const QString text = f.readLine();
        if (text.trimmed().isEmpty()) {
          // Blocks outside the period count as well, and the last one closed decides. The test on
          // line lets several empty lines follow each other without setting NumComp to 0.
          if (line > 0) NumComp = std::min(line, MaxCompartments);
          line = 0;
          continue;
        }
        ++line;
        if (line == 1) {
          // The first line of a block decides for the whole block; the lines after it follow
          // stored and do not look at their own dates.
          stored = InPeriod(RowDate(text), StartDate, EndDate) && NumDays[slot] < MaxRecords;
          if (stored) record = ++NumDays[slot];
          if (stored) Dates[slot][record] = RowDate(text);
        }
        // Must come before the arrays are touched, as line is their index. The flag limits the
        // message to one for the whole period.
        if (line > MaxCompartments) {
          if (!cutCompartments) {
            cutCompartments = true;
            errorBox(parent, "File " + name + " holds more than 60 compartments: only the upper 60 are read.");
          }
          continue;
        }
        // Read for blocks outside the period too; a later block overwrites the depths of an
        // earlier one.
        NodeDepth[line] = Field(text, 16, 8);
        if (!stored) continue;
        // The fields join without gaps: depth takes columns 16-23, Theta 24-30, Head 31-41, and so
        // on to column 82. A changed width shifts every start after it.
        Theta(slot, record, line) = Field(text, 24, 7);
        Head(slot, record, line) = Field(text, 31, 11);
        Conc(slot, record, line) = Field(text, 42, 11);
        Temp(slot, record, line) = Field(text, 53, 6);
        WaterFlux(slot, record, line) = Field(text, 59, 12);
        SoluteFlux(slot, record, line) = Field(text, 71, 12);
      }
    } catch (const std::exception&) {
      // A bad line ends this file alone. Records stored before it stay, the values not reached in
      // the current record remain 0, and the next sub-run is read.
      errorBox(parent, "Cannot read " + name);
    }
    if (NumDays[slot] == 0) --NumYears;
  }
  // A node lies midway in its compartment, so the bottom is the top plus twice the distance to the
  // node. Nodes at -1, -3 and -7.5 give bottoms at -2, -4 and -11. Order matters, as a bottom
  // serves as the top of the next compartment.
  for (int i = 1; i <= MaxCompartments; ++i)
    CompBottom[i] = i == 1 ? 2 * NodeDepth[1] : CompBottom[i - 1] + 2 * (NodeDepth[i] - CompBottom[i - 1]);
}

// ---------------------------------------------------------------------------
// Weather

TMeteoObject::TMeteoObject(const TKeyObject& Key, const QDate& StartDate, const QDate& EndDate,
                           QWidget* parent)
    : Radiation{}, TMin{}, TSum{}, TMax{}, VapourPressure{}, Wind{}, Rain{}, RainSum{}, ETRef{}, ETRefSum{} {
  TSlotFiller filler(*this, parent);
  // One entry per word of a weather line, eleven in all, matching the count passed to ExtMix.
  const std::vector<int> kinds = {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // Weather files go by calendar year, not by sub-run. An invalid start date reads nothing.
  for (int year = StartDate.year(); StartDate.isValid() && year <= EndDate.year(); ++year) {
    // The extension is the year's last three digits, padded with zeros: 1998 gives ".998" and 2005
    // gives ".005". Adding 1000 before the second % keeps a negative year from giving a minus
    // sign.
    const QString name = Key.Path.trimmed() + Key.METFIL.trimmed() + "." +
                         QStringLiteral("%1").arg(((year % 1000) + 1000) % 1000, 3, 10, QLatin1Char('0'));
    // Shared by both functions below: split fills it and the store function reads it for the same
    // line.
    QStringList items;
    auto split = [&](const QString& line) {
      int count = 0;
      ExtMix(QStringLiteral("Meteo data"), 11, line, count, items, kinds);
      return QDate(StrToInt(items[3]), StrToInt(items[2]), StrToInt(items[1]));
    };
    // The sums restart with each yearly file and begin at its first day within the period, not at
    // 1 January.
    float tSum = 0, rainSum = 0, etSum = 0;
    filler.ReadFile(name, StartDate, EndDate, split, [&](const QString&, int s, int r) {
      Radiation[s][r] = Single(items[4]);
      TMin[s][r] = Single(items[5]);
      TMax[s][r] = Single(items[6]);
      VapourPressure[s][r] = Single(items[7]);
      Wind[s][r] = Single(items[8]);
      Rain[s][r] = Single(items[9]);
      ETRef[s][r] = Single(items[10]);
      // Adds the mean of the day's extremes: 4 and 12 add 8. The sums are written after the
      // addition, so rain of 2, 0 and 5 gives RainSum 2, 2 and 7.
      tSum += (TMin[s][r] + TMax[s][r]) / 2;
      rainSum += Rain[s][r];
      etSum += ETRef[s][r];
      TSum[s][r] = tSum;
      RainSum[s][r] = rainSum;
      ETRefSum[s][r] = etSum;
    });
  }
}

const TRecordValues& TMeteoObject::Value(int k) const {
  const TRecordValues* v[] = {&Radiation, &TMin, &TSum, &TMax, &VapourPressure,
                              &Wind, &Rain, &RainSum, &ETRef, &ETRefSum};
  return *v[std::clamp(k, 1, 10) - 1];
}

// ---------------------------------------------------------------------------
// Crops

TCRPObject::TCRPObject(const TKeyObject& Key, const QDate& StartDate, const QDate& EndDate,
                       QWidget* parent)
    : LAI{}, RootDepth{}, CumRelTransp{}, RelYield{}, CumPotDM{}, CumDM{}, CumPotSO{}, CumSO{} {
  int s1 = 0, s2 = 0;
  SubRunsOfPeriod(Key, StartDate, EndDate, s1, s2);
  // Here a sub-run takes a slot whether or not its files exist, so the number of sub-runs alone
  // decides if the slots suffice.
  if (s2 - s1 + 1 > MaxYearSlots) {
    TooManyYears(parent);
    s2 = s1 + MaxYearSlots - 1;
  }
  const QDate keyStart = KeyStartDate(Key);
  // The year 2000 is arbitrary; the date just tests that FMAY is a month. Without valid dates the
  // day loops below would have no proper bounds.
  if (!keyStart.isValid() || !QDate(2000, Key.FMAY, 1).isValid() || !StartDate.isValid() || !EndDate.isValid())
    return;
  for (int k = s1; k <= s2; ++k) {
    const int slot = k - s1 + 1;
    NumYears = slot;
    // The sub-run's first and last day.
    QDate first = keyStart;
    QDate boundary(keyStart.year(), Key.FMAY, 1);
    if (boundary <= keyStart) boundary = boundary.addYears(1);
    // Moves the window on by k - 1 boundaries. With start 1 January 1998 and FMAY 4, sub-run 2
    // runs from 1 April 1998 to 31 March 1999.
    for (int i = 1; i < k; ++i) {
      first = boundary;
      boundary = boundary.addYears(1);
    }
    const QDate last = std::min(EndDate, boundary.addDays(-1));
    // Starts one day before the first wanted day, because filling resumes on the day after
    // lastRead.
    QDate lastRead = std::max(StartDate, first).addDays(-1);

    auto append = [&](const QDate& d) -> int {
      // 0 can mean "slot full", as records count from 1.
      if (NumDays[slot] == MaxRecords) return 0;
      const int r = ++NumDays[slot];
      Dates[slot][r] = d;
      return r;
    };
    auto fillZeros = [&](const QDate& upTo) {
      // Appends dates alone: the value arrays were zeroed by the constructor, so these days read
      // as days without a crop. With lastRead 31 March and upTo 4 April it adds 1 to 4 April. An
      // upTo not after lastRead adds nothing.
      for (QDate d = lastRead.addDays(1); d <= upTo && NumDays[slot] < MaxRecords; d = d.addDays(1)) append(d);
      if (upTo > lastRead) lastRead = upTo;
    };

    // The crop kind of every row of the calendar: 1 simple, 2 detailed, 3 grass.
    std::vector<int> crops;
    if (!Key.CALFIL[k].trimmed().isEmpty()) {
      const QString calName = Key.Path.trimmed() + Key.CALFIL[k].trimmed() + ".CAL";
      if (FoundFile(calName, parent)) {
        TextFile cal(calName);
        bool started = false;
        // At most three calendar rows are taken.
        while (!cal.eof() && crops.size() < 3) {
          const QString line = cal.readLine();
          bool blank = false, comment = false, note = false;
          AnaLin(line, blank, comment, note);
          if (blank) continue;
          if (comment) {
            // Comments before the first row are skipped, while one after it closes the table.
            if (started) break;
            continue;
          }
          started = true;
          QStringList items;
          int count = 0;
          ExtMix(QStringLiteral("Crop cal."), 0, line, count, items, {2, 1, 2, 1, 1, 1, 1, 1, 1});
          // A row too short to name a kind is kept as 0, so the rows after it still match their
          // file numbers. Its days get dates but no crop values.
          crops.push_back(count >= 2 ? StrToInt(items[1]) : 0);
        }
      }
    }
    for (std::size_t j = 0; j < crops.size(); ++j) {
      // The calendar row gives the file number: the first row belongs to ".CR1".
      const QString name = FileName(Key, k, ".CR" + QString::number(j + 1));
      if (!FoundFile(name, parent)) continue;
      const int kind = crops[j];
      TextFile f(name);
      bool firstStored = true;
      while (!f.eof()) {
        const QString line = f.readLine();
        if (IsBlankOrComment(line)) continue;
        const QDate d = RowDate(line);
        // Skips days an earlier crop file already covered, so dates rise strictly and a day has
        // one record. If crop 1 ends on 10 May, rows of crop 2 up to that day are ignored.
        if (!InPeriod(d, std::max(StartDate, first), last) || d <= lastRead) continue;
        if (firstStored) {
          firstStored = false;
          // Fills the days between the previous crop, or the start of the sub-run, and this crop's
          // first row. Days missing between later rows of the file are not filled.
          fillZeros(d.addDays(-1));
        }
        const int r = append(d);
        // Moves on even if the slot is full, so later rows are still compared with the right day.
        lastRead = d;
        if (r == 0) continue;
        switch (kind) {
          // This kind has its relative yield in the file; for the others it is computed after the
          // switch.
          case 1:
            LAI[slot][r] = Field(line, 25, 5);
            RootDepth[slot][r] = Field(line, 36, 4);
            CumRelTransp[slot][r] = Field(line, 40, 5);
            RelYield[slot][r] = Field(line, 45, 5);
            break;
          case 2:
            LAI[slot][r] = Field(line, 25, 5);
            RootDepth[slot][r] = Field(line, 36, 4);
            CumRelTransp[slot][r] = Field(line, 40, 5);
            CumPotDM[slot][r] = Field(line, 50, 6);
            CumDM[slot][r] = Field(line, 56, 6);
            CumPotSO[slot][r] = Field(line, 62, 6);
            CumSO[slot][r] = Field(line, 68, 6);
            break;
          case 3:
            LAI[slot][r] = Field(line, 20, 5);
            RootDepth[slot][r] = Field(line, 25, 4);
            CumRelTransp[slot][r] = Field(line, 29, 5);
            // The total is the sum of two file fields, columns 34-39 and 46-51, as is CumDM from
            // 40-45 and 52-57. Both must be set before the copies below.
            CumPotDM[slot][r] = Field(line, 34, 6) + Field(line, 46, 6);
            CumDM[slot][r] = Field(line, 40, 6) + Field(line, 52, 6);
            CumPotSO[slot][r] = CumPotDM[slot][r];
            CumSO[slot][r] = CumDM[slot][r];
            break;
          default:
            break;
        }
        // A crop that has not yet made dry matter has no yield ratio.
        if (kind != 1) RelYield[slot][r] = CumPotDM[slot][r] != 0 ? CumDM[slot][r] / CumPotDM[slot][r] : 0.0f;
      }
    }
    // Completes the slot up to the sub-run's last day; without crop files this fills the whole
    // sub-run with zeros.
    fillZeros(last);
  }
}

const TRecordValues& TCRPObject::Value(int k) const {
  // Order and limit belong together: k runs from 1 for LAI to 8 for CumSO, and other numbers go to
  // the nearer end.
  const TRecordValues* v[] = {&LAI, &RootDepth, &CumRelTransp, &RelYield, &CumPotDM, &CumDM, &CumPotSO, &CumSO};
  return *v[std::clamp(k, 1, 8) - 1];
}

// ---------------------------------------------------------------------------
// Balances

namespace {

// Reads the files of the sub-runs of the period with `store` for each record.
template <class Store>
void ReadBalanceFiles(TDatedRecords& r, const TKeyObject& key, const QDate& start, const QDate& end,
                      const QString& extension, QWidget* parent, Store store) {
  // One filler serves all files of the period, as it remembers whether the slots are full. A new
  // one per file would set NumYears back to 1.
  TSlotFiller filler(r, parent);
  int s1 = 0, s2 = 0;
  SubRunsOfPeriod(key, start, end, s1, s2);
  for (int k = s1; k <= s2; ++k)
    filler.ReadFile(FileName(key, k, extension), start, end, RowDate, store);
}

}  // namespace

TWBAObject::TWBAObject(const TKeyObject& Key, const QDate& StartDate, const QDate& EndDate,
                       QWidget* parent)
    : GrossRain{}, NetRain{}, GrossIrr{}, NetIrr{}, Interception{}, Runoff{}, PotTransp{}, ActTransp{},
      PotEvap{}, ActEvap{}, DrainFlux{}, BottomFlux{}, DeltaStorage{}, GWL{} {
  ReadBalanceFiles(*this, Key, StartDate, EndDate, QStringLiteral(".WBA"), parent,
                   [this](const QString& l, int s, int r) {
                     GrossRain[s][r] = Field(l, 16, 7);
                     NetRain[s][r] = Field(l, 23, 7);
                     GrossIrr[s][r] = Field(l, 30, 6);
                     NetIrr[s][r] = Field(l, 36, 6);
                     // Not a field of this file but the rain and irrigation lost between gross and
                     // net: 10 - 8.5 + 5 - 4.8 gives 1.7. The four values must be read first.
                     Interception[s][r] = GrossRain[s][r] - NetRain[s][r] + GrossIrr[s][r] - NetIrr[s][r];
                     // Continues at column 42, right where NetIrr ended; the fields run on without
                     // gaps to column 109.
                     Runoff[s][r] = Field(l, 42, 8);
                     PotTransp[s][r] = Field(l, 50, 7);
                     ActTransp[s][r] = Field(l, 57, 7);
                     PotEvap[s][r] = Field(l, 64, 7);
                     ActEvap[s][r] = Field(l, 71, 7);
                     DrainFlux[s][r] = Field(l, 78, 8);
                     BottomFlux[s][r] = Field(l, 86, 8);
                     DeltaStorage[s][r] = Field(l, 94, 8);
                     GWL[s][r] = Field(l, 102, 8);
                   });
}

const TRecordValues& TWBAObject::Value(int k) const {
  // Numbers 1 to 14 follow the file's columns, with the derived Interception put in as number 5.
  const TRecordValues* v[] = {&GrossRain, &NetRain, &GrossIrr, &NetIrr, &Interception, &Runoff, &PotTransp,
                              &ActTransp, &PotEvap, &ActEvap, &DrainFlux, &BottomFlux, &DeltaStorage, &GWL};
  return *v[std::clamp(k, 1, 14) - 1];
}

TINCObject::TINCObject(const TKeyObject& Key, const QDate& StartDate, const QDate& EndDate,
                       QWidget* parent)
    : GrossRain{}, GrossIrr{}, Interception{}, Runoff{}, PotTransp{}, ActTransp{}, PotEvap{}, ActEvap{},
      DrainFlux{}, BottomFlux{} {
  ReadBalanceFiles(*this, Key, StartDate, EndDate, QStringLiteral(".INC"), parent,
                   [this](const QString& l, int s, int r) {
                     GrossRain[s][r] = Field(l, 16, 8);
                     GrossIrr[s][r] = Field(l, 24, 8);
                     // This file has interception as a field of its own, so nothing is derived
                     // here.
                     Interception[s][r] = Field(l, 32, 8);
                     Runoff[s][r] = Field(l, 40, 8);
                     PotTransp[s][r] = Field(l, 48, 8);
                     ActTransp[s][r] = Field(l, 56, 8);
                     PotEvap[s][r] = Field(l, 64, 8);
                     ActEvap[s][r] = Field(l, 72, 8);
                     // The one field 9 columns wide, which is why BottomFlux starts at 89 and not
                     // at 88.
                     DrainFlux[s][r] = Field(l, 80, 9);
                     BottomFlux[s][r] = Field(l, 89, 8);
                   });
}

const TRecordValues& TINCObject::Value(int k) const {
  // These numbers differ from those of TWBAObject: without the net values, Interception is 3 here
  // and 5 there.
  const TRecordValues* v[] = {&GrossRain, &GrossIrr, &Interception, &Runoff, &PotTransp,
                              &ActTransp, &PotEvap, &ActEvap, &DrainFlux, &BottomFlux};
  return *v[std::clamp(k, 1, 10) - 1];
}

TSWBObject::TSWBObject(const TKeyObject& Key, const QDate& StartDate, const QDate& EndDate,
                       QWidget* parent)
    : WeirLevel{}, SWLevel{}, SWStorage{}, DrainInc{}, SupplyInc{}, OutflowInc{}, DrainCum{}, SupplyCum{},
      OutflowCum{} {
  ReadBalanceFiles(*this, Key, StartDate, EndDate, QStringLiteral(".SWB"), parent,
                   [this](const QString& l, int s, int r) {
                     // The first value starts at column 23, seven columns further right than in
                     // the water balance files; columns 16-22 are not read.
                     WeirLevel[s][r] = Field(l, 23, 7);
                     SWLevel[s][r] = Field(l, 30, 7);
                     SWStorage[s][r] = Field(l, 37, 6);
                     DrainInc[s][r] = Field(l, 43, 7);
                     SupplyInc[s][r] = Field(l, 50, 7);
                     OutflowInc[s][r] = Field(l, 57, 7);
                     DrainCum[s][r] = Field(l, 64, 7);
                     SupplyCum[s][r] = Field(l, 71, 7);
                     OutflowCum[s][r] = Field(l, 78, 7);
                   });
}

const TRecordValues& TSWBObject::Value(int k) const {
  // Numbers 4 to 6 are the Inc series and 7 to 9 their Cum counterparts, in the same order.
  const TRecordValues* v[] = {&WeirLevel,  &SWLevel,  &SWStorage, &DrainInc,  &SupplyInc,
                              &OutflowInc, &DrainCum, &SupplyCum, &OutflowCum};
  return *v[std::clamp(k, 1, 9) - 1];
}

TSBAObject::TSBAObject(const TKeyObject& Key, const QDate& StartDate, const QDate& EndDate,
                       QWidget* parent)
    : SQTOP{}, DECTOT{}, ROTTOT{}, SAMPRO{}, SAMCRA{}, SQBOT{}, SQDRA{}, SQRAP{}, SAMAQ{}, SQSUR{} {
  // Each value starts one column after its 12-column file field, whose first
  // column is always blank.
  ReadBalanceFiles(*this, Key, StartDate, EndDate, QStringLiteral(".SBA"), parent,
                   [this](const QString& l, int s, int r) {
                     // Value n starts in column 17 + 12 * (n - 1), so SQSUR, the tenth, starts in
                     // 125.
                     SQTOP[s][r] = Field(l, 17, 11);
                     DECTOT[s][r] = Field(l, 29, 11);
                     ROTTOT[s][r] = Field(l, 41, 11);
                     SAMPRO[s][r] = Field(l, 53, 11);
                     SAMCRA[s][r] = Field(l, 65, 11);
                     SQBOT[s][r] = Field(l, 77, 11);
                     SQDRA[s][r] = Field(l, 89, 11);
                     SQRAP[s][r] = Field(l, 101, 11);
                     SAMAQ[s][r] = Field(l, 113, 11);
                     SQSUR[s][r] = Field(l, 125, 11);
                   });
}

const TRecordValues& TSBAObject::Value(int k) const {
  // Same order as the file's columns; the reference returned is to a member and lasts as long as
  // this object.
  const TRecordValues* v[] = {&SQTOP, &DECTOT, &ROTTOT, &SAMPRO, &SAMCRA, &SQBOT, &SQDRA, &SQRAP, &SAMAQ, &SQSUR};
  return *v[std::clamp(k, 1, 10) - 1];
}

}  // namespace vadogui
