#pragma once
// How the value kinds the game keeps (booleans, 64-bit integers, date-times, arrays) are
// written into the device store, which itself only knows 32-bit integers, reals and texts.
// Every array is its elements' texts joined by "|"; nothing is escaped and no length is
// stored, so a text element holding "|" reads back as two elements.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"

class PlayerPrefsEx {
 public:
  static constexpr const char* NAME = "PlayerPrefsEx";
  static constexpr const char* delimiter = "|";
  static constexpr char cDelimiter = '|';

  PlayerPrefsEx() {}

  static bool HasKey(const std::string& key);

  // True when the stored integer is above 0; absent, 0 and negatives read false.
  static bool GetBool(const std::string& key);
  static void SetBool(const std::string& key, bool value);

  static std::int32_t GetInt(const std::string& key);
  static void SetInt(const std::string& key, std::int32_t value);

  static float GetFloat(const std::string& key);
  static void SetFloat(const std::string& key, float value);

  static std::string GetString(const std::string& key);
  static void SetString(const std::string& key, const std::string& value);

  // Decimal text; text that is not a 64-bit number reads 0.
  static std::int64_t GetLong(const std::string& key);
  static void SetLong(const std::string& key, std::int64_t value);

  // The tick count in decimal. Unreadable text or a count outside year 1 to 9999 reads as
  // tick 0, the minimum date-time.
  static plat::Ticks GetDateTime(const std::string& key);
  static void SetDateTime(const std::string& key, plat::Ticks value);

  static std::vector<std::int32_t> GetIntArray(const std::string& key);
  static void SetIntArray(const std::string& key, const std::vector<std::int32_t>& value);

  static std::vector<float> GetFloatArray(const std::string& key);
  static void SetFloatArray(const std::string& key, const std::vector<float>& value);

  static std::vector<bool> GetBoolArray(const std::string& key);
  static void SetBoolArray(const std::string& key, const std::vector<bool>& value);

  static std::vector<std::string> GetStringArray(const std::string& key);
  static void SetStringArray(const std::string& key, const std::vector<std::string>& value);

  // Building blocks, for PlayerData, which packs and unpacks under its own keys.
  static std::string pack(const std::vector<std::int32_t>& value);
  static std::string pack(const std::vector<float>& value);
  static std::string pack(const std::vector<bool>& value);
  static std::string pack(const std::vector<std::string>& value);

  // A part that is not a valid element reads as that kind's zero (0, 0.0, false), so a
  // damaged array keeps its shape and the rest of its elements.
  static std::vector<std::int32_t> unpackIntArray(std::string_view text);
  static std::vector<float> unpackFloatArray(std::string_view text);
  static std::vector<bool> unpackBoolArray(std::string_view text);
  static std::vector<std::string> unpackStringArray(std::string_view text);

  static float toFloat(std::string_view part);
  static plat::Ticks toDateTime(std::string_view text);
};
