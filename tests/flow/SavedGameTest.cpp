// The saved game in the running game: written on pause and quit, offered once at start-up,
// applied or dropped, refused when damaged, and carried in link parameters.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "FlowTestSupport.h"
#include "tests/support/KillLoop.h"
#include "board/LoadLevs.h"
#include "board/Robot.h"
#include "board/SaveLinkForms.h"
#include "flow/GameScene.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/engine/SceneManager.h"

namespace {

namespace fs = std::filesystem;

// The names of the fields in which two records differ.
std::vector<std::string> Differences(const Save& a, const Save& b) {
  // Collects names in the order of the list below, so an empty result means that all the listed
  // fields are equal.
  std::vector<std::string> out;
// The same token names the member and makes the text, so the two cannot drift apart. A field added
// to Save has to be added to this list as well, or a difference in it goes unnoticed by the tests
// that compare records. The list has 53 names, the number of fields the link test expects.
#define GLOMP_SAVE_FIELD(F) \
  if (!(a.F == b.F)) out.push_back(#F);
  GLOMP_SAVE_FIELD(CryptScore) GLOMP_SAVE_FIELD(OldCryptScore) GLOMP_SAVE_FIELD(OldScore) GLOMP_SAVE_FIELD(Score)
  GLOMP_SAVE_FIELD(OldMullScore) GLOMP_SAVE_FIELD(WeDied) GLOMP_SAVE_FIELD(CurrLevel) GLOMP_SAVE_FIELD(PuzzleNumber)
  GLOMP_SAVE_FIELD(CheesyScore) GLOMP_SAVE_FIELD(DangerCreepTime) GLOMP_SAVE_FIELD(DangerCreep)
  GLOMP_SAVE_FIELD(DangerCreepDivisor) GLOMP_SAVE_FIELD(ScoreAtLastLevelEnd) GLOMP_SAVE_FIELD(ShowingBonus)
  GLOMP_SAVE_FIELD(JustMulliganed) GLOMP_SAVE_FIELD(GameNumber) GLOMP_SAVE_FIELD(GameSessionId)
  GLOMP_SAVE_FIELD(CalculatedElapsedGameSecondsInLastSave) GLOMP_SAVE_FIELD(GlompsUsed)
  GLOMP_SAVE_FIELD(OldCurrentGlomp) GLOMP_SAVE_FIELD(CurrentGlomp) GLOMP_SAVE_FIELD(RobotGlomp)
  GLOMP_SAVE_FIELD(VatorGlomp) GLOMP_SAVE_FIELD(OldNextGlomp) GLOMP_SAVE_FIELD(Mode) GLOMP_SAVE_FIELD(WallDrops)
  GLOMP_SAVE_FIELD(OldWallDrops) GLOMP_SAVE_FIELD(WallY) GLOMP_SAVE_FIELD(CounterInterval) GLOMP_SAVE_FIELD(OldCounter)
  GLOMP_SAVE_FIELD(FirstTimeWait) GLOMP_SAVE_FIELD(LastSeen) GLOMP_SAVE_FIELD(DangerIncrements)
  GLOMP_SAVE_FIELD(kBallColumns) GLOMP_SAVE_FIELD(kBallSize) GLOMP_SAVE_FIELD(GlompsAllowed)
  GLOMP_SAVE_FIELD(LastDifficulty) GLOMP_SAVE_FIELD(BkgNumber) GLOMP_SAVE_FIELD(MapValue)
  GLOMP_SAVE_FIELD(StartMapValue) GLOMP_SAVE_FIELD(MulliganMap) GLOMP_SAVE_FIELD(AnimGlomp)
  GLOMP_SAVE_FIELD(GlompCount) GLOMP_SAVE_FIELD(OldGlompCount) GLOMP_SAVE_FIELD(TotalGlomps)
  GLOMP_SAVE_FIELD(OldTotalGlomps) GLOMP_SAVE_FIELD(GlompSequence) GLOMP_SAVE_FIELD(MagicGlompPoint)
  GLOMP_SAVE_FIELD(SequenceStep) GLOMP_SAVE_FIELD(MagicStep) GLOMP_SAVE_FIELD(MagicWrap)
  GLOMP_SAVE_FIELD(NumberOfRevivesInARow) GLOMP_SAVE_FIELD(ReviveOfferIsShowing)
#undef GLOMP_SAVE_FIELD
  return out;
}

// Drops the fields that a test allows to differ. A name that is not in the list is passed over, so
// naming a field here means that it may differ, not that it must.
std::vector<std::string> Without(std::vector<std::string> names, std::initializer_list<const char*> drop) {
  for (const char* d : drop) names.erase(std::remove(names.begin(), names.end(), d), names.end());
  return names;
}

// Splits the part after the question mark at each ampersand, and each piece at its first equals
// sign. From "x?a=1&b=2=3&c" come a with "1" and b with "2=3", while c has no equals sign and is
// dropped. Values are taken as they stand, without percent-decoding, and a repeated key keeps its
// last value.
std::map<std::string, std::string> QueryParams(const std::string& link) {
  std::map<std::string, std::string> params;
  const std::string query = link.substr(link.find('?') + 1);
  std::size_t start = 0;
  // After the last piece start becomes size + 1, which ends the loop. A query that is empty or
  // ends in an ampersand gets one more pass with an empty piece, which is skipped for want of an
  // equals sign.
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    const std::size_t eq = pair.find('=');
    if (eq != std::string::npos) params[pair.substr(0, eq)] = pair.substr(eq + 1);
    start = end + 1;
  }
  return params;
}

// Drives the whole game from menu to shot and compares three views of it: the live record, the
// saved file and the analytics events.
class SavedGame : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    GameManager::InstallSavedGameHooks();
    // These preferences are fixed before the scene is loaded, so the tests set out from the same
    // state.
    PlayerData::AcceptedPrivacyPolicy(true);
    PlayerData::difficulty(DIFF_MEDIUM);
    PlayerData::MagicFrequency(0);
    GameScene::Register();
  }
  void TearDown() override {
    // The hooks are static and outlive the fixture; one left set would carry over into later tests
    // of the same program.
    GameManager::shellHooks.handleResumeSavedGame = nullptr;
    FlowTest::TearDown();
  }

  // Looks the controller up anew after each frame, because a scene load or a restart puts another
  // object in its place. Gives null if the menu is not reached within 2000 frames, so callers
  // assert the result before they use it.
  GameManager* StepToMenu() {
    for (int frame = 0; frame < 2000; ++frame) {
      backend_->Step(1);
      GameManager* gm = eng::GameObject::FindObjectOfType<GameManager>();
      if (gm != nullptr && gm->Mode == MODE_BETWEENGAMES) return gm;
    }
    return nullptr;
  }
  GameManager* LoadToMenu() {
    // An ASSERT cannot be used in a function that returns a value, so a failed load is noted here
    // and stepping goes on, with the caller's null check to stop the test.
    EXPECT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));
    return StepToMenu();
  }
  // The next run: the restart scene builds the controller afresh, and the start-up queue
  // reaches the menu (and the resume offer).
  GameManager* NextRun(GameManager& gm) {
    // The controller passed in does not outlast the restart, so callers assign the result over
    // their old pointer.
    gm.restartApp();
    return StepToMenu();
  }
  bool Ready(GameManager& gm) {
    return gm.Mode == MODE_PLAYGAME && gm.GlompInGunReadyToBeFiredAndNotDead() && Timing::Instance().ReadyToLaunch;
  }
  void WaitReady(GameManager& gm) {
    for (int frame = 0; frame < 600 && !Ready(gm); ++frame) {
      // A message screen keeps the game out of play mode until it is closed, so Return is pressed
      // for as long as one is up.
      if (gm.Mode == MODE_MESSAGE) backend_->TapKey(eng::KeyCode::Return);
      backend_->Step(1);
    }
    // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
    ASSERT_TRUE(Ready(gm));
  }
  void StartGame(GameManager& gm, int gameNumber = 4321) {
    // The number and the switch that puts it to use must be set before the button is pressed, as
    // the press starts the game. A different number gives the link test its other game.
    PlayerData::GameNumber(gameNumber);
    PlayerData::UseGameNumber(true);
    gm.OnNewGameButtonClick();
    WaitReady(gm);
  }
  // Fires at this angle and waits until the gun is ready again.
  void Shoot(GameManager& gm, float angle) {
    WaitReady(gm);
    // The count is the sign that the shot has left: it is noted first, the click is set once, and
    // stepping stops as soon as it moves. It must then be exactly one higher, so a click that
    // fires twice or not at all fails here.
    const int used = gm.GlompsUsed;
    gm.GunAngle = angle;
    gm.MouseClick = true;
    for (int frame = 0; frame < 600 && gm.GlompsUsed == used; ++frame) backend_->Step(1);
    ASSERT_EQ(gm.GlompsUsed, used + 1);
    WaitReady(gm);
  }
  std::string Path() const { return DataDir() + "/gamesave.save"; }
  bool FileThere() const { return plat::FileExists(Path()); }
  // A missing file reads as empty text, the same as an empty file, so tests that care whether it
  // exists ask FileThere.
  std::string FileText() const { return plat::ReadWholeFile(Path()).value_or(""); }
  // Empty when the text cannot be decoded, which is why tests assert the record before reading
  // through it.
  std::optional<Save> FileRecord() const { return Save::FromJson(FileText()).save; }
  // One frame follows each of the two signals, so that the game can act on the pause before it is
  // resumed.
  void PauseAndResume() {
    backend_->Pause();
    backend_->Step(1);
    backend_->Resume();
    backend_->Step(1);
  }
  std::vector<std::string> Errors(const std::string& event) const {
    std::vector<std::string> out;
    // Takes the first parameter of each event as text. An event without parameters, or with
    // another type in first place, throws and fails the test.
    for (const auto& r : analytics_->Events(event)) out.push_back(std::get<std::string>(r.params.at(0).second));
    return out;
  }
  bool Sent(const std::string& event) const { return !analytics_->Events(event).empty(); }

};

// The fixture's files go to a folder of its own, so a saved game left by one test is never
// offered in another and the player's real folder is never touched.
TEST_F(SavedGame, FixtureKeepsTheSavedGameInItsOwnFolder) {
  EXPECT_EQ(plat::PersistentDataPath(), DataDir());
  EXPECT_EQ(GameManager::SavedGamePath(), Path());
  EXPECT_FALSE(fs::exists(Path()));
}

TEST_F(SavedGame, MidGameBoardComesBackFieldByFieldInTheNextRun) {
  GameManager* gm = LoadToMenu();
  ASSERT_NE(gm, nullptr);
  EXPECT_FALSE(gm->PlainInfoWindowOpen()) << "no saved game, no offer";
  StartGame(*gm);
  for (const float angle : {1.2f, 1.9f, 0.6f, 2.5f}) Shoot(*gm, angle);
  // Taken before the pause, as the record that the file has to match. The play seconds are left
  // out of the comparison because they run on until the save is made.
  const Save live = gm->CreateSaveGameObject();

  PauseAndResume();
  const std::optional<Save> saved = FileRecord();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->IsValid());
  EXPECT_EQ(Without(Differences(*saved, live), {"CalculatedElapsedGameSecondsInLastSave"}),
            std::vector<std::string>{});
  EXPECT_EQ(saved->GlompsUsed, 4);

  // The restart keeps the game under way in the file again: the board as paused, the gun's
  // glomp and the seconds as they went on since.
  gm = NextRun(*gm);
  ASSERT_NE(gm, nullptr);
  const std::optional<Save> atRestart = FileRecord();
  ASSERT_TRUE(atRestart);
  EXPECT_EQ(Without(Differences(*atRestart, *saved), {"CalculatedElapsedGameSecondsInLastSave", "CurrentGlomp"}),
            std::vector<std::string>{});
  ASSERT_TRUE(gm->PlainInfoWindowOpen());
  EXPECT_EQ(gm->InfoLabel->text(), GameManager::RESUME_QUESTION);
  EXPECT_EQ(gm->InfoYesButtonText->text(), "Yes");
  EXPECT_EQ(gm->InfoNoButtonText->text(), "No");
  EXPECT_TRUE(Sent("resume_saved_game_impression"));
  // Emptied here so that the events checked next can come only from the press below.
  analytics_->Clear();
  gm->InfoOKButton->Press();

  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
  EXPECT_FALSE(FileThere()) << "applied, so deleted";
  EXPECT_FALSE(gm->_save);
  EXPECT_TRUE(Sent("resume_saved_game_click"));
  ASSERT_TRUE(Sent("level_resume"));
  const Save resumed = gm->CreateSaveGameObject();
  // The comparison is with the file written at the restart, since that is the one that was
  // offered. No frame is stepped between the press and this snapshot, so no field is exempt, not
  // even the seconds or the gun's glomp.
  EXPECT_EQ(Differences(resumed, *atRestart), std::vector<std::string>{});
  // And the game plays on from there.
  Shoot(*gm, 1.4f);
  EXPECT_EQ(gm->GlompsUsed, 5);
}

TEST_F(SavedGame, DamagedFilesAreKeptButNeverOfferedAndTouchNothing) {
  GameManager* gm = LoadToMenu();
  ASSERT_NE(gm, nullptr);
  StartGame(*gm);
  Shoot(*gm, 1.3f);
  PauseAndResume();
  const std::string good = FileText();
  ASSERT_TRUE(FileRecord());
  // Back to the menu mode, in which the offer is made and which the loop below expects to find
  // unchanged.
  gm->SetMode(MODE_BETWEENGAMES, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  // A marker value, read again after the loop: refusing a file must not change the player's
  // preferences.
  PlayerData::GamesPlayed(17);

  // Parses the good text afresh for each case, so changes do not add up and each edited file has a
  // single thing wrong with it.
  auto edit = [&good](const std::function<void(nlohmann::ordered_json&)>& change) {
    nlohmann::ordered_json j = *plat::ParseJson(good);
    change(j);
    return plat::DumpJson(j);
  };
  // Text that does not parse as JSON must report serialize_err, and text that parses but breaks a
  // rule must report not_valid. The oversize file is the good one followed by 2 << 20 spaces,
  // about two million; JSON allows trailing blanks, so its size is the only ground for refusing
  // it. The cases for total and count each raise one number by 1, so that it no longer agrees with
  // the board stored beside it.
  const struct {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"truncated", good.substr(0, good.size() - 40), "serialize_err"},
      {"not JSON", "gamesave", "serialize_err"},
      {"score as text", edit([](auto& j) { j["Score"] = "12"; }), "not_valid"},
      {"sprite as a list", edit([](auto& j) { j["CurrentGlomp"] = nlohmann::ordered_json::array(); }), "not_valid"},
      {"20 by 19 board", edit([](auto& j) { j["MapValue"].push_back(j["MapValue"][0]); }), "not_valid"},
      {"oversize file", good + std::string(2 << 20, ' '), "not_valid"},
      {"version 2", edit([](auto& j) { j["version"] = 2; }), "not_valid"},
      {"negative score", edit([](auto& j) { j["Score"] = -5; }), "not_valid"},
      {"total off", edit([](nlohmann::ordered_json& j) { j["TotalGlomps"] = j["TotalGlomps"].get<int>() + 1; }), "not_valid"},
      {"count off", edit([](nlohmann::ordered_json& j) { j["GlompCount"][0] = j["GlompCount"][0].get<int>() + 1; }), "not_valid"},
      {"difficulty 9", edit([](auto& j) { j["LastDifficulty"] = 9; }), "not_valid"},
      {"background 31", edit([](auto& j) { j["BkgNumber"] = 31; }), "not_valid"},
      {"kind 99 on the board", edit([](auto& j) { j["MapValue"][0][0] = 99; }), "not_valid"},
      {"zero creep divisor", edit([](auto& j) { j["DangerCreepDivisor"] = 0; }), "not_valid"},
      {"sequence step 1000", edit([](auto& j) { j["SequenceStep"] = 1000; }), "not_valid"},
  };
  // Taken once for all cases, so a change that one refused file made to the live game would also
  // show in the cases after it.
  const Save before = gm->CreateSaveGameObject();
  for (const auto& c : cases) {
    ASSERT_TRUE(plat::WriteFileAtomic(Path(), c.text)) << c.name;
    analytics_->Clear();
    gm->handleResumeSavedGame();
    // Comparing the whole list also requires that the failure is reported once and not repeated.
    EXPECT_EQ(Errors("level_resume_failed"), std::vector<std::string>{c.error}) << c.name;
    EXPECT_FALSE(gm->_save) << c.name;
    EXPECT_FALSE(gm->PlainInfoWindowOpen()) << c.name;
    EXPECT_FALSE(Sent("resume_saved_game_impression")) << c.name;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on failure, and one of
    // them is over two megabytes.
    EXPECT_TRUE(FileText() == c.text) << c.name << ": the file stays as it was";
    EXPECT_EQ(Differences(gm->CreateSaveGameObject(), before), std::vector<std::string>{}) << c.name;
    EXPECT_EQ(gm->Mode, MODE_BETWEENGAMES) << c.name;
  }
  EXPECT_EQ(PlayerData::GamesPlayed(), 17);
  // The good file, put back, is offered.
  ASSERT_TRUE(plat::WriteFileAtomic(Path(), good));
  // Shows that the refusals before it leave nothing behind that would block a later offer.
  gm->handleResumeSavedGame();
  EXPECT_TRUE(gm->PlainInfoWindowOpen());
}

TEST_F(SavedGame, PauseInFlightSavesAndKeepsTheBoardBeforeTheShot) {
  GameManager* gm = LoadToMenu();
  ASSERT_NE(gm, nullptr);
  StartGame(*gm);
  Shoot(*gm, 1.1f);
  // The state that the pause has to return to. One glomp has been used by now; the shot below
  // makes it two, and the pause must bring it back to one.
  const Save beforeShot = gm->CreateSaveGameObject();
  gm->GunAngle = 1.8f;
  gm->MouseClick = true;
  // Waits for the flying state itself, as a pause before the glomp has left the gun would not test
  // the taking back.
  for (int frame = 0; frame < 60 && gm->CurrentGlomp.state != GLOMP_FLYING; ++frame) backend_->Step(1);
  ASSERT_EQ(gm->CurrentGlomp.state, GLOMP_FLYING);
  ASSERT_EQ(gm->GlompsUsed, beforeShot.GlompsUsed + 1);

  backend_->Pause();
  backend_->Step(1);
  const std::optional<Save> saved = FileRecord();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->IsValid());
  // Both the file and the live game are checked: the pause must rewind the game in memory too, or
  // a player who comes back would go on from another position than the one saved.
  for (const Save& record : {*saved, gm->CreateSaveGameObject()}) {
    EXPECT_EQ(record.MapValue, beforeShot.MapValue);
    EXPECT_EQ(record.GlompsUsed, beforeShot.GlompsUsed);
    EXPECT_EQ(record.SequenceStep, beforeShot.SequenceStep);
    EXPECT_EQ(record.GlompCount, beforeShot.GlompCount);
    EXPECT_EQ(record.TotalGlomps, beforeShot.TotalGlomps);
    EXPECT_EQ(record.Score, beforeShot.Score);
    EXPECT_EQ(record.CounterInterval, beforeShot.CounterInterval);
    EXPECT_TRUE(record.JustMulliganed) << "the shot is taken back once";
    EXPECT_EQ(record.CurrentGlomp->type, beforeShot.CurrentGlomp->type);
    EXPECT_EQ(record.CurrentGlomp->state, GLOMP_WAITING);
    EXPECT_EQ(record.CurrentGlomp->x, DrawingRoutines::Instance().CenterX);
    // The glomp that was to follow the shot is taken back as well, so the robot holds nothing and
    // waits, and the elevator has its earlier glomp again.
    EXPECT_EQ(record.RobotGlomp->type, GLOMP_EMPTY);
    EXPECT_EQ(record.RobotGlomp->state, GLOMP_DONOTHING);
    EXPECT_EQ(record.VatorGlomp->type, beforeShot.VatorGlomp->type);
    EXPECT_EQ(record.VatorGlomp->state, GLOMP_VATOR);
  }
  EXPECT_EQ(saved->VatorGlomp->y, 0.0);
  EXPECT_EQ(Robot::Instance().action, Robot::ROBOT_WAIT);
  // The game goes on from before the shot, and a mulligan finds nothing more to undo.
  backend_->Resume();
  backend_->Step(1);
  WaitReady(*gm);
  // The pause has already spent the one undo, so this request must end in a message and leave the
  // count alone.
  gm->RunMulliganOrShowProperMsg();
  EXPECT_EQ(gm->GlompsUsed, beforeShot.GlompsUsed);
  EXPECT_EQ(gm->Mode, MODE_MESSAGE);
  backend_->TapKey(eng::KeyCode::Return);
  Shoot(*gm, 1.8f);
  EXPECT_EQ(gm->GlompsUsed, beforeShot.GlompsUsed + 1);
}

TEST_F(SavedGame, PauseThenQuitCountsThePlayTimeOnce) {
  GameManager* gm = LoadToMenu();
  ASSERT_NE(gm, nullptr);
  StartGame(*gm);
  // Fixes both parts of the sum: 30 seconds stored earlier plus the time since this start. After
  // 5000 ms the save must hold 35.
  gm->GameStartOrResumeTime = plat::GetClock().UtcNow();
  gm->CalculatedElapsedGameSecondsInLastSave = 30;
  backend_->clock().Advance(5000);
  backend_->Pause();
  backend_->Step(1);
  ASSERT_TRUE(FileRecord());
  EXPECT_NEAR(FileRecord()->CalculatedElapsedGameSecondsInLastSave, 35.0, 0.1);
  // A minute in the background, then the system closes the game.
  backend_->clock().Advance(60000);
  // The quit must neither add the minute in the background nor count the first five seconds again.
  // Adding all the time since the old start to the stored 35 would give 35 + 65 = 100.
  backend_->QuitFromSystem();
  backend_->Step(1);
  ASSERT_TRUE(FileRecord());
  EXPECT_NEAR(FileRecord()->CalculatedElapsedGameSecondsInLastSave, 35.0, 0.1);

  // Resumed in the next run, the clock starts again from the stored seconds.
  gm = NextRun(*gm);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->PlainInfoWindowOpen());
  analytics_->Clear();
  gm->InfoOKButton->Press();
  const auto resumes = analytics_->Events("level_resume");
  ASSERT_EQ(resumes.size(), 1u);
  // The seconds are the fourth parameter of the event, so this index depends on the order in which
  // the event's parameters are sent.
  EXPECT_NEAR(std::get<double>(resumes[0].params.at(3).second), 35.0, 0.1);
  // The stored seconds already cover the time played before, so the start moves to the present;
  // keeping an older one would count that time twice. Exact equality needs the clock to stand
  // still between the press and this line.
  EXPECT_EQ(gm->GameStartOrResumeTime, plat::GetClock().UtcNow());
}

TEST_F(SavedGame, NoDeletesBonusResumesOnTheBonusScreenAndOnlyPlayModesWrite) {
  GameManager* gm = LoadToMenu();
  ASSERT_NE(gm, nullptr);
  StartGame(*gm);
  // A save clears away the temporary file of a save that was cut short, and nothing else.
  const std::string stale = DataDir() + "/gamesave.save.tmp-Ab12Cd";
  const std::string other = DataDir() + "/other.tmp-Ab12Cd";
  ASSERT_TRUE(plat::WriteFileAtomic(stale, "half"));
  ASSERT_TRUE(plat::WriteFileAtomic(other, "not ours"));
  PauseAndResume();
  ASSERT_TRUE(FileThere());
  EXPECT_FALSE(plat::FileExists(stale));
  EXPECT_TRUE(plat::FileExists(other));
  // Kept because the parts below remove the file several times and each needs it put back.
  const std::string written = FileText();

  // The menu, the shops and the other screens leave the file alone; the poem removes it.
  gm->SetMode(MODE_BETWEENGAMES, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  PauseAndResume();
  EXPECT_TRUE(FileText() == written) << "left alone";
  gm->Mode = MODE_POEM;
  PauseAndResume();
  EXPECT_FALSE(FileThere());

  // No: the file goes and the menu is tracked.
  ASSERT_TRUE(plat::WriteFileAtomic(Path(), written));
  gm->SetMode(MODE_BETWEENGAMES, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  gm->handleResumeSavedGame();
  ASSERT_TRUE(gm->PlainInfoWindowOpen());
  analytics_->Clear();
  gm->InfoNoButton->Press();
  EXPECT_FALSE(FileThere());
  EXPECT_FALSE(gm->_save);
  EXPECT_TRUE(Sent("dismiss_resume_saved_game"));
  EXPECT_EQ(gm->Mode, MODE_BETWEENGAMES);

  // A game saved on the bonus screen comes back there, with its timer from the start.
  Save bonus = *Save::FromJson(written).save;
  // Only the mode is changed, so the rest of the record is still that of a real game in play.
  bonus.Mode = MODE_BONUS;
  ASSERT_TRUE(plat::WriteFileAtomic(Path(), bonus.ToJson()));
  // A leftover value, so that the 0 checked below can come only from a reset and not from a timer
  // that never ran.
  gm->BonusTimer = 400;
  gm->handleResumeSavedGame();
  analytics_->Clear();
  gm->InfoOKButton->Press();
  EXPECT_EQ(gm->Mode, MODE_BONUS);
  EXPECT_EQ(gm->BonusTimer, 0);
  EXPECT_FALSE(Sent("level_resume"));
  EXPECT_FALSE(FileThere());

  // The end-of-game flow's entry removes the file and is quiet when there is none.
  ASSERT_TRUE(plat::WriteFileAtomic(Path(), written));
  GameManager::DeleteSavedGame();
  // The second call finds no file. The events were last cleared before the bonus game was resumed,
  // so the check below covers both calls.
  GameManager::DeleteSavedGame();
  EXPECT_FALSE(FileThere());
  EXPECT_FALSE(Sent("delete_save_failed"));
}

TEST_F(SavedGame, GameWrittenAsLinkParametersReadsBack) {
  GameManager* gm = LoadToMenu();
  ASSERT_NE(gm, nullptr);
  StartGame(*gm, 98765);
  for (const float angle : {1.2f, 2.2f, 0.9f}) Shoot(*gm, angle);
  Save live = gm->CreateSaveGameObject();
  // Seventeen significant digits, as many as a double may need to come back exactly; 0.1f has no
  // exact binary form either. A link that wrote fewer digits than needed would make these two
  // fields differ.
  live.CalculatedElapsedGameSecondsInLastSave = 12.345678901234567;
  live.DangerCreep = 0.1f;
  const auto params = QueryParams(live.SaveToDeepLink());
  EXPECT_EQ(params.size(), 54u);  // url_type and the 53 fields

  // Another game in between: the link rebuilds the whole game on the live board.
  gm->SetMode(MODE_BETWEENGAMES, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  StartGame(*gm, 5);
  gm->SetMode(MODE_BETWEENGAMES, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  const Save read = gm->CreateSaveGameObjectFromDynamicLink(params);
  // The record read from the link is not yet the loaded game, so its counts and total may still
  // differ. Once the game has been loaded they must agree again, which is why the comparison at
  // the end exempts AnimGlomp alone.
  EXPECT_EQ(Without(Differences(read, live), {"AnimGlomp", "ReviveOfferIsShowing", "GlompCount", "TotalGlomps"}),
            std::vector<std::string>{});

  // Not a readable save, but that does not matter: it is there to show that loading from a link
  // removes whatever file was waiting.
  ASSERT_TRUE(plat::WriteFileAtomic(Path(), "an older saved game"));
  gm->onLoadGameFromDeepLinkClicked(params);
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
  EXPECT_FALSE(FileThere());
  EXPECT_EQ(Without(Differences(gm->CreateSaveGameObject(), live), {"AnimGlomp"}), std::vector<std::string>{});
  Shoot(*gm, 1.6f);
}

TEST_F(SavedGame, LinkWithAFewKeysStartsAFreshGameAroundThem) {
  GameManager* gm = LoadToMenu();
  ASSERT_NE(gm, nullptr);
  // Kept for comparison, because the grid in the link must be refused as a whole and leave this
  // one in place.
  const GameBoard::Grid<int> liveMulligan = gm->MulliganMap;
  // Mixes usable values with ones that must not get through. The level and the score are taken as
  // given; "nan" gives way to the starting divisor, background 30 to one from 0 to 29, and the
  // nines and 999 to a fresh count of the board. The broken list for LastSeen has no check of its
  // own, but the game must still start and take a shot.
  gm->onLoadGameFromDeepLinkClicked({{"url_type", "loadgame"},
                                     {"game_CurrLevel", "50"},
                                     {"game_LastDifficulty", "7"},
                                     {"game_Score", "150"},
                                     {"game_GlompCount", "9,9,9,9,9,9,9,9"},
                                     {"game_TotalGlomps", "999"},
                                     {"game_DangerCreepDivisor", "nan"},
                                     {"game_MulliganMap", "{99,1},{2,3}"},
                                     {"game_BkgNumber", "30"},
                                     {"game_JustMulliganed", "false"},
                                     {"game_LastSeen", "1,x,3,4,5,6,7,8"}});
  EXPECT_EQ(gm->Mode, MODE_PLAYGAME);
  EXPECT_EQ(gm->LastDifficulty, DIFF_JOURNEY);
  EXPECT_EQ(PlayerData::difficulty(), DIFF_JOURNEY);
  EXPECT_EQ(LoadLevs::Instance().CurrLevel, 50);
  EXPECT_EQ(gm->Score, 150);
  EXPECT_TRUE(gm->ScoreTwinsAgree());
  EXPECT_FALSE(gm->JustMulliganed) << "lower case reads";
  EXPECT_EQ(Timing::Instance().DangerCreepDivisor, Timing::kStartDangerCreepDivisor);
  EXPECT_GE(gm->BkgNumber, 0);
  EXPECT_LT(gm->BkgNumber, 30);
  EXPECT_EQ(gm->GameSessionId.size(), 36u);
  EXPECT_EQ(gm->MulliganMap, liveMulligan) << "a grid holding an unknown kind is not taken";
  // The counts are those of the board, whatever the link said.
  std::vector<std::int32_t> counts;
  Save::Grid<GlompType> map;
  // Copies the live board column by column into the grid type that the recount takes, so that the
  // same function can work out the expected numbers from the board, the gun and the elevator.
  for (const auto& column : gm->MapValue) map.emplace_back(column.begin(), column.end());
  EXPECT_EQ(gm->TotalGlomps, GameManager::calculateGlompCountAndTotalGlomps(map, gm->CurrentGlomp.type,
                                                                            gm->VatorGlomp.type, counts));
  EXPECT_GT(gm->TotalGlomps, 0);
  EXPECT_EQ(std::vector<std::int32_t>(gm->GlompCount.begin(), gm->GlompCount.end()), counts);
  Shoot(*gm, 1.57f);
}

TEST(SavedGameCounts, RecountTakesColoursAndSkullsOfTheBoardGunAndElevatorOnly) {
  const Save::Grid<GlompType> map{{GLOMP_TOBB, GLOMP_SKULL, GLOMP_EMPTY},
                                  {GLOMP_STONE, GLOMP_TOBB, GLOMP_WILDCARD},
                                  {GLOMP_ROWBUILDER, GLOMP_PRONG, static_cast<GlompType>(-1)}};
  // Starts with the wrong length and with values in it, so the function must set the list to eight
  // zeros before counting. The second call does the same with the list filled by the first.
  std::vector<std::int32_t> counts{5, 5};
  // The board holds two GLOMP_TOBB, one GLOMP_PRONG and one GLOMP_SKULL, and that makes the total
  // of 4 in both calls. The counts also take in the gun and the elevator and add up to 5: first
  // the elevator's skull raises the last entry to 2, then the gun's GLOMP_VUG raises the second
  // entry to 1 while the last falls back to 1. Stones, wildcards, row builders, empty places and
  // the unknown kind -1 are not counted.
  EXPECT_EQ(GameManager::calculateGlompCountAndTotalGlomps(map, GLOMP_STONE, GLOMP_SKULL, counts), 4);
  EXPECT_EQ(counts, (std::vector<std::int32_t>{2, 0, 0, 0, 0, 0, 1, 2}));
  EXPECT_EQ(GameManager::calculateGlompCountAndTotalGlomps(map, GLOMP_VUG, GLOMP_EMPTY, counts), 4);
  EXPECT_EQ(counts, (std::vector<std::int32_t>{2, 1, 0, 0, 0, 0, 1, 1}));
}

// A kill at any moment of a save leaves the last complete file, old or new, never a mix.
TEST(SavedGameFile, KillWhileSavingLeavesTheOldOrTheNewFile) {
  // This test has no fixture, so the folder has to be set up before the path of the saved game is
  // asked for.
  TempDataDir dataDir;
  Save a;
  // The lists, grids and glomps are filled in because the check after each kill requires that the
  // text decodes to a record.
  a.PuzzleNumber = std::vector<std::int32_t>(50, 0);
  a.LastSeen = a.GlompCount = a.OldGlompCount = std::vector<std::int32_t>(8, 0);
  a.GlompSequence = std::vector<GlompType>(1000, GLOMP_VUG);
  a.MagicGlompPoint = std::vector<std::int32_t>(100, 0);
  a.MapValue = a.StartMapValue = Save::Grid<GlompType>(19, std::vector<GlompType>(19, GLOMP_EMPTY));
  a.MulliganMap = Save::Grid<std::int32_t>(19, std::vector<std::int32_t>(19, GLOMP_EMPTY));
  a.AnimGlomp = Save::Grid<SavedGlompSprite>(19, std::vector<SavedGlompSprite>(19, {GLOMP_VUG, GLOMP_JIGGLE}));
  a.CurrentGlomp = a.RobotGlomp = a.VatorGlomp = SavedGlompSprite(GLOMP_EMPTY, GLOMP_DONOTHING);
  a.GameSessionId = "s";
  Save b = a;
  b.Score = 999;
  // The two records differ in the score and in all 1000 steps of the sequence, so a file put
  // together from parts of both would equal neither text.
  b.GlompSequence->assign(1000, GLOMP_PRONG);
  const std::string texts[] = {a.ToJson(), b.ToJson()};
  const std::string path = GameManager::SavedGamePath();
  ASSERT_TRUE(plat::WriteFileAtomic(path, texts[0]));

  // The player's preferences beside it are never touched by a save.
  const std::string prefs = dataDir.path() + "/other-data.json";
  ASSERT_TRUE(plat::WriteFileAtomic(prefs, "{\"coins\":250}"));

  // The first function does the saving and is the one to be killed; the second looks at what was
  // left on disk.
  const int kills = kill_loop::Run(
      kill_loop::Options{},
      [&](const std::function<void()>& ready) {
        // Saves alternately for at most five seconds.
        const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Starts at 1 because the file already holds text 0, so the first save really changes it;
        // after that the two texts alternate.
        for (int i = 1; std::chrono::steady_clock::now() < stop; ++i) {
          plat::WriteFileAtomic(path, texts[i % 2]);
          ready();
        }
      },
      [&](int) {
        const std::string now = plat::ReadWholeFile(path).value_or("");
        // Compares whole texts, since a mixed file could still happen to decode. On failure the
        // size is printed instead of the text.
        EXPECT_TRUE(now == texts[0] || now == texts[1]) << now.size() << " bytes";
        const SaveDecoded decoded = Save::FromJson(now);
        EXPECT_TRUE(decoded.save);
        EXPECT_EQ(plat::ReadWholeFile(prefs).value_or(""), "{\"coins\":250}");
      });
  // A kill hits one moment of a save, so the result means little unless many of them took place.
  EXPECT_GE(kills, 20);
}

}  // namespace
