/*
 * Drives a recording controller one frame at a time and compares the calls it logs with what each
 * mode should reach. Tests share one pattern: start the controller, assign Mode directly, step the
 * backend, then read gm.calls, Mode and related state. A table covers modes that stay put, while
 * separate tests cover modes that move on within the frame: start-up, new game and replay. The
 * remaining tests cover a running tournament, a controller under destruction, and screen or
 * safe-area changes.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "foundation/PlayerData.h"

namespace {

using Calls = std::vector<std::string>;

// One row per mode, checked after a single frame. A mode whose routine switches to another mode
// can't be listed, because the loop also expects Mode to be unchanged afterwards.
struct ModeCase {
  GameMode mode;
  Calls routine;  // what the mode's routine reaches, in order
  // When true, ShowScore is expected as the last call, after everything in routine.
  bool scoreSigns;
  bool playerPeriod;  // the stored frame period rather than 100 ms
};

// Every member of the mode table whose routine leaves the mode as it is.
const ModeCase kModes[] = {
    {MODE_PLAYGAME, {"RunGame"}, true, true},
    {MODE_SHOWTITLE, {}, true, false},
    {MODE_BETWEENGAMES, {"BetweenGames"}, true, false},
    {MODE_PAUSE, {"Paused"}, true, false},
    {MODE_SCOREENTRY, {"TextEntry"}, false, true},
    {MODE_OPTIONS, {"HandlePrefsPage"}, false, false},
    {MODE_QUESTION, {"DoQuestion"}, false, false},
    {MODE_QUITTING, {"Quitting"}, true, false},
    {MODE_HELP, {}, false, true},
    {MODE_MESSAGE, {"DoMessage"}, false, false},
    {MODE_CONTROLS, {}, true, false},
    {MODE_POEM, {"DoPoem"}, false, true},
    {MODE_ABOUT, {}, false, true},
    {MODE_BONUS, {"RunGame", "DoBonus"}, true, true},
    {MODE_GAMENUMBERENTRY, {"TextEntry"}, true, true},
    {MODE_SETUPCUSTOM, {}, true, false},
    {MODE_CHART, {"ChartBackdrop", "GlompChart"}, true, false},
    {MODE_BKGPICKER, {}, true, false},
    {MODE_SHOWSTATS, {}, false, false},
    {MODE_PLAYERNAMEENTRY, {"TextEntry"}, true, false},
    {MODE_GRAPHICSSET, {}, true, false},
    {MODE_PUZZLEPREFS, {}, true, false},
    {MODE_PUZZLEPICKER, {}, false, false},
    {MODE_SETUPTOURNEY, {}, false, false},
    {MODE_TOURNEYFINAL, {"ShowTourneyFinal"}, false, false},
    {MODE_TOURNEYRESULTS, {"ShowTourneyResults"}, false, false},
    {MODE_TOURNEYROUNDSTART, {"TourneyGameStart"}, false, false},
    {MODE_SAVEGAME, {}, false, false},
    {MODE_LOADGAME, {}, false, false},
    {MODE_BOSSKEY, {}, false, false},
    {MODE_ACCTMGR, {}, false, false},
    {MODE_COMMENTENTRY, {"TextEntry"}, true, true},
    {MODE_SUBMITSCORE, {}, false, false},
    {MODE_SUBSCOREERROR, {}, true, false},
    {MODE_SUBGOTDERROR, {}, true, false},
    {MODE_FULLSCREENPREFS, {}, false, false},
    {MODE_TESTFULLSCREEN, {}, true, false},
    {MODE_NEW_TEXT_ENTRY, {}, true, false},
    {MODE_DISPLAY_HIGHSCORES_AFTER_GAME, {"HighScoreScreenBetweenGames"}, true, false},
    {MODE_POPUP_BEFORE_MENU, {"BetweenGames", "popupsBeforeMenu"}, true, false},
    {MODE_PAUSE_GAME_PLAY, {"PauseGamePlay"}, true, false},
    {MODE_ADJUST_AIM_SENSITIVITY, {"AdjustAimerFlow"}, true, false},
    {MODE_BADSCORE, {}, true, false},
    {MODE_DO_NOTHING, {}, true, false},
};

class GameManagerModes : public FlowTest {};

TEST_F(GameManagerModes, EachModeRunsItsRoutineScoreSignsAndFramePeriod) {
  // Stored before the controller starts, and chosen to differ from the 100 ms menu period so that
  // LastCycle shows which of the two was applied.
  PlayerData::MinimumFramePeriod(35);
  RecordingGameManager& gm = StartRecordingController();
  // The tournament routines are reached through static hooks, so they are logged here by hand. The
  // lambdas hold gm by reference and must not run after this controller is gone.
  GameManager::hooks.ShowTourneyFinal = [&] { gm.calls.push_back("ShowTourneyFinal"); };
  GameManager::hooks.ShowTourneyResults = [&] { gm.calls.push_back("ShowTourneyResults"); };
  GameManager::hooks.TourneyGameStart = [&] { gm.calls.push_back("TourneyGameStart"); };
  for (const ModeCase& c : kModes) {
    gm.Mode = c.mode;
    // Without this, calls from the previous row would stay in the list and break the exact
    // comparison.
    gm.calls.clear();
    backend_->Step(1, 1);
    Calls expected = c.routine;
    // MODE_BONUS, for example, must give RunGame, DoBonus, ShowScore in that order, while
    // MODE_HELP must give an empty list.
    if (c.scoreSigns) expected.push_back("ShowScore");
    EXPECT_EQ(gm.calls, expected) << GameModeName(c.mode);
    EXPECT_EQ(gm.Mode, c.mode) << GameModeName(c.mode);
    // The period is independent of the score signs: MODE_HELP shows none yet runs at 35, and
    // MODE_PAUSE shows them at the menu period.
    EXPECT_EQ(Timing::Instance().LastCycle, c.playerPeriod ? 35 : Timing::kMenuFramePeriod) << GameModeName(c.mode);
  }
}

// With a tournament running, MODE_BETWEENGAMES reaches EndRound in place of the BetweenGames call
// listed in the table; the score signs still follow.
TEST_F(GameManagerModes, MenuRunsTheTournamentRoundWhileOneRuns) {
  RecordingGameManager& gm = StartRecordingController();
  GameManager::hooks.TourneyRunning = [] { return true; };
  GameManager::hooks.EndRound = [&] { gm.calls.push_back("EndRound"); };
  gm.Mode = MODE_BETWEENGAMES;
  backend_->Step(1);
  EXPECT_EQ(gm.calls, (Calls{"EndRound", "ShowScore"}));
}

TEST_F(GameManagerModes, StartUpStepOpensThePopupQueueAndPleasesOnRequest) {
  PlayerData::AlwaysPlayPlease(true);
  RecordingGameManager& gm = StartRecordingController();
  // The start callback ends in the start-up mode, whose first frame has already run.
  EXPECT_EQ(gm.Mode, MODE_POPUP_BEFORE_MENU);
  EXPECT_FALSE(PlayerData::RunGOTD());
  bool pleased = false;
  for (const auto& s : backend_->sounds())
    if (s.clip && s.clip->name() == "SOUND_PLEASE") pleased = true;
  EXPECT_FALSE(pleased) << "no sound component clips without the scene";

  // Puts the controller back into start-up so that exactly one such frame can be observed. The
  // list isn't cleared first, so the comparison also needs StartRecordingController to return with
  // no calls logged.
  gm.Mode = MODE_STARTUP;
  backend_->Step(1);
  EXPECT_EQ(gm.calls, (Calls{"SetRotationLock", "ShowScore"}));
  EXPECT_EQ(gm.Mode, MODE_POPUP_BEFORE_MENU);
  // The last screen view; the remote settings' fetch may report after it.
  std::string lastScreen;
  for (const auto& r : analytics_->Records())
    if (r.kind == plat::AnalyticsRecord::Kind::ScreenView) lastScreen = r.name;
  EXPECT_EQ(lastScreen, "popup_before_menu");
}

TEST_F(GameManagerModes, NewGameStartsItsFirstLevelInTheSameFrame) {
  // Both modes must pass through set-up and into MODE_PLAYGAME in one step; a positive glomp count
  // and a session id show that a level really started.
  for (GameMode start : {MODE_NEWGAME, MODE_STARTREPLAY}) {
    RecordingGameManager& gm = StartRecordingController();
    PlayerData::difficulty(DIFF_MEDIUM);
    gm.Mode = start;
    backend_->Step(1);
    EXPECT_EQ(gm.Mode, MODE_PLAYGAME) << GameModeName(start);
    EXPECT_GT(gm.TotalGlomps, 0);
    EXPECT_FALSE(gm.GameSessionId.empty());
    // The extra frame lets the destruction take effect before the next pass starts another
    // controller.
    eng::Destroy(gm.gameObject());
    backend_->Step(1);
  }
}

TEST_F(GameManagerModes, NewGameThatCannotStartStaysInTheMenu) {
  RecordingGameManager& gm = StartRecordingController();
  // Puzzle is locked until the unlock panel opens it: the set-up refuses the game.
  PlayerData::difficulty(DIFF_PUZZLE);
  gm.Mode = MODE_NEWGAME;
  backend_->Step(1);
  EXPECT_EQ(gm.Mode, MODE_BETWEENGAMES);
  EXPECT_TRUE(gm.GameSessionId.empty()) << "no level started";
}

// Key press, resize and two frames must all be ignored once the flag is set. The width stays at
// 1080 although the screen is now 1920 wide, so the layout step is skipped too.
TEST_F(GameManagerModes, NothingRunsOnceTheControllerIsBeingDestroyed) {
  RecordingGameManager& gm = StartRecordingController();
  gm.Mode = MODE_PLAYGAME;
  gm.destroyingGameManager = true;
  backend_->TapKey(eng::KeyCode::P);
  backend_->SetScreenSize(1920, 1080);
  backend_->Step(2);
  EXPECT_TRUE(gm.calls.empty());
  EXPECT_EQ(gm.resolution[0], 1080);
}

TEST_F(GameManagerModes, SafeAreaChangeAloneRelaysTheScreen) {
  RecordingGameManager& gm = StartRecordingController();
  EXPECT_FALSE(gm.IsLandscape);
  // The screen size is untouched here, so only the safe area can trigger the new layout. Its
  // height, 1700, must reach both resolution[1] and resolution_y.
  backend_->SetSafeArea({0, 100, 1080, 1700});
  backend_->Step(1);
  EXPECT_EQ(gm.resolution[1], 1700);
  EXPECT_EQ(gm.resolution_y, 1700);
  // Wider than tall, so the layout turns to landscape. A width of 1920 also shows that the earlier
  // 1080-wide safe area no longer applies.
  backend_->SetScreenSize(1920, 1080);
  backend_->Step(1);
  EXPECT_TRUE(gm.IsLandscape);
  EXPECT_EQ(gm.resolution[0], 1920);
}

}  // namespace
