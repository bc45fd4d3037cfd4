/*
 * Turns scenario text into numbered lines of words, and helps with two patterns a single word can
 * hold: braces and wildcards. parse cuts the text at newlines, drops blank and comment lines, and
 * hands the rest to splitLine, whose first error ends the parse. No function keeps state between
 * calls, so they can be used in any order.
 */
#include "scenario/Script.h"

#include <charconv>

namespace scenario {

namespace {

// Returns an error text, or nothing when the line split cleanly.
std::optional<std::string> splitLine(const std::string& line, std::vector<std::string>& words) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    std::string word;
    // A quote opens a string only where a word begins: ab"c d" splits into ab"c and d", while "a"b
    // gives the two words a and b.
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d != '\\') {
          word += d;
          continue;
        }
        if (i >= line.size()) return "a backslash ends the line";
        const char e = line[i++];
        if (e == '"' || e == '\\') {
          word += e;
        } else if (e == 'n') {
          word += '\n';
        } else {
          return std::string("unknown escape \\") + e;
        }
      }
      if (!closed) return "unterminated string";
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        word += line[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return std::nullopt;
}

}  // namespace

ParseResult parse(const std::string& text) {
  ParseResult result;
  std::size_t start = 0;
  int number = 0;
  // The bound includes text.size(), so a final newline yields one more empty line, which is
  // dropped as blank; start then passes the size and the loop ends. Dropped lines are counted too,
  // which keeps the numbers true to the file.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string raw = text.substr(start, end - start);
    ++number;
    start = end + 1;
    const auto first = raw.find_first_not_of(" \t\r");
    if (first == std::string::npos || raw[first] == '#') continue;
    Line line{number, {}};
    if (auto error = splitLine(raw, line.words)) {
      // Lines read before the malformed one stay in the result, so a caller has to look at error
      // before using them.
      result.error = *error;
      result.errorLine = number;
      return result;
    }
    result.lines.push_back(std::move(line));
  }
  return result;
}

std::optional<std::vector<std::string>> expandNames(const std::string& word) {
  const auto open = word.find('{');
  if (open == std::string::npos) {
    if (word.find('}') != std::string::npos) return std::nullopt;
    return std::vector<std::string>{word};
  }
  const auto close = word.find('}', open);
  if (close == std::string::npos) return std::nullopt;
  const std::string inside = word.substr(open + 1, close - open - 1);
  if (inside.find('{') != std::string::npos) return std::nullopt;
  std::vector<std::string> choices;
  const auto dots = inside.find("..");
  if (dots != std::string::npos) {
    int from = 0;
    int to = 0;
    const auto number = [](const std::string& s, int& n) {
      const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
      return !s.empty() && ec == std::errc() && end == s.data() + s.size();
    };
    if (!number(inside.substr(0, dots), from) || !number(inside.substr(dots + 2), to) ||
        from > to) {
      return std::nullopt;
    }
    for (int n = from; n <= to; ++n) choices.push_back(std::to_string(n));
  } else {
    std::size_t start = 0;
    while (true) {
      const auto comma = inside.find(',', start);
      // Without a further comma the count is huge and substr stops at the end. Empty choices are
      // kept, so "{a,}" stands for two names.
      choices.push_back(inside.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  const auto rest = expandNames(word.substr(close + 1));
  // The recursive call rejects a stray closing brace after this group; one before it is caught
  // here.
  if (!rest || word.substr(0, open).find('}') != std::string::npos) return std::nullopt;
  std::vector<std::string> names;
  for (const std::string& choice : choices) {
    for (const std::string& tail : *rest) names.push_back(word.substr(0, open) + choice + tail);
  }
  return names;
}

bool wildcardMatch(const std::string& pattern, const std::string& text) {
  std::size_t p = 0, t = 0, star = std::string::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string::npos) {
      // On a mismatch the last star takes one more character and matching resumes behind it. With
      // "*ab" against "aab", the second a fails against b, so the star swallows the first a and
      // the rest fits.
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace scenario
