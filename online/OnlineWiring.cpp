#include "online/OnlineWiring.h"

namespace online {

void InstallHooks() {
  // Each online service adds its installer here.
}

}  // namespace online
