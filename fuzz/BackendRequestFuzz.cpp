// Requests to the backend server, as any client on the machine may send them: the method, the
// path with its query, the caller (no token, a player's, the operator's, a wrong one), headers
// and a body are taken from the input and sent over a loopback connection to a server running
// in this process. Every request is answered, never with a failure of the server's own store;
// an answer of 2xx carries JSON and an error carries {"error": text}; a player never changes
// another player's records or the shared tables; and the tree the server keeps on disk reads
// back as the tree it serves.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "fuzz/FuzzSupport.h"
#include "nlohmann/json.hpp"
#include "platform/core/Json.h"
#include "server/BackendServer.h"
#include "server/BackendStore.h"

namespace {

using nlohmann::json;

struct Answer {
  int status = 0;
  std::string body;
};

// Long enough that a server thread starved by a loaded machine still answers in time; a
// server that truly hangs is still caught, by this or by libFuzzer's own time-out.
constexpr int kWaitSeconds = 30;
// Changes of the tree one server takes before the next starts afresh (each adds two entries
// to the store's journal: the change and the reset).
constexpr int kChangesPerServer = 16;

// One request on a connection of its own; nullopt (with the reason) when no answer came. The
// answer ends where its Content-Length says, so reading it does not wait for the server to
// close the connection.
std::optional<Answer> Send(int port, const std::string& request, std::string* why = nullptr) {
  std::string ignored;
  std::string& reason = why ? *why : ignored;
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) {
    reason = "no socket";
    return std::nullopt;
  }
  timeval wait{kWaitSeconds, 0};
  ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::optional<Answer> out;
  if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    reason = "the connection was refused";
    ::close(s);
    return std::nullopt;
  }
  std::size_t sent = 0;
  while (sent < request.size()) {
    const ssize_t n = ::send(s, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  std::string text;
  char buffer[8192];
  std::optional<std::size_t> complete;  // the size of the whole answer, once its head is in
  for (;;) {
    if (!complete) {
      if (const auto end = text.find("\r\n\r\n"); end != std::string::npos) {
        std::string head = text.substr(0, end);
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto at = head.find("\r\ncontent-length:");
        if (at != std::string::npos) complete = end + 4 + std::strtoull(head.c_str() + at + 17, nullptr, 10);
      }
    }
    if (complete && text.size() >= *complete) break;
    const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
    if (n == 0) break;
    if (n < 0) {
      reason = errno == EAGAIN || errno == EWOULDBLOCK ? "no answer within " + std::to_string(kWaitSeconds) + " s"
                                                       : "the connection failed";
      ::close(s);
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  if (text.rfind("HTTP/1.1 ", 0) == 0 && text.size() >= 12) {
    Answer answer;
    answer.status = std::atoi(text.c_str() + 9);
    const auto end = text.find("\r\n\r\n");
    if (end != std::string::npos) answer.body = text.substr(end + 4, complete ? *complete - end - 4 : std::string::npos);
    out = answer;
  } else {
    reason = text.empty() ? "the connection closed without an answer" : "an answer that is not HTTP/1.1";
  }
  ::close(s);
  return out;
}

std::string Request(const std::string& method, const std::string& target, const std::string& body,
                    const std::string& headers = {}) {
  return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

struct Server {
  std::filesystem::path dir;
  std::unique_ptr<glomp_server::BackendServer> server;
  int port = 0;
  std::string op = "fuzz-operator-token";
  std::string playerToken, playerUid, otherUid;
  json initial;

  // Why the last Get gave nothing, for the message of a check that fails on it.
  std::string getWhy;
  std::optional<json> Get(const std::string& path) {
    const auto a = Send(port, Request("GET", path + ".json?auth=" + op, ""), &getWhy);
    if (a && a->status != 200) getWhy = std::to_string(a->status) + " " + a->body.substr(0, 200);
    if (!a || a->status != 200) return std::nullopt;
    auto parsed = plat::ParseJson(a->body);
    if (!parsed) {
      getWhy = "the answer is not JSON";
      return std::nullopt;
    }
    return json(*parsed);
  }
  std::string SignUp(std::string* uid) {
    const auto a = Send(port, Request("POST", "/v1/accounts:signUp", "{}"));
    fuzz::Check(a && a->status == 200, "sign-up failed");
    const auto parsed = plat::ParseJson(a->body);
    fuzz::Check(parsed.has_value(), "sign-up answer is not JSON");
    *uid = plat::JsonGetString(*parsed, "localId").value_or("");
    return plat::JsonGetString(*parsed, "idToken").value_or("");
  }
  // The shared tables, the two players' records and a grant, as the operator writes them.
  void Reset() {
    std::string why;
    const auto a = Send(port, Request("PUT", "/.json?auth=" + op, plat::DumpJson(initial)), &why);
    fuzz::Check(a && a->status == 200, "the operator could not reset the tree",
                a ? std::to_string(a->status) + " " + a->body : why);
  }
};

// A server on a fresh store, with the two players signed up and the tree at `initial`.
std::unique_ptr<Server> FreshServer() {
  // In memory where the machine has it: the store syncs every write.
  static const std::filesystem::path dir =
      (std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) /
      ("glomp-fuzz-backend-" + std::to_string(::getpid()));
  static const bool cleanUpAtExit = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    });
    return true;
  }();
  (void)cleanUpAtExit;
  std::filesystem::remove_all(dir);
  auto s = std::make_unique<Server>();
  s->dir = dir;
  glomp_server::ServerOptions o;
  o.dataDir = s->dir.string();
  o.operatorToken = s->op;
  o.maxRequestBytes = 64 * 1024;
  o.logRequests = false;
  s->server = std::make_unique<glomp_server::BackendServer>(o);
  std::string error;
  fuzz::Check(s->server->Start(&error), "the server did not start", error);
  s->port = s->server->Port();
  s->playerToken = s->SignUp(&s->playerUid);
  s->SignUp(&s->otherUid);
  s->initial = {{"users", {{s->playerUid, {{"name", "me"}}}, {s->otherUid, {{"name", "other"}, {"coins", 5}}}}},
                {"localScores", {{s->otherUid, {{"Easy", 100}}}}},
                {"goodiesToGrant", {{s->otherUid, "url_type=bonuspack&gold=5"}}},
                {"challenges", {{"Easy", {{"target", 3}}}}},
                {"tourney_scores", {{"Easy", {{s->otherUid, 40}}}}}};
  s->Reset();
  return s;
}

// A path from the input: no spaces, controls or line ends (those end the request line).
std::string Clean(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) out += "%20";
    else out += c;
  }
  return out;
}

// Header lines from the input, without those that would make the request unending or change
// its framing.
std::string Headers(std::string_view text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    std::erase(line, '\r');
    std::erase(line, '\0');
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "accept" || name == "content-length" || name == "transfer-encoding" || name == "connection" ||
        name == "expect" || name == "host" || name.find(' ') != std::string::npos)
      continue;
    out += line + "\r\n";
  }
  return out;
}

// "$me" and "$other" in the input stand for the two players' ids, which no input can guess.
std::string Named(std::string text, const Server& s) {
  for (const auto& [name, uid] : {std::pair<std::string, std::string>{"$me", s.playerUid}, {"$other", s.otherUid}}) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + uid.size()))
      text.replace(at, name.size(), uid);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const char* kMethods[] = {"GET", "PUT", "PATCH", "DELETE", "POST"};
  const std::string method = kMethods[data[0] % 5];
  const int caller = data[1] % 4;  // none, the player, the operator, a wrong token
  // Every input starts from the same tree (put back after each change); the server is
  // started afresh after a few changes, so that the journal the read-back check replays stays
  // short. Nothing else an input leaves (accounts, devices, short links) changes how the next
  // one is answered, so a finding reproduces alone.
  static std::unique_ptr<Server>* server = new std::unique_ptr<Server>;
  static int changes = 0;
  if (!*server || changes >= kChangesPerServer) {
    server->reset();
    *server = FreshServer();
    changes = 0;
  }
  Server& s = **server;
  // The rest: the path, then header lines up to an empty line, then the body.
  const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const auto pathEnd = std::min(rest.find('\n'), rest.size());
  std::string target = Named(Clean(rest.substr(0, pathEnd)), s);
  if (target.empty() || target[0] != '/') target = "/" + target;
  // Streams stay open until the server stops: those paths are not asked for.
  if (target.find("/stream") != std::string::npos) return 0;
  const std::string_view afterPath = pathEnd < rest.size() ? rest.substr(pathEnd + 1) : std::string_view();
  const auto headersEnd = std::min(afterPath.find("\n\n"), afterPath.size());
  const std::string headers = Headers(afterPath.substr(0, headersEnd));
  const std::string body =
      Named(std::string(headersEnd + 2 <= afterPath.size() ? afterPath.substr(headersEnd + 2) : std::string_view()), s);
  if (caller != 0) {
    const std::string token = caller == 1 ? s.playerToken : caller == 2 ? s.op : "not-a-token";
    target += (target.find('?') == std::string::npos ? "?auth=" : "&auth=") + token;
  }

  std::string why;
  const auto answer = Send(s.port, Request(method, target, body, headers), &why);
  fuzz::Check(answer.has_value(), "a request got no answer", target + ": " + why);
  fuzz::Check(answer->status != 500 && answer->status < 600 && answer->status >= 200, "the server failed a request",
              target + " " + std::to_string(answer->status));
  const auto parsed = plat::ParseJson(answer->body);
  if (answer->status >= 200 && answer->status < 300) {
    fuzz::Check(parsed.has_value(), "a 2xx answer is not JSON", target);
  } else if (parsed && parsed->is_object() && parsed->contains("error")) {
    fuzz::Check((*parsed)["error"].is_string(), "an error answer without its text", target);
  }

  if (caller != 2) {
    const auto root = s.Get("/");
    fuzz::Check(root.has_value() && root->is_object(), "the operator cannot read the tree",
                root ? "the root is " + std::string(root->type_name()) : s.getWhy);
    for (const char* node : {"users", "localScores", "goodiesToGrant", "challenges", "tourney_scores"}) {
      json expect = s.initial[node];
      json seen = root->contains(node) ? (*root)[node] : json();
      // The player's own records may change; nothing else in the tables may.
      if (seen.is_object()) seen.erase(s.playerUid);
      if (expect.is_object()) expect.erase(s.playerUid);
      if (std::string(node) == "tourney_scores" && seen.is_object())
        for (auto& [difficulty, table] : seen.items())
          if (table.is_object()) table.erase(s.playerUid);
      if (seen.is_object())
        for (auto it = seen.begin(); it != seen.end();)
          it = it->is_object() && it->empty() && !expect.contains(it.key()) ? seen.erase(it) : std::next(it);
      fuzz::Check(seen == expect, "a player changed what is not its own", target);
    }
  }

  // The stored tree, read back as the next start reads it, is the tree being served (a GET
  // leaves both as they were); then the tree is put back.
  if (method != "GET") {
    const auto served = s.Get("/");
    fuzz::Check(served.has_value(), "the operator cannot read the root");
    glomp_server::BackendStore stored;
    std::string error;
    fuzz::Check(stored.Open(s.dir.string(), &error), "the stored tree does not open", error);
    json expect = served->is_null() ? json::object() : *served;
    fuzz::Check(stored.LoadedTree() == expect, "the stored tree differs from the served one", target);
    if (expect != s.initial) {
      s.Reset();
      ++changes;
    }
  }
  return 0;
}
