#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/engine/TextMetrics.h"
#include "tests/flow/StartupTestSupport.h"
#include "tests/flow/ScreenBoxSupport.h"

namespace {

using Box = ScreenBox;

// What the player sees of an item: the inked lines of a text, the whole of an image.
Box Seen(const eng::DrawItem& item) {
  Box box;
  if (item.kind == eng::DrawKind::Text) {
    const eng::FixedAdvanceMeasurer measure;
    for (const eng::TextPiece& p : eng::LayoutText(item.runs, item.rect.size(), item.alignment, item.wrap, measure))
      box.Add({item.rect.x + p.x, item.rect.y + p.y, item.rect.x + p.x + p.width, item.rect.y + p.y + p.height});
  } else {
    for (const eng::DrawVertex& v : item.vertices) box.Add({v.position.x, v.position.y, v.position.x, v.position.y});
  }
  return box;
}

// The menu's parts as the player tells them apart; a button's caption belongs to its plate.
std::string PartOf(const std::string& name) {
  static const std::map<std::string, std::string> parts = {
      {"GlompTitleRT", "title"},
      {"DifficultySign", "difficulty sign"},
      {"DifficultySignText", "difficulty sign"},
      {"StartNewGameButton", "new game"},
      {"StartNewGameButtonText", "new game"},
      {"GamesPlayedText", "games played"},
      {"GamesPercentWonText", "percent won"},
      {"StatisticisOnLevelTitleText", "level title"},
      {"GamesPlayedDiffText", "games played here"},
      {"GamesPercentWonDiffText", "percent won here"},
  };
  if (const auto it = parts.find(name); it != parts.end()) return it->second;
  for (const char* row : {"HighScoreName", "HighScoreValue"})
    if (name.rfind(row, 0) == 0) return "score row " + name.substr(std::string(row).size());
  return {};
}

class MenuLayout : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Enough games for every statistics line to show.
    PlayerData::GamesPlayed(5);
    PlayerData::GamesWon(2);
    PlayerData::GamesPlayedDiffSet(DIFF_ARMAGEDDON, 3);
    PlayerData::GamesWonDiffSet(DIFF_ARMAGEDDON, 1);
    PlayerData::difficulty(DIFF_ARMAGEDDON);
    StartReturningPlayer([this] { return InMenu(); });
  }
};

// Turning the window between the orientations re-lays the menu out at once; in each, the
// title, sign, button, the ten score rows and the statistics stand clear of one another
// and inside the window.
TEST_F(MenuLayout, TheMenuPartsStandApartInEitherOrientation) {
  const struct {
    int width, height;
  } windows[] = {{405, 720}, {720, 405}, {1920, 1080}, {1080, 1920}, {405, 720}};
  for (const auto& w : windows) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    backend_->SetScreenSize(w.width, w.height);
    backend_->Step(2);
    ASSERT_TRUE(InMenu());
    const eng::DrawList& frame = backend_->LastFrame();
    ASSERT_EQ(frame.screenWidth, w.width);

    std::map<std::string, Box> parts;
    for (const eng::DrawItem& item : frame.items)
      if (const std::string part = PartOf(item.name); !part.empty()) parts[part].Add(Seen(item));
    ASSERT_EQ(parts.size(), 18u) << "title, sign, button, ten rows and five statistics lines";

    for (auto a = parts.begin(); a != parts.end(); ++a) {
      const Box& box = a->second;
      EXPECT_FALSE(box.empty()) << a->first;
      EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= w.width && box.bottom <= w.height)
          << a->first << " leaves the window";
      for (auto b = std::next(a); b != parts.end(); ++b)
        EXPECT_FALSE(box.Overlaps(b->second)) << a->first << " runs into " << b->first;
    }
  }
}

}  // namespace
