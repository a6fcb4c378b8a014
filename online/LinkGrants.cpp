#include "online/LinkGrants.h"

#include <algorithm>
#include <limits>

#include "flow/GameManager.h"
#include "economy/GameInventory.h"

namespace LinkGrants {

bool Grant(std::string_view item, std::int64_t n) {
  if (n <= 0) return false;
  // Link amounts are 32-bit; the inventory's grants hold the sums to the largest balance.
  const int amount = static_cast<int>(std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
  if (item == "gold") return GameInventory::giveCurrency(amount);
  if (item == "token") {
    GameManager::GrantTokens(amount);
    if (GameManager* gm = GameManager::Live()) gm->UpdateGamesLeftText();
    return true;
  }
  GoodieType goodie{};
  if (!GameInventory::StringToGoodieType(std::string(item), goodie)) return false;
  return GameInventory::give(goodie, amount);
}

namespace {

// Cuts at most maxBytes without splitting a UTF-8 sequence.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

std::string BoundRichText(std::string_view text, std::size_t maxBytes) {
  const std::string_view cut = CutUtf8(text, maxBytes);
  std::string out;
  out.reserve(cut.size());
  constexpr std::string_view kTag = "<size=";
  std::size_t i = 0;
  while (i < cut.size()) {
    if (cut.compare(i, kTag.size(), kTag) != 0) {
      out += cut[i++];
      continue;
    }
    // Read the tag's value up to its ">" and write it back held to its range.
    std::size_t j = i + kTag.size();
    const std::size_t close = cut.find('>', j);
    if (close == std::string_view::npos) {  // an unclosed tag is no tag: drop it
      break;
    }
    std::string_view value = cut.substr(j, close - j);
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) value.remove_prefix(1);
    if (!value.empty() && (value.back() == '"' || value.back() == '\'')) value.remove_suffix(1);
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    if (value.size() >= 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
    std::int64_t n = 0;
    bool any = false;
    for (char c : value) {
      if (c < '0' || c > '9') break;
      any = true;
      n = std::min<std::int64_t>(n * 10 + (c - '0'), 1'000'000);
    }
    const int lo = percent ? kMinPercent : kMinSize, hi = percent ? kMaxPercent : kMaxSize;
    const std::int64_t held = any ? std::clamp<std::int64_t>(n, lo, hi) : (percent ? 100 : kMinSize);
    out += "<size=" + std::to_string(held) + (percent ? "%" : "") + ">";
    i = close + 1;
  }
  return out;
}

}  // namespace LinkGrants
