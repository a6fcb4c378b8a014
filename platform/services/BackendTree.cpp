/*
 * Keeps a JSON tree in one stored form and turns it back into arrays when read. Writes pass
 * through ToStored, which checks keys and depth and drops what counts as no value; reads pass
 * through Render, which rebuilds arrays from index keys. Set walks or builds the chain of parents
 * and prunes those left empty, while Update checks its members before the first Set, so a refusal
 * leaves the tree untouched. The helpers at the end work on paths and names alone.
 */
#include "platform/services/BackendTree.h"

namespace plat {
namespace {

using json = nlohmann::json;

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The stored form: objects only, no empty objects, no nulls. A null result means no value.
std::optional<json> ToStored(const json& value, std::size_t depth, std::string* error) {
  // Set passes the path's length as the starting depth, so the limit counts from the root: at a
  // path of 30 keys a value may nest two levels further.
  if (depth > BackendTree::kMaxDepth) {
    SetError(error, "the value nests deeper than " + std::to_string(BackendTree::kMaxDepth) + " levels");
    return std::nullopt;
  }
  // A null json is a success with nothing to store; nullopt is kept for refusals, so callers test
  // the optional first.
  if (value.is_null() || value.is_discarded() || value.is_binary()) return json();
  if (value.is_object() || value.is_array()) {
    json out = json::object();
    std::size_t index = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++index) {
      // The index also counts elements that are dropped: ["a", null, "b"] is stored as {"0": "a",
      // "2": "b"}, which Render gives back as an object, because 2 is not below its size of 2.
      const std::string key = value.is_array() ? std::to_string(index) : it.key();
      if (value.is_object() && !BackendTree::ValidKey(key)) {
        SetError(error, "invalid key in the value: \"" + key.substr(0, 64) + "\"");
        return std::nullopt;
      }
      auto child = ToStored(*it, depth + 1, error);
      if (!child) return std::nullopt;
      if (!child->is_null()) out[key] = std::move(*child);
    }
    if (out.empty()) return json();
    return out;
  }
  return value;
}

bool IsIndexKey(const std::string& key, std::size_t expected) {
  return key == std::to_string(expected);
}

json Render(const json& node) {
  if (!node.is_object()) return node;
  // nlohmann::json keeps object keys sorted as text, so "10" comes before "2": check the
  // keys as a set of indices instead of by order.
  bool dense = !node.empty();
  if (dense) {
    std::vector<const json*> byIndex(node.size(), nullptr);
    for (auto it = node.begin(); it != node.end(); ++it) {
      const std::string& key = it.key();
      // Nine digits at most keep std::stoul in range.
      if (key.empty() || key.size() > 9 || (key.size() > 1 && key[0] == '0') ||
          key.find_first_not_of("0123456789") != std::string::npos) {
        dense = false;
        break;
      }
      const std::size_t index = std::stoul(key);
      // With n keys, each below n and no slot taken twice, the slots 0 to n-1 are all filled, so
      // no pointer in byIndex is null when the array is built.
      if (index >= byIndex.size() || !IsIndexKey(key, index) || byIndex[index]) {
        dense = false;
        break;
      }
      byIndex[index] = &*it;
    }
    if (dense) {
      json out = json::array();
      for (const json* child : byIndex) out.push_back(Render(*child));
      return out;
    }
  }
  json out = json::object();
  for (auto it = node.begin(); it != node.end(); ++it) out[it.key()] = Render(*it);
  return out;
}

}  // namespace

bool BackendTree::ValidKey(std::string_view key) {
  if (key.empty() || key.size() > kMaxKeyBytes) return false;
  for (const char c : key) {
    // As a signed char, a UTF-8 byte of 0x80 or above would be negative and be refused as a
    // control character.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
    switch (c) {
      case '.': case '#': case '$': case '[': case ']': case '/':
        return false;
      default:
        break;
    }
  }
  return true;
}

std::optional<std::vector<std::string>> BackendTree::SplitPath(std::string_view path, std::string* error) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= path.size()) {
    // After the last slash find gives npos, which min turns into the path's end; start then passes
    // size() and the loop stops. "a//b/" yields "a" and "b".
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view key = path.substr(start, end - start);
    if (!key.empty()) {
      if (!ValidKey(key)) {
        SetError(error, "invalid key in the path: \"" + std::string(key.substr(0, 64)) + "\"");
        return std::nullopt;
      }
      out.emplace_back(key);
      if (out.size() > kMaxDepth) {
        SetError(error, "the path is deeper than " + std::to_string(kMaxDepth) + " levels");
        return std::nullopt;
      }
    }
    start = end + 1;
  }
  return out;
}

// Takes the same two steps as a write followed by Get, so the result can be compared with one from
// Get by ==.
std::optional<nlohmann::json> BackendTree::Canonical(const nlohmann::json& value, std::string* error) {
  auto stored = ToStored(value, 0, error);
  if (!stored) return std::nullopt;
  return Render(*stored);
}

nlohmann::json BackendTree::Get(const std::vector<std::string>& path) const {
  const json* node = &root_;
  for (const auto& key : path) {
    if (!node->is_object()) return json();
    const auto it = node->find(key);
    if (it == node->end()) return json();
    node = &*it;
  }
  // Only the root can be an empty object, and it reads as null like a missing node.
  if (node->is_object() && node->empty()) return json();
  return Render(*node);
}

bool BackendTree::Set(const std::vector<std::string>& path, const nlohmann::json& value, std::string* error) {
  if (path.size() > kMaxDepth) {
    SetError(error, "the path is too deep");
    return false;
  }
  auto stored = ToStored(value, path.size(), error);
  if (!stored) return false;
  if (path.empty()) {
    root_ = stored->is_null() ? json::object() : std::move(*stored);
    if (!root_.is_object()) root_ = json::object();  // the root holds children only
    return true;
  }
  // The chain of objects from the root to the parent of the node.
  std::vector<json*> chain{&root_};
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    json* parent = chain.back();
    auto it = parent->find(path[i]);
    if (it == parent->end() || !it->is_object()) {
      // Leaving before a branch is built keeps a removal from creating empty parents or replacing
      // a leaf.
      if (stored->is_null()) return true;  // nothing there to remove
      (*parent)[path[i]] = json::object();  // a leaf in the way is replaced by the new branch
      it = parent->find(path[i]);
    }
    chain.push_back(&*it);
  }
  json* parent = chain.back();
  if (stored->is_null()) {
    parent->erase(path.back());
  } else {
    (*parent)[path.back()] = std::move(*stored);
  }
  // Parents left empty disappear, as a node without value does.
  for (std::size_t i = chain.size() - 1; i > 0; --i) {
    // Removing a/b/c when it has no siblings empties b, then a; both are erased, while the root at
    // chain[0] stays.
    if (!chain[i]->empty()) break;
    chain[i - 1]->erase(path[i - 1]);
  }
  return true;
}

bool BackendTree::Update(const std::vector<std::string>& path, const nlohmann::json& children, std::string* error) {
  if (!children.is_object()) {
    SetError(error, "an update needs an object of children");
    return false;
  }
  std::vector<std::pair<std::vector<std::string>, const json*>> writes;
  for (auto it = children.begin(); it != children.end(); ++it) {
    auto relative = SplitPath(it.key(), error);
    if (!relative) return false;
    if (relative->empty()) {
      SetError(error, "an update names an empty child path");
      return false;
    }
    std::vector<std::string> full = path;
    full.insert(full.end(), relative->begin(), relative->end());
    if (full.size() > kMaxDepth) {
      SetError(error, "the path is too deep");
      return false;
    }
    std::string valueError;
    // A trial conversion whose result is dropped: once every member has passed it, the Set calls
    // below have nothing left to refuse.
    if (!ToStored(*it, full.size(), &valueError)) {
      SetError(error, valueError);
      return false;
    }
    for (const auto& [other, unused] : writes) {
      (void)unused;
      // Overlapping members would make the outcome depend on their order, as with "a" and "a/b".
      // Two spellings of one path, such as "a" and "/a", are caught too.
      if (BackendPathsOverlap(other, full)) {
        SetError(error, "an update names one child inside another");
        return false;
      }
    }
    writes.emplace_back(std::move(full), &*it);
  }
  for (const auto& [full, value] : writes) Set(full, *value);
  return true;
}

bool BackendPathsOverlap(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // Only the shared length is compared: a/b overlaps a/b/c but not a/c, and the empty root path
  // overlaps every path.
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

std::string JoinBackendPath(const std::vector<std::string>& path) {
  std::string out;
  for (const auto& key : path) {
    // The root gives "". For valid keys within the depth limit, SplitPath turns the text back into
    // the same list.
    if (!out.empty()) out += '/';
    out += key;
  }
  return out;
}

bool BackendTopicNameValid(const std::string& topic) {
  if (topic.empty() || topic.size() > 900) return false;
  for (const char c : topic) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.' || c == '~' || c == '%';
    if (!ok) return false;
  }
  return true;
}

}  // namespace plat
