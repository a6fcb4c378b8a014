/*
 * Settles a finished game and keeps the ten-row local score table of each difficulty. An ending
 * enters at CheckHighScore, which takes either the local path, where the score is put into the
 * stored table and a name is asked for, or the leaderboard path, where it is reported through
 * hooks; both delete the saved game and finish in CommonEnding. The local path leaves the new
 * row's rank and table in PlayerData, and the name entry's confirm or cancel picks them up later.
 * The menu draws the same tables every frame through a cache tied to the preference store's
 * revision. A separate set of static fields mirrors the current difficulty's challenge and is
 * refreshed from PlayerData.
 */
#include "flow/Prefs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "flow/GameManager.h"
#include "flow/LoadGameManagerScene.h"
#include "flow/PrefsPage.h"
#include "flow/QuarlesSettings_SO.h"
#include "flow/ScreenRefs.h"
#include "flow/TutorialManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Format.h"
#include "platform/core/PreferenceStore.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"

namespace {

constexpr int kRanks = PlayerData::kScoreTableRanks;

// Guards every index into LastRanks and the stored tables, since the difficulty is cast to a plain
// int.
bool ValidTable(int d) { return d >= 0 && d < kDifficultyCount; }

int CurrentTable() { return static_cast<int>(PlayerData::difficulty()); }

// The first `n` characters of a UTF-8 text, never splitting a character.
std::string CutToCharacters(const std::string& text, int n) {
  // Continuation bytes have the form 10xxxxxx, so only a byte that starts a character is counted.
  // The cut falls at the start of character n + 1: with n = 2, "aéb" is four bytes and is cut at
  // index 3, which keeps both bytes of the é.
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) {
      if (count == n) return text.substr(0, i);
      ++count;
    }
  }
  return text;
}

// Score, name and cheese mark form one row and have to move together. Row a is held in locals
// because it is overwritten before row b receives it.
void SwapRows(int d, int a, int b) {
  const std::int32_t score = PlayerData::HighScoreGet(d, a);
  const std::string name = PlayerData::ScoreNameGet(d, a);
  const bool cheese = PlayerData::ScoreCheeseGet(d, a);
  PlayerData::HighScoreSet(d, a, PlayerData::HighScoreGet(d, b));
  PlayerData::ScoreNameSet(d, a, PlayerData::ScoreNameGet(d, b));
  PlayerData::ScoreCheeseSet(d, a, PlayerData::ScoreCheeseGet(d, b));
  PlayerData::HighScoreSet(d, b, score);
  PlayerData::ScoreNameSet(d, b, name);
  PlayerData::ScoreCheeseSet(d, b, cheese);
}

// The menu shows the table every frame; its rows are read and formatted again only when
// the store, the table or the highlighted rank changed.
struct ShownTable {
  // One formatted row with its colour, ready to be copied to the labels.
  struct Row {
    std::string name, score;
    float red, green, blue;
  };
  std::uint64_t revision = 0;
  // No valid table is -1, so the first ShowScores never matches the cache and always reads.
  int table = -1;
  int highlighted = 0;
  bool second = false;
  std::vector<Row> rows;
};

ShownTable& Shown() {
  static ShownTable shown;
  return shown;
}

// Rebuilds the cached rows and then records what they were built from, which ShowScores compares
// on the next frame.
void ReadShownTable(ShownTable& shown, int d, int highlighted, int count) {
  const bool second = PlayerData::QuarlesGui();
  shown.rows.clear();
  for (int r = 0; r < count; ++r) {
    const std::string stored = PlayerData::ScoreNameGet(d, r);
    ShownTable::Row row;
    // Ranks below ten get an extra space on both sides of the number: row 0 reads " 1  name" and
    // row 9 reads "10 name".
    row.name = second ? plat::Format(r + 1 < 10 ? " {0}  {1}" : "{0} {1}", r + 1, stored) : stored;
    row.score = plat::Format("{0:D}", PlayerData::HighScoreGet(d, r));
    if (r == highlighted) {
      row.red = second ? 0.f : 1.f, row.green = 1.f, row.blue = second ? 1.f : 0.3f;
    } else if (second) {
      row.red = 1.f, row.green = 1.f, row.blue = 88.f / 255.f;
    } else {
      // Fades from green to blue down the table: row 0 has green 1 and blue 0.37, row 9 has green
      // 0.37 and blue 1. More than ten rows would push blue above 1.
      row.red = 0.3f, row.green = 1.f - 0.07f * r, row.blue = 0.37f + 0.07f * r;
    }
    shown.rows.push_back(std::move(row));
  }
  shown.table = d;
  shown.highlighted = highlighted;
  shown.second = second;
  // Taken after the reads: reading a row the store lacks writes its default first.
  shown.revision = plat::GetPreferenceStore().Revision();
}

// The rank is kept twice: the stored one tells the name entry which row to name, the one in memory
// tells the menu which row to highlight. Both are cleared, or one would still point at an earlier
// game's row.
void ClearPendingRank(int d) {
  PlayerData::LastRank(Prefs::kNoRank);
  if (ValidTable(d)) Prefs::LastRanks[d] = Prefs::kNoRank;
}

}  // namespace

// Connects the static functions to the slots that other classes call, so those classes need not
// know Prefs. Calling it again assigns the same slots anew.
void Prefs::InstallHooks() {
  GameManager::shellHooks.CheckHighScore = [] { CheckHighScore(); };
  GameManager::shellHooks.ShowScores = [] { ShowScores(); };
  GameManager::shellHooks.UpdateGlompChallengeValues = [] { UpdateGlompChallengeValues(); };
  // The challenge cache follows the stored difficulty and every write of progress.
  PlayerData::Hooks::UpdateIsDifficultyLocked = [] { UpdateIsDifficultyLocked(); };
  // These hooks touch only the flags in memory; the next UpdateGlompChallengeValues replaces them
  // with the stored values.
  PlayerData::Hooks::ChallengeRewardCheckRequested = [] { GlompChallengeCheckIfNeedToGiveReward = true; };
  GameManager::shellHooks.ChallengeRewardCheckPending = [] { return GlompChallengeCheckIfNeedToGiveReward; };
  GameManager::shellHooks.ClearChallengeRewardCheck = [] { GlompChallengeCheckIfNeedToGiveReward = false; };
  GameManager::shellHooks.MarkChallengeCompleted = [] { GlompChallengeCompleted = true; };
  LoadGameManagerScene::hooks.PrefsPage = [] { PrefsPage::setAsNull(); };
  GameManager::InstallLeaderboardListHooks();
}

// Returns the fields to their starting values but leaves the hooks installed, so InstallHooks is
// not needed again.
void Prefs::Reset() {
  LastRanks.fill(kNoRank);
  leaderboardHighscores = {};
  tourneyLeaderboardHighscores = {};
  GlompChallengeCompleted = glompChallengeIsActive = GlompChallengeCheckIfNeedToGiveReward = false;
  GlompChallengeCurrentEndDatePlusOneDay = 0;
  glompChallengeType = GlompChallengeType::NONE;
  GlompChallengeAmountCollected = GlompChallengeAmountToCollect = 0;
  IsDifficultyLocked = IsNextDifficultyLocked = false;
}

// ---- the end of a game ----

void Prefs::CheckHighScore() {
  // The two paths and CommonEnding dereference the instance without a test, so this check has to
  // come first.
  if (GameManager::Instance() == nullptr) return;
  if (PlayerData::OnlyLocalHighScore()) {
    CheckHighScoreLocal();
  } else {
    CheckHighScoreWithLeaderboard();
  }
}

// Climbs from the last row while the score is strictly greater than the row above. With 100, 90,
// 80, 70 and lower scores down to 10, a new 80 passes 70 but not the equal 80 and gets rank 3.
int Prefs::RankForScore(const std::array<std::int32_t, 10>& table, std::int32_t score) {
  if (score <= table[kRanks - 1]) return -1;
  int rank = kRanks - 1;
  while (rank > 0 && score > table[rank - 1]) --rank;
  return rank;
}

// Puts the score into the last row and lets it climb by swaps, then opens the name entry on the
// row where it stopped. A score that does not beat the tenth, or a tutorial game, skips the entry
// but still ends the game.
void Prefs::CheckHighScoreLocal() {
  GameManager& gm = *GameManager::Instance();
  const int d = CurrentTable();
  // Done before the test, so a score that does not enter leaves no old row highlighted or waiting
  // for a name.
  ClearPendingRank(d);
  if (ValidTable(d) && gm.Score > PlayerData::HighScoreGet(d, kRanks - 1) && !gm.InTutorialFlow()) {
    // The copy that cancelling the name entry puts back.
    PlayerData::SaveTmpSavedLocalHighScoreData();
    // The tenth row is overwritten and its old content survives only in the copy saved just above,
    // so that copy must be taken before these writes.
    int rank = kRanks - 1;
    PlayerData::HighScoreSet(d, rank, gm.Score);
    PlayerData::ScoreNameSet(d, rank, PlayerData::LastScoreName());
    PlayerData::ScoreCheeseSet(d, rank, gm.CheesyScore);
    // The strict comparison stops below an equal score, so the older of two equal results stays on
    // top. This gives the same place as RankForScore.
    while (rank > 0 && PlayerData::HighScoreGet(d, rank) > PlayerData::HighScoreGet(d, rank - 1)) {
      SwapRows(d, rank, rank - 1);
      --rank;
    }
    gm.TextEntryTitle = "EXCELLENT SCORE!";
    gm.TextEntryMessage = "Enter your name, exalted one:";
    // Written directly: the entry is part of the ending, not a reported change of screen.
    gm.OldMode = gm.Mode;
    // OldMode has to be taken before this line, or the screen to return to would be lost.
    gm.Mode = MODE_SCOREENTRY;
    // The field starts with the last used name. It is set without notifying, and TextEntryTyped is
    // cleared, so the prefilled name does not count as typing.
    if (eng::InputField* field = gm.TextEntryInputField.get()) field->SetTextWithoutNotify(PlayerData::ScoreNameGet(d, rank));
    gm.TextEntryTyped = false;
    gm.LastChar = 0;
    // ConfirmNameEntry finds its row through this rank and the table index stored below; both must
    // be written before the entry can end.
    PlayerData::LastRank(rank);
    LastRanks[d] = rank;
    PlayerData::LastHighScoreDifficultyIndex(d);
  }
  if (GameManager::hooks.DeleteSavedGame) GameManager::hooks.DeleteSavedGame();
  CommonEnding();
}

// Reports the score and shows the after-game screen. A running tournament takes the score in place
// of the normal report, even in the tutorial flow; otherwise a tutorial game reports nothing. No
// tutorial game gets the after-game screen.
void Prefs::CheckHighScoreWithLeaderboard() {
  GameManager& gm = *GameManager::Instance();
  const Difficulty d = PlayerData::difficulty();
  if (GameManager::hooks.DeleteSavedGame) GameManager::hooks.DeleteSavedGame();
  const bool tutorial = gm.InTutorialFlow();
  std::string line;
  if (GameManager::hooks.TourneyRunning && GameManager::hooks.TourneyRunning()) {
    // An empty hook counts as "not a best", so the plain score line is shown.
    const bool best = hooks.ReportTourneyScore && hooks.ReportTourneyScore(gm.Score, d);
    line = plat::Format(best ? "New Personal Highscore: {0}" : "Score: {0}", gm.Score);
  } else if (!tutorial) {
    const bool best = hooks.ReportScore && hooks.ReportScore(gm.Score, d, [](bool ok) { onScoreReportedToLeaderboard(ok); });
    line = plat::Format(best ? "New Personal Highscore: {0}" : "Score: {0}", gm.Score);
  }
  if (!tutorial) {
    gm.SetMode(MODE_DISPLAY_HIGHSCORES_AFTER_GAME, SET_OLD_MODE_TO_CURRENT_MODE, MODE_POPUP_BEFORE_MENU);
    AnalyticsComponent::TrackScreen("highscores_after_game");
    screen::Text(gm.AfterGameScoreText, line);
    if (hooks.DrawAfterGameLeaderBoard) hooks.DrawAfterGameLeaderBoard();
  }
  CommonEnding();
}

// May run on a later frame than the report, so the local-only setting is read again here. A failed
// report loads no list.
void Prefs::onScoreReportedToLeaderboard(bool succeeded) {
  if (PlayerData::OnlyLocalHighScore() || !succeeded) return;
  if (GameManager::shellHooks.CreateAndLoadLeaderBoard) GameManager::shellHooks.CreateAndLoadLeaderBoard(PlayerData::difficulty());
}

// The shared last step of both paths. It runs after they have chosen their screen, so a completed
// tutorial can replace that choice.
void Prefs::CommonEnding() {
  GameManager& gm = *GameManager::Instance();
  const bool won = gm.IsGameWon();
  // Play time is the seconds in the last save plus those since the game was started or resumed:
  // 120 saved and 30 since give 150. Without a start time, or with a clock that was set back, only
  // the saved part counts.
  double seconds = gm.CalculatedElapsedGameSecondsInLastSave;
  const std::int64_t now = gm.NowTicks();
  if (gm.GameStartOrResumeTime > 0 && now > gm.GameStartOrResumeTime)
    seconds += static_cast<double>(now - gm.GameStartOrResumeTime) / static_cast<double>(plat::kTicksPerSecond);
  AnalyticsComponent::LevelEnd(won, gm.GameNumber, gm.GameSessionId, seconds);
  // A won Child game of the first-game tutorial completes it.
  if (TutorialManager::Instance().CompleteTutorialIfWon(won))
    gm.SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, gm.OldMode);
}

// An empty entry becomes ANONYMOUS. The name is also remembered as the default for the next high
// score. The ranks are left alone, so the menu goes on highlighting the row.
void Prefs::ConfirmNameEntry(const std::string& typed) {
  const std::string name = typed.empty() ? std::string(ANONYMOUS) : CutToCharacters(typed, kMaxNameLength);
  PlayerData::LastScoreName(name);
  const int d = PlayerData::LastHighScoreDifficultyIndex();
  const int rank = PlayerData::LastRank();
  // A stored rank or table outside the tables (an old or edited preference file) names no row.
  if (rank >= 0 && rank < kRanks && ValidTable(d)) PlayerData::ScoreNameSet(d, rank, name);
  // Runs even when no row was named, because the remembered name has changed as well.
  if (GameManager::shellHooks.WriteLocalScores) GameManager::shellHooks.WriteLocalScores();
}

// Undoes the insertion by loading the copy that CheckHighScoreLocal saved, which also brings back
// the row that was pushed out. The highlight goes too, since that rank now belongs to another
// score.
void Prefs::CancelNameEntry() {
  if (PlayerData::OnlyLocalHighScore()) {
    PlayerData::LoadTmpSavedLocalHighScoreData();
    const int d = CurrentTable();
    if (ValidTable(d)) LastRanks[d] = kNoRank;
  }
  PlayerData::LastRank(kNoRank);
}

// ---- the menu ----

void Prefs::ShowScores() {
  // Called every frame. Labels are set each time from the cached rows, while the store is read
  // only when the cache no longer fits.
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  const int d = CurrentTable();
  if (!ValidTable(d)) return;
  const int highlighted = LastRanks[d];
  // Fewer labels than ten shorten the table. LocalHighScoreValues is indexed with this same count
  // and needs at least as many labels as the names.
  const int count = std::min<int>(kRanks, static_cast<int>(gm->LocalHighScoreNames.size()));
  ShownTable& shown = Shown();
  if (shown.revision != plat::GetPreferenceStore().Revision() || shown.table != d || shown.highlighted != highlighted ||
      static_cast<int>(shown.rows.size()) != count)
    ReadShownTable(shown, d, highlighted, count);
  for (int r = 0; r < count; ++r) {
    const ShownTable::Row& row = shown.rows[r];
    for (auto* label : {&gm->LocalHighScoreNames[r], &gm->LocalHighScoreValues[r]}) {
      screen::Colour(*label, row.red, row.green, row.blue);
      screen::Show(*label, true);
    }
    screen::Text(gm->LocalHighScoreNames[r], row.name);
    screen::Text(gm->LocalHighScoreValues[r], row.score);
    // The second layout's rows carry shadows (the alternate skin adds them): the highlighted
    // row's in the skin's colour for the last entry, the others' in its row colour.
    if (const QuarlesSettings_SO* skin = gm->QuarlesSettings.get(); skin != nullptr && shown.second) {
      const eng::Color shade = r == highlighted ? skin->LastHighScoresShadowColor : skin->HighScoresShadowColor;
      for (auto* label : {&gm->LocalHighScoreNames[r], &gm->LocalHighScoreValues[r]})
        if (eng::Text* text = label->get())
          for (eng::Shadow* shadow : text->gameObject()->GetComponents<eng::Shadow>())
            if (!shadow->isOutline()) shadow->effectColor = shade;
    }
  }
}

int Prefs::NumOfTokensToGiveWhenUnlockingDifficulty(Difficulty d) {
  if (d == DIFF_PUZZLE) return GlompSpace::RemoteConfigSettings::instance().NumberOfGamesToGiveWhenPassPuzzle();
  return 0;
}

// Unlocks Puzzle once. A repeated call only shows the message and returns before any tokens are
// granted.
void Prefs::ShowPuzzleUnlockedMessageIfUnlocked() {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  if (gm->LeftMenuOpen()) gm->CloseLeftMenu();
  if (PlayerData::PuzzleModeSocialUnlocked()) {
    gm->ShowInfoWindowTextMesh(plat::Format("<b>{0}</b>", "Puzzle is already unlocked"), {}, "OK");
    return;
  }
  AnalyticsComponent::UnlockedDifficulty(DIFF_PUZZLE);
  // Stored before the tokens are handed out, so a second call cannot grant them again.
  PlayerData::PuzzleModeSocialUnlocked(true);
  const int tokens = NumOfTokensToGiveWhenUnlockingDifficulty(DIFF_PUZZLE);
  gm->ShowDifficultyUnlockedCongrats(DIFF_PUZZLE, tokens);
  if (tokens > 0 && hooks.GrantTokens) hooks.GrantTokens(tokens);
}

// ---- the challenge cache ----

void Prefs::UpdateGlompChallengeValues() {
  const Difficulty d = PlayerData::difficulty();
  GlompChallengeCompleted = PlayerData::GlompChallengeCompletedGet(d);
  glompChallengeIsActive = PlayerData::GlompChallengeIsActiveGet(d);
  // One day is added so that the end date itself still counts. With an end date of midnight on the
  // 10th the limit is midnight on the 11th.
  GlompChallengeCurrentEndDatePlusOneDay = PlayerData::GlompChallengeCurrentEndDateGet(d) + plat::kTicksPerDay;
  glompChallengeType = PlayerData::GlompChallengeTypeGet(d);
  GlompChallengeAmountCollected = PlayerData::GlompChallengeAmountCollectedGet(d);
  GlompChallengeAmountToCollect = PlayerData::GlompChallengeAmountToCollectGet(d);
  GlompChallengeCheckIfNeedToGiveReward = PlayerData::GlompChallengeCheckIfNeedToGiveRewardGet(d);
}

// Compares whole UTC dates: with a limit of the 11th, any hour of the 10th is still active and the
// first moment of the 11th is not.
bool Prefs::GlompChallengeIsActiveAndNotExpired() {
  return glompChallengeIsActive && plat::DateOnly(plat::GetClock().UtcNow()) < GlompChallengeCurrentEndDatePlusOneDay;
}

// Changes the cached flag only; the next refresh reads the stored one over it.
void Prefs::SetGlompChallengeIsActive(bool active) { glompChallengeIsActive = active; }

// Both locks are simply cleared. The refresh is what the PlayerData hook relies on: without it the
// cache would keep the previous difficulty's challenge.
void Prefs::UpdateIsDifficultyLocked() {
  IsDifficultyLocked = false;
  IsNextDifficultyLocked = false;
  UpdateGlompChallengeValues();
}
