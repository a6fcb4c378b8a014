#pragma once
// glomp-backend: the game's own backend server. It speaks the REST form of the hosted
// realtime database, so the game's client could point at a hosted service instead:
//
//   POST   /v1/accounts:signUp                 anonymous sign-up: {"localId", "idToken"}
//   GET    /PATH.json?auth=TOKEN               read (with "X-Firebase-ETag: true" also the ETag)
//   GET    /PATH.json?auth=TOKEN               with "Accept: text/event-stream": a listen
//   PUT    /PATH.json?auth=TOKEN               replace (with "if-match: ETAG": only if unchanged)
//   PATCH  /PATH.json?auth=TOKEN               update children
//   DELETE /PATH.json?auth=TOKEN               remove (with "if-match: ETAG": only if unchanged)
//   POST   /v1/push/register                   a new push token for a device
//   POST   /v1/push/TOKEN/topics/TOPIC         subscribe (DELETE: unsubscribe)
//   GET    /v1/push/TOKEN/stream               the device's messages as an event stream
//   POST   /v1/topics/TOPIC/messages?auth=OP   a push message to a topic (operator only)
//   POST   /PATH.json?auth=TOKEN               a new child with a time-ordered key: {"name": KEY}
//   POST   /v1/shortLinks?auth=TOKEN           {"longDynamicLink": L}: {"shortLink": ADDRESS/l/CODE}
//   GET    /l/CODE                             the long link: a redirect to it, its text in the body
//
// Links for a player wait in "links/UID" (one text per child, written by the operator) until
// the player's game takes them away; short links have an unguessable code and stay.
//
// Access: a player reads and writes only below its own id in "users", "localScores",
// "tourney_scores/DIFFICULTY", "leaderboards/BOARD" and "leaderboard_players", reads its own
// "goodiesToGrant" node and may only remove it, reads its own "links" node and may only remove
// from it, and reads everything else but writes none of it. The operator (auth = the operator
// token, a setting of the server) reads and writes everything and sends push messages.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace glomp_server {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: any free port
  std::string dataDir;
  // Empty: no operator requests are accepted.
  std::string operatorToken;
  std::size_t maxRequestBytes = 1024 * 1024;
  int keepAliveSeconds = 5;  // of event streams
  // The address short links are made with; empty: http://HOST:PORT as bound.
  std::string publicAddress;
  bool logRequests = true;
};

class BackendServer {
 public:
  explicit BackendServer(ServerOptions options);
  ~BackendServer();  // stops
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // Opens the store, binds and serves on a thread of its own. False with the reason.
  bool Start(std::string* error);
  // Serves on the calling thread until Stop (from a signal watcher or another thread).
  bool Run(std::string* error);
  void Stop();
  int Port() const;

  // The fixed port the scripts use when none is given.
  static constexpr int kDefaultPort = 47361;
  // Bounds of what players and the operator may leave: links waiting for a player, and the
  // short links one player may make.
  static constexpr std::size_t kMaxLinkBytes = 8 * 1024, kMaxLinksPerPlayer = 64;
  static constexpr std::int64_t kMaxShortLinksPerPlayer = 1000;

 private:
  bool Prepare(std::string* error);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The hex SHA-256 of a token: what the server keeps instead of the token.
std::string TokenHash(const std::string& token);

}  // namespace glomp_server
