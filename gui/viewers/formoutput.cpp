/*
 * Sets up a graph: the user picks a graph type, one or two key files, a period and, for X - Y
 * graphs, a variable per axis. Accepting the key files reads their summaries and opens the period
 * and plot parts; accepting a variable stores its code, depth and caption for the axis being
 * changed. Show checks the period against the runs, loads the needed records, copies the choices
 * into a settings object and calls the graph window. The form owns the loaded records and the
 * settings hold plain pointers to them, so the records must outlive the use of the settings.
 */
#include "viewers/formoutput.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "shell/dialogs.h"
#include "shell/guiutil.h"
#include "shell/rtftext.h"
#include "shell/widgets.h"
#include "viewers/radiogroup.h"

namespace vadogui {

namespace {

const QString KeyFilter = QStringLiteral("Key file (*.key)|*.key|All files (*.*)|*.*");
const QString None = QStringLiteral("None");
const QString XDepthItem = QStringLiteral("X - Depth ");
const QString XYItem = QStringLiteral("X - Y        ");

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

QSpinBox* SpinEdit(QWidget* parent, const char* name, int min, int max, int value) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(QLatin1String(name));
  // The range comes first: a new spin box allows 0 to 99 and would cut a start value such as 1997
  // down to 99.
  s->setRange(min, max);
  s->setValue(value);
  return s;
}

template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QLatin1String(name));
  return w;
}

// The option texts of one page of the variable table, in code order.
QStringList OptionsOfPage(const char* page, int& firstCode) {
  // Codes are later rebuilt as first code plus position in the group, so the entries of one page
  // need consecutive codes in the table. A page with first code 10 and three options covers 10, 11
  // and 12. A page name that is not found gives an empty list and -1.
  QStringList items;
  firstCode = -1;
  for (const TOutputVariable& v : OutputVariables()) {
    if (QLatin1String(v.Page) != QLatin1String(page)) continue;
    if (firstCode < 0) firstCode = v.Code;
    items << QString::fromLatin1(v.Option);
  }
  return items;
}

// A run's period as the "Simulation" pages show it: 1 Jan, 1998.
QString RunDate(const QDate& d) {
  return QString::asprintf("%d %s, %d", d.day(), qPrintable(QLocale::c().monthName(d.month(), QLocale::ShortFormat)),
                           d.year());
}

// The first code of each option page.
int FirstCode(const char* page) {
  // Looks the code up anew at each call. The name must be spelled as in the table, else the result
  // is -1 and the codes built on it are wrong.
  int first = 0;
  OptionsOfPage(page, first);
  return first;
}

}  // namespace

TfrmOutPut::TfrmOutPut(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmOutPut"));
  setWindowTitle(QStringLiteral("Set up graph(s)"));
  auto* layout = new QVBoxLayout(this);

  Panel1 = Named(new QWidget(this), "Panel1");
  auto* top = new QHBoxLayout(Panel1);
  NewBtn = makeButton(Panel1, "NewBtn", QStringLiteral("New"), QStringLiteral("Clear  Form"));
  ShowGraphBtn = makeButton(Panel1, "ShowGraphBtn", QStringLiteral("Show..."), QStringLiteral("Display Graph"));
  ExitBtn = makeButton(Panel1, "ExitBtn", QStringLiteral("Exit"), QStringLiteral("Close window"));
  LoadingLabel = Label(Panel1, "LoadingLabel", QStringLiteral("Loading data ........."));
  top->addWidget(NewBtn);
  top->addWidget(ShowGraphBtn);
  top->addWidget(LoadingLabel);
  top->addStretch();
  top->addWidget(ExitBtn);
  layout->addWidget(Panel1);

  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  layout->addWidget(PageControl1, 1);
  tbshtCharacteristics = Named(new QWidget, "tbshtCharacteristics");
  PageControl1->addTab(tbshtCharacteristics, QStringLiteral("Characteristics"));
  tbshtHelp = Named(new QWidget, "tbshtHelp");
  HelpRichEdit = Named(new QTextBrowser(tbshtHelp), "HelpRichEdit");
  (new QVBoxLayout(tbshtHelp))->addWidget(HelpRichEdit);
  PageControl1->addTab(tbshtHelp, QStringLiteral("Help"));

  auto* page = new QGridLayout(tbshtCharacteristics);
  // The positions are used as numbers: GraphTypeRadioGroupClick and ShowGraphBtnClick take 0 for X
  // - Depth and 1 for X - Y.
  GraphTypeRadioGroup = Named(new TRadioGroup(QStringLiteral("Graph Type"), {XDepthItem, XYItem}, tbshtCharacteristics),
                              "GraphTypeRadioGroup");
  page->addWidget(GraphTypeRadioGroup, 0, 0);

  auto* keyGroup = Named(new QGroupBox(QStringLiteral("Name of the key file(s)"), tbshtCharacteristics), "KeyFileGroupBox");
  KeyFileGroupBox = keyGroup;
  auto* keys = new QGridLayout(keyGroup);
  KeyFileName1Edit = Named(new QLineEdit(keyGroup), "KeyFileName1Edit");
  KeyFileName1BrowseBtn = makeButton(keyGroup, "KeyFileName1BrowseBtn", QStringLiteral("Browse..."));
  KeyFileName2Edit = Named(new QLineEdit(keyGroup), "KeyFileName2Edit");
  KeyFileName2BrowseBtn = makeButton(keyGroup, "KeyFileName2BrowseBtn", QStringLiteral("Browse..."));
  AcceptKeyBtn = makeButton(keyGroup, "AcceptKeyBtn", QStringLiteral("Accept"));
  ComparecheckBox = Named(new QCheckBox(QStringLiteral("compare two runs"), keyGroup), "ComparecheckBox");
  // Wide enough to show a key file's path.
  KeyFileName1Edit->setMinimumWidth(420);
  keys->addWidget(KeyFileName1Edit, 0, 0);
  keys->addWidget(KeyFileName1BrowseBtn, 0, 1);
  keys->addWidget(KeyFileName2Edit, 1, 0);
  keys->addWidget(KeyFileName2BrowseBtn, 1, 1);
  keys->addWidget(ComparecheckBox, 2, 0);
  keys->addWidget(AcceptKeyBtn, 2, 1);
  page->addWidget(keyGroup, 0, 1);

  // Period
  PeriodPageControl = Named(new QTabWidget(tbshtCharacteristics), "PeriodPageControl");
  DisplayPage = Named(new QWidget, "DisplayPage");
  auto* display = new QGridLayout(DisplayPage);
  display->addWidget(new QLabel(QStringLiteral("Day"), DisplayPage), 0, 1);
  display->addWidget(new QLabel(QStringLiteral("Month"), DisplayPage), 0, 2);
  display->addWidget(new QLabel(QStringLiteral("Year"), DisplayPage), 0, 3);
  display->addWidget(new QLabel(QStringLiteral("Beginning"), DisplayPage), 1, 0);
  display->addWidget(new QLabel(QStringLiteral("End"), DisplayPage), 2, 0);
  BeginDaySpinEdit = SpinEdit(DisplayPage, "BeginDaySpinEdit", 1, 31, 1);
  BeginMonthSpinEdit = SpinEdit(DisplayPage, "BeginMonthSpinEdit", 1, 12, 1);
  BeginYearSpinEdit = SpinEdit(DisplayPage, "BeginYearSpinEdit", 1, 3000, 1997);
  EndDaySpinEdit = SpinEdit(DisplayPage, "EndDaySpinEdit", 1, 31, 31);
  EndMonthSpinEdit = SpinEdit(DisplayPage, "EndMonthSpinEdit", 1, 12, 12);
  EndYearSpinEdit = SpinEdit(DisplayPage, "EndYearSpinEdit", 1, 3000, 1997);
  display->addWidget(BeginDaySpinEdit, 1, 1);
  display->addWidget(BeginMonthSpinEdit, 1, 2);
  display->addWidget(BeginYearSpinEdit, 1, 3);
  display->addWidget(EndDaySpinEdit, 2, 1);
  display->addWidget(EndMonthSpinEdit, 2, 2);
  display->addWidget(EndYearSpinEdit, 2, 3);
  // The headings stay above their spin edits; the page's spare room lies below
  // and to the right, so the spin edits keep the width of their numbers.
  display->setRowStretch(3, 1);
  display->setColumnStretch(4, 1);
  PeriodPageControl->addTab(DisplayPage, QStringLiteral("Display"));
  auto simulationPage = [&](const char* name, QWidget*& sim, QLabel*& from, QLabel*& to, const char* fromName,
                            const char* toName) {
    sim = Named(new QWidget, name);
    auto* grid = new QGridLayout(sim);
    grid->addWidget(new QLabel(QStringLiteral("From:"), sim), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("To:"), sim), 1, 0);
    from = Label(sim, fromName, QString());
    to = Label(sim, toName, QString());
    grid->addWidget(from, 0, 1);
    grid->addWidget(to, 1, 1);
  };
  simulationPage("Simulation1Page", Simulation1Page, Sim1FromLabel, Sim1ToLabel, "Sim1FromLabel", "Sim1ToLabel");
  simulationPage("Simulation2Page", Simulation2Page, Sim2FromLabel, Sim2ToLabel, "Sim2FromLabel", "Sim2ToLabel");
  PeriodPageControl->addTab(Simulation1Page, QStringLiteral("Simulation 1"));
  PeriodPageControl->addTab(Simulation2Page, QStringLiteral("Simulation 2"));
  // The period beside the key files, so that the plot's options have the
  // height below.
  page->addWidget(PeriodPageControl, 0, 2);

  // Plot
  PlotPageControl = Named(new QTabWidget(tbshtCharacteristics), "PlotPageControl");
  XDepthPage = Named(new QWidget, "XDepthPage");
  // The position of the chosen item goes to the depth graph as ProfileKind, so reordering these
  // texts changes the kind that is asked for.
  ShowRadioGroup = Named(new TRadioGroup(QStringLiteral("Show"),
                                         {"Pressure head", "Moisture content", "Temperature", "Solute concentration",
                                          "Water Flux between compartments", "Solute Flux between compartments"},
                                         XDepthPage),
                         "ShowRadioGroup");
  (new QVBoxLayout(XDepthPage))->addWidget(ShowRadioGroup);
  PlotPageControl->addTab(XDepthPage, QStringLiteral("X - Depth"));
  XYPage = Named(new QWidget, "XYPage");
  auto* xy = new QGridLayout(XYPage);
  auto axisGroup = [&](const char* name, const QString& caption, QWidget*& box, QLabel*& label, const char* labelName,
                       QPushButton*& change, const char* changeName, int row) {
    auto* g = Named(new QGroupBox(caption, XYPage), name);
    box = g;
    auto* l = new QHBoxLayout(g);
    label = Label(g, labelName, None);
    change = makeButton(g, changeName, QStringLiteral("Change..."));
    l->addWidget(label, 1);
    l->addWidget(change);
    xy->addWidget(g, row, 0);
  };
  axisGroup("XAxisGroupBox", QStringLiteral("X- axis "), XAxisGroupBox, XAxisLabel, "XAxisLabel", XChangeBtn,
            "XChangeBtn", 0);
  axisGroup("Y1AxisGroupBox", QStringLiteral("Y1 - axis (left)"), Y1AxisGroupBox, Y1AxisLabel, "Y1AxisLabel",
            Y1ChangeBtn, "Y1ChangeBtn", 1);
  axisGroup("Y2AxisGroupBox", QStringLiteral("Y2 - axis (right)"), Y2AxisGroupBox, Y2AxisLabel, "Y2AxisLabel",
            Y2ChangeBtn, "Y2ChangeBtn", 2);

  OptionPanel = Named(new QWidget(XYPage), "OptionPanel");
  auto* options = new QVBoxLayout(OptionPanel);
  OptionPageControl = Named(new QTabWidget(OptionPanel), "OptionPageControl");
  // The page name is both the tab's text and the key into the variable table. The click handlers
  // repeat the same names for FirstCode, so a renamed page must be changed in both places and in
  // the table.
  auto optionPage = [&](const char* pageName, const char* groupName, const QString& caption) {
    int first = 0;
    const QStringList items = OptionsOfPage(pageName, first);
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(groupName) + "Page");
    // Two columns: every page's options, the depth and the "Cumulative" box
    // stand in sight at once.
    auto* group = Named(new TRadioGroup(caption, items, p, 2), groupName);
    auto* l = new QVBoxLayout(p);
    l->addWidget(group);
    // A long list of options scrolls rather than making the form too tall
    // for the screen.
    auto* scroll = new QScrollArea;
    // The scroll area takes the page over, but the group's parent stays the page; the depth box
    // and the cumulative box are added through that parent below.
    scroll->setWidget(p);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    OptionPageControl->addTab(scroll, QString::fromLatin1(pageName));
    return group;
  };
  const QString Options = QStringLiteral("Options");
  MiscRadiogroup = optionPage("Misc.", "MiscRadiogroup", Options);
  MeteoRadioGroup = optionPage("Meteo", "MeteoRadioGroup", QStringLiteral("Options - daily values except stated otherwise"));
  CropRadioGroup = optionPage("Crop", "CropRadioGroup", Options);
  SoilStateVarsRadioGroup = optionPage("Soil State vars", "SoilStateVarsRadioGroup", Options);
  SoilWaterBalRadioGroup = optionPage("Soil Water Bal.", "SoilWaterBalRadioGroup", Options);
  SurfWaterBalRadioGroup = optionPage("Surf. Water Bal.", "SurfWaterBalRadioGroup", Options);
  SoluteBalRadioGroup = optionPage("Solute Bal.", "SoluteBalRadioGroup", QStringLiteral("Options - cumulative values"));
  auto* depthGroup = Named(new QGroupBox(QStringLiteral("At depth [cm]"), SoilStateVarsRadioGroup->parentWidget()),
                           "DepthGroupBox");
  DepthGroupBox = depthGroup;
  // Depths are 0 at the surface and negative below it, down to -1000 cm.
  SoilStateVarsSpinEdit = SpinEdit(depthGroup, "SoilStateVarsSpinEdit", -1000, 0, 0);
  (new QVBoxLayout(depthGroup))->addWidget(SoilStateVarsSpinEdit);
  SoilStateVarsRadioGroup->parentWidget()->layout()->addWidget(depthGroup);
  CumulativeCheckBox = Named(new QCheckBox(QStringLiteral("Cumulative"), SoilWaterBalRadioGroup->parentWidget()),
                             "CumulativeCheckBox");
  SoilWaterBalRadioGroup->parentWidget()->layout()->addWidget(CumulativeCheckBox);
  AcceptBtn = makeButton(OptionPanel, "AcceptBtn", QStringLiteral("Accept"));
  // Every option page's tab stays in sight.
  OptionPageControl->setUsesScrollButtons(false);
  options->addWidget(OptionPageControl);
  options->addWidget(AcceptBtn);
  xy->addWidget(OptionPanel, 0, 1, 3, 1);
  PlotPageControl->addTab(XYPage, QStringLiteral("X - Y "));
  page->addWidget(PlotPageControl, 1, 0, 1, 3);
  page->setRowStretch(1, 1);
  // The key file group takes the width beside "Graph Type", also while it is
  // hidden, so that "Graph Type" keeps its size when the group appears.
  page->setColumnStretch(1, 1);

  connect(NewBtn, &QPushButton::clicked, this, &TfrmOutPut::NewBtnClick);
  connect(ExitBtn, &QPushButton::clicked, this, &TfrmOutPut::ExitBtnClick);
  connect(ShowGraphBtn, &QPushButton::clicked, this, &TfrmOutPut::ShowGraphBtnClick);
  connect(GraphTypeRadioGroup, &TRadioGroup::clicked, this, &TfrmOutPut::GraphTypeRadioGroupClick);
  connect(ComparecheckBox, &QCheckBox::clicked, this, &TfrmOutPut::ComparecheckBoxClick);
  connect(KeyFileName1BrowseBtn, &QPushButton::clicked, this, &TfrmOutPut::KeyFileName1BrowseBtnClick);
  connect(KeyFileName2BrowseBtn, &QPushButton::clicked, this, &TfrmOutPut::KeyFileName2BrowseBtnClick);
  connect(AcceptKeyBtn, &QPushButton::clicked, this, &TfrmOutPut::AcceptKeyBtnClick);
  connect(XChangeBtn, &QPushButton::clicked, this, &TfrmOutPut::XChangeBtnClick);
  connect(Y1ChangeBtn, &QPushButton::clicked, this, &TfrmOutPut::Y1ChangeBtnClick);
  connect(Y2ChangeBtn, &QPushButton::clicked, this, &TfrmOutPut::Y2ChangeBtnClick);
  connect(MiscRadiogroup, &TRadioGroup::clicked, this, &TfrmOutPut::MiscRadiogroupClick);
  connect(MeteoRadioGroup, &TRadioGroup::clicked, this, &TfrmOutPut::MeteoRadioGroupClick);
  connect(CropRadioGroup, &TRadioGroup::clicked, this, &TfrmOutPut::CropRadioGroupClick);
  connect(SoilStateVarsRadioGroup, &TRadioGroup::clicked, this, &TfrmOutPut::SoilStateVarsRadioGroupClick);
  connect(SoilWaterBalRadioGroup, &TRadioGroup::clicked, this, &TfrmOutPut::SoilWaterBalRadioGroupClick);
  connect(SurfWaterBalRadioGroup, &TRadioGroup::clicked, this, &TfrmOutPut::SurfWaterBalRadioGroupClick);
  connect(SoluteBalRadioGroup, &TRadioGroup::clicked, this, &TfrmOutPut::SoluteBalRadioGroupClick);
  // Sent on Enter or when the field loses the focus, not at each step or typed digit, so
  // DepthValue changes when the entry is complete.
  connect(SoilStateVarsSpinEdit, &QSpinBox::editingFinished, this, &TfrmOutPut::SoilStateVarsSpinEditExit);
  connect(AcceptBtn, &QPushButton::clicked, this, &TfrmOutPut::AcceptBtnClick);

  // FormCreate
  setFont(VadoIOObject.Font);
  // The period's column keeps its width and the top row its height while
  // the key files and the period are hidden, so that nothing moves when they
  // appear.
  page->setColumnMinimumWidth(2, PeriodPageControl->sizeHint().width());
  page->setRowMinimumHeight(0, std::max({GraphTypeRadioGroup->sizeHint().height(), keyGroup->sizeHint().height(),
                                         PeriodPageControl->sizeHint().height()}));
  const QString help = QCoreApplication::applicationDirPath() + "/OUTPUT.RTF";
  if (QFileInfo(help).isFile()) ShowRichTextFile(help, HelpRichEdit);
  // Comes before the known key file is filled in, since it clears that edit and hides its group.
  NewBtnClick();
  if (!VadoIOObject.KeyFile.isEmpty()) {
    KeyFileGroupBox->setVisible(true);
    KeyFileName1Edit->setText(VadoIOObject.KeyFile);
  }
  // The size that holds every part the set-up shows, so that the form does
  // not grow as they appear.
  resize(1000, 700);
}

TfrmOutPut::~TfrmOutPut() = default;

// Variable code 0 means that the axis has nothing to plot. Codes, captions and labels are reset
// together, because the graph gets the captions while the user sees the labels.
void TfrmOutPut::resetAxes() {
  XVar = Y1Var = Y2Var = 0;
  XCaption = Y1Caption = Y2Caption = None;
  XAxisLabel->setText(None);
  Y1AxisLabel->setText(None);
  Y2AxisLabel->setText(None);
}

void TfrmOutPut::NewBtnClick() {
  LoadingLabel->setVisible(false);
  ShowGraphBtn->setEnabled(false);
  // With -1 no graph type is chosen, and the Show handler then takes neither of its branches.
  GraphTypeRadioGroup->setItemIndex(-1);
  KeyFileGroupBox->setVisible(false);
  KeyFileName1Edit->clear();
  KeyFileName2Edit->clear();
  ComparecheckBox->setChecked(false);
  // Called by hand because setChecked does not send clicked; it brings CompareRuns, the second
  // file's row and the second simulation tab in line with the empty box.
  ComparecheckBoxClick();
  PeriodPageControl->setVisible(false);
  PlotPageControl->setVisible(false);
  PageControl1->setCurrentWidget(tbshtCharacteristics);
  SoilStateVarsSpinEdit->setValue(0);
  ShowRadioGroup->setItemIndex(0);
  resetAxes();
  ClearOptionGroups();
  KeyObject1.reset();
  KeyObject2.reset();
  // The roles hold plain pointers into the records freed below, so they are emptied first and none
  // is left pointing at a deleted object.
  RoleY1Run1 = RoleY1Run2 = RoleY2Run1 = RoleY2Run2 = RoleX = TRoleReaders{};
  for (int run = 0; run < 2; ++run) {
    Meteo[run].reset();
    Crop[run].reset();
    Profile[run].reset();
    WBA[run].reset();
    INC[run].reset();
    SWB[run].reset();
    SBA[run].reset();
  }
  ProfileReader1.reset();
  ProfileReader2.reset();
}

void TfrmOutPut::ExitBtnClick() {
  // Closing alone would keep the records in memory for as long as the form object lives, so they
  // are dropped first.
  NewBtnClick();
  close();
}

void TfrmOutPut::GraphTypeRadioGroupClick() {
  // A new graph type sends the user back to the key files: period, plot options and Show stay off
  // until Accept succeeds.
  ShowGraphBtn->setEnabled(false);
  PeriodPageControl->setVisible(false);
  PlotPageControl->setVisible(false);
  KeyFileGroupBox->setVisible(true);
  const bool depth = GraphTypeRadioGroup->itemIndex() == 0;
  PlotPageControl->setCurrentWidget(depth ? XDepthPage : XYPage);
  // The other page keeps its tab, but its contents are hidden, so options that do not belong to
  // the graph type cannot be set.
  ShowRadioGroup->setVisible(depth);
  XAxisGroupBox->setVisible(!depth);
  Y1AxisGroupBox->setVisible(!depth);
  Y2AxisGroupBox->setVisible(!depth);
  OptionPanel->setVisible(false);
}

void TfrmOutPut::ComparecheckBoxClick() {
  ShowGraphBtn->setEnabled(false);
  PeriodPageControl->setVisible(false);
  PlotPageControl->setVisible(false);
  CompareRuns = ComparecheckBox->isChecked();
  KeyFileName2Edit->setVisible(CompareRuns);
  KeyFileName2BrowseBtn->setVisible(CompareRuns);
  // The tab is hidden rather than removed, so the page keeps its index and can be shown again.
  PeriodPageControl->setTabVisible(PeriodPageControl->indexOf(Simulation2Page), CompareRuns);
  // The axes are chosen under different rules in the two modes: a comparison takes the date alone
  // on the X axis. AcceptBtnClick checks this when a variable is accepted, so a choice from the
  // other mode must not survive the switch.
  resetAxes();
}

void TfrmOutPut::KeyFileName1BrowseBtnClick() {
  const QString name =
      dialogs().openFileName(this, KeyFilter, KeyFileName1Edit->text(), QStringLiteral("Open key file number 1"));
  if (!name.isEmpty()) KeyFileName1Edit->setText(name);
  KeyFileName1Edit->setFocus();
  // Also after a cancelled choice; Accept has to read the key again before a graph can be shown.
  ShowGraphBtn->setEnabled(false);
}

void TfrmOutPut::KeyFileName2BrowseBtnClick() {
  const QString name =
      dialogs().openFileName(this, KeyFilter, KeyFileName2Edit->text(), QStringLiteral("Open key file number 2"));
  if (!name.isEmpty()) KeyFileName2Edit->setText(name);
  KeyFileName2Edit->setFocus();
  ShowGraphBtn->setEnabled(false);
}

// Reads the key file of one run, shows its period and returns true on success. An empty or unknown
// name opens the file dialog and still returns false, so the user confirms the new choice with
// Accept.
bool TfrmOutPut::acceptKey(int run) {
  const bool first = run == 1;
  QLineEdit* edit = first ? KeyFileName1Edit : KeyFileName2Edit;
  std::unique_ptr<TKeyObject>& key = first ? KeyObject1 : KeyObject2;
  if (edit->text().isEmpty()) {
    first ? KeyFileName1BrowseBtnClick() : KeyFileName2BrowseBtnClick();
    return false;
  }
  if (!QFileInfo(edit->text()).isFile()) {
    errorBox(this, first ? QStringLiteral("Specified first key file  does not exist.")
                         : QStringLiteral("Specified second key file  does not exist."));
    first ? KeyFileName1BrowseBtnClick() : KeyFileName2BrowseBtnClick();
    return false;
  }
  // Dropped before reading, so that a failure leaves no summary; ShowGraphBtnClick takes the null
  // pointer as not ready.
  key.reset();
  try {
    key = std::make_unique<TKeyObject>(edit->text(), this);
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
    return false;
  }
  const QDate start = KeyStartDate(*key), end = KeyEndDate(*key);
  (first ? Sim1FromLabel : Sim2FromLabel)->setText(RunDate(start));
  (first ? Sim1ToLabel : Sim2ToLabel)->setText(RunDate(end));
  // Proposes the full length of this run. With two runs the second call overwrites the first, and
  // AcceptKeyBtnClick then sets the common period.
  BeginDaySpinEdit->setValue(start.day());
  BeginMonthSpinEdit->setValue(start.month());
  BeginYearSpinEdit->setValue(start.year());
  EndDaySpinEdit->setValue(end.day());
  EndMonthSpinEdit->setValue(end.month());
  EndYearSpinEdit->setValue(end.year());
  return true;
}

void TfrmOutPut::AcceptKeyBtnClick() {
  bool ok = acceptKey(1);
  if (CompareRuns) {
    // The call stands on the left so that run 2 is read even when run 1 failed; with ok first, the
    // short circuit would skip it.
    ok = acceptKey(2) && ok;
    if (KeyObject1 && KeyObject2) {
      // The period both runs cover.
      const QDate start = std::max(KeyStartDate(*KeyObject1), KeyStartDate(*KeyObject2));
      // The later start and the earlier end: runs from 1 Jan 1997 to 31 Dec 1998 and from 1 Jul
      // 1997 to 30 Jun 1999 give 1 Jul 1997 to 31 Dec 1998. Runs that do not meet give a start
      // after the end, which ShowGraphBtnClick refuses.
      const QDate end = std::min(KeyEndDate(*KeyObject1), KeyEndDate(*KeyObject2));
      BeginDaySpinEdit->setValue(start.day());
      BeginMonthSpinEdit->setValue(start.month());
      BeginYearSpinEdit->setValue(start.year());
      EndDaySpinEdit->setValue(end.day());
      EndMonthSpinEdit->setValue(end.month());
      EndYearSpinEdit->setValue(end.year());
    }
  }
  ShowGraphBtn->setEnabled(ok);
  PeriodPageControl->setVisible(ok);
  PlotPageControl->setVisible(ok);
  if (ok) PeriodPageControl->setCurrentWidget(DisplayPage);
}

void TfrmOutPut::XChangeBtnClick() {
  ClearOptionGroups();
  // AxisInChange tells AcceptBtnClick where the picked variable goes: 1 is X, 2 the left and 3 the
  // right Y axis. The groups are cleared first, so that the pick for the former axis is not shown
  // as the present one.
  AxisInChange = 1;
  OptionPanel->setVisible(true);
  OptionPageControl->setCurrentIndex(0);
}

void TfrmOutPut::Y1ChangeBtnClick() {
  ClearOptionGroups();
  AxisInChange = 2;
  OptionPanel->setVisible(true);
  OptionPageControl->setCurrentIndex(0);
}

void TfrmOutPut::Y2ChangeBtnClick() {
  ClearOptionGroups();
  AxisInChange = 3;
  OptionPanel->setVisible(true);
  OptionPageControl->setCurrentIndex(0);
}

// A group is exclusive only within itself; clearing the others makes the seven act as one choice.
// The code is the page's first code plus the position: a first code of 20 and the third option, at
// position 2, give 22.
void TfrmOutPut::optionClicked(TRadioGroup* group, int firstCode) {
  for (TRadioGroup* g : {MiscRadiogroup, MeteoRadioGroup, CropRadioGroup, SoilStateVarsRadioGroup,
                         SoilWaterBalRadioGroup, SurfWaterBalRadioGroup, SoluteBalRadioGroup})
    if (g != group) g->setItemIndex(-1);
  // Without a selected item the former code stays; position -1 would give the code just before the
  // page.
  if (group->itemIndex() >= 0) PickedVar = firstCode + group->itemIndex();
}

void TfrmOutPut::MiscRadiogroupClick() { optionClicked(MiscRadiogroup, FirstCode("Misc.")); }
void TfrmOutPut::MeteoRadioGroupClick() { optionClicked(MeteoRadioGroup, FirstCode("Meteo")); }
void TfrmOutPut::CropRadioGroupClick() { optionClicked(CropRadioGroup, FirstCode("Crop")); }
void TfrmOutPut::SoilStateVarsRadioGroupClick() {
  optionClicked(SoilStateVarsRadioGroup, FirstCode("Soil State vars"));
}
void TfrmOutPut::SoilWaterBalRadioGroupClick() {
  // Runs first, because the test for the check box below reads the PickedVar it sets.
  optionClicked(SoilWaterBalRadioGroup, FirstCode("Soil Water Bal."));
  // A new choice starts without the tick, and the box is offered only for a variable that is not
  // cumulative in any case.
  CumulativeCheckBox->setChecked(false);
  CumulativeCheckBox->setEnabled(SoilWaterBalRadioGroup->itemIndex() >= 0 && !AlwaysCumulative(PickedVar));
}
void TfrmOutPut::SurfWaterBalRadioGroupClick() {
  optionClicked(SurfWaterBalRadioGroup, FirstCode("Surf. Water Bal."));
}
void TfrmOutPut::SoluteBalRadioGroupClick() { optionClicked(SoluteBalRadioGroup, FirstCode("Solute Bal.")); }

// One depth entry serves the three axes; AcceptBtnClick copies it to the axis being set.
void TfrmOutPut::SoilStateVarsSpinEditExit() { DepthValue = SoilStateVarsSpinEdit->value(); }

void TfrmOutPut::SetVariableCaption() { ChosenCaption = VariableCaption(ChosenVar); }

void TfrmOutPut::ClearOptionGroups() {
  for (TRadioGroup* g : {MiscRadiogroup, MeteoRadioGroup, CropRadioGroup, SoilStateVarsRadioGroup,
                         SoilWaterBalRadioGroup, SurfWaterBalRadioGroup, SoluteBalRadioGroup})
    g->setItemIndex(-1);
  // The box is disabled but keeps its tick, since LoadReaders, serveRole and PassSettings read it
  // when the graph is made.
  CumulativeCheckBox->setEnabled(false);
}

void TfrmOutPut::AcceptBtnClick() {
  ChosenVar = PickedVar;
  SetVariableCaption();
  // A soil-state variable names its depth.
  auto caption = [this] {
    // Evaluated when called, so it sees a ChosenVar and caption replaced in the switch. At a
    // DepthValue of -30 the text " at -30 cm " is added.
    return VariableKind(ChosenVar) == TVariableKind::SoilState
               ? ChosenCaption + " at " + QString::number(DepthValue) + " cm "
               : ChosenCaption;
  };
  switch (AxisInChange) {
    case 1:
      // Code 0 is refused for X, and the early return leaves the options open. On a Y axis it is
      // accepted and is the way to empty that axis.
      if (ChosenVar == 0) {
        informationBox(this, QStringLiteral("This option means: nothing to plot!"));
        return;
      }
      // Code 1 is the date. With one run another X variable makes a scatter graph; with two runs
      // it goes to the other branch and is replaced by the date.
      if (!CompareRuns && ChosenVar != 1) {
        // A scatter graph has no right axis.
        XVar = ChosenVar;
        Y2Var = 0;
        Y2Caption = None;
        Y2AxisLabel->setText(None);
        Y2ChangeBtn->setEnabled(false);
      } else {
        if (CompareRuns && ChosenVar != 1) {
          informationBox(this, QStringLiteral("Only option date is allowed when comparing two key files"));
          ChosenVar = 1;
          SetVariableCaption();
        }
        XVar = ChosenVar;
        Y2ChangeBtn->setEnabled(true);
      }
      XSoilDepth = DepthValue;
      XCaption = caption();
      XAxisLabel->setText(XCaption);
      break;
    case 2:
    case 3: {
      int& var = AxisInChange == 2 ? Y1Var : Y2Var;
      int& depth = AxisInChange == 2 ? Y1SoilDepth : Y2SoilDepth;
      QString& text = AxisInChange == 2 ? Y1Caption : Y2Caption;
      QLabel* label = AxisInChange == 2 ? Y1AxisLabel : Y2AxisLabel;
      var = ChosenVar;
      depth = DepthValue;
      text = caption();
      // A Y axis cannot show the date, so the values just stored are replaced by code 0 and None;
      // a variable set there before is lost too.
      if (ChosenVar == 1) {
        informationBox(this, QStringLiteral("Option Date not allowed for Y-axis"));
        var = 0;
        text = None;
      }
      label->setText(text);
      break;
    }
    default:
      break;
  }
  OptionPanel->setVisible(false);
}

void TfrmOutPut::serveRole(TRoleReaders& role, SeriesRange& range, int code, int run) {
  const int i = run - 1;
  // The role is pointed at a reader that LoadReaders has already made. The chained assignments
  // store the typed pointer for the graph and the base pointer for RangeOf.
  const TDatedRecords* reader = nullptr;
  switch (VariableKind(code)) {
    case TVariableKind::Meteo:
      reader = role.Meteo = Meteo[i].get();
      break;
    case TVariableKind::Crop:
      reader = role.Crop = Crop[i].get();
      break;
    case TVariableKind::SoilState:
      reader = role.Profile = Profile[i].get();
      break;
    case TVariableKind::SoilWaterBalance:
      // Must make the same choice as classOf in LoadReaders, or the role would get a slot that was
      // not read for this graph.
      if (ReadFromIncrements(code, CumulativeCheckBox->isChecked()))
        reader = role.INC = INC[i].get();
      else
        reader = role.WBA = WBA[i].get();
      break;
    case TVariableKind::SurfaceWaterBalance:
      reader = role.SWB = SWB[i].get();
      break;
    case TVariableKind::SoluteBalance:
      reader = role.SBA = SBA[i].get();
      break;
    default:
      break;
  }
  if (reader) range = RangeOf(*reader);
}

void TfrmOutPut::LoadReaders() {
  const bool cumulative = CumulativeCheckBox->isChecked();
  // The (class, run) pairs the axes need, in reading order.
  enum { cMeteo, cCrop, cSoil, cWBA, cINC, cSWB, cSBA, cCount };
  auto classOf = [cumulative](int code) {
    switch (VariableKind(code)) {
      case TVariableKind::Meteo: return int(cMeteo);
      case TVariableKind::Crop: return int(cCrop);
      case TVariableKind::SoilState: return int(cSoil);
      case TVariableKind::SoilWaterBalance: return ReadFromIncrements(code, cumulative) ? int(cINC) : int(cWBA);
      case TVariableKind::SurfaceWaterBalance: return int(cSWB);
      case TVariableKind::SoluteBalance: return int(cSBA);
      default: return -1;
    }
  };
  // Marking the needs first means a class is read once per run, however many axes use it: two
  // meteo variables on the Y axes share one TMeteoObject.
  bool needed[cCount][2] = {};
  auto need = [&](int code, int run) {
    if (classOf(code) >= 0) needed[classOf(code)][run - 1] = true;
  };
  // X is needed for run 1 alone, as a comparison has the date there.
  need(XVar, 1);
  for (int code : {Y1Var, Y2Var}) {
    need(code, 1);
    if (CompareRuns) need(code, 2);
  }
  // Emptied before the slots are replaced: the roles point into them, and if a reading throws, no
  // role is left with a deleted object.
  RoleY1Run1 = RoleY1Run2 = RoleY2Run1 = RoleY2Run2 = RoleX = TRoleReaders{};
  RangeY1Run1 = RangeY1Run2 = RangeY2Run1 = RangeY2Run2 = RangeX = SeriesRange{};
  for (int c = 0; c < cCount; ++c)
    for (int run = 1; run <= 2; ++run) {
      // A slot that is not needed may keep records of an earlier graph; no role is pointed at it
      // this time.
      if (!needed[c][run - 1]) continue;
      // KeyObject2 is used only for needs of run 2, which arise in a comparison, and
      // ShowGraphBtnClick has checked it then.
      const TKeyObject& key = run == 1 ? *KeyObject1 : *KeyObject2;
      const int i = run - 1;
      // The old object goes before the new one is read.
      switch (c) {
        // make_unique finishes before the assignment frees the old object, so without the reset
        // both would be in memory together.
        case cMeteo: Meteo[i].reset(); Meteo[i] = std::make_unique<TMeteoObject>(key, PeriodStart, PeriodEnd, this); break;
        case cCrop: Crop[i].reset(); Crop[i] = std::make_unique<TCRPObject>(key, PeriodStart, PeriodEnd, this); break;
        case cSoil: Profile[i].reset(); Profile[i] = std::make_unique<TVAPObject>(key, PeriodStart, PeriodEnd, this); break;
        case cWBA: WBA[i].reset(); WBA[i] = std::make_unique<TWBAObject>(key, PeriodStart, PeriodEnd, this); break;
        case cINC: INC[i].reset(); INC[i] = std::make_unique<TINCObject>(key, PeriodStart, PeriodEnd, this); break;
        case cSWB: SWB[i].reset(); SWB[i] = std::make_unique<TSWBObject>(key, PeriodStart, PeriodEnd, this); break;
        case cSBA: SBA[i].reset(); SBA[i] = std::make_unique<TSBAObject>(key, PeriodStart, PeriodEnd, this); break;
        default: break;
      }
    }
  serveRole(RoleX, RangeX, XVar, 1);
  serveRole(RoleY1Run1, RangeY1Run1, Y1Var, 1);
  serveRole(RoleY2Run1, RangeY2Run1, Y2Var, 1);
  if (CompareRuns) {
    serveRole(RoleY1Run2, RangeY1Run2, Y1Var, 2);
    serveRole(RoleY2Run2, RangeY2Run2, Y2Var, 2);
  }
}

void TfrmOutPut::PassSettings(TXYGraphSettings& s) const {
  s.Cumulative = CumulativeCheckBox->isChecked();
  s.CompareRuns = CompareRuns;
  s.RangeY1Run1 = RangeY1Run1;
  s.RangeY1Run2 = RangeY1Run2;
  s.RangeY2Run1 = RangeY2Run1;
  s.RangeY2Run2 = RangeY2Run2;
  s.RangeX = RangeX;
  s.XVar = XVar;
  s.Y1Var = Y1Var;
  s.Y2Var = Y2Var;
  s.XCaption = XCaption;
  s.Y1Caption = Y1Caption;
  s.Y2Caption = Y2Caption;
  s.XSoilDepth = XSoilDepth;
  s.Y1SoilDepth = Y1SoilDepth;
  s.Y2SoilDepth = Y2SoilDepth;
  s.KeyFileName1 = KeyFileName1Edit->text();
  s.KeyFileName2 = KeyFileName2Edit->text();
  // The roles are copied as pointers; the records stay with the form and last until the next
  // LoadReaders or NewBtnClick.
  s.Y1Run1 = RoleY1Run1;
  s.Y1Run2 = RoleY1Run2;
  s.Y2Run1 = RoleY2Run1;
  s.Y2Run2 = RoleY2Run2;
  s.X = RoleX;
}

void TfrmOutPut::PassSettings(TXDepthGraphSettings& s) const {
  s.CompareRuns = CompareRuns;
  // A run without a profile reader passes an empty range.
  s.Range1 = ProfileReader1 ? RangeOf(*ProfileReader1) : SeriesRange{};
  s.Range2 = ProfileReader2 ? RangeOf(*ProfileReader2) : SeriesRange{};
  s.ProfileKind = std::max(ShowRadioGroup->itemIndex(), 0);
  s.KeyFileName1 = KeyFileName1Edit->text();
  s.KeyFileName2 = KeyFileName2Edit->text();
  s.ProfileReader1 = ProfileReader1.get();
  s.ProfileReader2 = ProfileReader2.get();
}

void TfrmOutPut::ShowGraphBtnClick() {
  if (!KeyObject1 || (CompareRuns && !KeyObject2)) return;
  Run1Start = KeyStartDate(*KeyObject1);
  Run1End = KeyEndDate(*KeyObject1);
  if (CompareRuns) {
    Run2Start = KeyStartDate(*KeyObject2);
    Run2End = KeyEndDate(*KeyObject2);
  }
  // The period must lie within each run shown, bounds included: for a run over 1997, 1 Jan to 31
  // Dec 1997 passes, and an end on 1 Jan 1998 is refused.
  PeriodStart = QDate(BeginYearSpinEdit->value(), BeginMonthSpinEdit->value(), BeginDaySpinEdit->value());
  PeriodEnd = QDate(EndYearSpinEdit->value(), EndMonthSpinEdit->value(), EndDaySpinEdit->value());
  // A day that does not exist (30 February) fails the check as well.
  const bool wrong = !PeriodStart.isValid() || !PeriodEnd.isValid() || Run1Start > Run1End ||
                     PeriodStart > PeriodEnd || PeriodStart < Run1Start || PeriodEnd > Run1End ||
                     (CompareRuns && (Run2Start > Run2End || PeriodStart < Run2Start || PeriodEnd > Run2End));
  if (wrong) {
    errorBox(this, QStringLiteral(" Error in timing parameters"));
    return;
  }
  const int graphType = GraphTypeRadioGroup->itemIndex();
  try {
    if (graphType == 1) {
      LoadingLabel->setVisible(true);
      // Painted at once, because the reading below keeps the event loop from doing it until the
      // data are there.
      LoadingLabel->repaint();
      // Has to precede PassSettings, which copies the roles and ranges filled here.
      LoadReaders();
      TXYGraphSettings settings;
      PassSettings(settings);
      XYGraphWindow(this, settings);
      LoadingLabel->setVisible(false);
    } else if (graphType == 0) {
      bool missing = false;
      // A SWVAP of 0 means there is no profile to read. Both runs are tested before the return, so
      // the user learns of both in one attempt.
      if (KeyObject1->SWVAP == 0) {
        errorBox(this, QStringLiteral("No such data produced by simulation 1"));
        missing = true;
      }
      if (CompareRuns && KeyObject2->SWVAP == 0) {
        errorBox(this, QStringLiteral("No such data produced by simulation 2"));
        missing = true;
      }
      if (missing) return;
      LoadingLabel->setVisible(true);
      LoadingLabel->repaint();
      // Read anew for each graph and kept apart from the Profile slots of X - Y graphs, which may
      // belong to another period.
      ProfileReader1 = std::make_unique<TVAPObject>(*KeyObject1, PeriodStart, PeriodEnd, this);
      if (CompareRuns) ProfileReader2 = std::make_unique<TVAPObject>(*KeyObject2, PeriodStart, PeriodEnd, this);
      TXDepthGraphSettings settings;
      PassSettings(settings);
      XDepthGraphWindow(this, settings);
      LoadingLabel->setVisible(false);
      // The settings point at these readers, so they are freed only after the window call has
      // returned.
      ProfileReader1.reset();
      ProfileReader2.reset();
    }
  } catch (const std::exception& e) {
    // An exception can come from the reading or from the graph window; the label must not stay on,
    // and profile readers already made are dropped. The readers of an X - Y graph stay until the
    // next loading or New.
    LoadingLabel->setVisible(false);
    ProfileReader1.reset();
    ProfileReader2.reset();
    errorBox(this, QString::fromStdString(e.what()));
  }
}

}  // namespace vadogui
