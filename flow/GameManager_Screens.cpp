// Routines that the modes and key commands reach but whose screens or steps are built by
// later work. Each is named after the routine it stands for and does nothing until that
// screen exists, so the mode machine, the keys and their tests already run through them.
#include "flow/GameManager.h"


// Every mode a key or button enters has its screen now; the check stays for the next one.
bool GameManager::ModeScreenBuilt(GameMode /*mode*/) const { return true; }

