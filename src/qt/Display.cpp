#include "qt/Display.h"

#include <algorithm>
#include <string_view>

namespace qtfront {

namespace {

// Qt reads "--option" as "-option".
std::string_view singleDash(std::string_view argument) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  return argument;
}

bool isOneOf(std::string_view option, std::initializer_list<std::string_view> options) {
  return std::find(options.begin(), options.end(), option) != options.end();
}

}  // namespace

std::vector<std::string> DisplayRequest::plugins() const {
  std::vector<std::string> names;
  std::string_view rest = platform;
  while (true) {
    const std::size_t end = rest.find(';');
    std::string name(rest.substr(0, std::min(end, rest.find(':'))));
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    names.push_back(std::move(name));
    if (end == std::string_view::npos) return names;
    rest.remove_prefix(end + 1);
  }
}

DisplayRequest readDisplayRequest(int argc, const char* const* argv,
                                  const Environment& environment) {
  auto variable = [&environment](const char* name) { return environment(name).value_or(""); };
  DisplayRequest request;
  // Qt puts Wayland first as soon as WAYLAND_DISPLAY is set at all, empty or not.
  const bool waylandSession =
      environment("WAYLAND_DISPLAY").has_value() || variable("XDG_SESSION_TYPE") == "wayland";
  request.platform = waylandSession ? "wayland;xcb" : "xcb";
  if (std::string named = variable("QT_QPA_PLATFORM"); !named.empty()) {
    request.platform = std::move(named);
  }
  request.pluginFolder = variable("QT_QPA_PLATFORM_PLUGIN_PATH");

  // QGuiApplication takes its own options out of the command line, each with the argument
  // after it, before the xcb plugin reads the display from what is left: an option's value
  // is never an option, even when it reads like one.
  std::vector<std::string_view> left;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = singleDash(argv[i]);
    if (!option.starts_with('-')) {
      left.emplace_back(argv[i]);
    } else if (option == "-platform") {
      if (++i < argc) request.platform = argv[i];
    } else if (option == "-platformpluginpath") {
      if (++i < argc) request.pluginFolder = argv[i];
    } else if (isOneOf(option,
                       {"-platformtheme", "-qwindowgeometry", "-qwindowtitle", "-qwindowicon"}) ||
               (request.platform.starts_with("xcb") &&
                isOneOf(option, {"-geometry", "-title", "-icon"}))) {
      ++i;
    } else {
      left.emplace_back(argv[i]);
    }
  }
  request.xDisplay = variable("DISPLAY");
  for (std::size_t i = 0; i + 1 < left.size(); ++i) {
    const std::string_view option = singleDash(left[i]);
    if (option == "-display") request.xDisplay = left[++i];
    if (option == "-name" || option == "-visual") ++i;
  }
  return request;
}

}  // namespace qtfront
