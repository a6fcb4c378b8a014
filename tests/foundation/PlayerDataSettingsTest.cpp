/*
 * Checks what PlayerData keeps in the preference store and how it repairs values found there.
 * Tests either write through PlayerData and look at the raw store, or seed the store, call Restart
 * and read back through PlayerData. That order matters, because ranges are checked at start-up: a
 * value set later is stored under its setter's own rules and may be corrected only at the next
 * start. Hooks and the remote configuration stand beside the store as further inputs.
 */
#include <cmath>
#include <limits>
#include <set>

#include "foundation/PlayerData.h"
#include "platform/services/RemoteConfigScripted.h"
#include "tests/foundation/PlayerDataTest.h"

namespace {

using P = PlayerData;

// Each row ties a stored key to its getter and setter, then gives the default and a different
// value for the round trip. Getter and setter share one name, so it appears twice and the overload
// is chosen by type. Renaming a key here would make players lose the saved setting. The key need
// not match the method: LandscapeAnimationShown is stored with a small first letter.
TEST_F(PlayerDataTest, SettingKeysDefaultsAndRoundTrip) {
  CheckKeyTable({
      Key<Difficulty>("difficulty", P::difficulty, P::difficulty, DIFF_CHILD, DIFF_HARD, W),
      Key<bool>("CustomBig", P::CustomBig, P::CustomBig, true, false, W),
      Key<std::int32_t>("CustomColumns", P::CustomColumns, P::CustomColumns, 10, 12, D),
      Key<std::int32_t>("CustomRows", P::CustomRows, P::CustomRows, 5, 8, D),
      Key<std::int32_t>("CustomSkulls", P::CustomSkulls, P::CustomSkulls, 7, 20, D),
      Key<std::int32_t>("CustomDangerBar", P::CustomDangerBar, P::CustomDangerBar, 10, 14, D),
      Key<std::int32_t>("MagicFrequency", P::MagicFrequency, P::MagicFrequency, 1, 3, D),
      Key<float>("GameSpeed", P::GameSpeed, P::GameSpeed, 1.0f, 2.5f, D),
      Key<std::int32_t>("MinimumFramePeriod", P::MinimumFramePeriod, P::MinimumFramePeriod, 20, 33, D),
      Key<std::int32_t>("StartingLevel", P::StartingLevel, P::StartingLevel, 0, 49, D),
      Key<PuzzleOrder>("PuzzleOrder", P::PuzzleOrder, P::PuzzleOrder, PUZZ_NUMERIC, PUZZ_RANDOM, D),
      Key<bool>("UseGameNumber", P::UseGameNumber, P::UseGameNumber, false, true, W),
      Key<std::int32_t>("GameNumber", P::GameNumber, P::GameNumber, 0, 123456, D),
      Key<bool>("RunGOTD", P::RunGOTD, P::RunGOTD, false, true, W),
      Key<std::int32_t>("GOTDCode", P::GOTDCode, P::GOTDCode, 0, 77, D),
      Key<bool>("EvilJourney", P::EvilJourney, P::EvilJourney, false, true, W),
      Key<std::int32_t>("CurrentPlayer", P::CurrentPlayer, P::CurrentPlayer, 0, 8, D),
      Key<bool>("PlayerStatsWarn", P::PlayerStatsWarn, P::PlayerStatsWarn, false, true, W),
      Key<bool>("SoundOn", P::SoundOn, P::SoundOn, true, false, W),
      Key<std::int32_t>("SoundVolume", P::SoundVolume, P::SoundVolume, 70, 100, D),
      Key<bool>("SoundReverb", P::SoundReverb, P::SoundReverb, true, false, W),
      Key<bool>("NoDong", P::NoDong, P::NoDong, false, true, W),
      Key<bool>("AlwaysPlayPlease", P::AlwaysPlayPlease, P::AlwaysPlayPlease, false, true, W),
      Key<bool>("MusicOn", P::MusicOn, P::MusicOn, true, false, W),
      Key<std::int32_t>("MusicVolume", P::MusicVolume, P::MusicVolume, 50, 0, D),
      Key<bool>("UseAimer", P::UseAimer, P::UseAimer, false, true, W),
      Key<bool>("NoChildAimer", P::NoChildAimer, P::NoChildAimer, false, true, W),
      Key<bool>("UseGyroToAim", P::UseGyroToAim, P::UseGyroToAim, false, true, W),
      Key<float>("AimSensitivity", P::AimSensitivity, P::AimSensitivity, 1.0f, 0.4f, D),
      Key<float>("MaxMouseTapTime", P::MaxMouseTapTime, P::MaxMouseTapTime, 0.25f, 0.5f, D),
      Key<bool>("FirezoneEnabled", P::FirezoneEnabled, P::FirezoneEnabled, false, true, W),
      Key<bool>("ShowPauseSign", P::ShowPauseSign, P::ShowPauseSign, true, false, W),
      Key<bool>("DangerFlash", P::DangerFlash, P::DangerFlash, false, true, W),
      Key<bool>("ShowGlompGear", P::ShowGlompGear, P::ShowGlompGear, true, false, W),
      Key<std::int32_t>("UseSmallGlompGraphics", P::UseSmallGlompGraphics, P::UseSmallGlompGraphics, 0, 2, D),
      Key<bool>("UseFastDraw", P::UseFastDraw, P::UseFastDraw, true, false, W),
      Key<bool>("UseFullScreen", P::UseFullScreen, P::UseFullScreen, false, true, W),
      Key<bool>("RotationLocked", P::RotationLocked, P::RotationLocked, false, true, W),
      TextKey("LockedDeviceOrientation", P::LockedDeviceOrientation, P::LockedDeviceOrientation, "", "LandscapeLeft", D),
      Key<bool>("landscapeAnimationShown", P::LandscapeAnimationShown, P::LandscapeAnimationShown, false, true, D),
      Key<std::int32_t>("WindowX", P::WindowX, P::WindowX, 2400, 3000, D),
      Key<std::int32_t>("WindowY", P::WindowY, P::WindowY, 1800, 375, D),
      Key<std::int32_t>("WhichGraphicsSet", P::WhichGraphicsSet, P::WhichGraphicsSet, 0, 15, D),
      TextKey("PuzzleLevelFilename", P::PuzzleLevelFilename, P::PuzzleLevelFilename, "", "levels/mine.txt", D),
      Key<bool>("UsePreloadedPuzzSet", P::UsePreloadedPuzzSet, P::UsePreloadedPuzzSet, false, true, W),
      Key<bool>("UserPuzzleFile", P::UserPuzzleFile, P::UserPuzzleFile, false, true, W),
      Key<std::int32_t>("WhichPreloadedPuzzSet", P::WhichPreloadedPuzzSet, P::WhichPreloadedPuzzSet, 0, 2, D),
      Key<bool>("UseGraphicsSet", P::UseGraphicsSet, P::UseGraphicsSet, false, true, W),
      TextKey("GraphicsSetFilename", P::GraphicsSetFilename, P::GraphicsSetFilename, "", "set.png", D),
      Key<std::int32_t>("GOTDDate", P::GOTDDate, P::GOTDDate, 0, 20260101, D),
      Key<std::int32_t>("NewsItem", P::NewsItem, P::NewsItem, 0, 4, D),
      Key<std::int32_t>("NewsPrefs", P::NewsPrefs, P::NewsPrefs, 0, 1, D),
      Key<std::int32_t>("FullScreenWidth", P::FullScreenWidth, P::FullScreenWidth, 800, 1024, D),
      Key<std::int32_t>("FullScreenHeight", P::FullScreenHeight, P::FullScreenHeight, 600, 768, D),
      Key<std::int32_t>("FullScreenBits", P::FullScreenBits, P::FullScreenBits, 32, 16, D),
      Key<std::int32_t>("WindowLocX", P::WindowLocX, P::WindowLocX, 10, 40, D),
      Key<std::int32_t>("WindowLocY", P::WindowLocY, P::WindowLocY, 10, 50, D),
      Key<std::int32_t>("TexFilter", P::TexFilter, P::TexFilter, 0, 1, D),
  });
}

// A first start may write only the keys that the start-up check handles: four single ones and two
// per player for eight players, 20 in all.
TEST_F(PlayerDataTest, FirstStartWritesOnlyTheCheckedKeys) {
  // Reading this setting is enough to get past start-up. Its own key is not among those expected,
  // so its default is returned without being stored.
  PlayerData::GameNumber();
  std::set<std::string> keys;
  for (auto& [key, value] : store_->Values()) keys.insert(key);
  std::set<std::string> expected{"difficulty", "CustomBig", "LastScoreName", "PuzzleLevelFilename"};
  for (int p = 0; p < 8; ++p) {
    expected.insert("PlayerGamesPlayedDiff_" + std::to_string(p));
    expected.insert("PlayerGamesWonDiff_" + std::to_string(p));
  }
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(Text("LastScoreName"), "Anonymous");
  // Lists are stored as text joined with "|", here ten counters that all start at zero.
  EXPECT_EQ(Text("PlayerGamesWonDiff_7"), "0|0|0|0|0|0|0|0|0|0");
}

// Each case seeds raw stored values, restarts, and reads what the start-up check left.
struct ClampCase {
  const char* name;
  // Writes directly to the store, past the setters, as an older or damaged save might look.
  std::function<void(plat::PreferenceStore&)> seed;
  std::function<void()> check;
};

// Amounts are moved to the nearest bound, while choices outside their range fall back to the
// default. Skulls of 51 become 50, but starting level 50 becomes 0 and puzzle order 3 becomes
// PUZZ_NUMERIC. Some limits depend on another setting: columns stop at 13 on a big board and at 17
// on a small one, so 15 is cut to 13 or kept. A speed that is not a number goes to 1, and the gold
// balance is left alone even when negative.
TEST_F(PlayerDataTest, StartUpCheckClampsStoredValues) {
  // Where two counters are linked, the games are repaired before the wins are capped by them. With
  // -4 games and 2 wins, games become 0 and wins follow to 0; with 4 games and 9 wins, wins become
  // 4.
  const ClampCase cases[] = {
      {"difficulty 5", [](auto& s) { s.SetInt("difficulty", 5); }, [] { EXPECT_EQ(P::difficulty(), DIFF_CHILD); }},
      {"difficulty 9", [](auto& s) { s.SetInt("difficulty", 9); }, [] { EXPECT_EQ(P::difficulty(), DIFF_CHILD); }},
      {"difficulty -1", [](auto& s) { s.SetInt("difficulty", -1); }, [] { EXPECT_EQ(P::difficulty(), DIFF_CHILD); }},
      {"difficulty 8 kept", [](auto& s) { s.SetInt("difficulty", 8); }, [] { EXPECT_EQ(P::difficulty(), DIFF_ARMAGEDDON); }},
      {"big board columns", [](auto& s) { s.SetInt("CustomBig", 1); s.SetInt("CustomColumns", 15); },
       [] { EXPECT_EQ(P::CustomColumns(), 13); }},
      {"small board keeps 15", [](auto& s) { s.SetInt("CustomBig", 0); s.SetInt("CustomColumns", 15); },
       [] { EXPECT_EQ(P::CustomColumns(), 15); }},
      {"small board 20", [](auto& s) { s.SetInt("CustomBig", 0); s.SetInt("CustomColumns", 20); },
       [] { EXPECT_EQ(P::CustomColumns(), 17); }},
      {"columns 0", [](auto& s) { s.SetInt("CustomColumns", 0); }, [] { EXPECT_EQ(P::CustomColumns(), 1); }},
      {"columns -3", [](auto& s) { s.SetInt("CustomColumns", -3); }, [] { EXPECT_EQ(P::CustomColumns(), 1); }},
      {"skulls", [](auto& s) { s.SetInt("CustomSkulls", 51); }, [] { EXPECT_EQ(P::CustomSkulls(), 50); }},
      {"skulls negative", [](auto& s) { s.SetInt("CustomSkulls", -1); }, [] { EXPECT_EQ(P::CustomSkulls(), 0); }},
      {"magic", [](auto& s) { s.SetInt("MagicFrequency", 9); }, [] { EXPECT_EQ(P::MagicFrequency(), 4); }},
      {"speed low", [](auto& s) { s.SetFloat("GameSpeed", 0.005f); }, [] { EXPECT_EQ(P::GameSpeed(), 0.01f); }},
      {"speed high", [](auto& s) { s.SetFloat("GameSpeed", 250.0f); }, [] { EXPECT_EQ(P::GameSpeed(), 100.0f); }},
      {"speed not a number", [](auto& s) { s.SetFloat("GameSpeed", std::nanf("")); },
       [] { EXPECT_EQ(P::GameSpeed(), 1.0f); }},
      {"volume", [](auto& s) { s.SetInt("SoundVolume", 101); s.SetInt("MusicVolume", -4); },
       [] { EXPECT_EQ(P::SoundVolume(), 100); EXPECT_EQ(P::MusicVolume(), 0); }},
      {"frame period", [](auto& s) { s.SetInt("MinimumFramePeriod", 500); }, [] { EXPECT_EQ(P::MinimumFramePeriod(), 100); }},
      {"window", [](auto& s) { s.SetInt("WindowX", 100); s.SetInt("WindowY", 9000); },
       [] { EXPECT_EQ(P::WindowX(), 500); EXPECT_EQ(P::WindowY(), 2250); }},
      {"starting level 50", [](auto& s) { s.SetInt("StartingLevel", 50); }, [] { EXPECT_EQ(P::StartingLevel(), 0); }},
      {"puzzle order", [](auto& s) { s.SetInt("PuzzleOrder", 3); }, [] { EXPECT_EQ(P::PuzzleOrder(), PUZZ_NUMERIC); }},
      {"puzzle order kept", [](auto& s) { s.SetInt("PuzzleOrder", 1); }, [] { EXPECT_EQ(P::PuzzleOrder(), PUZZ_SEMIRANDOM); }},
      {"player 9", [](auto& s) { s.SetInt("CurrentPlayer", 9); }, [] { EXPECT_EQ(P::CurrentPlayer(), 0); }},
      {"graphics", [](auto& s) { s.SetInt("WhichGraphicsSet", 16); s.SetInt("UseSmallGlompGraphics", 3); },
       [] { EXPECT_EQ(P::WhichGraphicsSet(), 0); EXPECT_EQ(P::UseSmallGlompGraphics(), 0); }},
      {"token balance", [](auto& s) { s.SetInt("GamesLeftB4Block", -5); }, [] { EXPECT_EQ(P::GamesLeftToPlayBeforeBlock(), 0); }},
      {"gold is not clamped", [](auto& s) { s.SetInt("CoinBalance", -5); }, [] { EXPECT_EQ(P::CoinBalance(), -5); }},
      {"active days", [](auto& s) { s.SetInt("ActiveDaysInARow", -2); s.SetInt("TotalActiveDaysSinceInstall", -3); s.SetInt("TotalGames", -1); },
       [] { EXPECT_EQ(P::ActiveDaysInARow(), 0); EXPECT_EQ(P::TotalActiveDaysSinceInstall(), 0); EXPECT_EQ(P::TotalGames(), 0); }},
      {"more wins than games", [](auto& s) { s.SetInt("GamesPlayed", 4); s.SetInt("GamesWon", 9); },
       [] { EXPECT_EQ(P::GamesWon(), 4); }},
      {"negative games", [](auto& s) { s.SetInt("GamesPlayed", -4); s.SetInt("GamesWon", 2); },
       [] { EXPECT_EQ(P::GamesPlayed(), 0); EXPECT_EQ(P::GamesWon(), 0); }},
      {"per difficulty", [](auto& s) { s.SetString("GamesPlayedDiff", "1|2|3|-1|0|0|0|0|0|5"); s.SetString("GamesWonDiff", "1|5|-2|0|0|0|0|0|0|9"); },
       [] {
         // The fourth entry, -1, is raised to 0 and the others stay.
         EXPECT_EQ(P::GamesPlayedDiffGet(), (std::vector<std::int32_t>{1, 2, 3, 0, 0, 0, 0, 0, 0, 5}));
         // Each entry is capped by the games in the same position: 5 wins against 2 games become
         // 2, and 9 against 5 become 5. The negative -2 becomes 0.
         EXPECT_EQ(P::GamesWonDiffGet(), (std::vector<std::int32_t>{1, 2, 0, 0, 0, 0, 0, 0, 0, 5}));
       }},
      {"per player", [](auto& s) {
         // The same rule holds for each player: 7 wins against 3 games come back as 3.
         s.SetString("PlayerGamesPlayed", "3|0|0|0|0|0|0|0|0|0");
         s.SetString("PlayerGamesWon", "7|0|0|0|0|0|0|0|0|0");
         s.SetString("TournLosses", "0|-1|0|0|0|0|0|0");
         s.SetString("PlayerGamesPlayedDiff_2", "0|0|2|0|0|0|0|0|0|0");
         // For player 2, the -1 becomes 0 and the 6 wins in the third position are capped to the 2
         // games played there.
         s.SetString("PlayerGamesWonDiff_2", "0|-1|6|0|0|0|0|0|0|0");
       },
       [] {
         EXPECT_EQ(P::PlayerGamesWonGet(0), 3);
         EXPECT_EQ(P::TournLossesGet(1), 0);
         EXPECT_EQ(P::PlayerGamesWonDiffGet(2, 1), 0);
         EXPECT_EQ(P::PlayerGamesWonDiffGet(2, 2), 2);
       }},
      {"personal bests", [](auto& s) { s.SetString("PersonalHighScores", "5|-1|7|-9|0|0|0|0|0"); },
       [] { EXPECT_EQ(P::PersonalHighScores(), (std::vector<std::int32_t>{5, 0, 7, 0, 0, 0, 0, 0, 0})); }},
      {"last name 40 characters", [](auto& s) { s.SetString("LastScoreName", std::string(40, 'n')); },
       [] { EXPECT_EQ(P::LastScoreName(), std::string(29, 'n')); }},
      {"puzzle file name", [](auto& s) { s.SetString("PuzzleLevelFilename", std::string(400, 'f')); },
       [] { EXPECT_EQ(P::PuzzleLevelFilename(), std::string(299, 'f')); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Leftovers would mix with the next case; a small board still stored, for example, would
    // change the column limit.
    store_->DeleteAll();
    c.seed(*store_);
    // The check runs at start-up, so the restart has to come after the seeding and before the
    // reading.
    Restart();
    c.check();
  }
}

// DIFF_CUSTOM is valid while the game runs but is not kept across a start, where it falls back to
// DIFF_CHILD.
TEST_F(PlayerDataTest, DifficultySetAfterStartUpStaysUntilNextStart) {
  int lockUpdates = 0;
  PlayerData::Hooks::UpdateIsDifficultyLocked = [&] { ++lockUpdates; };
  PlayerData::difficulty(DIFF_CUSTOM);
  EXPECT_EQ(PlayerData::difficulty(), DIFF_CUSTOM);
  // The setter calls the hook once, so that the locked state can follow the new difficulty.
  EXPECT_EQ(lockUpdates, 1);
  // The hook holds a reference to a local counter and is removed once the counting is done.
  PlayerData::Hooks::UpdateIsDifficultyLocked = nullptr;
  Restart();
  EXPECT_EQ(PlayerData::difficulty(), DIFF_CHILD);
  // Enumerations are read back without a range check once the start-up check has run.
  PlayerData::difficulty(static_cast<Difficulty>(42));
  // Code that uses the difficulty as an index cannot rely on the getter for a valid range.
  EXPECT_EQ(static_cast<int>(PlayerData::difficulty()), 42);
}

// These setters replace unusable input with the default instead of moving it to a bound.
TEST_F(PlayerDataTest, SetterRules) {
  struct Case { float in; float stored; };
  // Zero, negative values and not-a-number all become 1. The last needs handling of its own, since
  // NaN compares false with everything and would slip past a plain "less than or equal to zero"
  // test.
  for (auto c : {Case{0.0f, 1.0f}, Case{-2.0f, 1.0f}, Case{std::nanf(""), 1.0f}, Case{0.3f, 0.3f}}) {
    PlayerData::AimSensitivity(c.in);
    EXPECT_EQ(store_->GetFloat("AimSensitivity"), c.stored) << c.in;
  }
  // Zero is a valid tap time and is kept; only negative values and not-a-number become 0.25.
  for (auto c : {Case{-1.0f, 0.25f}, Case{0.0f, 0.0f}, Case{std::nanf(""), 0.25f}, Case{0.7f, 0.7f}}) {
    PlayerData::MaxMouseTapTime(c.in);
    EXPECT_EQ(store_->GetFloat("MaxMouseTapTime"), c.stored) << c.in;
  }
  // Unlike GameNumber, this getter stores its default when it is read.
  EXPECT_FALSE(PlayerData::AskAboutCheese());
  EXPECT_TRUE(Has("AskAboutCheese"));
  EXPECT_EQ(Int("AskAboutCheese"), 0);
  PlayerData::AskAboutCheese(true);
  EXPECT_EQ(Int("AskAboutCheese"), 1);
  // The getter still answers false with 1 in the store, so the stored value has to be read from
  // the store itself.
  EXPECT_FALSE(PlayerData::AskAboutCheese());
}

// The key ends in the number of the difficulty, except in Journey, where the stage takes its place
// and is capped at 4: stage 6 uses suffix 4 and stage 2 uses suffix 2. Journey therefore shares
// its positions with the normal difficulties of the same number.
TEST_F(PlayerDataTest, FireZoneIsKeptPerDifficultyAndJourneyStage) {
  struct Case { Difficulty difficulty; int stage; const char* key; };
  const Case cases[] = {
      {DIFF_EVIL, 0, "FirezoneXPortrait_4"},
      {DIFF_EASY, 0, "FirezoneXPortrait_1"},
      {DIFF_JOURNEY, 6, "FirezoneXPortrait_4"},
      {DIFF_JOURNEY, 4, "FirezoneXPortrait_4"},
      {DIFF_JOURNEY, 2, "FirezoneXPortrait_2"},
  };
  for (const auto& c : cases) {
    // The stage is copied into the hook, so the hook does not depend on the loop variable.
    PlayerData::Hooks::JourneyStage = [s = c.stage] { return s; };
    PlayerData::difficulty(c.difficulty);
    // Several cases share the key with suffix 4 and write the same 0.75, so a value left by an
    // earlier case would hide a setter that wrote elsewhere.
    store_->DeleteKey(c.key);
    PlayerData::FirezoneXPortrait(0.75f);
    EXPECT_EQ(store_->GetFloat(c.key), 0.75f) << c.key;
    EXPECT_EQ(PlayerData::FirezoneXPortrait(), 0.75f) << c.key;
  }
  // DIFF_MEDIUM has number 2. Three different values show that the axes and orientations do not
  // share a key.
  PlayerData::difficulty(DIFF_MEDIUM);
  PlayerData::FirezoneYPortrait(1.0f);
  PlayerData::FirezoneXLandscape(2.0f);
  PlayerData::FirezoneYLandscape(3.0f);
  EXPECT_EQ(store_->GetFloat("FirezoneYPortrait_2"), 1.0f);
  EXPECT_EQ(store_->GetFloat("FirezoneXLandscape_2"), 2.0f);
  EXPECT_EQ(store_->GetFloat("FirezoneYLandscape_2"), 3.0f);
  EXPECT_EQ(PlayerData::FirezoneXPortrait(), 0.75f);  // set above through Journey's stage 2
}

// The stored mode and the mode in effect are separate: the setter stores even while zoom is
// switched off, and the getter answers NONE until the remote setting allows zoom.
TEST_F(PlayerDataTest, LandscapeZoomReadsNoneWhileZoomIsOff) {
  auto remote = std::make_shared<plat::ScriptedRemoteConfig>();
  auto previousRemote = plat::SetRemoteConfig(remote);
  std::vector<LANDSCAPE_ZOOM_MODE> reported;
  PlayerData::Hooks::LandscapeZoomModeChanged = [&](LANDSCAPE_ZOOM_MODE m) { reported.push_back(m); };

  EXPECT_EQ(PlayerData::LandscapeZoomMode(), NONE);
  // While zoom is off, a read leaves the store untouched.
  EXPECT_FALSE(Has("landscapeZoomMode"));
  PlayerData::LandscapeZoomMode(ZOOM2);
  EXPECT_EQ(Int("landscapeZoomMode"), 2);
  EXPECT_EQ(PlayerData::LandscapeZoomMode(), NONE);

  remote->SetRemoteValue("EnableZoom", true);
  EXPECT_EQ(PlayerData::LandscapeZoomMode(), ZOOM2);
  PlayerData::LandscapeZoomMode(ZOOM1);
  // The hook receives the mode in effect, not the one passed in: setting ZOOM2 with zoom off
  // reported NONE, and setting ZOOM1 with zoom on reported ZOOM1.
  EXPECT_EQ(reported, (std::vector<LANDSCAPE_ZOOM_MODE>{NONE, ZOOM1}));

  store_->DeleteKey("landscapeZoomMode");
  EXPECT_EQ(PlayerData::LandscapeZoomMode(), NONE);
  // With zoom on, reading a missing key stores the default.
  EXPECT_TRUE(Has("landscapeZoomMode"));
  // The remote configuration is shared by the process, so the earlier one is put back.
  plat::SetRemoteConfig(previousRemote);
}

TEST_F(PlayerDataTest, BackgroundSwitchesLiveInMemoryOnly) {
  // This is a reference to the live list, so the write to element 3 below changes the setting
  // directly.
  auto& bkg = PlayerData::UseBkg();
  ASSERT_EQ(bkg.size(), 30u);
  // Backgrounds 7 and 25 start switched off, the other 28 on.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(bkg[i], i != 7 && i != 25) << i;
  bkg[3] = false;
  // A list passed to the setter has no effect: element 3 stays false although all 30 values given
  // are true.
  PlayerData::UseBkg(std::vector<bool>(30, true));
  EXPECT_FALSE(PlayerData::UseBkg()[3]);
  Restart();
  // The restart brings the default back, so the change was never stored. The list is asked for
  // again because the earlier reference may not outlast a restart.
  EXPECT_TRUE(PlayerData::UseBkg()[3]);
}

// The eight names share one stored text, so changing one name writes the whole list.
TEST_F(PlayerDataTest, PlayerNames) {
  EXPECT_EQ(PlayerData::PlayerNamesGet(0), "Tobb");
  EXPECT_EQ(PlayerData::PlayerNamesGet(7), "Dullbones");
  // Default names are returned without being stored.
  EXPECT_FALSE(Has("PlayerNames"));
  // "|" separates the names in the stored text, so it is removed from the name; kept, it would
  // split "Ann|e" in two and shift every later player by one.
  PlayerData::PlayerNamesSet(2, "Ann|e");
  EXPECT_EQ(Text("PlayerNames"), "Tobb|Vug|Anne|Tumo|Glint|Wendrel|Prong|Dullbones");
  Restart();
  EXPECT_EQ(PlayerData::PlayerNamesGet(2), "Anne");

  // A damaged short list keeps its names and takes the defaults for the rest.
  store_->SetString("PlayerNames", "Al|Bo");
  // No restart is needed here, since the getter takes the list from the store. Index 5 lies beyond
  // the two stored names and gets its default.
  EXPECT_EQ(PlayerData::PlayerNamesGet(5), "Wendrel");
  PlayerData::PlayerNamesSet(4, "Cy");
  // Writing index 4 fills the gap with the defaults for 2 and 3, so the stored list is whole again
  // with eight names.
  EXPECT_EQ(Text("PlayerNames"), "Al|Bo|Orlanthe|Tumo|Cy|Wendrel|Prong|Dullbones");
  EXPECT_EQ(PlayerData::PlayerNamesGet(8), "");
  EXPECT_EQ(PlayerData::PlayerNamesGet(-1), "");
  // A write outside 0 to 7 is dropped, just as such reads give an empty name, so the list never
  // grows.
  PlayerData::PlayerNamesSet(8, "Nope");
  EXPECT_EQ(PlayerData::PlayerNames().size(), 8u);
}

}  // namespace
