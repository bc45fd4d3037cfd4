/*
 * Clears a radio button's siblings when it is checked, applies a combo box choice, and splits memo
 * text into lines and rejoins it.
 */
#include "controls/Widgets.h"

#include <algorithm>

namespace controls {

void RadioButton::setChecked(bool checked) {
  // Unchecking leaves the siblings alone, so a group can have none selected.
  if (checked && parent() != nullptr) {
    for (Control* sibling : parent()->children()) {
      auto* radio = dynamic_cast<RadioButton*>(sibling);
      if (radio != nullptr && radio != this) radio->checked_ = false;
    }
  }
  checked_ = checked;
}

bool ComboBox::choose(const std::string& item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return false;
  itemIndex_ = static_cast<int>(it - items_.begin());
  text_ = item;
  // Runs last, so the handler reads the new index and text.
  if (onChange_) onChange_();
  return true;
}

void Memo::typed(const std::string& text) {
  lines_.clear();
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines_.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // The rest is kept even when empty: "a\n" gives "a" and "", so text() returns exactly what was
  // typed.
  lines_.push_back(text.substr(start));
}

std::string Memo::text() const {
  std::string joined;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines_[i];
  }
  return joined;
}

}  // namespace controls
