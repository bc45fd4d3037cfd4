/*
 * Drives a form through controls found by name: setUp clicks through to a started game,
 * turnControls gathers the candidates, clickable narrows them to those shown now, and click
 * presses one.
 */
#include "Autoplay.h"

#include <string>

namespace bench {

std::vector<controls::Control*> turnControls(controls::Form& form) {
  std::vector<controls::Control*> out;
  for (int n = 1; n <= 16; ++n) {
    out.push_back(form.find("Button" + std::to_string(n)));
    out.push_back(form.find("RadioButton" + std::to_string(n)));
  }
  return out;
}

void clickable(const std::vector<controls::Control*>& all, std::vector<controls::Control*>& out) {
  // Emptied first, so one vector can serve every step without stale entries.
  out.clear();
  for (controls::Control* c : all) {
    if (c->isShown()) out.push_back(c);
  }
}

void click(controls::Control& c) {
  if (c.kind() == controls::Kind::Button) {
    static_cast<controls::Button&>(c).click();
  } else {
    static_cast<controls::RadioButton&>(c).click();
  }
}

void setUp(controls::Form& form) {
  form.findMenuItem("Start1")->click();
  static_cast<controls::RadioButton*>(form.find("RB4"))->click();
  static_cast<controls::Button*>(form.find("Button19"))->click();
  for (const char* name : {"SpSchwarz", "SpGelb", "SpGruen", "SpRot"}) {
    // The field's own name doubles as the player's name, which gives four distinct, non-empty
    // entries.
    static_cast<controls::Edit*>(form.find(name))->setText(name);
  }
  static_cast<controls::Button*>(form.find("Button18"))->click();
  static_cast<controls::Button*>(form.find("Button17"))->click();
}

}  // namespace bench
