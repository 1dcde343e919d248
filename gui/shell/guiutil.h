#pragma once
// The program's one settings object: the key file named on the command line
// and the font that every form takes over when it is created.
#include <QFont>
#include <QString>

namespace vadogui {

struct TVadoIOObject {
  // The first command-line argument, unchanged; empty when there is none.
  QString KeyFile;
  // "Arial", 8 points, no style.
  QFont Font{QStringLiteral("Arial"), 8};
};

// The one instance, created before the main window and living as long as
// the program.
extern TVadoIOObject VadoIOObject;

}  // namespace vadogui
