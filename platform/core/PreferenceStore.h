#pragma once
// The device's key-value preference store: 32-bit integers, single-precision reals and
// texts under text keys. Everything else is an encoding on top (foundation/PlayerPrefsEx).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace plat {

using PrefValue = std::variant<std::int32_t, float, std::string>;

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  // An absent key, or one holding another kind, reads as 0, 0.0 or the empty text.
  virtual std::int32_t GetInt(const std::string& key) const = 0;
  virtual float GetFloat(const std::string& key) const = 0;
  virtual std::string GetString(const std::string& key) const = 0;
  virtual void SetInt(const std::string& key, std::int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Writes pending changes to the device now (pause, quit); a no-op for memory stores.
  virtual void Flush() {}
  // Called once per frame by the engine; a file store writes here when it is due.
  virtual void Tick() {}

  // Differs after every change of a stored value and between any two stores of the
  // process, so what a reader derived from the store can be kept while it is unchanged.
  std::uint64_t Revision() const { return revision_; }

 protected:
  PreferenceStore() : revision_(NextRevision()) {}
  void Touch() { revision_ = NextRevision(); }

 private:
  static std::uint64_t NextRevision();
  std::uint64_t revision_;
};

// Kept in memory only; for tests and as the fallback when no file can be used.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  bool HasKey(const std::string& key) const override;
  std::int32_t GetInt(const std::string& key) const override;
  float GetFloat(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  const std::map<std::string, PrefValue>& Values() const { return values_; }

 protected:
  virtual void Changed() {}
  std::map<std::string, PrefValue> values_;

 private:
  void Put(const std::string& key, PrefValue value);
};

// The store in use. A memory store until the app or a test installs another.
PreferenceStore& GetPreferenceStore();
std::shared_ptr<PreferenceStore> SetPreferenceStore(std::shared_ptr<PreferenceStore> store);

}  // namespace plat
