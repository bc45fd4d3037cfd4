// What a start asks of Qt, read as Qt 6.4 reads it: each row is what Qt was seen to try
// (its platform plugins in turn, its X display) for that command line and environment.
// When Qt gives the start up, the German line is chosen and worded from this: whether X
// was among the plugins tried, and so a display that does not answer, and which display
// or platform it names. A row read otherwise than Qt reads it names the wrong one.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "qt/Display.h"

namespace {

struct Request {
  const char* what;
  std::vector<const char*> arguments;
  std::map<std::string, std::string> environment;
  // What Qt reads from it.
  std::string platform;
  std::string xDisplay;
  std::string pluginFolder;
};

std::ostream& operator<<(std::ostream& out, const Request& r) {
  return out << r.what;
}

qtfront::DisplayRequest read(const std::vector<const char*>& arguments,
                             const std::map<std::string, std::string>& environment) {
  std::vector<const char*> argv{"gelassenix"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return qtfront::readDisplayRequest(
      static_cast<int>(argv.size()), argv.data(),
      [&environment](const char* name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
      });
}

class ReadAsQtReadsIt : public testing::TestWithParam<Request> {};

TEST_P(ReadAsQtReadsIt, PlatformDisplayAndPluginFolder) {
  const Request& r = GetParam();
  const qtfront::DisplayRequest request = read(r.arguments, r.environment);
  EXPECT_EQ(request.platform, r.platform);
  EXPECT_EQ(request.xDisplay, r.xDisplay);
  EXPECT_EQ(request.pluginFolder, r.pluginFolder);
}

const std::map<std::string, std::string> x0{{"DISPLAY", ":0"}};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Requests, ReadAsQtReadsIt, testing::Values(
    // Qt's own choice: X, with Wayland first when the session looks like Wayland's.
    Request{"nothing set", {}, {}, "xcb", "", ""},
    Request{"DISPLAY", {}, x0, "xcb", ":0", ""},
    Request{"WAYLAND_DISPLAY", {}, {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}},
            "wayland;xcb", ":0", ""},
    Request{"WAYLAND_DISPLAY set empty", {}, {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", ""}},
            "wayland;xcb", ":0", ""},
    Request{"a Wayland session", {}, {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "wayland"}},
            "wayland;xcb", ":0", ""},
    Request{"an X session", {}, {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}},
            "xcb", ":0", ""},
    // The environment names the platform, the command line names it over that; the last
    // -platform counts, and one without a value none.
    Request{"QT_QPA_PLATFORM", {}, {{"QT_QPA_PLATFORM", "offscreen"}, {"WAYLAND_DISPLAY", "w"}},
            "offscreen", "", ""},
    Request{"QT_QPA_PLATFORM empty", {}, {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", ""}},
            "xcb", ":0", ""},
    Request{"-platform over QT_QPA_PLATFORM", {"-platform", "offscreen"},
            {{"QT_QPA_PLATFORM", "nosuch"}}, "offscreen", "", ""},
    Request{"--platform", {"--platform", "offscreen"}, {}, "offscreen", "", ""},
    Request{"the last -platform", {"-platform", "nosuch", "-platform", "minimal"}, {},
            "minimal", "", ""},
    Request{"-platform without a value", {"-platform"}, x0, "xcb", ":0", ""},
    // The options QGuiApplication reads take the next argument whatever it is.
    Request{"-platformtheme's value", {"-platformtheme", "-platform", "nosuch"}, x0,
            "xcb", ":0", ""},
    Request{"-qwindowgeometry's value", {"-qwindowgeometry", "-platform", "nosuch"}, x0,
            "xcb", ":0", ""},
    Request{"-qwindowtitle's value", {"-qwindowtitle", "-platform", "nosuch"}, x0,
            "xcb", ":0", ""},
    Request{"--qwindowtitle's value", {"--qwindowtitle", "-platform", "nosuch"}, x0,
            "xcb", ":0", ""},
    Request{"-qwindowicon's value", {"-qwindowicon", "-platform", "nosuch"}, x0,
            "xcb", ":0", ""},
    Request{"-platformpluginpath", {"-platformpluginpath", "/p", "-platform", "nosuch"}, {},
            "nosuch", "", "/p"},
    Request{"-platformpluginpath's value", {"-platformpluginpath", "-platform", "nosuch"}, x0,
            "xcb", ":0", "-platform"},
    Request{"QT_QPA_PLATFORM_PLUGIN_PATH", {}, {{"QT_QPA_PLATFORM_PLUGIN_PATH", "/e"}},
            "xcb", "", "/e"},
    Request{"-platformpluginpath over the environment", {"-platformpluginpath", "/a"},
            {{"QT_QPA_PLATFORM_PLUGIN_PATH", "/e"}}, "xcb", "", "/a"},
    // X's own -geometry, -title and -icon only while the platform so far is xcb's.
    Request{"-geometry's value under xcb", {"-geometry", "-platform", "nosuch"}, x0,
            "xcb", ":0", ""},
    Request{"-title's value under xcb", {"-title", "-platform", "nosuch"}, x0,
            "xcb", ":0", ""},
    Request{"-icon's value under xcb", {"-icon", "-platform", "nosuch"}, x0,
            "xcb", ":0", ""},
    Request{"-title under xcb with options", {"-title", "-platform", "nosuch"},
            {{"QT_QPA_PLATFORM", "xcb:x=1"}}, "xcb:x=1", "", ""},
    Request{"-title under another platform", {"-title", "-platform", "nosuch"},
            {{"QT_QPA_PLATFORM", "offscreen"}}, "nosuch", "", ""},
    Request{"-title under XCB in capitals", {"-title", "-platform", "nosuch"},
            {{"QT_QPA_PLATFORM", "XCB"}}, "nosuch", "", ""},
    Request{"-title under Wayland first", {"-title", "-platform", "nosuch"},
            {{"WAYLAND_DISPLAY", "w"}}, "nosuch", "", ""},
    Request{"-title after -platform nosuch", {"-platform", "nosuch", "-title", "-platform", "xcb"},
            {}, "xcb", "", ""},
    // The display: -display over DISPLAY, the last one, from what QGuiApplication left;
    // xcb's own -name and -visual take a value too.
    Request{"-display", {"-display", ":5"}, x0, "xcb", ":5", ""},
    Request{"--display", {"--display", ":5"}, {}, "xcb", ":5", ""},
    Request{"the last -display", {"-display", ":5", "-display", ":6"}, x0, "xcb", ":6", ""},
    Request{"-display without a value", {"-display"}, x0, "xcb", ":0", ""},
    Request{"-display's value", {"-display", "-display", ":5"}, x0, "xcb", "-display", ""},
    Request{"-name's value", {"-name", "-display", ":5"}, x0, "xcb", ":0", ""},
    Request{"--name's value", {"--name", "-display", ":5"}, x0, "xcb", ":0", ""},
    Request{"-visual's value", {"-visual", "-display", ":5"}, x0, "xcb", ":0", ""},
    Request{"-display taken by -qwindowtitle", {"-qwindowtitle", "-display", ":5"}, x0,
            "xcb", ":0", ""},
    Request{"-display after -style", {"-style", "-display", ":5"}, x0, "xcb", ":5", ""},
    Request{"-display after -sync", {"-sync", "-display", ":5"}, x0, "xcb", ":5", ""},
    Request{"stray arguments", {"wert", "--gibt-es-nicht", "wert", "-platform=offscreen"}, x0,
            "xcb", ":0", ""}),
    [](const testing::TestParamInfo<Request>& row) {
      std::string name = row.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });
// clang-format on

TEST(DisplayRequest, PluginsInTheOrderQtTriesThemWithoutOptions) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"xcb", {"xcb"}},
      {"XCB", {"xcb"}},
      {"xcb:foo=1", {"xcb"}},
      {"nosuch;Wayland:scale=2;xcb", {"nosuch", "wayland", "xcb"}},
      {"offscreen;xcb:a=1:b=2", {"offscreen", "xcb"}},
  };
  for (const auto& [platform, plugins] : cases) {
    qtfront::DisplayRequest request;
    request.platform = platform;
    EXPECT_EQ(request.plugins(), plugins) << platform;
  }
}

}  // namespace
