#include "viewers/graphwindows.h"

#include "shell/dialogs.h"

namespace vadogui {

// The x-y and depth-profile windows are built apart from the set-up; until
// they join, Show... says so instead of opening them. Their units replace
// these two definitions.
void ShowXYGraph(QWidget* owner, const TXYGraphSettings&) {
  errorBox(owner, QStringLiteral("The x-y graph window is not available in this version."));
}

void ShowXDepthGraph(QWidget* owner, const TXDepthGraphSettings&) {
  errorBox(owner, QStringLiteral("The x-depth graph window is not available in this version."));
}

}  // namespace vadogui
