#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BoardTestSupport.h"
#include "board/PlayerBoard.h"
#include "foundation/PlayerData.h"
#include "platform/core/PreferenceStore.h"

namespace {

class StoredBoard : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    previous_ = plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
    ::setenv("GLOMP_RESOURCE_DIR", (std::string(GLOMP_SOURCE_DIR) + "/content/resources").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("GLOMP_RESOURCE_DIR");
    plat::SetPreferenceStore(previous_);
    BoardFixture::TearDown();
  }
  std::shared_ptr<plat::PreferenceStore> previous_;
};

TEST_F(StoredBoard, ChosenGameNumberIsTakenOnce) {
  PlayerBoard board;
  PlayerData::difficulty(DIFF_EASY);
  PlayerData::UseGameNumber(true);
  PlayerData::GameNumber(321);
  board.SetupNewGame();
  board.nextLevel();
  EXPECT_EQ(board.GameNumber, 321);
  EXPECT_FALSE(PlayerData::UseGameNumber());
  EXPECT_FALSE(board.GameSessionId.empty());
  EXPECT_EQ(DrawingRoutines::Instance().kBallColumns, 13);
}

TEST_F(StoredBoard, TutorialBoardOfTheRemoteDefaultIsTheAuthoredOne) {
  PlayerBoard board;
  PlayerData::difficulty(DIFF_CHILD);
  PlayerData::TutorialCompleted(false);
  board.SetupNewGame();
  board.nextLevel();
  const std::string fromRemote = BoardText(board);
  EXPECT_EQ(board.GlompsAllowed, 200);
  ASSERT_TRUE(LoadLevs::Instance().LoadMapLevelFromJsonString(0, ReadSourceFile("content/resources/Puzzles/tutorial.json")));
  EXPECT_EQ(BoardText(board), fromRemote);
}

TEST_F(StoredBoard, PuzzleGameReadsTheLevelResource) {
  PlayerBoard board;
  PlayerData::difficulty(DIFF_PUZZLE);
  PlayerData::PuzzleModeSocialUnlocked(true);
  PlayerData::StartingLevel(7);
  board.SetupNewGame();
  ASSERT_NE(board.Mode, MODE_BETWEENGAMES);
  board.nextLevel();
  const LoadLevs& levels = LoadLevs::Instance();
  ASSERT_EQ(levels.TheMap.Map.size(), 50u);
  EXPECT_EQ(levels.CurrLevel, 7);
  EXPECT_EQ(board.GlompsAllowed, levels.TheMap.Map[7].BallsAllowed);
  EXPECT_GT(board.TotalGlomps, 0);
}

}  // namespace
