#include "economy/EconomyWiring.h"

#include "economy/GameInventory.h"

namespace economy {

void InstallHooks() {
  // Each part of the economy adds its installer here.
  GameInventory::InstallHooks();
}

}  // namespace economy
