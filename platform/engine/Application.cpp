/*
 * Holds the settings of the running application and passes quitting, links and clipboard text to
 * the engine or its back end. A link is checked by IsOpenableUrl before OpenURL gives it to the
 * back end, and urlNotOpened is raised when that hand-over fails. SpawnDetached stands apart from
 * this state and starts a program from an argument list without waiting for it.
 */
#include "platform/engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

extern char** environ;

namespace eng {

namespace {
struct AppState {
  int targetFrameRate = -1;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::string version = "1.0";
  std::string identifier = "com.glomp.game";
  int vibrations = 0;
};
// Built on first use, so static initializers of other files can call these functions too.
AppState& State() {
  static AppState s;
  return s;
}
}  // namespace

void Application::Vibrate() {
  ++State().vibrations;
  plat::LogInfo("vibrate: no vibration motor, the request is recorded");
}
int Application::vibrationsRequested() { return State().vibrations; }

void Application::Quit() { Engine::Get().RequestQuit(); }
bool Application::isQuitRequested() { return Engine::Get().quitRequested(); }
std::string Application::persistentDataPath() { return plat::PersistentDataPath(); }
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::targetFrameRate(int fps) { State().targetFrameRate = fps; }
RuntimePlatform Application::platform() { return State().platform; }
void Application::platform(RuntimePlatform p) { State().platform = p; }
// Whatever is not LinuxPlayer counts as mobile, including a platform added to the enum later.
bool Application::isMobilePlatform() { return State().platform != RuntimePlatform::LinuxPlayer; }
const std::string& Application::version() { return State().version; }
void Application::version(std::string v) { State().version = std::move(v); }
const std::string& Application::identifier() { return State().identifier; }
void Application::identifier(std::string id) { State().identifier = std::move(id); }

bool Application::IsOpenableUrl(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme = url.substr(0, colon);
  // Schemes ignore case, so "HTTPS:" must match "https". The unsigned parameter matters because
  // tolower is undefined for negative values.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static const char* const kAllowed[] = {"http", "https", "mailto", "market", "itms-apps",
                                         "itms-appss", "amzn"};
  if (std::none_of(std::begin(kAllowed), std::end(kAllowed),
                   [&](const char* a) { return scheme == a; }))
    return false;
  // A bare scheme such as "mailto:" has nothing to open.
  if (url.size() == colon + 1) return false;
  // An opener must not see a second argument or an option in the text.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    plat::LogWarning("A URL with a scheme that is not opened was refused");
    return false;
  }
  Backend* b = Engine::Get().backend();
  // True means the back end accepted the request, not that a page appeared. A refused URL returned
  // earlier and raises no event.
  if (b && b->OpenUrl({"xdg-open", url})) return true;
  urlNotOpened().Invoke(url);
  return false;
}

bool Application::CopyToClipboard(const std::string& text) {
  Backend* b = Engine::Get().backend();
  return b != nullptr && b->SetClipboardText(text);
}

plat::Event<std::string>& Application::urlNotOpened() {
  static plat::Event<std::string> event;
  return event;
}

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // The pointers borrow the strings of argv, which outlive the spawn call; the cast only fits its
  // signature.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Only the programs started here are reaped, so no other part of the process loses the
  // exit status of a child it waits for.
  static std::vector<pid_t> started;
  // With WNOHANG, waitpid gives 0 for a child still running, its id once it has ended and -1 on
  // error, so only running ones stay listed.
  std::erase_if(started, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
  pid_t pid = 0;
  // posix_spawnp returns an error number rather than -1, so any non-zero result is a failure.
  // Success means a child was created, not that its program did its work.
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // Reaped without blocking the frame: a finished one is collected on a later call.
  started.push_back(pid);
  return true;
}

}  // namespace eng
