#pragma once
// The game's command line, shared by the window game and the watch mode. Every refusal
// names the option at fault, so a typo is found without reading the usage text.
#include <string>

#include "foundation/GameEnums.h"
#include "platform/sdl/SdlOptions.h"

struct GameArgs {
  eng::SdlOptions window;
  long frames = -1;        // run until closed
  std::string screenshot;  // .png or .bmp, written after the last frame
  bool menu = true;        // start at the title and stay in the menu (--play starts a game at once)
  std::string config;      // the deployment settings named by --config; "" when not named
  bool watch = false;      // a scripted game played by itself
  int difficulty = DIFF_EASY;
  int gameNumber = 1;
  std::string link;        // an app link the game was opened with (--link); "" when none
  std::string oldPrefs;    // --old-prefs FILE: print the migration link of that file and stop
};

// Reads argv[1..argc-1]. On a refusal returns false with `error` naming the option and
// what was wrong with it.
bool ParseGameArgs(int argc, const char* const* argv, GameArgs& out, std::string& error);

// The usage text of the game, or of the watch mode.
const char* GameUsage(bool watch);

// True when `path` names a file the game can read; otherwise false and a message that says so.
bool CheckConfigFile(const std::string& path, std::string& error);
