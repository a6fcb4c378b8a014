#pragma once
// The realtime database's JSON tree, shared by the in-process backend and the backend server
// so that both answer every read, write and comparison the same way.
//
// The tree holds objects, texts, numbers and booleans. A null value or an empty object is no
// value: writing one removes the node, and a parent left without children goes too. Arrays
// are kept as objects keyed "0", "1", ...; a read gives such an object back as an array when
// its keys are exactly 0 to n-1, so a record written with an array reads back the same.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace plat {

class BackendTree {
 public:
  static constexpr std::size_t kMaxDepth = 32;
  static constexpr std::size_t kMaxKeyBytes = 768;

  // Splits a slash-separated path ("" or "/" is the root; leading, trailing and doubled
  // slashes are ignored). Refuses keys with ".", "#", "$", "[", "]", control characters
  // or more than kMaxKeyBytes bytes, and paths deeper than kMaxDepth.
  static std::optional<std::vector<std::string>> SplitPath(std::string_view path, std::string* error = nullptr);
  static bool ValidKey(std::string_view key);
  // A value as the tree would store and then give it back: nulls and empty objects
  // dropped, arrays rendered from dense keys. Nullopt (with the reason) when a member name
  // is not a valid key or the value nests too deep.
  static std::optional<nlohmann::json> Canonical(const nlohmann::json& value, std::string* error = nullptr);

  // The value at the path, rendered; null when there is none.
  nlohmann::json Get(const std::vector<std::string>& path) const;
  // Replaces the node (null removes it). False, and nothing changes, for an invalid value.
  bool Set(const std::vector<std::string>& path, const nlohmann::json& value, std::string* error = nullptr);
  // Writes each member of the object as a child (a member name may itself be a path);
  // all or nothing.
  bool Update(const std::vector<std::string>& path, const nlohmann::json& children, std::string* error = nullptr);
  void Remove(const std::vector<std::string>& path) { Set(path, nullptr); }

  // The whole tree, rendered, and a replacement of it (for persistence).
  nlohmann::json Root() const { return Get({}); }
  bool Load(const nlohmann::json& root, std::string* error = nullptr) { return Set({}, root, error); }

 private:
  nlohmann::json root_ = nlohmann::json::object();
};

// Whether one path lies on the other (equal, an ancestor or a descendant): a change of one
// may change the value at the other.
bool BackendPathsOverlap(const std::vector<std::string>& a, const std::vector<std::string>& b);
std::string JoinBackendPath(const std::vector<std::string>& path);
// Push topic names as the push service allows them: letters, digits and "-_.~%", 1 to 900.
bool BackendTopicNameValid(const std::string& topic);

}  // namespace plat
