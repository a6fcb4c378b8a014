#include "foundation/AnalyticsComponent.h"

#include "foundation/GameEnums.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"

AnalyticsComponent::ParameterForAnalytics::ParameterForAnalytics(std::string name, std::string value)
    : param_(std::move(name), std::move(value)) {}
AnalyticsComponent::ParameterForAnalytics::ParameterForAnalytics(std::string name, const char* value)
    : param_(std::move(name), std::string(value ? value : "")) {}
AnalyticsComponent::ParameterForAnalytics::ParameterForAnalytics(std::string name, std::int64_t value)
    : param_(std::move(name), value) {}
AnalyticsComponent::ParameterForAnalytics::ParameterForAnalytics(std::string name, double value)
    : param_(std::move(name), value) {}

void AnalyticsComponent::LogEvent(const std::string& name,
                                  const std::optional<std::vector<ParameterForAnalytics>>& params) {
  auto& sink = plat::GetAnalytics();
  if (!params) {
    sink.LogEvent(name, {});
    sink.LogCustomEvent(name, {});
    return;
  }
  plat::AnalyticsParams list;
  list.reserve(params->size());
  for (auto& p : *params) list.push_back(p.FirebaseParameter());
  sink.LogEvent(name, list);
  // The second service takes a map: each key once, the first occurrence wins.
  plat::AnalyticsParams map;
  for (auto& p : *params) {
    bool seen = false;
    for (auto& [k, v] : map) seen = seen || k == p.keyValuePair().first;
    if (!seen) map.push_back(p.keyValuePair());
  }
  sink.LogCustomEvent(name, map);
}

std::string AnalyticsComponent::CutToUtf16Units(const std::string& text, std::size_t n) {
  std::size_t units = 0, i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    const std::size_t u = len == 4 ? 2 : 1;
    if (units + u > n) break;
    if (i + len > text.size()) len = text.size() - i;
    units += u;
    i += len;
  }
  return text.substr(0, i);
}

void AnalyticsComponent::ErrorDetected(const std::string& error) {
  LogEvent(EVT_ERROR_DETECTED, std::vector<ParameterForAnalytics>{{PARAM_ERROR, CutToUtf16Units(error, 100)}});
}

void AnalyticsComponent::RemoteConfigFetchTaskStatus(const std::string& fetchStatus, const std::string& extraData) {
  LogEvent(EVT_RC_FETCH_STATUS, std::vector<ParameterForAnalytics>{{PARAM_EVT_FETCH_STATUS, fetchStatus},
                                                                  {PARAM_EVT_FETCH_EXTRA_DATA, extraData}});
}

void AnalyticsComponent::RemoteGlompSetError(const std::string& error) {
  LogEvent(EVT_GLOMP_SET_REMOTE_ERROR, std::vector<ParameterForAnalytics>{{PARAM_ERROR, error}});
}

void AnalyticsComponent::SetMode(const std::string& currentMode, const std::string& newMode,
                                 const std::string& currentOldMode, const std::string& newOldMode,
                                 const std::string& setGameModeType, bool invalid) {
  std::vector<ParameterForAnalytics> params{{PARAM_CURRENT_MODE, currentMode},
                                            {PARAM_NEW_MODE, newMode},
                                            {PARAM_CURRENT_OLD_MODE, currentOldMode},
                                            {PARAM_NEW_OLD_MODE, newOldMode},
                                            {PARAM_SET_GAME_MODE_TYPE, setGameModeType}};
  const auto& remote = GlompSpace::RemoteConfigSettings::instance();
  if (invalid && remote.ReportInvalidSetModeToAnalytics()) LogEvent(EVT_SET_MODE_INVALID, params);
  if (remote.ReportSetModeToAnalytics()) {
    params.emplace_back(PARAM_SET_GAME_MODE_INVALID, static_cast<std::int64_t>(invalid ? 1 : 0));
    LogEvent(EVT_SET_MODE, params);
  }
}

void AnalyticsComponent::OnApplicationPauseEvent(bool paused) {
  LogEvent(EVT_ON_APPLICATION_PAUSE,
           std::vector<ParameterForAnalytics>{{PARAM_PAUSED, static_cast<std::int64_t>(paused ? 1 : 0)}});
}

void AnalyticsComponent::OnApplicationQuitEvent() {
  LogEvent(EVT_ON_APPLICATION_QUIT, std::vector<ParameterForAnalytics>{});
}

void AnalyticsComponent::TrackScreen(const std::string& screen) {
  lastScreen = currentScreen;
  currentScreen = screen;
  if (screen.empty()) return;
  plat::GetAnalytics().LogScreenView(screen);
}

// ---- start-up, dialogs, popup queue and menu ----

std::string AnalyticsComponent::levelNameAsString() {
  const auto& stage = PlayerData::Hooks::JourneyStage;
  const int level = stage ? stage() : 0;
  return DifficultyName(PlayerData::difficulty()) + "_" + std::to_string(level);
}

void AnalyticsComponent::RemoteConfigSucceededFirstTimeFetched() {
  plat::GetAnalytics().SetUserProperty("GenericParam1", "first_rc_success");
  LogEvent("RC_succeeded_first_run", std::nullopt);
}

void AnalyticsComponent::RemoteConfigTimedOutFirstTimeFetched() {
  plat::GetAnalytics().SetUserProperty("GenericParam1", "first_rc_timed_out");
  LogEvent("RC_timed_out_first_run", std::nullopt);
}

void AnalyticsComponent::FailedToLoadFirstRewardVideo() { LogEvent("failed_to_load_first_rv", std::nullopt); }

void AnalyticsComponent::FirstRewardVideoWaitTimedOut(double timeoutSeconds) {
  LogEvent("first_rv_wait_timeout", std::vector<ParameterForAnalytics>{{"time_in_seconds", timeoutSeconds}});
}

void AnalyticsComponent::ConfirmedAbortGame() {
  LogEvent("confirmed_abort_game", std::vector<ParameterForAnalytics>{{PARAM_LEVEL_NAME, levelNameAsString()}});
}

void AnalyticsComponent::DismissAbortGame() {
  LogEvent("dismiss_abort_game", std::vector<ParameterForAnalytics>{{PARAM_LEVEL_NAME, levelNameAsString()}});
}

void AnalyticsComponent::TrackScreenMainMenu(std::int32_t difficulty) {
  TrackScreen("main_menu_" + DifficultyName(difficulty));
}

void AnalyticsComponent::GrantingSavedIAPAtPopupBeforeMenu(const std::string& productId) {
  LogEvent("saved_iap_granted_at_b4_menu",
           std::vector<ParameterForAnalytics>{{"iap_product_definition_id", productId}});
}

void AnalyticsComponent::GlompChallengeCompleted(const std::string& challengeId, std::int32_t difficulty) {
  LogEvent("GLOMP_CHALLENGE_COMPLETED",
           std::vector<ParameterForAnalytics>{{"achievement_id", challengeId},
                                              {"level", static_cast<std::int64_t>(difficulty)}});
}

void AnalyticsComponent::DifficultySignClick() {
  LogEvent("difficulty_sign_click", std::vector<ParameterForAnalytics>{{PARAM_LEVEL_NAME, levelNameAsString()}});
}

void AnalyticsComponent::GlompGearClick() {
  LogEvent("glomp_gear_click", std::vector<ParameterForAnalytics>{{PARAM_LEVEL_NAME, levelNameAsString()}});
}

// ---- pause screen and in-game controls ----

void AnalyticsComponent::TrackScreenPlayGame(std::int32_t difficulty) {
  TrackScreen("play_game_" + DifficultyName(difficulty));
}

void AnalyticsComponent::PauseGame() { LogEvent("pause_game", std::nullopt); }

void AnalyticsComponent::ResumePausedGame() { LogEvent("resume_paused_game", std::nullopt); }

void AnalyticsComponent::EndGameClicked() {
  LogEvent("end_game_click", std::vector<ParameterForAnalytics>{{PARAM_LEVEL_NAME, levelNameAsString()}});
}

void AnalyticsComponent::ToggleAimer(bool on) {
  LogEvent("toggle_aimer", std::vector<ParameterForAnalytics>{{"on", static_cast<std::int64_t>(on ? 1 : 0)},
                                                              {PARAM_LEVEL_NAME, levelNameAsString()}});
}

void AnalyticsComponent::LeaderboardPlayButtonClick() {
  LogEvent("ldrbrd_play_click", std::vector<ParameterForAnalytics>{{PARAM_LEVEL_NAME, levelNameAsString()}});
}
