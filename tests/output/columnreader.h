#pragma once
// Readers of the model's output files as the viewers of the windowed program
// read them: every value is taken from its fixed columns, never by splitting
// on blanks, so a column that moves or a field that overflows into asterisks
// makes the reading fail here just as it would fail there.
#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace columns {

struct Date {
  int day = 0;
  int month = 0;
  int year = 0;
  bool operator==(const Date&) const = default;
};

// The text of columns first..last (1-based, inclusive), shorter when the line
// ends inside them.
inline std::string field(const std::string& line, int first, int last) {
  if (static_cast<int>(line.size()) < first) return "";
  return line.substr(first - 1, last - first + 1);
}

// A whole text as a number, independent of the locale; blanks, asterisks or
// anything left over fail.
inline double number(const std::string& text) {
  const auto b = text.find_first_not_of(' ');
  const auto e = text.find_last_not_of(' ');
  double v = 0;
  if (b != std::string::npos) {
    const char* end = text.data() + e + 1;
    const auto [p, ec] = std::from_chars(text.data() + b, end, v);
    if (ec == std::errc() && p == end) return v;
  }
  throw std::runtime_error("not a number: \"" + text + "\"");
}

inline double real(const std::string& line, int first, int last) {
  try {
    return number(field(line, first, last));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("columns " + std::to_string(first) + "-" + std::to_string(last) + ": " +
                             e.what() + " in \"" + line + "\"");
  }
}

inline int integer(const std::string& line, int first, int last) {
  const double v = real(line, first, last);
  if (v != static_cast<int>(v)) throw std::runtime_error("not an integer in \"" + line + "\"");
  return static_cast<int>(v);
}

// Day, month and year of a data row: columns 2-3, 5-6 and 8-11.
inline Date date(const std::string& line) {
  return {integer(line, 2, 3), integer(line, 5, 6), integer(line, 8, 11)};
}

inline bool blank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

// A comment line: its first non-blank character is "*" or "!".
inline bool comment(const std::string& line) {
  const auto p = line.find_first_not_of(" \t");
  return p != std::string::npos && (line[p] == '*' || line[p] == '!');
}

inline std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("File " + path + " was not found.");
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The records of a file: every line that is neither blank nor a comment.
inline std::vector<std::string> records(const std::string& path) {
  std::vector<std::string> out;
  for (const std::string& l : lines(path)) {
    if (!blank(l) && !comment(l)) out.push_back(l);
  }
  return out;
}

// .WBA, cumulative water balance (cm).
struct WBA {
  Date date;
  double GrossRain, NetRain, GrossIrr, NetIrr, Interception, Runoff, PotTransp, ActTransp, PotEvap,
      ActEvap, DrainFlux, BottomFlux, DeltaStorage, GWL;
};

inline std::vector<WBA> readWBA(const std::string& path) {
  std::vector<WBA> out;
  for (const std::string& l : records(path)) {
    WBA r{};
    r.date = date(l);
    r.GrossRain = real(l, 16, 22);
    r.NetRain = real(l, 23, 29);
    r.GrossIrr = real(l, 30, 35);
    r.NetIrr = real(l, 36, 41);
    r.Interception = r.GrossRain - r.NetRain + r.GrossIrr - r.NetIrr;
    r.Runoff = real(l, 42, 49);
    r.PotTransp = real(l, 50, 56);
    r.ActTransp = real(l, 57, 63);
    r.PotEvap = real(l, 64, 70);
    r.ActEvap = real(l, 71, 77);
    r.DrainFlux = real(l, 78, 85);
    r.BottomFlux = real(l, 86, 93);
    r.DeltaStorage = real(l, 94, 101);
    r.GWL = real(l, 102, 109);
    out.push_back(r);
  }
  return out;
}

// .INC, water balance increments (cm per output interval).
struct INC {
  Date date;
  double GrossRain, GrossIrr, Interception, Runoff, PotTransp, ActTransp, PotEvap, ActEvap, DrainFlux,
      BottomFlux;
};

inline std::vector<INC> readINC(const std::string& path) {
  std::vector<INC> out;
  for (const std::string& l : records(path)) {
    INC r{};
    r.date = date(l);
    r.GrossRain = real(l, 16, 23);
    r.GrossIrr = real(l, 24, 31);
    r.Interception = real(l, 32, 39);
    r.Runoff = real(l, 40, 47);
    r.PotTransp = real(l, 48, 55);
    r.ActTransp = real(l, 56, 63);
    r.PotEvap = real(l, 64, 71);
    r.ActEvap = real(l, 72, 79);
    r.DrainFlux = real(l, 80, 88);
    r.BottomFlux = real(l, 89, 96);
    out.push_back(r);
  }
  return out;
}

// .VAP, one profile per output day.
struct Profile {
  Date date;
  std::vector<double> Head, Theta, Conc, Temp, WaterFlux, SoluteFlux;
};

struct VAP {
  std::vector<double> NodeDepth;   // cm, negative
  std::vector<double> CompBottom;  // lower boundary of each compartment, cm
  std::vector<Profile> profiles;
  int NumComp() const { return static_cast<int>(NodeDepth.size()); }
};

// The header, the comment-marked first block and the empty line after it are
// dropped up to and including the first line that is no comment; then every
// run of lines up to an empty line is one profile.
inline VAP readVAP(const std::string& path) {
  const std::vector<std::string> all = lines(path);
  std::size_t i = 0;
  while (i < all.size() && comment(all[i])) ++i;
  ++i;
  VAP v;
  Profile p;
  std::size_t n = 0;
  for (; i < all.size(); ++i) {
    const std::string& l = all[i];
    if (blank(l)) {
      if (n > 0) {
        v.profiles.push_back(std::move(p));
        p = Profile{};
        v.NodeDepth.resize(n);
        n = 0;
      }
      continue;
    }
    if (n == 0) p.date = date(l);
    if (n >= v.NodeDepth.size()) v.NodeDepth.resize(n + 1);
    v.NodeDepth[n] = real(l, 16, 23);
    p.Theta.push_back(real(l, 24, 30));
    p.Head.push_back(real(l, 31, 41));
    p.Conc.push_back(real(l, 42, 52));
    p.Temp.push_back(real(l, 53, 58));
    p.WaterFlux.push_back(real(l, 59, 70));
    p.SoluteFlux.push_back(real(l, 71, 82));
    ++n;
  }
  if (n > 0) throw std::runtime_error("the last profile of " + path + " is not ended by an empty line");
  // Node depths lie at the centres of their compartments.
  double bottom = 0;
  for (double z : v.NodeDepth) {
    bottom += 2 * (z - bottom);
    v.CompBottom.push_back(bottom);
  }
  return v;
}

// The items of a calendar row: quoted texts and words.
inline std::vector<std::string> items(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (true) {
    i = line.find_first_not_of(" \t,\r", i);
    if (i == std::string::npos) return out;
    if (line[i] == '\'') {
      const auto e = line.find('\'', i + 1);
      if (e == std::string::npos) throw std::runtime_error("unclosed quote in \"" + line + "\"");
      out.push_back(line.substr(i + 1, e - i - 1));
      i = e + 1;
    } else {
      const auto e = line.find_first_of(" \t,\r", i);
      out.push_back(line.substr(i, e == std::string::npos ? std::string::npos : e - i));
      if (e == std::string::npos) return out;
      i = e;
    }
  }
}

// The crop kind (1 simple, 2 detailed, 3 grass) of each row of a crop
// calendar: its table ends at the first comment line after its rows.
inline std::vector<int> cropKinds(const std::string& path) {
  std::vector<int> kinds;
  for (const std::string& l : lines(path)) {
    if (blank(l)) continue;
    if (comment(l)) {
      if (!kinds.empty()) break;
      continue;
    }
    const std::vector<std::string> it = items(l);
    if (it.size() != 9) throw std::runtime_error("a calendar row needs 9 items: \"" + l + "\"");
    kinds.push_back(static_cast<int>(number(it[1])));
  }
  return kinds;
}

// Crop output .CR1 to .CR3, with its columns chosen by the crop kind.
struct Crop {
  Date date;
  double LAI, RootDepth, CumRelTransp, RelYield, CumPotDM, CumDM, CumPotSO, CumSO;
};

inline std::vector<Crop> readCrop(const std::string& path, int kind) {
  std::vector<Crop> out;
  for (const std::string& l : records(path)) {
    Crop r{};
    r.date = date(l);
    if (kind == 3) {
      r.LAI = real(l, 20, 24);
      r.RootDepth = real(l, 25, 28);
      r.CumRelTransp = real(l, 29, 33);
      r.CumPotDM = real(l, 34, 39) + real(l, 46, 51);
      r.CumDM = real(l, 40, 45) + real(l, 52, 57);
      r.CumPotSO = r.CumPotDM;
      r.CumSO = r.CumDM;
    } else {
      r.LAI = real(l, 25, 29);
      r.RootDepth = real(l, 36, 39);
      r.CumRelTransp = real(l, 40, 44);
      if (kind == 2) {
        r.CumPotDM = real(l, 50, 55);
        r.CumDM = real(l, 56, 61);
        r.CumPotSO = real(l, 62, 67);
        r.CumSO = real(l, 68, 73);
      } else {
        r.RelYield = real(l, 45, 49);
      }
    }
    if (kind != 1) r.RelYield = r.CumPotDM > 0 ? r.CumDM / r.CumPotDM : 0;
    out.push_back(r);
  }
  return out;
}

// .BAL, the end-of-run report: the storage lines and the water balance
// terms, these read as the balance viewer reads them, after the "In"/"Out"
// heading and its rule: in-values in columns 17-25, out-values in 49-57.
struct BAL {
  std::string period;  // the text after the colon of the "Period" line
  double depth = 0, final = 0, initial = 0, change = 0;
  double rain = 0, interception = 0, irrigation = 0, runoff = 0, bottom = 0, transpiration = 0,
         evaporation = 0, crack = 0, drainage = 0;  // drainage: the sum of the level rows
  int levels = 0;
  double inSum = 0, outSum = 0;
};

inline BAL readBAL(const std::string& path) {
  const std::vector<std::string> all = lines(path);
  BAL b;
  auto labelled = [&](const std::string& label) -> const std::string& {
    for (const std::string& l : all) {
      if (l.rfind(label, 0) == 0) return l;
    }
    throw std::runtime_error("no line \"" + label + "\" in " + path);
  };
  b.period = field(labelled("Period"), 22, 200);
  b.depth = real(labelled("Depth soil profile"), 21, 28);
  b.final = real(labelled("Final"), 15, 22);
  b.initial = real(labelled("Initial"), 15, 22);
  b.change = real(labelled("Change"), 15, 22);

  std::size_t i = 0;
  while (i < all.size() && all[i].find("In     ") == std::string::npos) ++i;
  i += 2;
  auto row = [&]() -> const std::string& {
    if (i >= all.size()) throw std::runtime_error("the water balance rows of " + path + " end early");
    return all[i++];
  };
  const std::string& rain = row();
  b.rain = real(rain, 17, 25);
  b.interception = real(rain, 49, 57);
  const std::string& irr = row();
  b.irrigation = real(irr, 17, 25);
  b.runoff = real(irr, 49, 57);
  const std::string& bot = row();
  b.bottom = real(bot, 17, 25);
  b.transpiration = real(bot, 49, 57);
  b.evaporation = real(row(), 49, 57);
  b.crack = real(row(), 49, 57);
  while (true) {
    const std::string& l = row();
    if (l.find("=======") != std::string::npos) break;
    b.drainage += real(l, 49, 57);
    ++b.levels;
  }
  const std::string& sum = row();
  b.inSum = real(sum, 17, 25);
  b.outSum = real(sum, 49, 57);
  return b;
}

}  // namespace columns
