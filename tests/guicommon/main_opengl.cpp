// The test main of the OpenGL views (Qt Data Visualization): one
// QApplication on the X display that ctest starts with xvfb-run, where Mesa
// renders in software; the offscreen platform draws no OpenGL.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
