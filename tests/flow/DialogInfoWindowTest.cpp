/*
 * Opens the controller's plain and rich-text info windows, presses their buttons and checks what
 * is visible and which actions ran. Actions append to ran, which shows both their order and
 * whether a replaced listener still fires. Successive shows reuse the same buttons, so every test
 * depends on the last show deciding what a press does. The two windows have their own buttons but
 * share one backdrop.
 */
#include <gtest/gtest.h>

#include "tests/flow/StartupTestSupport.h"

namespace {

class DialogInfoWindow : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Build();
  }
  bool PlainOpen() const { return gm->PlainInfoWindowOpen(); }
  bool Dimmed() const { return Shown(gm->IphoneXBackground->gameObject()); }
  std::vector<std::string> ran;
};

TEST_F(DialogInfoWindow, OkWithoutActionOnlyCloses) {
  // An empty action is allowed: the press then has nothing to run and just closes the window.
  gm->ShowInfoWindow("Hello", GameManager::InfoAction{}, "OK");
  EXPECT_TRUE(PlainOpen());
  EXPECT_EQ(gm->InfoLabel->text(), "Hello");
  EXPECT_EQ(gm->InfoYesButtonText->text(), "OK");
  EXPECT_FALSE(Shown(gm->InfoNoButton->gameObject()));
  EXPECT_TRUE(Dimmed());
  EXPECT_EQ(gm->IphoneXBackground->color.a, 0.8f);
  gm->InfoOKButton->Press();
  EXPECT_FALSE(PlainOpen());
  EXPECT_FALSE(Dimmed());
}

TEST_F(DialogInfoWindow, EachShowReplacesTheListenersOfItsButtons) {
  gm->ShowInfoWindowWithYesNoButtons(
      "Sure?", [this] { ran.push_back("yes1"); }, [this] { ran.push_back("no1"); }, "No", "Yes");
  EXPECT_TRUE(Shown(gm->InfoNoButton->gameObject()));
  EXPECT_EQ(gm->InfoNoButtonText->text(), "No");
  // A one-button window on the same window hides No; OK runs only the new action.
  gm->ShowInfoWindow("Done", [this] { ran.push_back("ok2"); }, "OK");
  EXPECT_FALSE(Shown(gm->InfoNoButton->gameObject()));
  // OK and Yes are one button with a changing label, so a listener left over from the question
  // would add "yes1" here.
  gm->InfoOKButton->Press();
  EXPECT_EQ(ran, (std::vector<std::string>{"ok2"}));

  // A question over a one-button window replaces both listeners.
  ran.clear();
  gm->ShowInfoWindow("First", [this] { ran.push_back("ok3"); }, "OK");
  gm->ShowInfoWindowWithYesNoButtons(
      "Second?", [this] { ran.push_back("yes4"); }, [this] { ran.push_back("no4"); }, "No", "Yes");
  gm->InfoNoButton->Press();
  EXPECT_EQ(ran, (std::vector<std::string>{"no4"}));
  EXPECT_FALSE(PlainOpen());
}

// The window closes after its action returns, not before. A plain window opened from inside the
// action is therefore closed again at once, although its text "Two" stays in the label.
TEST_F(DialogInfoWindow, TheWindowClosesAfterItsActionEvenWhenTheActionReopensIt) {
  gm->ShowInfoWindow("One", [this] {
    ran.push_back(PlainOpen() ? "open during action" : "closed during action");
    gm->ShowInfoWindow("Two", GameManager::InfoAction{}, "OK");
  }, "OK");
  gm->InfoOKButton->Press();
  EXPECT_EQ(ran, (std::vector<std::string>{"open during action"}));
  EXPECT_FALSE(PlainOpen());
  EXPECT_EQ(gm->InfoLabel->text(), "Two");
}

TEST_F(DialogInfoWindow, BothWindowsAreIndependentAndEitherClosingRestoresTheBackdrop) {
  gm->ShowInfoWindow("Plain", [this] { ran.push_back("plain"); }, "OK");
  gm->ShowInfoWindowWithYesNoButtonsTextMesh(
      "<b>Rich</b>", [this] { ran.push_back("rich yes"); }, GameManager::InfoAction{}, "No", "Yes");
  EXPECT_TRUE(gm->RichInfoWindowOpen());
  EXPECT_TRUE(gm->InfoLabelTextMesh->supportRichText);
  // No has an empty action here, so this press must leave ran untouched; the final check would
  // show "rich yes" if the wrong listener fired.
  gm->InfoNoButtonTextMesh->Press();
  EXPECT_FALSE(gm->RichInfoWindowOpen());
  EXPECT_TRUE(PlainOpen());
  EXPECT_FALSE(Dimmed()) << "closing one window restores the backdrop even with the other open";
  gm->InfoOKButton->Press();
  EXPECT_EQ(ran, (std::vector<std::string>{"plain"}));
}

}  // namespace
