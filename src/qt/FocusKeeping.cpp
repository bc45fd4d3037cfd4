// Keeps the keyboard's focus where a person playing with the keys expects it.
#include "qt/FocusKeeping.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "qt/GameWindow.h"

namespace qtfront {

namespace {

void appendInTabOrder(const controls::Container& container,
                      std::vector<const controls::Control*>& order) {
  std::vector<const controls::Control*> windowed;
  for (const controls::Control* c : container.children()) {
    if (c->isWindowed()) windowed.push_back(c);
  }
  // A colour's figure offer is chosen before it is confirmed.
  if (container.kind() == controls::Kind::GroupBox) {
    std::stable_partition(windowed.begin(), windowed.end(), [](const controls::Control* c) {
      return c->kind() == controls::Kind::RadioButton;
    });
  }
  for (const controls::Control* c : windowed) {
    if (c->kind() == controls::Kind::GroupBox) {
      appendInTabOrder(static_cast<const controls::Container&>(*c), order);
    } else {
      order.push_back(c);
    }
  }
}

}  // namespace

FocusKeeping::FocusKeeping(GameWindow& window, const controls::Form& form)
    : QObject(&window), window_(window), form_(form) {
  appendInTabOrder(form, tabOrder_);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { noteFocus(now); });
}

FocusKeeping::Before FocusKeeping::beforeHandler(bool fromMenu) {
  Before before{fromMenu ? nullptr : focusedControl(), shownTabStops()};
  ++running_;
  return before;
}

const controls::Control* FocusKeeping::controlOf(const QWidget* widget) const {
  for (const QWidget* w = widget; w != nullptr && w != &window_; w = w->parentWidget()) {
    if (const controls::Control* c = form_.find(w->objectName().toStdString())) return c;
  }
  return nullptr;
}

const controls::Control* FocusKeeping::focusedControl() const {
  // The window's own focus, kept while a message box or another window is active.
  return controlOf(window_.focusWidget());
}

// Qt hands the focus of a widget it hides to the next one in the chain; such moves are
// not where a person put the focus, so they are not remembered.
void FocusKeeping::noteFocus(const QWidget* now) {
  // A window of its own keeps its own focus; the game's window goes back to none of it.
  if (now == nullptr || now->window() != &window_) return;
  const controls::Control* c = controlOf(now);
  if (c == nullptr || running_ > 0) return;
  std::erase(focusHistory_, c);
  focusHistory_.push_back(c);
  constexpr std::size_t remembered = 8;
  if (focusHistory_.size() > remembered) focusHistory_.erase(focusHistory_.begin());
}

std::vector<bool> FocusKeeping::shownTabStops() const {
  std::vector<bool> shown;
  shown.reserve(tabOrder_.size());
  for (const controls::Control* c : tabOrder_) shown.push_back(c->isShown() && c->takesKeys());
  return shown;
}

void FocusKeeping::passOn(const Before& before) {
  if (before.focused != nullptr && before.focused->isShown()) return;
  const controls::Control* next = nullptr;
  for (std::size_t i = 0; i < tabOrder_.size() && next == nullptr; ++i) {
    if (!before.shown[i] && takesFocus(*tabOrder_[i])) next = tabOrder_[i];
  }
  if (next == nullptr && before.focused != nullptr) {
    if (othersToPress()) {
      restOnNothing();
      return;
    }
    // Nothing new, as when a text panel is put away: back to where the focus was before.
    next = focusBack();
  }
  if (next != nullptr) window_.widgetOf(*next)->setFocus(Qt::TabFocusReason);
}

bool FocusKeeping::othersToPress() const {
  return std::any_of(tabOrder_.begin(), tabOrder_.end(),
                     [](const controls::Control* c) { return c->isShown() && !c->takesKeys(); });
}

void FocusKeeping::restOnNothing() {
  window_.setFocus(Qt::OtherFocusReason);
}

bool FocusKeeping::takesFocus(const controls::Control& control) const {
  const QWidget* w = window_.widgetOf(control);
  return control.isShown() && w != nullptr && (w->focusPolicy() & Qt::TabFocus) != 0;
}

const controls::Control* FocusKeeping::focusBack() const {
  const auto fits = [this](const controls::Control* c) { return takesFocus(*c); };
  const auto back = std::find_if(focusHistory_.rbegin(), focusHistory_.rend(), fits);
  if (back != focusHistory_.rend()) return *back;
  const auto first = std::find_if(tabOrder_.begin(), tabOrder_.end(), fits);
  return first != tabOrder_.end() ? *first : nullptr;
}

// Qt's Tab chain follows the order in which widgets are made, and these are made as
// their controls are first shown; the chain is laid anew in the form's order.
void FocusKeeping::chainForTab() {
  QWidget* previous = nullptr;
  for (const controls::Control* c : tabOrder_) {
    QWidget* w = window_.widgetOf(*c);
    if (w == nullptr || (w->focusPolicy() & Qt::TabFocus) == 0) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

void FocusKeeping::settle() {
  if (tabChainStale_) {
    tabChainStale_ = false;
    chainForTab();
  }
  if (loadedText_ != nullptr) {
    if (loadedText_->isVisibleTo(&window_)) loadedText_->setFocus(Qt::OtherFocusReason);
    loadedText_ = nullptr;
  }
}

void FocusKeeping::reachChanged() {
  chainForTab();
  const controls::Control* focused = focusedControl();
  const QWidget* w = focused == nullptr ? nullptr : window_.widgetOf(*focused);
  if (w != nullptr && (w->focusPolicy() & Qt::TabFocus) == 0) {
    if (!focused->takesKeys()) {
      restOnNothing();
    } else if (const controls::Control* next = focusBack()) {
      window_.widgetOf(*next)->setFocus(Qt::TabFocusReason);
    } else {
      window_.focusWidget()->clearFocus();
    }
  }
}

}  // namespace qtfront
