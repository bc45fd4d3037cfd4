#pragma once

// A game on the controls alone, its timers on a virtual clock, set up for four people by
// the random player: what the click and the computer benchmarks play.

#include "BenchPlatform.h"
#include "controls/VirtualClock.h"
#include "selfplay/Autoplay.h"
#include "shell/MainForm.h"

namespace bench {

struct DirectGame {
  DirectGame(controls::Dialogs& dialogs, FastRandom& random)
      : form(controls::Platform{dialogs, clock, random}), user(form.form()) {
    clock.setFire([this](controls::Timer& t) { form.form().dispatch([&t] { t.fire(); }); });
    form.form().setOnClose([this] { clock.halt(); });
    form.FormCreate();
    autoplay::setUp(form, user, random.engine(), 4);
  }
  DirectGame(const DirectGame&) = delete;
  DirectGame& operator=(const DirectGame&) = delete;

  controls::VirtualClock clock;
  shell::MainForm form;
  autoplay::DirectUser user;
};

}  // namespace bench
