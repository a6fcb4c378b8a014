// Balances, the purchase queue, promo codes, pacing dates, identities, push topics, the
// link-chosen ball set, collection challenges and feature switches.
#include <algorithm>
#include <limits>
#include <optional>

#include "foundation/PlayerData.h"
#include "foundation/PlayerDataAccess.h"
#include "foundation/PlayerPrefsEx.h"
#include "platform/core/Guid.h"

using namespace playerdata_detail;

// Implements the shell-side accessors of PlayerData on top of the typed helpers in
// PlayerDataAccess.h. Plain values go straight to one store key per call, while the purchase
// queue, used promo codes and push topics pass through three process-wide caches that load on
// first use and are written back whole after a change. Challenge values add the difficulty to the
// key and are guarded against values outside the enumeration. Cached lists must be reached through
// their loader functions, because the optionals behind them are empty until then. Two setters
// reach beyond the store: one raises this event, the other calls a hook.
plat::Event<std::string> PlayerData::onFirebaseAuthUserIdChangedEvent;

namespace {

// The caches stand in for their keys once built; every change goes to the store at once.
std::optional<std::vector<std::string>> g_iapsToBeGranted;
// Pairs of code and expiry date id, in the order the codes were first put in. PutPromoCode keeps
// each code unique.
std::optional<std::vector<std::pair<std::string, std::int32_t>>> g_promoCodeExpirations;
// Topic name and whether it is subscribed now. A false entry exists only in memory, since
// SetPushTopic stores just the true ones.
std::optional<std::vector<std::pair<std::string, bool>>> g_pushTopicsSubscribedTo;

// Packs the UTC date into one number whose numeric order is calendar order: 7 March 2024 gives
// 2024 * 10000 + 3 * 100 + 7 = 20240307. Month and day together never exceed 1231, so they cannot
// spill into the year. Promo code expiry relies on this to compare dates with a plain "<".
std::int32_t TodaysDateId() {
  const auto c = plat::TicksToCivil(plat::GetClock().UtcNow());
  return c.year * 10000 + c.month * 100 + c.day;
}

// Returns the live queue, so a caller that changes it must call StoreIapQueue afterwards. An
// absent key gives an empty queue and writes nothing.
std::vector<std::string>& IapQueue() {
  if (!g_iapsToBeGranted) {
    // Store() may run the start-up check, so it is called before the cache is created.
    auto& s = Store();
    g_iapsToBeGranted.emplace();
    if (s.HasKey(PlayerData::KEY_IAPS_TO_BE_GRANTED))
      *g_iapsToBeGranted = PlayerPrefsEx::unpackStringArray(s.GetString(PlayerData::KEY_IAPS_TO_BE_GRANTED));
  }
  return *g_iapsToBeGranted;
}

// Rewrites the whole queue under its single key. IapQueue() loads the cache first if needed, so an
// unloaded cache cannot overwrite stored entries with nothing.
void StoreIapQueue() { SetText(PlayerData::KEY_IAPS_TO_BE_GRANTED, PlayerPrefsEx::pack(IapQueue())); }

// Writes the map as two parallel arrays in which index i of one belongs to index i of the other.
// Both must be written together, because PromoCodes() discards everything when their lengths
// differ. The cache must already exist, as it is dereferenced without a check.
void StorePromoCodes() {
  std::vector<std::string> codes;
  std::vector<std::int32_t> dates;
  for (auto& [code, date] : *g_promoCodeExpirations) {
    codes.push_back(code);
    dates.push_back(date);
  }
  SetText(PlayerData::KEY_PROMO_CODE_EXPIRATIONS_ID, PlayerPrefsEx::pack(codes));
  SetText(PlayerData::KEY_PROMO_CODE_EXPIRATIONS, PlayerPrefsEx::pack(dates));
}

// Replaces the date of a known code or appends a new pair, in memory only. The caller must have
// created the cache through PromoCodes() and must store the result itself.
void PutPromoCode(const std::string& code, std::int32_t date) {
  auto& map = *g_promoCodeExpirations;
  auto it = std::find_if(map.begin(), map.end(), [&](auto& e) { return e.first == code; });
  if (it != map.end())
    it->second = date;
  else
    map.emplace_back(code, date);
}

// Loads the used codes once per process and forgets those that expired before today.
std::vector<std::pair<std::string, std::int32_t>>& PromoCodes() {
  // Expired codes are dropped only during the load below, so one that expires while the process
  // runs stays listed until the next load.
  if (g_promoCodeExpirations) return *g_promoCodeExpirations;
  auto& s = Store();
  g_promoCodeExpirations.emplace();
  // One array is useless without the other, so if either key is missing both are rewritten from
  // the empty map.
  if (!s.HasKey(PlayerData::KEY_PROMO_CODE_EXPIRATIONS) || !s.HasKey(PlayerData::KEY_PROMO_CODE_EXPIRATIONS_ID)) {
    StorePromoCodes();
    return *g_promoCodeExpirations;
  }
  const auto dates = PlayerPrefsEx::unpackIntArray(s.GetString(PlayerData::KEY_PROMO_CODE_EXPIRATIONS));
  const auto codes = PlayerPrefsEx::unpackStringArray(s.GetString(PlayerData::KEY_PROMO_CODE_EXPIRATIONS_ID));
  // With different lengths there is no telling which date belongs to which code, so all entries
  // are given up and the empty pair is stored.
  if (dates.size() != codes.size()) {
    StorePromoCodes();
    return *g_promoCodeExpirations;
  }
  // The lengths are equal here, so no codes also means no dates, and there is nothing to prune or
  // rewrite.
  if (codes.empty()) return *g_promoCodeExpirations;
  const std::int32_t today = TodaysDateId();
  bool dropped = false;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // A code is still kept on its expiry date: with 20240307 stored it survives a load on that day
    // and is dropped by a load on 20240308. Should a code occur twice in the stored arrays, the
    // later unexpired date wins through PutPromoCode.
    if (dates[i] < today)
      dropped = true;
    else
      PutPromoCode(codes[i], dates[i]);
  }
  // The store is rewritten only when something was pruned, so an ordinary load causes no write.
  if (dropped) StorePromoCodes();
  return *g_promoCodeExpirations;
}

// The stored array names subscribed topics only, which is why each loaded name gets true. Repeated
// names are skipped, so the lookups that stop at the first match see the one entry there is.
std::vector<std::pair<std::string, bool>>& PushTopics() {
  if (!g_pushTopicsSubscribedTo) {
    auto& s = Store();
    g_pushTopicsSubscribedTo.emplace();
    if (s.HasKey(PlayerData::KEY_PUSH_TOPICS_SUBSCRIBED))
      for (auto& topic : PlayerPrefsEx::unpackStringArray(s.GetString(PlayerData::KEY_PUSH_TOPICS_SUBSCRIBED)))
        if (std::none_of(g_pushTopicsSubscribedTo->begin(), g_pushTopicsSubscribedTo->end(),
                         [&](auto& e) { return e.first == topic; }))
          g_pushTopicsSubscribedTo->emplace_back(topic, true);
  }
  return *g_pushTopicsSubscribedTo;
}

// Subscribing and unsubscribing share this path. With "news" and "sale" subscribed, removing
// "news" leaves it in memory as false and stores only "sale". After a reload "news" is simply
// absent, which IsSubscribedToPushTopic also reports as false.
void SetPushTopic(const std::string& rawTopic, bool subscribed) {
  const std::string topic = WithoutDelimiter(rawTopic);
  auto& topics = PushTopics();
  auto it = std::find_if(topics.begin(), topics.end(), [&](auto& e) { return e.first == topic; });
  if (it != topics.end())
    it->second = subscribed;
  else
    topics.emplace_back(topic, subscribed);
  // The stored list is rebuilt from the flags each time, so a topic switched off disappears from
  // the store in the same call.
  std::vector<std::string> stored;
  for (auto& [name, on] : topics)
    if (on) stored.push_back(name);
  SetText(PlayerData::KEY_PUSH_TOPICS_SUBSCRIBED, PlayerPrefsEx::pack(stored));
}

// Per-difficulty challenge keys: an out-of-range difficulty reads the default untouched.
std::string ChallengeTextW(const char* base, Difficulty d) {
  // The W form makes this read a write as well: a valid difficulty without a stored value gets the
  // empty text saved under its key. The base key also serves as the label for the warning.
  return ValidDifficulty(d, base) ? TextW(DifficultyKey(base, d), "") : std::string();
}
// Reads 0 for an out-of-range difficulty without creating a key; for a valid one, the first read
// stores that 0.
std::int32_t ChallengeIntW(const char* base, Difficulty d) {
  return ValidDifficulty(d, base) ? IntW(DifficultyKey(base, d), 0) : 0;
}
bool ChallengeBoolW(const char* base, Difficulty d) {
  return ValidDifficulty(d, base) ? BoolW(DifficultyKey(base, d), false) : false;
}
// A value for an out-of-range difficulty is dropped, with only the warning from ValidDifficulty;
// the caller gets no result to test. The int and bool setters below behave alike.
void ChallengeSetText(const char* base, Difficulty d, const std::string& v) {
  if (ValidDifficulty(d, base)) SetText(DifficultyKey(base, d), v);
}
void ChallengeSetInt(const char* base, Difficulty d, std::int32_t v) {
  if (ValidDifficulty(d, base)) SetInt(DifficultyKey(base, d), v);
}
void ChallengeSetBool(const char* base, Difficulty d, bool v) {
  if (ValidDifficulty(d, base)) SetBool(DifficultyKey(base, d), v);
}

}  // namespace

// Nothing stored is lost, because each change was written when it was made; the next access loads
// again from the store. References obtained earlier from IapsToBeGranted() or
// pushTopicsSubscribedTo() are dangling after this call.
void playerdata_detail::ForgetShellCaches() {
  g_iapsToBeGranted.reset();
  g_promoCodeExpirations.reset();
  g_pushTopicsSubscribedTo.reset();
}

// ---- Balances and purchase records -----------------------------------------------------
std::int32_t PlayerData::CoinBalance() { return IntD(KEY_COIN_BALANCE, 0); }
// Setters in this section replace the stored amount and do not add to it. To grant 25 coins to a
// balance of 40, the caller reads 40 and writes 65. No lower or upper bound is applied here, so
// keeping the sum in range is the caller's job.
void PlayerData::CoinBalance(std::int32_t value) { SetInt(KEY_COIN_BALANCE, value); }
std::int32_t PlayerData::GamesLeftToPlayBeforeBlock() { return IntD(KEY_GAMES_LEFT_TO_PLAY_BEFORE_BLOCK, 0); }
void PlayerData::GamesLeftToPlayBeforeBlock(std::int32_t value) { SetInt(KEY_GAMES_LEFT_TO_PLAY_BEFORE_BLOCK, value); }
std::int32_t PlayerData::StoneBalance() { return IntD(KEY_STONE_BALANCE, 0); }
void PlayerData::StoneBalance(std::int32_t value) { SetInt(KEY_STONE_BALANCE, value); }
std::int32_t PlayerData::WildcardBalance() { return IntD(KEY_WILDCARD_BALANCE, 0); }
void PlayerData::WildcardBalance(std::int32_t value) { SetInt(KEY_WILDCARD_BALANCE, value); }
std::int32_t PlayerData::RowBuilderBalance() { return IntD(KEY_ROW_BUILDER_BALANCE, 0); }
void PlayerData::RowBuilderBalance(std::int32_t value) { SetInt(KEY_ROW_BUILDER_BALANCE, value); }
std::int32_t PlayerData::Mulligan() { return IntD(KEY_MULLIGAN, 0); }
void PlayerData::Mulligan(std::int32_t value) { SetInt(KEY_MULLIGAN, value); }
std::int32_t PlayerData::DangerBarBalance() { return IntD(KEY_DANGER_BAR_BALANCE, 0); }
void PlayerData::DangerBarBalance(std::int32_t value) { SetInt(KEY_DANGER_BAR_BALANCE, value); }
bool PlayerData::MadeBeginnersPackIAP() { return BoolD(KEY_MADE_BEGINNERS_PACK_IAP, false); }
void PlayerData::MadeBeginnersPackIAP(bool value) { SetBool(KEY_MADE_BEGINNERS_PACK_IAP, value); }
std::int32_t PlayerData::IAPSuccessCount() { return IntD(KEY_IAP_SUCCESS_COUNT, 0); }
void PlayerData::IAPSuccessCount(std::int32_t value) { SetInt(KEY_IAP_SUCCESS_COUNT, value); }
bool PlayerData::ShowDailyReward() { return BoolD(KEY_SHOW_DAILY_REWARD, false); }
void PlayerData::ShowDailyReward(bool value) { SetBool(KEY_SHOW_DAILY_REWARD, value); }

// ---- Purchase queue --------------------------------------------------------------------
const std::vector<std::string>& PlayerData::IapsToBeGranted() { return IapQueue(); }
// One entry per purchase: the store's transaction ids keep a purchase delivered again from
// being queued twice, so two purchases of one product are two entries and two grants.
void PlayerData::AddIAPToBeGrantedInModePopupBeforeMenu(const std::string& productId) {
  // The queue is saved as a "|"-joined array, so an id such as "coins|100" is queued as
  // "coins100"; left alone, it would load as two entries.
  IapQueue().push_back(WithoutDelimiter(productId));
  StoreIapQueue();
}
// Takes out the first match only, so after two purchases of one product a single grant leaves the
// other entry queued. The id is stripped as it was when added, otherwise it would not match.
// Erasing shifts the vector, so do not call this while iterating over IapsToBeGranted(). An id
// that is not queued leaves the list as it was.
void PlayerData::RemoveIAPToBeGrantedInModePopupBeforeMenu(const std::string& productId) {
  auto& queue = IapQueue();
  auto it = std::find(queue.begin(), queue.end(), WithoutDelimiter(productId));
  if (it != queue.end()) queue.erase(it);
  StoreIapQueue();
}

// ---- Promo codes -----------------------------------------------------------------------
std::int32_t PlayerData::GetLastUsedExpirationDateIDForPromoCode(const std::string& promoCode) {
  // Same stripping as when saving, so a code containing "|" is found again under its shortened
  // name.
  const std::string code = WithoutDelimiter(promoCode);
  for (auto& [name, date] : PromoCodes())
    if (name == code) return date;
  // The lowest 32-bit value stands for "no entry" and sorts before any real date id, so a caller
  // can compare without a special case. Codes pruned after expiry get this answer too.
  return std::numeric_limits<std::int32_t>::min();
}
void PlayerData::SaveLastUsedExpirationDateIDForPromoCode(const std::string& promoCode, std::int32_t expirationDateId) {
  // Called for its side effect: it creates and fills the cache that PutPromoCode and
  // StorePromoCodes dereference. Loading first also keeps the codes already stored from being
  // overwritten by this one alone.
  PromoCodes();
  PutPromoCode(WithoutDelimiter(promoCode), expirationDateId);
  StorePromoCodes();
}

// ---- Pacing, rate-us and privacy -------------------------------------------------------
plat::Ticks PlayerData::rewardedVideoTimeToResetConstraints() { return DateM(KEY_REWARDED_VIDEO_TIME_TO_RESET_CONSTRAINTS); }
void PlayerData::rewardedVideoTimeToResetConstraints(plat::Ticks value) { SetDate(KEY_REWARDED_VIDEO_TIME_TO_RESET_CONSTRAINTS, value); }
bool PlayerData::rewardedVideoEnabled() { return BoolD(KEY_REWARDED_VIDEO_ENABLED, false); }
void PlayerData::rewardedVideoEnabled(bool value) { SetBool(KEY_REWARDED_VIDEO_ENABLED, value); }
plat::Ticks PlayerData::freeTokensTimeToResetConstraints() { return DateM(KEY_FREE_TOKENS_TIME_TO_RESET_CONSTRAINTS); }
void PlayerData::freeTokensTimeToResetConstraints(plat::Ticks value) { SetDate(KEY_FREE_TOKENS_TIME_TO_RESET_CONSTRAINTS, value); }
bool PlayerData::freeTokensEnabled() { return BoolD(KEY_FREE_TOKENS_ENABLED, false); }
void PlayerData::freeTokensEnabled(bool value) { SetBool(KEY_FREE_TOKENS_ENABLED, value); }
plat::Ticks PlayerData::LastRateUsFlowDate() { return DateM(KEY_LAST_RATE_US_FLOW_DATE); }
// Shifts the history by one step on each call. With last = B and previous = A, setting C leaves
// last = C and previous = B. The old date must be copied before the write, or both keys would end
// up holding C. Setting the same date twice makes the two equal.
void PlayerData::LastRateUsFlowDate(plat::Ticks value) {
  PreviousLastRateUsFlowDate(LastRateUsFlowDate());
  SetDate(KEY_LAST_RATE_US_FLOW_DATE, value);
}
plat::Ticks PlayerData::PreviousLastRateUsFlowDate() { return DateM(KEY_PREVIOUS_LAST_RATE_US_FLOW_DATE); }
void PlayerData::PreviousLastRateUsFlowDate(plat::Ticks value) { SetDate(KEY_PREVIOUS_LAST_RATE_US_FLOW_DATE, value); }
bool PlayerData::AcceptedPrivacyPolicy() { return BoolD(KEY_ACCEPTED_PRIVACY_POLICY, false); }
void PlayerData::AcceptedPrivacyPolicy(bool value) { SetBool(KEY_ACCEPTED_PRIVACY_POLICY, value); }
plat::Ticks PlayerData::LastPrivacyPolicyAcceptedDate() { return DateM(KEY_LAST_PRIVACY_POLICY_ACCEPTED_DATE); }
void PlayerData::LastPrivacyPolicyAcceptedDate(plat::Ticks value) { SetDate(KEY_LAST_PRIVACY_POLICY_ACCEPTED_DATE, value); }

// ---- Identity and profile --------------------------------------------------------------
std::string PlayerData::userId() {
  // The id is created on the first read and stored at once, so later reads return the same one.
  // The test is for the key, not for its content: an empty id that was stored explicitly is
  // returned as it is and not replaced.
  if (!Store().HasKey(KEY_USER_ID)) SetText(KEY_USER_ID, plat::NewGuid());
  return TextD(KEY_USER_ID, "");
}
void PlayerData::userId(const std::string& value) { SetText(KEY_USER_ID, value); }
std::string PlayerData::FirebaseAuthUserId() { return TextD(KEY_FIREBASE_AUTH_USER_ID, ""); }
// The value is stored before the event is raised, so a listener that calls FirebaseAuthUserId()
// sees the new id. There is no comparison with the old value, so listeners are also called when
// the same id is set again.
void PlayerData::FirebaseAuthUserId(const std::string& value) {
  SetText(KEY_FIREBASE_AUTH_USER_ID, value);
  onFirebaseAuthUserIdChangedEvent.Invoke(value);
}
std::string PlayerData::SocialUserProfileId() { return TextD(KEY_SOCIAL_USER_PROFILE_ID, ""); }
// The text getters in this section return an empty string for an absent key, so "never set" and
// "set to empty" look the same to callers.
void PlayerData::SocialUserProfileId(const std::string& value) { SetText(KEY_SOCIAL_USER_PROFILE_ID, value); }
std::string PlayerData::FacebookEmail() { return TextD(KEY_FACEBOOK_EMAIL, ""); }
void PlayerData::FacebookEmail(const std::string& value) { SetText(KEY_FACEBOOK_EMAIL, value); }
std::string PlayerData::FacebookID() { return TextD(KEY_FACEBOOK_ID, ""); }
void PlayerData::FacebookID(const std::string& value) { SetText(KEY_FACEBOOK_ID, value); }
std::string PlayerData::FacebookFirstName() { return TextD(KEY_FACEBOOK_FIRST_NAME, ""); }
void PlayerData::FacebookFirstName(const std::string& value) { SetText(KEY_FACEBOOK_FIRST_NAME, value); }
std::string PlayerData::FacebookLastName() { return TextD(KEY_FACEBOOK_LAST_NAME, ""); }
void PlayerData::FacebookLastName(const std::string& value) { SetText(KEY_FACEBOOK_LAST_NAME, value); }
std::string PlayerData::BetaEmail() { return TextD(KEY_BETA_EMAIL, ""); }
void PlayerData::BetaEmail(const std::string& value) { SetText(KEY_BETA_EMAIL, value); }
std::string PlayerData::BetaName() { return TextD(KEY_BETA_NAME, ""); }
void PlayerData::BetaName(const std::string& value) { SetText(KEY_BETA_NAME, value); }
bool PlayerData::IsBeta() { return BoolD(KEY_IS_BETA, false); }
void PlayerData::IsBeta(bool value) { SetBool(KEY_IS_BETA, value); }
std::string PlayerData::RefreshToken() { return TextD(KEY_REFRESH_TOKEN, ""); }
void PlayerData::RefreshToken(const std::string& value) { SetText(KEY_REFRESH_TOKEN, value); }
std::string PlayerData::IdToken() { return TextD(KEY_ID_TOKEN, ""); }
void PlayerData::IdToken(const std::string& value) { SetText(KEY_ID_TOKEN, value); }
// Kept as text, like RefreshedAt, and not parsed here; callers do any conversion. Each token field
// has its own key, so a refresh has to set them one by one.
std::string PlayerData::ExpiresIn() { return TextD(KEY_EXPIRES_IN, ""); }
void PlayerData::ExpiresIn(const std::string& value) { SetText(KEY_EXPIRES_IN, value); }
std::string PlayerData::RefreshedAt() { return TextD(KEY_REFRESHED_AT, ""); }
void PlayerData::RefreshedAt(const std::string& value) { SetText(KEY_REFRESHED_AT, value); }
std::string PlayerData::FirebaseRestAuthUserId() { return TextD(KEY_FIREBASE_REST_AUTH_USER_ID, ""); }
// Separate from FirebaseAuthUserId: it has its own key and setting it raises no event.
void PlayerData::FirebaseRestAuthUserId(const std::string& value) { SetText(KEY_FIREBASE_REST_AUTH_USER_ID, value); }
std::int32_t PlayerData::GlompPlayerID() { return IntD(KEY_GLOMP_PLAYER_ID, 0); }
void PlayerData::GlompPlayerID(std::int32_t value) { SetInt(KEY_GLOMP_PLAYER_ID, value); }
std::int32_t PlayerData::GlompPlayerPassword() { return IntD(KEY_GLOMP_PLAYER_PASSWORD, 0); }
void PlayerData::GlompPlayerPassword(std::int32_t value) { SetInt(KEY_GLOMP_PLAYER_PASSWORD, value); }
std::string PlayerData::GlompPlayerName() { return TextD(KEY_GLOMP_PLAYER_NAME, ""); }
void PlayerData::GlompPlayerName(const std::string& value) { SetText(KEY_GLOMP_PLAYER_NAME, value); }
std::string PlayerData::GlompPlayerEmail() { return TextD(KEY_GLOMP_PLAYER_EMAIL, ""); }
void PlayerData::GlompPlayerEmail(const std::string& value) { SetText(KEY_GLOMP_PLAYER_EMAIL, value); }

// ---- Push notifications ----------------------------------------------------------------
bool PlayerData::UserDisabledPushNotifications() { return BoolW(KEY_USER_DISABLED_PUSH_NOTIFICATIONS, false); }
void PlayerData::UserDisabledPushNotifications(bool value) { SetBool(KEY_USER_DISABLED_PUSH_NOTIFICATIONS, value); }
std::string PlayerData::fcmToken() { return TextD(KEY_FCM_TOKEN, ""); }
void PlayerData::fcmToken(const std::string& value) { SetText(KEY_FCM_TOKEN, value); }
// Defaults to true, and the first read stores that. Changing the default here would therefore not
// reach installations that have already read it.
bool PlayerData::FcmActivated() { return BoolW(KEY_FCM_ACTIVATED, true); }
void PlayerData::FcmActivated(bool value) { SetBool(KEY_FCM_ACTIVATED, value); }
bool PlayerData::UserPromptedToActivateFcm() { return BoolW(KEY_USER_PROMPTED_TO_ACTIVATE_FCM, false); }
void PlayerData::UserPromptedToActivateFcm(bool value) { SetBool(KEY_USER_PROMPTED_TO_ACTIVATE_FCM, value); }

// This is the live cache, including topics unsubscribed since the load, so callers must look at
// the flag and not only at the name. Adding a topic can move the elements and invalidate
// iterators.
const std::vector<std::pair<std::string, bool>>& PlayerData::pushTopicsSubscribedTo() { return PushTopics(); }
bool PlayerData::IsSubscribedToPushTopic(const std::string& topic) {
  const std::string t = WithoutDelimiter(topic);
  for (auto& [name, on] : PushTopics())
    if (name == t) return on;
  return false;
}
// Returns copies in cache order, leaving out entries whose flag is false. An empty prefix matches
// each name and so yields all topics subscribed at present.
std::vector<std::string> PlayerData::GetSubscribedToPushTopicsWithPrefix(const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& [name, on] : PushTopics())
    if (on && name.starts_with(prefix)) out.push_back(name);
  return out;
}
void PlayerData::AddSubscribedToPushTopic(const std::string& topic) { SetPushTopic(topic, true); }
void PlayerData::RemoveSubscribedToPushTopic(const std::string& topic) { SetPushTopic(topic, false); }

// ---- Ball set chosen by a link ---------------------------------------------------------
std::string PlayerData::DynamicLinkRemoteGlompSetType() { return TextD(KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_TYPE, ""); }
// The parts of the chosen set live under separate keys and are written one call at a time. Nothing
// here compares the expiration date id with today, so that check belongs to the caller.
void PlayerData::DynamicLinkRemoteGlompSetType(const std::string& value) { SetText(KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_TYPE, value); }
std::string PlayerData::DynamicLinkRemoteGlompSetUrlBase() { return TextD(KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_URL_BASE, ""); }
void PlayerData::DynamicLinkRemoteGlompSetUrlBase(const std::string& value) { SetText(KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_URL_BASE, value); }
std::string PlayerData::DynamicLinkRemoteGlompSetName() { return TextD(KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_NAME, ""); }
void PlayerData::DynamicLinkRemoteGlompSetName(const std::string& value) { SetText(KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_NAME, value); }
std::string PlayerData::DynamicLinkRemoteGlompSetfileExtension() { return TextD(KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_FILE_EXTENSION, ""); }
void PlayerData::DynamicLinkRemoteGlompSetfileExtension(const std::string& value) { SetText(KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_FILE_EXTENSION, value); }
std::int32_t PlayerData::DynamicLinkRemoteGlompSetExpirationDateID() { return IntD(KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_EXPIRATION_DATE_ID, 0); }
void PlayerData::DynamicLinkRemoteGlompSetExpirationDateID(std::int32_t value) { SetInt(KEY_DYNAMIC_LINK_REMOTE_GLOMP_SET_EXPIRATION_DATE_ID, value); }

// ---- Collection challenge --------------------------------------------------------------
std::string PlayerData::GlompChallengeLastIdGet(Difficulty d) { return ChallengeTextW(KEY_GLOMP_CHALLENGE_LAST_ID, d); }
void PlayerData::GlompChallengeLastIdSet(Difficulty d, const std::string& value) { ChallengeSetText(KEY_GLOMP_CHALLENGE_LAST_ID, d, value); }
GlompChallengeType PlayerData::GlompChallengeTypeGet(Difficulty d) {
  return static_cast<GlompChallengeType>(ChallengeIntW(KEY_GLOMP_CHALLENGE_TYPE, d));
}
void PlayerData::GlompChallengeTypeSet(Difficulty d, GlompChallengeType value) {
  // Saved as the member's number, so renumbering GlompChallengeType would change the meaning of
  // stored data. The difficulty, in contrast, enters the key by its member name, so renaming a
  // Difficulty member would orphan its keys.
  ChallengeSetInt(KEY_GLOMP_CHALLENGE_TYPE, d, static_cast<std::int32_t>(value));
}
std::int32_t PlayerData::GlompChallengeAmountToCollectGet(Difficulty d) { return ChallengeIntW(KEY_GLOMP_CHALLENGE_AMOUNT_TO_COLLECT, d); }
void PlayerData::GlompChallengeAmountToCollectSet(Difficulty d, std::int32_t value) { ChallengeSetInt(KEY_GLOMP_CHALLENGE_AMOUNT_TO_COLLECT, d, value); }
std::int32_t PlayerData::GlompChallengeAmountCollectedGet(Difficulty d) { return ChallengeIntW(KEY_GLOMP_CHALLENGE_AMOUNT_COLLECTED, d); }
void PlayerData::GlompChallengeAmountCollectedSet(Difficulty d, std::int32_t value) {
  // Checked up front so that an invalid difficulty neither writes a key nor triggers the hook.
  if (!ValidDifficulty(d, KEY_GLOMP_CHALLENGE_AMOUNT_COLLECTED)) return;
  SetInt(DifficultyKey(KEY_GLOMP_CHALLENGE_AMOUNT_COLLECTED, d), value);
  // The new amount is already stored, so a handler can read it. The hook is optional and carries
  // no difficulty, so a handler has to find out for itself which challenge changed.
  if (Hooks::ChallengeRewardCheckRequested) Hooks::ChallengeRewardCheckRequested();
  // Raised on each valid call, even if the amount is unchanged. Being stored, the request for a
  // reward check outlasts the process.
  GlompChallengeCheckIfNeedToGiveRewardSet(d, true);
}
bool PlayerData::GlompChallengeCheckIfNeedToGiveRewardGet(Difficulty d) { return ChallengeBoolW(KEY_GLOMP_CHALLENGE_CHECK_IF_NEED_TO_GIVE_REWARD, d); }
void PlayerData::GlompChallengeCheckIfNeedToGiveRewardSet(Difficulty d, bool value) { ChallengeSetBool(KEY_GLOMP_CHALLENGE_CHECK_IF_NEED_TO_GIVE_REWARD, d, value); }
bool PlayerData::GlompChallengeCompletedGet(Difficulty d) { return ChallengeBoolW(KEY_GLOMP_CHALLENGE_COMPLETED, d); }
void PlayerData::GlompChallengeCompletedSet(Difficulty d, bool value) { ChallengeSetBool(KEY_GLOMP_CHALLENGE_COMPLETED, d, value); }
// An out-of-range difficulty gives 0 ticks. Dates have no Challenge helper, so this pair does the
// check inline.
plat::Ticks PlayerData::GlompChallengeCurrentEndDateGet(Difficulty d) {
  return ValidDifficulty(d, KEY_GLOMP_CHALLENGE_CURRENT_END_DATE) ? DateM(DifficultyKey(KEY_GLOMP_CHALLENGE_CURRENT_END_DATE, d)) : 0;
}
void PlayerData::GlompChallengeCurrentEndDateSet(Difficulty d, plat::Ticks value) {
  if (ValidDifficulty(d, KEY_GLOMP_CHALLENGE_CURRENT_END_DATE)) SetDate(DifficultyKey(KEY_GLOMP_CHALLENGE_CURRENT_END_DATE, d), value);
}
bool PlayerData::GlompChallengeIsActiveGet(Difficulty d) { return ChallengeBoolW(KEY_GLOMP_CHALLENGE_IS_ACTIVE, d); }
void PlayerData::GlompChallengeIsActiveSet(Difficulty d, bool value) { ChallengeSetBool(KEY_GLOMP_CHALLENGE_IS_ACTIVE, d, value); }
std::string PlayerData::GlompChallengeEncryptedRewardParametersGet(Difficulty d) { return ChallengeTextW(KEY_GLOMP_CHALLENGE_ENCRYPTED_REWARD_PARAMETERS, d); }
// The text is stored as handed over; no encryption or decryption happens at this level.
void PlayerData::GlompChallengeEncryptedRewardParametersSet(Difficulty d, const std::string& value) { ChallengeSetText(KEY_GLOMP_CHALLENGE_ENCRYPTED_REWARD_PARAMETERS, d, value); }

// ---- Feature switches and markers ------------------------------------------------------
bool PlayerData::ReviveEnabled() { return BoolT(KEY_REVIVE_ENABLED); }
// Until this stores false the feature counts as on, unlike the other switches in this section,
// which read false when nothing is stored.
void PlayerData::ReviveEnabled(bool value) { SetBool(KEY_REVIVE_ENABLED, value); }
bool PlayerData::PuzzleModeSocialUnlocked() { return BoolD(KEY_PUZZLE_MODE_SOCIAL_UNLOCKED, false); }
void PlayerData::PuzzleModeSocialUnlocked(bool value) { SetBool(KEY_PUZZLE_MODE_SOCIAL_UNLOCKED, value); }
bool PlayerData::PuzzleSocialButtonPressed() { return BoolD(KEY_PUZZLE_SOCIAL_BUTTON_PRESSED, false); }
void PlayerData::PuzzleSocialButtonPressed(bool value) { SetBool(KEY_PUZZLE_SOCIAL_BUTTON_PRESSED, value); }
bool PlayerData::OnlyLocalHighScore() { return BoolD(KEY_ONLY_LOCAL_HIGH_SCORE, false); }
void PlayerData::OnlyLocalHighScore(bool value) { SetBool(KEY_ONLY_LOCAL_HIGH_SCORE, value); }
bool PlayerData::NoIaps() { return BoolD(KEY_NO_IAPS, false); }
void PlayerData::NoIaps(bool value) { SetBool(KEY_NO_IAPS, value); }
bool PlayerData::QuarlesGui() { return BoolD(KEY_QUARLES_GUI, false); }
void PlayerData::QuarlesGui(bool value) { SetBool(KEY_QUARLES_GUI, value); }
// The first read stores false, so the mere presence of this key does not mean that the tutorial
// was finished.
bool PlayerData::TutorialCompleted() { return BoolW(KEY_TUTORIAL_COMPLETED, false); }
void PlayerData::TutorialCompleted(bool value) { SetBool(KEY_TUTORIAL_COMPLETED, value); }
// Empty until a version has been stored, which lets a caller recognise that case.
std::string PlayerData::Version() { return TextD(KEY_VERSION, ""); }
void PlayerData::Version(const std::string& value) { SetText(KEY_VERSION, value); }
