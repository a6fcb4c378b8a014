/*
 * Keeps the server's records in SQLite and mirrors the accounts and the devices with their topics
 * in maps, so that those lookups need no query. Open must succeed before any other call: it makes
 * the tables, fills the maps and rebuilds the tree from the snapshot and then the journal. Later
 * writes go to the database first and touch the maps only once that succeeded, so memory never
 * runs ahead of the file. Waiting messages and short links are read from the database each time.
 * The store takes no lock of its own.
 */
#include "server/BackendStore.h"

#include <sqlite3.h>

#include <cstdlib>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/services/BackendTree.h"

namespace glomp_server {
namespace {

// A long journal is folded into the snapshot so that a start replays little.
constexpr std::int64_t kJournalFold = 500;

// The error pointer may be null. The rollbacks below use that to keep the text of the failure that
// caused them.
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Finalizes on every return path. An unfinalized statement would make sqlite3_close refuse to
// close the connection; finalizing null does nothing.
struct Statement {
  sqlite3_stmt* s = nullptr;
  ~Statement() { sqlite3_finalize(s); }
};

}  // namespace

// SQLite can hand out a handle even when opening fails, so this also releases the one left by a
// failed Open.
BackendStore::~BackendStore() {
  if (db_) sqlite3_close(db_);
}

// Takes several statements separated by semicolons and stops at the first that fails. SQLite
// allocates the message, so it is freed here after its text is copied.
bool BackendStore::Exec(const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    SetError(error, std::string("store: ") + (message ? message : "unknown error"));
    sqlite3_free(message);
    return false;
  }
  return true;
}

// Runs one statement whose parameters are all texts (bound, never pasted into the SQL).
bool BackendStore::Run(const char* sql, const std::vector<std::string>& texts, std::string* error,
                       std::int64_t* lastRow) {
  Statement st;
  if (sqlite3_prepare_v2(db_, sql, -1, &st.s, nullptr) != SQLITE_OK) {
    SetError(error, std::string("store: ") + sqlite3_errmsg(db_));
    return false;
  }
  // SQL parameters count from 1, the vector from 0. SQLITE_TRANSIENT makes SQLite copy each text.
  for (std::size_t i = 0; i < texts.size(); ++i)
    sqlite3_bind_text(st.s, static_cast<int>(i + 1), texts[i].data(), static_cast<int>(texts[i].size()),
                      SQLITE_TRANSIENT);
  int rc;
  // An INSERT or DELETE reports SQLITE_DONE on the first step; rows of any other statement would
  // be passed over.
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    SetError(error, std::string("store: ") + sqlite3_errmsg(db_));
    return false;
  }
  if (lastRow) *lastRow = sqlite3_last_insert_rowid(db_);
  return true;
}

bool BackendStore::Open(const std::string& dir, std::string* error) {
  if (auto r = plat::CreateDirectories(dir, 0700); !r) {
    SetError(error, r.error);
    return false;
  }
  const std::string path = dir + "/backend.sqlite3";
  // NOMUTEX leaves out SQLite's lock on the connection, so callers must not use one store from two
  // threads at the same time.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    SetError(error, "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
    return false;
  }
  // Runs at each start: the foreign key setting lasts only as long as the connection, and IF NOT
  // EXISTS leaves present tables alone. The CHECK allows a single snapshot row, which Journal
  // replaces. AUTOINCREMENT never gives a deleted seq out again, so a late Delivered cannot remove
  // a newer message.
  if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;"
            "CREATE TABLE IF NOT EXISTS users(uid TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE);"
            "CREATE TABLE IF NOT EXISTS snapshot(id INTEGER PRIMARY KEY CHECK(id = 1), tree TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS journal(seq INTEGER PRIMARY KEY AUTOINCREMENT, change TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS devices(token TEXT PRIMARY KEY);"
            "CREATE TABLE IF NOT EXISTS topics(token TEXT NOT NULL REFERENCES devices(token), topic TEXT NOT NULL,"
            " PRIMARY KEY(token, topic));"
            "CREATE TABLE IF NOT EXISTS outbox(seq INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL,"
            " message TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS short_links(code TEXT PRIMARY KEY, link TEXT NOT NULL, uid TEXT NOT NULL);"
            "CREATE INDEX IF NOT EXISTS short_links_uid ON short_links(uid);",
            error))
    return false;

  // Runs a query and hands each row a reader for its columns as texts. A row callback that returns
  // false ends the load and has set the error itself.
  auto each = [&](const char* sql, auto&& row) {
    Statement st;
    if (sqlite3_prepare_v2(db_, sql, -1, &st.s, nullptr) != SQLITE_OK) {
      SetError(error, std::string("store: ") + sqlite3_errmsg(db_));
      return false;
    }
    while (sqlite3_step(st.s) == SQLITE_ROW) {
      auto text = [&](int col) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st.s, col));
        // The length is asked for after the text, so that it counts the bytes of that UTF-8 form.
        // A NULL column gives a null pointer and length 0, hence an empty string.
        return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st.s, col)));
      };
      if (!row(text)) return false;
    }
    return true;
  };
  if (!each("SELECT uid, token_hash FROM users", [&](auto text) {
        users_[text(1)] = text(0);
        return true;
      }))
    return false;
  if (!each("SELECT token FROM devices", [&](auto text) {
        // The lookup alone makes an entry with no topics, so HasDevice also knows a device that
        // never subscribed.
        devices_[text(0)];
        return true;
      }))
    return false;
  if (!each("SELECT token, topic FROM topics", [&](auto text) {
        devices_[text(0)].insert(text(1));
        return true;
      }))
    return false;

  plat::BackendTree tree;
  // Without a snapshot row the callback does not run, and the journal is replayed onto an empty
  // tree.
  if (!each("SELECT tree FROM snapshot WHERE id = 1", [&](auto text) {
        auto parsed = plat::ParseJson(text(0));
        if (!parsed || !tree.Load(nlohmann::json(*parsed), error)) {
          SetError(error, "store: the snapshot of the tree cannot be read");
          return false;
        }
        return true;
      }))
    return false;
  // The order matters: a later change may overwrite or build on an earlier one.
  if (!each("SELECT change FROM journal ORDER BY seq", [&](auto text) {
        auto change = plat::ParseJson(text(0));
        if (!change) {
          SetError(error, "store: a journal entry cannot be read");
          return false;
        }
        // Every entry the server writes names its path and value. A damaged one that lacks
        // either is refused: read as the root, or as a removal, it would wipe stored records.
        const auto op = plat::JsonGetString(*change, "op").value_or("");
        const auto path = plat::JsonGetString(*change, "path");
        auto keys = path ? plat::BackendTree::SplitPath(*path) : std::nullopt;
        // A stored null is a legitimate value, so presence is tested apart from the value itself.
        const bool hasValue = change->is_object() && change->contains("value");
        const nlohmann::json value = hasValue ? nlohmann::json((*change)["value"]) : nullptr;
        // An op other than "set" or "update" fails here too, and with it the whole start.
        const bool ok = keys && hasValue &&
                        (op == "set" ? tree.Set(*keys, value) : op == "update" && tree.Update(*keys, value));
        if (!ok) {
          SetError(error, "store: a journal entry cannot be replayed");
          return false;
        }
        // Counting replayed entries keeps the fold limit across restarts: after 400 replayed, 99
        // more are appended and the 100th call folds.
        ++journalSinceSnapshot_;
        return true;
      }))
    return false;
  // Readers of the loaded tree get an empty object, not null, when nothing is stored.
  loadedTree_ = tree.Root();
  if (loadedTree_.is_null()) loadedTree_ = nlohmann::json::object();
  return true;
}

// A uid or hash already in the table breaks a constraint, so the insert fails and the map keeps
// its old entry.
bool BackendStore::AddUser(const std::string& uid, const std::string& tokenHash, std::string* error) {
  if (!Run("INSERT INTO users(uid, token_hash) VALUES(?, ?)", {uid, tokenHash}, error)) return false;
  users_[tokenHash] = uid;
  return true;
}

std::optional<std::string> BackendStore::UserOfTokenHash(const std::string& tokenHash) const {
  const auto it = users_.find(tokenHash);
  if (it == users_.end()) return std::nullopt;
  return it->second;
}

// Either appends the change or, at the limit, stores the whole tree. treeAfter must already
// contain the change, because the folding path does not write the change by itself. With 499
// entries since the snapshot, 499 + 1 reaches 500 and this call folds.
bool BackendStore::Journal(const nlohmann::json& change, const nlohmann::json& treeAfter, std::string* error) {
  if (journalSinceSnapshot_ + 1 >= kJournalFold) {
    // One transaction: the new snapshot replaces the journal it folds in.
    if (!Exec("BEGIN IMMEDIATE", error)) return false;
    if (!Run("INSERT OR REPLACE INTO snapshot(id, tree) VALUES(1, ?)", {plat::DumpJson(treeAfter)}, error) ||
        !Exec("DELETE FROM journal", error) || !Exec("COMMIT", error)) {
      // Ends the open transaction, since a later BEGIN would fail inside it. The old snapshot and
      // journal then still stand together.
      Exec("ROLLBACK", nullptr);
      return false;
    }
    journalSinceSnapshot_ = 0;
    return true;
  }
  if (!Run("INSERT INTO journal(change) VALUES(?)", {plat::DumpJson(change)}, error)) return false;
  ++journalSinceSnapshot_;
  return true;
}

// A token that is already registered fails on the primary key, so its topics stay as they are.
bool BackendStore::AddDevice(const std::string& token, std::string* error) {
  if (!Run("INSERT INTO devices(token) VALUES(?)", {token}, error)) return false;
  devices_[token];
  return true;
}

// Repeating a subscription or removing one that is not there succeeds and changes nothing. The
// device check comes first because devices_[token] would otherwise create an unknown device in
// memory.
bool BackendStore::SetTopic(const std::string& token, const std::string& topic, bool subscribed, std::string* error) {
  if (!HasDevice(token)) {
    SetError(error, "unknown device");
    return false;
  }
  if (subscribed) {
    if (!Run("INSERT OR IGNORE INTO topics(token, topic) VALUES(?, ?)", {token, topic}, error)) return false;
    devices_[token].insert(topic);
  } else {
    if (!Run("DELETE FROM topics WHERE token = ? AND topic = ?", {token, topic}, error)) return false;
    devices_[token].erase(topic);
  }
  return true;
}

// One transaction queues the message for all subscribers or for none, and needs one commit instead
// of one per device. A topic without subscribers still succeeds.
bool BackendStore::Fanout(const std::string& topic, const nlohmann::json& message, std::string* error) {
  const std::string text = plat::DumpJson(message);
  if (!Exec("BEGIN IMMEDIATE", error)) return false;
  for (const auto& [token, topics] : devices_) {
    if (!topics.count(topic)) continue;
    if (!Run("INSERT INTO outbox(token, message) VALUES(?, ?)", {token, text}, error)) {
      Exec("ROLLBACK", nullptr);
      return false;
    }
  }
  return Exec("COMMIT", error);
}

// Only reads: a message stays queued, and is returned again, until Delivered removes its seq.
std::vector<std::pair<std::int64_t, std::string>> BackendStore::Pending(const std::string& token) const {
  std::vector<std::pair<std::int64_t, std::string>> out;
  Statement st;
  if (sqlite3_prepare_v2(db_, "SELECT seq, message FROM outbox WHERE token = ? ORDER BY seq", -1, &st.s, nullptr) !=
      SQLITE_OK)
    return out;
  sqlite3_bind_text(st.s, 1, token.data(), static_cast<int>(token.size()), SQLITE_TRANSIENT);
  while (sqlite3_step(st.s) == SQLITE_ROW) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 1));
    out.emplace_back(sqlite3_column_int64(st.s, 0),
                     std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st.s, 1))));
  }
  return out;
}

// The number is bound as text; SQLite converts it for the comparison because seq is an INTEGER
// column. A seq that is already gone counts as success.
bool BackendStore::Delivered(std::int64_t seq, std::string* error) {
  return Run("DELETE FROM outbox WHERE seq = ?", {std::to_string(seq)}, error);
}

std::optional<std::string> BackendStore::SelectText(const char* sql, const std::vector<std::string>& texts) const {
  Statement st;
  if (sqlite3_prepare_v2(db_, sql, -1, &st.s, nullptr) != SQLITE_OK) return std::nullopt;
  for (std::size_t i = 0; i < texts.size(); ++i)
    sqlite3_bind_text(st.s, static_cast<int>(i + 1), texts[i].data(), static_cast<int>(texts[i].size()),
                      SQLITE_TRANSIENT);
  if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
  return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st.s, 0)));
}

// A code that is already taken fails on the primary key, so an existing short link never changes
// its target.
bool BackendStore::AddShortLink(const std::string& code, const std::string& link, const std::string& uid,
                                std::string* error) {
  return Run("INSERT INTO short_links(code, link, uid) VALUES(?, ?, ?)", {code, link, uid}, error);
}

std::optional<std::string> BackendStore::ShortLink(const std::string& code) const {
  return SelectText("SELECT link FROM short_links WHERE code = ?", {code});
}

// COUNT(*) gives a row even for a player without links, and SelectText returns the number as
// digits, so it is parsed back.
std::int64_t BackendStore::ShortLinkCount(const std::string& uid) const {
  const auto n = SelectText("SELECT COUNT(*) FROM short_links WHERE uid = ?", {uid});
  return n ? std::strtoll(n->c_str(), nullptr, 10) : 0;
}

}  // namespace glomp_server
