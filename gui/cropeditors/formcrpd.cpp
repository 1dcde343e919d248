/*
 * Lays out the seven pages of the detailed crop model's parameters and carries them to and from
 * the CRP file, the range check and the graphs. Edits and tables are registered with the base
 * class under their file key, and the other methods reach them by that key. Reading and writing
 * take the keys in the same order, which is that of the file; the range check goes page by page
 * instead. Two switches steer the rest: IDSL decides whether the day length values are needed, and
 * the choice between crop factor and crop height sets the heading, limits and graph of one table.
 */
#include "cropeditors/formcrpd.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/stringgrid.h"
#include "shell/vadutil.h"

namespace vadogui {

namespace {

// Members that are not set here keep what a default-constructed EditorKind holds.
EditorKind crpdKind() {
  EditorKind k;
  k.kind = QStringLiteral("Crop parameters (detailed model)");
  k.openFilter = QStringLiteral("CRP files (*.CRP)|*.CRP");
  k.saveFilter = QStringLiteral("CRP files (*.CRP) |*.CRP");
  k.defaultExtension = QStringLiteral("CRP");
  k.missingFileText = QStringLiteral("File does not exist");
  k.backupExtension = QStringLiteral(".~CR");
  k.helpFile = QStringLiteral("CRPD.RTF");
  k.readerPrefix = QStringLiteral("ReadCRPfile - ");
  k.contentsLine = QStringLiteral("* Contents: VADO 2.0 - Data for detailed crop model");
  k.starRule = 95;
  k.notebookName = QStringLiteral("TabbedNotebook1");
  k.helpMemoName = QStringLiteral("helpmemo");
  return k;
}

// Column heading shared by the tables that run over the development stage.
const QString DVS = QStringLiteral("DVS");
// The first range belongs to the development stage, the second to the value. Tables whose values
// go beyond 1, such as AMAXTB with 0..100, pass a hint of their own.
const QString DVSHint = QStringLiteral("0.0..2.0, 0.0..1.0");

// An illustration of the parameters beside the tables.
QLabel* image(const QString& name, const QString& text) {
  // Created without a parent; the layout it is added to hands it to the widget of the page. The
  // word wrap set below lets the text fold to the width of its column.
  auto* l = new QLabel(text);
  l->setObjectName(name);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// The order of the addPage calls fixes the page numbers used by checkRanges, where showPage(0) is
// Page 1. A key given to addEdit or addTable here must be spelled the same in ReadCRPfile,
// WriteCRPfile and checkRanges, and for a table in graphSetup as well.
TfrmCRPD::TfrmCRPD(QWidget* parent)
    : CropEditor(crpdKind(), QStringLiteral("Crop parameters (detailed crop model)"),
                 QStringLiteral("Crop parameters(detailed crop model)"), true, false, parent) {
  setObjectName(QStringLiteral("frmCRPD"));

  // Page 1: phenology.
  QBoxLayout* page = addPage(QStringLiteral("Page 1"));
  // The column takes the groups of edits, while the table is added to the page itself and so
  // stands beside the column.
  QBoxLayout* column = addColumn(page);
  QGridLayout* g = addGroup(column, QStringLiteral("Phenology"));
  IDSLComboBox = new QComboBox;
  IDSLComboBox->setObjectName(QStringLiteral("IDSLComboBox"));
  // The position of an item is the value of IDSL in the file: 0 for temperature, 1 for daylength,
  // 2 for both. Reordering the items would change the meaning of existing files.
  IDSLComboBox->addItems({QStringLiteral("temperature"), QStringLiteral("daylength"), QStringLiteral("both")});
  g->addWidget(IDSLComboBox, 0, 0, 1, 2);
  // activated is emitted when the user picks an item, not when code sets the index. That is why
  // setDefaults and ReadCRPfile call IDSLComboBoxChange themselves.
  connect(IDSLComboBox, &QComboBox::activated, this, &TfrmCRPD::IDSLComboBoxChange);
  // The range appears as the text of the hint and again as numbers for the check. A changed range
  // has to be changed in both, and in the explanation that WriteCRPfile puts into the file.
  addEdit(g, "DLO", "Optimum daylength for development [h]", "0.0..24.0", 0, 24, 2);
  addEdit(g, "DLC", "Critical daylength (lower threshold) [h]", "0.0..24.0", 0, 24, 2);
  addEdit(g, "TSUMEA", "Temperature sum from emergence to anthesis [C]", "0.0..10000.0", 0, 10000, 2);
  addEdit(g, "TSUMAM", "Temperature sum from anthesis to maturity [C]", "0.0..10000.0", 0, 10000, 2);
  addEdit(g, "DVSEND", "Development stage at harvest", "0.0..2.2", 0, 2, 2);
  // The table takes up to 15 records, the same number that the comment lines in WriteCRPfile
  // announce to someone who edits the file by hand.
  addTable(page, "DTSMTB", "DTSM", "Average Daily Temperature  - Daily incr. in Temperature SuM",
           {"ADT [C]", "DTSM [C]"}, "0.0..100.0,0.0..100.0", 15, 2, 2, "DTSMClearBtn", "DTSMShowBtn");
  column->addWidget(image("Image1", "Development stage: 0 at emergence, 1 at anthesis, 2 at maturity."));
  column->addStretch();
  // The notes box already exists in the base class; adding it to this layout moves it to the first
  // page.
  page->addWidget(CommentsGroupBox);

  // Page 2: initial values, crop factor or height, green area.
  page = addPage(QStringLiteral("Page 2"));
  column = addColumn(page);
  g = addGroup(column, QStringLiteral("Initial"));
  addEdit(g, "TDWI", "Initial total crop dry weight [kg/ha]", "0.0..10000.0", 0, 10000, 3);
  addEdit(g, "LAIEM", "Leaf area index at emergence [m2/m2]", "0.0..10.0", 0, 12, 4);
  addEdit(g, "RGRLAI", "Maximum relative increase in LAI [m2/m2/d]", "0.0..1.0", 0, 1, 5);
  // The returned reference is needed because this table gets two radio buttons on top of what
  // addTable builds.
  CropTable& cf = addTable(page, "CFTB", "CF", "DVS [-] -- Crop factor or crop height ", {DVS, "CF"},
                           "0.0..2.0, 0.0..1000.0", 15, 2, 2, "CFClearBtn", "CFShowBtn");
  // Relies on addTable making the grid a direct child of its group box. With another widget in
  // between, the cast would give null and the next line would fail.
  CFGroupBox = qobject_cast<QGroupBox*>(cf.grid->parentWidget());
  CFGroupBox->setObjectName(QStringLiteral("CFGroupBox"));
  // The two buttons share a parent, so Qt treats them as exclusive: checking one unchecks the
  // other. Neither is checked until setCropFactor is called.
  rdbtnCF = new QRadioButton(QStringLiteral("Crop Factor[-]"), CFGroupBox);
  rdbtnCF->setObjectName(QStringLiteral("rdbtnCF"));
  rdbtnCH = new QRadioButton(QStringLiteral("Crop Height [cm]"), CFGroupBox);
  rdbtnCH->setObjectName(QStringLiteral("rdbtnCH"));
  auto* cfLayout = qobject_cast<QVBoxLayout*>(CFGroupBox->layout());
  // Both are inserted at position 0, so the one inserted last ends up on top: crop factor first,
  // crop height below it, then the table.
  cfLayout->insertWidget(0, rdbtnCH);
  cfLayout->insertWidget(0, rdbtnCF);
  connect(rdbtnCF, &QRadioButton::clicked, this, &TfrmCRPD::rdbtnCFClick);
  connect(rdbtnCH, &QRadioButton::clicked, this, &TfrmCRPD::rdbtnCHClick);
  g = addGroup(column, QStringLiteral("Green area"));
  addEdit(g, "SPA", "Specific pod area [ha/kg]", "0.0..1.0", 0, 1, 4);
  addEdit(g, "SSA", "Specific stem area [ha/kg]", "0.0..1.0", 0, 1, 4);
  addEdit(g, "SPAN", "Life span of leaves under optimum conditions [d]", "0.0..366.0", 0, 366, 2);
  addEdit(g, "TBASE", "Lower threshold temperature for ageing of leaves [C]", "-10.0..30.0", -10, 30, 2);
  addTable(page, "SLATB", "SLA", "DVS [-] -- Specific Leaf Area [ha/kg]", {DVS, "SLA"}, DVSHint, 15, 2, 4,
           "SLAClearBtn", "SLAShowBtn");

  // Page 3: assimilation.
  page = addColumn(addPage(QStringLiteral("Page 3")));
  g = addGroup(page, QStringLiteral("Assimilation "));
  // The row is added after the group, so the three tables stand side by side below the edits.
  QBoxLayout* row = addRow(page);
  addEdit(g, "KDIF", "Extinction coefficient for diffuse visible light:", "0.0..2.0", 0, 2, 2);
  addEdit(g, "KDIR", "Extinction coefficient for direct  visible light:", "0.0..2.0", 0, 2, 2);
  addEdit(g, "EFF", "Light use efficiency single leaf [kg/ha/hr/(Jm2s)]:", "0.0..10.0", 0, 10, 2);
  addTable(row, "AMAXTB", "AMAX", "DVS [-] -- AMAX [kg/ha/hr]", {DVS, "AMAX"}, "0.0..2.0, 0.0..100.0", 15, 2, 3,
           "AMAXClearBtn", "AMAXShowBtn");
  addTable(row, "TMPFTB", "TMPF", "Average Day Temp. [C] -- Reduction factor of AMAX [-]", {"ADT", "TMPF"},
           "-10.0..50.0, 0.0..1.0", 15, 2, 3, "TMPFClearBtn", "TMPFShowBtn");
  addTable(row, "TMNFTB", "TMNF", "Minimum Temp. [C] -- Reduction factor of AMAX [-]", {"MDT", "TMNF"},
           "-10.0..50.0, 0.0..1.0", 15, 2, 3, "TMNFClearBtn", "TMNFShowBtn");

  // Page 4: respiration and conversion.
  page = addPage(QStringLiteral("Page 4"));
  column = addColumn(page);
  g = addGroup(column, QStringLiteral("Maintenance respiration"));
  addEdit(g, "Q10", "Relative increase in respiration rate with temperature [/10C]", "", 0, 5, 4);
  // The four rates get a frame of their own inside the respiration group. Their edits are
  // registered by key like the others, so the nesting does not matter to the methods that read,
  // write or check them.
  auto* rates = new QGroupBox(QStringLiteral("Relative maintenance respiration rate [kgCH2O/kg/d] of......"));
  auto* ratesLayout = new QGridLayout(rates);
  // rowCount is the first free row of the grid, below Q10, and the frame spans both the label and
  // the edit column.
  g->addWidget(rates, g->rowCount(), 0, 1, 2);
  addEdit(ratesLayout, "RML", "...leaves", "0.0..1.0", 0, 1, 4);
  addEdit(ratesLayout, "RMO", "...storage organs", "0.0..1.0", 0, 1, 4);
  addEdit(ratesLayout, "RMR", "...roots", "0.0..1.0", 0, 1, 4);
  addEdit(ratesLayout, "RMS", "...stems", "0.0..1.0", 0, 1, 4);
  addTable(page, "RFSETB", "RFSE", "DVS [-] -- Reduction Factor for SEnescence [-]", {DVS, "RFSE"}, DVSHint, 15, 2,
           2, "RFSEClearBtn", "RFSEShowBtn");
  // Goes into the column begun above, below the respiration group, although the table beside them
  // has been added in the meantime.
  g = addGroup(column, QStringLiteral("Conversion of assimilates into biomass"));
  addEdit(g, "CVL", "Efficiency of conversion into leaves [kg/kg]", "0.0..1.0", 0, 1, 4);
  addEdit(g, "CVO", "idem into storage organ dry matter [kg/kg]", "0.0..1.0", 0, 1, 4);
  addEdit(g, "CVR", "Efficiency of conversion into root dry matter [kg/kg]", "0.0..1.0", 0, 1, 4);
  addEdit(g, "CVS", "idem into stem dry matter [kg/kg]", "0.0..1.0", 0, 1, 4);

  // Page 5: partitioning.
  page = addColumn(addPage(QStringLiteral("Page 5")));
  // The shared title is completed by those of the three tables, "...Leaves", "...Stems" and
  // "...storage Organs", so these tables have to stay inside this box.
  auto* above = new QGroupBox(QStringLiteral(
      "Fraction of total above ground dry matter increase [-] partitioned to the ... as a function of DeVelopment "
      "Stage [-]"));
  auto* aboveLayout = new QHBoxLayout(above);
  page->addWidget(above);
  addTable(aboveLayout, "FLTB", "FL", "...Leaves", {DVS, "FL"}, DVSHint, 15, 2, 2, "FLClearBtn", "FLShowBtn");
  addTable(aboveLayout, "FSTB", "FS", "...Stems", {DVS, "FS"}, DVSHint, 15, 2, 2, "FSClearBtn", "FSShowBtn");
  addTable(aboveLayout, "FOTB", "FO", "...storage Organs", {DVS, "FO"}, DVSHint, 15, 2, 2, "FOClearBtn",
           "FOShowBtn");
  table("FLTB").clearBtn->setToolTip(QStringLiteral("Clear Table"));
  table("FSTB").clearBtn->setToolTip(QStringLiteral("Clear Table"));
  CropTable& fr = addTable(page, "FRTB", "FR",
                           "Fraction of total dry matter increase [-] partitioned to the Roots as a function of "
                           "DeVelopment Stage [-]",
                           {DVS, "FR"}, DVSHint, 15, 2, 2, "FRClearBtn", "FRShowBtn");
  // The illustrations stand beside the roots' table, so that the page keeps
  // the height of two tables.
  auto* frLayout = qobject_cast<QVBoxLayout*>(fr.grid->parentWidget()->layout());
  auto* frRow = new QHBoxLayout;
  // Inserted at position 0, so the row stands above the two buttons of the table.
  frLayout->insertLayout(0, frRow);
  // Adding the grid to the new row takes it out of the vertical layout where addTable had put it.
  // Its parent is still the group box.
  frRow->addWidget(fr.grid);
  auto* images = new QVBoxLayout;
  frRow->addLayout(images, 1);
  images->addWidget(image("Image2", "FR: share of the roots in the total increase."));
  images->addWidget(image("Image3", "FL: share of the leaves in the increase above ground."));
  images->addWidget(image("Image4", "FS: share of the stems in the increase above ground."));
  images->addWidget(image("Image5", "FO: share of the storage organs in the increase above ground."));
  images->addStretch();

  // Page 6: death rates and rooting.
  page = addColumn(addPage(QStringLiteral("Page 6")));
  row = addRow(page);
  g = addGroup(row, QStringLiteral("Death Rates"));
  addEdit(g, "PERDL", "Maximum relative death rate of leaves due to water stress [/d]:", "0.0..3.0", 0, 3, 3);
  addTable(row, "RDRRTB", "RDRR", "DVS [-] -- Relative Death Rate of Roots [kg/kg/d]", {DVS, "RDRR"}, DVSHint, 15,
           4, 4, "RDRRClearBtn", "RDRRShowBtn");
  addTable(row, "RDRSTB", "RDRS", "DVS [-] --  Relative Death Rate of Stems [kg/kg/d]", {DVS, "RDRS"}, DVSHint, 15,
           4, 4, "RDRSClearBtn", "RDRSShowBtn");
  row = addRow(page);
  g = addGroup(row, QStringLiteral("Rooting"));
  addEdit(g, "RDI", "Initial rooting depth [cm]:", "0.0..1000.0", 0, 1000, 2);
  addEdit(g, "RRI", "Maximum daily increase in rooting depth [cm/d]:", "0.0..100.0", 0, 100, 2);
  addEdit(g, "RDC", "Maximum rooting depth of crop/cultivar [cm]", "0.0..1000.0", 0, 1000, 2);
  // Not to be confused with the edit RDC above, which holds the maximum rooting depth: this table
  // has the key RDCTB and uses RDC only as its name. It takes 11 records, not 15.
  addTable(row, "RDCTB", "RDC", "Root distribution", {"Rdepth", "Rdens"}, "0.0..1.0, 0.0..1.0", 11, 2, 2,
           "RDCClearBtn", "RDCShowBtn");

  // Page 7: water and salt stress.
  page = addPage(QStringLiteral("Page 7"));
  // The edits for water stress, salt stress and interception come from the base class. They are
  // read with readStressKeys and checked with checkStressEdits, but written key by key in
  // WriteCRPfile.
  addStressEdits(addGroup(page, QStringLiteral("Water and salt stress response function")), true,
                 QStringLiteral("-1000.0..100.0"));

  // Must stay last, when all pages, edits and tables have been registered.
  finishCreate();
}

// ---------------------------------------------------------------- switches

void TfrmCRPD::IDSLComboBoxChange() {
  // Without a valid choice the index is -1, and the two edits keep the state they had before.
  const int idsl = IDSLComboBox->currentIndex();
  if (idsl < 0) return;
  // The temperature sums stay enabled under every switch: the model divides
  // the development before anthesis by TSUMEA with day length alone too.
  const bool daylength = idsl >= 1;
  // Disabling leaves the text in place, so the values are back when the user returns to a switch
  // that needs them. Label and edit are changed together so that both look inactive.
  for (const char* key : {"DLO", "DLC"}) {
    edit(key).edit->setEnabled(daylength);
    edit(key).label->setEnabled(daylength);
  }
}

// The one place where the choice is made: the click handlers, setDefaults and ReadCRPfile all come
// through here, so buttons and heading cannot disagree. The rows are left as typed; nothing here
// converts a factor into a height, although the limits change from 0.5..1.5 to 0..1000.
void TfrmCRPD::setCropFactor(bool cropFactor) {
  // Qt ignores an attempt to uncheck the checked button of an exclusive pair. The call that passes
  // true does the work, and so the order of the two does not matter.
  rdbtnCF->setChecked(cropFactor);
  rdbtnCH->setChecked(!cropFactor);
  setYHeading("CFTB", cropFactor ? QStringLiteral("CF") : QStringLiteral("CH"));
}

void TfrmCRPD::rdbtnCFClick() { setCropFactor(true); }
void TfrmCRPD::rdbtnCHClick() { setCropFactor(false); }

// ---------------------------------------------------------------- New

void TfrmCRPD::setDefaults() {
  // Setting the index does not emit activated, so the handler is called next to disable the day
  // length edits for the choice "temperature".
  IDSLComboBox->setCurrentIndex(0);
  IDSLComboBoxChange();
  // Runs over the registered edits and tables instead of a list of names, so a parameter added in
  // the constructor is cleared without a change here.
  for (CropEdit& e : edits_) e.edit->clear();
  setCropFactor(true);
  for (auto& t : tables_) ClearTable(t->key);
}

// ---------------------------------------------------------------- reading

void TfrmCRPD::readKeys(TextFile& f) { ReadCRPfile(f); }

// Takes the keys in the order in which WriteCRPfile writes them. A parameter added to one of the
// two belongs at the same place in the other.
void TfrmCRPD::ReadCRPfile(TextFile& f) {
  // The start value stands for crop factor. After reading, 1 means crop factor and any other
  // number crop height.
  int swcf = 1;
  RSINTRI(f, QStringLiteral("SWCF"), swcf);
  setCropFactor(swcf == 1);
  readTable(f, "CFTB");
  int idsl = -1;
  RSINTRI(f, QStringLiteral("IDSL"), idsl);
  // A number outside 0..2 leaves the box without a choice: IDSL = 2 selects "both", while IDSL = 5
  // selects nothing.
  IDSLComboBox->setCurrentIndex(idsl >= 0 && idsl <= 2 ? idsl : -1);
  IDSLComboBoxChange();
  // Day length values are asked for only when the switch needs them. With IDSL = 0 they may be
  // missing from the file without causing a failure.
  if (idsl > 0) {
    readEdit(f, "DLO");
    readEdit(f, "DLC");
  }
  // WriteCRPfile writes DLO and DLC under every switch, so with IDSL = 0 their lines have not been
  // read and lie ahead of TSUMEA. The jump passes over them.
  JMPLBL(f, QStringLiteral("TSUMEA"));
  readEdit(f, "TSUMEA");
  readEdit(f, "TSUMAM");
  JMPLBL(f, QStringLiteral("DTSMTB"));
  readTable(f, "DTSMTB");
  // These keys follow each other in the file although they belong to different pages: DVSEND
  // stands on Page 1, the other three on Page 2.
  for (const char* key : {"DVSEND", "TDWI", "LAIEM", "RGRLAI"}) readEdit(f, key);
  readTable(f, "SLATB");
  for (const char* key : {"SPA", "SSA", "SPAN", "TBASE", "KDIF", "KDIR", "EFF"}) readEdit(f, key);
  for (const char* key : {"AMAXTB", "TMPFTB", "TMNFTB"}) readTable(f, key);
  for (const char* key : {"CVL", "CVO", "CVR", "CVS", "Q10", "RML", "RMO", "RMR", "RMS"}) readEdit(f, key);
  for (const char* key : {"RFSETB", "FRTB", "FLTB", "FSTB", "FOTB"}) readTable(f, key);
  readEdit(f, "PERDL");
  readTable(f, "RDRRTB");
  readTable(f, "RDRSTB");
  // Stands between the death rates and the root distribution because sections 10 to 12 of the file
  // lie there.
  readStressKeys(f);
  readTable(f, "RDCTB");
  for (const char* key : {"RDI", "RRI", "RDC"}) readEdit(f, key);
}

// ---------------------------------------------------------------- writing

void TfrmCRPD::writeFile(KeyFileWriter& w) { WriteCRPfile(w); }

// Each section opens with its title and explains its values in comment lines, so the file can be
// read and edited without the form. The limits in these lines are plain text and do not follow
// changes made in the constructor or in checkRanges.
void TfrmCRPD::WriteCRPfile(KeyFileWriter& w) {
  w.header();
  w.notes(ComMemo);

  writeSection(w, "* Section 1: Crop factor or crop height");
  writeLines(w, {"*"});
  // ReadCRPfile turns the number back into the choice by testing for 1. The buttons are exclusive,
  // so asking one of them is enough.
  w.line(QStringLiteral("  SWCF = ") + (rdbtnCF->isChecked() ? "1" : "2") +
         " ! choice between crop factor [=1] or crop height [=2]");
  writeLines(w, {"*", "* If SWCF = 1, list crop factor [0.5..1.5, R],   as function of dev. stage [0..2 -,R]:",
         "* If SWCF = 2, list crop height [0..1000 cm, R], as function of dev. stage [0..2 -,R]:", "*",
         "*        DVS   CF or CH   (maximum 15 records)"});
  writeTable(w, "  CFTB =", "CFTB", 9, "* End of Table");
  w.rule();

  writeSection(w, "* Section 2 : Crop development");
  writeLines(w, {"*"});
  // The index is the switch itself; the three lines below it explain the items in the order of
  // IDSLComboBox.
  w.line(QStringLiteral("  IDSL   = ") + padLeft(QString::number(IDSLComboBox->currentIndex()), 8) + " ! Switch:");
  writeLines(w, {"*                     0 = Crop development before anthesis depends on temperature only",
         "*                     1 = Crop development before anthesis depends on daylength",
         "*                     2 = Crop development before anthesis depends on temperature and daylength", "*",
         "* If IDSL = 1 or 2, specify:"});
  // Written even when the switch is 0 and the edit is disabled, so the file has the same lines
  // under every switch.
  writeLine(w, "  DLO    = ", "DLO", " ! Optimum daylength for crop development [0..24 h, R]");
  writeLine(w, "  DLC    = ", "DLC", " ! Minimum daylength, [0..24 h, R]");
  writeLines(w, {"*", "* If IDSL = 0 or 2 specify:"});
  // Both temperature sums are written whatever IDSL is, and ReadCRPfile asks for both without a
  // condition.
  writeLine(w, "  TSUMEA = ", "TSUMEA", " ! Temperature sum from emergence to anthesis, [0..10000 C, R]");
  writeLine(w, "  TSUMAM = ", "TSUMAM", " ! Temperature sum from anthesis to maturity  [0..10000 C, R]");
  writeLines(w, {"*", "* List increase in temperature sum [0..60 C, R] as function of daily average temp. [0..100 C, R]",
         "*         TAV  DTSM    (maximum 15 records)"});
  writeTable(w, "  DTSMTB =", "DTSMTB", 11, "* End of Table");
  writeLines(w, {"*"});
  writeLine(w, "  DVSEND =  ", "DVSEND", " ! development stage at harvest [-]");
  w.rule();

  writeSection(w, "* Section 3: Initial values");
  writeLines(w, {"*"});
  writeLine(w, "  TDWI   =", "TDWI", " ! Initial total crop dry weight [0..10000 kg/ha, R]");
  writeLine(w, "  LAIEM  =", "LAIEM", " ! Leaf area index at emergence [0..10 m2/m2, R]");
  writeLine(w, "  RGRLAI =", "RGRLAI", " ! Maximum relative increase in LAI [0..1 m2/m2/d, R]");
  w.rule();

  writeSection(w, "* Section 4: Green surface area");
  writeLines(w, {"*", "* List specific leaf area [0..1 ha/kg, R] as function of devel. stage [0..2, R]",
         "*         DVS  SLA    (maximum 15 records)"});
  writeTable(w, "  SLATB =", "SLATB", 10, "* End of Table ");
  writeLines(w, {"*"});
  writeLine(w, "  SPA    =", "SPA", " ! Specific pod area  [0..1 ha/kg, R]");
  writeLine(w, "  SSA    =", "SSA", " ! Specific stem area [0..1 ha/kg, R]");
  writeLine(w, "  SPAN   =", "SPAN", " ! Life span under leaves under optimum conditions, [0..366 d, R]");
  writeLine(w, "  TBASE  =", "TBASE", " ! Lower threshold temperature for ageing of leaves ,[-10..30 C, R]");
  w.rule();

  writeSection(w, "* Section 5: Assimilation");
  writeLines(w, {"*"});
  writeLine(w, "  KDIF   =", "KDIF", " ! Extinction coefficient for diffuse visible light, [0..2 -, R]");
  writeLine(w, "  KDIR   =", "KDIR", " ! Extinction coefficient for direct visible light, [0..2 -, R]");
  writeLine(w, "  EFF    =", "EFF", " ! Light use efficiency for real leaf [0..10 kg/ha/hr/(Jm2s), R]");
  writeLines(w, {"*", "* List max CO2 assimilation rate [0..100 kg/ha/hr, R] as function of development stage [0..2 -, R]",
         "*          DVS    AMAX   (maximum 15 records)"});
  writeTable(w, "  AMAXTB =", "AMAXTB", 10, "* End of table ");
  writeLines(w, {"*", "* List reduction factor of AMAX [-, R] as function of average day temp. [-10..50 C, R]",
         "*          TAVD   TMPF  (maximum 15 records)"});
  writeTable(w, "  TMPFTB =", "TMPFTB", 10, "* End of table ");
  writeLines(w, {"*", "* List reduction factor of AMAX [-, R] as function of minimum day temp. [-10..50 C, R]",
         "*          TMNR    TMNF  (maximum 15 records)"});
  writeTable(w, "  TMNFTB = ", "TMNFTB", 10, "* End of table ");
  w.rule();

  writeSection(w, "* Section 6: Conversion of assimilates into biomass");
  writeLines(w, {"*"});
  // Here the key alone is passed, whereas writeLine above also gets the text before and after the
  // value.
  for (const char* key : {"CVL", "CVO", "CVR", "CVS"}) writeKeyLine(w, key);
  w.rule();

  writeSection(w, "* Section 7: Maintenance respiration");
  writeLines(w, {"*"});
  for (const char* key : {"Q10", "RML", "RMO", "RMR", "RMS"}) writeKeyLine(w, key);
  writeLines(w, {"*", "* List reduction factor of senescence [-, R] as function of dev. stage [0..2 -, R]",
         "*          DVS    RFSE  (maximum 15 records)"});
  writeTable(w, "  RFSETB = ", "RFSETB", 10, "* End of table ");
  w.rule();

  writeSection(w, "* Section 8: Partitioning");
  writeLines(w, {"*", "* List fraction of total dry matter increase partitioned to the roots [kg/kg, R]",
         "* as function of development stage [0..2 -, R]", "*          DVS     FR    (maximum 15 records)"});
  writeTable(w, "  FRTB = ", "FRTB", 10, "* End of table ");
  writeLines(w, {"*", "* List fraction of total above ground dry matter incr. part. to the leaves [kg/kg, R]",
         "* as function of development stage [0..2 -, R]", "*          DVS     FL   (maximum 15 records)"});
  writeTable(w, "  FLTB = ", "FLTB", 10, "* End of table ");
  writeLines(w, {"*", "* List fraction of total above ground dry matter incr. part. to the stems [kg/kg, R]",
         "* as function of development stage [0..2 -, R]", "*          DVS    FS   (maximum 15 records)"});
  writeTable(w, "  FSTB = ", "FSTB", 10, "* End of table ");
  writeLines(w, {"*", "* List fraction of total above ground dry matter incr. part. to the st. organs [kg/kg, R]",
         "* as function of development stage [0..2 -, R]", "*          DVS    FO    (maximum 15 records)"});
  writeTable(w, "  FOTB = ", "FOTB", 10, "* End of table");
  w.rule();

  writeSection(w, "* Section 9: Death rates");
  writeLines(w, {"*"});
  writeKeyLine(w, "PERDL");
  writeLines(w, {"*", "* List relative death rates of roots [kg/kg/d] as function of dev. stage [0..2 -, R]",
         "*          DVS    RDRR    (maximum 15 records)"});
  writeTable(w, "  RDRRTB = ", "RDRRTB", 10, "* End of table");
  writeLines(w, {"*", "* List relative death rates of stems [kg/kg/d] as function of dev. stage [0..2 -, R]",
         "*          DVS     RDRS    (maximum 15 records)"});
  writeTable(w, "  RDRSTB = ", "RDRSTB", 10, "* End of table");
  w.rule();

  writeSection(w, "* Section 10: Crop water use");
  writeLines(w, {"*"});
  // None of these keys has an addEdit call in this class; the edits belong to the stress group of
  // the last page. Their order is that of the sections and has to suit readStressKeys.
  for (const char* key : {"HLIM1", "HLIM2U", "HLIM2L", "HLIM3H", "HLIM3L", "HLIM4", "RSC", "ADCRH", "ADCRL"})
    writeKeyLine(w, key);
  w.rule();

  writeSection(w, "* Section 11: Salt stress");
  writeLines(w, {"*"});
  writeKeyLine(w, "ECMAX");
  writeKeyLine(w, "ECSLOP");
  w.rule();

  writeSection(w, "* Section 12: Interception");
  writeLines(w, {"*"});
  writeKeyLine(w, "COFAB");
  w.rule();

  writeSection(w, "* Section 13: Root density distribution and root growth");
  writeLines(w, {"*", "* List relative root density [0..1 -, R], as function of rel. rooting depth [0..1 -, R]:",
         "*          RD     RDC   (maximum 11 records)"});
  writeTable(w, "  RDCTB = ", "RDCTB", 10, "* End of table");
  writeLines(w, {"*"});
  // Written after the table, as ReadCRPfile expects it. Here RDC is the rooting depth of the edit,
  // not the table RDCTB above.
  for (const char* key : {"RDI", "RRI", "RDC"}) writeKeyLine(w, key);
  writeLines(w, {"*"});
  w.endLine();
}

// ---------------------------------------------------------------- range check

void TfrmCRPD::checkRanges() {
  // Each page is shown before its values are checked, so that the user sees the control that a
  // failure is about. The number is one less than the one in the page's title.
  showPage(0);
  const int idsl = IDSLComboBox->currentIndex();
  // True for the items "daylength" and "both". For "temperature" the two edits are disabled and
  // old text in them must not block the check.
  if (idsl > 0) {
    checkEdit("DLO");
    checkEdit("DLC");
  }
  // Checked under every switch, in line with IDSLComboBoxChange, which leaves the temperature sums
  // enabled.
  checkEdit("TSUMEA");
  checkEdit("TSUMAM");
  checkEdit("DVSEND");
  CheckTableRange("DTSMTB", 0, 60, 0, 100);

  showPage(1);
  for (const char* key : {"TDWI", "LAIEM", "RGRLAI"}) checkEdit(key);
  // The first pair of limits is for the development stage, the second for the value. A value of 80
  // is thus refused as a crop factor but accepted as a height in cm.
  if (rdbtnCF->isChecked())
    CheckTableRange("CFTB", 0, 2, 0.5, 1.5);
  else
    CheckTableRange("CFTB", 0, 2, 0, 1000);
  for (const char* key : {"SPA", "SSA", "SPAN", "TBASE"}) checkEdit(key);
  CheckTableRange("SLATB", 0, 2, 0, 1);

  showPage(2);
  for (const char* key : {"KDIF", "KDIR", "EFF"}) checkEdit(key);
  CheckTableRange("AMAXTB", 0, 2, 0, 100);
  CheckTableRange("TMPFTB", -10, 50, 0, 1);
  CheckTableRange("TMNFTB", -10, 50, 0, 1);

  showPage(3);
  // Both groups of Page 4 are taken in one loop in the order of the file, so the conversion
  // factors come before Q10 although they stand below it on the page.
  for (const char* key : {"CVL", "CVO", "CVR", "CVS", "Q10", "RML", "RMO", "RMR", "RMS"}) checkEdit(key);
  CheckTableRange("RFSETB", 0, 2, 0, 1);

  showPage(4);
  for (const char* key : {"FRTB", "FLTB", "FSTB", "FOTB"}) CheckTableRange(key, 0, 2, 0, 1);

  showPage(5);
  checkEdit("PERDL");
  CheckTableRange("RDRRTB", 0, 2, 0, 1);
  CheckTableRange("RDRSTB", 0, 2, 0, 1);
  for (const char* key : {"RDI", "RRI", "RDC"}) checkEdit(key);
  CheckTableRange("RDCTB", 0, 1, 0, 1);

  showPage(6);
  // The limits of the last page are held by the base class, which also made its edits.
  checkStressEdits();
}

// ---------------------------------------------------------------- graphs

GraphSetup TfrmCRPD::graphSetup(const QString& key) const {
  // Shared x title of the tables over the development stage. The tables over temperature and the
  // root distribution name their own x axis.
  const QString dvs = QStringLiteral("Development stage [-]");
  // {chart, x, y, yMaxAuto, yTop, yMinAuto, yMin, yIncrement, xIncrement}
  if (key == QLatin1String("CFTB")) {
    // The one table whose graph depends on a button. The axis for factors starts at 0.4, just
    // below the lowest allowed factor of 0.5; the axis for heights starts at 0.
    if (rdbtnCF->isChecked())
      return {"Crop factor as a function of development stage", dvs, "Crop factor [-] ", true, 0.1, false, 0.4, 0.1,
              0.5};
    return {"Crop height as a function of development stage", dvs, "Crop height [cm] ", true, 10, false, 0, 0, 0.5};
  }
  if (key == QLatin1String("DTSMTB"))
    return {"Daily increase in temperature sum as a function of 24h average temperature",
            "24h average temperature [C]", "daily increase in temperature sum [C]", true, 1, true, 0, 0, 2};
  if (key == QLatin1String("SLATB"))
    return {"Specific leaf area as a function of development stage", dvs, "Specific leaf area [ha/kg]", true, 0.001,
            false, 0, 0, 0.5};
  if (key == QLatin1String("AMAXTB"))
    return {"Maximum CO2 assimilation rate as a function of development stage", dvs,
            "Maximum CO2 assimilation rate [kg/ha/hr]", true, 1, false, 0, 0, 0.5};
  // A reduction factor cannot exceed 1, so the top of the axis is fixed instead of following the
  // data. At 1.01 it leaves a sliver of room above a curve that runs along 1.
  if (key == QLatin1String("TMPFTB"))
    return {"Reduction factor of AMAX as a function of average daytemperature", "Average daytemperature [C]",
            "Reduction factor of AMAX [-]", false, 1.01, true, 0, 0.1, 4};
  if (key == QLatin1String("TMNFTB"))
    return {"Reduction factor of AMAX as a function of minimum temperature", "Minimum temperature [C]",
            "Reduction factor of AMAX [-]", false, 1.0, true, 0, 0.1, 0};
  if (key == QLatin1String("RFSETB"))
    return {"Reduction factor for senescence as a function of development stage", dvs,
            "Reduction factor for senescence [-] ", true, 0.1, false, 0, 0.1, 0.5};
  // The four partitioning tables share one fixed axis from 0 to 1, so their graphs can be compared
  // by eye.
  if (key == QLatin1String("FRTB"))
    return {"Fraction of total dry matter increase partitioned to the roots as a function of development stage", dvs,
            "Fract. of total dry matter increase partitioned to the roots [-]", false, 1.0, false, 0, 0.1, 0.5};
  if (key == QLatin1String("FLTB"))
    return {"Fraction of above ground dry matter increase partitioned to the leaves as a function of development "
            "stage",
            dvs, "Fract. of above ground dry matter increase partitioned to the leaves [-]", false, 1.0, false, 0, 0.1,
            0.5};
  if (key == QLatin1String("FSTB"))
    return {"Fraction of above ground dry matter increase partitioned to the stems as a function of development "
            "stage",
            dvs, "Fract. of above ground dry matter increase partitioned to the stems [-]", false, 1.0, false, 0, 0.1,
            0.5};
  if (key == QLatin1String("FOTB"))
    return {"Fract. of above ground dry matter increase partitioned to the storage organs as a function of dev. stage",
            dvs, "Fract. of above ground dm increase part. to the storage organs [-]", false, 1.0, false, 0, 0.1, 0.5};
  if (key == QLatin1String("RDRRTB"))
    return {"Relative death rate of roots as a function of development stage", dvs,
            "Relative death rate of roots [kg/kg/d]", true, 0.01, true, 0, 0.01, 0.5};
  if (key == QLatin1String("RDRSTB"))
    return {"Relative death rate of stems as a function of development stage", dvs,
            "Relative death rate of stems [kg/kg/d]", true, 0.01, true, 0, 0.01, 0.5};
  // Reached by RDCTB, the only table of this form without a test of its own above. A table added
  // later needs its own test, or its graph would appear with the titles of the root distribution.
  return {"Root distribution coefficient as a function of relative rooting depth", "Relative rooting depth [-]",
          "Relative root density [-]", true, 0.1, false, 0, 0.1, 0.1};
}

}  // namespace vadogui
