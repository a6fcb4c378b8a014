#include "flow/AnalyticsHooks.h"

#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"

namespace flow {

void InstallAnalyticsHooks() {
  GameManager::shellHooks.CheckActivity = [] { return AnalyticsComponent::CheckActivity(); };
  // The stored mode is reported as read back (0 while zoom is switched off remotely), with the
  // controller's layout, then the screen is laid out again.
  PlayerData::Hooks::LandscapeZoomModeChanged = [](LANDSCAPE_ZOOM_MODE mode) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    AnalyticsComponent::OnLandscapeZoomClicked(gm->IsLandscape, gm->resolution_x, gm->resolution_y, mode);
    gm->onOrientaionChanged();
  };
}

}  // namespace flow
