#include "monkey/Stream.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QStyleHints>
#include <cstdio>
#include <thread>

#include "controls/Widgets.h"
#include "scenario/window/WindowSurface.h"

// The games of a run, the person in each box, Qt settled after each event, and the checks
// after it. What the person does next is chosen in Choices.cpp.

namespace monkey {

namespace {

using Clock = std::chrono::steady_clock;

// Qt measures a few moments on the wall clock: whether a third press comes soon enough
// after a double click to make a triple click, whether a release comes too soon after a
// list opened to choose from it. A double click this short is long over when the next
// event comes (settle() waits a little longer), so that those moments come out the same
// on any machine.
constexpr int doubleClickMs = 1;
constexpr auto doubleClickOver = std::chrono::milliseconds(3);

// The letters a person types into a list to find an item run into one search, however
// long they pause: how long a pause ends a search is counted on the wall clock.
constexpr int endlessSearchMs = 24 * 3600 * 1000;

struct Mixer {
  std::size_t h = 0x9e3779b97f4a7c15ULL;
  void mix(std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }
};

std::size_t colourValue(controls::Color c) {
  return std::size_t(c.r) << 16 | std::size_t(c.g) << 8 | c.b;
}

std::string breachesText(const std::vector<selfplay::Breach>& breaches) {
  std::string text;
  for (const selfplay::Breach& b : breaches) {
    text +=
        (text.empty() ? "" : "; ") + std::string(selfplay::describe(b.check)) + ": " + b.message;
  }
  return text;
}

}  // namespace

controls::Answer firstOffered(controls::Buttons buttons) {
  switch (buttons) {
    case controls::Buttons::Ok:
    case controls::Buttons::OkCancel:
      return controls::Answer::Ok;
    case controls::Buttons::RetryCancel:
      return controls::Answer::Retry;
    case controls::Buttons::YesNo:
      return controls::Answer::Yes;
  }
  return controls::Answer::Ok;
}

Stream::Stream(const Options& options, scenario::SurfaceFactory surfaces)
    : options_(options), surfaces_(std::move(surfaces)), rng_(options.seed) {
  QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickMs);
  QApplication::setKeyboardInputInterval(endlessSearchMs);
}

Stream::~Stream() = default;

bool Stream::spent() const {
  if (outcome_.failure) return true;
  if (options_.events > 0) return events_ >= options_.events;
  return std::chrono::duration<double>(Clock::now() - started_).count() >= options_.seconds;
}

void Stream::fail(const std::string& message) {
  // The first failure is the one that explains the rest.
  if (!outcome_.failure) outcome_.failure = message;
}

Outcome Stream::run() {
  started_ = Clock::now();
  lastInput_ = started_;
  try {
    while (!spent()) {
      if (!game_ || game_->form().closed()) newGame();
      if (spent()) break;
      topEvent();
    }
  } catch (const scenario::Abort& failure) {
    fail(failure.message);
  }
  outcome_.events = events_;
  // What is left open at the end goes with the window, as when the program ends.
  checker_.reset();
  game_.reset();
  return outcome_;
}

void Stream::newGame() {
  checker_.reset();
  game_.reset();
  surface_ = nullptr;
  ++outcome_.games;
  played_ = false;
  calm_ = chance(0.6);
  std::unique_ptr<scenario::Surface> made = surfaces_();
  surface_ = dynamic_cast<scenario::WindowSurface*>(made.get());
  if (surface_ == nullptr) throw scenario::Abort{"the monkey needs the game's real window"};
  game_ = std::make_unique<scenario::Harness>(std::move(made));
  game_->random.whenEmpty = [this](controls::Draw, int count) { return uniform(1, count); };
  // The person answers every box; the queue only has to name a button the box offers.
  game_->dialogs.whenEmpty =
      [](const controls::Message& m) -> std::optional<scenario::QueuedAnswer> {
    return scenario::QueuedAnswer{firstOffered(m.buttons), 0, {}, false};
  };
  surface_->leaveBoxesTo([this](QMessageBox& box) { inBox(box); });
  game_->start();
  checker_.emplace(game_->mainForm());
  lastDigest_ = digest();
  quiet_ = 0;
  probe_.reset();
  shownSince_.clear();
  settle();
  checkAfter();
}

void Stream::topEvent() {
  std::optional<Event> next = probe_ ? probeEvent() : std::nullopt;
  perform(next ? std::move(*next) : pickTop());
  // The last event of a run is checked too: a prefix that ends with the failing event
  // must show the failure.
  if (outcome_.failure) return;
  checkAfter();
}

void Stream::inBox(QMessageBox& box) {
  boxes_.push_back(&box);
  // The events made in this box (not in one over it); after enough of them the person
  // tries each of its buttons, and one of them must close it.
  int made = 0;
  int nextButton = -1;
  while (box.isVisible()) {
    // The program has ended under the box, or the run has: leaving the event loop ends
    // the box's own, as when the program quits.
    if (spent() || game_->form().closed()) {
      box.done(0);
      break;
    }
    try {
      if (++made == boxEventsBeforeProbe) nextButton = 0;
      QWidget* popup = QApplication::activePopupWidget();
      if (nextButton >= 0 && popup == nullptr) {
        const QList<QAbstractButton*> buttons = box.buttons();
        if (nextButton >= buttons.size()) {
          throw scenario::Abort{"stuck: the box \"" + box.windowTitle().toStdString() +
                                "\" stayed open through " + std::to_string(boxEventsBeforeProbe) +
                                " events and a click on each of its buttons"};
        }
        QAbstractButton* button = buttons.at(nextButton++);
        const QPoint at = button->mapTo(&box, button->rect().center());
        perform(
            {"probe: box \"" + box.windowTitle().toStdString() + "\": click " +
                 button->text().toStdString(),
             [this, &box, at] { hands_.click(box, at, Qt::LeftButton, Qt::NoModifier, false); }});
        continue;
      }
      perform(popup != nullptr ? pickInPopup(*popup) : pickInBox(box));
    } catch (const scenario::Abort& failure) {
      fail(failure.message);
    } catch (const std::exception& error) {
      fail(std::string("the monkey stopped: ") + error.what());
    }
  }
  boxes_.pop_back();
}

void Stream::perform(Event event) {
  ++events_;
  // The time that passes after the event, before the next one.
  const int r = uniform(0, 99);
  const int pause = r < 40   ? 0
                    : r < 70 ? uniform(1, 200)
                    : r < 95 ? uniform(200, 1200)
                             : uniform(1200, 4000);
  if (options_.onEvent) {
    // The state it starts from, as the last check saw it, so that two runs can be compared
    // event by event.
    char state[32];
    std::snprintf(state, sizeof state, " [%08zx]", seen_ & 0xffffffffU);
    options_.onEvent(events_,
                     event.what + (pause > 0 ? ", " + std::to_string(pause) + " ms" : "") + state);
  }
  event.act();
  lastInput_ = Clock::now();
  if (pause > 0 && !game_->form().closed()) game_->advance(pause);
  settle();
}

void Stream::settle() {
  // After a double click, or with a list just opened, Qt has started one of its moments
  // on the wall clock: it is over before the next event.
  QWidget* popup = QApplication::activePopupWidget();
  if (hands_.takeTimedMoment() || (popup != nullptr && qobject_cast<QMenu*>(popup) == nullptr)) {
    const auto over = lastInput_ + doubleClickOver;
    if (Clock::now() < over) std::this_thread::sleep_until(over);
  }
  // What one pass delivers may post more (a size the window refuses is asked back on a
  // timer of no delay, and answered as an event of its own).
  for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
  // Objects that asked to be deleted once the event loop is back (a closed context
  // menu) go at the outermost level only, where none of them is on the stack.
  if (boxes_.empty()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A button pressed by its shortcut shows pressed and clicks on Qt's own timer, a tenth
  // of a second later: the click belongs to this event.
  const auto anyDown = [] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (const QAbstractButton* b : top->findChildren<QAbstractButton*>()) {
        if (b->isDown() && b->isVisible()) return true;
      }
    }
    return false;
  };
  for (int spins = 0; spins < 200 && anyDown(); ++spins) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QCoreApplication::processEvents();
  }
}

void Stream::noteShown() {
  const auto& all = game_->form().controls();
  shownSince_.resize(all.size(), 0);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!all[i]->isShown()) {
      shownSince_[i] = 0;
    } else if (shownSince_[i] == 0) {
      shownSince_[i] = events_ + 1;
    }
  }
}

void Stream::checkAfter() {
  if (options_.beforeChecks && !game_->form().closed()) {
    options_.beforeChecks(events_, game_->mainForm());
  }
  // The window agrees with the controls, and nothing failed inside Qt's events; a window
  // that has closed has been compared with them as it closed.
  game_->verify();
  if (game_->form().closed()) {
    if (played_) ++outcome_.gamesPlayed;
    for (const auto& b : game_->dialogs.boxes) {
      if (b.message.caption == "Spielende") {
        ++outcome_.gamesWon;
        break;
      }
    }
    return;
  }
  played_ = game_->mainForm().record().starterDraw != 0;
  if (played_) ++outcome_.eventsInPlay;
  noteShown();
  const std::vector<selfplay::Breach> breaches = checker_->checkGameAlone();
  if (!breaches.empty()) throw scenario::Abort{breachesText(breaches)};
  watchForStuck();
}

std::size_t Stream::digest() const {
  Mixer m;
  const controls::Form& form = game_->form();
  for (const auto& owned : form.controls()) {
    const controls::Control& c = *owned;
    m.mix(c.visible());
    if (const auto text = c.displayedText()) m.mix(std::hash<std::string>{}(*text));
    if (const auto mark = c.checkMark()) m.mix(*mark ? 3 : 5);
    if (c.kind() == controls::Kind::Shape) {
      const auto& s = static_cast<const controls::Shape&>(c);
      m.mix(colourValue(s.brushColor()) << 1 | (s.brushStyle() == controls::BrushStyle::Solid));
    } else if (c.kind() == controls::Kind::Label) {
      m.mix(colourValue(static_cast<const controls::Label&>(c).textColor()));
    } else if (c.kind() == controls::Kind::ComboBox) {
      m.mix(static_cast<std::size_t>(static_cast<const controls::ComboBox&>(c).itemIndex() + 1));
    }
  }
  const board::GameRecord& r = game_->mainForm().record();
  for (const board::ColourState& s : r.colours) {
    for (int v : s.progress) m.mix(static_cast<std::size_t>(v));
    for (int v : s.releaseSteps) m.mix(static_cast<std::size_t>(v));
    for (int v : {s.homeCount, s.choiceMarkTwo, s.choiceMarkThree, s.choiceMarkFour, s.tries,
                  int(s.noneAtHome), int(s.rerollFlag)}) {
      m.mix(static_cast<std::size_t>(v));
    }
  }
  for (int v : {r.dieValue, r.starterDraw, r.gameStarted}) m.mix(static_cast<std::size_t>(v));
  for (const auto& menu : form.menu()) {
    for (const auto& entry : menu->entries()) m.mix(entry->checked());
  }
  m.mix(game_->dialogs.boxes.size());
  m.mix(form.closed());
  return m.h;
}

void Stream::watchForStuck() {
  const std::size_t now = digest();
  seen_ = now;
  if (probe_) {
    if (now != probe_->from) {
      probe_.reset();
      lastDigest_ = now;
      return;
    }
    if (probeLeft()) return;
    std::string names;
    for (const std::string& n : probe_->tried) names += (names.empty() ? "" : ", ") + n;
    throw scenario::Abort{"stuck: nothing changed the game for " +
                          std::to_string(quietEventsBeforeProbe) +
                          " events, and no button, radio button or menu entry shown changed "
                          "it when clicked (" +
                          names + ")"};
  }
  if (now != lastDigest_) {
    lastDigest_ = now;
    quiet_ = 0;
    return;
  }
  // A pop-up open or the window minimised: the person closes or restores it first, as
  // the next events will.
  if (++quiet_ < quietEventsBeforeProbe || QApplication::activePopupWidget() != nullptr ||
      minimised()) {
    return;
  }
  quiet_ = 0;
  Probe probe;
  probe.from = now;
  for (const auto& owned : game_->form().controls()) {
    const controls::Control& c = *owned;
    const bool kind = c.kind() == controls::Kind::Button || c.kind() == controls::Kind::RadioButton;
    const QWidget* widget = surface_->window().widgetOf(c);
    if (kind && c.isShown() && widget != nullptr && widget->isEnabled()) {
      probe.controls.push_back(c.name());
    }
  }
  for (const auto& menu : game_->form().menu()) {
    for (const auto& entry : menu->entries()) probe.entries.emplace_back(menu.get(), entry.get());
  }
  probe_ = std::move(probe);
}

bool Stream::probeLeft() {
  Probe& p = *probe_;
  // A control gone since the probe began is passed over.
  while (p.next < p.controls.size()) {
    const controls::Control* c = game_->form().find(p.controls[p.next]);
    if (c != nullptr && c->isShown()) return true;
    ++p.next;
  }
  return p.next < p.controls.size() + p.entries.size();
}

std::optional<Stream::Event> Stream::probeEvent() {
  if (!probeLeft()) return std::nullopt;
  Probe& p = *probe_;
  const std::size_t at = p.next++;
  if (at < p.controls.size()) {
    const controls::Control& c = *game_->form().find(p.controls[at]);
    p.tried.push_back(c.name());
    return clickCentre(c);
  }
  const auto [title, entry] = p.entries[at - p.controls.size()];
  p.tried.push_back(entry->name());
  return clickEntry(*title, *entry);
}

}  // namespace monkey
