#pragma once

#include <array>
#include <string_view>

// The help texts, one row each: the menu that holds the entry (the menu's control name),
// the entry's control name, its caption, and the file it shows from the game's working
// directory (texts/ when played from the repository, share/gelassenix/ when installed).
// Within a menu the entries follow the rows' order; each entry's handler is its name and
// "Click" (zumSpiel1Click). A new text is one row here and its file in texts/: the menu,
// the handlers, the install, the packaging tests and the tests' own help files all come
// from these rows. For whatever is no C++, CMake finds them by their form (see
// cmake/HelpTexts.cmake): write a row as the others are, `row(menu, entry, "caption",
// "file")`, with no quote, tab or line break inside a caption or file.
// clang-format off
#define GELASSENIX_HELP_TEXTS(row)                                                \
  row(Hinweise1, zumSpiel1,         "zum Spiel",            "HzS.txt")            \
  row(Hinweise1, zuFehlern1,        "zu Fehlern",           "HzF.txt")            \
  row(Hinweise1, zuBesonderheiten1, "zu Besonderheiten",    "HzB.txt")            \
  row(Info1,     Spielanleitung1,   "Spielanleitung",       "anleitung.txt")      \
  row(Info1,     AutorKontaktetc1,  "Autor (Kontakt,etc.)", "autor.txt")
// clang-format on

namespace shell {

// A row of the table as data, for whoever reads the help texts without clicking them.
struct HelpText {
  std::string_view menu;
  std::string_view entry;
  std::string_view caption;
  std::string_view file;
};

#define GELASSENIX_HELP_TEXT_ROW(menu, entry, caption, file) HelpText{#menu, #entry, caption, file},
inline constexpr std::array helpTexts{GELASSENIX_HELP_TEXTS(GELASSENIX_HELP_TEXT_ROW)};
#undef GELASSENIX_HELP_TEXT_ROW

}  // namespace shell
