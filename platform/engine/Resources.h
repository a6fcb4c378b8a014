#pragma once
// Text resources by path (for example "Puzzles/levels"): from the resource folder, or from
// a loader a test installs.
#include <functional>
#include <optional>
#include <string>

namespace eng {

struct Resources {
  using TextLoader = std::function<std::optional<std::string>(const std::string& path)>;
  // None when the path names no resource.
  static std::optional<std::string> LoadText(const std::string& path);
  // Installs the loader; nullptr restores the default.
  static void SetTextLoader(TextLoader loader);
};

}  // namespace eng
