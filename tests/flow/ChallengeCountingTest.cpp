// A collection challenge counts while a whole game is played in the scene: the glomps of
// every match for "any glomp", one for a started game, nothing once it has expired or
// while challenges are switched off.
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "flow/FlowWiring.h"
#include "flow/GameScene.h"
#include "flow/Prefs.h"
#include "foundation/PlayerData.h"
#include "platform/core/Clock.h"
#include "platform/engine/SceneManager.h"

namespace {

class ChallengeCountingTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // FlowTest::SetUp empties GameManager::hooks, so installing has to come after it.
    flow::InstallHooks();
  }
  void TearDown() override {
    // FlowTest::TearDown does not reset these two hooks, so they are cleared here to keep them
    // from staying set for a later test.
    PlayerData::Hooks::UpdateIsDifficultyLocked = nullptr;
    PlayerData::Hooks::ChallengeRewardCheckRequested = nullptr;
    FlowTest::TearDown();
  }
  // Stores an active Medium challenge of the given type with nothing collected yet. The reward
  // flag starts false both in the store and in Prefs, so a true value found later must come from
  // the game that was played.
  static void Running(GlompChallengeType type, plat::Ticks endDay) {
    PlayerData::GlompChallengeIsActiveSet(DIFF_MEDIUM, true);
    PlayerData::GlompChallengeTypeSet(DIFF_MEDIUM, type);
    PlayerData::GlompChallengeAmountToCollectSet(DIFF_MEDIUM, 1000);
    PlayerData::GlompChallengeAmountCollectedSet(DIFF_MEDIUM, 0);
    PlayerData::GlompChallengeCheckIfNeedToGiveRewardSet(DIFF_MEDIUM, false);
    PlayerData::GlompChallengeCurrentEndDateSet(DIFF_MEDIUM, endDay);
    Prefs::GlompChallengeCheckIfNeedToGiveReward = false;
  }
  // The scene started into the menu, then one numbered Medium game played by a fixed script
  // of gun angles for twelve shots; the amount collected then.
  int PlayOneGame() {
    PlayerData::AcceptedPrivacyPolicy(true);
    PlayerData::MagicFrequency(0);
    PlayerData::difficulty(DIFF_MEDIUM);
    GameScene::Register();
    EXPECT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));
    GameManager* gm = nullptr;
    // The controller is looked up anew on each frame because it may not exist until the scene has
    // built it; the frame cap turns a stuck start-up into a failure instead of a hang.
    for (int frame = 0; frame < 2000; ++frame) {
      backend_->Step(1);
      gm = eng::GameObject::FindObjectOfType<GameManager>();
      if (gm != nullptr && gm->Mode == MODE_BETWEENGAMES) break;
    }
    if (gm == nullptr || gm->Mode != MODE_BETWEENGAMES) {
      ADD_FAILURE() << "no menu";
      // No test expects a negative amount, so a caller cannot mistake this for a result.
      return -1;
    }
    gm->keyup(eng::KeyCode::N);
    PlayerData::GameNumber(1234);
    PlayerData::UseGameNumber(true);
    backend_->Step(1);
    EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
    // Read before the first shot, so it holds only what starting the game counted, apart from what
    // matches add later.
    gamesCounted = PlayerData::GlompChallengeAmountCollectedGet(DIFF_MEDIUM);
    const float angles[] = {1.2f, 1.9f, 1.57f, 0.5f, 2.6f, 1.0f, 2.2f};
    int next = 0;
    // Play goes on until twelve glomps are used, answering messages with Return on the way. A mode
    // other than play or message ends the loop early, and the check on GlompsUsed after it then
    // reports the short game.
    for (int frame = 0; frame < 100000 && gm->GlompsUsed < 12; ++frame) {
      if (gm->Mode == MODE_MESSAGE) {
        backend_->TapKey(eng::KeyCode::Return);
      } else if (gm->Mode != MODE_PLAYGAME) {
        break;
      } else if (!gm->MouseClick && gm->GlompInGunReadyToBeFiredAndNotDead()) {
        // The seven angles repeat: the eighth shot uses 1.2 again and the twelfth 2.6.
        gm->GunAngle = angles[next++ % std::size(angles)];
        gm->MouseClick = true;
      }
      backend_->Step(1, 30);
    }
    EXPECT_EQ(gm->GlompsUsed, 12);
    return PlayerData::GlompChallengeAmountCollectedGet(DIFF_MEDIUM);
  }
  int gamesCounted = 0;
};

TEST_F(ChallengeCountingTest, MatchesCountForAnyGlompWhileTheChallengeRuns) {
  remote_->SetRemoteValue("EnableGlompChallenges", true);
  // The end day itself still counts: a challenge ending today runs, while the expired case below
  // has to go back one full day.
  const plat::Ticks today = plat::DateOnly(plat::GetClock().UtcNow());
  Running(GlompChallengeType::ANY_GLOMP, today);
  const int collected = PlayerData::GlompChallengeAmountCollectedGet(DIFF_MEDIUM) + PlayOneGame();
  // The scripted shots make matches of three or more.
  EXPECT_GE(collected, 3);
  EXPECT_EQ(Prefs::GlompChallengeAmountCollected, collected) << "the cache and the store agree";
  EXPECT_TRUE(PlayerData::GlompChallengeCheckIfNeedToGiveRewardGet(DIFF_MEDIUM));
  EXPECT_TRUE(Prefs::GlompChallengeCheckIfNeedToGiveReward) << "the popup queue will look for a reward";
}

TEST_F(ChallengeCountingTest, AStartedGameCountsOnceForGames) {
  remote_->SetRemoteValue("EnableGlompChallenges", true);
  Running(GlompChallengeType::GAMES, plat::DateOnly(plat::GetClock().UtcNow()));
  EXPECT_EQ(PlayOneGame(), 1);
  // The count was already one before any shot, so it comes from starting the game and twelve shots
  // add nothing to it.
  EXPECT_EQ(gamesCounted, 1);
}

TEST_F(ChallengeCountingTest, NothingCountsOnceExpired) {
  remote_->SetRemoteValue("EnableGlompChallenges", true);
  Running(GlompChallengeType::ANY_GLOMP, plat::DateOnly(plat::GetClock().UtcNow()) - plat::kTicksPerDay);
  EXPECT_EQ(PlayOneGame(), 0) << "it ended yesterday";
}

// No remote value is set here, so this relies on the built-in default for EnableGlompChallenges
// being off.
TEST_F(ChallengeCountingTest, NothingCountsWhileChallengesAreSwitchedOff) {
  Running(GlompChallengeType::GAMES, plat::DateOnly(plat::GetClock().UtcNow()));
  EXPECT_EQ(PlayOneGame(), 0);
}

}  // namespace
