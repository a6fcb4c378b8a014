// The link protocol in the running game: every url_type, the player and promo checks, the
// windows a refusal or a grant shows, the migration with its score tables, and links that
// arrive while the game runs (opened app links, the link inbox, push messages).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "flow/GameScene.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/GlompUtilities.h"
#include "online/DynamicLinkManager.h"
#include "online/FireBaseRealTimeDatabaseManager.h"
#include "online/GameLinks.h"
#include "online/LinkGrants.h"
#include "online/UrlCryptography.h"
#include "platform/core/Clock.h"
#include "platform/engine/SceneManager.h"
#include "tests/flow/FlowTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Params = GameManager::LinkParams;

// A snapshot of the goods, taken before and after a link so that tests compare differences. Now()
// fills the fields by position, so its values must stay in the order of the declaration.
struct Balances {
  std::int32_t gold, tokens, mulligan, stone, rowBuilder, wildcard;
  static Balances Now() {
    return {PlayerData::CoinBalance(),  PlayerData::GamesLeftToPlayBeforeBlock(), PlayerData::Mulligan(),
            PlayerData::StoneBalance(), PlayerData::RowBuilderBalance(),          PlayerData::WildcardBalance()};
  }
};

// Runs the real game scene up to the menu and then feeds links to its controller. Frames pass only
// when the backend is stepped, so a test decides when the game moves on.
class Links : public FlowTest {
 protected:
  // Whatever the game reads at start-up, such as the data folder, the clock, the hooks and the
  // player's ids, must be set before the scene loads.
  void SetUp() override {
    FlowTest::SetUp();
    // A writable array and not a literal, because mkdtemp replaces the X characters in place.
    char dir[] = "/tmp/glomp-links-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    dataDir_ = dir;
    ::setenv("GLOMP_DATA_DIR", dir, 1);
    // Dates in the links are judged against this day, 15 March 2026: 20260314 has expired, while
    // 20260320 and 20991231 are still ahead.
    clock_ = std::make_shared<plat::FakeClock>(plat::CivilToTicks({2026, 3, 15, 10, 30}));
    previousClock_ = plat::SetClock(clock_);
    GameLinks::InstallHooks();
    PlayerData::AcceptedPrivacyPolicy(true);
    // Both ids are set because a link may name the player by either one; the case table uses each
    // of them.
    PlayerData::userId("player-1");
    PlayerData::FirebaseAuthUserId("auth-9");
    // Runs with the hooks installed but no controller yet, which lets a derived fixture deliver a
    // link too early for anyone to handle.
    BeforeTheGameStarts();
    GameScene::Register();
    ASSERT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));
    // The controller exists before it is ready, so it is taken only once its mode is
    // MODE_BETWEENGAMES. If that does not happen within 2000 frames, gm_ stays null and the
    // assertion below stops the test.
    for (int frame = 0; frame < 2000 && gm_ == nullptr; ++frame) {
      backend_->Step(1);
      GameManager* gm = eng::GameObject::FindObjectOfType<GameManager>();
      if (gm != nullptr && gm->Mode == MODE_BETWEENGAMES) gm_ = gm;
    }
    ASSERT_NE(gm_, nullptr);
    // Read before the windows are closed, as this is the one moment when a link handled during
    // start-up can still be seen.
    windowAtMenu_ = Window();
    CloseWindows();
  }
  // The handlers are static and outlive the scene, so they are detached before the base takes the
  // game down; otherwise a late link could reach a controller that is gone.
  void TearDown() override {
    GameManager::hooks.DetachDynamicLinkHandler ? GameManager::hooks.DetachDynamicLinkHandler() : void();
    DynamicLinkManager::instance().SetHandler(nullptr);
    GameManager::shellHooks.HandleDeepLink = nullptr;
    // Clears a stub set by one test, which would otherwise decide what the next test's links
    // decipher to.
    GameLinks::Decipher = nullptr;
    FlowTest::TearDown();
    // Restored after the base teardown, so the game runs on the fake clock until it has ended.
    plat::SetClock(previousClock_);
    ::unsetenv("GLOMP_DATA_DIR");
    // With an error code, remove_all reports a failure instead of throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }

  virtual void BeforeTheGameStarts() {}
  // Hides the windows without clearing their text, so Window() has to ask whether the window is
  // active and not just read the label.
  void CloseWindows() {
    gm_->InfoContainerTextMesh->SetActive(false);
    gm_->InfoContainer->SetActive(false);
  }
  // The text of the rich-text window when it shows, else "".
  std::string Window() const {
    return gm_->InfoContainerTextMesh->activeSelf() ? gm_->InfoLabelTextMesh->text() : "";
  }
  static Params Query(const std::string& text) { return GlompUtilities::KeyValueStringToDict(text); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) backend_->Step(1);
  }

  GameManager* gm_ = nullptr;
  std::string windowAtMenu_;  // what the rich-text window showed on arrival in the menu
  std::string dataDir_;
  std::shared_ptr<plat::FakeClock> clock_;
  std::shared_ptr<plat::Clock> previousClock_;
};

// All rows run in one game, so balances and spent promo codes carry over from row to row. That is
// why differences are compared and why each row that offers a promo code has its own letter.
TEST_F(Links, EachUrlTypeWithItsChecks) {
  // The result is independent of the grant: the load_game row gains its 5 gold but returns false,
  // because wildcard=x does not parse. The four amounts are changes, not balances.
  struct Case {
    const char* query;
    bool checks;  // both the promo and the player check
    bool result;
    int gold, tokens, mulligan, wildcard;
    const char* window;  // a piece of the window's text, or "" for none
  };
  // The checks decide which refusal shows: a wrong or empty userID gives the "invalid" text, while
  // a past date, or a link with neither promo code nor date, gives the "expired" text. With the
  // checks off, a bare coins=10 is granted.
  const Case cases[] = {
      {"gold=5", true, false, 0, 0, 0, 0, ""},
      {"url_type=nonsense", true, false, 0, 0, 0, 0, "Sorry this bonus has expired"},
      // select_game asks first and ignores both checks, in any letter case.
      {"url_type= SELECT_GAME &game_number=7&diff=1&userID=other", true, false, 0, 0, 0, 0,
       "Are you ready to start a game?"},
      {"URL_TYPE=select_game", true, false, 0, 0, 0, 0, ""},
      {"url_type=bonuspack&userID=player-1&promocode=A&expirationDate=20991231&gold=5&token=2&mulligan=3", true,
       true, 5, 2, 3, 0, ""},
      // The backend's own id passes too; coins that do not parse leave the gold of "gold".
      {"url_type=bonuspack&userID=auth-9&promocode=B&expirationDate=20991231&coins=abc&gold=5", true, true, 5, 0, 0,
       0, ""},
      {"url_type=load_game&userID=player-1&promocode=C&expirationDate=20991231&gold=5&wildcard=x", true, false, 5, 0,
       0, 0, ""},
      {"url_type=bonuspack&coins=10&showMessage=1", false, true, 10, 0, 0, 0, "Your bonus has been added"},
      // Zero or below grants nothing; a value of the largest amount stops at the largest balance.
      {"url_type=bonuspack&gold=-5&mulligan=0&wildcard=-2147483648", false, true, 0, 0, 0, 0, ""},
      {"url_type=bonuspack&userID=&gold=5&promocode=D&expirationDate=20991231", true, false, 0, 0, 0, 0,
       "Sorry this bonus is invalid"},
      {"url_type=bonuspack&userID=someone&gold=5&promocode=E&expirationDate=20991231", true, false, 0, 0, 0, 0,
       "Sorry this bonus is invalid"},
      {"url_type=bonuspack&userID=player-1&gold=5&promocode=F&expirationDate=20260314", true, false, 0, 0, 0, 0,
       "Sorry this bonus has expired"},
      {"url_type=bonuspack&userID=player-1&gold=5", true, false, 0, 0, 0, 0, "Sorry this bonus has expired"},
      {"url_type=grantiap&iap=Unknown_pack&showMessage=1&messageTitleKey=Hi&messageTitleKey1=%20there", false, false,
       0, 0, 0, 0, "<b>Hi there</b>"},
      {"url_type=remoteglompset&urlBase=http%3A%2F%2F127.0.0.1&glompsetName=a&fileExtension=&"
       "glompsetExpirationDate=20991231",
       false, false, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    // Otherwise a window left by the previous row could be taken for this row's.
    CloseWindows();
    const Balances before = Balances::Now();
    // The last argument says that a player is watching, so refusals may put up a window.
    EXPECT_EQ(gm_->HandleDeepLink(Query(c.query), c.checks, c.checks, true), c.result);
    const Balances after = Balances::Now();
    EXPECT_EQ(after.gold - before.gold, c.gold);
    EXPECT_EQ(after.tokens - before.tokens, c.tokens);
    EXPECT_EQ(after.mulligan - before.mulligan, c.mulligan);
    EXPECT_EQ(after.wildcard - before.wildcard, c.wildcard);
    // Needs its own branch: searching for an empty string succeeds at position 0, so a row that
    // expects no window would pass whatever was shown.
    if (*c.window == '\0')
      EXPECT_EQ(Window(), "");
    else
      EXPECT_NE(Window().find(c.window), std::string::npos) << Window();
  }
}

TEST_F(Links, SourcesWithoutAWatchingPlayerRefuseSilently) {
  // A foreign player and an unknown type both put up windows in the case table. With the last
  // argument left at its default, they are refused without one.
  EXPECT_FALSE(gm_->HandleDeepLink(Query("url_type=bonuspack&userID=x&gold=5&promocode=Q&expirationDate=20991231")));
  EXPECT_FALSE(gm_->HandleDeepLink(Query("url_type=other")));
  EXPECT_EQ(Window(), "");
  // The database grants reach the same handler with their own flags.
  ASSERT_TRUE(FireBaseRealTimeDatabaseManager::HandleDeepLink);
  const std::int32_t gold = PlayerData::CoinBalance();
  // With both checks off, a link without a userID or promo code is granted, here 4 gold.
  EXPECT_TRUE(FireBaseRealTimeDatabaseManager::HandleDeepLink(Query("url_type=bonuspack&gold=4"), false, false, false));
  EXPECT_EQ(PlayerData::CoinBalance(), gold + 4);
}

TEST_F(Links, BalancesNeverWrap) {
  PlayerData::CoinBalance(std::numeric_limits<std::int32_t>::max() - 1);
  PlayerData::Mulligan(std::numeric_limits<std::int32_t>::max() - 1);
  // In 32 bits, 2147483646 + 2147483647 would wrap to -3; the sum has to stop at the maximum
  // instead.
  EXPECT_TRUE(gm_->HandleDeepLink(Query("url_type=bonuspack&gold=2147483647&mulligan=2147483647"), false, false));
  EXPECT_EQ(PlayerData::CoinBalance(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(PlayerData::Mulligan(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(Links, PromoCodeIsSpentOnceUntilItsDateHasPassed) {
  // Ends at the date's key so that each use can append its own date.
  const std::string link = "url_type=bonuspack&userID=player-1&promocode=SPRING&gold=5&expirationDate=";
  const std::int32_t gold = PlayerData::CoinBalance();
  EXPECT_TRUE(gm_->HandleDeepLink(Query(link + "20260320"), true, true, true));
  CloseWindows();
  EXPECT_FALSE(gm_->HandleDeepLink(Query(link + "20260320"), true, true, true));
  EXPECT_NE(Window().find("Sorry this bonus can only be used once"), std::string::npos) << Window();
  EXPECT_EQ(PlayerData::CoinBalance(), gold + 5);
  // After the recorded day has gone by, the code with a later date counts as new.
  clock_->Advance(6LL * 24 * 3600 * 1000);
  EXPECT_TRUE(gm_->HandleDeepLink(Query(link + "20260401"), true, true, true));
  EXPECT_EQ(PlayerData::CoinBalance(), gold + 10);
}

TEST_F(Links, CongratulationTextIsBoundedAndItsSizesClamped) {
  const std::string big(5000, 'x');
  // The escapes decode to <size=100000> and <size=1%>. The plain size is brought down to 96 and
  // the percentage up to 50%.
  gm_->HandleDeepLink(Query("url_type=bonuspack&showMessage=1&gold=1&messageDescription=%3Csize%3D100000%3EHi" + big +
                            "&messageTitleKey=%3Csize%3D1%25%3ET"),
                      false, false, true);
  const std::string text = Window();
  EXPECT_NE(text.find("<size=96>Hi"), std::string::npos);
  EXPECT_NE(text.find("<size=50%>T"), std::string::npos);
  // The description alone is over 5000 characters, so a text below 2000 shows that it was cut.
  EXPECT_LT(text.size(), 2000u);
  // The goods lines follow the inventory's order, whatever the link's.
  EXPECT_LT(text.find("sprite name=gold"), text.find("sprite name=stone") + 0);

  // Plain sizes are held between 8 and 96, quotes and units are dropped, and a tag that is never
  // closed is removed from its start.
  for (const auto& [in, out] : std::vector<std::pair<std::string, std::string>>{
           {"a<size=12>b", "a<size=12>b"},
           {"<size=-3>b", "<size=8>b"},
           {"<size=\"999px\">", "<size=96>"},
           {"x<size=40", "x"},
           {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}}) {
    // The accented row gets a limit of 3 bytes. Its two letters take two bytes each, so a cut at 3
    // would split the second; it is left out whole and 2 bytes remain.
    EXPECT_EQ(LinkGrants::BoundRichText(in, in.rfind("\xC3", 0) == 0 ? 3 : 512), out) << in;
  }
}

// Each setting stands alone: one that does not parse is skipped without stopping the others,
// though it can still make the whole link return false.
TEST_F(Links, MigrationWritesWhatParsesAndHoldsBalances) {
  // A table travels as a flat list with its width and height, 9 by 10, so it needs 90 entries.
  std::string scores = "{\"w\":9,\"h\":10,\"intArray1D\":[";
  std::string names = "{\"w\":9,\"h\":10,\"stringArray1D\":[";
  for (int i = 0; i < 90; ++i) {
    // Entry 1 is -1, and the rest count up from 1000. Entry 1 belongs to position (1, 0), the row
    // filled in beforehand below.
    scores += (i ? "," : "") + std::string(i == 1 ? "-1" : std::to_string(1000 + i));
    names += (i ? ",\"" : "\"") + std::string(i == 0 ? "A&B=C%" : "n" + std::to_string(i)) + "\"";
  }
  scores += "]}";
  names += "]}";
  // Gives the row recognisable contents, to tell "left alone" from "written".
  PlayerData::HighScoreSet(1, 0, 77);
  PlayerData::ScoreNameSet(1, 0, "kept");
  // Built as a map and not through Query, because the name "A&B=C%" and the JSON hold characters
  // that have a meaning in a query string.
  const Params set = {{"url_type", "migrateuser"},
                      {"ActiveDaysInARow", "x"},
                      {"GamesPlayed", "12"},
                      {"GoldBalance", "-40"},
                      {"TokenBalance", "9"},
                      {"InstallDateID", "20250230"},
                      {"LastActiveDateID", "20250228"},
                      {"ReviveEnabled", "fAlSe"},
                      {"GamesPlayedDiff", "1,2,3,4,5,6,7,8,9"},
                      {"GamesWonDiff", "1,2,x,4,5,6,7,8,9,10"},
                      {"local_highScore2dArray", scores},
                      {"local_scoreName2dArray", names},
                      {"noiaps", "TRUE"}};
  const plat::Ticks install = PlayerData::InstallDate();
  EXPECT_FALSE(gm_->HandleDeepLink(set, false, false));  // the strict ActiveDaysInARow did not parse
  EXPECT_EQ(PlayerData::GamesPlayed(), 12);
  // A balance of -40 is raised to zero, not stored as a debt.
  EXPECT_EQ(PlayerData::CoinBalance(), 0);
  EXPECT_EQ(PlayerData::GamesLeftToPlayBeforeBlock(), 9);
  EXPECT_EQ(PlayerData::InstallDate(), install);  // no 30th of February
  EXPECT_EQ(PlayerData::LastActiveDate(), plat::CivilToTicks({2025, 2, 28}));
  EXPECT_FALSE(PlayerData::ReviveEnabled());
  EXPECT_EQ(PlayerData::GamesPlayedDiffGet(0), 0);  // nine pieces: ignored whole
  // This list has its ten pieces and is read piece by piece: the x at index 2 leaves that count at
  // 0, while the pieces after it still land at their own index.
  EXPECT_EQ(PlayerData::GamesWonDiffGet(1), 2);
  EXPECT_EQ(PlayerData::GamesWonDiffGet(2), 0);
  EXPECT_EQ(PlayerData::GamesWonDiffGet(9), 10);
  EXPECT_TRUE(PlayerData::NoIaps());
  EXPECT_EQ(PlayerData::HighScoreGet(0, 0), 1000);
  EXPECT_EQ(PlayerData::ScoreNameGet(0, 0), "A&B=C%");
  EXPECT_EQ(PlayerData::HighScoreGet(1, 0), 77);  // -1 in the table keeps the row
  EXPECT_EQ(PlayerData::ScoreNameGet(1, 0), "kept");
}

TEST_F(Links, ScoreTablesOfTheWrongShapeAreRefusedWhole) {
  // Width and height are passed as text so that a table can claim numbers too large for an int.
  auto table = [](const char* w, const char* h, int n, const char* listKey, const std::string& item) {
    std::string t = std::string("{\"w\":") + w + ",\"h\":" + h + ",\"" + listKey + "\":[";
    for (int i = 0; i < n; ++i) t += (i ? "," : "") + item;
    return t + "]}";
  };
  const std::string goodNames = table("9", "10", 90, "stringArray1D", "\"n\"");
  const std::string goodScores = table("9", "10", 90, "intArray1D", "5");
  // Each pair breaks one rule: one entry too few, a consistent table of the wrong width, a width
  // of 2^32 + 9, dimensions whose product overflows, an overlong name, and names that are not
  // JSON. A bad half must also hold back the good one.
  const std::pair<std::string, std::string> bad[] = {
      {table("9", "10", 89, "intArray1D", "5"), goodNames},
      {table("8", "10", 80, "intArray1D", "5"), table("8", "10", 80, "stringArray1D", "\"n\"")},
      {table("4294967305", "10", 90, "intArray1D", "5"), goodNames},  // w wraps to 9 in 32 bits
      {table("2147483647", "2147483647", 0, "intArray1D", "5"), goodNames},
      {goodScores, table("9", "10", 90, "stringArray1D", "\"" + std::string(200, 'n') + "\"")},
      {goodScores, "not json"},
  };
  for (const auto& b : bad) {
    // The good scores would write 5 here, so a remaining 3 shows that nothing was written before
    // the names were refused.
    PlayerData::HighScoreSet(0, 0, 3);
    EXPECT_FALSE(gm_->updateLocalHighScoresFromDynamicLink(
        {{"local_highScore2dArray", b.first}, {"local_scoreName2dArray", b.second}}));
    EXPECT_EQ(PlayerData::HighScoreGet(0, 0), 3);
  }
  // The same builder's good tables are accepted, so the refusals above come from the defects and
  // not from the format.
  EXPECT_TRUE(gm_->updateLocalHighScoresFromDynamicLink(
      {{"local_highScore2dArray", goodScores}, {"local_scoreName2dArray", goodNames}}));
  EXPECT_EQ(PlayerData::HighScoreGet(0, 0), 5);
}

TEST_F(Links, SelectGameStartsTheChosenGame) {
  // The link itself just asks; the game starts through the click handler called further down. The
  // escaped difficulty decodes to " 5 " and is accepted with its spaces.
  gm_->HandleDeepLink(Query("url_type=select_game&game_number=1234567&diff=%205%20"), true, true, true);
  ASSERT_NE(Window().find("Are you ready"), std::string::npos);
  // A push prompt in the way is taken down and counts as not yet asked.
  gm_->FCMOptInMessage->SetActive(true);
  PlayerData::UserPromptedToActivateFcm(true);
  gm_->onSelectGameFromDeepLinkClicked(Query("url_type=select_game&game_number=1234567&diff=%205%20"));
  EXPECT_TRUE(PlayerData::UseGameNumber());
  // The last five digits of the number are kept: 1234567 becomes 34567.
  EXPECT_EQ(PlayerData::GameNumber(), 34567);
  EXPECT_EQ(PlayerData::difficulty(), DIFF_CUSTOM);
  EXPECT_EQ(gm_->Mode, MODE_NEWGAME);
  EXPECT_FALSE(gm_->InfoContainerTextMesh->activeSelf());
  EXPECT_FALSE(gm_->FCMOptInMessage->activeSelf());
  EXPECT_FALSE(PlayerData::UserPromptedToActivateFcm());

  // The successful start above left this set, so it is cleared before checking that bad links do
  // not set it.
  PlayerData::UseGameNumber(false);
  // A space before the number, a difficulty of 9, a missing difficulty and an empty number are
  // each refused. Spaces are thus tolerated around the difficulty but not before the game number.
  for (const char* q : {"game_number=%207&diff=1", "game_number=7&diff=9", "game_number=7", "game_number=&diff=1"}) {
    gm_->onSelectGameFromDeepLinkClicked(Query(q));
    EXPECT_FALSE(PlayerData::UseGameNumber()) << q;
  }
}

TEST_F(Links, OpenedLinksAndTheirForms) {
  // Stands in for the real deciphering: "SECRET" opens to a complete bonus link and anything else
  // to an empty text, whatever the passphrase.
  GameLinks::Decipher = [](const std::string& v, const std::string&) {
    return v == "SECRET" ? std::string("url_type=bonuspack&gold=3&userID=player-1&promocode=V&expirationDate=20991231")
                         : std::string();
  };
  const std::string password = GlompSpace::RemoteConfigSettings::instance().PuzzleUnlockKey();
  // An empty key would make the right and wrong key checks below meaningless.
  ASSERT_FALSE(password.empty());
  const std::int32_t gold = PlayerData::CoinBalance();

  // A plain link of any type but select_game is ignored.
  gm_->handleDynamicLinkReceived("glomp://x?url_type=bonuspack&gold=50");
  EXPECT_EQ(PlayerData::CoinBalance(), gold);
  // A wrong Puzzle key opens nothing, and "v" wins over a right one.
  gm_->handleDynamicLinkReceived("glomp://x?puzzlekey=guess");
  EXPECT_FALSE(PlayerData::PuzzleModeSocialUnlocked());
  gm_->handleDynamicLinkReceived("glomp://x?v=SECRET&puzzlekey=" + GlompUtilities::MyEscapeURL(password));
  // The 3 gold come from the deciphered link, and the next check shows that the valid key beside
  // it was not used.
  EXPECT_EQ(PlayerData::CoinBalance(), gold + 3);
  EXPECT_FALSE(PlayerData::PuzzleModeSocialUnlocked());
  // A "v" that does not decipher shows nothing.
  CloseWindows();
  gm_->handleDynamicLinkReceived("glomp://x?v=OTHER");
  EXPECT_EQ(Window(), "");
  gm_->handleDynamicLinkReceived("glomp://x?puzzlekey=" + GlompUtilities::MyEscapeURL(password));
  EXPECT_TRUE(PlayerData::PuzzleModeSocialUnlocked());
  // Plain select_game asks, without the checks, unless the remote switch forbids it.
  CloseWindows();
  // The userID names somebody else, and the question still appears because this type skips the
  // player check.
  gm_->handleDynamicLinkReceived("glomp://x?url_type=select_game&game_number=3&diff=1&userID=nobody");
  EXPECT_NE(Window().find("Are you ready"), std::string::npos);
  CloseWindows();
  remote_->SetRemoteValue("AllowDecryptDeepLinkSlctGame", false);
  // Fetched after the change so that the settings hold the new value when the next link is
  // handled.
  GlompSpace::RemoteConfigSettings::instance().FetchDataWithTimeOut();
  gm_->handleDynamicLinkReceived("glomp://x?url_type=select_game&game_number=3&diff=1");
  EXPECT_EQ(Window(), "");
}

// Goes through the real cipher with no stub, from enciphering to the player check.
TEST_F(Links, EncipheredLinkUnderTheDeploymentPassphrase) {
  const std::string pass = GlompSpace::RemoteConfigSettings::instance().EncryptionKey();
  ASSERT_FALSE(pass.empty());
  const auto v = GlompSpace::UrlCryptography::OpenSSLEncrypt("url_type=bonuspack&gold=7", pass);
  ASSERT_TRUE(v);
  // The same text under another passphrase, to tell a link that cannot be read from one that is
  // read and refused.
  const auto other = GlompSpace::UrlCryptography::OpenSSLEncrypt("url_type=bonuspack&gold=7", pass + "x");
  ASSERT_TRUE(other);
  const std::int32_t gold = PlayerData::CoinBalance();
  // The standard flags check the player, so a link for no one grants nothing and says so.
  gm_->handleDynamicLinkReceived("glomp://x?v=" + GlompUtilities::MyEscapeURL(*other));
  // A link that does not decipher stays silent, so the window expected next can come only from the
  // second link.
  EXPECT_EQ(Window(), "");
  gm_->handleDynamicLinkReceived("glomp://x?v=" + GlompUtilities::MyEscapeURL(*v));
  // The refusal is the proof of deciphering: the player check can complain about a missing userID
  // only after the text was read.
  EXPECT_NE(Window().find("Sorry this bonus is invalid"), std::string::npos) << Window();
  EXPECT_EQ(PlayerData::CoinBalance(), gold);
}

TEST_F(Links, LinkArrivingWhileTheGameRuns) {
  // The controller listens once it is in the menu; the inbox file is read by the link service.
  const std::int32_t gold = PlayerData::CoinBalance();
  {
    // The enclosing braces close the stream, so the line is written out before the game looks for
    // it.
    std::ofstream inbox(DynamicLinkManager::InboxPath());
    inbox << "glomp://x?url_type=select_game&game_number=42&diff=2\n";
  }
  // Sleeps in real time between frames because the service picks up the file on its own schedule.
  // It gives up after 400 frames, about two seconds of sleeping.
  for (int i = 0; i < 400 && Window().empty(); ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_NE(Window().find("Are you ready"), std::string::npos);
  // The inbox must be gone once read, or the same link could be handled again.
  EXPECT_FALSE(fs::exists(DynamicLinkManager::InboxPath()));

  // A push the player did not open applies nothing but reports its campaign; an opened one applies.
  std::vector<std::string> campaigns;
  plat::PushMessage push;
  // The second entry extends the first and wins where both name a value, so gold=6 replaces
  // gold=5.
  push.data = {{"deeplink", "glomp://x?url_type=bonuspack&gold=5&campaign=c1"},
               {"deeplinkext1", "?gold=6"}};
  GameLinks::handleFCMMessageReceived(push);
  EXPECT_EQ(PlayerData::CoinBalance(), gold);
  push.notificationOpened = true;
  // The opened push goes through the player and promo checks, so the link now gets what they ask
  // for.
  push.data["deeplink"] += "&userID=player-1&promocode=PUSH&expirationDate=20991231";
  GameLinks::handleFCMMessageReceived(push);
  // Six and not eleven: the extension's amount replaces the link's instead of adding to it.
  EXPECT_EQ(PlayerData::CoinBalance(), gold + 6);
}

// The game opened with a link (the command line's --link): it waits until the controller
// listens at the end of its start-up, and is then handled like any opened link.
class LinksOpenedWith : public Links {
 protected:
  // No controller listens yet, so the manager has to hold the link until a handler is set.
  void BeforeTheGameStarts() override {
    DynamicLinkManager::instance().OnDynamicLink("glomp://x?url_type=select_game&game_number=42&diff=2");
  }
};

TEST_F(LinksOpenedWith, TheLinkTheGameWasOpenedWithWaitsForTheMenu) {
  // SetUp has closed the windows by now, so the test looks at the text saved on arrival in the
  // menu.
  EXPECT_NE(windowAtMenu_.find("Are you ready"), std::string::npos) << windowAtMenu_;
}

}  // namespace
