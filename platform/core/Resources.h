#pragma once
// The game's text resources (puzzle levels and the like), read from a resource folder.
#include <optional>
#include <string>

namespace plat {

// The resource folder: $GLOMP_RESOURCE_DIR when set, else ResourceRootFrom(the executable's
// folder). Empty when none is found.
std::string ResourceRoot();

// Without the environment: "<executableFolder>/resources" when it exists (every build
// copies the resources beside the game), else "<executableFolder>/../share/glomp/resources"
// (the install layout), else the first "content/resources" found walking up from
// executableFolder (programs of a build inside the source tree). Empty when none.
std::string ResourceRootFrom(const std::string& executableFolder);

// The resource "Puzzles/levels" is the first of <root>/Puzzles/levels.json, .txt and the
// bare name that is a file. Missing resources, and names that are absolute or hold a ".."
// part, give nullopt.
std::optional<std::string> LoadTextResource(const std::string& path);

}  // namespace plat
