/*
 * Reads the command line in one pass, storing values as options are met, then makes the checks
 * that need the whole line: options that exclude each other and the window's orientation. The
 * first refusal ends the work with a message in error. Fields stored before it keep their values,
 * and main picks the usage text by the watch flag read so far. A settings file is only named by
 * the parser; CheckConfigFile looks at the disk.
 */
#include "app/GameArgs.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string_view>
#include <sys/stat.h>

#include "online/DynamicLinkManager.h"

namespace {

// A whole decimal number in [low, high]; nothing may follow it.
bool ParseNumber(const std::string& text, long low, long high, long& out) {
  // strtol skips leading white space by itself, so " 5" would pass without this test.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  // strtol reports overflow through errno but does not clear it, so an old error would refuse a
  // good number.
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  // "12x" stops at the x and is refused, while "+5" reads as 5. On a refusal out keeps its value.
  if (errno != 0 || end == text.c_str() || *end != '\0' || v < low || v > high) return false;
  out = v;
  return true;
}

// "A,B,..." of exactly `count` whole numbers in [low, high], split at `sep`.
bool ParseNumberList(const std::string& text, char sep, std::size_t count, long low, long high, long* out) {
  std::size_t start = 0;
  for (std::size_t k = 0; k < count; ++k) {
    // The last field takes all the remaining text, so an extra separator reaches ParseNumber and
    // fails: "1,2,3,4,5" with count 4 ends in "4,5". "640x" leaves an empty last field, refused
    // too. Entries before the bad one are already written to out.
    const std::size_t stop = k + 1 < count ? text.find(sep, start) : text.size();
    if (stop == std::string::npos) return false;
    if (!ParseNumber(text.substr(start, stop - start), low, high, out[k])) return false;
    start = stop + 1;
  }
  return true;
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for a negative char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool EndsWith(const std::string& s, std::string_view tail) {
  // Strictly longer, so ".png" alone is no file name; it also keeps the subtraction from wrapping
  // below zero.
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool ParseGameArgs(int argc, const char* const* argv, GameArgs& a, std::string& error) {
  bool sizeGiven = false;
  long size[2] = {0, 0};
  std::string gameOnly, watchOnly;
  int options = 0;
  // options counts options, not arguments: take moves i over a separate value, so "--frames 5"
  // counts once.
  for (int i = 1; i < argc; ++i, ++options) {
    std::string arg = argv[i];
    std::string value;
    bool hasValue = false;
    // "--name=value" reads as "--name value".
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      // Only the first '=' splits, so "--link=a=b" has the value "a=b". "--config=" has an empty
      // value and does not reach for the next argument.
      value = arg.substr(eq + 1);
      arg.resize(eq);
      hasValue = true;
    }
    // The next argument is taken whatever it looks like: "--config --silent" names a file called
    // "--silent".
    auto take = [&]() {
      if (hasValue) return true;
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    // Returns false so that a branch can set the message and leave in one statement.
    auto refuse = [&](const char* expected) {
      error = arg + " takes " + expected + ", not '" + value + "'";
      return false;
    };
    auto flag = [&]() {
      if (!hasValue) return true;
      error = arg + " takes no value";
      return false;
    };
    long n = 0;
    if (arg == "--watch") {
      if (!flag()) return false;
      a.watch = true;
    } else if (arg == "--frames") {
      if (!take()) return false;
      // The upper bound fits an int, which the watch mode converts the count to; the lower one
      // keeps clear of -1, run until closed.
      if (!ParseNumber(value, 1, 100000000L, n)) return refuse("a number of frames from 1");
      a.frames = n;
    } else if (arg == "--screenshot") {
      if (!take()) return false;
      // The lower-case copy serves only the test of the ending; the name is stored as typed.
      const std::string lower = Lower(value);
      if (!EndsWith(lower, ".png") && !EndsWith(lower, ".bmp")) return refuse("a file name ending in .png or .bmp");
      a.screenshot = value;
      a.window.keepLastFrame = true;
    } else if (arg == "--size") {
      if (!take()) return false;
      // Lower lets "1080X1920" pass as well. The numbers wait in size until the loop ends, since
      // --landscape may still follow.
      if (!ParseNumberList(Lower(value), 'x', 2, 64, 16384, size)) return refuse("WxH in pixels, 64 to 16384 each");
      sizeGiven = true;
    } else if (arg == "--safe-area") {
      if (!take()) return false;
      long s[4] = {0, 0, 0, 0};
      if (!ParseNumberList(value, ',', 4, 0, 16384, s)) return refuse("TOP,BOTTOM,LEFT,RIGHT in pixels");
      a.window.insets = {static_cast<int>(s[0]), static_cast<int>(s[1]), static_cast<int>(s[2]),
                         static_cast<int>(s[3])};
    } else if (arg == "--landscape") {
      if (!flag()) return false;
      a.window.landscape = true;
    } else if (arg == "--software") {
      if (!flag()) return false;
      a.window.softwareRenderer = true;
    } else if (arg == "--silent") {
      if (!flag()) return false;
      a.window.audio = false;
    } else if (arg == "--config") {
      if (!take()) return false;
      if (value.empty()) return refuse("a file name");
      a.config = value;
    } else if (arg == "--menu" || arg == "--play") {
      if (!flag()) return false;
      // When both are given, the last one wins.
      a.menu = arg == "--menu";
    } else if (arg == "--difficulty") {
      if (!take()) return false;
      if (!ParseNumber(value, DIFF_CHILD, DIFF_ARMAGEDDON, n)) return refuse("a difficulty from 0 to 8");
      a.difficulty = static_cast<int>(n);
    } else if (arg == "--game") {
      if (!take()) return false;
      if (!ParseNumber(value, 0, std::numeric_limits<int>::max(), n)) return refuse("a game number from 0");
      a.gameNumber = static_cast<int>(n);
    } else if (arg == "--link") {
      if (!take()) return false;
      // The same bounds as a link from the link service: one line, at most its length.
      if (value.size() > DynamicLinkManager::kMaxLinkBytes) {
        error = arg + " takes a link of at most " + std::to_string(DynamicLinkManager::kMaxLinkBytes) + " bytes, not " +
                std::to_string(value.size());
        return false;
      }
      if (value.empty() ||
          std::any_of(value.begin(), value.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return refuse("a link of one line");
      a.link = value;
    } else if (arg == "--old-prefs") {
      if (!take()) return false;
      if (value.empty()) return refuse("a file name");
      a.oldPrefs = value;
    } else {
      // Prints argv[i] rather than arg, so "--foo=3" appears as typed; no value was taken, so i
      // still points at it.
      error = "unknown option '" + std::string(argv[i]) + "'";
      return false;
    }
    // Options of one mode only are refused in the other, where they would do nothing.
    if (arg == "--menu" || arg == "--play" || arg == "--link") gameOnly = gameOnly.empty() ? arg : gameOnly;
    // The first such option is kept for the message. It can't be refused yet, because --watch may
    // come later: "--game 7 --watch" is accepted.
    if (arg == "--difficulty" || arg == "--game") watchOnly = watchOnly.empty() ? arg : watchOnly;
  }
  // A command runs alone: every other option would be left unused.
  if (!a.oldPrefs.empty() && options > 1) {
    error = "--old-prefs takes no other option";
    return false;
  }
  if (a.watch && !gameOnly.empty()) {
    error = gameOnly + " is not an option of --watch";
    return false;
  }
  if (!a.watch && !watchOnly.empty()) {
    error = watchOnly + " is an option of --watch";
    return false;
  }
  if (sizeGiven) {
    // The window is sized as written; one wider than tall is a phone held sideways, and
    // --landscape turns a tall one.
    const bool wide = size[0] > size[1];
    // Width gets the shorter side and height the longer, with the direction held in landscape
    // alone. "1920x1080" and "1080x1920 --landscape" both give width 1080, height 1920 and
    // landscape true; a square is not wide.
    a.window.width = static_cast<int>(std::min(size[0], size[1]));
    a.window.height = static_cast<int>(std::max(size[0], size[1]));
    a.window.landscape = a.window.landscape || wide;
  }
  return true;
}

// Returns string literals, so the caller has nothing to free.
const char* GameUsage(bool watch) {
  if (watch)
    return "glomp --watch [--difficulty 0-8] [--game N] [--frames N] [--screenshot FILE.png|FILE.bmp]\n"
           "              [--size WxH] [--landscape] [--safe-area TOP,BOTTOM,LEFT,RIGHT] [--software]\n"
           "              [--silent] [--config FILE]\n"
           "Plays a scripted game and shows it; closes at the end of the game or after N frames.";
  return "glomp [--frames N] [--screenshot FILE.png|FILE.bmp] [--size WxH] [--landscape]\n"
         "      [--safe-area TOP,BOTTOM,LEFT,RIGHT] [--software] [--silent] [--menu|--play] [--config FILE]\n"
         "      [--link URL] [--watch ...]\n"
         "glomp --old-prefs FILE\n"
         "Drag to aim, tap to fire. F2 swaps portrait and landscape; Escape is the back key.\n"
         "A --size wider than tall opens a landscape window.\n"
         "--old-prefs prints the migration link of the desktop game's preference file.";
}

// Tests existence, then kind, then readability, so the message names the first obstacle. error is
// untouched on success.
bool CheckConfigFile(const std::string& path, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    error = "the deployment settings file '" + path + "' does not exist";
    return false;
  }
  // Asked before opening, because opening a directory for reading can succeed on some systems.
  if (!S_ISREG(st.st_mode)) {
    error = "the deployment settings '" + path + "' is not a file";
    return false;
  }
  // The temporary stream is opened only as a test and closes at once.
  if (!std::ifstream(path, std::ios::binary)) {
    error = "the deployment settings file '" + path + "' cannot be read";
    return false;
  }
  return true;
}
