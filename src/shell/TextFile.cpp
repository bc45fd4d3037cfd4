#include "shell/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <new>
#include <stdexcept>

namespace shell {

namespace {

bool validUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    std::uint32_t min = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, min = 0x10000, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// 0x80..0x9F of Windows-1252; the five unassigned bytes keep their own code points.
constexpr std::array<std::uint16_t, 32> cp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The reasons as a German system words them.
std::string reason(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "Das System kann die angegebene Datei nicht finden";
    case EACCES:
    case EPERM:
      return "Zugriff verweigert";
    case EISDIR:
      return "Der Pfad ist ein Ordner, keine Datei";
    case ELOOP:
      return "Die Verknüpfung kann nicht aufgelöst werden";
    case EIO:
      return "E/A-Fehler";
    default:
      return "Die Datei kann nicht gelesen werden (Fehler " + std::to_string(error) + ")";
  }
}

// Set apart from what the library itself throws, so that only the latter is reworded.
class CannotOpen : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void cannotOpen(const std::string& fullPath, const std::string& why) {
  throw CannotOpen("Datei " + fullPath + " kann nicht geöffnet werden. " + why + ".");
}

const std::string tooLarge = "Die Datei ist zu groß (mehr als 1 MB)";

// Owns an open file and closes it once, however the read ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string decodeText(std::string_view bytes) {
  if (validUtf8(bytes)) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return std::string(bytes);
  }
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else if (c < 0xA0) {
      appendUtf8(out, cp1252High[c - 0x80]);
    } else {
      appendUtf8(out, c);
    }
  }
  return out;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(current));
      current.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

std::vector<std::string> readTextLines(const std::string& path) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  const std::string fullPath = ec ? path : full.lexically_normal().string();

  try {
    // Never block: a FIFO is refused before it is opened, and the open itself cannot
    // wait for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) cannotOpen(fullPath, reason(errno));
    if (S_ISDIR(info.st_mode)) cannotOpen(fullPath, reason(EISDIR));
    if (!S_ISREG(info.st_mode)) cannotOpen(fullPath, "Der Pfad ist keine gewöhnliche Datei");
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd() < 0) cannotOpen(fullPath, reason(errno));
    if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) {
      cannotOpen(fullPath, "Der Pfad ist keine gewöhnliche Datei");
    }
    // Decided from the size of what was opened, before a byte is read, so that a file of
    // any size is answered at once instead of filling the memory.
    if (info.st_size > static_cast<off_t>(maxTextFileBytes)) cannotOpen(fullPath, tooLarge);

    // A file that grows while it is read, or one whose size says nothing (as under
    // /proc), is still read no further than one byte past the limit.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::array<char, 65536> buffer{};
    for (;;) {
      const std::size_t wanted = std::min(buffer.size(), maxTextFileBytes + 1 - bytes.size());
      const ssize_t n = ::read(file.fd(), buffer.data(), wanted);
      if (n < 0) {
        if (errno == EINTR) continue;
        cannotOpen(fullPath, reason(errno));
      }
      if (n == 0) break;
      bytes.append(buffer.data(), static_cast<std::size_t>(n));
      if (bytes.size() > maxTextFileBytes) cannotOpen(fullPath, tooLarge);
    }
    return splitLines(decodeText(bytes));
  } catch (const CannotOpen&) {
    throw;
  } catch (const std::bad_alloc&) {
    cannotOpen(fullPath, "Nicht genügend Arbeitsspeicher");
  } catch (const std::exception&) {
    cannotOpen(fullPath, "Die Datei kann nicht gelesen werden");
  }
}

}  // namespace shell
