#pragma once
// A dictionary with a flat JSON form: two parallel lists "keys" and "values". The map keeps
// the order in which keys were first added, and that order is the order of the lists.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Format.h"

// Non-throwing reads of record members, shared by the flat record forms of this folder.
namespace json_record {

inline void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

inline bool ReadValue(const nlohmann::ordered_json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get_ref<const std::string&>();
  return true;
}
inline bool ReadValue(const nlohmann::ordered_json& j, std::int64_t& out) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (!j.is_number_integer()) return false;
  out = j.get<std::int64_t>();
  return true;
}
inline bool ReadValue(const nlohmann::ordered_json& j, std::int32_t& out) {
  std::int64_t v = 0;
  if (!ReadValue(j, v) || v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(v);
  return true;
}
inline bool ReadValue(const nlohmann::ordered_json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}
inline bool ReadValue(const nlohmann::ordered_json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return true;
}

// A missing member leaves `out` as it is (the record's default); a member of the wrong kind fails.
template <typename T>
bool ReadMember(const nlohmann::ordered_json& obj, const char* key, T& out, std::string* error) {
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  if (ReadValue(*it, out)) return true;
  SetError(error, plat::Format("member \"{0}\" has the wrong type", key));
  return false;
}

template <typename T>
bool ReadList(const nlohmann::ordered_json& obj, const char* key, std::vector<T>& out, std::string* error) {
  out.clear();
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  if (!it->is_array()) {
    SetError(error, plat::Format("member \"{0}\" is not a list", key));
    return false;
  }
  out.reserve(it->size());
  for (std::size_t i = 0; i < it->size(); ++i) {
    T v{};
    if (!ReadValue((*it)[i], v)) {
      SetError(error, plat::Format("element {0} of \"{1}\" has the wrong type", i, key));
      out.clear();
      return false;
    }
    out.push_back(std::move(v));
  }
  return true;
}

// The JSON object in a text, or none with the reason.
inline std::optional<nlohmann::ordered_json> ParseObject(std::string_view text, std::string* error) {
  auto j = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    SetError(error, "the text is not valid JSON");
    return std::nullopt;
  }
  if (!j.is_object()) {
    SetError(error, "the JSON text is not an object");
    return std::nullopt;
  }
  return j;
}

// Texts that are not valid UTF-8 are written with replacement characters rather than failing.
inline std::string Dump(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace json_record

template <typename TKey, typename TValue>
class SerializableDictionary {
  using Entries = std::list<std::pair<const TKey, TValue>>;

 public:
  using key_type = TKey;
  using mapped_type = TValue;
  using value_type = std::pair<const TKey, TValue>;
  using size_type = std::size_t;
  using iterator = typename Entries::iterator;
  using const_iterator = typename Entries::const_iterator;

  // Filled from the map just before writing, read back into it just after reading.
  std::vector<TKey> keys;
  std::vector<TValue> values;

  SerializableDictionary() = default;
  SerializableDictionary(std::initializer_list<value_type> init) {
    for (const auto& e : init) insert(e);
  }
  SerializableDictionary(const SerializableDictionary& o) : keys(o.keys), values(o.values) { CopyEntries(o); }
  SerializableDictionary& operator=(const SerializableDictionary& o) {
    if (this != &o) {
      keys = o.keys;
      values = o.values;
      clear();
      CopyEntries(o);
    }
    return *this;
  }
  SerializableDictionary(SerializableDictionary&&) noexcept = default;
  SerializableDictionary& operator=(SerializableDictionary&&) noexcept = default;
  virtual ~SerializableDictionary() = default;

  // Map operations, enumerating in the order keys were first added.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_type size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  iterator find(const TKey& key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : it->second;
  }
  const_iterator find(const TKey& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : const_iterator(it->second);
  }
  bool contains(const TKey& key) const { return index_.count(key) != 0; }
  size_type count(const TKey& key) const { return index_.count(key); }
  TValue& at(const TKey& key) {
    auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("SerializableDictionary::at: no such key");
    return it->second->second;
  }
  const TValue& at(const TKey& key) const {
    auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("SerializableDictionary::at: no such key");
    return it->second->second;
  }
  TValue& operator[](const TKey& key) { return insert({key, TValue{}}).first->second; }
  std::pair<iterator, bool> insert(const value_type& entry) {
    auto it = index_.find(entry.first);
    if (it != index_.end()) return {it->second, false};
    auto pos = entries_.insert(entries_.end(), entry);
    index_.emplace(entry.first, pos);
    return {pos, true};
  }
  std::pair<iterator, bool> insert_or_assign(const TKey& key, TValue value) {
    auto [it, added] = insert({key, TValue{}});
    it->second = std::move(value);
    return {it, added};
  }
  size_type erase(const TKey& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return 0;
    entries_.erase(it->second);
    index_.erase(it);
    return 1;
  }
  iterator erase(const_iterator pos) {
    index_.erase(pos->first);
    return entries_.erase(pos);
  }

  // The dictionary operations the game's code is written against.
  size_type Count() const { return size(); }
  bool ContainsKey(const TKey& key) const { return contains(key); }
  // False, leaving the map unchanged, when the key is present already.
  bool Add(const TKey& key, TValue value) { return insert({key, std::move(value)}).second; }
  bool Remove(const TKey& key) { return erase(key) == 1; }
  bool TryGetValue(const TKey& key, TValue& value) const {
    auto it = find(key);
    if (it == end()) return false;
    value = it->second;
    return true;
  }

  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [k, v] : entries_) {
      keys.push_back(k);
      values.push_back(v);
    }
  }

  // Rebuilds the map from the two lists. False with the reason when they differ in length
  // (the map stays empty) or when a key repeats (the entries before it stay).
  bool OnAfterDeserialize(std::string* error = nullptr) {
    clear();
    if (keys.size() != values.size()) {
      json_record::SetError(error, plat::Format("there are {0} keys and {1} values after deserialization. Make sure "
                                                "that both key and value types are serializable.",
                                                keys.size(), values.size()));
      return false;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (!insert({keys[i], values[i]}).second) {
        if constexpr (std::is_constructible_v<plat::FormatArg, const TKey&>) {
          json_record::SetError(error, plat::Format("An item with the same key has already been added. Key: {0}", keys[i]));
        } else {
          json_record::SetError(error, "An item with the same key has already been added.");
        }
        return false;
      }
    }
    return true;
  }

  // {"keys":[...],"values":[...]} in enumeration order (the lists OnBeforeSerialize would fill).
  nlohmann::ordered_json ToJsonValue() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["keys"] = nlohmann::ordered_json::array();
    j["values"] = nlohmann::ordered_json::array();
    for (const auto& [k, v] : entries_) {
      j["keys"].push_back(k);
      j["values"].push_back(v);
    }
    return j;
  }
  std::string ToJson() const { return json_record::Dump(ToJsonValue()); }

  // Reads the two lists and rebuilds the map; false with the reason on any failure, which
  // leaves the map as OnAfterDeserialize leaves it (or empty when the lists were unreadable).
  bool ReadJsonValue(const nlohmann::ordered_json& j, std::string* error = nullptr) {
    clear();
    keys.clear();
    values.clear();
    if (!j.is_object()) {
      json_record::SetError(error, "the dictionary is not a JSON object");
      return false;
    }
    if (!json_record::ReadList(j, "keys", keys, error) || !json_record::ReadList(j, "values", values, error)) {
      keys.clear();
      values.clear();
      return false;
    }
    return OnAfterDeserialize(error);
  }
  bool ReadJson(std::string_view text, std::string* error = nullptr) {
    auto j = json_record::ParseObject(text, error);
    if (!j) {
      clear();
      keys.clear();
      values.clear();
      return false;
    }
    return ReadJsonValue(*j, error);
  }

  friend bool operator==(const SerializableDictionary& a, const SerializableDictionary& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  void CopyEntries(const SerializableDictionary& o) {
    for (const auto& e : o.entries_) insert(e);
  }

  Entries entries_;
  std::map<TKey, iterator> index_;
};
