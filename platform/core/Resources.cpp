/*
 * Finds the resource folder and reads text files below it. LoadTextResource looks the folder up
 * again on each call, so a changed environment variable takes effect at the next load.
 */
#include "platform/core/Resources.h"

#include "platform/core/Files.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace plat {
namespace {

std::string ExecutableFolder() {
  char buf[PATH_MAX];
  // readlink writes no terminating zero, so the text is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::filesystem::path(std::string(buf, static_cast<std::size_t>(n))).parent_path().string();
}

}  // namespace

std::string ResourceRootFrom(const std::string& executableFolder) {
  if (!executableFolder.empty()) {
    // The build puts a copy beside the game; an install puts it under <prefix>/share.
    const std::string beside = executableFolder + "/resources";
    if (DirectoryExists(beside)) return beside;
    const std::string installed =
        (std::filesystem::path(executableFolder).parent_path() / "share" / "glomp" / "resources").string();
    if (DirectoryExists(installed)) return installed;
    // From /src/build/bin this tries content/resources under /src/build/bin, /src/build, /src and
    // then /.
    for (std::filesystem::path p(executableFolder); !p.empty(); p = p.parent_path()) {
      const std::string candidate = (p / "content" / "resources").string();
      if (DirectoryExists(candidate)) return candidate;
      // The root folder is its own parent, so the test for an empty path would never end the walk
      // of an absolute one.
      if (p == p.parent_path()) break;
    }
  }
  return {};
}

std::string ResourceRoot() {
  if (const char* env = std::getenv("GLOMP_RESOURCE_DIR"); env && *env) return env;
  return ResourceRootFrom(ExecutableFolder());
}

std::optional<std::string> LoadTextResource(const std::string& path) {
  const std::string root = ResourceRoot();
  if (root.empty()) return std::nullopt;
  const auto base = JoinInside(root, path);
  if (!base) return std::nullopt;
  // The first file that exists decides, even when reading it fails.
  for (const char* ext : {".json", ".txt", ""}) {
    const std::string file = *base + ext;
    if (FileExists(file)) return ReadWholeFile(file);
  }
  return std::nullopt;
}

}  // namespace plat
