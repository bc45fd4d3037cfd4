/*
 * Turns a script's user actions into checked calls on a Surface, which by default is one that
 * calls the controls directly. Message boxes and random numbers come from queues: show() takes the
 * next answer and has the surface deliver it, draw() takes the next number. Time moves only when
 * the clock is advanced, so a box that must stay open advances it from inside show(), and timers
 * that fire meanwhile may open further boxes or close this one. What cannot be carried out throws
 * Abort, which unwinds through the game's code to whoever runs the script. start() has to come
 * before the actions, since there is no form until then.
 */
#include "scenario/Harness.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "controls/Widgets.h"

namespace scenario {

// Scripts use these spellings too: the runner finds a button by comparing its word with this
// result, so changing one changes the script format.
std::string answerName(controls::Answer a) {
  switch (a) {
    case controls::Answer::Ok:
      return "OK";
    case controls::Answer::Cancel:
      return "Cancel";
    case controls::Answer::Retry:
      return "Retry";
    case controls::Answer::Yes:
      return "Yes";
    case controls::Answer::No:
      return "No";
  }
  return "?";
}

namespace {

struct NamedColour {
  std::string_view name;
  controls::Color colour;
};
// Both conversions read this one table, so a name printed in a failure message can be written back
// in a script.
constexpr std::array<NamedColour, 6> namedColours{{
    {"black", controls::colors::black},
    {"white", controls::colors::white},
    {"yellow", controls::colors::yellow},
    {"green", controls::colors::green},
    {"red", controls::colors::red},
    {"silver", controls::colors::silver},
}};

}  // namespace

std::string colourName(controls::Color c) {
  for (const NamedColour& n : namedColours) {
    if (n.colour == c) return std::string(n.name);
  }
  static const char* digits = "0123456789abcdef";
  std::string s = "#";
  // Two digits for each channel, the high one first: 200 is 12 * 16 + 8 and becomes "c8".
  for (int v : {c.r, c.g, c.b}) {
    s += digits[v / 16];
    s += digits[v % 16];
  }
  return s;
}

std::optional<controls::Color> colourByName(std::string_view word) {
  for (const NamedColour& n : namedColours) {
    if (n.name == word) return n.colour;
  }
  if (word.size() == 7 && word[0] == '#') {
    unsigned value = 0;
    // from_chars stops at the first character that is no hex digit without reporting an error, so
    // "#12g456" is caught only by comparing where it ended.
    const auto [end, ec] = std::from_chars(word.data() + 1, word.data() + 7, value, 16);
    if (ec == std::errc() && end == word.data() + 7) {
      // The casts keep the low eight bits: for ff8000, a shift by 8 leaves ff80, of which 80 stays
      // as the green.
      return controls::Color{static_cast<std::uint8_t>(value >> 16),
                             static_cast<std::uint8_t>(value >> 8),
                             static_cast<std::uint8_t>(value)};
    }
  }
  return std::nullopt;
}

std::string inQuotes(const std::string& s) {
  // A value as long as a help text would bury the message it stands in; its start and
  // its length say enough.
  constexpr std::size_t shown = 200;
  // Up to 400 bytes are given whole, so shortening leaves out more than half of a text.
  if (s.size() <= 2 * shown) return "\"" + s + "\"";
  // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut moves back to a
  // character's first byte. If byte 200 is the third of its character, the cut ends at 198 and
  // that character is left out whole.
  std::size_t cut = shown;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + s.substr(0, cut) + "…\" (" + std::to_string(s.size()) + " bytes)";
}

std::string iconName(controls::Icon i) {
  switch (i) {
    case controls::Icon::Information:
      return "information";
    case controls::Icon::Warning:
      return "warning";
    case controls::Icon::Question:
      return "question";
    case controls::Icon::Stop:
      return "stop";
  }
  return "?";
}

// The plus sign keeps a set of buttons to one word, as an `expect box` line compares it.
std::string buttonsName(controls::Buttons b) {
  switch (b) {
    case controls::Buttons::Ok:
      return "OK";
    case controls::Buttons::OkCancel:
      return "OK+Cancel";
    case controls::Buttons::RetryCancel:
      return "Retry+Cancel";
    case controls::Buttons::YesNo:
      return "Yes+No";
  }
  return "?";
}

// Runs inside the game's own call and returns once the surface has delivered the answer. Boxes can
// nest, because time may pass while this one waits.
controls::Answer ScriptedDialogs::show(const controls::Message& message) {
  // Recorded before anything can throw, so a box that stops the run is in the list as well.
  boxes.push_back({message, false});
  // Off the stack however the box ends, also when the run stops inside it.
  struct Open {
    std::vector<std::optional<controls::Answer>>& closing;
    explicit Open(std::vector<std::optional<controls::Answer>>& c) : closing(c) {
      // An empty entry means the box is still open, and being last makes it the one closeTop()
      // acts on.
      closing.emplace_back();
    }
    ~Open() { closing.pop_back(); }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;
  } open(closing_);
  const std::string described =
      "box \"" + message.caption + "\" (" + buttonsName(message.buttons) + ")";
  // The answer given here goes through the queue, so it meets the same check as a scripted one.
  if (answers.empty() && whenEmpty) {
    if (std::optional<QueuedAnswer> given = whenEmpty(message)) answers.push_back(*given);
  }
  if (answers.empty()) {
    // An OK box leaves no choice, so a script needs no line for it; it still passes through the
    // surface, which may have a real box to press.
    if (message.buttons == controls::Buttons::Ok) {
      return owner_.surface().answerBox(message, QueuedAnswer{controls::Answer::Ok, 0, {}, false});
    }
    throw Abort{"unanswered " + described};
  }
  // Copied and removed before the surface runs: a box that opens while this one waits must find
  // the next answer at the front.
  const QueuedAnswer next = answers.front();
  answers.pop_front();
  if (!controls::offers(message.buttons, next.answer)) {
    throw Abort{described + " answered " + answerName(next.answer) + ", which it does not offer"};
  }
  return owner_.surface().answerBox(message, next);
}

// Only notes the answer. The show() that waits for this box learns of it through closedByGame()
// and returns by itself.
void ScriptedDialogs::closeTop(controls::Answer answer) {
  // The first closing stands: a second one for the same box, or one with no box open, changes
  // nothing and is not passed on.
  if (closing_.empty() || closing_.back()) return;
  // Set before the surface is told, so closedByGame() already holds the answer when the surface
  // asks.
  closing_.back() = answer;
  owner_.surface().gameClosesBox(answer);
}

int QueuedRandom::draw(controls::Draw purpose, int count) {
  std::deque<int>& queue = purpose == controls::Draw::Die ? dice : draws;
  // A generated number is queued first, so it is checked against the range like a scripted one.
  if (queue.empty() && whenEmpty) queue.push_back(whenEmpty(purpose, count));
  if (queue.empty()) {
    throw Abort{purpose == controls::Draw::Die ? "a roll with an empty die queue"
                                               : "a draw with an empty draw queue"};
  }
  const int n = queue.front();
  queue.pop_front();
  // The limit is the count the game asks for now, which may be lower than what the script format
  // allows: a queued 4 stops the run when the draw is from 3.
  if (n < 1 || n > count) throw Abort{"queued number " + std::to_string(n) + " out of range"};
  return n;
}

namespace {

// Every action straight on the controls, as the event loop would deliver it.
class DirectSurface : public Surface {
 public:
  // [[noreturn]] lets focus(), clientSize() and seenText() below do without a return statement.
  [[noreturn]] static void windowOnly(const std::string& command,
                                      const char* why = "where there is a keyboard focus") {
    throw Abort{command + ": only in window mode (--window), " + why};
  }
  // The pointer is null until Harness::start() calls this, so that must happen before the first
  // dispatch.
  void attach(Harness& game) override { game_ = &game; }
  void dispatch(const std::function<void()>& handler) override { game_->form().dispatch(handler); }
  void clickMenu(controls::MenuItem& entry) override {
    game_->form().dispatch([&entry] { entry.activate(); });
  }
  void click(controls::Control& c) override {
    game_->form().dispatch([&c] { c.activate(); });
  }
  // A double click arrives as a plain click and then the double one, in two dispatches, so the
  // click's handler comes first.
  void doubleClick(controls::Control& c) override {
    game_->form().dispatch([&c] { c.activate(); });
    game_->form().dispatch([&c] { c.doubleActivate(); });
  }
  void closeWindow(controls::Window& window) override {
    game_->form().dispatch([&window] { window.close(); });
  }
  void select(controls::ComboBox& box, const std::string& item) override {
    game_->form().dispatch([&] { box.choose(item); });
  }
  // Replaces the whole text in one step; single keystrokes need the window.
  void type(controls::Edit& edit, const std::string& text) override { edit.setText(text); }
  void close() override { game_->form().close(); }
  void key(const std::string&) override { windowOnly("key"); }
  void keys(const std::string&) override { windowOnly("keys"); }
  void hold(const std::string&, int) override { windowOnly("hold"); }
  void wheel(controls::Control&, int) override { windowOnly("wheel"); }
  void paste(controls::Edit&, const std::string&) override { windowOnly("paste"); }
  void setClipboard(const ClipboardData&) override {
    windowOnly("clipboard", "where there is a clipboard");
  }
  void pasteBy(controls::Control&, PasteRoute) override { windowOnly("paste-by"); }
  std::string focus() override { windowOnly("expect focus"); }
  void maximise() override { windowOnly("maximise", "where there is a title bar"); }
  void minimise() override { windowOnly("minimise", "where there is a title bar"); }
  void restore() override { windowOnly("restore", "where there is a title bar"); }
  std::pair<int, int> clientSize() override {
    windowOnly("expect window-size", "where there is a window");
  }
  std::string seenText(const controls::Control& control) override {
    windowOnly("expect " + control.name() + " shows", "where there is a window to see");
  }
  // No press is possible here: both ways throw and only the reason differs.
  void requireBoxKey(const std::string& key) override {
    if (key == "minimise" || key == "restore") {
      windowOnly("answer by-game " + key, "where there is a title bar");
    }
    windowOnly("answer by a key");
  }
  // With no box to press, this lets the queued time pass and returns the answer, provided the game
  // has not closed the box in the meantime.
  controls::Answer answerBox(const controls::Message& message, const QueuedAnswer& how) override {
    const std::string described = "box \"" + message.caption + "\"";
    if (how.byGame) {
      // Boxes opened by a timer during the wait are gone again when advance() returns, so the
      // innermost entry is this box's whenever it is asked.
      game_->awaitGameAnswer(described, how,
                             [this] { return !game_->dialogs.closedByGame().has_value(); });
      // The program ended while the box was open: nothing answered it.
      if (!game_->dialogs.closedByGame()) return how.answer;
      const controls::Answer given = *game_->dialogs.closedByGame();
      if (given != how.answer) {
        throw Abort{described + " closed by the game with " + answerName(given) + ", not " +
                    answerName(how.answer)};
      }
      return given;
    }
    if (how.afterMs > 0) game_->advance(how.afterMs);
    // Timers run by the advance may have closed the box. That stops the run even when the game
    // chose the same button, since the script said a person answers.
    if (game_->dialogs.closedByGame()) {
      throw Abort{described + " closed by the game before its queued answer " +
                  answerName(how.answer)};
    }
    return how.answer;
  }

 private:
  Harness* game_ = nullptr;
};

}  // namespace

// ScriptedDialogs only stores the reference to this harness, which is still being built here.
Harness::Harness(std::unique_ptr<Surface> surface)
    : dialogs(*this), surface_(surface ? std::move(surface) : std::make_unique<DirectSurface>()) {
  // Timers go through the surface, so it can treat each firing as an event of its own.
  clock_.setFire([this](controls::Timer& t) { surface_->dispatchTimer([&t] { t.fire(); }); });
}

// Members go in reverse order of declaration: the surface, then the form, then the clock and
// queues the form was built on.
Harness::~Harness() = default;

void Harness::start() {
  form_ = std::make_unique<shell::MainForm>(controls::Platform{dialogs, clock_, random});
  // Set before FormCreate runs, so a close during start-up is noticed too.
  form().setOnClose([this] {
    clock_.halt();
    surface_->formClosed();
  });
  // Must come before the dispatch below, which reaches the form through the pointer set here.
  surface_->attach(*this);
  // Greeting boxes ask for their answers during this call, so a script has to queue those before
  // `start`.
  surface_->dispatch([this] { form_->FormCreate(); });
}

void Harness::awaitGameAnswer(const std::string& described, const QueuedAnswer& how,
                              const std::function<bool()>& stillOpen) {
  // A box over this one may end the program (the win message's OK): the box goes with it.
  const auto ended = [this] { return form().closed(); };
  // The window minimised and restored under the box, which stays open through both; a
  // window the program has closed meanwhile cannot be restored.
  std::int64_t elapsed = 0;
  for (const BoxPress& press : how.presses) {
    // Press times count from the box's appearance while advance() takes a span: presses at 500 and
    // 800 advance by 500 and then by 300.
    advance(press.atMs - elapsed);
    elapsed = press.atMs;
    const std::string at = press.key + " at " + std::to_string(press.atMs) + " ms";
    if (!stillOpen()) throw Abort{described + " closed before " + at};
    if (press.key == "minimise") {
      minimise();
    } else {
      restore();
    }
  }
  if (how.afterMs > 0) {
    const std::string at = std::to_string(how.afterMs) + " ms";
    // Stops one millisecond short to prove the box is still open. With a close due at 1000 and a
    // last press at 800, this advances 199 and the step below the final 1. The close must be due
    // later than the last press, or the span would be negative; the runner refuses such a line.
    advance(how.afterMs - 1 - elapsed);
    if (ended()) return;
    if (!stillOpen()) throw Abort{described + " closed before " + at + " had passed"};
    advance(1);
    if (stillOpen() && !ended()) throw Abort{described + " not closed by the game after " + at};
    return;
  }
  // Long enough for any wait of the game's, short enough to end a run that waits in vain.
  constexpr std::int64_t longestWaitMs = 60'000;
  // Steps of one millisecond end the wait in the very millisecond the box closes, so later steps
  // of the script start from there.
  for (std::int64_t waited = 0; stillOpen() && !ended(); ++waited) {
    // The loop condition is tested first, so a close in the last millisecond of the minute still
    // counts.
    if (waited == longestWaitMs) {
      throw Abort{described + " not closed by the game within " + std::to_string(longestWaitMs) +
                  " ms"};
    }
    advance(1);
  }
}

// The runner calls this after every command, including those that only fill queues before there is
// a form.
void Harness::verify() {
  if (started()) surface_->verify();
}

void Harness::verifyPainted() {
  if (started()) surface_->verifyPainted();
}

void Harness::requireStarted(const std::string& what) const {
  if (!started()) throw Abort{what + " before start"};
}

// Reads the form, so requireStarted() has to come first.
void Harness::requireOpen(const std::string& action) {
  if (form().closed()) throw Abort{action + ": the window has been closed"};
}

controls::Control& Harness::control(const std::string& name) {
  controls::Control* c = form().find(name);
  if (c == nullptr) throw Abort{"no control named " + name};
  return *c;
}

void Harness::click(const std::string& name) {
  requireStarted("click");
  requireOpen("click " + name);
  // Menu entries are looked up before controls, so an entry wins if both have the name.
  if (controls::MenuItem* item = form().findMenuItem(name)) {
    if (!item->visible()) throw Abort{"click " + name + ": it is hidden"};
    surface_->clickMenu(*item);
    return;
  }
  controls::Control& c = control(name);
  // The order of these checks decides which message a control gets that fails more than one.
  if (!c.isShown()) throw Abort{"click " + name + ": it is hidden"};
  if (!c.activatable()) throw Abort{name + " cannot be clicked"};
  if (!c.enabled()) throw Abort{"click " + name + ": it is disabled"};
  surface_->click(c);
}

void Harness::doubleClick(const std::string& name) {
  requireStarted("doubleclick");
  requireOpen("doubleclick " + name);
  controls::Control& c = control(name);
  if (!c.isShown()) throw Abort{"doubleclick " + name + ": it is hidden"};
  if (!c.takesDoubleClick()) throw Abort{name + " takes no double click"};
  surface_->doubleClick(c);
}

void Harness::closeWindow(const std::string& name) {
  requireStarted("close-window");
  requireOpen("close-window " + name);
  auto& window = controlOf<controls::Window>(name, "a window of its own");
  if (!window.isShown()) throw Abort{"close-window " + name + ": it is not open"};
  surface_->closeWindow(window);
}

void Harness::select(const std::string& name, const std::string& item) {
  requireStarted("select");
  requireOpen("select");
  auto& box = controlOf<controls::ComboBox>(name, "a drop-down box");
  if (!box.isShown()) throw Abort{name + " is hidden"};
  const auto& items = box.items();
  // The item must match exactly; a missing one stops the run here, before the surface is asked to
  // choose it.
  if (std::find(items.begin(), items.end(), item) == items.end()) {
    throw Abort{name + " has no item \"" + item + "\""};
  }
  surface_->select(box, item);
}

controls::Edit& Harness::editBox(const std::string& name, const std::string& action) {
  requireStarted(action);
  requireOpen(action);
  auto& edit = controlOf<controls::Edit>(name, "an edit box");
  if (!edit.isShown()) throw Abort{name + " is hidden"};
  if (edit.readOnly()) throw Abort{name + " is read-only"};
  return edit;
}

void Harness::type(const std::string& name, const std::string& text) {
  // The argument is worked out first, so all checks of editBox() have passed when the surface is
  // called.
  surface_->type(editBox(name, "type"), text);
}

// Names no control: the key goes to whatever has the focus, which only the surface can know.
void Harness::key(const std::string& key) {
  requireStarted("key");
  requireOpen("key " + key);
  surface_->key(key);
}

void Harness::keys(const std::string& text) {
  requireStarted("keys");
  requireOpen("keys");
  surface_->keys(text);
}

void Harness::hold(const std::string& key, int repeats) {
  requireStarted("hold");
  requireOpen("hold " + key);
  surface_->hold(key, repeats);
}

void Harness::wheel(const std::string& name, int notches) {
  requireStarted("wheel");
  requireOpen("wheel " + name);
  controls::Control& c = control(name);
  if (!c.isShown()) throw Abort{"wheel " + name + ": it is hidden"};
  surface_->wheel(c, notches);
}

void Harness::paste(const std::string& name, const std::string& text) {
  surface_->paste(editBox(name, "paste"), text);
}

// Needs a started game but no open window, as the clipboard does not belong to the window.
void Harness::setClipboard(const ClipboardData& data) {
  requireStarted("clipboard");
  surface_->setClipboard(data);
}

void Harness::pasteBy(const std::string& name, PasteRoute route) {
  requireStarted("paste-by");
  requireOpen("paste-by " + name);
  controls::Control& box = control(name);
  // Casting pointers gives null for the wrong kind instead of throwing, so two kinds can be tried.
  // editBox() would not do here, since it refuses memos and read-only boxes.
  if (dynamic_cast<controls::Edit*>(&box) == nullptr &&
      dynamic_cast<controls::Memo*>(&box) == nullptr) {
    throw Abort{"paste-by " + name + ": it is neither an edit box nor a memo"};
  }
  if (!box.isShown()) throw Abort{"paste-by " + name + ": it is hidden"};
  surface_->pasteBy(box, route);
}

void Harness::maximise() {
  requireStarted("maximise");
  requireOpen("maximise");
  surface_->maximise();
}

void Harness::minimise() {
  requireStarted("minimise");
  requireOpen("minimise");
  surface_->minimise();
}

void Harness::restore() {
  requireStarted("restore");
  requireOpen("restore");
  surface_->restore();
}

void Harness::close() {
  requireStarted("close");
  requireOpen("close");
  surface_->close();
}

}  // namespace scenario
