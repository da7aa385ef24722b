/*
 * Turns the command line into an Options value, or into an error message and no value. Parse walks
 * the arguments once from left to right and hands structured values to small parsers, which check
 * the whole text and only report success, while Parse words the message. A first argument without
 * a leading dash is the sub-command; once there is one, arguments not known here are collected in
 * `rest` for it. The help text is written by hand, so a new option needs a branch in Parse and an
 * entry in Usage.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace app {

namespace {

// The whole text must be a number of 0 or more that fits a long long. "12x", "+5", "-1" and an
// empty text are refused. `out` may already be written when the answer is false, so callers must
// not use it then.
bool ParseCount(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0;
}

// "YYYY-MM-DDTHH:MM", a real calendar day and time of day.
bool ParseNow(const std::string& text, Options& o) {
  // Checking the length first keeps every index and substr below inside the text. With the
  // separators fixed, the numbers always start at 0, 5, 8, 11 and 14, so "2024-2-9T8:30" fails for
  // its missing zeros.
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':')
    return false;
  long long year = 0, month = 0, day = 0, hour = 0, minute = 0;
  if (!ParseCount(text.substr(0, 4), year) || !ParseCount(text.substr(5, 2), month) ||
      !ParseCount(text.substr(8, 2), day) || !ParseCount(text.substr(11, 2), hour) ||
      !ParseCount(text.substr(14, 2), minute))
    return false;
  // Must come before the check of the month's length, because the month indexes `kDays`. Hour and
  // minute need no lower bound, as ParseCount refuses negative numbers.
  if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59) return false;
  // The Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // For 29 February the limit is 28 + 1 in 2024, so the day passes; in 2023 it is 28 and the day
  // is refused.
  if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
  // Written only after every check, so a refused text leaves the clock option untouched.
  o.now = platform::DateTime::FromCivil(static_cast<int>(year), static_cast<int>(month),
                                        static_cast<int>(day), static_cast<int>(hour),
                                        static_cast<int>(minute));
  return true;
}

// "A-B" or "A", counted from 1, into zero-based inclusive bounds.
bool ParseLevels(const std::string& text, Options& o) {
  // Without a dash `find` gives npos, and substr(0, npos) is then the whole text, which covers the
  // single-level form.
  const size_t dash = text.find('-');
  long long a = 0, b = 0;
  if (!ParseCount(text.substr(0, dash), a)) return false;
  // A lone "3" means 3 to 3, stored as 2 and 2; "3-5" is stored as 2 and 4.
  b = a;
  // "3-" is refused here, because the part after the dash is empty.
  if (dash != std::string::npos && !ParseCount(text.substr(dash + 1), b)) return false;
  // The upper limit also keeps both conversions to int within range.
  if (a < 1 || b < a || b > 100000) return false;
  o.firstLevel = static_cast<int>(a - 1);
  o.lastLevel = static_cast<int>(b - 1);
  return true;
}

// "WxH" in pixels, each side 1 to 16384.
bool ParseWindowSize(const std::string& text, Options& o) {
  const size_t x = text.find('x');
  long long w = 0, h = 0;
  // The test for a missing "x" has to come first: npos + 1 wraps to 0, and the whole text would be
  // read as the height. Only a small "x" separates the sides.
  if (x == std::string::npos || !ParseCount(text.substr(0, x), w) ||
      !ParseCount(text.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
    return false;
  o.windowWidth = static_cast<int>(w);
  o.windowHeight = static_cast<int>(h);
  return true;
}

// "S,S,…": seconds of each headless frame of a run, each above 0 and at most 1; at most 1000 of
// them.
bool ParseFrameTimes(const std::string& text, Options& o) {
  // A repeated option replaces the earlier list instead of adding to it. A refused text can leave
  // some values here, but Parse then returns no Options at all.
  o.runFrameTimes.clear();
  size_t from = 0;
  // The "or equal" lets the empty piece after a trailing comma be seen and refused: in "0.1," the
  // second round starts at 4, the text's size. After a proper last piece `from` is one past the
  // size and the loop ends.
  while (from <= text.size()) {
    // The last piece has no comma after it, so npos is cut down to the text's size.
    const size_t comma = std::min(text.find(',', from), text.size());
    double seconds = 0;
    const char* first = text.data() + from;
    const char* last = text.data() + comma;
    auto [ptr, ec] = std::from_chars(first, last, seconds);
    // Written as a negated "above 0" so that NaN, which from_chars can read, is refused as well.
    // The count is tested before adding, so the 1001st value fails.
    if (first == last || ec != std::errc() || ptr != last || !(seconds > 0) || seconds > 1 ||
        o.runFrameTimes.size() >= 1000)
      return false;
    o.runFrameTimes.push_back(seconds);
    from = comma + 1;
  }
  return true;
}

}  // namespace

// Defaults and limits named in this text, such as the 120 probes, are plain words and not taken
// from the constants, so they have to be changed together with the code.
std::string Options::Usage() {
  return R"(Usage: inkblade [COMMAND] [OPTIONS]

A drawing puzzle game: draw a sword through the hand, watch the run strike every target.

Commands:
  check-content        check every level and string table; list each problem with its file
                       and JSON path (exit status 1 when there is any)
  play-level --level N --stroke hint|stick|FILE
                       play level N (from 1) headless through the ready screen with the
                       level's hint sword, a straight vertical stroke through the hand, or
                       the [x, y] points of FILE (720x1280, y down); prints one JSON line;
                       without --data-dir on a fresh profile that is not kept; the
                       line's "code" is the stroke's solution code
  play-level --code CODE
                       play the level of the solution code CODE with its stroke (a code
                       that is not whole and unaltered ends with status 2)
  replay FILE          play the attempt record FILE (one of replays/ in the data directory)
                       again through the ready screen and the run, in the window at real
                       speed or with --headless as fast as it goes; --screenshot-dir DIR
                       keeps pictures of the ready screen and the result. Prints one JSON
                       line; exit status 0 when the verdict and the final-state hash match
                       the record's, 3 (both hashes printed) when they differ, 2 for a file
                       that is not a record
  level-report [--levels A-B] [--probes N] [--out DIR] [--jobs J]
                       play every level (or A to B) headless with its hint sword and a
                       seeded family of N probe strokes (default 120) in J parallel
                       processes; one JSON line per level (hint, tolerance, three-star
                       tolerance, failure reasons, simplest winner); with --out a plot
                       DIR/level_report.svg and .png

Options:
  --help               show this text and exit
  --version            print the version and exit
  --headless           run without a window (simulated time, null backends)
  --data-dir DIR       the persistent data directory (default $XDG_DATA_HOME/inkblade,
                       else ~/.local/share/inkblade)
  --settings FILE      the deployment settings file (default CONTENT/settings.json)
  --ads-offline        the rewarded advertisements fail to load, as with no network
  --content DIR        the content directory (default: the content folder of the install)
  --scene ADDRESS      start this scene instead of the start scene
  --frames N           run N frames, then exit
  --screenshot FILE    write a PNG of the last frame to FILE when the program ends
                       (exit status 1 when it cannot be written)
  --dump-state         on exit, print the game flow's state as one JSON line
  --dump-tree          on exit, print one JSON line per active object under the canvases
                       and the level (path, components, text, interactable, screen centre)
  --script FILE        run the steps of FILE (a JSON array), then end; a step that cannot
                       run prints an error line and ends with status 3, a FILE that does not
                       parse ends with status 2
  --locale CODE        pick the language at start ("en", "ko", "ar", ...); an unknown
                       code ends with status 2
  --window WxH         open the window at this size in pixels (default: fit the display);
                       headless, play as on a screen of that size; the frame follows its
                       shape (720 wide on tall screens, 1280 high on wide ones)
  --now YYYY-MM-DDTHH:MM
                       the game clock starts at this local time (daily rewards, reminders)
  --autoplay           play the levels in order through the real screens, one JSON line per
                       level (headless)
  --levels A-B         the levels of the autoplay or the report, counted from 1 ("3" for one
                       level)
  --screenshot-dir DIR the autoplay writes a PNG of each ready screen and result here
  --run-frame-times S,S,...
                       headless frames of these lengths in seconds during each run of the
                       autoplay or play-level, from the finger's lift to the verdict, taken
                       in turn (default 1/60 each): a run ends the same way at any frame rate
  --run-shots N        with --screenshot-dir, also a PNG every N frames of each run, from the
                       finger's lift to two seconds after the verdict (levelNNN_run_FFFF.png)
)";
}

// Stops at the first problem with `error` set. A repeated option keeps its last value, and whether
// the options given fit together is not checked here.
std::optional<Options> Options::Parse(int argc, const char* const* argv, std::string& error) {
  Options o;
  // Starts behind the program's name.
  int i = 1;
  // Only the very first argument can be the sub-command: in "--headless play-level" the second
  // word reaches the last branch and is reported as an unknown option.
  if (i < argc && argv[i][0] != '-') o.command = argv[i++];
  // Moves the loop's own index forward, so the value is not read again as an option. The next
  // argument is taken whatever it looks like, even with a leading dash; only the end of the list
  // counts as a missing value.
  auto value = [&](const char* name, std::string& out) {
    if (i + 1 >= argc) {
      error = std::string(name) + " needs a value";
      return false;
    }
    out = argv[++i];
    return true;
  };
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad argument later in the line still ends in an error
      // instead of the help.
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--ads-offline") {
      o.adsOffline = true;
    } else if (arg == "--data-dir") {
      if (!value("--data-dir", o.dataDir)) return std::nullopt;
    } else if (arg == "--settings") {
      if (!value("--settings", o.settingsFile)) return std::nullopt;
    } else if (arg == "--content") {
      if (!value("--content", o.contentDir)) return std::nullopt;
    } else if (arg == "--scene") {
      if (!value("--scene", o.scene)) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!value("--screenshot", o.screenshot)) return std::nullopt;
    } else if (arg == "--dump-state") {
      o.dumpState = true;
    } else if (arg == "--dump-tree") {
      o.dumpTree = true;
    } else if (arg == "--script") {
      if (!value("--script", o.script)) return std::nullopt;
    } else if (arg == "--locale") {
      if (!value("--locale", o.locale)) return std::nullopt;
    } else if (arg == "--window") {
      // The raw text is kept in a local so that the message can quote it; the fields are set by
      // the parser on success.
      std::string text;
      if (!value("--window", text)) return std::nullopt;
      if (!ParseWindowSize(text, o)) {
        error = "--window needs WxH in pixels (e.g. 1280x720), not '" + text + "'";
        return std::nullopt;
      }
    } else if (arg == "--now") {
      std::string text;
      if (!value("--now", text)) return std::nullopt;
      if (!ParseNow(text, o)) {
        error = "--now needs a local date and time as YYYY-MM-DDTHH:MM, not '" + text + "'";
        return std::nullopt;
      }
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--screenshot-dir") {
      if (!value("--screenshot-dir", o.screenshotDir)) return std::nullopt;
    } else if (arg == "--levels") {
      // Read here even after a sub-command, so the range never reaches `rest`; the workers of the
      // level report get their single level this way.
      std::string text;
      if (!value("--levels", text)) return std::nullopt;
      if (!ParseLevels(text, o)) {
        error = "--levels needs A-B or A with levels counted from 1 and A <= B, not '" + text + "'";
        return std::nullopt;
      }
    } else if (arg == "--run-frame-times") {
      std::string text;
      if (!value("--run-frame-times", text)) return std::nullopt;
      if (!ParseFrameTimes(text, o)) {
        error = "--run-frame-times needs seconds above 0 and up to 1, separated by commas, not '" +
                text + "'";
        return std::nullopt;
      }
    } else if (arg == "--run-shots") {
      std::string text;
      long long n = 0;
      if (!value("--run-shots", text)) return std::nullopt;
      // ParseCount alone would let 0 through, and the upper limit keeps the conversion to int in
      // range.
      if (!ParseCount(text, n) || n < 1 || n > 600) {
        error = "--run-shots needs a whole number of frames from 1 to 600, not '" + text + "'";
        return std::nullopt;
      }
      o.runShots = static_cast<int>(n);
    } else if (arg == "--frames") {
      std::string text;
      long long n = 0;
      if (!value("--frames", text)) return std::nullopt;
      // Here 0 is accepted, and the only upper limit is that of long long.
      if (!ParseCount(text, n)) {
        error = "--frames needs a whole number of frames, not '" + text + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else if (!o.command.empty()) {
      o.rest.push_back(arg);  // the sub-command reads its own options
    } else {
      // Also reached by a stray word without dashes when there is no sub-command.
      error = "unknown option '" + arg + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
