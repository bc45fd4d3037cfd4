#include "qt/Display.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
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

namespace {

// The lines the players read, each one line of its own on the error output (docs/rules.md).
std::string noDisplayLine() {
  return "gelassenix: Keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt); bitte das "
         "Spiel in einer Desktop-Sitzung starten.\n";
}
std::string silentDisplayLine(const std::string& display) {
  return "gelassenix: Die grafische Anzeige „" + display +
         "“ antwortet nicht; bitte das Spiel in einer Desktop-Sitzung starten.\n";
}
std::string unknownPlatformLine(const std::string& platform) {
  return "gelassenix: Die Plattform „" + platform +
         "“ für die grafische Anzeige gibt es nicht; bitte das Spiel in einer "
         "Desktop-Sitzung starten.\n";
}
std::string failedPlatformLine(const std::string& platform) {
  return "gelassenix: Die Plattform „" + platform +
         "“ für die grafische Anzeige lässt sich nicht starten; bitte das Spiel in einer "
         "Desktop-Sitzung starten.\n";
}
// An X display that lets no client in, or none named to try.
std::string unreachableXLine(const std::string& display) {
  return display.empty() ? noDisplayLine() : silentDisplayLine(display);
}
std::string lostDisplayLine(const std::string& display) {
  return "gelassenix: Die Verbindung zur grafischen Anzeige „" + display +
         "“ ist abgebrochen; das Spiel ist beendet.\n";
}

// While one lives, what is written to the error output is kept aside: handed on by
// release(), dropped otherwise. It catches what goes round Qt's messages, libxcb's
// writes in particular. Where the system gives no room for it, nothing is kept.
class ErrorOutputHeld {
 public:
  ErrorOutputHeld()
      : saved_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)),
        store_(memfd_create("gelassenix-error-output", MFD_CLOEXEC)) {
    if (saved_ >= 0 && store_ >= 0 && dup2(store_, STDERR_FILENO) >= 0) return;
    if (saved_ >= 0) close(saved_);
    saved_ = -1;
  }
  ~ErrorOutputHeld() {
    restore();
    if (store_ >= 0) close(store_);
  }
  ErrorOutputHeld(const ErrorOutputHeld&) = delete;
  ErrorOutputHeld& operator=(const ErrorOutputHeld&) = delete;

  void release() {
    if (!restore()) return;
    char buffer[4096];
    off_t at = 0;
    for (ssize_t got; (got = pread(store_, buffer, sizeof buffer, at)) > 0; at += got) {
      for (ssize_t written = 0, n; written < got; written += n) {
        n = write(STDERR_FILENO, buffer + written, static_cast<std::size_t>(got - written));
        if (n <= 0) return;
      }
    }
  }

 private:
  // Puts the error output back; false when it was not held.
  bool restore() {
    if (saved_ < 0) return false;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    return true;
  }

  int saved_;
  int store_;
};

// Whether the X display lets a client in, asked as Qt's xcb plugin asks it; never for no
// display named (libxcb reads DISPLAY only for a null name). A server that turns a client
// away gives a reason, which libxcb writes straight to the error output, in English: asked
// only while the failed start's output is held, it goes where Qt's does.
bool xLetsIn(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool letIn = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return letIn;
}

// Whether a platform plugin Qt could load offers one of `plugins`: the folders Qt searches,
// read as Qt reads them, by each plugin's keys.
bool anyInstalled(const std::vector<std::string>& plugins, const std::string& pluginFolder) {
  auto offers = [&plugins](const QJsonObject& metaData) {
    const QJsonArray keys = metaData.value("MetaData").toObject().value("Keys").toArray();
    return std::any_of(keys.begin(), keys.end(), [&plugins](const QJsonValue& key) {
      return std::find(plugins.begin(), plugins.end(), key.toString().toLower().toStdString()) !=
             plugins.end();
    });
  };
  QStringList folders;
  if (!pluginFolder.empty()) folders << QString::fromStdString(pluginFolder);
  for (const QString& path : QCoreApplication::libraryPaths()) folders << path + "/platforms";
  for (const QString& folder : folders) {
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
      if (offers(QPluginLoader(file.absoluteFilePath()).metaData())) return true;
    }
  }
  return false;
}

// Why the start Qt gave up got no display, asked only then: at a failed start the time it
// takes does not count.
std::string failedStartLine(const DisplayRequest& request) {
  const std::vector<std::string> plugins = request.plugins();
  if (std::find(plugins.begin(), plugins.end(), "xcb") != plugins.end() &&
      !xLetsIn(request.xDisplay))
    return unreachableXLine(request.xDisplay);
  return anyInstalled(plugins, request.pluginFolder) ? failedPlatformLine(request.platform)
                                                     : unknownPlatformLine(request.platform);
}

struct Guard {
  DisplayRequest request;
  // What is written while Qt starts, Qt's messages and libxcb's note of a server that
  // turns the game away among it: a start that fails gets the German line alone.
  std::optional<ErrorOutputHeld> heldOutput;
  QtMessageHandler previous = nullptr;
  // Qt's own X connection while the application lives.
  std::atomic<xcb_connection_t*> watched{nullptr};
};

Guard& guard() {
  static Guard instance;
  return instance;
}

[[noreturn]] void endWith(const std::string& line) {
  guard().heldOutput.reset();
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  // Qt would abort after its message and leave a core file; the start simply failed. Qt is
  // in the middle of starting or of handling its lost display, so nothing of it is torn
  // down on the way out.
  std::_Exit(1);
}

// Qt ends a start it gives up with a fatal message and an abort.
void catchFailedStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  Guard& g = guard();
  if (type == QtFatalMsg) endWith(failedStartLine(g.request));
  g.previous(type, context, text);
}

// Qt notices a lost X display by a broken connection and says so in English before it
// ends with status 1; whatever it says then, the German line comes instead.
void watchDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  Guard& g = guard();
  if (xcb_connection_t* connection = g.watched.load();
      connection != nullptr && xcb_connection_has_error(connection) != 0)
    endWith(lostDisplayLine(g.request.xDisplay));
  g.previous(type, context, text);
}

}  // namespace

void guardDisplay(int argc, char** argv) {
  Guard& g = guard();
  g.request = readDisplayRequest(argc, argv, [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
  });
  g.heldOutput.emplace();
  g.previous = qInstallMessageHandler(catchFailedStart);
}

void displayOpened() {
  Guard& g = guard();
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
    g.watched = x11->connection();
  // Qt closes its connection when the application goes; the watch ends first.
  qAddPostRoutine([] { guard().watched = nullptr; });
  qInstallMessageHandler(watchDisplay);
  g.heldOutput->release();
  g.heldOutput.reset();
}

}  // namespace qtfront
