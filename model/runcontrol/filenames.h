#pragma once
#include <string>
#include <string_view>

namespace vado {

// Left- or right-justify a text within its own length (in place).
void SHIFTL(std::string& text);
void SHIFTR(std::string& text);

// A text cut or padded with blanks to `length` characters (a fixed-length name).
std::string fixedText(std::string_view text, std::size_t length);

// The text without leading and trailing blanks.
std::string trimmed(std::string_view text);

// The full name of a data file: the folder text directly followed by the base
// name and the extension (".SOL"), blanks around each part removed; a blank
// folder names the current folder. A backslash in the folder reads as "/".
std::string fullFileName(std::string_view path, std::string_view base, std::string_view ext);

// The short name used in messages: base name and extension, left-justified in
// 12 characters ("VADO.KEY    ").
std::string shortFileName(std::string_view base, std::string_view ext);

// The file on disk that holds `name`: the name itself when it exists, else the
// first file of the same folder whose name matches it without regard to case
// (data sets come from a platform whose file names ignore case); empty when
// there is none.
std::string findFile(const std::string& name);

}  // namespace vado
