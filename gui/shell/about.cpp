/*
 * Builds a fixed-size box with two levels of tabs and refreshes its file-based pages whenever it
 * gains the focus of the desktop. The constructor makes every widget and fills the two rich-text
 * views with a default sentence, without touching the files. When the window becomes active,
 * changeEvent calls FormActivate, which returns to the first outer tab and has load show each file
 * that exists. The views are therefore usable before any file is read, and a file changed
 * meanwhile appears at the next activation.
 */
#include "shell/about.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include "shell/formmain.h"
#include "shell/pictures.h"
#include "shell/rtftext.h"

namespace vadogui {
namespace {

// The page is returned without a parent, so the caller must put it in a layout or tab widget,
// which then owns it. The image and the text belong to the page through its layout. Text that
// starts with a tag such as <p> is shown as rich text, because a QLabel detects the format itself.
QWidget* pictureWithText(int picture, const QString& name, const QString& text) {
  auto* page = new QWidget;
  page->setObjectName(name);
  auto* layout = new QHBoxLayout(page);
  auto* image = new QLabel;
  image->setPixmap(VadoPicture(picture));
  image->setAlignment(Qt::AlignTop);
  layout->addWidget(image);
  auto* description = new QLabel(text);
  description->setWordWrap(true);
  description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // The stretch of 1 gives the text all the spare width, while the picture keeps the width it asks
  // for.
  layout->addWidget(description, 1);
  return page;
}

QTextBrowser* richTextView(const char* name, const QString& defaultText) {
  auto* view = new QTextBrowser;
  view->setObjectName(QLatin1String(name));
  view->setPlainText(defaultText);
  return view;
}

// When the file is missing, or the name is that of a folder, the view keeps what it shows: the
// default sentence, or the text of an earlier load.
void load(QTextBrowser* view, const QString& fileName) {
  if (QFileInfo(fileName).isFile()) ShowRichTextFile(fileName, view);
}

}  // namespace

TAboutF1::TAboutF1(QWidget* parent, const QString& programFolder)
    : QDialog(parent), programFolder_(programFolder.isEmpty() ? ProgramFolder() : programFolder) {
  setObjectName(QStringLiteral("AboutF1"));
  setWindowTitle(QStringLiteral("About Vado graphical user interface"));
  setFixedSize(593, 424);
  // Only the family is changed on a copy of the current font, so the size and weight the dialog
  // already had are kept.
  QFont arial = font();
  arial.setFamily(QStringLiteral("Arial"));
  setFont(arial);

  PageControl1 = new QTabWidget;
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  QWidget* gui = pictureWithText(
      1, QStringLiteral("VadoGuiPage"),
      QStringLiteral("<p><b>VadoGui</b> is the windowed program of the simulation model Vado.</p>"
                     "<p>It has an editor for every kind of input file of the model: the key file, the "
                     "soil profile and its hydraulic functions, the bottom boundary, solute, heat and "
                     "drainage files, the weather and rainfall files, the crop calendar and crop data, "
                     "and the irrigation files. It checks that the input files of a run exist, runs the "
                     "model, starts programs of your own from its Run menu, and shows the model's output "
                     "as graphs, depth profiles and balances.</p>"));
  auto* contributors = new QLabel(QStringLiteral("Contributors: the developers of the Vado model and of its "
                                                 "graphical user interface, with the hydrologists and "
                                                 "agronomists who tested them."));
  contributors->setObjectName(QStringLiteral("ContributorsPanel"));
  contributors->setWordWrap(true);
  contributors->setFrameShape(QFrame::Panel);
  contributors->setFrameShadow(QFrame::Sunken);
  contributors->setMargin(6);
  auto* guiPage = new QWidget;
  auto* guiLayout = new QVBoxLayout(guiPage);
  guiLayout->addWidget(gui, 1);
  guiLayout->addWidget(contributors);
  PageControl1->addTab(guiPage, QStringLiteral("VadoGui"));

  // The model's own pages form a second tab widget that is itself a page of the first.
  // FormActivate resets only the outer one, so the inner one stays on the tab last chosen.
  PageControl2 = new QTabWidget;
  PageControl2->setObjectName(QStringLiteral("PageControl2"));
  PageControl2->addTab(
      pictureWithText(2, QStringLiteral("WelcomePage"),
                      QStringLiteral("<p><b>Vado 2.07</b> simulates, day by day, the vertical flow of water, "
                                     "the transport of one solute and of heat in a soil column, and the "
                                     "growth of a crop on it, together with the exchange of water with the "
                                     "atmosphere, with drains and ditches, and with a controlled surface "
                                     "water system.</p><p>It writes the water and solute balances, the "
                                     "profiles of soil moisture, pressure head, temperature and "
                                     "concentration, and the growth of the crop.</p>")),
      QStringLiteral("Welcome"));
  RichEditHist = richTextView("RichEditHist", QStringLiteral("The history of Vado is in MAINHIST.RTF "
                                                             "beside the program."));
  RichEditVersion = richTextView("RichEditVersion", QStringLiteral("The notes of this version are in "
                                                                   "MAINVRSN.RTF beside the program."));
  PageControl2->addTab(RichEditHist, QStringLiteral("History of Vado"));
  PageControl2->addTab(RichEditVersion, QStringLiteral("This version of Vado"));
  PageControl1->addTab(PageControl2, QStringLiteral("Vado 2.07"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
}

void TAboutF1::FormActivate() {
  PageControl1->setCurrentIndex(0);
  // The folder and the name are joined as they stand, so programFolder_ has to end in a separator.
  load(RichEditHist, programFolder_ + QStringLiteral("MAINHIST.RTF"));
  load(RichEditVersion, programFolder_ + QStringLiteral("MAINVRSN.RTF"));
}

void TAboutF1::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Qt sends ActivationChange on losing activation as well as on gaining it, hence the second
  // test. The type is tested first because setFont in the constructor also leads here, at a time
  // when the tab widgets and views do not exist yet.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

}  // namespace vadogui
