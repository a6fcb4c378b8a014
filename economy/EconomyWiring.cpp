#include "economy/EconomyWiring.h"

#include "economy/GameInventory.h"
#include "economy/ReviveHandler.h"

namespace economy {

void InstallHooks() {
  // Each part of the economy adds its installer here.
  GameInventory::InstallHooks();
  ReviveHandler::InstallHooks();
}

}  // namespace economy
