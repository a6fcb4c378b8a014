// The seeded tournament in the game scene: seeds and game counts from the backend, the
// series of games on the seed's game numbers with their round messages, the tournament best
// written to the backend, and the final window back to the menu.
#include <gtest/gtest.h>

#include <future>

#include "economy/EconomyWiring.h"
#include "flow/FlowWiring.h"
#include "flow/GameScene.h"
#include "flow/Prefs.h"
#include "foundation/PlayerData.h"
#include "online/FireBaseAuthenticationManager.h"
#include "online/FireBaseRealTimeDatabaseManager.h"
#include "online/FirebaseManager.h"
#include "online/PushMessaging.h"
#include "online/PushTopicManager.h"
#include "online/OnlineWiring.h"
#include "online/SocialTourney.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/BackendService.h"
#include "tests/flow/FlowTestSupport.h"

namespace {

using nlohmann::json;

class SocialTourneyTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    plat::SetBackend(nullptr);  // the in-process backend of the test's data folder
    flow::InstallHooks();
    economy::InstallHooks();
    online::InstallHooks();
  }
  void TearDown() override {
    // Everything that holds the backend lets it go, so its worker ends with the test.
    PushMessaging::UnsubscribeFromFCM();
    FireBaseRealTimeDatabaseManager::ResetInstance();
    FireBaseAuthenticationManager::ResetInstance();
    FirebaseManager::ResetInstance();
    GlompSpace::PushTopicManager::ResetInstance();
    FlowTest::TearDown();
    plat::SetBackend(nullptr);
  }
  // The scene started into the menu with the backend signed in.
  GameManager* ToMenu() {
    PlayerData::AcceptedPrivacyPolicy(true);
    PlayerData::MagicFrequency(0);
    // Already rewarded today, so the daily reward's popup does not hold the menu.
    PlayerData::LastActiveDate(plat::GetClock().UtcNow());
    GameScene::Register();
    EXPECT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));
    GameManager* gm = nullptr;
    for (int frame = 0; frame < 3000; ++frame) {
      backend_->Step(1);
      gm = eng::GameObject::FindObjectOfType<GameManager>();
      if (gm != nullptr && gm->Mode == MODE_BETWEENGAMES && !PlayerData::FirebaseAuthUserId().empty()) return gm;
    }
    ADD_FAILURE() << "no menu with a signed-in backend";
    return nullptr;
  }
  static bool Running() { return SocialTourney::Exists() && SocialTourney::Instance().TourneyRunning; }
  bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      backend_->Step(1);
    }
    return done();
  }
  void OperatorWrites(const std::string& path, const json& value) {
    std::promise<std::string> written;
    plat::GetBackend()->SetValueAsync(path, value, [&](const std::string& e) { written.set_value(e); });
    ASSERT_EQ(written.get_future().get(), "");
  }
  json Read(const std::string& path) {
    std::promise<json> read;
    plat::GetBackend()->GetValueAsync(path, [&](const plat::BackendSnapshot& s) { read.set_value(s.value); });
    return read.get_future().get();
  }
  // Plays the series: each game waits on its round message, runs on its game number and ends
  // at once with its score; returns the round lines and the game numbers.
  void PlaySeries(GameManager& gm, const std::vector<int>& scores, std::vector<std::string>& lines,
                  std::vector<int>& numbers) {
    SocialTourney& t = SocialTourney::Instance();
    for (const int score : scores) {
      ASSERT_TRUE(StepUntil([&] { return t.socialTourneyRoundMessageShowing; }));
      ASSERT_TRUE(t.roundMessage.TourneyText);
      lines.push_back(t.roundMessage.TourneyText->text());
      t.roundMessage.TourneyContinueButton->Press();
      ASSERT_TRUE(StepUntil([&] { return gm.Mode == MODE_PLAYGAME; }));
      numbers.push_back(gm.GameNumber);
      gm.SetScoreWithTwins(score);
      gm.CheckHighScore();
      ASSERT_EQ(gm.Mode, MODE_DISPLAY_HIGHSCORES_AFTER_GAME);
      gm.OnLeaderboardPlayButtonClick();
      ASSERT_TRUE(StepUntil([&] { return gm.Mode == MODE_TOURNEYROUNDSTART || gm.Mode == MODE_TOURNEYFINAL; }));
    }
  }
};

TEST_F(SocialTourneyTest, ThreeGamesFromSeed1000) {
  GameManager* gm = ToMenu();
  ASSERT_NE(gm, nullptr);
  // No seed yet: the start is refused.
  gm->OnStartMediumTourneyButtonClick();
  EXPECT_TRUE(gm->PlainInfoWindowOpen());
  EXPECT_EQ(gm->InfoLabel->text(), SocialTourney::kRefusal);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(PlayerData::UseGameNumber()) << "the next ordinary game is not fixed to number 0";
  gm->InfoOKButton->Press();

  OperatorWrites("tourney_seeds/Medium", json{{"seed", "1000"}, {"numberOfGames", "3"}});
  ASSERT_TRUE(StepUntil([] { return PlayerData::TourneySeedsGet(DIFF_MEDIUM) == 1000; }));
  EXPECT_EQ(PlayerData::TourneyNumberOfGamesGet(DIFF_MEDIUM), 3);

  gm->OnStartMediumTourneyButtonClick();
  ASSERT_TRUE(Running());
  std::vector<std::string> lines;
  std::vector<int> numbers;
  PlaySeries(*gm, {700, 1200, 900}, lines, numbers);
  EXPECT_EQ(lines, (std::vector<std::string>{"Game 1 of 3", "Game 2 of 3", "Game 3 of 3"}));
  EXPECT_EQ(numbers, (std::vector<int>{1000, 1001, 1002}));
  EXPECT_EQ(SocialTourney::Instance().TTScore[0], 2800);

  // The best of the series is kept, cached as the player's row and written to the backend.
  EXPECT_EQ(PlayerData::TourneyPersonalHighScoresGet(DIFF_MEDIUM), 1200);
  const std::string uid = PlayerData::FirebaseAuthUserId();
  EXPECT_EQ(Prefs::tourneyLeaderboardHighscores[DIFF_MEDIUM]->at(uid).at("score"), "1200");
  EXPECT_TRUE(StepUntil([&] { return Read("tourney_scores/Medium/" + uid).value("score", "") == "1200"; }));

  ASSERT_TRUE(StepUntil([&] { return gm->PlainInfoWindowOpen(); }));
  EXPECT_EQ(gm->InfoLabel->text(), SocialTourney::kFinal);
  gm->InfoOKButton->Press();
  EXPECT_FALSE(Running());
  ASSERT_TRUE(StepUntil([&] { return gm->Mode == MODE_BETWEENGAMES; }));
}

TEST_F(SocialTourneyTest, ASeriesOfFiftyGamesFromTheServerIsHeldToSixAndItsNumbersWrap) {
  GameManager* gm = ToMenu();
  ASSERT_NE(gm, nullptr);
  OperatorWrites("tourney_seeds/Hard", json{{"seed", "2147483646"}, {"numberOfGames", "50"}});
  ASSERT_TRUE(StepUntil([] { return PlayerData::TourneySeedsGet(DIFF_HARD) == 2147483646; }));
  EXPECT_EQ(PlayerData::TourneyNumberOfGamesGet(DIFF_HARD), 6);
  gm->OnStartHardTourneyButtonClick();
  std::vector<std::string> lines;
  std::vector<int> numbers;
  PlaySeries(*gm, {10, 20, 30}, lines, numbers);
  EXPECT_EQ(lines.front(), "Game 1 of 6");
  EXPECT_EQ(lines.back(), "Game 3 of 6");
  EXPECT_EQ(numbers, (std::vector<int>{2147483646, 2147483647, INT32_MIN}));

  // Exit, answered No, keeps the round message; Yes ends the series at once.
  SocialTourney& t = SocialTourney::Instance();
  ASSERT_TRUE(StepUntil([&] { return t.socialTourneyRoundMessageShowing; }));
  t.roundMessage.TourneyExitButton->Press();
  ASSERT_TRUE(gm->PlainInfoWindowOpen());
  gm->InfoNoButton->Press();
  EXPECT_TRUE(t.socialTourneyRoundMessageShowing);
  EXPECT_TRUE(Running());
  t.roundMessage.TourneyExitButton->Press();
  gm->InfoOKButton->Press();
  EXPECT_FALSE(Running());
  EXPECT_FALSE(t.socialTourneyRoundMessageShowing);
  EXPECT_EQ(gm->Mode, MODE_BETWEENGAMES);
  EXPECT_EQ(PlayerData::TourneyPersonalHighScoresGet(DIFF_HARD), 30);
}

}  // namespace
