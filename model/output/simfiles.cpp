#include "output/simfiles.h"

#include "runcontrol/filenames.h"

namespace vado {

OutFile& openSimFile(int& unit, int start, std::string_view PATH, std::string_view name,
                     std::string_view ext, std::string_view status) {
  const std::string path = fullFileName(PATH, name, ext);
  // A restarted run keeps the file that an earlier run of the simulation
  // opened: opening it again would lose that run's records, and with status
  // "NEW" it would stop the model on the file the model itself has written.
  if (unit != 0 && isOpen(unit) && outputOn(unit).name() == path) return outputOn(unit);
  unit = FINDUNIT(start);
  return openOutput(unit, path, status);
}

void writeSimHeader(OutFile& file, std::string_view PATH, std::string_view name,
                    std::string_view ext, std::string_view content) {
  // The folder is right-justified in 50 characters; one that is longer is
  // written whole.
  std::string folder = trimmed(PATH);
  if (folder.size() < 50) folder.insert(0, 50 - folder.size(), ' ');
  file.line("* Filename     : ");
  file.line(folder + shortFileName(name, ext));
  file.line(std::string("* FileContent  : ") + std::string(content));
  file.line("* ProducerId   :     ");
  file.line("* ProducerDate :");
}

}  // namespace vado
