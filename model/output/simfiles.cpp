#include "output/simfiles.h"

#include "runcontrol/filenames.h"

namespace vado {

std::string simFileName(const VadoState& s, std::string_view name) {
  std::string base = trimmed(name);
  if (s.runset.FLCONT == 0 && s.clock.IRUN > 1) base += "_" + std::to_string(s.clock.IRUN);
  return base;
}

OutFile& openSimFile(int& unit, int start, const VadoState& s, std::string_view name, std::string_view ext) {
  // A run that restarts at the simulation start writes a file of its own;
  // the earlier run's file is complete.
  if (unit != 0 && isOpen(unit)) closeUnit(unit);
  unit = FINDUNIT(start);
  return openOutput(unit, fullFileName(s.runset.PATH, simFileName(s, name), ext), s.outset.STATUS);
}

void writeSimHeader(OutFile& file, const VadoState& s, std::string_view name, std::string_view ext,
                    std::string_view content) {
  // The folder is right-justified in 50 characters, the name left-justified
  // in 12; one that is longer is written whole.
  std::string folder = trimmed(s.runset.PATH);
  if (folder.size() < 50) folder.insert(0, 50 - folder.size(), ' ');
  std::string base = simFileName(s, name) + std::string(ext);
  if (base.size() < 12) base.resize(12, ' ');
  file.line("* Filename     : ");
  file.line(folder + base);
  file.line(std::string("* FileContent  : ") + std::string(content));
  file.line("* ProducerId   :     ");
  file.line("* ProducerDate :");
}

}  // namespace vado
