/*
 * Builds the form for one soil heat file and carries its values between the widgets and the keys
 * of that file. The choice between the numerical and the analytical method steers the rest: it
 * decides which group of inputs shows, which keys are read after the switch and which values are
 * range checked. Reading and resetting both set it through SetMethodIndex, so the visible group
 * follows there as it does after a click. Saving ignores the choice for the values themselves and
 * writes the inputs of both methods.
 */
#include "soileditors/formhea.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/widgets.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"
#include "soileditors/keyvalues.h"

namespace vadogui {

namespace {

// A free function, because its result goes to the EditorForm constructor, which runs before any
// member of TfrmHEA exists.
EditorKind heaKind() {
  EditorKind k;
  k.kind = QStringLiteral("Soil heat flow");
  k.openFilter = QStringLiteral("HEA files (*.HEA)|*.HEA");
  k.saveFilter = QStringLiteral("HEA files (*.HEA) |*.HEA");
  k.defaultExtension = QStringLiteral("HEA");
  k.missingFileText = QStringLiteral(" File does not exist");
  k.backupExtension = QStringLiteral(".~HE");
  k.helpFile = QStringLiteral("Hea.RTF");
  k.readerPrefix = QStringLiteral("ReadHEAfile - ");
  k.contentsLine = QStringLiteral("* Contents: VADO 2.0 - Heat flow data    ");
  k.starRule = 90;
  k.helpMemoName = QStringLiteral("helpmemo");
  return k;
}

// In column order: column 0 numbers the compartments, column 1 holds the temperatures and is the
// one that is read, written and checked.
const QStringList TempIHeadings = {QStringLiteral("Comp. #"), QStringLiteral("Temp. [C]")};
constexpr int TempIRows = 60;

}  // namespace

TfrmHEA::TfrmHEA(QWidget* parent) : EditorForm(heaKind(), parent) {
  setObjectName(QStringLiteral("frmHEA"));
  ExitBtn->setText(QStringLiteral("&Exit"));
  RCheckBtn->setToolTip(QStringLiteral("Range check all entered values"));

  // Created without a parent; addTab below hands it to the notebook, which then owns it and the
  // widgets on it.
  auto* page = new QWidget;
  auto* pageLayout = new QHBoxLayout(page);

  NumericalGroupBox = new QGroupBox(QStringLiteral("Initial temperatures in compartments"), page);
  NumericalGroupBox->setObjectName(QStringLiteral("NumericalGroupBox"));
  auto* numericalLayout = new QVBoxLayout(NumericalGroupBox);
  TempIStringGrid = new QTableWidget(TempIRows, 2, NumericalGroupBox);
  TempIStringGrid->setObjectName(QStringLiteral("TempIStringGrid"));
  TempIStringGrid->verticalHeader()->setVisible(false);
  TempIStringGrid->setToolTip(QStringLiteral("-10.0..40.0"));
  ClearTEMPIBtn = new QPushButton(QStringLiteral("Clear"), NumericalGroupBox);
  ClearTEMPIBtn->setObjectName(QStringLiteral("ClearTEMPIBtn"));
  // Keeps Enter, pressed elsewhere in a dialog, from picking this button and emptying the grid.
  ClearTEMPIBtn->setAutoDefault(false);
  numericalLayout->addWidget(TempIStringGrid, 1);
  numericalLayout->addWidget(ClearTEMPIBtn, 0, Qt::AlignLeft);
  pageLayout->addWidget(NumericalGroupBox);

  AnalyticalGroupBox = new QGroupBox(QStringLiteral("Annual temperature wave "), page);
  AnalyticalGroupBox->setObjectName(QStringLiteral("AnalyticalGroupBox"));
  auto* analyticalLayout = new QVBoxLayout(AnalyticalGroupBox);
  auto* waveForm = new QFormLayout;
  DDAMPEdit = makeEdit(AnalyticalGroupBox, waveForm, "DDAMPEdit", QStringLiteral("Damping depth [cm]"),
                       QStringLiteral("0.0..200.0"));
  TIMREFEdit = makeEdit(AnalyticalGroupBox, waveForm, "TIMREFEdit",
                        QStringLiteral("Time at top of sinus temperature wave \n[Julian daynumber]"),
                        QStringLiteral("1..366"));
  analyticalLayout->addLayout(waveForm);
  auto* surface = new QGroupBox(QStringLiteral("Temperature at soil surface "), AnalyticalGroupBox);
  auto* surfaceForm = new QFormLayout(surface);
  TMEANEdit = makeEdit(surface, surfaceForm, "TMEANEdit", QStringLiteral("Mean [C]"), QStringLiteral("5.0..30.0"));
  TAmpliEdit =
      makeEdit(surface, surfaceForm, "TAmpliEdit", QStringLiteral("Amplitude [C]"), QStringLiteral("0.0..50.0"));
  analyticalLayout->addWidget(surface);
  analyticalLayout->addStretch();
  pageLayout->addWidget(AnalyticalGroupBox, 0, Qt::AlignTop | Qt::AlignLeft);
  pageLayout->addStretch();
  TabbedNotebook->addTab(page, QStringLiteral("Parameters"));

  MethodRadioGroup = new QGroupBox(QStringLiteral("Method of calculation"), this);
  MethodRadioGroup->setObjectName(QStringLiteral("MethodRadioGroup"));
  auto* methodLayout = new QVBoxLayout(MethodRadioGroup);
  NumericalRadio = new QRadioButton(QStringLiteral("Numerical "), MethodRadioGroup);
  NumericalRadio->setObjectName(QStringLiteral("NumericalRadio"));
  AnalyticalRadio = new QRadioButton(QStringLiteral("Analytical "), MethodRadioGroup);
  AnalyticalRadio->setObjectName(QStringLiteral("AnalyticalRadio"));
  methodLayout->addWidget(NumericalRadio);
  methodLayout->addWidget(AnalyticalRadio);
  // The ids 0 and 1 are the values MethodIndex and SetMethodIndex work with. They are not the
  // SWSHF numbers of the file, where 2 is numerical and 1 analytical.
  methodButtons_ = new QButtonGroup(this);
  methodButtons_->addButton(NumericalRadio, 0);
  methodButtons_->addButton(AnalyticalRadio, 1);
  BottomLayout->addWidget(MethodRadioGroup);

  // idClicked comes only from a click by the user, not from setChecked; SetMethodIndex makes up
  // for that by calling the slot itself.
  connect(methodButtons_, &QButtonGroup::idClicked, this, &TfrmHEA::MethodRadioGroupClick);
  connect(ClearTEMPIBtn, &QPushButton::clicked, this, &TfrmHEA::ClearTEMPIBtnClick);

  // These bounds recur in checkRanges; a change to one has to be made in the other.
  registerRangeEdit(TMEANEdit, 5, 30);
  registerRangeEdit(TAmpliEdit, 0, 50);
  registerRangeEdit(DDAMPEdit, 0, 500);
  registerRangeEdit(TIMREFEdit, 1, 366);
  registerNumGrid(TempIStringGrid, 1, 1);

  finishCreate();
}

// With no button checked checkedId gives -1, which counts as numerical here.
int TfrmHEA::MethodIndex() const { return methodButtons_->checkedId() == 1 ? 1 : 0; }

void TfrmHEA::SetMethodIndex(int index) {
  (index == 1 ? AnalyticalRadio : NumericalRadio)->setChecked(true);
  // Needed because setChecked raises no idClicked; without the call the group of the former method
  // would stay visible.
  MethodRadioGroupClick();
}

// Shows exactly one of the two groups. Hiding a group leaves its contents alone, so values survive
// switching to the other method and back.
void TfrmHEA::MethodRadioGroupClick() {
  const bool analytical = MethodIndex() == 1;
  if (analytical) TabbedNotebook->setCurrentIndex(0);
  NumericalGroupBox->setVisible(!analytical);
  AnalyticalGroupBox->setVisible(analytical);
}

void TfrmHEA::ClearTEMPIBtnClick() { ClearGrid(TempIStringGrid, TempIHeadings, true); }

void TfrmHEA::TempIStringGridExit() { NumGridExit(TempIStringGrid); }

void TfrmHEA::setDefaults() {
  SetMethodIndex(0);
  ClearGrid(TempIStringGrid, TempIHeadings, true);
  for (QLineEdit* e : {DDAMPEdit, TIMREFEdit, TMEANEdit, TAmpliEdit}) e->clear();
}

// ---------------------------------------------------------------- file

void TfrmHEA::readKeys(TextFile& f) {
  // A switch the user chose to pass over leaves the method of New.
  int swshf = 2;
  // Starting from 2 means that a switch left unread selects index 0, the numerical method that
  // setDefaults also sets.
  RSINTRI(f, QStringLiteral("SWSHF"), swshf);
  SetMethodIndex(swshf == 2 ? 0 : 1);
  if (swshf == 1) {
    ReadRealEdit(f, QStringLiteral("TAMPLI"), TAmpliEdit, 1);
    ReadRealEdit(f, QStringLiteral("TMEAN"), TMEANEdit, 1);
    ReadRealEdit(f, QStringLiteral("DDAMP"), DDAMPEdit, 1);
    ReadRealEdit(f, QStringLiteral("TIMREF"), TIMREFEdit, 1);
  } else {
    // Files made by writeFile have the four analytical keys between SWSHF and TEMPI, so the
    // numerical branch jumps over them.
    JMPLBL(f, QStringLiteral("TEMPI"));
    ReadValueColumn(f, QStringLiteral("TEMPI"), TempIStringGrid, 1, 1);
  }
}

// The order of the sections must suit readKeys: the switch first, then TAMPLI, TMEAN, DDAMP and
// TIMREF in the order they are read, and TEMPI last.
void TfrmHEA::writeFile(KeyFileWriter& w) {
  w.header();
  w.notes(ComMemo);
  auto open = [&](const QString& title) {
    w.empty();
    w.rule();
    w.line(title);
    w.line(QStringLiteral("*"));
  };
  // Takes the text as it stands in the edit, with no conversion to a number, so the user's
  // notation is kept.
  auto value = [](const QLineEdit* e) { return padLeft(e->text(), 10); };

  open(QStringLiteral("* Section 1: Method"));
  // Inverse of the mapping in readKeys: index 1 is written as 1 and index 0 as 2, so a saved
  // method comes back as the same radio button.
  w.line(QStringLiteral("  SWSHF = ") + (MethodIndex() == 1 ? QStringLiteral("1") : QStringLiteral("2")) +
         QStringLiteral(" ! Switch, method"));
  w.line(QStringLiteral("*             1 = Use analytical method"));
  w.line(QStringLiteral("*             2 = Use numerical method"));
  w.rule();

  open(QStringLiteral("* Section 2: Analytical method"));
  w.line(QStringLiteral("  TAMPLI =") + value(TAmpliEdit) +
         QStringLiteral(" ! Amplitude of annual temperature wave at soil surface, [0..50 C, R]"));
  w.line(QStringLiteral("  TMEAN  =") + value(TMEANEdit) +
         QStringLiteral(" ! Mean annual temperature at soil surface, [5..30 C, R]"));
  w.line(QStringLiteral("  DDAMP  =") + value(DDAMPEdit) +
         QStringLiteral(" ! Damping depth of temperature wave in soil, [0..200 cm, R]"));
  w.line(QStringLiteral("  TIMREF =") + value(TIMREFEdit) +
         QStringLiteral(" ! Day number [Jan 1 = 1] at top sine temperature wave, [1..366 d, I]"));
  w.rule();

  open(QStringLiteral("* Section 3: Numerical method"));
  w.line(QStringLiteral("* List initial temperature of each compartment (max 40) [-10..40 C, R]"));
  w.line(QStringLiteral("  TEMPI = "));
  WriteValueList(w, ColumnValues(TempIStringGrid, 1), 8);
  w.endLine();
}

// ---------------------------------------------------------------- ranges

void TfrmHEA::CheckTEMPI() {
  CheckGridColumn(TempIStringGrid, 1, -10, 40, QStringLiteral("Temperature out of range [-10..40]"), false);
}

// Checks the inputs of the chosen method only. With the numerical method a mean temperature of 31,
// outside 5..30, is not looked at here, since its group is hidden.
void TfrmHEA::checkRanges() {
  TabbedNotebook->setCurrentIndex(0);
  if (MethodIndex() == 0) {
    CheckTEMPI();
    return;
  }
  CheckEditRange(TMEANEdit, 5, 30);
  CheckEditRange(TAmpliEdit, 0, 50);
  CheckEditRange(DDAMPEdit, 0, 500);
  CheckEditRange(TIMREFEdit, 1, 366);
}

}  // namespace vadogui
