// The desktop game's preference file: any bytes give either the reader's refusal (a short
// record, a score beyond 32 bits) or a migration link whose query reads back, through the
// link parsers, exactly the tables and counts of the file, with names that the migration
// accepts (valid UTF-8, trimmed, bounded, no NUL).
#include <limits>

#include "devtools/OldPrefFile.h"
#include "foundation/GlompUtilities.h"
#include "foundation/TwoDIntArrayForJson.h"
#include "foundation/TwoDStringArrayForJson.h"
#include "fuzz/FuzzSupport.h"
#include "online/LinkGrants.h"

namespace {

using devtools::OldPrefFile;

void Check(const std::string& bytes) {
  std::string error;
  const auto file = OldPrefFile::Parse(bytes, &error);
  fuzz::Check(file.has_value() == (bytes.size() >= OldPrefFile::kRecordBytes), "refused a whole record or read a short one");
  if (!file) {
    fuzz::Check(error.rfind("end of stream", 0) == 0, "a short record without its error", error);
    return;
  }
  bool inRange = true;
  for (const auto& table : file->highScore)
    for (const std::int64_t s : table)
      inRange = inRange && s >= std::numeric_limits<std::int32_t>::min() && s <= std::numeric_limits<std::int32_t>::max();
  const auto link = devtools::MakeMigrationLink(*file, &error);
  fuzz::Check(link.has_value() == inRange, "the overflow rule", error);
  if (!link) return;

  const auto q = GlompUtilities::KeyValueStringToDict(link->query);
  fuzz::Check(q.size() == 10, "the query lost or gained a key", link->query);
  fuzz::Check(q.count("url_type") && q.at("url_type") == "migrateuser", "not a migration", link->query);
  fuzz::Check(q.count("local_scoreName2dArray") && q.at("local_scoreName2dArray") == link->nameJson,
              "the names did not read back", link->query);
  fuzz::Check(q.count("local_highScore2dArray") && q.at("local_highScore2dArray") == link->scoreJson,
              "the scores did not read back", link->query);
  fuzz::Check(q.count("GamesPlayed") && q.at("GamesPlayed") == std::to_string(file->gamesPlayed), "games played");
  const auto names = TwoDStringArrayForJson::FromJson(link->nameJson);
  const auto scores = TwoDIntArrayForJson::FromJson(link->scoreJson);
  fuzz::Check(names && scores && names->stringArray1D.size() == 150 && scores->intArray1D.size() == 150,
              "a table of the wrong shape");
  for (int t = 0; t < OldPrefFile::kTables; ++t)
    for (int r = 0; r < OldPrefFile::kRows; ++r) {
      const std::string& name = names->stringArray1D[static_cast<std::size_t>(r * 15 + t)];
      fuzz::Check(name == file->scoreName[t][r], "a name changed on its way", name);
      fuzz::Check(scores->intArray1D[static_cast<std::size_t>(r * 15 + t)] == file->highScore[t][r], "a score changed");
      fuzz::Check(fuzz::IsUtf8(name) && name.find('\0') == std::string::npos, "a name is no clean text", name);
      fuzz::Check(name.size() <= LinkGrants::kMaxScoreNameBytes, "a name is longer than a migration takes", name);
      fuzz::Check(name.empty() || (name.front() != ' ' && name.back() != ' '), "a name is not trimmed", name);
    }
  for (const char* key : {"GamesPlayedDiff", "GamesWonDiff"}) {
    const std::string& v = q.count(key) ? q.at(key) : std::string();
    std::size_t commas = 0;
    for (char c : v) commas += c == ',';
    fuzz::Check(commas == 9, "a per-difficulty list without ten values", v);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = fuzz::Text(data, size);
  Check(bytes);
  // The input again as the front of a whole record, so that short inputs reach the fields.
  if (bytes.size() < OldPrefFile::kRecordBytes) {
    std::string whole = bytes;
    whole.resize(OldPrefFile::kRecordBytes, '\0');
    Check(whole);
  }
  return 0;
}
