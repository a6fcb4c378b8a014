/*
 * Checks that Escape, Q and the play button of the leaderboard leave the open left menu in the
 * same closed state. Open() sets up the open state by hand, the test sends one input, and
 * ExpectClosed() compares the flag, time scale, overlay, animation and analytics. Each round needs
 * its own Open(), since that also clears the records being counted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/LeftMenuScript.h"
#include "platform/engine/Time.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

// The left menu open over the between-games screen: its panel stops scaled time.
class LeftMenuClose : public ShellTest {
 protected:
  // The controller is pointed at a menu built here, which has just the animator and the overlay
  // image that the checks read.
  void SetUp() override {
    ShellTest::SetUp();
    StartReturningPlayer([this] { return InMenu(); });
    eng::GameObject* holder = eng::GameObject::CreateUI("LeftMenu", nullptr);
    menu = holder->AddComponent<LeftMenuScript>();
    menu->anim = holder->AddComponent<eng::Animator>();
    eng::GameObject* overlay = eng::GameObject::CreateUI("LeftMenuButtonOverlay", holder->transform());
    menu->leftMenuButtonOverlayImage = overlay->AddComponent<eng::Image>();
    gm->leftMenuScript = menu;
    backend_->Step(1);
  }
  void Open() {
    menu->isPanelOpen = true;
    eng::Time::timeScale(0);
    menu->leftMenuButtonOverlayImage->gameObject()->SetActive(true);
    analytics_->Clear();
  }
  void ExpectClosed(const char* how) {
    EXPECT_FALSE(gm->LeftMenuOpen()) << how;
    EXPECT_EQ(eng::Time::timeScale(), 1) << how;
    EXPECT_FALSE(menu->leftMenuButtonOverlayImage->gameObject()->activeSelf()) << how;
    EXPECT_EQ(menu->anim->played().back(), menu->currentSlideOutState) << how;
    EXPECT_EQ(Count("mainmenu_ldrbrd_closed"), 1) << how;
    // Other records may surround the screen view, so it is searched for. Its name contains the
    // difficulty, which is why the test sets Medium first.
    const auto& records = analytics_->Records();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const plat::AnalyticsRecord& r) {
      return r.kind == plat::AnalyticsRecord::Kind::ScreenView && r.name == "main_menu_DIFF_MEDIUM";
    })) << how;
  }
  LeftMenuScript* menu = nullptr;
};

TEST_F(LeftMenuClose, BackKeyQuitKeyAndLeaderboardPlayButtonCloseThePanel) {
  PlayerData::difficulty(DIFF_MEDIUM);
  Open();
  gm->keyup(eng::KeyCode::Escape);
  ExpectClosed("Escape");
  EXPECT_EQ(gm->Mode, MODE_BETWEENGAMES) << "the back key only closes the open panel";

  Open();
  gm->keyup(eng::KeyCode::Q);
  ExpectClosed("Q");
  EXPECT_TRUE(Shown(gm->InfoContainer)) << "then the quit question";
  // Answering No puts the quit question away, so the next round starts from the menu again.
  gm->InfoNoButton->Press();

  Open();
  gm->OnLeaderboardPlayButtonClick();
  ExpectClosed("leaderboard play button");
  EXPECT_EQ(gm->Mode, MODE_NEWGAME);
}

}  // namespace
