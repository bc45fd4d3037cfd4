// The fixed board tables checked against the published layout: the expected values are
// written as the layout states them (runs of label numbers, runs of track fields, literal
// names), not computed the way the tables compute them.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Colours.h"
#include "board/GameRecord.h"
#include "board/Geometry.h"

namespace {

using board::MarkerSet;
using board::PlayerColour;
using controls::Rect;

// ---- Figure markers -------------------------------------------------------------------

// A run of labels over a run of fields: field `firstField` carries `firstLabel`, field
// `lastField` carries `lastLabel`, the fields between count up or down by one.
struct LabelRun {
  // Both ends belong to the run, and fields are only counted upwards, so firstField must not
  // exceed lastField. A path that passes from 40 to 1 is split into two runs.
  int firstField;
  int lastField;
  // The labels may count either way; comparing the two ends gives the direction. {1, 40, 139, 100}
  // puts 139 on field 1, 138 on field 2 and 100 on field 40.
  int firstLabel;
  int lastLabel;
};

// One row of the marker test. Its runs together must cover fields 1 to 40; exceptions then replace
// single labels and add no fields.
struct MarkerCase {
  const char* name;
  MarkerSet set;
  // Counted from 1, so 1 to 4 stand for the letters A to D.
  int figureIndex;
  std::vector<LabelRun> runs;
  std::map<int, int> exceptions;  // field -> label
};

// googletest prints a parameter through this operator, so a failing row shows its name instead of
// its raw bytes.
std::ostream& operator<<(std::ostream& out, const MarkerCase& c) {
  return out << c.name;
}

// The White C and D runs alone would give field 16 the labels 155 and 204, and field 17 the labels
// 156 and 203; the exceptions swap each pair. The Black runs break at field 11: in A, label 230
// sits on field 11 and 259 on field 40, then fields 1 to 10 go on with 260 to 269. Black D is the
// one whose two runs do not join up.
const std::vector<MarkerCase> markerCases{
    {"WhiteA", MarkerSet::White, 1, {{1, 40, 60, 99}}, {}},
    {"WhiteB", MarkerSet::White, 2, {{1, 40, 139, 100}}, {}},
    {"WhiteC", MarkerSet::White, 3, {{1, 40, 140, 179}}, {{16, 156}, {17, 155}}},
    {"WhiteD", MarkerSet::White, 4, {{1, 40, 219, 180}}, {{16, 203}, {17, 204}}},
    {"BlackA", MarkerSet::Black, 1, {{1, 10, 260, 269}, {11, 40, 230, 259}}, {}},
    {"BlackB", MarkerSet::Black, 2, {{1, 10, 300, 309}, {11, 40, 270, 299}}, {}},
    {"BlackC", MarkerSet::Black, 3, {{1, 10, 340, 349}, {11, 40, 310, 339}}, {}},
    {"BlackD", MarkerSet::Black, 4, {{1, 10, 220, 229}, {11, 40, 350, 379}}, {}},
};

// Expands the runs into one label per field, then lays the exceptions over them. The result holds
// only the fields the row names, so the caller has to check that none is missing.
std::map<int, int> expectedMarkers(const MarkerCase& c) {
  std::map<int, int> byField;
  for (const LabelRun& run : c.runs) {
    const int step = run.lastLabel > run.firstLabel ? 1 : -1;
    for (int field = run.firstField, label = run.firstLabel; field <= run.lastField;
         ++field, label += step) {
      byField[field] = label;
    }
    // The run must end where the layout says it ends.
    EXPECT_EQ(byField[run.lastField], run.lastLabel) << c.name;
  }
  // This has to follow the runs, which would otherwise overwrite the exceptions with their regular
  // labels.
  for (const auto& [field, label] : c.exceptions) byField[field] = label;
  return byField;
}

// Adds nothing of its own; it carries the MarkerCase that GetParam() returns, so each row becomes
// a separate test.
class FigureMarkerTable : public testing::TestWithParam<MarkerCase> {};

TEST_P(FigureMarkerTable, EveryFieldCarriesItsTabledLabel) {
  const MarkerCase& c = GetParam();
  const std::map<int, int> expected = expectedMarkers(c);
  // The loop below visits only fields present in the map, so a gap in the runs would go unchecked
  // without this stop.
  ASSERT_EQ(expected.size(), 40u);
  for (const auto& [field, label] : expected) {
    EXPECT_EQ(board::figureMarkerName(c.set, c.figureIndex, field), "Label" + std::to_string(label))
        << "field " << field;
  }
}

// The row's name becomes the end of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(SetAndLetter, FigureMarkerTable, testing::ValuesIn(markerCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Sets drop duplicates, so 2 sets times 4 figures times 40 fields reaches 320 only if no name is
// shared. The numbers 60 to 379 are also exactly 320, which leaves no room for a gap between the
// two ends.
TEST(FigureMarkers, AllThreeHundredTwentyAreDistinctAndClearOfTheOtherLabels) {
  std::set<std::string> names;
  std::set<int> numbers;
  for (MarkerSet set : {MarkerSet::White, MarkerSet::Black}) {
    for (int k = 1; k <= 4; ++k) {
      for (int field = 1; field <= 40; ++field) {
        names.insert(board::figureMarkerName(set, k, field));
        numbers.insert(board::figureMarkerNumber(set, k, field));
      }
    }
  }
  EXPECT_EQ(names.size(), 320u);
  // Labels 1..59 are captions, letters, start markers and the figure offers; 380 and up
  // are the second D markers and the labels below the board.
  EXPECT_EQ(*numbers.begin(), 60);
  EXPECT_EQ(*numbers.rbegin(), 379);
}

TEST(FigureMarkers, OutsideTheTrackIsRefused) {
  EXPECT_THROW(board::figureMarkerNumber(MarkerSet::White, 1, 0), std::out_of_range);
  EXPECT_THROW(board::figureMarkerNumber(MarkerSet::Black, 1, 41), std::out_of_range);
  // Field 1 is valid here; it is figure index 5 that must be refused.
  EXPECT_THROW(board::figureMarkerNumber(MarkerSet::Black, 5, 1), std::out_of_range);
}

// ---- The path of each colour --------------------------------------------------------

struct PathCase {
  PlayerColour colour;
  // The field at progress 0. It is kept out of the runs, which begin at count 1.
  int startField;
  // The fields of counts 1..39 as the layout lists them, as runs of field numbers.
  std::vector<std::pair<int, int>> runs;
};

// Builds the whole path as a list indexed by progress and compares it step by step. For Gelb, the
// start field 11, then 12 to 40 (29 fields) and 1 to 10 (10 fields) make 40 entries.
TEST(Path, EveryCountOfEveryColourLandsOnItsTabledField) {
  const std::vector<PathCase> cases{
      {PlayerColour::Schwarz, 1, {{2, 40}}},
      {PlayerColour::Gelb, 11, {{12, 40}, {1, 10}}},
      {PlayerColour::Gruen, 21, {{22, 40}, {1, 20}}},
      {PlayerColour::Rot, 31, {{32, 40}, {1, 30}}},
  };
  for (const PathCase& c : cases) {
    std::vector<int> fields{c.startField};
    for (const auto& [from, to] : c.runs) {
      for (int f = from; f <= to; ++f) fields.push_back(f);
    }
    // Must stop the test on failure, because the next loop uses progress as an index into this
    // list.
    ASSERT_EQ(fields.size(), static_cast<std::size_t>(board::trackFieldCount));
    for (int progress = 0; progress <= board::lastTrackStep; ++progress) {
      const int field = board::trackFieldAt(c.colour, progress);
      EXPECT_EQ(field, fields[static_cast<std::size_t>(progress)])
          << board::info(c.colour).name << " progress " << progress;
      // The track part of the path ends one field before the start, so no later count may come
      // back to it: Gelb's last is field 10.
      if (progress > 0) {
        EXPECT_NE(field, c.startField) << "progress " << progress;
      }
    }
  }
}

// Gelb starts on 11, so 29 steps reach 40 and the thirtieth wraps to 1; Rot starts on 31 and wraps
// after 9. Schwarz starts on 1 and never wraps.
TEST(Path, PassesFromFortyToOne) {
  EXPECT_EQ(board::trackFieldAt(PlayerColour::Gelb, 29), 40);
  EXPECT_EQ(board::trackFieldAt(PlayerColour::Gelb, 30), 1);
  EXPECT_EQ(board::trackFieldAt(PlayerColour::Gelb, board::lastTrackStep), 10);
  EXPECT_EQ(board::trackFieldAt(PlayerColour::Rot, 9), 40);
  EXPECT_EQ(board::trackFieldAt(PlayerColour::Rot, 10), 1);
  EXPECT_EQ(board::trackFieldAt(PlayerColour::Schwarz, board::lastTrackStep), 40);
}

TEST(Path, CountsBeyondTheTrackAreNotTrackFields) {
  // One step past the track must throw; wrapping round would put the figure back on its own start
  // field.
  EXPECT_THROW(board::trackFieldAt(PlayerColour::Gruen, board::firstTargetStep), std::out_of_range);
  EXPECT_THROW(board::trackFieldAt(PlayerColour::Gruen, -1), std::out_of_range);
}

TEST(Path, TheStepsAfterTheTrackAreTargetsDToA) {
  // The step ranges must join without a gap: 0 to 39 on the track, 40 to 43 on the targets, 44
  // past the end.
  EXPECT_EQ(board::firstTargetStep, board::lastTrackStep + 1);
  EXPECT_EQ(board::pastTheEnd, board::lastTargetStep + 1);
  // The index falls as the step rises: step 40 gives 4 (D), step 43 gives 1 (A).
  const int d = board::firstTargetStep;
  EXPECT_EQ(board::targetIndexAt(d), 4);
  EXPECT_EQ(board::targetIndexAt(d + 1), 3);
  EXPECT_EQ(board::targetIndexAt(d + 2), 2);
  EXPECT_EQ(board::targetIndexAt(d + 3), 1);
  EXPECT_EQ(board::lastTargetStep, d + 3);
  // Each range is tested just outside its edge, where an off-by-one in a comparison would show.
  EXPECT_FALSE(board::onTarget(board::lastTrackStep));
  EXPECT_FALSE(board::onTrack(board::firstTargetStep));
  EXPECT_FALSE(board::onTarget(board::pastTheEnd));
  EXPECT_EQ(board::targetFieldName(PlayerColour::Gelb, board::targetIndexAt(d)), "ZielGelbD");
  EXPECT_EQ(board::targetFieldName(PlayerColour::Rot, board::targetIndexAt(board::lastTargetStep)),
            "ZielRotA");
  EXPECT_EQ(board::targetCaptionName(PlayerColour::Schwarz, board::targetIndexAt(d)), "Label4");
  EXPECT_EQ(
      board::targetCaptionName(PlayerColour::Gruen, board::targetIndexAt(board::lastTargetStep)),
      "Label9");
}

// ---- Geometry -----------------------------------------------------------------------

TEST(Geometry, TrackFieldBoxes) {
  // Start fields are 41 pixels wide, the ordinary fields checked further down 33.
  EXPECT_EQ(board::trackFieldRect(1), (Rect{288, 408, 41, 41}));
  EXPECT_EQ(board::trackFieldRect(11), (Rect{128, 160, 41, 41}));
  EXPECT_EQ(board::trackFieldRect(21), (Rect{376, 0, 41, 41}));
  // Field 31 is taller than wide; it is still drawn as a circle of diameter 41.
  EXPECT_EQ(board::trackFieldRect(31), (Rect{536, 240, 41, 49}));
  EXPECT_EQ(board::trackFieldRect(2), (Rect{296, 368, 33, 33}));
  EXPECT_EQ(board::trackFieldRect(17), (Rect{296, 88, 33, 33}));
  EXPECT_EQ(board::trackFieldRect(30), (Rect{536, 208, 33, 33}));
  EXPECT_EQ(board::trackFieldRect(40), (Rect{336, 408, 33, 33}));
  EXPECT_THROW(board::trackFieldRect(41), std::out_of_range);
}

TEST(Geometry, TargetsHomePlacesAndLetters) {
  // Index 4 is D, the target nearest the track: Schwarz's D sits 40 pixels above field 40, a
  // 33-pixel box and a gap of 7.
  EXPECT_EQ(board::targetFieldRect(PlayerColour::Schwarz, 4), (Rect{336, 368, 33, 33}));
  EXPECT_EQ(board::targetFieldRect(PlayerColour::Gelb, 4), (Rect{176, 208, 33, 33}));
  EXPECT_EQ(board::targetFieldRect(PlayerColour::Gruen, 1), (Rect{336, 168, 33, 33}));
  EXPECT_EQ(board::targetFieldRect(PlayerColour::Rot, 1), (Rect{376, 208, 33, 33}));
  // No colour is passed: the same four places serve every colour.
  EXPECT_EQ(board::homeSlotRect(1), (Rect{16, 32, 33, 33}));
  EXPECT_EQ(board::homeSlotRect(4), (Rect{56, 72, 33, 33}));
  EXPECT_EQ(board::colourBoxRect(PlayerColour::Rot), (Rect{432, 304, 249, 145}));

  // Start markers and the figure markers on start fields stand apart from the rule.
  EXPECT_EQ(board::startMarkerRect(PlayerColour::Rot).left, 544);
  EXPECT_EQ(board::startMarkerRect(PlayerColour::Rot).top, 248);
  // The offset from a start field's corner differs: 8 pixels right and down on field 1, but 16
  // each way on field 31.
  EXPECT_EQ(board::figureMarkerRect(1, 1), (Rect{296, 416, 15, 24}));
  EXPECT_EQ(board::figureMarkerRect(31, 3), (Rect{552, 256, 15, 24}));
  // On a 33-pixel field: its left + 8, its top; "B" is one pixel narrower.
  EXPECT_EQ(board::figureMarkerRect(12, 2), (Rect{184, 168, 14, 24}));
  EXPECT_EQ(board::figureMarkerRect(12, 4), (Rect{184, 168, 15, 24}));
}

// ---- Names --------------------------------------------------------------------------

TEST(Names, EachColoursOwnElements) {
  struct Expected {
    PlayerColour colour;
    std::vector<std::string> targets, flags, homeSlots;
    // The label number for letter A; B to D follow on. Gelb's captions are 5 to 8 and its home
    // letters 21 to 24.
    int firstCaption, firstHomeLetter;
    std::string startMarker, box;
  };
  // Names are spelled out because they do not all follow one pattern: "StartgelbB" has a small g
  // where its neighbours have a capital.
  const std::vector<Expected> table{
      {PlayerColour::Schwarz,
       {"ZielSchwA", "ZielSchwB", "ZielSchwC", "ZielSchwD"},
       {"CheckBoxScha", "CheckBoxSchb", "CheckBoxSchc", "CheckBoxSchd"},
       {"StartSchwA", "StartSchwB", "StartSchwC", "StartSchwD"},
       1,
       17,
       "Label56",
       "GroupBox1"},
      {PlayerColour::Gelb,
       {"ZielGelbA", "ZielGelbB", "ZielGelbC", "ZielGelbD"},
       {"CheckBoxGea", "CheckBoxGeb", "CheckBoxGec", "CheckBoxGed"},
       {"StartGelbA", "StartgelbB", "StartGelbC", "StartGelbD"},
       5,
       21,
       "Label53",
       "GroupBox2"},
      {PlayerColour::Gruen,
       {"ZielGruenA", "ZielGruenB", "ZielGruenC", "ZielGruenD"},
       {"CheckBoxGra", "CheckBoxGrb", "CheckBoxGrc", "CheckBoxGrd"},
       {"StartGruenA", "StartGruenB", "StartGruenC", "StartGruenD"},
       9,
       25,
       "Label55",
       "GroupBox3"},
      {PlayerColour::Rot,
       {"ZielRotA", "ZielRotB", "ZielRotC", "ZielRotD"},
       {"CheckBoxRota", "CheckBoxRotb", "CheckBoxRotc", "CheckBoxRotd"},
       {"StartRotA", "StartRotB", "StartRotC", "StartRotD"},
       13,
       29,
       "Label54",
       "GroupBox4"},
  };
  for (const Expected& e : table) {
    // Adds the colour to every failure message inside the loop, which would otherwise not say
    // which row failed.
    SCOPED_TRACE(std::string(board::info(e.colour).name));
    for (int k = 1; k <= 4; ++k) {
      const auto at = static_cast<std::size_t>(k - 1);
      EXPECT_EQ(board::targetFieldName(e.colour, k), e.targets[at]);
      EXPECT_EQ(board::targetFlagName(e.colour, k), e.flags[at]);
      EXPECT_EQ(board::homeSlotName(e.colour, k), e.homeSlots[at]);
      EXPECT_EQ(board::targetCaptionName(e.colour, k),
                "Label" + std::to_string(e.firstCaption + k - 1));
      EXPECT_EQ(board::homeLetterName(e.colour, k),
                "Label" + std::to_string(e.firstHomeLetter + k - 1));
    }
    EXPECT_EQ(board::startMarkerName(e.colour), e.startMarker);
    EXPECT_EQ(board::colourBoxName(e.colour), e.box);
  }
}

TEST(Names, SingleSpotChecks) {
  EXPECT_EQ(board::homeSlotName(PlayerColour::Gelb, 2), "StartgelbB");
  EXPECT_EQ(board::targetFlagName(PlayerColour::Gelb, 1), "CheckBoxGea");
  EXPECT_EQ(board::targetFieldName(PlayerColour::Gruen, 4), "ZielGruenD");
  EXPECT_EQ(board::targetCaptionName(PlayerColour::Rot, 1), "Label13");
  EXPECT_EQ(board::homeLetterName(PlayerColour::Rot, 4), "Label32");
  EXPECT_EQ(board::startMarkerName(PlayerColour::Rot), "Label54");
  // The field comes first and the figure second, the reverse of figureMarkerName.
  EXPECT_EQ(board::figureFlagName(1, 1), "CheckBoxL1_1");
  EXPECT_EQ(board::figureFlagName(40, 4), "CheckBoxL40_4");
}

// ---- The game record ------------------------------------------------------------------

TEST(GameRecordRead, EveryPathReadsItsOwnValue) {
  // Every number distinct, so that a path reading a neighbour's value shows.
  board::GameRecord record;
  // Each colour takes 13 values: Schwarz 100 to 112, Gelb 113 to 125, Gruen 126 to 138, Rot 139 to
  // 151.
  std::int32_t value = 100;
  // The order of these assignments must match numberPaths below, and the colours must be stored in
  // the order the reading loop names them. A new number field has to be added in both places.
  for (board::ColourState& s : record.colours) {
    for (auto& v : s.releaseSteps) v = value++;
    for (auto& v : s.progress) v = value++;
    s.homeCount = value++;
    s.choiceMarkTwo = value++;
    s.choiceMarkThree = value++;
    s.choiceMarkFour = value++;
    s.tries = value++;
  }
  const std::vector<std::string> numberPaths{
      "releaseSteps.A",  "releaseSteps.B", "releaseSteps.C", "releaseSteps.D", "progress.A",
      "progress.B",      "progress.C",     "progress.D",     "homeCount",      "choiceMarkTwo",
      "choiceMarkThree", "choiceMarkFour", "tries"};
  int expected = 100;
  for (const char* colour : {"Schwarz", "Gelb", "Gruen", "Rot"}) {
    for (const std::string& field : numberPaths) {
      const std::string path = std::string(colour) + "." + field;
      // The counter moves on once per path, so Gelb.progress.A must read 117: 113 and the four
      // release steps before it.
      EXPECT_EQ(record.read(path), std::to_string(expected++)) << path;
    }
  }

  // Changed only after the numbered values have been read, since it overwrites one of them. Nobody
  // at home reads as "-1", not as "0".
  record[PlayerColour::Schwarz].homeCount = board::nobodyAtHome;
  record[PlayerColour::Gruen].noneAtHome = true;
  record[PlayerColour::Rot].rerollFlag = true;
  record.dieValue = 6;
  record.starterDraw = 3;
  record.gameStarted = 1;
  // Where one colour's flag is set, another's is expected to stay false, so a flag read from the
  // wrong colour shows.
  const std::map<std::string, std::string> more{
      {"Schwarz.homeCount", "-1"}, {"Gruen.noneAtHome", "true"},  {"Gelb.noneAtHome", "false"},
      {"Rot.rerollFlag", "true"},  {"Gruen.rerollFlag", "false"}, {"dieValue", "6"},
      {"starterDraw", "3"},        {"gameStarted", "1"},
  };
  for (const auto& [path, text] : more) EXPECT_EQ(record.read(path), text) << path;
}

TEST(GameRecordRead, UnknownPathsReadNothing) {
  const board::GameRecord record;
  // Colour and field names must match exactly, including case. A list field needs one letter from
  // A to D, and a plain field must have nothing after it. Such paths give an empty result and do
  // not throw.
  for (const char* path :
       {"", "Blau.homeCount", "Grün.homeCount", "schwarz.homeCount", "Gelb", "Gelb.",
        "Gelb.progress", "Gelb.progress.", "Gelb.progress.E", "Gelb.progress.a", "Gelb.progress.AB",
        "Gelb.releaseSteps.1", "Gelb.homecount", "Gelb.homeCount.A", "homeCount", "dievalue",
        "dieValue.x"}) {
    EXPECT_FALSE(record.read(path).has_value()) << '"' << path << '"';
  }
}

TEST(GameRecordInitialise, SetsTheStartValuesOfEveryColour) {
  board::GameRecord record;
  // Every field checked below is first given a value other than its start value, so a field that
  // initialise() skipped would show.
  for (board::ColourState& s : record.colours) {
    s.releaseSteps = {5, 6, 7, 8};
    s.noneAtHome = true;
    s.homeCount = board::nobodyAtHome;
    s.tries = 3;
    s.rerollFlag = true;
  }
  record.initialise();
  for (PlayerColour c : board::allColours) {
    SCOPED_TRACE(std::string(board::info(c).name));
    const board::ColourState& s = record[c];
    EXPECT_EQ(s.homeCount, 4);
    EXPECT_EQ(s.releaseSteps, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_FALSE(s.noneAtHome);
    EXPECT_EQ(s.tries, 1);
    EXPECT_FALSE(s.rerollFlag);
  }
}

// Relies on the record's own defaults: initialise() is called on a new record, and these fields
// must still be zero afterwards.
TEST(GameRecordInitialise, AFreshRecordStartsAtZeroWhereStartUpSetsNothing) {
  board::GameRecord record;
  record.initialise();
  for (PlayerColour c : board::allColours) {
    const board::ColourState& s = record[c];
    EXPECT_EQ(s.progress, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(s.choiceMarkTwo, 0);
    EXPECT_EQ(s.choiceMarkThree, 0);
    EXPECT_EQ(s.choiceMarkFour, 0);
  }
  EXPECT_EQ(record.dieValue, 0);
  EXPECT_EQ(record.starterDraw, 0);
  EXPECT_EQ(record.gameStarted, 0);
}

}  // namespace
