// The board share (the start board in emoji, the game text and the select_game link, handed to
// the clipboard and the log) and the social login with its buttons and data-use options.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/LoadLevs.h"
#include "foundation/GlompUtilities.h"
#include "online/BoardShare.h"
#include "online/FacebookManager.h"
#include "online/UrlCryptography.h"
#include "platform/engine/Time.h"
#include "platform/services/ShareService.h"
#include "platform/services/SocialLoginService.h"
#include "tests/flow/FlowTestSupport.h"

namespace {

const std::string W = "\u3000";  // the ideographic space
// Appends whole strings because W takes three bytes in UTF-8, while the repeating constructor of
// std::string takes a single char.
std::string Ws(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += W;
  return s;
}

// Grids are indexed by column and then row, so the loop fills one column at a time.
GameBoard::Grid<GlompType> EmptyBoard() {
  GameBoard::Grid<GlompType> g;
  for (auto& column : g) column.fill(GLOMP_EMPTY);
  return g;
}

// Two rows of four glomps in columns 0 to 3.
GameBoard::Grid<GlompType> FourColumns() {
  auto g = EmptyBoard();
  const GlompType row0[] = {GLOMP_TOBB, GLOMP_VUG, GLOMP_ORLANTHE, GLOMP_TUMO};
  // Row 1 is drawn below row 0 and starts with two plain spaces, which shifts it sideways against
  // the row above.
  const GlompType row1[] = {GLOMP_SKULL, GLOMP_STONE, GLOMP_WILDCARD, GLOMP_ROWBUILDER};
  for (int c = 0; c < 4; ++c) {
    g[c][0] = row0[c];
    g[c][1] = row1[c];
  }
  return g;
}

TEST(BoardPicture, DrawsRowsTheGunAndTheTwoGlomps) {
  struct Case {
    const char* what;
    GameBoard::Grid<GlompType> board;
    GlompType gun, elevator;
    std::string expected;
  };
  // Empty cells before a glomp enter the width again at the next glomp. Column 2 gives 2 + 1 = 3
  // and column 3 adds another 3, making 6 although the row spans four cells.
  auto leadingGaps = EmptyBoard();
  leadingGaps[2][0] = GLOMP_GLINT;  // two empty cells, then a glomp: width 3
  leadingGaps[3][0] = GLOMP_PRONG;  // the gaps count again: width 6
  auto strange = EmptyBoard();
  strange[0][0] = GLOMP_EXPLO;  // a kind without an emoji draws as a gap
  strange[1][0] = GLOMP_WENDREL;
  // The space before the gun is half the counted width, and the space between gun and elevator is
  // one less, but not below 0. Width 4 gives 2 and 1, width 6 gives 3 and 2, and an empty board
  // gives 0 and 0. An empty glomp itself draws as W, so the W that ends the last two pictures is
  // the elevator's glomp and not spacing.
  const Case cases[] = {
      {"four columns", FourColumns(), GLOMP_TOBB, GLOMP_VUG,
       "🟦🟥🟩🔷\n  💀💣🤡🌟\n\n" + Ws(2) + "🔺\n" + Ws(2) + "🟦" + Ws(1) + "🟥\n"},
      {"leading gaps", leadingGaps, GLOMP_STONE, GLOMP_SKULL,
       Ws(2) + "🟧🟪\n\n" + Ws(3) + "🔺\n" + Ws(3) + "💣" + Ws(2) + "💀\n"},
      {"kind without emoji; gun of another kind", strange, GLOMP_EXPLO, GLOMP_EMPTY,
       W + "⬜\n\n" + W + "🔺\n" + W + "🤡" + W + "\n"},
      {"before any game", EmptyBoard(), GLOMP_EMPTY, GLOMP_EMPTY, "\n\n🔺\n" + W + W + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BoardShare::BoardPicture(c.board, c.gun, c.elevator), c.expected);
  }
}

// Fixture that records what is shared and presents a Hard game, number 12345, on the four-column
// board. The share service and the short-link hook are global, so TearDown resets both before the
// next test.
class Share : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    share_ = std::make_shared<plat::LocalShare>();
    // SetShare returns the service it replaces, which is kept so that TearDown can put it back.
    previousShare_ = plat::SetShare(share_);
    StartRecordingController();
    gm_->StartMapValue = FourColumns();
    gm_->startCurrentGlompType = GLOMP_TOBB;
    gm_->startVatorGlompType = GLOMP_VUG;
    gm_->GameNumber = 12345;
    gm_->LastDifficulty = DIFF_HARD;
    gm_->Score = 4200;
    gm_->GlompsUsed = 37;
  }
  void TearDown() override {
    // A test's hook may refer to that test's local variables, which no longer exist at this point,
    // so it is dropped before the rest of the teardown runs.
    BoardShare::requestShortLink = nullptr;
    plat::SetShare(previousShare_);
    FlowTest::TearDown();
  }
  std::string Shared() {
    gm_->OnLeaderboardShareClick();
    // An empty result means that the click shared nothing. Otherwise the newest entry is read, so
    // one test can share several times.
    if (share_->shared.empty()) return "";
    EXPECT_EQ(share_->shared.back().subject, "Glomp!");
    return share_->shared.back().text;
  }
  // The link is the message's last line.
  std::string Link() {
    std::string text = Shared();
    // Removes the closing newline first, or rfind would stop at it and the link would come out
    // empty.
    text.pop_back();
    return text.substr(text.rfind('\n') + 1);
  }
  std::shared_ptr<plat::LocalShare> share_;
  std::shared_ptr<plat::ShareService> previousShare_;
};

TEST_F(Share, TheMessageGoesToTheClipboardWithTheBoardAndALinkToTheSameGame) {
  std::string asked;
  // The hook answers within the call, so the message already holds the short link when Shared
  // returns.
  BoardShare::requestShortLink = [&](const std::string& longLink, BoardShare::ShortLinkDone done) {
    asked = longLink;
    done("https://go.glomp.example/Xy7q");
  };
  const std::string text = Shared();
  EXPECT_EQ(text, "Hard #12345\nScore:4200\nGlomps Used:37\n" +
                      BoardShare::BoardPicture(FourColumns(), GLOMP_TOBB, GLOMP_VUG) +
                      "\nI just played Glomp! It's time for you to catch up!\nhttps://go.glomp.example/Xy7q\n");
  EXPECT_EQ(backend_->clipboard(), text);
  // The short link stands for a dynamic link whose deep link starts this game.
  const auto params = GlompUtilities::GetParams(asked);
  ASSERT_EQ(params.count("link"), 1u);
  // The deep link has a question mark and ampersands of its own, yet it must come back whole as
  // one parameter.
  EXPECT_EQ(params.at("link"), GlompSpace::RemoteConfigSettings::instance().DynamicLinkPrefix() +
                                   "?url_type=select_game&game_number=12345&diff=3");
}

TEST_F(Share, TheLinkFollowsTheRemoteSwitchesAndFallsBackWhenNoDynamicLinkIsMade) {
  const std::string fallback = "https://glomp.example/play?game_number=12345&diff=3&url_type=select_game";
  struct Case {
    const char* what;
    bool longOn, shortOn;
    int shortService;  // 0 none configured, 1 answers, 2 fails
    // Compared as a prefix by rfind at position 0, because a long link continues after it with the
    // deep link.
    std::string expectedStart;
  };
  // The long link wins when its switch is on, even with the short one on too. A short-link service
  // that fails leads to the plain fallback, but having no service leads to the long link. With
  // both switches off, a working service makes no difference.
  const Case cases[] = {
      {"both off", false, false, 1, fallback},
      {"short link failed", false, true, 2, fallback},
      {"no short-link service", false, true, 0, "https://go.glomp.example/?link="},
      {"long link", true, true, 1, "https://go.glomp.example/?link="},
      {"short link", false, true, 1, "https://go.glomp.example/short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    remote_->SetRemoteValue("ShareLongUrlEnabled", c.longOn);
    remote_->SetRemoteValue("ShareShortUrlEnabled", c.shortOn);
    BoardShare::requestShortLink = nullptr;
    // A null hook means that no service is configured, which gives another result than a service
    // answering with nullopt.
    if (c.shortService != 0) {
      const bool ok = c.shortService == 1;
      BoardShare::requestShortLink = [ok](const std::string&, BoardShare::ShortLinkDone done) {
        done(ok ? std::optional<std::string>("https://go.glomp.example/short") : std::nullopt);
      };
    }
    const std::string link = Link();
    EXPECT_EQ(link.rfind(c.expectedStart, 0), 0u) << link;
  }
}

TEST_F(Share, AnEncipheredLinkCarriesTheQueryInItsEscapedVValue) {
  remote_->SetRemoteValue("EncryptShareUrlEnabled", true);
  remote_->SetRemoteValue("ShareLongUrlEnabled", true);
  const std::string link = Link();
  // Two layers are opened here. The outer query yields the deep link, whose own query carries v in
  // place of readable parameters. The value must be unescaped before it is decrypted, as the
  // cipher text was escaped to fit into a query.
  const auto outer = GlompUtilities::GetParams(link);
  const std::string deep = outer.at("link");
  const auto inner = GlompUtilities::GetParams(deep);
  ASSERT_EQ(inner.count("v"), 1u);
  EXPECT_EQ(GlompSpace::UrlCryptography::OpenSSLDecrypt(GlompUtilities::UnescapeQueryPart(inner.at("v")),
                                                        GlompSpace::RemoteConfigSettings::instance().EncryptionKey()),
            "url_type=select_game&game_number=12345&diff=3");
}

TEST_F(Share, PuzzleAndJourneyShareTheirLevelAndTheShareAddress) {
  struct Case {
    Difficulty difficulty;
    int level;
    const char* firstLine;
  };
  // Levels count from 0, so puzzle level 6 is shown as #7. Journey levels show a difficulty name
  // instead of a number: 0 gives Child, 3 gives Hard, and 5 gives Evil with the suffix #2!.
  const Case cases[] = {{DIFF_PUZZLE, 6, "Puzzle #7"},
                        {DIFF_JOURNEY, 0, "Journey #Child"},
                        {DIFF_JOURNEY, 3, "Journey #Hard"},
                        {DIFF_JOURNEY, 5, "Journey #Evil #2!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    gm_->LastDifficulty = c.difficulty;
    LoadLevs::Instance().CurrLevel = c.level;
    const std::string text = Shared();
    EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine);
    // The text ends in a newline at size - 1. Searching back from size - 2 skips it and finds the
    // break before the last line.
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1),
              GlompSpace::RemoteConfigSettings::instance().ShareUrl() + "\n");
  }
}

// Fixture with a scripted SDK whose init and login callbacks wait until the test fires them, so
// the state between a request and its answer can be checked.
class SocialLogin : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    sdk_ = std::make_shared<plat::ScriptedSocialLogin>();
    previous_ = plat::SetSocialLogin(sdk_);
  }
  void TearDown() override {
    plat::SetSocialLogin(previous_);
    FlowTest::TearDown();
  }
  // A manager with one login and one logout button.
  GlompSpace::FacebookManager* Make() {
    auto* object = eng::GameObject::Create("FacebookManager");
    // The object is inactive while the component is added, so the button lists are filled before
    // activation lets the manager start.
    object->SetActive(false);
    auto* manager = object->AddComponent<GlompSpace::FacebookManager>();
    login_ = eng::GameObject::CreateUI("Login", nullptr)->AddComponent<eng::Button>();
    logout_ = eng::GameObject::CreateUI("Logout", nullptr)->AddComponent<eng::Button>();
    // The null entry checks that the manager passes over an empty slot in its button list.
    manager->LoginButtons = {login_, nullptr};
    manager->LogoutButtons = {logout_};
    object->SetActive(true);
    backend_->Step(1);
    return manager;
  }
  // The three conditions matter separately: during a login the button is still active but not
  // interactable, so it does not count as shown.
  bool Shown(eng::Button* b) const { return b->gameObject()->activeSelf() && b->interactable && b->enabled(); }
  std::shared_ptr<plat::ScriptedSocialLogin> sdk_;
  std::shared_ptr<plat::SocialLoginService> previous_;
  eng::Button* login_ = nullptr;
  eng::Button* logout_ = nullptr;
};

TEST_F(SocialLogin, StartsAfterThePrivacyPolicyWithLimitedDataUseAndRunsLoginAndLogout) {
  PlayerData::AcceptedPrivacyPolicy(false);
  GlompSpace::FacebookManager* manager = Make();
  EXPECT_EQ(sdk_->initCalls, 0);
  EXPECT_FALSE(Shown(login_));

  // Accepted later: the resume step starts the SDK.
  PlayerData::AcceptedPrivacyPolicy(true);
  manager->OnApplicationPause(false);
  ASSERT_EQ(sdk_->initCalls, 1);
  // The flag is set before the callback fires, so the manager finds the SDK ready when it is told
  // that init has ended.
  sdk_->ready = true;
  sdk_->pendingInit();
  EXPECT_EQ(sdk_->record.appLaunches, 1);
  ASSERT_EQ(sdk_->record.dataProcessingOptions.size(), 2u);
  for (const auto& o : sdk_->record.dataProcessingOptions) {
    EXPECT_EQ(o.options, std::vector<std::string>{"LDU"});
    EXPECT_EQ(o.country, 0);
    EXPECT_EQ(o.state, 0);
  }
  // The same limited data use options are set twice, first without and then with the ad network
  // flag.
  EXPECT_FALSE(sdk_->record.dataProcessingOptions[0].adNetwork);
  EXPECT_TRUE(sdk_->record.dataProcessingOptions[1].adNetwork);
  EXPECT_TRUE(Shown(login_));
  EXPECT_FALSE(Shown(logout_));

  // A cancelled login brings the login button back; a login swaps the buttons.
  login_->onClick.Invoke();
  EXPECT_FALSE(login_->interactable);
  EXPECT_TRUE(login_->gameObject()->activeSelf());
  ASSERT_EQ(sdk_->record.loginPermissions.size(), 1u);
  EXPECT_EQ(sdk_->record.loginPermissions[0], (std::vector<std::string>{"public_profile", "email"}));
  // The SDK still reports no login when this callback fires, which is how a cancelled attempt
  // looks to the manager.
  sdk_->pendingLogin();
  EXPECT_TRUE(Shown(login_));
  login_->onClick.Invoke();
  sdk_->loggedIn = true;
  sdk_->pendingLogin();
  EXPECT_FALSE(Shown(login_));
  EXPECT_TRUE(Shown(logout_));
  // Logging out waits for no callback, so the buttons have already swapped when the click returns.
  logout_->onClick.Invoke();
  EXPECT_EQ(sdk_->record.logouts, 1);
  EXPECT_TRUE(Shown(login_));
  EXPECT_FALSE(Shown(logout_));
  const auto names = EventNames();
  // The count is 2 although one login succeeded, because the event marks the end of an attempt and
  // the cancelled one reports it too.
  EXPECT_EQ(std::count(names.begin(), names.end(), AnalyticsComponent::EVT_FB_LOGIN_COMPLETE), 2);

  // A resume with the SDK up only reports the launch; the SDK's own screens stop the game's time.
  manager->OnApplicationPause(false);
  EXPECT_EQ(sdk_->record.appLaunches, 2);
  // The argument says whether the game is visible: false sets the time scale to 0, and true brings
  // it back to 1.
  sdk_->hide(false);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  sdk_->hide(true);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(SocialLogin, TheStandInAsksThePlayerInAnOverlay) {
  // Replaces the scripted service for this test. TearDown still restores the right one, because
  // previous_ was saved before either was installed.
  auto local = std::make_shared<plat::LocalSocialLogin>();
  plat::SetSocialLogin(local);
  bool done = false;
  local->LogInWithReadPermissions({"public_profile"}, [&] { done = true; });
  ASSERT_NE(eng::GameObject::Find("SocialLoginSheet"), nullptr);
  eng::GameObject* button = eng::GameObject::Find("LogInButton");
  ASSERT_NE(button, nullptr);
  button->GetComponent<eng::Button>()->Press();
  // Gives the overlay frames in which to close, since the last check expects its sheet to be gone.
  backend_->Step(2);
  EXPECT_TRUE(done);
  EXPECT_TRUE(local->IsLoggedIn());
  EXPECT_EQ(eng::GameObject::Find("SocialLoginSheet"), nullptr);
}

}  // namespace
