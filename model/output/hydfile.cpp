// The hydrological file of the nutrient and pesticide models, in its
// formatted (.ZFO/.TFO) and unformatted (.ZUN/.TUN) forms: the same records
// in the same order.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "output/simfiles.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/precision.h"
#include "soil/nodefun.h"

namespace vado {

namespace {

// cm to m; the consuming models expect the single-precision factor.
const double CM_TO_M = sp(0.01);

// The edit with which the formatted form prints a value, after one blank.
struct Edit {
  char kind;  // 'I', 'F' or 'H' (a head)
  int w, d;
};
constexpr Edit I8{'I', 8, 0};
constexpr Edit F8_0{'F', 8, 0};
constexpr Edit F8_4{'F', 8, 4};
constexpr Edit HEAD{'H', 8, 3};
constexpr Edit F7_5{'F', 7, 5};
constexpr Edit F6_0{'F', 6, 0};
constexpr Edit F7_6{'F', 7, 6};
constexpr Edit F7_4{'F', 7, 4};
constexpr Edit F7_2{'F', 7, 2};

// A value in a field of w columns. A value that the field's edit would show
// as asterisks, which the consuming models could not read, is written in the
// same w columns with as many decimals as fit, up to d, and beyond that in
// an exponent form.
void putFitting(std::string& out, std::string field, double value, int w, int d) {
  for (int k = d; k >= 0 && field.find('*') != std::string::npos; --k) field = fmtF(value, w, k);
  if (field.find('*') != std::string::npos) field = fmtE(value, w, std::max(w - 6, 1));
  out += field;
}

// The temperatures of a run without heat flow: the model's mark of a
// missing value.
constexpr double NO_TEMPERATURE = -99.9;

// Writes the records of one call, formatted or unformatted. A record's
// leading values stand on its first line; the list that follows fills the
// first line up to `perLine` values and goes on in lines of `perLine` values.
// The largest record holds three leading values and a list of NUMNOD + 1.
class HydWriter {
 public:
  HydWriter(OutFile& file, bool unformatted) : file_(file), unformatted_(unformatted) {}

  // A new record. Its values are leading ones until list(); with `perLine`
  // they all form the list.
  void begin(int perLine = 0) {
    n_ = 0;
    listFrom_ = perLine > 0 ? 0 : CAPACITY;
    perLine_ = perLine;
  }
  void put(double value, Edit edit) {
    value_[n_] = value;
    edit_[n_] = edit;
    ++n_;
  }
  // The values put from now on form the list.
  void list(int perLine) {
    listFrom_ = n_;
    perLine_ = perLine;
  }
  void end() {
    if (unformatted_) {
      writeUnformatted();
    } else {
      writeFormatted();
    }
  }

 private:
  void writeFormatted() {
    line_.clear();
    int onLine = 0;
    for (int k = 0; k < n_; ++k) {
      if (k >= listFrom_) {
        if (onLine == perLine_) {
          file_.line(line_);
          line_.clear();
          onLine = 0;
        }
        ++onLine;
      }
      line_ += ' ';
      const Edit& e = edit_[k];
      if (e.kind == 'I') {
        putI(line_, std::llround(value_[k]), e.w);
      } else if (e.kind == 'H') {
        // A pressure head as G8.3, which holds no negative head of four
        // digits or more.
        putFitting(line_, fmtG(value_[k], e.w, e.d), value_[k], e.w, e.d);
      } else {
        putFitting(line_, fmtF(value_[k], e.w, e.d), value_[k], e.w, e.d);
      }
    }
    file_.line(line_);
  }

  // A record of a sequential unformatted file as Fortran lays it out: the
  // record's length in bytes as a 4-byte integer before and after its data,
  // integers as 4-byte integers, reals as 4-byte floating-point numbers, all
  // little-endian.
  void writeUnformatted() {
    std::size_t at = 0;
    auto word = [&](std::uint32_t v) {
      for (int b = 0; b < 4; ++b) bytes_[at++] = static_cast<unsigned char>(v >> (8 * b));
    };
    const auto length = static_cast<std::uint32_t>(4 * n_);
    word(length);
    for (int k = 0; k < n_; ++k) {
      if (edit_[k].kind == 'I') {
        word(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::llround(value_[k]))));
      } else {
        word(std::bit_cast<std::uint32_t>(static_cast<float>(value_[k])));
      }
    }
    word(length);
    file_.write(bytes_.data(), at);
  }

  static constexpr int CAPACITY = MACP + 4;
  OutFile& file_;
  bool unformatted_;
  std::array<double, CAPACITY> value_{};
  std::array<Edit, CAPACITY> edit_{};
  int n_ = 0;
  int listFrom_ = CAPACITY;
  int perLine_ = 0;
  std::string line_;
  std::array<unsigned char, 4 * (CAPACITY + 2)> bytes_{};
};

// Depths and downward fluxes are negated as 0 - x, so that a zero prints
// without a minus sign.

// The header records: the simulation period and output interval, the
// layers, their saturated water content and their water contents at -100
// and -15849 cm, the compartments and the initial state.
void header(HydWriter& w, const VadoState& s, int NRLEVS, const Arr<double, MACP>& TEMPI,
            bool pesticide) {
  const RUNSET& run = s.runset;
  const PROFIL& p = s.profil;
  const NODES& nodes = s.nodes;

  w.begin();
  w.put(run.SSYEAR, I8);
  w.put(run.ESYEAR, I8);
  w.put(run.SSDNR - 1, F8_0);
  w.put(run.ESDNR, F8_0);
  // Output on the listed dates only has no interval.
  w.put(s.outset.PERIOD == 0 ? -10 : s.outset.PERIOD, F8_0);
  w.end();

  w.begin(5);
  for (int v : {p.NUMNOD, p.NUMLAY, NRLEVS}) w.put(v, I8);
  w.end();

  w.begin(5);
  for (int L = 1; L <= p.NUMLAY; ++L) w.put(p.BOTCOM[L], I8);
  w.end();

  w.begin(8);
  for (int L = 1; L <= p.NUMLAY; ++L) w.put(nodes.THETAS[p.BOTCOM[L]], F8_4);
  w.end();
  for (double h : {-100.0, -15849.0}) {
    w.begin(8);
    for (int L = 1; L <= p.NUMLAY; ++L) w.put(THENODE(p.BOTCOM[L], h, nodes, s.hydpar), F8_4);
    w.end();
  }

  w.begin(8);
  for (int i = 1; i <= p.NUMNOD; ++i) w.put(p.DZ[i] * CM_TO_M, F8_4);
  w.end();
  w.begin(8);
  for (int i = 1; i <= p.NUMNOD; ++i) w.put(nodes.THETA[i], F8_4);
  w.end();

  w.begin(8);
  w.put((0.0 - nodes.GWL) * CM_TO_M, F8_4);
  w.put(nodes.POND * CM_TO_M, F8_4);
  w.end();

  if (pesticide) {
    w.begin(8);
    const bool heat = run.SWHEA == 1;
    for (int i = 1; i <= p.NUMNOD; ++i) w.put(heat ? TEMPI[i] : NO_TEMPERATURE, F8_4);
    w.end();
  }
}

// The records of an output interval: its water balance terms, the heads and
// water contents at its end, and root uptake, fluxes between compartments
// and drainage of every level as rates over the interval.
void interval(HydWriter& w, VadoState& s, const BALTOT& bal, int NRLEVS, bool pesticide) {
  const PROFIL& p = s.profil;
  const NODES& nodes = s.nodes;
  const double days = bal.INDAYS;
  auto rate = [days](double cm) { return cm * CM_TO_M / days; };

  w.begin();
  w.put(s.clock.TCUM, F6_0);
  if (pesticide) {
    for (double cm : {bal.IRAIN, bal.IGIRD, bal.IRAIN - bal.INRAI, bal.IGIRD - bal.INIRD}) {
      w.put(rate(cm), F7_6);
    }
  } else {
    w.put(rate(bal.IRAIN + bal.IGIRD), F7_6);
    w.put(rate((bal.IRAIN - bal.INRAI) + (bal.IGIRD - bal.INIRD)), F7_6);
  }
  for (double cm : {bal.IEVAP, 0.0, bal.IPEVA, bal.IPTRA, bal.IRUNO}) w.put(rate(cm), F7_6);
  w.put((0.0 - nodes.GWL) * CM_TO_M, F7_4);
  w.put(nodes.POND * CM_TO_M, F7_4);
  w.end();

  w.begin(8);
  for (int i = 1; i <= p.NUMNOD; ++i) w.put(nodes.H[i], HEAD);
  w.end();
  w.begin(10);
  for (int i = 1; i <= p.NUMNOD; ++i) w.put(nodes.THETA[i], F7_5);
  w.end();
  w.begin(10);
  for (int i = 1; i <= p.NUMNOD; ++i) w.put(rate(bal.INQROT[i]), F7_5);
  w.end();
  // Positive downwards, through the top of every compartment and the bottom.
  w.begin(10);
  for (int i = 1; i <= p.NUMNOD + 1; ++i) w.put(rate(0.0 - bal.INQ[i]), F7_5);
  w.end();
  for (int level = 1; level <= NRLEVS; ++level) {
    w.begin(10);
    for (int i = 1; i <= p.NUMNOD; ++i) w.put(rate(bal.INQDRA(level, i)), F7_5);
    w.end();
  }

  if (pesticide) {
    CROPSOIL& crop = s.cropsoil;
    crop.SCF = std::min(crop.LAI / 3.0, 1.0);
    w.begin();
    w.put(crop.SCF, F7_4);
    w.put(crop.LAI, F7_4);
    w.put(s.metday.TAV, F7_2);
    w.list(8);
    const bool heat = s.runset.SWHEA == 1;
    for (int i = 1; i <= p.NUMNOD; ++i) w.put(heat ? nodes.TSOIL[i] : NO_TEMPERATURE, F8_4);
    w.end();
  }
}

// The first call of a simulation opens the file and writes its header; the
// later ones append an output interval.
void hydFile(int& flag, int& unit, const std::string& name, const char* ext, bool pesticide,
             bool unformatted, VadoState& s, const BALTOT& bal, int NRLEVS,
             const Arr<double, MACP>& TEMPI) {
  if (flag == 0) {
    HydWriter w(openSimFile(unit, 72, s, name, ext), unformatted);
    header(w, s, NRLEVS, TEMPI, pesticide);
    flag = 1;
    return;
  }
  HydWriter w(outputOn(unit), unformatted);
  interval(w, s, bal, NRLEVS, pesticide);
}

}  // namespace

void OUTZFO(SIMFILES& files, VadoState& s, const BALTOT& bal, int NRLEVS,
            const Arr<double, MACP>& TEMPI) {
  OUTSET& out = s.outset;
  const bool pesticide = out.SWZFO == 2;
  hydFile(files.FLZFO, out.UNZFO, out.ZFONAM, pesticide ? ".TFO" : ".ZFO", pesticide, false, s,
          bal, NRLEVS, TEMPI);
}

void OUTZUN(SIMFILES& files, VadoState& s, const BALTOT& bal, int NRLEVS,
            const Arr<double, MACP>& TEMPI) {
  OUTSET& out = s.outset;
  const bool pesticide = out.SWZUN == 2;
  hydFile(files.FLZUN, out.UNZUN, out.ZUNNAM, pesticide ? ".TUN" : ".ZUN", pesticide, true, s,
          bal, NRLEVS, TEMPI);
}

}  // namespace vado
