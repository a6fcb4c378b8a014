/*
 * Keeps scores and player profiles as nodes in the backend's tree and does the ranking on the
 * client. Authenticate comes first: it stores the local user in a shared state that ReportScore
 * requires and LoadScores uses to find the player's own row. Each operation fetches the backend
 * anew, checks ids before building paths from them, and answers through a callback that may be
 * empty. Completions capture what they need instead of this object, so they can arrive after it is
 * gone.
 */
#include "platform/services/BackendLeaderboards.h"

#include <algorithm>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/services/BackendTree.h"

namespace plat {

using nlohmann::json;

namespace {

// At most kMaxNameBytes bytes, never splitting a UTF-8 character.
std::string CutName(std::string name) {
  if (name.size() <= BackendLeaderboards::kMaxNameBytes) return name;
  // The byte at end is the first one cut. If it continues a character, the cut moves back to that
  // character's first byte: a three-byte character at 62 to 64 is dropped whole, leaving 62 bytes.
  std::size_t end = BackendLeaderboards::kMaxNameBytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  name.resize(end);
  return name;
}

std::string BoardPath(const std::string& boardId) { return "leaderboards/" + boardId; }

}  // namespace

BackendLeaderboards::BackendLeaderboards(std::function<std::shared_ptr<BackendService>()> backend,
                                         std::function<std::string()> localName)
    : backend_(std::move(backend)), localName_(std::move(localName)) {}

void BackendLeaderboards::Authenticate(std::function<void(bool)> done) {
  auto db = backend_ ? backend_() : nullptr;
  if (!db) {
    if (done) done(false);
    return;
  }
  // Asked here, on the caller's thread, because the completion arrives on a worker thread.
  const std::string name = CutName(localName_ ? localName_() : std::string());
  // A weak reference, so a pending request does not keep the service alive through its own
  // callback.
  std::weak_ptr<BackendService> weakDb = db;
  db->SignInAnonymouslyAsync([state = state_, name, weakDb, done](const SignInResult& r) {
    // The uid becomes part of database paths, so one that is no valid key counts as a failed
    // sign-in.
    if (r.outcome != SignInOutcome::Succeeded || !BackendTree::ValidKey(r.user.uid)) {
      if (done) done(false);
      return;
    }
    {
      // The lock ends with this block, so done can call LocalUser without a deadlock.
      std::lock_guard lock(state->mutex);
      state->user = LeaderboardUser{r.user.uid, name, nullptr};
    }
    // The public profile other players see beside the scores; fire and forget.
    if (auto again = weakDb.lock()) again->SetValueAsync("leaderboard_players/" + r.user.uid, json{{"name", name}}, nullptr);
    if (done) done(true);
  });
}

std::optional<LeaderboardUser> BackendLeaderboards::LocalUser() const {
  std::lock_guard lock(state_->mutex);
  return state_->user;
}

// Anything but an object, such as the null of an empty board, gives no rows.
std::vector<LeaderboardScore> BackendLeaderboards::Rank(const json& board) {
  std::vector<LeaderboardScore> rows;
  if (!board.is_object()) return rows;
  for (auto it = board.begin(); it != board.end(); ++it) {
    const auto score = JsonGetInt64(*it, "score");
    if (!score || !BackendTree::ValidKey(it.key())) continue;
    rows.push_back({it.key(), *score, 0});
  }
  std::sort(rows.begin(), rows.end(), [](const LeaderboardScore& a, const LeaderboardScore& b) {
    // The id breaks ties, so the order is the same on every read: b 50, c 70, a 50 become c, a, b.
    return a.value != b.value ? a.value > b.value : a.userId < b.userId;
  });
  // Equal scores still get ranks of their own, here 1, 2, 3.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int>(i + 1);
  return rows;
}

void BackendLeaderboards::LoadScores(const std::string& boardId, int first, int count,
                                     std::function<void(const LeaderboardPage&)> done) {
  auto db = backend_ ? backend_() : nullptr;
  if (!db || !BackendTree::ValidKey(boardId)) {
    LeaderboardPage page;
    page.error = db ? "not a board id" : "no backend";
    if (done) done(page);
    return;
  }
  // Stays empty before sign-in, and then no row is matched as the player's own.
  const std::string me = LocalUser() ? LocalUser()->id : std::string();
  db->GetValueAsync(BoardPath(boardId), [first, count, me, done](const BackendSnapshot& s) {
    LeaderboardPage page;
    if (!s.Ok()) {
      page.error = s.error;
    } else {
      const std::vector<LeaderboardScore> ranked = Rank(s.value);
      // first counts from 1: first 11 with count 10 starts at index 10 and gives ranks 11 to 20.
      // Values below 1 mean the top.
      const std::size_t from = static_cast<std::size_t>(std::max(first, 1) - 1);
      const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
      // Comparing i - from with n avoids the sum from + n, which could overflow.
      for (std::size_t i = from; i < ranked.size() && i - from < n; ++i) page.scores.push_back(ranked[i]);
      // Searches the whole ranking, so the player's row is reported even when it lies outside the
      // page.
      for (const LeaderboardScore& row : ranked)
        if (!me.empty() && row.userId == me) page.localUserScore = row;
    }
    if (done) done(page);
  });
}

// Invalid ids are skipped and players without a readable name are left out, so the answer can be
// shorter than ids. An id given twice is read and reported twice.
void BackendLeaderboards::LoadUsers(const std::vector<std::string>& ids,
                                    std::function<void(const std::vector<LeaderboardUser>&)> done) {
  auto db = backend_ ? backend_() : nullptr;
  std::vector<std::string> asked;
  for (const std::string& id : ids)
    if (BackendTree::ValidKey(id)) asked.push_back(id);
  if (!db || asked.empty()) {
    if (done) done({});
    return;
  }
  // One read per player; the answers come in the order asked, and the last one reports.
  struct Gather {
    std::mutex mutex;
    std::vector<std::optional<LeaderboardUser>> found;
    std::size_t left;
  };
  auto gather = std::make_shared<Gather>();
  gather->found.resize(asked.size());
  // Set to the full number before the first request, so an early answer cannot bring it to zero
  // too soon.
  gather->left = asked.size();
  for (std::size_t i = 0; i < asked.size(); ++i) {
    const std::string id = asked[i];
    db->GetValueAsync("leaderboard_players/" + id, [gather, i, id, done](const BackendSnapshot& s) {
      std::vector<LeaderboardUser> users;
      {
        std::lock_guard lock(gather->mutex);
        if (const auto name = s.Ok() ? JsonGetString(s.value, "name") : std::nullopt)
          gather->found[i] = LeaderboardUser{id, CutName(*name), nullptr};
        // Counted down under the lock, so exactly one answer sees zero; with three ids the first
        // two leave 2 and 1 and return.
        if (--gather->left != 0) return;
        for (auto& u : gather->found)
          if (u) users.push_back(std::move(*u));
      }
      // Called after the lock is released, since done may run for long or start another request.
      if (done) done(users);
    });
  }
}

// Reads the player's row first and writes only an improvement. Without a signed-in user it fails
// at once, since the row is stored under the user's id.
void BackendLeaderboards::ReportScore(std::int64_t score, const std::string& boardId, std::function<void(bool)> done) {
  auto db = backend_ ? backend_() : nullptr;
  const auto user = LocalUser();
  if (!db || !user || !BackendTree::ValidKey(boardId)) {
    if (done) done(false);
    return;
  }
  const std::string path = BoardPath(boardId) + "/" + user->id;
  std::weak_ptr<BackendService> weakDb = db;
  db->GetValueAsync(path, [weakDb, path, score, name = user->userName, done](const BackendSnapshot& s) {
    if (!s.Ok()) {
      if (done) done(false);
      return;
    }
    // The board keeps the best: a lower or equal score is taken and changes nothing.
    const auto kept = JsonGetInt64(s.value, "score");
    auto again = weakDb.lock();
    // With 500 kept, reporting 400 or 500 succeeds without a write, and 501 replaces the row. If
    // the service has gone meanwhile, the answer is false either way.
    if ((kept && *kept >= score) || !again) {
      if (done) done(again != nullptr);
      return;
    }
    again->SetValueAsync(path, json{{"score", score}, {"name", name}}, [done](const std::string& error) {
      if (done) done(error.empty());
    });
  });
}

void BackendLeaderboards::ShowLeaderboardUI(const std::string& boardId, std::function<void(bool)> done) {
  // This platform has no screen of its own for a board; the game's lists show them.
  LogInfo("leaderboards: no platform screen for the board " + boardId);
  if (done) done(false);
}

}  // namespace plat
