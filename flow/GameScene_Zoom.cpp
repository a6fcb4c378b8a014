// The zoom buttons on the board's canvas (measured in safe-area pixels): the portrait one
// at the right end of the space above the field, which shows only where zoom is allowed,
// and the landscape one, which the board's layout places in the left margin and shows when
// the landscape zoom is available. Each has a zoom-in and a zoom-out icon. The skin asset of
// the alternate menu skin is set here too.
#include <algorithm>
#include <string>

#include "board/DrawingRoutines.h"
#include "board/PlayFieldDrawObjects.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "flow/QuarlesSettings_SO.h"
#include "flow/ScreenLayout.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace {

using eng::GameObject;

GameObject* Icon(const std::string& name, eng::Transform* button, const char* mark) {
  GameObject* icon = GameSceneUi::Area(name, button, {0, 0}, {1, 1});
  auto* text = icon->AddComponent<eng::Text>();
  text->text(mark);
  text->fontSize = 28;
  text->fontStyle = eng::FontStyle::Bold;
  text->alignment = eng::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return icon;
}

// `stem` names the icons: stem + "InButtonIcon", stem + "OutButtonIcon".
eng::Button* ZoomButton(const std::string& name, const std::string& stem, eng::Transform* parent,
                        void (GameManager::*handler)(), eng::Ref<GameObject>& zoomIn, eng::Ref<GameObject>& zoomOut) {
  GameObject* object = GameScene::MakeButton(name, "", parent);
  // The plain caption gives way to the two icons.
  if (eng::Text* caption = object->GetComponentInChildren<eng::Text>(true)) caption->gameObject()->SetActive(false);
  zoomIn = Icon(stem + "InButtonIcon", object->transform(), "+");
  zoomOut = Icon(stem + "OutButtonIcon", object->transform(), "-");
  zoomOut->SetActive(false);
  auto* button = object->GetComponent<eng::Button>();
  button->onClick.Connect([handler] {
    if (GameManager* gm = GameManager::Live()) (gm->*handler)();
  });
  return button;
}

// The portrait button: a square at the right end of the space above the field, above the
// row of the score and glomps-used signs (the half unit at the bottom of that space). The
// space itself shows only in portrait where zoom is allowed; in landscape the button stays
// hidden whatever the space does, the landscape button taking its part.
void PlacePortraitZoomButton(const LayoutFrame& frame) {
  GameManager* gm = GameManager::Live();
  eng::Button* button = gm != nullptr ? gm->ZoomButton.get() : nullptr;
  if (button == nullptr) return;
  GameObject* object = button->gameObject();
  object->SetActive(!frame.landscape);
  if (frame.landscape) return;
  eng::RectTransform* space = object->transform()->parent()->gameObject()->rectTransform();
  const float signRow = 0.5f * DrawingRoutines::Instance().GLOMP_SIZE_IN_PIXELS();
  const float room = std::max(0.0f, space->sizeDelta().y - signRow);
  const float side = std::min(room * 0.8f, frame.width * 0.15f);
  eng::RectTransform* rt = object->rectTransform();
  rt->anchorMin({1, 1});
  rt->anchorMax({1, 1});
  rt->pivot({1, 1});
  rt->sizeDelta({side, side});
  rt->anchoredPosition({-0.1f * side, -0.5f * (room - side)});
}

}  // namespace

void GameScene::BuildZoomButtons(GameManager& gm) {
  gm.QuarlesSettings = QuarlesSettings_SO::Default();
  PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current();
  if (o == nullptr || !o->GameBoardAreaCanvas) return;
  if (o->topBoardSpace != nullptr) {
    gm.ZoomButton = ZoomButton("ZoomButton", "Zoom", o->topBoardSpace->transform(), &GameManager::OnZoomClicked,
                               gm.ZoomInButtonIcon, gm.ZoomOutButtonIcon);
    gm.screenLayout.Add("ZoomButton", gm.ZoomButton->gameObject(), PlacePortraitZoomButton);
  }
  // The board's layout sizes, places, shows and hides it (its top-left corner is the
  // position it is given, from the canvas's top-left corner).
  eng::Button* landscape =
      ZoomButton("LandscapeZoomButton", "LandscapeZoom", o->GameBoardAreaCanvas->transform(),
                 &GameManager::onLandscapeZoomClicked, gm.LandscapeZoomInButtonIcon, gm.LandscapeZoomOutButtonIcon);
  eng::RectTransform* rt = landscape->gameObject()->rectTransform();
  rt->anchorMin({0, 1});
  rt->anchorMax({0, 1});
  rt->pivot({0, 1});
  landscape->gameObject()->SetActive(false);
  gm.LandscapeZoomButton = landscape;
}
