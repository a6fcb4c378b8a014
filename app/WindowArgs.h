#pragma once
// The command-line options that both the game and the watch mode take for their window.
#include <string>

#include "platform/sdl/SdlOptions.h"

// Puts the argument after argv[i] into `out` and moves i onto it; false when there is none.
bool TakeArgValue(int argc, char** argv, int& i, std::string& out);

enum class WindowArg {
  NotWindowArg,  // argv[i] is some other option
  Taken,         // applied (with its value, when it has one)
  Invalid,       // a window option with a missing or malformed value
};

// --screenshot FILE, --size WxH, --landscape, --software and --silent.
WindowArg ParseWindowArg(int argc, char** argv, int& i, eng::SdlOptions& window, std::string& screenshot);
