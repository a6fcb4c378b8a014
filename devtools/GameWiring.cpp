#include "devtools/GameWiring.h"

#include "economy/EconomyWiring.h"
#include "flow/FlowWiring.h"
#include "online/OnlineWiring.h"

void InstallGameHooks() {
  flow::InstallHooks();
  economy::InstallHooks();
  online::InstallHooks();
}
