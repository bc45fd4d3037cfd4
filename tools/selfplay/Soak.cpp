#include "Soak.h"

#include <random>

namespace selfplay {

namespace {

std::optional<board::PlayerColour> announcedWinner(const scenario::Headless& game) {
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

void HeadlessUser::click(const std::string& name) {
  game_.click(name);
  game_.verify();
  if (log_ != nullptr) log_->click(name);
}

void HeadlessUser::select(const std::string& box, const std::string& item) {
  game_.select(box, item);
  game_.verify();
  if (log_ != nullptr) log_->select(box, item);
}

void HeadlessUser::type(const std::string& edit, const std::string& text) {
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

GameResult playGame(std::uint64_t seed, long clickLimit, GameLog* log,
                    const scenario::SurfaceFactory& surface) {
  GameResult result;
  std::mt19937_64 rng(seed);
  scenario::Headless game(surface ? surface() : nullptr);
  game.random.whenEmpty = [&rng, log](controls::Draw purpose, int count) {
    const int n = std::uniform_int_distribution<int>(1, count)(rng);
    if (log != nullptr) log->drawn(purpose, n);
    return n;
  };
  try {
    game.start();
    HeadlessUser user(game, log);
    autoplay::setUp(game.form(), user, rng, std::uniform_int_distribution<int>(1, 4)(rng));
    Checker checker(game.mainForm());
    std::uniform_int_distribution<int> pause(0, longestPauseMs);
    // The game also ends when nothing is left to click; the check after the click that
    // led into that dead end has reported it.
    autoplay::playRandomly(
        autoplay::turnControls(autoplay::colourTurns(game.form())), rng,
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
          ++result.clicks;
          result.breaches = checker.check(&c);
          if (!result.breaches.empty()) return false;
          game.verify();
          if (result.clicks % clicksBetweenPaintChecks == 0) game.verifyPainted();
          return true;
        });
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
