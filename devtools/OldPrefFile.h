#pragma once
// The desktop game's binary preference file (one little-endian record of 11178 bytes) and
// the migration link made from it: the fifteen local high-score tables with their names and
// the games-played and games-won counters, as a "migrateuser" link query that the link
// handler moves into this game's stored data. Nothing here changes stored data.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace devtools {

struct OldPrefFile {
  static constexpr std::size_t kRecordBytes = 11178;
  static constexpr int kTables = 15, kRows = 10, kDifficultyCounts = 10;
  static constexpr std::size_t kNameBytes = 30;

  // [table][row]; table 0 rows 0 to 9 first in the file.
  std::array<std::array<std::int64_t, kRows>, kTables> highScore{};
  std::array<std::array<std::string, kRows>, kTables> scoreName;
  std::int32_t gamesPlayed = 0, gamesWon = 0;
  std::array<std::int32_t, kDifficultyCounts> gamesPlayedDiff{}, gamesWonDiff{};

  // Reads the record from the front; bytes after it are not read. A shorter input gives
  // nothing, with an end-of-stream error.
  static std::optional<OldPrefFile> Parse(std::string_view bytes, std::string* error);
};

// The three lines the reader logs: the two tables' JSON and the migration query.
struct MigrationLink {
  std::string scoreJson;  // the high scores as 32-bit integers, {"w":15,"h":10,"intArray1D":[...]}
  std::string nameJson;   // {"w":15,"h":10,"stringArray1D":[...]}
  std::string query;      // "url_type=migrateuser&..." with every value percent-escaped
};

// Nothing, with an overflow error, when a high score is outside the signed 32-bit range.
std::optional<MigrationLink> MakeMigrationLink(const OldPrefFile& file, std::string* error);

// The developer command: reads the file at `path`, writes "HighScore:...", "ScoreName:..."
// and "deeplink:..." to `out`, and returns 0; on a missing, short or out-of-range file it
// writes the reason to `err`, nothing to `out`, and returns 1.
int RunOldPrefFileCommand(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace devtools
