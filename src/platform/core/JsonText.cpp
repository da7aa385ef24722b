#include "platform/core/JsonText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// The byte offset at which nesting first goes deeper than `limit`, or npos. Strings are skipped
// a quote at a time (a quote after an odd run of backslashes is part of the string), so the
// scan costs little beside the parse it guards.
size_t TooDeepAt(std::string_view text, int limit) {
  int depth = 0;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* p = begin; p < end; ++p) {
    switch (*p) {
      case '"':
        for (;;) {
          p = static_cast<const char*>(std::memchr(p + 1, '"', static_cast<size_t>(end - p - 1)));
          if (!p) return std::string_view::npos;  // an open string: the parse says so
          const char* q = p;
          while (*(q - 1) == '\\') --q;
          if ((p - q) % 2 == 0) break;
        }
        break;
      case '[':
      case '{':
        if (++depth > limit) return static_cast<size_t>(p - begin);
        break;
      case ']':
      case '}':
        --depth;
        break;
      default:
        break;
    }
  }
  return std::string_view::npos;
}

// A single-pass reader for well-formed JSON, building the same document as the library's
// parser (the same value types, the last of duplicate keys kept) at a fraction of its cost: it
// takes runs of plain characters at a time and keeps no copy of each token for error messages.
// It gives up (false) at the first thing outside well-formed JSON within the nesting limit and
// at the rare forms it leaves to the library (a byte-order mark, a number out of range); the
// caller then parses with the library, which reports the error in its own words.
class FastReader {
 public:
  FastReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool Document(nlohmann::json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return p_ == end_;
  }

 private:
  void SkipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Literal(const char* word, size_t size) {
    if (static_cast<size_t>(end_ - p_) < size || std::memcmp(p_, word, size) != 0) return false;
    p_ += size;
    return true;
  }

  bool Value(nlohmann::json& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return Object(out, depth + 1);
      case '[':
        return Array(out, depth + 1);
      case '"': {
        nlohmann::json::string_t text;
        if (!String(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't':
        out = true;
        return Literal("true", 4);
      case 'f':
        out = false;
        return Literal("false", 5);
      case 'n':
        out = nullptr;
        return Literal("null", 4);
      default:
        return Number(out);
    }
  }

  bool Object(nlohmann::json& out, int depth) {
    if (depth > kMaxJsonDepth) return false;
    ++p_;
    out = nlohmann::json::object();
    auto& object = *out.get_ptr<nlohmann::json::object_t*>();
    SkipSpace();
    if (p_ < end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      if (p_ == end_ || *p_ != '"') return false;
      nlohmann::json::string_t key;
      if (!String(key)) return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      SkipSpace();
      // A repeated key takes the later value, as the library's parser does.
      auto& slot = object.try_emplace(std::move(key)).first->second;
      slot = nullptr;
      if (!Value(slot, depth)) return false;
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
      SkipSpace();
    }
  }

  bool Array(nlohmann::json& out, int depth) {
    if (depth > kMaxJsonDepth) return false;
    ++p_;
    out = nlohmann::json::array();
    auto& array = *out.get_ptr<nlohmann::json::array_t*>();
    SkipSpace();
    if (p_ < end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    // Most arrays are points and colours: one allocation instead of one per doubling.
    array.reserve(4);
    for (;;) {
      array.emplace_back();
      if (!Value(array.back(), depth)) return false;
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == ']') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
      SkipSpace();
    }
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Four hex digits after "\u"; -1 when they are not.
  int Unit() {
    if (end_ - p_ < 4) return -1;
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = Hex(p_[i]);
      if (digit < 0) return -1;
      unit = unit * 16 + digit;
    }
    p_ += 4;
    return unit;
  }

  static void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // The length of the well-formed UTF-8 sequence of two to four bytes at p_ (RFC 3629: no
  // overlong forms, no surrogates, nothing above U+10FFFF); 0 when it is not one.
  size_t Utf8Length() const {
    const auto byte = [&](ptrdiff_t i) {
      return i < end_ - p_ ? static_cast<unsigned char>(p_[i]) : 0u;
    };
    const auto in = [](unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
    const unsigned lead = byte(0);
    if (in(lead, 0xC2, 0xDF)) return in(byte(1), 0x80, 0xBF) ? 2 : 0;
    if (in(lead, 0xE0, 0xEF)) {
      const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80;
      const unsigned hi = lead == 0xED ? 0x9F : 0xBF;
      return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (in(lead, 0xF0, 0xF4)) {
      const unsigned lo = lead == 0xF0 ? 0x90 : 0x80;
      const unsigned hi = lead == 0xF4 ? 0x8F : 0xBF;
      return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
  }

  bool String(std::string& out) {
    ++p_;  // the opening quote
    for (;;) {
      const char* run = p_;
      while (p_ < end_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
        ++p_;
      }
      out.append(run, static_cast<size_t>(p_ - run));
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c < 0x20) return false;  // a control character must be escaped
      if (c >= 0x80) {
        const size_t length = Utf8Length();
        if (length == 0) return false;
        out.append(p_, length);
        p_ += length;
        continue;
      }
      // A backslash.
      if (++p_ == end_) return false;
      switch (*p_++) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          const int unit = Unit();
          if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
          uint32_t code = static_cast<uint32_t>(unit);
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate is followed by its low one.
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            const int low = Unit();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + static_cast<uint32_t>(low - 0xDC00);
          }
          AppendUtf8(out, code);
          break;
        }
        default:
          return false;
      }
    }
  }

  // A number as the library types it: a whole number is unsigned, or signed when negative, and
  // one beyond 64 bits or with a fraction or exponent is a double.
  bool Number(nlohmann::json& out) {
    const char* start = p_;
    const auto digit = [&] { return p_ < end_ && *p_ >= '0' && *p_ <= '9'; };
    const bool negative = p_ < end_ && *p_ == '-';
    if (negative) ++p_;
    if (!digit()) return false;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (digit()) ++p_;
    }
    bool whole = true;
    if (p_ < end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (!digit()) return false;
      while (digit()) ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!digit()) return false;
      while (digit()) ++p_;
    }
    if (whole) {
      if (negative) {
        int64_t value = 0;
        const auto [at, ec] = std::from_chars(start, p_, value);
        if (ec == std::errc() && at == p_) {
          out = value;
          return true;
        }
      } else {
        uint64_t value = 0;
        const auto [at, ec] = std::from_chars(start, p_, value);
        if (ec == std::errc() && at == p_) {
          out = value;
          return true;
        }
      }
    }
    double value = 0;
    const auto [at, ec] = std::from_chars(start, p_, value);
    if (ec != std::errc() || at != p_ || !std::isfinite(value)) return false;
    out = value;
    return true;
  }

  const char* p_;
  const char* const end_;
};

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& what,
                                        std::string& error) {
  {
    nlohmann::json document;
    if (FastReader(text).Document(document)) return document;
  }
  if (const size_t at = TooDeepAt(text, kMaxJsonDepth); at != std::string_view::npos) {
    error = what + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (at byte " +
            std::to_string(at) + ")";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // The library's message ends with the text it last read; that part is left out.
    std::string reason = e.what();
    if (const auto cut = reason.find("; last read:"); cut != std::string::npos) reason.erase(cut);
    error = what + ": bad JSON: " + reason;
    return std::nullopt;
  }
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& error) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = file.string() + ": cannot be read (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = file.string() + ": cannot be read (not a regular file)";
    return std::nullopt;
  }
  // Read straight into a string of the file's size: one allocation, no copies (a large file
  // read in pieces was copied at every doubling, into memory touched for the first time).
  std::string text(static_cast<size_t>(std::max<off_t>(info.st_size, 0)), '\0');
  size_t used = 0;
  char spare[4096];  // what follows when the file has grown since it was measured
  for (;;) {
    const bool full = used == text.size();
    const ssize_t n =
        full ? ::read(fd, spare, sizeof spare) : ::read(fd, text.data() + used, text.size() - used);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = file.string() + ": cannot be read (" + std::strerror(errno) + ")";
      ::close(fd);
      return std::nullopt;
    }
    if (full) {
      text.append(spare, static_cast<size_t>(n));
      used = text.size();
    } else {
      used += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  text.resize(used);
  return text;
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
  const auto text = ReadTextFile(file, error);
  if (!text) return std::nullopt;
  return ParseJson(*text, file.string(), error);
}

}  // namespace platform
