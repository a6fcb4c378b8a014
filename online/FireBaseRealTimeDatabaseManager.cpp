/*
 * Moves game data between the game and the backend's realtime database. InstallHooks connects the
 * game flow to it; the write methods check the remote switch, then the sign-in, then the stored
 * id, and only then build their JSON and pass it to Write. Listener and read answers are queued to
 * the main thread before they are handled. A grant goes to HandleDeepLink and is then removed from
 * the mailbox, while a challenge table waits in glompChallengesByDiffToUpdate until the popup
 * queue collects it.
 */
#include "online/FireBaseRealTimeDatabaseManager.h"

#include "board/GameBoard.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/LocalScores.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "online/FireBaseAuthenticationManager.h"
#include "online/FirebaseManager.h"
#include "online/SocialTourneyScore.h"
#include "online/UserProfile.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"

namespace {

using GlompSpace::RemoteConfigSettings;

std::unique_ptr<FireBaseRealTimeDatabaseManager>& Slot() {
  static std::unique_ptr<FireBaseRealTimeDatabaseManager> slot;
  return slot;
}

// The stored backend user id, when it may stand in a path; a tampered one is refused once.
std::optional<std::string> StoredUid() {
  const std::string uid = PlayerData::FirebaseAuthUserId();
  if (uid.empty()) return std::nullopt;
  if (!FireBaseRealTimeDatabaseManager::IsSafePathSegment(uid)) {
    // Static, so the warning appears once per process, although the id is refused on each call.
    static bool reported = false;
    if (!reported) plat::LogWarning("backend: the stored backend user id is not a plain id; nothing is written under it");
    reported = true;
    return std::nullopt;
  }
  return uid;
}

// The challenge arrays in the order of the table, with the difficulty each fills.
const std::pair<const char*, Difficulty> kChallengeArrays[] = {
    {"child", DIFF_CHILD},   {"easy", DIFF_EASY},       {"medium", DIFF_MEDIUM},   {"hard", DIFF_HARD},
    {"evil", DIFF_EVIL},     {"puzzle", DIFF_PUZZLE},   {"journey", DIFF_JOURNEY}, {"armageddon", DIFF_ARMAGEDDON},
};

}  // namespace

FireBaseRealTimeDatabaseManager& FireBaseRealTimeDatabaseManager::instance() {
  if (!Slot()) {
    Slot().reset(new FireBaseRealTimeDatabaseManager());
    Slot()->InitializeFirebase();
  }
  return *Slot();
}

void FireBaseRealTimeDatabaseManager::ResetInstance() {
  if (Slot()) *Slot()->alive_ = false;
  Slot().reset();
  // The pending table is static and would outlive the object, so it is cleared by hand.
  glompChallengesByDiffToUpdate.reset();
}

bool FireBaseRealTimeDatabaseManager::IsSafePathSegment(const std::string& id) {
  // Length must be 1 to 128. For example "ab_9-Z" passes, while "a/b" fails because the slash
  // would open another path level. The plain ASCII ranges below do not depend on the locale.
  if (id.empty() || id.size() > 128) return false;
  for (const char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

void FireBaseRealTimeDatabaseManager::InitializeFirebase() {
  FirebaseManager::instance().InitializeFirebaseAsyncWorkaround([this] { InitializeFirebaseForRealTimeDB(); });
}

void FireBaseRealTimeDatabaseManager::InitializeFirebaseForRealTimeDB() {
  // Comes before the listeners: if the backend throws its initialization error here, nothing has
  // been attached or flagged, and the guard can run this method again after its dependency check.
  plat::GetBackend()->TakeDefaultApp();
  addDBListeners();
}

std::shared_ptr<plat::BackendService> FireBaseRealTimeDatabaseManager::Database() const {
  auto& guard = FirebaseManager::instance();
  // Prefers the app the guard has taken. The result may be null, so callers test it.
  return guard.app ? guard.app : plat::GetBackend();
}

void FireBaseRealTimeDatabaseManager::Write(const std::string& path, const nlohmann::json& value) {
  // Fire and forget: the outcome is not examined and a failed write is not retried.
  if (auto db = Database()) db->SetValueAsync(path, value, nullptr);
}

void FireBaseRealTimeDatabaseManager::addDBListeners() {
  const auto uid = StoredUid();
  // Called from set-up, from a changed sign-in state and from a finished sign-in. Without a usable
  // id it leaves the flag down, so a later call can still attach; once the flag is up, further
  // calls do nothing, even if the switches below kept the grant listener off.
  if (!uid || DBListenersAdded) return;
  DBListenersAdded = true;
  // Placed before the switch check because the tournament listeners do not depend on the grant
  // switches.
  addTourneyListeners();
  const RemoteConfigSettings& remote = RemoteConfigSettings::instance();
  if (!remote.IsFirebaseDatabaseEnabled() || !remote.IsGrantGoodiesFromRTDBEnabled()) return;
  auto db = Database();
  if (!db) return;
  grantListener_ = db->Listen("goodiesToGrant/" + *uid, [this, alive = Alive()](const plat::BackendSnapshot& s) {
    // The snapshot is captured by value, since the task runs after the callback's reference may
    // have ended.
    plat::MainThreadDispatcher::Instance().EnqueueWhileAlive(alive, [this, s] { handleValueChangedOnGoodiesToGrant(s); });
  });
}

void FireBaseRealTimeDatabaseManager::handleValueChangedOnGoodiesToGrant(const plat::BackendSnapshot& snapshot) {
  // An empty mailbox or a failed read stops here, so nothing is reported or removed for it.
  if (!snapshot.Ok() || !snapshot.Exists()) return;
  const std::string text = snapshot.value.is_string() ? snapshot.value.get<std::string>() : plat::DumpJson(snapshot.value);
  const GlompUtilities::ParamSet params = GlompUtilities::KeyValueStringToDict(text, std::vector<char>{'&'});
  const bool checkUserId = params.count("userID") != 0;
  // Both keys are needed. With only "promocode" and "userID" present, checkUserId is true and
  // checkPromoCode is false.
  const bool checkPromoCode = params.count("expirationDate") != 0 && params.count("promocode") != 0;
  // The last argument turns error messages off, so a grant that fails stays silent for the player.
  const bool granted = HandleDeepLink ? HandleDeepLink(params, checkPromoCode, checkUserId, false) : false;
  AnalyticsComponent::GoodiesGrantedFromRealTimeDataBase(granted);
  // Taken away whatever the result, but only while it is still the grant just handled: a
  // newer one written meanwhile stays for the next notification.
  if (const auto uid = StoredUid())
    if (auto db = Database()) db->CompareAndRemoveAsync("goodiesToGrant/" + *uid, snapshot.value, nullptr);
}

void FireBaseRealTimeDatabaseManager::getGoodiesToGrantOnce() {
  const auto uid = StoredUid();
  auto db = Database();
  if (!uid || !db) return;
  // Ends in the listener's handler, so a grant found by this read is also taken out of the
  // mailbox.
  db->GetValueAsync("goodiesToGrant/" + *uid, [this, alive = Alive()](const plat::BackendSnapshot& s) {
    plat::MainThreadDispatcher::Instance().EnqueueWhileAlive(alive, [this, s] { handleValueChangedOnGoodiesToGrant(s); });
  });
}

void FireBaseRealTimeDatabaseManager::WriteNewUser() {
  if (!RemoteConfigSettings::instance().IsFirebaseDatabaseEnabled()) return;
  auto& auth = FireBaseAuthenticationManager::instance();
  if (auth.NeedsToSignIn()) {
    // The true asks for the record after sign-in: OnSignInCompleted calls WriteNewUser again, and
    // that second pass gets beyond this check and writes.
    auth.AuthenticateWithFirebase(true);
    return;
  }
  const auto uid = StoredUid();
  if (!uid) return;
  UserProfile profile;
  profile.init();
  Write("users/" + *uid, profile.ToJson());
}

void FireBaseRealTimeDatabaseManager::WriteLocalScores() {
  const RemoteConfigSettings& remote = RemoteConfigSettings::instance();
  if (!remote.IsFirebaseDatabaseEnabled() || !remote.IsSaveLocalScoresToRTDBEnabled()) return;
  auto& auth = FireBaseAuthenticationManager::instance();
  if (auth.NeedsToSignIn()) {
    auth.AuthenticateWithFirebase(true);  // the scores wait for the next change
    return;
  }
  const auto uid = StoredUid();
  if (!uid) return;
  Write("localScores/" + *uid, LocalScores().ToJson());
}

void FireBaseRealTimeDatabaseManager::WriteSocialTourneyScore(std::int32_t gameScore, Difficulty tourneyDifficulty) {
  if (!RemoteConfigSettings::instance().IsFirebaseDatabaseEnabled()) return;
  auto& auth = FireBaseAuthenticationManager::instance();
  if (auth.NeedsToSignIn()) {
    // The false means that a sign-in started for a score does not write the player record.
    auth.AuthenticateWithFirebase(false);  // this best is not written
    return;
  }
  const auto uid = StoredUid();
  // The range check must precede the path below, which turns the difficulty into a name.
  if (!uid || tourneyDifficulty < 0 || tourneyDifficulty >= kDifficultyCount) return;
  SocialTourneyScore score;
  score.Init(gameScore, LocalUserName ? LocalUserName() : "");
  // The path ends in the player's id, so each player has one entry per difficulty and a new score
  // replaces the old one.
  Write("tourney_scores/" + GameBoard::GetStringFriendlyDifficulty(tourneyDifficulty) + "/" + *uid, score.ToJson());
}

void FireBaseRealTimeDatabaseManager::ReadGlompChallengesPerDiff() {
  auto db = Database();
  if (!db) return;
  // Captures no this, because the result goes into a static member. The alive flag still ties the
  // queued task to the manager that made the request.
  db->GetValueAsync("remoteconfig/challenges", [alive = Alive()](const plat::BackendSnapshot& s) {
    plat::MainThreadDispatcher::Instance().EnqueueWhileAlive(alive, [s] {
      ChallengeTable table;
      if (!s.Ok()) {
        if (GameManager::shellHooks.ResetExpiredChallenges) GameManager::shellHooks.ResetExpiredChallenges();
        // A failed read still hands over a table, one without any entries, so
        // ApplyFetchedChallenges reports true instead of seeing nothing pending.
        glompChallengesByDiffToUpdate = std::move(table);
        return;
      }
      // Every array that is missing or not an array gives an empty list.
      for (const auto& [name, difficulty] : kChallengeArrays) {
        // Indexing creates the entry before the checks, so a skipped name still has its list. For
        // {"easy": [{}, 5]} the easy list gets one record, the 5 is dropped, and the other seven
        // lists are empty.
        auto& list = table[difficulty];
        if (!s.value.is_object()) continue;
        const auto it = s.value.find(name);
        if (it == s.value.end() || !it->is_array()) continue;
        for (const auto& record : *it)
          if (record.is_object()) list.push_back(record);
      }
      // Set only once the table is complete; it replaces an earlier table that has not been
      // collected.
      glompChallengesByDiffToUpdate = std::move(table);
    });
  });
}

void FireBaseRealTimeDatabaseManager::InstallHooks() {
  GameManager::hooks.WriteNewUser = [] { FireBaseRealTimeDatabaseManager::instance().WriteNewUser(); };
  GameManager::shellHooks.StartBackend = [] {
    // Init itself is empty; the instance() call before it makes the object and starts its set-up.
    FireBaseRealTimeDatabaseManager::instance().Init();
    FireBaseAuthenticationManager::instance().Init();
  };
  GameManager::shellHooks.WriteLocalScores = [] { FireBaseRealTimeDatabaseManager::instance().WriteLocalScores(); };
  GameManager::shellHooks.loadChallenge = [] {
    if (RemoteConfigSettings::instance().EnableGlompChallenges())
      FireBaseRealTimeDatabaseManager::instance().ReadGlompChallengesPerDiff();
  };
  GameManager::shellHooks.ApplyFetchedChallenges = [] {
    // False tells the caller that no table has arrived yet, which differs from a table that
    // arrived empty.
    if (!glompChallengesByDiffToUpdate) return false;
    const ChallengeTable table = std::move(*glompChallengesByDiffToUpdate);
    // Moving out of an optional leaves it engaged, so it is reset explicitly. Doing that before
    // loadChallenges runs means each table is applied once and a newer one set meanwhile is not
    // lost.
    glompChallengesByDiffToUpdate.reset();
    if (loadChallenges) loadChallenges(table);
    return true;
  };
}
