// The controller's side of the leaderboard lists and the left menu: the rows a list shows,
// the platform's board screen, the difficulty sign of the rank page, the tournament page's
// start buttons and the lists' re-layout on a turn of the device.
#include "board/DrawingRoutines.h"
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/Leaderboards.h"
#include "flow/LeftMenuScript.h"
#include "flow/MainSettingsScreen.h"
#include "flow/Prefs.h"
#include "flow/RateUsMessage.h"
#include "flow/UnlockPuzzleScreen.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"

// Feeds the leaderboard lists and keeps them in step with the selected difficulty and the screen's
// shape. Rows come from the tables in Prefs, while platform boards and tournaments are reached
// through leaderboardHooks, which do nothing when unset. InstallLeaderboardListHooks lets the
// drawing and score code call back into the current controller. On a turn of the device the panels
// are laid out first and the visible list is resized after them.
std::vector<std::map<std::string, std::string>> GameManager::GetLeaderboardScoresAsList() {
  const bool tourney = hooks.TourneyRunning && hooks.TourneyRunning();
  const auto& tables = tourney ? Prefs::tourneyLeaderboardHighscores : Prefs::leaderboardHighscores;
  const Difficulty d = PlayerData::difficulty();
  std::vector<std::map<std::string, std::string>> rows;
  // The range test must come before the table is indexed. A difficulty out of range or without a
  // table gives an empty list.
  if (d < 0 || d >= kDifficultyCount || !tables[d]) return rows;
  for (const auto& entry : *tables[d]) rows.push_back(entry.second);
  return rows;
}

void GameManager::OnShowHighscores() {
  PlayClick();
  AnalyticsComponent::ShowLeaderboardUI();
  // The click and the analytics event come first, so they happen even when a player with local
  // scores only gets no platform board.
  if (PlayerData::OnlyLocalHighScore()) return;
  if (leaderboardHooks.ShowLeaderboardUI) leaderboardHooks.ShowLeaderboardUI(PlayerData::difficulty());
}

void GameManager::OnLeaderboardDifficultySignClick() {
  PlayClick();
  AnalyticsComponent::LeaderboardDifficultySignClick();
  difficultySignClick();
  // Drawn last, after difficultySignClick has stored the new difficulty and asked for its board.
  if (Leaderboards* list = leaderboards.get()) list->DrawFBLeaderBoard();
}

void GameManager::StartTourneyFromButton(Difficulty d) {
  if (leaderboardHooks.StartTourney) leaderboardHooks.StartTourney(d);
}
void GameManager::OnStartChildTourneyButtonClick() { StartTourneyFromButton(DIFF_CHILD); }
void GameManager::OnStartEasyTourneyButtonClick() { StartTourneyFromButton(DIFF_EASY); }
void GameManager::OnStartMediumTourneyButtonClick() { StartTourneyFromButton(DIFF_MEDIUM); }
void GameManager::OnStartHardTourneyButtonClick() { StartTourneyFromButton(DIFF_HARD); }
void GameManager::OnStartEvilTourneyButtonClick() { StartTourneyFromButton(DIFF_EVIL); }
void GameManager::OnStartArmageddonTourneyButtonClick() { StartTourneyFromButton(DIFF_ARMAGEDDON); }

void GameManager::adjustLeaderBoardElements() {
  // Only the list on display is resized: the after-game list in its own mode, otherwise the left
  // menu's list if that menu is open.
  if (Mode == MODE_DISPLAY_HIGHSCORES_AFTER_GAME) {
    if (Leaderboards* list = afterGameLeaderboards.get()) list->ResizeElements();
  } else if (LeftMenuOpen()) {
    if (Leaderboards* list = leaderboards.get()) list->ResizeElements();
  }
}

// The callbacks capture nothing and ask Instance() on each call, so they never hold a pointer to a
// controller that has since been replaced.
void GameManager::InstallLeaderboardListHooks() {
  Prefs::hooks.DrawAfterGameLeaderBoard = [] {
    if (GameManager* gm = Instance())
      if (Leaderboards* list = gm->afterGameLeaderboards.get()) list->DrawFBLeaderBoard();
  };
  // Showing or hiding the menu group shows or hides the left menu's rank button.
  DrawingRoutines::DrawingHooks().showPanelButtons = [](bool show) {
    if (GameManager* gm = Instance())
      if (LeftMenuScript* menu = gm->leftMenuScript.get()) menu->ShowPanelButtons(show);
  };
  DrawingRoutines::DrawingHooks().menuOverlayOpen = [] {
    const GameManager* gm = Instance();
    return gm != nullptr && gm->MenuOverlayOpen();
  };
}

bool GameManager::MenuOverlayOpen() const {
  auto asks = [](const std::function<bool()>& query) { return query && query(); };
  // Found once per scene load: walking the whole scene for it was half of every menu frame.
  static eng::Ref<RateUsMessage> found;
  // The search is repeated only while the reference is empty.
  if (!found) found = eng::GameObject::FindObjectOfType<RateUsMessage>();
  const RateUsMessage* rateUs = found.get();
  const MainSettingsScreen* settings = mainSettingsScreen.get();
  const UnlockPuzzleScreen* unlock = unlockPuzzleScreen.get();
  const eng::InputField* nameEntry = TextEntryInputField.get();
  return asks(hooks.CoinShopShowing) || asks(hooks.TokenShopShowing) || asks(hooks.DailyRewardShowing) ||
         PlainInfoWindowOpen() || RichInfoWindowOpen() || (rateUs != nullptr && rateUs->IsShowing()) ||
         (FCMOptInMessage && FCMOptInMessage->activeInHierarchy()) ||
         (settings != nullptr && settings->IsMainSettingsShowing()) || (unlock != nullptr && unlock->IsShowing()) ||
         (nameEntry != nullptr && nameEntry->gameObject()->activeInHierarchy());
}

// Uses IsLandscape, which onOrientaionChanged takes from the screen itself, not the orientation
// the play field settles on for the other screens. The resize must follow both layouts, as it
// works inside the panels they place.
void GameManager::LayoutLeaderboardsForOrientation() {
  GameScene::LayoutLeftMenu(*this, IsLandscape);
  GameScene::LayoutAfterGameList(*this, IsLandscape);
  adjustLeaderBoardElements();
}
