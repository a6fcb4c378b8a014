#pragma once
// `glomp --watch`: a scripted game played by the board's headless driver and drawn in the
// SDL window at the game's frame rate, for looking at the play field and for CI screenshots.

// True when the arguments ask for the watch mode.
bool WatchModeRequested(int argc, char** argv);
// Runs it; returns the process exit status.
int RunWatchMode(int argc, char** argv);
