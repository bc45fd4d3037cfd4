#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/Widgets.h"

namespace controls {

// An entry of the main menu: a top-level menu with entries, or an entry with a handler.
class MenuItem {
 public:
  MenuItem(std::string name, std::string caption)
      : name_(std::move(name)), caption_(std::move(caption)) {}
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  const std::vector<std::unique_ptr<MenuItem>>& entries() const { return entries_; }
  MenuItem& addEntry(std::string name, std::string caption) {
    return *entries_.emplace_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
  }
  void setOnClick(Handler h) { onClick_ = std::move(h); }
  // A checkable entry shows a tick, which a click turns on or off before the handler runs.
  bool checkable() const { return checkable_; }
  void setCheckable(bool checkable) { checkable_ = checkable; }
  bool checked() const { return checked_; }
  // A hidden entry is not in its menu; none is hidden unless the game hides it.
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  // What a click on the entry, or a key that stands for one, does.
  void activate() {
    if (checkable_) checked_ = !checked_;
    if (onClick_) onClick_();
  }

 private:
  std::string name_;
  std::string caption_;
  std::vector<std::unique_ptr<MenuItem>> entries_;
  Handler onClick_;
  bool checkable_ = false;
  bool checked_ = false;
  bool visible_ = true;
};

}  // namespace controls
