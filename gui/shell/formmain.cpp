#include "shell/formmain.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QResizeEvent>
#include <QTemporaryFile>
#include <QUrl>
#include <QVBoxLayout>
#include <clocale>
#include <exception>
#include <filesystem>
#include <vector>

#include "cropeditors/formcal.h"
#include "cropeditors/formcap.h"
#include "cropeditors/formcrpd.h"
#include "cropeditors/formcrpg.h"
#include "cropeditors/formcrps.h"
#include "cropeditors/formirg.h"
#include "cropeditors/formmeteod.h"
#include "cropeditors/formmeteor.h"
#include "shell/about.h"
#include "shell/dialogs.h"
#include "shell/formaddremove.h"
#include "shell/forminputfiles.h"
#include "shell/formkey.h"
#include "shell/formtxteditor.h"
#include "shell/guiutil.h"
#include "shell/pictures.h"
#include "shell/pluginlist.h"
#include "shell/vadutil.h"
#include "soileditors/formbbc.h"
#include "soileditors/formdrb.h"
#include "soileditors/formdre.h"
#include "soileditors/formhea.h"
#include "soileditors/formslt.h"
#include "soileditors/formsol.h"
#include "soileditors/formvad.h"
#include "viewers/formbal.h"
#include "viewers/formoutput.h"
#include "viewers/formwatertypes.h"

namespace vadogui {

QString ProgramFolder() { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }

TfrmMain::TfrmMain(const QStringList& arguments, const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), programFolder_(programFolder.isEmpty() ? ProgramFolder() : programFolder) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Vado graphical user interface"));
  setWindowIcon(QIcon(VadoPicture(2)));
  resize(1000, 700);
  buildMenu();
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(central);
  Panel1 = buildSplashPanel();
  Panel1->setParent(central);
  FormActivate(arguments);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::FormActivate(const QStringList& arguments) {
  if (arguments.size() > 1) VadoIOObject.KeyFile = arguments[1];
  // Every number the program reads or writes uses "." whatever the user's
  // regional settings: Qt's conversions and those of the C library.
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_NUMERIC, "C");
  setFont(VadoIOObject.Font);
  centrePanel();
  guarded([this] { LoadPlugins(); });
}

void TfrmMain::buildMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  auto menu = [](QMenu* parent, const char* name, const QString& caption) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    return m;
  };
  auto item = [this](QMenu* m, const char* name, const QString& caption, void (TfrmMain::*handler)()) {
    QAction* a = m->addAction(caption);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, handler);
    return a;
  };

  QMenu* input = MainMenu1->addMenu(QStringLiteral("&Input"));
  input->setObjectName(QStringLiteral("Input1"));
  item(input, "Key1", QStringLiteral("Key..."), &TfrmMain::Key1Click);
  QMenu* meteo = menu(input, "Meteo1", QStringLiteral("Meteo"));
  item(meteo, "Dailydata1", QStringLiteral("daily data..."), &TfrmMain::Dailydata1Click);
  item(meteo, "Detailedrainfall1", QStringLiteral("detailed rainfall..."), &TfrmMain::Detailedrainfall1Click);
  QMenu* irrigation = menu(input, "Irrigation1", QStringLiteral("Irrigation"));
  item(irrigation, "Apply1", QStringLiteral("Fixed irrigations..."), &TfrmMain::Apply1Click);
  item(irrigation, "Schedule1", QStringLiteral("Scheduled  irrigations..."), &TfrmMain::Schedule1Click);
  QMenu* crop = menu(input, "Crop1", QStringLiteral("Crop"));
  item(crop, "CropCalendar1", QStringLiteral("calendar..."), &TfrmMain::CropCalendar1Click);
  QMenu* data = menu(crop, "Data1", QStringLiteral("data"));
  item(data, "Detailedmodel1", QStringLiteral("detailed model..."), &TfrmMain::Detailedmodel1Click);
  item(data, "Grass1", QStringLiteral("detailed (grass only)..."), &TfrmMain::Grass1Click);
  item(data, "Simplemodel1", QStringLiteral("simple model..."), &TfrmMain::Simplemodel1Click);
  QMenu* soil = menu(input, "Soil1", QStringLiteral("Soil"));
  item(soil, "Profile1", QStringLiteral("profile description..."), &TfrmMain::Profile1Click);
  item(soil, "Layer1", QStringLiteral("layer: hydraulic properties..."), &TfrmMain::Layer1Click);
  QMenu* water = menu(input, "Watertransport1", QStringLiteral("Water transport"));
  QMenu* drainage = menu(water, "Drainage1", QStringLiteral("Drainage"));
  item(drainage, "basic1", QStringLiteral("basic..."), &TfrmMain::basic1Click);
  item(drainage, "Extended", QStringLiteral("extended..."), &TfrmMain::ExtendedClick);
  item(water, "Bottom2", QStringLiteral("Bottom boundary..."), &TfrmMain::Bottom2Click);
  item(input, "Solute1", QStringLiteral("Solute transport..."), &TfrmMain::Solute1Click);
  item(input, "Heat1", QStringLiteral("Heat transport..."), &TfrmMain::Heat1Click);

  Run1 = MainMenu1->addMenu(QStringLiteral("&Run"));
  Run1->setObjectName(QStringLiteral("Run1"));
  Vado1 = item(Run1, "Vado1", QStringLiteral("Vado 2.07..."), &TfrmMain::Vado1Click);
  N1 = Run1->addSeparator();
  N1->setObjectName(QStringLiteral("N1"));

  QMenu* output = MainMenu1->addMenu(QStringLiteral("&Output"));
  output->setObjectName(QStringLiteral("Output1"));
  item(output, "Graphs", QStringLiteral("Graphs..."), &TfrmMain::GraphsClick);
  item(output, "Balances", QStringLiteral("Balances..."), &TfrmMain::BalancesClick);
  output->addSeparator()->setObjectName(QStringLiteral("N2"));
  item(output, "N3DVapviewer1", QStringLiteral("3D Vap viewer..."), &TfrmMain::N3DVapviewer1Click);

  QMenu* tools = MainMenu1->addMenu(QStringLiteral("&Tools"));
  tools->setObjectName(QStringLiteral("Tools1"));
  item(tools, "Customeditor1", QStringLiteral("Edit..."), &TfrmMain::Customeditor1Click);

  QMenu* utilities = MainMenu1->addMenu(QStringLiteral("&Utilities"));
  utilities->setObjectName(QStringLiteral("Utilities1"));
  item(utilities, "CheckInputFiles1", QStringLiteral("Check input files..."), &TfrmMain::CheckInputFiles1Click);
  item(utilities, "addRemovePlugins1", QStringLiteral("Set/remove user programs..."),
       &TfrmMain::addRemovePlugins1Click);

  QAction* exit = MainMenu1->addAction(QStringLiteral("E&xit"));
  exit->setObjectName(QStringLiteral("Exit1"));
  connect(exit, &QAction::triggered, this, &TfrmMain::Exit1Click);

  QMenu* help = MainMenu1->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("Help1"));
  item(help, "About1", QStringLiteral("About..."), &TfrmMain::About1Click);
}

QWidget* TfrmMain::buildSplashPanel() {
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFixedSize(450, 340);
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, QColor(255, 255, 128));
  palette.setColor(QPalette::WindowText, Qt::black);
  panel->setPalette(palette);
  auto* layout = new QVBoxLayout(panel);
  auto* title = new QLabel(QStringLiteral("VADO 2.07"));
  title->setObjectName(QStringLiteral("TitleLabel"));
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("font-family: Arial; font-size: 48px; font-weight: bold; color: #003c8c;"));
  layout->addWidget(title);
  auto* pictures = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    auto* image = new QLabel;
    image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
    image->setPixmap(VadoPicture(i));
    image->setAlignment(Qt::AlignCenter);
    pictures->addWidget(image);
  }
  layout->addLayout(pictures);
  auto* subtitle = new QLabel(QStringLiteral("Water, solute and heat in the soil, the crop on it\n"
                                             "and the drainage below: day by day"));
  subtitle->setObjectName(QStringLiteral("SubtitleLabel"));
  subtitle->setAlignment(Qt::AlignCenter);
  subtitle->setStyleSheet(QStringLiteral("font-family: Arial; font-size: 15px; color: #3c2800;"));
  layout->addWidget(subtitle);
  return panel;
}

void TfrmMain::centrePanel() {
  // The panel stays in the middle of the window's client area, also when the
  // window changes its size.
  const QWidget* area = centralWidget();
  Panel1->move(std::max(0, area->width() / 2 - Panel1->width() / 2),
               std::max(0, area->height() / 2 - Panel1->height() / 2));
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  centrePanel();
}

void TfrmMain::guarded(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    errorBox(this, QString::fromStdString(e.what()));
  } catch (...) {
    errorBox(this, QStringLiteral("Unknown error"));
  }
}

template <class Form>
void TfrmMain::showForm() {
  // The form lives only while it is shown, so each opening starts fresh; it
  // is freed also when it raised an exception.
  guarded([this] {
    Form form(this);
    form.exec();
  });
}

void TfrmMain::Key1Click() { showForm<TfrmKEY>(); }
void TfrmMain::Dailydata1Click() { showForm<TfrmMeteoD>(); }
void TfrmMain::Detailedrainfall1Click() { showForm<TfrmMeteoR>(); }
void TfrmMain::Apply1Click() { showForm<TfrmIRG>(); }
void TfrmMain::Schedule1Click() { showForm<TfrmCAP>(); }
void TfrmMain::CropCalendar1Click() { showForm<TfrmCal>(); }
void TfrmMain::Detailedmodel1Click() { showForm<TfrmCRPD>(); }
void TfrmMain::Grass1Click() { showForm<TfrmCrpG>(); }
void TfrmMain::Simplemodel1Click() { showForm<TfrmCRPS>(); }
void TfrmMain::Profile1Click() { showForm<TfrmVAD>(); }
void TfrmMain::Layer1Click() { showForm<TfrmSOL>(); }
void TfrmMain::basic1Click() { showForm<TfrmDRB>(); }
void TfrmMain::ExtendedClick() { showForm<TfrmDRE>(); }
void TfrmMain::Bottom2Click() { showForm<TfrmBBC>(); }
void TfrmMain::Solute1Click() { showForm<TfrmSLT>(); }
void TfrmMain::Heat1Click() { showForm<TfrmHEA>(); }
void TfrmMain::GraphsClick() { showForm<TfrmOutPut>(); }
void TfrmMain::BalancesClick() { showForm<TfrmBal>(); }
void TfrmMain::N3DVapviewer1Click() { showForm<TfrmWaterTypes>(); }
void TfrmMain::Customeditor1Click() { showForm<TfrmTxtEditor>(); }
void TfrmMain::CheckInputFiles1Click() { showForm<TfrmInputFiles>(); }
void TfrmMain::About1Click() {
  guarded([this] {
    TAboutF1 about(this, programFolder_);
    about.exec();
  });
}

void TfrmMain::addRemovePlugins1Click() {
  guarded([this] {
    TfrmAddRemove editor(programFolder_, this);
    editor.exec();
  });
}

void TfrmMain::Exit1Click() {
  if (confirmBox(this, QStringLiteral("Are you sure you want to exit the program?"))) close();
}

// ---------------------------------------------------------------- model run

namespace {

// A VADO.KEY that the user keeps in the program folder, where a run of
// another key file needs that name: moved aside to a name of its own before
// the copy and put back after the run, whatever the run's outcome.
class KeptRunKeyFile {
 public:
  // Throws CustomError when the file exists and cannot be moved aside.
  explicit KeptRunKeyFile(const QString& runKeyFile) : runKeyFile_(runKeyFile) {
    if (!QFileInfo::exists(runKeyFile)) return;
    // A new file of a name no other file has, which the move then replaces.
    QTemporaryFile aside(runKeyFile + QStringLiteral(".kept.XXXXXX"));
    aside.setAutoRemove(false);
    std::error_code error;
    if (aside.open()) {
      aside.close();
      std::filesystem::rename(runKeyFile.toStdString(), aside.fileName().toStdString(), error);
      if (!error) {
        aside_ = aside.fileName();
        return;
      }
      aside.remove();
    }
    throw CustomError(QStringLiteral("Cannot move \"") + runKeyFile +
                      QStringLiteral("\" aside to keep it during the run: the run is not started"));
  }
  // A command that ends by an error puts the file back as well.
  ~KeptRunKeyFile() {
    if (!aside_.isEmpty()) {
      std::error_code unreported;
      std::filesystem::rename(aside_.toStdString(), runKeyFile_.toStdString(), unreported);
    }
  }
  KeptRunKeyFile(const KeptRunKeyFile&) = delete;
  KeptRunKeyFile& operator=(const KeptRunKeyFile&) = delete;

  bool kept() const { return !aside_.isEmpty(); }

  // Puts the kept file back in place of the run's copy; throws FileError,
  // naming where the file is kept, when it cannot.
  void putBack() {
    std::error_code error;
    std::filesystem::rename(aside_.toStdString(), runKeyFile_.toStdString(), error);
    if (error)
      throw FileError(("Cannot put \"" + runKeyFile_ + "\" back: it is kept as \"" + aside_ + "\"").toStdString());
    aside_.clear();
  }

 private:
  QString runKeyFile_;
  QString aside_;
};

}  // namespace

void TfrmMain::Vado1Click() {
  guarded([this] { runModel(); });
}

void TfrmMain::runModel() {
  const QString marker = programFolder_ + QStringLiteral("SUC.CEX");
  const QString runKeyFile = programFolder_ + QStringLiteral("VADO.KEY");
  // A marker of an earlier run never counts, also when the user cancels.
  if (QFileInfo::exists(marker) && !QFile::remove(marker))
    throw FileError(("Cannot delete file \"" + marker + "\"").toStdString());
  const QString target = runKeyFile.toUpper();
  const QString picked = dialogs().openFileName(this, QStringLiteral("Key Files (*.key)|*.key"), VadoIOObject.KeyFile);
  if (picked.isEmpty()) return;
  // The run key file is recognised in any letter case, as on the file
  // systems the program was made for; the copy reads the file by the name
  // the user picked, since this file system tells letter cases apart.
  const QString source = picked.trimmed();
  const bool copied = source.toUpper() != target;
  if (!copied) {
    runBatch(marker);
    return;
  }
  KeptRunKeyFile kept(runKeyFile);
  CopyKeyFile(source, runKeyFile);
  runBatch(marker);
  if (kept.kept()) {
    kept.putBack();
  } else if (!QFile::remove(runKeyFile)) {
    throw FileError(("Cannot delete file \"" + runKeyFile + "\"").toStdString());
  }
}

void TfrmMain::runBatch(const QString& marker) {
  const bool ran = ExecuteBatch();
  informationBox(this, ran && QFileInfo::exists(marker) ? QStringLiteral("VADO run successful")
                                                        : QStringLiteral("VADO run failed"));
}

bool TfrmMain::ExecuteBatch() {
  ProcInfo = std::make_unique<QProcess>();
  ProcInfo->setProgram(programFolder_ + QStringLiteral("VADO.Bat"));
  ProcInfo->setWorkingDirectory(programFolder_);
  // The model's console goes where the program's own goes, as a shown
  // console window would show it.
  ProcInfo->setProcessChannelMode(QProcess::ForwardedChannels);
  ProcInfo->start();
  // The window thread itself waits, without a time limit: the program takes
  // no input until the model has ended.
  if (ProcInfo->waitForStarted(-1)) ProcInfo->waitForFinished(-1);
  const bool ok = ProcessExitCode() == 0;
  ProcInfo.reset();
  return ok;
}

int TfrmMain::ProcessExitCode() const {
  if (!ProcInfo || ProcInfo->state() != QProcess::NotRunning || ProcInfo->exitStatus() != QProcess::NormalExit ||
      ProcInfo->error() == QProcess::FailedToStart)
    return -1;
  return ProcInfo->exitCode();
}

// ---------------------------------------------------------------- user programs

void TfrmMain::LoadPlugins() {
  const QString list = PluginListFile(programFolder_);
  if (!QFileInfo::exists(list)) return;
  // Read whole before anything changes, so that a bad line leaves every
  // item starting the program its caption names.
  std::vector<TPlugin> plugins;
  ReadPluginList(list, QStringLiteral("Plugin"), plugins);
  const QList<QAction*> items = Run1->actions();
  for (qsizetype i = items.size() - 1; i >= 2; --i) {
    Run1->removeAction(items[i]);
    delete items[i];
  }
  PlgCaption.clear();
  PlgCommand.clear();
  for (const TPlugin& plugin : plugins) {
    PlgCaption << plugin.Caption;
    PlgCommand << plugin.Command;
    QAction* a = Run1->addAction(plugin.Caption);
    connect(a, &QAction::triggered, this, [this, a] { PluginClick(a); });
  }
}

void TfrmMain::PluginClick(QAction* item) {
  const qsizetype k = Run1->actions().indexOf(item) - 1;
  if (k < 1 || k > PlgCommand.size()) return;
  const QString command = PlgCommand[k - 1];
  if (!QFileInfo(command).isFile()) {
    errorBox(this, QStringLiteral("Program not found"));
    return;
  }
  // The shell's "open": a program is started without arguments in the
  // program's current folder, any other file is opened by the program the
  // desktop associates with it. No command interpreter sees the text.
  if (QFileInfo(command).isExecutable())
    QProcess::startDetached(command, {});
  else
    QDesktopServices::openUrl(QUrl::fromLocalFile(command));
}

}  // namespace vadogui
