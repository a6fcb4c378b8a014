/*
 * Pins the integer sequences that RandomGenerator produces for given seeds, and the set of values
 * it can produce. The generator is static state shared by all callers, so each test that draws
 * seeds it first, directly or through Draw. NewRandValueOf maps k from 0 to 99 onto a grid of 100
 * values, and the draws are checked to land on that grid.
 */
#include "foundation/RandomGenerator.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace {

// Seeds before drawing, so the result depends on the arguments alone and not on earlier tests.
std::vector<std::int32_t> Draw(std::int32_t seed, int n) {
  RandomGenerator::PutSeed(seed);
  std::vector<std::int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(RandomGenerator::NewRand());
  return out;
}

}  // namespace

// Game numbers travel between players, so these sequences must never change on any build.
TEST(RandomGenerator, GoldenSequencesArePinned) {
  struct Case {
    std::int32_t seed;
    std::vector<std::int32_t> draws;
  };
  // Each number is a grid value: the first draw for seed 0 is 12451, which is k = 38, since 38 *
  // 32768 / 100 is 12451 after truncation.
  const std::vector<Case> cases = {
      {0, {12451, 31784, 12124, 19660, 18022, 26542, 17367, 6881, 26214, 22282}},
      {1, {1638, 12124, 31129, 12124, 31457, 28508, 21626, 15728, 7208, 21299}},
      {123456, {7208, 2949, 13107, 24903, 26214, 26214, 16384, 21299, 22609, 7864}},
      {-7, {4587, 18022, 8519, 23592, 31457, 26214, 5570, 15400, 12451, 28835}},
      {INT32_MIN, {19660, 27197, 16056, 14090, 9175, 21626, 23592, 11796, 983, 4587}},
  };
  for (const auto& c : cases) EXPECT_EQ(Draw(c.seed, 10), c.draws) << "seed " << c.seed;
}

TEST(RandomGenerator, ReseedingRepeatsTheSequenceWhateverCameBefore) {
  const auto first = Draw(424242, 50);
  Draw(99, 37);  // unrelated draws in between
  EXPECT_EQ(Draw(424242, 50), first);
}

TEST(RandomGenerator, ReductionGivesTheExactGridValues) {
  struct Case {
    int k;
    std::int32_t value;
  };
  for (const auto& c : std::vector<Case>{{0, 0}, {1, 327}, {2, 655}, {3, 983}, {4, 1310},
                                         {25, 8192}, {50, 16384}, {75, 24576}, {98, 32112},
                                         {99, 32440}}) {
    EXPECT_EQ(RandomGenerator::NewRandValueOf(c.k), c.value) << "k " << c.k;
  }
  // The double computation must equal the integer quotient for every k.
  for (int k = 0; k < 100; ++k) EXPECT_EQ(RandomGenerator::NewRandValueOf(k), k * 32768 / 100) << k;
}

TEST(RandomGenerator, DrawsStayOnTheGridAndReachEveryValue) {
  std::set<std::int32_t> grid;
  for (int k = 0; k < 100; ++k) grid.insert(RandomGenerator::NewRandValueOf(k));

  RandomGenerator::PutSeed(-12345);  // a negative seed is as good as any
  std::set<std::int32_t> seen;
  std::set<double> fractions;
  // With 100 possible values, 20000 rounds give about 200 hits for each, and the fixed seed makes
  // the outcome repeatable.
  for (int i = 0; i < 20000; ++i) {
    const auto v = RandomGenerator::NewRand();
    ASSERT_TRUE(grid.count(v)) << v;
    seen.insert(v);
    const double r = RandomGenerator::Random();
    ASSERT_GE(r, 0.0);
    ASSERT_LE(r, 0.99);
    fractions.insert(r);
  }
  EXPECT_EQ(seen, grid);
  EXPECT_EQ(fractions.size(), 100u);
}

TEST(RandomGenerator, GetSeedIsFixedAndLeavesTheGeneratorAlone) {
  const auto expected = Draw(5, 3);
  RandomGenerator::PutSeed(5);
  std::int32_t s = 0;
  // The value reported is a constant, not the 5 just planted. The call sits between seeding and
  // drawing so that any disturbance of the generator would show in the three draws.
  RandomGenerator::GetSeed(s);
  EXPECT_EQ(s, 123456789);
  std::vector<std::int32_t> got;
  for (int i = 0; i < 3; ++i) got.push_back(RandomGenerator::NewRand());
  EXPECT_EQ(got, expected);
}
