#pragma once
// The three-run profile viewer's fixture: the model's own profiles of
// data/rich (20 compartments of 10 cm down to -200 cm, a profile every
// 10 days from 10 January 2001) behind one, two or three key files.
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <string>

#include "common/tempdir.h"
#include "viewers/formwatertypes.h"

namespace vadogui::test {

inline const std::string RichFolder = VADO_SOURCE_DIR "/tests/viewers/data/rich/";

// The fixture's key file with its data folder, and SWVAP as given.
inline QString RichKeyFile(const TempDir& dir, const std::string& name, int swvap = 1) {
  QFile in(QString::fromStdString(RichFolder + "VADO.KEY"));
  in.open(QIODevice::ReadOnly);
  QByteArray text = in.readAll();
  text.replace("PATH    = ''", QByteArray("PATH    = '") + RichFolder.c_str() + "'");
  text.replace("SWVAP   = 1", "SWVAP   = " + QByteArray::number(swvap));
  dir.write(name, text.toStdString());
  return QString::fromStdString(dir.file(name));
}

inline void SetPeriod(TfrmWaterTypes& w, QDate start, QDate end) {
  w.BeginDaySpinEdit->setValue(start.day());
  w.BeginMonthSpinEdit->setValue(start.month());
  w.BeginYearSpinEdit->setValue(start.year());
  w.EndDaySpinEdit->setValue(end.day());
  w.EndMonthSpinEdit->setValue(end.month());
  w.EndYearSpinEdit->setValue(end.year());
}

// A viewer with run 1 (and more) loaded from the fixture over 2001.
inline void LoadRuns(TfrmWaterTypes& w, const TempDir& dir, int runs) {
  const QString key = RichKeyFile(dir, "RICH.KEY");
  for (int n = 1; n <= runs; ++n) {
    w.Runs[std::size_t(n)].KeyFileNameEdit->setText(key);
    if (n == 1) w.KeyFile1LoadBtnClick();
    if (n == 2) w.KeyFile2LoadBtnClick();
    if (n == 3) w.KeyFile3LoadBtnClick();
  }
  SetPeriod(w, QDate(2001, 1, 1), QDate(2001, 12, 31));
  w.LoadVapBtnClick();
}

}  // namespace vadogui::test
