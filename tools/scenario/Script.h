#pragma once

#include <optional>
#include <string>
#include <vector>

namespace scenario {

struct Line {
  int number = 0;
  std::vector<std::string> words;  // quoted strings arrive unquoted and unescaped
};

// Splits a scenario file into command lines; blank and comment lines are dropped.
// A malformed line (an unterminated string, an unknown escape) yields an error.
struct ParseResult {
  std::vector<Line> lines;
  std::optional<std::string> error;
  int errorLine = 0;
};
ParseResult parse(const std::string& text);

// Matches text against a pattern in which '*' stands for any run of characters.
bool wildcardMatch(const std::string& pattern, const std::string& text);

}  // namespace scenario
