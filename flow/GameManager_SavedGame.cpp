// The saved game: written when the application is paused or quits during a game, offered
// once per run before the menu, applied on Yes and deleted on No, when it is applied and
// when its game ends.
#include <filesystem>
#include <system_error>

#include "board/DrawingRoutines.h"
#include "board/GameBoardUIElementCanvas.h"
#include "board/KaboomSprite.h"
#include "board/LevelData.h"
#include "board/LoadLevs.h"
#include "board/Robot.h"
#include "board/SaveLists.h"
#include "board/Timing.h"
#include "flow/GameManager.h"
#include "flow/TutorialManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace {
// The game writes well under 200 KB; anything far larger is not a saved game.
constexpr std::uintmax_t kMaxSavedGameBytes = 1 << 20;

// Temporary files of the saved game left by a run that died while writing.
void RemoveStaleTemporaryFiles() {
  const std::string prefix = std::string(GameManager::SAVED_GAME_FILE) + ".tmp-";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(plat::PersistentDataPath(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0 && it->is_regular_file(ec)) plat::DeleteFile(it->path().string());
  }
}
}  // namespace

std::string GameManager::SavedGamePath() { return plat::PersistentDataPath() + "/" + SAVED_GAME_FILE; }

void GameManager::InstallSavedGameHooks() {
  hooks.WriteSavedGame = [] {
    if (GameManager* gm = Instance()) gm->WriteSavedGameFile();
  };
  hooks.DeleteSavedGame = [] { DeleteSavedGame(); };
  shellHooks.handleResumeSavedGame = [] {
    if (GameManager* gm = Instance()) gm->handleResumeSavedGame();
  };
}

Save GameManager::CreateSaveGameObject() {
  DrawingRoutines& geometry = DrawingRoutines::Instance();
  if (CurrentGlomp.state == GLOMP_FLYING) {
    // The shot is taken back as the mulligan does it, without spending one. The mulligan
    // takes back the elevator's draw too; in flight the elevator may not have drawn yet.
    const bool elevatorDrew = VatorGlomp.type != GLOMP_EMPTY;
    const int sequenceStep = SequenceStep;
    mulliganLogic();
    if (!elevatorDrew) SequenceStep = sequenceStep;
    // The snapshot now equals the board: a mulligan after this would take the shot back a
    // second time (one glomp used fewer than fired, a goodie spent for nothing).
    JustMulliganed = true;
    CurrentGlomp.state = GLOMP_WAITING;
    CurrentGlomp.x = geometry.CenterX;
    CurrentGlomp.y = geometry.CenterY;
    CurrentGlomp.dx = 0;
    CurrentGlomp.dy = 0;
    RobotGlomp.state = GLOMP_DONOTHING;
    RobotGlomp.type = GLOMP_EMPTY;
    VatorGlomp.state = GLOMP_VATOR;
    VatorGlomp.x = RobotRightStop() + 1.4;
    VatorGlomp.y = 0;
    VatorGlomp.dy = 0;
    // The loader stands at its stop with empty claws, as before the shot.
    Robot& loader = Robot::Instance();
    loader.action = Robot::ROBOT_WAIT;
    loader.x = static_cast<float>(loader.RobotRightStop);
    loader.armrotate = 0;
    // A stone taken back keeps its orbiters with it in the gun.
    KaboomSprite& kaboom = KaboomSprite::Instance();
    kaboom.Orb[KaboomSprite::ORB_GUN] = kaboom.Orb[KaboomSprite::ORB_FLYING];
  }

  const Timing& clock = Timing::Instance();
  Save s;
  s.CryptScore = CryptScore;
  s.OldCryptScore = OldCryptScore;
  s.OldScore = OldScore;
  s.Score = Score;
  s.OldMullScore = OldMullScore;
  s.ReviveOfferIsShowing = Save::hooks.ReviveOfferIsShowing && Save::hooks.ReviveOfferIsShowing();
  s.WeDied = WeDied || s.ReviveOfferIsShowing;
  s.CurrLevel = LoadLevs::Instance().CurrLevel;
  s.PuzzleNumber = ListOf(LevelData::Instance().PuzzleNumber);
  s.CheesyScore = CheesyScore;
  s.DangerCreepTime = clock.DangerCreepTime;
  s.DangerCreep = clock.DangerCreep;
  s.DangerCreepDivisor = clock.DangerCreepDivisor;
  s.ScoreAtLastLevelEnd = ScoreAtLastLevelEnd;
  s.ShowingBonus = ShowingBonus;
  s.JustMulliganed = JustMulliganed;
  s.GameNumber = GameNumber;
  s.GameSessionId = GameSessionId;
  s.CalculatedElapsedGameSecondsInLastSave = CalculatedElapsedGameSecondsInLastSave;
  s.GlompsUsed = GlompsUsed;
  s.OldCurrentGlomp = OldCurrentGlomp;
  s.CurrentGlomp = SavedGlompSprite(CurrentGlomp);
  s.RobotGlomp = SavedGlompSprite(RobotGlomp);
  s.VatorGlomp = SavedGlompSprite(VatorGlomp);
  s.OldNextGlomp = OldNextGlomp;
  s.Mode = Mode == MODE_ADJUST_AIM_SENSITIVITY ? MODE_PLAYGAME : Mode;
  s.WallDrops = WallDrops;
  s.OldWallDrops = OldWallDrops;
  s.WallY = geometry.WallY;
  s.CounterInterval = geometry.CounterInterval;
  s.OldCounter = OldCounter;
  s.FirstTimeWait = FirstTimeWait;
  s.LastSeen = ListOf(LastSeen);
  s.DangerIncrements = geometry.DangerIncrements;
  s.kBallColumns = geometry.kBallColumns;
  s.kBallSize = geometry.kBallSize;
  s.GlompsAllowed = GlompsAllowed;
  s.LastDifficulty = LastDifficulty;
  s.BkgNumber = BkgNumber;
  s.MapValue = GridOf<GlompType>(MapValue);
  s.StartMapValue = GridOf<GlompType>(StartMapValue);
  s.MulliganMap = GridOf<std::int32_t>(MulliganMap);
  Save::Grid<SavedGlompSprite> sprites;
  for (const auto& column : AnimGlomp) {
    std::vector<SavedGlompSprite> cells;
    for (const GlompSprite& sprite : column) cells.emplace_back(sprite);
    sprites.push_back(std::move(cells));
  }
  s.AnimGlomp = std::move(sprites);
  s.GlompCount = ListOf(GlompCount);
  s.OldGlompCount = ListOf(OldGlompCount);
  s.TotalGlomps = TotalGlomps;
  s.OldTotalGlomps = OldTotalGlomps;
  s.GlompSequence = ListOf(GlompSequence);
  s.MagicGlompPoint = ListOf(MagicGlompPoint);
  s.SequenceStep = SequenceStep;
  s.MagicStep = MagicStep;
  s.MagicWrap = MagicWrap;
  s.NumberOfRevivesInARow = Save::hooks.NumberOfRevivesInARow ? Save::hooks.NumberOfRevivesInARow() : 0;
  return s;
}

void GameManager::WriteSavedGameFile() {
  std::string text;
  try {
    text = CreateSaveGameObject().ToJson();
  } catch (const std::exception& e) {
    plat::LogError(std::string("saved game: cannot encode: ") + e.what());
    AnalyticsComponent::LevelSaveFailed("serialize_err");
    return;
  }
  // Temp file, fsync and rename: a crash leaves the last good save or this one, and at
  // worst a temporary file of its own, which the next save clears away.
  RemoveStaleTemporaryFiles();
  const plat::FileResult written = plat::WriteFileAtomic(SavedGamePath(), text);
  if (!written) {
    plat::LogError("saved game: " + written.error);
    AnalyticsComponent::LevelSaveFailed("file_err");
  }
}

void GameManager::DeleteSavedGame() {
  const std::string path = SavedGamePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  const plat::FileResult removed = plat::DeleteFile(path);
  if (!removed) {
    plat::LogError("saved game: " + removed.error);
    AnalyticsComponent::DeleteSaveFailed("");
  }
}

void GameManager::loadGameIntoMemory() {
  _save.reset();
  const std::string path = SavedGamePath();
  if (!plat::FileExists(path)) return;
  // The file stays on disk whatever it holds; only a later save, a game's end or the
  // player's No removes it.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    AnalyticsComponent::LevelResumeFailed("file_err");
    return;
  }
  if (size > kMaxSavedGameBytes) {
    AnalyticsComponent::LevelResumeFailed("not_valid");
    return;
  }
  std::string error;
  const std::optional<std::string> text = plat::ReadWholeFile(path, &error);
  if (!text) {
    plat::LogError("saved game: " + error);
    AnalyticsComponent::LevelResumeFailed("file_err");
    return;
  }
  SaveDecoded decoded = Save::FromJson(*text);
  if (decoded.error == SaveDecoded::Error::Serialize) {
    AnalyticsComponent::LevelResumeFailed("serialize_err");
    return;
  }
  if (!decoded.save || !decoded.save->IsValid()) {
    AnalyticsComponent::LevelResumeFailed("not_valid");
    return;
  }
  _save = std::move(decoded.save);
}

void GameManager::handleResumeSavedGame() {
  if (!plat::FileExists(SavedGamePath())) return;
  loadGameIntoMemory();
  if (!_save) return;
  AnalyticsComponent::TrackScreen("resume_saved_game");
  AnalyticsComponent::ResumeSavedGameImpression();
  ShowInfoWindowWithYesNoButtons(
      RESUME_QUESTION, [this] { onResumeSavedGameClicked(); }, [this] { onDismissResumeSavedGame(); }, "No", "Yes");
}

void GameManager::onResumeSavedGameClicked() {
  AnalyticsComponent::ResumeSavedGameClick();
  LoadGame();
}

void GameManager::onDismissResumeSavedGame() {
  AnalyticsComponent::DismissResumeSavedGame();
  DeleteSavedGame();
  _save.reset();
  AnalyticsComponent::TrackScreenMainMenu(PlayerData::difficulty());
}

void GameManager::LoadGame() {
  if (!_save) return;
  const Save record = std::move(*_save);
  _save.reset();
  record.LoadGame();
  if (record.Mode == MODE_BONUS) {
    SetMode(MODE_BONUS, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
    AnalyticsComponent::TrackScreen("bonus");
  } else {
    ResetTutorial();
    TutorialManager::Instance().ResizeCanvas();
    adjustFirezonePosition();
    GameBoardUIElementCanvas::Instance().ShowGoodieBar(true);
    Aimer.state = GLOMP_AIMER;
    SetMode(MODE_PLAYGAME, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
    GameStartOrResumeTime = UtcNowTicks();
    AnalyticsComponent::LevelResume(GameNumber, GameSessionId, CalculatedElapsedGameSecondsInLastSave);
    AnalyticsComponent::TrackScreenPlayGame(PlayerData::difficulty());
    if (WeDied) SetupSkullification();
  }
  DeleteSavedGame();
}

int GameManager::calculateGlompCountAndTotalGlomps(const Save::Grid<GlompType>& mapValue, GlompType gunKind,
                                                   GlompType vatorKind, std::vector<std::int32_t>& counts) {
  counts.assign(Save::kKinds, 0);
  int total = 0;
  for (const auto& column : mapValue) {
    for (const GlompType kind : column) {
      if (kind >= GLOMP_TOBB && kind <= GLOMP_SKULL) {
        counts[kind] += 1;
        total += 1;
      }
    }
  }
  for (const GlompType kind : {gunKind, vatorKind})
    if (kind >= GLOMP_TOBB && kind <= GLOMP_SKULL) counts[kind] += 1;
  return total;
}
