#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "controls/Dialogs.h"
#include "controls/Menu.h"
#include "controls/Random.h"
#include "controls/Timer.h"
#include "controls/Widgets.h"

namespace controls {

// What the platform gives a form: message boxes, time and chance.
struct Platform {
  Dialogs& dialogs;
  Clock& clock;
  RandomSource& random;
};

// The main window: its client area is the root container. It owns every control,
// timer and menu entry for the whole run.
class Form : public Container {
 public:
  Form(std::string name, std::string caption, std::string applicationTitle, int clientWidth,
       int clientHeight, Platform platform);

  const std::string& caption() const { return caption_; }
  const std::string& applicationTitle() const { return applicationTitle_; }
  Color color() const { return colors::buttonFace; }
  Platform& platform() { return platform_; }

  // Creates a control whose parent is `parent` (the form itself or a group box).
  template <class T, class... Args>
  T& create(std::string name, Container& parent, Args&&... args) {
    return own(std::make_unique<T>(name, &parent, std::forward<Args>(args)...));
  }
  // Creates a window of its own, which lies outside the form's client area; its controls
  // are created with it as their parent.
  Window& createWindow(std::string name, Rect size, std::string caption) {
    return own(std::make_unique<Window>(std::move(name), nullptr, size, std::move(caption)));
  }
  Timer& createTimer(std::string name, int intervalMs);
  MenuItem& addMenu(std::string name, std::string caption);
  // Registers an entry made through MenuItem::addEntry, so that it can be found by name.
  MenuItem& addMenuEntry(MenuItem& menu, std::string name, std::string caption);

  // Lookup by the control's name; nullptr when there is none.
  Control* find(const std::string& name) const;
  Timer* findTimer(const std::string& name) const;
  MenuItem* findMenuItem(const std::string& name) const;
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  const std::vector<std::unique_ptr<MenuItem>>& menu() const { return menu_; }
  const std::vector<std::unique_ptr<Timer>>& timers() const { return timers_; }

  // The window becomes visible; the front end maps it at once.
  void showWindow();
  bool windowShown() const { return windowShown_; }
  // Closing the main form ends the program: the front end leaves its event loop.
  void close();
  bool closed() const { return closed_; }
  void setOnShow(std::function<void()> h) { onShow_ = std::move(h); }
  void setOnClose(std::function<void()> h) { onClose_ = std::move(h); }

  // Shows a modal message box; the answer is the button pressed, or the one the form
  // closed it with (answerMessage).
  Answer message(const Message& m);
  // A box is open: timers still fire, but nothing a person could not do now may happen.
  bool messageOpen() const { return !openBoxes_.empty(); }
  // Each box gets its own number, counted from 1. The box on top is the one opened last
  // that is still open; 0 when none is.
  int topMessage() const { return openBoxes_.empty() ? 0 : openBoxes_.back().number; }
  bool messageOpen(int box) const;
  // Closes `box` as its button `answer` would, for a user the program plays itself (the
  // computer answering its own box). Only the box on top can be answered, as a person
  // reaches only that one, and only with a button it offers; returns whether it was.
  bool answerMessage(int box, Answer answer);
  // Runs when a box is about to show, already counted as open and on top.
  void setOnMessageOpened(std::function<void(const Message&)> h) {
    onMessageOpened_ = std::move(h);
  }
  // Runs whenever a box has closed, once the event loop it held has ended.
  void setOnMessageClosed(std::function<void()> h) { onMessageClosed_ = std::move(h); }

  // The people cannot reach the form: a pop-up of the window is open, or the window is
  // minimised. As behind a box, nothing a person could not do now may happen. Set by the
  // front end; `back` runs when the form can be reached again.
  void setAway(bool away);
  bool away() const { return away_; }
  void setOnBack(std::function<void()> h) { onBack_ = std::move(h); }

  // Runs an event handler as the event loop does: an error escaping it is shown in the
  // default error box (stop icon, the application title as caption) and the program
  // goes on.
  void dispatch(const std::function<void()>& handler);

 private:
  template <class T>
  T& own(std::unique_ptr<T> owned) {
    T& control = *owned;
    // Controls are found by name; a second one of the same name could never be.
    if (!index_.emplace(control.name(), &control).second) {
      throw std::logic_error("two controls named " + control.name());
    }
    controls_.push_back(std::move(owned));
    return control;
  }

  std::string caption_;
  std::string applicationTitle_;
  Platform platform_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<std::string, Control*, std::less<>> index_;
  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<std::unique_ptr<MenuItem>> menu_;
  std::map<std::string, MenuItem*, std::less<>> menuIndex_;
  struct OpenBox {
    int number;
    Buttons buttons;
  };
  std::vector<OpenBox> openBoxes_;
  int boxesShown_ = 0;
  std::function<void(const Message&)> onMessageOpened_;
  std::function<void()> onMessageClosed_;
  bool away_ = false;
  std::function<void()> onBack_;
  bool windowShown_ = false;
  bool closed_ = false;
  std::function<void()> onShow_;
  std::function<void()> onClose_;
};

}  // namespace controls
