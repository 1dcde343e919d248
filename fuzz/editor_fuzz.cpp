// An input editor of the windowed program loading a file through the
// keyword-file toolkit: the editor (EDITOR, declared in EDITOR_HEADER) is made
// once; each input is a file of the editor's kind that it loads as the user's
// Load does. The input's last four bytes give the answers to the interactive
// readers' "Continue?" questions. The key file editor's target reads the key
// file summary of the viewers too.
#include EDITOR_HEADER

#include "guirun.h"
#include "shell/keyobject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  guirun::dialogs().answers = in.ConsumeIntegral<std::uint32_t>();
  const std::string name = std::string("FUZZ.") + EDITOR_EXTENSION;
  guirun::writeFile(name, in.ConsumeRemainingBytesAsString());
  static vadogui::EDITOR editor;
  guirun::run([&] {
    editor.loadFile(guirun::file(name));
    if (std::string(EDITOR_EXTENSION) == "KEY") {
      try {
        vadogui::TKeyObject key(guirun::file(name));
      } catch (const std::exception&) {
        // the summary refuses the file: the viewers show its message
      }
    }
  });
  return 0;
}
