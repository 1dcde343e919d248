#pragma once
// The windowed program's summary of a key file: what it needs to find the
// files of a simulation (data folder, project, period, agricultural year,
// weather station, the five file names of every sub-run and the switches),
// with the number of agricultural years of the period.
#include <QString>
#include <array>

class QWidget;

namespace vadogui {

class TextFile;

class TKeyObject {
 public:
  // The most sub-runs a key file holds (the model refuses more).
  static constexpr int MaxSubRuns = 70;

  // A new summary: zeros and empty strings.
  TKeyObject() = default;
  // Reads the key file keyFileName. A key missing or out of order, too few
  // SSRUN values or an unknown date throw CustomError, ConvertError or (a
  // file that cannot be opened) FileError, all std::exception. A sub-run
  // table with fewer rows than agricultural years shows the error box "Not
  // enough lines in subrun list" (parent: the box's parent) and leaves the
  // switches SWDRA to SWSWB at 0; more than MaxSubRuns rows throw
  // CustomError.
  explicit TKeyObject(const QString& keyFileName, QWidget* parent = nullptr);

  // Arrays are indexed as in the key file, from 1: element 0 is unused.
  std::array<int, 4> SSRUN{};  // [1] day, [2] month, [3] year of the start
  std::array<int, 4> ESRUN{};  // [1] day, [2] month, [3] year of the end
  // Agricultural years of the period, the number of sub-runs the model
  // makes: 1 + the days D with start < D <= end that are day 1 of FMAY.
  int NumYears = 0;
  QString Project;
  // The prefix of every input and output file name: the trimmed PATH; a
  // relative one (or none) is taken from the program folder, where the model
  // runs.
  QString Path;
  int FMAY = 0;
  QString METFIL;
  // The sub-run table, row i in element i, names without
  // extension as they stand in the file; rows beyond the table are empty.
  std::array<QString, MaxSubRuns + 1> IRGFIL;
  std::array<QString, MaxSubRuns + 1> CALFIL;
  std::array<QString, MaxSubRuns + 1> DRFIL;
  std::array<QString, MaxSubRuns + 1> BBCFIL;
  std::array<QString, MaxSubRuns + 1> OUTFIL;
  int SWRAI = 0;
  int SWDRA = 0;
  int SWSOLU = 0;
  int SWHEA = 0;
  int SWVAP = 0;
  int SWDRF = 0;  // read only with SWDRA = 2, as the model does; else 0
  int SWSWB = 0;  // read only with SWDRA = 2, as the model does; else 0
};

// The number of agricultural years from the start to the end date (day,
// month, year each): 1 + the first days of month fmay after the start up to
// and including the end. Throws ConvertError for a date that does not exist.
int CountAgriculturalYears(int startDay, int startMonth, int startYear, int endDay, int endMonth,
                           int endYear, int fmay);

// Reads the string key label of a key file with RSCHAR (RSCHARI when
// interactive). The toolkit takes an empty quoted value ('') for a missing
// one, but key files leave a name empty that way (PATH = '' is the program
// folder, the editor writes an empty edit so): such a value reads as an empty
// text.
void ReadKeyText(TextFile& f, const QString& label, QString& value, bool interactive);

}  // namespace vadogui
