// The test main of the OpenGL views (Qt Data Visualization): one
// QApplication on the X display that ctest starts with xvfb-run, where Mesa
// renders in software; the offscreen platform draws no OpenGL.
#include <QApplication>
#include <dlfcn.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Mesa unloads its software driver before the leak check at the end, which
  // then cannot name the driver's own allocations that it leaves to the end
  // of the program; kept loaded, they can be named in the suppressions
  // (guicommon/lsan_opengl.supp).
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
