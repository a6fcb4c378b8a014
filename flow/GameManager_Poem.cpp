// The controller's side of the poem screen: opening it, its dismiss button and its layout.
#include <algorithm>

#include "board/DrawingRoutines.h"
#include "flow/GameManager.h"
#include "flow/PoemShow.h"
#include "foundation/AnalyticsComponent.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

bool GameManager::CheckPoem(PoemType poem) {
  // Only the all-puzzles poem exists here; the end of a game asks for a random one in vain.
  if (poem != POEM_50) return false;
  poemType = poem;
  SetMode(MODE_POEM, SET_OLD_MODE_TO_CURRENT_MODE, Mode);
  AnalyticsComponent::TrackScreen("poem");
  TitleDelay = 0;
  // Every opening starts with the words hidden; the lines come as the timer passes them.
  DrawingRoutines::Instance().ShowAllPoemText(false);
  LayOutPoemScreen();
  return true;
}

void GameManager::RunPoem() { PoemShow::Instance().DoPoem(*this); }

void GameManager::OnPoemNotYetButtonClick() {
  PlayClick();
  DrawingRoutines::Instance().ShowAllPoemObjects(false);
  PoemShow::Instance().DeactivateSprites();
  SetMode(OldMode, Set_MODE_TO_OLD_MODE, OldMode);
  if (Mode == MODE_POPUP_BEFORE_MENU || Mode == MODE_BETWEENGAMES) {
    AnalyticsComponent::TrackScreen("popup_before_menu");
    CheckHighScore();
  }
}

void GameManager::LayOutPoemScreen() {
  const bool landscape = DrawingRoutines::Instance().Landscape;
  const float frameWidth = landscape ? 400.f : 300.f, frameHeight = 300.f;
  // The show: reference units to the camera canvas's pixels of the safe area.
  if (eng::GameObject* container = PoemTexts.get()) {
    const float s = landscape ? std::min(resolution_x / 400.f, resolution_y / 300.f) : resolution_x / 300.f;
    container->transform()->localScale({s, s, 1});
  }
  eng::GameObject* screen = PoemScreen.get();
  eng::GameObject* frame = PoemFrame.get();
  if (screen == nullptr || frame == nullptr) return;
  const eng::Rect area = screen->rectTransform()->rect();
  const float u = landscape ? std::min(area.width / 400.f, area.height / 300.f) : area.width / 300.f;
  PoemFrameUnit = u > 0 ? u : 1;
  frame->rectTransform()->sizeDelta({frameWidth * PoemFrameUnit, frameHeight * PoemFrameUnit});
  frame->rectTransform()->anchoredPosition({0, 0});
  // Reference-frame places (y downward) of the words and the button.
  auto place = [&](eng::GameObject* object, float y, float w, float h) {
    if (object == nullptr) return;
    eng::RectTransform* rt = object->rectTransform();
    rt->anchoredPosition({0, (frameHeight / 2 - y) * PoemFrameUnit});
    rt->sizeDelta({w * PoemFrameUnit, h * PoemFrameUnit});
  };
  auto text = [&](const eng::Ref<eng::Text>& label, float y, float h, float size) {
    if (eng::Text* t = label.get()) {
      place(t->gameObject(), y, frameWidth, h);
      t->fontSize = std::max(8, static_cast<int>(size * PoemFrameUnit));
    }
  };
  text(PoemTitleLabel, 30, 24, 16);
  text(PoemTitleLabel1, 52, 18, 12);
  text(PoemTitleLabel2, 70, 18, 12);
  const eng::Ref<eng::Text>* lines[] = {&PoemLine1, &PoemLine2, &PoemLine3, &PoemLine4};
  for (int k = 0; k < 4; ++k) text(*lines[k], 100 + 24.f * static_cast<float>(k), PoemLineHeight(), 12);
  if (eng::Button* b = PoemDismissButton.get()) {
    place(b->gameObject(), 270, 80, 24);
    if (eng::Text* caption = b->gameObject()->GetComponentInChildren<eng::Text>(true))
      caption->fontSize = std::max(8, static_cast<int>(14 * PoemFrameUnit));
  }
}
