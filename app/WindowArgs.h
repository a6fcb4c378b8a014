#pragma once
// The command-line options that both the game and the watch mode take for their window.
#include <functional>
#include <string>

#include "platform/sdl/SdlOptions.h"

// Puts the argument after argv[i] into `out` and moves i onto it; false when there is none.
bool TakeArgValue(int argc, char** argv, int& i, std::string& out);

// Walks the arguments: the window options (--screenshot FILE, --size WxH, --landscape,
// --software, --silent) are applied here, every other one goes to `other`
// (which may take values with TakeArgValue). False at the first one that is not accepted.
bool ParseArgsWithWindow(int argc, char** argv, eng::SdlOptions& window, std::string& screenshot,
                         const std::function<bool(const std::string& arg, int& i)>& other);
