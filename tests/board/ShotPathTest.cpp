// Shot paths across an eight-column board: bounces, grazes, touches and the top wall.
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/board/SpriteTestFixture.h"

namespace {

// Shoots over hand-laid boards and compares the path and stopping cell that SetPath computes with
// the expected ones. The parameterised test lays the board, then sets wall drops, gun and aim in
// shared state before calling SetPath, which takes no arguments. Coordinates are in cells with y
// growing downward: the side walls stand at x 0 and 7.5, the top wall at y -0.5 plus one for each
// wall drop. A separate test makes a path run out of points.
struct PathCase {
  const char* name;
  std::vector<std::string> rows;
  int wallDrops;
  double gunX, gunY;
  double ax, ay;
  // Points 1 .. maxsteps; the last one is checked to 0.01 (a touch overshoots the edge).
  std::vector<std::pair<double, double>> points;
  int stopx, stopy;
  bool blocked;
};

const std::vector<std::string> kFullTop = {"00000000"};
const double kGrazeGunX = 3.4 - 1.5 * 0.8660254 / 0.5;
const double kSteepGunX = 3.4 - 1.5 * 0.5 / 0.8660254;

// For example, direction (0.6, -0.8) reaches x 7.5 after 6.25 units, at y 10.75 - 5 = 5.75. It
// needs 7.8125 more units to y -0.5, which brings x back to 2.8125, and that falls in column 3.
const PathCase kCases[] = {
    {"straight up to the top wall", {}, 0, 3.75, 10.75, 0, -1, {{3.75, -0.5}}, 4, 0, false},
    {"straight up into the board",
     {"00000000", "11111111", "22222222"}, 0, 3.75, 10.75, 0, -1, {{3.75, 2.5}}, 3, 3, false},
    {"one bounce off the right wall", {}, 0, 3.75, 10.75, 0.6, -0.8, {{7.5, 5.75}, {2.8125, -0.5}}, 3, 0, false},
    {"two bounces", {}, 0, 3.75, 10.75, 0.8, -0.6, {{7.5, 7.9375}, {0, 2.3125}, {3.75, -0.5}}, 4, 0, false},
    {"a graze from below slips past the cell",
     {"", "", "", "", "...0...."}, 0, kGrazeGunX, 6.0, 0.8660254, -0.5,
     {{7.5, 2.132862}, {2.939750, -0.5}}, 3, 0, false},
    {"the same graze stops when the cell beyond is taken",
     {"", "", "", "", "...00..."}, 0, kGrazeGunX, 6.0, 0.8660254, -0.5, {{3.4, 4.5}}, 3, 5, false},
    {"the same entry at a steep angle stops",
     {"", "", "", "", "...0...."}, 0, kSteepGunX, 6.0, 0.5, -0.8660254, {{3.4, 4.5}}, 3, 5, false},
    {"a steep entry high in a cell's side passes over it, below dropped walls",
     {"", "", "", "", "...0...."}, 2, 1.5, 7.3320508, 0.5, -0.8660254, {{4.866, 1.5}}, 5, 0, false},
    {"that entry with the cell above taken stops in the last cell entered",
     {"", "", "", "..0.....", "...0...."}, 2, 1.5, 7.3320508, 0.5, -0.8660254, {{2.5, 5.6}}, 2, 4, false},
    {"a touch beside the left wall", kFullTop, 0, 3.75, 10.75, -0.3, -0.9539392, {{0.527, 0.5}}, 0, 1, false},
    {"no free cell to stop in",
     {"00000000", "11111111", "22222222", "33333333", "44444444", "55555555", "66666666", "00000000", "11111111",
      "22222222", "33333333", "44444444"},
     0, 3.75, 10.75, 0, -1, {{3.75, 10.5}}, 3, 11, true},
};

class ShotPathTest : public SpriteFixture, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ShotPathTest, FollowsTheBoard) {
  const PathCase& c = GetParam();
  Lay(B(), c.rows);
  B().WallDrops = c.wallDrops;
  Geometry().CenterX = static_cast<float>(c.gunX);
  Geometry().CenterY = static_cast<float>(c.gunY);
  Aim(static_cast<float>(c.ax), static_cast<float>(c.ay));

  GlompSprite shot;
  shot.SetPath();

  // Has to stop the test on failure, because the loop below indexes c.points up to maxsteps and a
  // longer path would read past its end.
  ASSERT_EQ(shot.maxsteps, static_cast<int>(c.points.size()));
  EXPECT_DOUBLE_EQ(shot.targetx[0], static_cast<float>(c.gunX));
  for (int i = 1; i <= shot.maxsteps; ++i) {
    const double tolerance = i == shot.maxsteps ? 0.01 : 1e-4;
    EXPECT_NEAR(shot.targetx[i], c.points[i - 1].first, tolerance) << "point " << i;
    EXPECT_NEAR(shot.targety[i], c.points[i - 1].second, tolerance) << "point " << i;
  }
  // Each bounce turns the horizontal direction; the last point has none.
  for (int i = 1; i < shot.maxsteps; ++i) EXPECT_DOUBLE_EQ(shot.targetdx[i], -shot.targetdx[i - 1]);
  EXPECT_EQ(shot.targetdx[shot.maxsteps], 0);
  EXPECT_EQ(shot.targetstep, 0);
  EXPECT_DOUBLE_EQ(shot.dx, static_cast<float>(c.ax));
  EXPECT_EQ(shot.stopx, c.stopx);
  EXPECT_EQ(shot.stopy, c.stopy);
  EXPECT_EQ(GlobalMembers::ShotGoneBad, c.blocked);
}

INSTANTIATE_TEST_SUITE_P(Paths, ShotPathTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p != '\0'; ++p) {
                             // Google Test allows only letters, digits and underscores here; the
                             // cast is needed because isalnum is undefined for negative char
                             // values.
                             name += std::isalnum(static_cast<unsigned char>(*p)) != 0 ? *p : '_';
                           }
                           return name;
                         });

// A very flat shot on a narrow board would need more than 40 points; it ends at its last one
// and still stops inside the board.
TEST_F(ShotPathTest, APathNeverExceedsItsPoints) {
  Geometry().kBallColumns = 2;
  Geometry().CenterX = 0.75f;
  // Points left and slightly up, rising about 0.17 per unit sideways. The 11.25 rows to the top
  // wall thus take some 65 units of sideways travel between two close walls.
  Aim(std::cos(0.17f - 3.14159f), std::sin(0.17f - 3.14159f));
  GlompSprite shot;
  shot.SetPath();
  EXPECT_EQ(shot.maxsteps, GlompSprite::kPathPoints - 1);
  EXPECT_EQ(shot.targetdx[shot.maxsteps], 0);
  EXPECT_GE(shot.stopx, 0);
  EXPECT_LT(shot.stopx, 2);
}

}  // namespace
