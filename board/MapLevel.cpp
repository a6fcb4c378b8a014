/*
 * Decodes the JSON level set into records that can be indexed without further checks on their
 * kinds. ParseLevGrp rejects text whose outer form is wrong, then ReadLevel starts each level from
 * a new record and overwrites just the fields that are present with a usable type, so one damaged
 * level does not cost the others.
 */
#include "board/MapLevel.h"

#include <limits>
#include <nlohmann/json.hpp>

// A new level is full of GLOMP_TOBB, not empty, so a record without a cell array reads as a full
// board.
MapLevel::MapLevel() : Name(255, '\0') { MapValueOneDimention.fill(GLOMP_TOBB); }

GlompType MapLevel::MapValue(int i, int j) const {
  const int index = j + 19 * i;
  // Row 19 must be refused by itself: (0, 19) would give index 19, which is cell (1, 0). The last
  // valid cell, (18, 18), gives 360.
  if (i < 0 || j < 0 || j >= 19 || index >= kCells) return GLOMP_EMPTY;
  return MapValueOneDimention[index];
}

int MapLevel::CountGlomps() const {
  int count = 0;
  for (GlompType kind : MapValueOneDimention) {
    if (kind != GLOMP_EMPTY) ++count;
  }
  return count;
}

LevGrp::LevGrp() : Map(kDefaultLevels) {}

GlompType SanitizeLevelKind(long long value) {
  if (value >= GLOMP_TOBB && value <= GLOMP_SKULL) return static_cast<GlompType>(value);
  return GLOMP_EMPTY;
}

namespace {

void ReadInt(const nlohmann::json& level, const char* key, int& out) {
  const auto it = level.find(key);
  if (it == level.end() || !it->is_number_integer()) return;
  const auto value = it->get<long long>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return;
  out = static_cast<int>(value);
}

MapLevel ReadLevel(const nlohmann::json& level) {
  MapLevel result;
  if (!level.is_object()) return result;
  const auto cells = level.find("MapValueOneDimention");
  if (cells != level.end() && cells->is_array()) {
    // Extra cells are ignored, and a short array leaves the remaining cells at the new record's
    // kind.
    const std::size_t n = std::min<std::size_t>(cells->size(), MapLevel::kCells);
    for (std::size_t i = 0; i < n; ++i) {
      const auto& cell = (*cells)[i];
      result.MapValueOneDimention[i] = cell.is_number_integer() ? SanitizeLevelKind(cell.get<long long>()) : GLOMP_EMPTY;
    }
  }
  ReadInt(level, "DangerSteps", result.DangerSteps);
  ReadInt(level, "kBallColumns", result.kBallColumns);
  ReadInt(level, "kBallRows", result.kBallRows);
  ReadInt(level, "kBallSize", result.kBallSize);
  ReadInt(level, "BallsAllowed", result.BallsAllowed);
  const auto name = level.find("Name");
  if (name != level.end() && name->is_string()) result.Name = name->get<std::string>();
  return result;
}

}  // namespace

std::optional<LevGrp> ParseLevGrp(std::string_view json) {
  // The last argument turns exceptions off, so bad text comes back as a discarded value.
  const auto parsed = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  LevGrp set;
  const auto map = parsed.find("Map");
  // An object without "Map" yields the 50 default levels, whereas an empty array yields a set with
  // no levels.
  if (map == parsed.end()) return set;
  if (!map->is_array()) return std::nullopt;
  set.Map.clear();
  // A level that is not an object still takes its place as a default record, so later levels keep
  // their numbers.
  for (const auto& level : *map) set.Map.push_back(ReadLevel(level));
  return set;
}
