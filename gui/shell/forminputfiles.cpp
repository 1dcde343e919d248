/*
 * Shows a dialog that lists the input files a run of a chosen key file needs and ticks those found
 * on disk. Accepting a name reads the key file into KeyObject; listInputFiles then derives entries
 * from its switches and name tables, and after that from the .VAD file and the crop calendars,
 * which it opens itself. Only when the list is complete is each entry looked up on disk. The set
 * listed mirrors the entries to drop repeats, so both are emptied before a check, and addEntry
 * needs KeyObject for the path.
 */
#include "shell/forminputfiles.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "shell/dialogs.h"
#include "shell/guiutil.h"
#include "shell/vadutil.h"
#include "runcontrol/filenames.h"

namespace vadogui {

namespace {

// The soil profile holds at most this many layers.
constexpr int MaxLayers = 10;

// The file on disk that the model opens for name (it reads a backslash of a
// folder as "/" and finds data files whose names differ in case only);
// empty when there is none.
QString onDisk(const QString& name) {
  QString path = name;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QString::fromStdString(vado::findFile(path.toStdString()));
}

// Opens name as the model finds it, or as given when it does not exist (the
// open then fails with the file error).
QString toOpen(const QString& name) {
  const QString found = onDisk(name);
  return found.isEmpty() ? name : found;
}

void setPanelColour(QWidget* panel, Qt::GlobalColor colour) {
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colour);
  panel->setPalette(palette);
}

}  // namespace

TfrmInputFiles::TfrmInputFiles(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmInputFiles"));
  setWindowTitle(QStringLiteral("Check presence of input files"));

  auto* group = new QGroupBox(QStringLiteral("Name of key file"), this);
  edtKeyFile = new QLineEdit(group);
  edtKeyFile->setObjectName(QStringLiteral("edtKeyFile"));
  btnKeyBrowse = new QPushButton(QStringLiteral("Browse..."), group);
  btnKeyBrowse->setObjectName(QStringLiteral("btnKeyBrowse"));
  pnlAccept = new QWidget(group);
  pnlAccept->setObjectName(QStringLiteral("pnlAccept"));
  // A plain child widget does not paint its own background by default; without this the red or
  // green of setPanelColour would not show.
  pnlAccept->setAutoFillBackground(true);
  btnAccept = new QPushButton(QStringLiteral("Accept"), pnlAccept);
  btnAccept->setObjectName(QStringLiteral("btnAccept"));
  auto* panelLayout = new QHBoxLayout(pnlAccept);
  panelLayout->addWidget(btnAccept);

  auto* groupLayout = new QVBoxLayout(group);
  auto* editRow = new QHBoxLayout;
  editRow->addWidget(edtKeyFile, 1);
  editRow->addWidget(btnKeyBrowse);
  groupLayout->addLayout(editRow);
  groupLayout->addWidget(pnlAccept);
  groupLayout->addStretch(1);

  ChcklstbxInputFiles = new QListWidget(this);
  ChcklstbxInputFiles->setObjectName(QStringLiteral("ChcklstbxInputFiles"));

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(group, 1);
  layout->addWidget(ChcklstbxInputFiles, 1);
  resize(720, 420);

  connect(edtKeyFile, &QLineEdit::textChanged, this, [this] { edtKeyFileChange(); });
  connect(btnKeyBrowse, &QPushButton::clicked, this, [this] { btnKeyBrowseClick(); });
  connect(btnAccept, &QPushButton::clicked, this, [this] { btnAcceptClick(); });
  // The start state is set once, when the form is made: setting it again on
  // every activation would wipe the key file name and the list whenever a
  // message box of the form closes.
  FormActivate();
}

TfrmInputFiles::~TfrmInputFiles() = default;

void TfrmInputFiles::FormActivate() {
  setFont(VadoIOObject.Font);
  edtKeyFile->clear();
  ChcklstbxInputFiles->clear();
  // Button and panel are set here directly: clearing an edit that is already empty, as at
  // construction, emits no textChanged, so edtKeyFileChange does not run.
  btnAccept->setEnabled(false);
  setPanelColour(pnlAccept, Qt::red);
}

// Green means only that the edit holds some text; whether the file exists is tested in
// btnAcceptClick.
void TfrmInputFiles::edtKeyFileChange() {
  const bool filled = !edtKeyFile->text().isEmpty();
  btnAccept->setEnabled(filled);
  setPanelColour(pnlAccept, filled ? Qt::green : Qt::red);
  if (!filled) ChcklstbxInputFiles->clear();
}

void TfrmInputFiles::btnKeyBrowseClick() {
  const QString name =
      dialogs().openFileName(this, QStringLiteral("Key files (*.key) | *.key| All files | *.*"), QString());
  if (name.isEmpty()) return;
  edtKeyFile->setText(name);
  // Going from one name to another leaves the edit filled, so edtKeyFileChange does not clear the
  // list of the former key file.
  ChcklstbxInputFiles->clear();
}

void TfrmInputFiles::btnAcceptClick() {
  const QString keyFile = edtKeyFile->text().trimmed();
  // A name of blanks only goes straight to the file dialog, a name not on disk gets the message
  // first. Either way this click ends without a check, and Accept must be pressed again.
  if (keyFile.isEmpty() || !QFileInfo::exists(keyFile)) {
    if (!keyFile.isEmpty()) errorBox(this, QStringLiteral("Specified key file does not exist."));
    btnKeyBrowseClick();
    edtKeyFile->setFocus();
    return;
  }
  // Dropped before the new read, so that a constructor that throws leaves keyObject() null and not
  // on the former key file.
  KeyObject.reset();
  ChcklstbxInputFiles->clear();
  listed.clear();
  try {
    KeyObject = std::make_unique<TKeyObject>(keyFile, this);
    listInputFiles();
  } catch (const std::exception& e) {
    // A failure inside listInputFiles also ends here: the entries added so far stay in the list,
    // all unticked, since the loop below is skipped.
    errorBox(this, QString::fromStdString(e.what()));
    return;
  }
  for (int i = 0; i < ChcklstbxInputFiles->count(); ++i) {
    QListWidgetItem* item = ChcklstbxInputFiles->item(i);
    item->setCheckState(onDisk(item->text()).isEmpty() ? Qt::Unchecked : Qt::Checked);
  }
}

void TfrmInputFiles::addEntry(const QString& name, const QString& extension) {
  const QString entry = KeyObject->Path + name.trimmed() + extension;
  if (listed.contains(entry)) return;
  listed.insert(entry);
  auto* item = new QListWidgetItem(entry, ChcklstbxInputFiles);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
}

void TfrmInputFiles::listInputFiles() {
  const TKeyObject& key = *KeyObject;
  addEntry(key.Project, QStringLiteral(".VAD"));
  if (key.SWSOLU == 1) addEntry(key.Project, QStringLiteral(".SLT"));
  if (key.SWHEA == 1) addEntry(key.Project, QStringLiteral(".HEA"));

  for (int k = 0; k < key.NumYears; ++k) {
    // The extension is the year without its first digit: a start year of 1990 gives "990" for k =
    // 0 and "991" for k = 1.
    const QString digits = QString::number(key.SSRUN[3] + k).mid(1, 3);
    addEntry(key.METFIL, QStringLiteral(".") + digits);
    if (key.SWRAI == 1) addEntry(key.METFIL, QStringLiteral("R.") + digits);
  }

  // Sub-runs beyond the table (when it is too short) have no names.
  auto cell = [](const std::array<QString, TKeyObject::MaxSubRuns + 1>& column, int i) {
    return i <= TKeyObject::MaxSubRuns ? column[i].trimmed() : QString();
  };
  const QString drainage = key.SWDRA == 2 ? QStringLiteral(".DRE") : QStringLiteral(".DRB");
  QStringList calendars;
  for (int i = 1; i <= key.NumYears; ++i) {
    const QString unknown = QStringLiteral("???") + QString::number(i);
    if (!cell(key.IRGFIL, i).isEmpty()) addEntry(cell(key.IRGFIL, i), QStringLiteral(".IRG"));
    const QString calendar = cell(key.CALFIL, i);
    if (!calendar.isEmpty()) {
      const QString entry = key.Path + calendar + QStringLiteral(".CAL");
      // Each calendar is opened further down, so one that serves several years is kept once and
      // read once.
      if (!calendars.contains(entry)) calendars << entry;
      addEntry(calendar, QStringLiteral(".CAL"));
    }
    if (key.SWDRA > 0) {
      const QString name = cell(key.DRFIL, i);
      addEntry(name.isEmpty() ? unknown : name, drainage);
    }
    const QString bottom = cell(key.BBCFIL, i);
    addEntry(bottom.isEmpty() ? unknown : bottom, QStringLiteral(".BBC"));
  }

  {
    TextFile vad(toOpen(key.Path + key.Project.trimmed() + QStringLiteral(".VAD")));
    int layers = 0;
    JMPLBL(vad, QStringLiteral("NUMLAY"));
    RSINTR(vad, QStringLiteral("NUMLAY"), layers);
    std::array<QString, MaxLayers> names;
    int count = 0;
    JMPLBL(vad, QStringLiteral("SOLFIL"));
    RACHAR(vad, QStringLiteral("SOLFIL"), names, count);
    for (int k = 1; k <= std::min(layers, MaxLayers); ++k) {
      addEntry(k <= count ? names[k - 1] : QStringLiteral("???") + QString::number(k), QStringLiteral(".Sol"));
    }
  }

  const std::vector<int> kinds = {2, 1, 2, 1, 1, 1, 1, 1, 1};
  for (const QString& calendar : calendars) {
    TextFile cal(toOpen(calendar));
    while (!cal.eof()) {
      const QString line = cal.readLine();
      bool blank = false, comment = false, note = false;
      AnaLin(line, blank, comment, note);
      if (blank || comment) continue;
      int count = 0;
      QStringList items;
      ExtMix(QStringLiteral("CAL"), 0, line, count, items, kinds);
      // value() gives an empty string for an index past the end, so a short line yields the
      // placeholder crop and no .CAP entry.
      const QString crop = items.value(0).trimmed();
      addEntry(crop.isEmpty() ? QStringLiteral("????????") : crop, QStringLiteral(".CRP"));
      const QString schedule = items.value(2).trimmed();
      if (!schedule.isEmpty()) addEntry(schedule, QStringLiteral(".CAP"));
    }
  }
}

}  // namespace vadogui
