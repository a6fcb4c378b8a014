#pragma once
// The serialisable records of the Puzzle level set: one level and the set of levels, with
// their JSON form. Levels come from a resource or a remote setting, so decoding never trusts
// a kind or a size it reads.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/GameEnums.h"

class MapLevel {
 public:
  static constexpr int kCells = 361;  // 19 x 19, column by column

  MapLevel();

  // Cell (column i, row j) is entry j + 19 * i.
  std::array<GlompType, kCells> MapValueOneDimention;
  int DangerSteps = 0;
  int kBallColumns = 0;
  int kBallRows = 0;  // carried in the record; the rows follow the ball size
  int kBallSize = 0;
  int BallsAllowed = 0;
  std::string Name;

  GlompType MapValue(int i, int j) const;
  // Cells that are not empty among all 361.
  int CountGlomps() const;
};

class LevGrp {
 public:
  static constexpr int kDefaultLevels = 50;
  LevGrp();
  std::vector<MapLevel> Map;
};

// A kind that a level may hold: the board kinds 0 to 7 and the empty cell. Anything else
// reads as empty.
GlompType SanitizeLevelKind(long long value);

// Parses a level set. Text that is not JSON, or not an object, gives nullopt; a key that is
// missing or of the wrong type keeps the value of a new record; unknown kinds become empty.
std::optional<LevGrp> ParseLevGrp(std::string_view json);
