// The mulligan: a snapshot of the board at every launch, and the undo of that one shot.
#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/KaboomSprite.h"
#include "foundation/PlayerData.h"

bool GameBoard::StoneExplosionRunning() const { return KaboomSprite::Instance().active; }

void GameBoard::SetupMulligan() {
  for (int c = 0; c < kGridSize; ++c) {
    for (int r = 0; r < kGridSize; ++r) MulliganMap[c][r] = MapValue[c][r];
  }
  OldCurrentGlomp = CurrentGlomp.type;
  OldNextGlomp = VatorGlomp.type;
  OldCounter = DrawingRoutines::Instance().CounterInterval;
  OldMullScore = Score;
  OldCryptScore = CryptScore;
  OldWallDrops = WallDrops;
  OldTotalGlomps = TotalGlomps;
  OldGlompCount = GlompCount;
  JustMulliganed = false;
}

void GameBoard::RunMulliganOrShowProperMsg() {
  // An undo during a stone's explosion would score its blast on the restored board.
  if (CurrentGlomp.state != GLOMP_WAITING || WeDied || TotalGlomps <= 0 || StoneExplosionRunning()) return;
  auto refuse = [this](const std::string& reason) {
    ShowMessage("You can't take a mulligan now.", reason);
    SetMode(MODE_MESSAGE, SET_OLD_MODE_TO_NEW_MODE, MODE_PLAYGAME);
    ClearLastChar();
  };
  if (TourneyRunning()) {
    refuse("Mulligans aren't allowed during tournaments.");
    return;
  }
  if (JustMulliganed) {
    refuse(GlompsUsed <= 0 ? "You haven't taken a shot yet!" : "You can't undo more than one shot.");
    return;
  }
  if (CheesyScore || !PlayerData::AskAboutCheese()) {
    RunMulligan();
    return;
  }
  SetMode(MODE_QUESTION, SET_OLD_MODE_TO_NEW_MODE, MODE_PLAYGAME);
  ClearLastChar();
  SetQuestion(QUESTION_MULLIGAN);
}

void GameBoard::RunMulligan() {
  // The cheese question may have been confirmed after the snapshot was used or the game
  // ended; nothing is spent then.
  if (JustMulliganed || WeDied || StoneExplosionRunning()) return;
  TakeMulliganGoodie();
  ReportEvent("RunMulligan", "");
  JustMulliganed = true;
  CheesyScore = true;
  mulliganLogic();
  StopLoop("SOUND_STONESOUND");
  if (VatorGlomp.type == GLOMP_STONE || CurrentGlomp.type == GLOMP_STONE) PlayLoop("SOUND_STONESOUND");
}

void GameBoard::mulliganLogic() {
  GlompsUsed -= 1;
  SequenceStep -= 1;
  if (SequenceStep < 0) SequenceStep = kSequenceLength - 1;

  for (int c = 0; c < kGridSize; ++c) {
    for (int r = 0; r < kGridSize; ++r) MapValue[c][r] = static_cast<GlompType>(MulliganMap[c][r]);
  }
  CurrentGlomp.type = OldCurrentGlomp;
  VatorGlomp.type = OldNextGlomp;

  DrawingRoutines::Instance().CounterInterval = OldCounter;
  // The second twin is formed again from the restored score, so a tampered snapshot still
  // trips the score guard at the next award.
  Score = OldMullScore;
  CryptScore = OldCryptScore;
  OldScore = MaskScoreForOldScore(OldMullScore);
  WallDrops = OldWallDrops;
  TotalGlomps = OldTotalGlomps;
  GlompCount = OldGlompCount;

  IncScore = 0;
}
