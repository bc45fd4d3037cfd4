// Reading the help texts: files written on an old Windows system in Windows-1252 must
// read the same as UTF-8 ones, every kind of line end must end a line, and a path that
// is no readable file must be reported with its reason at once, never hang the game.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/TextFile.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// ---------------------------------------------------------------------------------------
// decodeText

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string text;
};

std::ostream& operator<<(std::ostream& out, const DecodeCase& c) {
  return out << c.name;
}

class DecodeText : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeText, Decodes) {
  EXPECT_EQ(shell::decodeText(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeText,
    testing::Values(DecodeCase{"Empty", "", ""},
                    DecodeCase{"Ascii", "Hallo Welt 1-2-3!", "Hallo Welt 1-2-3!"},
                    DecodeCase{"ValidUtf8Kept",
                               "W\xC3\xBCrfeln \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F \xE2\x82\xAC",
                               "Würfeln äöüß €"},
                    DecodeCase{"FourByteUtf8Kept", "\xF0\x9F\x8E\xB2 \xF4\x8F\xBF\xBF",
                               "\xF0\x9F\x8E\xB2 \xF4\x8F\xBF\xBF"},
                    DecodeCase{"LeadingBomDropped", "\xEF\xBB\xBFHinweise", "Hinweise"},
                    DecodeCase{"BomAloneLeavesNothing", "\xEF\xBB\xBF", ""},
                    // Only a byte order mark at the start is one; elsewhere it is a character.
                    DecodeCase{"InnerBomKept",
                               "a\xEF\xBB\xBF"
                               "b",
                               "a\xEF\xBB\xBF"
                               "b"},
                    DecodeCase{"Windows1252Umlauts", "\xE4\xF6\xFC\xDF\x80", "äöüß€"},
                    DecodeCase{"Windows1252CapitalUmlauts", "\xC4\xD6\xDC", "ÄÖÜ"},
                    DecodeCase{"Windows1252UpperHalf", "\xA0\xA9\xB0\xE9\xFF",
                               "\xC2\xA0\xC2\xA9\xC2\xB0\xC3\xA9\xC3\xBF"},
                    // One invalid byte makes the whole file Windows-1252, so a UTF-8-looking pair
                    // elsewhere in it is read byte by byte, as the old system did.
                    DecodeCase{"WholeFileDecidesOnce", "\xC3\xA4 \xE4", "Ã¤ ä"},
                    DecodeCase{"TruncatedSequenceAtEnd", "abc\xC3", "abcÃ"},
                    DecodeCase{"LoneContinuationByte", "x\xA4y", "x¤y"},
                    DecodeCase{"OverlongTwoByteSlash", "\xC0\xAF", "À¯"},
                    DecodeCase{"OverlongTwoByteC1", "\xC1\xBF", "Á¿"},
                    DecodeCase{"OverlongThreeByte", "\xE0\x80\xAF", "à€¯"},
                    DecodeCase{"OverlongFourByte", "\xF0\x80\x80\xAF", "ð€€¯"},
                    DecodeCase{"EncodedHighSurrogate", "\xED\xA0\x80", "í\xC2\xA0€"},
                    DecodeCase{"EncodedLowSurrogate", "\xED\xBF\xBF", "í¿¿"},
                    DecodeCase{"AboveUnicodeRange", "\xF4\x90\x80\x80", "ô\xC2\x90€€"},
                    DecodeCase{"FiveByteLead", "\xF8\x88\x80\x80\x80", "ø\xCB\x86€€€"}),
    [](const testing::TestParamInfo<DecodeCase>& test) { return std::string(test.param.name); });

// Every byte 0x80..0x9F on its own, as Windows-1252 reads it. The five bytes the code
// page leaves unassigned come out as the control characters of the same number, as
// Windows itself converts them, so no byte of a file is lost.
struct HighByte {
  unsigned char byte;
  const char* utf8;
};

std::ostream& operator<<(std::ostream& out, const HighByte& b) {
  return out << "0x" << std::hex << static_cast<int>(b.byte);
}

class Windows1252HighBytes : public testing::TestWithParam<HighByte> {};

TEST_P(Windows1252HighBytes, MapToTheirCharacter) {
  const std::string bytes{'<', static_cast<char>(GetParam().byte), '>'};
  EXPECT_EQ(shell::decodeText(bytes), std::string("<") + GetParam().utf8 + ">");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Windows1252HighBytes,
    testing::Values(HighByte{0x80, "€"}, HighByte{0x81, "\xC2\x81"}, HighByte{0x82, "‚"},
                    HighByte{0x83, "ƒ"}, HighByte{0x84, "„"}, HighByte{0x85, "…"},
                    HighByte{0x86, "†"}, HighByte{0x87, "‡"}, HighByte{0x88, "ˆ"},
                    HighByte{0x89, "‰"}, HighByte{0x8A, "Š"}, HighByte{0x8B, "‹"},
                    HighByte{0x8C, "Œ"}, HighByte{0x8D, "\xC2\x8D"}, HighByte{0x8E, "Ž"},
                    HighByte{0x8F, "\xC2\x8F"}, HighByte{0x90, "\xC2\x90"}, HighByte{0x91, "‘"},
                    HighByte{0x92, "’"}, HighByte{0x93, "“"}, HighByte{0x94, "”"},
                    HighByte{0x95, "•"}, HighByte{0x96, "–"}, HighByte{0x97, "—"},
                    HighByte{0x98, "˜"}, HighByte{0x99, "™"}, HighByte{0x9A, "š"},
                    HighByte{0x9B, "›"}, HighByte{0x9C, "œ"}, HighByte{0x9D, "\xC2\x9D"},
                    HighByte{0x9E, "ž"}, HighByte{0x9F, "Ÿ"}));

// ---------------------------------------------------------------------------------------
// splitLines

struct SplitCase {
  const char* name;
  std::string text;
  Lines lines;
};

std::ostream& operator<<(std::ostream& out, const SplitCase& c) {
  return out << c.name;
}

class SplitLines : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, Splits) {
  EXPECT_EQ(shell::splitLines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    testing::Values(SplitCase{"EmptyTextNoLines", "", {}},
                    SplitCase{"OneLineNoBreak", "Hallo", {"Hallo"}},
                    SplitCase{"CrLf", "a\r\nb\r\nc", {"a", "b", "c"}},
                    SplitCase{"Lf", "a\nb\nc", {"a", "b", "c"}},
                    SplitCase{"LoneCr", "a\rb\rc", {"a", "b", "c"}},
                    SplitCase{"Mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
                    SplitCase{"FinalCrLfOpensNoLine", "a\r\nb\r\n", {"a", "b"}},
                    SplitCase{"FinalLfOpensNoLine", "a\n", {"a"}},
                    SplitCase{"FinalCrOpensNoLine", "a\r", {"a"}},
                    SplitCase{"EmptyLinesKept", "a\n\n\nb", {"a", "", "", "b"}},
                    SplitCase{"EmptyLinesKeptCrLf", "a\r\n\r\nb", {"a", "", "b"}},
                    SplitCase{"EmptyLastLineKept", "a\n\n", {"a", ""}},
                    SplitCase{"OnlyABreak", "\r\n", {""}},
                    SplitCase{"LeadingEmptyLine", "\nA", {"", "A"}},
                    // LF CR is two line ends, not one pair.
                    SplitCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                    SplitCase{"CrCrLfIsTwoBreaks", "a\r\r\nb", {"a", "", "b"}},
                    SplitCase{"BlanksAreText", "  \n\t", {"  ", "\t"}}),
    [](const testing::TestParamInfo<SplitCase>& test) { return std::string(test.param.name); });

// ---------------------------------------------------------------------------------------
// readTextLines

// A fresh folder per test, removed afterwards.
class ReadTextLines : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gelassenix-text-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  static std::string cannotOpen(const std::string& path, const std::string& reason) {
    return "Datei " + path + " kann nicht geöffnet werden. " + reason + ".";
  }

  // The message readTextLines throws for `path`, or a note that it threw none.
  static std::string errorOf(const std::string& path) {
    try {
      const Lines lines = shell::readTextLines(path);
      return "no error, " + std::to_string(lines.size()) + " line(s) read";
    } catch (const std::runtime_error& e) {
      return e.what();
    }
  }

  fs::path dir_;
};

TEST_F(ReadTextLines, DecodesAndSplitsAWholeFile) {
  const std::string path = write("HzS.txt", "Zeile eins\r\nW\xFCrfeln \x80\r\n\r\nEnde\r\n");
  EXPECT_EQ(shell::readTextLines(path), (Lines{"Zeile eins", "Würfeln €", "", "Ende"}));
}

TEST_F(ReadTextLines, EmptyFileHasNoLines) {
  EXPECT_EQ(shell::readTextLines(write("leer.txt", "")), Lines{});
}

// Larger than any one read, so that the whole of a file is shown, not its first part.
TEST_F(ReadTextLines, ReadsALongFileToItsEnd) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "Zeile " + std::to_string(i) + "\n";
  const Lines lines = shell::readTextLines(write("anleitung.txt", bytes));
  ASSERT_EQ(lines.size(), 20000u);
  EXPECT_EQ(lines.front(), "Zeile 0");
  EXPECT_EQ(lines.back(), "Zeile 19999");
}

TEST_F(ReadTextLines, MissingFile) {
  const std::string path = (dir_ / "autor.txt").string();
  EXPECT_EQ(errorOf(path), cannotOpen(path, "Das System kann die angegebene Datei nicht finden"));
}

TEST_F(ReadTextLines, Folder) {
  const fs::path folder = dir_ / "HzB.txt";
  fs::create_directory(folder);
  EXPECT_EQ(errorOf(folder.string()),
            cannotOpen(folder.string(), "Der Pfad ist ein Ordner, keine Datei"));
}

// A relative name is reported with the full path of the working directory it was
// looked for in.
TEST_F(ReadTextLines, RelativeNameReportedWithFullPath) {
  const fs::path saved = fs::current_path();
  fs::current_path(dir_);
  const std::string message = errorOf("HzF.txt");
  fs::current_path(saved);
  EXPECT_EQ(message, cannotOpen((dir_ / "HzF.txt").string(),
                                "Das System kann die angegebene Datei nicht finden"));
}

// Opening a FIFO for reading waits for a writer; the game must refuse it at once
// instead of freezing its window.
TEST_F(ReadTextLines, FifoRefusedWithoutWaiting) {
  const std::string path = (dir_ / "autor.txt").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  auto message = std::async(std::launch::async, [path] { return errorOf(path); });
  if (message.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
    ADD_FAILURE() << "readTextLines still waits on the FIFO after 2 s";
    // Give the blocked reader a writer that closes at once, so that it ends.
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  EXPECT_EQ(message.get(), cannotOpen(path, "Der Pfad ist keine gewöhnliche Datei"));
}

// A link to an endless device is no regular file: refused, not read until the memory is
// full.
TEST_F(ReadTextLines, LinkToDevZeroRefused) {
  const fs::path link = dir_ / "HzB.txt";
  fs::create_symlink("/dev/zero", link);
  EXPECT_EQ(errorOf(link.string()),
            cannotOpen(link.string(), "Der Pfad ist keine gewöhnliche Datei"));
}

// Up to 1 MiB a file is shown whole; one byte more and it is refused, by its size alone.
// The sparse file of several gigabytes would take seconds and gigabytes to read, so it
// is answered in well under a second only when nothing of it is read.
struct SizeCase {
  const char* name;
  std::uintmax_t bytes;
  bool sparse;
  bool loads;
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c) {
  return out << c.name;
}

class ReadTextLinesSize : public ReadTextLines, public testing::WithParamInterface<SizeCase> {};

TEST_P(ReadTextLinesSize, LoadsUpToTheLimit) {
  const SizeCase& c = GetParam();
  // Lines of 63 letters and a line feed; a sparse file is all holes.
  std::string bytes;
  for (std::uintmax_t i = 0; !c.sparse && i < c.bytes; ++i) bytes += i % 64 == 63 ? '\n' : 'x';
  const std::string path = write("anleitung.txt", bytes);
  if (c.sparse) fs::resize_file(path, c.bytes);
  ASSERT_EQ(fs::file_size(path), c.bytes);

  const auto started = std::chrono::steady_clock::now();
  if (c.loads) {
    const Lines lines = shell::readTextLines(path);
    ASSERT_EQ(lines.size(), c.bytes / 64);
    EXPECT_EQ(lines.back(), std::string(63, 'x'));
  } else {
    EXPECT_EQ(errorOf(path), cannotOpen(path, "Die Datei ist zu groß (mehr als 1 MB)"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limit, ReadTextLinesSize,
    testing::Values(SizeCase{"ExactlyOneMiB", 1'048'576, false, true},
                    SizeCase{"OneByteMore", 1'048'577, false, false},
                    SizeCase{"SparseThreeGiB", std::uintmax_t{3} << 30, true, false}),
    [](const testing::TestParamInfo<SizeCase>& test) { return std::string(test.param.name); });

// Root reads any file, so as root the read is tried by a child process that has given
// up root; without that possibility the case cannot be shown here.
TEST_F(ReadTextLines, UnreadableFile) {
  const std::string path = write("HzS.txt", "geheim\n");
  fs::permissions(path, fs::perms::none);
  const std::string expected = cannotOpen(path, "Zugriff verweigert");
  if (::geteuid() != 0) {
    EXPECT_EQ(errorOf(path), expected);
    return;
  }
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeEnds[0]);
    constexpr uid_t nobody = 65534;
    if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
    const std::string message = errorOf(path);
    const ssize_t written = ::write(pipeEnds[1], message.data(), message.size());
    ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 3);
  }
  ::close(pipeEnds[1]);
  std::string message;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    message.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
    GTEST_SKIP() << "running as root and cannot give up root to try the read";
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  EXPECT_EQ(message, expected);
}

}  // namespace
