/*
 * Builds the form that edits a detailed grass crop file, moves values between the form and the
 * file, checks their ranges and supplies the titles and axis settings for the table graphs. The
 * constructor lays out five pages and registers each edit and table under a text key, and the
 * other methods reach the widgets through that key. readKeys and writeFile pass straight on to
 * ReadCRPfile and WriteCRPfile, which go through the keys in the same order. A new key therefore
 * needs a place in the constructor, the reader, the writer and checkRanges, and a new table also
 * needs a branch in graphSetup.
 */
#include "cropeditors/formcrpg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/vadutil.h"

namespace vadogui {

namespace {

// Collects the texts and names that set this editor apart from others built on CropEditor. It runs
// in the constructor's initializer list, before the base class exists, so it must not depend on
// any state of the form.
EditorKind crpgKind() {
  EditorKind k;
  k.kind = QStringLiteral("Grass parameters");
  k.openFilter = QStringLiteral("CRP files (*.CRP)|*.CRP");
  k.saveFilter = QStringLiteral("CRP files (*.CRP) |*.CRP");
  k.defaultExtension = QStringLiteral("CRP");
  k.missingFileText = QStringLiteral("File does not exist");
  // The leading dot is part of this string, while defaultExtension is given without one, so the
  // two cannot be handled in the same way.
  k.backupExtension = QStringLiteral(".~CR");
  k.helpFile = QStringLiteral("CRPG.RTF");
  k.readerPrefix = QStringLiteral("ReadCRPfile - ");
  k.contentsLine = QStringLiteral("* Contents: VADO 2.0 - Data for detailed grass model");
  k.starRule = 95;
  k.notebookName = QStringLiteral("TabbedNotebook1");
  k.helpMemoName = QStringLiteral("helpmemo");
  return k;
}

// Range hint shared by the tables that pair a day number with a value from 0 to 1. It is display
// text only: changing it does not move the limits that checkRanges applies. SLATB and AMAXTB pass
// their own hint texts.
const QString DayHint = QStringLiteral("1.0..366.0, 0.0..1.0");
const QString Daynr = QStringLiteral("Daynr");

}  // namespace

// Creates the widgets page by page. The keys given here must match the strings used for reading,
// writing, checking and graphs exactly, because the compiler cannot detect a misspelt key. The
// variables page, column, row and g are reused as the layout proceeds, so moving a line can put
// its widget into another group or page.
TfrmCrpG::TfrmCrpG(QWidget* parent)
    : CropEditor(crpgKind(), QStringLiteral("Grass parameters"), QStringLiteral("Grass parameters"), false, false,
                 parent) {
  setObjectName(QStringLiteral("frmCrpG"));
  NewBtn->setToolTip(QStringLiteral("Clear form"));
  LoadBtn->setToolTip(QStringLiteral("Load file"));
  SaveBtn->setToolTip(QStringLiteral("Save file"));
  SaveAsBtn->setToolTip(QStringLiteral("Save file as"));
  RCheckBtn->setToolTip(QStringLiteral("Range Check all entered values"));

  // Page 1: initial values, green area, rooting, comments.
  QBoxLayout* page = addPage(QStringLiteral("Page 1"));
  QBoxLayout* column = addColumn(page);
  QGridLayout* g = addGroup(column, QStringLiteral("Initial"));
  // The range is given twice, as hint text and as the two numbers after it, and both must be
  // changed together. For TDWI the text 0.0..10000.0 goes with 0 and 10000. checkEdit later gets
  // only the key, so these numbers are not repeated in checkRanges.
  addEdit(g, "TDWI", "Initial total crop dry weight [kg/ha]", "0.0..10000.0", 0, 10000, 2);
  addEdit(g, "LAIEM", "Leaf area index at emergence [ha/ha]", "0.0..10.0", 0, 10, 4);
  addEdit(g, "RGRLAI", "Maximum relative increase in LAI [ha/ha/d]", "0.0..1.0", 0, 1, 5);
  g = addGroup(column, QStringLiteral("Green area"));
  addEdit(g, "SSA", "Specific stem area [ha/kg]", "0.0..1.0", 0, 1, 4);
  addEdit(g, "SPAN", "Life span of leaves under optimum conditions [d]", "0.0..366.0", 0, 366, 2);
  addEdit(g, "TBASE", "Lower threshold temperature for ageing of leaves [C]", "-10.0..30.0", -10, 30, 2);
  g = addGroup(column, QStringLiteral("Rooting"));
  addEdit(g, "RDI", "Initial rooting depth [cm]", "0.0..1000.0", 0, 1000, 2);
  addEdit(g, "RRI", "Maximum daily increase in rooting depth [cm/d]", "0.0..100.0", 0, 100, 2);
  addEdit(g, "RDC", "Maximum rooting depth of crop/cultivar [cm]", "0.0..1000.0", 0, 1000, 2);
  // The table goes into page and not into column, so it stands beside the groups instead of below
  // them. Its 15 rows agree with the "maximum 15 records" text that WriteCRPfile puts above the
  // table in the file; a change of size has to be made in both places.
  addTable(page, "SLATB", "SLA", "Daynumber -- Specific Leaf Area [ha/kg]", {Daynr, "SLA"}, "1..366, 0.0..1.0", 15, 2,
           4, "SLAClearBtn", "SLAShowBtn");
  // From here column means a second column on the same page; the three groups above stay in the
  // first one.
  column = addColumn(page);
  addTable(column, "RDCTB", "RDC", "Root Distribution", {"Rdepth", "Rdens"}, "0.0..1.0, 0.0..1.0", 11, 2, 2,
           "RDCClearBtn", "RDCShowBtn");
  // The comments box is not created here; this line only gives it a place below the root
  // distribution table.
  column->addWidget(CommentsGroupBox);

  // Page 2: assimilation.
  page = addColumn(addPage(QStringLiteral("Page 2")));
  // On this page the variable page holds the column inside the page and not the page's own layout,
  // so the group and the row of tables below it are stacked.
  g = addGroup(page, QStringLiteral("Assimilation "));
  addEdit(g, "KDIF", "Extinction coefficient for diffuse visible light", "0.0..2.0", 0, 2, 2);
  addEdit(g, "KDIR", "Extinction coefficient for direct  visible light", "0.0..2.0", 0, 2, 2);
  addEdit(g, "EFF", "Light use efficiency single leaf [kg /ha/hr/(Jm2s)]", "0.0..10.0", 0, 10, 2);
  QBoxLayout* row = addRow(page);
  addTable(row, "TMPFTB", "TMPF", "Average  Day Temp. [C] -- Reduction factor of AMAX [-]", {"ADT", "TMPF"}, "", 15,
           2, 2, "TMPFClearBtn", "TMPFShowBtn");
  addTable(row, "TMNFTB", "TMNF", "Minimum Day Temp. [C] -- Reduction factor of AMAX [-]", {"MDT", "TMNF"},
           "-10.0..50.0, 0.0..1.0", 15, 2, 2, "TMNFClearBtn", "TMNFShowBtn");
  addTable(row, "AMAXTB", "AMAX", "Daynumber -- Maximum CO2 ass. rate [kg/ha/hr]", {Daynr, "AMAX"},
           "1.0..366.0, 0.0..100.0", 15, 2, 2, "AMAXClearBtn", "AMAXShowBtn");

  // Page 3: conversion and respiration.
  page = addPage(QStringLiteral("Page 3"));
  column = addColumn(page);
  g = addGroup(column, QStringLiteral("Conversion of assimilates into biomass"));
  addEdit(g, "CVL", "Efficiency of conversion into leaves [kg/kg]", "0.0..1.0", 0, 1, 4);
  addEdit(g, "CVR", "Efficiency of conversion into root dry matter [kg/kg]", "0.0..1.0", 0, 1, 4);
  addEdit(g, "CVS", "idem into stem dry matter [kg/kg]", "0.0..1.0", 0, 1, 4);
  g = addGroup(column, QStringLiteral("Maintenance respiration"));
  addEdit(g, "Q10", "Relative increment in respiration rate per 10 degr. temp. increase [-]", "0.0..5.0", 0, 5, 4);
  auto* rates = new QGroupBox(QStringLiteral("Relative maintenance respiration rate [kgCH2O/kg/d] of......"));
  auto* ratesLayout = new QGridLayout(rates);
  // The inner box is placed in the first row after those already in the grid, so it comes below
  // Q10, and it spans two columns. This relies on Q10 having been added first. The box is created
  // without a parent and gets one, and with it an owner, through the layout.
  g->addWidget(rates, g->rowCount(), 0, 1, 2);
  addEdit(ratesLayout, "RML", "...leaves", "0.0..1.0", 0, 1, 4);
  addEdit(ratesLayout, "RMR", "...roots", "0.0..1.0", 0, 1, 4);
  addEdit(ratesLayout, "RMS", "...stems", "0.0..1.0", 0, 1, 4);
  addTable(page, "RFSETB", "RFSE", "Daynumber -- Reduction Factor for SEnescence [-]", {Daynr, "RFSE"}, DayHint, 15,
           2, 4, "RFSEClearBtn", "RFSEShowBtn");

  // Page 4: partitioning and death rates.
  page = addColumn(addPage(QStringLiteral("Page 4")));
  // One box holds the three partitioning tables side by side, because their titles start with dots
  // and only continue the sentence begun in the title of this box.
  auto* fractions = new QGroupBox(QStringLiteral("Daynumber _ Fraction of total ......"));
  auto* fractionsLayout = new QHBoxLayout(fractions);
  page->addWidget(fractions);
  addTable(fractionsLayout, "FRTB", "FR", "...dry matter increase partitioned to the Roots [-]", {Daynr, "FR"}, DayHint,
           15, 2, 4, "FRClearBtn", "FRShowBtn");
  addTable(fractionsLayout, "FLTB", "FL", "...above ground dry matter increase partitioned to the Leaves [-]",
           {Daynr, "FL"}, DayHint, 15, 2, 4, "FLClearBtn", "FLShowBtn");
  addTable(fractionsLayout, "FSTB", "FS", "...above ground dry matter increase partitioned to the Stems [-]",
           {Daynr, "FS"}, DayHint, 15, 2, 4, "FSClearBtn", "FSShowBtn");
  row = addRow(page);
  g = addGroup(row, QStringLiteral("Death Rates"));
  addEdit(g, "PERDL", "Maximum relative death rate of leaves due to water stress [/d]", "0.0..3.0", 0, 3, 4);
  addTable(row, "RDRRTB", "RDRR", "Daynumber -- Relative Death Rate of Roots [kg/kg/d] ", {Daynr, "RDRR"}, DayHint,
           15, 2, 4, "RDRRClearBtn", "RDRRShowBtn");
  addTable(row, "RDRSTB", "RDRS", "Daynumber -- Relative Death Rate of Stems [kg/kg/d]", {Daynr, "RDRS"}, DayHint,
           15, 2, 4, "RDRSClearBtn", "RDRSShowBtn");

  // Page 5: water and salt stress.
  page = addPage(QStringLiteral("Page 5"));
  // The edits of this page come from a shared helper and not from addEdit calls here.
  // readStressKeys and checkStressEdits handle the same page when reading and checking, but
  // WriteCRPfile lists the keys itself, so a change in the shared set also has to be made there.
  addStressEdits(addGroup(page, QStringLiteral("Water and salt stress response function")), false,
                 QStringLiteral("-1000.0..1000.0"));

  // Comes last, when all pages, edits and tables have been added.
  finishCreate();
}

// ---------------------------------------------------------------- New

void TfrmCrpG::setDefaults() {
  // New leaves the edits empty instead of filling in starting values. The loops run over the
  // registered edits and tables, so a widget added in the constructor is cleared without a change
  // here.
  for (CropEdit& e : edits_) e.edit->clear();
  for (auto& t : tables_) ClearTable(t->key);
}

// ---------------------------------------------------------------- reading

void TfrmCrpG::readKeys(TextFile& f) { ReadCRPfile(f); }

// Reads the keys in the order in which WriteCRPfile writes them, which differs from the order on
// the pages: SLATB comes between RGRLAI and SSA, and the rooting values RDI, RRI and RDC come at
// the very end although they stand on the first page. Keep both methods in step when a key is
// moved or added.
void TfrmCrpG::ReadCRPfile(TextFile& f) {
  for (const char* key : {"TDWI", "LAIEM", "RGRLAI"}) readEdit(f, key);
  readTable(f, "SLATB");
  for (const char* key : {"SSA", "SPAN", "TBASE", "KDIF", "KDIR", "EFF"}) readEdit(f, key);
  for (const char* key : {"AMAXTB", "TMPFTB", "TMNFTB"}) readTable(f, key);
  for (const char* key : {"CVL", "CVR", "CVS", "Q10", "RML", "RMR", "RMS"}) readEdit(f, key);
  for (const char* key : {"RFSETB", "FRTB", "FLTB", "FSTB"}) readTable(f, key);
  readEdit(f, "PERDL");
  readTable(f, "RDRRTB");
  readTable(f, "RDRSTB");
  // The stress keys are read here because sections 8 to 10 of the written file lie between the
  // death rates and the root density table.
  readStressKeys(f);
  readTable(f, "RDCTB");
  for (const char* key : {"RDI", "RRI", "RDC"}) readEdit(f, key);
}

// ---------------------------------------------------------------- writing

void TfrmCrpG::writeFile(KeyFileWriter& w) { WriteCRPfile(w); }

// Writes the header, the user's notes and then eleven numbered sections. Sections 1 to 10 each
// close with a rule, while the last one closes with the end line. The section numbers are plain
// text, so inserting a section means renumbering those after it by hand.
void TfrmCrpG::WriteCRPfile(KeyFileWriter& w) {
  w.header();
  w.notes(ComMemo);

  writeSection(w, "* Section 1: Initial values");
  writeLines(w, {"*"});
  // The name appears twice with different roles: the first string is the literal start of the line
  // in the file, the second is the key that selects the edit. Changing only one of them would
  // write a value under the wrong name.
  writeLine(w, "  TDWI   =", "TDWI", " ! Initial total crop dry weight, [0..10000 kg/ha, R]");
  writeLine(w, "  LAIEM  =", "LAIEM", " ! Leaf area index at emergence, [0..10 m2/m2, R]");
  writeLine(w, "  RGRLAI =", "RGRLAI", " ! Maximum relative increase of LAI per day, [0..1 m2/m2/d, R]");
  w.rule();

  writeSection(w, "* Section 2: Green surface area");
  writeLines(w, {"*", "* List specific leaf area [ha/kg, R] as function of daynumber [1..366 d, R]:",
         "*         DNR  SLA   (maximum 15 records)"});
  writeTable(w, "  SLATB =", "SLATB", 9, "* End of Table ");
  writeLines(w, {"*"});
  writeLine(w, "  SSA    =", "SSA", " ! Specific stem area [0..1 ha/kg, R]");
  writeLine(w, "  SPAN   =", "SPAN", " ! Life span of leaves under optimum conditions, [0..366 d, R]");
  writeLine(w, "  TBASE  =", "TBASE", " ! Lower threshold temperature for ageing of leaves ,[-10..30 C, R]");
  w.rule();

  writeSection(w, "* Section 3: Assimilation");
  writeLines(w, {"*"});
  writeLine(w, "  KDIF   =", "KDIF", " ! Extinction coefficient for diffuse visible light, [0..2 -, R]");
  writeLine(w, "  KDIR   =", "KDIR", " ! Extinction coefficient for direct visible light, [0..2 -, R]");
  writeLine(w, "  EFF    =", "EFF", " ! Light use efficiency of real leaf [0..10 kg/ha/hr/(Jm2s), R]");
  writeLines(w, {"*", "* List max. CO2 assimilation rate [kg/ha/hr,R] as a function of daynumber [1..366 d, R ]",
         "*          DNR    AMAX (maximum 15 records)"});
  writeTable(w, "  AMAXTB =", "AMAXTB", 11, "* End of table ");
  writeLines(w, {"*", "* List reduction factor of AMAX [-, R] as function of average day temp. [-10..50 C, R]",
         "*           TAVD   TMPF (maximum 15 records)]"});
  writeTable(w, "  TMPFTB =", "TMPFTB", 10, "* End of table ");
  writeLines(w, {"*", "* List reduction factor of AMAX [-, R] as function of minimum day temp. [-10..50 C, R]",
         "*           TMNR  TMNF   (maximum 15 records)"});
  writeTable(w, "  TMNFTB =", "TMNFTB", 11, "* End of table");
  w.rule();

  writeSection(w, "* Section 4: Conversion of assimilates into biomass");
  writeLines(w, {"*"});
  // Unlike the lines of sections 1 to 3, these pass only the key, so the name and description
  // printed in the file are not set here.
  for (const char* key : {"CVL", "CVR", "CVS"}) writeKeyLine(w, key);
  w.rule();

  writeSection(w, "* Section 5: Maintenance respiration");
  writeLines(w, {"*"});
  for (const char* key : {"Q10", "RML", "RMR", "RMS"}) writeKeyLine(w, key);
  writeLines(w, {"*", "* List reduction factor of senescence [-, R] as function of daynumber [1..366 d, R]:",
         "*           DNR    RFSE (maximum 15 records)"});
  writeTable(w, "  RFSETB =", "RFSETB", 11, "* End of table ");
  w.rule();

  writeSection(w, "* Section 6: Partitioning");
  writeLines(w, {"*", "* List fraction of total dry matter increase partitioned to the roots [kg/kg, R]",
         "* as function of daynr [1..366 d, R]", "*         DNR    FR  (maximum 15 records)]"});
  writeTable(w, " FRTB =", "FRTB", 10, "* End of table ");
  writeLines(w, {"*", "* List fraction of total above ground dry matter incr. part. to the leaves [kg/kg, R]",
         "* as function of daynumber [1..366 d, R]", "*         DNR    FL  (maximum 15 records)"});
  writeTable(w, " FLTB =", "FLTB", 10, "* End of table ");
  writeLines(w, {"*", "* List fraction of total above ground dry matter incr. part. to the stems [kg/kg, R]",
         "* as function of daynumber [1..366 d, R]", "*         DNR    FS   (maximum 15 records)"});
  writeTable(w, " FSTB =", "FSTB", 10, "* End of table ");
  w.rule();

  writeSection(w, "* Section 7: Death rates");
  writeLines(w, {"*"});
  writeKeyLine(w, "PERDL");
  writeLines(w, {"*", "* List relative death rates of roots [kg/kg/d] as function of daynumber [1..366 d, R]",
         "*           DNR    RDRR (maximum 15 records)"});
  writeTable(w, "  RDRRTB =", "RDRRTB", 11, "* End of table ");
  writeLines(w, {"*", "* List relative death rates of stems [kg/kg/d] as function of daynumber [1..366 d, R]",
         "*           DNR    RDRS (maximum 15 records)"});
  writeTable(w, "  RDRSTB =", "RDRSTB", 11, "* End of table ");
  w.rule();

  writeSection(w, "* Section 8: Crop water use");
  writeLines(w, {"*"});
  // None of these keys has an addEdit call in this class; they rely on the stress edits set up for
  // page 5, as do ECMAX, ECSLOP and COFAB below.
  for (const char* key : {"HLIM1", "HLIM2U", "HLIM2L", "HLIM3H", "HLIM3L", "HLIM4", "RSC", "ADCRH", "ADCRL"})
    writeKeyLine(w, key);
  w.rule();

  writeSection(w, "* Section 9: Salt stress");
  writeLines(w, {"*"});
  writeKeyLine(w, "ECMAX");
  writeKeyLine(w, "ECSLOP");
  w.rule();

  writeSection(w, "* Section 10: Interception");
  writeLines(w, {"*"});
  writeKeyLine(w, "COFAB");
  w.rule();

  writeSection(w, "* Section 11: Root density distribution and root growth");
  writeLines(w, {"*", "* List relative root density [0..1 -, R], as function of rel. rooting depth [0..1 -, R]:",
         "*         RD    RDC   (maximum 11 records)"});
  writeTable(w, " RDCTB =", "RDCTB", 10, "* End of table ");
  writeLines(w, {"*"});
  // RDC is the edit with the maximum rooting depth, while RDCTB, written just above, is the root
  // density table. The two keys differ only in their ending and must not be confused.
  for (const char* key : {"RDI", "RRI", "RDC"}) writeKeyLine(w, key);
  writeLines(w, {"*"});
  w.endLine();
}

// ---------------------------------------------------------------- range check

void TfrmCrpG::CheckDayTableRange(const QString& key, double yLo, double yHi) {
  QTableWidget* grid = table(key).grid;
  // Day number tables share these limits for the first column, and only the limits of the second
  // column vary per table. With AMAXTB, called with 0 and 100, a row of day 200 and rate 120
  // passes this check and fails the next one.
  CheckGridColumn(grid, 0, 0, 366, QStringLiteral("First column value out of range [0..366]"), false);
  // The message is built from the same limits that are tested, so it cannot differ from them when
  // a caller passes other values.
  CheckGridColumn(grid, 1, yLo, yHi,
                  QStringLiteral("Value out of range: [") + generalFormat(yLo) + QStringLiteral("..") +
                      generalFormat(yHi) + QStringLiteral("]"),
                  false);
}

void TfrmCrpG::checkRanges() {
  // Each page is brought to the front before its values are checked, so the user sees the fields
  // concerned. The index counts from 0, so "Page 1" is 0 and "Page 5" is 4. A field moved to
  // another page needs its check moved to the matching block.
  showPage(0);
  for (const char* key : {"TDWI", "LAIEM", "RGRLAI"}) checkEdit(key);
  CheckDayTableRange("SLATB", 0, 1);
  for (const char* key : {"SSA", "SPAN", "TBASE", "RDI", "RRI", "RDC"}) checkEdit(key);
  CheckTableRange("RDCTB", 0, 1, 0, 1);

  showPage(1);
  for (const char* key : {"KDIF", "KDIR", "EFF"}) checkEdit(key);
  CheckDayTableRange("AMAXTB", 0, 100);
  // The first pair of limits is for the temperature column, the second for the reduction factor.
  // Tables get their limits here and not from addTable, where the range is only a hint text.
  CheckTableRange("TMPFTB", -10, 50, 0, 1);
  CheckTableRange("TMNFTB", -10, 50, 0, 1);

  showPage(2);
  for (const char* key : {"CVL", "CVR", "CVS", "Q10", "RML", "RMR", "RMS"}) checkEdit(key);
  CheckDayTableRange("RFSETB", 0, 1);

  showPage(3);
  for (const char* key : {"FRTB", "FLTB", "FSTB"}) CheckDayTableRange(key, 0, 1);
  checkEdit("PERDL");
  CheckDayTableRange("RDRRTB", 0, 1);
  CheckDayTableRange("RDRSTB", 0, 1);

  showPage(4);
  checkStressEdits();
}

// ---------------------------------------------------------------- graphs

GraphSetup TfrmCrpG::graphSetup(const QString& key) const {
  // Picks the graph settings by table key. FRTB, for example, switches both automatic limits off
  // and gives yMin 0, yTop 1.0 and yIncrement 0.1, so its y axis covers 0 to 1 in ten steps. RDCTB
  // has no test of its own and is served by the last return, so a new table without a branch would
  // be shown with the root distribution titles.
  const QString day = QStringLiteral("Daynumber [-]");
  // {chart, x, y, yMaxAuto, yTop, yMinAuto, yMin, yIncrement, xIncrement}
  if (key == QLatin1String("SLATB"))
    return {"Specific leaf area as a function of daynumber", day, "Specific leaf area [ha/kg]", true, 0.001, false, 0,
            0, 0.5};
  if (key == QLatin1String("AMAXTB"))
    return {"Maximum CO2 assimilation rate as a function of daynumber", day,
            "Maximum CO2 assimilation rate [kg/ha/hr]", true, 1, false, 0, 0, 0.5};
  if (key == QLatin1String("TMPFTB"))
    return {"Reduction factor of AMAX as a function of average daytemperature", "Average daytemperature [C]",
            "Reduction factor of AMAX [-]", false, 1.01, true, 0, 0.1, 4};
  if (key == QLatin1String("TMNFTB"))
    return {"Reduction factor of AMAX as a function of minimum temperature", "Minimum temperature [C]",
            "Reduction factor of AMAX [-]", false, 1.0, true, 0, 0.1, 0};
  if (key == QLatin1String("RFSETB"))
    return {"Reduction factor for senescence as a function of daynumber", day, "Reduction factor for senescence [-] ",
            true, 0.1, false, 0, 0.1, 0.5};
  if (key == QLatin1String("FRTB"))
    return {"Fraction of total dry matter increase partitioned to the roots as a function of daynumber", day,
            "Fract. of total dry matter increase partitioned to the roots [-]", false, 1.0, false, 0, 0.1, 0.5};
  if (key == QLatin1String("FLTB"))
    return {"Fraction of above ground dry matter increase partitioned to the leaves as a function of daynumber", day,
            "Fract. of above ground dry matter increase partitioned to the leaves [-]", false, 1.0, false, 0, 0.1,
            0.5};
  if (key == QLatin1String("FSTB"))
    return {"Fraction of above ground dry matter increase partitioned to the stems as a function of daynumber", day,
            "Fract. of above ground dry matter increase partitioned to the stems [-]", false, 1.0, false, 0, 0.1,
            0.5};
  if (key == QLatin1String("RDRRTB"))
    return {"Relative death rate of roots as a function of daynumber", day, "Relative death rate of roots [kg/kg/d]",
            true, 0.01, true, 0, 0.01, 0.5};
  if (key == QLatin1String("RDRSTB"))
    return {"Relative death rate of stems as a function of daynumber", day, "Relative death rate of stems [kg/kg/d]",
            true, 0.01, true, 0, 0.01, 0.5};
  return {"Root distribution coefficient as a function of relative rooting depth", "Relative rooting depth [-]",
          "Relative root density [-]", true, 0.1, false, 0, 0.1, 0.1};
}

}  // namespace vadogui
