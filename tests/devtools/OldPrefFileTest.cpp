// The desktop game's preference file: the reader's three lines, its refusals, and the
// migration link carried through the link handler into the stored score tables.
#include "devtools/OldPrefFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "flow/GameScene.h"
#include "foundation/GlompUtilities.h"
#include "foundation/TwoDIntArrayForJson.h"
#include "foundation/TwoDStringArrayForJson.h"
#include "online/GameLinks.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"
#include "tests/devtools/GameAtMenuTestSupport.h"
#include "tests/flow/FlowTestSupport.h"

namespace {

namespace fs = std::filesystem;
using devtools::OldPrefFile;

// A record of the old file with every field at its offset; the skipped fields hold junk so
// that a reader taking a wrong offset reads it.
class OldFile {
 public:
  // The fields written below are 150 scores from byte 8, 150 names from 1208, two totals at 6652
  // and 6656, and ten played and ten won counts from 6660 and 6700. The bytes not written keep the
  // junk value.
  OldFile() : bytes_(OldPrefFile::kRecordBytes, '\x5A') {
    for (int t = 0; t < 15; ++t)
      for (int r = 0; r < 10; ++r) {
        // Each score differs from all the others, for example 3007 for table 3, row 7, so a reader
        // that swaps tables and rows or misses by one field gets a visibly wrong number.
        Score(t, r, 1000 * t + r);
        Name(t, r, "p" + std::to_string(t) + "_" + std::to_string(r));
      }
    for (int d = 0; d < 10; ++d) Counts(d, 10 + d, d);
    Put<std::int32_t>(6652, 77);
    Put<std::int32_t>(6656, 33);
  }
  // Table 3, row 7 lies at 8 + 8 * 37 = 304. The field is 64 bits wide, which lets a test store
  // scores that do not fit the 32-bit result.
  OldFile& Score(int t, int r, std::int64_t v) { return Put(8 + 8 * (t * 10 + r), v); }
  // The raw 30 bytes of a name field: the text, then NULs.
  OldFile& Name(int t, int r, const std::string& raw) {
    // Text longer than 30 bytes is cut, and text of exactly 30 bytes fills the field with no NUL
    // to end it, so a reader has to stop at the field's width.
    std::string field(30, '\0');
    std::memcpy(field.data(), raw.data(), std::min<std::size_t>(raw.size(), 30));
    // Exactly 30 bytes replace 30 bytes, so the later offsets do not move. The base 1208 is the
    // end of the scores, 8 + 8 * 150.
    bytes_.replace(1208 + 30 * static_cast<std::size_t>(t * 10 + r), 30, field);
    return *this;
  }
  OldFile& Counts(int d, std::int32_t played, std::int32_t won) {
    // The ten played counts take bytes 6660 to 6699, directly followed by the ten won counts.
    Put(6660 + 4 * d, played);
    return Put(6700 + 4 * d, won);
  }
  std::string Write(const fs::path& path, std::size_t size = OldPrefFile::kRecordBytes) const {
    // The size is changed on a copy, so one record can be written cut short, whole or padded with
    // NULs without altering the next file made from it.
    std::string b = bytes_;
    b.resize(size, '\0');
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is handed out. Binary mode keeps newline bytes from being translated.
    std::ofstream(path, std::ios::binary) << b;
    return path.string();
  }

 private:
  template <typename T>
  OldFile& Put(std::size_t at, T v) {
    // Bytes are stored lowest first whatever the host's own order. Going through the unsigned type
    // keeps the shifts well defined for negatives: -5 becomes FB followed by FF bytes.
    for (std::size_t i = 0; i < sizeof(T); ++i)
      bytes_[at + i] = static_cast<char>((static_cast<std::make_unsigned_t<T>>(v) >> (8 * i)) & 0xFF);
    return *this;
  }
  std::string bytes_;
};

struct Printed {
  int status;
  std::string out, err;
};

Printed Command(const std::string& path) {
  std::ostringstream out, err;
  const int status = devtools::RunOldPrefFileCommand(path, out, err);
  return {status, out.str(), err.str()};
}

// The prefix must stand at the start of a line, and the first such line wins. A missing line comes
// back empty, just like a line with nothing after its prefix.
std::string Line(const std::string& out, const std::string& prefix) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  return "";
}

class OldPrefFileTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override { fs::remove_all(dir_); }
  // The process id in the folder name keeps test processes running side by side from deleting each
  // other's files.
  fs::path dir_ = fs::path(::testing::TempDir()) / ("glomp-oldprefs-" + std::to_string(::getpid()));
};

TEST_F(OldPrefFileTest, ReadsTheRecordIntoTheThreeLines) {
  OldFile file;
  // A small negative score and the largest 32-bit value must both pass through. The limits are
  // crossed only in the refusal test.
  file.Score(0, 0, -5).Score(14, 9, std::numeric_limits<std::int32_t>::max());
  // The pairs cover a blank field, text ending at a NUL with bytes behind it, leading spaces,
  // valid UTF-8 and a bad byte, which is read as the replacement character EF BF BD. The embedded
  // NUL needs the explicit length of 6, or the literal would end at "ab".
  struct NameCase {
    int t, r;
    std::string raw, read;
  } names[] = {
      {0, 0, std::string(30, ' '), ""},
      {1, 2, "abc", "abc"},
      {2, 3, std::string("ab\0xyz", 6), "ab"},
      {3, 4, "   lead", "lead"},
      {14, 9, "J\xC3\xBCrgen", "J\xC3\xBCrgen"},
      {5, 5, "bad\xFF", "bad\xEF\xBF\xBD"},
  };
  for (const NameCase& n : names) file.Name(n.t, n.r, n.raw);
  const Printed run = Command(file.Write(dir_ / "prefs"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  const auto scores = TwoDIntArrayForJson::FromJson(Line(run.out, "HighScore:"));
  const auto nameTable = TwoDStringArrayForJson::FromJson(Line(run.out, "ScoreName:"));
  ASSERT_TRUE(scores && nameTable) << run.out;
  // The width is the number of tables and the height the number of rows, so a cell's index is row
  // * 15 + table.
  EXPECT_EQ(scores->w, 15);
  EXPECT_EQ(scores->h, 10);
  // Row 0 of all fifteen tables first.
  EXPECT_EQ(scores->intArray1D[0], -5);
  EXPECT_EQ(scores->intArray1D[1], 1000);
  // Index 15 is row 1 of table 0, whose score is 1. Index 149 is 9 * 15 + 14, the last row of the
  // last table.
  EXPECT_EQ(scores->intArray1D[15], 1);
  EXPECT_EQ(scores->intArray1D[149], std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(nameTable->stringArray1D[2 * 15 + 1], "abc");
  for (const NameCase& n : names) EXPECT_EQ(nameTable->stringArray1D[n.r * 15 + n.t], n.read) << n.raw;

  const auto query = GlompUtilities::KeyValueStringToDict(Line(run.out, "deeplink:"));
  EXPECT_EQ(query.at("url_type"), "migrateuser");
  // Once parsed, the link must give back exactly the text of the other two lines, so the escaping
  // has to survive the quotes and commas of the JSON.
  EXPECT_EQ(query.at("local_highScore2dArray"), Line(run.out, "HighScore:"));
  EXPECT_EQ(query.at("local_scoreName2dArray"), Line(run.out, "ScoreName:"));
  EXPECT_EQ(query.at("GamesPlayed"), "77");
  EXPECT_EQ(query.at("GamesWon"), "33");
  EXPECT_EQ(query.at("GamesPlayedDiff"), "10,11,12,13,14,15,16,17,18,19");
  EXPECT_EQ(query.at("GamesWonDiff"), "0,1,2,3,4,5,6,7,8,9");
  EXPECT_EQ(query.at("showMessage"), "1");
  EXPECT_EQ(query.at("expirationDate"), "20220512");
  // Each count is 0 or 1, so a sum of 0 means that neither key is in the link.
  EXPECT_EQ(query.count("userID") + query.count("promocode"), 0u);
}

TEST_F(OldPrefFileTest, RefusesWhatItCannotCarryAndPrintsNothing) {
  OldFile file;
  // The two overflow cases start from a copy of the record, so their bad scores do not reach the
  // files written from it later. They lie one step outside the 32-bit range, at 2147483648 and
  // -2147483649.
  struct Case {
    std::string path, error;
  } cases[] = {
      {(dir_ / "missing").string(), "no old preference file"},
      {file.Write(dir_ / "empty", 0), "end of stream: the file has 0 bytes"},
      {file.Write(dir_ / "short", OldPrefFile::kRecordBytes - 1), "end of stream: the file has 11177 bytes"},
      {OldFile(file).Score(3, 7, std::int64_t{1} << 31).Write(dir_ / "big"), "overflow: the high score 2147483648 of table 3, row 7"},
      {OldFile(file).Score(0, 0, std::numeric_limits<std::int32_t>::min() - std::int64_t{1}).Write(dir_ / "low"),
       "overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Printed run = Command(c.path);
    EXPECT_EQ(run.status, 1);
    // A refusal must leave the output empty, so a caller cannot pick up some of the three lines
    // from a file that failed part way.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  }
  // Bytes after the record are not read.
  EXPECT_EQ(Command(file.Write(dir_ / "long", OldPrefFile::kRecordBytes + 100)).status, 0);
}

// The link made from the file, handed to the running game's link handler as a parameter set.
using OldPrefFileMigration = GameAtMenuTest;

TEST_F(OldPrefFileMigration, NamesWithQuerySymbolsArriveIntact) {
  const fs::path folder = fs::path(DataDir()) / "resources";
  fs::create_directories(folder / "OldPrefs");
  OldFile file;
  // These names hold the characters that separate or escape query parts, and "%41" would turn into
  // "A" if it were decoded once too often.
  file.Name(0, 0, "Tom & Jerry=1 100%").Name(4, 3, "a+b %41 \"q\"").Score(8, 9, -1).Score(2, 1, 4242);
  file.Write(folder / GameManager::kOldPrefFilePath);

  // The controller's own reader logs the same three lines from the resource folder.
  std::vector<std::string> logged;
  auto previousSink = plat::SetLogSink([&](plat::LogLevel, std::string_view m) { logged.emplace_back(m); });
  ::setenv("GLOMP_RESOURCE_DIR", folder.c_str(), 1);
  gm_->readOldPrefFile();
  ::unsetenv("GLOMP_RESOURCE_DIR");
  plat::SetLogSink(previousSink);
  // This count is fatal because the third message is indexed next.
  ASSERT_EQ(logged.size(), 3u);
  ASSERT_EQ(logged[2].rfind("deeplink:", 0), 0u) << logged[2];
  EXPECT_EQ(logged[2], "deeplink:" + Line(Command((folder / GameManager::kOldPrefFilePath).string()).out, "deeplink:"));

  // The score is read before the link is applied, as the later check needs to show that it did not
  // change rather than that it has a certain value.
  const std::int32_t before89 = PlayerData::HighScoreGet(8, 9);
  // The 9 characters cut off are the "deeplink:" prefix.
  const auto params = GlompUtilities::KeyValueStringToDict(logged[2].substr(9));
  EXPECT_TRUE(gm_->HandleDeepLink(params, false, false, true));  // as an operator grant without a player or code
  EXPECT_EQ(PlayerData::ScoreNameGet(0, 0), "Tom & Jerry=1 100%");
  EXPECT_EQ(PlayerData::ScoreNameGet(4, 3), "a+b %41 \"q\"");
  EXPECT_EQ(PlayerData::HighScoreGet(2, 1), 4242);
  EXPECT_EQ(PlayerData::HighScoreGet(8, 9), before89);  // a negative score is not stored
  EXPECT_EQ(PlayerData::GamesPlayed(), 77);
  EXPECT_EQ(PlayerData::GamesWonDiffGet(9), 9);
  EXPECT_NE(gm_->InfoLabelTextMesh->text().find("Congratulations"), std::string::npos);
}

}  // namespace
