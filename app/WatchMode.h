#pragma once
// `glomp --watch`: a scripted game played by the board's headless driver and drawn in the
// SDL window at the game's frame rate, for looking at the play field and for CI screenshots.
#include "app/GameArgs.h"

// Runs it with the parsed command line; returns the process exit status.
int RunWatchMode(const GameArgs& args);
