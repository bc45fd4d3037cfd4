#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qtfront {

// What a start asks of Qt, read from the command line and the environment as Qt reads
// them: the platform plugins it tries and the X display its xcb plugin connects to.
struct DisplayRequest {
  // As Qt takes it: "-platform", else QT_QPA_PLATFORM, else its own choice, "xcb", or
  // "wayland;xcb" when the session looks like Wayland's. Qt tries the plugins that ';'
  // separates in turn; a ':' begins a plugin's options.
  std::string platform;
  // "-display", else DISPLAY.
  std::string xDisplay;
  // The folder Qt looks into for platform plugins before its own: "-platformpluginpath",
  // else QT_QPA_PLATFORM_PLUGIN_PATH.
  std::string pluginFolder;

  // The plugins of `platform` in the order Qt tries them, in lower case and without
  // their options, as Qt matches them.
  std::vector<std::string> plugins() const;
};

// A variable of the environment, or nothing when it is not set.
using Environment = std::function<std::optional<std::string>(const char*)>;

// Reads the request from main()'s arguments, before Qt takes its options out of them.
DisplayRequest readDisplayRequest(int argc, const char* const* argv,
                                  const Environment& environment);

// Right before the QApplication is made: holds back what Qt writes to the error output
// until displayOpened(), and should Qt give the start up for want of a display, prints the
// one German line that says why and ends the program with status 1, where Qt would write
// its English and abort.
void guardDisplay(int argc, char** argv);

// Right after the QApplication is made: hands on what was written meanwhile, and should the
// X display go away later, ends the program with one German line and status 1.
void displayOpened();

}  // namespace qtfront
