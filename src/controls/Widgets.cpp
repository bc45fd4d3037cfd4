#include "controls/Widgets.h"

#include <algorithm>

namespace controls {

void RadioButton::setChecked(bool checked) {
  if (checked && parent() != nullptr) {
    for (Control* sibling : parent()->children()) {
      if (sibling != this && sibling->kind() == Kind::RadioButton) {
        static_cast<RadioButton*>(sibling)->checked_ = false;
      }
    }
  }
  checked_ = checked;
}

bool ComboBox::choose(const std::string& item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return false;
  itemIndex_ = static_cast<int>(it - items_.begin());
  text_ = item;
  if (onChange_) onChange_();
  return true;
}

std::string Memo::text() const {
  std::string joined;
  for (const std::string& line : lines_) {
    if (&line != &lines_.front()) joined += '\n';
    joined += line;
  }
  return joined;
}

}  // namespace controls
