// The two zoom buttons of the play screen: in portrait the zoom button turns the screen to
// landscape with the closest zoom; in landscape the zoom button steps the stored zoom mode.
// The board's layout places the landscape button and asks for the portrait icons.
#include "board/DrawingRoutines.h"
#include "flow/GameManager.h"
#include "flow/MainSettingsScreen.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Selectable.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool show) {
  if (eng::GameObject* g = object.get()) g->SetActive(show);
}

}  // namespace

void GameManager::OnZoomClicked() {
  // A glomp in flight (or a lost game) keeps the board as it is.
  if (!GlompInGunReadyToBeFiredAndNotDead()) return;
  DrawingRoutines& drawing = DrawingRoutines::Instance();
  drawing.ZoomOn(true);
  LayoutPlayfield();
  AnalyticsComponent::OnZoomClicked(IsLandscape, resolution_x, resolution_y,
                                    PlayerData::LandscapeZoomMode() != LANDSCAPE_ZOOM_MODE::NONE);
}

void GameManager::onLandscapeZoomClicked() {
  DrawingRoutines& drawing = DrawingRoutines::Instance();
  if (drawing.LandScapeZoomInGameActivatedFromPortrait) {
    // The zoom turned the screen; the player's own rotation setting comes back.
    MainSettingsScreen::SetScreenOrientationBasedOnDeviceOrientation();
    MainSettingsScreen::SetRotationLock();
    drawing.LandScapeZoomInGameActivatedFromPortrait = false;
  }
  LANDSCAPE_ZOOM_MODE next = LANDSCAPE_ZOOM_MODE::NONE;
  switch (PlayerData::LandscapeZoomMode()) {
    case LANDSCAPE_ZOOM_MODE::NONE: next = LANDSCAPE_ZOOM_MODE::ZOOM1; break;
    case LANDSCAPE_ZOOM_MODE::ZOOM1: next = LANDSCAPE_ZOOM_MODE::ZOOM2; break;
    case LANDSCAPE_ZOOM_MODE::ZOOM2: next = LANDSCAPE_ZOOM_MODE::NONE; break;
  }
  // Storing it reports the click and lays the screen out again.
  PlayerData::LandscapeZoomMode(next);
}

void GameManager::SetZoomIcon() {
  const bool zoomed = PlayerData::LandscapeZoomMode() != LANDSCAPE_ZOOM_MODE::NONE;
  Show(ZoomInButtonIcon, !zoomed);
  Show(ZoomOutButtonIcon, zoomed);
}

void GameManager::InstallZoomHooks() {
  // The board reads the remote switch and the stored mode itself (PlayerBoard); these are
  // the scene's parts of the zoom.
  DrawingRoutines::Scene& scene = DrawingRoutines::SceneHooks();
  scene.storeLandscapeZoomMode = [](LANDSCAPE_ZOOM_MODE mode) { PlayerData::LandscapeZoomMode(mode); };
  scene.forceLandscapeAndRelayout = [] {
    eng::Screen::orientation(eng::ScreenOrientation::LandscapeLeft);
    if (GameManager* gm = Live()) gm->onOrientaionChanged();
  };
  scene.setZoomIcon = [] {
    if (GameManager* gm = Live()) gm->SetZoomIcon();
  };
  scene.placeLandscapeZoomButton = [](bool show, BoardVec2 position, bool zoomOut) {
    GameManager* gm = Live();
    eng::Button* button = gm != nullptr ? gm->LandscapeZoomButton.get() : nullptr;
    if (button == nullptr) return;
    if (show) {
      // Two board units square, its top-left corner at the given place from the top-left.
      const float side = 2 * DrawingRoutines::Instance().GLOMP_SIZE_IN_PIXELS();
      eng::RectTransform* rt = button->gameObject()->rectTransform();
      rt->sizeDelta({side, side});
      rt->anchoredPosition({position.x, position.y});
      rt->localEulerAngles({0, 0, 0});
      Show(gm->LandscapeZoomInButtonIcon, !zoomOut);
      Show(gm->LandscapeZoomOutButtonIcon, zoomOut);
    }
    button->gameObject()->SetActive(show);
  };
}
