#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/engine/RectTransform.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

using eng::KeyCode;

// The chart over a running Medium game on the real scene.
class GlompChart : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartReturningPlayer([this] { return InMenu(); });
    PlayerData::LandscapeAnimationShown(true);
    PlayerData::difficulty(DIFF_MEDIUM);
    gm->OnNewGameButtonClick();
    ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME; }, 10), 0);
  }
  void Key(KeyCode key) {
    backend_->TapKey(key);
    backend_->Step(1);
  }
  void Open(const std::array<int, 7>& seen, const std::array<int, 7>& left) {
    for (int k = 0; k < 7; ++k) {
      gm->LastSeen[k] = seen[k];
      gm->GlompCount[k] = left[k];
    }
    Key(KeyCode::C);
    ASSERT_EQ(gm->Mode, MODE_CHART);
    backend_->Step(1);
  }
  int LittleShown(int k) const {
    int n = 0;
    for (const auto& g : gm->LastSeenLittleGlompSprites[k]) n += g && g->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  float NumberX(int k) const { return gm->GlompChartNumberTexts[k]->gameObject()->rectTransform()->anchorMin().x; }
};

TEST_F(GlompChart, KeyCOpensTheChartOverPlayOrPauseAndEveryWayOutReturns) {
  Open({1, 2, 3, 4, 5, 6, 7}, {1, 1, 1, 1, 1, 1, 1});
  EXPECT_TRUE(Shown(gm->GlompChartScreen));
  Key(KeyCode::Escape);
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
  EXPECT_FALSE(Shown(gm->GlompChartScreen));

  Key(KeyCode::P);
  ASSERT_EQ(gm->Mode, MODE_PAUSE);
  gm->OnPauseShowGlompChartButtonClick();
  ASSERT_EQ(gm->Mode, MODE_CHART);
  backend_->Step(1);
  Key(KeyCode::Return);
  EXPECT_EQ(gm->Mode, MODE_PAUSE);
  Key(KeyCode::Escape);
  ASSERT_EQ(gm->Mode, MODE_PLAYGAME);

  Key(KeyCode::C);
  backend_->Step(1);
  gm->OnGlompChartFinishedClick();
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
  // Other keys leave the chart open.
  Key(KeyCode::C);
  Key(KeyCode::X);
  EXPECT_EQ(gm->Mode, MODE_CHART);
}

TEST_F(GlompChart, RowsShowHowLongAgoEachColourWasFiredScaledToTheLongest) {
  // Colour 3 has none left: its 200 is not counted for the scale.
  Open({0, 5, 10, 200, 0, 1, 2}, {3, 3, 3, 0, 3, 3, 3});
  const float e = 12.f;  // 120 / 10 is above 12 only for c < 10: here c = 10 gives exactly 12
  EXPECT_EQ(LittleShown(0), 0);
  EXPECT_EQ(LittleShown(1), 5);
  EXPECT_EQ(LittleShown(2), 10);
  EXPECT_EQ(LittleShown(3), 0);
  EXPECT_EQ(gm->GlompChartNumberTexts[3]->text(), "None left");
  EXPECT_NEAR(NumberX(3), 0.241f, 1e-4);
  EXPECT_EQ(gm->GlompChartNumberTexts[2]->text(), "10");
  EXPECT_NEAR(NumberX(2), ((120 - e) / 120 + 24.5f + e * 10 / 4) / 100, 1e-4);
  // Little glomps stand e apart from x = 103 of the 400-wide frame.
  const auto& row = gm->LastSeenLittleGlompSprites[2];
  const float first = row[0]->gameObject()->rectTransform()->anchorMin().x;
  const float second = row[1]->gameObject()->rectTransform()->anchorMin().x;
  EXPECT_NEAR((second - first) * 400, e, 1e-3);
  EXPECT_NEAR(first * 400 + e / 2, 103, 1e-3);
}

TEST_F(GlompChart, AllCountsZeroAndHugeStoredCounts) {
  // Nothing left anywhere: every row reads "None left" and no little glomp is shown.
  Open({0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0});
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(gm->GlompChartNumberTexts[k]->text(), "None left") << k;
    EXPECT_EQ(LittleShown(k), 0) << k;
  }
  Key(KeyCode::Escape);
  // Every colour fired this shot: size 12, the number just after the row's start.
  Open({0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(gm->GlompChartNumberTexts[0]->text(), "0");
  EXPECT_NEAR(NumberX(0), ((120.f - 12) / 120 + 24.5f) / 100, 1e-4);
  Key(KeyCode::Escape);
  // Counts no game reaches (an edited save) are held to 0..1000 before anything is made.
  Open({INT_MAX, INT_MIN, 5, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(gm->GlompChartNumberTexts[0]->text(), "1000");
  EXPECT_EQ(gm->GlompChartNumberTexts[1]->text(), "0");
  EXPECT_EQ(LittleShown(0), 1000);
  EXPECT_LE(gm->LastSeenLittleGlompSprites[0].size(), 1000u);
  EXPECT_EQ(LittleShown(1), 0);
  const float x = NumberX(0);
  EXPECT_TRUE(x > 0.24f && x < 0.56f) << x;
  backend_->Step(3);
  Key(KeyCode::Return);
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
}

}  // namespace
