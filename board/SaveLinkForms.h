#pragma once
// The text forms of a saved game carried as "game_" link parameters: the writers the
// record's link writer uses, and one reader per form for the controller's link reader.
//
// Each reader takes the parameter set, the key and an output, and returns true only when the
// key is present and its value reads in the form and within the board's bounds (kinds the
// board knows, grids of at most 19 by 19); otherwise the output is 0, false, empty,
// absent or GLOMP_EMPTY, and the caller keeps its fallback.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Save.h"

struct SaveLinkForms {
  using Params = std::map<std::string, std::string>;

  // ---- writers ----
  static std::string IntArrayToString(const std::vector<std::int32_t>& values);
  static std::string GlompTypeArrayToIntString(const std::vector<GlompType>& values);
  static std::string twoDIntArrayToString(const Save::Grid<std::int32_t>& grid);
  static std::string twoDGlompTypeArrayToString(const Save::Grid<GlompType>& grid);
  // Locale-free, shortest text that reads back to the same value; never a "+".
  static std::string RealToString(double value);
  static std::string SingleToString(float value);
  static std::string BoolToString(bool value) { return value ? "True" : "False"; }
  // The snapshot as a JSON object of its eleven fields by name.
  static std::string SpriteToString(const SavedGlompSprite& sprite);

  // ---- text readers ----
  // Integers joined by "," and nothing else; false for an empty text or any piece that is not
  // a 32-bit integer.
  static bool isValidIntArray(std::string_view text, std::vector<std::int32_t>& out);
  // One "{...}" group per first index; the side is the number of values in the first group.
  // Groups with fewer values are skipped, text between groups is ignored. Absent when the
  // side is 0 or above 19, or a value is not an integer.
  static std::optional<Save::Grid<std::int32_t>> StringTo2DIntArray(std::string_view text);
  static bool ParseInt32(std::string_view text, std::int32_t& out);
  static bool ParseInt64(std::string_view text, std::int64_t& out);
  // Finite reals only: "nan" and "inf" do not read.
  static bool ParseDouble(std::string_view text, double& out);
  static bool ParseSingle(std::string_view text, float& out);
  // A kind by its number or its member name ("GLOMP_SKULL"), only kinds the board knows.
  static bool ParseGlompType(std::string_view text, GlompType& out);

  // ---- parameter readers ----
  static bool UpdateIntPlayerDataFromDeeplink(const Params& p, const std::string& key, std::int32_t& out);
  static bool UpdateLongPlayerDataFromDeeplink(const Params& p, const std::string& key, std::int64_t& out);
  static bool UpdateBoolPlayerDataFromDeeplink(const Params& p, const std::string& key, bool& out);
  static bool UpdateFloatPlayerDataFromDeeplink(const Params& p, const std::string& key, float& out);
  static bool UpdateDoublePlayerDataFromDeeplink(const Params& p, const std::string& key, double& out);
  static bool UpdateStringPlayerDataFromDeeplink(const Params& p, const std::string& key, std::string& out);
  static bool UpdateIntArrayPlayerDataFromDeeplink(const Params& p, const std::string& key,
                                                   std::optional<std::vector<std::int32_t>>& out);
  static bool UpdateGlompTypeArrayPlayerDataFromDeeplink(const Params& p, const std::string& key,
                                                         std::optional<std::vector<GlompType>>& out);
  static bool UpdateInt2DArrayPlayerDataFromDeeplink(const Params& p, const std::string& key,
                                                     std::optional<Save::Grid<std::int32_t>>& out);
  static bool UpdateGlompType2DArrayPlayerDataFromDeeplink(const Params& p, const std::string& key,
                                                           std::optional<Save::Grid<GlompType>>& out);
  static bool UpdateGlompTypePlayerDataFromDeeplink(const Params& p, const std::string& key, GlompType& out);
  static bool UpdateSavedGlompSpritePlayerDataFromDeeplink(const Params& p, const std::string& key,
                                                           std::optional<SavedGlompSprite>& out);
};
