// The help texts' table and those who read it. The five texts the game has are written
// out here as a person meets them, so that the table cannot change them unseen; every
// row, these and any added, must be an entry of its menu that shows its own file; and
// CMake, which reads the table for the install and the tests' scripts, must find the
// rows the compiler found.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RefusingPlatform.h"
#include "controls/VirtualClock.h"
#include "controls/Widgets.h"
#include "shell/HelpTexts.h"
#include "shell/MainForm.h"

namespace {

namespace fs = std::filesystem;
using Handler = void (shell::MainForm::*)();

using testing_platform::NoDialogs;
using testing_platform::NoRandom;

// The form, started in a fresh folder that holds every file of the table, each with a
// text of its own.
class HelpTexts : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gelassenix-help-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    for (const shell::HelpText& t : shell::helpTexts) write(t.file);
    saved_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::current_path(saved_, ec);
    fs::remove_all(dir_, ec);
  }

  static std::string textOf(std::string_view file) { return "Text aus " + std::string(file); }
  void write(std::string_view file) {
    std::ofstream(dir_ / file, std::ios::binary) << textOf(file);
  }

  // What the text panel shows, emptied first so that each check sees its own click.
  std::string shownAfter(const std::function<void()>& click) {
    auto* memo = static_cast<controls::Memo*>(form_.form().find("Memo1"));
    memo->setLines({});
    click();
    if (!memo->visible()) return "Memo1 hidden";
    return memo->displayedText().value_or("no text");
  }

  // The entries of the form's menu `menu`, or nothing when there is no such menu.
  std::vector<const controls::MenuItem*> entriesOf(std::string_view menu) {
    std::vector<const controls::MenuItem*> entries;
    const controls::MenuItem* m = form_.form().findMenuItem(std::string(menu));
    if (m != nullptr) {
      for (const auto& e : m->entries()) entries.push_back(e.get());
    }
    return entries;
  }

  fs::path dir_;
  fs::path saved_;
  NoDialogs dialogs_;
  controls::VirtualClock clock_;
  NoRandom random_;
  shell::MainForm form_{controls::Platform{dialogs_, clock_, random_}};
};

// A help text as a person finds it: its menu, its entry's caption and place there, and the
// file the entry shows, which its handler of that name shows too.
struct KnownText {
  const char* menu;
  const char* menuCaption;
  const char* entry;
  const char* caption;
  const char* file;
  Handler handler;
};

// By menu, each in the order the menu lists them. More may follow and stand between.
const KnownText knownTexts[] = {
    {"Hinweise1", "Hinweise", "zumSpiel1", "zum Spiel", "HzS.txt",
     &shell::MainForm::zumSpiel1Click},
    {"Hinweise1", "Hinweise", "zuFehlern1", "zu Fehlern", "HzF.txt",
     &shell::MainForm::zuFehlern1Click},
    {"Hinweise1", "Hinweise", "zuBesonderheiten1", "zu Besonderheiten", "HzB.txt",
     &shell::MainForm::zuBesonderheiten1Click},
    {"Info1", "Info", "Spielanleitung1", "Spielanleitung", "anleitung.txt",
     &shell::MainForm::Spielanleitung1Click},
    {"Info1", "Info", "AutorKontaktetc1", "Autor (Kontakt,etc.)", "autor.txt",
     &shell::MainForm::AutorKontaktetc1Click},
};

TEST_F(HelpTexts, TheGamesFiveStayAsAPersonKnowsThem) {
  std::vector<std::string> menus;
  for (const auto& m : form_.form().menu()) menus.push_back(m->name() + " " + m->caption());
  EXPECT_EQ(menus,
            (std::vector<std::string>{"Program1 Programm", "Hinweise1 Hinweise", "Info1 Info"}));

  std::string previousMenu;
  std::size_t previousPlace = 0;
  for (const KnownText& k : knownTexts) {
    SCOPED_TRACE(k.entry);
    const std::vector<const controls::MenuItem*> entries = entriesOf(k.menu);
    std::size_t place = 0;
    while (place < entries.size() && entries[place]->name() != k.entry) ++place;
    ASSERT_LT(place, entries.size()) << "not in " << k.menu;
    EXPECT_TRUE(previousMenu != k.menu || place > previousPlace) << "before the one above it";
    previousMenu = k.menu;
    previousPlace = place;
    EXPECT_EQ(form_.form().findMenuItem(k.menu)->caption(), k.menuCaption);
    EXPECT_EQ(entries[place]->caption(), k.caption);
    EXPECT_FALSE(entries[place]->checkable());

    controls::MenuItem* entry = form_.form().findMenuItem(k.entry);
    ASSERT_EQ(entry, entries[place]);
    EXPECT_EQ(shownAfter([entry] { entry->activate(); }), textOf(k.file));
    EXPECT_EQ(shownAfter([this, &k] { (form_.*k.handler)(); }), textOf(k.file));
  }
}

// The rows of the table as the compiler read them, with the handler each row gave the form.
struct Row {
  shell::HelpText text;
  Handler handler;
};
#define GELASSENIX_TEST_ROW(menu, entry, caption, file) \
  Row{{#menu, #entry, caption, file}, &shell::MainForm::entry##Click},
const Row rows[] = {GELASSENIX_HELP_TEXTS(GELASSENIX_TEST_ROW)};
#undef GELASSENIX_TEST_ROW

// The entries a menu holds after its help texts, which are no help texts.
std::vector<std::string> entriesAfterTheTexts(std::string_view menu) {
  if (menu == "Info1") return {"Spielverlauf1 Spielverlauf"};
  return {};
}

// Whatever the rows, each menu a row names lists exactly its rows' entries, in the rows'
// order and with their captions, then its own entries; and each entry and its handler
// show the row's file.
TEST_F(HelpTexts, EveryRowIsAnEntryOfItsMenuThatShowsItsFile) {
  for (const shell::HelpText& t : shell::helpTexts) {
    std::vector<std::string> expected;
    for (const shell::HelpText& other : shell::helpTexts) {
      if (other.menu == t.menu)
        expected.push_back(std::string(other.entry) + " " + std::string(other.caption));
    }
    for (const std::string& own : entriesAfterTheTexts(t.menu)) expected.push_back(own);
    std::vector<std::string> listed;
    for (const controls::MenuItem* e : entriesOf(t.menu))
      listed.push_back(e->name() + " " + e->caption());
    EXPECT_EQ(listed, expected) << "menu " << t.menu;
  }
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.text.entry));
    controls::MenuItem* entry = form_.form().findMenuItem(std::string(r.text.entry));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(shownAfter([entry] { entry->activate(); }), textOf(r.text.file));
    EXPECT_EQ(shownAfter([this, &r] { (form_.*r.handler)(); }), textOf(r.text.file));
  }
}

// CMake's reading of the table (cmake/HelpTexts.cmake), which the install, the packaging
// tests and the size-limit files take their rows from.
TEST(HelpTextsForCMake, AreTheRowsTheCompilerRead) {
  std::ifstream tsv(GELASSENIX_HELP_TEXTS_TSV);
  ASSERT_TRUE(tsv) << "cannot read " << GELASSENIX_HELP_TEXTS_TSV;
  std::vector<std::string> found;
  for (std::string line; std::getline(tsv, line);) found.push_back(line);
  std::vector<std::string> compiled;
  for (const shell::HelpText& t : shell::helpTexts) {
    compiled.push_back(std::string(t.menu) + "\t" + std::string(t.entry) + "\t" +
                       std::string(t.caption) + "\t" + std::string(t.file));
  }
  EXPECT_EQ(found, compiled) << "CMake finds other rows in src/shell/HelpTexts.h than the "
                                "compiler; write every row as the others are";
}

}  // namespace
