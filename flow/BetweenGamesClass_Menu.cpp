// The menu frame itself: what it shows of the stored values on the controller's menu objects.
#include "board/DrawingRoutines.h"
#include "flow/BetweenGamesClass.h"
#include "flow/GameManager.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Format.h"
#include "platform/engine/Text.h"

namespace {

// The 24LL makes the whole product 64-bit before the tick factor is multiplied in.
constexpr plat::Ticks kDay = 24LL * 3600 * plat::kTicksPerSecond;

// An empty reference, or a component without an object, is skipped, so the menu routines can run
// with parts of the scene left unwired. References to game objects go to the plain overload below,
// which overload resolution prefers to this template.
template <typename C>
void Show(const eng::Ref<C>& component, bool show) {
  if (C* c = component.get(); c && c->gameObject()) c->gameObject()->SetActive(show);
}
void Show(const eng::Ref<eng::GameObject>& object, bool show) {
  if (eng::GameObject* g = object.get()) g->SetActive(show);
}
void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->text(text);
}

// The current difficulty's collection challenge as the menu reads it.
BetweenGamesClass::ChallengeState CurrentChallenge(plat::Ticks utcNow) {
  const Difficulty d = PlayerData::difficulty();
  const auto& remote = GlompSpace::RemoteConfigSettings::instance();
  BetweenGamesClass::ChallengeState s;
  s.enabled = remote.EnableGlompChallenges();
  s.showCompleted = remote.GlompChallengeShowCompleted();
  s.endDatePlusOneDay = PlayerData::GlompChallengeCurrentEndDateGet(d) + kDay;
  // Rounds now down to a whole multiple of kDay, so the challenge runs through its entire last
  // day. With an end date at the start of day 10, endDatePlusOneDay is the start of day 11: late
  // on day 10 today is still day 10 and passes, while the first tick of day 11 fails.
  const plat::Ticks today = utcNow - utcNow % kDay;
  s.activeAndNotExpired = PlayerData::GlompChallengeIsActiveGet(d) && today < s.endDatePlusOneDay;
  s.completed = PlayerData::GlompChallengeCompletedGet(d);
  s.type = PlayerData::GlompChallengeTypeGet(d);
  s.collected = PlayerData::GlompChallengeAmountCollectedGet(d);
  s.toCollect = PlayerData::GlompChallengeAmountToCollectGet(d);
  return s;
}

}  // namespace

// Draws the menu from the stored values on each pass, except when NeedPlrMsg is set: that pass
// only switches to the message mode and returns, and a later pass finds the flag cleared and
// draws.
void BetweenGamesClass::BetweenGames() {
  GameManager& gm = *GameManager::Instance();
  if (NeedPlrMsg) {
    // CurrentPlayer counts from 1 and the names from 0, so player 1 reads name 0.
    const int player = PlayerData::CurrentPlayer();
    gm.MessageText = {plat::Format("Warning:  You are playing as {0}.", PlayerData::PlayerNamesGet(player - 1)),
                      "All games and scores will be recorded under this player profile."};
    gm.SetMode(MODE_MESSAGE, SET_OLD_MODE_TO_NEW_MODE, MODE_POPUP_BEFORE_MENU);
    NeedPlrMsg = false;
    // Drops a key pressed earlier, so that the message does not start with it.
    gm.LastChar = 0;
    return;
  }
  DrawingRoutines& drawing = DrawingRoutines::Instance();
  drawing.ShowPlayFieldObjects(false);
  drawing.ShowTextEntryObjects(false);
  drawing.ShowAllPoemObjects(false);
  drawing.ShowMenuObjects(true);
  Show(gm.MenuScreen, true);
  Show(gm.StartNewGameButton, true);
  gm.ShowScores();
  DifficultySign();
  Show(gm.GlompTitleRT, true);
  ShowMainStats();
}

// Shares the switching of BetweenGames, but hides the menu objects too, since the leaderboard
// takes their place.
void BetweenGamesClass::HighScoreScreenBetweenGames() {
  GameManager& gm = *GameManager::Instance();
  DrawingRoutines& drawing = DrawingRoutines::Instance();
  drawing.ShowPlayFieldObjects(false);
  drawing.ShowTextEntryObjects(false);
  drawing.ShowAllPoemObjects(false);
  drawing.ShowMenuObjects(false);
  Show(gm.MenuScreen, false);
  Show(gm.afterGameLeaderboardContainer, true);
}

void BetweenGamesClass::DifficultySign() {
  GameManager& gm = *GameManager::Instance();
  const Difficulty d = PlayerData::difficulty();
  Show(gm.DifficultyBox, true);
  if (eng::Image* sign = gm.DifficultySign.get()) {
    const int index = static_cast<int>(d);
    // A difficulty without a picture leaves the sign's previous sprite in place.
    if (index >= 0 && index < static_cast<int>(gm.DifficultySignImages.size()))
      sign->sprite = gm.DifficultySignImages[index];
  }
  SetText(gm.DifficultySignText, GameBoard::GetStringFriendlyDifficulty(d));
  Show(gm.DifficultySign, true);
  Show(gm.StartNewGameButtonText, true);

  // Hidden first and shown again only for a visible panel, so a challenge that has ended leaves no
  // old text on screen.
  Show(gm.ProgressToUnlockNextDifficultyContainer, false);
  const ChallengePanel panel = ChallengePanelFor(CurrentChallenge(plat::GetClock().UtcNow()), plat::GetClock().UtcNow());
  if (panel.visible) {
    SetText(gm.GlompChallengeTimeLeftTextMeshPro, panel.timeLeft);
    SetText(gm.UnlockNextDifficultyInfoText, panel.text);
    Show(gm.ProgressToUnlockNextDifficultyContainer, true);
    Show(gm.GlompChallengeTimeLeftTextMeshPro, true);
    Show(gm.UnlockNextDifficultyOtherText, false);
  } else {
    Show(gm.UnlockNextDifficultyOtherText, false);
    Show(gm.GlompChallengeTimeLeftTextMeshPro, false);
  }
}

void BetweenGamesClass::ShowMainStats() {
  GameManager& gm = *GameManager::Instance();
  const Difficulty d = PlayerData::difficulty();
  // This total covers all difficulties and is what the label shows; the percentage uses a smaller
  // count. With 30 games played, 5 of them Journey and 3 Puzzle, PercentWon is given 22.
  const std::int64_t played = PlayerData::GamesPlayed();
  SetText(gm.GamesPlayedText, plat::Format("Games Played: {0:D}", played));
  // Journey and Puzzle games have no loss to speak of, so they stay out of the percentage.
  const std::int64_t counted =
      played - PlayerData::GamesPlayedDiffGet(DIFF_JOURNEY) - PlayerData::GamesPlayedDiffGet(DIFF_PUZZLE);
  int percent = 0;
  // A false result means percent is not to be shown: the label keeps its old text but is hidden.
  const bool overall = PercentWon(PlayerData::GamesWon(), counted, percent);
  if (overall) SetText(gm.GamesPercentWonText, plat::Format("Percent won: {0:D}%", percent));
  Show(gm.GamesPercentWonText, overall);

  const int index = static_cast<int>(d);
  SetText(gm.StatisticisOnLevelTitleText,
          plat::Format("On {0} level:", index >= 0 && index < kDifficultyCount ? LevelNames[index] : ""));
  const std::int64_t playedHere = PlayerData::GamesPlayedDiffGet(index);
  SetText(gm.GamesPlayedDiffText, plat::Format("Games Played: {0:D}", playedHere));
  // For Journey and Puzzle PercentWon is not called, so percent still holds the overall figure; it
  // is read below only when here is true.
  const bool here = d != DIFF_JOURNEY && d != DIFF_PUZZLE &&
                    PercentWon(PlayerData::GamesWonDiffGet(index), playedHere, percent);
  if (here) SetText(gm.GamesPercentWonDiffText, plat::Format("Percent won: {0:D}%", percent));
  Show(gm.GamesPercentWonDiffText, here);
}
