#pragma once
// The one place where every layer's hooks are installed, lowest layer first, so that a
// lower library reaches a higher one only through what is installed here. The game's main
// and the headless whole-game tests both call it before loading the game scene.
void InstallGameHooks();
