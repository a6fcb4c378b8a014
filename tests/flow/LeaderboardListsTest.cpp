// The leaderboard lists and the left menu in the game scene: rows sorted and coloured,
// name and score side by side in landscape and on two lines in portrait, a turn of the
// device re-laying out the rows it has, and the two edge buttons of the left menu.
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "flow/FlowWiring.h"
#include "flow/GameScene.h"
#include "flow/Leaderboards.h"
#include "flow/LeftMenuScript.h"
#include "flow/Prefs.h"
#include "foundation/PlayerData.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace {

// Runs the lists on the real game scene, with the two leaderboard hooks replaced: the user id "me"
// is the player, and a request for a picture is counted but yields no sprite.
class LeaderboardListsTest : public FlowTest {
 protected:
  // The replacements come after InstallHooks so that nothing it installs can take their place.
  void SetUp() override {
    FlowTest::SetUp();
    flow::InstallHooks();
    Prefs::Reset();
    GameManager::leaderboardHooks.IsMyUserId = [](const std::string& id) { return id == "me"; };
    GameManager::leaderboardHooks.GetUserImageByUsrId = [this](const std::string&) {
      ++pictures;
      return std::shared_ptr<eng::Sprite>();
    };
  }
  // The picture hook captures this fixture, so it has to be dropped before the fixture goes away.
  void TearDown() override {
    GameManager::leaderboardHooks = {};
    Prefs::Reset();
    FlowTest::TearDown();
  }
  // The screen size is set before the scene loads, so the first layout is already made for that
  // orientation. Easy is chosen because Board() fills the Easy table. On a timeout the failure is
  // recorded here and nullptr returned, so callers still have to assert before using the result.
  GameManager* ToMenu(int width, int height) {
    backend_->SetScreenSize(width, height);
    PlayerData::AcceptedPrivacyPolicy(true);
    PlayerData::difficulty(DIFF_EASY);
    GameScene::Register();
    EXPECT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));
    for (int frame = 0; frame < 2000; ++frame) {
      backend_->Step(1);
      GameManager* gm = eng::GameObject::FindObjectOfType<GameManager>();
      if (gm != nullptr && gm->Mode == MODE_BETWEENGAMES) return gm;
    }
    ADD_FAILURE() << "no menu";
    return nullptr;
  }
  // Fills the cached Easy table with scores 100, 200 and so on, plus the player's own 1050, which
  // makes rows + 1 entries. Nothing is drawn here; the list changes at the next draw. With 20
  // rows, the ten scores from 1100 to 2000 stand above 1050, so the player is at index 10 with
  // rank 11. With 3 rows the player comes first.
  static void Board(int rows) {
    Prefs::LeaderboardRows table;
    for (int i = 0; i < rows; ++i) {
      const std::string id = "p" + std::to_string(i);
      table[id] = {{"score", std::to_string(100 * (i + 1))}, {"user", "P" + std::to_string(i)}, {"user_id", id}};
    }
    table["me"] = {{"score", "1050"}, {"user", "Me"}, {"user_id", "me"}};
    Prefs::leaderboardHighscores[DIFF_EASY] = table;
  }
  static bool Shown(const eng::Ref<eng::Text>& t) { return t && t->gameObject()->activeSelf(); }
  int pictures = 0;
};

TEST_F(LeaderboardListsTest, RowsAreSortedRankedAndColoured) {
  GameManager* gm = ToMenu(1080, 1920);
  ASSERT_NE(gm, nullptr);
  // The scores are out of order on purpose, and one is not a number. Sorted as text, "900" would
  // come before "1500"; the expected order 1500, 900, 30 needs a comparison by value. "lots" sorts
  // as 0 yet keeps its own text in the row.
  Prefs::leaderboardHighscores[DIFF_EASY] = Prefs::LeaderboardRows{
      {"a", {{"score", "900"}, {"user", "Ann"}, {"user_id", "a"}}},
      {"b", {{"score", "1500"}, {"user", "Bob"}, {"user_id", "b"}}},
      {"c", {{"score", "30"}, {"user", "Cy"}, {"user_id", "c"}}},
      {"d", {{"score", "lots"}, {"user", "Dee"}, {"user_id", "d"}}},
  };
  Leaderboards& list = *gm->leaderboards.get();
  list.DrawFBLeaderBoard();
  ASSERT_EQ(list.leaderboardEntries.size(), 4u);
  std::vector<std::string> order, ranks;
  for (auto& e : list.leaderboardEntries) order.push_back(e->Score->text()), ranks.push_back(e->Rank->text());
  EXPECT_EQ(order, (std::vector<std::string>{"1500", "900", "30", "lots"})) << "a score that is no number counts as 0";
  EXPECT_EQ(ranks, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(list.leaderboardEntries[0]->NameAndScore->text(), "Bob\n1500");
  EXPECT_EQ(gm->LeaderBoardSliderHighestScoreText->text(), "Highest Scores - Easy");

  // Twenty rows: the tenth and the nineteenth share the first one's colour; the player's own
  // row is yellow wherever it ranks.
  Board(20);
  list.DrawFBLeaderBoard();
  ASSERT_EQ(list.leaderboardEntries.size(), 21u);
  // Reads the list at the time of the call, so it can be used again after a redraw. Indices 0, 9
  // and 18 are nine apart, the period of the row colours; index 1 must differ, or one colour for
  // the whole list would pass too.
  const auto colour = [&](int index) { return list.leaderboardEntries[index]->Name->color; };
  EXPECT_EQ(colour(9), colour(0));
  EXPECT_EQ(colour(18), colour(0));
  EXPECT_NE(colour(1), colour(0));
  int mine = -1;
  for (int i = 0; i < 21; ++i)
    if (list.leaderboardEntries[i]->Name->text() == "Me") mine = i;
  ASSERT_EQ(mine, 10) << "1050 ranks eleventh";
  EXPECT_EQ(colour(mine), (eng::Color{1, 1, 0.3f, 1}));
  EXPECT_EQ(list.leaderboardEntries[mine]->Rank->text(), "11");
  EXPECT_GT(pictures, 0);

  // Local high scores only: no row is marked and no picture is asked for.
  PlayerData::OnlyLocalHighScore(true);
  // The earlier draws have raised the counter, so it is cleared to count this draw alone.
  pictures = 0;
  list.DrawFBLeaderBoard();
  EXPECT_EQ(pictures, 0);
  // RowColour takes the rank, which is the index plus one: index 10 is the player's row with rank
  // 11, now expected in the plain colour of that rank.
  EXPECT_EQ(colour(10), LeaderboardEntry::RowColour(11, false));

  // An empty cache empties the list.
  Prefs::leaderboardHighscores[DIFF_EASY].reset();
  list.DrawFBLeaderBoard();
  EXPECT_TRUE(list.leaderboardEntries.empty());
}

TEST_F(LeaderboardListsTest, LandscapeRowsShowNameAndScoreSideBySideAndATurnReLaysThemOut) {
  GameManager* gm = ToMenu(1920, 1080);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->IsLandscape);
  Board(3);
  LeftMenuScript& menu = *gm->leftMenuScript.get();
  // The test does not draw the list itself, so opening the panel has to fill it: three rows and
  // the player's own.
  menu.OnLeftMenuButtonPressed();
  ASSERT_TRUE(menu.IsPanelOpen());
  Leaderboards& list = *gm->leaderboards.get();
  ASSERT_EQ(list.leaderboardEntries.size(), 4u);
  // Kept as a plain pointer to compare identities after the turn; a rebuilt list would hold
  // another object at index 0.
  LeaderboardEntry* first = list.leaderboardEntries[0].get();
  EXPECT_TRUE(Shown(first->Name));
  EXPECT_TRUE(Shown(first->Score));
  EXPECT_FALSE(Shown(first->NameAndScore));
  const float landscapeHeight = first->layoutElement->minHeight;
  EXPECT_NEAR(landscapeHeight, list.ScrollView->rectTransform()->rect().height / 10, 0.01f);

  // Just the screen size changes and no method of the menu or the list is called, so the new
  // layout has to follow from the turn by itself. Row height is a tenth of the scroll view in both
  // orientations, but the view's own height differs, hence the comparison with its current
  // rectangle.
  backend_->SetScreenSize(1080, 1920);
  backend_->Step(2);
  EXPECT_FALSE(gm->IsLandscape);
  ASSERT_EQ(list.leaderboardEntries[0].get(), first) << "the rows are re-laid out, not rebuilt";
  EXPECT_FALSE(Shown(first->Name));
  EXPECT_TRUE(Shown(first->NameAndScore));
  EXPECT_NE(first->layoutElement->minHeight, landscapeHeight);
  EXPECT_NEAR(first->layoutElement->minHeight, list.ScrollView->rectTransform()->rect().height / 10, 0.01f);
  EXPECT_EQ(menu.currentSlideOutState, LeftMenuScript::portraitSlideOutAnimationState);
}

TEST_F(LeaderboardListsTest, TheEdgeButtonsOpenSwitchAndCloseThePages) {
  GameManager* gm = ToMenu(1080, 1920);
  ASSERT_NE(gm, nullptr);
  LeftMenuScript& menu = *gm->leftMenuScript.get();
  eng::GameObject* rankPage = gm->leaderboards->ScoreBoardContainer.get();
  eng::GameObject* tourneyPage = menu.LeftPanelTournamentContainer.get();
  menu.OnLeftMenuTournamentButtonPressed();
  EXPECT_TRUE(menu.IsPanelOpen());
  EXPECT_TRUE(tourneyPage->activeSelf());
  EXPECT_FALSE(rankPage->activeSelf());
  // An open panel halts scaled time, and closing it below brings the scale back to 1.
  EXPECT_EQ(eng::Time::timeScale(), 0);
  // The slide runs while time stands still.
  backend_->Step(30);
  // An x of 0 is the resting place of the panel once it has slid in.
  eng::GameObject* panel = menu.leftMenuPanel.get();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(panel->rectTransform()->anchoredPosition().x, 0);

  menu.OnLeftMenuButtonPressed();  // open on the tournament page: switch, stay open
  EXPECT_TRUE(menu.IsPanelOpen());
  EXPECT_TRUE(rankPage->activeSelf());
  EXPECT_FALSE(tourneyPage->activeSelf());
  // A second press on the button of the page already shown closes the panel. The earlier press
  // came from the other page and so switched instead.
  menu.OnLeftMenuButtonPressed();
  EXPECT_FALSE(menu.IsPanelOpen());
  EXPECT_EQ(eng::Time::timeScale(), 1);
  // The panel object stays active while it slides out, so it can be checked as hidden only after
  // some frames.
  backend_->Step(30);
  EXPECT_FALSE(panel->activeSelf()) << "slid out and hidden";

  // With local high scores only the rank button stays hidden whatever is asked.
  menu.ShowPanelButtons(true);
  EXPECT_TRUE(gm->LeftMenuButton->gameObject()->activeSelf());
  PlayerData::OnlyLocalHighScore(true);
  menu.ShowPanelButtons(true);
  EXPECT_FALSE(gm->LeftMenuButton->gameObject()->activeSelf());
}

}  // namespace
