// The Yes of a "loadgame" link's question: the record the board builds from the link's "game_"
// parameters (board/GameBoard_SaveLink.cpp), completed with the live sprites and counts and
// applied when it keeps to the board's bounds.
#include "board/DrawingRoutines.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"

namespace {
using Params = std::map<std::string, std::string>;

void Hide(const eng::Ref<eng::GameObject>& object) {
  if (eng::GameObject* g = object.get()) g->SetActive(false);
}
}  // namespace

void GameManager::onLoadGameFromDeepLinkClicked(const Params& params) {
  _save.reset();
  Save s = CreateSaveGameObjectFromDynamicLink(params);
  DrawingRoutines::Instance().SetupPlayfieldLocations();

  Save::Grid<SavedGlompSprite> sprites;
  for (const auto& column : AnimGlomp) {
    std::vector<SavedGlompSprite> cells;
    for (const GlompSprite& sprite : column) cells.emplace_back(sprite);
    sprites.push_back(std::move(cells));
  }
  s.AnimGlomp = std::move(sprites);

  std::vector<std::int32_t> counts;
  s.TotalGlomps = calculateGlompCountAndTotalGlomps(*s.MapValue, s.CurrentGlomp->type, s.VatorGlomp->type, counts);
  s.GlompCount = std::move(counts);

  // Each key was held to the board's bounds as it was read; a record that still falls
  // outside them is not applied.
  if (!s.WithinBounds()) {
    plat::LogError("loadgame link: the game lies outside the board's bounds");
    return;
  }
  StoredDifficulty(s.LastDifficulty);

  // The link handler closes its panels first; here the window of the question goes.
  Hide(InfoContainer);
  Hide(InfoContainerTextMesh);
  TintBackdrop(false);
  SetMode(MODE_DO_NOTHING, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);

  _save = std::move(s);
  LoadGame();
  onOrientaionChanged();
}
