#include "shell/pluginlist.h"

#include <QStringList>

#include "shell/editorform.h"
#include "shell/vadutil.h"

namespace vadogui {

QString PluginListFile(const QString& programFolder) { return programFolder + QStringLiteral("VadoGui.plg"); }

void ReadPluginList(const QString& fileName, const QString& name, std::vector<TPlugin>& plugins) {
  plugins.clear();
  TextFile f(fileName);
  while (!f.eof() && static_cast<int>(plugins.size()) < MaxPlugins) {
    const QString line = f.readLine();
    bool blank, comment, note;
    AnaLin(line, blank, comment, note);
    if (blank || comment) continue;
    int count = 0;
    QStringList items;
    ExtDat(name, 2, line, count, items, 2);
    // The reader hands over the line's bytes one to a character; the list
    // holds its names in the system's encoding, as the file names are.
    plugins.push_back({QString::fromLocal8Bit(items[0].toLatin1()).trimmed(),
                       QString::fromLocal8Bit(items[1].toLatin1()).trimmed()});
  }
}

QString PluginLine(const TPlugin& plugin) {
  return QLatin1Char('\'') + padLeft(plugin.Caption, 10) + QStringLiteral("''") + padLeft(plugin.Command, 50) +
         QLatin1Char('\'');
}

bool FitsPluginField(const QString& text) {
  return !text.contains(QLatin1Char('\'')) && !text.contains(QLatin1Char('!'));
}

}  // namespace vadogui
