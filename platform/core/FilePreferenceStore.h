#pragma once
// The preference store kept in a JSON file in the player's data folder. Values live in
// memory; the file is rewritten atomically when something changed, at most twice a second
// from Tick() and at once on Flush() (pause, quit) and destruction. A file that cannot be
// read back is moved aside, kept, and reported, and the game starts with defaults; a file
// with some bad entries keeps its readable ones and is copied aside. A file that cannot
// even be reached is never written over.
#include "platform/core/PreferenceStore.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

class FilePreferenceStore : public MemoryPreferenceStore {
 public:
  static constexpr const char* kFileName = "preferences.json";
  // Writes are spaced at least this far apart by Tick().
  static constexpr std::int64_t kMinWriteIntervalMillis = 500;
  // No setting needs more: a longer text is refused when stored and left out when read.
  static constexpr std::size_t kMaxValueBytes = 1 << 20;
  // A larger file is not read; it is set aside as damaged.
  static constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

  // The file kFileName in PersistentDataPath().
  FilePreferenceStore();
  // The given file; its folder is created when missing.
  explicit FilePreferenceStore(std::string path);
  ~FilePreferenceStore() override;
  FilePreferenceStore(const FilePreferenceStore&) = delete;
  FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

  void Flush() override;
  void Tick() override;
  void SetString(const std::string& key, const std::string& value) override;

  const std::string& Path() const { return path_; }
  bool Dirty() const { return dirty_; }
  // Where a damaged file found at open was moved, or copied when only some of its entries
  // were bad; empty when there was none.
  const std::string& DamagedCopy() const { return damagedCopy_; }

 protected:
  void Changed() override { dirty_ = true; }

 private:
  void Load();
  void RemoveLeftoverTemporaries() const;
  void SetAside(const std::string& reason);
  void KeepCopyOfDamaged(const std::string& text, const std::string& reason);
  std::string FreeAsideName() const;
  void Write();

  std::string path_;
  std::string damagedCopy_;
  bool dirty_ = false;
  // False when a damaged file could not be moved aside: writing would destroy it.
  bool writable_ = true;
  bool wroteOnce_ = false;
  std::int64_t lastWriteMillis_ = 0;
  std::string lastError_;
};

}  // namespace plat
