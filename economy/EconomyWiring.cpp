#include "economy/EconomyWiring.h"

namespace economy {

void InstallHooks() {
  // Each part of the economy adds its installer here.
}

}  // namespace economy
