/*
 * Lets the user edit the list of extra programs started from the Run menu, in a grid of captions
 * and command lines beside a help page. The constructor builds both pages and then fills the grid
 * from the list file in the program folder. Adding and removing change only the grid; the file is
 * rewritten when Save list is chosen. When the dialog is destroyed, the main window reads its list
 * again, so saved changes reach it at that point.
 */
#include "shell/formaddremove.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QFileInfo>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <exception>
#include <vector>

#include "shell/dialogs.h"
#include "shell/editorform.h"
#include "shell/formmain.h"
#include "shell/guiutil.h"
#include "shell/pluginlist.h"
#include "shell/stringgrid.h"
#include "shell/vadutil.h"

namespace vadogui {

TfrmAddRemove::TfrmAddRemove(const QString& programFolder, QWidget* parent)
    : QDialog(parent), programFolder_(programFolder) {
  setObjectName(QStringLiteral("frmAddRemove"));
  setWindowTitle(QStringLiteral("Set/remove user programs"));
  setFixedSize(536, 410);

  // The page widgets are created without a parent; adding them to the layouts and the notebook
  // makes the dialog their owner, so none is deleted by hand.
  AddRemoveNotebook = new QTabWidget;
  AddRemoveNotebook->setObjectName(QStringLiteral("AddRemoveNotebook"));
  auto* installed = new QWidget;
  installed->setObjectName(QStringLiteral("Installed"));
  strngrdAddRemove = new QTableWidget(ListRows, 2);
  strngrdAddRemove->setObjectName(QStringLiteral("strngrdAddRemove"));
  strngrdAddRemove->setColumnWidth(0, 89);
  strngrdAddRemove->setColumnWidth(1, 322);
  strngrdAddRemove->verticalHeader()->setVisible(false);
  btnBrowse = new QPushButton(QStringLiteral("Add program..."));
  btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
  btnRemove = new QPushButton(QStringLiteral("Remove from list"));
  btnRemove->setObjectName(QStringLiteral("btnRemove"));
  btnSave = new QPushButton(QStringLiteral("Save list"));
  btnSave->setObjectName(QStringLiteral("btnSave"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnBrowse);
  buttons->addWidget(btnRemove);
  buttons->addStretch();
  buttons->addWidget(btnSave);
  auto* installedLayout = new QVBoxLayout(installed);
  installedLayout->addWidget(strngrdAddRemove);
  installedLayout->addLayout(buttons);
  AddRemoveNotebook->addTab(installed, QStringLiteral("Installed"));

  AvailableRichEdit = new QTextBrowser;
  AvailableRichEdit->setObjectName(QStringLiteral("AvailableRichEdit"));
  AvailableRichEdit->setHtml(QStringLiteral(
      "<p>Any program or batch file can be started from the <b>Run</b> menu. Useful companions of "
      "the model are, for instance:</p>"
      "<ul><li>a spreadsheet, to look at the balance files (.WBA, .INC, .SBA) in columns;</li>"
      "<li>a text editor of your choice, for the key file and the other input files;</li>"
      "<li>a nutrient or pesticide model that reads the whole-simulation files (.ZFO, .ZUN, .ZTE, "
      ".ZIR, .TFO, .TUN);</li>"
      "<li>a batch file that copies or archives the output of a run.</li></ul>"
      "<p>On the page <i>Installed</i>, choose <i>Add program...</i>, type the caption of its menu "
      "item into the same row and choose <i>Save list</i>. At most 10 programs can be listed; a "
      "caption or command may not contain a quote (') or an exclamation mark (!).</p>"));
  auto* available = new QWidget;
  available->setObjectName(QStringLiteral("Available"));
  auto* availableLayout = new QVBoxLayout(available);
  availableLayout->addWidget(AvailableRichEdit);
  AddRemoveNotebook->addTab(available, QStringLiteral("Available"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(AddRemoveNotebook);

  connect(btnBrowse, &QPushButton::clicked, this, &TfrmAddRemove::btnBrowseClick);
  connect(btnRemove, &QPushButton::clicked, this, &TfrmAddRemove::btnRemoveClick);
  connect(btnSave, &QPushButton::clicked, this, &TfrmAddRemove::btnSaveClick);
  // Must stay last: it uses the notebook and the grid created above.
  FormCreate();
}

// The reload hangs on destruction, not on Save list, so it runs after every use of the dialog,
// saved or not.
TfrmAddRemove::~TfrmAddRemove() { FormDestroy(); }

void TfrmAddRemove::FormCreate() {
  setFont(VadoIOObject.Font);
  AddRemoveNotebook->setCurrentIndex(0);
  SetCells(strngrdAddRemove, 0, 0, QStringLiteral("Menu caption"));
  SetCells(strngrdAddRemove, 1, 0, QStringLiteral("Command line (path\\program)"));
  const QString list = PluginListFile(programFolder_);
  // Without a list file the grid keeps its headings and empty rows, and no error is shown.
  if (!QFileInfo::exists(list)) return;
  std::vector<TPlugin> plugins;
  try {
    ReadPluginList(list, QStringLiteral("AddRemove"), plugins);
  } catch (const std::exception& e) {
    // The editor opens with the programs read before the bad line.
    errorBox(this, QString::fromStdString(e.what()));
  }
  // Row 0 holds the headings, so the program at index 0 goes to row 1.
  for (size_t i = 0; i < plugins.size(); ++i) {
    SetCells(strngrdAddRemove, 0, static_cast<int>(i) + 1, plugins[i].Caption);
    SetCells(strngrdAddRemove, 1, static_cast<int>(i) + 1, plugins[i].Command);
  }
}

// Puts the chosen program into the first free row and moves to its caption cell, ready for typing.
// An empty file name changes nothing.
void TfrmAddRemove::btnBrowseClick() {
  const QString name = dialogs().openFileName(
      this, QStringLiteral("Executable files (*.exe)|*.exe|Batch files (*.bat)|*.Bat"), QString());
  if (name.isEmpty()) return;
  for (int row = 1; row <= ListRows; ++row) {
    // A row is free when both cells are empty. With rows 1 and 2 filled and only a caption in row
    // 3, the new path goes to row 4.
    if (Cells(strngrdAddRemove, 0, row).isEmpty() && Cells(strngrdAddRemove, 1, row).isEmpty()) {
      SetCells(strngrdAddRemove, 1, row, name);
      SetCurrentCell(strngrdAddRemove, 0, row);
      return;
    }
  }
  errorBox(this, QStringLiteral("The list is full: remove a program first (at most 10)"));
}

// Rows below the current one move up, captions included, since the grid is not numbered. The list
// file keeps the program until the next save.
void TfrmAddRemove::btnRemoveClick() { EditorForm::DeleteGridRow(strngrdAddRemove, false); }

void TfrmAddRemove::btnSaveClick() {
  // A quote or "!" would make the list unreadable at the next start, and
  // the Run menu would lose every program.
  for (int row = 1; row <= ListRows; ++row) {
    // All rows are checked before any data is built, so one bad cell leaves the file untouched.
    // The cursor lands on the first bad cell, caption before command.
    for (int col = 0; col < 2; ++col) {
      if (!FitsPluginField(Cells(strngrdAddRemove, col, row))) {
        SetCurrentCell(strngrdAddRemove, col, row);
        errorBox(this, QStringLiteral("A menu caption or command may not contain a quote (') or an "
                                      "exclamation mark (!)"));
        return;
      }
    }
  }
  QByteArray data;
  for (int row = 1; row <= ListRows; ++row) {
    const TPlugin plugin{Cells(strngrdAddRemove, 0, row), Cells(strngrdAddRemove, 1, row)};
    // Gaps are dropped: programs in rows 1 and 3 become two lines and return in rows 1 and 2. A
    // row with only one cell filled is still written.
    if (plugin.Caption.isEmpty() && plugin.Command.isEmpty()) continue;
    data += PluginLine(plugin).toLocal8Bit() + '\n';
  }
  const QString list = PluginListFile(programFolder_);
  try {
    // No backup extension is passed, so no backup is made; a failed save leaves the old list in
    // place.
    SaveFileWhole(list, data);
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
  }
}

void TfrmAddRemove::FormDestroy() {
  auto* main = qobject_cast<TfrmMain*>(parentWidget());
  // Without a main window as parent there is no menu to reload.
  if (main == nullptr) return;
  // Runs inside the destructor, where an escaping exception would end the program. The box belongs
  // to the main window because this dialog is going away.
  try {
    main->LoadPlugins();
  } catch (const std::exception& e) {
    errorBox(main, QString::fromStdString(e.what()));
  }
}

}  // namespace vadogui
