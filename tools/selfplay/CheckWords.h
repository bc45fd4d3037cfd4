/*
 * Turns colour and figure numbers into the names, record paths and `expect` lines that a breach
 * report carries. Colours count from 0 and figures from 1, which leaves figure 0 free to mean
 * none.
 */
#pragma once

// The words the checks name what they find in, shared by the files of the checker: colours
// and figures by name, and the scenario lines that state what should hold.

#include <string>

#include "board/Colours.h"
#include "board/Geometry.h"
#include "controls/Widgets.h"
#include "scenario/Harness.h"
#include "selfplay/GameLog.h"

namespace selfplay::checkwords {

// `at` must be a valid index of allColours, since the cast and the subscript check nothing; a -1
// for "no colour" must be caught by the caller.
inline board::PlayerColour colourAt(int at) {
  return board::allColours[static_cast<std::size_t>(at)];
}
inline std::string name(int colour) {
  return std::string(board::info(colourAt(colour)).name);
}
inline std::string figureName(int colour, int figure) {
  return name(colour) + " " + board::letter(figure);
}
// With figure 0 the path ends at the field, as for "homeCount"; with 1..4 the figure's letter
// follows after a dot, as for "progress".
inline std::string statePath(int colour, const char* field, int figure = 0) {
  std::string path = name(colour) + "." + field;
  if (figure != 0) path += std::string(".") + board::letter(figure);
  return path;
}

inline std::string expectShown(const controls::Control& c, bool shown) {
  return "expect " + c.name() + (shown ? " visible" : " hidden");
}
inline std::string expectColour(const controls::Shape& s, controls::Color c) {
  return "expect " + s.name() + " color " + scenario::colourName(c);
}
inline std::string expectTicked(const controls::CheckBox& b, bool ticked) {
  return "expect " + b.name() + (ticked ? " checked" : " unchecked");
}
inline std::string expectText(const controls::Label& l, const std::string& text) {
  return "expect " + l.name() + " text " + scenarioString(text);
}
inline std::string expectTextColour(const controls::Label& l, controls::Color c) {
  return "expect " + l.name() + " textcolor " + scenario::colourName(c);
}
// Here `value` may also be a range such as "0..4" or a phrase, as some checks pass.
inline std::string expectState(const std::string& path, const std::string& value) {
  return "expect state " + path + " " + scenarioString(value);
}

}  // namespace selfplay::checkwords
