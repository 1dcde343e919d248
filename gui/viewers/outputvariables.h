#pragma once
// The output variables that the graphs can draw (59 codes: the option that
// picks each, the caption of its axis, its unit and the reader value it
// reads), the stretch of a reader's records that a series covers, and what
// the graph set-up hands to the x-y and x-depth graph windows.
#include <QString>
#include <array>

namespace vadogui {

struct TDatedRecords;
class TMeteoObject;
class TCRPObject;
class TVAPObject;
class TWBAObject;
class TINCObject;
class TSWBObject;
class TSBAObject;

// The reader class that serves a code. The soil water balance is served by
// the cumulative reader TWBAObject or the increments reader TINCObject.
enum class TVariableKind { None, Date, Meteo, Crop, SoilState, SoilWaterBalance, SurfaceWaterBalance, SoluteBalance };

struct TOutputVariable {
  int Code;
  const char* Page;     // option page: "Misc.", "Meteo", ...
  const char* Option;   // the option's text on that page
  const char* Caption;  // the axis caption
  const char* Unit;     // the unit appended to the caption ("(cm/d)" for the
                        // soil-water codes read as increments)
  TVariableKind Kind;
  // The reader value read: k-th value array of the reader class (Value(k));
  // for soil-state codes 1 Head, 2 Theta, 3 Conc, 4 Temp, 5 WaterFlux,
  // 6 SoluteFlux of TVAPObject; for soil-water codes of TWBAObject (IncValue:
  // of TINCObject, 0 when the increments do not hold the code).
  int Value;
  int IncValue;
};

constexpr int NumOutputVariables = 59;
// The table, in code order (element i has code i).
const std::array<TOutputVariable, NumOutputVariables>& OutputVariables();
// The caption of a code; "Not defined" outside 0..58.
QString VariableCaption(int code);
TVariableKind VariableKind(int code);  // None outside 0..58
// Soil-water codes that only the cumulative balance holds (27, 29, 38, 39).
bool AlwaysCumulative(int code);
// Whether a soil-water code is read from the increments (TINCObject): codes
// 26, 28 and 30..37 when "Cumulative" is not ticked.
bool ReadFromIncrements(int code, bool cumulative);
// The unit of a code as the x-y graph shows it: soil-water codes 26, 28 and
// 30..37 "(cm)" when cumulative and "(cm/d)" otherwise; empty for 0 and 1.
QString VariableUnit(int code, bool cumulative);

// The records one series covers: from (FirstSlot, FirstRecord) to (LastSlot,
// LastRecord). A reader without records gives LastSlot 0: an empty range.
struct SeriesRange {
  int FirstSlot = 1;
  int FirstRecord = 1;
  int LastSlot = 0;
  int LastRecord = 0;
};
// (1, 1, NumYears, NumDays[NumYears]): every record the reader holds.
SeriesRange RangeOf(const TDatedRecords& reader);

// The readers of one axis role; only the one of the role's variable kind is
// set. Owned by the graph set-up, valid while a graph window is shown.
struct TRoleReaders {
  const TMeteoObject* Meteo = nullptr;
  const TCRPObject* Crop = nullptr;
  const TVAPObject* Profile = nullptr;
  const TWBAObject* WBA = nullptr;
  const TINCObject* INC = nullptr;
  const TSWBObject* SWB = nullptr;
  const TSBAObject* SBA = nullptr;
};

// What the set-up hands to the x-y graph window (PassSettings).
struct TXYGraphSettings {
  bool Cumulative = false;
  bool CompareRuns = false;
  SeriesRange RangeY1Run1, RangeY1Run2, RangeY2Run1, RangeY2Run2, RangeX;
  int XVar = 0, Y1Var = 0, Y2Var = 0;
  QString XCaption, Y1Caption, Y2Caption;
  int XSoilDepth = 0, Y1SoilDepth = 0, Y2SoilDepth = 0;  // cm, 0 or negative
  QString KeyFileName1, KeyFileName2;  // the texts of the key-file edits
  TRoleReaders Y1Run1, Y1Run2, Y2Run1, Y2Run2, X;
};

// What the set-up hands to the x-depth graph window.
struct TXDepthGraphSettings {
  bool CompareRuns = false;
  SeriesRange Range1, Range2;
  int ProfileKind = 0;  // the "Show" item, 0..5
  QString KeyFileName1, KeyFileName2;
  const TVAPObject* ProfileReader1 = nullptr;
  const TVAPObject* ProfileReader2 = nullptr;  // when comparing
};

}  // namespace vadogui
