#include "flow/FlowWiring.h"

namespace flow {

void InstallHooks() {
  // Each screen of the flow adds its installer here, in the order the screens depend on.
}

}  // namespace flow
