#pragma once
// The main window: the menu that opens every editor and viewer, the model
// run and the user programs of the Run menu.
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QProcess;
class QResizeEvent;

namespace vadogui {

// The folder of the running program with its trailing separator: where the
// batch file, VADO.KEY, SUC.CEX, the user-program list and the help files
// lie.
QString ProgramFolder();

class TfrmMain : public QMainWindow {
  Q_OBJECT

 public:
  // arguments: the program's command line, the program's name first (as
  // QCoreApplication::arguments()). programFolder: empty for ProgramFolder().
  explicit TfrmMain(const QStringList& arguments = {}, const QString& programFolder = QString(),
                    QWidget* parent = nullptr);
  ~TfrmMain() override;

  const QString& programFolder() const { return programFolder_; }

  // Runs once, when the window is created: the command-line key file, the
  // "." decimal separator, the font, the splash panel, the user programs.
  void FormActivate(const QStringList& arguments);

  // Input
  void Key1Click();
  void Dailydata1Click();
  void Detailedrainfall1Click();
  void Apply1Click();
  void Schedule1Click();
  void CropCalendar1Click();
  void Detailedmodel1Click();
  void Grass1Click();
  void Simplemodel1Click();
  void Profile1Click();
  void Layer1Click();
  void basic1Click();
  void ExtendedClick();
  void Bottom2Click();
  void Solute1Click();
  void Heat1Click();
  // Run
  void Vado1Click();
  // Output
  void GraphsClick();
  void BalancesClick();
  void N3DVapviewer1Click();
  // Tools, Utilities, Exit, Help
  void Customeditor1Click();
  void CheckInputFiles1Click();
  void addRemovePlugins1Click();
  void Exit1Click();
  void About1Click();

  // Starts the batch file and waits for it without a time limit: true when
  // it was started, ended normally and its exit code is 0.
  bool ExecuteBatch();
  // The exit code of the batch process last started; -1 when there is none
  // to report (not started, crashed).
  int ProcessExitCode() const;

  // Rebuilds the user items of the Run menu from the user-program list; an
  // unreadable list throws CustomError and leaves the menu and the program
  // lists as they were.
  void LoadPlugins();
  // The click of the user item `item` of the Run menu.
  void PluginClick(QAction* item);

  // The user programs of the Run menu: the k-th user item (k = 1, 2, ...)
  // shows PlgCaption[k - 1] and starts PlgCommand[k - 1].
  QStringList PlgCaption;
  QStringList PlgCommand;

  // Components (objectNames as the members).
  QWidget* Panel1;
  QMenuBar* MainMenu1;
  QMenu* Run1;
  QAction* Vado1;
  QAction* N1;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildMenu();
  QWidget* buildSplashPanel();
  void centrePanel();
  void runModel();
  // ExecuteBatch and the result box: success needs the marker as well.
  void runBatch(const QString& marker);
  // Runs a menu command; an exception it lets out is shown in an error box
  // and the window stays usable.
  void guarded(const std::function<void()>& command);
  template <class Form>
  void showForm();

  QString programFolder_;
  std::unique_ptr<QProcess> ProcInfo;
};

}  // namespace vadogui
