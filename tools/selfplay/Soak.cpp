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
      if (c->isShown()) now.push_back(c);
    }
    for (controls::Control* c : t.choices) {
      if (c->isShown()) now.push_back(c);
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

}  // namespace

GameResult playGame(std::uint64_t seed, long clickLimit, GameLog* log,
                    const scenario::SurfaceFactory& surface, bool computer) {
  GameResult result;
  std::mt19937_64 rng(seed);
  scenario::Harness game(surface ? surface() : nullptr);
  game.random.whenEmpty = [&rng, log](controls::Draw purpose, int count) {
    const int n = std::uniform_int_distribution<int>(1, count)(rng);
    if (log != nullptr) log->drawn(purpose, n);
    return n;
  };
  try {
    game.start();
    // After the greeting, which a recorded game's `start` answers by itself.
    if (computer) answerAsComputerGames(game, log);
    HarnessUser user(game, log);
    const bool tickFirst = computer && std::bernoulli_distribution(0.5)(rng);
    if (tickFirst) user.click("ComputerSpielt1");
    if (computer && std::bernoulli_distribution(0.5)(rng)) user.click("ComputerSchnell1");
    autoplay::setUp(game.mainForm(), user, rng, std::uniform_int_distribution<int>(1, 4)(rng));
    if (computer && !tickFirst) user.click("ComputerSpielt1");
    Checker checker(game.mainForm());
    std::uniform_int_distribution<int> pause(0, longestPauseMs);
    const auto afterClick = [&](controls::Control& c) {
      ++result.clicks;
      result.breaches = checker.check(&c);
      return result.breaches.empty();
    };
    if (computer) {
      game.mainForm().computer().setOnClicked([&](controls::Control& c) {
        if (!afterClick(c)) throw ComputerBreach{};
      });
      std::uniform_int_distribution<int> meddling(1, meddlingOneIn);
      int stalled = 0;
      while (!game.form().closed()) {
        const long before = result.clicks;
        const int ms = pause(rng);
        const std::int64_t start = game.now();
        try {
          game.advance(ms);
        } catch (const ComputerBreach&) {
          if (log != nullptr) log->advance(game.now() - start);
          return result;
        }
        if (log != nullptr && ms > 0) log->advance(ms);
        game.verify();
        if (game.form().closed()) break;
        if (result.clicks >= clickLimit) {
          result.hitClickLimit = true;
          break;
        }
        const auto now = clickable(game.mainForm(), meddling(rng) == 1);
        if (!now.empty()) {
          controls::Control& c =
              *now[std::uniform_int_distribution<std::size_t>(0, now.size() - 1)(rng)];
          game.click(c.name());
          if (log != nullptr) log->click(c.name());
          if (!afterClick(c)) return result;
          game.verify();
          if (result.clicks % clicksBetweenPaintChecks == 0) game.verifyPainted();
        }
        stalled = result.clicks == before ? stalled + 1 : 0;
        if (stalled > longestStall) {
          result.problem = "nobody clicked for " + std::to_string(longestStall) + " pauses";
          return result;
        }
      }
    } else {
      // The game also ends when nothing is left to click; the check after the click that
      // led into that dead end has reported it.
      autoplay::playRandomly(
          autoplay::turnControls(game.mainForm()), rng,
          [&] {
            const int ms = pause(rng);
            game.advance(ms);
            if (log != nullptr && ms > 0) log->advance(ms);
            if (game.form().closed()) return false;
            result.hitClickLimit = result.clicks == clickLimit;
            return !result.hitClickLimit;
          },
          [&](controls::Control& c) {
            game.click(c.name());
            if (log != nullptr) log->click(c.name());
            if (!afterClick(c)) return false;
            game.verify();
            if (result.clicks % clicksBetweenPaintChecks == 0) game.verifyPainted();
            return true;
          });
    }
    if (!result.breaches.empty()) return result;
    game.verifyPainted();
  } catch (const scenario::Abort& a) {
    result.problem = (surface ? "the window: " : "the headless form stopped: ") + a.message;
    return result;
  }
  if (game.form().closed()) {
    result.winner = announcedWinner(game);
    if (!result.winner) result.problem = "the window closed without a win message";
  } else if (!result.hitClickLimit) {
    result.problem =
        result.clicks == 0 ? "nothing to click after the set-up" : "nothing to click after a pause";
  }
  return result;
}

}  // namespace selfplay
