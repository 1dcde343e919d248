/*
 * Turns an output variable code into what a graph needs to draw it: a caption, a unit, the kind of
 * reader that serves it and the position of its value array there. One constant table holds this,
 * and the lookups index it directly by code after a shared range test, so codes outside the table
 * get a neutral answer instead of a bad read. Soil water balance codes are the special case: the
 * caller's cumulative flag decides both their unit and which of two readers serves them. A
 * separate helper turns a filled reader into the stretch of records that a series covers. Nothing
 * here changes state.
 */
#include "viewers/outputvariables.h"

#include "viewers/outputreaders.h"

namespace vadogui {

namespace {
using K = TVariableKind;
// The position of a row is its key: the lookups use Table[code] and never compare the Code field,
// so a row inserted or moved shifts the meaning of every code behind it. The last two numbers
// select value arrays and need not follow the code order: code 20 takes value 2 (Theta) and code
// 21 value 1 (Head), while code 52 takes value 7 (SQDRA) of the solute balance. The last number is
// nonzero just for codes that TINCObject can serve, such as 28, which is value 3 in TWBAObject but
// 2 in TINCObject.
constexpr std::array<TOutputVariable, NumOutputVariables> Table = {{
    {0, "Misc.", "No plot", "None", "", K::None, 0, 0},
    {1, "Misc.", "Date", "Date", "", K::Date, 0, 0},
    {2, "Meteo", "Radiation", "Global radiation", "(kJ/m2)", K::Meteo, 1, 0},
    {3, "Meteo", "Minimum temperature", "Minimum temperature", "(C)", K::Meteo, 2, 0},
    {4, "Meteo", "Average temp. cum.", "Cum. Average temperature", "(C)", K::Meteo, 3, 0},
    {5, "Meteo", "Maximum temperature", "Maximum temperature", "(C)", K::Meteo, 4, 0},
    {6, "Meteo", "Humidity", "Vapour pressure", "(kPa)", K::Meteo, 5, 0},
    {7, "Meteo", "Wind speed", "Wind speed", "(m/s)", K::Meteo, 6, 0},
    {8, "Meteo", "Rainfall", "Rainfall", "(mm)", K::Meteo, 7, 0},
    {9, "Meteo", "Rainfall cumulative", "Cum. Rainfall", "(mm)", K::Meteo, 8, 0},
    {10, "Meteo", "Reference evapotransp.", "Reference evapotranspiration", "(mm)", K::Meteo, 9, 0},
    {11, "Meteo", "Ref. evapotransp. cum.", "Cum. Reference evapotr.", "(mm)", K::Meteo, 10, 0},
    {12, "Crop", "Leaf Area Index", "Leaf Area Index", "(ha/ha)", K::Crop, 1, 0},
    {13, "Crop", "Rooting depth", "Rooting depth", "(cm)", K::Crop, 2, 0},
    {14, "Crop", "Cum. relative transpiration", "Cum. relative transpiration", "(-)", K::Crop, 3, 0},
    {15, "Crop", "Relative yield", "Relative yield", "(-)", K::Crop, 4, 0},
    {16, "Crop", "Cum. pot. weight biomass", "Cum. pot. weight of dry matter", "(kg/ha)", K::Crop, 5, 0},
    {17, "Crop", "Cum. act. weight biomass", "Cumulative weight of dry matter", "(kg/ha)", K::Crop, 6, 0},
    {18, "Crop", "Cum. pot. weight storage organs", "Cum.pot.weight storage organs", "(kg/ha)", K::Crop, 7, 0},
    {19, "Crop", "Cum. act. weight storage organs", "Cum. weight of storage organs", "(kg/ha)", K::Crop, 8, 0},
    {20, "Soil State vars", "Moisture content", "Moisture content", "(cm3/cm3)", K::SoilState, 2, 0},
    {21, "Soil State vars", "Pressure head", "Pressure head", "(cm)", K::SoilState, 1, 0},
    {22, "Soil State vars", "Solute concentration", "Solute concentration", "(mg/cm3)", K::SoilState, 3, 0},
    {23, "Soil State vars", "Temperature", "Temperature", "(C)", K::SoilState, 4, 0},
    {24, "Soil State vars", "Water Flux between compartments", "Water Flux between compart.", "(cm3/cm2/d)",
     K::SoilState, 5, 0},
    {25, "Soil State vars", "Solute Flux between compartments", "Solute Flux between compart.", "(mg/cm2/d)",
     K::SoilState, 6, 0},
    {26, "Soil Water Bal.", "Gross rain", "Gross precipitation", "(cm/d)", K::SoilWaterBalance, 1, 1},
    {27, "Soil Water Bal.", "Nett rain", "Net rainfall", "(cm)", K::SoilWaterBalance, 2, 0},
    {28, "Soil Water Bal.", "Gross irrigation", "Gross irrigation", "(cm/d)", K::SoilWaterBalance, 3, 2},
    {29, "Soil Water Bal.", "Nett irrigation", "Net irrigation", "(cm)", K::SoilWaterBalance, 4, 0},
    {30, "Soil Water Bal.", "Interception", "Interception", "(cm/d)", K::SoilWaterBalance, 5, 3},
    {31, "Soil Water Bal.", "Runoff", "Surface runoff", "(cm/d)", K::SoilWaterBalance, 6, 4},
    {32, "Soil Water Bal.", "Pot. transp.", "Potential transpiration", "(cm/d)", K::SoilWaterBalance, 7, 5},
    {33, "Soil Water Bal.", "Act. transp.", "Actual transpiration", "(cm/d)", K::SoilWaterBalance, 8, 6},
    {34, "Soil Water Bal.", "Pot. evap.", "Potential soil evaporation", "(cm/d)", K::SoilWaterBalance, 9, 7},
    {35, "Soil Water Bal.", "Act. evap.", "Actual soil evaporation", "(cm/d)", K::SoilWaterBalance, 10, 8},
    {36, "Soil Water Bal.", "Lateral flux", "Drainage flux", "(cm/d)", K::SoilWaterBalance, 11, 9},
    {37, "Soil Water Bal.", "Bottom flux", "Bottom flux", "(cm/d)", K::SoilWaterBalance, 12, 10},
    {38, "Soil Water Bal.", "Delta storage", "Delta Water Storage", "(cm)", K::SoilWaterBalance, 13, 0},
    {39, "Soil Water Bal.", "Groundw. level", "Groundwater level", "(cm)", K::SoilWaterBalance, 14, 0},
    {40, "Surf. Water Bal.", "(Target) level of weir crest", "(Target) level of weir", "(cm)",
     K::SurfaceWaterBalance, 1, 0},
    {41, "Surf. Water Bal.", "Surface water level", "Surface water level", "(cm)", K::SurfaceWaterBalance, 2, 0},
    {42, "Surf. Water Bal.", "Surface water storage", "Storage in surf. water reservoir", "(cm)",
     K::SurfaceWaterBalance, 3, 0},
    {43, "Surf. Water Bal.", "Drainage fluxes", "Drainage fluxes", "(cm/d)", K::SurfaceWaterBalance, 4, 0},
    {44, "Surf. Water Bal.", "Surface water supply", "External supply", "(cm/d)", K::SurfaceWaterBalance, 5, 0},
    {45, "Surf. Water Bal.", "Surface water outflow", "Outflow from surface reservoir", "(cm/d)",
     K::SurfaceWaterBalance, 6, 0},
    {46, "Surf. Water Bal.", "Cumulative drainage fluxes", "Cumulative drainage fluxes", "(cm)",
     K::SurfaceWaterBalance, 7, 0},
    {47, "Surf. Water Bal.", "Cumulative external supply", "Cumulative external supply", "(cm)",
     K::SurfaceWaterBalance, 8, 0},
    {48, "Surf. Water Bal.", "Cumulative outflow", "Cum. outflow from surf.reservoir", "(cm)",
     K::SurfaceWaterBalance, 9, 0},
    {49, "Solute Bal.", "Flux through top", "Solute flux through top", "(mg/cm2/d)", K::SoluteBalance, 1, 0},
    {50, "Solute Bal.", "Total solute decay", "Total solute decay", "(mg/cm2/d)", K::SoluteBalance, 2, 0},
    {51, "Solute Bal.", "Total Root Uptake", "Total root solute uptake", "(mg/cm2/d)", K::SoluteBalance, 3, 0},
    {52, "Solute Bal.", "Flux to drains (saturated)", "Solute flux to drains (sat.)", "(mg/cm2/d)",
     K::SoluteBalance, 7, 0},
    {53, "Solute Bal.", "Flux to drains (cracks)", "Solute flux to drains (cracks)", "(mg/cm2/d)",
     K::SoluteBalance, 8, 0},
    {54, "Solute Bal.", "Flux through bottom", "Solute flux through bottom", "(mg/cm2/d)", K::SoluteBalance, 6, 0},
    {55, "Solute Bal.", "Storage in soil profile", "Solute storage in soil profile", "(mg/cm2/d)",
     K::SoluteBalance, 4, 0},
    {56, "Solute Bal.", "Storage in cracks", "Solute storage in cracks", "(mg/cm2/d)", K::SoluteBalance, 5, 0},
    {57, "Solute Bal.", "Storage in sat. gr.w.", "Solute storage in sat. zone", "(mg/cm2/d)", K::SoluteBalance, 9,
     0},
    {58, "Solute Bal.", "Runoff flux", "Solute flux in runoff", "(mg/cm2/d)", K::SoluteBalance, 10, 0},
}};

// Guards each use of Table[code] in the lookups below; std::array does not check its index, so a
// negative code or 59 must stop here.
bool Defined(int code) { return code >= 0 && code < NumOutputVariables; }
}  // namespace

const std::array<TOutputVariable, NumOutputVariables>& OutputVariables() { return Table; }

QString VariableCaption(int code) {
  return Defined(code) ? QString::fromLatin1(Table[code].Caption) : QStringLiteral("Not defined");
}

// An undefined code gives None, the same kind as code 0, so callers that test for a specific kind
// need no range check of their own.
TVariableKind VariableKind(int code) { return Defined(code) ? Table[code].Kind : TVariableKind::None; }

// These four codes are the soil water rows whose increments position is 0 in the table. The two
// must agree: a code with 0 there that is missing from this list would be sent to TINCObject,
// whose values start at 1.
bool AlwaysCumulative(int code) { return code == 27 || code == 29 || code == 38 || code == 39; }

// Code 33 without the cumulative flag gives true, so its value 6 in TINCObject applies; with the
// flag it gives false and value 8 in TWBAObject applies. Code 39 gives false either way, as does
// an undefined code, because its kind is None.
bool ReadFromIncrements(int code, bool cumulative) {
  return VariableKind(code) == TVariableKind::SoilWaterBalance && !AlwaysCumulative(code) && !cumulative;
}

QString VariableUnit(int code, bool cumulative) {
  if (!Defined(code)) return QString();
  // Uses the same two tests on the code as ReadFromIncrements, so that the unit matches the reader
  // chosen: increments in cm/d, running totals in cm. The flag has no effect on other kinds; code
  // 46 keeps its table unit.
  if (VariableKind(code) == TVariableKind::SoilWaterBalance && !AlwaysCumulative(code))
    return cumulative ? QStringLiteral("(cm)") : QStringLiteral("(cm/d)");
  return QString::fromLatin1(Table[code].Unit);
}

SeriesRange RangeOf(const TDatedRecords& reader) {
  SeriesRange r;
  r.LastSlot = reader.NumYears;
  // The index test keeps the read inside slots 1 to MaxYearSlots. With 3 slots and 120 records in
  // the third, the range runs from (1, 1) to (3, 120); the lengths of slots 1 and 2 are not in it
  // and must come from NumDays. With no slots it ends at (0, 0), before its start.
  r.LastRecord = reader.NumYears >= 1 && reader.NumYears <= MaxYearSlots ? reader.NumDays[reader.NumYears] : 0;
  return r;
}

}  // namespace vadogui
