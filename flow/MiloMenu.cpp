/*
 * Keeps one lazily made menu record whose items are switched on and off by value.
 */
#include "flow/MiloMenu.h"

#include <algorithm>

MiloMenu::MiloMenu() = default;

std::unique_ptr<MiloMenu>& MiloMenu::Slot() {
  static std::unique_ptr<MiloMenu> instance;
  return instance;
}

MiloMenu& MiloMenu::Instance() {
  if (!Slot()) Slot() = std::make_unique<MiloMenu>();
  return *Slot();
}

// References taken from Instance() are dangling after this; the next Instance() call makes a new
// record.
void MiloMenu::setAsNull() { Slot().reset(); }

bool MiloMenu::HasInstance() { return static_cast<bool>(Slot()); }

// Items and MenuOpen keep their contents; the zero count puts the items out of reach.
void MiloMenu::Init(const std::string& /*heading*/, int /*x*/) {
  IsPlayerMenu = false;
  Displayed = false;
  NumItems = 0;
  Timer = 0;
}

void MiloMenu::Init(const std::string& heading, int x, int /*y*/) { Init(heading, x); }

// The clamp keeps the loop inside the arrays, and every item sharing the value changes.
void MiloMenu::Enable(int which) {
  const int n = std::clamp(NumItems, 0, MENU_MAXITEMS);
  for (int i = 0; i < n; ++i)
    if (Value[i] == which) Disabled[i] = false;
}

void MiloMenu::Disable(int which) {
  const int n = std::clamp(NumItems, 0, MENU_MAXITEMS);
  for (int i = 0; i < n; ++i)
    if (Value[i] == which) Disabled[i] = true;
}
