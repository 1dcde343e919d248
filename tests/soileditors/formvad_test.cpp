// The soil profile editor: the example and a file with every block switched
// on read and written back, the switches, the default profiles, the file
// browser, the range checks and the reader's refusals.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <fstream>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "common/tempdir.h"
#include "guicommon/partlyread.h"
#include "guicommon/scripteddialogs.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "soileditors/formvad.h"
#include "soileditors/soilrun.h"

using namespace vadogui;
using vadogui::test::ScriptedDialogs;

namespace {

QString source(const char* relative) { return QStringLiteral(VADO_SOURCE_DIR) + QLatin1Char('/') + relative; }

// Binary mode keeps the line ends as they are in the file, so the comparison is byte for byte. A
// file that cannot be opened gives an empty text, which shows up there as a difference.
std::string readAll(const QString& name) {
  TempDir unused;
  std::ifstream in(name.toStdString(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts at row 1, as row 0 holds the headings, and goes down to the first empty cell or the end
// of the grid. Values below a gap are not seen, so a test that needs one asks for the cell itself.
QStringList column(QTableWidget* grid, int col) {
  QStringList values;
  for (int row = 1; row < RowCount(grid) && !Cells(grid, col, row).isEmpty(); ++row) values << Cells(grid, col, row);
  return values;
}

TEST(FormVAD, ExampleLoadsWritesBackInTheLayoutAndTheModelAcceptsIt) {
  ScriptedDialogs d;
  TfrmVAD f;
  ASSERT_TRUE(f.loadFile(source("examples/debilt/DEBILT.VAD")));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(f.windowTitle(), "Soil profile description - DEBILT.VAD");
  EXPECT_EQ(f.PONDMXEdit->text(), "0.2");
  EXPECT_FALSE(f.chckbxCFBS->isChecked());
  EXPECT_TRUE(f.edtCFBS->isHidden());
  EXPECT_EQ(f.SWREDUComboBox->currentIndex(), 1);
  EXPECT_FALSE(f.COFREDEdit->isHidden());
  EXPECT_EQ(f.RSIGNIEdit->text(), "0.50");
  EXPECT_EQ(f.DTMINEdit->text(), "1.00E-05");
  EXPECT_EQ(f.DTMAXEdit->text(), "0.20");
  // Three decimals would show 0.000 and save a THETOL the model refuses.
  EXPECT_EQ(f.THETOLEdit->text(), "0.0001");
  EXPECT_EQ(f.NumNodSpinEdit->value(), 50);
  // These are the numbers of the compartments at which the layers end, so the last equals the 50
  // compartments of the profile.
  EXPECT_EQ(column(f.BotComStringGrid, 1), QStringList({"15", "50"}));
  EXPECT_EQ(column(f.DZStringGrid, 1).size(), 50);
  EXPECT_EQ(Cells(f.DZStringGrid, 1, 26), "5.6");
  EXPECT_EQ(f.lblTotalDepth->text(), "200.0 cm");
  EXPECT_EQ(column(f.SOLFILStringGrid, 1), QStringList({"TOPSOIL", "SUBSOIL"}));
  EXPECT_EQ(Cells(f.TextureStringGrid, 4, 2), "0.005");
  EXPECT_EQ(f.RDSEdit->text(), "60.0");
  // The index counts from 0 and the file from 1: index 0 is written as SWINCO = 1. Index 1 is the
  // equilibrium with the groundwater level, so the box with the nodal heads is hidden.
  EXPECT_EQ(f.SWINCOIndex(), 1);
  EXPECT_TRUE(f.HIGroupBox->isHidden());
  EXPECT_EQ(f.GWLIEdit->text(), "-120.0");

  TempDir dir;
  f.ComMemo->setPlainText("De Bilt, loamy sand");
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("DEBILT.VAD"))));
  const std::string written = dir.read("DEBILT.VAD");
  // The whole file is compared, so a change of a single blank in the layout needs a new stored
  // text. The notes set above are part of that text and have to change with it.
  EXPECT_EQ(written, readAll(source("tests/soileditors/data/debilt_written.vad")));

  const soiltest::RunResult run = soiltest::RunExample({{"DEBILT.VAD", written}});
  EXPECT_EQ(run.code, 99) << run.console;
}

TEST(FormVAD, EveryBlockReadWrittenAndReadAgain) {
  ScriptedDialogs d;
  TfrmVAD f;
  ASSERT_TRUE(f.loadFile(source("tests/soileditors/data/allswitches.vad")));
  // No GWLI line: with nodal heads nothing is missing.
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  // Blanks at the start of a note are kept, so the indentation of the second line survives the
  // reading, and further down also the writing and reading again.
  EXPECT_EQ(f.ComMemo->toPlainText(), " two layers\n   with everything");
  EXPECT_TRUE(f.chckbxCFBS->isChecked());
  EXPECT_EQ(f.edtCFBS->text(), "1.25");  // one decimal would change it
  EXPECT_EQ(f.SWREDUComboBox->currentIndex(), 2);
  EXPECT_EQ(f.DTMINEdit->text(), "2.50E-06");
  // The number of decimals grows when the usual two would change the value: 0.20 in the example,
  // but 0.125 here.
  EXPECT_EQ(f.DTMAXEdit->text(), "0.125");
  EXPECT_EQ(f.SWNUMSSpinEdit->value(), 1);
  EXPECT_EQ(column(f.DZStringGrid, 1).size(), 12);
  // The twelve thicknesses, as the DZ block below lists them: 1 + 1 + 2 + 2 + 5 + 5 + 5 + 10 + 10
  // + 10 + 20 + 29 = 100.
  EXPECT_EQ(f.lblTotalDepth->text(), "100.0 cm");
  EXPECT_TRUE(f.SCALCheckBox->isChecked());
  EXPECT_FALSE(f.SCALPanel->isHidden());
  EXPECT_EQ(f.NSCALESpinEdit->value(), 2);
  EXPECT_EQ(f.ISCLAYSpinEdit->value(), 2);
  EXPECT_EQ(column(f.FSCALEStringGrid, 1), QStringList({"0.80", "1.25"}));
  EXPECT_TRUE(f.SWMobiCheckBox->isChecked());
  // Column 5 is THETIM, after the pairs PF1, FM1 and PF2, FM2 in columns 1 to 4. Row 2 is the
  // second line of the table.
  EXPECT_EQ(Cells(f.ThetimStringGrid, 5, 2), "0.1");
  EXPECT_TRUE(f.SWCRACKCheckBox->isChecked());
  EXPECT_EQ(f.ZNCRACKEdit->text(), "-5.00");
  EXPECT_EQ(column(f.THETCRStringGrid, 1), QStringList({"0.30", "0.25"}));
  EXPECT_TRUE(f.SWDIVDCheckBox->isChecked());
  EXPECT_EQ(column(f.CofaniStringGrid, 1), QStringList({"1.00", "0.50"}));
  EXPECT_EQ(f.SWINCOIndex(), 0);
  EXPECT_EQ(column(f.HIStringGrid, 1).size(), 12);
  EXPECT_EQ(Cells(f.HIStringGrid, 1, 1), "-100.0");

  TempDir dir;
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("ALL.VAD"))));
  const std::string written = dir.read("ALL.VAD");
  // The fragments with a key begin with a line feed, so the key must open its line. DZ puts ten
  // values of seven places on a line and HI ten of ten places, so twelve values give a full line
  // and one of two. GWLI is written with an empty value although the file read had no such line.
  // The search says nothing about the order of the blocks.
  for (const char* expected : {
           "\n  SWCFBS = 1 ! Use CFBS",
           "\n  CFBS   =     1.25 ! Conversion factor [0.5..1.5, R]\n",
           "\n  SWREDU = 2 ! Switch",
           "\n  SWNUMS =        1 ! Type of implicit scheme:\n",
           "\n  NUMNOD = 12 ! Number of soil compartments, [1..40, I] \n",
           "\n  DZ = \n    1.0    1.0    2.0    2.0    5.0    5.0    5.0   10.0   10.0   10.0\n   20.0   29.0\n* End",
           "\n  SWSCAL = 1 ! Switch, similar media scaling [Y=1, N=0]\n",
           "\n  NSCALE = 2 ! Number of runs [1..30, I]\n  ISCLAY = 2 ! Soil layer",
           "\n  FSCALE = \n   0.80   1.25\n*****",
           "*   PF1    FM1    PF2    FM2   THETIM \n   1.0    0.9    3.0    0.5   0.05\n   1.5    0.8    3.5    0.4    0.1\n"
           "* End of table\n",
           "\n  SWCRACK = 1 ! Switch, soil cracks [Y=1, N=0]\n",
           "\n  ZNCRACK =    -5.00 ! Depth",
           "\n  THETCR = \n   0.30   0.25\n*****",
           "\n  COFANI = \n   1.00   0.50\n*****",
           "\n  SWINCO = 1 ! Switch",
           "\n  HI = \n    -100.0    -100.0     -90.0     -80.0     -70.0     -60.0     -50.0     -40.0     -30.0"
           "     -20.0\n     -10.0       0.0\n*\n",
           "\n  GWLI   =         ! Inital groundwater level",
       })
    EXPECT_NE(written.find(expected), std::string::npos) << expected << "\n---\n" << written;

  // Read back, the form holds the same values.
  TfrmVAD g;
  ASSERT_TRUE(g.loadFile(QString::fromStdString(dir.file("ALL.VAD"))));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(g.ComMemo->toPlainText(), f.ComMemo->toPlainText());
  // The grids of g are looked up by the object names of those in f, so a grid in this list needs a
  // name of its own; without a match the lookup gives a null pointer.
  for (QTableWidget* grid : {f.BotComStringGrid, f.DZStringGrid, f.FSCALEStringGrid, f.THETCRStringGrid,
                             f.CofaniStringGrid, f.HIStringGrid, f.SOLFILStringGrid})
    EXPECT_EQ(column(g.findChild<QTableWidget*>(grid->objectName()), 1), column(grid, 1))
        << grid->objectName().toStdString();
  for (int col = 1; col <= 5; ++col) EXPECT_EQ(column(g.ThetimStringGrid, col), column(f.ThetimStringGrid, col));
  for (QLineEdit* e : f.findChildren<QLineEdit*>()) {
    // A Qt spin box holds a line edit of its own, with a name that starts with qt_. Those and
    // unnamed edits are passed over; a named edit added to the form later is compared without a
    // change here.
    if (!e->objectName().isEmpty() && !e->objectName().startsWith("qt_")) {
      EXPECT_EQ(g.findChild<QLineEdit*>(e->objectName())->text(), e->text()) << e->objectName().toStdString();
    }
  }
  EXPECT_EQ(g.SWREDUComboBox->currentIndex(), 2);
  EXPECT_EQ(g.SWINCOIndex(), 0);

  // The model refuses scaling with immobile water; without immobile water it
  // takes the file, with two scaling runs.
  f.SWMobiCheckBox->setChecked(false);
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("DEBILT.VAD"))));
  const soiltest::RunResult run = soiltest::RunExample({{"DEBILT.VAD", dir.read("DEBILT.VAD")}});
  EXPECT_EQ(run.code, 99) << run.console;
}

TEST(FormVAD, SwitchedOffBlocksAndListsAtTheirLimits) {
  ScriptedDialogs d;
  TempDir dir;
  // SWCFBS 0 with a CFBS line: the line is passed over.
  dir.write("off.vad",
            "PONDMX = 0\nSWCFBS = 0\nCFBS = 1.1\nSWREDU = 0\nCOFRED = 0.3\nRSIGNI = 0.4\nDTMIN = 1E-5\nDTMAX = 0.2\n"
            "SWNUMS = 2\nTHETOL = 0.001\nNUMLAY = 7\nNUMNOD = 10\nBOTCOM = 1 2 3 4 5 6 10\n"
            "DZ = 1 1 1 1 1 1 1 1 1 1\n* names\nSOLFIL = 'A' 'B' 'C' 'D' 'E' 'F' 'LONGNAME'\n* texture\n 0.5 0.3 0.2 0.01\n* end\n"
            "RDS = 50\nSWHYST = 1\nTAU = 0.2\nSWSCAL = 0\nSWMOBI = 0\nSWCRACK = 0\nSWDIVD = 0\nSWINCO = 2\n"
            "HI = -100\n*\nGWLI = -50\n");
  TfrmVAD f;
  ASSERT_TRUE(f.loadFile(QString::fromStdString(dir.file("off.vad"))));
  EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join("|").toStdString();
  EXPECT_EQ(f.edtCFBS->text(), "");
  EXPECT_EQ(f.COFREDEdit->text(), "");
  EXPECT_TRUE(f.COFREDEdit->isHidden());
  EXPECT_EQ(f.SWHYSTComboBox->currentIndex(), 1);
  EXPECT_EQ(f.TAUEdit->text(), "0.20");
  EXPECT_FALSE(f.TAUEdit->isHidden());
  EXPECT_EQ(column(f.HIStringGrid, 1), QStringList());
  EXPECT_EQ(f.GWLIEdit->text(), "-50.0");
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("OFF.VAD"))));
  const std::string written = dir.read("OFF.VAD");
  // A list that fills its last line still gets an empty line after it, and so does a list without
  // values, as FSCALE and HI show. A name is right-aligned in eight places between its quotes,
  // which LONGNAME just fills.
  for (const char* expected : {
           "\n  CFBS   =          ! Conversion factor",
           "\n  SWREDU = 0 ! Switch",
           // 10 values: a full line, then the empty line.
           "\n  DZ = \n    1.0    1.0    1.0    1.0    1.0    1.0    1.0    1.0    1.0    1.0\n\n* End of table\n",
           // 7 names: one line of 5, one of 2, in layer order.
           "\n  SOLFIL = \n  '       A'   '       B'   '       C'   '       D'   '       E' \n"
           " '       F'  'LONGNAME' \n*\n",
           "*   PSand    PSilt    PClay   OrgMat\n     0.5      0.3      0.2     0.01 \n* End of table\n",
           "\n  SWHYST = 1 ! Switch, hysteresis:\n",
           "\n  FSCALE = \n\n*****",
           "\n  HI = \n\n*\n",
       })
    EXPECT_NE(written.find(expected), std::string::npos) << expected << "\n---\n" << written;

  // A value as wide as its field keeps a blank before it.
  SetCells(f.DZStringGrid, 1, 2, "123.4567");
  // 12.4567 takes all seven places of a DZ value, and 123.4567 one more. Without the blank before
  // them the numbers would run together and could not be told apart on reading.
  SetCells(f.DZStringGrid, 1, 3, "12.4567");
  ASSERT_TRUE(f.saveFile(QString::fromStdString(dir.file("OFF.VAD"))));
  EXPECT_NE(dir.read("OFF.VAD").find("\n  DZ = \n    1.0 123.4567 12.4567    1.0"), std::string::npos);
}

TEST(FormVAD, NumericGridsRefuseTextOnExit) {
  ScriptedDialogs d;
  TfrmVAD f;
  // A decimal comma is refused. The cell lies below three empty rows, so the check goes on past
  // them.
  SetCells(f.HIStringGrid, 1, 4, "1,5");
  f.BotComStringGridExit(f.HIStringGrid);
  // The corrected value passes the same check. d.shown is not cleared in between, so the single
  // text expected at the end proves that the second call added none. The handler checks the grid
  // it is given, not just the one in its name.
  SetCells(f.HIStringGrid, 1, 4, "-1.5");
  f.BotComStringGridExit(f.HIStringGrid);
  EXPECT_EQ(d.texts(), QStringList({"Non-numerical character encountered"}));
}

TEST(FormVAD, ReaderRefusesWhatTheFormCannotHold) {
  ScriptedDialogs d;
  TempDir dir;
  // Good values for the keys that come before the layers, so that a case fails in its own body.
  // COFRED and RSIGNI are absent and raise no question, because SWREDU = 0 needs neither.
  const std::string head = "PONDMX = 0\nSWCFBS = 0\nSWREDU = 0\nDTMIN = 1E-5\nDTMAX = 0.2\nSWNUMS = 2\nTHETOL = 0.001\n";
  struct Case {
    std::string body;
    QString message;
  };
  std::string texture = "NUMLAY = 1\nNUMNOD = 1\nBOTCOM = 1\nDZ = 1\n*\nSOLFIL = 'A'\n*\n";
  for (int i = 0; i < 11; ++i) texture += " 0.5 0.3 0.2 0.01\n";
  // 60 compartments are allowed, so the reading gets as far as DZ, where the 61st value is one too
  // many. The texture above works alike, with 11 rows for a limit of 10.
  std::string dz = "NUMLAY = 1\nNUMNOD = 60\nBOTCOM = 60\nDZ =";
  for (int i = 0; i < 61; ++i) dz += " 1";
  const Case cases[] = {
      {"NUMLAY = 1\nNUMNOD = 500\n", "NUMNOD = 500 outside [1..60]"},
      {"NUMLAY = 11\n", "NUMLAY = 11 outside [1..10]"},
      {dz + "\n*\n", "Number of DZ values = 61 outside [0..60]"},
      {texture + "* end\n", "Texture: more than 10 rows"},
  };
  for (const Case& c : cases) {
    dir.write("bad.vad", head + c.body);
    d.shown.clear();
    TfrmVAD f;
    EXPECT_FALSE(f.loadFile(QString::fromStdString(dir.file("bad.vad"))));
    EXPECT_EQ(d.texts(), test::failedRead("ReadVADfile - ", "bad.vad", c.message));
  }

  // A bad value: the question; Yes goes on with the next key and leaves the
  // edit empty, No stops with the reader's prefix.
  dir.write("value.vad", "PONDMX = x\nSWCFBS = 0\nSWREDU = 0\nDTMIN = 1E-5\nDTMAX = 0.2\n");
  d.shown.clear();
  // The answers are used in order. Yes lets the reader pass PONDMX and go on as far as DTMAX; then
  // the file ends, and the absent SWNUMS raises the second question, answered No.
  d.answers = {Answer::Yes, Answer::No};
  TfrmVAD f;
  EXPECT_FALSE(f.loadFile(QString::fromStdString(dir.file("value.vad"))));
  EXPECT_EQ(f.PONDMXEdit->text(), "");
  EXPECT_EQ(f.DTMAXEdit->text(), "0.20");
  // Two questions, the reader's own failure report, and the summary, which names PONDMX as skipped
  // and SWNUMS as the place where the reading stopped. ASSERT, because the texts are then fetched
  // by index.
  ASSERT_EQ(d.texts().size(), 4);
  EXPECT_EQ(d.texts()[0], "RSREARI\\PONDMX reading error, Continue?");
  EXPECT_EQ(d.texts()[1], "RSINTRI\\SWNUMS reading error, Continue?");
  EXPECT_TRUE(d.texts()[2].startsWith("ReadVADfile - RSINTRI\\SWNUMS")) << d.texts()[2].toStdString();
  EXPECT_TRUE(d.texts()[3].startsWith("Not read from value.vad: RSREARI\\PONDMX; the rest of the file (RSINTRI\\SWNUMS"))
      << d.texts()[3].toStdString();
}

TEST(FormVAD, DefaultProfilesAndTotalDepth) {
  ScriptedDialogs d;
  TfrmVAD f;
  // Row 41 lies just below the 40 rows that the buttons fill. It survives them and counts in the
  // total, which therefore does not stop at the number of compartments.
  SetCells(f.DZStringGrid, 1, 41, "7.5");
  struct Case {
    void (TfrmVAD::*button)();
    QString total;
    QString first, last;
  };
  // 5 x 1.0 + 10 x 2.5 + 16 x 5.0 + 9 x 10.0 = 200; 5 + 20 + 45 + 80 + 100 +
  // 150 = 400; 5 + 10 + 30 + 80 + 175 + 500 = 800; the kept row 41 adds 7.5.
  const Case cases[] = {{&TfrmVAD::btnDef2mClick, "207.5 cm", "1.0", "10.0"},
                        {&TfrmVAD::btnDef4mClick, "407.5 cm", "1.0", "30.0"},
                        {&TfrmVAD::btnDef8mClick, "807.5 cm", "1.0", "50.0"}};
  for (const Case& c : cases) {
    (f.*c.button)();
    EXPECT_EQ(f.NumNodSpinEdit->value(), 40);
    EXPECT_EQ(f.lblTotalDepth->text(), c.total);
    EXPECT_EQ(Cells(f.DZStringGrid, 1, 1), c.first);
    EXPECT_EQ(Cells(f.DZStringGrid, 1, 40), c.last);
    EXPECT_EQ(Cells(f.DZStringGrid, 1, 41), "7.5");
  }
  EXPECT_EQ(Cells(f.DZStringGrid, 1, 6), "2.5");
  // Clearing removes the thicknesses, the one in row 41 included, but keeps the row numbers in
  // column 0 and the heading in row 0.
  f.ClearDZBtnClick();
  EXPECT_EQ(f.lblTotalDepth->text(), "0.0 cm");
  EXPECT_EQ(Cells(f.DZStringGrid, 0, 60), "60");
  EXPECT_EQ(Cells(f.DZStringGrid, 1, 0), "DZ [cm]");
  SetCells(f.DZStringGrid, 1, 3, "1,5");
  // A text that is no number ends the adding up with a message instead of counting as zero.
  f.btnShowDepthClick();
  EXPECT_EQ(d.texts(), QStringList({"'1,5' is not a valid floating point value"}));
}

TEST(FormVAD, BrowseFillsTheFirstEmptyName) {
  ScriptedDialogs d;
  TfrmVAD f;
  SetCells(f.SOLFILStringGrid, 1, 1, "TOPSOIL");
  d.fileNames = {"/data/soils/CLAY.SOL", "/data/soils/sand.v2.SOL", "/data/NOEXT"};
  f.SolFilBrowseBtnClick();
  f.SolFilBrowseBtnClick();
  f.SolFilBrowseBtnClick();
  // The directory is dropped and the name cut at its first dot, not its last: sand.v2.SOL gives
  // sand. A name without a dot is taken whole.
  EXPECT_EQ(column(f.SOLFILStringGrid, 1), QStringList({"TOPSOIL", "CLAY", "sand", "NOEXT"}));
  EXPECT_EQ(d.filters.front(), "SOL Files (*.SOL)|*.SOL");
  for (int row = 5; row <= 10; ++row) SetCells(f.SOLFILStringGrid, 1, row, "X");
  d.fileNames = {"/data/LAST.SOL"};
  f.SolFilBrowseBtnClick();  // every row filled: nothing changes
  EXPECT_EQ(Cells(f.SOLFILStringGrid, 1, 10), "X");
}

// isHidden gives a widget's own setting and works although the form is never shown; isVisible
// would be false for all of its widgets.
TEST(FormVAD, SwitchesShowAndHide) {
  ScriptedDialogs d;
  TfrmVAD f;
  // New: everything off.
  for (QWidget* w : {static_cast<QWidget*>(f.edtCFBS), static_cast<QWidget*>(f.lblCFBS),
                     static_cast<QWidget*>(f.COFREDEdit), static_cast<QWidget*>(f.RSIGNIEdit),
                     static_cast<QWidget*>(f.TAUEdit), static_cast<QWidget*>(f.SCALPanel),
                     static_cast<QWidget*>(f.CrackTabbedNoteBook), static_cast<QWidget*>(f.SWMOBIPanel),
                     static_cast<QWidget*>(f.COFANIGroupBox), static_cast<QWidget*>(f.EquilibriumGroupBox)})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  // A new form starts from nodal heads, so their box is shown while the one for equilibrium is
  // hidden.
  EXPECT_FALSE(f.HIGroupBox->isHidden());
  EXPECT_EQ(f.SWNUMSSpinEdit->value(), 2);

  f.chckbxCFBS->setChecked(true);
  f.edtCFBS->setText("1.0");
  EXPECT_FALSE(f.edtCFBS->isHidden());
  f.chckbxCFBS->setChecked(false);
  EXPECT_TRUE(f.edtCFBS->isHidden());
  EXPECT_EQ(f.edtCFBS->text(), "");  // emptied
  f.SWREDUComboBox->setCurrentIndex(2);
  EXPECT_FALSE(f.RSIGNIEdit->isHidden());
  f.SWHYSTComboBox->setCurrentIndex(1);
  EXPECT_FALSE(f.TAUEdit->isHidden());
  // The notebook is moved off its first page beforehand; otherwise the check that switching on
  // returns it to page 0 would pass without anything having happened.
  f.CrackTabbedNoteBook->setCurrentIndex(2);
  f.SWCRACKCheckBox->setChecked(true);
  EXPECT_FALSE(f.CrackTabbedNoteBook->isHidden());
  EXPECT_EQ(f.CrackTabbedNoteBook->currentIndex(), 0);
  f.SWINCOEquilibriumRadio->click();
  EXPECT_TRUE(f.HIGroupBox->isHidden());
  EXPECT_FALSE(f.EquilibriumGroupBox->isHidden());
  f.SCALCheckBox->setChecked(true);
  f.SWMobiCheckBox->setChecked(true);
  f.SWDIVDCheckBox->setChecked(true);
  EXPECT_FALSE(f.SCALPanel->isHidden());
  EXPECT_FALSE(f.SWMOBIPanel->isHidden());
  EXPECT_FALSE(f.COFANIGroupBox->isHidden());
}

TEST(FormVAD, RangeChecks) {
  ScriptedDialogs d;
  // The example as it is: 50 compartments, its second layer ending at the
  // 50th.
  auto load = [](TfrmVAD& form) { ASSERT_TRUE(form.loadFile(source("examples/debilt/DEBILT.VAD"))); };
  TfrmVAD f;
  load(f);
  f.RCheckBtnClick();
  EXPECT_EQ(d.texts(), QStringList({"Ranges OK!"}));
  EXPECT_EQ(f.TabbedNotebook->currentIndex(), 0);
  // A layer ends at one of the profile's compartments: the check follows
  // their number up to the 60 that the form holds.
  SetCells(f.BotComStringGrid, 1, 2, "51");
  // The shown messages pile up, so the list is emptied before a check to compare the messages of
  // that check alone.
  d.shown.clear();
  f.RCheckBtnClick();
  EXPECT_EQ(d.texts(), QStringList({"Value out of range: [1..50]"}));
  EXPECT_EQ(CurrentRow(f.BotComStringGrid), 2);
  f.NumNodSpinEdit->setValue(60);
  SetCells(f.BotComStringGrid, 1, 2, "60");
  d.shown.clear();
  f.RCheckBtnClick();
  EXPECT_EQ(d.texts(), QStringList({"Ranges OK!"}));

  struct Case {
    const char* edit;  // or a grid with row 1 set
    QString text;
    QString message;
    int page;
  };
  const Case cases[] = {
      {"THETOLEdit", "0.000", "Value out of range: [", 0},
      {"DTMINEdit", "1E-9", "Value out of range: [1E-8..0.1]", 0},
      {"PONDMXEdit", "1001", "Value out of range: [0..1000]", 0},
      {"RDSEdit", "0.5", "Value out of range: [1..1000]", 1},
      {"BotComStringGrid", "0", "Value out of range: [1..50]", 1},
      {"DZStringGrid", "501", "Value out of range: [0..500]", 1},
      {"TextureStringGrid", "1.2", "Sand fraction out of range [0..1]", 1},
      {"GWLIEdit", "-5001", "Value out of range: [-5000..100]", 3},
  };
  for (const Case& c : cases) {
    TfrmVAD g;
    load(g);
    // The name is tried as a line edit first. findChild also matches the type, so the name of a
    // grid finds nothing here and the text goes into column 1 of its first row.
    if (auto* e = g.findChild<QLineEdit*>(c.edit)) {
      e->setText(c.text);
    } else {
      SetCells(g.findChild<QTableWidget*>(c.edit), 1, 1, c.text);
    }
    d.shown.clear();
    g.RCheckBtnClick();
    ASSERT_EQ(d.texts().size(), 1) << c.edit;
    EXPECT_TRUE(d.texts()[0].startsWith(c.message)) << c.edit << ": " << d.texts()[0].toStdString();
    // The check turns to the page that holds the fault, for example from page 0 to page 3 for
    // GWLI.
    EXPECT_EQ(g.TabbedNotebook->currentIndex(), c.page) << c.edit;
  }

  // Leaving RDS accepts 0.5 (0..1000); the range check does not.
  TfrmVAD g;
  g.RDSEdit->setText("0.5");
  d.shown.clear();
  g.CommonEditExit(g.RDSEdit);
  EXPECT_TRUE(d.texts().isEmpty());
  // Leaving GWLI checks it whatever the switch; the range check only with
  // equilibrium chosen.
  g.GWLIEdit->setText("200");
  g.CommonEditExit(g.GWLIEdit);
  EXPECT_EQ(d.texts(), QStringList({"Value out of range: [-5000..100]"}));
  // RDS has to be put right, because 0.5 would fail the range check. GWLI keeps its 200: a new
  // form starts from nodal heads, so the range check passes over it.
  g.RDSEdit->setText("50");
  d.shown.clear();
  g.RCheckBtnClick();
  EXPECT_EQ(d.texts(), QStringList({"Ranges OK!"}));

  // Switched-on groups on page 3 and 4.
  struct SwitchCase {
    QCheckBox* TfrmVAD::*box;
    QTableWidget* TfrmVAD::*grid;
    int col;
    QString text;
    QString message;
  };
  // The last case has no box, because nodal heads are already chosen in a new form and their grid
  // is checked without a switch.
  const SwitchCase switched[] = {
      {&TfrmVAD::SCALCheckBox, &TfrmVAD::FSCALEStringGrid, 1, "101", "Value out of range: [0..100]"},
      {&TfrmVAD::SWCRACKCheckBox, &TfrmVAD::THETCRStringGrid, 1, "1.5", "Value out of range: [0..1]"},
      {&TfrmVAD::SWMobiCheckBox, &TfrmVAD::ThetimStringGrid, 5, "0.31",
       "Water content immobile fraction out of range: [0..0.3]"},
      {&TfrmVAD::SWMobiCheckBox, &TfrmVAD::ThetimStringGrid, 2, "1.1",
       "First datapoint mobile fraction out of range: [0..1]"},
      {&TfrmVAD::SWDIVDCheckBox, &TfrmVAD::CofaniStringGrid, 1, "1001", "Value out of range: [0..1000]"},
      {nullptr, &TfrmVAD::HIStringGrid, 1, "-2E10", "Value out of range: [-1E10..200]"},
  };
  for (const SwitchCase& c : switched) {
    TfrmVAD h;
    // The value goes in while the switch is off. The first check must then pass, which proves that
    // a switched-off group is not judged; once the box is set, the same value is refused.
    SetCells(h.*c.grid, c.col, 1, c.text);
    d.shown.clear();
    h.RCheckBtnClick();
    if (c.box != nullptr) {
      EXPECT_EQ(d.texts(), QStringList({"Ranges OK!"})) << c.message.toStdString();
      (h.*c.box)->setChecked(true);
      d.shown.clear();
      h.RCheckBtnClick();
    }
    EXPECT_EQ(d.texts(), QStringList({c.message}));
    EXPECT_EQ(ErrMsg, c.message);
  }
  // A crack edit is checked on its own inner page.
  TfrmVAD h;
  // Two notebooks have to turn: the outer one to page 2, with the soil cracks, and the inner one
  // to page 1, which holds DIAMPOL. Switching on leaves the inner one at page 0, so the move is
  // the work of the check.
  h.SWCRACKCheckBox->setChecked(true);
  h.DIAMPOLEdit->setText("101");
  d.shown.clear();
  h.RCheckBtnClick();
  EXPECT_EQ(d.texts(), QStringList({"Value out of range: [0..100]"}));
  EXPECT_EQ(h.CrackTabbedNoteBook->currentIndex(), 1);
  EXPECT_EQ(h.TabbedNotebook->currentIndex(), 2);
}

}  // namespace
