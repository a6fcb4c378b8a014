/*
 * Runs a two-page side panel from two edge buttons. Each press plays a click, then opens the panel
 * on that button's page, switches to that page, or closes the panel if the page is already up.
 * isPanelOpen and the active state of the tournament page decide between these. Opening stops
 * scaled time and closing restarts it, so the two must stay paired. The layout step picks the
 * slide names that opening and closing play, so it runs at the start, before any press.
 */
#include "flow/LeftMenuScript.h"

#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/ScreenLayout.h"
#include "flow/Leaderboards.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Time.h"

namespace {

// Walks from the controller to its leaderboards to their container and gives null as soon as one
// link is absent, so callers need one check only.
eng::GameObject* RankPage() {
  GameManager* gm = GameManager::Instance();
  Leaderboards* list = gm != nullptr ? gm->leaderboards.get() : nullptr;
  return list != nullptr ? list->ScoreBoardContainer.get() : nullptr;
}

void SetActive(eng::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

// The time scale is set back to 1 in case it is still 0 from a panel that was open earlier.
// Without a controller the portrait layout is used.
void LeftMenuScript::Start() {
  eng::Time::timeScale(1);
  GameManager* gm = GameManager::Instance();
  setOrientationPositions(gm != nullptr && gm->IsLandscape);
}

void LeftMenuScript::PlayClick() {
  if (AudioManager* audio = AudioManager::Instance()) AudioClipExtension::Play2D(audio->SOUND_CLICK);
}

// A missing container counts as not showing, so the panel is then treated as being on the rank
// page.
bool LeftMenuScript::TournamentPageShowing() const {
  const eng::GameObject* page = LeftPanelTournamentContainer.get();
  return page != nullptr && page->activeSelf();
}

// With the panel closed this opens the rank page. With the rank page up it closes the panel, and
// with the tournament page up it changes pages and leaves the panel open.
void LeftMenuScript::OnLeftMenuButtonPressed() {
  PlayClick();
  if (!isPanelOpen)
    OpenPanel(true);
  else if (!TournamentPageShowing())
    ClosePanel();
  else
    ToggleTournamentAndRankPanel();
}

void LeftMenuScript::OnLeftMenuTournamentButtonPressed() {
  PlayClick();
  if (!isPanelOpen)
    OpenPanel(false);
  else if (TournamentPageShowing())
    ClosePanel();
  else
    ToggleTournamentAndRankPanel();
}

void LeftMenuScript::OpenPanel(bool rankPage) {
  // The two values are equal just when the wrong page is up: true and true asks for the rank page
  // while the tournament page shows, false and false the reverse.
  if (rankPage == TournamentPageShowing()) ToggleTournamentAndRankPanel();
  if (GameManager* gm = GameManager::Instance())
    if (Leaderboards* list = gm->leaderboards.get()) list->DrawFBLeaderBoard();
  SetActive(leftMenuPanel.get(), true);
  // The last argument is the start point within the slide: 0 plays it from its beginning, while
  // the layout step passes 1 to land on its end.
  if (eng::Animator* a = anim.get()) a->Play(currentSlideInState, -1, 0);
  isPanelOpen = true;
  eng::Time::timeScale(0);
  if (eng::Image* overlay = leftMenuButtonOverlayImage.get()) {
    overlay->enabled(true);
    SetActive(overlay->gameObject(), true);
  }
  AnalyticsComponent::MainMenuLeaderBoardOpened();
  AnalyticsComponent::TrackScreen("main_menu_ldrbrd");
}

void LeftMenuScript::ClosePanel() {
  isPanelOpen = false;
  eng::Animator* a = anim.get();
  if (a != nullptr) a->Play(currentSlideOutState, -1, 0);
  // The slide hides the panel at its end; without one the panel goes at once.
  if (a == nullptr || !a->HasState(currentSlideOutState)) SetActive(leftMenuPanel.get(), false);
  eng::Time::timeScale(1);
  if (eng::Image* overlay = leftMenuButtonOverlayImage.get()) {
    overlay->enabled(false);
    SetActive(overlay->gameObject(), false);
  }
  AnalyticsComponent::MainMenuLeaderBoardClosed();
  AnalyticsComponent::TrackScreenMainMenu(PlayerData::difficulty());
}

// Each page is flipped by its own state, not set to the opposite of the other. The pages must
// therefore start with one active and one inactive for exactly one to show afterwards.
void LeftMenuScript::ToggleTournamentAndRankPanel() {
  eng::GameObject* tournament = LeftPanelTournamentContainer.get();
  eng::GameObject* rank = RankPage();
  const bool tournamentWas = tournament != nullptr && tournament->activeSelf();
  const bool rankWas = rank != nullptr && rank->activeSelf();
  SetActive(tournament, !tournamentWas);
  SetActive(rank, !rankWas);
}

void LeftMenuScript::setOrientationPositions(bool landscape) {
  // The edge buttons' sizes and places are given in units of a canvas 300 wide in portrait
  // (300 high in landscape); ours is drawn for the design canvas.
  constexpr float u = ScreenLayout::kDesignWidth / 300;
  // In portrait the width is 60.95238 of 300 units, about a fifth of the canvas width. Both
  // landscape measures are half the portrait ones.
  const eng::Vector2 size = landscape ? eng::Vector2{LEADERBOARD_LANDSCAPE_BUTTON_WIDTH * u, LEADERBOARD_LANDSCAPE_BUTTON_HEIGHT * u}
                                      : eng::Vector2{LEADERBOARD_PORTRAIT_BUTTON_WIDTH * u, LEADERBOARD_PORTRAIT_BUTTON_HEIGHT * u};
  GameManager* gm = GameManager::Instance();
  if (eng::Button* rank = gm != nullptr ? gm->LeftMenuButton.get() : nullptr) {
    eng::RectTransform* rt = rank->gameObject()->rectTransform();
    rt->sizeDelta(size);
    rt->anchoredPosition(landscape ? eng::Vector2{0, -50 * u} : eng::Vector2{0, -150 * u});
  }
  if (eng::RectTransform* rt = LeftMenuTournamentButton.get()) {
    rt->sizeDelta(size);
    rt->anchoredPosition(landscape ? eng::Vector2{0, -72.59524f * u} : eng::Vector2{0, -195.19048f * u});
  }
  // The background's right edge is drawn in by the same number of units as the button is wide,
  // 30.47619 or 60.95238.
  if (eng::RectTransform* bg = LeftMenuBackground.get()) bg->offsetMax({(landscape ? -30.47619f : -60.95238f) * u, 0});
  // These names change even while the panel is open, so a panel opened in portrait and turned to
  // landscape closes with the landscape slide.
  currentSlideInState = landscape ? slideInAnimationState : portraitSlideInAnimationState;
  currentSlideOutState = landscape ? slideOutAnimationState : portraitSlideOutAnimationState;
  if (!isPanelOpen)
    if (eng::Animator* a = anim.get()) a->Play(currentSlideOutState, -1, 1);
}

// Only the rank button is switched here; the tournament button keeps its state.
void LeftMenuScript::ShowPanelButtons(bool show) {
  GameManager* gm = GameManager::Instance();
  if (eng::Button* rank = gm != nullptr ? gm->LeftMenuButton.get() : nullptr)
    rank->gameObject()->SetActive(show && !PlayerData::OnlyLocalHighScore());
}
