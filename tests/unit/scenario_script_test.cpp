// The scenario file reader and the text pattern of `expect box`: a fault here would let
// scenario files test something other than what they say.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "scenario/Harness.h"
#include "scenario/Script.h"

namespace {

using Words = std::vector<std::string>;

TEST(ScenarioParse, SplitsWordsAndUnquotesStrings) {
  const auto result = scenario::parse(
      "start\n"
      "  click\tButton6  \n"
      "expect Label56 text \"S\"\n"
      "type SpGelb \"Ben und Cem\"\n"
      "type SpRot \"\"\n"
      "expect Label1 text \"#\"\n");
  ASSERT_FALSE(result.error.has_value()) << *result.error;
  ASSERT_EQ(result.lines.size(), 6u);
  EXPECT_EQ(result.lines[0].words, (Words{"start"}));
  EXPECT_EQ(result.lines[1].words, (Words{"click", "Button6"}));
  EXPECT_EQ(result.lines[2].words, (Words{"expect", "Label56", "text", "S"}));
  EXPECT_EQ(result.lines[3].words, (Words{"type", "SpGelb", "Ben und Cem"}));
  // An empty string is a word of its own, not nothing.
  EXPECT_EQ(result.lines[4].words, (Words{"type", "SpRot", ""}));
  // A '#' inside a line is text, not a comment.
  EXPECT_EQ(result.lines[5].words, (Words{"expect", "Label1", "text", "#"}));
}

TEST(ScenarioParse, Escapes) {
  const auto result = scenario::parse(R"(expect Memo1 text "Er sagt \"Hallo\"\nC:\\Spiele\\")");
  ASSERT_FALSE(result.error.has_value()) << *result.error;
  ASSERT_EQ(result.lines.size(), 1u);
  EXPECT_EQ(result.lines[0].words,
            (Words{"expect", "Memo1", "text", "Er sagt \"Hallo\"\nC:\\Spiele\\"}));
}

TEST(ScenarioParse, CommentsAndBlankLinesAreDroppedButCounted) {
  const auto result = scenario::parse(
      "# a comment\n"
      "\n"
      "   \t\n"
      "start\n"
      "    # an indented comment\n"
      "die 6 5\r\n"
      "advance 100");  // no line break at the end
  ASSERT_FALSE(result.error.has_value()) << *result.error;
  ASSERT_EQ(result.lines.size(), 3u);
  EXPECT_EQ(result.lines[0].number, 4);
  EXPECT_EQ(result.lines[0].words, (Words{"start"}));
  EXPECT_EQ(result.lines[1].number, 6);
  // Files written with CR LF read the same.
  EXPECT_EQ(result.lines[1].words, (Words{"die", "6", "5"}));
  EXPECT_EQ(result.lines[2].number, 7);
  EXPECT_EQ(result.lines[2].words, (Words{"advance", "100"}));
}

TEST(ScenarioParse, MalformedStringsAreErrorsAtTheirLine) {
  struct Case {
    const char* text;
    int line;
  };
  for (const Case& c : {
           Case{"start\n# comment\n\nexpect Edit1 text \"0\nexpect open\n", 4},
           Case{"type SpRot \"Dora\\\"\n", 1},          // the escaped quote does not close
           Case{"start\ntype SpRot \"Do\\tra\"\n", 2},  // unknown escape
           Case{"start\n\ntype SpRot \"Dora\\", 3},     // a backslash ends the line
       }) {
    const auto result = scenario::parse(c.text);
    ASSERT_TRUE(result.error.has_value()) << c.text;
    EXPECT_EQ(result.errorLine, c.line) << c.text;
  }
  EXPECT_EQ(scenario::parse("start\nexpect Edit1 text \"0\n").error, "unterminated string");
}

TEST(WildcardMatch, TableOfCases) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  for (const Case& c : {
           Case{"", "", true},
           Case{"", "a", false},
           Case{"abc", "abc", true},
           Case{"abc", "abd", false},
           Case{"abc", "ab", false},
           Case{"ab", "abc", false},
           Case{"*", "", true},
           Case{"*", "irgendwas", true},
           Case{"**", "x", true},
           Case{"a*", "a", true},
           Case{"*c", "abc", true},
           Case{"*c", "abcd", false},
           Case{"a*c", "abbbc", true},
           Case{"a*c", "abcd", false},
           Case{"a*b*c", "aXbYc", true},
           Case{"a*b*c", "aXcYb", false},
           // A star must give back characters when a later part needs them.
           Case{"*ab", "aab", true},
           Case{"*aab", "aaab", true},
           Case{"a*ab*b", "aabab", true},
           // Only '*' is special; '?' and letter case are taken literally.
           Case{"a?c", "abc", false},
           Case{"ABC", "abc", false},
           Case{"Die Spielfarbe * fängt an!", "Die Spielfarbe Grün fängt an!", true},
           Case{"*Grün*", "Die Spielfarbe Gruen fängt an!", false},
       }) {
    EXPECT_EQ(scenario::wildcardMatch(c.pattern, c.text), c.matches)
        << '"' << c.pattern << "\" against \"" << c.text << '"';
  }
}

TEST(ExpandNames, TableOfCases) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* word;
    std::optional<Names> names;
  };
  for (const Case& c : {
           Case{"Button1", Names{"Button1"}},
           Case{"Button{1..3}", Names{"Button1", "Button2", "Button3"}},
           Case{"Label{9..11}", Names{"Label9", "Label10", "Label11"}},
           Case{"Shape{7..7}", Names{"Shape7"}},
           Case{"Ziel{Schw,Rot}{A,B}", Names{"ZielSchwA", "ZielSchwB", "ZielRotA", "ZielRotB"}},
           Case{"{Gelb,Rot}.progress.A", Names{"Gelb.progress.A", "Rot.progress.A"}},
           Case{"Label{1,}", Names{"Label1", "Label"}},
           Case{"Button{3..1}", std::nullopt},
           Case{"Button{1..x}", std::nullopt},
           Case{"Button{1..3", std::nullopt},
           Case{"Button1..3}", std::nullopt},
           Case{"Label{1,{2,3}}", std::nullopt},
       }) {
    EXPECT_EQ(scenario::expandNames(c.word), c.names) << c.word;
  }
}

}  // namespace

// A failure names the values it compares; a help text of a megabyte is cut to its start
// and its length, and never in the middle of a letter.
TEST(InQuotes, ShortensOnlyVeryLongValues) {
  EXPECT_EQ(scenario::inQuotes("Würfeln"), "\"Würfeln\"");
  const std::string exactlyShown(400, 'a');
  EXPECT_EQ(scenario::inQuotes(exactlyShown), "\"" + exactlyShown + "\"");
  const std::string text = std::string(199, 'a') + "ü" + std::string(1'000'000, 'b');
  const std::string quoted = scenario::inQuotes(text);
  EXPECT_EQ(quoted, "\"" + std::string(199, 'a') + "…\" (1000201 bytes)");
}
