#pragma once

// The monkey's stream: one seeded run of what a person might do at the game's real window,
// game after game, with the checks after every event that leaves no box open. The same
// seed and number of events give the same run: every chance, the dice and the starter
// draws included, comes from one generator, time is the virtual clock's, and the moments
// Qt measures on the wall clock have always run out when the next event comes.
//
// A file per job: Stream.cpp runs the games and the boxes, settles Qt after each event and
// checks; Choices.cpp picks what the person does next, wherever they are.

#include <QPoint>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "monkey/Hands.h"
#include "scenario/Harness.h"
#include "scenario/Runner.h"
#include "selfplay/Checks.h"

class QMenu;
class QMessageBox;
class QWidget;

namespace scenario {
class WindowSurface;
}

namespace monkey {

struct Options {
  std::uint64_t seed = 1;
  // The number of events; 0 for as many as `seconds` of wall-clock time allow.
  long events = 0;
  double seconds = 0;
  // Before each event: its number, counted from 1 over all games, and what it does.
  std::function<void(long, const std::string&)> onEvent;
  // After each event that leaves no box open, before the checks: for a test that plants
  // a fault in what the checks read.
  std::function<void(long, shell::MainForm&)> beforeChecks;
};

struct Outcome {
  long events = 0;
  long games = 0;
  long gamesPlayed = 0;  // that came past the starter draw
  long gamesWon = 0;
  long eventsInPlay = 0;  // after a starter draw
  // What went wrong, at the event `events`; nothing when nothing did.
  std::optional<std::string> failure;
};

// How many events with no change to the game the person makes before trying every
// button, radio button and menu entry shown, one by one, to see whether anything still
// changes it.
inline constexpr int quietEventsBeforeProbe = 40;
// How many events a person makes in one box before trying each of its buttons, one of
// which must close it.
inline constexpr int boxEventsBeforeProbe = 150;

class Stream {
 public:
  Stream(const Options& options, scenario::SurfaceFactory surfaces);
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  // Plays until the events are spent or something fails; the last game's window is gone
  // when it returns.
  Outcome run();

 private:
  struct Event {
    std::string what;
    std::function<void()> act;
  };

  // Stream.cpp
  bool spent() const;
  void fail(const std::string& message);
  void newGame();
  void topEvent();
  // The person in a box: acts there until the box has closed.
  void inBox(QMessageBox& box);
  void perform(Event event);
  // Lets Qt deliver what the event posted, as its event loop would before the next one.
  void settle();
  void checkAfter();
  // Notes which controls have just come into view.
  void noteShown();
  // The state of the game a person sees: every control, the record, the boxes shown, the
  // menu's ticks.
  std::size_t digest() const;
  // Starts a probe once nothing has changed for long enough, ends it at the first change,
  // and fails once it has clicked everything in vain.
  void watchForStuck();
  // Whether the probe has something left to click; the next click of it.
  bool probeLeft();
  std::optional<Event> probeEvent();

  // Choices.cpp
  Event pickTop();
  Event pickInBox(QMessageBox& box);
  Event pickInPopup(QWidget& popup);
  Event pickMinimised();
  Event clickControl();
  Event clickAnywhere(QWidget& window, const std::string& where);
  Event clickMenu(bool entry);
  Event pressKey(const std::vector<Key>& keys);
  Event typeText();
  Event fillClipboard();
  Event pasteByKeys();
  Event changeWindow();
  Event wait(int longestMs);
  // A click into a text (a name box, the die number, the help panel) by `button`.
  Event clickText(Qt::MouseButton button);
  // Clicks the control's centre with the left button, as the probe does.
  Event clickCentre(const controls::Control& control);
  Event clickEntry(const controls::MenuItem& title, const controls::MenuItem& entry);

  // Where the keys go now: an open pop-up, else the box on top, else the game's window
  // and its focus; nowhere while the window is minimised.
  QWidget* keyTarget();
  Hands::Target keysGo();
  QWidget& window() const;
  bool minimised() const;
  // The control that owns the widget at `at` in the window, for the event's words.
  std::string describeAt(QWidget& window, QPoint at) const;
  // A random point inside a control as the window shows it, in the window's coordinates.
  QPoint pointIn(const controls::Control& control);
  Qt::MouseButton anyButton();
  QString someText(int longest);

  int uniform(int low, int high);
  bool chance(double p);
  template <class T>
  const T& oneOf(const std::vector<T>& from) {
    return from[static_cast<std::size_t>(uniform(0, static_cast<int>(from.size()) - 1))];
  }
  // Picks one of the weighted choices.
  Event weighted(const std::vector<std::pair<int, std::function<Event()>>>& choices);

  Options options_;
  scenario::SurfaceFactory surfaces_;
  std::mt19937_64 rng_;
  Hands hands_;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point lastInput_;
  std::unique_ptr<scenario::Harness> game_;
  scenario::WindowSurface* surface_ = nullptr;
  std::optional<selfplay::Checker> checker_;
  // The boxes open now, each with the person acting in it; the one on top last.
  std::vector<QMessageBox*> boxes_;
  long events_ = 0;
  Outcome outcome_;
  bool played_ = false;  // the game in play came past the starter draw
  // The person at this game plays on rather than looking round the program.
  bool calm_ = false;
  // By control, in the form's order: since which event it is shown (counted from 1), or 0
  // while it is hidden. A person most often goes for what the game has just shown.
  std::vector<long> shownSince_;

  // Nothing stuck: the digest after the last event, how many events it has stayed so,
  // and a probe under way: what it still has to click, and the digest it started from.
  std::size_t lastDigest_ = 0;
  std::size_t seen_ = 0;  // the digest at the last check
  int quiet_ = 0;
  struct Probe {
    std::size_t from = 0;
    std::vector<std::string> controls;
    std::vector<std::pair<const controls::MenuItem*, const controls::MenuItem*>> entries;
    std::size_t next = 0;
    std::vector<std::string> tried;
  };
  std::optional<Probe> probe_;
};

// The first button a box offers, which the queue's answer names for a box the person
// answers as they please.
controls::Answer firstOffered(controls::Buttons buttons);

}  // namespace monkey
