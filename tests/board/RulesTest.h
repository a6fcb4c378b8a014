/*
 * Lets a test write a board as text, run a rule on it and read the result back as text.
 * RulesFixture installs fresh singletons, a fake clock and a memory store, then creates a
 * RulesBoard; Lay fills it, and Rows and ExpectCountsMatchBoard inspect it after the rule has run.
 * RulesBoard answers the rules' queries from plain fields and keeps their requests for the test to
 * look at. Kinds in the gun and elevator belong in place before Lay, because it counts them too.
 */
#pragma once
// Hand-built boards for the rule tests: a board that records what it asks of the layers
// above, boards written as rows of text, and a fixture with a fresh geometry, clock, game
// clock and preference store per test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/KaboomSprite.h"
#include "board/Timing.h"
#include "foundation/PlayerData.h"
#include "foundation/RandomGenerator.h"
#include "platform/core/Clock.h"
#include "platform/core/PreferenceStore.h"

// The vectors and counters grow until a test clears them, so a loop over cases has to empty sounds
// itself before it relies on Played.
class RulesBoard : public GameBoard {
 public:
  Difficulty difficulty = DIFF_EASY;
  bool reviveAvailable = false;
  bool tutorialFlow = false;
  bool tourney = false;
  bool challengeCounting = false;
  GlompChallengeType challenge = GlompChallengeType::NONE;
  int challengeCollected = 0;
  int goodiesTaken = 0;
  // Empty until something is asked, and then holds only the latest question.
  std::optional<QUESTION> question;
  std::vector<std::array<int, 2>> reviveOffers;
  std::vector<std::string> sounds, loopsStarted, loopsStopped, events;
  std::vector<std::pair<std::string, std::string>> messages;
  std::vector<bool> goodieBar;

  // Tells whether a sound was asked for at least once since the last clear, not how often or in
  // what order.
  bool Played(const std::string& sound) const {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
  }

 protected:
  Difficulty StoredDifficulty() const override { return difficulty; }
  // Writes the field the getter reads, so a change made by the rules shows in later queries and in
  // the test.
  void StoredDifficulty(Difficulty d) override { difficulty = d; }
  bool shouldShowFreeReviveOffer() override { return reviveAvailable; }
  void showReviveOffer(int x, int y) override { reviveOffers.push_back({x, y}); }
  bool IsInTutorialFlow() const override { return tutorialFlow; }
  bool TourneyRunning() const override { return tourney; }
  bool GlompChallengeCounting() const override { return challengeCounting; }
  GlompChallengeType CurrentGlompChallengeType() const override { return challenge; }
  void AddGlompChallengeAmount(int amount) override { challengeCollected += amount; }
  void TakeMulliganGoodie() override { ++goodiesTaken; }
  void SetQuestion(QUESTION q) override { question = q; }
  void PlaySound(const std::string& name) override { sounds.push_back(name); }
  void PlayLoop(const std::string& name) override { loopsStarted.push_back(name); }
  void StopLoop(const std::string& name) override { loopsStopped.push_back(name); }
  void ReportEvent(const std::string& name, const std::string& detail) override {
    // Joined as name:detail, so a test can compare one string; an event without a detail is its
    // bare name.
    events.push_back(detail.empty() ? name : name + ":" + detail);
  }
  void ShowMessage(const std::string& a, const std::string& b) override { messages.emplace_back(a, b); }
  void ShowGoodieBar(bool show) override { goodieBar.push_back(show); }
};

// '0'..'6' colours, 'S' skull, '*' stone, '.' empty; row 0 first, column 0 leftmost.
inline GlompType KindOf(char ch) {
  // The digits are the kind values themselves. A character outside the legend ends as an empty
  // cell without an error, so a slip in a board's text shows up as a hole.
  if (ch >= '0' && ch <= '6') return static_cast<GlompType>(ch - '0');
  if (ch == 'S') return GLOMP_SKULL;
  if (ch == '*') return GLOMP_STONE;
  return GLOMP_EMPTY;
}

inline char CharOf(GlompType kind) {
  if (kind >= GLOMP_TOBB && kind <= GLOMP_PRONG) return static_cast<char>('0' + kind);
  if (kind == GLOMP_SKULL) return 'S';
  if (kind == GLOMP_STONE) return '*';
  if (kind == GLOMP_EMPTY) return '.';
  // A kind with no character of its own still fills its place, so rows keep their length and a
  // comparison shows where it sits.
  return '?';
}

// Lays the rows into the board and makes the counts agree with it and with the gun and
// elevator kinds.
inline void Lay(GameBoard& board, const std::vector<std::string>& rows) {
  // Clears the whole board and not only the given rows, so nothing of an earlier layout remains.
  for (auto& column : board.MapValue) column.fill(GLOMP_EMPTY);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    // Cells are stored column first, hence the swapped indexes. The text has to fit inside the
    // board's arrays.
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) board.MapValue[c][r] = KindOf(rows[r][c]);
  }
  board.GlompCount.fill(0);
  board.TotalGlomps = 0;
  for (const auto& column : board.MapValue) {
    for (GlompType kind : column) {
      // Colours and skulls are counted; stones, specials and empty cells are not.
      if (kind >= GLOMP_TOBB && kind <= GLOMP_SKULL) {
        board.GlompCount[kind] += 1;
        board.TotalGlomps += 1;
      }
    }
  }
  // The gun and the elevator add to the count of their kind but not to TotalGlomps, and the
  // robot's glomp adds to neither.
  for (GlompType kind : {board.CurrentGlomp.type, board.VatorGlomp.type}) {
    if (kind >= GLOMP_TOBB && kind <= GLOMP_SKULL) board.GlompCount[kind] += 1;
  }
}

// The first n rows of the board as text, in the form Lay reads.
inline std::vector<std::string> Rows(const GameBoard& board, int n) {
  // Uses the width in play, so 8 columns give strings of 8 characters and cells further right do
  // not appear.
  const int cols = DrawingRoutines::Instance().kBallColumns;
  std::vector<std::string> rows;
  for (int r = 0; r < n; ++r) {
    std::string row;
    for (int c = 0; c < cols; ++c) row += CharOf(board.MapValue[c][r]);
    rows.push_back(row);
  }
  return rows;
}

// The counts kept by the rules agree with the cells, the gun and the elevator.
inline void ExpectCountsMatchBoard(const GameBoard& board) {
  // Counted afresh from the cells, by the same rule as in Lay, so the check does not lean on the
  // counters it is testing.
  std::array<int, GameBoard::kBoardKinds> cells{};
  int total = 0;
  for (const auto& column : board.MapValue) {
    for (GlompType kind : column) {
      if (kind >= GLOMP_TOBB && kind <= GLOMP_SKULL) {
        cells[kind] += 1;
        total += 1;
      }
    }
  }
  for (GlompType kind : {board.CurrentGlomp.type, board.VatorGlomp.type}) {
    if (kind >= GLOMP_TOBB && kind <= GLOMP_SKULL) cells[kind] += 1;
  }
  EXPECT_EQ(board.TotalGlomps, total);
  for (int k = 0; k < GameBoard::kBoardKinds; ++k) EXPECT_EQ(board.GlompCount[k], cells[k]) << "kind " << k;
}

class RulesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store and clock in use before are kept and put back in TearDown, so other tests in the
    // process do not see the ones made here.
    previousStore_ = plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
    PlayerData::ForgetProcessState();
    clock_ = std::make_shared<plat::FakeClock>();
    clock_->Advance(1'000'000);
    previousClock_ = plat::SetClock(clock_);
    NewBoard();
  }
  // A fresh geometry, game clock, random stream and board, on the same store and clock.
  void NewBoard() {
    // The old singletons are dropped before Geometry is first called, so the settings below land
    // in the new instance.
    DrawingRoutines::setAsNull();
    Timing::setAsNull();
    KaboomSprite::setAsNull();
    RandomGenerator::PutSeed(7);
    DrawingRoutines& geometry = Geometry();
    geometry.kBallColumns = 8;
    geometry.kBallRows = 10;
    geometry.CounterInterval = 5;
    geometry.DangerIncrements = 8;
    // Created once the geometry is set. When NewBoard is called again, the new board is built
    // before the old one is destroyed.
    board_ = std::make_unique<RulesBoard>();
    board_->CurrentGlomp.type = GLOMP_EMPTY;
    board_->VatorGlomp.type = GLOMP_EMPTY;
    board_->RobotGlomp.type = GLOMP_EMPTY;
    board_->LastDifficulty = DIFF_EASY;
    board_->GlompsAllowed = 100;
    board_->Mode = MODE_PLAYGAME;
    board_->SetScoreWithTwins(0);
  }
  void TearDown() override {
    // The board goes first, while the singletons and the test clock are still there. The process
    // state is forgotten before the previous store returns, so nothing remembered from this test
    // is carried over to it.
    board_.reset();
    Timing::setAsNull();
    KaboomSprite::setAsNull();
    DrawingRoutines::setAsNull();
    plat::SetClock(previousClock_);
    PlayerData::ForgetProcessState();
    plat::SetPreferenceStore(previousStore_);
  }
  // Looks the instance up on each call, so it stays right after NewBoard; a reference kept from
  // before would not.
  static DrawingRoutines& Geometry() { return DrawingRoutines::Instance(); }
  RulesBoard& B() { return *board_; }

  std::shared_ptr<plat::FakeClock> clock_;
  std::unique_ptr<RulesBoard> board_;

 private:
  std::shared_ptr<plat::Clock> previousClock_;
  std::shared_ptr<plat::PreferenceStore> previousStore_;
};
