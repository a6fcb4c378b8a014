// One frame of the mode machine: the routine of the current mode, the score signs and the
// game clock's close of the frame.
#include "board/Timing.h"
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"

namespace {

void Probe(Timing& clock) {
  clock.IncStepTime(clock.tstep);
  clock.tstep += 1;
}

}  // namespace

bool GameManager::ModeShowsScoreSigns(GameMode mode) {
  switch (mode) {
    case MODE_SCOREENTRY:
    case MODE_OPTIONS:
    case MODE_QUESTION:
    case MODE_HELP:
    case MODE_MESSAGE:
    case MODE_POEM:
    case MODE_ABOUT:
    case MODE_SHOWSTATS:
    case MODE_PUZZLEPICKER:
    case MODE_SETUPTOURNEY:
    case MODE_TOURNEYFINAL:
    case MODE_TOURNEYRESULTS:
    case MODE_TOURNEYROUNDSTART:
    case MODE_SAVEGAME:
    case MODE_LOADGAME:
    case MODE_BOSSKEY:
    case MODE_ACCTMGR:
    case MODE_SUBMITSCORE:
    case MODE_FULLSCREENPREFS:
      return false;
    default:
      return true;
  }
}

void GameManager::display() {
  Timing& clock = Timing::Instance();
  clock.tstep = 0;
  Probe(clock);
  HandleFanfare();
  Probe(clock);
  RunModeRoutine();
  Probe(clock);
  if (ModeShowsScoreSigns(Mode)) ScoreSignsFrame();
  Probe(clock);
  Probe(clock);
  clock.StepSetCount += 1;
  clock.TimerCycle();
}

void GameManager::RunModeRoutine() {
  switch (Mode) {
    case MODE_PLAYGAME:
      PlayFrame();
      FirstTimeWait = false;
      break;
    case MODE_BETWEENGAMES:
      if (TourneyRunning()) {
        if (hooks.EndRound) hooks.EndRound();
      } else {
        RunBetweenGamesMenu();
      }
      break;
    case MODE_PAUSE:
      Paused();
      break;
    case MODE_SCOREENTRY:
    case MODE_GAMENUMBERENTRY:
    case MODE_PLAYERNAMEENTRY:
    case MODE_COMMENTENTRY:
      TextEntry();
      break;
    case MODE_OPTIONS:
      RunPrefsPage();
      break;
    case MODE_QUESTION:
      DoQuestion();
      break;
    case MODE_QUITTING:
      Quitting();
      break;
    case MODE_MESSAGE:
      DoMessage();
      break;
    case MODE_STARTUP:
      StartUpStep();
      break;
    case MODE_POEM:
      RunPoem();
      break;
    case MODE_NEWGAME:
    case MODE_STARTREPLAY:
      NewGameStep();
      break;
    case MODE_BONUS:
      PlayFrame();
      BonusFrame();
      break;
    case MODE_NEXTLEVEL:
      nextLevel();
      break;
    case MODE_CHART:
      ChartBackdropFrame();
      GlompChart();
      break;
    case MODE_TOURNEYFINAL:
      if (hooks.ShowTourneyFinal) hooks.ShowTourneyFinal();
      break;
    case MODE_TOURNEYRESULTS:
      if (hooks.ShowTourneyResults) hooks.ShowTourneyResults();
      break;
    case MODE_TOURNEYROUNDSTART:
      if (hooks.TourneyGameStart) hooks.TourneyGameStart();
      break;
    case MODE_DISPLAY_HIGHSCORES_AFTER_GAME:
      RunHighScoreScreenBetweenGames();
      break;
    case MODE_POPUP_BEFORE_MENU:
      RunBetweenGamesMenu();
      // The menu may already have left the mode (a link or a new game); the queue then waits.
      if (Mode == MODE_POPUP_BEFORE_MENU) popupsBeforeMenu();
      break;
    case MODE_PAUSE_GAME_PLAY:
      PauseGamePlay();
      break;
    case MODE_ADJUST_AIM_SENSITIVITY:
      AimAdjustFrame();
      break;
    default:
      // Title, do-nothing, bad score and the members no code enters run no routine.
      break;
  }
}

void GameManager::StartUpStep() {
  PlayerData::RunGOTD(false);
  if (PlayerData::PlayerStatsWarn() && PlayerData::CurrentPlayer() >= 1) FlagPlayerProfileWarning();
  SetRotationLock();
  SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  AnalyticsComponent::TrackScreen("popup_before_menu");
  // The remote switch of the same name has no key in the remote settings; the stored one decides.
  if (PlayerData::AlwaysPlayPlease()) AudioClipExtension::Play2D(AudioManager::Instance()->SOUND_PLEASE);
}

void GameManager::NewGameStep() {
  SetupNewGame();
  Timing::Instance().SetupStepTime();
  if (Mode == MODE_BETWEENGAMES || Mode == MODE_POPUP_BEFORE_MENU) return;
  if (showRotationAnimation()) return;
  nextLevel();
}
