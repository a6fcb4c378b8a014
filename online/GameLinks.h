#pragma once
// Wiring of the link protocol: the sources (opened app links, push messages, database grants,
// challenge rewards) reach `GameManager::HandleDeepLink` of the live controller, and the
// services the protocol needs that other libraries fill.
#include <functional>
#include <optional>
#include <string>

#include "platform/services/BackendService.h"

namespace GameLinks {

// Deciphers the "v" value of a link under the passphrase ("" when it does not decipher).
inline std::function<std::string(const std::string& enciphered, const std::string& passphrase)> Decipher;
// The ball-skin service: downloads a set by its address parts, or loads one by name. False
// when the set is refused (a name or extension that may not become a path or an address, no
// controller), and then the link's choice is not stored. Empty: this build has no ball-skin
// service and link-chosen sets are refused.
inline std::function<bool(const std::string& urlBase, const std::string& name, const std::string& extension)>
    loadRemoteGlompSet;
inline std::function<bool(const std::string& name)> loadGlompSetByName;

// A short link for `longLink` from the backend's link service, handed to `done` on the main
// thread: the short address, or nullopt when none was made (no backend server, refused,
// unreachable; the reason is logged), so that the caller shares its fallback. `done` must
// stay safe to call until it runs: it may come after the caller's panel has closed.
void ShortenLink(const std::string& longLink, std::function<void(std::optional<std::string> shortLink)> done);

// A push message the player may have opened: its links and its analytics event.
void handleFCMMessageReceived(const plat::PushMessage& message);

void InstallHooks();

}  // namespace GameLinks
