// Every screen of the game, shown at a table of window sizes in both orientations: nothing
// of it leaves the window, and none of its texts or buttons run into one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "economy/DailyReward.h"
#include "economy/GameInventory.h"
#include "economy/NagsAndPoems.h"
#include "economy/StoreAdSlider.h"
#include "economy/TokenBalance.h"
#include "flow/LeftMenuScript.h"
#include "flow/MainSettingsScreen.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/engine/TextMetrics.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/flow/ScreenBoxSupport.h"

namespace {

using Box = ScreenBox;

// What the player sees of an item: the inked lines of a text, the whole of an image; a
// scroll view's rows only where its window shows them.
Box Seen(const eng::DrawItem& item) {
  Box box;
  if (item.kind == eng::DrawKind::Text) {
    for (const eng::TextPiece& p :
         eng::LayoutText(item.runs, item.rect.size(), item.alignment, item.wrap, eng::CurrentTextMeasurer()))
      if (p.run.text.find_first_not_of(" \n") != std::string::npos)
        box.Add({item.rect.x + p.x, item.rect.y + p.y, item.rect.x + p.x + p.width, item.rect.y + p.y + p.height});
  } else {
    for (const eng::DrawVertex& v : item.vertices) box.Add({v.position.x, v.position.y, v.position.x, v.position.y});
  }
  return item.clipped ? box.Cut(item.clipRect) : box;
}

std::string Describe(const eng::DrawItem& item, const Box& b) {
  char text[300];
  std::snprintf(text, sizeof text, "%s '%s' at %.0f,%.0f to %.0f,%.0f", item.name.c_str(), item.text.c_str(), b.left,
                b.top, b.right, b.bottom);
  return text;
}

// The names of the shown objects under `object`, and of the buttons among them.
void Collect(const eng::GameObject* object, std::set<std::string>& names, std::set<std::string>& buttons) {
  if (object == nullptr || !object->activeInHierarchy()) return;
  names.insert(object->name());
  if (object->GetComponent<eng::Button>() != nullptr) buttons.insert(object->name());
  for (const eng::Transform* child : object->transform()->children()) Collect(child->gameObject(), names, buttons);
}

struct Screen {
  const char* name;
  // Shows the screen and returns its root object.
  std::function<eng::GameObject*(GameManager&)> show;
  std::function<void(GameManager&)> hide;
};

struct Window {
  int width, height;
};

// Phones and tablets held both ways, a square window, and the two sides of the landscape
// line (1330 by 1000 is portrait, 1340 by 1000 landscape).
const Window kWindows[] = {{360, 640},  {720, 1280}, {1080, 2400}, {600, 600},  {1330, 1000},
                           {640, 360},  {1280, 720}, {2400, 1080}, {1340, 1000}, {800, 600}};

class EveryScreenLayout : public EconomyTest {
 protected:
  // Shows the screen in `opened` (by default the window itself), turns the window to `window`
  // and checks it there: a screen open while the window turns is laid out again.
  void Check(const Screen& screen, const Window& window, const Window* opened = nullptr) {
    SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(window.width) + "x" +
                 std::to_string(window.height) +
                 (opened ? " from " + std::to_string(opened->width) + "x" + std::to_string(opened->height) : ""));
    const Window& first = opened ? *opened : window;
    backend_->SetScreenSize(first.width, first.height);
    Frames(2);
    eng::GameObject* root = screen.show(*gm);
    ASSERT_NE(root, nullptr);
    Frames(8);  // the slides and fades of a screen coming in end within them
    if (opened) {
      backend_->SetScreenSize(window.width, window.height);
      Frames(2);
    }
    ASSERT_TRUE(root->activeInHierarchy());
    std::set<std::string> names, buttons;
    Collect(root, names, buttons);
    const eng::DrawList& frame = backend_->LastFrame();
    ASSERT_EQ(frame.screenWidth, window.width);
    const Box whole{0, 0, static_cast<float>(window.width), static_cast<float>(window.height)};
    std::vector<std::pair<const eng::DrawItem*, Box>> texts, plates;
    for (const eng::DrawItem& item : frame.items) {
      if (!item.overlay || !names.count(item.name)) continue;
      const Box b = Seen(item);
      if (b.empty()) continue;
      const float slack = 1;  // the pixel rounding of the placement
      EXPECT_TRUE(b.Inside(whole, slack)) << Describe(item, b) << " leaves the window";
      if (item.kind == eng::DrawKind::Text) {
        texts.emplace_back(&item, b);
      } else if (buttons.count(item.name) && !whole.Inside(b, slack)) {
        // A sheet over the whole window that takes a tap anywhere lies under its buttons.
        plates.emplace_back(&item, b);
      }
    }
    for (const auto* group : {&texts, &plates})
      for (std::size_t i = 0; i < group->size(); ++i)
        for (std::size_t j = i + 1; j < group->size(); ++j)
          EXPECT_FALSE((*group)[i].second.Overlaps((*group)[j].second))
              << Describe(*(*group)[i].first, (*group)[i].second) << " runs into "
              << Describe(*(*group)[j].first, (*group)[j].second);
    if (screen.hide) screen.hide(*gm);
    Frames(1);
  }
  void CheckAll(const std::vector<Screen>& screens) {
    for (const Window& w : kWindows)
      for (const Screen& s : screens) Check(s, w);
  }
  void BannerSwitch(bool on) {
    remote_->SetRemoteValue("enableGlompRezootBanner", on);
    GlompSpace::RemoteConfigSettings::instance().FetchDataWithTimeOut();
    Frames(1);
  }
  void ToGame() {
    ToMenu();
    ASSERT_TRUE(InMenu());
    gm->OnNewGameButtonClick();
    ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME; }, 10), 0);
  }
};

eng::GameObject* Found(const char* name) { return eng::GameObject::Find(name); }

TEST_F(EveryScreenLayout, MenuScreensKeepInsideTheWindowAndApart) {
  ToMenu();
  ASSERT_TRUE(InMenu());
  const std::vector<Screen> screens = {
      // The remote cross-sell switch is on by default: the banner slot stands at the foot of
      // the portrait menu.
      {"menu with the banner slot",
       [](GameManager& g) {
         EXPECT_EQ(g.StoreAdSliderContainer->activeInHierarchy(), !g.IsLandscape);
         return g.MenuScreen.get();
       },
       nullptr},
      // Shown until the player presses the balance button; it hangs beside the title.
      {"menu with the free-tokens tip",
       [](GameManager& g) {
         TokenBalance::Instance()->ShowToolTip(true);
         return g.MenuScreen.get();
       },
       [](GameManager&) { TokenBalance::Instance()->ShowToolTip(false); }},
      {"menu without the banner slot",
       [this](GameManager& g) {
         BannerSwitch(false);
         g.onOrientaionChanged();
         EXPECT_FALSE(g.StoreAdSliderContainer->activeInHierarchy());
         return g.MenuScreen.get();
       },
       [this](GameManager& g) {
         BannerSwitch(true);
         g.onOrientaionChanged();
       }},
      {"menu with the merchandise strip in the slot",
       [](GameManager& g) {
         StoreAdSlider* slider = StoreAdSlider::Instance();
         for (int i = 0; i < 6; ++i) slider->AddStoreItem("", nullptr, "Get\nGlomp\nGear!", "GlompGear");
         slider->Layout();
         slider->ShowStore(true);
         EXPECT_EQ(g.StoreAdSliderContainer->activeInHierarchy(), !g.IsLandscape);
         return g.MenuScreen.get();
       },
       [](GameManager& g) {
         StoreAdSlider::Instance()->ClearStoreItemEntriesGUI();
         g.ShowCrossSellBanner(true);
       }},
      {"push opt-in",
       [](GameManager& g) {
         g.FCMOptInMessage->SetActive(true);
         return g.FCMOptInMessage.get();
       },
       [](GameManager& g) { g.FCMOptInMessage->SetActive(false); }},
      {"information window",
       [](GameManager& g) {
         g.ShowInfoWindowWithYesNoButtons("Would you like to continue your previous game?", {}, {}, "No", "Yes");
         return g.InfoContainer.get();
       },
       [](GameManager& g) { g.OnInfoNoButtonClick(); }},
      {"rich information window",
       [](GameManager& g) {
         g.ShowInfoWindowTextMesh("<b>Congratulations</b>\n\nYou have been given 50 gold.", {}, "OK");
         return g.InfoContainerTextMesh.get();
       },
       [](GameManager& g) { g.OnInfoTextMeshButtonClick(); }},
      {"privacy policy",
       [](GameManager& g) {
         g.showPrivacyPolicyOptIn();
         return g.PrivacyPolicyPanel.get();
       },
       [](GameManager& g) { g.PrivacyPolicyPanel->SetActive(false); }},
      {"difficulty unlocked",
       [](GameManager& g) {
         g.ShowDifficultyUnlockedCongrats(DIFF_EVIL, 5);
         return g.DifficultyUnlockedCongratsMessage.get();
       },
       [](GameManager& g) { g.DifficultyUnlockedCongratsMessage->SetActive(false); }},
      {"beta welcome",
       [](GameManager& g) {
         g.showBetaWelcomeMessage();
         return g.BetaWelcomeMessagePanel.get();
       },
       [](GameManager& g) { g.BetaWelcomeMessagePanel->SetActive(false); }},
      {"goodie shop",
       [](GameManager&) {
         GameInventory::ShowGoodiesShop();
         return GameInventory::Instance()->GoodieShopPanel.get();
       },
       [](GameManager&) { GameInventory::HideGoodiesShop(); }},
      {"gold shop",
       [](GameManager&) {
         GameInventory::Instance()->ShowCoinShopPanel();
         return GameInventory::Instance()->CoinShopContainer.get();
       },
       [](GameManager&) { GameInventory::Instance()->HideCoinShopPanel(); }},
      {"gold shop, every offer",
       [](GameManager&) {
         GameInventory::Instance()->ShowCoinShopPanel();
         GameInventory::Instance()->OnShowMoreGoldOffersButtonPressed();
         return GameInventory::Instance()->CoinShopContainer.get();
       },
       [](GameManager&) { GameInventory::Instance()->HideCoinShopPanel(); }},
      {"token shop",
       [](GameManager&) {
         NagsAndPoems::Instance().SetNagScreenActive(true, NagsAndPoems::NagScreenTypes::TokenShop);
         return Found("NagScreenContainer");
       },
       [](GameManager&) { NagsAndPoems::Instance().DismissNagScreen(); }},
      {"daily reward",
       [](GameManager&) {
         DailyReward::Current()->ShowDailyReward();
         return DailyReward::Current()->DailyRewardPopup.get();
       },
       [](GameManager&) { DailyReward::Current()->DailyRewardPopup->SetActive(false); }},
      {"settings",
       [](GameManager& g) {
         g.ShowMainSettingsScreen();
         return g.mainSettingsScreen->MainSettingsScreenePanel.get();
       },
       [](GameManager& g) { g.mainSettingsScreen->OnDismissClicked(); }},
      {"game preferences",
       [](GameManager& g) {
         g.ShowMainSettingsScreen();
         g.mainSettingsScreen->OnGamePrefferencesClicked();
         return Found("GamePreferencesScreenePanel");
       },
       [](GameManager& g) {
         if (eng::GameObject* p = Found("GamePreferencesScreenePanel")) p->SetActive(false);
         g.mainSettingsScreen->OnDismissClicked();
       }},
      {"left menu",
       [](GameManager& g) {
         g.leftMenuScript->OnLeftMenuButtonPressed();
         return g.leftMenuScript->leftMenuPanel.get();
       },
       [](GameManager& g) { g.leftMenuScript->OnLeftMenuButtonPressed(); }},
  };
  CheckAll(screens);
  // The gold shop open while the phone turns, both ways and to and from a square window.
  const Window turns[][2] = {{{360, 640}, {1280, 720}}, {{1280, 720}, {360, 640}}, {{2400, 1080}, {600, 600}}};
  for (const auto& turn : turns)
    for (const Screen& s : screens)
      if (std::string(s.name).rfind("gold shop", 0) == 0) Check(s, turn[1], &turn[0]);
}

// The windows over a game: the pause screen, the preferences page, the question box, the
// message lines and the rotate-phone hint.
TEST_F(EveryScreenLayout, ScreensOverAGameKeepInsideTheWindowAndApart) {
  ToGame();
  const std::vector<Screen> screens = {
      {"pause",
       [](GameManager& g) {
         g.pauseGame();
         return Found("PauseWindow");
       },
       [](GameManager& g) { g.OnPauseResumeGameButtonClick(); }},
      {"preferences page",
       [](GameManager& g) {
         g.pauseGame();
         g.SetMode(MODE_OPTIONS, SET_OLD_MODE_TO_NEW_MODE, MODE_PAUSE);
         return g.PrefsContainer.get();
       },
       [](GameManager& g) {
         g.OnPrefsOkButtonClick();
         g.OnPauseResumeGameButtonClick();
       }},
      {"question box",
       [](GameManager& g) {
         g.OldMode = g.Mode;
         g.Mode = MODE_QUESTION;
         g.QuestionType = QUESTION_ABORT;
         g.LastChar = 0;
         return g.QuestionContainer.get();
       },
       [](GameManager& g) { g.OnQuestionNoButtonClick(); }},
      {"message",
       [](GameManager& g) {
         g.ShowMessage("You have cleared the board!", "Tap OK to go on to the next level.");
         g.SetMode(MODE_MESSAGE, SET_OLD_MODE_TO_CURRENT_MODE, g.Mode);
         return Found("MessageWindow");
       },
       [](GameManager& g) { g.OnMessageOkButtonClick(); }},
      {"rotate hint",
       [](GameManager& g) {
         g.RotatePhoneHint->SetActive(true);
         return g.RotatePhoneHint.get();
       },
       [](GameManager& g) { g.RotatePhoneHint->SetActive(false); }},
  };
  CheckAll(screens);
}

}  // namespace
