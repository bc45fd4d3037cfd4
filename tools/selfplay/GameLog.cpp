/*
 * Collects the events of a game and writes them out as scenario text, one command per line. Drawn
 * numbers and answers wait in a buffer until the action that caused them is logged, so an action
 * must be logged after it has run. Both ways of asking for a scenario end in the same writer,
 * which leaves the log unchanged.
 */
#include "selfplay/GameLog.h"

namespace selfplay {

std::string scenarioString(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    // The text a"b becomes "a\"b"; a line break becomes a backslash and an n, which keeps the
    // command on one line.
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

void GameLog::drawn(controls::Draw purpose, int number) {
  drawnDuringAction_.push_back(
      {purpose == controls::Draw::Die ? Kind::Die : Kind::Draw, {}, std::to_string(number)});
}

void GameLog::act(Event e) {
  events_.insert(events_.end(), drawnDuringAction_.begin(), drawnDuringAction_.end());
  // Without this the next action would write the same numbers again.
  drawnDuringAction_.clear();
  events_.push_back(std::move(e));
}

GameLog::Scenario GameLog::scenario(const std::vector<std::string>& header,
                                    const std::vector<Breach>& breaches) const {
  std::vector<std::string> findings{"The last click breached what must hold after every click:"};
  std::vector<std::string> expects;
  for (const Breach& b : breaches) {
    findings.push_back("  " + std::string(describe(b.check)) + ": " + b.message);
    expects.insert(expects.end(), b.expects.begin(), b.expects.end());
  }
  return scenario(header, findings, expects);
}

GameLog::Scenario GameLog::scenario(const std::vector<std::string>& header,
                                    const std::vector<std::string>& findings,
                                    const std::vector<std::string>& expects) const {
  Scenario s;
  int line = 0;
  // Counts calls, so `line` is right only while `text` holds no line break.
  auto put = [&](const std::string& text) {
    s.text += text;
    s.text += '\n';
    ++line;
  };
  for (const std::string& h : header) put("# " + h);
  put("start");
  for (const Event& e : events_) {
    switch (e.kind) {
      case Kind::Click:
        put("click " + e.name);
        break;
      case Kind::DoubleClick:
        put("doubleclick " + e.name);
        break;
      case Kind::Select:
        put("select " + e.name + " " + scenarioString(e.text));
        break;
      case Kind::Type:
        put("type " + e.name + " " + scenarioString(e.text));
        break;
      case Kind::Advance:
        put("advance " + e.text);
        break;
      case Kind::Die:
        put("die " + e.text);
        break;
      case Kind::Draw:
        put("draw " + e.text);
        break;
      case Kind::Answer:
        put("answer " + e.text);
        break;
    }
  }
  for (const std::string& f : findings) put("# " + f);
  for (const std::string& e : expects) {
    put(e);
    // `put` has already counted this line: one header, "start", two events and one finding give 6.
    // It stays 0 without expects.
    if (s.firstExpectLine == 0) s.firstExpectLine = line;
  }
  return s;
}

}  // namespace selfplay
