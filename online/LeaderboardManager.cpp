/*
 * Signs the player in to the platform's leaderboards, loads the boards one at a time and reports
 * scores. A successful sign-in queues the boards; a load fetches a page of scores, then the
 * profiles of players not yet known, then runs its callback and lets the next one start. Service
 * answers hop to the main thread and are dropped once the manager is gone. The gathered profiles
 * supply names and pictures by user id.
 */
#include "online/LeaderboardManager.h"

#include "board/PlayFieldDrawObjects.h"
#include "flow/GameManager.h"
#include "flow/LoadGameManagerScene.h"
#include "flow/Prefs.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "online/FireBaseRealTimeDatabaseManager.h"
#include "platform/core/MainThreadDispatcher.h"

namespace {

std::unique_ptr<LeaderboardManager>& Slot() {
  static std::unique_ptr<LeaderboardManager> slot;
  return slot;
}

// Hands a service completion to the main thread; dropped when its manager has gone.
void OnMain(const std::shared_ptr<bool>& alive, std::function<void()> action) {
  // Only a weak reference waits in the queue, and it is tested when the action runs, so a manager
  // dropped in between gets no call.
  std::weak_ptr<bool> weak = alive;
  plat::MainThreadDispatcher::Instance().Enqueue([weak, action = std::move(action)] {
    if (auto a = weak.lock(); a && *a) action();
  });
}

// The boards of the platform game services, one per difficulty (Custom's is never loaded).
constexpr std::array<const char*, kDifficultyCount> kBoardIds = {
    "glomps_child", "glomps_easy",    "glomps_medium",  "glomps_hard",      "glomps_evil",
    "glomps_custom", "glomps_puzzle", "glomps_journey", "glomps_armageddon"};

// The order in which a sign-in loads the boards.
constexpr std::array<Difficulty, 8> kLoadOrder = {DIFF_CHILD,  DIFF_EASY,   DIFF_MEDIUM,  DIFF_HARD,
                                                  DIFF_EVIL,   DIFF_PUZZLE, DIFF_JOURNEY, DIFF_ARMAGEDDON};

bool ValidDifficulty(Difficulty d) { return d >= 0 && d < kDifficultyCount; }

}  // namespace

LeaderboardManager& LeaderboardManager::Instance() {
  if (!Slot()) Slot().reset(new LeaderboardManager());
  return *Slot();
}

// Asks without creating. The main-thread callbacks test this before Instance(), which would build
// a new manager for a late answer.
bool LeaderboardManager::Exists() { return Slot() != nullptr; }

void LeaderboardManager::setAsNull() {
  // Releasing the manager is not enough: service callbacks still in flight hold strong copies of
  // alive_, so the flag itself has to say that it is gone.
  if (Slot()) *Slot()->alive_ = false;
  Slot().reset();
}

LeaderboardManager::LeaderboardManager() {
  for (int d = 0; d < kDifficultyCount; ++d) leaderboardName[d] = kBoardIds[d];
  // The characters' own pictures stand in for players without one.
  static const char* const kPictures[] = {"Tobb", "Glint", "Vug", "Tumo", "Orlanthe", "Wendrel", "Skull", "Prong"};
  // Plain pictures fill slots 0 to 7 and those with the suffix 1 fill 8 to 15: Vug is 2, Vug1 is
  // 10.
  for (int pose = 0; pose < 2; ++pose)
    for (int i = 0; i < 8; ++i)
      sprites[pose * 8 + i] = PlayFieldDrawObjects::SpriteFor(std::string(kPictures[i]) + (pose == 1 ? "1" : ""));
}

void LeaderboardManager::Authenticate() {
  for (int i = 0; i < kDifficultyCount; ++i) leaderboardIdToDifficulty[leaderboardName[i]] = static_cast<Difficulty>(i);
  plat::GetLeaderboards()->Authenticate([alive = alive_](bool success) {
    OnMain(alive, [success] {
      if (Exists()) Instance().ProcessAuthentication(success);
    });
  });
}

void LeaderboardManager::AddProfile(const plat::LeaderboardUser& user) {
  userIDToUserProfile[user.id] = user;
}

void LeaderboardManager::ProcessAuthentication(bool success) {
  // A sign-in that reports success but yields no local user is handled as a failed one.
  const auto user = success ? plat::GetLeaderboards()->LocalUser() : std::nullopt;
  if (!user) {
    AnalyticsComponent::FailedLogin(kSignInMethod);
    return;
  }
  LeaderboardUserId = user->id;
  socialUserProfile = *user;
  AddProfile(*user);
  if (PlayerData::SocialUserProfileId().empty() || PlayerData::SocialUserProfileId() != user->id) {
    PlayerData::SocialUserProfileId(user->id);
    AnalyticsComponent::SignUp(kSignInMethod);
  } else {
    AnalyticsComponent::Login(kSignInMethod);
  }
  // Must be set before the calls below, since SendNextScoreRequest does nothing until it is true.
  // The first call starts a request that was queued before sign-in, if there is one.
  authenticated = true;
  SendNextScoreRequest();
  for (const Difficulty d : kLoadOrder)
    CreateAndLoadLeaderBoard(d, [](const LeaderboardBoard& board) { GameManager::OnLeaderboardScoresLoaded(board); });
}

// SendNextScoreRequest takes queueLock_ again while it is held here, so the lock must be
// recursive. While a load is in flight or the player is not signed in, the request just waits.
void LeaderboardManager::CreateAndLoadLeaderBoard(Difficulty d, BoardLoadedEvent callback) {
  std::lock_guard lock(queueLock_);
  _loadScoreRequests.push_back({GetLeaderboardId(d), {}, std::move(callback)});
  SendNextScoreRequest();
}

void LeaderboardManager::SendNextScoreRequest() {
  LoadScoreRequest request;
  {
    std::lock_guard lock(queueLock_);
    if (!authenticated || _loadScoreRequestPending || _loadScoreRequests.empty()) return;
    // Set in the same locked step that takes the request, so two callers cannot both start a load.
    _loadScoreRequestPending = true;
    request = std::move(_loadScoreRequests.front());
    _loadScoreRequests.pop_front();
  }
  const std::int64_t wanted = GlompSpace::RemoteConfigSettings::instance().LeaderBoardMaxScoresToShow();
  // A remote count outside what a page can hold is held to it.
  const int count = static_cast<int>(std::clamp<std::int64_t>(wanted, 0, 1000));
  plat::GetLeaderboards()->LoadScores(request._id, 1, count, [alive = alive_, request](const plat::LeaderboardPage& page) {
    OnMain(alive, [request, page] {
      if (Exists()) Instance().OnScoresLoaded(request, LeaderboardBoard{request._id, page});
    });
  });
}

// An unknown player is asked for once, however often the page lists the id. When all are known,
// the profile request is skipped.
void LeaderboardManager::OnScoresLoaded(const LoadScoreRequest& request, const LeaderboardBoard& board) {
  std::vector<std::string> unknown;
  for (const plat::LeaderboardScore& s : board.page.scores)
    if (!userIDToUserProfile.count(s.userId) &&
        std::find(unknown.begin(), unknown.end(), s.userId) == unknown.end())
      unknown.push_back(s.userId);
  if (unknown.empty()) return fireCallbackAndSendNextRequest(request, board);
  plat::GetLeaderboards()->LoadUsers(unknown, [alive = alive_, request, board](const std::vector<plat::LeaderboardUser>& users) {
    OnMain(alive, [request, board, users] {
      if (Exists()) Instance().OnProfilesLoaded(request, board, users);
    });
  });
}

// The board goes on even when users is empty, so the queue keeps moving. Players still without a
// profile are asked for again with the next board that lists them.
void LeaderboardManager::OnProfilesLoaded(const LoadScoreRequest& request, const LeaderboardBoard& board,
                                          const std::vector<plat::LeaderboardUser>& users) {
  for (const plat::LeaderboardUser& user : users)
    if (!user.id.empty()) AddProfile(user);
  fireCallbackAndSendNextRequest(request, board);
}

void LeaderboardManager::fireCallbackAndSendNextRequest(const LoadScoreRequest& request, const LeaderboardBoard& board) {
  // Outside the lock; the request still counts as in flight while its callback runs.
  if (request._callback) request._callback(board);
  std::lock_guard lock(queueLock_);
  // Has to be cleared before the call below, which returns at once while it is set. A board queued
  // by the callback has only been appended, and gets its turn from here.
  _loadScoreRequestPending = false;
  SendNextScoreRequest();
}

// The result says only whether the score beats the stored best; the service's answer comes later
// through callback. The score is posted either way, but an invalid difficulty returns false with
// nothing posted and callback not called.
bool LeaderboardManager::ReportScore(std::int64_t score, Difficulty d, std::function<void(bool)> callback) {
  if (!ValidDifficulty(d)) return false;
  const std::int64_t best = PlayerData::PersonalHighScoresGet(d);
  const bool better = score > best;
  if (better) {
    // The local best is held to 32 bits: 3000000000 is stored as 2147483647, while the service
    // gets the full score.
    const auto stored = static_cast<std::int32_t>(std::clamp<std::int64_t>(score, INT32_MIN, INT32_MAX));
    PlayerData::PersonalHighScoresSet(d, stored);
    GameManager::AddScoreToLeaderboardHighscoreIfHigher(stored, d);
  }
  AnalyticsComponent::PostScore(score, d);
  plat::GetLeaderboards()->ReportScore(score, GetLeaderboardId(d), [alive = alive_, callback](bool success) {
    OnMain(alive, [callback, success] {
      if (callback) callback(success);
    });
  });
  return better;
}

std::string LeaderboardManager::GetUserNameByUsrId(const std::string& id) const {
  if (const auto it = userIDToUserProfile.find(id); it != userIDToUserProfile.end()) return it->second.userName;
  return "**unk_" + id + "**";
}

std::shared_ptr<eng::Sprite> LeaderboardManager::GetUserImageByUsrId(const std::string& id) const {
  if (const auto it = userIDToUserProfile.find(id); it != userIDToUserProfile.end() && it->second.image)
    return it->second.image;
  return getUsersGlompIcon(id);
}

int LeaderboardManager::GlompIconIndex(const std::string& id) {
  // FNV-1a: stable across runs and platforms.
  std::uint32_t hash = 2166136261u;
  for (const char c : id) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  const auto asSigned = static_cast<std::int32_t>(hash);
  // Unsigned subtraction gives the absolute value without overflow, even for the lowest int32:
  // hash 0xFFFFFFFF reads as -1 and gives 1, and 0x80000000 gives 2147483648. The remainder then
  // lies in 0 to kSpriteCount - 2.
  const std::uint32_t magnitude = asSigned < 0 ? 0u - hash : hash;
  return static_cast<int>(magnitude % static_cast<std::uint32_t>(kSpriteCount - 1));
}

std::shared_ptr<eng::Sprite> LeaderboardManager::getUsersGlompIcon(const std::string& id) const {
  return sprites[static_cast<std::size_t>(GlompIconIndex(id))];
}

// Two empty ids do not match, so while LeaderboardUserId is empty nobody counts as the local
// player.
bool LeaderboardManager::IsMyUserId(const std::string& id) const {
  return !id.empty() && !LeaderboardUserId.empty() && id == LeaderboardUserId;
}

std::string LeaderboardManager::GetLeaderboardId(Difficulty d) const {
  return ValidDifficulty(d) ? leaderboardName[d] : std::string();
}

// A board whose id is not in the map that Authenticate fills counts as DIFF_CHILD.
Difficulty LeaderboardManager::getLeaderboardDifficulty(const LeaderboardBoard& board) const {
  const auto it = leaderboardIdToDifficulty.find(board.id);
  return it == leaderboardIdToDifficulty.end() ? DIFF_CHILD : it->second;
}

// Acts only for an id without a profile, once the local profile is known; lookups of that id then
// give the local player's name. An existing entry is not overwritten.
void LeaderboardManager::SetUserProfileToIdIfExists(const std::string& id) {
  if (id.empty() || userIDToUserProfile.count(id) || !socialUserProfile) return;
  userIDToUserProfile[id] = *socialUserProfile;
  LeaderboardUserIdInScore = id;
}

// Unlike in ReportScore, a score that does not beat the best goes nowhere; a tie counts as not
// better.
bool LeaderboardManager::ReportTourneyScore(std::int64_t score, Difficulty d) {
  if (!ValidDifficulty(d)) return false;
  const std::int64_t best = PlayerData::TourneyPersonalHighScoresGet(d);
  if (score <= best) return false;
  const auto stored = static_cast<std::int32_t>(std::clamp<std::int64_t>(score, INT32_MIN, INT32_MAX));
  PlayerData::TourneyPersonalHighScoresSet(d, stored);
  FireBaseRealTimeDatabaseManager::instance().AddScoreToLeaderboardHighscoreIfHigher(stored, d);
  return true;
}

// The hooks call Instance() when they run instead of holding a reference, so they keep working
// after the scene hook has dropped the manager: the next call builds a new one.
void LeaderboardManager::InstallHooks() {
  Prefs::hooks.ReportScore = [](std::int64_t score, Difficulty d, std::function<void(bool)> done) {
    return Instance().ReportScore(score, d, std::move(done));
  };
  Prefs::hooks.ReportTourneyScore = [](std::int64_t score, Difficulty d) { return Instance().ReportTourneyScore(score, d); };
  GameManager::shellHooks.LeaderboardAuthenticate = [] { Instance().Authenticate(); };
  GameManager::shellHooks.AddScoreToLeaderboardHighscoreIfHigher = [](int score, Difficulty d) {
    GameManager::AddScoreToLeaderboardHighscoreIfHigher(score, d);
  };
  GameManager::shellHooks.CreateAndLoadLeaderBoard = [](Difficulty d) {
    Instance().CreateAndLoadLeaderBoard(d, [](const LeaderboardBoard& board) { GameManager::OnLeaderboardScoresLoaded(board); });
  };
  LoadGameManagerScene::hooks.LeaderboardManager = [] { setAsNull(); };
  FireBaseRealTimeDatabaseManager::LocalUserName = [] {
    // Asking for the name must not create a manager, hence Exists first. With no manager or no
    // local profile the name is empty.
    return Exists() && Instance().socialUserProfile ? Instance().socialUserProfile->userName : std::string();
  };
  plat::LeaderboardLocalPlayerName = [] { return PlayerData::LastScoreName(); };
  GameManager::leaderboardHooks.ShowLeaderboardUI = [](Difficulty d) {
    plat::GetLeaderboards()->ShowLeaderboardUI(Instance().GetLeaderboardId(d), nullptr);
  };
  GameManager::leaderboardHooks.GetUserImageByUsrId = [](const std::string& id) { return Instance().GetUserImageByUsrId(id); };
  GameManager::leaderboardHooks.IsMyUserId = [](const std::string& id) { return Instance().IsMyUserId(id); };
}
