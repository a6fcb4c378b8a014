#pragma once
// The backend server's durable state in one SQLite file: accounts (by the hash of their
// token, never the token), the JSON tree as a snapshot plus a journal of every change
// since, and the push devices with their topics and undelivered messages.
//
// Every change is committed (write-ahead log, synchronous=FULL) before the caller answers
// the request, so a killed server restarts with every write it acknowledged.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace glomp_server {

class BackendStore {
 public:
  BackendStore() = default;
  ~BackendStore();
  BackendStore(const BackendStore&) = delete;
  BackendStore& operator=(const BackendStore&) = delete;

  // Opens (or makes) "<dir>/backend.sqlite3" and loads everything.
  bool Open(const std::string& dir, std::string* error);

  // ---- accounts ----
  bool AddUser(const std::string& uid, const std::string& tokenHash, std::string* error);
  std::optional<std::string> UserOfTokenHash(const std::string& tokenHash) const;

  // ---- tree ----
  // The tree as last stored, the journal replayed.
  const nlohmann::json& LoadedTree() const { return loadedTree_; }
  // Records one change: {"op": "set" | "update", "path": "...", "value": ...}. The current
  // tree is passed so that a long journal can be folded into a new snapshot.
  bool Journal(const nlohmann::json& change, const nlohmann::json& treeAfter, std::string* error);

  // ---- push ----
  bool AddDevice(const std::string& token, std::string* error);
  bool HasDevice(const std::string& token) const { return devices_.count(token) != 0; }
  bool SetTopic(const std::string& token, const std::string& topic, bool subscribed, std::string* error);
  // Queues the message for every device that holds the topic.
  bool Fanout(const std::string& topic, const nlohmann::json& message, std::string* error);
  // Undelivered messages of a device, oldest first, with their sequence numbers.
  std::vector<std::pair<std::int64_t, std::string>> Pending(const std::string& token) const;
  bool Delivered(std::int64_t seq, std::string* error);

  // ---- short links ----
  // code -> the long link it stands for, with the player who asked for it.
  bool AddShortLink(const std::string& code, const std::string& link, const std::string& uid, std::string* error);
  std::optional<std::string> ShortLink(const std::string& code) const;
  std::int64_t ShortLinkCount(const std::string& uid) const;

 private:
  bool Exec(const char* sql, std::string* error);
  bool Run(const char* sql, const std::vector<std::string>& texts, std::string* error,
           std::int64_t* lastRow = nullptr);
  // The first column of the first row of a query with text parameters; nullopt for no row.
  std::optional<std::string> SelectText(const char* sql, const std::vector<std::string>& texts) const;

  sqlite3* db_ = nullptr;
  std::map<std::string, std::string> users_;  // token hash -> uid
  std::map<std::string, std::set<std::string>> devices_;  // push token -> topics
  nlohmann::json loadedTree_ = nlohmann::json::object();
  std::int64_t journalSinceSnapshot_ = 0;
};

}  // namespace glomp_server
