// The saved-game file as it may be found on disk: its text is either refused, or read into a
// record that writes back to text reading to the same record; a record that passes the
// resume offer's check loads into a board whose counts agree with its cells.
#include <memory>

#include "board/GameBoard.h"
#include "board/Save.h"
#include "board/testing/HeadlessGame.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The board's counts as the record's own check has them: every colour and skull cell, plus
// the gun's and the elevator's glomp.
void CheckBoardCounts(const GameBoard& board) {
  std::array<int, GameBoard::kBoardKinds> counts{};
  int total = 0;
  for (const auto& column : board.MapValue) {
    for (GlompType kind : column) {
      if (kind >= 0 && kind < GameBoard::kBoardKinds) {
        counts[kind] += 1;
        total += 1;
      }
    }
  }
  fuzz::Check(board.TotalGlomps == total, "loaded TotalGlomps differs from the cells");
  for (GlompType kind : {board.CurrentGlomp.type, board.VatorGlomp.type})
    if (kind >= 0 && kind < GameBoard::kBoardKinds) counts[kind] += 1;
  for (int k = 0; k < GameBoard::kBoardKinds; ++k)
    fuzz::Check(board.GlompCount[k] == counts[k], "loaded GlompCount differs from the glomps in play");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One headless board for the whole run: LoadGame writes into the live board.
  static auto* game = new HeadlessGame(HeadlessGame::Options{});
  const std::string text = fuzz::Text(data, size);
  const SaveDecoded decoded = Save::FromJson(text);
  fuzz::Check(decoded.save.has_value() == (decoded.error == SaveDecoded::Error::None),
              "a record and an error together, or neither");
  if (!decoded.save) return 0;
  const Save& save = *decoded.save;

  const std::string written = save.ToJson();
  const SaveDecoded again = Save::FromJson(written);
  fuzz::Check(again.save.has_value(), "the written record is refused", written);
  fuzz::Check(*again.save == save, "the written record reads back different", written);
  fuzz::Check(again.save->ToJson() == written, "writing is not stable");

  if (!save.IsValid()) return 0;
  fuzz::Check(save.WithinBounds(), "a valid record outside the board's bounds");
  save.LoadGame();
  fuzz::Check(GameBoard::Board() == &game->Board(), "the live board moved");
  CheckBoardCounts(game->Board());
  return 0;
}
