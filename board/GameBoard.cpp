/*
 * Keeps the basic record of a glomp board: its initial contents, which cells count, who neighbours
 * whom, when it is won and which mode it is in. Construction enters a board in a shared list and
 * destruction removes it, and Board() hands out the front entry. Cell tests read the column count
 * from DrawingRoutines, so that count must be set before cells are queried.
 */
#include "board/GameBoard.h"

#include <algorithm>

#include "board/DrawingRoutines.h"
#include "platform/core/Clock.h"

namespace {
// Every live board, oldest first. The oldest is the one in play: a copy made by a scene
// reload destroys itself again while the surviving controller keeps its board.
std::vector<GameBoard*>& LiveBoards() {
  static std::vector<GameBoard*> boards;
  return boards;
}
}  // namespace

// Indexed by the Difficulty value, so the order must match the enum.
const std::array<std::string, kDifficultyCount> GameBoard::difficultyNames = {
    "Child", "Easy", "Medium", "Hard", "Evil", "Custom", "Puzzle", "Journey", "Armageddon"};

GameBoard::GameBoard() {
  for (auto& column : MapValue) column.fill(GLOMP_EMPTY);
  // A board that was never set up starts as kind 0 everywhere, as saved games expect.
  for (auto& column : StartMapValue) column.fill(GLOMP_TOBB);
  GlompSequence.fill(GLOMP_TOBB);
  LiveBoards().push_back(this);
}

GameBoard::~GameBoard() { std::erase(LiveBoards(), this); }

// Returns null when no board is alive, so callers must allow for that.
GameBoard* GameBoard::Board() { return LiveBoards().empty() ? nullptr : LiveBoards().front(); }

bool GameBoard::LegalSpace(int x, int y) const {
  // The second limit on x keeps an accepted cell inside the arrays even if more than 19 columns
  // were set.
  return x >= 0 && x <= DrawingRoutines::Instance().kBallColumns - 1 && x < kGridSize && y >= 0 && y < kGridSize;
}

std::vector<std::array<int, 2>> GameBoard::Neighbours(int col, int row) const {
  std::vector<std::array<int, 2>> result;
  // The double modulo keeps the index at 0 or 1 for negative rows too: row -1 gives 1.
  const int parity = (row % 2 + 2) % 2;
  for (const auto& offset : NeighbourOffsets[parity]) {
    const int c = col + offset[0];
    const int r = row + offset[1];
    if (LegalSpace(c, r)) result.push_back({c, r});
  }
  return result;
}

std::string GameBoard::GetStringFriendlyDifficulty(Difficulty diff) {
  const int index = static_cast<int>(diff);
  if (index < 0 || index >= kDifficultyCount) return std::string();
  return difficultyNames[index];
}

// An emptied board counts as won, as does one where skulls make up the whole total.
bool GameBoard::IsGameWon() const { return GlompCount[GLOMP_SKULL] >= TotalGlomps || TotalGlomps <= 0; }

void GameBoard::SetMode(GameMode mode, SetGameModeType setGameModeType, GameMode newOldMode) {
  // The old mode must be saved before Mode is overwritten.
  if (setGameModeType == SET_OLD_MODE_TO_CURRENT_MODE) OldMode = Mode;
  if (setGameModeType == SET_OLD_MODE_TO_NEW_MODE) OldMode = newOldMode;
  Mode = mode;
}

std::string GameBoard::NewGuid() const { return std::string(); }

std::int64_t GameBoard::UtcNowTicks() const { return plat::GetClock().UtcNow(); }

float GameBoard::RobotRightStop() const {
  const int cols = DrawingRoutines::Instance().kBallColumns;
  // Ten columns give 8; fewer than five give 3.
  return static_cast<float>(cols < 5 ? 3 : cols - 2);
}

void GameBoard::LayoutPlayfield() { DrawingRoutines::Instance().SetupPlayfieldLocations(); }

// Wraps in both directions: 31 becomes 1 and -1 becomes 29.
void GameBoard::LoadBackground(int bkgNumber) { BkgNumber = ((bkgNumber % NUM_BKGS) + NUM_BKGS) % NUM_BKGS; }

// StartMapValue is left untouched.
void GameBoard::ClearBoard() {
  for (int c = 0; c < kGridSize; ++c) {
    for (int r = 0; r < kGridSize; ++r) {
      MapValue[c][r] = GLOMP_EMPTY;
      AnimGlomp[c][r].state = GLOMP_DONOTHING;
      AnimGlomp[c][r].type = GLOMP_EMPTY;
    }
  }
  GlompCount.fill(0);
  TotalGlomps = 0;
}
