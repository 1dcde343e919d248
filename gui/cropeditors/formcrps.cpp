/*
 * Builds the three-page form for the crop data of the simple crop model and moves its values to
 * and from a keyed text file. Edits and tables are known by their file key, such as KDIF or GCTB,
 * and reading, writing, range checks and graphs reach them by it. Three radio pairs choose crop
 * cycle, LAI or SCF, and crop factor or height; the buttons hold that state, which is saved as
 * IDEV, SWGC and SWCF. ReadCRPfile takes the keys in the order WriteCRPfile puts them out, so both
 * must change together.
 */
#include "cropeditors/formcrps.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/vadutil.h"

namespace vadogui {

namespace {

// A free function because its result is an argument of the base class constructor: at that moment
// no member of TfrmCRPS exists yet, so nothing here may depend on the form.
EditorKind crpsKind() {
  EditorKind k;
  k.kind = QStringLiteral("Crop parameters (simple crop model)");
  k.openFilter = QStringLiteral("CRP files (*.CRP)|*.CRP");
  k.saveFilter = QStringLiteral("CRP files (*.CRP) |*.CRP");
  k.defaultExtension = QStringLiteral("CRP");
  k.missingFileText = QStringLiteral("File does not exist");
  k.backupExtension = QStringLiteral(".~CR");
  k.helpFile = QStringLiteral("CRPS.RTF");
  k.readerPrefix = QStringLiteral("ReadCRPfile - ");
  k.contentsLine = QStringLiteral("* Contents: VADO 2.0 - crop data for simple crop routine");
  k.starRule = 95;
  k.notebookName = QStringLiteral("TabbedNotebook1");
  k.helpMemoName = QStringLiteral("helpmemo");
  return k;
}

// The group box of a table, named; the radio buttons of its switch on top.
QGroupBox* tableGroup(const CropTable& t, const QString& name, QRadioButton* first = nullptr,
                      QRadioButton* second = nullptr) {
  // Relies on addTable having put the grid directly into a QGroupBox with a QVBoxLayout. With any
  // other nesting the casts give null, and both results are used at once.
  auto* box = qobject_cast<QGroupBox*>(t.grid->parentWidget());
  box->setObjectName(name);
  // The buttons come as a pair: whoever passes first must pass second too.
  if (first != nullptr) {
    auto* layout = qobject_cast<QVBoxLayout*>(box->layout());
    // Radio buttons exclude each other among the children of one parent. With the group box as
    // parent, the LAI/SCF pair stays independent of the CF/CH pair, although both stand on the
    // same page.
    first->setParent(box);
    second->setParent(box);
    // Both go in at index 0, so the one inserted last ends on top: first, then second, then what
    // addTable had placed there.
    layout->insertWidget(0, second);
    layout->insertWidget(0, first);
  }
  return box;
}

// The button is created without a parent; the caller must put it into a layout or under a parent,
// which then owns it.
QRadioButton* radio(const QString& name, const QString& caption) {
  auto* r = new QRadioButton(caption);
  r->setObjectName(name);
  return r;
}

}  // namespace

TfrmCRPS::TfrmCRPS(QWidget* parent)
    : CropEditor(crpsKind(), QStringLiteral("Crop parameters (simple crop model)"),
                 QStringLiteral("Crop parameters(simple crop model)"), false, true, parent) {
  setObjectName(QStringLiteral("frmCRPS"));
  SaveAsBtn->setText(QStringLiteral("&Save as..."));
  NewBtn->setToolTip(QStringLiteral("Clear data"));
  LoadBtn->setToolTip(QStringLiteral("Load file"));
  SaveBtn->setToolTip(QStringLiteral("Save file"));
  SaveAsBtn->setToolTip(QStringLiteral("Save file as"));
  RCheckBtn->setToolTip(QStringLiteral("Range Check all entered values"));
  openDialogTitle_ = QStringLiteral("Open  crop parameter file");
  saveDialogTitle_ = QStringLiteral("Save Crop parameter file as");

  // Page 1: comments, crop development, light extinction, root distribution.
  QBoxLayout* page = addPage(QStringLiteral("Page 1"));
  // The comments box is a member the base class supplies; here it is only given its place on the
  // page.
  page->addWidget(CommentsGroupBox);
  DevelopmentGroupBox = new QGroupBox(QStringLiteral("Crop development"));
  DevelopmentGroupBox->setObjectName(QStringLiteral("DevelopmentGroupBox"));
  auto* development = new QVBoxLayout(DevelopmentGroupBox);
  // Both buttons end up as children of DevelopmentGroupBox, which makes them exclusive without a
  // QButtonGroup.
  FixedLengthRadioBtn = radio("FixedLengthRadioBtn", "Fixed length of the crop cycle");
  VariableLengthRadioBtn = radio("VariableLengthRadioBtn", "Variable length of the crop cycle");
  development->addWidget(FixedLengthRadioBtn);
  development->addWidget(VariableLengthRadioBtn);
  FixedLengthGroupBox = new QGroupBox(QStringLiteral("Fixed"));
  FixedLengthGroupBox->setObjectName(QStringLiteral("FixedLengthGroupBox"));
  auto* fixed = new QGridLayout(FixedLengthGroupBox);
  addEdit(fixed, "LCC", "Length of the crop cycle:", "1..366", 1, 366, -1);
  auto* days = new QLabel(QStringLiteral("days"));
  days->setObjectName(QStringLiteral("DaysLabel"));
  // The label goes beside the LCC edit: rowCount() - 1 is the last row of the grid, so this must
  // stay directly behind the addEdit that filled it. Another addEdit in between would move "days"
  // to the wrong row.
  fixed->addWidget(days, fixed->rowCount() - 1, 2);
  development->addWidget(FixedLengthGroupBox);
  VariableLengthGroupBox = new QGroupBox(QStringLiteral("Variable"));
  VariableLengthGroupBox->setObjectName(QStringLiteral("VariableLengthGroupBox"));
  auto* variable = new QGridLayout(VariableLengthGroupBox);
  addEdit(variable, "TSUMEA", "Temperature sum from emergence to anthesis [C]", "0.0..10000.0", 0, 10000, 1);
  addEdit(variable, "TSUMAM", "Temperature sum from anthesis to maturity [C]", "0.0..10000.0", 0, 10000, 1);
  addEdit(variable, "TBASE", "Offset for calculation of temperature sum [C]", "-10.0..30.0", -10, 30, 1);
  development->addWidget(VariableLengthGroupBox);
  development->addStretch();
  page->addWidget(DevelopmentGroupBox);
  // Connected to clicked and not to toggled: clicked comes from the user and is not emitted by
  // setChecked, so the setter can set the buttons without calling itself again.
  connect(FixedLengthRadioBtn, &QRadioButton::clicked, this, &TfrmCRPS::FixedLengthRadioBtnClick);
  connect(VariableLengthRadioBtn, &QRadioButton::clicked, this, &TfrmCRPS::VariableLengthRadioBtnClick);
  QGridLayout* g = addGroup(page, QStringLiteral("Extinction of light within the canopy"),
                            QStringLiteral("ExtinctionGroupBox"));
  addEdit(g, "KDIF", "Extinction coefficient for diffuse visible light:", "0.0..2.0", 0, 2, 2);
  addEdit(g, "KDIR", "Extinction coefficient for direct  visible light:", "0.0..2.0", 0, 2, 2);
  tableGroup(addTable(page, "RDCTB", "RDC", "Root Distribution", {"Rdepth", "Rdens"}, "0.0..1.0, 0.0..1.0", 11, 2,
                      2, "ClearRDCBtn", "ShowRDCBtn"),
             "Root_DistributionGroupBox");

  // Page 2: the functions of the development stage.
  page = addPage(QStringLiteral("Page 2"));
  auto* functions = new QGroupBox(QStringLiteral("Functions of DeVelopment Stage"));
  auto* functionsLayout = new QHBoxLayout(functions);
  page->addWidget(functions);
  rdbtnLAI = radio("rdbtnLAI", "Leaf Area Index [-]");
  rdbtnSCF = radio("rdbtnSCF", "Soil Cover Fraction [-]");
  // One table serves two quantities. Key and grid stay the same for LAI and SCF; the switch
  // changes the heading, the upper limit in checkRanges and the graph titles. The caption and the
  // range text therefore name both.
  LAIGroupBox = tableGroup(addTable(functionsLayout, "GCTB", "LAI", "LAI or SCF", {"DVS", "LAI"},
                                    "0.0..2.0, 0.0..12.0 or 0.0..1.0", 36, 2, 2, "ClearLAIBtn", "ShowLAIBtn"),
                           "LAIGroupBox", rdbtnLAI, rdbtnSCF);
  rdbtnCF = radio("rdbtnCF", "Crop Factor[-]");
  rdbtnCH = radio("rdbtnCH", "Crop Height [cm]");
  CFGroupBox = tableGroup(addTable(functionsLayout, "CFTB", "CF", "CF or CH", {"DVS", "CF"},
                                   "0.0..2.0, 0.5..1.5 or 0.0..1000.0", 36, 2, 2, "ClearCFBtn", "ShowCFBtn"),
                          "CFGroupBox", rdbtnCF, rdbtnCH);
  tableGroup(addTable(functionsLayout, "RDTB", "RD", "Rooting Depth [cm]", {"DVS", "RD"}, "0.0..2.0, 0.0..1000.0",
                      36, 2, 2, "ClearRDBtn", "ShowRDBtn"),
             "RDGroupBox");
  tableGroup(addTable(functionsLayout, "KYTB", "KY", "Yield response", {"DVS", "KY"}, "0.0..2.0, 0.0..5.0", 36, 2, 2,
                      "ClearKYBtn", "ShowKYBtn"),
             "KYGroupBox");
  connect(rdbtnLAI, &QRadioButton::clicked, this, &TfrmCRPS::rdbtnLAIClick);
  connect(rdbtnSCF, &QRadioButton::clicked, this, &TfrmCRPS::rdbtnSCFClick);
  connect(rdbtnCF, &QRadioButton::clicked, this, &TfrmCRPS::rdbtnCFClick);
  connect(rdbtnCH, &QRadioButton::clicked, this, &TfrmCRPS::rdbtnCHClick);
  // Takes in the tables known at this point, the root distribution of page 1 included. A table
  // added below this loop would be left out.
  for (const auto& t : tables_) registerNumGrid(t->grid, 0, 1);

  // Page 3: water and salt stress.
  page = addPage(QStringLiteral("Page 3"));
  addStressEdits(addGroup(page, QStringLiteral("Water and salt stress response function  "),
                          QStringLiteral("Water_Stress_Response_functionGroupBox")),
                 true, QStringLiteral("-1000.0..100.0"));

  // Stays last, when the widgets used by the switches and setDefaults exist. Virtual calls made
  // from here reach the overrides of this class, which they could not do from the base
  // constructor.
  finishCreate();
}

// ---------------------------------------------------------------- switches

void TfrmCRPS::setFixedLength(bool fixedLength) {
  // Qt refuses to uncheck the checked button of an exclusive pair. When going from fixed to
  // variable this first call therefore has no effect, and checking the other button below is what
  // clears this one. Both calls are needed to cover both directions.
  FixedLengthRadioBtn->setChecked(fixedLength);
  VariableLengthRadioBtn->setChecked(!fixedLength);
  // Hiding a group leaves its edits as they are, so the values return when the user switches back.
  FixedLengthGroupBox->setVisible(fixedLength);
  VariableLengthGroupBox->setVisible(!fixedLength);
}

void TfrmCRPS::setLeafAreaIndex(bool lai) {
  rdbtnLAI->setChecked(lai);
  rdbtnSCF->setChecked(!lai);
  setYHeading("GCTB", lai ? QStringLiteral("LAI") : QStringLiteral("SCF"));
}

// As with LAI and SCF, nothing is converted: a crop height of 80 cm would become a crop factor of
// 80, far above the limit of 1.5.
void TfrmCRPS::setCropFactor(bool cropFactor) {
  rdbtnCF->setChecked(cropFactor);
  rdbtnCH->setChecked(!cropFactor);
  setYHeading("CFTB", cropFactor ? QStringLiteral("CF") : QStringLiteral("CH"));
}

// The click slots go through the same setters as New and the reader, so buttons, visible group and
// headings cannot drift apart.
void TfrmCRPS::FixedLengthRadioBtnClick() { setFixedLength(true); }
void TfrmCRPS::VariableLengthRadioBtnClick() { setFixedLength(false); }
void TfrmCRPS::rdbtnLAIClick() { setLeafAreaIndex(true); }
void TfrmCRPS::rdbtnSCFClick() { setLeafAreaIndex(false); }
void TfrmCRPS::rdbtnCFClick() { setCropFactor(true); }
void TfrmCRPS::rdbtnCHClick() { setCropFactor(false); }

// ---------------------------------------------------------------- New

void TfrmCRPS::setDefaults() {
  // The three switches go to the choice that has the number 1 in the file, the same one
  // ReadCRPfile starts from.
  for (CropEdit& e : edits_) e.edit->clear();
  setFixedLength(true);
  setLeafAreaIndex(true);
  setCropFactor(true);
  for (auto& t : tables_) ClearTable(t->key);
}

// ---------------------------------------------------------------- reading

void TfrmCRPS::readKeys(TextFile& f) { ReadCRPfile(f); }

void TfrmCRPS::ReadCRPfile(TextFile& f) {
  // Each switch variable starts at 1, the choice New makes as well. After reading, any number
  // other than 1, not just 2, selects the second alternative.
  int idev = 1;
  RSINTRI(f, QStringLiteral("IDEV"), idev);
  setFixedLength(idev == 1);
  if (idev == 1) {
    readEdit(f, "LCC");
    // The writer puts out the keys of both alternatives, so the unused ones have to be passed
    // over: with IDEV = 1 the three temperature keys between LCC and KDIF, with IDEV = 2 the LCC
    // line before TSUMEA. The edits of the alternative not read are left untouched here.
    JMPLBL(f, QStringLiteral("KDIF"));
  } else {
    JMPLBL(f, QStringLiteral("TSUMEA"));
    for (const char* key : {"TSUMEA", "TSUMAM", "TBASE"}) readEdit(f, key);
  }
  readEdit(f, "KDIF");
  readEdit(f, "KDIR");
  int swgc = 1;
  RSINTRI(f, QStringLiteral("SWGC"), swgc);
  // SWGC stands before its table in the file, so the heading is already right when the rows of
  // GCTB come in.
  setLeafAreaIndex(swgc == 1);
  readTable(f, "GCTB");
  int swcf = 1;
  RSINTRI(f, QStringLiteral("SWCF"), swcf);
  setCropFactor(swcf == 1);
  readTable(f, "CFTB");
  readTable(f, "RDTB");
  readTable(f, "KYTB");
  readStressKeys(f);
  // Read after the stress keys because the root table is the last section written, although its
  // grid is on page 1.
  readTable(f, "RDCTB");
}

// ---------------------------------------------------------------- writing

void TfrmCRPS::writeFile(KeyFileWriter& w) { WriteCRPfile(w); }

void TfrmCRPS::WriteCRPfile(KeyFileWriter& w) {
  // Opens a section only; the closing rule is the w.rule() at the end of each block below. The
  // last section ends with endLine instead.
  const auto section = [&](const char* title) {
    w.empty();
    w.rule();
    w.line(QString::fromLatin1(title));
  };
  // yWidth is the width of the y column: 7 for the tables that can reach 1000 (CFTB, RDTB), 6 for
  // the others.
  const auto table = [&](const char* keyLine, const char* key, int blanks, int yWidth) {
    w.line(QString::fromLatin1(keyLine));
    writeRows(w, key, blanks, 5, yWidth);
    w.line(QStringLiteral("* End of table"));
  };
  const auto line = [&](const char* start, const char* key, int width, const char* comment) {
    w.line(QString::fromLatin1(start) + v(key, width) + QString::fromLatin1(comment));
  };
  const auto lines = [&](std::initializer_list<const char*> texts) {
    for (const char* t : texts) w.line(QString::fromLatin1(t));
  };

  w.header();
  w.notes(ComMemo);

  section("* Section 1: Crop development");
  lines({"*"});
  // The leading QStringLiteral makes each + a QString concatenation; two plain literals could not
  // be added. The digit must match the test idev == 1 in ReadCRPfile.
  w.line(QStringLiteral("  IDEV = ") + (FixedLengthRadioBtn->isChecked() ? "1" : "2") +
         " ! length of crop cycle: 1 = fixed, 2 = variable");
  lines({"*", "* If IDEV = 1, specify:"});
  line("  LCC  = ", "LCC", 5, " ! Length of the crop cycle [1..366 days, I]");
  lines({"*", "* If IDEV = 2, specify:"});
  // Written for a fixed cycle too, just as LCC is for a variable one. The reader counts on both
  // blocks being there, since it jumps to TSUMEA or KDIF by name.
  line("  TSUMEA = ", "TSUMEA", 8, " ! Temperature sum from emergence to anthesis [0..10000 C, R]");
  line("  TSUMAM = ", "TSUMAM", 8, " ! Temperature sum from anthesis to maturity  [0..10000 C, R]");
  line("  TBASE  = ", "TBASE", 8, " ! Start value of temperature sum [-10..30 C, R]");
  w.rule();

  section("* Section 2: Light extinction");
  lines({"*"});
  line("  KDIF   = ", "KDIF", 8, " ! Extinction coefficient for diffuse visible light [0..2 -, R]");
  line("  KDIR   = ", "KDIR", 8, " ! Extinction coefficient for direct visible light  [0..2 -, R]");
  w.rule();

  section("* Section 3: Leaf area index or soil cover fraction");
  lines({"*"});
  w.line(QStringLiteral("  SWGC = ") + (rdbtnLAI->isChecked() ? "1" : "2") +
         " ! choice between LAI [=1] or soil cover fraction [=2]");
  lines({"*", "* If SWGC = 1, list leaf area index [0..12 ha/ha, R],    as function of dev. stage [0..2 -,R]:",
         "* If SWGC = 2, list soil cover fraction [0..1 m2/m2, R], as function of dev. stage [0..2 -,R]:", "*",
         "*        DVS   LAI or SCF  ( maximum 36 records)"});
  table("  GCTB =", "GCTB", 7, 6);
  w.rule();

  section("* Section 4: crop factor or crop height");
  lines({"*"});
  w.line(QStringLiteral("  SWCF = ") + (rdbtnCF->isChecked() ? "1" : "2") +
         " ! choice between crop factor [=1] or crop height [=2]");
  lines({"*", "* If SWCF = 1, list crop factor [0.5..1.5, R],   as function of dev. stage [0..2 -,R]:",
         "* If SWCF = 2, list crop height [0..1000 cm, R], as function of dev. stage [0..2 -,R]:", "*",
         "*        DVS   CF or CH   (maximum 36 records)"});
  table("  CFTB =", "CFTB", 7, 7);
  w.rule();

  section("* Section 5: rooting depth");
  lines({"*", "* List rooting depth [0..1000 cm, R], as a function of development stage [0..2 -,R]:",
         "*        DVS   RD    (maximum 36 records)"});
  table("  RDTB =", "RDTB", 7, 7);
  w.rule();

  section("* Section 6: yield response");
  lines({"*", "* List yield response factor [0..5 -,R], as function of development stage [0..2 -,R]:",
         "*        DVS   KY   (maximum 36 records)"});
  table("  KYTB =", "KYTB", 7, 6);
  w.rule();

  section("* Section 7: crop water use");
  lines({"*"});
  // These lines pass only the key; width and comment text are not chosen here, unlike with line()
  // above.
  for (const char* key : {"HLIM1", "HLIM2U", "HLIM2L", "HLIM3H", "HLIM3L", "HLIM4", "RSC", "ADCRH", "ADCRL"})
    writeKeyLine(w, key);
  w.rule();

  section("* Section 8: salt stress");
  lines({"*"});
  writeKeyLine(w, "ECMAX");
  writeKeyLine(w, "ECSLOP");
  w.rule();

  section("* Section 9: interception");
  lines({"*"});
  writeKeyLine(w, "COFAB");
  w.rule();

  section("* Section 11: Root density distribution and root growth");
  lines({"*", "* List relative root density [0..1 -, R], as function of rel. rooting depth [0..1 -, R]:",
         "*         Rdepth Rdensity  (maximum 11 records)"});
  table("  RDCTB =", "RDCTB", 6, 6);
  w.empty();
  w.endLine();
}

// ---------------------------------------------------------------- range check

void TfrmCRPS::checkRanges() {
  // Pages count from 0, and each is shown before its fields are checked. A new check belongs below
  // the showPage of the page that holds the field.
  showPage(0);
  checkEdit("KDIF");
  checkEdit("KDIR");
  // Only the alternative in use is checked; the edits of the hidden group may be empty or out of
  // range without being looked at.
  if (FixedLengthRadioBtn->isChecked()) {
    checkEdit("LCC");
  } else {
    checkEdit("TSUMEA");
    checkEdit("TSUMAM");
    // The model's base temperature stops at 20 C; the edit's own check
    // allows up to 30 C.
    checkEdit("TBASE", -10, 20);
  }
  CheckTableRange("RDCTB", 0, 1, 0, 1);

  showPage(1);
  // The upper limit follows the switch: 4.5 passes as a leaf area index but not as a soil cover
  // fraction.
  CheckTableRange("GCTB", 0, 2, 0, rdbtnLAI->isChecked() ? 12 : 1);
  // Here the lower limit changes as well: 0.3 is too small for a crop factor, yet lies within the
  // range of a crop height.
  if (rdbtnCF->isChecked())
    CheckTableRange("CFTB", 0, 2, 0.5, 1.5);
  else
    CheckTableRange("CFTB", 0, 2, 0, 1000);
  CheckTableRange("RDTB", 0, 2, 0, 1000);
  CheckTableRange("KYTB", 0, 2, 0, 5);

  showPage(2);
  checkStressEdits();
}

// ---------------------------------------------------------------- graphs

GraphSetup TfrmCRPS::graphSetup(const QString& key) const {
  // The x title shared by the four tables that depend on development stage. Their x increment of
  // 0.5 divides the range 0..2 into four steps.
  const QString dvs = QStringLiteral("Development stage [-]");
  // {chart, x, y, yMaxAuto, yTop, yMinAuto, yMin, yIncrement, xIncrement}
  if (key == QLatin1String("GCTB")) {
    // The switch is read when the graph is asked for, so the titles follow the current choice.
    if (rdbtnLAI->isChecked())
      return {"Leaf area index as a function of development stage", dvs, "Leaf area index [-] ", true, 1, false, 0, 0,
              0.5};
    return {"Soil cover fraction as a function of development stage", dvs, "soil cover fraction [-] ", true, 0.1,
            false, 0, 0, 0.5};
  }
  if (key == QLatin1String("CFTB")) {
    // The crop factor axis starts at 0.4, just below the lowest accepted factor of 0.5; the other
    // graphs start at 0.
    if (rdbtnCF->isChecked())
      return {"Crop factor as a function of development stage", dvs, "crop factor [-] ", true, 0.1, false, 0.4, 0.1,
              0.5};
    return {"Crop height as a function of development stage", dvs, "crop height [cm] ", true, 10, false, 0, 0, 0.5};
  }
  if (key == QLatin1String("RDTB"))
    return {"Rooting depth as a function of development stage", dvs, "Rooting depth [cm]", true, 1, false, 0, 0.1,
            0.5};
  if (key == QLatin1String("KYTB"))
    return {"Yield response factor as a function of development stage", dvs, "Yield response factor [-]", true, 0.1,
            false, 0, 0.1, 0.5};
  // Meant for RDCTB, but reached by any key not matched above, so a new table needs its own branch
  // before this. The step of 0.1 divides the relative depth 0..1 into ten.
  return {"Root distribution coefficient as a function of relative rooting depth", "Relative rooting depth [-]",
          "Relative root density [-]", true, 0.1, false, 0, 0.1, 0.1};
}

}  // namespace vadogui
