#pragma once
// The user-program list VadoGui.plg beside the program: one line per
// program, the menu caption and the command as two quoted fields.
#include <QString>
#include <vector>

namespace vadogui {

struct TPlugin {
  QString Caption;
  QString Command;
};

// The most programs the Run menu holds.
constexpr int MaxPlugins = 10;

// program folder + "VadoGui.plg"
QString PluginListFile(const QString& programFolder);

// Reads the list into plugins (emptied first), both fields trimmed; blank
// and comment lines are skipped and lines beyond the tenth program ignored.
// A line without exactly two quoted fields throws CustomError
// "ExtDat\<name> not enough items"; plugins then holds the programs read
// before it.
void ReadPluginList(const QString& fileName, const QString& name, std::vector<TPlugin>& plugins);

// The line of one program: a quote, the caption right-aligned in at least
// 10 characters, two quotes, the command right-aligned in at least 50
// characters, a quote. Stored in the system's encoding.
QString PluginLine(const TPlugin& plugin);

// True when the text can stand in a field of the list: a quote would end
// the field and a "!" the line for the reader.
bool FitsPluginField(const QString& text);

}  // namespace vadogui
