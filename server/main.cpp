// glomp-backend: serves the game's backend, or, given an operator command, asks a running
// server to write a grant, the challenge table, a tournament seed or a push message.
//
//   glomp-backend [--host H] [--port N] [--data DIR] [--operator-token-file FILE] [--quiet]
//   glomp-backend grant UID TEXT          [--url URL] [--operator-token-file FILE] [--data DIR]
//   glomp-backend challenges FILE         ...
//   glomp-backend seed DIFFICULTY SEED [GAMES]
//   glomp-backend push TOPIC KEY=VALUE...
//   glomp-backend link UID URL              a link that the player's game takes while it runs
//
// The operator token is a setting, never built in: $GLOMP_BACKEND_OPERATOR_TOKEN, else the
// file named by --operator-token-file, else "<data>/operator-token". It is never printed.
#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/services/BackendTree.h"
#include "server/BackendServer.h"

namespace {

using nlohmann::json;

// "serve" is no word for the command line; it marks that no operator command has been read. An
// empty data folder is replaced by the default in main before either mode runs.
struct Args {
  std::string command = "serve";
  std::vector<std::string> positional;
  std::string host = "127.0.0.1";
  int port = glomp_server::BackendServer::kDefaultPort;
  std::string data;
  std::string tokenFile;
  std::string url;
  bool quiet = false;
};

// Returns 2 so that callers can write "return Usage(...)". Wrong arguments and settings thus exit
// with 2, failures of the server or of a request with 1.
int Usage(const std::string& why) {
  std::fprintf(stderr,
               "glomp-backend: %s\n"
               "usage: glomp-backend [--host H] [--port N] [--data DIR] [--operator-token-file FILE] [--quiet]\n"
               "       glomp-backend grant UID TEXT | challenges FILE | seed DIFFICULTY SEED [GAMES] |\n"
               "                     push TOPIC KEY=VALUE... | link UID URL   [--url URL] [--port N] [--data DIR]\n",
               why.c_str());
  return 2;
}

// A folder beside the player's data: "<...>/glomp-backend" next to "<...>/glomp".
std::string DefaultDataDir() { return plat::PersistentDataPath() + "-backend"; }

// Accepts 0 to 65535 and leaves port unchanged otherwise. "80x" fails because parsing stops at the
// "x"; a number too large for long is clamped by strtol and fails the range check. The empty text
// needs its own test, since there the end is also the terminator.
bool ParsePort(const std::string& text, int& port) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || v < 0 || v > 65535) return false;
  port = static_cast<int>(v);
  return true;
}

// Writes each byte outside the unreserved URL characters as "%" and two hex digits: "+" is 0x2B,
// so 2 and 11 pick "2" and "B" for "%2B". The bytes must be unsigned, or those above 127 would
// give negative indexes and invalid input for isalnum.
std::string PercentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Strips the end only, mainly for the line break that closes a token file; leading blanks stay
// part of the text.
std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// Empty when none is set; a named file that cannot be read is an error.
bool OperatorToken(const Args& a, std::string& token, std::string& error) {
  // A variable that is set but empty counts as not set, and the file is tried next.
  if (const char* env = std::getenv("GLOMP_BACKEND_OPERATOR_TOKEN"); env && *env) {
    token = Trim(env);
  } else {
    // The two files differ when missing: the default one may be absent and leaves the token empty,
    // while one named by the option must exist.
    const std::string file = a.tokenFile.empty() ? a.data + "/operator-token" : a.tokenFile;
    if (plat::FileExists(file)) {
      auto text = plat::ReadWholeFile(file, &error);
      if (!text) return false;
      token = Trim(*text);
    } else if (!a.tokenFile.empty()) {
      error = "the operator token file " + file + " does not exist";
      return false;
    }
  }
  // Measured after trimming, so trailing blanks do not count towards the 16. An empty token passes
  // here; Serve then runs without operator requests, and Operator refuses to go on.
  if (!token.empty() && token.size() < 16) {
    error = "the operator token is shorter than 16 characters";
    return false;
  }
  return true;
}

// Starts the server on its own thread and keeps this one waiting for a stop signal.
int Serve(const Args& a) {
  std::string token, error;
  if (!OperatorToken(a, token, error)) return Usage(error);
  glomp_server::ServerOptions options;
  options.host = a.host;
  options.port = a.port;
  options.dataDir = a.data;
  options.operatorToken = token;
  options.logRequests = !a.quiet;

  // SIGINT and SIGTERM end the server in order; the threads below never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Has to come before Start: new threads inherit the mask of the thread that makes them, and
  // sigwait needs the signals blocked. Otherwise a signal could end the process without Stop.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A write to a connection the client has closed then returns an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);

  glomp_server::BackendServer server(options);
  if (!server.Start(&error)) {
    std::fprintf(stderr, "glomp-backend: %s\n", error.c_str());
    return 1;
  }
  // An IPv6 address needs brackets in a URL, where a colon also separates the port: "::1" is shown
  // as "[::1]".
  const std::string shown = a.host.find(':') != std::string::npos ? "[" + a.host + "]" : a.host;
  std::printf("glomp-backend: listening on http://%s:%d (data in %s; operator requests %s)\n", shown.c_str(),
              server.Port(), a.data.c_str(), token.empty() ? "off: no operator token set" : "on");
  // Into a pipe or file stdout is buffered in full, so without the flush a script waiting for this
  // line would not see it while the server runs.
  std::fflush(stdout);
  int signal = 0;
  // Sleeps until a signal arrives and returns like any call, so Stop runs as ordinary code and not
  // within a signal handler.
  sigwait(&stopSignals, &signal);
  server.Stop();
  std::printf("glomp-backend: stopped\n");
  return 0;
}

// Each command only picks the method, path and JSON body; the code after the branches sends them
// in one request. Arguments are checked first, so a wrong one sends nothing.
int Operator(const Args& a) {
  std::string token, error;
  if (!OperatorToken(a, token, error)) return Usage(error);
  if (token.empty()) return Usage("no operator token: set GLOMP_BACKEND_OPERATOR_TOKEN or --operator-token-file");
  const auto& p = a.positional;
  std::string method = "PUT", path;
  json body;
  if (a.command == "grant" || a.command == "link") {
    if (p.size() != 2) return Usage(a.command + " needs UID and " + (a.command == "grant" ? "TEXT" : "URL"));
    // The id becomes a path segment: letters, digits, "_" and "-" only.
    if (p[0].empty() || p[0].find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") !=
                            std::string::npos)
      return Usage("the player id may hold only letters, digits, \"_\" and \"-\"");
    if (a.command == "grant") {
      path = "/goodiesToGrant/" + p[0] + ".json";
    } else {
      // Each link is a child of its own, so that links sent one after another all wait.
      method = "POST";
      path = "/links/" + p[0] + ".json";
    }
    // Sent as one JSON string; DumpJson adds the quotes and escapes.
    body = p[1];
  } else if (a.command == "challenges") {
    if (p.size() != 1) return Usage("challenges needs FILE");
    auto text = plat::ReadWholeFile(p[0], &error);
    if (!text) return Usage(error);
    auto parsed = plat::ParseJson(*text);
    // The PUT replaces the whole stored table, so a file holding a list or a bare value is refused
    // before it can do so.
    if (!parsed || !parsed->is_object()) return Usage("the challenge table is not a JSON object");
    path = "/remoteconfig/challenges.json";
    body = json(*parsed);
  } else if (a.command == "seed") {
    static const char* names[] = {"Child", "Easy", "Medium", "Hard", "Evil", "Armageddon"};
    if (p.size() != 2 && p.size() != 3) return Usage("seed needs DIFFICULTY SEED [GAMES]");
    bool known = false;
    for (const char* n : names) known = known || p[0] == n;
    if (!known) return Usage("a tournament is played on Child, Easy, Medium, Hard, Evil or Armageddon");
    int number = 0;
    // Borrows the port parser for its range, so GAMES may be 0 to 65535; left out, it is 3.
    if (!ParsePort(p.size() == 3 ? p[2] : "3", number)) return Usage("GAMES is not a count");
    char* end = nullptr;
    // Only the form is tested and the number is dropped. The seed travels as the text given, so
    // "0042" keeps its zeros.
    std::strtoll(p[1].c_str(), &end, 10);
    if (p[1].empty() || *end) return Usage("SEED is not a whole number");
    path = "/tourney_seeds/" + p[0] + ".json";
    // Both fields are JSON strings, the count too: {"seed": "42", "numberOfGames": "3"}.
    body = {{"seed", p[1]}, {"numberOfGames", std::to_string(number)}};
  } else if (a.command == "push") {
    if (p.empty()) return Usage("push needs TOPIC");
    method = "POST";
    path = "/v1/topics/" + p[0] + "/messages";
    // Starts as an object so that a push without pairs sends {} and not null.
    json data = json::object();
    for (std::size_t i = 1; i < p.size(); ++i) {
      // Splits at the first "=": "a=b=c" gives key "a" and value "b=c". "a=" gives an empty value,
      // an empty key is refused, and a repeated key keeps its last value.
      const auto eq = p[i].find('=');
      if (eq == std::string::npos || eq == 0) return Usage("message data is given as KEY=VALUE");
      data[p[i].substr(0, eq)] = p[i].substr(eq + 1);
    }
    body = {{"data", data}};
  }

  // A given --url overrides the port, and --host plays no part here: a server on another machine
  // is reached through --url.
  const std::string url = a.url.empty() ? "http://127.0.0.1:" + std::to_string(a.port) : a.url;
  httplib::Client client(url);
  client.set_connection_timeout(5);
  client.set_read_timeout(15);
  // Encoded because a "&", "+" or "%" in the token would otherwise change the meaning of the
  // query.
  const std::string target = path + "?auth=" + PercentEncode(token);
  const std::string text = plat::DumpJson(body);
  auto res = method == "POST" ? client.Post(target, text, "application/json")
                              : client.Put(target, text, "application/json");
  // No result means that no complete answer came, for example after a refused connection or a
  // timeout. An answer other than 200 is reported below with the server's own text.
  if (!res) {
    std::fprintf(stderr, "glomp-backend: cannot reach %s\n", url.c_str());
    return 1;
  }
  if (res->status != 200) {
    std::fprintf(stderr, "glomp-backend: the server refused (%d): %s\n", res->status, res->body.c_str());
    return 1;
  }
  std::printf("%s\n", res->body.c_str());
  return 0;
}

}  // namespace

// Options may stand before, between or after the words of a command. The first plain word must
// name a command, and the plain words after it become its arguments.
int main(int argc, char** argv) {
  Args a;
  std::vector<std::string> args(argv + 1, argv + argc);
  static const std::vector<std::string> commands = {"grant", "challenges", "seed", "push", "link"};
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i past the value it takes, so the loop does not read that value as an argument of its
    // own. It fails when the option is the last word.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--port") {
      if (!value(v) || !ParsePort(v, a.port)) return Usage("--port needs a number from 0 to 65535");
    } else if (arg == "--host") {
      if (!value(a.host) || a.host.empty()) return Usage("--host needs an address");
    } else if (arg == "--data") {
      if (!value(a.data) || a.data.empty()) return Usage("--data needs a folder");
    } else if (arg == "--operator-token-file") {
      if (!value(a.tokenFile)) return Usage("--operator-token-file needs a file");
    } else if (arg == "--url") {
      if (!value(a.url)) return Usage("--url needs an address");
    } else if (arg == "--quiet") {
      a.quiet = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage("the game's backend server");
      return 0;
    } else if (arg.empty() || arg[0] != '-' || arg.size() == 1) {
      // A command name counts only once: in "push grant" the second word is the topic.
      if (a.command == "serve" && std::find(commands.begin(), commands.end(), arg) != commands.end()) {
        a.command = arg;
      } else if (a.command != "serve") {
        a.positional.push_back(arg);
      } else {
        return Usage("unknown command " + arg);
      }
    } else {
      return Usage("unknown option " + arg);
    }
  }
  // Filled in before either mode starts, because the default token file is looked for inside this
  // folder.
  if (a.data.empty()) a.data = DefaultDataDir();
  return a.command == "serve" ? Serve(a) : Operator(a);
}
