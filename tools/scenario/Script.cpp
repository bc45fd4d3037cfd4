#include "Script.h"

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
      result.error = *error;
      result.errorLine = number;
      return result;
    }
    result.lines.push_back(std::move(line));
  }
  return result;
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
