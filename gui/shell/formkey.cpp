/*
 * Edits a key file through four tab pages set in front of those of the general EditorForm. Loading
 * runs readKeys, which moves the values label by label into the controls, and writeFile produces
 * the whole file again from the controls alone, so both must agree on labels and order. The
 * controls are the only store of the data: some of them also steer how later keys are read, and
 * defaults set beforehand remain where a key is passed over. Check boxes and the drainage choice
 * decide which related controls are visible, and code that sets them has to call their handlers
 * itself.
 */
#include "shell/formkey.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <array>
#include <climits>
#include <cmath>
#include <limits>

#include "shell/dialogs.h"
#include "shell/guiutil.h"
#include "shell/keyobject.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"

namespace vadogui {

namespace {

// The columns are used by index when reading, checking and writing: 0 is the day, 1 the month, 2
// the year.
const QStringList DateHeadings = {QStringLiteral("dd"), QStringLiteral("mm"), QStringLiteral("yyyy")};
// The column order is the order of the five names in a record of the key file, so a column cannot
// be moved here without changing writeFile as well.
const QStringList SubRunHeadings = {QStringLiteral("Fixed irrigations"), QStringLiteral("Crop calendar"),
                                    QStringLiteral("Drainage"), QStringLiteral("Bottom boundary"),
                                    QStringLiteral("Output")};

// Gathers the settings that fit the general editor to key files. The constructor passes them to
// the base class, before any page of this form exists.
EditorKind keyKind() {
  EditorKind k;
  k.kind = QStringLiteral("Key data");
  k.openFilter = QStringLiteral("KEY Files (*.KEY)|*.KEY");
  k.saveFilter = QStringLiteral("KEY files (*.KEY) |*.KEY");
  k.defaultExtension = QStringLiteral("KEY");
  k.missingFileText = QStringLiteral("File does not exist");
  k.backupExtension = QStringLiteral(".~KE");
  k.helpFile = QStringLiteral("KEY.RTF");
  k.readerPrefix = QStringLiteral("ReadKeyFile - ");
  k.contentsLine = QStringLiteral("* Contents: VADO 2.0 - general input data");
  k.starRule = 80;
  k.endWords = QStringLiteral("* End of File ");
  k.notebookName = QStringLiteral("TabbedNotebook1");
  k.helpMemoName = QStringLiteral("ExpMemo");
  return k;
}

// Returns the pointer in its own type, so that a control can be made, named and stored in a typed
// member in one expression.
template <class T>
T* named(T* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// A QSpinBox pulls a value set by code into its range without a message. A month of 13 read from a
// file therefore shows as 12, and is written as 12 at the next save.
QSpinBox* spinEdit(QWidget* parent, const QString& name, int lo, int hi) {
  auto* spin = named(new QSpinBox(parent), name);
  spin->setRange(lo, hi);
  return spin;
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The cell's text trimmed, cut to 8 characters and right-aligned in 8.
QString name8(const QString& cell) { return padLeft(cell.trimmed().left(8), 8); }

// Row 0 holds the headings, so the grid gets one row more than dataRows. The columns and rows are
// made before ClearGrid is asked to put the headings in and FitColumns to fit the widths.
void setEmptyGrid(QTableWidget* grid, const QStringList& headings, int dataRows) {
  grid->setColumnCount(headings.size());
  SetRowCount(grid, dataRows + 1);
  EditorForm::ClearGrid(grid, headings, false);
  FitColumns(grid);
}


}  // namespace

// Adapts what the base class has built, puts the four pages in front of its tabs and registers the
// checks. The registrations need the controls the build methods create, and finishCreate stands
// last, when everything is in place.
TfrmKEY::TfrmKEY(QWidget* parent) : EditorForm(keyKind(), parent) {
  setObjectName(QStringLiteral("frmKEY"));
  // The button panel stands at the top of this form.
  Panel1->setObjectName(QStringLiteral("Panel3"));
  // removeWidget takes the panel out of the layout only; it stays a child of the form and can be
  // put back at the top. If the layout were of another type the cast would give null and the panel
  // would stay where it is.
  if (auto* frame = qobject_cast<QVBoxLayout*>(layout())) {
    frame->removeWidget(Panel1);
    frame->insertWidget(0, Panel1);
  }
  ComMemo->setObjectName(QStringLiteral("Annotmemo"));
  // The General page gives ComMemo a comments box of its own, so the one of the base class is not
  // needed on this form.
  CommentsGroupBox->hide();
  // checkRanges brings pages forward by number, 0 for General and 1 for Timing, so a change of the
  // tab order has to be followed there.
  TabbedNotebook->insertTab(0, buildGeneralPage(), QStringLiteral("General"));
  TabbedNotebook->insertTab(1, buildTimingPage(), QStringLiteral("Timing"));
  TabbedNotebook->insertTab(2, buildSubRunPage(), QStringLiteral("Sub-run(s)"));
  TabbedNotebook->insertTab(3, buildRunOptionsPage(), QStringLiteral("Run options"));
  TabbedNotebook->setCurrentIndex(0);

  // The same limits stand in checkRanges and in the tool tips of the two edits; a change has to be
  // made in all these places.
  registerRangeEdit(LatitudeEdit, -90, 90);
  registerRangeEdit(AltitudeEdit, -400, 3000);
  registerNumGrid(DatesStringGrid, 0, 1);

  finishCreate();
}

// Returns a page without a parent; insertTab in the constructor hands it to the notebook, which
// then owns it. The controls are children of the page's boxes and are deleted with it. The other
// build methods work in the same way.
QWidget* TfrmKEY::buildGeneralPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);

  auto* environment = new QGroupBox(QStringLiteral("Environment"), page);
  auto* env = new QGridLayout(environment);
  ProjectEdit = named(new QLineEdit(environment), QStringLiteral("ProjectEdit"));
  ProjectEdit->setToolTip(QStringLiteral("max. 8 characters"));
  PathEdit = named(new QLineEdit(environment), QStringLiteral("PathEdit"));
  PathEdit->setToolTip(QStringLiteral("max. 50 characters"));
  PathBrowseBtn = named(new QPushButton(QStringLiteral("Browse..."), environment), QStringLiteral("PathBrowseBtn"));
  env->addWidget(new QLabel(QStringLiteral("Project name"), environment), 0, 0);
  env->addWidget(ProjectEdit, 0, 1);
  env->addWidget(new QLabel(QStringLiteral("(Generic name for .VAD, .SLT and .HEA file)"), environment), 0, 2);
  env->addWidget(new QLabel(QStringLiteral("Path to data directory"), environment), 1, 0);
  env->addWidget(PathEdit, 1, 1);
  env->addWidget(PathBrowseBtn, 1, 2);
  layout->addWidget(environment);

  auto* comments = new QGroupBox(QStringLiteral("Comments"), page);
  auto* commentsLayout = new QVBoxLayout(comments);
  // The memo is moved here, not made anew: it is the same object that readKeys puts the caret in
  // and writeFile takes the notes from.
  ComMemo->setParent(comments);
  commentsLayout->addWidget(ComMemo);
  layout->addWidget(comments, 1);

  auto* meteo = new QGroupBox(QStringLiteral("Meteo"), page);
  auto* met = new QGridLayout(meteo);
  StationEdit = named(new QLineEdit(meteo), QStringLiteral("StationEdit"));
  StationEdit->setToolTip(QStringLiteral("max. 7 characters"));
  StationBrowseBtn = named(new QPushButton(QStringLiteral("Browse..."), meteo), QStringLiteral("StationBrowseBtn"));
  LatitudeEdit = named(new QLineEdit(meteo), QStringLiteral("LatitudeEdit"));
  LatitudeEdit->setToolTip(QStringLiteral("degr.,dec.degr.:-90.0..90.0 "));
  AltitudeEdit = named(new QLineEdit(meteo), QStringLiteral("AltitudeEdit"));
  AltitudeEdit->setToolTip(QStringLiteral("-400.0..3000.0 m. above mean sea level"));
  SWETRCheckBox = named(new QCheckBox(QStringLiteral("Use ETRef values in meteo data set (if specified)"), meteo),
                        QStringLiteral("SWETRCheckBox"));
  SWRAICheckBox = named(new QCheckBox(QStringLiteral("Use detailed rainfall data"), meteo), QStringLiteral("SWRAICheckBox"));
  met->addWidget(new QLabel(QStringLiteral("Station name "), meteo), 0, 0);
  met->addWidget(StationEdit, 0, 1);
  met->addWidget(StationBrowseBtn, 0, 2);
  met->addWidget(new QLabel(QStringLiteral("Latitude [N = +]"), meteo), 1, 0);
  met->addWidget(LatitudeEdit, 1, 1);
  met->addWidget(new QLabel(QStringLiteral("Altitude [m]"), meteo), 2, 0);
  met->addWidget(AltitudeEdit, 2, 1);
  met->addWidget(SWETRCheckBox, 3, 0, 1, 3);
  met->addWidget(SWRAICheckBox, 4, 0, 1, 3);
  layout->addWidget(meteo);

  connect(PathBrowseBtn, &QPushButton::clicked, this, [this] { PathBrowseBtnClick(); });
  connect(StationBrowseBtn, &QPushButton::clicked, this, [this] { StationBrowseBtnClick(); });
  return page;
}

// The spin boxes keep the simulation dates and the interval as numbers, while the additional dates
// are text in a grid. For that reason only the grid of this page is registered for checks and
// tested in checkRanges.
QWidget* TfrmKEY::buildTimingPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);

  auto* simulation = new QGroupBox(QStringLiteral("Time variables - simulation"), page);
  auto* sim = new QGridLayout(simulation);
  StartDaySpinEdit = spinEdit(simulation, QStringLiteral("StartDaySpinEdit"), 1, 31);
  StartMonthSpinEdit = spinEdit(simulation, QStringLiteral("StartMonthSpinEdit"), 1, 12);
  StartYearSpinEdit = spinEdit(simulation, QStringLiteral("StartYearSpinEdit"), -999, 9999);
  EndDaySpinEdit = spinEdit(simulation, QStringLiteral("EndDaySpinEdit"), INT_MIN + 1, INT_MAX);
  EndMonthSpinEdit = spinEdit(simulation, QStringLiteral("EndMonthSpinEdit"), 1, 12);
  EndYearSpinEdit = spinEdit(simulation, QStringLiteral("EndYearSpinEdit"), -999, 9999);
  FirstMonthSpinEdit = spinEdit(simulation, QStringLiteral("FirstMonthSpinEdit"), 1, 12);
  sim->addWidget(new QLabel(QStringLiteral("Start date (day, month, year)"), simulation), 0, 0);
  sim->addWidget(StartDaySpinEdit, 0, 1);
  sim->addWidget(StartMonthSpinEdit, 0, 2);
  sim->addWidget(StartYearSpinEdit, 0, 3);
  sim->addWidget(new QLabel(QStringLiteral("End date (day, month, year)"), simulation), 1, 0);
  sim->addWidget(EndDaySpinEdit, 1, 1);
  sim->addWidget(EndMonthSpinEdit, 1, 2);
  sim->addWidget(EndYearSpinEdit, 1, 3);
  sim->addWidget(new QLabel(QStringLiteral("First month of the agricultural year (January = 1)"), simulation), 2, 0);
  sim->addWidget(FirstMonthSpinEdit, 2, 1);
  layout->addWidget(simulation);

  auto* output = new QGroupBox(QStringLiteral("Time variables - output"), page);
  auto* out = new QGridLayout(output);
  PeriodSpinEdit = spinEdit(output, QStringLiteral("PeriodSpinEdit"), 0, 99);
  ResetCheckBox = named(new QCheckBox(QStringLiteral("Reset counter each year"), output), QStringLiteral("ResetCheckBox"));
  out->addWidget(new QLabel(QStringLiteral("Output interval [days]  (ignore = 0)"), output), 0, 0);
  out->addWidget(PeriodSpinEdit, 0, 1);
  out->addWidget(ResetCheckBox, 1, 0, 1, 2);

  auto* dates = new QGroupBox(QStringLiteral("Additional output dates - max. 366"), output);
  auto* datesLayout = new QHBoxLayout(dates);
  DatesStringGrid = named(new QTableWidget(dates), QStringLiteral("DatesStringGrid"));
  DatesStringGrid->setToolTip(QStringLiteral("whole numbers only"));
  setEmptyGrid(DatesStringGrid, DateHeadings, DateRows);
  auto* dateButtons = new QVBoxLayout;
  InsertDateBtn = named(new QPushButton(QStringLiteral("Insert date"), dates), QStringLiteral("InsertDateBtn"));
  DeleteDateBtn = named(new QPushButton(QStringLiteral("Delete date"), dates), QStringLiteral("DeleteDateBtn"));
  ClearAllBtn = named(new QPushButton(QStringLiteral("Clear all"), dates), QStringLiteral("ClearAllBtn"));
  dateButtons->addWidget(InsertDateBtn);
  dateButtons->addWidget(DeleteDateBtn);
  dateButtons->addWidget(ClearAllBtn);
  dateButtons->addStretch(1);
  datesLayout->addWidget(DatesStringGrid, 1);
  datesLayout->addLayout(dateButtons);
  out->addWidget(dates, 2, 0, 1, 2);
  layout->addWidget(output, 1);

  connect(InsertDateBtn, &QPushButton::clicked, this, [this] { InsertDateBtnClick(); });
  connect(DeleteDateBtn, &QPushButton::clicked, this, [this] { DeleteDateBtnClick(); });
  connect(ClearAllBtn, &QPushButton::clicked, this, [this] { ClearAllBtnClick(); });
  return page;
}

// A data row is one sub-run and a column one kind of file name. The buttons that clear a cell, row
// or column work from the current cell of the grid, so they do nothing while that cell is not in a
// data row.
QWidget* TfrmKEY::buildSubRunPage() {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  RerunStringGrid = named(new QTableWidget(page), QStringLiteral("RerunStringGrid"));
  RerunStringGrid->setToolTip(QStringLiteral("no file extensions"));
  setEmptyGrid(RerunStringGrid, SubRunHeadings, SubRunRows);
  auto* buttons = new QVBoxLayout;
  ClearSubRunBtn = named(new QPushButton(QStringLiteral("Clear All"), page), QStringLiteral("ClearSubRunBtn"));
  ClearCellBtn = named(new QPushButton(QStringLiteral("Clear Cell"), page), QStringLiteral("ClearCellBtn"));
  ClearRowBtn = named(new QPushButton(QStringLiteral("Clear Row"), page), QStringLiteral("ClearRowBtn"));
  ClearColBtn = named(new QPushButton(QStringLiteral("Clear Column"), page), QStringLiteral("ClearColBtn"));
  InsertRowBtn = named(new QPushButton(QStringLiteral("Insert Row"), page), QStringLiteral("InsertRowBtn"));
  DeleteRowBtn = named(new QPushButton(QStringLiteral("Delete Row"), page), QStringLiteral("DeleteRowBtn"));
  for (QPushButton* b : {ClearSubRunBtn, ClearCellBtn, ClearRowBtn, ClearColBtn, InsertRowBtn, DeleteRowBtn}) {
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  layout->addWidget(RerunStringGrid, 1);
  layout->addLayout(buttons);

  connect(ClearSubRunBtn, &QPushButton::clicked, this, [this] { ClearSubRunBtnClick(); });
  connect(ClearCellBtn, &QPushButton::clicked, this, [this] { ClearCellBtnClick(); });
  connect(ClearRowBtn, &QPushButton::clicked, this, [this] { ClearRowBtnClick(); });
  connect(ClearColBtn, &QPushButton::clicked, this, [this] { ClearColBtnClick(); });
  connect(InsertRowBtn, &QPushButton::clicked, this, [this] { InsertRowBtnClick(); });
  connect(DeleteRowBtn, &QPushButton::clicked, this, [this] { DeleteRowBtnClick(); });
  return page;
}

QWidget* TfrmKEY::buildRunOptionsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);

  auto* simulation = new QGroupBox(QStringLiteral("Simulation options"), page);
  auto* sim = new QGridLayout(simulation);
  SWDRAComboBox = named(new QComboBox(simulation), QStringLiteral("SWDRAComboBox"));
  // The index of an item is the value of SWDRA itself: readKeys selects the item by the number in
  // the file and writeFile writes currentIndex. The order must therefore stay 0 for none, 1 for
  // basic and 2 for extended; a new choice can only go at the end.
  SWDRAComboBox->addItems({QStringLiteral("no simulation of drainage"), QStringLiteral("basic drainage routine"),
                           QStringLiteral("extended drainage routine")});
  SWSOLUCheckBox = named(new QCheckBox(QStringLiteral("Simulate solute transport"), simulation), QStringLiteral("SWSOLUCheckBox"));
  SWHEACheckBox = named(new QCheckBox(QStringLiteral("Simulate soil heat transport"), simulation), QStringLiteral("SWHEACheckBox"));
  sim->addWidget(new QLabel(QStringLiteral("Specification of drainage option"), simulation), 0, 0);
  sim->addWidget(SWDRAComboBox, 0, 1);
  sim->addWidget(SWSOLUCheckBox, 1, 0, 1, 2);
  sim->addWidget(SWHEACheckBox, 2, 0, 1, 2);
  layout->addWidget(simulation);

  auto* output = new QGroupBox(QStringLiteral("Output options"), page);
  auto* out = new QVBoxLayout(output);
  SWVAPCheckBox = named(new QCheckBox(QStringLiteral("Output of moisture, solute and temperature profiles (if relevant)"), output),
                        QStringLiteral("SWVAPCheckBox"));
  SWDRFCheckBox = named(new QCheckBox(QStringLiteral("Output of drainage fluxes "), output), QStringLiteral("SWDRFCheckBox"));
  SWSWBCheckBox = named(new QCheckBox(QStringLiteral("Output of water balance surface reservoir"), output),
                        QStringLiteral("SWSWBCheckBox"));
  out->addWidget(SWVAPCheckBox);
  out->addWidget(SWDRFCheckBox);
  out->addWidget(SWSWBCheckBox);

  ZENOROutputGroupBox = named(new QGroupBox(QStringLiteral("Output for water quality models"), output),
                              QStringLiteral("ZENOROutputGroupBox"));
  auto* zenor = new QVBoxLayout(ZENOROutputGroupBox);
  auto* hydrological = new QGroupBox(QStringLiteral("Hydrological data"), ZENOROutputGroupBox);
  auto* hyd = new QGridLayout(hydrological);
  // Builds one row of check box, name edit and label. The box must exist already; edit and label
  // are made here, and they are passed as references to pointers so that the members of the form
  // receive them.
  auto nameRow = [](QGridLayout* grid, int row, QCheckBox* box, QLineEdit*& edit, QLabel*& label, const QString& editName,
                    const QString& labelText, QWidget* parent) {
    edit = named(new QLineEdit(parent), editName);
    edit->setToolTip(QStringLiteral("max. 8 characters"));
    label = new QLabel(labelText, parent);
    grid->addWidget(box, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(label, row, 2);
  };
  ZFOCheckBox = named(new QCheckBox(QStringLiteral("Formatted "), hydrological), QStringLiteral("ZFOCheckBox"));
  ZUNCheckBox = named(new QCheckBox(QStringLiteral("Unformatted"), hydrological), QStringLiteral("ZUNCheckBox"));
  nameRow(hyd, 0, ZFOCheckBox, ZFOEdit, ZFOLabel, QStringLiteral("ZFOEdit"), QStringLiteral("File name without extension"),
          hydrological);
  nameRow(hyd, 1, ZUNCheckBox, ZUNEdit, ZUNLabel, QStringLiteral("ZUNEdit"), QStringLiteral("File name without extension"),
          hydrological);
  // Qt keeps radio buttons with the same parent exclusive, so this box of their own is what ties
  // the two together without a button group.
  RdgTirmo = named(new QGroupBox(hydrological), QStringLiteral("RdgTirmo"));
  auto* radios = new QHBoxLayout(RdgTirmo);
  TirmoRadioButton = named(new QRadioButton(QStringLiteral("Tirmo compatible"), RdgTirmo), QStringLiteral("TirmoRadioButton"));
  ZenorRadioButton = named(new QRadioButton(QStringLiteral("Zenor compatible"), RdgTirmo), QStringLiteral("ZenorRadioButton"));
  radios->addWidget(TirmoRadioButton);
  radios->addWidget(ZenorRadioButton);
  hyd->addWidget(RdgTirmo, 2, 0, 1, 3);
  zenor->addWidget(hydrological);

  auto* others = new QGridLayout;
  ZTECheckBox = named(new QCheckBox(QStringLiteral("Soil temperature profiles"), ZENOROutputGroupBox), QStringLiteral("ZTECheckBox"));
  ZIRCheckBox = named(new QCheckBox(QStringLiteral("Irrigation data"), ZENOROutputGroupBox), QStringLiteral("ZIRCheckBox"));
  nameRow(others, 0, ZTECheckBox, ZTEEdit, ZTELabel, QStringLiteral("ZTEEdit"),
          QStringLiteral("File name without (.ZTE) extension"), ZENOROutputGroupBox);
  nameRow(others, 1, ZIRCheckBox, ZIREdit, ZIRLabel, QStringLiteral("ZIREdit"),
          QStringLiteral("File name without  (.ZIR) extension"), ZENOROutputGroupBox);
  zenor->addLayout(others);
  out->addWidget(ZENOROutputGroupBox);
  layout->addWidget(output, 1);

  // currentIndexChanged is also emitted when code changes the index, but not when the index stays
  // the same. The clicked signal of the check boxes below is not emitted by setChecked at all.
  // Code that sets these controls, such as setDefaults and readKeys, therefore calls the handlers
  // itself.
  connect(SWDRAComboBox, &QComboBox::currentIndexChanged, this, [this] { SWDRAComboBoxChange(); });
  connect(ZFOCheckBox, &QCheckBox::clicked, this, [this] { ZFOCheckBoxClick(); });
  connect(ZUNCheckBox, &QCheckBox::clicked, this, [this] { ZUNCheckBoxClick(); });
  connect(ZTECheckBox, &QCheckBox::clicked, this, [this] { ZTECheckBoxClick(); });
  connect(ZIRCheckBox, &QCheckBox::clicked, this, [this] { ZIRCheckBoxClick(); });
  return page;
}

// New and Load

void TfrmKEY::NewBtnClick() {
  // With a key file from the command line, New does not end in an empty form: the file is loaded
  // again at once, which discards the changes made on screen.
  EditorForm::NewBtnClick();
  if (!VadoIOObject.KeyFile.isEmpty()) LoadBtnClick();
}

// Without a command-line file this is the ordinary Load of the base class. Otherwise the form is
// cleared through EditorForm::NewBtnClick, named with its class on purpose: the override above
// would call LoadBtnClick again, and the two would call each other without end.
void TfrmKEY::LoadBtnClick() {
  if (VadoIOObject.KeyFile.isEmpty()) {
    EditorForm::LoadBtnClick();
    return;
  }
  // The command-line key file, without a dialog; the caption shows its name
  // as it was given. The form is cleared first, so that a reload neither
  // keeps rows the file does not have nor repeats its notes.
  EditorForm::NewBtnClick();
  readNamedFile(VadoIOObject.KeyFile, QStringLiteral("Key data - ") + VadoIOObject.KeyFile);
}

// These values count for more than an empty form. Several readers in readKeys start from what the
// control shows, so after a clear a passed-over key leaves the default given here, for instance 1
// for FMAY or a ticked box for SWRES.
void TfrmKEY::setDefaults() {
  for (QLineEdit* edit : {ProjectEdit, PathEdit, StationEdit, LatitudeEdit, AltitudeEdit}) edit->clear();
  SWETRCheckBox->setChecked(false);
  SWRAICheckBox->setChecked(false);
  for (QSpinBox* spin : {StartDaySpinEdit, StartMonthSpinEdit, EndDaySpinEdit, EndMonthSpinEdit, FirstMonthSpinEdit}) {
    spin->setValue(1);
  }
  StartYearSpinEdit->setValue(1900);
  EndYearSpinEdit->setValue(1900);
  PeriodSpinEdit->setValue(0);
  ResetCheckBox->setChecked(true);
  ClearAllBtnClick();
  ClearSubRunBtnClick();
  SWDRAComboBox->setCurrentIndex(0);
  // Needed although the index was just set: the combo box already stands at 0 after its items are
  // added, so no signal comes, and the two boxes for extended drainage would stay visible.
  SWDRAComboBoxChange();
  for (QCheckBox* box : {SWSOLUCheckBox, SWHEACheckBox, SWDRFCheckBox, SWSWBCheckBox, SWVAPCheckBox}) {
    box->setChecked(false);
  }
  TirmoRadioButton->setChecked(true);
  for (QCheckBox* box : {ZFOCheckBox, ZUNCheckBox, ZTECheckBox, ZIRCheckBox}) box->setChecked(false);
  for (QLineEdit* edit : {ZFOEdit, ZUNEdit, ZTEEdit, ZIREdit}) edit->clear();
  // setChecked(false) emits no clicked, so these four calls are what hides the name edits and
  // their labels.
  ZFOCheckBoxClick();
  ZUNCheckBoxClick();
  ZTECheckBoxClick();
  ZIRCheckBoxClick();
}

// Handlers of the controls

void TfrmKEY::PathBrowseBtnClick() {
  // The user points at some file in the data directory; only its folder is kept, so it does not
  // matter which file is picked. An empty answer leaves the path as it was.
  const QString name = dialogs().openFileName(this, QStringLiteral(" All Files (*.*)|*.*"), QString());
  if (name.isEmpty()) return;
  // A file at the top of a drive has a folder that ends in its separator.
  QString folder = QFileInfo(name).absolutePath();
  // File names are joined straight to the path, as TfrmInputFiles::addEntry does, so the separator
  // has to be part of it. "D:/data/a.990" gives "D:/data" and then "D:/data/", while "D:/" is left
  // alone.
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  // Qt works with "/" inside; on Windows this turns "D:/data/" into "D:\data\", and elsewhere the
  // text is unchanged.
  PathEdit->setText(QDir::toNativeSeparators(folder));
}

void TfrmKEY::StationBrowseBtnClick() {
  const QString name = dialogs().openFileName(this, QStringLiteral("All Files (*.*)|*.*"), QString());
  if (name.isEmpty()) return;
  // The weather file's name before its first "." ("STATION.990" gives
  // "STATION"); a name without "." gives an empty text.
  const QString file = QFileInfo(name).fileName();
  // The part after the "." differs from year to year, as listInputFiles shows where it builds it
  // from the start year, so the field holds only what the files of all years share.
  const int dot = file.indexOf(QLatin1Char('.'));
  StationEdit->setText(dot < 0 ? QString() : file.left(dot));
}

// Only the visibility changes. The boxes keep their ticks while hidden, and writeFile writes SWDRF
// and SWSWB from them whichever drainage option is chosen.
void TfrmKEY::SWDRAComboBoxChange() {
  const bool extended = SWDRAComboBox->currentIndex() == 2;
  SWDRFCheckBox->setVisible(extended);
  SWSWBCheckBox->setVisible(extended);
}

// Shows the name and its label only while the output is switched on. Hiding does not empty the
// edit, so the name returns when the box is ticked again, and writeFile writes it in either case.
// The next three handlers follow the same pattern.
void TfrmKEY::ZFOCheckBoxClick() {
  ZFOEdit->setVisible(ZFOCheckBox->isChecked());
  ZFOLabel->setVisible(ZFOCheckBox->isChecked());
}

void TfrmKEY::ZUNCheckBoxClick() {
  ZUNEdit->setVisible(ZUNCheckBox->isChecked());
  ZUNLabel->setVisible(ZUNCheckBox->isChecked());
}

void TfrmKEY::ZTECheckBoxClick() {
  ZTEEdit->setVisible(ZTECheckBox->isChecked());
  ZTELabel->setVisible(ZTECheckBox->isChecked());
}

void TfrmKEY::ZIRCheckBoxClick() {
  ZIREdit->setVisible(ZIRCheckBox->isChecked());
  ZIRLabel->setVisible(ZIRCheckBox->isChecked());
}

void TfrmKEY::DatesStringGridExit() { NumGridExit(DatesStringGrid); }

// setDefaults calls this handler and ClearSubRunBtnClick too, so anything added to them, such as a
// question to the user, would also happen on each reset of the form.
void TfrmKEY::ClearAllBtnClick() { ClearGrid(DatesStringGrid, DateHeadings, false); }
void TfrmKEY::InsertDateBtnClick() { InsertGridRow(DatesStringGrid, false); }
void TfrmKEY::DeleteDateBtnClick() { DeleteGridRow(DatesStringGrid, false); }
void TfrmKEY::ClearSubRunBtnClick() { ClearGrid(RerunStringGrid, SubRunHeadings, false); }
void TfrmKEY::InsertRowBtnClick() { InsertGridRow(RerunStringGrid, false); }
void TfrmKEY::DeleteRowBtnClick() { DeleteGridRow(RerunStringGrid, false); }

void TfrmKEY::ClearCellBtnClick() {
  const int row = CurrentRow(RerunStringGrid);
  // Row 0 holds the headings and must not be emptied, hence the test for 1. SetCells takes the
  // column before the row.
  if (row >= 1) SetCells(RerunStringGrid, CurrentCol(RerunStringGrid), row, QString());
}

void TfrmKEY::ClearRowBtnClick() {
  const int row = CurrentRow(RerunStringGrid);
  if (row < 1) return;
  for (int col = 0; col < RerunStringGrid->columnCount(); ++col) SetCells(RerunStringGrid, col, row, QString());
}

void TfrmKEY::ClearColBtnClick() {
  // The current row is tested although only the column is used: without a current cell in a data
  // row nothing is cleared. The loop starts at 1 to keep the heading.
  if (CurrentRow(RerunStringGrid) < 1) return;
  const int col = CurrentCol(RerunStringGrid);
  for (int row = 1; row < RowCount(RerunStringGrid); ++row) SetCells(RerunStringGrid, col, row, QString());
}

// Reading

namespace {

// Only 1 ticks the box; 0, 2 or another number clears it.
void setSwitch(QCheckBox* box, int value) { box->setChecked(value == 1); }

}  // namespace

void TfrmKEY::readOutputDates(TextFile& f) {
  // The count returned can exceed what the grid holds, and the difference tells how many rows were
  // lost: a table of DateRows + 4 rows reports 4. The message matters because writeFile works from
  // the grid alone, so rows left out here are gone from the file after a save.
  const int rows = ReadTable(f, DatesStringGrid, QStringLiteral("Output dates"), 3, 0, 1);
  if (rows > DateRows) {
    NotRead(QStringLiteral("Additional output dates: only the first %1 rows are read, %2 more are left out")
                .arg(DateRows)
                .arg(rows - DateRows));
  }
}

void TfrmKEY::readSubRuns(TextFile& f) {
  // Works like readOutputDates, with five columns. SubRunRows also bounds the loop in writeFile,
  // so reading and writing share one limit.
  const int rows = ReadTable(f, RerunStringGrid, QStringLiteral("Rerun list"), 5, 0, 2);
  if (rows > SubRunRows) {
    NotRead(QStringLiteral("Sub-run(s): only the first %1 rows are read, %2 more are left out")
                .arg(SubRunRows)
                .arg(rows - SubRunRows));
  }
}

// Relies on SWDRAComboBox holding the SWDRA of this file already, because that choice decides
// whether the two switches must be present.
void TfrmKEY::readDrainageOutputs(TextFile& f) {
  int value = 0;
  if (SWDRAComboBox->currentIndex() == 2) {
    RSINTRI(f, QStringLiteral("SWDRF"), value);
    setSwitch(SWDRFCheckBox, value);
    // Set back so that a SWSWB that is passed over counts as 0 and does not take on the value of
    // SWDRF.
    value = 0;
    RSINTRI(f, QStringLiteral("SWSWB"), value);
    setSwitch(SWSWBCheckBox, value);
    return;
  }
  // Without extended drainage the model steps over these two switches, so a
  // key file may leave them out: each is read where it stands, and the
  // reading goes on at SWZFO.
  for (const auto& [label, box] : {std::pair{QStringLiteral("SWDRF"), SWDRFCheckBox},
                                   std::pair{QStringLiteral("SWSWB"), SWSWBCheckBox}}) {
    bool present = true;
    // JMPLBL reports a missing label by throwing CustomError. That is expected here and means no
    // more than that the switch is absent; its box then keeps the state it had.
    try {
      JMPLBL(f, label);
    } catch (const CustomError&) {
      present = false;
    }
    if (present) {
      value = 0;
      RSINTRI(f, label, value);
      setSwitch(box, value);
    }
  }
  // Brings the reading to the same place whether none, one or both switches were found. It stands
  // outside the try, so a file without SWZFO still fails.
  JMPLBL(f, QStringLiteral("SWZFO"));
}

// Asks for the keys in the order in which writeFile puts them down. Where a switch says that a
// table or name does not apply, the reading jumps to the next label that does. Some steps depend
// on earlier ones: the drainage choice has to be set before readDrainageOutputs looks at it.
void TfrmKEY::readKeys(TextFile& f) {
  {
    // The caret at the start with the first character selected.
    QTextCursor cursor = ComMemo->textCursor();
    cursor.movePosition(QTextCursor::Start);
    // In an empty memo there is no next character, so the selection simply stays empty.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    ComMemo->setTextCursor(cursor);
  }
  // A key that fails and is passed over leaves its control as it was.
  auto text = [&](const QString& label, QLineEdit* edit) {
    QString value = edit->text();
    ReadKeyText(f, label, value, true);
    edit->setText(value);
  };
  auto integer = [&](const QString& label, int start) {
    // start is the result when RSINTRI leaves value alone. Callers pass the present value of a
    // control, or 0 where a switch should then count as off.
    int value = start;
    RSINTRI(f, label, value);
    return value;
  };
  auto real = [&](const QString& label, QLineEdit* edit) {
    // NaN marks "nothing read"; 0 could not do so, being a valid latitude and altitude. A number
    // that was read is shown with two decimals, so 52.1 becomes "52.10".
    double value = std::numeric_limits<double>::quiet_NaN();
    RSREARI(f, label, value);
    if (!std::isnan(value)) edit->setText(QString::number(value, 'f', 2));
  };
  auto date = [&](const QString& label, QSpinBox* day, QSpinBox* month, QSpinBox* year) {
    // The three numbers stand in the file as day, month, year. Starting from the values shown
    // means that a passed-over date changes nothing.
    std::array<int, 3> v = {day->value(), month->value(), year->value()};
    RFINTRI(f, label, v);
    day->setValue(v[0]);
    month->setValue(v[1]);
    year->setValue(v[2]);
  };

  text(QStringLiteral("Project"), ProjectEdit);
  text(QStringLiteral("Path"), PathEdit);
  // CType and SWSCRE have no control on the form and their values are dropped. writeFile writes 1
  // for both, whatever the file held.
  integer(QStringLiteral("CType"), 1);
  integer(QStringLiteral("SWSCRE"), 1);
  date(QStringLiteral("SSRUN"), StartDaySpinEdit, StartMonthSpinEdit, StartYearSpinEdit);
  date(QStringLiteral("ESRUN"), EndDaySpinEdit, EndMonthSpinEdit, EndYearSpinEdit);
  FirstMonthSpinEdit->setValue(integer(QStringLiteral("FMAY"), FirstMonthSpinEdit->value()));
  PeriodSpinEdit->setValue(integer(QStringLiteral("Period"), PeriodSpinEdit->value()));
  ResetCheckBox->setChecked(integer(QStringLiteral("SWRES"), ResetCheckBox->isChecked() ? 1 : 0) == 1);

  // Any value other than 0 has the table read. With 0 the jump to METFIL passes over the heading
  // lines that writeFile puts there even when the table has no rows.
  if (integer(QStringLiteral("SWODAT"), 0) != 0) {
    readOutputDates(f);
  } else {
    JMPLBL(f, QStringLiteral("METFIL"));
  }

  text(QStringLiteral("METFIL"), StationEdit);
  real(QStringLiteral("LAT"), LatitudeEdit);
  real(QStringLiteral("ALT"), AltitudeEdit);
  setSwitch(SWETRCheckBox, integer(QStringLiteral("SWETR"), 0));
  setSwitch(SWRAICheckBox, integer(QStringLiteral("SWRAI"), 0));

  // Unlike the output dates, this table has no switch in front of it, so it is read for every key
  // file.
  readSubRuns(f);

  // Has to come before readDrainageOutputs, which takes another route for index 2. The handler is
  // called as well, since an unchanged index emits no signal.
  SWDRAComboBox->setCurrentIndex(integer(QStringLiteral("SWDRA"), SWDRAComboBox->currentIndex()));
  SWDRAComboBoxChange();
  setSwitch(SWSOLUCheckBox, integer(QStringLiteral("SWSOLU"), 0));
  setSwitch(SWHEACheckBox, integer(QStringLiteral("SWHEA"), 0));
  setSwitch(SWVAPCheckBox, integer(QStringLiteral("SWVAP"), 0));
  readDrainageOutputs(f);

  // The water quality outputs: a name is read only when its switch is on;
  // one radio group gives the form (Zenor or Tirmo) of both hydrological files.
  auto hydrological = [&](const QString& label, QCheckBox* box, void (TfrmKEY::*click)(), const QString& nameLabel,
                          QLineEdit* edit, const QString& next) {
    const int value = integer(label, 0);
    // 1 selects Zenor, a higher value Tirmo, and 0 leaves the radio buttons alone. As SWZUN is
    // read after SWZFO, the last switch that is on decides: SWZFO = 1 followed by SWZUN = 2 ends
    // with Tirmo for both files.
    if (value > 0) (value == 1 ? ZenorRadioButton : TirmoRadioButton)->setChecked(true);
    // Set before the handler runs, because the handler takes the visibility of the name from the
    // box.
    box->setChecked(value > 0);
    (this->*click)();
    if (value > 0) {
      text(nameLabel, edit);
    } else {
      // With the output off, the name in the file is passed over and does not reach the edit.
      JMPLBL(f, next);
    }
  };
  hydrological(QStringLiteral("SWZFO"), ZFOCheckBox, &TfrmKEY::ZFOCheckBoxClick, QStringLiteral("ZFONAM"), ZFOEdit,
               QStringLiteral("SWZUN"));
  hydrological(QStringLiteral("SWZUN"), ZUNCheckBox, &TfrmKEY::ZUNCheckBoxClick, QStringLiteral("ZUNNAM"), ZUNEdit,
               QStringLiteral("SWZTE"));

  // Here only 1 means on, as this output has no Zenor or Tirmo form. The box is set in both
  // branches, so a tick left from before does not survive a 0.
  if (integer(QStringLiteral("SWZTE"), 0) == 1) {
    ZTECheckBox->setChecked(true);
    ZTECheckBoxClick();
    text(QStringLiteral("ZTENAM"), ZTEEdit);
  } else {
    ZTECheckBox->setChecked(false);
    ZTECheckBoxClick();
    JMPLBL(f, QStringLiteral("SWZIR"));
  }
  if (integer(QStringLiteral("SWZIR"), 0) == 1) {
    ZIRCheckBox->setChecked(true);
    ZIRCheckBoxClick();
    text(QStringLiteral("ZIRNAM"), ZIREdit);
  } else {
    // Nothing is read after SWZIR, so this branch needs no jump to a next label.
    ZIRCheckBox->setChecked(false);
    ZIRCheckBoxClick();
  }
}

// Writing

void TfrmKEY::writeFile(KeyFileWriter& w) {
  auto sectionEnd = [&] {
    w.rule();
    w.empty();
  };
  w.header();
  w.notes(ComMemo);
  w.empty();

  w.section(QStringLiteral("1"), QStringLiteral("Environment"));
  w.line(QStringLiteral("  Project = '") + ProjectEdit->text() +
         QStringLiteral("' ! Generic name for .VAD, .SLT and .HEA file, [A8]"));
  w.line(QStringLiteral("  Path    = '") + PathEdit->text() + QStringLiteral("' ! Path to data directory, [A50]"));
  w.line(QStringLiteral("  CType   = 1 ! Switch, computer type, [PC = 1, VAX & Workstation = 2]"));
  w.line(QStringLiteral("  SWSCRE  = 1 ! Switch, display progression of simulation run [Y=1, N=0]"));
  sectionEnd();

  // Day and month take two places and the year four: 1, 4 and 1990 give " 1  4 1990 ". These
  // eleven characters match the two digits and nine blanks of the FMAY line, so the explanations
  // after "!" line up.
  auto dateText = [](const QSpinBox* day, const QSpinBox* month, const QSpinBox* year) {
    return padLeft(QString::number(day->value()), 2) + QLatin1Char(' ') + padLeft(QString::number(month->value()), 2) +
           QLatin1Char(' ') + padLeft(QString::number(year->value()), 4) + QLatin1Char(' ');
  };
  // The date rows written: from row 1 while all three cells are filled.
  int dates = 0;
  // Counted before the section is written, because SWODAT stands ahead of the table and depends on
  // the count. The first incomplete row ends the table: with rows 1, 2 and 4 filled and the year
  // of row 3 missing, dates is 2 and row 4 is not written. Row dates + 1 must exist, as row 0 is
  // the headings.
  while (dates < MaxWrittenDates && dates + 1 < RowCount(DatesStringGrid)) {
    bool filled = true;
    for (int col = 0; col < 3; ++col) filled = filled && !Cells(DatesStringGrid, col, dates + 1).isEmpty();
    if (!filled) break;
    ++dates;
  }
  w.section(QStringLiteral("2"), QStringLiteral("Time variables"));
  w.line(QStringLiteral("  SSRUN  = ") + dateText(StartDaySpinEdit, StartMonthSpinEdit, StartYearSpinEdit) +
         QStringLiteral("! Start date of simulation run, give day month year, [3I]"));
  w.line(QStringLiteral("  ESRUN  = ") + dateText(EndDaySpinEdit, EndMonthSpinEdit, EndYearSpinEdit) +
         QStringLiteral("! End date of simulation run, give day month year, [3I]"));
  w.line(QStringLiteral("  FMAY   = ") + padLeft(QString::number(FirstMonthSpinEdit->value()), 2) +
         QStringLiteral("         ! First month of the agricultural year, Jan.= 1, [1..12, I]"));
  w.line(QStringLiteral("  Period = ") + padLeft(QString::number(PeriodSpinEdit->value()), 2) +
         QStringLiteral("         ! Output interval, ignore = 0, [0..366, I]"));
  w.line(QStringLiteral("  SWRES  =  ") + flag(ResetCheckBox->isChecked()) +
         QStringLiteral("         ! Switch, reset output interval counter each year, [Y=1, N=0]"));
  // The user does not set this switch; it follows from the grid, so it agrees with the rows
  // written below.
  w.line(QStringLiteral("  SWODAT =  ") + flag(dates > 0) +
         QStringLiteral("         ! Switch, extra output dates are given in table, [Y=1, N=0]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* If SWODAT = 1, table with additional output dates"));
  w.line(QStringLiteral("* Date records of type dd mm yyyy (max. 366), [1..31, 1..12, 1..3000, 3I]"));
  for (int row = 1; row <= dates; ++row) {
    // The day gets four places to indent the record: 15, 6 and 1990 give "  15  6 1990".
    w.line(padLeft(Cells(DatesStringGrid, 0, row), 4) + QLatin1Char(' ') + padLeft(Cells(DatesStringGrid, 1, row), 2) +
           QLatin1Char(' ') + padLeft(Cells(DatesStringGrid, 2, row), 4));
  }
  w.line(QStringLiteral("* End of table"));
  sectionEnd();

  w.section(QStringLiteral("3"), QStringLiteral("Meteorological data"));
  w.line(QStringLiteral("  METFIL = '") + StationEdit->text() +
         QStringLiteral("' ! Filename without extension of meteorological data, [A7]"));
  // Latitude and altitude go out as the text of their edits, without conversion; their limits are
  // tested in checkRanges.
  w.line(QStringLiteral("  LAT    = ") + LatitudeEdit->text() +
         QStringLiteral(" ! Latitude of meteo station [-90..90 degrees, R, North = +]"));
  w.line(QStringLiteral("  ALT    = ") + AltitudeEdit->text() + QStringLiteral(" ! Altitude of meteo station [-400..3000 m, R]"));
  w.line(QStringLiteral("  SWETR  = ") + flag(SWETRCheckBox->isChecked()) +
         QStringLiteral("     ! Switch, use ETRef values from meteo data file [Y=1, N=0]"));
  w.line(QStringLiteral("  SWRAI  = ") + flag(SWRAICheckBox->isChecked()) +
         QStringLiteral("     ! Switch, use detailed rainfall data [Y=1, N=0]"));
  sectionEnd();

  w.section(QStringLiteral("4"), QStringLiteral("In- and output files for the simulation runs"));
  w.line(QStringLiteral("* Specify for each simulation run (max. 30) the following 5 file names"));
  w.line(QStringLiteral("* without extension (no file: write '  ' )"));
  w.line(QStringLiteral("* 1 - the (optional) input file with fixed irrigation data [.IRG]"));
  w.line(QStringLiteral("* 2 - the (optional) input file with the crop rotation scheme [.CAL]"));
  w.line(QStringLiteral("* 3 - the (optional) input file for the basic drainage routine [.DRB]"));
  w.line(QStringLiteral("*  or the (optional) input file for the extended drainage routine [.DRE]"));
  w.line(QStringLiteral("* 4 - the input file with the bottom boundary condition [.BBC]"));
  w.line(QStringLiteral("* 5 - generic name of output files"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("*    IRGFIL     CALFIL      DRFIL     BBCFIL     OUTFIL"));
  for (int row = 1; row <= SubRunRows; ++row) {
    // One filled cell is enough for a sub-run, whereas a date row needs all its cells. The first
    // row that is wholly empty ends the list, so a sub-run after a gap is not written.
    bool any = false;
    for (int col = 0; col < 5; ++col) any = any || !Cells(RerunStringGrid, col, row).isEmpty();
    if (!any) break;
    // Each record has five quoted names of eight characters, so the columns stay under their
    // headings: "MAIZE" becomes '   MAIZE', a longer name loses what follows its eighth character,
    // and an empty cell becomes eight blanks between quotes.
    QString line = QStringLiteral(" '") + name8(Cells(RerunStringGrid, 0, row)) + QStringLiteral("' ");
    for (int col = 1; col < 4; ++col) line += QLatin1Char('\'') + name8(Cells(RerunStringGrid, col, row)) + QStringLiteral("' ");
    line += QLatin1Char('\'') + name8(Cells(RerunStringGrid, 4, row)) + QLatin1Char('\'');
    w.line(line);
  }
  w.line(QStringLiteral("* End of table"));
  sectionEnd();

  w.section(QStringLiteral("5"), QStringLiteral("Processes which should be considered"));
  w.line(QStringLiteral("  SWDRA  = ") + QString::number(SWDRAComboBox->currentIndex()) +
         QStringLiteral(" ! Switch, simulation of lateral drainage:"));
  w.line(QStringLiteral("*            0 = No simulation of drainage"));
  w.line(QStringLiteral("*            1 = Simulation with basic drainage routine"));
  w.line(QStringLiteral("*            2 = Simulation with extended drainage routine"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("  SWSOLU = ") + flag(SWSOLUCheckBox->isChecked()) +
         QStringLiteral(" ! Switch, simulation of solute transport [Y=1, N=0]"));
  w.line(QStringLiteral("  SWHEA  = ") + flag(SWHEACheckBox->isChecked()) +
         QStringLiteral(" ! Switch, simulation of soil heat transport [Y=1, N=0]"));
  sectionEnd();

  w.section(QStringLiteral("6"), QStringLiteral("Optional output files, each run generates a separate file"));
  w.line(QStringLiteral("  SWVAP = ") + flag(SWVAPCheckBox->isChecked()) +
         QStringLiteral(" ! Switch, output profiles of moisture solute and temperature [Y=1, N=0]"));
  w.line(QStringLiteral("  SWDRF = ") + flag(SWDRFCheckBox->isChecked()) +
         QStringLiteral(" ! Switch, output drainage fluxes, only for extended drainage [Y=1, N=0]"));
  w.line(QStringLiteral("  SWSWB = ") + flag(SWSWBCheckBox->isChecked()) +
         QStringLiteral(" ! Switch, output surface water reservoir, only for ext. dr. [Y=1, N=0]"));
  sectionEnd();

  // Section 7 has no ":" after its number.
  w.rule();
  w.line(QStringLiteral("* Section 7 Optional output files for water quality models or specific use,"));
  w.line(QStringLiteral("*           one file covers the total simulation period"));
  w.line(QStringLiteral("*"));
  // The reverse of what readKeys does with these two switches: 0 for an unticked box, otherwise 1
  // for Zenor or 2 for Tirmo. With both boxes ticked, SWZFO and SWZUN get the same number, as
  // there is one choice for the two.
  auto code = [&](const QCheckBox* box) {
    if (!box->isChecked()) return QStringLiteral("0");
    return ZenorRadioButton->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
  };
  w.line(QStringLiteral("  SWZFO =  ") + code(ZFOCheckBox) +
         QStringLiteral("  ! Switch, output file with formatted hydr. data [N=0, Z=1, T=2]"));
  // The names are written even when their switch is 0; on reading, the jump to the next switch
  // then passes over them.
  w.line(QStringLiteral("  ZFONAM = '") + ZFOEdit->text() + QStringLiteral("' ! file name without .ZFO/.TFO extension [A8]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("  SWZUN =  ") + code(ZUNCheckBox) +
         QStringLiteral("  ! Switch, output file with unformatted hydr. data [N=0, Z=1, T=2]"));
  w.line(QStringLiteral("  ZUNNAM = '") + ZUNEdit->text() + QStringLiteral("' ! file name without .ZUN/.TUN extension [A8]"));
  w.line(QStringLiteral("*"));
  // SWZTE and SWZIR use flag and not code: they are plain on or off switches, and the radio
  // buttons do not affect them.
  w.line(QStringLiteral("  SWZTE =  ") + flag(ZTECheckBox->isChecked()) +
         QStringLiteral("  ! Switch, output file with soil temperature profiles [Y=1, N=0]"));
  w.line(QStringLiteral("  ZTENAM = '") + ZTEEdit->text() + QStringLiteral("' ! file name without .ZTE extension [A8]"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("  SWZIR =  ") + flag(ZIRCheckBox->isChecked()) +
         QStringLiteral("  ! Switch, output file with irrigation data [Y=1, N=0]"));
  w.line(QStringLiteral("  ZIRNAM = '") + ZIREdit->text() + QStringLiteral("' ! file name without .ZIR extension [A8]"));
  w.line(QStringLiteral("*"));
  w.endLine();
}

// Range checks

void TfrmKEY::checkRanges() {
  // The page of a field is brought forward before the field is tested, so that it is on view at
  // that moment. When all the checks pass, the form is left on the Timing page.
  TabbedNotebook->setCurrentIndex(0);
  CheckEditRange(LatitudeEdit, -90, 90);
  CheckEditRange(AltitudeEdit, -400, 3000);
  TabbedNotebook->setCurrentIndex(1);
  // Each column is tested by itself against fixed limits, the same ones that writeFile states in
  // the explanation above the table of dates.
  CheckGridColumn(DatesStringGrid, 0, 1, 31, QStringLiteral("Additional output dates - Daynumber out of range: [1..31]"), true);
  CheckGridColumn(DatesStringGrid, 1, 1, 12, QStringLiteral("Additional output dates - Monthnumber out of range: [1..12]"),
                  true);
  CheckGridColumn(DatesStringGrid, 2, 1, 3000,
                  QStringLiteral("Additional output dates - Yearnumber out of range: [1..3000]"), true);
}

}  // namespace vadogui
