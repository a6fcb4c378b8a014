#pragma once
// The single writer to both analytics services. Every reported thing of the game is one
// static operation here; each builds its parameter list and hands it to LogEvent.
// It sits at the bottom of the game's libraries because every layer reports through it.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Analytics.h"

class AnalyticsComponent {
 public:
  class ParameterForAnalytics {
   public:
    ParameterForAnalytics(std::string name, std::string value);
    ParameterForAnalytics(std::string name, const char* value);
    ParameterForAnalytics(std::string name, std::int64_t value);
    ParameterForAnalytics(std::string name, double value);

    const std::pair<std::string, plat::AnalyticsValue>& FirebaseParameter() const { return param_; }
    const std::pair<std::string, plat::AnalyticsValue>& keyValuePair() const { return param_; }

   private:
    std::pair<std::string, plat::AnalyticsValue> param_;
  };

  static constexpr const char* NAME = "AnalyticsComponent";
  static constexpr const char* EVT_ERROR_DETECTED = "error_detected";
  static constexpr const char* PARAM_ERROR = "error";
  static constexpr const char* EVT_GLOMP_SET_REMOTE_ERROR = "remote_glomp_set_error";
  static constexpr const char* EVT_RC_FETCH_STATUS = "RC_fetch_status";
  static constexpr const char* PARAM_EVT_FETCH_STATUS = "fetch_status";
  static constexpr const char* PARAM_EVT_FETCH_EXTRA_DATA = "fetch_extra_data";

  // Sends one event to both services; without a list, the name alone.
  static void LogEvent(const std::string& name, const std::optional<std::vector<ParameterForAnalytics>>& params);

  // "error_detected" with the text cut to its first 100 characters (16-bit units).
  static void ErrorDetected(const std::string& error);
  // "RC_fetch_status": how the remote-settings fetch ended.
  static void RemoteConfigFetchTaskStatus(const std::string& fetchStatus, const std::string& extraData);
  // "remote_glomp_set_error"; senders cut the text to 90 characters themselves.
  static void RemoteGlompSetError(const std::string& error);

  // ---- mode machine and application lifecycle ----
  static constexpr const char* EVT_SET_MODE = "set_mode";
  static constexpr const char* EVT_SET_MODE_INVALID = "set_mode_invalid";
  static constexpr const char* PARAM_CURRENT_MODE = "current_mode";
  static constexpr const char* PARAM_NEW_MODE = "new_mode";
  static constexpr const char* PARAM_CURRENT_OLD_MODE = "current_old_mode";
  static constexpr const char* PARAM_NEW_OLD_MODE = "new_old_mode";
  static constexpr const char* PARAM_SET_GAME_MODE_TYPE = "set_game_mode_type";
  static constexpr const char* PARAM_SET_GAME_MODE_INVALID = "set_game_mode_invalid";
  static constexpr const char* EVT_ON_APPLICATION_PAUSE = "on_application_pause";
  static constexpr const char* PARAM_PAUSED = "paused";
  static constexpr const char* EVT_ON_APPLICATION_QUIT = "on_application_quit";

  // A mode change, by the member names of the modes and of the change type: "set_mode_invalid"
  // first when the change is invalid, then "set_mode", each behind its remote switch.
  static void SetMode(const std::string& currentMode, const std::string& newMode, const std::string& currentOldMode,
                      const std::string& newOldMode, const std::string& setGameModeType, bool invalid);
  static void OnApplicationPauseEvent(bool paused);
  static void OnApplicationQuitEvent();
  // Remembers the screen and sends a screen view unless the name is empty.
  static void TrackScreen(const std::string& screen);
  static inline std::string currentScreen;
  static inline std::string lastScreen;

  // ---- start-up, dialogs, popup queue and menu ----
  // "{difficulty member name}_{current level number}", computed anew for every event.
  static std::string levelNameAsString();
  static constexpr const char* PARAM_LEVEL_NAME = "level_name";
  static void RemoteConfigSucceededFirstTimeFetched();
  static void RemoteConfigTimedOutFirstTimeFetched();
  static void FailedToLoadFirstRewardVideo();
  static void FirstRewardVideoWaitTimedOut(double timeoutSeconds);
  static void ConfirmedAbortGame();
  static void DismissAbortGame();
  static void TrackScreenMainMenu(std::int32_t difficulty);
  static void GrantingSavedIAPAtPopupBeforeMenu(const std::string& productId);
  static void GlompChallengeCompleted(const std::string& challengeId, std::int32_t difficulty);
  static void DifficultySignClick();
  static void GlompGearClick();

  // ---- pause screen and in-game controls ----
  static void TrackScreenPlayGame(std::int32_t difficulty);
  static void PauseGame();
  static void ResumePausedGame();
  static void EndGameClicked();
  static void ToggleAimer(bool on);
  static void LeaderboardPlayButtonClick();

  // The first n UTF-16 units of a UTF-8 text, never splitting a character.
  static std::string CutToUtf16Units(const std::string& text, std::size_t n);
};
