#include "foundation/TwoDArraysForJson.h"

namespace {

constexpr std::int32_t kMaxEmptyColumns = 4096;

template <typename T>
std::vector<T> Flatten(const std::vector<std::vector<T>>& table) {
  const std::size_t w = table.size();
  const std::size_t h = w == 0 ? 0 : table[0].size();
  std::vector<T> flat;
  flat.reserve(w * h);
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x) flat.push_back(y < table[x].size() ? table[x][y] : T{});
  return flat;
}

template <typename T>
std::optional<std::vector<std::vector<T>>> Rebuild(const std::vector<T>& flat, std::int32_t w, std::int32_t h) {
  if (w < 0 || h < 0) return std::nullopt;
  // Checked in 64 bits so that a hostile w and h cannot wrap around and pass.
  const std::int64_t cells = static_cast<std::int64_t>(w) * h;
  if (cells > static_cast<std::int64_t>(flat.size())) return std::nullopt;
  // With h = 0 the flat array no longer bounds w; a table of empty columns that long can only
  // come from damaged input, and would otherwise exhaust memory.
  if (h == 0 && w > kMaxEmptyColumns) return std::nullopt;
  std::vector<std::vector<T>> table(static_cast<std::size_t>(w), std::vector<T>(static_cast<std::size_t>(h)));
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x)
      table[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
          flat[static_cast<std::size_t>(static_cast<std::int64_t>(y) * w + x)];
  return table;
}

}  // namespace

std::vector<std::string> TwoDArraysForJson::TwoDToOneDStringArray(const std::vector<std::vector<std::string>>& table) {
  return Flatten(table);
}

std::vector<std::int32_t> TwoDArraysForJson::TwoDToOneDIntArray(const std::vector<std::vector<std::int32_t>>& table) {
  return Flatten(table);
}

std::optional<std::vector<std::vector<std::string>>> TwoDArraysForJson::OneDToTwoDStringArray(
    const std::vector<std::string>& flat, std::int32_t w, std::int32_t h) {
  return Rebuild(flat, w, h);
}

std::optional<std::vector<std::vector<std::int32_t>>> TwoDArraysForJson::OneDToTwoDIntArray(
    const std::vector<std::int32_t>& flat, std::int32_t w, std::int32_t h) {
  return Rebuild(flat, w, h);
}
