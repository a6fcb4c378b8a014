// Whole games played headless from a fixed difficulty, game number and angle script. Their
// per-shot trace and end state are kept in tests/board/golden; a change to any rule, path
// or random draw shows up as a difference there. Set GLOMP_UPDATE_GOLDEN=1 to rewrite the
// files after a deliberate change, and review the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "board/testing/HeadlessGame.h"

namespace {

struct GoldenCase {
  const char* file;
  HeadlessGame::Options options;
};

HeadlessGame::Options Make(Difficulty d, int number, std::vector<float> angles, float tf, int magic, int maxShots) {
  HeadlessGame::Options o;
  o.difficulty = d;
  o.gameNumber = number;
  o.angles = std::move(angles);
  o.timeFactor = tf;
  o.magicFrequency = magic;
  o.maxShots = maxShots;
  return o;
}

const std::vector<float> kFan = {1.2f, 1.9f, 1.57f, 0.5f, 2.6f, 1.0f, 2.2f};
const std::vector<float> kSweep = {0.3f, 0.9f, 1.4f, 1.75f, 2.3f, 2.8f, 1.1f, 2.0f, 0.6f};

const GoldenCase kGames[] = {
    {"medium_1234.txt", Make(DIFF_MEDIUM, 1234, kFan, 1.0f, 0, 2000)},
    {"child_77_specials.txt", Make(DIFF_CHILD, 77, kSweep, 1.5f, 4, 2000)},
    {"evil_31_specials.txt", Make(DIFF_EVIL, 31, kSweep, 0.8f, 3, 2000)},
    {"armageddon_5.txt", Make(DIFF_ARMAGEDDON, 5, kFan, 1.0f, 2, 80)},
};

std::string GoldenPath(const std::string& file) { return std::string(GLOMP_SOURCE_DIR) + "/tests/board/golden/" + file; }

// Plays the game, checking the count invariants after every frame of a live board.
std::string Play(const HeadlessGame::Options& options) {
  HeadlessGame game(options);
  int frame = 0;
  int reported = 0;
  const auto result = game.Run([&](const GameBoard& board) {
    ++frame;
    if (board.WeDied || reported > 3) return;
    const std::string mismatch = HeadlessGame::CountMismatch(board);
    if (!mismatch.empty()) {
      ADD_FAILURE() << "frame " << frame << ": " << mismatch;
      ++reported;
    }
  });
  EXPECT_NE(result.outcome, HeadlessGame::Outcome::Stopped);
  EXPECT_NE(result.outcome, HeadlessGame::Outcome::OutOfFrames);
  return HeadlessGame::Trace(result);
}

class GoldenGameTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenGameTest, MatchesItsRecordedTrace) {
  const GoldenCase& c = GetParam();
  const std::string trace = Play(c.options);
  const char* update = std::getenv("GLOMP_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(GoldenPath(c.file)) << trace;
    GTEST_SKIP() << "rewrote " << c.file;
  }
  std::ifstream in(GoldenPath(c.file));
  ASSERT_TRUE(in.good()) << "missing " << GoldenPath(c.file);
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(trace, expected.str());
}

TEST_P(GoldenGameTest, PlaysTheSameTwice) {
  const GoldenCase& c = GetParam();
  EXPECT_EQ(Play(c.options), Play(c.options));
}

INSTANTIATE_TEST_SUITE_P(Games, GoldenGameTest, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           return name;
                         });

}  // namespace
