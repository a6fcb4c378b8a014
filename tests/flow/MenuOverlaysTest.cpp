// The left menu's rank button comes back with the menu only when no window stands over it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/DrawingRoutines.h"
#include "flow/GameManager.h"
#include "flow/RateUsMessage.h"
#include "flow/UnlockPuzzleScreen.h"
#include "foundation/PlayerData.h"
#include "platform/engine/InputField.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

class MenuOverlays : public ShellTest {
 protected:
  // The game controller's list hooks are installed before the shell starts, so they are in place
  // when the menu first shows.
  void SetUp() override {
    ShellTest::SetUp();
    GameManager::InstallLeaderboardListHooks();
    StartReturningPlayer([this] { return InMenu(); });
  }
  // The drawing hooks are reached through a static accessor and would outlive this test, so both
  // are emptied before the shell is taken down.
  void TearDown() override {
    DrawingRoutines::DrawingHooks().menuOverlayOpen = nullptr;
    DrawingRoutines::DrawingHooks().showPanelButtons = nullptr;
    ShellTest::TearDown();
  }
  // Reads the button's own active flag after the menu objects are shown again. A missing button
  // counts as hidden.
  bool RankButtonAfterShowingTheMenu() {
    DrawingRoutines::Instance().ShowMenuObjects(true);
    return gm->LeftMenuButton && gm->LeftMenuButton->gameObject()->activeSelf();
  }
};

TEST_F(MenuOverlays, EachWindowOverTheMenuKeepsTheRankButtonHiddenUntilItCloses) {
  ASSERT_FALSE(PlayerData::OnlyLocalHighScore());
  // Without this check a missing button would pass for a hidden one in every case with an open
  // window.
  ASSERT_TRUE(gm->LeftMenuButton);
  // An empty reference is passed over without a crash, and the case still fails: the window never
  // opens, so the rank button stays up where it should be hidden.
  auto setActive = [](const eng::Ref<eng::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
  };
  // These two windows are known to the menu only through hooks. The hooks read the flags by
  // reference, so a table entry opens or closes its window by assigning one.
  bool dailyReward = false, coinShop = false;
  GameManager::hooks.DailyRewardShowing = [&] { return dailyReward; };
  GameManager::hooks.CoinShopShowing = [&] { return coinShop; };
  const struct {
    const char* what;
    std::function<void(bool open)> set;
  } overlays[] = {
      {"settings", [&](bool open) { open ? gm->ShowMainSettingsScreen() : gm->HideMainSettingsScreen(); }},
      {"info window", [&](bool open) { setActive(gm->InfoContainer, open); }},
      {"rich info window", [&](bool open) { setActive(gm->InfoContainerTextMesh, open); }},
      {"name entry",
       [&](bool open) { gm->TextEntryInputField->transform()->parent()->gameObject()->SetActive(open); }},
      {"puzzle unlock",
       [&](bool open) {
         open ? gm->unlockPuzzleScreen->ShowUnlockPuzzleScreen() : gm->unlockPuzzleScreen->HideUnlockPuzzleScreen();
       }},
      {"rate-us question",
       [&](bool open) {
         // ASSERT_NE returns from this lambda alone, so a missing dialog is reported and the loop
         // still goes on.
         RateUsMessage* dialog = eng::GameObject::FindObjectOfType<RateUsMessage>(true);
         ASSERT_NE(dialog, nullptr);
         setActive(dialog->rateUsMessagePanel, open);
       }},
      {"push opt-in", [&](bool open) { setActive(gm->FCMOptInMessage, open); }},
      {"daily reward", [&](bool open) { dailyReward = open; }},
      {"gold shop", [&](bool open) { coinShop = open; }},
  };
  // The starting point with no window open; only then does a hidden button inside the loop point
  // to the window just opened.
  EXPECT_TRUE(RankButtonAfterShowingTheMenu());
  for (const auto& o : overlays) {
    SCOPED_TRACE(o.what);
    o.set(true);
    EXPECT_FALSE(RankButtonAfterShowingTheMenu());
    // Closing each window before the next one opens keeps the cases apart, so a button that stays
    // hidden is blamed on the right window.
    o.set(false);
    EXPECT_TRUE(RankButtonAfterShowingTheMenu());
  }
}

}  // namespace
