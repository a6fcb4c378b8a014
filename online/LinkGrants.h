#pragma once
// What a link may hand the player, and the bounds that keep link values from harming the
// stored balances or the rich-text windows.
#include <cstdint>
#include <string>
#include <string_view>

namespace LinkGrants {

// Adds n of an item ("token", "gold", "mulligan", "stone", "row_builder", "wildcard") to its
// balance through the inventory. Zero or below grants nothing: a link never takes goods
// away. False for an unknown item or an amount that grants nothing.
bool Grant(std::string_view item, std::int64_t n);

// Rich text that came in a link, made safe to show: cut (on a UTF-8 boundary) to maxBytes and
// with every <size=...> tag's number held to [kMinSize, kMaxSize] (a percentage to
// [kMinPercent, kMaxPercent]), so that a link cannot blow a window up past the screen.
constexpr std::size_t kMaxLinkTextBytes = 512;
constexpr int kMinSize = 8, kMaxSize = 96, kMinPercent = 50, kMaxPercent = 200;
std::string BoundRichText(std::string_view text, std::size_t maxBytes = kMaxLinkTextBytes);

// The longest score name a migration's score table may hold (a longer one refuses the table).
constexpr std::size_t kMaxScoreNameBytes = 64;

}  // namespace LinkGrants
