/*
 * Keeps typed preference values in a map and holds the one store the process currently uses. Every
 * setter goes through Put, which moves the revision only for a real change but calls Changed on
 * each write, so a derived store hears of repeats too. Revisions come from one counter shared by
 * all stores, so a reader notices a replaced store as well as a changed value.
 */
#include "platform/core/PreferenceStore.h"

#include <atomic>

namespace plat {

std::uint64_t PreferenceStore::NextRevision() {
  // The first number handed out is 1, so a reader can start from 0 as "nothing read yet".
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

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

// Writing the value a key already holds keeps the revision, so a writer that repeats
// itself every frame does not make the readers read again.
void MemoryPreferenceStore::Put(const std::string& key, PrefValue value) {
  // An existing value is left alone here, so the comparison below still sees the old one. A change
  // of kind counts as a change: integer 1 differs from real 1.0.
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted && it->second != value) {
    it->second = std::move(value);
    inserted = true;
  }
  if (inserted) Touch();
  Changed();
}

void MemoryPreferenceStore::SetInt(const std::string& key, std::int32_t value) { Put(key, value); }

void MemoryPreferenceStore::SetFloat(const std::string& key, float value) { Put(key, value); }

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) != 0) {
    Touch();
    Changed();
  }
}

void MemoryPreferenceStore::DeleteAll() {
  values_.clear();
  Touch();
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
  // The old store lives on only through the returned pointer or another owner; references from
  // GetPreferenceStore do not keep it.
  Slot() = store ? std::move(store) : std::make_shared<MemoryPreferenceStore>();
  return previous;
}

}  // namespace plat
