/*
 * Walks a command line, applying window options on the spot and passing the rest to the caller's
 * function. Both sides move the same index past the values they take, so the loop lands on the
 * next option. The first refusal ends the walk, and options before it stay applied.
 */
#include "app/WindowArgs.h"

#include <cstdio>

bool TakeArgValue(int argc, char** argv, int& i, std::string& out) {
  if (i + 1 >= argc) return false;
  out = argv[++i];
  return true;
}

namespace {

// Three outcomes, because a bool could not tell an option for the caller from a malformed window
// option.
enum class WindowArg {
  NotWindowArg,  // argv[i] is some other option
  Taken,         // applied (with its value, when it has one)
  Invalid,       // a window option with a missing or malformed value
};

WindowArg ParseWindowArg(int argc, char** argv, int& i, eng::SdlOptions& window, std::string& screenshot) {
  const std::string arg = argv[i];
  if (arg == "--screenshot") {
    if (!TakeArgValue(argc, argv, i, screenshot)) return WindowArg::Invalid;
    window.keepLastFrame = true;
  } else if (arg == "--size") {
    std::string v;
    if (!TakeArgValue(argc, argv, i, v)) return WindowArg::Invalid;
    // "640" converts one number instead of two and is refused.
    if (std::sscanf(v.c_str(), "%dx%d", &window.width, &window.height) != 2) return WindowArg::Invalid;
    if (window.width < 1 || window.height < 1) return WindowArg::Invalid;
  } else if (arg == "--landscape") {
    window.landscape = true;
  } else if (arg == "--software") {
    window.softwareRenderer = true;
  } else if (arg == "--silent") {
    window.audio = false;
  } else {
    return WindowArg::NotWindowArg;
  }
  return WindowArg::Taken;
}

}  // namespace

bool ParseArgsWithWindow(int argc, char** argv, eng::SdlOptions& window, std::string& screenshot,
                         const std::function<bool(const std::string& arg, int& i)>& other) {
  for (int i = 1; i < argc; ++i) {
    switch (ParseWindowArg(argc, argv, i, window, screenshot)) {
      case WindowArg::Taken:
        continue;
      case WindowArg::Invalid:
        return false;
      case WindowArg::NotWindowArg:
        if (!other(argv[i], i)) return false;
        break;
    }
  }
  return true;
}
