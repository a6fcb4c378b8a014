// The controller's own commands: the beta sign-up panel, the feedback forms, the banners and
// vibration.
#include <gtest/gtest.h>

#include <string>

#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

using A = AnalyticsComponent;

class AppCommands : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    GameManager::appHooks = {};
    StartReturningPlayer([this] { return InMenu(); });
  }
  void TearDown() override {
    GameManager::appHooks = {};
    ShellTest::TearDown();
  }
  static void Press(const std::string& name) {
    eng::GameObject* object = eng::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<eng::Button>()->Press();
  }
  std::string LastUrl() const {
    const auto& urls = backend_->openedUrls();
    return urls.empty() || urls.back().empty() ? std::string() : urls.back().back();
  }
};

// Empty fields (a lone zero-width space is what an empty input reads as) and addresses the
// check refuses keep the panel open with the pop-up saying why; an address typed in capitals
// is accepted, signs the player up once and closes the panel.
TEST_F(AppCommands, BetaSignUpRefusesEmptyFieldsAndBadAddressesAndAcceptsCapitals) {
  int marked = 0;
  GameManager::appHooks.MarkAsBeta = [&marked] { ++marked; };
  const std::string fill = "Please fill in your Name and email to continue.", invalid = "Please enter a valid email.";
  const struct {
    const char* name;
    const char* email;
    std::string refusal;  // empty: accepted
  } cases[] = {
      {"\u200B", "ann@example.com", fill},
      {"Ann", "", fill},
      {"Ann", "\u200B", fill},
      {"Ann", "ann@example.1co", invalid},
      {"Ann", "ann@example", invalid},
      {"Ann", "ann example.com", invalid},
      {"Ann|Lee", "Ann.Lee@Example.COM", ""},
  };
  gm->showBetaWelcomeMessage();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.email);
    gm->BetaNameText->text(c.name);
    gm->BetaEmailText->text(c.email);
    Press("BetaWelcomePlayButton");
    if (!c.refusal.empty()) {
      EXPECT_TRUE(Shown(gm->PopUpDidNotFillInfo));
      EXPECT_EQ(gm->BetaMessageValidationText->text(), c.refusal);
      EXPECT_TRUE(Shown(gm->BetaWelcomeMessagePanel));
      EXPECT_FALSE(PlayerData::IsBeta());
      EXPECT_EQ(marked, 0);
      Press("PopUpDidNotFillInfoOKButton");
      EXPECT_FALSE(Shown(gm->PopUpDidNotFillInfo));
    } else {
      EXPECT_TRUE(PlayerData::IsBeta());
      EXPECT_EQ(marked, 1);
      EXPECT_EQ(PlayerData::BetaEmail(), "Ann.Lee@Example.COM");
      // The stored values are "|"-joined elsewhere: a typed bar never reaches them.
      EXPECT_EQ(PlayerData::BetaName(), "AnnLee");
      EXPECT_FALSE(Shown(gm->BetaWelcomeMessagePanel));
      EXPECT_FALSE(Shown(gm->PopUpDidNotFillInfo));
    }
  }
  // The sign-up starts the services as the start-up chain does; the game comes back to the menu.
  EXPECT_GE(RunUntil([this] { return InMenu(); }, 10), 0);
}

// E-mail and name come from the beta sign-up, else from the social login, else stay empty;
// the backend id always goes in; every part is escaped for the address.
TEST_F(AppCommands, FeedbackFormTakesBetaThenSocialDataEscaped) {
  const std::string format = "https://forms.test/f?id={0}&email={1}&name={2}&kind={3}";
  const struct {
    const char *betaEmail, *betaName, *socialEmail, *first, *last;
    const char* expected;
  } cases[] = {
      {"", "", "", "", "", "id=uid%201&email=&name=&kind=Bug+Reports"},
      {"", "", " ann@x.org\t", "Ann", "Lee", "id=uid%201&email=ann%40x.org&name=Ann%20Lee&kind=Bug+Reports"},
      {"", "", "", "Ann", "", "id=uid%201&email=&name=Ann&kind=Bug+Reports"},
      {"", "", "", "", "Lee", "id=uid%201&email=&name=&kind=Bug+Reports"},
      {"b@y.org", "Bea&Co", "ann@x.org", "Ann", "Lee", "id=uid%201&email=b%40y.org&name=Bea%26Co&kind=Bug+Reports"},
  };
  PlayerData::FirebaseAuthUserId("uid 1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    PlayerData::BetaEmail(c.betaEmail);
    PlayerData::BetaName(c.betaName);
    PlayerData::FacebookEmail(c.socialEmail);
    PlayerData::FacebookFirstName(c.first);
    PlayerData::FacebookLastName(c.last);
    EXPECT_EQ(GameManager::FeedbackFormUrl(format, "Bug+Reports"), std::string("https://forms.test/f?") + c.expected);
  }
}

// Each feedback button of the settings opens its own remote form with its own kind; the banners click,
// report and (the cross-sell one only) open the sibling game's page; vibration is recorded.
TEST_F(AppCommands, FeedbackBannerAndVibrationCommandsReachTheirTargets) {
  remote_->SetRemoteValue("ReportBugURL", "https://bug.test/{3}");
  remote_->SetRemoteValue("FeatureRequestURL", "https://feature.test/{3}");
  remote_->SetRemoteValue("SendGeneralInputURL", "https://input.test/{3}");
  remote_->SetRemoteValue("AndroidGlompRezootUrl", "https://store.test/rezoot");
  GlompSpace::RemoteConfigSettings::instance().FetchDataWithTimeOut();
  // The settings panel holds the three feedback buttons.
  gm->ShowMainSettingsScreen();
  Press("ReportBugButton");
  EXPECT_EQ(LastUrl(), "https://bug.test/Bug+Reports");
  Press("FeatureRequestButton");
  EXPECT_EQ(LastUrl(), "https://feature.test/Feature+Request");
  Press("SendGeneralInputButton");
  EXPECT_EQ(LastUrl(), "https://input.test/Comments");

  analytics_->Clear();
  gm->OnGlompRezootCrossSellBannerClicked();
  EXPECT_EQ(LastUrl(), "https://store.test/rezoot");
  EXPECT_EQ(Count(A::EVT_CROSS_SELL_INSTALL_CLICK), 1);
  const std::size_t opened = backend_->openedUrls().size();
  gm->OnOfferWallBannerClicked();
  EXPECT_EQ(Count(A::EVT_OFFER_WALL_CLICK), 1);
  EXPECT_EQ(backend_->openedUrls().size(), opened) << "the offer-wall banner opens nothing";

  const int before = eng::Application::vibrationsRequested();
  GameManager::vibrate();
  EXPECT_EQ(eng::Application::vibrationsRequested(), before + 1);
}

}  // namespace
