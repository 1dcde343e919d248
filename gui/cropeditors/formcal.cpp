/*
 * Edits a crop calendar: a scheme of one to three crops, each a page of the notebook and one row
 * of nine items in the file. The constructor builds the pages into Crops, and readKeys and
 * writeFile move rows between the file and those widgets by position, so both must keep the same
 * item order. The number of crops decides which pages show their fields and how many rows are
 * written. That number is set after the rows have been read, when their count is known.
 */
#include "cropeditors/formcal.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "shell/dialogs.h"
#include "shell/vadutil.h"

namespace vadogui {

namespace {

// The fixed texts and options that the base form works with. Designated initializers must stand in
// the order in which EditorKind declares its members. contentsLine is also used by writeFile for
// the head of the file.
EditorKind calKind() {
  return EditorKind{
      .kind = QStringLiteral("Crop Rotation Scheme"),
      .openFilter = QStringLiteral("CAL Files(*.CAL)|*.CAL"),
      .saveFilter = QStringLiteral("CAL files (*.CAL)|*.CAL"),
      .defaultExtension = QStringLiteral("CAL"),
      .missingFileText = QStringLiteral("File does not exist"),
      .backupExtension = QStringLiteral(".~CA"),
      .helpFile = QStringLiteral("CAL.RTF"),
      .readerPrefix = QStringLiteral("ReadCALfile - "),
      .contentsLine = QStringLiteral("* Contents: VADO 2.0 - crop calendar   "),
      .hasRCheck = false,
      .helpMemoName = QStringLiteral("Helpmemo"),
  };
}

// The lower limit is always 1, and a spin box pulls a value set from code into its range: a month
// of 13 read from a file shows as 12, and a day of 0 as 1.
QSpinBox* spinEdit(QWidget* parent, const QString& name, int max) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(1, max);
  return s;
}

}  // namespace

TfrmCal::TfrmCal(QWidget* parent) : EditorForm(calKind(), parent) {
  // The number of crops and the notes stand above the notebook.
  Panel3 = new QWidget(this);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  auto* top = new QHBoxLayout(Panel3);
  // The spin edit stands right beside its label, level with the top of the notes.
  auto* number = new QHBoxLayout;
  number->addWidget(new QLabel(QStringLiteral("Number of crops in this scheme:"), Panel3));
  NumberofCropsSpinEdit = spinEdit(Panel3, QStringLiteral("NumberofCropsSpinEdit"), MaxCrops);
  number->addWidget(NumberofCropsSpinEdit);
  top->addLayout(number);
  top->setAlignment(number, Qt::AlignTop);
  auto* comments = new QGroupBox(QStringLiteral("Comments"), Panel3);
  auto* commentsLayout = new QVBoxLayout(comments);
  // The memo of the base form is reused under a second name rather than replaced. Adding it to the
  // new layout moves it into the new group, and its former group box is hidden.
  AnnotMemo = ComMemo;
  AnnotMemo->setObjectName(QStringLiteral("AnnotMemo"));
  commentsLayout->addWidget(AnnotMemo);
  CommentsGroupBox->hide();
  top->addWidget(comments, 1);
  // Index 0 puts the panel above what the base form has laid out. The cast is unchecked and relies
  // on the form's main layout being a box layout.
  static_cast<QBoxLayout*>(layout())->insertWidget(0, Panel3);

  // A second pointer to the same button, not a new one. After the renaming, a search by object
  // name has to use this spelling.
  EXitBtn = ExitBtn;
  EXitBtn->setObjectName(QStringLiteral("EXitBtn"));

  // The component names of the three pages differ in their spelling.
  static const char* const TypeNames[MaxCrops] = {"Croptype1Combobox", "CropType2ComboBox", "CropType3Combobox"};
  static const char* const CapNames[MaxCrops] = {"CAPFile1", "CapFile2", "CapFile3"};
  static const char* const PageNames[MaxCrops] = {"Crop 1", "Crop 2", "Crop3"};
  for (int i = 0; i < MaxCrops; ++i) {
    const QString k = QString::number(i + 1);
    CropPage& c = Crops[i];
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    // The fields sit in a panel of their own inside the page, so that NumberofCropsSpinEditChange
    // can hide them while the tab itself stays.
    c.Panel = new QWidget(page);
    c.Panel->setObjectName(QStringLiteral("Crop") + k + QStringLiteral("Panel"));
    pageLayout->addWidget(c.Panel);
    pageLayout->addStretch(1);
    auto* g = new QGridLayout(c.Panel);

    g->addWidget(new QLabel(QStringLiteral("File with crop parameters:"), c.Panel), 0, 0);
    c.CropFileEdit = new QLineEdit(c.Panel);
    c.CropFileEdit->setObjectName(QStringLiteral("CropFile") + k + QStringLiteral("Edit"));
    g->addWidget(c.CropFileEdit, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("(no extension)"), c.Panel), 0, 3);
    c.CropFileBrowseBtn = new QPushButton(QStringLiteral("Browse..."), c.Panel);
    c.CropFileBrowseBtn->setObjectName(QStringLiteral("CropFile") + k + QStringLiteral("BrowseBtn"));
    g->addWidget(c.CropFileBrowseBtn, 0, 4);

    c.CropTypeComboBox = new QComboBox(c.Panel);
    c.CropTypeComboBox->setObjectName(QLatin1String(TypeNames[i]));
    // The position in this list is the number in the file: simple is 1, detailed 2 and grass 3.
    // Reordering or inserting an item would change the meaning of existing files.
    c.CropTypeComboBox->addItems({"(none)", "simple", "detailed", "grass"});
    g->addWidget(c.CropTypeComboBox, 1, 1, 1, 2);

    // Builds one date row and stores its two spin boxes through the references, straight into the
    // members of c. For the first page the name Emergence gives EmergenceDay1SpinEdit and
    // EmergenceMonth1SpinEdit.
    auto dates = [&](int row, const QString& caption, const QString& name, QSpinBox*& day, QSpinBox*& month) {
      g->addWidget(new QLabel(caption, c.Panel), row, 0);
      day = spinEdit(c.Panel, name + QStringLiteral("Day") + k + QStringLiteral("SpinEdit"), 31);
      month = spinEdit(c.Panel, name + QStringLiteral("Month") + k + QStringLiteral("SpinEdit"), 12);
      g->addWidget(day, row, 1);
      g->addWidget(month, row, 2);
    };
    dates(2, QStringLiteral("Date of crop emergence:"), QStringLiteral("Emergence"), c.EmergenceDaySpinEdit,
          c.EmergenceMonthSpinEdit);
    dates(3, QStringLiteral("Harvest date:"), QStringLiteral("Harvest"), c.HarvestDaySpinEdit,
          c.HarvestMonthSpinEdit);
    dates(4, QStringLiteral("Start of scheduling period:"), QStringLiteral("Start"), c.StartDaySpinEdit,
          c.StartMonthSpinEdit);

    g->addWidget(new QLabel(QStringLiteral("Criteria and parameter file:"), c.Panel), 5, 0);
    c.CAPFileEdit = new QLineEdit(c.Panel);
    c.CAPFileEdit->setObjectName(QLatin1String(CapNames[i]) + QStringLiteral("Edit"));
    g->addWidget(c.CAPFileEdit, 5, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("(no extension)"), c.Panel), 5, 3);
    c.CAPFileBrowseBtn = new QPushButton(QStringLiteral("Browse..."), c.Panel);
    c.CAPFileBrowseBtn->setObjectName(QLatin1String(CapNames[i]) + QStringLiteral("BrowseBtn"));
    g->addWidget(c.CAPFileBrowseBtn, 5, 4);
    for (QPushButton* b : {c.CropFileBrowseBtn, c.CAPFileBrowseBtn}) b->setAutoDefault(false);

    TabbedNotebook->addTab(page, QLatin1String(PageNames[i]));
  }

  connect(Crops[0].CropFileBrowseBtn, &QPushButton::clicked, this, &TfrmCal::CropFile1BrowseBtnClick);
  connect(Crops[1].CropFileBrowseBtn, &QPushButton::clicked, this, &TfrmCal::CropFile2BrowseBtnClick);
  connect(Crops[2].CropFileBrowseBtn, &QPushButton::clicked, this, &TfrmCal::CropFile3BrowseBtnClick);
  connect(Crops[0].CAPFileBrowseBtn, &QPushButton::clicked, this, &TfrmCal::CAPFile1BrowseBtnClick);
  connect(Crops[1].CAPFileBrowseBtn, &QPushButton::clicked, this, &TfrmCal::CapFile2BrowseBtnClick);
  connect(Crops[2].CAPFileBrowseBtn, &QPushButton::clicked, this, &TfrmCal::CapFile3BrowseBtnClick);
  connect(NumberofCropsSpinEdit, &QSpinBox::valueChanged, this, &TfrmCal::NumberofCropsSpinEditChange);
  // Stands last because setDefaults and the reading and writing methods use the widgets made
  // above; none of them may run before all the pages exist.
  finishCreate();
}

void TfrmCal::setDefaults() {
  NumberofCropsSpinEdit->setValue(1);
  // Called directly because valueChanged is not sent when the value stays the same. The spin box
  // starts at 1, so setting it to 1 would otherwise leave the second and third panels showing.
  NumberofCropsSpinEditChange();
  // Covers the hidden pages too, so that raising the number of crops later does not bring back
  // entries of an earlier scheme.
  for (CropPage& c : Crops) {
    c.CropFileEdit->clear();
    c.CAPFileEdit->clear();
    for (QSpinBox* s : {c.EmergenceDaySpinEdit, c.EmergenceMonthSpinEdit, c.HarvestDaySpinEdit,
                        c.HarvestMonthSpinEdit, c.StartDaySpinEdit, c.StartMonthSpinEdit})
      s->setValue(1);
    c.CropTypeComboBox->setCurrentIndex(0);
  }
}

// Panels are hidden, not emptied: going from 3 crops to 2 and back shows the third crop's entries
// again. The first panel needs no line here, since the number cannot go below 1.
void TfrmCal::NumberofCropsSpinEditChange() {
  const int n = NumberofCropsSpinEdit->value();
  Crops[1].Panel->setVisible(n >= 2);
  Crops[2].Panel->setVisible(n >= 3);
}

void TfrmCal::browse(QLineEdit* edit, const QString& filter) {
  const QString name = dialogs().openFileName(this, filter, QString());
  if (name.isEmpty()) return;
  const QString file = QFileInfo(name).fileName();
  // The folder and everything from the first dot on are dropped, so maize.old.crp becomes maize. A
  // name without a dot empties the edit, while a cancelled dialog leaves it as it was.
  const qsizetype dot = file.indexOf(QLatin1Char('.'));
  edit->setText(dot < 0 ? QString() : file.left(dot));
}

void TfrmCal::readKeys(TextFile& f) {
  // Fetches the next row, passing over blank and comment lines, and returns false at the end of
  // the file. This is how the star lines that writeFile puts around the table are skipped.
  auto nextDataLine = [&f](QString& line) {
    while (!f.eof()) {
      line = f.readLine();
      bool blank, comment, note;
      AnaLin(line, blank, comment, note);
      if (!blank && !comment) return true;
    }
    return false;
  };
  QString line;
  // The first row is fetched before the loop, so the loop body can count on having one and rows is
  // at least 1 afterwards.
  if (!nextDataLine(line)) throw CustomError(QStringLiteral("ReadCALfile - empty file"));
  // Crop file, type, scheduling file, then the day and month of the three dates.
  static const std::vector<int> Kinds = {2, 1, 2, 1, 1, 1, 1, 1, 1};
  int rows = 0;
  do {
    int count = 0;
    QStringList items;
    ExtMixI(QStringLiteral("Crop cal."), 0, line, count, items, Kinds);
    ++rows;
    // In a do loop, continue jumps to the condition, which fetches the next line. Rows beyond the
    // pages are therefore still counted for the message below, but do not touch Crops.
    if (rows > MaxCrops) continue;
    // An item missing from a short row reads as empty.
    auto item = [&items](int k) { return k <= items.size() ? items[k - 1] : QString(); };
    CropPage& c = Crops[rows - 1];
    c.CropFileEdit->setText(item(1));
    // The number in the file is used directly as the position in the list, so a 2 selects
    // detailed.
    c.CropTypeComboBox->setCurrentIndex(StrToInt(item(2)));
    c.CAPFileEdit->setText(item(3));
    c.EmergenceDaySpinEdit->setValue(StrToInt(item(4)));
    c.EmergenceMonthSpinEdit->setValue(StrToInt(item(5)));
    c.HarvestDaySpinEdit->setValue(StrToInt(item(6)));
    c.HarvestMonthSpinEdit->setValue(StrToInt(item(7)));
    c.StartDaySpinEdit->setValue(StrToInt(item(8)));
    c.StartMonthSpinEdit->setValue(StrToInt(item(9)));
  } while (nextDataLine(line));
  // With five rows in the file the first three are kept and the message gives 2 as left out.
  if (rows > MaxCrops)
    NotRead(QStringLiteral("Crop cal.: only the first %1 crops are read, %2 more are left out")
                .arg(MaxCrops)
                .arg(rows - MaxCrops));
  // The spin box limits a larger count to MaxCrops. The direct call after it is needed when the
  // number equals the one already shown, since no signal is sent then.
  NumberofCropsSpinEdit->setValue(rows);
  NumberofCropsSpinEditChange();
}

void TfrmCal::writeFile(KeyFileWriter& w) {
  w.rule();
  w.line(QStringLiteral("* Filename:") + w.shortName());
  w.line(editorKind().contentsLine);
  w.rule();
  w.notes(AnnotMemo);
  w.empty();
  w.rule();
  w.line(QStringLiteral("* Specify for each crop (maximum 3):"));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* CRPFIL    = Crop data input file without .CRP extension, [A8]"));
  w.line(QStringLiteral("* Type      = Type of crop model: simple = 1, detailed = 2, grass = 3 "));
  w.line(QStringLiteral("* CAPFIL    = Input file with calculated irrication parameters "));
  w.line(QStringLiteral("*             without .CAP extension [A8]"));
  w.line(QStringLiteral("* EMERGENCE = Emergence date of the crop                                "));
  w.line(QStringLiteral("* END_crop  = Forced end of crop growth                                 "));
  w.line(QStringLiteral("* START_sch = Start of irrigation scheduling period                     "));
  w.line(QStringLiteral("*"));
  w.line(QStringLiteral("* CRPFIL Type CAPFIL  EMERGENCE  END_crop   START_sch                   "));
  w.line(QStringLiteral("*                         d1 m1     d2 m2       d3 m3                   "));
  auto number = [](const QSpinBox* s, int width) { return padLeft(QString::number(s->value()), width); };
  // Only the crops counted by the spin box are written; entries left on hidden pages do not reach
  // the file.
  for (int k = 0; k < NumberofCropsSpinEdit->value(); ++k) {
    const CropPage& c = Crops[k];
    // The item order must match the one in readKeys. Names are right-aligned inside their quotes,
    // so maize is written with three blanks before it. Each day gets a wider column than its
    // month, which sets the dates apart: an emergence date of day 1, month 5 gives three blanks
    // and 1, then two blanks and 5.
    w.line(QStringLiteral("'") + padLeft(c.CropFileEdit->text(), 8) + QStringLiteral("'") +
           padLeft(QString::number(c.CropTypeComboBox->currentIndex()), 3) + QStringLiteral(" '") +
           padLeft(c.CAPFileEdit->text(), 8) + QStringLiteral("'") + number(c.EmergenceDaySpinEdit, 4) +
           number(c.EmergenceMonthSpinEdit, 3) + number(c.HarvestDaySpinEdit, 7) +
           number(c.HarvestMonthSpinEdit, 3) + number(c.StartDaySpinEdit, 9) + number(c.StartMonthSpinEdit, 3));
  }
  // The closing lines begin with a star like the head, so that they count as comments and not as
  // another crop when the file is read back.
  w.line(QStringLiteral("* End of table"));
  w.line(QStringLiteral("*"));
  w.endLine();
}

}  // namespace vadogui
