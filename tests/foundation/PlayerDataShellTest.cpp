/*
 * Exercises the part of PlayerData that keeps single settings, short lists and per-difficulty
 * challenge state in a key-value store. The tests write through the static accessors or straight
 * into the store, then compare the accessor's answer with the raw stored text or number, so the
 * stored format is fixed as well as the interface. A Restart() between a write and a read makes
 * the value come back from the store. Lists are kept as one string joined by "|", which is why
 * several tests pass an element containing that character. Promo code pruning also depends on the
 * fixture's clock, which has to be set before the restart that precedes the lookup.
 */
#include <limits>
#include <regex>

#include "foundation/PlayerData.h"
#include "tests/foundation/PlayerDataTest.h"

namespace {

using P = PlayerData;

TEST_F(PlayerDataTest, ShellKeysDefaultsAndRoundTrip) {
  // The date rows below use t, t + 1, t + 2 and t + 3, so no two share a sample value and a mix-up
  // between two date keys would show.
  const plat::Ticks t = plat::CivilToTicks({2026, 2, 1, 8, 0});
  // A row pairs the stored key with its overloaded accessor, named once to read and once to write,
  // then the default and a sample value. The sample differs from the default in each row, so a
  // stored value cannot be mistaken for a missing one; flags that default to true therefore use
  // false. Key texts often differ from the accessor's name, as "push_roof" does for Mulligan, and
  // changing one would orphan values already stored.
  CheckKeyTable({
      Key<std::int32_t>("CoinBalance", P::CoinBalance, P::CoinBalance, 0, 250, D),
      Key<std::int32_t>("GamesLeftB4Block", P::GamesLeftToPlayBeforeBlock, P::GamesLeftToPlayBeforeBlock, 0, 15, D),
      Key<std::int32_t>("stone", P::StoneBalance, P::StoneBalance, 0, 3, D),
      Key<std::int32_t>("wildcard", P::WildcardBalance, P::WildcardBalance, 0, 4, D),
      Key<std::int32_t>("rowBuilder", P::RowBuilderBalance, P::RowBuilderBalance, 0, 5, D),
      Key<std::int32_t>("push_roof", P::Mulligan, P::Mulligan, 0, 6, D),
      Key<std::int32_t>("danger_bar", P::DangerBarBalance, P::DangerBarBalance, 0, 1, D),
      Key<bool>("madeBeginnersPackIAP", P::MadeBeginnersPackIAP, P::MadeBeginnersPackIAP, false, true, D),
      Key<std::int32_t>("IAPSuccessCount", P::IAPSuccessCount, P::IAPSuccessCount, 0, 2, D),
      Key<bool>("showDailyReward", P::ShowDailyReward, P::ShowDailyReward, false, true, D),
      Key<plat::Ticks>("rewardedVideoTimeToResetConstraintsDate", P::rewardedVideoTimeToResetConstraints, P::rewardedVideoTimeToResetConstraints, 0, t, D),
      Key<bool>("rewardedVideoEnabled", P::rewardedVideoEnabled, P::rewardedVideoEnabled, false, true, D),
      Key<plat::Ticks>("freeTokensTimeToResetConstraintsDate", P::freeTokensTimeToResetConstraints, P::freeTokensTimeToResetConstraints, 0, t + 1, D),
      Key<bool>("freeTokensEnabled", P::freeTokensEnabled, P::freeTokensEnabled, false, true, D),
      Key<plat::Ticks>("prevLastRateUsFlowDate", P::PreviousLastRateUsFlowDate, P::PreviousLastRateUsFlowDate, 0, t + 2, D),
      Key<bool>("acceptedPrivacyPolicy", P::AcceptedPrivacyPolicy, P::AcceptedPrivacyPolicy, false, true, D),
      Key<plat::Ticks>("lastPrivacyPolicyAcceptedDate", P::LastPrivacyPolicyAcceptedDate, P::LastPrivacyPolicyAcceptedDate, 0, t + 3, D),
      TextKey("firebaseAuthUserId", P::FirebaseAuthUserId, P::FirebaseAuthUserId, "", "uid-1", D),
      TextKey("SocialUserProfileId", P::SocialUserProfileId, P::SocialUserProfileId, "", "g-7", D),
      TextKey("fbEmail", P::FacebookEmail, P::FacebookEmail, "", "a@b.c", D),
      TextKey("fbId", P::FacebookID, P::FacebookID, "", "42", D),
      TextKey("fbFirstName", P::FacebookFirstName, P::FacebookFirstName, "", "Al", D),
      TextKey("fbLastName", P::FacebookLastName, P::FacebookLastName, "", "Bo", D),
      TextKey("betaEmail", P::BetaEmail, P::BetaEmail, "", "beta@x.y", D),
      TextKey("betaName", P::BetaName, P::BetaName, "", "Bee", D),
      Key<bool>("isBeta", P::IsBeta, P::IsBeta, false, true, D),
      TextKey("REFRESH_TOKEN", P::RefreshToken, P::RefreshToken, "", "r", D),
      TextKey("ID_TOKEN", P::IdToken, P::IdToken, "", "i", D),
      TextKey("EXPIRES_IN", P::ExpiresIn, P::ExpiresIn, "", "3600", D),
      TextKey("REFRESHED_AT", P::RefreshedAt, P::RefreshedAt, "", "t", D),
      TextKey("FB_REST_USER_ID", P::FirebaseRestAuthUserId, P::FirebaseRestAuthUserId, "", "u", D),
      Key<std::int32_t>("GlompPlayerID", P::GlompPlayerID, P::GlompPlayerID, 0, 17, D),
      Key<std::int32_t>("GlompPlayerPassword", P::GlompPlayerPassword, P::GlompPlayerPassword, 0, 1, D),
      TextKey("GlompPlayerName", P::GlompPlayerName, P::GlompPlayerName, "", "n", D),
      TextKey("GlompPlayerEmail", P::GlompPlayerEmail, P::GlompPlayerEmail, "", "e", D),
      Key<bool>("userDisabledPush", P::UserDisabledPushNotifications, P::UserDisabledPushNotifications, false, true, W),
      TextKey("FCM_token", P::fcmToken, P::fcmToken, "", "tok", D),
      Key<bool>("fcmActivated", P::FcmActivated, P::FcmActivated, true, false, W),
      Key<bool>("usrPromptedAboutFcm", P::UserPromptedToActivateFcm, P::UserPromptedToActivateFcm, false, true, W),
      TextKey("DynamicLinkRemoteGlompSetType", P::DynamicLinkRemoteGlompSetType, P::DynamicLinkRemoteGlompSetType, "", "LoadByName", D),
      TextKey("dynamicLinkRemoteGlompSetUrlBase", P::DynamicLinkRemoteGlompSetUrlBase, P::DynamicLinkRemoteGlompSetUrlBase, "", "https://x.y/", D),
      TextKey("dynamicLinkRemoteGlompSetName", P::DynamicLinkRemoteGlompSetName, P::DynamicLinkRemoteGlompSetName, "", "spooky", D),
      TextKey("dynamicLinkRemoteGlompSetfileExtension", P::DynamicLinkRemoteGlompSetfileExtension, P::DynamicLinkRemoteGlompSetfileExtension, "", ".png", D),
      Key<std::int32_t>("dynamicLinkRemoteGlompSetExpirationDateID", P::DynamicLinkRemoteGlompSetExpirationDateID, P::DynamicLinkRemoteGlompSetExpirationDateID, 0, 20261231, D),
      Key<bool>("reviveEnabled", P::ReviveEnabled, P::ReviveEnabled, true, false, D),
      Key<bool>("puzzleModeSocialUnlocked", P::PuzzleModeSocialUnlocked, P::PuzzleModeSocialUnlocked, false, true, D),
      Key<bool>("puzzleSocialBtnClicked", P::PuzzleSocialButtonPressed, P::PuzzleSocialButtonPressed, false, true, D),
      Key<bool>("onlylocalhighscore", P::OnlyLocalHighScore, P::OnlyLocalHighScore, false, true, D),
      Key<bool>("noiaps", P::NoIaps, P::NoIaps, false, true, D),
      Key<bool>("quarlesgui", P::QuarlesGui, P::QuarlesGui, false, true, D),
      Key<bool>("TutorialCompleted", P::TutorialCompleted, P::TutorialCompleted, false, true, W),
      TextKey("glompVersion", P::Version, P::Version, "", "1.2.3", D),
  });
}

TEST_F(PlayerDataTest, PurchaseQueueHoldsOneEntryPerPurchase) {
  // Reading an empty queue gives an empty list and does not create the key.
  EXPECT_TRUE(PlayerData::IapsToBeGranted().empty());
  EXPECT_FALSE(Has("IapToBeGranted"));
  PlayerData::AddIAPToBeGrantedInModePopupBeforeMenu("50_coins");
  PlayerData::AddIAPToBeGrantedInModePopupBeforeMenu("Beginners_pack");
  PlayerData::AddIAPToBeGrantedInModePopupBeforeMenu("50_coins");
  // Duplicates are kept in order of arrival: two purchases of "50_coins" are two separate grants,
  // so the queue must not behave like a set.
  EXPECT_EQ(Text("IapToBeGranted"), "50_coins|Beginners_pack|50_coins");
  Restart();
  EXPECT_EQ(PlayerData::IapsToBeGranted(), (std::vector<std::string>{"50_coins", "Beginners_pack", "50_coins"}));
  // Each removal takes one purchase, the earliest of that product.
  PlayerData::RemoveIAPToBeGrantedInModePopupBeforeMenu("50_coins");
  EXPECT_EQ(Text("IapToBeGranted"), "Beginners_pack|50_coins");
  PlayerData::RemoveIAPToBeGrantedInModePopupBeforeMenu("50_coins");
  // No "50_coins" is left by now, so this call finds nothing to remove and must leave the other
  // product in place.
  PlayerData::RemoveIAPToBeGrantedInModePopupBeforeMenu("50_coins");
  EXPECT_EQ(Text("IapToBeGranted"), "Beginners_pack");
  PlayerData::RemoveIAPToBeGrantedInModePopupBeforeMenu("Beginners_pack");
  // Taking out the last entry leaves the key present with empty text; it is not deleted, unlike
  // the state before the first purchase, when the key does not exist.
  EXPECT_TRUE(Has("IapToBeGranted"));
  EXPECT_EQ(Text("IapToBeGranted"), "");

  // A product id from outside cannot split the stored list.
  PlayerData::AddIAPToBeGrantedInModePopupBeforeMenu("a|b");
  Restart();
  // The separator is removed from the id before it is stored, so "a|b" becomes the single entry
  // "ab" and does not come back as "a" and "b".
  EXPECT_EQ(PlayerData::IapsToBeGranted(), (std::vector<std::string>{"ab"}));
}

TEST_F(PlayerDataTest, PromoCodesOnAFreshStore) {
  // An unknown code answers with the smallest 32-bit integer, which is below any real date number
  // such as 20260401.
  EXPECT_EQ(PlayerData::GetLastUsedExpirationDateIDForPromoCode("X"), std::numeric_limits<std::int32_t>::min());
  // The first lookup creates both keys even though there is nothing to record.
  EXPECT_TRUE(Has("PromoCodeExpirations"));
  EXPECT_TRUE(Has("PromoCodeExpirationsId"));
  EXPECT_EQ(Text("PromoCodeExpirations"), "");
  PlayerData::SaveLastUsedExpirationDateIDForPromoCode("SPRING", 20260401);
  PlayerData::SaveLastUsedExpirationDateIDForPromoCode("GIFT|1", 20260320);
  PlayerData::SaveLastUsedExpirationDateIDForPromoCode("SPRING", 20260501);  // keeps its place
  // Codes and dates are two parallel lists matched by position. Saving "SPRING" again replaces the
  // date at index 0 and does not append, so "GIFT1" still lines up with 20260320.
  EXPECT_EQ(Text("PromoCodeExpirationsId"), "SPRING|GIFT1");
  EXPECT_EQ(Text("PromoCodeExpirations"), "20260501|20260320");
  Restart();
  EXPECT_EQ(PlayerData::GetLastUsedExpirationDateIDForPromoCode("SPRING"), 20260501);
  // The lookup has to drop the separator just as saving does; otherwise "GIFT|1" would never match
  // the stored "GIFT1".
  EXPECT_EQ(PlayerData::GetLastUsedExpirationDateIDForPromoCode("GIFT|1"), 20260320);
}

// The clock reads 2026-03-15 UTC.
TEST_F(PlayerDataTest, PromoCodesPruneExpiredRecordsOnFirstUse) {
  // One pair of stored lists together with what the first lookup must return and leave in the
  // store.
  struct Case {
    const char* name;
    const char* codes;
    const char* dates;
    const char* storedCodes;  // after the first lookup
    const char* storedDates;
    // Result for code "B", or the smallest 32-bit integer when no record of it survives.
    std::int32_t lookupB;
  };
  // Dates are year, month and day written as one number and compared with the clock's day,
  // 20260315: 20260314 is dropped and 20260315 is still valid. Lists of different lengths cannot
  // be paired by position, so both are emptied. A date that is not a number loses its record, but
  // its neighbour stays. A code stored twice keeps both records, and the lookup answers with the
  // second, 20260330.
  const Case cases[] = {
      {"yesterday dropped", "A|B", "20260314|20260316", "B", "20260316", 20260316},
      {"today kept, nothing rewritten", "A|B", "20260315|20260316", "A|B", "20260315|20260316", 20260316},
      {"lengths differ", "A|B", "20260316", "", "", std::numeric_limits<std::int32_t>::min()},
      {"garbage date dropped", "A|B", "soon|20270101", "B", "20270101", 20270101},
      {"twice stored, later wins", "B|B", "20260320|20260330", "B|B", "20260320|20260330", 20260330},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists go straight into the store, and the restart makes the next lookup load and prune
    // them as if for the first time.
    store_->SetString("PromoCodeExpirationsId", c.codes);
    store_->SetString("PromoCodeExpirations", c.dates);
    Restart();
    // This lookup triggers the pruning, so it has to run before the stored texts are compared.
    EXPECT_EQ(PlayerData::GetLastUsedExpirationDateIDForPromoCode("B"), c.lookupB);
    EXPECT_EQ(Text("PromoCodeExpirationsId"), c.storedCodes);
    EXPECT_EQ(Text("PromoCodeExpirations"), c.storedDates);
  }

  // Both in the future: the stored text is left exactly as it was.
  store_->SetString("PromoCodeExpirationsId", "A|B");
  // The leading space reveals a rewrite: the date still parses as 20260401, but writing the list
  // out again from its numbers would lose the space.
  store_->SetString("PromoCodeExpirations", " 20260401|20260402");
  Restart();
  EXPECT_EQ(PlayerData::GetLastUsedExpirationDateIDForPromoCode("A"), 20260401);
  EXPECT_EQ(Text("PromoCodeExpirations"), " 20260401|20260402");

  // The pruning date follows the clock: a day later the first code has expired.
  clock_->SetUtc(plat::CivilToTicks({2026, 4, 2}));
  // Pruning happens on the first use, so moving the clock needs a restart to take effect. At
  // 20260402 code "A" with 20260401 is past, while "B" expires on that very day and stays.
  Restart();
  EXPECT_EQ(PlayerData::GetLastUsedExpirationDateIDForPromoCode("A"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(Text("PromoCodeExpirationsId"), "B");
}

TEST_F(PlayerDataTest, PushTopics) {
  PlayerData::AddSubscribedToPushTopic("OptedInPush");
  PlayerData::AddSubscribedToPushTopic("BetaPlayer");
  PlayerData::AddSubscribedToPushTopic("ActiveOnDay3");
  PlayerData::AddSubscribedToPushTopic("ActiveOnDay7");
  PlayerData::RemoveSubscribedToPushTopic("OptedInPush");
  PlayerData::RemoveSubscribedToPushTopic("ActiveOnDay7");
  // Only topics still subscribed are written, in the order they were added.
  EXPECT_EQ(Text("PushTopicsSubscribed"), "BetaPlayer|ActiveOnDay3");
  EXPECT_FALSE(PlayerData::IsSubscribedToPushTopic("OptedInPush"));
  EXPECT_TRUE(PlayerData::IsSubscribedToPushTopic("BetaPlayer"));
  // The prefix search skips unsubscribed topics: "ActiveOnDay7" matches the prefix but was removed
  // above.
  EXPECT_EQ(PlayerData::GetSubscribedToPushTopicsWithPrefix("ActiveOnDay"), (std::vector<std::string>{"ActiveOnDay3"}));
  EXPECT_EQ(PlayerData::pushTopicsSubscribedTo().size(), 4u);  // removed topics stay, unsubscribed

  PlayerData::AddSubscribedToPushTopic("Evil|Fans");
  Restart();
  // Unsubscribed topics live only in memory, so after the restart the two removed ones are gone
  // and the three stored ones come back as subscribed.
  EXPECT_EQ(PlayerData::pushTopicsSubscribedTo(),
            (std::vector<std::pair<std::string, bool>>{{"BetaPlayer", true}, {"ActiveOnDay3", true}, {"EvilFans", true}}));
}

TEST_F(PlayerDataTest, BackendUserIdRaisesItsEventOnEverySet) {
  std::vector<std::string> seen;
  // The handler holds seen by reference, so seen is declared first and outlives the connection
  // object.
  plat::ScopedConnection c = PlayerData::onFirebaseAuthUserIdChangedEvent.Connect([&](std::string id) { seen.push_back(id); });
  PlayerData::FirebaseAuthUserId("abc");
  PlayerData::FirebaseAuthUserId("abc");
  // Setting the same id again still raises the event; the setter does not compare with the old
  // value, so listeners must cope with repeats.
  EXPECT_EQ(seen, (std::vector<std::string>{"abc", "abc"}));
  EXPECT_EQ(Text("firebaseAuthUserId"), "abc");
}

TEST_F(PlayerDataTest, UserIdIsMadeOnce) {
  const std::string id = PlayerData::userId();
  // The pattern is a random (version 4) UUID in lower case: the third group starts with 4 and the
  // fourth with 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
  EXPECT_EQ(PlayerData::userId(), id);
  Restart();
  // The id is generated on the first read and stored then, so later reads, even after a restart,
  // return the same one.
  EXPECT_EQ(PlayerData::userId(), id);
}

TEST_F(PlayerDataTest, RateUsDateKeepsThePreviousOne) {
  const plat::Ticks t1 = plat::CivilToTicks({2026, 1, 2}), t2 = plat::CivilToTicks({2026, 3, 4});
  EXPECT_EQ(PlayerData::LastRateUsFlowDate(), 0);
  PlayerData::LastRateUsFlowDate(t1);
  // The setter moves the old date into the previous one before storing the new. There was no date
  // before t1, so the previous one is still 0 here and becomes t1 only with the next call.
  EXPECT_EQ(PlayerData::PreviousLastRateUsFlowDate(), 0);
  PlayerData::LastRateUsFlowDate(t2);
  Restart();
  EXPECT_EQ(PlayerData::LastRateUsFlowDate(), t2);
  EXPECT_EQ(PlayerData::PreviousLastRateUsFlowDate(), t1);
}

TEST_F(PlayerDataTest, ChallengeStatePerDifficulty) {
  PlayerData::TexFilter();
  EXPECT_EQ(PlayerData::GlompChallengeTypeGet(DIFF_HARD), GlompChallengeType::NONE);
  // Reading the type writes its default, so the key now holds 0 for NONE. The active flag and the
  // last id below behave the same way.
  EXPECT_EQ(Int("glompChallengeLastType_DIFF_HARD"), 0);
  EXPECT_FALSE(PlayerData::GlompChallengeIsActiveGet(DIFF_EASY));
  EXPECT_TRUE(Has("glompChallengeIsActive_DIFF_EASY"));
  EXPECT_EQ(PlayerData::GlompChallengeLastIdGet(DIFF_EVIL), "");
  EXPECT_TRUE(Has("glompChallengeLastId_DIFF_EVIL"));
  // The end date differs from the fields above: reading it gives 0 without creating its key.
  EXPECT_EQ(PlayerData::GlompChallengeCurrentEndDateGet(DIFF_EVIL), 0);
  EXPECT_FALSE(Has("glompChallengeCurrentEndDate_DIFF_EVIL"));

  int rewardChecks = 0;
  PlayerData::Hooks::ChallengeRewardCheckRequested = [&] { ++rewardChecks; };
  // Storing a collected amount, even 0, also sets this difficulty's reward-check flag and calls
  // the hook once.
  PlayerData::GlompChallengeAmountCollectedSet(DIFF_EASY, 0);
  EXPECT_EQ(Int("glompChallengeAmountCollected_DIFF_EASY"), 0);
  EXPECT_EQ(Int("glompChallengeCheckIfNeedToGiveReward_DIFF_EASY"), 1);
  EXPECT_EQ(rewardChecks, 1);

  const plat::Ticks end = plat::CivilToTicks({2026, 3, 31});
  PlayerData::GlompChallengeTypeSet(DIFF_HARD, GlompChallengeType::FALLING);
  PlayerData::GlompChallengeAmountToCollectSet(DIFF_HARD, 40);
  PlayerData::GlompChallengeCompletedSet(DIFF_HARD, true);
  PlayerData::GlompChallengeCurrentEndDateSet(DIFF_HARD, end);
  // This value is a single text and not a list, so its "|" must survive unchanged, unlike in
  // topics, codes and product ids.
  PlayerData::GlompChallengeEncryptedRewardParametersSet(DIFF_HARD, "Zm9v|YmFy");
  PlayerData::GlompChallengeLastIdSet(DIFF_HARD, "c-17");
  Restart();
  EXPECT_EQ(PlayerData::GlompChallengeTypeGet(DIFF_HARD), GlompChallengeType::FALLING);
  EXPECT_EQ(PlayerData::GlompChallengeAmountToCollectGet(DIFF_HARD), 40);
  EXPECT_TRUE(PlayerData::GlompChallengeCompletedGet(DIFF_HARD));
  EXPECT_EQ(PlayerData::GlompChallengeCurrentEndDateGet(DIFF_HARD), end);
  EXPECT_EQ(PlayerData::GlompChallengeEncryptedRewardParametersGet(DIFF_HARD), "Zm9v|YmFy");
  EXPECT_EQ(PlayerData::GlompChallengeLastIdGet(DIFF_HARD), "c-17");
  EXPECT_TRUE(PlayerData::GlompChallengeCheckIfNeedToGiveRewardGet(DIFF_EASY));
  // Only storing the collected amount raises the reward check. The hard difficulty had its target
  // and completed flag set but no collected amount, so its flag is still false.
  EXPECT_FALSE(PlayerData::GlompChallengeCheckIfNeedToGiveRewardGet(DIFF_HARD));

  // A stored type outside the enumeration reads back as stored.
  store_->SetInt("glompChallengeLastType_DIFF_CHILD", 42);
  // The number is passed through without a range check, so callers can receive a value that
  // matches no enumerator and a switch over the type needs to allow for it.
  EXPECT_EQ(static_cast<int>(PlayerData::GlompChallengeTypeGet(DIFF_CHILD)), 42);

  // A difficulty outside the enumeration touches no key.
  const auto bad = static_cast<Difficulty>(42);
  // The key count is taken after all the valid writes, so any key created for the bad difficulty
  // would change it. Setters do nothing for such a value and getters answer false or 0.
  const auto keys = store_->Values().size();
  PlayerData::GlompChallengeAmountCollectedSet(bad, 3);
  PlayerData::GlompChallengeIsActiveSet(bad, true);
  EXPECT_FALSE(PlayerData::GlompChallengeIsActiveGet(bad));
  EXPECT_EQ(PlayerData::GlompChallengeAmountCollectedGet(bad), 0);
  EXPECT_EQ(store_->Values().size(), keys);
}

TEST_F(PlayerDataTest, ReviveEnabledReadsTrueUntilStoredFalse) {
  EXPECT_TRUE(PlayerData::ReviveEnabled());
  // The default of true is only returned, not stored.
  EXPECT_FALSE(Has("reviveEnabled"));
  store_->SetInt("reviveEnabled", -1);
  // A stored value wins over the default, and -1 does not count as true.
  EXPECT_FALSE(PlayerData::ReviveEnabled());
}

}  // namespace
