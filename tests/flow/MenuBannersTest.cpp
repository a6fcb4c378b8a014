// The menu's banner slot: which banner the start-up puts in it, how the banners take turns,
// and how the portrait menu makes room for it while landscape leaves it out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

struct Block {
  std::string name;
  eng::Vector2 min, max;
};

class MenuBanners : public ShellTest {
 protected:
  void TearDown() override {
    GameManager::merchListSetup = nullptr;
    ShellTest::TearDown();
  }
  void Start(int width, int height) {
    backend_->SetScreenSize(width, height);
    StartReturningPlayer([this] { return InMenu(); });
  }
  void CrossSellSwitch(bool on) {
    remote_->SetRemoteValue("enableGlompRezootBanner", on);
    GlompSpace::RemoteConfigSettings::instance().FetchDataWithTimeOut();
    backend_->Step(1);
  }
  void Turn(int width, int height) {
    backend_->SetScreenSize(width, height);
    backend_->Step(2);
    gm->onOrientaionChanged();
  }
  // The blocks of the menu's column, with their anchors.
  std::vector<Block> Column() const {
    std::vector<Block> out;
    auto add = [&](const char* name, eng::GameObject* g) {
      ASSERT_NE(g, nullptr) << name;
      out.push_back({name, g->rectTransform()->anchorMin(), g->rectTransform()->anchorMax()});
    };
    add("title", gm->GlompTitleRT.get());
    add("difficulty", gm->DifficultyBox.get());
    add("new game", gm->StartNewGameButton->gameObject());
    add("challenge", gm->ProgressToUnlockNextDifficultyContainer.get());
    add("scores", gm->LocalHighScoreContainer.get());
    add("settings", gm->MainSettingsButton->gameObject());
    add("statistics", gm->GamesPlayedText->transform()->parent()->gameObject());
    return out;
  }
  float SlotTop() const { return gm->StoreAdSliderContainer->rectTransform()->anchorMax().y; }
};

TEST_F(MenuBanners, TheBannerRaisesThePortraitColumnOverItsSlotAndLandscapeLeavesTheSlotOut) {
  Start(720, 1280);
  ASSERT_TRUE(GlompSpace::RemoteConfigSettings::instance().EnableCrossSellGlompRezootBanner()) << "on by default";
  EXPECT_TRUE(Shown(gm->StoreAdSliderContainer));
  EXPECT_TRUE(Shown(gm->CrossSellBanner));
  const std::vector<Block> on = Column();
  CrossSellSwitch(false);
  gm->onOrientaionChanged();
  EXPECT_FALSE(Shown(gm->StoreAdSliderContainer));
  const std::vector<Block> off = Column();
  ASSERT_EQ(on.size(), off.size());
  for (std::size_t i = 0; i < on.size(); ++i) {
    SCOPED_TRACE(on[i].name);
    EXPECT_GE(on[i].min.y, 0.15f - 1e-5f) << "stands on the slot's band";
    EXPECT_GE(on[i].min.y, SlotTop());
    EXPECT_GT(on[i].min.y, off[i].min.y);
    EXPECT_EQ(on[i].min.x, off[i].min.x);
    EXPECT_EQ(on[i].max.x, off[i].max.x);
  }
  // The lowest blocks sat at the foot of the menu without the banner.
  EXPECT_LT(off[5].min.y, 0.05f);
  EXPECT_LT(off[6].min.y, 0.05f);

  // Landscape: the same places whether the switch is on or off, and no slot.
  Turn(1280, 720);
  const std::vector<Block> landscapeOff = Column();
  CrossSellSwitch(true);
  gm->ShowCrossSellBanner(true);
  EXPECT_FALSE(Shown(gm->StoreAdSliderContainer));
  const std::vector<Block> landscapeOn = Column();
  for (std::size_t i = 0; i < on.size(); ++i) {
    SCOPED_TRACE(on[i].name);
    EXPECT_EQ(landscapeOn[i].min, landscapeOff[i].min);
    EXPECT_EQ(landscapeOn[i].max, landscapeOff[i].max);
  }
  // Back in portrait the slot and the raised column return.
  Turn(720, 1280);
  EXPECT_TRUE(Shown(gm->StoreAdSliderContainer));
  EXPECT_EQ(Column()[6].min, on[6].min);
}

TEST_F(MenuBanners, TheMerchandiseSliderTakesTheSlotFromTheOtherBannersAndKeepsTheRoomWhileItsTilesStand) {
  Start(720, 1280);
  gm->ShowOfferwallBanner(true);
  EXPECT_TRUE(Shown(gm->OfferWallBanner));
  // The sibling game's banner switched off remotely: only the slider's tiles keep the room.
  CrossSellSwitch(false);
  bool tiles = true;
  GameManager::merchListSetup = [&] { return tiles; };
  gm->ShowMerchStore(true);
  EXPECT_TRUE(Shown(gm->StoreAdSliderContainer));
  EXPECT_FALSE(Shown(gm->CrossSellBanner));
  EXPECT_FALSE(Shown(gm->OfferWallBanner));
  EXPECT_GE(Column()[6].min.y, SlotTop()) << "the statistics stand on the slot";
  tiles = false;
  gm->ShowMerchStore(false);
  EXPECT_FALSE(Shown(gm->StoreAdSliderContainer));
  EXPECT_LT(Column()[6].min.y, 0.05f);
}

TEST_F(MenuBanners, TheCrossSellBannerIsARealButtonOfTheSlotThatOpensTheSiblingGame) {
  remote_->SetRemoteValue("AndroidGlompRezootUrl", "https://store.test/rezoot");
  Start(720, 1280);
  ASSERT_TRUE(Shown(gm->CrossSellBanner));
  EXPECT_EQ(gm->CrossSellBanner->transform()->parent()->gameObject(), gm->StoreAdSliderContainer.get());
  gm->CrossSellBanner->GetComponent<eng::Button>()->Press();
  ASSERT_FALSE(backend_->openedUrls().empty());
  EXPECT_EQ(backend_->openedUrls().back().back(), "https://store.test/rezoot");
}

// At start-up and at a menu reload: the remote switch on puts the cross-sell banner up; off,
// the merchandise slider is asked to fill itself (when its own switch is on).
TEST_F(MenuBanners, StartUpAndMenuReloadPutUpTheCrossSellBannerOrFillTheSlider) {
  const struct Case {
    bool crossSell, gear;
    bool bannerShown;
    int fills;
  } cases[] = {{true, true, true, 0}, {false, true, false, 1}, {false, false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.crossSell) + std::to_string(c.gear));
    Fresh(c, &cases[0]);
    remote_->SetRemoteValue("enableGlompRezootBanner", c.crossSell);
    remote_->SetRemoteValue("enableGlompGearBanner", c.gear);
    int fills = 0;
    GameManager::shellHooks.populateItemAttributesArray = [&] { ++fills; };
    Start(720, 1280);
    EXPECT_EQ(Shown(gm->CrossSellBanner), c.bannerShown);
    EXPECT_EQ(Shown(gm->StoreAdSliderContainer), c.bannerShown);
    EXPECT_EQ(fills, c.fills);
    gm->reloadMenu();
    EXPECT_EQ(fills, 2 * c.fills);
    EXPECT_EQ(gm->StoreAdSliderContainer->activeSelf(), c.bannerShown) << "after the reload";
  }
}

}  // namespace
