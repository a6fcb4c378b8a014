#pragma once
// The modes of the scene controller's per-frame machine and how a mode change treats the
// remembered mode. They live with the board because the board rules change modes (a won
// board enters the bonus mode, a refused start returns to the menu) and the board is built
// below the controller. Their numbers and names go to analytics, so they never change.
#include <cstdint>
#include <string>

enum GameMode : std::int32_t {
  MODE_PLAYGAME = 0,
  MODE_SHOWTITLE = 1,
  MODE_BETWEENGAMES = 3,
  MODE_PAUSE = 4,
  MODE_SCOREENTRY = 5,
  MODE_OPTIONS = 6,
  MODE_QUESTION = 7,
  MODE_QUITTING = 8,
  MODE_HELP = 9,
  MODE_MESSAGE = 11,
  MODE_CONTROLS = 12,
  MODE_STARTUP = 13,
  MODE_POEM = 14,
  MODE_ABOUT = 16,
  MODE_NEWGAME = 17,
  MODE_BONUS = 18,
  MODE_NEXTLEVEL = 19,
  MODE_GAMENUMBERENTRY = 20,
  MODE_STARTREPLAY = 21,
  MODE_SETUPCUSTOM = 22,
  MODE_CHART = 23,
  MODE_BKGPICKER = 24,
  MODE_SHOWSTATS = 25,
  MODE_PLAYERNAMEENTRY = 26,
  MODE_GRAPHICSSET = 27,
  MODE_PUZZLEPREFS = 28,
  MODE_PUZZLEPICKER = 29,
  MODE_SETUPTOURNEY = 31,
  MODE_TOURNEYFINAL = 32,
  MODE_TOURNEYRESULTS = 33,
  MODE_TOURNEYROUNDSTART = 34,
  MODE_SAVEGAME = 35,
  MODE_LOADGAME = 36,
  MODE_BOSSKEY = 37,
  MODE_ACCTMGR = 38,
  MODE_COMMENTENTRY = 39,
  MODE_SUBMITSCORE = 40,
  MODE_SUBSCOREERROR = 41,
  MODE_SUBGOTDERROR = 42,
  MODE_FULLSCREENPREFS = 43,
  MODE_TESTFULLSCREEN = 44,
  MODE_NEW_TEXT_ENTRY = 45,
  MODE_DISPLAY_HIGHSCORES_AFTER_GAME = 46,
  MODE_POPUP_BEFORE_MENU = 47,
  MODE_PAUSE_GAME_PLAY = 48,
  MODE_ADJUST_AIM_SENSITIVITY = 49,
  MODE_BADSCORE = 99,
  MODE_DO_NOTHING = 100,
};

enum SetGameModeType : std::int32_t {
  DONT_SET_OLD_MODE = 0,
  SET_OLD_MODE_TO_CURRENT_MODE = 1,
  SET_OLD_MODE_TO_NEW_MODE = 2,
  Set_MODE_TO_OLD_MODE = 3,
};

// The member name ("MODE_PLAYGAME"); a number outside the enumeration gives its decimal text.
std::string GameModeName(std::int32_t mode);
