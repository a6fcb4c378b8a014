/*
 * Checks the panel that stands between the menu and a locked Puzzle game: when it shows, what its
 * buttons open and report, and how a typed password unlocks the mode. Each test starts as a
 * returning player in the menu, sets remote values and player data, and then asks for a Puzzle
 * game, which ends either in the panel or in play. Buttons are pressed by object name, and results
 * are read back from the player data, the recorded analytics and the list of opened links.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "flow/UnlockPuzzleScreen.h"
#include "foundation/AnalyticsComponent.h"
#include "platform/core/DeploymentConfig.h"
#include "platform/engine/InputField.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

using A = AnalyticsComponent;

class UnlockPuzzle : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartReturningPlayer([this] { return InMenu(); });
    // Borrowed from the game manager of the current scene. Fresh runs this SetUp again, which
    // points it at the rebuilt scene's screen.
    screen = gm->unlockPuzzleScreen.get();
    ASSERT_NE(screen, nullptr);
  }
  // Asks for a Puzzle game from the menu and lets the set-up run.
  void AskForPuzzle() {
    PlayerData::difficulty(DIFF_PUZZLE);
    gm->OnNewGameButtonClick();
    // Stops at whichever outcome comes first, the panel or a started game. Running out of time is
    // not reported here, so callers check which one they got.
    RunUntil([this] { return screen->IsShowing() || gm->Mode == MODE_PLAYGAME; }, 10);
  }
  static void Press(const std::string& name) {
    eng::GameObject* object = eng::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<eng::Button>()->Press();
  }
  void Type(const std::string& text) { screen->unlockPuzzleKeyInput->text(text); }
  // The first parameter of the latest such event, which must be a 64-bit integer. -1 means none
  // was sent, which keeps that apart from the 0 and 1 the tests expect.
  std::int64_t LastValue(const std::string& event) const {
    const auto events = analytics_->Events(event);
    return events.empty() ? -1 : std::get<std::int64_t>(events.back().params.at(0).second);
  }
  std::string LastUrl() const {
    const auto& urls = backend_->openedUrls();
    return urls.empty() || urls.back().empty() ? std::string() : urls.back().back();
  }
  // Read from the configuration, so the tests follow whatever key is deployed instead of repeating
  // it.
  static std::string DeployedKey() { return plat::GetDeploymentConfig().Get(plat::DeploymentConfig::kPuzzleUnlockKey); }
  UnlockPuzzleScreen* screen = nullptr;
};

TEST_F(UnlockPuzzle, LockedStartShowsThePanelAndAFollowedLinkBringsThePasswordBoxNextTime) {
  remote_->SetRemoteValue("PuzzleModeEnabled", true);
  remote_->SetRemoteValue("UnlockPuzzlFBURL", "https://social.test/post");
  AskForPuzzle();
  ASSERT_TRUE(screen->IsShowing());
  EXPECT_TRUE(InMenu()) << "no game starts while Puzzle is locked";
  EXPECT_FALSE(Shown(screen->unlockPuzzlePasswordContainer)) << "the first showing has no password box";
  EXPECT_EQ(screen->TitleText->text(), GlompSpace::RemoteConfigSettings::instance().UnlockPuzzleTitleText());
  // The impression carries 1 here, with Puzzle enabled remotely but locked, and 0 in the test
  // where it is switched off.
  EXPECT_EQ(LastValue(A::EVT_UNLOCK_PUZZLE_SCREEN_IMPRESSION), 1);

  backend_->SetOpenUrlResult(false);  // an opener that fails changes nothing
  Press("UnlockPuzzleFacebookButton");
  EXPECT_FALSE(screen->IsShowing());
  EXPECT_EQ(LastUrl(), "https://social.test/post");
  // Pressing the button is what counts: the flag is set although the opener reported failure, and
  // it brings the password box on the next showing.
  EXPECT_TRUE(PlayerData::PuzzleSocialButtonPressed());
  EXPECT_EQ(LastValue(A::EVT_UNLOCK_PUZZLE_SCREEN_FB_CLICK), 1);

  AskForPuzzle();
  ASSERT_TRUE(screen->IsShowing());
  EXPECT_TRUE(Shown(screen->unlockPuzzlePasswordContainer));
  Press("UnlockPuzzleCloseButton");
  EXPECT_FALSE(screen->IsShowing());
  EXPECT_EQ(Count(A::EVT_UNLOCK_PUZZLE_SCREEN_DISMISSED), 1);
  EXPECT_TRUE(InMenu());
}

TEST_F(UnlockPuzzle, SwitchedOffRemotelyShowsTheGeneralPagesAndTheBoxOnceALinkWasFollowed) {
  // Stands for a link followed earlier, so the box is expected on the very first showing of this
  // test.
  PlayerData::PuzzleSocialButtonPressed(true);
  remote_->SetRemoteValue("TwitterUrl", "https://social.test/profile");
  AskForPuzzle();
  ASSERT_TRUE(screen->IsShowing());
  EXPECT_EQ(Count(A::EVT_LEVEL_BLOCK_PLAY_COMING_SOON), 1);
  EXPECT_EQ(screen->TitleText->text(), GlompSpace::RemoteConfigSettings::instance().PuzzleNotAvailableTitleTxt());
  EXPECT_TRUE(Shown(screen->unlockPuzzlePasswordContainer));
  EXPECT_EQ(LastValue(A::EVT_UNLOCK_PUZZLE_SCREEN_IMPRESSION), 0);
  Press("UnlockPuzzleTwitterButton");
  EXPECT_EQ(LastUrl(), "https://social.test/profile");
  EXPECT_EQ(LastValue(A::EVT_UNLOCK_PUZZLE_SCREEN_TWITTER_CLICK), 0);

  // A right password still unlocks, and Puzzle games then start without the panel.
  AskForPuzzle();
  Type(DeployedKey());
  Press("UnlockPuzzleKeyButton");
  EXPECT_TRUE(PlayerData::PuzzleModeSocialUnlocked());
  EXPECT_EQ(LastValue(A::EVT_UNLOCK_PUZZLE_KEY_CLICK), 1);
  // The unlock outweighs the remote switch, which is still off: this request ends in play instead
  // of the panel.
  AskForPuzzle();
  EXPECT_FALSE(screen->IsShowing());
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
}

TEST_F(UnlockPuzzle, PasswordIsTheDeployedKeyInAnyCaseWithBlanksCountingAndAnEmptyKeyNeverMatches) {
  // With no deployed key the rows for another case and an extra blank would no longer test what
  // they name.
  ASSERT_FALSE(DeployedKey().empty());
  std::string upper = DeployedKey();
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    const char* what;
    bool emptyRemoteKey;
    std::string typed;
    bool unlocks;
  };
  const Case cases[] = {
      {"another case", false, upper, true},
      {"wrong", false, "open sesame", false},
      {"extra blank", false, " " + DeployedKey(), false},
      {"nothing typed", false, "", false},
      {"empty remote key, built-in typed", true, DeployedKey(), false},
      {"empty remote key, nothing typed", true, "", false},
  };
  // Taken by reference because Fresh compares addresses to recognise the first row; a copy would
  // never match.
  for (const Case& c : cases) {
    // The first row unlocks Puzzle, and the later ones need it locked again or no panel would
    // appear. Fresh also replaces remote_, so the remote values are set after it.
    Fresh(c, &cases[0]);
    remote_->SetRemoteValue("PuzzleModeEnabled", true);
    if (c.emptyRemoteKey) remote_->SetRemoteValue("PuzzleUnlockKey", "");
    PlayerData::PuzzleSocialButtonPressed(true);
    AskForPuzzle();
    ASSERT_TRUE(screen->IsShowing()) << c.what;
    Type(c.typed);
    Press("UnlockPuzzleKeyButton");
    EXPECT_FALSE(screen->IsShowing()) << c.what;
    EXPECT_EQ(PlayerData::PuzzleModeSocialUnlocked(), c.unlocks) << c.what;
    // The click is reported for wrong passwords too, with 0 in place of 1.
    EXPECT_EQ(LastValue(A::EVT_UNLOCK_PUZZLE_KEY_CLICK), c.unlocks ? 1 : 0) << c.what;
    // Exactly one of the two messages follows the press: the information box after a wrong
    // password, the congratulations after a right one.
    EXPECT_EQ(Shown(gm->InfoContainerTextMesh), !c.unlocks) << c.what;
    EXPECT_EQ(Shown(gm->DifficultyUnlockedCongratsMessage), c.unlocks) << c.what;
    if (!c.unlocks) {
      EXPECT_EQ(gm->InfoLabelTextMesh->text(), "<b>Incorrect Password.\n Please try again.</b>") << c.what;
      EXPECT_EQ(screen->unlockPuzzleKeyInput->text(), c.typed) << "the input keeps its text";
    }
  }
}

TEST_F(UnlockPuzzle, RemovedCongratulationListenerOnlyClosesAndTheSocialLinkOpens) {
  int runs = 0;
  gm->AddListenersToIDifficultyCongratsMessageButton([&] { ++runs; });
  // Removal is tried both before the message is shown and while it is up. Neither listener may run
  // on the press, yet the button must still close the message.
  gm->RemoveListenersFromDifficultyCongratsMessageButton();
  gm->ShowDifficultyUnlockedCongrats(DIFF_PUZZLE, 0);
  gm->AddListenersToIDifficultyCongratsMessageButton([&] { ++runs; });
  gm->RemoveListenersFromDifficultyCongratsMessageButton();
  gm->DifficultyUnlockedCongratsMessageButton->Press();
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(Shown(gm->DifficultyUnlockedCongratsMessage));

  // Set just before the call, so the handler has to pick up the current remote value when the link
  // is clicked.
  remote_->SetRemoteValue("UnlockPuzzlFBURL", "https://social.test/key");
  gm->HandleonPuzzleSocialUnlockLinkClick();
  EXPECT_EQ(LastUrl(), "https://social.test/key");
}

}  // namespace
