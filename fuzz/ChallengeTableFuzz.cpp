// The challenge table and the leaderboard boards as the backend hands them over: every
// record reads without a fault, a challenge that runs today runs within its window and
// ends on or after today, its id is the same on every reading, and a board's ranks are
// 1..n over scores that never rise.
#include "fuzz/FuzzSupport.h"
#include "online/GlompChallenge.h"
#include "platform/core/Json.h"
#include "platform/services/BackendLeaderboards.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  const auto parsed = plat::ParseJson(text);
  if (!parsed) return 0;
  const nlohmann::json value(*parsed);
  auto check = [&](const nlohmann::json& record) {
    const GlompChallenge c = GlompChallenge::FromJson(record);
    fuzz::Check(c.Id() == GlompChallenge::FromJson(record).Id(), "challenge id stable", text);
    for (const plat::Ticks today : {c.StartTime(), c.EndTime(), plat::CivilToTicks({2026, 3, 15})}) {
      const auto end = c.RunningEndDate(today);
      if (!end) continue;
      fuzz::Check(*end >= plat::DateOnly(today) && *end <= c.EndTime(), "occurrence ends within the window", text);
      fuzz::Check(plat::DateOnly(today) >= c.StartTime(), "runs only after its start", text);
    }
  };
  if (value.is_object())
    for (auto it = value.begin(); it != value.end(); ++it)
      if (it->is_array())
        for (const auto& record : *it) check(record);
  check(value);
  const auto ranked = plat::BackendLeaderboards::Rank(value);
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    fuzz::Check(ranked[i].rank == static_cast<int>(i + 1), "ranks count from 1", text);
    if (i > 0) fuzz::Check(ranked[i - 1].value >= ranked[i].value, "scores never rise down the board", text);
  }
  return 0;
}
