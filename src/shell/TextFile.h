#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Bytes of a text file as UTF-8: kept as they are when they are valid UTF-8 (a leading
// byte order mark dropped), else read as Windows-1252, the code page such files were
// written in on the game's first home.
std::string decodeText(std::string_view bytes);

// Splits at CR LF, LF and CR alike. A line break at the very end opens no further line.
std::vector<std::string> splitLines(std::string_view text);

// A help text is a few kilobytes; a larger file is refused rather than shown.
inline constexpr std::size_t maxTextFileBytes = 1024 * 1024;

// Reads a whole text file into lines. Throws std::runtime_error with the German message
// "Datei <full path> kann nicht geöffnet werden. <reason>." when it cannot be read,
// whatever went wrong, and never with a text of the library's own; a path that is not a
// regular file (a folder, a FIFO) is refused without ever waiting on it, and a file
// larger than maxTextFileBytes without reading it.
std::vector<std::string> readTextLines(const std::string& path);

}  // namespace shell
