/*
 * Turns the raw bytes of an old preference record into a query string for the link handler, in two
 * steps that can each fail with a reason. Parse checks the length once, then picks scores, names
 * and counters from fixed offsets, cleaning each name as it is read. MakeMigrationLink narrows the
 * scores to 32 bits, writes both tables as JSON and joins all values into the query. The command
 * runs the two in turn and prints only after both have succeeded.
 */
#include "devtools/OldPrefFile.h"

#include <cstring>
#include <fstream>
#include <limits>
#include <ostream>
#include <vector>

#include "foundation/GlompUtilities.h"
#include "foundation/TwoDIntArrayForJson.h"
#include "foundation/TwoDStringArrayForJson.h"
#include "online/LinkGrants.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"

namespace devtools {
namespace {

// Offsets of the fields the migration uses; everything between them is skipped.
constexpr std::size_t kHighScoreAt = 8, kScoreNameAt = 1208, kGamesPlayedAt = 6652, kGamesWonAt = 6656,
                      kPlayedDiffAt = 6660, kWonDiffAt = 6700;

// Builds the value byte by byte, so the result depends neither on the host's byte order nor on
// alignment. The caller must make sure that at + sizeof(T) lies within the bytes.
template <typename T>
T ReadLittleEndian(std::string_view bytes, std::size_t at) {
  // Unsigned, so that shifting a byte into the top position does not touch a sign bit; the cast at
  // the end restores negative values.
  std::make_unsigned_t<T> v = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i)
    v |= static_cast<std::make_unsigned_t<T>>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return static_cast<T>(v);
}

// The length of the valid UTF-8 sequence at s[i], or 0 when the byte there starts none.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  std::uint32_t cp = 0;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) n = 1, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) n = 2, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) n = 3, cp = c & 0x07;
  else return 0;
  // Here n counts the bytes that must follow the first, so a sequence cut off by the end of the
  // field is rejected before they are read.
  if (i + n >= s.size()) return 0;
  for (std::size_t k = 1; k <= n; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: C3 A9 starts with 3 and gives (3 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (d & 0x3F);
  }
  // Refuses overlong forms, such as C0 80, which spells the value 0 in two bytes.
  if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000)) return 0;
  // Surrogates and values above U+10FFFF are not characters, even when their bytes are well
  // formed.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n + 1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A text field: the characters before the first NUL, decoded as UTF-8 (a byte that starts no
// character reads as U+FFFD), white space trimmed, and held to the longest name a migration
// takes, so that one garbled name cannot make the link handler refuse the whole table.
std::string NameField(std::string_view field) {
  // With no NUL in the field, find returns npos and the whole field is kept.
  field = field.substr(0, field.find('\0'));
  std::string out;
  std::size_t i = 0;
  while (i < field.size()) {
    const std::size_t n = Utf8Length(field, i);
    if (n == 0) {
      // One bad byte becomes three, so a 30-byte field can grow to 90; the length limit is
      // therefore applied after decoding.
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(field.substr(i, n));
      i += n;
    }
  }
  if (out.size() > LinkGrants::kMaxScoreNameBytes) {
    // Steps back from a continuation byte to the start of its character, so the cut does not split
    // one.
    std::size_t cut = LinkGrants::kMaxScoreNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  // Trimming follows the cut, because the cut can leave a blank at the end.
  std::size_t begin = 0, end = out.size();
  while (begin < end && IsBlank(out[begin])) ++begin;
  while (end > begin && IsBlank(out[end - 1])) --end;
  return out.substr(begin, end - begin);
}

std::string JoinCounts(const std::array<std::int32_t, OldPrefFile::kDifficultyCounts>& counts) {
  std::string out;
  for (std::size_t i = 0; i < counts.size(); ++i) out += (i ? "," : "") + std::to_string(counts[i]);
  return out;
}

}  // namespace

std::optional<OldPrefFile> OldPrefFile::Parse(std::string_view bytes, std::string* error) {
  // This one check covers all the reads below, the last of which ends at byte 6740.
  if (bytes.size() < kRecordBytes) {
    if (error)
      *error = plat::Format("end of stream: the file has {0} bytes, the record {1}", bytes.size(), kRecordBytes);
    return std::nullopt;
  }
  OldPrefFile f;
  for (int t = 0; t < kTables; ++t)
    for (int r = 0; r < kRows; ++r) {
      // Rows of one table lie together: table 2, row 3 is cell 23, with its score at 8 + 184 = 192
      // and its name at 1208 + 690 = 1898.
      const std::size_t cell = static_cast<std::size_t>(t * kRows + r);
      f.highScore[t][r] = ReadLittleEndian<std::int64_t>(bytes, kHighScoreAt + 8 * cell);
      f.scoreName[t][r] = NameField(bytes.substr(kScoreNameAt + kNameBytes * cell, kNameBytes));
    }
  f.gamesPlayed = ReadLittleEndian<std::int32_t>(bytes, kGamesPlayedAt);
  f.gamesWon = ReadLittleEndian<std::int32_t>(bytes, kGamesWonAt);
  for (std::size_t d = 0; d < kDifficultyCounts; ++d) {
    f.gamesPlayedDiff[d] = ReadLittleEndian<std::int32_t>(bytes, kPlayedDiffAt + 4 * d);
    f.gamesWonDiff[d] = ReadLittleEndian<std::int32_t>(bytes, kWonDiffAt + 4 * d);
  }
  return f;
}

std::optional<MigrationLink> MakeMigrationLink(const OldPrefFile& file, std::string* error) {
  // table[x][y] with x the old table, so that entry (t, r) stands at r x 15 + t.
  std::vector<std::vector<std::int32_t>> scores(OldPrefFile::kTables);
  std::vector<std::vector<std::string>> names(OldPrefFile::kTables);
  for (int t = 0; t < OldPrefFile::kTables; ++t)
    for (int r = 0; r < OldPrefFile::kRows; ++r) {
      const std::int64_t s = file.highScore[t][r];
      // Checked before the cast, which would otherwise change the score silently. One such score
      // gives up the whole link.
      if (s < std::numeric_limits<std::int32_t>::min() || s > std::numeric_limits<std::int32_t>::max()) {
        if (error)
          *error = plat::Format("overflow: the high score {0} of table {1}, row {2} is outside the 32-bit range", s, t, r);
        return std::nullopt;
      }
      scores[t].push_back(static_cast<std::int32_t>(s));
      names[t].push_back(file.scoreName[t][r]);
    }
  MigrationLink link;
  link.scoreJson = TwoDIntArrayForJson(scores).ToJson();
  link.nameJson = TwoDStringArrayForJson(names).ToJson();
  // Every value is escaped, so that a name holding "&", "=" or "%" reaches the handler as
  // written instead of cutting the query apart.
  auto e = [](const std::string& v) { return GlompUtilities::MyEscapeURL(v); };
  link.query = "url_type=migrateuser&local_scoreName2dArray=" + e(link.nameJson) +
               "&local_highScore2dArray=" + e(link.scoreJson) + "&GamesPlayed=" + e(std::to_string(file.gamesPlayed)) +
               "&GamesWon=" + e(std::to_string(file.gamesWon)) + "&GamesPlayedDiff=" + e(JoinCounts(file.gamesPlayedDiff)) +
               "&GamesWonDiff=" + e(JoinCounts(file.gamesWonDiff)) +
               "&showMessage=1&campaign=campaign&expirationDate=20220512";
  return link;
}

int RunOldPrefFileCommand(const std::string& path, std::ostream& out, std::ostream& err) {
  if (!plat::FileExists(path)) {
    err << "no old preference file at " << path << "\n";
    return 1;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(OldPrefFile::kRecordBytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) {
    err << "the old preference file " << path << " cannot be read\n";
    return 1;
  }
  // A short file leaves the rest of the buffer as zeros; cutting it to the bytes read lets Parse
  // report the true length instead of taking them as data.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  std::string error;
  const auto file = OldPrefFile::Parse(bytes, &error);
  // Both steps share one error string, and the second runs only if the first gave a record, so the
  // text belongs to the step that failed.
  const auto link = file ? MakeMigrationLink(*file, &error) : std::nullopt;
  if (!link) {
    err << path << ": " << error << "\n";
    return 1;
  }
  out << "HighScore:" << link->scoreJson << "\n"
      << "ScoreName:" << link->nameJson << "\n"
      << "deeplink:" << link->query << "\n";
  return 0;
}

}  // namespace devtools
