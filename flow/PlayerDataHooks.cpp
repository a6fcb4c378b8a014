#include "flow/PlayerDataHooks.h"

#include "board/LoadLevs.h"
#include "foundation/PlayerData.h"

namespace flow {

void InstallPlayerDataHooks() {
  // The level loader's position is the Journey stage while Journey is played.
  PlayerData::Hooks::JourneyStage = [] { return LoadLevs::Instance().CurrLevel; };
}

}  // namespace flow
