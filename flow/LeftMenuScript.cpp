#include "flow/LeftMenuScript.h"

#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/engine/Time.h"

void LeftMenuScript::Start() { eng::Time::timeScale(1); }

void LeftMenuScript::ClosePanel() {
  isPanelOpen = false;
  if (eng::Animator* a = anim.get()) a->Play(currentSlideOutState, -1, 0);
  eng::Time::timeScale(1);
  if (eng::Image* overlay = leftMenuButtonOverlayImage.get()) {
    overlay->enabled(false);
    if (eng::GameObject* g = overlay->gameObject()) g->SetActive(false);
  }
  AnalyticsComponent::MainMenuLeaderBoardClosed();
  AnalyticsComponent::TrackScreenMainMenu(PlayerData::difficulty());
}
