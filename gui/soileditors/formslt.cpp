/*
 * Builds the two-page form for one solute file and carries its values between the widgets and the
 * keys of that file. Four check boxes stand for the optional processes, and each one shows or
 * hides its inputs, decides whether their keys are read and whether they are range checked. Saving
 * writes every section whatever the boxes say, which is why reading has to jump over the keys of a
 * process that is off. A single table of edits and bounds, filled at the end of the constructor,
 * serves registration, clearing and checking alike.
 */
#include "soileditors/formslt.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/widgets.h"
#include "shell/editorform.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "soileditors/keyvalues.h"

namespace vadogui {

namespace {

// Called while the EditorForm base is being built, before any member of TfrmSLT exists, hence a
// free function that touches no widget.
EditorKind sltKind() {
  EditorKind k;
  k.kind = QStringLiteral("Solute transport");
  k.openFilter = QStringLiteral("SLT files (*.SLT)|*.SLT");
  k.saveFilter = QStringLiteral("SLT files (*.SLT) |*.SLT");
  k.defaultExtension = QStringLiteral("SLT");
  k.missingFileText = QStringLiteral(" File does not exist");
  k.backupExtension = QStringLiteral(".~SL");
  k.helpFile = QStringLiteral("SLT.RTF");
  k.readerPrefix = QStringLiteral("ReadSLTfile - ");
  k.contentsLine = QStringLiteral("* Contents: VADO 2.0 - Solute data");
  k.starRule = 95;
  k.notebookName = QStringLiteral("SolutesTabbedNoteBook");
  k.helpMemoName = QStringLiteral("helpmemo");
  return k;
}

// Both grids share one layout: column 0 the number of the row, column 1 the value. Column 1 is the
// one passed to reading, writing and checking.
const QStringList CMLIHeadings = {QStringLiteral("Comptmt #"), QStringLiteral("CMLI")};
const QStringList FDepthHeadings = {QStringLiteral("Layer #"), QStringLiteral("FDepth")};

// Sets no headings; the heading lists above go to ClearGrid, which setDefaults reaches through the
// two clear slots. A QTableWidget keeps headings outside its rows, so dataRows counts data rows
// alone.
QTableWidget* makeGrid(QWidget* parent, const char* name, int dataRows, const QString& hint) {
  auto* g = new QTableWidget(dataRows, 2, parent);
  g->setObjectName(QLatin1String(name));
  g->verticalHeader()->setVisible(false);
  g->setToolTip(hint);
  return g;
}

// Returns two things: the panel as the result and its layout through form, which the caller may
// leave uninitialised. The panel owns the layout, and hiding the panel hides every edit placed in
// it.
QWidget* makePanel(QWidget* parent, const char* name, QFormLayout*& form) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QLatin1String(name));
  form = new QFormLayout(panel);
  return panel;
}

// Writes only the two values that readSwitch tells apart, so a saved box comes back in the same
// state.
QString flag(const QCheckBox* box) { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

// Reads switch label: 1 checks the box, any other value unchecks it.
bool readSwitch(TextFile& f, const QString& label, QCheckBox* box) {
  // Starting from 0 means that a switch left unread turns the process off. The result tells
  // readKeys whether to read the keys of the process or to jump past them. A change of state also
  // raises toggled, so the panel follows without further code.
  int sw = 0;
  RSINTRI(f, label, sw);
  box->setChecked(sw == 1);
  return sw == 1;
}

}  // namespace

TfrmSLT::TfrmSLT(QWidget* parent) : EditorForm(sltKind(), parent) {
  setObjectName(QStringLiteral("frmSLT"));
  RCheckBtn->setToolTip(QStringLiteral("Range check all entered values"));

  // Page "Parameters 1"; the notes stand on it.
  auto* page1 = new QWidget;
  auto* page1Layout = new QGridLayout(page1);
  // Has no parent until addLayout below. The edits are given page1 as their parent, so they can be
  // made before the layout is attached.
  auto* generalForm = new QFormLayout;
  CPREEdit = makeEdit(page1, generalForm, "CPREEdit", QStringLiteral("Solute concentration in precipitation [mg/cm3]"),
                      QStringLiteral("0.0..100.0"));
  LDISEdit =
      makeEdit(page1, generalForm, "LDISEdit", QStringLiteral("Dispersion length [cm]"), QStringLiteral("0.0..100.0"));
  DDIFEdit = makeEdit(page1, generalForm, "DDIFEdit", QStringLiteral("Molecular diffusion coefficient [cm2/day]"),
                      QStringLiteral("0.0..10.0"));
  TSCFEdit = makeEdit(page1, generalForm, "TSCFEdit", QStringLiteral("Relative uptake of solutes of roots [-]"),
                      QStringLiteral("0.0..10.0"));
  page1Layout->addLayout(generalForm, 0, 0);

  auto* cmliGroup = new QGroupBox(QStringLiteral("Initial solute concentration in compartments [mg/cm3]"), page1);
  auto* cmliLayout = new QVBoxLayout(cmliGroup);
  CMLIStringGrid = makeGrid(cmliGroup, "CMLIStringGrid", 60, QStringLiteral("0.0..1000.0"));
  ClearCMLIBtn = makeButton(cmliGroup, "ClearCMLIBtn", QStringLiteral("Clear"));
  cmliLayout->addWidget(CMLIStringGrid, 1);
  cmliLayout->addWidget(ClearCMLIBtn, 0, Qt::AlignLeft);
  // Spans three rows of the right column, beside the general values, the adsorption part and the
  // notes on the left.
  page1Layout->addWidget(cmliGroup, 0, 1, 3, 1);

  auto* adsorption = new QVBoxLayout;
  SWSPCheckBox = makeCheckBox(page1, "SWSPCheckBox", QStringLiteral("consider solute adsorption"));
  // Left unset on purpose; makePanel fills it in before the first makeEdit uses it.
  QFormLayout* adsorptionForm;
  AdsorptionPanel = makePanel(page1, "AdsorptionPanel", adsorptionForm);
  KFEdit = makeEdit(AdsorptionPanel, adsorptionForm, "KFEdit", QStringLiteral("Freundlich coefficient [cm3/mg]"),
                    QStringLiteral("0.0..100.0"));
  FREXPEdit = makeEdit(AdsorptionPanel, adsorptionForm, "FREXPEdit", QStringLiteral("Freundlich exponent [-]"),
                       QStringLiteral("0.0..10.0"));
  CREFEdit = makeEdit(AdsorptionPanel, adsorptionForm, "CREFEdit",
                      QStringLiteral("Ref. solute conc. for adsorption [mg/cm3]"), QStringLiteral("0.0..1000.0"));
  adsorption->addWidget(SWSPCheckBox);
  adsorption->addWidget(AdsorptionPanel);
  adsorption->addStretch();
  page1Layout->addLayout(adsorption, 1, 0);
  // The notes box is not made here but already sits in BottomLayout. It is taken out of that
  // layout before it moves to page1, so that only one layout places it.
  BottomLayout->removeWidget(CommentsGroupBox);
  CommentsGroupBox->setParent(page1);
  page1Layout->addWidget(CommentsGroupBox, 2, 0);
  TabbedNotebook->addTab(page1, QStringLiteral("Parameters 1"));

  // Page "Parameters2".
  auto* page2 = new QWidget;
  auto* page2Layout = new QGridLayout(page2);
  auto* decomposition = new QVBoxLayout;
  SWDCCheckBox = makeCheckBox(page2, "SWDCCheckBox", QStringLiteral("consider solute decomposition"));
  QFormLayout* decompositionForm;
  DecompositionPanel = makePanel(page2, "DecompositionPanel", decompositionForm);
  RTHETAEdit = makeEdit(DecompositionPanel, decompositionForm, "RTHETAEdit",
                        QStringLiteral("Minimum water content for potential decomposition rate [-]"),
                        QStringLiteral("0.0..0.4"));
  BEXPEdit = makeEdit(DecompositionPanel, decompositionForm, "BEXPEdit",
                      QStringLiteral("Exponent in reduction of decomposition due to dryness [-]"),
                      QStringLiteral("0.0..2.0"));
  GAMPAREdit = makeEdit(DecompositionPanel, decompositionForm, "GAMPAREdit",
                        QStringLiteral("Decomposition reduction factor due to temperature [/C]"),
                        QStringLiteral("0.0..0.5"));
  DECPOTEdit = makeEdit(DecompositionPanel, decompositionForm, "DECPOTEdit",
                        QStringLiteral("Potential decomposition rate [/d]"), QStringLiteral("0.0..10.0"));
  // A child of DecompositionPanel, so the layer factors disappear together with the other
  // decomposition inputs when SWDC is off.
  auto* fdepthGroup = new QGroupBox(QStringLiteral("Decomposition reduction factor due to soil layer"), DecompositionPanel);
  auto* fdepthLayout = new QVBoxLayout(fdepthGroup);
  FDEPTHStringGrid = makeGrid(fdepthGroup, "FDEPTHStringGrid", 10, QStringLiteral("0.0..1.0"));
  ClearFDepthBtn = makeButton(fdepthGroup, "ClearFDepthBtn", QStringLiteral("Clear"));
  fdepthLayout->addWidget(FDEPTHStringGrid, 1);
  fdepthLayout->addWidget(ClearFDepthBtn, 0, Qt::AlignLeft);
  // A row with a single widget takes the full width of the form, label column included.
  decompositionForm->addRow(fdepthGroup);
  decomposition->addWidget(SWDCCheckBox);
  decomposition->addWidget(DecompositionPanel);
  decomposition->addStretch();
  page2Layout->addLayout(decomposition, 0, 0, 2, 1);

  auto* breakthrough = new QVBoxLayout;
  SWBRCheckBox = makeCheckBox(page2, "SWBRCheckBox", QStringLiteral("consider solute breakthrough to surface water"));
  // This label and edit belong to page2 and not to BreakThroughPanel, because they show exactly
  // when that panel is hidden. The label is a member so that SWBRCheckBoxClick can hide it along
  // with its edit.
  auto* cdrainRow = new QHBoxLayout;
  CDRAINLBL = new QLabel(QStringLiteral("Solute concentration in aquifer [mg/cm3]"), page2);
  CDRAINLBL->setObjectName(QStringLiteral("CDRAINLBL"));
  CDRAINEDit = new QLineEdit(page2);
  CDRAINEDit->setObjectName(QStringLiteral("CDRAINEDit"));
  CDRAINEDit->setToolTip(QStringLiteral("0.0..100.0"));
  cdrainRow->addWidget(CDRAINLBL);
  cdrainRow->addWidget(CDRAINEDit);
  QFormLayout* breakthroughForm;
  BreakThroughPanel = makePanel(page2, "BreakThroughPanel", breakthroughForm);
  HAQUIFEdit = makeEdit(BreakThroughPanel, breakthroughForm, "HAQUIFEdit",
                        QStringLiteral("Thickness aquifer for solute breakthrough [cm]"), QStringLiteral("0.0..10000.0"));
  POROSEDit = makeEdit(BreakThroughPanel, breakthroughForm, "POROSEDit", QStringLiteral("Porosity of aquifer [-]"),
                       QStringLiteral("0.0..0.6"));
  KFSATEdit = makeEdit(BreakThroughPanel, breakthroughForm, "KFSATEdit",
                       QStringLiteral("Linear adsorption coefficient aquifer [cm3/mg]"), QStringLiteral("0.0..100.0"));
  DECSATEdit = makeEdit(BreakThroughPanel, breakthroughForm, "DECSATEdit",
                        QStringLiteral("Decomposition rate in aquifer [/d]"), QStringLiteral("0.0..10.0"));
  CDRAINIEdit = makeEdit(BreakThroughPanel, breakthroughForm, "CDRAINIEdit",
                         QStringLiteral("Initial solute concentration in aquifer [mg/cm3]"), QStringLiteral("0.0..100.0"));
  breakthrough->addWidget(SWBRCheckBox);
  breakthrough->addLayout(cdrainRow);
  breakthrough->addWidget(BreakThroughPanel);
  breakthrough->addStretch();
  page2Layout->addLayout(breakthrough, 0, 1);

  auto* preferential = new QVBoxLayout;
  SWPREFCheckBox = makeCheckBox(page2, "SWPREFCheckBox", QStringLiteral("consider solute preferential flow"));
  QFormLayout* preferentialForm;
  preferentialPanel = makePanel(page2, "preferentialPanel", preferentialForm);
  KMOBILEdit = makeEdit(preferentialPanel, preferentialForm, "KMOBILEdit",
                        QStringLiteral("Exchange rate between mobile-immobile parts [/d]"), QStringLiteral("0.0..100.0"));
  preferential->addWidget(SWPREFCheckBox);
  preferential->addWidget(preferentialPanel);
  preferential->addStretch();
  page2Layout->addLayout(preferential, 1, 1);
  TabbedNotebook->addTab(page2, QStringLiteral("Parameters2"));

  // toggled is raised by a click and by setChecked alike, so boxes set from a file update their
  // panels too. It is raised only when the state really changes, which is why setDefaults also
  // calls the slots directly.
  connect(SWSPCheckBox, &QCheckBox::toggled, this, &TfrmSLT::SWSPCheckBoxClick);
  connect(SWDCCheckBox, &QCheckBox::toggled, this, &TfrmSLT::SWDCCheckBoxClick);
  connect(SWBRCheckBox, &QCheckBox::toggled, this, &TfrmSLT::SWBRCheckBoxClick);
  connect(SWPREFCheckBox, &QCheckBox::toggled, this, &TfrmSLT::SWPREFCheckBoxClick);
  connect(ClearCMLIBtn, &QPushButton::clicked, this, &TfrmSLT::ClearCMLIBtnClick);
  connect(ClearFDepthBtn, &QPushButton::clicked, this, &TfrmSLT::ClearFDepthBtnClick);

  // Holds all 18 edits of the form and must be filled after they are created, as it stores their
  // pointers. An edit missing here would be neither registered below, nor cleared by setDefaults,
  // nor checked by checkEdits. The tooltips above state the same bounds as plain text and have to
  // be changed along with them.
  ranges_ = {{CPREEdit, 0, 100},   {LDISEdit, 0, 100},   {DDIFEdit, 0, 10},      {TSCFEdit, 0, 10},
             {KFEdit, 0, 100},     {FREXPEdit, 0, 10},   {CREFEdit, 0, 1000},    {DECPOTEdit, 0, 10},
             {GAMPAREdit, 0, 0.5}, {RTHETAEdit, 0, 0.4}, {BEXPEdit, 0, 2},       {CDRAINEDit, 0, 100},
             {HAQUIFEdit, 0, 10000}, {POROSEDit, 0, 0.6}, {KFSATEdit, 0, 100},   {DECSATEdit, 0, 10},
             {CDRAINIEdit, 0, 100}, {KMOBILEdit, 0, 100}};
  for (const Range& r : ranges_) registerRangeEdit(r.edit, r.lo, r.hi);
  registerNumGrid(CMLIStringGrid, 1, 1);
  registerNumGrid(FDEPTHStringGrid, 1, 1);

  finishCreate();
}

// Only visibility changes here. The values in a hidden panel stay in their edits and are still
// written by writeFile, so switching a process off and on again loses nothing. The same holds for
// the other three boxes.
void TfrmSLT::SWSPCheckBoxClick() { AdsorptionPanel->setVisible(SWSPCheckBox->isChecked()); }

void TfrmSLT::SWDCCheckBoxClick() { DecompositionPanel->setVisible(SWDCCheckBox->isChecked()); }

void TfrmSLT::SWBRCheckBoxClick() {
  // The two cases exclude each other: with breakthrough on, the five reservoir inputs show; with
  // it off, only the single aquifer concentration CDRAIN does.
  const bool breakthrough = SWBRCheckBox->isChecked();
  BreakThroughPanel->setVisible(breakthrough);
  CDRAINLBL->setVisible(!breakthrough);
  CDRAINEDit->setVisible(!breakthrough);
}

void TfrmSLT::SWPREFCheckBoxClick() { preferentialPanel->setVisible(SWPREFCheckBox->isChecked()); }

// Also used by setDefaults, so the button and a reset leave the grid in the same state.
void TfrmSLT::ClearCMLIBtnClick() { ClearGrid(CMLIStringGrid, CMLIHeadings, true); }

void TfrmSLT::ClearFDepthBtnClick() { ClearGrid(FDEPTHStringGrid, FDepthHeadings, true); }

void TfrmSLT::CMLIStringGridExit() { NumGridExit(CMLIStringGrid); }

void TfrmSLT::FDEPTHStringGridExit() { NumGridExit(FDEPTHStringGrid); }

// Covers every input of the form: the two grids, the edits listed in ranges_ and the four boxes.
void TfrmSLT::setDefaults() {
  TabbedNotebook->setCurrentIndex(0);
  ClearCMLIBtnClick();
  ClearFDepthBtnClick();
  for (const Range& r : ranges_) r.edit->clear();
  for (QCheckBox* box : {SWSPCheckBox, SWDCCheckBox, SWBRCheckBox, SWPREFCheckBox}) box->setChecked(false);
  // On a form just built the boxes are already unchecked, so setChecked(false) raises no toggled
  // and the panels would stay visible. Calling the slots brings them in line in any case.
  SWSPCheckBoxClick();
  SWDCCheckBoxClick();
  SWBRCheckBoxClick();
  SWPREFCheckBoxClick();
}

// ---------------------------------------------------------------- file

void TfrmSLT::readKeys(TextFile& f) {
  // The calls follow the order in which writeFile puts the keys. A key moved in one of the two has
  // to be moved in the other.
  ReadRealEdit(f, QStringLiteral("CPRE"), CPREEdit, 3);
  ReadValueColumn(f, QStringLiteral("CMLI"), CMLIStringGrid, 1, 3);
  // The model finds the diffusion coefficient wherever the list ends.
  JMPLBL(f, QStringLiteral("DDIF"));
  ReadRealEdit(f, QStringLiteral("DDIF"), DDIFEdit, 2);
  ReadRealEdit(f, QStringLiteral("LDIS"), LDISEdit, 2);
  ReadRealEdit(f, QStringLiteral("TSCF"), TSCFEdit, 2);

  // In each of the four switch blocks the box is set first, and its result picks between reading
  // the values and moving on to the next switch.
  if (readSwitch(f, QStringLiteral("SWSP"), SWSPCheckBox)) {
    ReadRealEdit(f, QStringLiteral("KF"), KFEdit, 4);
    ReadRealEdit(f, QStringLiteral("FREXP"), FREXPEdit, 4);
    ReadRealEdit(f, QStringLiteral("CREF"), CREFEdit, 4);
  } else {
    // KF, FREXP and CREF stand in the file even with SWSP = 0, so they are passed over to reach
    // the next switch. Their edits are then left as they were.
    JMPLBL(f, QStringLiteral("SWDC"));
  }

  if (readSwitch(f, QStringLiteral("SWDC"), SWDCCheckBox)) {
    ReadRealEdit(f, QStringLiteral("DECPOT"), DECPOTEdit, 2);
    ReadRealEdit(f, QStringLiteral("GAMPAR"), GAMPAREdit, 2);
    ReadRealEdit(f, QStringLiteral("RTHETA"), RTHETAEdit, 2);
    ReadRealEdit(f, QStringLiteral("BEXP"), BEXPEdit, 2);
    ReadValueColumn(f, QStringLiteral("FDEPTH"), FDEPTHStringGrid, 1, 2);
  } else {
    // Passes over the four rates and factors and the FDEPTH list, which are written with SWDC = 0
    // as well.
    JMPLBL(f, QStringLiteral("SWPREF"));
  }

  if (readSwitch(f, QStringLiteral("SWPREF"), SWPREFCheckBox)) {
    ReadRealEdit(f, QStringLiteral("KMOBIL"), KMOBILEdit, 2);
  } else {
    // Passes over KMOBIL. With the switch on no jump is needed, since reading KMOBIL already leads
    // up to SWBR.
    JMPLBL(f, QStringLiteral("SWBR"));
  }

  if (readSwitch(f, QStringLiteral("SWBR"), SWBRCheckBox)) {
    // CDRAIN lies between SWBR and HAQUIF in a written file and applies only with SWBR = 0, so it
    // is jumped over here.
    JMPLBL(f, QStringLiteral("HAQUIF"));
    ReadRealEdit(f, QStringLiteral("HAQUIF"), HAQUIFEdit, 2);
    ReadRealEdit(f, QStringLiteral("POROS"), POROSEDit, 2);
    ReadRealEdit(f, QStringLiteral("KFSAT"), KFSATEdit, 2);
    ReadRealEdit(f, QStringLiteral("DECSAT"), DECSATEdit, 2);
    ReadRealEdit(f, QStringLiteral("CDRAINI"), CDRAINIEdit, 2);
  } else {
    // No jump needed: CDRAIN is the first key after SWBR. The reservoir keys behind it stay
    // unread, and nothing follows them.
    ReadRealEdit(f, QStringLiteral("CDRAIN"), CDRAINEDit, 3);
  }
}

// Writes every key regardless of the boxes. The lines of the form "If SWSP = 1 specify" tell a
// human reader which values count; readKeys decides by the switches themselves.
void TfrmSLT::writeFile(KeyFileWriter& w) {
  w.header();
  w.notes(ComMemo);
  // Starts a section with an empty line, a rule, the title and a bare star line; the closing rule
  // is written by each section itself.
  auto open = [&](const QString& title) {
    w.empty();
    w.rule();
    w.line(title);
    w.line(QStringLiteral("*"));
  };
  // Puts one key on one line: start brings the name and the equals sign, comment the closing
  // remark with its exclamation mark. The value is the text of the edit, not a parsed number. Both
  // literals pass through QLatin1String and should stay plain ASCII.
  auto key = [&](const char* start, const QLineEdit* e, const char* comment) {
    w.line(QLatin1String(start) + padLeft(e->text(), 8) + QLatin1String(comment));
  };

  open(QStringLiteral("* Section 1: Top boundary and initial condition"));
  key("  CPRE = ", CPREEdit, " ! Solute conc. in precipitation [1..100 mg/cm3, R]");
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* List initial solute concentration of each comp. (max 40), [1..1000 mg/cm3, R]:"));
  w.line(QStringLiteral("  CMLI = "));
  // Takes column 1 only; the compartment numbers of column 0 do not go into the list.
  WriteValueList(w, ColumnValues(CMLIStringGrid, 1), 7);
  w.rule();

  open(QStringLiteral("* Section 2: Diffusion, dispersion, and solute uptake by roots"));
  key("  DDIF = ", DDIFEdit, "! Molecular diffusion coefficient [0..10 cm2/day, R]");
  key("  LDIS = ", LDISEdit, "! Dispersion length [0..100 cm, R]");
  key("  TSCF = ", TSCFEdit, "! Relative uptake of solutes by roots");
  w.rule();

  open(QStringLiteral("* Section 3: Adsorption"));
  w.line(QStringLiteral("  SWSP = ") + flag(SWSPCheckBox) +
         QStringLiteral(" ! Switch, consider solute adsorption [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWSP = 1 specify:"));
  key("  KF    = ", KFEdit, "! Freundlich coefficient [0..100 cm3/mg, R]");
  key("  FREXP = ", FREXPEdit, "! Freundlich exponent [0..10 -, R]");
  key("  CREF  = ", CREFEdit, "! Reference solute concentration for adsorption [0..1000 mg/cm3, R]");
  w.rule();

  open(QStringLiteral("* Section 4: Decomposition"));
  w.line(QStringLiteral("  SWDC = ") + flag(SWDCCheckBox) +
         QStringLiteral(" ! Switch, consider solute decomposition [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWDC = 1 specify:"));
  key("  DECPOT = ", DECPOTEdit, "! Potential decomposition rate, [0..10 /d, R]");
  key("  GAMPAR = ", GAMPAREdit, "! Factor reduction decomposition due to temperature, [0..0.5 /C, R]");
  key("  RTHETA = ", RTHETAEdit, "! Minimum water content for pot. decomposition rate, [0..0.4 cm3/cm3,R]");
  key("  BEXP   = ", BEXPEdit, "! Exponent in reduction decomposition due to dryness,  [0..2 -, R]");
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* List the reduction of pot. decomposition for eah soil layer (max 5), [0..1 -, R]"));
  w.line(QStringLiteral("  FDEPTH =      "));
  WriteValueList(w, ColumnValues(FDEPTHStringGrid, 1), 7);
  w.rule();

  open(QStringLiteral("* Section 5: Transfer between mobile and immobile water volumes (if present)"));
  w.line(QStringLiteral("  SWPREF = ") + flag(SWPREFCheckBox) +
         QStringLiteral(" ! Switch, consider mobile-immobile water volumes [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWPREF = 1 specify:"));
  key("  KMOBIL = ", KMOBILEdit, "! Solute transfer coef. between mobile-immobile parts, [0..100 /d, R]");
  w.rule();

  // Holds both alternatives, CDRAIN for SWBR = 0 and the five reservoir keys for SWBR = 1. CDRAIN
  // has to come first, because readKeys reads it straight after the switch and otherwise jumps
  // ahead to HAQUIF.
  open(QStringLiteral("* Section 6: Solute residence in the saturated zone"));
  w.line(QStringLiteral("  SWBR = ") + flag(SWBRCheckBox) +
         QStringLiteral(" ! Switch, consider mixed reservoir of saturated zone [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWBR = 0 specify:"));
  key("  CDRAIN  = ", CDRAINEDit, "! Solute concentration in aquifer [0..100 mg/cm3, R]");
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWBR = 1 specify:"));
  key("  HAQUIF  = ", HAQUIFEdit, "! Thickness saturated part of aquifer [0..10000 cm, R]");
  key("  POROS   = ", POROSEDit, "! Porosity of aquifer [0..0.6 cm3/cm3, R]");
  key("  KFSAT   = ", KFSATEdit, "! Linear adsorption coefficient in aquifer [0..100 cm3/mg, R]");
  key("  DECSAT  = ", DECSATEdit, "! Decomposition rate in aquifer [0..10 /d, R]");
  key("  CDRAINI = ", CDRAINIEdit, "! Initial solute concentration in groundwater [0..100 mg/cm3, R]");
  w.line(QStringLiteral("*"));
  w.endLine();
}

// ---------------------------------------------------------------- ranges

void TfrmSLT::CheckGridRange(QTableWidget* grid, double lo, double hi) {
  // The message is put together from the same lo and hi that are tested, so the two cannot drift
  // apart. For FDEPTH, for example, 0 and 1 serve as limits and as text.
  CheckGridColumn(grid, 1, lo, hi,
                  QStringLiteral("Value out of range: [") + generalFormat(lo) + QStringLiteral("..") +
                      generalFormat(hi) + QStringLiteral("]"),
                  false);
}

// Looks up the bounds of each edit by comparing pointers with ranges_. An edit that has no entry
// there is passed over without a message, so a new edit needs its entry before it is listed in
// checkRanges.
void TfrmSLT::checkEdits(std::initializer_list<QLineEdit*> edits) {
  for (QLineEdit* e : edits) {
    for (const Range& r : ranges_) {
      if (r.edit == e) CheckEditRange(e, r.lo, r.hi);
    }
  }
}

// Brings each page to the front before its own values are checked, so the user has the field
// concerned in view. Inputs of a process that is off are left out: a Freundlich exponent of 12,
// outside 0..10, is not looked at while SWSP is unchecked.
void TfrmSLT::checkRanges() {
  TabbedNotebook->setCurrentIndex(0);
  CheckGridRange(CMLIStringGrid, 0, 1000);
  checkEdits({CPREEdit, LDISEdit, DDIFEdit, TSCFEdit});
  if (SWSPCheckBox->isChecked()) checkEdits({KFEdit, FREXPEdit, CREFEdit});
  // Done whatever the boxes say, since one of the two SWBR cases below is checked on this page
  // every time.
  TabbedNotebook->setCurrentIndex(1);
  if (SWDCCheckBox->isChecked()) {
    checkEdits({DECPOTEdit, GAMPAREdit, RTHETAEdit, BEXPEdit});
    CheckGridRange(FDEPTHStringGrid, 0, 1);
  }
  // The aquifer's concentration is the one shown, and read by the model,
  // while breakthrough is off; the reservoir's five values while it is on.
  if (SWBRCheckBox->isChecked())
    checkEdits({HAQUIFEdit, POROSEDit, KFSATEdit, DECSATEdit, CDRAINIEdit});
  else
    checkEdits({CDRAINEDit});
  // On the second page with the rest, although in the file SWPREF comes before SWBR; the order
  // matters only for which value is checked first.
  if (SWPREFCheckBox->isChecked()) checkEdits({KMOBILEdit});
}

}  // namespace vadogui
