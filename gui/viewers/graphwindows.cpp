/*
 * The window lives on the stack: exec() blocks until it closes, and its destructor runs before the
 * call returns.
 */
#include "viewers/graphwindows.h"

#include "viewers/formxdepth.h"
#include "viewers/formxy.h"

namespace vadogui {

void ShowXYGraph(QWidget* owner, const TXYGraphSettings& settings) {
  TfrmXY window(settings, owner);
  window.exec();
}

void ShowXDepthGraph(QWidget* owner, const TXDepthGraphSettings& settings) {
  TfrmXDepth window(settings, owner);
  window.exec();
}

}  // namespace vadogui
