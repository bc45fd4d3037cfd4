/*
 * Runs a scenario file: the text is read whole, parsed into lines, and the lines are carried out
 * in order on one Harness. A line's first word picks an entry from a table of verbs, whose action
 * queues input, acts on the game or checks its state. After each command the window is compared
 * with the controls, and at the end of the file the queues must be empty. A failure throws Abort,
 * which runFile() pairs with the number of the line being run. Answers and numbers must be queued
 * before the line that makes the game use them, because boxes are answered while that line still
 * runs.
 */
#include "scenario/Runner.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/Widgets.h"
#include "scenario/Harness.h"
#include "scenario/Script.h"

namespace scenario {

namespace {

namespace fs = std::filesystem;

// A failed check or a command that cannot be carried out ends the file, as a step the
// harness refuses does.
[[noreturn]] void fail(std::string message) {
  throw Abort{std::move(message)};
}

// The whole word has to be the number: "12x" would yield 12, but parsing ends before the x and the
// word is refused. A value too large for the type is refused through the error code.
long long number(const std::string& word, const char* what) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) {
    fail(std::string("expected ") + what + ", found " + inQuotes(word));
  }
  return value;
}

controls::Color parseColour(const std::string& word) {
  if (const auto colour = colourByName(word)) return *colour;
  fail("unknown colour " + inQuotes(word));
}

controls::Answer parseAnswer(const std::string& word) {
  // Comparing with answerName() keeps reading and printing to one spelling. An answer missing from
  // this list cannot be written in a script.
  for (auto a : {controls::Answer::Ok, controls::Answer::Cancel, controls::Answer::Retry,
                 controls::Answer::Yes, controls::Answer::No}) {
    if (answerName(a) == word) return a;
  }
  fail("unknown button " + inQuotes(word));
}

// clipboard cleared | empty | image | files PATH... | text "TEXT" [times N]. A text repeated
// stands for a long paste no file should have to hold; ten megabytes is well beyond any.
ClipboardData parseClipboard(const Line& line) {
  const char* usage = "clipboard cleared | empty | image | files PATH... | text \"TEXT\" [times N]";
  constexpr long long mostBytes = 10'000'000;
  const auto& w = line.words;
  ClipboardData data;
  // The word count is tested first in each branch, so w[1] is read only where it exists.
  if (w.size() == 2 && w[1] == "cleared") {
    data.kind = ClipboardData::Kind::Cleared;
  } else if (w.size() == 2 && w[1] == "empty") {
    data.kind = ClipboardData::Kind::Nothing;
  } else if (w.size() == 2 && w[1] == "image") {
    data.kind = ClipboardData::Kind::Image;
  } else if (w.size() >= 3 && w[1] == "files") {
    data.kind = ClipboardData::Kind::Files;
    // Each word after `files` is taken as a path as written, without checking that it exists.
    data.files.assign(w.begin() + 2, w.end());
  } else if ((w.size() == 3 || (w.size() == 5 && w[3] == "times")) && w[1] == "text") {
    const long long times = w.size() == 5 ? number(w[4], "a count") : 1;
    const auto bytes = static_cast<long long>(w[2].size());
    if (times < 1 || times * bytes > mostBytes) {
      fail("clipboard text \"TEXT\" times N: N from 1, at most 10 MB in all");
    }
    data.kind = ClipboardData::Kind::Text;
    // Reserving the full size once spares the appends below from moving the text as it grows.
    data.text.reserve(static_cast<std::size_t>(times * bytes));
    for (long long n = 0; n < times; ++n) data.text += w[2];
  } else {
    fail(usage);
  }
  return data;
}

PasteRoute parseRoute(const std::string& word) {
  // The failure message below lists these names again, so a new route has to be added in both
  // places.
  constexpr std::pair<std::string_view, PasteRoute> routes[] = {
      {"ctrl+v", PasteRoute::CtrlV},
      {"shift+insert", PasteRoute::ShiftInsert},
      {"menu", PasteRoute::Menu},
      {"greyed-menu", PasteRoute::GreyedMenu},
  };
  for (const auto& [name, route] : routes) {
    if (word == name) return route;
  }
  fail("paste-by NAME ROUTE: ROUTE is ctrl+v, shift+insert, menu or greyed-menu, not " +
       inQuotes(word));
}

// How deep included files may include others: enough for a fixture built on a fixture,
// and a bound on a chain of includes that never ends.
constexpr std::size_t maxIncludeDepth = 4;

// One run of a scenario file with the files it includes. They all work on the same harness, so an
// included file shares the form, the clock and the queues with the file that includes it; only the
// folder and the stack of files change on the way in and out.
class FileRun {
 public:
  // The paths are made absolute here, before a `cwd` line can change what a relative path means.
  // Starting the stack with the file itself lets include() notice a file that includes itself.
  FileRun(const fs::path& file, std::unique_ptr<Surface> surface)
      : folder_(fs::absolute(file).parent_path()),
        files_{fs::weakly_canonical(fs::absolute(file))},
        game_(std::move(surface)) {}

  // Runs the lines in order. currentLine belongs to the caller and is set before each step, so
  // when an Abort leaves this method the caller still knows which line failed. Each line must hold
  // at least one word.
  void execute(const std::vector<Line>& lines, int& currentLine) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Line& line = lines[i];
      currentLine = line.number;
      if (line.words[0] == "repeat") {
        need(line, 2);
        const long long times = number(line.words[1], "a repeat count");
        std::size_t end = i + 1;
        // The end is looked for before any line of the block runs, so a block left open fails
        // without having touched the game.
        while (end < lines.size() && lines[end].words[0] != "end") {
          if (lines[end].words[0] == "repeat") {
            // Points the failure at the inner repeat instead of the outer one.
            currentLine = lines[end].number;
            fail("repeat blocks do not nest");
          }
          ++end;
        }
        if (end == lines.size()) fail("repeat without end");
        // A count of zero or below skips the block, but it still needs its end.
        for (long long n = 0; n < times; ++n) {
          for (std::size_t j = i + 1; j < end; ++j) {
            currentLine = lines[j].number;
            // An include in the block may bring a repeat of its own, since its lines go through a
            // separate execute().
            command(lines[j]);
          }
        }
        // Leaves i on the end line, and the loop's own step moves past it. An end met in the outer
        // loop therefore has no repeat.
        i = end;
        continue;
      }
      if (line.words[0] == "end") fail("end without repeat");
      command(line);
    }
  }

  // Anything left in a queue means the game rolled, drew or asked less often than the script
  // supposed, which no earlier line would have shown.
  void finish() {
    game_.verifyPainted();
    if (!game_.random.dice.empty()) fail("die queue not empty at the end of the file");
    if (!game_.random.draws.empty()) fail("draw queue not empty at the end of the file");
    if (!game_.dialogs.answers.empty()) fail("answer queue not empty at the end of the file");
  }

 private:
  // The count includes the verb, so need(line, 2) asks for one argument; the message takes the
  // verb off again.
  static void need(const Line& line, std::size_t count) {
    if (line.words.size() != count) {
      fail(line.words[0] + ": expected " + std::to_string(count - 1) + " argument(s), found " +
           std::to_string(line.words.size() - 1));
    }
  }

  // answer BUTTON [after MS], answer BUTTON by-game [after MS] with the title bar's
  // `minimise` and `restore` under the box, each with its own [after MS], or answer BUTTON
  // followed by presses, each `key KEY` or `close` with its own [after MS], counted from
  // the box's appearance.
  QueuedAnswer parseAnswerLine(const Line& line) {
    const char* usage =
        "answer BUTTON [after MS] | answer BUTTON by-game [after MS] {minimise|restore} "
        "[after MS] ... | answer BUTTON {key KEY|close} [after MS] ...";
    const auto& w = line.words;
    if (w.size() < 2) fail(usage);
    QueuedAnswer a{parseAnswer(w[1]), 0, {}, false};
    bool timed = false;  // the last button or press has its time
    for (std::size_t i = 2; i < w.size(); ++i) {
      if (w[i] == "by-game") {
        // Allowed only straight after the button, so the words that follow can be judged by
        // whether the game or a person closes the box.
        if (i != 2) fail(usage);
        a.byGame = true;
      } else if (w[i] == "after") {
        // Refuses a second time for the same press and an `after` with no number behind it.
        if (timed || i + 1 == w.size()) fail(usage);
        const long long ms = number(w[++i], "milliseconds");
        if (ms < 0) fail("milliseconds must not be negative");
        timed = true;
        // Before the first press a time belongs to the answer itself, afterwards to the latest
        // press.
        if (a.presses.empty()) {
          // A time of 0 means no fixed time to awaitGameAnswer(), which then waits up to a minute,
          // so a written 0 would not mean what it says.
          if (a.byGame && ms == 0) fail("by-game after MS: MS must be above 0");
          a.afterMs = ms;
          continue;
        }
        // The new press still carries the time of the one before it, so this compares the two:
        // `key A after 500 key B after 300` fails because 300 is below 500.
        if (ms < a.presses.back().atMs) fail("the presses of one box go forward in time");
        a.presses.back().atMs = ms;
      } else if (w[i] == "minimise" || w[i] == "restore") {
        // The window's title bar, used under a box the game closes; a box the people
        // answer closes with their own press.
        if (!a.byGame) fail(w[i] + " under a box: only with by-game");
        // Asked while the line is read, so a surface that cannot do this fails at the answer line
        // and not later, when the box appears.
        game_.surface().requireBoxKey(w[i]);
        // Without an `after` of its own, a press happens at the same time as the one before it, or
        // at 0 if it is the first.
        a.presses.push_back({w[i], a.presses.empty() ? 0 : a.presses.back().atMs});
        timed = false;
      } else if (w[i] == "key" || w[i] == "close") {
        if (a.byGame) fail("a box the game closes takes no key");
        if (a.afterMs > 0) fail("with keys, each press gives its own time: key KEY after MS");
        if (!a.presses.empty() && a.presses.back().key == "close") fail("close ends a box");
        if (w[i] == "key" && i + 1 == w.size()) fail(usage);
        // For `key` the index moves on to the key's name; `close` stands for itself.
        const std::string& key = w[i] == "key" ? w[++i] : w[i];
        game_.surface().requireBoxKey(key);
        a.presses.push_back({key, a.presses.empty() ? 0 : a.presses.back().atMs});
        timed = false;
      } else {
        fail(usage);
      }
    }
    // The closing must be strictly later than the last press, because awaitGameAnswer() checks the
    // box once more one millisecond before it closes. With a press at 800, 801 is the earliest
    // time allowed.
    if (a.byGame && a.afterMs > 0 && !a.presses.empty() && a.afterMs <= a.presses.back().atMs) {
      fail("by-game after MS: the game closes the box after the last minimise or restore");
    }
    return a;
  }

  // Verifying after each command pins a window that disagrees with the controls to the line that
  // caused it. Lines inside repeats and included files pass through here too.
  void command(const Line& line) {
    act(line);
    game_.verify();
  }

  // A verb of the format: how many arguments it takes (ownCheck where its action checks
  // them itself), and what it does.
  static constexpr int ownCheck = -1;
  struct Verb {
    std::string_view name;
    int arguments;
    // A plain function pointer is enough, as the actions capture nothing and reach the run through
    // their parameter.
    void (*action)(FileRun& run, const Line& line);
  };

  // Built on the first call and shared by all runs, so an entry must not hold anything that
  // belongs to one run.
  static const std::vector<Verb>& verbs() {
    static const std::vector<Verb> table{
        {"cwd", 1,
         [](FileRun& r, const Line& l) {
           // Refused once the form exists, so the game keeps one working directory from its
           // start-up on.
           if (r.game_.started()) fail("cwd after start");
           // With an error code a bad folder becomes an Abort with a line number; the throwing
           // form would raise an exception that runFile() does not catch.
           std::error_code ec;
           fs::current_path(r.folder_ / l.words[1], ec);
           if (ec)
             fail("cannot change to " + (r.folder_ / l.words[1]).string() + ": " + ec.message());
         }},
        {"start", 0,
         [](FileRun& r, const Line&) {
           // Harness::start() would put a new form in place of the running one.
           if (r.game_.started()) fail("a second start");
           r.game_.start();
         }},
        {"die", ownCheck,
         [](FileRun& r, const Line& l) {
           queueNumbers(l, r.game_.random.dice, 6, "a die shows 1 to 6, not ");
         }},
        {"draw", ownCheck,
         [](FileRun& r, const Line& l) {
           // A draw line takes exactly one number, unlike a die line. A missing number is left to
           // queueNumbers(), which has a message for it.
           if (l.words.size() > 2) need(l, 2);
           queueNumbers(l, r.game_.random.draws, 4, "a draw yields 1 to 4, not ");
         }},
        {"answer", ownCheck,
         [](FileRun& r, const Line& l) {
           // The line is parsed completely before the answer is queued. Boxes take the answers in
           // this order.
           r.game_.dialogs.answers.push_back(r.parseAnswerLine(l));
         }},
        {"click", 1, [](FileRun& r, const Line& l) { r.game_.click(l.words[1]); }},
        {"doubleclick", 1, [](FileRun& r, const Line& l) { r.game_.doubleClick(l.words[1]); }},
        {"close-window", 1, [](FileRun& r, const Line& l) { r.game_.closeWindow(l.words[1]); }},
        {"select", 2, [](FileRun& r, const Line& l) { r.game_.select(l.words[1], l.words[2]); }},
        {"type", 2, [](FileRun& r, const Line& l) { r.game_.type(l.words[1], l.words[2]); }},
        {"key", 1, [](FileRun& r, const Line& l) { r.game_.key(l.words[1]); }},
        {"hold", 2,
         [](FileRun& r, const Line& l) {
           const long long repeats = number(l.words[2], "a number of repeats");
           // Checked before the cast to int below, while the value still has its full width.
           if (repeats < 0 || repeats > 1000) fail("hold KEY N: 0 to 1000 repeats");
           r.game_.hold(l.words[1], static_cast<int>(repeats));
         }},
        {"wheel", 2,
         [](FileRun& r, const Line& l) {
           const long long notches = number(l.words[2], "a number of notches");
           if (notches < -100 || notches > 100) fail("wheel NAME N: -100 to 100 notches");
           r.game_.wheel(l.words[1], static_cast<int>(notches));
         }},
        {"keys", 1, [](FileRun& r, const Line& l) { r.game_.keys(l.words[1]); }},
        {"paste", 2, [](FileRun& r, const Line& l) { r.game_.paste(l.words[1], l.words[2]); }},
        {"clipboard", ownCheck,
         [](FileRun& r, const Line& l) { r.game_.setClipboard(parseClipboard(l)); }},
        {"paste-by", 2,
         [](FileRun& r, const Line& l) { r.game_.pasteBy(l.words[1], parseRoute(l.words[2])); }},
        {"advance", 1,
         [](FileRun& r, const Line& l) {
           r.game_.requireStarted(l.words[0]);
           const long long ms = number(l.words[1], "milliseconds");
           if (ms < 0) fail("milliseconds must not be negative");
           r.game_.advance(ms);
         }},
        {"close", 0, [](FileRun& r, const Line&) { r.game_.close(); }},
        {"maximise", 0, [](FileRun& r, const Line&) { r.game_.maximise(); }},
        {"minimise", 0, [](FileRun& r, const Line&) { r.game_.minimise(); }},
        {"restore", 0, [](FileRun& r, const Line&) { r.game_.restore(); }},
        {"expect", ownCheck,
         [](FileRun& r, const Line& l) {
           // expect() reads the second word without a check of its own. Its checks also look into
           // the form, hence the test for a started game.
           if (l.words.size() < 2) fail("expect what?");
           r.game_.requireStarted(l.words[0]);
           r.expect(l);
         }},
        {"include", 1, [](FileRun& r, const Line& l) { r.include(l.words[1]); }},
        {"forget-boxes", 0,
         [](FileRun& r, const Line&) {
           // The boxes stay recorded but count as seen: `expect no-box` then passes, and `expect
           // box` looks only at later ones.
           for (auto& b : r.game_.dialogs.boxes) b.checked = true;
         }},
    };
    return table;
  }

  void act(const Line& line) {
    const std::string& verb = line.words[0];
    for (const Verb& v : verbs()) {
      if (v.name != verb) continue;
      // The table counts arguments without the verb while need() counts words, hence the one
      // added: select has 2 arguments and 3 words.
      if (v.arguments != ownCheck) need(line, static_cast<std::size_t>(v.arguments) + 1);
      v.action(*this, line);
      return;
    }
    fail("unknown command " + inQuotes(verb));
  }

  // die N..., draw N: numbers for the queue, each from 1 to `highest`.
  static void queueNumbers(const Line& line, std::deque<int>& queue, long long highest,
                           const char* outOfRange) {
    if (line.words.size() < 2) fail(line.words[0] + ": expected at least one number");
    for (std::size_t i = 1; i < line.words.size(); ++i) {
      const long long n = number(line.words[i], "a number");
      // This limit belongs to the script format. QueuedRandom::draw() checks the number again,
      // against the count the game asks for.
      if (n < 1 || n > highest) fail(outOfRange + line.words[i]);
      queue.push_back(static_cast<int>(n));
    }
  }

  // Runs another file's lines in place of the include line. Its own paths (include, cwd)
  // are relative to its folder; a failure in it names its line after the including one's.
  void include(const std::string& name) {
    const fs::path path = folder_ / name;
    // The stack counts the first file too, so with a limit of 4 it may hold five: the first file
    // and four levels of includes below it.
    if (files_.size() > maxIncludeDepth) {
      fail("include " + name + ": included files nest deeper than " +
           std::to_string(maxIncludeDepth));
    }
    // Comparing canonical paths finds a cycle even when the same file is named in two ways, such
    // as b and a/../b.
    const fs::path canonical = fs::weakly_canonical(path);
    if (std::find(files_.begin(), files_.end(), canonical) != files_.end()) {
      fail("include " + name + ": a cycle, the file is already being run");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("include " + name + ": cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    // The whole file is parsed before any of it runs, so a syntax error in it leaves the game as
    // it was.
    const ParseResult parsed = parse(text.str());
    if (parsed.error)
      fail("in " + name + ":" + std::to_string(parsed.errorLine) + ": " + *parsed.error);
    const fs::path includingFolder = folder_;
    // Built on an absolute folder, so it stays absolute and a later `cwd` does not change where
    // includes are found.
    folder_ = path.parent_path();
    files_.push_back(canonical);
    // A counter of its own leaves the caller's on the include line, which is the number runFile()
    // reports.
    int line = 0;
    try {
      execute(parsed.lines, line);
    } catch (const Abort& a) {
      // Each level puts its place in front, so a failure two files down reads like "in a:3: in
      // b:7: ...".
      throw Abort{"in " + name + ":" + std::to_string(line) + ": " + a.message};
    }
    // Skipped when an Abort passes through, which does no harm, as that ends the whole run.
    files_.pop_back();
    folder_ = includingFolder;
  }

  // Runs a check once for every name its word at `at` stands for (see expandNames).
  static void forEachName(const Line& line, std::size_t at,
                          const std::function<void(const Line&)>& check) {
    const auto names = expandNames(line.words[at]);
    if (!names) fail("a brace left open or a range counting down in " + inQuotes(line.words[at]));
    // The check gets a copy of the line with a single name in place of the pattern, so it need not
    // know about patterns. The first name that fails ends the loop.
    Line one = line;
    for (const std::string& name : *names) {
      one.words[at] = name;
      check(one);
    }
  }

  // The fixed words are tried first and anything else is taken for the name of a control, so a
  // control named like one of them could not be checked here.
  void expect(const Line& line) {
    const std::string& what = line.words[1];
    if (what == "closed" || what == "open") {
      need(line, 2);
      const bool closed = game_.form().closed();
      if (closed != (what == "closed"))
        fail(std::string("window is ") + (closed ? "closed" : "open"));
    } else if (what == "focus") {
      need(line, 3);
      const std::string found = game_.surface().focus();
      if (found != line.words[2]) fail("focus: expected " + line.words[2] + ", found " + found);
    } else if (what == "window-size") {
      need(line, 4);
      const long long width = number(line.words[2], "a width");
      const long long height = number(line.words[3], "a height");
      game_.requireOpen("expect window-size");
      const auto [w, h] = game_.surface().clientSize();
      if (w != width || h != height) {
        fail("window-size: expected " + line.words[2] + " x " + line.words[3] + ", found " +
             std::to_string(w) + " x " + std::to_string(h));
      }
    } else if (what == "painted") {
      need(line, 2);
      game_.verifyPainted();
    } else if (what == "no-box") {
      need(line, 2);
      // Looks at every box shown so far, not only those since the previous line.
      for (const auto& b : game_.dialogs.boxes) {
        if (!b.checked) fail("unchecked box " + describe(b.message));
      }
    } else if (what == "box") {
      need(line, 6);
      expectBox(line);
    } else if (what == "state") {
      need(line, 4);
      forEachName(line, 2, [this](const Line& l) { expectState(l.words[2], l.words[3]); });
    } else {
      forEachName(line, 1, [this](const Line& l) { expectControl(l); });
    }
  }

  // Keeps the order of the words in an `expect box` line, so the expected and the found box can be
  // compared side by side.
  static std::string describe(const controls::Message& m) {
    return iconName(m.icon) + " " + buttonsName(m.buttons) + " " + inQuotes(m.caption) + " " +
           inQuotes(m.text);
  }

  // Takes the oldest box not yet checked and compares only that one, so a script has to expect
  // boxes in the order they were shown.
  void expectBox(const Line& line) {
    for (auto& b : game_.dialogs.boxes) {
      if (b.checked) continue;
      b.checked = true;
      const controls::Message& m = b.message;
      // The icon, the buttons and the caption must match exactly; only the text may be given with
      // wildcards.
      if (iconName(m.icon) != line.words[2] || buttonsName(m.buttons) != line.words[3] ||
          m.caption != line.words[4] || !wildcardMatch(line.words[5], m.text)) {
        fail("expected box " + line.words[2] + " " + line.words[3] + " " + inQuotes(line.words[4]) +
             " " + inQuotes(line.words[5]) + ", found " + describe(m));
      }
      return;
    }
    fail("expected box " + inQuotes(line.words[4]) + ", but no unchecked box was shown");
  }

  // Compares values as text, apart from flags.
  void expectState(const std::string& path, const std::string& expected) {
    const auto value = game_.mainForm().record().read(path);
    if (!value) fail("no state value " + path);
    std::string want = expected;
    // Flags compare equal to true/false and to 1/0, whichever way they are stored.
    if (*value == "true" || *value == "false") {
      if (want == "1") want = "true";
      if (want == "0") want = "false";
    } else if (*value == "0" || *value == "1") {
      if (want == "true") want = "1";
      if (want == "false") want = "0";
    }
    // Shows the expected word as the script wrote it, not as converted above.
    if (*value != want) fail(path + ": expected " + expected + ", found " + *value);
  }

  // Tries timers, buttons and menu entries for the checks they can answer, and leaves everything
  // else to the controls.
  void expectControl(const Line& line) {
    if (line.words.size() < 3) fail("expect NAME what");
    const std::string& name = line.words[1];
    const std::string& prop = line.words[2];
    if (prop == "enabled" || prop == "disabled") {
      need(line, 3);
      bool enabled = false;
      if (const controls::Timer* t = game_.form().findTimer(name)) {
        enabled = t->enabled();
      } else if (const auto* b = dynamic_cast<const controls::Button*>(game_.form().find(name))) {
        enabled = b->enabled();
      } else {
        // Reached for an unknown name and for a control that is no button alike, since
        // dynamic_cast turns a null pointer into null.
        fail("no timer or button named " + name);
      }
      if (enabled != (prop == "enabled")) {
        fail(name + ": expected " + prop + ", found " + (enabled ? "enabled" : "disabled"));
      }
      return;
    }
    // A menu entry is used only for a property it has. For any other, the name goes on to the
    // control lookup below, which fails if no control has it.
    if (const controls::MenuItem* entry = game_.form().findMenuItem(name);
        entry != nullptr && (prop == "checked" || prop == "unchecked")) {
      need(line, 3);
      if (!entry->checkable()) fail(name + " is a menu entry without a tick");
      if (entry->checked() != (prop == "checked")) {
        fail(name + ": expected " + prop + ", found " +
             (entry->checked() ? "checked" : "unchecked"));
      }
      return;
    }
    if (const controls::MenuItem* entry = game_.form().findMenuItem(name);
        entry != nullptr && (prop == "visible" || prop == "hidden")) {
      need(line, 3);
      if (entry->visible() != (prop == "visible")) {
        fail(name + ": expected " + prop + ", found " + (entry->visible() ? "visible" : "hidden"));
      }
      return;
    }
    controls::Control& c = game_.control(name);
    if (prop == "over") {
      need(line, 4);
      expectOver(c, game_.control(line.words[3]));
      return;
    }
    if (prop == "visible" || prop == "hidden") {
      need(line, 3);
      // Asks for the control's own visible(), whereas the user actions go by isShown().
      if (c.visible() != (prop == "visible")) {
        fail(name + ": expected " + prop + ", found " + (c.visible() ? "visible" : "hidden"));
      }
    } else if (prop == "color") {
      need(line, 4);
      // A ring's colour, else a shape's fill.
      const controls::Color found =
          c.kind() == controls::Kind::Ring
              ? static_cast<const controls::Ring&>(c).color()
              : game_.controlOf<controls::Shape>(name, "a shape").brushColor();
      // Colours are compared, not words, so a name and its #rrggbb form are equally good.
      if (found != parseColour(line.words[3])) {
        fail(name + ": expected color " + line.words[3] + ", found " + colourName(found));
      }
    } else if (prop == "brush") {
      need(line, 4);
      const auto& s = game_.controlOf<controls::Shape>(name, "a shape");
      const std::string found = s.brushStyle() == controls::BrushStyle::Solid ? "solid" : "clear";
      // A misspelt word gets this message instead of being reported as a mismatch.
      if (line.words[3] != "solid" && line.words[3] != "clear") fail("brush solid or clear");
      if (found != line.words[3])
        fail(name + ": expected brush " + line.words[3] + ", found " + found);
    } else if (prop == "textcolor") {
      need(line, 4);
      const auto& l = game_.controlOf<controls::Label>(name, "a label");
      if (l.textColor() != parseColour(line.words[3])) {
        fail(name + ": expected textcolor " + line.words[3] + ", found " +
             colourName(l.textColor()));
      }
    } else if (prop == "text") {
      need(line, 4);
      // Having no text differs from having an empty one: the first fails here, the second can be
      // expected as "".
      const std::optional<std::string> shown = c.displayedText();
      if (!shown) fail(name + " has no text");
      const std::string& found = *shown;
      if (found != line.words[3]) {
        fail(name + ": expected text " + inQuotes(line.words[3]) + ", found " + inQuotes(found));
      }
    } else if (prop == "shows") {
      need(line, 4);
      game_.requireOpen("expect " + name + " shows");
      // `text` reads the control itself; this asks the surface what can be seen, so it needs one
      // with a window.
      const std::string found = game_.surface().seenText(c);
      if (found != line.words[3]) {
        fail(name + ": expected to show " + inQuotes(line.words[3]) + ", shows " + inQuotes(found));
      }
    } else if (prop == "highlighted" || prop == "plain") {
      // `highlighted` is followed by a colour, `plain` by nothing.
      need(line, prop == "plain" ? 3 : 4);
      const auto& box = game_.controlOf<controls::GroupBox>(name, "a group box");
      const std::string found =
          box.highlight() ? "highlighted " + colourName(*box.highlight()) : std::string("plain");
      // Only the chosen side is evaluated, so the fourth word is not read for `plain`, which has
      // three. A box without a highlight compares unequal to any colour, so `highlighted` needs no
      // separate test for that.
      const bool holds =
          prop == "plain" ? !box.highlight() : box.highlight() == parseColour(line.words[3]);
      if (!holds) {
        fail(name + ": expected " + prop + (prop == "plain" ? "" : " " + line.words[3]) +
             ", found " + found);
      }
    } else if (prop == "checked" || prop == "unchecked") {
      need(line, 3);
      // Controls that cannot be ticked give no value, which is different from being unchecked.
      const std::optional<bool> mark = c.checkMark();
      if (!mark) fail(name + " is neither a radio button nor a check box");
      const bool checked = *mark;
      if (checked != (prop == "checked")) {
        fail(name + ": expected " + prop + ", found " + (checked ? "checked" : "unchecked"));
      }
    } else {
      fail("unknown check " + inQuotes(prop));
    }
  }

  // NAME's box is centred on OTHER's, within a pixel, both in the form's client area, which
  // is the window's.
  static void expectOver(const controls::Control& c, const controls::Control& other) {
    const controls::Rect a = c.boundsInForm();
    const controls::Rect b = other.boundsInForm();
    // Twice the centres, to stay in whole pixels.
    const int dx = (2 * a.left + a.width) - (2 * b.left + b.width);
    const int dy = (2 * a.top + a.height) - (2 * b.top + b.height);
    // The centres are doubled, so 2 here is one pixel. A left of 10 with width 5 gives 25, and
    // with width 8 gives 28: the difference of 3 is one and a half pixels and fails.
    if (dx < -2 || dx > 2 || dy < -2 || dy > 2) {
      auto centre = [](const controls::Rect& r) {
        auto half = [](int twice) { return std::to_string(twice / 2) + (twice % 2 ? ".5" : ""); };
        return half(2 * r.left + r.width) + "," + half(2 * r.top + r.height);
      };
      fail(c.name() + " at " + centre(a) + " is not over " + other.name() + " at " + centre(b));
    }
  }

  // Absolute folder of the file being run now; include() changes it for the length of an included
  // file.
  fs::path folder_;
  // The file being run and the files it includes, down to the one whose line runs now.
  std::vector<fs::path> files_;
  // Declared last, so the game goes before the paths do.
  Harness game_;
};

// Restores the working directory a `cwd` line changed, whatever way the file ends.
class WorkingDirectoryGuard {
 public:
  WorkingDirectoryGuard() : saved_(fs::current_path()) {}
  ~WorkingDirectoryGuard() {
    // The error code keeps the destructor from throwing, which could happen while an Abort is on
    // its way.
    std::error_code ec;
    fs::current_path(saved_, ec);
  }
  // A copy would set the directory back a second time, at the end of its own life.
  WorkingDirectoryGuard(const WorkingDirectoryGuard&) = delete;
  WorkingDirectoryGuard& operator=(const WorkingDirectoryGuard&) = delete;

 private:
  fs::path saved_;
};

}  // namespace

// A file that cannot be read or parsed is reported before a harness or a surface is made.
Outcome runFile(const std::string& path, const SurfaceFactory& surface) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {false, 0, "cannot read the file"};
  std::ostringstream text;
  text << in.rdbuf();
  const ParseResult parsed = parse(text.str());
  if (parsed.error) return {false, parsed.errorLine, *parsed.error};

  // Created before the run, so the game is destroyed while its own working directory still holds,
  // and only then is the old one restored.
  WorkingDirectoryGuard guard;
  int currentLine = 0;
  try {
    // Each file gets a fresh surface. Without a factory the pointer is null and the harness falls
    // back to driving the controls directly.
    FileRun run(path, surface ? surface() : nullptr);
    run.execute(parsed.lines, currentLine);
    int lastLine = parsed.lines.empty() ? 0 : parsed.lines.back().number;
    // What finish() finds belongs to no single line, so the last one is reported. After a closing
    // repeat block, currentLine would still name a line inside the block.
    currentLine = lastLine;
    run.finish();
  } catch (const Abort& a) {
    return {false, currentLine, a.message};
  }
  return {};
}

}  // namespace scenario
