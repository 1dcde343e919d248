// What every viewer window shares: Return in a text field presses no button;
// each opens at a size that fits the screen and shows its controls whole; a
// chart prints, without a printer, through the print dialog's PDF target.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "soileditors/formsoilgraphs.h"
#include "viewers/formbal.h"
#include "viewers/formoutput.h"
#include "viewers/formwatertypes.h"
#include "viewers/formxdepth.h"
#include "viewers/formxy.h"
#include "viewers/radiogroup.h"

using namespace vadogui;

namespace {

// The viewer windows, each made fresh (the graph set-up with its key file
// group shown).
std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> Viewers() {
  return {
      {"balance viewer", [] { return std::make_unique<TfrmBal>(); }},
      {"graph set-up",
       [] {
         auto w = std::make_unique<TfrmOutPut>();
         w->GraphTypeRadioGroup->setItemIndex(1);
         w->GraphTypeRadioGroupClick();
         return w;
       }},
      {"three-run viewer", [] { return std::make_unique<TfrmWaterTypes>(); }},
      {"x-y graph", [] { return std::make_unique<TfrmXY>(TXYGraphSettings{}); }},
      {"depth graph", [] { return std::make_unique<TfrmXDepth>(TXDepthGraphSettings{}); }},
  };
}

void PressReturn(QWidget* w) {
  for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
  }
}

}  // namespace

TEST(ViewerWindows, ReturnInATextFieldPressesNoButton) {
  test::ScriptedDialogs d;
  for (const auto& [name, make] : Viewers()) {
    const std::unique_ptr<QDialog> w = make();
    w->show();
    int pressed = 0;
    for (QPushButton* b : w->findChildren<QPushButton*>())
      QObject::connect(b, &QPushButton::clicked, [&pressed] { ++pressed; });
    // Every field on every page, also those that a ticked box shows.
    for (QCheckBox* box : w->findChildren<QCheckBox*>()) box->click();
    int fields = 0;
    for (QTabWidget* pages : w->findChildren<QTabWidget*>()) {
      for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        std::vector<QWidget*> shown;
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) shown.push_back(e);
        for (QAbstractSpinBox* s : w->findChildren<QAbstractSpinBox*>()) shown.push_back(s);
        for (QWidget* field : shown) {
          if (!field->isVisible()) continue;
          field->setFocus();
          PressReturn(field);
          ++fields;
        }
      }
    }
    EXPECT_GT(fields, 0) << name;
    EXPECT_EQ(pressed, 0) << name;
    EXPECT_TRUE(w->isVisible()) << name;
    w->hide();
  }
}

// The balance viewer as the user met it: a key file named, Return pressed in
// its field.
TEST(ViewerWindows, ReturnKeepsTheBalanceViewersKeyFile) {
  test::ScriptedDialogs d;
  TfrmBal form;
  form.show();
  form.KeyFileName1Edit->setText("/data/run.key");
  form.KeyFileName1Edit->setFocus();
  PressReturn(form.KeyFileName1Edit);
  EXPECT_EQ(form.KeyFileName1Edit->text(), "/data/run.key");
  EXPECT_TRUE(form.AcceptKeyBtn->isEnabled());
}

// Every window that prints a chart, by its print button.
TEST(ViewerWindows, EveryChartPrintsToAPdfWithoutAPrinter) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer prints without a dialog";
  TfrmXY xy{TXYGraphSettings{}};
  TfrmXDepth depth{TXDepthGraphSettings{}};
  TfrmSoilGraphs soil(nullptr);
  const std::vector<std::pair<QDialog*, QPushButton*>> prints = {
      {&xy, xy.PrintButton}, {&depth, depth.Print1Btn}, {&soil, soil.PRNLEFTBTN}, {&soil, soil.PRNRightBTN}};
  for (const auto& [window, print] : prints) {
    TempDir dir;
    test::ScriptedDialogs d;
    window->show();
    // Cancelling the dialog prints nothing and says nothing.
    print->click();
    EXPECT_EQ(d.printDialogs, 1) << print->text().toStdString();
    d.printFiles.push_back(QString::fromStdString(dir.file("chart.pdf")));
    print->click();
    EXPECT_EQ(d.printDialogs, 2);
    EXPECT_TRUE(d.shown.empty()) << print->text().toStdString();
    const std::string pdf = dir.read("chart.pdf");
    EXPECT_EQ(pdf.substr(0, 4), "%PDF") << print->text().toStdString();
    window->hide();
  }
}

// Every viewer window at its opening size fits a 1280 x 800 screen (with room
// for its frame), and no button, box, label or spin edit on any of its pages
// is narrower or lower than it needs to show its text whole.
TEST(ViewerWindows, OpenAtASizeThatShowsEveryControlWhole) {
  test::ScriptedDialogs d;
  for (const auto& [name, make] : Viewers()) {
    const std::unique_ptr<QDialog> w = make();
    w->show();
    EXPECT_LE(w->width(), 1280) << name;
    EXPECT_LE(w->height(), 800 - 40) << name;
    for (QTabWidget* pages : w->findChildren<QTabWidget*>()) {
      for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        std::vector<QWidget*> controls;
        for (QAbstractButton* c : w->findChildren<QAbstractButton*>()) controls.push_back(c);
        for (QAbstractSpinBox* c : w->findChildren<QAbstractSpinBox*>()) controls.push_back(c);
        for (QComboBox* c : w->findChildren<QComboBox*>()) controls.push_back(c);
        for (QLabel* c : w->findChildren<QLabel*>())
          if (!c->wordWrap()) controls.push_back(c);
        for (QWidget* c : controls) {
          if (!c->isVisible() || c->parentWidget()->inherits("QAbstractSpinBox")) continue;
          const QSize need = c->sizeHint();
          EXPECT_GE(c->width(), need.width()) << name << ": " << c->objectName().toStdString() << " "
                                              << c->metaObject()->className();
          EXPECT_GE(c->height(), need.height()) << name << ": " << c->objectName().toStdString();
        }
      }
    }
    w->hide();
  }
}
