#pragma once
// How the graph set-up opens its graph windows: each call creates the window
// with the set-up dialog as owner, hands it the settings (PassSettings), shows
// it modally and frees it when it closes. The readers in the settings belong
// to the set-up and stay valid while the window is shown.
#include "viewers/outputvariables.h"

class QWidget;

namespace vadogui {

// The x-y graph window, TfrmXY.
void ShowXYGraph(QWidget* owner, const TXYGraphSettings& settings);
// The depth-profile window, TfrmXDepth.
void ShowXDepthGraph(QWidget* owner, const TXDepthGraphSettings& settings);

}  // namespace vadogui
