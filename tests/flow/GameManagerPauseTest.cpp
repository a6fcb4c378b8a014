/*
 * Checks what the controller writes, reports and resets when the application is paused, resumed,
 * quit or destroyed. The fixture replaces the static save, user and ad hooks with ones that append
 * to a shared list, so a test can compare both the actions and their order. Each application event
 * is followed by a step before the results are read.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"

namespace {

using Calls = std::vector<std::string>;

class GameManagerPause : public FlowTest {
 protected:
  // The hooks go in after the controller has started, so writes made during start-up don't reach
  // the list.
  RecordingGameManager& Controller() {
    RecordingGameManager& gm = StartRecordingController();
    GameManager::hooks.WriteSavedGame = [this] { writes.push_back("save"); };
    GameManager::hooks.DeleteSavedGame = [this] { writes.push_back("delete"); };
    GameManager::hooks.WriteNewUser = [this] { writes.push_back("user"); };
    GameManager::hooks.AdPause = [this](bool paused) { writes.push_back(paused ? "ads paused" : "ads resumed"); };
    return gm;
  }
  Calls writes;
};

// Modes within a game save it, MODE_POEM deletes the saved game, and the menu and question modes
// leave it alone. In each case the player is written next and the ads are paused last.
TEST_F(GameManagerPause, PauseWritesWhatTheModeCallsFor) {
  const struct {
    GameMode mode;
    Calls writes;
  } cases[] = {
      {MODE_PLAYGAME, {"save", "user", "ads paused"}},
      {MODE_PAUSE, {"save", "user", "ads paused"}},
      {MODE_BONUS, {"save", "user", "ads paused"}},
      {MODE_PAUSE_GAME_PLAY, {"save", "user", "ads paused"}},
      {MODE_ADJUST_AIM_SENSITIVITY, {"save", "user", "ads paused"}},
      {MODE_POEM, {"delete", "user", "ads paused"}},
      {MODE_BETWEENGAMES, {"user", "ads paused"}},
      {MODE_QUESTION, {"user", "ads paused"}},
  };
  RecordingGameManager& gm = Controller();
  for (const auto& c : cases) {
    gm.Mode = c.mode;
    // Drops the "ads resumed" entry left by the previous case, which would otherwise come first in
    // this one.
    writes.clear();
    analytics_->Clear();
    backend_->Pause();
    backend_->Step(1);
    EXPECT_EQ(writes, c.writes) << GameModeName(c.mode);
    // The report comes first, before anything is written.
    ASSERT_FALSE(EventNames().empty());
    EXPECT_EQ(EventNames().front(), "on_application_pause");
    // Returns to the foreground so that the next case begins with a real pause.
    backend_->Resume();
    backend_->Step(1);
  }
}

TEST_F(GameManagerPause, PlayTimeCountsUpToThePauseAndRestartsOnResume) {
  RecordingGameManager& gm = Controller();
  gm.Mode = MODE_PAUSE;
  gm.GameStartOrResumeTime = plat::GetClock().UtcNow();
  gm.CalculatedElapsedGameSecondsInLastSave = 10;
  // Five seconds of play on top of the 10 already counted give 15; the tolerance leaves room for
  // the stepped frame.
  backend_->clock().Advance(5000);
  backend_->Pause();
  backend_->Step(1);
  EXPECT_NEAR(gm.CalculatedElapsedGameSecondsInLastSave, 15.0, 0.2);
  // Time in the background does not count.
  backend_->clock().Advance(60000);
  backend_->Resume();
  backend_->Step(1);
  // After a minute away the start time must be about now, or the next save would count that minute
  // as play. The clock counts ticks, hence the division.
  EXPECT_NEAR(static_cast<double>(plat::GetClock().UtcNow() - gm.GameStartOrResumeTime) / plat::kTicksPerSecond, 0.0,
              0.2);
  EXPECT_EQ(writes.back(), "ads resumed");
}

TEST_F(GameManagerPause, ResumeDoesNotFireAPendingShot) {
  RecordingGameManager& gm = Controller();
  gm.Mode = MODE_PLAYGAME;
  gm.MouseClick = true;  // a tap waiting for the gun to load
  backend_->Pause();
  backend_->Step(1);
  backend_->Resume();
  backend_->Step(1);
  EXPECT_FALSE(gm.MouseClick);
}

// Quitting during play saves the game and then the player, but unlike a pause it doesn't touch the
// ads.
TEST_F(GameManagerPause, QuitReportsThenSavesAndWritesThePlayer) {
  RecordingGameManager& gm = Controller();
  gm.Mode = MODE_PLAYGAME;
  backend_->QuitFromSystem();
  backend_->Step(1);
  EXPECT_EQ(writes, (Calls{"save", "user"}));
  EXPECT_EQ(EventNames().front(), "on_application_quit");
}

TEST_F(GameManagerPause, SubscriptionsAreMadeOnceAndDroppedAtDestruction) {
  int subscribed = 0, unsubscribed = 0;
  // Set before the controller starts, because start-up itself makes the one subscription that is
  // counted.
  GameManager::hooks.SubscribeToFCM = [&] { ++subscribed; };
  GameManager::hooks.UnsubscribeFromFCM = [&] { ++unsubscribed; };
  // The end of the start-up chain subscribes; later calls change nothing.
  RecordingGameManager& gm = Controller();
  gm.subscribeToEvents();
  gm.subscribeToEvents();
  EXPECT_EQ(subscribed, 1);
  eng::Destroy(gm.gameObject());
  backend_->Step(1);
  EXPECT_EQ(unsubscribed, 1);
}

}  // namespace
