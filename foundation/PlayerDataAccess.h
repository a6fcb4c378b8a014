#pragma once
// The getter forms and element operations from which every PlayerData accessor is built.
// Internal to PlayerData's sources. Every call first makes sure the start-up check ran.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/GameEnums.h"
#include "platform/core/Clock.h"
#include "platform/core/PreferenceStore.h"

namespace playerdata_detail {

// Runs PlayerData::CheckSanity once, then returns the store.
plat::PreferenceStore& Store();
// Marks the start-up check as begun (or not), so its own accesses do not start it again.
void SetSanityStarted(bool started);
// Drop the in-memory state kept by each group of accessors (a new process starts without it).
void ForgetSettingCaches();
void ForgetStatsCaches();
void ForgetShellCaches();

// Scalars: D returns the default for an absent key; W writes it first; T is true until stored.
std::int32_t IntD(const std::string& key, std::int32_t def);
std::int32_t IntW(const std::string& key, std::int32_t def);
void SetInt(const std::string& key, std::int32_t value);
bool BoolD(const std::string& key, bool def);
bool BoolW(const std::string& key, bool def);
bool BoolT(const std::string& key);
void SetBool(const std::string& key, bool value);
float FloatD(const std::string& key, float def);
void SetFloat(const std::string& key, float value);
std::string TextD(const std::string& key, const std::string& def);
std::string TextW(const std::string& key, const std::string& def);
void SetText(const std::string& key, const std::string& value);
plat::Ticks DateM(const std::string& key);
void SetDate(const std::string& key, plat::Ticks value);

// "{0}_{1}" with a row number or a difficulty's member name.
std::string RowKey(const char* base, int row);
// False (and a warning) for a value outside the enumeration: such keys are never touched.
bool ValidDifficulty(Difficulty d, const char* what);
std::string DifficultyKey(const char* base, Difficulty d);

// Text that goes into a "|"-joined array loses its "|" so it cannot split the array.
std::string WithoutDelimiter(const std::string& text);
// a + b in 64 bits, held to the 32-bit range.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b);

// Integer arrays of form A with a default of `length` zeros. Element operations accept an
// index below the default length only; a stored array shorter than that is padded.
struct IntArray {
  const char* key;
  int length;

  std::vector<std::int32_t> Read() const;
  void Write(const std::vector<std::int32_t>& value) const;
  std::int32_t Get(int index) const;
  void Set(int index, std::int32_t value) const;
  void Increment(int index, std::int32_t amount) const;
  int Length() const;
};

// Tables stored one row per key ("{0}_{1}"), form R.
struct IntRows {
  const char* base;
  int rows;
  int width;
  std::int32_t fill;

  std::vector<std::int32_t> DefaultRow() const { return std::vector<std::int32_t>(width, fill); }
  // Element operations write an absent row with its default first.
  std::int32_t Get(int row, int column) const;
  void Set(int row, int column, std::int32_t value) const;
  void Increment(int row, int column, std::int32_t amount) const;
  // The whole table from the first `width` elements of each row; writes nothing.
  std::vector<std::vector<std::int32_t>> ReadAll() const;
  // Stores every row at full width; missing rows and cells get the default.
  void WriteAll(const std::vector<std::vector<std::int32_t>>& table) const;
};

struct TextRows {
  const char* base;
  int rows;
  int width;
  const char* fill;

  std::string Get(int row, int column) const;
  void Set(int row, int column, const std::string& value) const;
  std::vector<std::vector<std::string>> ReadAll() const;
  void WriteAll(const std::vector<std::vector<std::string>>& table) const;
};

}  // namespace playerdata_detail
