/*
 * Builds the four-page editor for a soil profile description (.VAD) and moves its values between
 * the widgets and the keyed text file. The constructor creates the widgets, then setDefaults
 * empties them, readKeys fills them and writeFile puts them back in the same key order. Check
 * boxes, combo boxes and a radio pair act as switches: their handlers show or hide the dependent
 * fields, and readKeys and checkRanges skip fields whose switch is off, while writeFile still
 * writes them. Grids hold lists per layer, compartment or run, with values from column 1 and row 1
 * onwards.
 */
#include "soileditors/formvad.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

#include "shell/widgets.h"
#include "shell/dialogs.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "soileditors/gridtable.h"
#include "soileditors/soilseries.h"

namespace vadogui {

namespace {

// Gathers the texts that tell the shared EditorForm which sort of file this form edits. The
// constructor hands the result to the base class before any widget of this form is made, so
// nothing in here may depend on the form itself.
EditorKind vadKind() {
  EditorKind k;
  k.kind = QStringLiteral("Soil profile description");
  k.openFilter = QStringLiteral("VAD Files (*.VAD)|*.VAD");
  k.saveFilter = QStringLiteral("VAD files (*.VAD) |*.VAD");
  k.defaultExtension = QStringLiteral("VAD");
  k.missingFileText = QStringLiteral(" File does not exist");
  k.backupExtension = QStringLiteral(".~VA");
  k.helpFile = QStringLiteral("VAD.RTF");
  k.readerPrefix = QStringLiteral("ReadVADfile - ");
  k.contentsLine = QStringLiteral("* Contents: VADO 2.0 - Soil water and profile data");
  k.starRule = 95;
  k.notebookName = QStringLiteral("TabbedNotebook1");
  return k;
}

// The grids' rows; the model allows more compartments (500) than the form.
constexpr int LayerRows = 10;
// Serves the DZ and HI grids and is also the upper limit of the NUMNOD spin box, so a compartment
// count the form accepts has a row in both grids.
constexpr int NodeRows = 60;
constexpr int ScaleRows = 70;
constexpr int ModelMaxNodes = 500;

// The number of headings in each list equals the column count given to makeGrid for its grid, for
// instance 5 for texture and 6 for Thetim. Column 0 labels the row and the values start at column
// 1, so a new heading also needs a wider grid and a change to the loops over its columns.
const QStringList BotComHeadings = {"Layer #", "Comptmt #"};
const QStringList DZHeadings = {"Comptmt #", "DZ [cm]"};
const QStringList SolFilHeadings = {"Layer #", "Name"};
const QStringList TextureHeadings = {"Layer #", "PSand", "PSilt", "PClay", "OrgMat"};
const QStringList THETCRHeadings = {"Layer #", "THETCR"};
const QStringList ThetimHeadings = {"Layer #", "PF1", "FM1", "PF2", "FM2", "Thetim"};
const QStringList FScaleHeadings = {"Number", "Value"};
const QStringList HIHeadings = {"Comptmt #", "HI [cm]"};
const QStringList CofaniHeadings = {"Layer #", "COFANI"};

// The parent owns the returned edit and deletes it, as Qt does for child widgets, so callers keep
// plain pointers. The hint becomes a tooltip showing the permitted range; it is display text and
// enforces nothing.
QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& hint = QString()) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  if (!hint.isEmpty()) e->setToolTip(hint);
  return e;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

// Both limits are inclusive. They matter beyond typing: readKeys takes minimum() and maximum()
// from the box to refuse a value in the file that the box would otherwise clamp without a word.
QSpinBox* makeSpin(QWidget* parent, const char* name, int lo, int hi) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(QLatin1String(name));
  s->setRange(lo, hi);
  return s;
}

// The row count given here is data rows alone, since the headings sit in the table's horizontal
// header. The rest of the code addresses these cells from row 1, not from Qt's row 0. Qt's own row
// numbers are hidden because column 0 is the label column.
QTableWidget* makeGrid(QWidget* parent, const char* name, int columns, int dataRows) {
  auto* g = new QTableWidget(dataRows, columns, parent);
  g->setObjectName(QLatin1String(name));
  g->verticalHeader()->setVisible(false);
  g->horizontalHeader()->setDefaultSectionSize(70);
  return g;
}

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& caption) {
  auto* g = new QGroupBox(caption, parent);
  g->setObjectName(QLatin1String(name));
  return g;
}

// Gives the 1 or 0 that the file uses for a yes/no switch; readKeys tests the same key against 1.
QString switchText(const QCheckBox* box) { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

// The column's values for a list of the file. A value as wide as its field
// would touch the one before it; a blank keeps them apart.
QStringList listValues(const QTableWidget* grid, int width) {
  // Works on a copy of column 1, so the blank added below reaches the file but not the grid. With
  // width 7, "1234567" becomes " 1234567", while "250.0" has five characters and stays as it is.
  QStringList values = ColumnValues(grid, 1);
  for (QString& v : values)
    if (v.size() >= width) v.prepend(QLatin1Char(' '));
  return values;
}

// A bound in the short general notation ("1E-5", "-1E10", "1000").
QString shortBound(double v) {
  // Six significant digits in 'g' form give "1e-05" for 0.00001, "-1e+10" for -1.0e10 and plain
  // "1000" for 1000. The last has no exponent and is returned at once.
  QString s = QString::number(v, 'g', 6);
  const int e = static_cast<int>(s.indexOf(QLatin1Char('e')));
  if (e < 0) return s;
  // Reading the exponent as an integer drops its plus sign and leading zeros: "-05" becomes -5 and
  // "+10" becomes 10, so the results are "1E-5" and "-1E10".
  return s.left(e) + QLatin1Char('E') + QString::number(s.mid(e + 1).toInt());
}

// A read choice, spin value or list length that the form cannot hold.
void requireRange(const QString& label, int value, int lo, int hi) {
  // Both ends are allowed. SWREDU = 3 against the three entries of its combo box throws "SWREDU =
  // 3 outside [0..2]". The throw ends readKeys on the spot, and widgets filled before it keep
  // their new values.
  if (value < lo || value > hi)
    throw CustomError(label + QStringLiteral(" = ") + QString::number(value) + QStringLiteral(" outside [") +
                      QString::number(lo) + QStringLiteral("..") + QString::number(hi) + QStringLiteral("]"));
}

}  // namespace

TfrmVAD::TfrmVAD(QWidget* parent) : EditorForm(vadKind(), parent) {
  setObjectName(QStringLiteral("frmVAD"));

  // ------------------------------------------------------------ page 1
  auto* page1 = new QWidget;
  auto* p1 = new QGridLayout(page1);
  auto* comments = makeGroup(page1, "CommentsBox", QStringLiteral("Comments"));
  auto* commentsLayout = new QVBoxLayout(comments);
  // The memo already exists when this constructor body starts, as part of EditorForm. It is moved
  // into the box on page 1, and the base's own comments box, which has lost its content, is hidden
  // so that no empty frame remains.
  ComMemo->setParent(comments);
  commentsLayout->addWidget(ComMemo);
  CommentsGroupBox->hide();
  p1->addWidget(comments, 0, 0, 1, 2);

  auto* ponding = makeGroup(page1, "PondingBox", QStringLiteral("Ponding"));
  auto* pondingForm = new QFormLayout(ponding);
  PONDMXEdit = makeEdit(ponding, "PONDMXEdit", QStringLiteral("0.0..1000.0"));
  pondingForm->addRow(QStringLiteral("Maximum thickness of ponding water layer [cm]"), PONDMXEdit);
  p1->addWidget(ponding, 1, 0);

  auto* evaporation = makeGroup(page1, "SoilEvaporationBox", QStringLiteral("Soil evaporation"));
  auto* evapForm = new QFormLayout(evaporation);
  chckbxCFBS = makeCheckBox(evaporation, "chckbxCFBS", QStringLiteral("Use Crop Factor Bare Soil "));
  evapForm->addRow(chckbxCFBS);
  lblCFBS = makeLabel(evaporation, "lblCFBS", QStringLiteral("Crop Factor Bare Soil"));
  edtCFBS = makeEdit(evaporation, "edtCFBS", QStringLiteral("0.5..1.5"));
  evapForm->addRow(lblCFBS, edtCFBS);
  SWREDUComboBox = new QComboBox(evaporation);
  SWREDUComboBox->setObjectName(QStringLiteral("SWREDUComboBox"));
  // The position of an entry is the number stored in the file for SWREDU: 0, 1 or 2. Reordering or
  // inserting entries would change the meaning of existing files and would no longer agree with
  // the explanation writeFile puts below the key.
  SWREDUComboBox->addItems({QStringLiteral("reduction to maximum Darcy flux"),
                            QStringLiteral("maximum Darcy and maximum Black (1969)"),
                            QStringLiteral("maximum Darcy and maximum Marvosk (1986)")});
  evapForm->addRow(QStringLiteral("Model for reduction of  soil evaporation"), SWREDUComboBox);
  lblCOFRED = makeLabel(evaporation, "lblCOFRED", QStringLiteral("Coefficient Black [cm/d1/2] or Marvosk [cm1/2] "));
  COFREDEdit = makeEdit(evaporation, "COFREDEdit", QStringLiteral("0.0..1.0"));
  evapForm->addRow(lblCOFRED, COFREDEdit);
  lblRSIGNI = makeLabel(evaporation, "lblRSIGNI", QStringLiteral("Minimum rainfall for model reset [cm]"));
  RSIGNIEdit = makeEdit(evaporation, "RSIGNIEdit", QStringLiteral("0.0..1.0"));
  evapForm->addRow(lblRSIGNI, RSIGNIEdit);
  p1->addWidget(evaporation, 1, 1, 2, 1);

  auto* numerics = makeGroup(page1, "NumericsBox", QStringLiteral("Parameters numerical scheme"));
  auto* numForm = new QFormLayout(numerics);
  DTMINEdit = makeEdit(numerics, "DTMINEdit", QStringLiteral("1.0E-10..0.1"));
  numForm->addRow(QStringLiteral("Minimum value of timestep allowed [d]"), DTMINEdit);
  DTMAXEdit = makeEdit(numerics, "DTMAXEdit", QStringLiteral("0.01..0.5"));
  numForm->addRow(QStringLiteral("Maximum value of timestep allowed [d]"), DTMAXEdit);
  THETOLEdit = makeEdit(numerics, "THETOLEdit", QStringLiteral("1.0E-5..0.01"));
  numForm->addRow(QStringLiteral("Stop criterium iteration procedure "), THETOLEdit);
  SWNUMSSpinEdit = makeSpin(numerics, "SWNUMSSpinEdit", 1, 2);
  numForm->addRow(QStringLiteral("Type of implicit scheme used "), SWNUMSSpinEdit);
  p1->addWidget(numerics, 2, 0);
  // The order in which the pages are added fixes their index: 0 for this page up to 3 for the
  // last. checkRanges selects pages by these numbers, so a page put in between means renumbering
  // there.
  TabbedNotebook->addTab(page1, QStringLiteral("Page 1"));

  // ------------------------------------------------------------ page 2
  auto* page2 = new QWidget;
  auto* p2 = new QGridLayout(page2);
  auto* geometry = makeGroup(page2, "GeometryBox", QStringLiteral("Geometry of the soil profile "));
  auto* geo = new QGridLayout(geometry);
  auto* geoForm = new QFormLayout;
  // The upper limit is the row count of the grids that hold one value per layer. Raising it alone
  // would let a file declare more layers than BOTCOM, SOLFIL, texture and the other layer grids
  // have rows for.
  NumLaySpinEdit = makeSpin(geometry, "NumLaySpinEdit", 1, LayerRows);
  geoForm->addRow(QStringLiteral("Number of soil layers "), NumLaySpinEdit);
  NumNodSpinEdit = makeSpin(geometry, "NumNodSpinEdit", 1, NodeRows);
  geoForm->addRow(QStringLiteral("Number of soil compartments "), NumNodSpinEdit);
  geo->addLayout(geoForm, 0, 0, 1, 2);
  geo->addWidget(new QLabel(QStringLiteral("Compartment# at bottom of soil layers "), geometry), 1, 0);
  geo->addWidget(new QLabel(QStringLiteral("Thickness of soil compartments [cm]"), geometry), 1, 1);
  BotComStringGrid = makeGrid(geometry, "BotComStringGrid", 2, LayerRows);
  DZStringGrid = makeGrid(geometry, "DZStringGrid", 2, NodeRows);
  geo->addWidget(BotComStringGrid, 2, 0);
  geo->addWidget(DZStringGrid, 2, 1);
  ClearBotComBtn = makeButton(geometry, "ClearBotComBtn", QStringLiteral("Clear"));
  ClearDZBtn = makeButton(geometry, "ClearDZBtn", QStringLiteral("Clear"));
  geo->addWidget(ClearBotComBtn, 3, 0);
  geo->addWidget(ClearDZBtn, 3, 1);
  auto* depthRow = new QHBoxLayout;
  btnShowDepth = makeButton(geometry, "btnShowDepth", QStringLiteral("Total depth"));
  lblTotalDepth = makeLabel(geometry, "lblTotalDepth", QString());
  depthRow->addWidget(btnShowDepth);
  depthRow->addWidget(lblTotalDepth, 1);
  geo->addLayout(depthRow, 4, 0, 1, 2);
  auto* defaults = makeGroup(geometry, "DefaultProfileBox", QStringLiteral("Default profile"));
  auto* defaultsRow = new QHBoxLayout(defaults);
  btnDef2m = makeButton(defaults, "btnDef2m", QStringLiteral("2 m"));
  btnDef4m = makeButton(defaults, "btnDef4m", QStringLiteral("4 m"));
  btnDef8m = makeButton(defaults, "btnDef8m", QStringLiteral("8 m"));
  defaultsRow->addWidget(btnDef2m);
  defaultsRow->addWidget(btnDef4m);
  defaultsRow->addWidget(btnDef8m);
  geo->addWidget(defaults, 5, 0, 1, 2);
  // Column 0 is given to the geometry box over three rows, beside the files, the texture and the
  // rooting depth, which take rows 0, 1 and 2 of column 1.
  p2->addWidget(geometry, 0, 0, 3, 1);

  auto* files = makeGroup(page2, "SolFilBox", QStringLiteral("File(s) with soil hydraulic properties (no .SOL ext.)"));
  auto* filesLayout = new QVBoxLayout(files);
  SOLFILStringGrid = makeGrid(files, "SOLFILStringGrid", 2, LayerRows);
  filesLayout->addWidget(SOLFILStringGrid);
  auto* filesButtons = new QHBoxLayout;
  SolFilBrowseBtn = makeButton(files, "SolFilBrowseBtn", QStringLiteral("Browse..."));
  ClearSolFilBtn = makeButton(files, "ClearSolFilBtn", QStringLiteral("Clear"));
  filesButtons->addWidget(SolFilBrowseBtn);
  filesButtons->addWidget(ClearSolFilBtn);
  filesLayout->addLayout(filesButtons);
  p2->addWidget(files, 0, 1);

  auto* texture = makeGroup(page2, "TextureBox", QStringLiteral("Soil texture"));
  auto* textureLayout = new QVBoxLayout(texture);
  TextureStringGrid = makeGrid(texture, "TextureStringGrid", 5, LayerRows);
  ClearTextureBtn = makeButton(texture, "ClearTextureBtn", QStringLiteral("Clear"));
  textureLayout->addWidget(TextureStringGrid);
  textureLayout->addWidget(ClearTextureBtn, 0, Qt::AlignLeft);
  p2->addWidget(texture, 1, 1);

  auto* rdsForm = new QFormLayout;
  RDSEdit = makeEdit(page2, "RDSEdit", QStringLiteral("0.0..1000.0"));
  rdsForm->addRow(QStringLiteral("Maximum rooting depth allowed allowed by the soil [cm]"), RDSEdit);
  p2->addLayout(rdsForm, 2, 1);
  TabbedNotebook->addTab(page2, QStringLiteral("Page 2"));

  // ------------------------------------------------------------ page 3
  auto* page3 = new QWidget;
  auto* p3 = new QGridLayout(page3);
  auto* cracks = makeGroup(page3, "CracksBox", QStringLiteral("Swelling/shrinkage parameters"));
  auto* cracksLayout = new QVBoxLayout(cracks);
  SWCRACKCheckBox = makeCheckBox(cracks, "SWCRACKCheckBox", QStringLiteral("Consider formation of soil cracks "));
  cracksLayout->addWidget(SWCRACKCheckBox);
  // The three tabs added below get the indexes 0, 1 and 2, and checkRanges uses these to bring
  // forward the tab whose fields it is about to test. Moving a field to another tab means moving
  // its check as well.
  CrackTabbedNoteBook = new QTabWidget(cracks);
  CrackTabbedNoteBook->setObjectName(QStringLiteral("CrackTabbedNoteBook"));
  auto* crack1 = new QWidget;
  auto* crack1Form = new QFormLayout(crack1);
  SHRINAEdit = makeEdit(crack1, "SHRINAEdit", QStringLiteral("0..2"));
  crack1Form->addRow(QStringLiteral("Limit of void ratio at zero water content[-]"), SHRINAEdit);
  MOISR1Edit = makeEdit(crack1, "MOISR1Edit", QStringLiteral("0..5"));
  crack1Form->addRow(QStringLiteral("Moist. ratio at residual -> normal shrink [-]"), MOISR1Edit);
  MOISRDEdit = makeEdit(crack1, "MOISRDEdit", QStringLiteral("0..1"));
  crack1Form->addRow(QStringLiteral("Structural shrinkage [-]"), MOISRDEdit);
  ZNCRACKEdit = makeEdit(crack1, "ZNCRACKEdit", QStringLiteral("-100..0"));
  crack1Form->addRow(QStringLiteral("Depth where crack area soil surface is calculated [cm]"), ZNCRACKEdit);
  CrackTabbedNoteBook->addTab(crack1, QStringLiteral("Parameters 1"));
  auto* crack2 = new QWidget;
  auto* crack2Form = new QFormLayout(crack2);
  RAPCOEFEdit = makeEdit(crack2, "RAPCOEFEdit", QStringLiteral("0..10000"));
  crack2Form->addRow(QStringLiteral("Rate coefficient bypass flow from cracks to drains [/d]:"), RAPCOEFEdit);
  GEOMFEdit = makeEdit(crack2, "GEOMFEdit", QStringLiteral("0..100"));
  crack2Form->addRow(QStringLiteral("Geometry factor (3 = isotropic shrink) [-]:"), GEOMFEdit);
  DIFDESEdit = makeEdit(crack2, "DIFDESEdit", QStringLiteral("0..10000"));
  crack2Form->addRow(QStringLiteral("Effective lateral diffusion coefficient [/d]:"), DIFDESEdit);
  DIAMPOLEdit = makeEdit(crack2, "DIAMPOLEdit", QStringLiteral("0..100"));
  crack2Form->addRow(QStringLiteral("Diameter soil matrix polygon [cm]:"), DIAMPOLEdit);
  CrackTabbedNoteBook->addTab(crack2, QStringLiteral("Parameters 2"));
  auto* crack3 = new QWidget;
  auto* crack3Layout = new QVBoxLayout(crack3);
  crack3Layout->addWidget(new QLabel(QStringLiteral("Critical water content [-]"), crack3));
  THETCRStringGrid = makeGrid(crack3, "THETCRStringGrid", 2, LayerRows);
  ClearTHETCRBtn = makeButton(crack3, "ClearTHETCRBtn", QStringLiteral("Clear"));
  crack3Layout->addWidget(THETCRStringGrid);
  crack3Layout->addWidget(ClearTHETCRBtn, 0, Qt::AlignLeft);
  CrackTabbedNoteBook->addTab(crack3, QStringLiteral("Parameters 3"));
  cracksLayout->addWidget(CrackTabbedNoteBook);
  p3->addWidget(cracks, 0, 0, 2, 1);

  auto* mobile = makeGroup(page3, "PreferentialFlowBox", QStringLiteral("Preferential fLow"));
  auto* mobileLayout = new QVBoxLayout(mobile);
  SWMobiCheckBox = makeCheckBox(mobile, "SWMobiCheckBox", QStringLiteral("Soil includes immobile water"));
  mobileLayout->addWidget(SWMobiCheckBox);
  // The grid and its button sit in a panel of their own so that the switch above can hide them
  // with one call and stay visible itself. SCALPanel is built for the same reason.
  SWMOBIPanel = new QWidget(mobile);
  SWMOBIPanel->setObjectName(QStringLiteral("SWMOBIPanel"));
  auto* mobiPanelLayout = new QVBoxLayout(SWMOBIPanel);
  ThetimStringGrid = makeGrid(SWMOBIPanel, "ThetimStringGrid", 6, LayerRows);
  ClearThetimBtn = makeButton(SWMOBIPanel, "ClearThetimBtn", QStringLiteral("Clear"));
  mobiPanelLayout->addWidget(ThetimStringGrid);
  mobiPanelLayout->addWidget(ClearThetimBtn, 0, Qt::AlignLeft);
  mobileLayout->addWidget(SWMOBIPanel);
  p3->addWidget(mobile, 0, 1);

  auto* hysteresis = makeGroup(page3, "HysteresisBox", QStringLiteral("Hysteresis"));
  auto* hystForm = new QFormLayout(hysteresis);
  SWHYSTComboBox = new QComboBox(hysteresis);
  SWHYSTComboBox->setObjectName(QStringLiteral("SWHYSTComboBox"));
  // As with SWREDU, the position of the entry is the value in the file: 0 for none, 1 for wetting,
  // 2 for drying. An index above 0 is what makes TAU shown, read and checked.
  SWHYSTComboBox->addItems({QStringLiteral("no hysteresis"), QStringLiteral("initial condition wetting"),
                            QStringLiteral("initial condition drying")});
  hystForm->addRow(QStringLiteral("Specification of hysteresis option"), SWHYSTComboBox);
  lblTAU = makeLabel(hysteresis, "lblTAU", QStringLiteral("Minimum head difference for change wetting-drying [cm]"));
  TAUEdit = makeEdit(hysteresis, "TAUEdit", QStringLiteral("0..1"));
  hystForm->addRow(lblTAU, TAUEdit);
  p3->addWidget(hysteresis, 1, 1);

  auto* scaling = makeGroup(page3, "ScalingBox", QStringLiteral("Scaling of VG parameters"));
  auto* scalingLayout = new QVBoxLayout(scaling);
  SCALCheckBox = makeCheckBox(scaling, "SCALCheckBox", QStringLiteral("Apply scaling"));
  scalingLayout->addWidget(SCALCheckBox);
  SCALPanel = new QWidget(scaling);
  SCALPanel->setObjectName(QStringLiteral("SCALPanel"));
  auto* scalPanelLayout = new QVBoxLayout(SCALPanel);
  auto* scalForm = new QFormLayout;
  NSCALESpinEdit = makeSpin(SCALPanel, "NSCALESpinEdit", 1, 30);
  scalForm->addRow(QStringLiteral("Number of repetitions "), NSCALESpinEdit);
  ISCLAYSpinEdit = makeSpin(SCALPanel, "ISCLAYSpinEdit", 1, LayerRows);
  scalForm->addRow(QStringLiteral("Number of soil layer involved"), ISCLAYSpinEdit);
  scalPanelLayout->addLayout(scalForm);
  scalPanelLayout->addWidget(new QLabel(QStringLiteral("Scaling factors"), SCALPanel));
  FSCALEStringGrid = makeGrid(SCALPanel, "FSCALEStringGrid", 2, ScaleRows);
  ClearFScaleBtn = makeButton(SCALPanel, "ClearFScaleBtn", QStringLiteral("Clear"));
  scalPanelLayout->addWidget(FSCALEStringGrid);
  scalPanelLayout->addWidget(ClearFScaleBtn, 0, Qt::AlignLeft);
  scalingLayout->addWidget(SCALPanel);
  p3->addWidget(scaling, 0, 2, 2, 1);
  TabbedNotebook->addTab(page3, QStringLiteral("Page 3"));

  // ------------------------------------------------------------ page 4
  auto* page4 = new QWidget;
  auto* p4 = new QGridLayout(page4);
  auto* initial = makeGroup(page4, "InitialMoistureBox", QStringLiteral("Initial moisture conditions "));
  auto* initialLayout = new QVBoxLayout(initial);
  SWINCORadioGroup = makeGroup(initial, "SWINCORadioGroup", QStringLiteral("Type"));
  auto* swincoLayout = new QVBoxLayout(SWINCORadioGroup);
  SWINCONodalRadio = new QRadioButton(QStringLiteral("nodal pressure heads"), SWINCORadioGroup);
  SWINCONodalRadio->setObjectName(QStringLiteral("SWINCONodalRadio"));
  SWINCOEquilibriumRadio = new QRadioButton(QStringLiteral("equilibrium with groundwater"), SWINCORadioGroup);
  SWINCOEquilibriumRadio->setObjectName(QStringLiteral("SWINCOEquilibriumRadio"));
  swincoLayout->addWidget(SWINCONodalRadio);
  swincoLayout->addWidget(SWINCOEquilibriumRadio);
  // The ids 0 and 1 are what SWINCOIndex looks at, and the file stores them plus one. A button
  // group is exclusive by default, so choosing one radio releases the other.
  swincoButtons_ = new QButtonGroup(this);
  swincoButtons_->addButton(SWINCONodalRadio, 0);
  swincoButtons_->addButton(SWINCOEquilibriumRadio, 1);
  initialLayout->addWidget(SWINCORadioGroup);
  HIGroupBox = makeGroup(initial, "HIGroupBox", QStringLiteral("Initial pressure head [cm, - = unsat.] at each nodal point"));
  auto* hiLayout = new QVBoxLayout(HIGroupBox);
  HIStringGrid = makeGrid(HIGroupBox, "HIStringGrid", 2, NodeRows);
  ClearHIBtn = makeButton(HIGroupBox, "ClearHIBtn", QStringLiteral("Clear"));
  hiLayout->addWidget(HIStringGrid);
  hiLayout->addWidget(ClearHIBtn, 0, Qt::AlignLeft);
  initialLayout->addWidget(HIGroupBox);
  // This box and HIGroupBox are alternatives. SWINCORadioGroupClick shows one and hides the other,
  // so the two never compete for the space although both are in the layout.
  EquilibriumGroupBox = makeGroup(initial, "EquilibriumGroupBox", QStringLiteral("Equilibrium conditions"));
  auto* eqForm = new QFormLayout(EquilibriumGroupBox);
  GWLIEdit = makeEdit(EquilibriumGroupBox, "GWLIEdit", QStringLiteral("-5000..100"));
  eqForm->addRow(QStringLiteral("Initial groundwater level [-, cm below surface]: "), GWLIEdit);
  initialLayout->addWidget(EquilibriumGroupBox);
  p4->addWidget(initial, 0, 0);

  auto* discharge = makeGroup(page4, "DischargeBox", QStringLiteral("Fate of discharge water in a regional system "));
  auto* dischargeLayout = new QVBoxLayout(discharge);
  auto* divdRow = new QHBoxLayout;
  SWDIVDCheckBox = makeCheckBox(discharge, "SWDIVDCheckBox", QStringLiteral("partition drainage flux over"));
  divdRow->addWidget(SWDIVDCheckBox);
  divdRow->addWidget(new QLabel(QStringLiteral("saturated compartments"), discharge), 1);
  dischargeLayout->addLayout(divdRow);
  COFANIGroupBox = makeGroup(
      discharge, "COFANIGroupBox",
      QStringLiteral("Anisotropy factor of each soil layer ( = vertical/ horizontal sat. hydr. cond.)"));
  auto* cofaniLayout = new QVBoxLayout(COFANIGroupBox);
  CofaniStringGrid = makeGrid(COFANIGroupBox, "CofaniStringGrid", 2, LayerRows);
  ClearCOFANIBtn = makeButton(COFANIGroupBox, "ClearCOFANIBtn", QStringLiteral("Clear"));
  cofaniLayout->addWidget(CofaniStringGrid);
  cofaniLayout->addWidget(ClearCOFANIBtn, 0, Qt::AlignLeft);
  dischargeLayout->addWidget(COFANIGroupBox);
  p4->addWidget(discharge, 0, 1);
  TabbedNotebook->addTab(page4, QStringLiteral("Page 4"));

  // ------------------------------------------------------------ events
  connect(chckbxCFBS, &QCheckBox::toggled, this, &TfrmVAD::chckbxCFBSClick);
  connect(SWREDUComboBox, &QComboBox::currentIndexChanged, this, &TfrmVAD::SWREDUComboBoxChange);
  connect(SWHYSTComboBox, &QComboBox::currentIndexChanged, this, &TfrmVAD::SWHYSTComboBoxChange);
  connect(SCALCheckBox, &QCheckBox::toggled, this, &TfrmVAD::SCALCheckBoxClick);
  connect(SWCRACKCheckBox, &QCheckBox::toggled, this, &TfrmVAD::SWCRACKCheckBoxClick);
  connect(SWMobiCheckBox, &QCheckBox::toggled, this, &TfrmVAD::SWMobiCheckBoxClick);
  connect(SWDIVDCheckBox, &QCheckBox::toggled, this, &TfrmVAD::SWDIVDCheckBoxClick);
  // idClicked is sent for a click by the user but not for setChecked, unlike the signals above.
  // Code that selects a radio must therefore go through SetSWINCOIndex, which calls the handler
  // itself.
  connect(swincoButtons_, &QButtonGroup::idClicked, this, &TfrmVAD::SWINCORadioGroupClick);
  connect(SolFilBrowseBtn, &QPushButton::clicked, this, &TfrmVAD::SolFilBrowseBtnClick);
  connect(btnDef2m, &QPushButton::clicked, this, &TfrmVAD::btnDef2mClick);
  connect(btnDef4m, &QPushButton::clicked, this, &TfrmVAD::btnDef4mClick);
  connect(btnDef8m, &QPushButton::clicked, this, &TfrmVAD::btnDef8mClick);
  connect(btnShowDepth, &QPushButton::clicked, this, &TfrmVAD::btnShowDepthClick);
  connect(ClearBotComBtn, &QPushButton::clicked, this, &TfrmVAD::ClearBotComBtnClick);
  connect(ClearDZBtn, &QPushButton::clicked, this, &TfrmVAD::ClearDZBtnClick);
  connect(ClearSolFilBtn, &QPushButton::clicked, this, &TfrmVAD::ClearSolFilBtnClick);
  connect(ClearTextureBtn, &QPushButton::clicked, this, &TfrmVAD::ClearTextureBtnClick);
  connect(ClearTHETCRBtn, &QPushButton::clicked, this, &TfrmVAD::ClearTHETCRBtnClick);
  connect(ClearThetimBtn, &QPushButton::clicked, this, &TfrmVAD::ClearThetimBtnClick);
  connect(ClearFScaleBtn, &QPushButton::clicked, this, &TfrmVAD::ClearFScaleBtnClick);
  connect(ClearCOFANIBtn, &QPushButton::clicked, this, &TfrmVAD::ClearCOFANIBtnClick);
  connect(ClearHIBtn, &QPushButton::clicked, this, &TfrmVAD::ClearHIBtnClick);

  // Limits are stated in several places: here, in checkRanges, in the tooltips and in the
  // explanatory text that writeFile produces. Whoever changes one has to look at the others too.
  registerRangeEdit(PONDMXEdit, 0, 1000);
  registerRangeEdit(edtCFBS, 0.5, 1.5);
  registerRangeEdit(COFREDEdit, 0, 1);
  registerRangeEdit(RSIGNIEdit, 0, 1);
  registerRangeEdit(DTMINEdit, 1.0e-8, 0.1);
  registerRangeEdit(DTMAXEdit, 0.01, 0.5);
  registerRangeEdit(THETOLEdit, 1.0e-5, 0.01);
  registerRangeEdit(TAUEdit, 0, 1);
  registerRangeEdit(SHRINAEdit, 0, 2);
  registerRangeEdit(MOISR1Edit, 0, 5);
  registerRangeEdit(MOISRDEdit, 0, 1);
  registerRangeEdit(ZNCRACKEdit, -100, 0);
  registerRangeEdit(GEOMFEdit, 0, 100);
  registerRangeEdit(DIAMPOLEdit, 0, 100);
  registerRangeEdit(RAPCOEFEdit, 0, 10000);
  registerRangeEdit(DIFDESEdit, 0, 10000);
  registerRangeEdit(GWLIEdit, -5000, 100);
  registerRangeEdit(RDSEdit, 0, 1000);
  // The SOLFIL grid is left out because it holds file names, and the grids listed here hold
  // numbers.
  for (QTableWidget* g : {BotComStringGrid, DZStringGrid, TextureStringGrid, THETCRStringGrid, ThetimStringGrid,
                          FSCALEStringGrid, CofaniStringGrid, HIStringGrid})
    registerNumGrid(g, 1, 1);

  // Comes last, when the widgets exist, the signals are connected and the edits and grids are
  // registered. Anything added to the form belongs above this call.
  finishCreate();
}

// ---------------------------------------------------------------- switches

int TfrmVAD::SWINCOIndex() const { return swincoButtons_->checkedId() == 1 ? 1 : 0; }

// Selects the radio and then runs the handler by hand, because setChecked does not send idClicked.
// Without the second call the group boxes would still show the previous choice. Any index other
// than 1 selects nodal pressure heads, in line with SWINCOIndex, which returns 0 even when no
// radio is checked.
void TfrmVAD::SetSWINCOIndex(int index) {
  (index == 1 ? SWINCOEquilibriumRadio : SWINCONodalRadio)->setChecked(true);
  SWINCORadioGroupClick();
}

// Switching off also empties the factor, so an old value does not return when the box is checked
// again and does not reach the file. The other switch handlers just hide their fields and leave
// the contents alone.
void TfrmVAD::chckbxCFBSClick() {
  const bool on = chckbxCFBS->isChecked();
  lblCFBS->setVisible(on);
  edtCFBS->setVisible(on);
  if (!on) edtCFBS->clear();
}

// The two coefficients belong to the second and third method, so index 0 hides them together with
// their labels. Their text is kept: a user who goes to index 0 and back finds the same numbers,
// and writeFile writes them even while they are hidden.
void TfrmVAD::SWREDUComboBoxChange() {
  const bool on = SWREDUComboBox->currentIndex() > 0;
  for (QWidget* w : {static_cast<QWidget*>(lblCOFRED), static_cast<QWidget*>(COFREDEdit),
                     static_cast<QWidget*>(lblRSIGNI), static_cast<QWidget*>(RSIGNIEdit)})
    w->setVisible(on);
}

// The label has to be hidden along with the edit, since it is a separate widget in the form layout
// and would otherwise stay behind alone.
void TfrmVAD::SWHYSTComboBoxChange() {
  const bool on = SWHYSTComboBox->currentIndex() > 0;
  lblTAU->setVisible(on);
  TAUEdit->setVisible(on);
}

void TfrmVAD::SCALCheckBoxClick() { SCALPanel->setVisible(SCALCheckBox->isChecked()); }

// Hides the whole set of crack tabs at once. When the switch goes on, the first tab is selected,
// so the user starts there and not on the tab last seen or last visited by checkRanges.
void TfrmVAD::SWCRACKCheckBoxClick() {
  CrackTabbedNoteBook->setVisible(SWCRACKCheckBox->isChecked());
  if (SWCRACKCheckBox->isChecked()) CrackTabbedNoteBook->setCurrentIndex(0);
}

void TfrmVAD::SWMobiCheckBoxClick() { SWMOBIPanel->setVisible(SWMobiCheckBox->isChecked()); }

void TfrmVAD::SWDIVDCheckBoxClick() { COFANIGroupBox->setVisible(SWDIVDCheckBox->isChecked()); }

// Nodal heads need the HI list and equilibrium needs the groundwater level, so exactly one of the
// two boxes is to be visible. Also called from SetSWINCOIndex, which covers changes made by code.
void TfrmVAD::SWINCORadioGroupClick() {
  const bool nodal = SWINCOIndex() == 0;
  HIGroupBox->setVisible(nodal);
  EquilibriumGroupBox->setVisible(!nodal);
}

// ---------------------------------------------------------------- grids

void TfrmVAD::ClearBotComBtnClick() { ClearGrid(BotComStringGrid, BotComHeadings, true); }
// The other clear buttons just empty their grid. This one also recalculates the depth, because the
// label is not tied to the grid and would go on showing the total of the removed values.
void TfrmVAD::ClearDZBtnClick() {
  ClearGrid(DZStringGrid, DZHeadings, true);
  btnShowDepthClick();
}
void TfrmVAD::ClearSolFilBtnClick() { ClearGrid(SOLFILStringGrid, SolFilHeadings, true); }
void TfrmVAD::ClearTextureBtnClick() { ClearGrid(TextureStringGrid, TextureHeadings, true); }
void TfrmVAD::ClearTHETCRBtnClick() { ClearGrid(THETCRStringGrid, THETCRHeadings, true); }
void TfrmVAD::ClearThetimBtnClick() { ClearGrid(ThetimStringGrid, ThetimHeadings, true); }
void TfrmVAD::ClearFScaleBtnClick() { ClearGrid(FSCALEStringGrid, FScaleHeadings, true); }
void TfrmVAD::ClearCOFANIBtnClick() { ClearGrid(CofaniStringGrid, CofaniHeadings, true); }
void TfrmVAD::ClearHIBtnClick() { ClearGrid(HIStringGrid, HIHeadings, true); }

void TfrmVAD::BotComStringGridExit(QTableWidget* sender) { NumGridExit(sender); }

// Adds up the thicknesses in the DZ grid and shows the sum with one decimal. The label is a
// snapshot: it is renewed by the button, by clearing DZ, by a default profile and at the end of
// readKeys, but not by typing in a cell.
void TfrmVAD::btnShowDepthClick() {
  try {
    double total = 0;
    // Goes over the full 60 rows and does not look at NUMNOD. Blank cells are skipped, so a short
    // list, or one with gaps, adds up without an error.
    for (int row = 1; row <= NodeRows; ++row) {
      const QString text = Cells(DZStringGrid, 1, row);
      if (!text.trimmed().isEmpty()) total += StrToFloat(text);
    }
    lblTotalDepth->setText(QString::number(total, 'f', 1) + QStringLiteral(" cm"));
  } catch (const std::exception& e) {
    // An exception from a cell leaves the loop before setText is reached, so the user gets the
    // message and the label keeps the earlier total.
    errorBox(this, QString::fromStdString(e.what()));
  }
}

// Takes blocks of (number of compartments, thickness in cm) from the surface down and writes them
// out one row per compartment. With {5, 1.0} followed by {10, 2.5}, rows 1 to 5 get "1.0" and rows
// 6 to 15 get "2.5".
void TfrmVAD::setDefaultProfile(const std::vector<std::pair<int, double>>& blocks) {
  // The number is fixed, so the counts in the blocks of a caller must add up to 40. With another
  // sum NUMNOD and the number of thicknesses written would disagree.
  NumNodSpinEdit->setValue(40);
  int row = 1;
  // The row counter runs on across the blocks and is not reset for a new one; that is what places
  // the blocks below each other.
  for (const auto& [count, thickness] : blocks)
    for (int i = 0; i < count; ++i) SetCells(DZStringGrid, 1, row++, QString::number(thickness, 'f', 1));
  btnShowDepthClick();
}

// 5 + 10 + 16 + 9 gives 40 compartments, and 5 + 25 + 80 + 90 gives 200 cm. The thin ones lie at
// the surface, and in all three profiles the thickness grows with depth.
void TfrmVAD::btnDef2mClick() { setDefaultProfile({{5, 1.0}, {10, 2.5}, {16, 5.0}, {9, 10.0}}); }
// 5 + 8 + 9 + 8 + 5 + 5 gives 40 compartments, and 5 + 20 + 45 + 80 + 100 + 150 gives 400 cm.
void TfrmVAD::btnDef4mClick() { setDefaultProfile({{5, 1.0}, {8, 2.5}, {9, 5.0}, {8, 10.0}, {5, 20.0}, {5, 30.0}}); }
// 5 + 4 + 6 + 8 + 7 + 10 gives 40 compartments, and 5 + 10 + 30 + 80 + 175 + 500 gives 800 cm.
void TfrmVAD::btnDef8mClick() { setDefaultProfile({{5, 1.0}, {4, 2.5}, {6, 5.0}, {8, 10.0}, {7, 25.0}, {10, 50.0}}); }

// Adds one chosen file to the list of layers. The name goes into the first empty row, so repeated
// use fills the layers from the top down, and a row cleared by hand in the middle is filled before
// those below it.
void TfrmVAD::SolFilBrowseBtnClick() {
  const QString name = dialogs().openFileName(this, QStringLiteral("SOL Files (*.SOL)|*.SOL"), QString());
  // An empty name means there is nothing to add, and the grid stays as it was.
  if (name.isEmpty()) return;
  QString base = QFileInfo(name).fileName();
  // The file lists names without folder and extension, so the text is cut at the first dot:
  // "LOAM.SOL" is entered as "LOAM". A name without a dot is taken whole.
  const int dot = static_cast<int>(base.indexOf(QLatin1Char('.')));
  if (dot >= 0) base.truncate(dot);
  // When no row is empty the loop ends without a change; existing names are never overwritten.
  for (int row = 1; row < RowCount(SOLFILStringGrid); ++row) {
    if (Cells(SOLFILStringGrid, 1, row).isEmpty()) {
      SetCells(SOLFILStringGrid, 1, row, base);
      return;
    }
  }
}

// ---------------------------------------------------------------- New

void TfrmVAD::setDefaults() {
  // The handlers are called by hand after this, because toggled is not sent for a box that was
  // already off. On a new form the dependent fields would then stay visible. The combo boxes below
  // get the same treatment.
  for (QCheckBox* c : {chckbxCFBS, SCALCheckBox, SWCRACKCheckBox, SWMobiCheckBox, SWDIVDCheckBox}) c->setChecked(false);
  chckbxCFBSClick();
  SCALCheckBoxClick();
  SWCRACKCheckBoxClick();
  SWMobiCheckBoxClick();
  SWDIVDCheckBoxClick();
  SWREDUComboBox->setCurrentIndex(0);
  SWREDUComboBoxChange();
  SWHYSTComboBox->setCurrentIndex(0);
  SWHYSTComboBoxChange();
  // Two is the scheme that the text in the file marks as recommended. The other spin boxes go to
  // 1, the lowest value they accept.
  SWNUMSSpinEdit->setValue(2);
  NumLaySpinEdit->setValue(1);
  NumNodSpinEdit->setValue(1);
  NSCALESpinEdit->setValue(1);
  ISCLAYSpinEdit->setValue(1);
  SetSWINCOIndex(0);
  // Empty edits matter to readKeys: a real that is not delivered leaves its edit alone, so without
  // this clearing the number of the previous file would show up in the new one.
  for (QLineEdit* e : {PONDMXEdit, edtCFBS, COFREDEdit, RSIGNIEdit, DTMINEdit, DTMAXEdit, THETOLEdit, RDSEdit,
                       SHRINAEdit, MOISR1Edit, MOISRDEdit, ZNCRACKEdit, RAPCOEFEdit, GEOMFEdit, DIFDESEdit,
                       DIAMPOLEdit, TAUEdit, GWLIEdit})
    e->clear();
  // The clear handlers are reused here so that a reset grid looks the same as after its button.
  // The one for DZ also brings the total depth up to date.
  ClearBotComBtnClick();
  ClearDZBtnClick();
  ClearSolFilBtnClick();
  ClearTextureBtnClick();
  ClearTHETCRBtnClick();
  ClearThetimBtnClick();
  ClearFScaleBtnClick();
  ClearCOFANIBtnClick();
  ClearHIBtnClick();
  CrackTabbedNoteBook->setCurrentIndex(0);
}

// ---------------------------------------------------------------- reading

void TfrmVAD::readKeys(TextFile& f) {
  // A real the user chose to pass over stays NaN and leaves its edit empty.
  auto real = [&](const char* label, QLineEdit* edit, int decimals) {
    double v = std::nan("");
    RSREARI(f, QLatin1String(label), v);
    if (!std::isnan(v)) edit->setText(FixedShown(v, decimals));
  };
  // The second argument is the value that remains if the read leaves v untouched. For the yes/no
  // switches it is 0, so their blocks are then skipped.
  auto integer = [&](const char* label, int initial) {
    int v = initial;
    RSINTRI(f, QLatin1String(label), v);
    return v;
  };
  // Starts from the box's present value, so a read that delivers nothing changes nothing. The
  // range is tested before setValue because a spin box clamps silently: NUMNOD = 75 would turn
  // into 60 and the file would be altered at the next save.
  auto spin = [&](const char* label, QSpinBox* box) {
    const int v = integer(label, box->value());
    requireRange(QLatin1String(label), v, box->minimum(), box->maximum());
    box->setValue(v);
  };
  // Returns the chosen index so that the caller can decide at once whether the dependent keys have
  // to be read. The permitted values follow from the number of entries, so a new entry widens the
  // range by itself.
  auto choice = [&](const char* label, QComboBox* box) {
    const int v = integer(label, box->currentIndex());
    requireRange(QLatin1String(label), v, 0, box->count() - 1);
    box->setCurrentIndex(v);
    return v;
  };
  // Reals of a list into column 1 of a grid, rows 1, 2, ...
  auto list = [&](const char* label, QTableWidget* grid, int capacity, int decimals) {
    // The capacity may exceed the grid. DZ and HI are read with room for 500 values, as many as
    // the model allows, so that a list too long for the 60 rows of the form is read and then
    // refused with its count, as 75 values would be.
    std::vector<double> values(capacity);
    int count = 0;
    RAREARI(f, QLatin1String(label), values, count);
    // The number of rows less one is the limit because values go into rows 1, 2 and so on, with
    // row 0 left for the headings. An empty list passes and leaves the grid untouched.
    requireRange(QStringLiteral("Number of ") + QLatin1String(label) + QStringLiteral(" values"), count, 0,
                 RowCount(grid) - 1);
    for (int i = 0; i < count; ++i) SetCells(grid, 1, i + 1, FixedShown(values[i], decimals));
  };

  // The reads from here on follow the order in which writeFile puts the keys, which is not the
  // order on the pages: GEOMF comes before RAPCOEF in the file but after it on the tab. A new key
  // has to take the same place in both methods. Switches are turned on here but never off, so the
  // form must be at its defaults beforehand.
  real("PONDMX", PONDMXEdit, 1);
  if (integer("SWCFBS", 0) == 1) {
    // Checking the box runs its handler through the toggled signal and makes the edit visible
    // before it is filled. The other switched blocks below rely on the same effect.
    chckbxCFBS->setChecked(true);
    real("CFBS", edtCFBS, 1);
  } else {
    // With the switch off, CFBS is not read although writeFile always puts that key in the file,
    // so the reader is sent on to the next key that counts.
    JMPLBL(f, QStringLiteral("SWREDU"));
  }
  if (choice("SWREDU", SWREDUComboBox) > 0) {
    real("COFRED", COFREDEdit, 2);
    real("RSIGNI", RSIGNIEdit, 2);
  }

  // For SWREDU = 0 the keys COFRED and RSIGNI have not been read, and this call takes the reader
  // past them. The same step stands before each later switch, because the block in front of it may
  // have been skipped.
  JMPLBL(f, QStringLiteral("DTMIN"));
  {
    double v = std::nan("");
    RSREARI(f, QStringLiteral("DTMIN"), v);
    // Shown in exponent form, unlike the other reals, because its permitted range goes down to
    // 1.0E-8 and a few fixed decimals would show such a step as zero.
    if (!std::isnan(v)) DTMINEdit->setText(ExponentShown(v, 3, 2));
  }
  real("DTMAX", DTMAXEdit, 2);
  spin("SWNUMS", SWNUMSSpinEdit);
  real("THETOL", THETOLEdit, 3);
  spin("NUMLAY", NumLaySpinEdit);
  spin("NUMNOD", NumNodSpinEdit);
  {
    // One element per layer, so NUMLAY must have been read before this. INT_MIN marks the places
    // not yet filled; it cannot be mistaken for a compartment number, which starts at 1.
    std::vector<int> botcom(NumLaySpinEdit->value(), INT_MIN);
    RFINTRI(f, QStringLiteral("BOTCOM"), botcom);
    // Stops at the first element that still holds the marker. With NUMLAY = 3 and two numbers
    // delivered, rows 1 and 2 are filled and row 3 stays empty.
    for (int i = 0; i < static_cast<int>(botcom.size()) && botcom[i] != INT_MIN; ++i)
      SetCells(BotComStringGrid, 1, i + 1, QString::number(botcom[i]));
  }
  list("DZ", DZStringGrid, ModelMaxNodes, 1);
  {
    std::vector<QString> names(LayerRows);
    int count = 0;
    RACHARI(f, QStringLiteral("SOLFIL"), names, count);
    requireRange(QStringLiteral("Number of SOLFIL names"), count, 0, LayerRows);
    // The file right-aligns the names in their 8 characters.
    for (int i = 0; i < count; ++i) SetCells(SOLFILStringGrid, 1, i + 1, names[i].trimmed());
  }
  ReadGridTable(f, QStringLiteral("Texture"), 4, TextureStringGrid, 1);
  real("RDS", RDSEdit, 1);
  if (choice("SWHYST", SWHYSTComboBox) > 0) real("TAU", TAUEdit, 2);

  JMPLBL(f, QStringLiteral("SWSCAL"));
  if (integer("SWSCAL", 0) == 1) {
    // NSCALE, ISCLAY and the factors are read just for a switch of 1. With 0 they are passed over,
    // even if the file has values for them, and the widgets keep their defaults.
    SCALCheckBox->setChecked(true);
    spin("NSCALE", NSCALESpinEdit);
    spin("ISCLAY", ISCLAYSpinEdit);
    list("FSCALE", FSCALEStringGrid, ScaleRows, 2);
  }

  JMPLBL(f, QStringLiteral("SWMOBI"));
  if (integer("SWMOBI", 0) == 1) {
    // Shows the panel through the toggled signal; the table that follows fills columns 1 to 5 of
    // the grid, five numbers per layer.
    SWMobiCheckBox->setChecked(true);
    ReadGridTable(f, QStringLiteral("Thetim"), 5, ThetimStringGrid, 1);
  }

  JMPLBL(f, QStringLiteral("SWCRACK"));
  if (integer("SWCRACK", 0) == 1) {
    SWCRACKCheckBox->setChecked(true);
    real("SHRINA", SHRINAEdit, 2);
    real("MOISR1", MOISR1Edit, 2);
    real("MOISRD", MOISRDEdit, 2);
    real("ZNCRACK", ZNCRACKEdit, 2);
    real("GEOMF", GEOMFEdit, 2);
    real("DIAMPOL", DIAMPOLEdit, 2);
    real("RAPCOEF", RAPCOEFEdit, 2);
    real("DIFDES", DIFDESEdit, 2);
    list("THETCR", THETCRStringGrid, LayerRows, 2);
  }

  JMPLBL(f, QStringLiteral("SWDIVD"));
  if (integer("SWDIVD", 0) == 1) {
    SWDIVDCheckBox->setChecked(true);
    list("COFANI", CofaniStringGrid, LayerRows, 2);
  }

  JMPLBL(f, QStringLiteral("SWINCO"));
  // The file counts from 1 and the radio buttons from 0, hence the + 1 here and the - 1 below:
  // SWINCO = 2 selects button 1, equilibrium with groundwater. The range test comes first, because
  // SetSWINCOIndex would take a wrong number such as 5 for nodal heads.
  const int swinco = integer("SWINCO", SWINCOIndex() + 1);
  requireRange(QStringLiteral("SWINCO"), swinco, 1, 2);
  SetSWINCOIndex(swinco - 1);
  if (swinco == 1) {
    list("HI", HIStringGrid, ModelMaxNodes, 1);
  } else {
    // With nodal heads the model never looks for GWLI, so a file without it
    // is complete.
    JMPLBL(f, QStringLiteral("GWLI"));
    real("GWLI", GWLIEdit, 1);
  }
  // Filling the grid from code does not renew the label, so the total is worked out once more
  // after the last read.
  btnShowDepthClick();
}

// ---------------------------------------------------------------- writing

void TfrmVAD::writeFile(KeyFileWriter& w) {
  // Puts the text of an edit in the file as the user typed it, right-aligned in 8 characters,
  // without converting it to a number. An empty edit gives 8 blanks, which keeps the remarks
  // behind the values in line.
  auto v8 = [](const QLineEdit* e) { return padLeft(e->text(), 8); };
  // Starts a numbered section with an empty line in front. The numbers are passed by hand and run
  // from 1 to 11, so a section put in between means renumbering the ones after it.
  auto open = [&](int n, const QString& title) {
    w.empty();
    w.section(QString::number(n), title);
  };

  w.header();
  w.notes(ComMemo);

  open(1, QStringLiteral("Ponding"));
  w.line(QStringLiteral("  PONDMX = ") + v8(PONDMXEdit) +
         QStringLiteral(" ! Maximum thickness of ponding water layer [0..1000 cm, R]"));
  w.rule();

  open(2, QStringLiteral("soil evaporation"));
  // Switch and dependent values are written whatever the switch says, here and in the sections
  // below. The file therefore has the same layout each time, and the remark "If SWCFBS = 1" tells
  // its reader when the next value counts.
  w.line(QStringLiteral("  SWCFBS = ") + switchText(chckbxCFBS) +
         QStringLiteral(" ! Use CFBS to calculate ES0 from ET0 [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWCFBS = 1 specify CFBS:"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("  CFBS   = ") + v8(edtCFBS) + QStringLiteral(" ! Conversion factor [0.5..1.5, R]"));
  w.line(QStringLiteral("*"));
  // The combo index is the code in the file, explained in the three lines that follow. Those lines
  // have to keep step with the entries added in the constructor.
  w.line(QStringLiteral("  SWREDU = ") + QString::number(SWREDUComboBox->currentIndex()) +
         QStringLiteral(" ! Switch, method for reduction of soil evaporation"));
  w.line(QStringLiteral("*              0 = reduction to maximum Darcy flux"));
  w.line(QStringLiteral("*              1 = reduction to maximum Darcy flux and to maximum Black (1969),"));
  w.line(QStringLiteral("*              2 = reduction to maximum Darcy flux and to maximum Marvosk (1986),"));
  w.line(QStringLiteral("  COFRED = ") + v8(COFREDEdit) +
         QStringLiteral(" ! soil evaporation coefficient  of Black, [0..1 cm/d1/2, R],"));
  w.line(QStringLiteral("*                     or Marvosk, [0..1 cm1/2, R])"));
  w.line(QStringLiteral("  RSIGNI = ") + v8(RSIGNIEdit) +
         QStringLiteral(" ! Minimum rainfall to reset models Black and Marvosk, [0..1 cm/d, R]"));
  w.rule();

  open(3, QStringLiteral("Time discretization of Richards equation"));
  w.line(QStringLiteral("  DTMIN  = ") + v8(DTMINEdit) + QStringLiteral(" ! Minimum timestep [1.0E-8..0.1 d, R]"));
  w.line(QStringLiteral("  DTMAX  = ") + v8(DTMAXEdit) + QStringLiteral(" ! Maximum timestep [0.01..0.5 d, R]"));
  w.line(QStringLiteral("  SWNUMS = ") + padLeft(QString::number(SWNUMSSpinEdit->value()), 8) +
         QStringLiteral(" ! Type of implicit scheme:"));
  w.line(QStringLiteral("*                     1 = Richards equation is solved twice per timestep"));
  w.line(QStringLiteral("*                     2 = Richards equation is solved until convergence (recommended)"));
  w.line(QStringLiteral("  THETOL = ") + v8(THETOLEdit) +
         QStringLiteral(" ! Max. dif. water content between iterations, [1.E-5..0.01 cm3/cm3, R]"));
  w.rule();

  open(4, QStringLiteral("Spatial discretization"));
  w.line(QStringLiteral("  NUMLAY = ") + padLeft(QString::number(NumLaySpinEdit->value()), 2) +
         QStringLiteral(" ! Number of soil layers,[1..5, I]"));
  w.line(QStringLiteral("  NUMNOD = ") + padLeft(QString::number(NumNodSpinEdit->value()), 2) +
         QStringLiteral(" ! Number of soil compartments, [1..40, I] "));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* List compartment number at bottom of each soil layer (max 5), [1..40, I]"));
  w.line(QStringLiteral("  BOTCOM = "));
  // The 7 is given twice for a reason: listValues needs the width of the field that numberList
  // will use, so that a value which fills it gets a separating blank. The two numbers must stay
  // equal.
  w.numberList(listValues(BotComStringGrid, 7), 7);
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* List thickness of each soil compartment (max 40), [0..500 cm, R]:"));
  w.line(QStringLiteral("  DZ = "));
  w.numberList(listValues(DZStringGrid, 7), 7);
  w.line(QStringLiteral("* End of table"));
  w.rule();

  open(5, QStringLiteral("Soil hydraulic fucntions and maximum rooting depth"));
  w.line(QStringLiteral("* Specify for each soil layer the hydr. function file without the .SOL ext., [A8] "));
  w.line(QStringLiteral("  SOLFIL = "));
  {
    // Names are written five to a line, each right-aligned in 8 characters between quotes. That is
    // why readKeys trims them after reading.
    const QStringList names = ColumnValues(SOLFILStringGrid, 1);
    QString text;
    for (int i = 0; i < names.size(); ++i) {
      // True for names on a line that gets its full five. With 7 names, i = 0 to 4 gives 5 <= 7
      // and two leading blanks, while i = 5 and 6 gives 10 <= 7, which is false, and one blank.
      const bool fullLine = (i / 5 + 1) * 5 <= names.size();
      text += (fullLine ? QStringLiteral("  '") : QStringLiteral(" '")) + padLeft(names[i], 8) + QStringLiteral("' ");
      // After the fifth, tenth and so on the line goes out and the text starts afresh. The
      // remainder stays in text for the call behind the loop: with 7 names that is the last two.
      if ((i + 1) % 5 == 0) {
        w.line(text);
        text.clear();
      }
    }
    w.line(text);
  }
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* Specify for each soil layer the soil texture (g/g mineral parts) and"));
  w.line(QStringLiteral("* the organic matter content (g/g dry soil)"));
  w.line(QStringLiteral("*   PSand    PSilt    PClay   OrgMat"));
  // The table ends at the first row whose sand cell is empty; a filled row below such a gap is not
  // written. The loop for the mobile fractions in section 8 works in the same way with its PF1
  // cell.
  for (int row = 1; row < RowCount(TextureStringGrid) && !Cells(TextureStringGrid, 1, row).isEmpty(); ++row) {
    QString text;
    // Each number takes 8 characters and a blank, so a column is 9 wide and two numbers stay apart
    // even when the first one fills its field.
    for (int col = 1; col <= 4; ++col) text += padLeft(Cells(TextureStringGrid, col, row), 8) + QLatin1Char(' ');
    w.line(text);
  }
  w.line(QStringLiteral("* End of table"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("  RDS    = ") + v8(RDSEdit) +
         QStringLiteral(" ! Maximum rooting depth allowed by the soil [0..1000 cm, R]"));
  w.rule();

  open(6, QStringLiteral("Hysteresis of soil water retention function"));
  w.line(QStringLiteral("  SWHYST = ") + QString::number(SWHYSTComboBox->currentIndex()) +
         QStringLiteral(" ! Switch, hysteresis:"));
  w.line(QStringLiteral("*              0 = no hysteresis"));
  w.line(QStringLiteral("*              1 = hysteresis, initial condition wetting"));
  w.line(QStringLiteral("*              2 = hysteresis, initial condition drying"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWHYST 1 or 2 then specify:"));
  w.line(QStringLiteral("  TAU    = ") + v8(TAUEdit) +
         QStringLiteral(" ! Minimum press. head difference to change wetting-drying, [0..1 cm, R]"));
  w.rule();

  open(7, QStringLiteral("similar media scaling of soil hydraulic functions"));
  w.line(QStringLiteral("  SWSCAL = ") + switchText(SCALCheckBox) +
         QStringLiteral(" ! Switch, similar media scaling [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWSCAL = 1 specify:"));
  w.line(QStringLiteral("  NSCALE = ") + QString::number(NSCALESpinEdit->value()) +
         QStringLiteral(" ! Number of runs [1..30, I]"));
  w.line(QStringLiteral("  ISCLAY = ") + QString::number(ISCLAYSpinEdit->value()) +
         QStringLiteral(" ! Soil layer number to which scaling is applied [1..5,I] "));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* List scaling factors of each run (max. = 30), [0..100, R]"));
  w.line(QStringLiteral("  FSCALE = "));
  w.numberList(listValues(FSCALEStringGrid, 7), 7);
  w.rule();

  open(8, QStringLiteral("Preferential flow due to soil volumes with immobile water"));
  w.line(QStringLiteral("  SWMOBI = ") + switchText(SWMobiCheckBox) +
         QStringLiteral(" ! Switch, preferential flow due to immobile water [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWMOBI = 1, specify mobile fraction as function of log -h for each soil layer:"));
  w.line(QStringLiteral("* PF1    first datapoint;  log -h [0..5, R]"));
  w.line(QStringLiteral("* FM1    first datapoint;  mobile fraction (1.0 = totally mobile), [0..1 -, R]"));
  w.line(QStringLiteral("* PF2    second datapoint; log h [0..5,  R]"));
  w.line(QStringLiteral("* FM2    second datapoint; mobile fraction (1.0 = totally mobile), [0..1 -, R]"));
  w.line(QStringLiteral("* Also specify volumetric water content in immobile soil volume (THETIM), [0..0.3 -, R]"));
  w.line(QStringLiteral("*   PF1    FM1    PF2    FM2   THETIM "));
  for (int row = 1; row < RowCount(ThetimStringGrid) && !Cells(ThetimStringGrid, 1, row).isEmpty(); ++row) {
    QStringList cells;
    // Here the fields are 6 wide and joined by a blank, 7 per column, to fit the heading line
    // above the table. Five columns are written, since column 0 is just the layer label of the
    // grid.
    for (int col = 1; col <= 5; ++col) cells << padLeft(Cells(ThetimStringGrid, col, row), 6);
    w.line(cells.join(QLatin1Char(' ')));
  }
  w.line(QStringLiteral("* End of table"));
  w.rule();

  open(9, QStringLiteral("Preferential flow due to soil cracks"));
  w.line(QStringLiteral("  SWCRACK = ") + switchText(SWCRACKCheckBox) + QStringLiteral(" ! Switch, soil cracks [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWCRACK = 1, specify:"));
  w.line(QStringLiteral("  SHRINA  = ") + v8(SHRINAEdit) + QStringLiteral(" ! Void ratio at zero water content [-]"));
  w.line(QStringLiteral("  MOISR1  = ") + v8(MOISR1Edit) +
         QStringLiteral(" ! Moisture ratio at trans. residual ---> normal shrink [0..5 cm3/cm3,R]"));
  w.line(QStringLiteral("  MOISRD  = ") + v8(MOISRDEdit) + QStringLiteral(" ! Structural shrinkage [0..1 cm3/cm3, R]"));
  w.line(QStringLiteral("  ZNCRACK = ") + v8(ZNCRACKEdit) +
         QStringLiteral(" ! Depth at which crack area of soil surface is calculated [-100..0 cm, R]"));
  w.line(QStringLiteral("  GEOMF   = ") + v8(GEOMFEdit) +
         QStringLiteral(" ! Geometry factor (3 = isotropic shrinkage), [0..100, R]"));
  w.line(QStringLiteral("  DIAMPOL = ") + v8(DIAMPOLEdit) + QStringLiteral(" ! Diameter soil matrix polygon [0..100 cm, R]"));
  w.line(QStringLiteral("  RAPCOEF = ") + v8(RAPCOEFEdit) +
         QStringLiteral(" ! Rate coef. bypass flow from cracks to surface water [0..10000 /d, R]"));
  w.line(QStringLiteral("  DIFDES  = ") + v8(DIFDESEdit) +
         QStringLiteral(" ! Effective lateral solute diffusion coefficient [0..10000 /d, R]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWCRACK = 1, specify also crit. water content of each soil layer (max. 5), [0..1, R]"));
  w.line(QStringLiteral("* if actual water content becomes less than critical water content, cracks are formed"));
  w.line(QStringLiteral("  THETCR = "));
  // Written even when the crack switch is off. An empty grid leaves the key THETCR without values,
  // and readKeys does not look at the list unless SWCRACK is 1.
  w.numberList(listValues(THETCRStringGrid, 7), 7);
  w.rule();

  open(10, QStringLiteral("vertical distribution drainage flux in saturated part soil column"));
  w.line(QStringLiteral("  SWDIVD = ") + switchText(SWDIVDCheckBox) +
         QStringLiteral(" ! Switch, apply vertical distribution [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWDIVD = 1, specify anisotropy factor (vertical/horizontal saturated hydraulic"));
  w.line(QStringLiteral("*                conductivity) for each soil layer (max. 5), [0..1000 -, R]:"));
  w.line(QStringLiteral("  COFANI = "));
  w.numberList(listValues(CofaniStringGrid, 7), 7);
  w.rule();

  open(11, QStringLiteral("Initial moisture condition"));
  // Turns the button index 0 or 1 into the file's 1 or 2, the reverse of the step in readKeys.
  w.line(QStringLiteral("  SWINCO = ") + QString::number(SWINCOIndex() + 1) +
         QStringLiteral(" ! Switch, type of initial moisture condition:"));
  w.line(QStringLiteral("*              1 = pressure head of each compartment is input"));
  w.line(QStringLiteral("*              2 = pressure head of each compartment is in hydrostatic equilibrium with"));
  w.line(QStringLiteral("*                  initial groundwater table,"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWINCO = 1, specify initial h (max 40), [-1.E10..200 cm, R] "));
  w.line(QStringLiteral("  HI = "));
  // Pressure heads get a field of 10 instead of 7 because they may be as low as -1.E10 and need
  // more characters. Both numbers have to change together here too.
  w.numberList(listValues(HIStringGrid, 10), 10);
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWINCO = 2, specify:"));
  w.line(QStringLiteral("  GWLI   = ") + v8(GWLIEdit) + QStringLiteral("! Inital groundwater level, [-5000..100 cm, R]"));
  w.line(QStringLiteral("*"));
  // The sections before this one close with rule(); the last one has the closing line of the file
  // instead.
  w.endLine();
}

// ---------------------------------------------------------------- ranges

void TfrmVAD::CheckGridRange(QTableWidget* grid, double lo, double hi, bool integer) {
  // Checks column 1 against limits that also appear in the message, so the two cannot drift apart.
  // For HI the text reads "Value out of range: [-1E10..200]", for DZ "Value out of range:
  // [0..500]".
  CheckGridColumn(grid, 1, lo, hi,
                  QStringLiteral("Value out of range: [") + shortBound(lo) + QStringLiteral("..") + shortBound(hi) +
                      QStringLiteral("]"),
                  integer);
}

// Texture has four value columns, which CheckGridRange does not cover, and each gets a message
// naming its fraction. The numbers are fractions, not percentages: 0.35 passes and 35 is refused.
void TfrmVAD::CheckTexture() {
  CheckGridColumn(TextureStringGrid, 1, 0, 1, QStringLiteral("Sand fraction out of range [0..1]"), false);
  CheckGridColumn(TextureStringGrid, 2, 0, 1, QStringLiteral("Silt fraction out of range [0..1]"), false);
  CheckGridColumn(TextureStringGrid, 3, 0, 1, QStringLiteral("Clay fraction out of range [0..1]"), false);
  CheckGridColumn(TextureStringGrid, 4, 0, 1, QStringLiteral("Organic matter fraction out of range [0..1]"), false);
}

// The five columns alternate between log -h (0 to 5) and mobile fraction (0 to 1) and end with the
// water content, which has the narrower limit of 0.3. The column numbers follow ThetimHeadings.
void TfrmVAD::CheckThetim() {
  CheckGridColumn(ThetimStringGrid, 1, 0, 5, QStringLiteral("First datapoint log -h out of range [0..5]"), false);
  CheckGridColumn(ThetimStringGrid, 2, 0, 1, QStringLiteral("First datapoint mobile fraction out of range: [0..1]"),
                  false);
  CheckGridColumn(ThetimStringGrid, 3, 0, 5, QStringLiteral("Second datapoint log -h out of range [0..5]"), false);
  CheckGridColumn(ThetimStringGrid, 4, 0, 1, QStringLiteral("Second datapoint mobile fraction out of range: [0..1]"),
                  false);
  CheckGridColumn(ThetimStringGrid, 5, 0, 0.3,
                  QStringLiteral("Water content immobile fraction out of range: [0..0.3]"), false);
}

// Goes through the form page by page and selects a page before testing its fields, so that a value
// that is refused is on the page in view. After a run without objections the last page is the one
// on show.
void TfrmVAD::checkRanges() {
  TabbedNotebook->setCurrentIndex(0);
  CheckEditRange(PONDMXEdit, 0, 1000);
  // Fields behind a switch that is off are not checked, since they are hidden and may well be
  // empty. The same holds for the other conditions in this method.
  if (chckbxCFBS->isChecked()) CheckEditRange(edtCFBS, 0.5, 1.5);
  if (SWREDUComboBox->currentIndex() > 0) {
    CheckEditRange(COFREDEdit, 0, 1);
    CheckEditRange(RSIGNIEdit, 0, 1);
  }
  CheckEditRange(DTMINEdit, 1.0e-8, 0.1);
  CheckEditRange(DTMAXEdit, 0.01, 0.5);
  CheckEditRange(THETOLEdit, 1.0e-5, 0.01);

  TabbedNotebook->setCurrentIndex(1);
  // A layer ends at one of the profile's compartments.
  CheckGridRange(BotComStringGrid, 1, NumNodSpinEdit->value(), true);
  CheckGridRange(DZStringGrid, 0, 500);
  CheckTexture();
  CheckEditRange(RDSEdit, 1, 1000);

  TabbedNotebook->setCurrentIndex(2);
  if (SWHYSTComboBox->currentIndex() > 0) CheckEditRange(TAUEdit, 0, 1);
  if (SCALCheckBox->isChecked()) CheckGridRange(FSCALEStringGrid, 0, 100);
  if (SWCRACKCheckBox->isChecked()) {
    // The crack fields lie on tabs within the page, so the inner tab is selected as well as the
    // outer one. The indexes 0, 1 and 2 follow the order in which the constructor added them.
    CrackTabbedNoteBook->setCurrentIndex(0);
    CheckEditRange(SHRINAEdit, 0, 2);
    CheckEditRange(MOISR1Edit, 0, 5);
    CheckEditRange(MOISRDEdit, 0, 1);
    CheckEditRange(ZNCRACKEdit, -100, 0);
    CrackTabbedNoteBook->setCurrentIndex(1);
    CheckEditRange(GEOMFEdit, 0, 100);
    CheckEditRange(DIAMPOLEdit, 0, 100);
    CheckEditRange(RAPCOEFEdit, 0, 10000);
    CheckEditRange(DIFDESEdit, 0, 10000);
    CrackTabbedNoteBook->setCurrentIndex(2);
    CheckGridRange(THETCRStringGrid, 0, 1);
  }
  if (SWMobiCheckBox->isChecked()) CheckThetim();

  TabbedNotebook->setCurrentIndex(3);
  if (SWDIVDCheckBox->isChecked()) CheckGridRange(CofaniStringGrid, 0, 1000);
  // Checks the one input that belongs to the chosen initial condition. The limits for the heads
  // allow very dry soil on the negative side and up to 200 cm of pressure on the positive side.
  if (SWINCOIndex() == 0) {
    CheckGridRange(HIStringGrid, -1.0e10, 200);
  } else {
    CheckEditRange(GWLIEdit, -5000, 100);
  }
}

}  // namespace vadogui
