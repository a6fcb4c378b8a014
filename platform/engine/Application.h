#pragma once
// The application as a whole: quitting, its data folder, frame-rate target, platform
// flags and opening URLs.
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace eng {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

struct Application {
  // Asks the application to end after this frame; quit callbacks run at its end.
  static void Quit();
  static bool isQuitRequested();
  static std::string persistentDataPath();
  static int targetFrameRate();
  static void targetFrameRate(int fps);
  static RuntimePlatform platform();
  static void platform(RuntimePlatform p);
  static bool isMobilePlatform();
  static bool isEditor() { return false; }
  static const std::string& version();
  static void version(std::string v);
  static const std::string& identifier();
  static void identifier(std::string id);

  // Opens http, https, mailto and app-store links; anything else, or a URL with control
  // characters or blanks, is refused (false). Never goes through a shell.
  static bool OpenURL(const std::string& url);
  static bool IsOpenableUrl(const std::string& url);
  // Puts text on the clipboard of the window (recorded by the headless back end); false
  // where there is none.
  static bool CopyToClipboard(const std::string& text);
  // Raised on the main thread with a checked URL that nothing could show: no opener could be
  // started, or the opener gave up (no browser). The screen that offered it can then say
  // where the page is.
  static plat::Event<std::string>& urlNotOpened();

  // Vibrates the device once. No back end here drives a motor, so each request is counted
  // (and logged) instead, for tests and for the player to see that it was asked for.
  static void Vibrate();
  static int vibrationsRequested();
};

// Starts a program from an argument vector (no shell) and does not wait for it.
// For back ends that open URLs with the system's opener.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace eng
