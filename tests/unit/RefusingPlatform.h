#pragma once

// A form's platform for tests in which the form must neither show a box nor draw a
// number: either throws, naming what was asked, so the test fails where it happened.

#include <stdexcept>
#include <string>

#include "controls/Dialogs.h"
#include "controls/Random.h"

namespace testing_platform {

class NoDialogs : public controls::Dialogs {
 public:
  controls::Answer show(const controls::Message& m) override {
    throw std::logic_error("unexpected box " + m.caption + ": " + m.text);
  }
};

class NoRandom : public controls::RandomSource {
 public:
  int draw(controls::Draw, int) override { throw std::logic_error("unexpected draw"); }
};

}  // namespace testing_platform
