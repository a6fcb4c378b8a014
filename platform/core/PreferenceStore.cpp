#include "platform/core/PreferenceStore.h"

namespace plat {

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::int32_t MemoryPreferenceStore::GetInt(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return 0;
}

float MemoryPreferenceStore::GetFloat(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0.0f;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return 0.0f;
}

std::string MemoryPreferenceStore::GetString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return {};
}

void MemoryPreferenceStore::SetInt(const std::string& key, std::int32_t value) {
  values_[key] = value;
  Changed();
}

void MemoryPreferenceStore::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  Changed();
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  Changed();
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) != 0) Changed();
}

void MemoryPreferenceStore::DeleteAll() {
  values_.clear();
  Changed();
}

namespace {
std::shared_ptr<PreferenceStore>& Slot() {
  static std::shared_ptr<PreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
  return store;
}
}  // namespace

PreferenceStore& GetPreferenceStore() { return *Slot(); }

std::shared_ptr<PreferenceStore> SetPreferenceStore(std::shared_ptr<PreferenceStore> store) {
  auto previous = Slot();
  Slot() = store ? std::move(store) : std::make_shared<MemoryPreferenceStore>();
  return previous;
}

}  // namespace plat
