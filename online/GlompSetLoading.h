#pragma once
// Wiring of the ball sets: the controller's menu start and popup queue reach its ball-set
// operations, and the link protocol's ball-set rows start them.
#include <cstdint>
#include <string>

class GameManager;

namespace GlompSetLoading {

// The cache folder under the persistent data folder, and the file count above which the
// next remote load empties it first.
inline constexpr const char* kCacheFolder = "GlompSets";
inline constexpr int kMaxCacheFiles = 20;
// Pictures of a set larger than this on a side are refused.
inline constexpr int kMaxPictureSide = 512;

// Starts the controller's remote load; false (and the choice settled) when it cannot start.
bool Start(GameManager& controller, const std::string& urlBase, const std::string& name, const std::string& extension,
           double hoursUntilCacheRefresh, std::int32_t absoluteDateIDToRefreshCache);

void InstallHooks();

}  // namespace GlompSetLoading
