// Sign-in and the player's records on the backend: the player record, the score backup,
// tournament bests, the grant mailbox and the challenge table.
#include "OnlineTestSupport.h"

namespace {

using nlohmann::json;

// Fixture that can replace the game's grant handler and can bring a test to the point where a
// first sign-in is complete. Results arrive later than the calls that cause them, so tests wait
// with Pump on the stored id, the tree or the recorded grants before checking them.
class BackendRecordsTest : public OnlineTest {
 protected:
  struct Grant {
    GlompUtilities::ParamSet params;
    bool checkPromo, checkUser, showErrors;
  };
  // Installs a handler that records its arguments and returns true to report the grant as handled.
  // It captures this fixture, so it must not be called once the test is over.
  void RecordGrants() {
    FireBaseRealTimeDatabaseManager::HandleDeepLink = [this](const GlompUtilities::ParamSet& p, bool promo, bool user,
                                                             bool errors) {
      grants.push_back({p, promo, user, errors});
      // Runs after the push, so a test's hook already sees the current grant in the count and can
      // write another while this one is being handled.
      if (onGrant) onGrant();
      return true;
    };
  }
  // A first start that signs in and writes the record; the id it got.
  std::string SignedInRun() {
    StartBackend();
    EXPECT_TRUE(Pump([] { return !PlayerData::FirebaseAuthUserId().empty(); }));
    const std::string uid = PlayerData::FirebaseAuthUserId();
    // The stored id and the user record are awaited separately. Returning after the first wait
    // could let a test read the tree before the record is there.
    EXPECT_TRUE(Pump([&] { return !Tree("users/" + uid).is_null(); }));
    return uid;
  }
  std::vector<Grant> grants;
  std::function<void()> onGrant;
};

TEST_F(BackendRecordsTest, FirstRunSignsInOnceWritesTheRecordAndListensForGrantsAtOnce) {
  RecordGrants();
  // Holding the sign-in keeps the first attempt open, so the WriteNewUser calls below happen while
  // it is running.
  backend_->holdSignIn = true;
  PlayerData::CoinBalance(321);
  clock_->SetLocalOffset(-5 * plat::kTicksPerHour);  // west of UTC
  StartBackend();
  EXPECT_EQ(backend_->signInCalls, 1);
  // Pauses and a quit while the attempt runs do not start another (a second account).
  GameManager::hooks.WriteNewUser();
  GameManager::hooks.WriteNewUser();
  EXPECT_EQ(backend_->signInCalls, 1);

  backend_->CompleteSignIn(plat::SignInOutcome::Succeeded);
  ASSERT_TRUE(Pump([] { return !PlayerData::FirebaseAuthUserId().empty(); }));
  const std::string uid = PlayerData::FirebaseAuthUserId();
  EXPECT_EQ(uid, backend_->CurrentUser()->uid);
  ASSERT_TRUE(Pump([&] { return !Tree("users/" + uid).is_null(); })) << "the completion writes the record";
  EXPECT_EQ(backend_->signInCalls, 1);

  const json record = Tree("users/" + uid);
  // Pins the number of fields, so adding or dropping one in the record has to be matched here.
  EXPECT_EQ(record.size(), 35u);
  EXPECT_EQ(record["UserID"], PlayerData::userId());
  EXPECT_EQ(record["FirebaseAuthUserId"], uid);
  EXPECT_EQ(record["GoldBalance"], 321);
  EXPECT_EQ(record["NumberOfSessions"], 0);
  EXPECT_EQ(record["LastActiveDateID"], "00010101");  // never active yet: the earliest date
  EXPECT_EQ(record["LastUserProfileUpdateDateID"], "20260315");
  EXPECT_EQ(record["LastUserProfileUpdateDateInMillis"],
            (clock_->UtcNow() - plat::kUnixEpochTicks) / plat::kTicksPerMillisecond);
  EXPECT_EQ(record["GamesPlayedDiff"].size(), 10u);
  // Five hours west of UTC gives -5 * 60 = -300 minutes.
  EXPECT_EQ(record["UTCOffsetInMinutes"], -300);
  EXPECT_EQ(record["LastRateUsFlowDate"], "1/1/1 12:00:00 AM");  // never asked: the earliest date

  // The listener is attached by the completion, so a grant reaches this first run.
  Put("goodiesToGrant/" + uid, "url_type=bonuspack&gold=5");
  ASSERT_TRUE(Pump([&] { return grants.size() == 1; }));
  EXPECT_EQ(grants[0].params.at("gold"), "5");
}

TEST_F(BackendRecordsTest, FailedSignInStoresNothingAndTheNextTriggerTriesAgain) {
  backend_->holdSignIn = true;
  StartBackend();
  backend_->CompleteSignIn(plat::SignInOutcome::Failed);
  // There is no success to wait for, so a fixed wait gives a wrongly stored id time to show up.
  Settle(50);
  EXPECT_EQ(PlayerData::FirebaseAuthUserId(), "");
  // The failed attempt must no longer count as running, since a trigger during a running attempt
  // starts nothing, as the first-run test shows. The pause below then makes call number 2.
  EXPECT_FALSE(FireBaseAuthenticationManager::instance().signInUnderWay);
  GameManager::hooks.WriteNewUser();  // a pause
  EXPECT_EQ(backend_->signInCalls, 2);
  backend_->CompleteSignIn(plat::SignInOutcome::Cancelled);
  Settle(50);
  EXPECT_EQ(PlayerData::FirebaseAuthUserId(), "");
}

TEST_F(BackendRecordsTest, AGrantWrittenWhileTheGameIsClosedArrivesOnceAtTheNextStart) {
  const std::string uid = SignedInRun();
  StartProcess();  // the game closes
  const std::string text = "url_type=bonuspack&gold=5&userID=" + PlayerData::userId();
  Put("goodiesToGrant/" + uid, text);

  // The handler goes in before StartBackend, so a grant delivered during the start is recorded.
  RecordGrants();
  StartBackend();
  // Waits for the mailbox to empty as well as for the handler. A grant left in the mailbox would
  // be delivered again at the next start.
  ASSERT_TRUE(Pump([&] { return grants.size() == 1 && Tree("goodiesToGrant/" + uid).is_null(); }));
  EXPECT_EQ(grants[0].params.at("userID"), PlayerData::userId());
  EXPECT_TRUE(grants[0].checkUser);
  EXPECT_FALSE(grants[0].checkPromo);  // no promo code in it
  EXPECT_FALSE(grants[0].showErrors);  // nobody is watching
  Settle();

  StartProcess();
  RecordGrants();
  StartBackend();
  // The list still holds the grant from the previous start, so a size of 1 means this start
  // delivered nothing. Waiting for that size would succeed at once and miss a late second
  // delivery, hence the fixed wait.
  Settle(300);
  EXPECT_EQ(grants.size(), 1u);
}

TEST_F(BackendRecordsTest, AGrantWrittenWhileOneIsHandledIsKeptAndHandledNext) {
  const std::string uid = SignedInRun();
  StartProcess();
  Put("goodiesToGrant/" + uid, "url_type=bonuspack&gold=5&promocode=A1&expirationDate=20991231");
  RecordGrants();
  // Overwrites the mailbox while its first grant is being handled. Clearing the path afterwards
  // must not wipe the newer text, and gold=9 arriving second shows that it was kept. The size test
  // stops the hook from writing again during the second grant.
  onGrant = [&] {
    if (grants.size() == 1) Put("goodiesToGrant/" + uid, "url_type=bonuspack&gold=9");
  };
  StartBackend();
  ASSERT_TRUE(Pump([&] { return grants.size() == 2 && Tree("goodiesToGrant/" + uid).is_null(); }));
  EXPECT_TRUE(grants[0].checkPromo);
  EXPECT_EQ(grants[1].params.at("gold"), "9");
}

TEST_F(BackendRecordsTest, ScoreBackupAndTournamentBestGoUnderTheStoredId) {
  const std::string uid = SignedInRun();
  PlayerData::OnlyLocalHighScore(true);
  GameManager::shellHooks.WriteLocalScores();
  FireBaseRealTimeDatabaseManager::instance().WriteSocialTourneyScore(1234, DIFF_ARMAGEDDON);
  ASSERT_TRUE(Pump([&] { return !Tree("localScores/" + uid).is_null() && !Tree("tourney_scores").is_null(); }));
  EXPECT_EQ(Tree("localScores/" + uid)["highScores"].size(), 150u);
  // The path is the difficulty's name followed by the sign-in id. The score is stored as text, so
  // the int 1234 is expected as a string.
  EXPECT_EQ(Tree("tourney_scores/Armageddon/" + uid),
            json({{"user_id", PlayerData::userId()}, {"FirebaseAuthUserId", uid}, {"user", "namePlaceholder"},
                  {"score", "1234"}}));

  // Switched off remotely: nothing is written and no sign-in starts.
  remote_->SetRemoteValue("IsFirebaseDatabaseEnabled", false);
  // The new balance is a marker: it would turn up in the stored record if the switch failed to
  // stop the write.
  PlayerData::CoinBalance(77);
  GameManager::hooks.WriteNewUser();
  Settle();
  EXPECT_NE(Tree("users/" + uid)["GoldBalance"], 77);
}

TEST_F(BackendRecordsTest, StoredIdsThatAreNotPlainIdsNeverBecomePathSegments) {
  // A slash would split one segment into two, and the dot, hash, dollar sign and square brackets
  // are not allowed in Realtime Database keys. The space and the empty id are refused as well.
  for (const char* bad : {"a/b", "..", "a.b", "a#b", "a$b", "a[b]", "a b", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(FireBaseRealTimeDatabaseManager::IsSafePathSegment(bad));
  }
  EXPECT_TRUE(FireBaseRealTimeDatabaseManager::IsSafePathSegment("aZ09_-"));
  PlayerData::FirebaseAuthUserId("../users");
  // The id forms part of the path that is listened to, so with an unusable one stored this call
  // must return without attaching anything.
  FireBaseRealTimeDatabaseManager::instance().addDBListeners();
  EXPECT_FALSE(FireBaseRealTimeDatabaseManager::instance().DBListenersAdded);
}

TEST_F(BackendRecordsTest, ChallengeTableIsReadOnceAndHandedToThePopupQueue) {
  SignedInRun();
  remote_->SetRemoteValue("EnableGlompChallenges", true);
  std::vector<FireBaseRealTimeDatabaseManager::ChallengeTable> applied;
  FireBaseRealTimeDatabaseManager::loadChallenges = [&](const auto& t) { applied.push_back(t); };
  // Returns false when no table is waiting, and true after handing one over and clearing it.
  auto apply = GameManager::shellHooks.ApplyFetchedChallenges;
  EXPECT_FALSE(apply());  // nothing fetched yet

  // Mixes a proper list, a value of the wrong type and absent difficulties. The last two must
  // become empty lists instead of failing the whole read.
  Put("remoteconfig/challenges", json::parse(R"({"easy":[{"id":"e1"}],"hard":"not a list"})"));
  GameManager::shellHooks.loadChallenge();
  ASSERT_TRUE(Pump([] { return FireBaseRealTimeDatabaseManager::glompChallengesByDiffToUpdate.has_value(); }));
  EXPECT_TRUE(apply());
  EXPECT_FALSE(apply());  // applied once, then cleared
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].size(), 8u);  // every array but Custom's, missing ones empty
  EXPECT_EQ(applied[0].count(DIFF_CUSTOM), 0u);
  EXPECT_EQ(applied[0].at(DIFF_EASY), std::vector<json>{json({{"id", "e1"}})});
  EXPECT_TRUE(applied[0].at(DIFF_HARD).empty());

  // A failed read ends expired challenges and hands over an empty table.
  StartProcess();  // a fresh backend folder would still hold the account: drop it
  std::filesystem::remove_all(dir_ / "backend");
  StartProcess();
  int resets = 0;
  GameManager::shellHooks.ResetExpiredChallenges = [&] { ++resets; };
  // The account is gone and StartBackend has not been called in this process, so this is the read
  // expected to fail.
  FireBaseRealTimeDatabaseManager::instance().ReadGlompChallengesPerDiff();
  // The optional is set after a failure too, to an empty table, so a finished read can be told
  // from one still running.
  ASSERT_TRUE(Pump([] { return FireBaseRealTimeDatabaseManager::glompChallengesByDiffToUpdate.has_value(); }));
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(FireBaseRealTimeDatabaseManager::glompChallengesByDiffToUpdate->empty());
}

}  // namespace
