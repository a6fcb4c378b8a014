// The saved-game record: its validity test, its bounds, the file encoding, the link text
// forms and what applying it gives back to the board.
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

#include "board/KaboomSprite.h"
#include "board/LevelData.h"
#include "board/LoadLevs.h"
#include "board/Save.h"
#include "board/SaveLinkForms.h"
#include "platform/core/Json.h"
#include "platform/services/Analytics.h"
#include "tests/foundation/CatalogueCheckedAnalytics.h"
#include "tests/board/RulesTest.h"

namespace {

// Tests the saved-game record through its whole life: which records IsValid accepts, whether the
// JSON text gives the same record back and refuses what does not fit, what LoadGame hands to the
// board, and how values are read from and written to a link. The record tests start from
// ValidRecord and change it, so its counts have to keep agreeing with its cells. SaveRecord adds a
// recording analytics service to the rules fixture, because IsValid reports mismatched counts
// there. The link text tests need no board and run without a fixture.
template <typename T>
Save::Grid<T> GridFilled(T value, int columns = 19, int rows = 19) {
  // The first index is the column and the second the row. The default of 19 by 19 is the full
  // stored board, whatever width is in play.
  return Save::Grid<T>(columns, std::vector<T>(rows, value));
}

// A record that passes: a few board cells (two colours, a skull and a stone), a special
// glomp on the elevator, and a mulligan snapshot one glomp short of the board.
Save ValidRecord() {
  Save s;
  s.Score = s.OldMullScore = 120;
  // Both twins hold the masked form of the same 120, as the board is expected to find them in
  // agreement after a load.
  s.CryptScore = s.OldScore = GameBoard::MaskScoreForCryptScore(120);
  s.PuzzleNumber = std::vector<std::int32_t>(50);
  // Gives the order 0 to 49, so each of the 50 levels appears once. An entry of 50 would already
  // be out of range.
  std::iota(s.PuzzleNumber->begin(), s.PuzzleNumber->end(), 0);
  s.DangerCreepDivisor = 5000;
  s.GameNumber = 77;
  s.GameSessionId = "1b4e28ba-2fa1-11d2-883f-0016d3cca427";
  s.DangerIncrements = 8;
  s.kBallColumns = 8;
  s.kBallSize = 32;
  s.LastDifficulty = DIFF_EASY;
  s.BkgNumber = 3;
  s.GlompsAllowed = 100;
  s.MapValue = GridFilled(GLOMP_EMPTY);
  (*s.MapValue)[0][0] = GLOMP_TOBB;
  (*s.MapValue)[1][0] = GLOMP_VUG;
  (*s.MapValue)[2][1] = GLOMP_SKULL;
  (*s.MapValue)[3][0] = GLOMP_STONE;
  s.StartMapValue = s.MapValue;
  // The VUG of (1, 0) is left out, which leaves two countable glomps here against three on the
  // board.
  s.MulliganMap = GridFilled<std::int32_t>(GLOMP_EMPTY);
  (*s.MulliganMap)[0][0] = GLOMP_TOBB;
  (*s.MulliganMap)[2][1] = GLOMP_SKULL;
  s.AnimGlomp = GridFilled(SavedGlompSprite{});
  s.CurrentGlomp = SavedGlompSprite(GLOMP_VUG, GLOMP_WAITING);
  s.RobotGlomp = SavedGlompSprite(GLOMP_EMPTY, GLOMP_DONOTHING);
  s.VatorGlomp = SavedGlompSprite(GLOMP_WILDCARD, GLOMP_VATOR);
  // TOBB, VUG and skull make three; the stone at (3, 0) is not counted.
  s.TotalGlomps = 3;
  // Index 1 is 2 because the VUG in the gun counts along with the one on the board. The wildcard
  // on the elevator adds nothing.
  s.GlompCount = std::vector<std::int32_t>{1, 2, 0, 0, 0, 0, 0, 1};
  // With one shot used the snapshot's counts are checked as well; at 0 they are passed over.
  s.GlompsUsed = 1;
  s.OldCurrentGlomp = GLOMP_VUG;
  s.OldNextGlomp = GLOMP_VUG;
  s.OldTotalGlomps = 2;
  // The snapshot map holds no VUG, so the 2 at index 1 comes from OldCurrentGlomp and
  // OldNextGlomp.
  s.OldGlompCount = std::vector<std::int32_t>{1, 2, 0, 0, 0, 0, 0, 1};
  // The length matters: a sequence of 999 is refused, and so is a SequenceStep of 1000, which
  // would point past the end.
  s.GlompSequence = std::vector<GlompType>(1000, GLOMP_TUMO);
  s.MagicGlompPoint = std::vector<std::int32_t>(100, 0);
  s.LastSeen = std::vector<std::int32_t>(8, 0);
  s.SequenceStep = 2;
  return s;
}

class SaveRecord : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    // Goes in after the base fixture is up and comes out before it is taken down, so the service
    // covers just the test's own work.
    previousAnalytics_ = plat::SetAnalytics(analytics_);
  }
  void TearDown() override {
    plat::SetAnalytics(previousAnalytics_);
    // The load test installs a hook that writes to its own local variables, so it must be gone
    // before another test loads a record.
    Save::hooks = {};
    RulesFixture::TearDown();
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    // Takes the first parameter of each event as its message. An event without parameters, or with
    // another type there, throws and so fails the test.
    for (const auto& r : analytics_->Events("error_detected"))
      out.push_back(std::get<std::string>(r.params.at(0).second));
    return out;
  }
  std::shared_ptr<plat::RecordingAnalytics> analytics_ = std::make_shared<CatalogueCheckedAnalytics>();
  std::shared_ptr<plat::AnalyticsService> previousAnalytics_;
};

// Only mismatched counts leave a message, and it names the recomputed count first: with
// TotalGlomps raised to 4 it says 3 != 4. Other failures are silent. A stone put in the gun
// replaces the VUG there and counts nowhere, so GlompCount[1] has to go from 2 to 1 for that
// record to pass.
TEST_F(SaveRecord, ValidityChecksInOrderWithTheirMessages) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    std::function<void(Save&)> damage;
    bool valid;
    const char* message;  // "" for a silent result
  } cases[] = {
      {"the record as built", [](Save&) {}, true, ""},
      {"game number 0", [](Save& s) { s.GameNumber = 0; }, true, ""},
      {"negative game number", [](Save& s) { s.GameNumber = -12345; }, true, ""},
      {"special glomp in the gun counts nowhere", [](Save& s) { s.CurrentGlomp->type = GLOMP_STONE;
                                                                 (*s.GlompCount)[1] = 1; }, true, ""},
      {"no shot yet: the snapshot is not counted", [](Save& s) { s.GlompsUsed = 0; s.OldTotalGlomps = 40; }, true, ""},
      {"negative score", [](Save& s) { s.Score = -1; }, false, ""},
      {"negative level", [](Save& s) { s.CurrLevel = -1; }, false, ""},
      {"no puzzle order", [](Save& s) { s.PuzzleNumber.reset(); }, false, ""},
      {"negative creep clock", [](Save& s) { s.DangerCreepTime = -1; }, false, ""},
      {"zero creep divisor", [](Save& s) { s.DangerCreepDivisor = 0; }, false, ""},
      {"negative creep divisor", [](Save& s) { s.DangerCreepDivisor = -5; }, false, ""},
      {"creep not a number", [](Save& s) { s.DangerCreep = kNaN; }, false, ""},
      {"infinite play time", [](Save& s) { s.CalculatedElapsedGameSecondsInLastSave = kInf; }, false, ""},
      {"no session id", [](Save& s) { s.GameSessionId.reset(); }, false, ""},
      {"no board", [](Save& s) { s.MapValue.reset(); }, false, ""},
      {"no sprite grid", [](Save& s) { s.AnimGlomp.reset(); }, false, ""},
      {"sprite grid 18 by 19", [](Save& s) { s.AnimGlomp->pop_back(); }, false, ""},
      {"sprite column of 18", [](Save& s) { (*s.AnimGlomp)[4].pop_back(); }, false, ""},
      {"no counts", [](Save& s) { s.GlompCount.reset(); }, false, ""},
      {"total off by one", [](Save& s) { s.TotalGlomps = 4; }, false, "save invalid TotalGlomps our count 3 != 4"},
      {"count of one kind off", [](Save& s) { (*s.GlompCount)[1] = 3; }, false,
       "save invalid GlompCount[1] our count 2 != 3"},
      {"negative kind on the board", [](Save& s) { (*s.MapValue)[5][5] = static_cast<GlompType>(-3); }, false, ""},
      {"no gun glomp", [](Save& s) { s.CurrentGlomp.reset(); }, false, ""},
      {"snapshot total off", [](Save& s) { s.OldTotalGlomps = 1; }, false,
       "save invalid OldTotalGlomps our count 2 != 1"},
      {"snapshot count off", [](Save& s) { (*s.OldGlompCount)[0] = 0; }, false,
       "save invalid OldGlompCount[0] our count 1 != 0"},
      {"negative allowance", [](Save& s) { s.GlompsAllowed = -1; }, false, ""},
      {"no sequence", [](Save& s) { s.GlompSequence.reset(); }, false, ""},
      {"no robot glomp", [](Save& s) { s.RobotGlomp.reset(); }, false, ""},
      {"negative wall", [](Save& s) { s.WallY = -0.5f; }, false, ""},
      {"no last-seen counts", [](Save& s) { s.LastSeen.reset(); }, false, ""},
      // The bounds that keep a record from outside inside the board.
      {"difficulty past the last", [](Save& s) { s.LastDifficulty = static_cast<Difficulty>(9); }, false, ""},
      {"background 30", [](Save& s) { s.BkgNumber = 30; }, false, ""},
      {"20 columns", [](Save& s) { s.kBallColumns = 20; }, false, ""},
      {"ball size 30", [](Save& s) { s.kBallSize = 30; }, false, ""},
      {"sequence step past the end", [](Save& s) { s.SequenceStep = 1000; }, false, ""},
      {"special step past the end", [](Save& s) { s.MagicStep = 100; }, false, ""},
      {"wall dropped past the board", [](Save& s) { s.WallDrops = 20; }, false, ""},
      {"unknown kind on the board", [](Save& s) { (*s.MapValue)[6][6] = static_cast<GlompType>(99); }, false, ""},
      {"unknown kind in the snapshot", [](Save& s) { (*s.MulliganMap)[6][6] = 11; }, false, ""},
      {"unknown kind in the sequence", [](Save& s) { (*s.GlompSequence)[999] = GLOMP_TYPE_INVALID; }, false, ""},
      {"unknown sprite state", [](Save& s) { (*s.AnimGlomp)[0][0].state = static_cast<GlompState>(15); }, false, ""},
      {"board of 20 columns", [](Save& s) { s.MapValue->push_back(std::vector<GlompType>(19, GLOMP_EMPTY)); }, false,
       ""},
      {"sequence one short", [](Save& s) { s.GlompSequence->pop_back(); }, false, ""},
      {"puzzle level past the order", [](Save& s) { s.LastDifficulty = DIFF_PUZZLE; s.CurrLevel = 50; }, false, ""},
      {"puzzle order naming level 50", [](Save& s) { (*s.PuzzleNumber)[3] = 50; }, false, ""},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so one case's damage does not reach the next.
    Save s = ValidRecord();
    c.damage(s);
    // One service records the whole table, so the messages of the case before are dropped first.
    analytics_->Clear();
    EXPECT_EQ(s.IsValid(), c.valid) << c.name;
    const std::vector<std::string> errors = Errors();
    if (*c.message) {
      // Compares the whole list, so a second message would fail the case as well.
      EXPECT_EQ(errors, std::vector<std::string>{c.message}) << c.name;
    } else {
      EXPECT_TRUE(errors.empty()) << c.name << ": " << (errors.empty() ? "" : errors.front());
    }
  }
}

// The values are ones that lose something easily: singles with no exact decimal form, a double
// with many digits, a time past 32 bits, the last cell of the sprite grid, and text with quotes, a
// backslash and UTF-8 bytes.
TEST_F(SaveRecord, FileTextReadsBackExactly) {
  Save s = ValidRecord();
  s.WallY = 0.1f;
  s.DangerCreep = 1e-7f;
  s.CalculatedElapsedGameSecondsInLastSave = 1234.56789012345678;
  s.DangerCreepTime = 9'000'000'000'123;
  s.CurrentGlomp->x = 3.3333333333333335;
  s.CurrentGlomp->rotation = -179.99f;
  (*s.AnimGlomp)[18][18] = SavedGlompSprite(GLOMP_SKULL, GLOMP_GAMEOVER);
  s.Mode = MODE_BONUS;
  s.GameSessionId = "quote \" and \\ and \xc3\xa9";
  const SaveDecoded back = Save::FromJson(s.ToJson());
  // Ends the test before back.save is read if nothing was decoded.
  ASSERT_EQ(back.error, SaveDecoded::Error::None);
  ASSERT_TRUE(back.save);
  EXPECT_TRUE(*back.save == s);
  EXPECT_EQ(back.save->WallY, 0.1f);
  EXPECT_EQ(back.save->CurrentGlomp->rotation, -179.99f);
  // The version comes first.
  EXPECT_EQ(s.ToJson().rfind("{\"version\":1,", 0), 0u);
}

// There are two refusals: Serialize when the text is not a JSON object at all, and NotValid when
// the object does not fit the record. Types are strict, so neither 120.5 nor the text 120 is taken
// for a score, nor 1 for a flag. The score 4294967296 would turn into 0 if it were cut to 32 bits.
TEST_F(SaveRecord, FileTextOutsideTheSchemaIsRefused) {
  const std::string good = ValidRecord().ToJson();
  // Parses the good text again for each case, so the changes do not add up. The result goes back
  // to text, because FromJson has to meet the damage the way it would in a file.
  auto edit = [&good](const std::function<void(nlohmann::ordered_json&)>& change) {
    nlohmann::ordered_json j = *plat::ParseJson(good);
    change(j);
    return plat::DumpJson(j);
  };
  using E = SaveDecoded::Error;
  const struct {
    const char* name;
    std::string text;
    E error;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2), E::Serialize},
      {"empty", "", E::Serialize},
      {"not an object", "[1,2,3]", E::Serialize},
      {"no version", edit([](auto& j) { j.erase("version"); }), E::NotValid},
      {"a later version", edit([](auto& j) { j["version"] = 2; }), E::NotValid},
      {"score as text", edit([](auto& j) { j["Score"] = "120"; }), E::NotValid},
      {"score as a real", edit([](auto& j) { j["Score"] = 120.5; }), E::NotValid},
      {"score past 32 bits", edit([](auto& j) { j["Score"] = 4294967296LL; }), E::NotValid},
      {"flag as a number", edit([](auto& j) { j["WeDied"] = 1; }), E::NotValid},
      {"member missing", edit([](auto& j) { j.erase("GlompsUsed"); }), E::NotValid},
      {"grid of 20 columns", edit([](auto& j) { j["MapValue"].push_back(j["MapValue"][0]); }), E::NotValid},
      {"column of 20 rows", edit([](auto& j) { j["MulliganMap"][3].push_back(10); }), E::NotValid},
      {"grid of 1000 columns", edit([](auto& j) { j["AnimGlomp"] = std::vector<int>(1000, 0); }), E::NotValid},
      {"list one long", edit([](auto& j) { j["LastSeen"].push_back(0); }), E::NotValid},
      {"sprite not an object", edit([](auto& j) { j["RobotGlomp"] = 7; }), E::NotValid},
      {"sprite member missing", edit([](auto& j) { j["VatorGlomp"].erase("scale"); }), E::NotValid},
      {"single past its range", edit([](auto& j) { j["WallY"] = 1e300; }), E::NotValid},
  };
  for (const auto& c : cases) {
    const SaveDecoded d = Save::FromJson(c.text);
    EXPECT_EQ(d.error, c.error) << c.name;
    // A refused text gives no record, not even a partly filled one.
    EXPECT_FALSE(d.save) << c.name;
  }
}

TEST_F(SaveRecord, LoadGameGivesTheRecordToTheBoard) {
  Save s = ValidRecord();
  // The load brings each value into the range 0 to 1000: 1001 and 999999 become 1000, -4 becomes
  // 0, and 1000 itself stays.
  s.LastSeen = std::vector<std::int32_t>{0, 5, 1000, 1001, -4, 2, 3, 999999};
  s.WallY = 1.5f;
  s.CounterInterval = 6;
  s.BkgNumber = 12;
  (*s.AnimGlomp)[2][1] = SavedGlompSprite(GLOMP_SKULL, GLOMP_JIGGLE);
  // Both start values differ from the saved 2 and true, so the checks at the end show that the
  // hook ran.
  int revives = -1;
  bool offer = false;
  Save::hooks.RestoreReviveState = [&](int n, bool showing) {
    revives = n;
    offer = showing;
  };
  s.NumberOfRevivesInARow = 2;
  s.ReviveOfferIsShowing = true;
  // Stands for what an earlier game left on the board. The load puts the angle back to its start
  // and the timer to 0, but does not touch the mode.
  B().GunAngle = 0.3f;
  B().BonusTimer = 77;
  B().Mode = MODE_PAUSE;
  s.LoadGame();

  EXPECT_EQ(B().Score, 120);
  EXPECT_TRUE(B().ScoreTwinsAgree());
  EXPECT_EQ(B().MapValue[2][1], GLOMP_SKULL);
  EXPECT_EQ(B().MapValue[18][18], GLOMP_EMPTY);
  EXPECT_EQ(B().AnimGlomp[2][1].state, GLOMP_JIGGLE);
  EXPECT_EQ(B().AnimGlomp[2][1].pose, 1);
  EXPECT_EQ(B().AnimGlomp[2][1].scale, 0.0f);
  EXPECT_EQ(B().CurrentGlomp.type, GLOMP_VUG);
  EXPECT_EQ(B().VatorGlomp.type, GLOMP_WILDCARD);
  EXPECT_EQ(B().GunAngle, GameBoard::GUN_ANGLE_START);
  EXPECT_EQ(B().BonusTimer, 0);
  EXPECT_EQ(B().BkgNumber, 12);
  EXPECT_EQ(Geometry().WallY, 1.5f);
  EXPECT_EQ(Geometry().CounterInterval, 6);
  EXPECT_EQ(Geometry().kBallRows, 10);  // laid out for 32-pixel balls
  EXPECT_EQ(B().SequenceStep, 2);
  EXPECT_EQ(B().LastSeen, (std::array<int, 8>{0, 5, 1000, 1000, 0, 2, 3, 1000}));
  EXPECT_EQ(revives, 2);
  EXPECT_TRUE(offer);
  EXPECT_EQ(B().Mode, MODE_PAUSE) << "the caller sets the mode";
}

TEST_F(SaveRecord, AStoneLeftInItsCellExplodesAgainOnResume) {
  KaboomSprite& kaboom = KaboomSprite::Instance();
  // The fixture resets this singleton, so an explosion seen after this point comes from the load.
  ASSERT_FALSE(kaboom.active);
  // ValidRecord keeps a stone at (3, 0). The load finds it there and starts the explosion in that
  // cell with its full life.
  ValidRecord().LoadGame();
  EXPECT_TRUE(kaboom.active);
  EXPECT_EQ(kaboom.mapx, 3);
  EXPECT_EQ(kaboom.mapy, 0);
  EXPECT_EQ(kaboom.life, KaboomSprite::kLife);
  // The explosion is tied to the gun's sprite, although the gun holds a VUG in this record.
  EXPECT_EQ(kaboom.stoneSprite, &B().CurrentGlomp);
  // Without a stone nothing explodes, and an explosion of the game before is over.
  Save calm = ValidRecord();
  (*calm.MapValue)[3][0] = GLOMP_EMPTY;
  // Runs while the first explosion is still active, so the load itself has to end it.
  calm.LoadGame();
  EXPECT_FALSE(kaboom.active);
}

// ---- link text forms ----

TEST(SaveLinkText, GridsReadAndWriteColumnByColumn) {
  // Each braced group is one column, so 4,5,6 is column 1 from row 0 down.
  const Save::Grid<std::int32_t> three{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  EXPECT_EQ(SaveLinkForms::twoDIntArrayToString(three), "{1,2,3},{4,5,6},{7,8,9}");
  EXPECT_EQ(SaveLinkForms::twoDIntArrayToString({{1}}), "{1}");
  // The length of the first group sets both sides of a square grid: three values give 3 by 3,
  // whatever follows. No grid means the text is refused, as it is for a value that is not a whole
  // number, for missing braces, for no values at all, or for a size beyond the board.
  const struct {
    const char* text;
    std::optional<Save::Grid<std::int32_t>> grid;
  } cases[] = {
      {"{1,2,3},{4,5,6},{7,8,9}", three},
      {"{1,2},{3,4}", Save::Grid<std::int32_t>{{1, 2}, {3, 4}}},
      {"{5}", Save::Grid<std::int32_t>{{5}}},
      // A short group is skipped and the later ones move up; the missing column stays 0.
      {"{1,2,3},{4,5},{7,8,9}", Save::Grid<std::int32_t>{{1, 2, 3}, {7, 8, 9}, {0, 0, 0}}},
      // Empty values stay 0; values past the first group's length are not read.
      {"{1,,3},{4,5,6,99},{7,8,9}", Save::Grid<std::int32_t>{{1, 0, 3}, {4, 5, 6}, {7, 8, 9}}},
      {"{1,x,3},{4,5,6},{7,8,9}", std::nullopt},
      {"{1.5,2},{3,4}", std::nullopt},
      {"1,2,3", std::nullopt},
      {"{}", std::nullopt},
      {"", std::nullopt},
      {"{0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0}", std::nullopt},  // 20 values: larger than the board
  };
  for (const auto& c : cases) EXPECT_EQ(SaveLinkForms::StringTo2DIntArray(c.text), c.grid) << c.text;
}

TEST(SaveLinkText, ValuesReadOnlyInTheirForm) {
  using P = SaveLinkForms::Params;
  const P p{{"int", "-42"},  {"plus", "+7"},       {"big", "2147483648"}, {"list", "1,2,3"}, {"badlist", "1,x,3"},
            {"empty", ""},   {"lower", "true"},    {"upper", "FALSE"},    {"yes", "yes"},    {"nan", "nan"},
            {"inf", "inf"},  {"real", "0.1"},      {"exp", "1e20"}, {"huge", "1e40"},       {"name", "GLOMP_SKULL"},
            {"kind", "21"},  {"badkind", "11"},    {"badname", "glomp_skull"}, {"kinds", "0,7,99"}};
  std::int32_t i = 5;
  EXPECT_TRUE(SaveLinkForms::UpdateIntPlayerDataFromDeeplink(p, "int", i));
  EXPECT_EQ(i, -42);
  EXPECT_TRUE(SaveLinkForms::UpdateIntPlayerDataFromDeeplink(p, "plus", i));
  EXPECT_EQ(i, 7);
  // The text is 2147483648, one past the largest 32-bit value. The failed read sets the target to
  // 0 and does not leave the 7 from the read before.
  EXPECT_FALSE(SaveLinkForms::UpdateIntPlayerDataFromDeeplink(p, "big", i));
  EXPECT_EQ(i, 0);
  EXPECT_FALSE(SaveLinkForms::UpdateIntPlayerDataFromDeeplink(p, "missing", i));

  std::optional<std::vector<std::int32_t>> list;
  EXPECT_TRUE(SaveLinkForms::UpdateIntArrayPlayerDataFromDeeplink(p, "list", list));
  EXPECT_EQ(list, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_FALSE(SaveLinkForms::UpdateIntArrayPlayerDataFromDeeplink(p, "badlist", list));
  // One bad entry refuses the whole list, and the values read earlier are dropped as well.
  EXPECT_FALSE(list);
  EXPECT_FALSE(SaveLinkForms::UpdateIntArrayPlayerDataFromDeeplink(p, "empty", list));

  bool b = false;
  EXPECT_TRUE(SaveLinkForms::UpdateBoolPlayerDataFromDeeplink(p, "lower", b));
  EXPECT_TRUE(b);
  // Lower and upper case both read as flags, unlike the kind names below, where the lower-case
  // spelling is refused.
  EXPECT_TRUE(SaveLinkForms::UpdateBoolPlayerDataFromDeeplink(p, "upper", b));
  EXPECT_FALSE(b);
  EXPECT_FALSE(SaveLinkForms::UpdateBoolPlayerDataFromDeeplink(p, "yes", b));

  double d = 3;
  float f = 3;
  // Common number parsers accept nan and inf as values. They are refused here, which keeps them
  // out of a record that comes from a link.
  EXPECT_FALSE(SaveLinkForms::UpdateDoublePlayerDataFromDeeplink(p, "nan", d));
  EXPECT_FALSE(SaveLinkForms::UpdateFloatPlayerDataFromDeeplink(p, "inf", f));
  EXPECT_FALSE(SaveLinkForms::UpdateFloatPlayerDataFromDeeplink(p, "huge", f)) << "past a single's range";
  EXPECT_TRUE(SaveLinkForms::UpdateDoublePlayerDataFromDeeplink(p, "exp", d));
  EXPECT_EQ(d, 1e20);
  EXPECT_TRUE(SaveLinkForms::UpdateFloatPlayerDataFromDeeplink(p, "real", f));
  // The text 0.1 is read to the nearest single, so exact equality with 0.1f holds.
  EXPECT_EQ(f, 0.1f);

  GlompType k = GLOMP_TOBB;
  EXPECT_TRUE(SaveLinkForms::UpdateGlompTypePlayerDataFromDeeplink(p, "name", k));
  EXPECT_EQ(k, GLOMP_SKULL);
  // A kind may be given by name or by number: 21 is the stone's value, while 11 is refused below.
  EXPECT_TRUE(SaveLinkForms::UpdateGlompTypePlayerDataFromDeeplink(p, "kind", k));
  EXPECT_EQ(k, GLOMP_STONE);
  EXPECT_FALSE(SaveLinkForms::UpdateGlompTypePlayerDataFromDeeplink(p, "badkind", k));
  // After a refusal the target is an empty glomp, not the stone read before it.
  EXPECT_EQ(k, GLOMP_EMPTY);
  EXPECT_FALSE(SaveLinkForms::UpdateGlompTypePlayerDataFromDeeplink(p, "badname", k));
  std::optional<std::vector<GlompType>> kinds;
  // The unknown 99 refuses the list even though 0 and 7 before it are good.
  EXPECT_FALSE(SaveLinkForms::UpdateGlompTypeArrayPlayerDataFromDeeplink(p, "kinds", kinds));
}

// A plus sign in a query string is often decoded as a space, so a number must be written without
// one. Large values such as 1e21 are where an exponent would bring one in.
TEST(SaveLinkText, RealsReadBackUnchangedWithoutAPlus) {
  for (const double v : {0.1, -2.5e-300, 1e21, 1234.56789012345678, 5e-324}) {
    const std::string text = SaveLinkForms::RealToString(v);
    EXPECT_EQ(text.find('+'), std::string::npos) << text;
    double back = 0;
    ASSERT_TRUE(SaveLinkForms::ParseDouble(text, back)) << text;
    // Exact equality is intended: the text has to carry enough digits to give the same double
    // back, even for 5e-324, the smallest positive one.
    EXPECT_EQ(back, v) << text;
  }
  for (const float v : {0.1f, 3.4e38f, -1e-7f, 5000.0f}) {
    const std::string text = SaveLinkForms::SingleToString(v);
    EXPECT_EQ(text.find('+'), std::string::npos) << text;
    float back = 0;
    ASSERT_TRUE(SaveLinkForms::ParseSingle(text, back)) << text;
    EXPECT_EQ(back, v) << text;
  }
  // A single is written by its own shortest digits; widened to a double first, it would read
  // 0.10000000149 and so on.
  EXPECT_EQ(SaveLinkForms::SingleToString(0.1f), "0.1");
}

TEST(SaveLinkText, SnapshotsReadAsJsonWithMissingMembersZero) {
  SavedGlompSprite s(GLOMP_SKULL, GLOMP_VATOR);
  s.x = 7.4;
  s.dy = -0.5;
  s.scale = 0.75f;
  using P = SaveLinkForms::Params;
  std::optional<SavedGlompSprite> out;
  // Written and read through the same text form, so the position, speed and scale set above must
  // all come back equal.
  ASSERT_TRUE(SaveLinkForms::UpdateSavedGlompSpritePlayerDataFromDeeplink(P{{"k", SaveLinkForms::SpriteToString(s)}},
                                                                           "k", out));
  EXPECT_EQ(*out, s);
  // Only two members are given. Type 3 is read as TUMO, and what is absent, such as pose, becomes
  // 0.
  ASSERT_TRUE(SaveLinkForms::UpdateSavedGlompSpritePlayerDataFromDeeplink(P{{"k", R"({"type":3,"x":2})"}}, "k", out));
  EXPECT_EQ(out->type, GLOMP_TUMO);
  EXPECT_EQ(out->x, 2.0);
  EXPECT_EQ(out->pose, 0);
  // These are, in turn, an array, a kind given as text, an unknown kind, an unknown state, broken
  // JSON and null.
  for (const char* bad : {"[1]", R"({"type":"3"})", R"({"type":99})", R"({"state":40})", "{", "null"})
    EXPECT_FALSE(SaveLinkForms::UpdateSavedGlompSpritePlayerDataFromDeeplink(P{{"k", bad}}, "k", out)) << bad;
}

TEST(SaveLinkText, WriterPutsEveryFieldInTableOrder) {
  const std::string link = ValidRecord().SaveToDeepLink();
  ASSERT_EQ(link.rfind("glomp?url_type=loadgame&game_AnimGlomp=", 0), 0u);
  const char* order[] = {"AnimGlomp", "BkgNumber", "CalculatedElapsedGameSecondsInLastSave", "CheesyScore",
                         "CounterInterval", "CryptScore", "CurrentGlomp", "CurrLevel", "DangerCreep",
                         "DangerCreepDivisor", "DangerCreepTime", "DangerIncrements", "FirstTimeWait", "GameNumber",
                         "GameSessionId", "JustMulliganed", "kBallColumns", "kBallSize", "LastDifficulty", "LastSeen",
                         "MagicGlompPoint", "MagicStep", "MagicWrap", "MapValue", "StartMapValue", "Mode",
                         "MulliganMap", "NumberOfRevivesInARow", "OldCounter", "OldCryptScore", "OldCurrentGlomp",
                         "OldMullScore", "OldNextGlomp", "OldScore", "OldGlompCount", "OldTotalGlomps",
                         "OldWallDrops", "PuzzleNumber", "ReviveOfferIsShowing", "RobotGlomp", "Score",
                         "ScoreAtLastLevelEnd", "SequenceStep", "ShowingBonus", "GlompCount", "GlompsAllowed",
                         "GlompSequence", "GlompsUsed", "TotalGlomps", "VatorGlomp", "WallDrops", "WallY", "WeDied"};
  // Guards the table itself: a name lost from the list would otherwise leave its field unchecked
  // without any failure.
  ASSERT_EQ(std::size(order), 53u);
  std::size_t at = 0;
  for (const char* field : order) {
    // The prefix and the closing equals sign keep Score from being found inside OldScore or
    // ScoreAtLastLevelEnd. Searching on from the last hit makes a field that is out of order fail.
    const std::size_t found = link.find(std::string("&game_") + field + "=", at);
    // Has to stop the test here: npos plus one wraps to 0, and the next search would start again
    // from the front.
    ASSERT_NE(found, std::string::npos) << field;
    at = found + 1;
  }
  // This and the next two lines fix the plain value forms: a flag as a capitalised word, a list
  // without braces, and a whole divisor without a decimal point.
  EXPECT_NE(link.find("&game_CheesyScore=False&"), std::string::npos);
  EXPECT_NE(link.find("&game_GlompCount=1,2,0,0,0,0,0,1&"), std::string::npos);
  EXPECT_NE(link.find("&game_DangerCreepDivisor=5000&"), std::string::npos);
}

}  // namespace
