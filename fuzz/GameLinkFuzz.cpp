// The "game_" parameters of a "loadgame" link, read from the link's query as the link handler
// reads it. Whatever they hold, the record built from them either falls outside the board's
// bounds (and the link is refused) or it loads into a board whose counts agree with its cells,
// and the link the game writes for that record reads back to the same record.
#include <algorithm>

#include "board/GameBoard.h"
#include "board/LoadLevs.h"
#include "board/Save.h"
#include "board/testing/HeadlessGame.h"
#include "foundation/GlompUtilities.h"
#include "fuzz/FuzzSupport.h"

namespace {

// What the link's Yes does before it applies the record: the sprite grid is the live board's
// and the counts are those of the record's cells, gun and elevator.
void CompleteAsTheLinkDoes(Save& s, const GameBoard& board) {
  Save::Grid<SavedGlompSprite> sprites;
  for (const auto& column : board.AnimGlomp) {
    std::vector<SavedGlompSprite> cells;
    for (const GlompSprite& sprite : column) cells.emplace_back(sprite);
    sprites.push_back(std::move(cells));
  }
  s.AnimGlomp = std::move(sprites);
  std::vector<std::int32_t> counts(Save::kKinds, 0);
  int total = 0;
  for (const auto& column : *s.MapValue)
    for (const GlompType kind : column)
      if (kind >= GLOMP_TOBB && kind <= GLOMP_SKULL) {
        counts[kind] += 1;
        total += 1;
      }
  for (const GlompType kind : {s.CurrentGlomp->type, s.VatorGlomp->type})
    if (kind >= GLOMP_TOBB && kind <= GLOMP_SKULL) counts[kind] += 1;
  s.TotalGlomps = total;
  s.GlompCount = std::move(counts);
}

void CheckBoardCounts(const GameBoard& board, const std::string& text) {
  std::array<int, GameBoard::kBoardKinds> counts{};
  int total = 0;
  for (const auto& column : board.MapValue)
    for (GlompType kind : column)
      if (kind >= 0 && kind < GameBoard::kBoardKinds) {
        counts[kind] += 1;
        total += 1;
      }
  fuzz::Check(board.TotalGlomps == total, "loaded TotalGlomps differs from the cells", text);
  for (GlompType kind : {board.CurrentGlomp.type, board.VatorGlomp.type})
    if (kind >= 0 && kind < GameBoard::kBoardKinds) counts[kind] += 1;
  for (int k = 0; k < GameBoard::kBoardKinds; ++k)
    fuzz::Check(board.GlompCount[k] == counts[k], "loaded GlompCount differs from the glomps in play", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto* game = [] {
    auto* g = new HeadlessGame(HeadlessGame::Options{});
    // The Puzzle level set is read once; a Puzzle link plays from it as the game does.
    LoadLevs::Instance().LoadMap();
    LoadLevs::LevelHooks().useOtherPuzzleSource = [] { return true; };
    LoadLevs::LevelHooks().reportError = [](const std::string&) {};
    return g;
  }();
  GameBoard& board = game->Board();
  const std::string text = fuzz::Text(data, size);
  // A query with or without the link's address in front.
  const auto params = GlompUtilities::GetParams(text.find('?') == std::string::npos ? "?" + text : text);

  Save s = board.CreateSaveGameObjectFromDynamicLink(params);
  fuzz::Check(s.MapValue && s.StartMapValue && s.MulliganMap && s.PuzzleNumber && s.GlompCount && s.OldGlompCount &&
                  s.GlompSequence && s.MagicGlompPoint && s.LastSeen && s.CurrentGlomp && s.RobotGlomp &&
                  s.VatorGlomp && s.GameSessionId,
              "a link record lacks a list, a grid or a snapshot", text);
  CompleteAsTheLinkDoes(s, board);
  if (!s.WithinBounds()) return 0;

  // The link the game writes for this record is read as written.
  const std::string written = s.SaveToDeepLink();
  Save again = board.CreateSaveGameObjectFromDynamicLink(GlompUtilities::GetParams("?" + written));
  CompleteAsTheLinkDoes(again, board);
  again.AnimGlomp = s.AnimGlomp;
  fuzz::Check(again == s, "the game's own link for the record reads back different", written);

  s.LoadGame();
  fuzz::Check(GameBoard::Board() == &board, "the live board moved");
  CheckBoardCounts(board, text);
  return 0;
}
