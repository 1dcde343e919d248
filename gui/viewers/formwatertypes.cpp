/*
 * Samples the soil profiles of up to three simulation runs into time-by-depth grids and draws each
 * grid as a coloured surface with contour lines, flat or in 3D. The data passes through three
 * steps in a fixed order: loadKey reads a run's key file, LoadVapBtnClick reads the profiles of
 * the loaded runs for one common period, and ShowGraphBtnClick has drawRun fill a grid per run and
 * drawComposite add them up in a fourth chart. Runs and charts are counted from 1, with chart 4
 * the composite. The grids in Cells are the link between the steps: the run charts take their
 * colours from them and the composite both its sums and its colours. NewBtnClick drops what was
 * loaded and returns the window to its starting state.
 */
#include "viewers/formwatertypes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <memory>
#include <qcustomplot.h>

#include "shell/dialogs.h"
#include "shell/guiutil.h"
#include "shell/keyobject.h"
#include "shell/rtftext.h"
#include "viewers/graphtools.h"
#include "viewers/outputreaders.h"
#include "viewers/radiogroup.h"

namespace vadogui {

namespace {

// The key files and profiles of the three runs, and the colour inversion,
// belong to the viewer's unit: New frees them, which every opening does.
std::unique_ptr<TKeyObject> ViewKey[4];
// A reader exists only after LoadVapBtnClick has succeeded for its run. A run can therefore have a
// key but no profiles, and code that draws has to test for both. Slot 0 stays unused so that a run
// number serves as the index.
std::unique_ptr<TVAPObject> ViewVap[4];
// cellColour reads this while a surface is painted, so a change shows only after the surfaces are
// painted again.
bool InvertColors = false;

const QString KeyFilter = QStringLiteral("Key files (*.key)|*.key|All files (*.*)|*.*");
// The empty first entry lets a run number from 1 to 3 pick its word directly.
const char* const Ordinals[] = {"", "first", "second", "third"};
const QColor LightYellow(255, 255, 225);
// The bottom wall, the one seen behind a grid looked at from above.
const QColor LightCyan(224, 255, 255);
// It has two uses here: a contour cell without a value, and a point that breaks a curve, since
// QCustomPlot leaves a gap at a NaN.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

QPushButton* Button(const QString& name, const QString& caption, const QString& hint = {}) {
  auto* b = new QPushButton(caption);
  b->setObjectName(name);
  if (!hint.isEmpty()) b->setToolTip(hint);
  // Return in an edit must not press "New" and wipe the set-up.
  b->setAutoDefault(false);
  return b;
}

QSpinBox* SpinEdit(const QString& name, int minimum, int maximum, int value) {
  auto* s = new QSpinBox;
  s->setObjectName(name);
  s->setRange(minimum, maximum);
  s->setValue(value);
  return s;
}

QLabel* Label(const QString& text, const QString& name = {}) {
  auto* l = new QLabel(text);
  if (!name.isEmpty()) l->setObjectName(name);
  return l;
}

// The C locale keeps the month names English whatever the system language is: day 3, month 1, year
// 1997 gives "3 Jan, 1997".
QString DayText(int day, int month, int year) {
  return QString::asprintf("%d %s, %d", day, qPrintable(QLocale::c().monthName(month, QLocale::ShortFormat)), year);
}

// The stored profiles of a reader in order, slot by slot.
struct TProfilePosition {
  // Both counts start at 1, as the reader's NumDays and Dates are indexed.
  int Slot = 1;
  int Record = 1;
};

// With 3 records in slot 1 and 2 in slot 2 the result is (1,1), (1,2), (1,3), (2,1), (2,2).
// drawRun relies on this order twice: it takes the first profile that meets a date, and without a
// time step it walks the list one profile per column.
std::vector<TProfilePosition> StoredProfiles(const TVAPObject& vap) {
  std::vector<TProfilePosition> out;
  // The counts come from the reader, so they are capped at the array limits before they are used
  // as indices.
  for (int s = 1; s <= std::min(vap.NumYears, MaxYearSlots); ++s)
    for (int r = 1; r <= std::min(vap.NumDays[s], MaxRecords); ++r) out.push_back({s, r});
  return out;
}

// The line segments where the grid (columns × rows, value of column t and row
// d at rows × t + d, from 0; NaN: no value) crosses level, in grid
// coordinates (column t at t + 1, row d at d + 1), each segment followed by a
// NaN point so that the segments stay apart.
void ContourSegments(const std::vector<double>& grid, int columns, int rows, double level, QVector<double>& xs,
                   QVector<double>& ys) {
  // For each corner pattern of a cell, the edges that the line joins.
  static const std::vector<int> Edges[16] = {{},     {3, 0}, {0, 1}, {3, 1}, {1, 2}, {3, 0, 1, 2}, {0, 2}, {3, 2},
                                             {3, 2}, {0, 2}, {0, 1, 2, 3}, {1, 2}, {3, 1}, {0, 1}, {3, 0}, {}};
  // A cell lies between four neighbouring grid points, so there is one cell fewer than points in
  // each direction. A grid of a single column or a single row gives no lines.
  for (int t = 0; t + 1 < columns; ++t) {
    for (int d = 0; d + 1 < rows; ++d) {
      // The corners run round the cell: 0 at (t, d), 1 at the next column, 2 at the next column
      // and row, 3 at the next row. Edge k joins corner k to corner k + 1, and edge 3 closes the
      // ring to corner 0. The Edges table depends on this order, and x, y and v must share it.
      const double x[4] = {double(t + 1), double(t + 2), double(t + 2), double(t + 1)};
      const double y[4] = {double(d + 1), double(d + 1), double(d + 2), double(d + 2)};
      const double v[4] = {grid[std::size_t(rows * t + d)], grid[std::size_t(rows * (t + 1) + d)],
                           grid[std::size_t(rows * (t + 1) + d + 1)], grid[std::size_t(rows * t + d + 1)]};
      // One corner without a value is enough to skip the cell, so contour lines stop at the border
      // of an empty area instead of being drawn towards a made-up number.
      if (std::isnan(v[0]) || std::isnan(v[1]) || std::isnan(v[2]) || std::isnan(v[3])) continue;
      // Bit k is set when corner k is at or above the level. If only corner 0 is, the pattern is 1
      // and the table gives edges 3 and 0, the two that meet in that corner. Patterns 5 and 10
      // have opposite corners high and give two segments.
      int pattern = 0;
      for (int k = 0; k < 4; ++k)
        if (v[k] >= level) pattern |= 1 << k;
      const std::vector<int>& edges = Edges[pattern];
      for (std::size_t e = 0; e < edges.size(); ++e) {
        const int a = edges[e], b = (a + 1) % 4;
        // The crossing is found by linear interpolation along the edge. With 10 at corner a, 20 at
        // corner b and level 14, f is 0.4, so the point lies 40% of the way from a to b. The table
        // names only edges with one end below the level and the other at or above it, so the
        // divisor is not zero.
        const double f = (level - v[a]) / (v[b] - v[a]);
        xs << x[a] + f * (x[b] - x[a]);
        ys << y[a] + f * (y[b] - y[a]);
        // Edges come in pairs, so a segment is complete after each odd index. Without the break
        // the curve would also join the end of one segment to the start of the next.
        if (e % 2 == 1) {
          xs << NaN;
          ys << NaN;
        }
      }
    }
  }
}

}  // namespace

bool TfrmWaterTypes::invertColors() { return InvertColors; }

// Builds the set-up page, the four chart pages and the help page, connects the signals and then
// calls NewBtnClick for the starting state. That call touches widgets from all over the window, so
// it has to come after they have been created.
TfrmWaterTypes::TfrmWaterTypes(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmWaterTypes"));
  setWindowTitle(QStringLiteral("Triple Vap file viewer"));
  resize(820, 640);
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  NewBtn = Button(QStringLiteral("NewBtn"), QStringLiteral("New"), QStringLiteral("Clear  Form"));
  ShowGraphBtn = Button(QStringLiteral("ShowGraphBtn"), QStringLiteral("Draw Graphs "), QStringLiteral("Display Graph"));
  LoadVapBtn = Button(QStringLiteral("LoadVapBtn"), QStringLiteral("Load Vap Data"));
  btnInvertColors = Button(QStringLiteral("btnInvertColors"), QStringLiteral("Invert Colors"));
  LoadingLabel = Label(QStringLiteral("Loading data ........."), QStringLiteral("LoadingLabel"));
  for (QWidget* w : {static_cast<QWidget*>(NewBtn), static_cast<QWidget*>(ShowGraphBtn),
                     static_cast<QWidget*>(LoadVapBtn), static_cast<QWidget*>(btnInvertColors),
                     static_cast<QWidget*>(LoadingLabel)})
    top->addWidget(w);
  top->addStretch();
  layout->addLayout(top);

  TabbedNotebook1 = new QTabWidget;
  TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
  layout->addWidget(TabbedNotebook1);

  // Set up
  SetUpPage = new QWidget;
  SetUpPage->setObjectName(QStringLiteral("SetUpPage"));
  auto* setUp = new QGridLayout(SetUpPage);
  KeyFileGroupBox = new QGroupBox(QStringLiteral("Name of the key file(s)"));
  KeyFileGroupBox->setObjectName(QStringLiteral("KeyFileGroupBox"));
  auto* keys = new QGridLayout(KeyFileGroupBox);
  GridGroupBox = new QGroupBox(QStringLiteral("Time - Depth grid(s) "));
  GridGroupBox->setObjectName(QStringLiteral("GridGroupBox"));
  auto* grids = new QHBoxLayout(GridGroupBox);
  for (int n = 1; n <= 3; ++n) {
    const QString k = QString::number(n);
    TRunControls& r = Runs[std::size_t(n)];
    r.KeyFileNameEdit = new QLineEdit;
    // Qt compares object names case-sensitively, so a lookup of the third edit needs the capital
    // D.
    r.KeyFileNameEdit->setObjectName(n == 3 ? QStringLiteral("KeyFileName3EDit")
                                            : QStringLiteral("KeyFileName%1Edit").arg(k));
    r.BrowseBtn = Button(QStringLiteral("KeyFileName%1BrowseBtn").arg(k), QStringLiteral("Browse..."));
    r.LoadBtn = Button(QStringLiteral("KeyFile%1LoadBtn").arg(k), QStringLiteral("Load  Key Data"));
    keys->addWidget(r.KeyFileNameEdit, n - 1, 0);
    keys->addWidget(r.BrowseBtn, n - 1, 1);
    keys->addWidget(r.LoadBtn, n - 1, 2);

    r.TDTabbedNoteBook = new QTabWidget;
    r.TDTabbedNoteBook->setObjectName(QStringLiteral("TD%1TabbedNoteBook").arg(k));
    auto* timePage = new QWidget;
    auto* timeGrid = new QGridLayout(timePage);
    // Both time edits may be 0, and that has a meaning: gridColumns then drops the time step and
    // gives one column per stored profile.
    r.NofTStepsSpinEdit = SpinEdit(QStringLiteral("NofTSteps%1SpinEdit").arg(k), 0, 100, 1);
    r.TStepLSpinEdit = SpinEdit(QStringLiteral("TStepL%1SpinEdit").arg(k), 0, 100, 1);
    r.TimeLabel = Label(QString(), QStringLiteral("Time%1Label").arg(k));
    timeGrid->addWidget(Label(QStringLiteral("Time grid :")), 0, 0);
    timeGrid->addWidget(r.NofTStepsSpinEdit, 0, 1);
    timeGrid->addWidget(Label(QStringLiteral("steps of ")), 0, 2);
    timeGrid->addWidget(r.TStepLSpinEdit, 0, 3);
    timeGrid->addWidget(Label(QStringLiteral("days")), 0, 4);
    timeGrid->addWidget(r.TimeLabel, 1, 0, 1, 5);
    r.TDTabbedNoteBook->addTab(timePage, QStringLiteral("Time - Graph ") + k);
    auto* depthPage = new QWidget;
    auto* depthGrid = new QGridLayout(depthPage);
    // The depth edits start at 1, which guarantees drawRun at least one row and a depth that
    // increases from row to row.
    r.NofStepsSpinEdit = SpinEdit(QStringLiteral("NofSteps%1SpinEdit").arg(k), 1, 100, 1);
    r.StepLSpinEdit = SpinEdit(QStringLiteral("StepL%1SpinEdit").arg(k), 1, n == 2 ? 99 : 100, 1);
    r.DepthLabel = Label(QString(), QStringLiteral("Depth%1Label").arg(k));
    depthGrid->addWidget(Label(QStringLiteral("Depth grid :")), 0, 0);
    depthGrid->addWidget(r.NofStepsSpinEdit, 0, 1);
    depthGrid->addWidget(Label(QStringLiteral("steps of ")), 0, 2);
    depthGrid->addWidget(r.StepLSpinEdit, 0, 3);
    depthGrid->addWidget(Label(QStringLiteral("cm")), 0, 4);
    depthGrid->addWidget(r.DepthLabel, 1, 0, 1, 5);
    r.TDTabbedNoteBook->addTab(depthPage, QStringLiteral("Depth - Graph ") + k);
    grids->addWidget(r.TDTabbedNoteBook);
  }
  VAPRadioGroup = new TRadioGroup(QStringLiteral("Graph item "),
                                  {QStringLiteral("Pressure head"), QStringLiteral("Moisture content"),
                                   QStringLiteral("Temperature"), QStringLiteral("Solute concentration")});
  VAPRadioGroup->setObjectName(QStringLiteral("VAPRadioGroup"));
  VAPRadioGroup->setToolTip(QStringLiteral("Select one of these items or activate them all"));

  TimingGroupBox = new QGroupBox(QStringLiteral("Timing parameters "));
  TimingGroupBox->setObjectName(QStringLiteral("TimingGroupBox"));
  auto* timing = new QVBoxLayout(TimingGroupBox);
  PeriodTabbedNoteBook = new QTabWidget;
  PeriodTabbedNoteBook->setObjectName(QStringLiteral("PeriodTabbedNoteBook"));
  timing->addWidget(PeriodTabbedNoteBook);
  auto* display = new QWidget;
  auto* displayLayout = new QVBoxLayout(display);
  auto* period = new QGroupBox(QStringLiteral("period "));
  auto* periodGrid = new QGridLayout(period);
  // Day, month and year are limited separately, so a date such as 30 February can be entered;
  // LoadVapBtnClick tests for it. The values given here last only until NewBtnClick runs at the
  // end of the constructor, and loadKey later fills in the period of a run.
  BeginDaySpinEdit = SpinEdit(QStringLiteral("BeginDaySpinEdit"), 1, 31, 1);
  BeginMonthSpinEdit = SpinEdit(QStringLiteral("BeginMonthSpinEdit"), 1, 12, 1);
  BeginYearSpinEdit = SpinEdit(QStringLiteral("BeginYearSpinEdit"), 1, 3000, 1997);
  EndDaySpinEdit = SpinEdit(QStringLiteral("EndDaySpinEdit"), 1, 31, 31);
  EndMonthSpinEdit = SpinEdit(QStringLiteral("EndMonthSpinEdit"), 1, 12, 12);
  EndYearSpinEdit = SpinEdit(QStringLiteral("EndYearSpinEdit"), 1, 3000, 1997);
  periodGrid->addWidget(Label(QStringLiteral("Day")), 0, 1);
  periodGrid->addWidget(Label(QStringLiteral("Month")), 0, 2);
  periodGrid->addWidget(Label(QStringLiteral("Year")), 0, 3);
  periodGrid->addWidget(Label(QStringLiteral("Beginning")), 1, 0);
  periodGrid->addWidget(BeginDaySpinEdit, 1, 1);
  periodGrid->addWidget(BeginMonthSpinEdit, 1, 2);
  periodGrid->addWidget(BeginYearSpinEdit, 1, 3);
  periodGrid->addWidget(Label(QStringLiteral("End")), 2, 0);
  periodGrid->addWidget(EndDaySpinEdit, 2, 1);
  periodGrid->addWidget(EndMonthSpinEdit, 2, 2);
  periodGrid->addWidget(EndYearSpinEdit, 2, 3);
  displayLayout->addWidget(period);
  PeriodTabbedNoteBook->addTab(display, QStringLiteral("Display"));
  // These pages are added after "Display", which keeps that page at index 0, the one NewBtnClick
  // selects.
  for (int n = 1; n <= 3; ++n) {
    const QString k = QString::number(n);
    TRunControls& r = Runs[std::size_t(n)];
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    r.SGroupBox = new QGroupBox;
    r.SGroupBox->setObjectName(QStringLiteral("S%1GroupBox").arg(k));
    auto* g = new QGridLayout(r.SGroupBox);
    r.SFromLabel = Label(QString(), QStringLiteral("S%1FromLabel").arg(k));
    r.SToLabel = Label(QString(), QStringLiteral("S%1ToLabel").arg(k));
    g->addWidget(Label(QStringLiteral("From:")), 0, 0);
    g->addWidget(r.SFromLabel, 0, 1);
    g->addWidget(Label(QStringLiteral("To:")), 1, 0);
    g->addWidget(r.SToLabel, 1, 1);
    pageLayout->addWidget(r.SGroupBox);
    PeriodTabbedNoteBook->addTab(page, QStringLiteral("Simulation ") + k);
  }
  setUp->addWidget(KeyFileGroupBox, 0, 0, 1, 2);
  setUp->addWidget(VAPRadioGroup, 1, 0);
  setUp->addWidget(TimingGroupBox, 1, 1);
  setUp->addWidget(GridGroupBox, 2, 0, 1, 2);
  setUp->setRowStretch(3, 1);
  TabbedNotebook1->addTab(SetUpPage, QStringLiteral("Set up"));

  // The chart pages
  const QColor contourColours[] = {{}, Qt::red, Qt::green, Qt::blue, Qt::red};
  // Pages 1 to 3 show one run each and page 4 the composite. The lambdas below capture n by value,
  // because the loop variable is gone by the time a button is clicked.
  for (int n = 1; n <= 4; ++n) {
    const QString k = QString::number(n);
    TChartPage& c = Charts[std::size_t(n)];
    c.Page = new QWidget;
    c.Page->setObjectName(QStringLiteral("GraphPage") + k);
    auto* pageLayout = new QVBoxLayout(c.Page);
    c.Chart = new QCustomPlot;
    c.Chart->setObjectName(QStringLiteral("Chart") + k);
    c.Chart->setBackground(LightYellow);
    c.Chart->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    c.Chart->xAxis->setLabel(QStringLiteral("Time"));
    c.Chart->yAxis->setLabel(QStringLiteral("Depth"));
    // Seen from above: the first depth row uppermost.
    c.Chart->yAxis->setRangeReversed(true);
    // The walls: light yellow at the back, white at the side, light cyan at
    // the bottom, in a window of the chart's colour.
    c.Chart3D = std::make_unique<TSurface3D>(QStringLiteral("Chart3D") + k, LightYellow, LightYellow, Qt::white,
                                             LightCyan);
    c.Chart3D->setView(Rotation3D, Elevation3D, Zoom3D);
    c.TeeCommander = new QToolBar;
    c.TeeCommander->setObjectName(QStringLiteral("TeeCommander") + k);
    c.WholeGridAction = c.TeeCommander->addAction(QStringLiteral("Whole grid"), this, [this, n] { wholeGrid(n); });
    c.PrintAction = c.TeeCommander->addAction(QStringLiteral("Print"), this, [this, n] { printChart(n); });
    c.CopyAction = c.TeeCommander->addAction(QStringLiteral("Copy"), this, [this, n] { copyChart(n); });
    c.WholeGridAction->setToolTip(QStringLiteral("Show the whole grid"));
    c.PrintAction->setToolTip(QStringLiteral("Print the chart"));
    c.CopyAction->setToolTip(QStringLiteral("Copy the chart to the clipboard"));
    pageLayout->addWidget(c.TeeCommander);
    c.TCPanel = new QWidget;
    c.TCPanel->setObjectName(QStringLiteral("TCPanel") + k);
    auto* panel = new QHBoxLayout(c.TCPanel);
    // Creates one check box, stores it in the member passed by reference and names it after its
    // kind and page, for example "CheckBoxSW2".
    auto box = [&](QCheckBox*& b, const char* kind, const QString& caption) {
      b = new QCheckBox(caption);
      b->setObjectName(QStringLiteral("CheckBox%1%2").arg(QLatin1String(kind), k));
      panel->addWidget(b);
    };
    box(c.CheckBox2D, "2D", QStringLiteral("2D"));
    box(c.CheckBoxCE, "CE", QStringLiteral("Color Each Level"));
    box(c.CheckBoxSS, "SS", QStringLiteral("Show Surface"));
    box(c.CheckBoxSW, "SW", QStringLiteral("Show Walls"));
    box(c.CheckBoxSC, "SC", QStringLiteral("Show Contour"));
    panel->addStretch();
    pageLayout->addWidget(c.TCPanel);
    pageLayout->addWidget(c.Chart, 1);
    pageLayout->addWidget(c.Chart3D->Widget, 1);
    // The chart takes ownership of the item, so the page keeps a plain pointer to it.
    c.SurfaceSeries = new QCPItemPixmap(c.Chart);
    c.SurfaceSeries->setObjectName(QStringLiteral("SurfaceSeries") + k);
    // The image has one pixel per grid cell and is stretched over the axes. Aspect ratio is
    // ignored so that it fills the grid's range, and fast transformation keeps the cells as sharp
    // blocks instead of blending neighbouring colours.
    c.SurfaceSeries->setScaled(true, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    c.SurfaceSeries->setPen(Qt::NoPen);
    // The grid layer is drawn beneath the main layer, where new curves are placed, so the contour
    // lines stay visible on top of the surface.
    c.SurfaceSeries->setLayer(QStringLiteral("grid"));
    // Only the second and third charts get a colour scale, which is why paintSurface tests Legend
    // before using it. The new column 0 moves the plot area one place to the right.
    if (n == 2 || n == 3) {
      c.Legend = new QCPColorScale(c.Chart);
      c.Legend->setObjectName(QStringLiteral("Legend") + k);
      c.Legend->setType(QCPAxis::atLeft);
      c.Chart->plotLayout()->insertColumn(0);
      c.Chart->plotLayout()->addElement(0, 0, c.Legend);
    }
    // paintContour divides by this number less one, so it must be at least 2.
    c.ContourLevels = n == 1 ? 15 : 10;
    c.ContourColour = contourColours[n];
    TabbedNotebook1->addTab(c.Page, n == 4 ? QStringLiteral("Composite") : QStringLiteral("Graph ") + k);
    // The clicked signal comes from the user and not from setChecked. Code that sets a box itself,
    // as NewBtnClick does, must also call the handler.
    connect(c.CheckBox2D, &QCheckBox::clicked, this, [this, n] { CheckBox2D1Click(n); });
    connect(c.CheckBoxCE, &QCheckBox::clicked, this, [this, n] { CheckBoxCE1Click(n); });
    connect(c.CheckBoxSS, &QCheckBox::clicked, this, [this, n] { CheckBoxSS1Click(n); });
    connect(c.CheckBoxSW, &QCheckBox::clicked, this, [this, n] { CheckBoxSW1Click(n); });
    connect(c.CheckBoxSC, &QCheckBox::clicked, this, [this, n] { CheckBoxSC1Click(n); });
  }

  auto* helpPage = new QWidget;
  helpPage->setObjectName(QStringLiteral("HelpPage"));
  auto* helpLayout = new QVBoxLayout(helpPage);
  HelpMemo = new QTextBrowser;
  HelpMemo->setObjectName(QStringLiteral("HelpMemo"));
  helpLayout->addWidget(HelpMemo);
  TabbedNotebook1->addTab(helpPage, QStringLiteral("Help"));

  connect(NewBtn, &QPushButton::clicked, this, &TfrmWaterTypes::NewBtnClick);
  connect(ShowGraphBtn, &QPushButton::clicked, this, &TfrmWaterTypes::ShowGraphBtnClick);
  connect(LoadVapBtn, &QPushButton::clicked, this, &TfrmWaterTypes::LoadVapBtnClick);
  connect(btnInvertColors, &QPushButton::clicked, this, &TfrmWaterTypes::btnInvertColorsClick);
  for (int n = 1; n <= 3; ++n)
    connect(Runs[std::size_t(n)].BrowseBtn, &QPushButton::clicked, this, [this, n] { KeyFileName1BrowseBtnClick(n); });
  // textChanged also fires when the program sets or clears the text. A name chosen with Browse
  // thus enables Load without further code.
  connect(Runs[1].KeyFileNameEdit, &QLineEdit::textChanged, this, &TfrmWaterTypes::KeyFileName1EditChange);
  connect(Runs[2].KeyFileNameEdit, &QLineEdit::textChanged, this, &TfrmWaterTypes::KeyFileName2EditChange);
  connect(Runs[3].KeyFileNameEdit, &QLineEdit::textChanged, this, &TfrmWaterTypes::KeyFileName3EDitChange);
  connect(Runs[1].LoadBtn, &QPushButton::clicked, this, &TfrmWaterTypes::KeyFile1LoadBtnClick);
  connect(Runs[2].LoadBtn, &QPushButton::clicked, this, &TfrmWaterTypes::KeyFile2LoadBtnClick);
  connect(Runs[3].LoadBtn, &QPushButton::clicked, this, &TfrmWaterTypes::KeyFile3LoadBtnClick);

  // FormCreate
  setFont(VadoIOObject.Font);
  const QString help = QCoreApplication::applicationDirPath() + QStringLiteral("/3DVAP.RTF");
  // Without the help file the page simply stays empty.
  if (QFileInfo(help).isFile()) ShowRichTextFile(help, HelpMemo);
  // This must come before the key file name is filled in, since it clears the edits. Setting the
  // name afterwards also enables the first Load button through textChanged.
  NewBtnClick();
  if (!VadoIOObject.KeyFile.isEmpty()) Runs[1].KeyFileNameEdit->setText(VadoIOObject.KeyFile);
}

// The flat chart and the 3D view share one page, and the 2D box decides which of them is seen.
// When shown is false both are hidden together with the toolbar and the check boxes.
void TfrmWaterTypes::showChart(int chart, bool shown) {
  TChartPage& c = Charts[std::size_t(chart)];
  c.TeeCommander->setVisible(shown);
  c.TCPanel->setVisible(shown);
  const bool flat = c.CheckBox2D->isChecked();
  c.Chart->setVisible(shown && flat);
  c.Chart3D->Widget->setVisible(shown && !flat);
}

void TfrmWaterTypes::wholeGrid(int chart) {
  TChartPage& c = Charts[std::size_t(chart)];
  if (c.CheckBox2D->isChecked()) {
    // A column is centred on its number and reaches half a unit to either side, so 30 columns need
    // the range 0.5 to 30.5. Starting at 1 would cut the outer cells in half.
    c.Chart->xAxis->setRange(0.5, c.Columns + 0.5);
    c.Chart->yAxis->setRange(0.5, c.Rows + 0.5);
    c.Chart->replot();
  } else {
    c.Chart3D->setView(Rotation3D, Elevation3D, Zoom3D);
  }
}

// Prints the view that the 2D box selects. In 3D nothing happens as long as Chart3D has no Graph.
void TfrmWaterTypes::printChart(int chart) {
  TChartPage& c = Charts[std::size_t(chart)];
  if (c.CheckBox2D->isChecked())
    PrintChart(this, c.Chart, QPageLayout::Landscape);
  else if (c.Chart3D->Graph)
    // A picture of twice the resolution shown, for the printer's finer dots.
    PrintImage(this, c.Chart3D->image(c.Chart3D->Widget->size() * 2), QPageLayout::Landscape);
}

void TfrmWaterTypes::copyChart(int chart) {
  TChartPage& c = Charts[std::size_t(chart)];
  if (c.CheckBox2D->isChecked())
    CopyChart(c.Chart, LightYellow);
  else if (c.Chart3D->Graph)
    QApplication::clipboard()->setImage(c.Chart3D->image(c.Chart3D->Widget->size()));
}


// Also runs as the last stage of construction, so it has to work on a window that has never loaded
// anything.
void TfrmWaterTypes::NewBtnClick() {
  InvertColors = false;
  btnInvertColors->setText(QStringLiteral("Invert Colors"));
  TimingGroupBox->setVisible(false);
  VAPRadioGroup->setVisible(false);
  GridGroupBox->setVisible(false);
  for (int n = 1; n <= 3; ++n) {
    Runs[std::size_t(n)].TDTabbedNoteBook->setVisible(false);
    // Index 1 is the depth grid page; the time grid page is 0.
    Runs[std::size_t(n)].TDTabbedNoteBook->setCurrentIndex(1);
  }
  LoadingLabel->setVisible(false);
  LoadVapBtn->setEnabled(false);
  ShowGraphBtn->setEnabled(false);
  btnInvertColors->setEnabled(false);
  TabbedNotebook1->setCurrentWidget(SetUpPage);
  for (int n = 1; n <= 3; ++n) Runs[std::size_t(n)].KeyFileNameEdit->clear();
  // This needs its own loop after the edits have been cleared: clearing a filled edit fires
  // textChanged, which enables the button again.
  for (int n = 1; n <= 3; ++n) Runs[std::size_t(n)].LoadBtn->setEnabled(false);
  VAPRadioGroup->setItemIndex(0);
  PeriodTabbedNoteBook->setCurrentIndex(0);
  // The period falls back to the first day of year 1 until loadKey puts in the dates of a run.
  for (QSpinBox* s : {BeginDaySpinEdit, BeginMonthSpinEdit, BeginYearSpinEdit, EndDaySpinEdit, EndMonthSpinEdit,
                      EndYearSpinEdit})
    s->setValue(s->minimum());
  for (int n = 1; n <= 3; ++n) Runs[std::size_t(n)].SGroupBox->setVisible(false);
  // The pages are hidden before the check boxes are reset below. CheckBox2D1Click keeps a page's
  // present state, so the charts stay hidden through that reset.
  for (int n = 1; n <= 4; ++n) showChart(n, false);
  for (int n = 1; n <= 3; ++n) {
    ViewKey[n].reset();
    ViewVap[n].reset();
    Loaded[std::size_t(n)] = false;
    // Empty cells make a run count as nothing in the composite; old ones would still be added to
    // its sums.
    Cells[std::size_t(n)].clear();
  }
  for (auto kind : {&TChartPage::CheckBoxSC, &TChartPage::CheckBoxSS, &TChartPage::CheckBox2D,
                    &TChartPage::CheckBoxCE, &TChartPage::CheckBoxSW})
    for (int n = 1; n <= 4; ++n) {
      // setChecked does not emit clicked, so the handler that belongs to the box is called by hand
      // to bring both the flat chart and the 3D view in line with it.
      TChartPage& c = Charts[std::size_t(n)];
      (c.*kind)->setChecked(true);
      if (kind == &TChartPage::CheckBoxSC) CheckBoxSC1Click(n);
      if (kind == &TChartPage::CheckBoxSS) CheckBoxSS1Click(n);
      if (kind == &TChartPage::CheckBox2D) CheckBox2D1Click(n);
      if (kind == &TChartPage::CheckBoxCE) CheckBoxCE1Click(n);
      if (kind == &TChartPage::CheckBoxSW) CheckBoxSW1Click(n);
    }
}

void TfrmWaterTypes::KeyFileName1BrowseBtnClick(int run) {
  const QString name = dialogs().openFileName(this, KeyFilter, Runs[std::size_t(run)].KeyFileNameEdit->text(),
                                              QStringLiteral("Open key file number %1").arg(run));
  // An empty name means that the dialog was cancelled, and the edit keeps its text.
  if (name.isEmpty()) return;
  Runs[std::size_t(run)].KeyFileNameEdit->setText(name);
  Runs[std::size_t(run)].KeyFileNameEdit->setFocus();
}

// Typing another name does not unload anything: the run keeps the key that was read before until
// Load is pressed.
void TfrmWaterTypes::KeyFileName1EditChange() { Runs[1].LoadBtn->setEnabled(true); }
void TfrmWaterTypes::KeyFileName2EditChange() { Runs[2].LoadBtn->setEnabled(true); }
void TfrmWaterTypes::KeyFileName3EDitChange() { Runs[3].LoadBtn->setEnabled(true); }

void TfrmWaterTypes::KeyFile1LoadBtnClick() { loadKey(1); }
void TfrmWaterTypes::KeyFile2LoadBtnClick() { loadKey(2); }
void TfrmWaterTypes::KeyFile3LoadBtnClick() { loadKey(3); }

// Reads the key file of one run and takes over its simulated period. With no name, or a name that
// is not a file, it opens the file dialog and returns, so the user has to press Load again after
// choosing; an earlier key of that run is kept in these two cases.
void TfrmWaterTypes::loadKey(int run) {
  TRunControls& r = Runs[std::size_t(run)];
  const QString name = r.KeyFileNameEdit->text().trimmed();
  if (name.isEmpty()) {
    KeyFileName1BrowseBtnClick(run);
    r.KeyFileNameEdit->setFocus();
    return;
  }
  if (!QFileInfo(name).isFile()) {
    errorBox(this, QStringLiteral("Specified %1 key file does not exist.").arg(QLatin1String(Ordinals[run])));
    KeyFileName1BrowseBtnClick(run);
    r.KeyFileNameEdit->setFocus();
    return;
  }
  // From here on the old key is gone. If reading fails the pointer stays null, and Loaded is set
  // to false to match, because later code dereferences ViewKey wherever Loaded is true.
  ViewKey[run].reset();
  try {
    ViewKey[run] = std::make_unique<TKeyObject>(name, this);
  } catch (const std::exception& e) {
    // A key file that cannot be read leaves the run unloaded.
    Loaded[std::size_t(run)] = false;
    errorBox(this, QString::fromStdString(e.what()));
    return;
  }
  const TKeyObject& key = *ViewKey[run];
  Loaded[std::size_t(run)] = true;
  r.SGroupBox->setVisible(true);
  r.SFromLabel->setText(DayText(key.SSRUN[1], key.SSRUN[2], key.SSRUN[3]));
  r.SToLabel->setText(DayText(key.ESRUN[1], key.ESRUN[2], key.ESRUN[3]));
  // SSRUN and ESRUN hold day, month and year at 1, 2 and 3. The display period becomes the full
  // period of the run loaded last, which may reach outside that of another run; LoadVapBtnClick
  // checks this against the loaded runs.
  BeginDaySpinEdit->setValue(key.SSRUN[1]);
  BeginMonthSpinEdit->setValue(key.SSRUN[2]);
  BeginYearSpinEdit->setValue(key.SSRUN[3]);
  EndDaySpinEdit->setValue(key.ESRUN[1]);
  EndMonthSpinEdit->setValue(key.ESRUN[2]);
  EndYearSpinEdit->setValue(key.ESRUN[3]);
  // One loaded key is enough to go on; the other two runs are optional.
  LoadVapBtn->setEnabled(true);
  TimingGroupBox->setVisible(true);
}

// Checks the period and the runs first and reads the profiles only when nothing is wrong, then
// proposes a grid per run. It succeeds for the loaded runs together or for none of them.
void TfrmWaterTypes::LoadVapBtnClick() {
  for (int n = 1; n <= 3; ++n) ViewVap[n].reset();
  // The profiles of an earlier load are gone: nothing to draw until this
  // load succeeds.
  ShowGraphBtn->setEnabled(false);
  btnInvertColors->setEnabled(false);
  PeriodStart = QDate(BeginYearSpinEdit->value(), BeginMonthSpinEdit->value(), BeginDaySpinEdit->value());
  PeriodEnd = QDate(EndYearSpinEdit->value(), EndMonthSpinEdit->value(), EndDaySpinEdit->value());
  // A day that does not exist (30 February) is wrong timing too.
  bool wrong = !PeriodStart.isValid() || !PeriodEnd.isValid() || PeriodStart > PeriodEnd;
  // The display period must lie within the simulated period of each loaded run. If one run starts
  // on 1 January and another on 1 March of the same year, a beginning of 1 January is refused.
  for (int n = 1; n <= 3; ++n) {
    if (!Loaded[std::size_t(n)]) continue;
    const QDate start = KeyStartDate(*ViewKey[n]), end = KeyEndDate(*ViewKey[n]);
    wrong = wrong || !start.isValid() || !end.isValid() || start > end || PeriodStart < start || PeriodEnd > end;
  }
  if (wrong) {
    errorBox(this, QStringLiteral(" Error in timing parameters"));
    return;
  }
  // The flag lets the loop report each run without profile data before the load is given up,
  // instead of stopping at the first.
  bool noData = false;
  for (int n = 1; n <= 3; ++n) {
    if (Loaded[std::size_t(n)] && ViewKey[n]->SWVAP == 0) {
      errorBox(this, QStringLiteral("No VAP data produced by simulation %1").arg(n));
      noData = true;
    }
  }
  if (noData) return;
  LoadingLabel->setVisible(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Reading blocks the event loop, so the window is painted now; otherwise the loading text could
  // appear only after the work is done.
  repaint();
  // Both end days count: 1 to 31 January is 30 days apart and gives 31.
  const int days = int(PeriodStart.daysTo(PeriodEnd)) + 1;
  try {
    for (int n = 1; n <= 3; ++n)
      if (Loaded[std::size_t(n)]) ViewVap[n] = std::make_unique<TVAPObject>(*ViewKey[n], PeriodStart, PeriodEnd, this);
  } catch (const std::exception& e) {
    // One failed reader discards the others too, so no partly loaded set is left to draw.
    for (int n = 1; n <= 3; ++n) ViewVap[n].reset();
    LoadingLabel->setVisible(false);
    // Qt keeps override cursors on a stack, so each path out of the reading needs one restore for
    // the one set above.
    QApplication::restoreOverrideCursor();
    errorBox(this, QString::fromStdString(e.what()));
    return;
  }
  for (int n = 1; n <= 3; ++n) {
    if (!Loaded[std::size_t(n)]) continue;
    TRunControls& r = Runs[std::size_t(n)];
    const TVAPObject& vap = *ViewVap[n];
    // CompBottom holds negative depths in cm, and the entry of the last compartment is the bottom
    // of the profile. The clamp keeps the index inside the array.
    const float bottom = vap.CompBottom[std::size_t(std::clamp(vap.NumComp, 0, MaxCompartments))];
    // The depth is summed from single-precision compartment data: its digits
    // beyond what a float carries are noise (-199.999969 for -200).
    r.DepthLabel->setText(QStringLiteral("Depth of the soil profile [cm]: ") +
                          QString::number(double(bottom), 'g', std::numeric_limits<float>::digits10));
    r.TDTabbedNoteBook->setVisible(true);
    // The proposal is 30 rows of whole centimetres. A bottom of -200 gives 200 / 30 = 6.67, cut to
    // 6, so the grid reaches 180 cm. A profile of less than 30 cm would give 0, which the spin
    // edit raises to its minimum of 1.
    r.NofStepsSpinEdit->setValue(30);
    r.StepLSpinEdit->setValue(int(std::trunc(bottom / -30)));
    TotalProfiles[std::size_t(n)] = int(StoredProfiles(vap).size());
    r.TimeLabel->setText(QStringLiteral("Number of graphs: ") + QString::number(TotalProfiles[std::size_t(n)]) +
                         QStringLiteral(" in ") + QString::number(days) + QStringLiteral(" days"));
    r.NofTStepsSpinEdit->setValue(30);
    // Integer division: 365 days give steps of 12 days. A period of less than 30 days gives 0,
    // which switches to one column per stored profile. The spin edit caps the step at 100.
    r.TStepLSpinEdit->setValue(days / 30);
  }
  LoadingLabel->setVisible(false);
  QApplication::restoreOverrideCursor();
  // The buttons are enabled only at this point, so drawing is possible only after a load that went
  // through.
  ShowGraphBtn->setEnabled(true);
  btnInvertColors->setEnabled(true);
  VAPRadioGroup->setVisible(true);
  GridGroupBox->setVisible(true);
}

// Gives the number of columns and tells through stepped how they are chosen. With 30 steps of 12
// days there are 30 columns at fixed dates; with either edit at 0 there are as many columns as
// stored profiles.
int TfrmWaterTypes::gridColumns(int run, bool& stepped) const {
  const TRunControls& r = Runs[std::size_t(run)];
  stepped = r.NofTStepsSpinEdit->value() != 0 && r.TStepLSpinEdit->value() != 0;
  return stepped ? r.NofTStepsSpinEdit->value() : TotalProfiles[std::size_t(run)];
}

// Fills the grid of one run from its profiles and paints it. The run must have a reader, which
// ShowGraphBtnClick checks. The grid is stored column after column in three blocks of the same
// layout: Surface for the coloured cells, Contour for the lines and Cells for the intensities and
// the composite.
void TfrmWaterTypes::drawRun(int n) {
  TChartPage& c = Charts[std::size_t(n)];
  const TRunControls& r = Runs[std::size_t(n)];
  const TVAPObject& vap = *ViewVap[n];
  bool stepped = false;
  const std::vector<TProfilePosition> profiles = StoredProfiles(vap);
  // Without profiles there are no columns, so the loop below never indexes the empty list.
  const int columns = profiles.empty() ? 0 : gridColumns(n, stepped);
  const int rows = r.NofStepsSpinEdit->value();
  const int daysPerColumn = r.TStepLSpinEdit->value();
  const int cmPerRow = r.StepLSpinEdit->value();
  const int item = VAPRadioGroup->itemIndex();
  // A reference to the chosen table, not a copy. Item 0 and no selection (-1) both end at the
  // pressure head.
  const TVAPObject::TProfileValues& values =
      item == 1 ? vap.Theta : item == 2 ? vap.Temp : item == 3 ? vap.Conc : vap.Head;
  const int numComp = std::clamp(vap.NumComp, 0, MaxCompartments);
  c.Columns = columns;
  c.Rows = rows;
  c.Surface.assign(std::size_t(columns * rows), 0);
  // Contour starts as NaN and Surface as 0 because only the contour may leave cells without a
  // value.
  c.Contour.assign(std::size_t(columns * rows), NaN);
  std::vector<float>& cells = Cells[std::size_t(n)];
  cells.assign(std::size_t(columns * rows), 0);
  std::size_t position = 0;
  for (int t = 1; t <= columns; ++t) {
    // Column t stands for the start plus t steps, so the start day itself is not sampled: from 1
    // January with steps of 12 days, the first column is 13 January.
    if (stepped) {
      // The first profile on or after the column's day; past the last
      // stored profile, the last one.
      const QDate day = PeriodStart.addDays(qint64(daysPerColumn) * t);
      // Set to the last profile beforehand, so a search that finds no date late enough leaves it
      // there. Several columns can end up with the same profile.
      position = profiles.size() - 1;
      for (std::size_t p = 0; p < profiles.size(); ++p)
        if (vap.Dates[profiles[p].Slot][profiles[p].Record] >= day) {
          position = p;
          break;
        }
    }
    for (int d = 1; d <= rows; ++d) {
      // The compartment that holds the depth; below the profile the deepest.
      int comp = numComp;
      // Bottoms get more negative with depth, so the first one at or below the wanted depth
      // belongs to the right compartment. With bottoms at -5, -10 and -15, row 2 of 6 cm is -12
      // and gives compartment 3.
      for (int i = 1; i <= numComp; ++i)
        if (-double(cmPerRow) * d >= vap.CompBottom[std::size_t(i)]) {
          comp = i;
          break;
        }
      // A reader without compartments gives comp 0, and the cell is then 0 rather than a read of
      // the table.
      const float v = comp >= 1 ? values(profiles[position].Slot, profiles[position].Record, comp) : 0.0f;
      const std::size_t cell = std::size_t(rows * (t - 1) + d - 1);
      c.Surface[cell] = v;
      // A concentration (item 3) of practically zero stays NaN, so no contour lines are drawn
      // through soil without solute. The surface still shows the value.
      if (!(item == 3 && v <= 0.000001)) c.Contour[cell] = v;
      cells[cell] = v;
    }
    // Without a time step the columns equal the stored profiles in number, so this stays within
    // the list for each column drawn.
    if (!stepped) ++position;
  }
  // Cells must be complete by now, because paintSurface takes its colours from them through
  // cellColour.
  paintSurface(n);
  paintContour(n);
  showChart(n, true);
}

// Adds the three runs cell by cell on the grid of run 1. It takes the size from chart 1 and the
// values from Cells, so the runs have to be drawn first.
void TfrmWaterTypes::drawComposite() {
  TChartPage& c = Charts[4];
  const TChartPage& run1 = Charts[1];
  const int item = VAPRadioGroup->itemIndex();
  c.Columns = run1.Columns;
  c.Rows = run1.Rows;
  const std::size_t size = std::size_t(c.Columns * c.Rows);
  c.Surface.assign(size, 0);
  c.Contour.assign(size, NaN);
  for (std::size_t s = 0; s < size; ++s) {
    // The cells at the same place in the three runs' blocks, whatever their
    // own grids were; a block without that cell adds nothing.
    double sum = 0;
    // Cells of a run that was not drawn are empty and fail the size test. If run 1 has 900 cells
    // and run 2 has 600, the cells from index 600 on get nothing from run 2.
    for (int n = 1; n <= 3; ++n)
      if (s < Cells[std::size_t(n)].size()) sum += Cells[std::size_t(n)][s];
    c.Surface[s] = sum;
    if (!(item == 3 && sum <= 0.000001)) c.Contour[s] = sum;
  }
  paintSurface(4);
  paintContour(4);
  showChart(4, true);
}

// Scales a cell to 0 to 255 between the lowest and highest value of its own run. With a range of
// -100 to 0, a value of -25 gives 0.75 × 255 = 191.25, cut to 191.
int TfrmWaterTypes::intensity(int run, std::size_t cell) const {
  const TChartPage& c = Charts[std::size_t(run)];
  // The composite asks for the three runs whether they are loaded or not; a missing one adds no
  // colour.
  if (!Loaded[std::size_t(run)] || cell >= Cells[std::size_t(run)].size() || c.Surface.empty()) return 0;
  // All values equal: half intensity rather than a division by zero.
  if (c.SurfaceMax == c.SurfaceMin) return 128;
  const double a = (Cells[std::size_t(run)][cell] - c.SurfaceMin) / (c.SurfaceMax - c.SurfaceMin) * 255;
  return std::clamp(int(std::trunc(a)), 0, 255);
}

// In the composite the three runs supply red, green and blue, each scaled to its own range, so the
// colour shows how the runs mix and not the size of their sum.
QRgb TfrmWaterTypes::cellColour(int chart, std::size_t cell) const {
  if (chart == 4) {
    const int r = intensity(1, cell), g = intensity(2, cell), b = intensity(3, cell);
    return InvertColors ? qRgb(255 - r, 255 - g, 255 - b) : qRgb(r, g, b);
  }
  const int a = intensity(chart, cell);
  switch (chart) {
    // The inverted colour is the complement: intensity 191 gives (191, 0, 0) or, inverted, (64,
    // 255, 255). Low values are then near white instead of near black.
    case 1: return InvertColors ? qRgb(255 - a, 255, 255) : qRgb(a, 0, 0);
    case 2: return InvertColors ? qRgb(255, 255 - a, 255) : qRgb(0, a, 0);
    default: return InvertColors ? qRgb(255, 255, 255 - a) : qRgb(0, 0, a);
  }
}

// Paints the grid into an image with one pixel per cell and hands it to the flat chart and the 3D
// view, so both show the same colours.
void TfrmWaterTypes::paintSurface(int chart) {
  TChartPage& c = Charts[std::size_t(chart)];
  // The range once per drawing, not once per cell.
  if (!c.Surface.empty()) {
    // The range must be known before the first call of cellColour, which scales by it.
    const auto [lo, hi] = std::minmax_element(c.Surface.begin(), c.Surface.end());
    c.SurfaceMin = *lo;
    c.SurfaceMax = *hi;
  }
  // A grid without columns still gets an image of one pixel, as a QImage of size 0 would be null.
  // The fill then shows it in the chart's background colour.
  c.Image = QImage(std::max(1, c.Columns), std::max(1, c.Rows), QImage::Format_RGB32);
  c.Image.fill(LightYellow);
  for (int t = 0; t < c.Columns; ++t)
    for (int d = 0; d < c.Rows; ++d) c.Image.setPixel(t, d, cellColour(chart, std::size_t(c.Rows * t + d)));
  c.SurfaceSeries->setPixmap(QPixmap::fromImage(c.Image));
  // Cell (t, d) covers t ± 0.5 and d ± 0.5; the pixmap is mirrored when the
  // depth axis runs upward.
  c.SurfaceSeries->topLeft->setCoords(0.5, 0.5);
  c.SurfaceSeries->bottomRight->setCoords(c.Columns + 0.5, c.Rows + 0.5);
  if (c.Legend && !c.Surface.empty()) {
    const auto [lo, hi] = std::minmax_element(c.Surface.begin(), c.Surface.end());
    QCPColorGradient g;
    // The scale runs between the colours of the cells with the lowest and the highest value.
    // Taking them from cellColour makes the scale follow the inversion as well.
    g.setColorStopAt(0, QColor(cellColour(chart, std::size_t(lo - c.Surface.begin()))));
    g.setColorStopAt(1, QColor(cellColour(chart, std::size_t(hi - c.Surface.begin()))));
    c.Legend->setGradient(g);
    c.Legend->setDataRange(QCPRange(c.SurfaceMin, c.SurfaceMax));
  }
  // Each drawing returns to the whole grid, so a zoom or shift made by the user is lost here.
  c.Chart->xAxis->setRange(0.5, c.Columns + 0.5);
  c.Chart->yAxis->setRange(0.5, c.Rows + 0.5);
  c.Chart->replot();
  // The 3D view gets the name of the graph item along with the values. The index is raised to 0
  // when nothing is selected, the same item drawRun falls back to.
  c.Chart3D->setGrid(c.Columns, c.Rows, c.Surface, c.Image,
                     VAPRadioGroup->item(std::max(0, VAPRadioGroup->itemIndex()))->text());
}

void TfrmWaterTypes::paintContour(int chart) {
  TChartPage& c = Charts[std::size_t(chart)];
  // removePlottable also deletes the curve, so the list has to be emptied right after it; its
  // pointers no longer lead anywhere.
  for (QCPCurve* curve : c.ContourSeries) c.Chart->removePlottable(curve);
  c.ContourSeries.clear();
  double lo = 0, hi = 0;
  bool any = false;
  // The range is taken from cells with a value only. The first of them sets both ends, since a
  // start at 0 would be wrong for a grid of negative pressure heads.
  for (double v : c.Contour) {
    if (std::isnan(v)) continue;
    lo = any ? std::min(lo, v) : v;
    hi = any ? std::max(hi, v) : v;
    any = true;
  }
  // A grid without values or with one value throughout has nothing to divide into levels and gets
  // no lines.
  if (any && hi > lo) {
    for (int i = 0; i < c.ContourLevels; ++i) {
      // The levels include both ends: 15 levels from 0 to 140 lie 10 apart. At the lowest level no
      // cell is below it, so that curve stays empty but still takes its place in the colour order.
      const double level = lo + (hi - lo) * i / (c.ContourLevels - 1);
      QVector<double> xs, ys;
      ContourSegments(c.Contour, c.Columns, c.Rows, level, xs, ys);
      // The chart owns the curve from here on; ContourSeries only refers to it.
      auto* curve = new QCPCurve(c.Chart->xAxis, c.Chart->yAxis);
      curve->setObjectName(QStringLiteral("ContourSeries%1").arg(chart));
      // Points given without a parameter are joined in the order of the vectors, which the
      // segments and their breaks depend on.
      curve->setData(xs, ys);
      curve->setProperty("level", level);
      curve->removeFromLegend();
      c.ContourSeries.push_back(curve);
    }
  }
  // New curves start visible and with a default pen. These two calls apply the state of the check
  // boxes, and the first also passes the lines to the 3D view.
  CheckBoxCE1Click(chart);
  CheckBoxSC1Click(chart);
}

void TfrmWaterTypes::ShowGraphBtnClick() {
  // A key loaded after the last reading of profiles has no reader yet, and such a run is passed
  // over.
  for (int n = 1; n <= 3; ++n)
    if (Loaded[std::size_t(n)] && ViewVap[n]) drawRun(n);
  if (Loaded[1] && ViewVap[1]) drawComposite();
}

void TfrmWaterTypes::btnInvertColorsClick() {
  InvertColors = !InvertColors;
  btnInvertColors->setText(InvertColors ? QStringLiteral("RGB") : QStringLiteral("Invert Colors"));
  // This draws everything again from the profiles, so changes made to the grid settings or the
  // graph item since the last drawing take effect here too.
  ShowGraphBtnClick();
}

void TfrmWaterTypes::CheckBoxCE1Click(int chart) {
  TChartPage& c = Charts[std::size_t(chart)];
  const bool each = c.CheckBoxCE->isChecked();
  const std::size_t levels = c.ContourSeries.size();
  // The hue runs from blue (240) for the lowest level to red (0) for the highest: of 15 levels,
  // the eighth gets 120, green. The lower limit of 1 on the divisor covers a single level.
  for (std::size_t i = 0; i < levels; ++i) {
    const QColor colour =
        each ? QColor::fromHsv(int(240 - 240.0 * double(i) / double(std::max<std::size_t>(1, levels - 1))), 255, 220)
             : c.ContourColour;
    c.ContourSeries[i]->setPen(QPen(colour));
  }
  c.Chart->replot();
  // The 3D view gets its own copy of the points, with the NaN breaks, and the colour read back
  // from the pen. It must therefore follow the loop that sets the pens, and be repeated whenever
  // the colours change.
  std::vector<TContourLine> lines;
  for (const QCPCurve* curve : c.ContourSeries) {
    TContourLine line;
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it) {
      line.Xs << it->key;
      line.Ys << it->value;
    }
    line.Colour = curve->pen().color();
    lines.push_back(line);
  }
  c.Chart3D->setContour(lines);
}

// The setting goes to the flat chart and the 3D view alike, so it still holds after a switch
// between them.
void TfrmWaterTypes::CheckBoxSS1Click(int chart) {
  TChartPage& c = Charts[std::size_t(chart)];
  c.SurfaceSeries->setVisible(c.CheckBoxSS->isChecked());
  c.Chart->replot();
  c.Chart3D->setSurfaceVisible(c.CheckBoxSS->isChecked());
}

void TfrmWaterTypes::CheckBoxSC1Click(int chart) {
  TChartPage& c = Charts[std::size_t(chart)];
  for (QCPCurve* curve : c.ContourSeries) curve->setVisible(c.CheckBoxSC->isChecked());
  c.Chart->replot();
  c.Chart3D->setContourVisible(c.CheckBoxSC->isChecked());
}

void TfrmWaterTypes::CheckBoxSW1Click(int chart) {
  TChartPage& c = Charts[std::size_t(chart)];
  // The flat chart has no walls, so the background of its plot area stands in for the bottom wall
  // and is left unfilled when the box is off.
  c.Chart->axisRect()->setBackground(c.CheckBoxSW->isChecked() ? QBrush(LightCyan) : QBrush(Qt::NoBrush));
  c.Chart->replot();
  c.Chart3D->setWallsSolid(c.CheckBoxSW->isChecked());
}

void TfrmWaterTypes::CheckBox2D1Click(int chart) {
  // "2D": the grid seen from above, the first depth row uppermost and the
  // value axis out of sight; else the 3D view.
  TChartPage& c = Charts[std::size_t(chart)];
  // isHidden tells whether the panel was hidden on purpose. isVisible would also be false while
  // another tab is in front, and the chart would then be hidden by mistake.
  showChart(chart, !c.TCPanel->isHidden());
}

}  // namespace vadogui
