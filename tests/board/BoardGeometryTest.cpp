#include <gtest/gtest.h>

#include <algorithm>

#include "BoardTestSupport.h"
#include "board/GlobalMembers.h"

namespace {

class BoardGeometry : public BoardFixture {};

TEST_F(BoardGeometry, ColumnAndRowOfABoardPoint) {
  TestBoard board;
  struct Case {
    float x, y;
    int col, row;
  } cases[] = {
      {0.49f, 0, 0, 0},  {0.51f, 0, 1, 0},  // even row: columns centred on whole x
      {0.49f, 1, 0, 1},  {0.51f, 1, 0, 1},  // odd row: shifted half a ball
      {-0.2f, 1, -1, 1}, {3.0f, 2.5f, 3, 3},  // half-way between rows gives the lower row
      {3.0f, 2.49f, 3, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlobalMembers::GetRow(c.y), c.row) << c.x << "," << c.y;
    EXPECT_EQ(GlobalMembers::GetCol(c.x, c.y), c.col) << c.x << "," << c.y;
  }
  board.WallDrops = 2;
  EXPECT_EQ(GlobalMembers::GetRow(5.0f), 3);
  EXPECT_FLOAT_EQ(GlobalMembers::GetY(3), 5.0f);
  EXPECT_FLOAT_EQ(GlobalMembers::GetX(4, 3), 4.5f);
  EXPECT_FLOAT_EQ(GlobalMembers::GetX(4, 2), 4.0f);
}

TEST_F(BoardGeometry, LegalCellsCoverTheColumnsInUseAndAllStoredRows) {
  TestBoard board;
  const int cols = 13;
  DrawingRoutines::Instance().kBallColumns = cols;
  struct Case {
    int x, y;
    bool legal;
  } cases[] = {{cols - 1, 18, true}, {cols, 0, false}, {-1, 0, false}, {0, 19, false}, {0, 0, true}, {0, -1, false}};
  for (const auto& c : cases) EXPECT_EQ(board.LegalSpace(c.x, c.y), c.legal) << c.x << "," << c.y;
}

TEST_F(BoardGeometry, NeighboursFollowTheRowParity) {
  TestBoard board;
  DrawingRoutines::Instance().kBallColumns = 8;
  using Cell = std::array<int, 2>;
  auto has = [](const std::vector<Cell>& cells, Cell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
  };
  const auto odd = board.Neighbours(0, 3);
  EXPECT_TRUE(has(odd, {1, 2}));
  EXPECT_TRUE(has(odd, {1, 4}));
  EXPECT_EQ(odd.size(), 5u);  // no left neighbour at column 0
  const auto even = board.Neighbours(0, 2);
  for (const auto& cell : even) EXPECT_GE(cell[0], 0);
  EXPECT_EQ(even.size(), 3u);  // (0,1), (1,2), (0,3)
  EXPECT_TRUE(board.Neighbours(0, 0).size() == 2u);  // nothing above the top row
}

TEST_F(BoardGeometry, UnlinkedGlompsFallAfterARowPush) {
  TestBoard board;
  DrawingRoutines& geometry = DrawingRoutines::Instance();
  geometry.kBallColumns = 6;
  geometry.kBallRows = 10;
  for (auto& column : board.MapValue) column.fill(GLOMP_EMPTY);
  // A group hanging from row 0 at column 0, and a pair whose only link (row 0, column 4)
  // was removed.
  board.MapValue[0][0] = GLOMP_TOBB;
  board.MapValue[0][1] = GLOMP_VUG;
  board.MapValue[4][2] = GLOMP_TUMO;
  board.MapValue[4][3] = GLOMP_TUMO;
  board.GlompCount[GLOMP_TOBB] = 1;
  board.GlompCount[GLOMP_VUG] = 1;
  board.GlompCount[GLOMP_TUMO] = 2;
  board.TotalGlomps = 4;

  GlobalMembers::RemoveUnlinkedGlomps();

  EXPECT_EQ(board.MapValue[0][0], GLOMP_TOBB);
  EXPECT_EQ(board.MapValue[0][1], GLOMP_VUG);
  EXPECT_EQ(board.MapValue[4][2], GLOMP_EMPTY);
  EXPECT_EQ(board.MapValue[4][3], GLOMP_EMPTY);
  EXPECT_EQ(board.GlompCount[GLOMP_TUMO], 0);
  EXPECT_EQ(board.TotalGlomps, 2);
  const GlompSprite& fallen = board.AnimGlomp[4][3];
  EXPECT_EQ(fallen.state, GLOMP_FALLING);
  EXPECT_EQ(fallen.type, GLOMP_TUMO);
  EXPECT_DOUBLE_EQ(fallen.y, 2.0);  // shown one row up, where it hung before the push
  EXPECT_DOUBLE_EQ(fallen.x, 4.0);  // and with the parity it had there
}

}  // namespace

namespace {

TEST(BoardInPlay, ACopyThatGoesAwayLeavesTheSurvivingBoardInPlay) {
  auto first = std::make_unique<GameBoard>();
  {
    GameBoard copy;  // a scene reload's second controller, destroyed again at once
    EXPECT_EQ(GameBoard::Board(), first.get());
  }
  EXPECT_EQ(GameBoard::Board(), first.get());
  first.reset();
  EXPECT_EQ(GameBoard::Board(), nullptr);
}

}  // namespace
