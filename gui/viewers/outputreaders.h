#pragma once
// The readers of the model's output files that the viewers draw: one object
// per kind of file and run, created with a key file summary and a period, that
// loads every record of the period into fixed arrays, one slot per year (an
// agricultural year, or a calendar year for the weather) of the simulation.
// The readers take the model's fixed column positions; an object is complete
// when its constructor returns and holds no file open.
//
// Arrays are indexed from 1 as slot, record (and compartment): element 0 is
// never filled, so [s][r] is the r-th record of slot s; a date never filled
// is a null QDate.
//
// Every constructor shows "File <name> was not found." for a missing file and
// goes on with the next one. A value that does not convert (a field of
// asterisks, a line cut short) throws ConvertError, and a weather row of
// another length CustomError, out of the constructor; the profile reader
// instead shows "Cannot read <name>" and keeps what it read. A period of more
// than 10 years reads the first 10 and says so once; records beyond 366 in a
// slot are not stored.
#include <QDate>
#include <QString>
#include <array>
#include <vector>

class QWidget;

namespace vadogui {

class TKeyObject;

// Capacities: year slots, records per slot, compartments per profile.
constexpr int MaxYearSlots = 10;
constexpr int MaxRecords = 366;
constexpr int MaxCompartments = 60;

// One Single value per stored record: [slot 1..10][record 1..366].
using TRecordValues = std::array<std::array<float, MaxRecords + 1>, MaxYearSlots + 1>;

// The fields every reader shares.
struct TDatedRecords {
  int NumYears = 0;  // year slots filled, at most MaxYearSlots
  std::array<std::array<QDate, MaxRecords + 1>, MaxYearSlots + 1> Dates{};  // date of each record
  std::array<int, MaxYearSlots + 1> NumDays{};  // records stored per slot
};

// The day on which the key file's simulation starts and ends (SSRUN, ESRUN);
// a date that does not exist gives an invalid QDate.
QDate KeyStartDate(const TKeyObject& key);
QDate KeyEndDate(const TKeyObject& key);
// The sub-run (agricultural year) of a date: 1 + the first days of month FMAY
// after SSRUN up to and including the date (1 for SSRUN itself).
int SubRunOfDate(const TKeyObject& key, const QDate& date);

// Profiles (.VAP) of the sub-runs that the period touches.
class TVAPObject : public TDatedRecords {
 public:
  // Reads Path + OUTFIL + ".VAP" of each sub-run. A missing file shows "File
  // <name> was not found."; a file that cannot be read or converted shows
  // "Cannot read <name>" and keeps what was read. parent: of the boxes.
  TVAPObject(const TKeyObject& Key, const QDate& StartDate, const QDate& EndDate,
             QWidget* parent = nullptr);

  // The values of one quantity: (slot, record, compartment), each from 1.
  class TProfileValues {
   public:
    TProfileValues();
    float& operator()(int slot, int record, int comp) { return v_[index(slot, record, comp)]; }
    float operator()(int slot, int record, int comp) const { return v_[index(slot, record, comp)]; }

   private:
    static std::size_t index(int slot, int record, int comp);
    std::vector<float> v_;
  };

  int NumComp = 0;  // compartments per profile, at most MaxCompartments
  std::array<float, MaxCompartments + 1> CompBottom{};  // lower boundary of each compartment, cm (< 0)
  TProfileValues Head;        // pressure head, cm
  TProfileValues Theta;       // water content
  TProfileValues Conc;        // solute concentration, mg/cm3
  TProfileValues Temp;        // temperature, C
  TProfileValues WaterFlux;   // cm/d
  TProfileValues SoluteFlux;  // mg/cm2/d
  std::array<float, MaxCompartments + 1> NodeDepth{};  // depth of each node, cm (< 0)
};

// Daily weather of the calendar years of the period: Path + METFIL + "." +
// the last three digits of the year.
class TMeteoObject : public TDatedRecords {
 public:
  TMeteoObject(const TKeyObject& Key, const QDate& StartDate, const QDate& EndDate,
               QWidget* parent = nullptr);
  // Value k (1..10) in the order below.
  const TRecordValues& Value(int k) const;

  TRecordValues Radiation;       // kJ/m2
  TRecordValues TMin;            // C
  TRecordValues TSum;            // running sum of (TMin + TMax) / 2 within the year file
  TRecordValues TMax;            // C
  TRecordValues VapourPressure;  // kPa
  TRecordValues Wind;            // m/s
  TRecordValues Rain;            // mm
  TRecordValues RainSum;         // running sum of Rain within the year file
  TRecordValues ETRef;           // mm
  TRecordValues ETRefSum;        // running sum of ETRef within the year file
};

// Crop output (.CR1 to .CR3) with the crop calendars: one record per day of
// the period within each sub-run, 0 on the days without a crop. Slot k - s1 + 1
// holds sub-run k.
class TCRPObject : public TDatedRecords {
 public:
  TCRPObject(const TKeyObject& Key, const QDate& StartDate, const QDate& EndDate,
             QWidget* parent = nullptr);
  const TRecordValues& Value(int k) const;  // k = 1..8

  TRecordValues LAI;
  TRecordValues RootDepth;     // cm
  TRecordValues CumRelTransp;
  TRecordValues RelYield;      // simple crop: RELY; else CumDM / CumPotDM (0 while CumPotDM is 0)
  TRecordValues CumPotDM;      // kg/ha
  TRecordValues CumDM;
  TRecordValues CumPotSO;
  TRecordValues CumSO;
};

// Cumulative water balance (.WBA), cm.
class TWBAObject : public TDatedRecords {
 public:
  TWBAObject(const TKeyObject& Key, const QDate& StartDate, const QDate& EndDate,
             QWidget* parent = nullptr);
  const TRecordValues& Value(int k) const;  // k = 1..14

  TRecordValues GrossRain;
  TRecordValues NetRain;
  TRecordValues GrossIrr;
  TRecordValues NetIrr;
  TRecordValues Interception;  // GrossRain - NetRain + GrossIrr - NetIrr
  TRecordValues Runoff;
  TRecordValues PotTransp;
  TRecordValues ActTransp;
  TRecordValues PotEvap;
  TRecordValues ActEvap;
  TRecordValues DrainFlux;
  TRecordValues BottomFlux;
  TRecordValues DeltaStorage;
  TRecordValues GWL;
};

// Water balance increments per output interval (.INC), cm.
class TINCObject : public TDatedRecords {
 public:
  TINCObject(const TKeyObject& Key, const QDate& StartDate, const QDate& EndDate,
             QWidget* parent = nullptr);
  const TRecordValues& Value(int k) const;  // k = 1..10

  TRecordValues GrossRain;
  TRecordValues GrossIrr;
  TRecordValues Interception;
  TRecordValues Runoff;
  TRecordValues PotTransp;
  TRecordValues ActTransp;
  TRecordValues PotEvap;
  TRecordValues ActEvap;
  TRecordValues DrainFlux;
  TRecordValues BottomFlux;
};

// Surface water balance (.SWB), cm.
class TSWBObject : public TDatedRecords {
 public:
  TSWBObject(const TKeyObject& Key, const QDate& StartDate, const QDate& EndDate,
             QWidget* parent = nullptr);
  const TRecordValues& Value(int k) const;  // k = 1..9

  TRecordValues WeirLevel;
  TRecordValues SWLevel;
  TRecordValues SWStorage;
  TRecordValues DrainInc;
  TRecordValues SupplyInc;
  TRecordValues OutflowInc;
  TRecordValues DrainCum;
  TRecordValues SupplyCum;
  TRecordValues OutflowCum;
};

// Solute balance (.SBA), mg/cm2, cumulative.
class TSBAObject : public TDatedRecords {
 public:
  TSBAObject(const TKeyObject& Key, const QDate& StartDate, const QDate& EndDate,
             QWidget* parent = nullptr);
  const TRecordValues& Value(int k) const;  // k = 1..10

  TRecordValues SQTOP;
  TRecordValues DECTOT;
  TRecordValues ROTTOT;
  TRecordValues SAMPRO;
  TRecordValues SAMCRA;
  TRecordValues SQBOT;
  TRecordValues SQDRA;
  TRecordValues SQRAP;
  TRecordValues SAMAQ;
  TRecordValues SQSUR;
};

}  // namespace vadogui
