// VadoGui: the windowed program of the model. The main window is the only
// form made at start-up; every other window is opened from its menu.
#include <QApplication>

#include "shell/formmain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vadogui::TfrmMain frmMain(QCoreApplication::arguments());
  frmMain.showMaximized();
  return app.exec();
}
