/*
 * Gives the game record its start values and lets a caller read single values from it by a text
 * path. read() tries the three game-wide names first, then splits off the colour and matches the
 * rest against that colour's state. An unknown part at any stage ends in nullopt rather than an
 * exception.
 */
#include "board/GameRecord.h"

namespace board {

// Progress, the choice marks and the game-wide values are not touched, so they are zero afterwards
// only if they were zero before.
void GameRecord::initialise() {
  for (ColourState& s : colours) {
    s.homeCount = 4;
    s.releaseSteps = {};
    s.noneAtHome = false;
  }
  for (ColourState& s : colours) {
    s.tries = 1;
    s.rerollFlag = false;
  }
}

namespace {

std::string text(bool b) {
  return b ? "true" : "false";
}
std::string text(std::int32_t v) {
  return std::to_string(v);
}

std::optional<std::string_view> after(std::string_view path, std::string_view prefix) {
  if (!path.starts_with(prefix)) return std::nullopt;
  return path.substr(prefix.size());
}

// Accepts exactly one capital letter from A to D, which also keeps the index within 0 to 3; "B"
// gives index 1, while "b", "AB" and an empty text give nothing.
std::optional<std::string> figureValue(const std::array<std::int32_t, 4>& values,
                                       std::string_view figure) {
  if (figure.size() != 1 || figure[0] < 'A' || figure[0] > 'D') return std::nullopt;
  return text(values[static_cast<std::size_t>(figure[0] - 'A')]);
}

}  // namespace

std::optional<std::string> GameRecord::read(std::string_view path) const {
  if (path == "dieValue") return text(dieValue);
  if (path == "starterDraw") return text(starterDraw);
  if (path == "gameStarted") return text(gameStarted);

  // Only the first dot splits the path. "Gelb.progress.B" becomes "Gelb" and "progress.B"; the
  // prefix "progress." then comes off and leaves "B", so progress[1] is returned.
  const auto dot = path.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view colourName = path.substr(0, dot);
  const std::string_view field = path.substr(dot + 1);
  for (PlayerColour c : allColours) {
    if (info(c).name != colourName) continue;
    const ColourState& s = (*this)[c];
    if (const auto figure = after(field, "progress.")) return figureValue(s.progress, *figure);
    if (const auto figure = after(field, "releaseSteps.")) {
      return figureValue(s.releaseSteps, *figure);
    }
    if (field == "noneAtHome") return text(s.noneAtHome);
    if (field == "homeCount") return text(s.homeCount);
    if (field == "choiceMarkTwo") return text(s.choiceMarkTwo);
    if (field == "choiceMarkThree") return text(s.choiceMarkThree);
    if (field == "choiceMarkFour") return text(s.choiceMarkFour);
    if (field == "tries") return text(s.tries);
    if (field == "rerollFlag") return text(s.rerollFlag);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace board
