#pragma once

// Everything a self-played game did, kept so that a failing game can be written as a
// scenario file: the set-up, every number drawn, every click and every pause.

#include <cstdint>
#include <string>
#include <vector>

#include "controls/Random.h"
#include "selfplay/Checks.h"

namespace selfplay {

// A string as the scenario format writes it: quoted, with its escapes.
std::string scenarioString(const std::string& text);

class GameLog {
 public:
  // A number drawn while an action runs; it is written before that action, where the
  // runner queues it.
  void drawn(controls::Draw purpose, int number);
  void click(const std::string& name) { act({Kind::Click, name, {}}); }
  void doubleClick(const std::string& name) { act({Kind::DoubleClick, name, {}}); }
  void select(const std::string& box, const std::string& item) { act({Kind::Select, box, item}); }
  void type(const std::string& edit, const std::string& text) { act({Kind::Type, edit, text}); }
  void advance(std::int64_t ms) { act({Kind::Advance, {}, std::to_string(ms)}); }
  // A box answered OK while an action runs, at once or by the game itself; like a number
  // drawn, it is queued before that action.
  void answered(bool byGame) {
    drawnDuringAction_.push_back({Kind::Answer, {}, byGame ? "OK by-game" : "OK"});
  }

  struct Scenario {
    std::string text;
    int firstExpectLine = 0;
  };
  // The game up to its last action, then the breaches as comments and their `expect`
  // lines. `header` lines become comments at the top.
  Scenario scenario(const std::vector<std::string>& header,
                    const std::vector<Breach>& breaches) const;
  // The same with a finding of its own: comment lines, then `expect` lines.
  Scenario scenario(const std::vector<std::string>& header,
                    const std::vector<std::string>& findings,
                    const std::vector<std::string>& expects) const;

 private:
  enum class Kind { Click, DoubleClick, Select, Type, Advance, Die, Draw, Answer };
  struct Event {
    Kind kind;
    std::string name;
    std::string text;
  };
  void act(Event e);

  std::vector<Event> events_;
  std::vector<Event> drawnDuringAction_;
};

}  // namespace selfplay
