#pragma once
#include <string>
#include <string_view>

#include "runcontrol/farray.h"
#include "runcontrol/state.h"
#include "runcontrol/units.h"
#include "soil/baltot.h"

namespace vado {

// The whole-simulation files that hand the water and heat regime to a
// nutrient model or a pesticide model. Each is opened on its writer's first
// call; when the runs follow each other in time it receives the records of
// every run one after the other, when they restart at the simulation start
// every run writes a file of its own. The last is closed by the main program
// after the last run; their units are in OUTSET. The soil module keeps the
// flags and clears them when it fully initialises a run (the first run, and
// every run when the runs do not follow each other in time).
struct SIMFILES {
  int FLZFO = 0;  // formatted hydrological file .ZFO or .TFO has its header
  int FLZUN = 0;  // unformatted hydrological file .ZUN or .TUN has its header
  int FLZTE = 0;  // soil temperatures .ZTE
  int FLZIR = 0;  // irrigations .ZIR
};

// Hydrological file, formatted (OUTZFO: ZFONAM + ".ZFO" for SWZFO = 1, the
// nutrient-model form, ".TFO" for SWZFO = 2, the pesticide-model form) or
// unformatted (OUTZUN: ZUNNAM + ".ZUN" or ".TUN" by SWZUN). The first call
// opens the file and writes the header records: periods, layers, water
// contents at -100 and -15849 cm, compartments and the initial state. Every
// later call, on an output day, appends the records of the output interval:
// lengths in m and rates in m/d averaged over the BAL.INDAYS days of the
// interval. The pesticide form stores min(LAI / 3, 1) into CROPSOIL.SCF
// before it prints it. TEMPI: the initial soil temperatures of the heat file.
void OUTZFO(SIMFILES& files, VadoState& s, const BALTOT& bal, int NRLEVS,
            const Arr<double, MACP>& TEMPI);
void OUTZUN(SIMFILES& files, VadoState& s, const BALTOT& bal, int NRLEVS,
            const Arr<double, MACP>& TEMPI);

// Soil temperatures ZTENAM + ".ZTE", on every output day: year, day number,
// whole days of TCUM, the day's mean air temperature and the temperature of
// every compartment. The first call writes the file's header lines and a
// record of the initial temperatures first.
void OUTZTE(SIMFILES& files, VadoState& s, const Arr<double, MACP>& TEMPI);

// Irrigations ZIRNAM + ".ZIR", on every day with irrigation: the date, whole
// days of TCUM, the gross irrigation in m and its concentration. The first
// call writes the file's header lines first.
void OUTZIR(SIMFILES& files, VadoState& s);

// The base name of a whole-simulation file in the present run: `name`
// itself, and in the later runs of a simulation whose runs restart at its
// start (FLCONT = 0) `name` followed by "_" and the run's number, so that
// every run writes a whole file of its own (HYDRO.ZFO, HYDRO_2.ZFO, ...).
std::string simFileName(const VadoState& s, std::string_view name);

// The file PATH + simFileName + ext of a whole-simulation writer whose flag
// is 0, opened with the output status on the first free even unit from
// `start`, which is stored in `unit`. A file that an earlier run left open on
// the unit is closed first.
OutFile& openSimFile(int& unit, int start, const VadoState& s, std::string_view name, std::string_view ext);

// The five header lines of .ZTE and .ZIR: the file name (PATH right-justified
// in 50 characters, the name left-justified in 12) and what the file holds.
void writeSimHeader(OutFile& file, const VadoState& s, std::string_view name, std::string_view ext,
                    std::string_view content);

}  // namespace vado
