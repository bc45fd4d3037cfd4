#include "selfplay/Soak.h"

#include <random>
#include <string>

#include "board/Geometry.h"

namespace selfplay {

namespace {

std::optional<board::PlayerColour> announcedWinner(const scenario::Harness& game) {
  for (auto box = game.dialogs.boxes.rbegin(); box != game.dialogs.boxes.rend(); ++box) {
    if (box->message.caption != "Spielende") continue;
    for (board::PlayerColour c : board::allColours) {
      if (box->message.text.find("Spieler " + std::string(board::info(c).name) + " hat") !=
          std::string::npos) {
        return c;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

void HarnessUser::click(const std::string& name) {
  game_.click(name);
  game_.verify();
  if (log_ != nullptr) log_->click(name);
}

void HarnessUser::select(const std::string& box, const std::string& item) {
  game_.select(box, item);
  game_.verify();
  if (log_ != nullptr) log_->select(box, item);
}

void HarnessUser::type(const std::string& edit, const std::string& text) {
  game_.type(edit, text);
  game_.verify();
  if (log_ != nullptr) log_->type(edit, text);
}

std::uint64_t gameSeed(std::uint64_t runSeed, long game) {
  // splitmix64, so that neighbouring games get unrelated streams.
  std::uint64_t z = runSeed + 0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(game + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

namespace {

// The random player's part when the computer plays: only what the people's colours show,
// now and then a meddling click on a "CPU" colour's control.
std::vector<controls::Control*> clickable(shell::MainForm& game, bool meddle) {
  std::vector<controls::Control*> now;
  for (board::PlayerColour colour : board::allColours) {
    const bool cpu = game.computer().playsFor(static_cast<std::size_t>(board::index(colour)));
    if (cpu && !meddle) continue;
    const engine::TurnControls& t = game.turn(colour);
    for (controls::Control* c : t.buttons()) {
      if (c->isShown() && c->enabled()) now.push_back(c);
    }
    for (controls::Control* c : t.choices) {
      if (c->isShown()) now.push_back(c);
    }
  }
  return now;
}

// The figures of the board a person may click to choose them: their letters on the track,
// the captions of the held target fields, the words of an offer; shown ones only, every
// colour's, the computer's too.
std::vector<controls::Control*> boardFigures(shell::MainForm& game) {
  std::vector<controls::Control*> now;
  board::Board& b = game.board();
  for (int n = 1; n <= board::trackFieldCount; ++n) {
    for (board::MarkerSet set : {board::MarkerSet::White, board::MarkerSet::Black}) {
      for (controls::Label* letter : b.field(n).markers(set)) {
        // Most letters are hidden: asking their own flag first spares asking the form's.
        if (letter->visible() && letter->isShown()) now.push_back(letter);
      }
    }
  }
  for (board::PlayerColour c : board::allColours) {
    const board::ColourBoard& own = b.of(c);
    for (int t = 1; t <= board::figureCount; ++t) {
      if (own.targets[board::at(t)]->brushColor() == board::info(c).fill) {
        now.push_back(own.targetCaptions[board::at(t)]);
      }
    }
    for (controls::Label* words : game.turn(c).choiceLabels) {
      if (words->isShown()) now.push_back(words);
    }
  }
  return now;
}

// Stops the clock inside the computer's click that breached a check.
struct ComputerBreach {};

// Steps of a game with the computer in which nobody clicked: more means it stalled.
constexpr int longestStall = 1000;

// Boxes in a game with the computer: its own "Achtung!" box it answers itself, and the
// box must stay open until it does; an OK box of the people's is answered at once.
void answerAsComputerGames(scenario::Harness& game, GameLog* log) {
  game.dialogs.whenEmpty =
      [&game, log](const controls::Message& m) -> std::optional<scenario::QueuedAnswer> {
    scenario::QueuedAnswer a{controls::Answer::Ok, 0, {}, false};
    a.byGame = game.mainForm().computer().answersOpenBox();
    if (!a.byGame && m.buttons != controls::Buttons::Ok) return std::nullopt;
    if (log != nullptr) log->answered(a.byGame);
    return a;
  };
}

// One game as it is played: the harness, the one generator every chance is drawn from
// (dice, set-up, pauses, the random player's choices), the checks after every click, and
// what the game has come to. The two modes share the set-up, the random player's click
// and the end; each plays in a function of its own.
class SoakGame {
 public:
  SoakGame(std::uint64_t seed, long clickLimit, GameLog* log,
           const scenario::SurfaceFactory& surface)
      : rng_(seed), clickLimit_(clickLimit), log_(log), game_(surface ? surface() : nullptr) {
    game_.random.whenEmpty = [this](controls::Draw purpose, int count) {
      const int n = std::uniform_int_distribution<int>(1, count)(rng_);
      if (log_ != nullptr) log_->drawn(purpose, n);
      return n;
    };
  }

  // Starts the program and plays the set-up; with the computer, "Computer spielt
  // CPU-Farben" is ticked before or after it, by chance.
  void setUp(bool computer);
  // Plays on until the game ends. Both return false when the game stopped at a breach
  // or stalled: `result` then says all there is.
  bool playAlone();
  bool playWithComputer();
  // The picture a person saw last, then who won, or why nobody did.
  GameResult finish();

  GameResult result;

 private:
  // Counts the click and checks the game; false at a breach.
  bool afterClick(controls::Control& c, bool doubleClicked = false);
  // The random player clicks `c`; false at a breach.
  bool clickAsPlayer(controls::Control& c);
  // Now and then, instead of `c`, a figure on the board; false at a breach.
  bool clickAsPlayerOrOnBoard(controls::Control& c);
  // In a game with "Spielhilfen", now and then the entry is switched; false at a breach.
  bool switchAids();
  bool clickAids();
  // Lets a random pause pass, as the random player waits before a click.
  void pauseBeforeClick();

  std::mt19937_64 rng_;
  long clickLimit_;
  GameLog* log_;
  scenario::Harness game_;
  std::optional<Checker> checker_;
  std::uniform_int_distribution<int> pause_{0, longestPauseMs};
  bool aids_ = false;  // a game with "Spielhilfen"
};

void SoakGame::setUp(bool computer) {
  game_.start();
  // After the greeting, which a recorded game's `start` answers by itself.
  if (computer) answerAsComputerGames(game_, log_);
  HarnessUser user(game_, log_);
  const bool tickFirst = computer && std::bernoulli_distribution(0.5)(rng_);
  if (tickFirst) user.click("ComputerSpielt1");
  if (computer && std::bernoulli_distribution(0.5)(rng_)) user.click("ComputerSchnell1");
  aids_ = std::bernoulli_distribution(0.5)(rng_);
  const int aidsWhen = aids_ ? std::uniform_int_distribution<int>(0, 2)(rng_) : 2;
  if (aidsWhen == 0) user.click("Spielhilfen1");
  autoplay::setUp(game_.mainForm(), user, rng_, std::uniform_int_distribution<int>(1, 4)(rng_));
  if (computer && !tickFirst) user.click("ComputerSpielt1");
  if (aidsWhen == 1) user.click("Spielhilfen1");
  checker_.emplace(game_.mainForm());
}

bool SoakGame::clickAids() {
  HarnessUser(game_, log_).click("Spielhilfen1");
  result.breaches = checker_->review(nullptr);
  return result.breaches.empty();
}

bool SoakGame::switchAids() {
  if (!aids_ || std::uniform_int_distribution<int>(1, aidsSwitchOneIn)(rng_) != 1) return true;
  return clickAids();
}

bool SoakGame::clickAsPlayerOrOnBoard(controls::Control& c) {
  if (std::uniform_int_distribution<int>(1, boardClickOneIn)(rng_) != 1) return clickAsPlayer(c);
  const std::vector<controls::Control*> figures = boardFigures(game_.mainForm());
  if (figures.empty()) return clickAsPlayer(c);
  controls::Control& figure =
      *figures[std::uniform_int_distribution<std::size_t>(0, figures.size() - 1)(rng_)];
  const bool twice = std::uniform_int_distribution<int>(1, 3)(rng_) == 1;
  if (twice) {
    game_.doubleClick(figure.name());
    if (log_ != nullptr) log_->doubleClick(figure.name());
  } else {
    game_.click(figure.name());
    if (log_ != nullptr) log_->click(figure.name());
  }
  if (!afterClick(figure, twice)) return false;
  game_.verify();
  if (result.clicks % clicksBetweenPaintChecks == 0) game_.verifyPainted();
  return true;
}

bool SoakGame::afterClick(controls::Control& c, bool doubleClicked) {
  ++result.clicks;
  result.breaches = checker_->check(&c, doubleClicked);
  return result.breaches.empty();
}

bool SoakGame::clickAsPlayer(controls::Control& c) {
  game_.click(c.name());
  if (log_ != nullptr) log_->click(c.name());
  if (!afterClick(c)) return false;
  game_.verify();
  if (result.clicks % clicksBetweenPaintChecks == 0) game_.verifyPainted();
  return true;
}

void SoakGame::pauseBeforeClick() {
  const int ms = pause_(rng_);
  game_.advance(ms);
  if (log_ != nullptr && ms > 0) log_->advance(ms);
}

bool SoakGame::playAlone() {
  // The game also ends when nothing is left to click; the check after the click that
  // led into that dead end has reported it.
  autoplay::playRandomly(
      autoplay::turnControls(game_.mainForm()), rng_,
      [this] {
        pauseBeforeClick();
        if (game_.form().closed() || !switchAids()) return false;
        result.hitClickLimit = result.clicks == clickLimit_;
        return !result.hitClickLimit;
      },
      [this](controls::Control& c) { return clickAsPlayerOrOnBoard(c); });
  return result.breaches.empty();
}

bool SoakGame::playWithComputer() {
  game_.mainForm().computer().setOnClicked([this](controls::Control& c) {
    if (!afterClick(c)) throw ComputerBreach{};
  });
  std::uniform_int_distribution<int> meddling(1, meddlingOneIn);
  int stalled = 0;
  while (!game_.form().closed()) {
    const long before = result.clicks;
    const std::int64_t start = game_.now();
    try {
      pauseBeforeClick();
    } catch (const ComputerBreach&) {
      if (log_ != nullptr) log_->advance(game_.now() - start);
      return false;
    }
    game_.verify();
    if (game_.form().closed()) break;
    if (result.clicks >= clickLimit_) {
      result.hitClickLimit = true;
      break;
    }
    if (!switchAids()) return false;
    const auto now = clickable(game_.mainForm(), meddling(rng_) == 1);
    if (!now.empty()) {
      controls::Control& c =
          *now[std::uniform_int_distribution<std::size_t>(0, now.size() - 1)(rng_)];
      if (!clickAsPlayerOrOnBoard(c)) return false;
    }
    stalled = result.clicks == before ? stalled + 1 : 0;
    if (stalled > longestStall) {
      result.problem = "nobody clicked for " + std::to_string(longestStall) + " pauses";
      return false;
    }
  }
  return true;
}

GameResult SoakGame::finish() {
  game_.verifyPainted();
  if (game_.form().closed()) {
    result.winner = announcedWinner(game_);
    if (!result.winner) {
      result.problem = "the window closed without a win message";
    } else if (const auto wrong = checker_->wrongWinner(*result.winner)) {
      result.problem = *wrong;
    }
  } else if (!result.hitClickLimit) {
    result.problem =
        result.clicks == 0 ? "nothing to click after the set-up" : "nothing to click after a pause";
  }
  return result;
}

}  // namespace

GameResult playGame(std::uint64_t seed, long clickLimit, GameLog* log,
                    const scenario::SurfaceFactory& surface, bool computer) {
  SoakGame game(seed, clickLimit, log, surface);
  try {
    game.setUp(computer);
    const bool played = computer ? game.playWithComputer() : game.playAlone();
    if (!played) return game.result;
    return game.finish();
  } catch (const scenario::Abort& a) {
    game.result.problem = (surface ? "the window: " : "the headless form stopped: ") + a.message;
    return game.result;
  }
}

}  // namespace selfplay
