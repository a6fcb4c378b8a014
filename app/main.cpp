#include <cstdio>

#include "platform/core/DeploymentConfig.h"

int main(int argc, char** argv) {
  // Deployment values come first: remote-settings defaults and the service are made from them.
  plat::LoadDeploymentConfig(argc, argv);
  std::puts("Glomp: the game has no window yet.");
  return 0;
}
