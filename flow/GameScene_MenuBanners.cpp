// The menu's banner slot with its two banners (the sibling game's cross-sell banner and the
// offer-wall banner; the merchandise slider builds its strip into the same slot), and the
// push opt-in prompt. All start hidden.
#include <tuple>
#include <utility>

#include "content/EngineAssets.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/services/OverlayParts.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using plat::overlay::Label;
using plat::overlay::Panel;

constexpr Vector2 kOptInMin{0.1f, 0.33f}, kOptInMax{0.9f, 0.67f};

// A banner filling the slot: a coloured plate that takes the tap, a bold title over a
// line of text, and optionally one of the game's glomps on each side.
eng::Button* Banner(const std::string& name, Transform* slot, Color plate, const std::string& title,
                    const std::string& line, const char* leftGlomp, const char* rightGlomp,
                    void (GameManager::*handler)()) {
  GameObject* object = Panel(name, slot, {0, 0}, {1, 1}, plate);
  auto* button = object->AddComponent<eng::Button>();
  button->targetGraphic = object->GetComponent<eng::Image>();
  button->onClick.Connect([handler] {
    if (GameManager* gm = GameManager::Live()) (gm->*handler)();
  });
  Transform* b = object->transform();
  const bool pictures = leftGlomp != nullptr && rightGlomp != nullptr;
  const float textLeft = pictures ? 0.2f : 0.05f, textRight = pictures ? 0.8f : 0.95f;
  eng::Text* heading = Label(name + "Title", b, {textLeft, 0.5f}, {textRight, 0.92f}, title, 64);
  heading->fontStyle = eng::FontStyle::Bold;
  heading->color = Color{1, 1, 0.6f, 1};
  Label(name + "Text", b, {textLeft, 0.1f}, {textRight, 0.48f}, line, 40);
  if (pictures) {
    const std::pair<const char*, std::pair<Vector2, Vector2>> sides[] = {
        {leftGlomp, {{0.02f, 0.1f}, {0.18f, 0.9f}}}, {rightGlomp, {{0.82f, 0.1f}, {0.98f, 0.9f}}}};
    for (const auto& side : sides) {
      auto* image = plat::overlay::Area(name + side.first, b, side.second.first, side.second.second)
                        ->AddComponent<eng::Image>();
      image->sprite = eng::Sprite::Create(side.first, content::TextureFor(side.first));
      image->preserveAspect = true;
      image->raycastTarget = false;
    }
  }
  object->SetActive(false);
  return button;
}

void BuildPushOptIn(GameManager& gm, Transform* canvas) {
  // What the prompt would say and offer; it has no behaviour of its own yet.
  GameObject* panel = Panel("FCMOptInMessage", canvas, kOptInMin, kOptInMax, Color{0.08f, 0.1f, 0.25f, 0.98f});
  Transform* p = panel->transform();
  Label("FCMOptInMessageTitle", p, {0.05f, 0.74f}, {0.95f, 0.94f}, "Notifications", 56)->fontStyle =
      eng::FontStyle::Bold;
  Label("FCMOptInMessageText", p, {0.06f, 0.36f}, {0.94f, 0.72f}, "Want Glomp to notify you about bonuses and offers?",
        42);
  for (const auto& [name, caption, min, max] :
       {std::tuple{"FCMOptInYesButton", "YES", Vector2{0.08f, 0.07f}, Vector2{0.46f, 0.28f}},
        std::tuple{"FCMOptInNoButton", "NO", Vector2{0.54f, 0.07f}, Vector2{0.92f, 0.28f}}})
    GameSceneUi::Stretch(GameScene::MakeButton(name, caption, p), min, max);
  panel->SetActive(false);
  gm.FCMOptInMessage = panel;
  gm.screenLayout.AddWindow("FCMOptInMessage", panel, kOptInMin, kOptInMax);
}

}  // namespace

void GameScene::BuildMenuBanners(GameManager& gm, Transform* canvas) {
  if (gm.MenuScreen) {
    // The menu's placer gives the slot its place and shows it while a banner is on.
    GameObject* slot = Panel("StoreAdSliderContainer", gm.MenuScreen->transform(), {0.02f, 0.012f}, {0.98f, 0.14f},
                             Color{0.05f, 0.05f, 0.12f, 0.9f});
    Transform* s = slot->transform();
    gm.CrossSellBanner = Banner("GlompRezootCrossSellBanner", s, Color{0.45f, 0.12f, 0.55f, 1}, "Glomp Rezoot",
                                "Play the new Glomp game!", "Tobb", "Glint",
                                &GameManager::OnGlompRezootCrossSellBannerClicked)
                             ->gameObject();
    gm.OfferWallBanner = Banner("OfferWallBanner", s, Color{0.6f, 0.42f, 0.05f, 1}, "Free Gold",
                                "Complete offers to earn gold", nullptr, nullptr, &GameManager::OnOfferWallBannerClicked)
                             ->gameObject();
    slot->SetActive(false);
    gm.StoreAdSliderContainer = slot;
  }
  BuildPushOptIn(gm, canvas);
}
