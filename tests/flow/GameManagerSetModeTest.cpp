/*
 * Checks how SetMode changes Mode and OldMode and what it reports to analytics. Each table row
 * sets both fields directly, makes one change, then compares the resulting modes, the event names
 * in order and the parameters of "set_mode". A last test covers the shortcut back to the old mode.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"

namespace {

std::string Text(const plat::AnalyticsParams& params, const std::string& name) {
  for (const auto& [k, v] : params)
    if (k == name) {
      if (const auto* s = std::get_if<std::string>(&v)) return *s;
      if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    }
  return "<none>";
}

class GameManagerSetMode : public FlowTest {};

TEST_F(GameManagerSetMode, ReportsEveryChangeButTheTitleWithItsOldModes) {
  const struct {
    GameMode from, oldBefore, to;
    // Decides what happens to OldMode: it is kept, replaced by the mode being left, or replaced by
    // newOld. Set_MODE_TO_OLD_MODE keeps it as well.
    SetGameModeType type;
    // newOld matters only with SET_OLD_MODE_TO_NEW_MODE. The other rows pass
    // MODE_POPUP_BEFORE_MENU, which never appears as oldAfter, so using it by mistake would show.
    GameMode newOld, oldAfter;
    // Leaving MODE_BONUS for anything but the next level or the popup mode adds "set_mode_invalid"
    // ahead of the usual event, yet the change still goes through.
    std::vector<std::string> events;
    const char* invalidFlag;  // of "set_mode"
  } cases[] = {
      {MODE_PLAYGAME, MODE_BETWEENGAMES, MODE_SHOWTITLE, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU, MODE_BETWEENGAMES,
       {}, "<none>"},
      {MODE_PLAYGAME, MODE_BETWEENGAMES, MODE_PLAYGAME, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU, MODE_BETWEENGAMES,
       {"set_mode"}, "0"},
      {MODE_PLAYGAME, MODE_BETWEENGAMES, MODE_PLAYGAME, SET_OLD_MODE_TO_CURRENT_MODE, MODE_POPUP_BEFORE_MENU,
       MODE_PLAYGAME, {"set_mode"}, "0"},
      {MODE_PAUSE, MODE_PLAYGAME, MODE_CHART, SET_OLD_MODE_TO_NEW_MODE, MODE_PAUSE, MODE_PAUSE, {"set_mode"}, "0"},
      {MODE_CHART, MODE_PAUSE, MODE_PAUSE, Set_MODE_TO_OLD_MODE, MODE_POPUP_BEFORE_MENU, MODE_PAUSE, {"set_mode"},
       "0"},
      {MODE_BONUS, MODE_PLAYGAME, MODE_NEXTLEVEL, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU, MODE_PLAYGAME,
       {"set_mode"}, "0"},
      {MODE_BONUS, MODE_PLAYGAME, MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU, MODE_PLAYGAME,
       {"set_mode"}, "0"},
      {MODE_BONUS, MODE_PLAYGAME, MODE_PAUSE, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU, MODE_PLAYGAME,
       {"set_mode_invalid", "set_mode"}, "1"},
      {MODE_BONUS, MODE_PLAYGAME, MODE_BONUS, SET_OLD_MODE_TO_CURRENT_MODE, MODE_POPUP_BEFORE_MENU, MODE_BONUS,
       {"set_mode_invalid", "set_mode"}, "1"},
  };
  RecordingGameManager& gm = StartRecordingController();
  for (const auto& c : cases) {
    // Direct assignment sets the scene without going through SetMode, and the log is cleared
    // before the one call under test.
    gm.Mode = c.from;
    gm.OldMode = c.oldBefore;
    analytics_->Clear();
    gm.SetMode(c.to, c.type, c.newOld);
    const std::string label = GameModeName(c.from) + " -> " + GameModeName(c.to);
    EXPECT_EQ(gm.Mode, c.to) << label;
    EXPECT_EQ(gm.OldMode, c.oldAfter) << label;
    EXPECT_EQ(EventNames(), c.events) << label;
    const auto reports = analytics_->Events("set_mode");
    // The change to the title reports nothing, so there are no parameters to compare.
    if (reports.empty()) continue;
    const auto& p = reports[0].params;
    EXPECT_EQ(Text(p, "current_mode"), GameModeName(c.from)) << label;
    EXPECT_EQ(Text(p, "new_mode"), GameModeName(c.to)) << label;
    // The report holds OldMode from both before and after the change: for MODE_PAUSE to MODE_CHART
    // these are MODE_PLAYGAME and MODE_PAUSE.
    EXPECT_EQ(Text(p, "current_old_mode"), GameModeName(c.oldBefore)) << label;
    EXPECT_EQ(Text(p, "new_old_mode"), GameModeName(c.oldAfter)) << label;
    EXPECT_EQ(Text(p, "set_game_mode_type"), SetGameModeTypeName(c.type)) << label;
    EXPECT_EQ(Text(p, "set_game_mode_invalid"), c.invalidFlag) << label;
  }
}

TEST_F(GameManagerSetMode, ReturnToOldModeKeepsItRemembered) {
  RecordingGameManager& gm = StartRecordingController();
  gm.Mode = MODE_CHART;
  gm.OldMode = MODE_PLAYGAME;
  // MODE_CHART is not remembered: both fields end as MODE_PLAYGAME, so a second return would stay
  // there.
  gm.SetModeToOldMode();
  EXPECT_EQ(gm.Mode, MODE_PLAYGAME);
  EXPECT_EQ(gm.OldMode, MODE_PLAYGAME);
  // Reads the first "set_mode" logged, so starting the controller must not leave an earlier one;
  // at() throws if there is none.
  EXPECT_EQ(Text(analytics_->Events("set_mode").at(0).params, "set_game_mode_type"), "Set_MODE_TO_OLD_MODE");
}

}  // namespace
