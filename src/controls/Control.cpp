/*
 * Registers each control with its parent and answers questions of place and visibility by walking
 * up the parent chain.
 */
#include "controls/Control.h"

#include <utility>

namespace controls {

Control::Control(Kind kind, std::string name, Container* parent, Rect bounds)
    : kind_(kind), name_(std::move(name)), parent_(parent), bounds_(bounds) {
  // The derived constructor has not run yet; adopt() only stores the address.
  if (parent_ != nullptr) parent_->adopt(*this);
}

Rect Control::boundsInForm() const {
  Rect box = bounds_;
  for (const Control* p = parent_; p != nullptr; p = p->parent()) {
    // A child at left 10 in a box at left 200 gives 210.
    box.left += p->bounds().left;
    box.top += p->bounds().top;
  }
  return box;
}

bool Control::isShown() const {
  for (const Control* c = this; c != nullptr; c = c->parent()) {
    if (!c->visible()) return false;
  }
  return true;
}

bool Control::isWindowed() const {
  switch (kind_) {
    case Kind::Shape:
    case Kind::Label:
    case Kind::Image:
    case Kind::Ring:
      return false;
    // A new kind counts as windowed unless listed above.
    default:
      return true;
  }
}

}  // namespace controls
