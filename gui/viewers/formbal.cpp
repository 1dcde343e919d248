/*
 * Shows the balance report of a sub-run as text and draws its water and solute amounts as bars,
 * with a second run beside it when a comparison is ticked. Choosing a key file builds its summary,
 * fills the sub-run list and keeps the path; Apply joins path, list text and ".BAL" to the
 * report's name. The report is then read from top to bottom in fixed columns, so the water table
 * has to be taken before the solute table. Run 1 is shown first, because its bars carry the labels
 * for both runs.
 */
#include "viewers/formbal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <qcustomplot.h>

#include "shell/dialogs.h"
#include "shell/guiutil.h"
#include "shell/vadutil.h"
#include "shell/widgets.h"
#include "viewers/graphtools.h"

namespace vadogui {

namespace {

const QString KeyFilter = QStringLiteral("Key file (*.key)|*.key|All files (*.*)|*.*");

// A bar chart with its title on top, the amounts in unit on the value axis,
// no bottom axis labels and the legend at the bottom.
QCustomPlot* BarChart(QWidget* parent, const char* name, const QString& title, const QString& unit) {
  auto* chart = new QCustomPlot(parent);
  chart->setObjectName(QLatin1String(name));
  chart->plotLayout()->insertRow(0);
  chart->plotLayout()->addElement(0, 0, new QCPTextElement(chart, title));
  LegendRow(chart, false);
  chart->legend->setVisible(true);
  chart->yAxis->setLabel(unit);
  chart->xAxis->setTickLabels(false);
  chart->xAxis->setTicks(false);
  return chart;
}

// Both runs' series share one group, which sets their bars at a key side by side instead of on top
// of each other. Widths are in key units: two bars of 0.4 take about 0.8 of the distance 1 between
// neighbouring keys and leave a gap.
QCPBars* BarSeries(QCustomPlot* chart, QCPBarsGroup* group, const char* name, const QString& title,
                   const QColor& colour) {
  auto* bars = new QCPBars(chart->xAxis, chart->yAxis);
  bars->setObjectName(QLatin1String(name));
  bars->setName(title);
  bars->setBrush(colour);
  bars->setPen(QPen(Qt::black));
  bars->setWidth(0.4);
  bars->setBarsGroup(group);
  return bars;
}

// Switches a series together with its legend entry, as a hidden series would still be listed
// there. Adding an entry that exists or removing one that is gone has no effect, so repeated calls
// are allowed.
void SetActive(QCPBars* bars, bool active) {
  bars->setVisible(active);
  if (active)
    bars->addToLegend();
  else
    bars->removeFromLegend();
}

// Replaces the bars of a series by values at 1, 2, ...; labels (when given)
// mark each bar.
void SetBars(QCPBars* bars, const QVector<double>& values, const QStringList& labels) {
  QCustomPlot* chart = bars->parentPlot();
  // Marks are named after their series, so redrawing one run leaves the labels of the other in
  // place.
  const QString markName = bars->objectName() + "Mark";
  // Counts down, because removing an item shifts the indexes of those behind it.
  for (int i = chart->itemCount() - 1; i >= 0; --i)
    if (chart->item(i)->objectName() == markName) chart->removeItem(i);
  QVector<double> keys;
  for (int i = 0; i < values.size(); ++i) keys << i + 1;
  bars->setData(keys, values);
  // Stops at the shorter list; an empty label list, as run 2 passes, leaves the bars without
  // marks.
  for (int i = 0; i < labels.size() && i < values.size(); ++i) {
    auto* mark = new QCPItemText(chart);
    mark->setObjectName(markName);
    mark->setText(labels[i]);
    mark->position->setCoords(keys[i], values[i]);
    mark->setPositionAlignment(values[i] < 0 ? (Qt::AlignHCenter | Qt::AlignTop) : (Qt::AlignHCenter | Qt::AlignBottom));
    mark->setClipToAxisRect(false);
  }
  chart->rescaleAxes(true);
  // Nine values give 0.3 to 9.7, which holds the outermost pairs at keys 1 and 9 with their full
  // width.
  chart->xAxis->setRange(0.3, values.size() + 0.7);
  const QCPRange y = chart->yAxis->range();
  // Zero is kept in sight and a tenth of the span is added at both ends as room for the labels:
  // -20 to 30 becomes -25 to 35. The extra 1e-6 keeps the bounds apart when they would both be 0.
  chart->yAxis->setRange(std::min(y.lower, 0.0) - 0.1 * y.size() - 1e-6, std::max(y.upper, 0.0) + 0.1 * y.size() + 1e-6);
  chart->replot();
}

// The report's lines, one after the other, with the end of the file as none.
class ReportLines {
 public:
  explicit ReportLines(const QString& name) : file_(name) {}
  std::optional<QString> next() {
    if (file_.eof()) return std::nullopt;
    return file_.readLine();
  }
  // Moves behind the next "In" heading and its rule line.
  bool behindHeading() {
    // Searches on from the current line and does not go back, so a second call finds the next
    // table. A heading on the last line counts as not found, since its rule line is missing.
    for (auto line = next(); line; line = next())
      if (line->contains(QLatin1String("In     "))) return next().has_value();
    return false;
  }

 private:
  TextFile file_;
};

}  // namespace

TfrmBal::TfrmBal(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmBal"));
  setWindowTitle(QStringLiteral("Water & Solute balance components"));
  auto* layout = new QVBoxLayout(this);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* top = new QHBoxLayout(Panel1);
  NewBtn = makeButton(Panel1, "NewBtn", QStringLiteral("New"), QStringLiteral("Clear data"));
  ComparecheckBox = new QCheckBox(QStringLiteral("compare two runs"), Panel1);
  ComparecheckBox->setObjectName(QStringLiteral("ComparecheckBox"));
  AcceptKeyBtn = makeButton(Panel1, "AcceptKeyBtn", QStringLiteral("Apply"));
  top->addWidget(NewBtn);
  top->addWidget(ComparecheckBox);
  top->addWidget(AcceptKeyBtn);
  top->addStretch();
  layout->addWidget(Panel1);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  layout->addWidget(PageControl1, 1);

  tbshtSetUp = new QWidget;
  tbshtSetUp->setObjectName(QStringLiteral("tbshtSetUp"));
  auto* setUp = new QVBoxLayout(tbshtSetUp);
  KeyFileSelectionGroupBox = new QGroupBox(QStringLiteral("Control panel"), tbshtSetUp);
  KeyFileSelectionGroupBox->setObjectName(QStringLiteral("KeyFileSelectionGroupBox"));
  auto* group = new QVBoxLayout(KeyFileSelectionGroupBox);
  auto runPanel = [&](int run, QWidget*& panel, QLineEdit*& edit, QPushButton*& browse, QComboBox*& list) {
    const QByteArray n = QByteArray::number(run);
    panel = new QWidget(KeyFileSelectionGroupBox);
    panel->setObjectName("Run" + n + "Panel");
    auto* row = new QHBoxLayout(panel);
    edit = new QLineEdit(panel);
    edit->setObjectName("KeyFileName" + n + "Edit");
    edit->setToolTip(run == 1 ? QStringLiteral("Name of the first Key file") : QStringLiteral("Name of the second Key file"));
    browse = makeButton(panel, ("KeyFileName" + n + "BrowseBtn").constData(), QStringLiteral("Browse..."),
                    run == 1 ? QStringLiteral("Select first Key file") : QStringLiteral("Select second Key file"));
    list = new QComboBox(panel);
    list->setObjectName("ComboBox" + n);
    // Being editable, the list also takes a sub-run name typed by hand; showReport uses the text,
    // not the index.
    list->setEditable(true);
    list->setToolTip(QStringLiteral("Sub-run list"));
    row->addWidget(edit, 1);
    row->addWidget(browse);
    row->addWidget(list);
    group->addWidget(panel);
  };
  runPanel(1, Run1Panel, KeyFileName1Edit, KeyFileName1BrowseBtn, ComboBox1);
  runPanel(2, Run2Panel, KeyFileName2Edit, KeyFileName2BrowseBtn, ComboBox2);
  // The second run's row keeps its room while hidden: the reports below stay
  // in place when a comparison is ticked.
  QSizePolicy keepRoom = Run2Panel->sizePolicy();
  keepRoom.setRetainSizeWhenHidden(true);
  Run2Panel->setSizePolicy(keepRoom);
  setUp->addWidget(KeyFileSelectionGroupBox);
  Splitter1 = new QSplitter(Qt::Horizontal, tbshtSetUp);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  for (auto [memo, name] : {std::pair{&Memo1, "Memo1"}, std::pair{&Memo2, "Memo2"}}) {
    *memo = new QPlainTextEdit(Splitter1);
    (*memo)->setObjectName(QLatin1String(name));
    // The report's columns line up only in the system's fixed-pitch font.
    (*memo)->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    (*memo)->setLineWrapMode(QPlainTextEdit::NoWrap);
    (*memo)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (*memo)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }
  setUp->addWidget(Splitter1, 1);
  PageControl1->addTab(tbshtSetUp, QStringLiteral("Set up"));

  tbshtWAter = new QWidget;
  tbshtWAter->setObjectName(QStringLiteral("tbshtWAter"));
  chrtWater = BarChart(tbshtWAter, "chrtWater", QStringLiteral("Water balance components"), QStringLiteral("Water (cm)"));
  chrtWater->xAxis->setVisible(false);
  auto* waterGroup = new QCPBarsGroup(chrtWater);
  Series1 = BarSeries(chrtWater, waterGroup, "Series1", QStringLiteral("Run 1"), Qt::red);
  Series2 = BarSeries(chrtWater, waterGroup, "Series2", QStringLiteral("Run 2"), Qt::green);
  (new QVBoxLayout(tbshtWAter))->addWidget(chrtWater);
  PageControl1->addTab(tbshtWAter, QStringLiteral("Graphs Water Balance"));

  tbshtSolutes = new QWidget;
  tbshtSolutes->setObjectName(QStringLiteral("tbshtSolutes"));
  chrtSolute = BarChart(tbshtSolutes, "chrtSolute", QStringLiteral("Solute balance components"),
                        QStringLiteral("Solute (mg/cm2)"));
  auto* soluteGroup = new QCPBarsGroup(chrtSolute);
  // The light yellow of colour value 8454143 (blue 128, green and red 255).
  Series3 = BarSeries(chrtSolute, soluteGroup, "Series3", QStringLiteral("Run 1"), QColor(255, 255, 128));
  Series4 = BarSeries(chrtSolute, soluteGroup, "Series4", QStringLiteral("Run 2"), Qt::cyan);
  (new QVBoxLayout(tbshtSolutes))->addWidget(chrtSolute);
  PageControl1->addTab(tbshtSolutes, QStringLiteral("Graphs Solute Balance"));

  connect(NewBtn, &QPushButton::clicked, this, &TfrmBal::NewBtnClick);
  // The clicked signal answers the user alone; setChecked in code does not send it, so NewBtnClick
  // calls the handler itself.
  connect(ComparecheckBox, &QCheckBox::clicked, this, &TfrmBal::ComparecheckBoxClick);
  connect(KeyFileName1BrowseBtn, &QPushButton::clicked, this, &TfrmBal::KeyFileName1BrowseBtnClick);
  connect(KeyFileName2BrowseBtn, &QPushButton::clicked, this, &TfrmBal::KeyFileName2BrowseBtnClick);
  connect(KeyFileName1Edit, &QLineEdit::textChanged, this, &TfrmBal::KeyFileName1EditChange);
  connect(AcceptKeyBtn, &QPushButton::clicked, this, &TfrmBal::AcceptKeyBtnClick);
  // Closing by the window frame or Esc ends here too. The signal arrives when the dialog is
  // already hidden, and closing a hidden dialog does not reject it again, so the handler's close()
  // starts no loop.
  connect(this, &QDialog::finished, this, &TfrmBal::ExitBtnClick);

  // FormCreate
  setFont(VadoIOObject.Font);
  NewBtnClick();
  // Room for the report's width and for the bars' labels side by side.
  resize(1000, 680);
}

TfrmBal::~TfrmBal() = default;

void TfrmBal::NewBtnClick() {
  KeyFileName1Edit->clear();
  KeyFileName2Edit->clear();
  ComboBox1->clear();
  ComboBox2->clear();
  Memo1->clear();
  Memo2->clear();
  ComparecheckBox->setChecked(false);
  ComparecheckBoxClick();
  BalKey1.reset();
  BalKey2.reset();
  PageControl1->setCurrentWidget(tbshtSetUp);
  chrtWater->setVisible(false);
  chrtSolute->setVisible(false);
  // Takes the series out of the legends as well: QCustomPlot lists a new series there by itself,
  // before a report has been read.
  for (QCPBars* s : {Series1, Series2, Series3, Series4}) SetActive(s, false);
  // Must stay last: clearing a filled first edit sends textChanged, which KeyFileName1EditChange
  // answers by enabling this button.
  AcceptKeyBtn->setEnabled(false);
}

void TfrmBal::ComparecheckBoxClick() {
  const bool compare = ComparecheckBox->isChecked();
  Run2Panel->setVisible(compare);
  Memo2->setVisible(compare);
  // A memo shown again in the splitter would come back without any width:
  // the two reports share it.
  if (compare) {
    // The lower limit of 2 leaves each memo at least one pixel, as a size of 0 would collapse it;
    // an odd width of 901 is split into 450 and 451.
    const int width = std::max(Splitter1->width(), 2);
    Splitter1->setSizes({width / 2, width - width / 2});
  }
}

void TfrmBal::KeyFileName1BrowseBtnClick() { browseKeyFile(1); }
void TfrmBal::KeyFileName2BrowseBtnClick() { browseKeyFile(2); }

void TfrmBal::browseKeyFile(int run) {
  QLineEdit* edit = run == 1 ? KeyFileName1Edit : KeyFileName2Edit;
  QComboBox* list = run == 1 ? ComboBox1 : ComboBox2;
  std::unique_ptr<TKeyObject>& key = run == 1 ? BalKey1 : BalKey2;
  QString& path = run == 1 ? Path1 : Path2;
  const QString name =
      dialogs().openFileName(this, KeyFilter, edit->text(), QStringLiteral("Open key file number %1").arg(run));
  if (name.isEmpty()) return;
  edit->setText(name);
  // The former summary and list go first, so a file that fails to load does not leave them beside
  // the new name.
  key.reset();
  list->clear();
  try {
    key = std::make_unique<TKeyObject>(edit->text(), this);
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
    edit->setFocus();
    return;
  }
  for (int i = 1; i <= std::min(key->NumYears, TKeyObject::MaxSubRuns); ++i) list->addItem(key->OUTFIL[i]);
  // showReport puts the sub-run name straight behind this path without a separator, so any
  // separator must be part of it.
  path = key->Path.trimmed();
  list->setCurrentIndex(0);
  edit->setFocus();
}

void TfrmBal::KeyFileName1EditChange() { AcceptKeyBtn->setEnabled(true); }

void TfrmBal::AcceptKeyBtnClick() {
  try {
    // A missing first report ends the command before run 2 is tried; a first report without usable
    // tables still returns true and lets run 2 follow.
    if (showReport(1) && ComparecheckBox->isChecked()) showReport(2);
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
  }
}

bool TfrmBal::showReport(int run) {
  const bool first = run == 1;
  QComboBox* list = first ? ComboBox1 : ComboBox2;
  QPlainTextEdit* memo = first ? Memo1 : Memo2;
  const QString name = (first ? Path1 : Path2) + list->currentText().trimmed() + ".BAL";
  if (!QFileInfo(name).isFile()) {
    // Without its report the run has nothing to chart: the command ends.
    errorBox(this, first ? QStringLiteral("Cannot find first .Bal file") : QStringLiteral("Cannot find second .Bal file"));
    return false;
  }
  // The report is read twice: here as a whole for the memo, below line by line for the charts.
  // Latin-1 turns each byte into one character, so the columns keep their places.
  QFile whole(name);
  if (whole.open(QIODevice::ReadOnly)) memo->setPlainText(QString::fromLatin1(whole.readAll()));
  memo->moveCursor(QTextCursor::Start);

  ReportLines lines(name);
  // The amounts stand in fixed columns, counted from 0: nine characters from offset 16 on the In
  // side and from 48 on the Out side. A changed report layout needs new offsets here.
  auto in = [](const QString& l) { return double(StrToFloat(l.mid(16, 9))); };
  auto out = [](const QString& l) { return double(StrToFloat(l.mid(48, 9))); };
  if (!lines.behindHeading()) return true;
  // Five rows of fixed meaning come first; the lines after them, up to the rule of equal signs,
  // are drainage amounts in varying number.
  std::optional<QString> row[5];
  for (auto& r : row)
    if (!(r = lines.next())) return true;
  double drainage = 0;
  // Drainage lines of 1.5 and 0.7 become one bar of 2.2, and no lines give 0. A file that ends
  // before the rule leaves the chart untouched.
  for (auto line = lines.next();; line = lines.next()) {
    if (!line) return true;
    if (line->contains(QLatin1String("======="))) break;
    drainage += out(*line);
  }
  chrtWater->setVisible(true);
  QCPBars* water = first ? Series1 : Series2;
  SetActive(water, true);
  water->setName(list->currentText());
  // Incoming amounts are drawn upwards and outgoing ones, negated, downwards; the bottom flux
  // comes from the In column and keeps its sign. The nine values and nine labels have to stay in
  // the same order, and run 2 relies on the labels of run 1.
  SetBars(water,
          {in(*row[0]), in(*row[1]), -out(*row[0]), -out(*row[1]), -out(*row[2]), -out(*row[3]), -out(*row[4]),
           -drainage, in(*row[2])},
          first ? QStringList{"Rain", "Irrigation", "Interception", "Runoff", "Transpiration", "Evaporation",
                              "Crack Flow", "Drainage", "Bottom Flux"}
                : QStringList{});

  const TKeyObject* key = balKey(run);
  if (!key || key->SWSOLU != 1) return true;
  auto solIn = [](const QString& l) { return double(StrToFloat(l.mid(13, 12))); };
  auto solOut = [](const QString& l) { return double(StrToFloat(l.mid(46, 12))); };
  if (!lines.behindHeading()) return true;
  std::optional<QString> sol[4];
  for (auto& r : sol)
    if (!(r = lines.next())) return true;
  chrtSolute->setVisible(true);
  QCPBars* solute = first ? Series3 : Series4;
  SetActive(solute, true);
  solute->setName(list->currentText());
  // Out row 1 comes before row 0 here, to match the labels Root Uptake and Decomposition; seven
  // values face seven labels.
  SetBars(solute,
          {solIn(*sol[0]), solIn(*sol[1]), -solOut(*sol[1]), -solOut(*sol[0]), -solOut(*sol[2]), -solOut(*sol[3]),
           solIn(*sol[2])},
          first ? QStringList{"Rain", "Irrigation", "Root Uptake", "Decomposition", "Crack Flow", "Drainage",
                              "Bottom Flux"}
                : QStringList{});
  return true;
}

void TfrmBal::ExitBtnClick() {
  BalKey1.reset();
  BalKey2.reset();
  close();
}

}  // namespace vadogui
