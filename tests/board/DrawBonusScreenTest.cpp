/*
 * Drives the bonus screen frame by frame and checks what is drawn, what is added to the score and
 * where the game goes next. Win puts a board into bonus mode, DoBonus advances BonusTimer and
 * BonusStep, and a step of the app then makes the result readable through LastFrame. BonusBoard
 * records sounds and outgoing calls in order, so a test can tell that something happened once and
 * in the right sequence. The score signs used during play are checked with the same fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DrawTest.h"
#include "board/LevelData.h"
#include "board/LoadLevs.h"
#include "foundation/PlayerData.h"
#include "platform/core/PreferenceStore.h"

namespace {

class BonusBoard : public TestBoard {
 public:
  std::vector<std::string> sounds;
  std::vector<std::string> calls;
  bool challengeCounting = false;
  int challengeAmount = 0;

 protected:
  void PlaySound(const std::string& name) override { sounds.push_back(name); }
  void CheckHighScore() override { calls.push_back("CheckHighScore"); }
  void ReportPostScore(int score, Difficulty) override { calls.push_back("PostScore " + std::to_string(score)); }
  void ReportTrackScreen(const std::string& screen) override { calls.push_back("TrackScreen " + screen); }
  // Returns true for any poem, and the entry in calls shows which one was asked for.
  bool CheckPoem(PoemType poem) override {
    calls.push_back("Poem " + std::to_string(poem));
    return true;
  }
  bool GlompChallengeCounting() const override { return challengeCounting; }
  GlompChallengeType CurrentGlompChallengeType() const override { return GlompChallengeType::WINS; }
  void AddGlompChallengeAmount(int amount) override { challengeAmount += amount; }
};

// Won games are counted in PlayerData, so each test gets its own in-memory preference store and
// leaves the previous one as it was.
class DrawBonusScreen : public DrawFixture {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    previousStore_ = plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
    // Has to follow the store change, so that values cached from the previous store are not
    // carried into the test.
    PlayerData::ForgetProcessState();
  }
  void TearDown() override {
    DrawFixture::TearDown();
    // Forgets the cached values while the memory store is still in place, and only then puts the
    // previous store back.
    PlayerData::ForgetProcessState();
    plat::SetPreferenceStore(previousStore_);
  }
  // A won board entering the bonus screen.
  static void Win(BonusBoard& board, Difficulty diff, int allowed, int used) {
    board.difficulty = diff;
    board.SetScoreWithTwins(500);
    board.GlompsAllowed = allowed;
    board.GlompsUsed = used;
    // Timer and step must go back to the start because a test may win several times on one board,
    // and both still hold the end of the previous bonus screen.
    board.BonusTimer = 0;
    board.BonusStep = 0;
    board.SetMode(MODE_BONUS, DONT_SET_OLD_MODE, MODE_PLAYGAME);
  }
  // Frames until the timer passes `timer` (or the screen ends).
  void RunUntil(BonusBoard& board, float timer) {
    // The limit of 2000 frames keeps a timer that stands still from hanging the test. The mode
    // check ends the loop when the screen moves on by itself.
    for (int i = 0; i < 2000 && board.BonusTimer <= timer && board.Mode == MODE_BONUS; ++i) board.DoBonus();
    app_->Step(1);
  }
  static bool Shown(const eng::DrawList& frame, const std::string& name) { return frame.Find(name) != nullptr; }

  std::shared_ptr<plat::PreferenceStore> previousStore_;
};

// With 100 allowed and 60 used, the score goes from 500 to 1500 with the completion bonus and to
// 5500 with 40 * 100 for the unused glomps. BonusStep counts the bonuses already added. Both
// orientations must follow the same timing.
TEST_F(DrawBonusScreen, StagesInOrder) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Open(w, h);
    BonusBoard board;
    board.resolution_x = static_cast<float>(w);
    board.resolution_y = static_cast<float>(h);
    board.SelectDifficulty(DIFF_EASY);
    Win(board, DIFF_EASY, 100, 60);
    const int wonBefore = PlayerData::GamesWon();

    // The boxes fly in first; no line and no sign yet.
    RunUntil(board, 50);
    const eng::DrawList* frame = &app_->LastFrame();
    EXPECT_TRUE(Shown(*frame, "bonusBlueMesh_0"));
    EXPECT_TRUE(Shown(*frame, "bonusMaroonMesh"));
    EXPECT_FALSE(Shown(*frame, "bonusSignBackgroundBlueMesh"));
    EXPECT_FALSE(Shown(*frame, "CompletionBonusLabel"));
    EXPECT_EQ(frame->Find("bonusBlueMesh_0")->sortingLayer, "bonus");

    struct Stage {
      float timer;
      std::vector<std::string> shown, hidden;
      int score, step;
    } stages[] = {
        {160, {"BonusSign", "bonusSignBackgroundBlueMesh", "CompletionBonusLabel"}, {"CompletionBonusText"}, 500, 0},
        {210, {"CompletionBonusText"}, {"GlompsUsedLabel"}, 1500, 1},
        {310, {"GlompsUsedLabel", "GlompsUsedBonusText"}, {"GlompUseBonusLabel"}, 1500, 1},
        {410, {"GlompUseBonusLabel", "GlompUseBonusText"}, {}, 5500, 2},
    };
    for (const Stage& s : stages) {
      SCOPED_TRACE(s.timer);
      RunUntil(board, s.timer);
      // Fetched again after each run, because the earlier pointer was taken for an earlier frame.
      frame = &app_->LastFrame();
      for (const auto& name : s.shown) EXPECT_TRUE(Shown(*frame, name)) << name;
      for (const auto& name : s.hidden) EXPECT_FALSE(Shown(*frame, name)) << name;
      EXPECT_EQ(board.Score, s.score);
      EXPECT_EQ(board.BonusStep, s.step);
      EXPECT_EQ(board.Mode, MODE_BONUS);
    }
    EXPECT_EQ(frame->Find("GlompsUsedBonusText")->text, "60");
    EXPECT_EQ(frame->Find("GlompUseBonusText")->text, "4000");
    EXPECT_EQ(board.sounds, (std::vector<std::string>{"SOUND_FANFARE", "SOUND_FANFARE2"}));
    EXPECT_EQ(PlayerData::GamesWon(), wonBefore + 1);

    RunUntil(board, 600);
    EXPECT_EQ(board.Mode, MODE_POPUP_BEFORE_MENU);
    // The order matters: the screen change is reported before the high score is checked.
    EXPECT_EQ(board.calls, (std::vector<std::string>{"TrackScreen popup_before_menu", "CheckHighScore"}));
    EXPECT_EQ(board.Score, 5500);
  }
}

// Skipping may shorten the waits but must not lose or repeat a bonus, a fanfare or the challenge
// credit.
TEST_F(DrawBonusScreen, TapsSkipButAddEachBonusOnce) {
  Open(1920, 1080);
  BonusBoard board;
  board.SelectDifficulty(DIFF_EASY);
  // 30 glomps over the allowance would make the use bonus negative, and the lower limit of 100
  // applies instead.
  Win(board, DIFF_EASY, 100, 130);
  board.challengeCounting = true;
  for (int i = 0; i < 50 && board.Mode == MODE_BONUS; ++i) {
    // Set again before each frame to act as a new tap every time. This gets through the screen
    // within 50 frames.
    board.MouseClick = true;
    board.DoBonus();
  }
  EXPECT_EQ(board.Mode, MODE_POPUP_BEFORE_MENU);
  EXPECT_EQ(board.Score, 500 + 1000 + 100);  // at least 100 for glomps used beyond the allowance
  EXPECT_EQ(board.sounds, (std::vector<std::string>{"SOUND_FANFARE", "SOUND_FANFARE2"}));
  EXPECT_EQ(board.challengeAmount, 1);
}

// In these two modes a finished level leads to another level, not to the popup, until the puzzles
// run out.
TEST_F(DrawBonusScreen, JourneyAndPuzzleGoOnToTheNextLevel) {
  Open(1920, 1080);
  BonusBoard board;
  board.SelectDifficulty(DIFF_EASY);
  LevelData::Instance().SetupPuzzleLevelOrder(PUZZ_NUMERIC, 0);
  const int wonBefore = PlayerData::GamesWon();

  LoadLevs::Instance().CurrLevel = 3;
  Win(board, DIFF_JOURNEY, 100, 60);
  RunUntil(board, 600);
  EXPECT_EQ(board.Mode, MODE_NEXTLEVEL);
  EXPECT_EQ(LoadLevs::Instance().CurrLevel, 4);
  // A journey stage is not counted as a won game, unlike the Easy win above.
  EXPECT_EQ(PlayerData::GamesWon(), wonBefore);
  // The only call is the score post: 500 + 1000 + 4000 = 5500. No high score check happens between
  // stages.
  EXPECT_EQ(board.calls, (std::vector<std::string>{"PostScore 5500"}));

  // Two empty levels are skipped; the third one starts.
  auto& levels = LoadLevs::Instance().TheMap.Map;
  // Fatal on failure, because levels[12] is accessed below.
  ASSERT_GT(levels.size(), 12u);
  for (auto& level : levels) level.MapValueOneDimention.fill(GLOMP_EMPTY);
  // A single glomp is enough for a level to count as not empty. Starting from 9, levels 10 and 11
  // are passed over.
  levels[12].MapValueOneDimention[0] = GLOMP_TOBB;
  LoadLevs::Instance().CurrLevel = 9;
  board.calls.clear();
  Win(board, DIFF_PUZZLE, 100, 60);
  RunUntil(board, 600);
  EXPECT_EQ(board.Mode, MODE_NEXTLEVEL);
  EXPECT_EQ(LoadLevs::Instance().CurrLevel, 12);

  // After the last puzzle, the poem.
  LoadLevs::Instance().CurrLevel = 49;
  board.calls.clear();
  Win(board, DIFF_PUZZLE, 100, 60);
  RunUntil(board, 600);
  EXPECT_EQ(board.Mode, MODE_POPUP_BEFORE_MENU);
  // Looks at the last call only, since others may come before the poem.
  EXPECT_EQ(board.calls.back(), "Poem 2");
}

// The score is padded to five digits, or seven on Armageddon. The width follows the stored
// difficulty: the layout is Easy in all three cases.
TEST_F(DrawBonusScreen, ScoreSignsShowDigitsAndIncrement) {
  struct Case {
    Difficulty diff;
    int w, h;
    const char* text;
  } cases[] = {{DIFF_EASY, 1920, 1080, "00420"}, {DIFF_ARMAGEDDON, 1920, 1080, "0000420"},
               {DIFF_EASY, 1080, 1920, "00420"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Open(c.w, c.h);
    BonusBoard board;
    board.difficulty = c.diff;
    board.SelectDifficulty(DIFF_EASY);
    board.SetScoreWithTwins(400);
    // Makes 420 in total and leaves 20 as the increment, which is drawn as a text of its own.
    board.AddScore(20);
    board.SetMode(MODE_PLAYGAME, DONT_SET_OLD_MODE, MODE_PLAYGAME);
    Frame();
    board.ShowScore();
    app_->Step(1);
    const eng::DrawList& frame = app_->LastFrame();
    const eng::DrawItem* score = frame.Find("ScoreText");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->text, c.text);
    const eng::DrawItem* sign = frame.Find("ScoreSign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->text, "Score: ");
    // The value sits right of its caption.
    EXPECT_GE(score->rect.x + 1, sign->rect.x + (c.w > c.h ? 0 : sign->rect.width));
    const eng::DrawItem* inc = frame.Find("IncScoreText");
    ASSERT_NE(inc, nullptr);
    EXPECT_EQ(inc->text, "20");
    const eng::DrawItem* used = frame.Find("GlompsUsedText");
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->text, "0");
    // The increment fades out over half a sine period and then stops showing.
    for (int i = 0; i < 200; ++i) board.ShowScore();
    // The 200 calls above run without a frame between them, so the fade depends on calls to
    // ShowScore and not on frames drawn.
    EXPECT_EQ(board.IncScore, 0);
    // A new frame is needed here, as LastFrame would otherwise still hold the one with the
    // increment.
    app_->Step(1);
    EXPECT_EQ(app_->LastFrame().Find("IncScoreText"), nullptr);
  }
}

}  // namespace
