#pragma once
// The live game's fixed arrays as the record's lists and grids, for the writers of the
// saved-game file and of the game link.
#include <array>
#include <cstddef>
#include <vector>

#include "board/Save.h"

template <typename T, std::size_t N>
std::vector<T> ListOf(const std::array<T, N>& values) {
  return std::vector<T>(values.begin(), values.end());
}

// [column][row], each cell as the record's kind.
template <typename Out, typename T, std::size_t Rows, std::size_t Columns>
Save::Grid<Out> GridOf(const std::array<std::array<T, Rows>, Columns>& grid) {
  Save::Grid<Out> out;
  out.reserve(grid.size());
  for (const auto& column : grid) {
    std::vector<Out> cells;
    cells.reserve(column.size());
    for (const T& cell : column) cells.push_back(static_cast<Out>(cell));
    out.push_back(std::move(cells));
  }
  return out;
}
