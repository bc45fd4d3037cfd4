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

// The names a word stands for: each "{a,b,c}" for each of its words and each "{1..20}"
// for each number of its range, in the order written ("Label{1..2}{a,b}" stands for
// Label1a, Label1b, Label2a, Label2b). Nothing for a brace left open or a range that
// counts down.
std::optional<std::vector<std::string>> expandNames(const std::string& word);

// Matches text against a pattern in which '*' stands for any run of characters.
bool wildcardMatch(const std::string& pattern, const std::string& text);

}  // namespace scenario
