#include "viewers/graphwindows.h"

#include "shell/dialogs.h"
#include "viewers/formxy.h"

namespace vadogui {

void ShowXYGraph(QWidget* owner, const TXYGraphSettings& settings) {
  TfrmXY window(settings, owner);
  window.exec();
}

// The depth-profile window is built apart from the set-up; until it joins,
// Show... says so instead of opening it.
void ShowXDepthGraph(QWidget* owner, const TXDepthGraphSettings&) {
  errorBox(owner, QStringLiteral("The x-depth graph window is not available in this version."));
}

}  // namespace vadogui
