#include "foundation/AnalyticsComponent.h"

#include <cmath>
#include <mutex>

#include "foundation/GameEnums.h"
#include "foundation/PlayerData.h"
#include "platform/core/Format.h"

using Names = AnalyticsComponent::FirebaseAnalyticsEventAndParameterNames;

AnalyticsComponent::ParameterForAnalytics::ParameterForAnalytics(std::string name, std::string value)
    : param_(std::move(name), std::move(value)) {}
AnalyticsComponent::ParameterForAnalytics::ParameterForAnalytics(std::string name, const char* value)
    : param_(std::move(name), std::string(value ? value : "")) {}
AnalyticsComponent::ParameterForAnalytics::ParameterForAnalytics(std::string name, std::int64_t value)
    : param_(std::move(name), value) {}
AnalyticsComponent::ParameterForAnalytics::ParameterForAnalytics(std::string name, double value)
    : param_(std::move(name), value) {}

namespace {

// One writer: the second service's map is shared by every event, and a service callback
// that slipped past the main thread must not interleave with the game's own events.
std::mutex& WriterLock() {
  static std::mutex m;
  return m;
}

// The map handed to the second service, emptied and refilled for every event.
plat::AnalyticsParams& CustomEventParams() {
  static plat::AnalyticsParams s_CustomEventParams;
  return s_CustomEventParams;
}

// Bytes of the UTF-8 sequence that starts with c (a stray byte counts as one).
std::size_t SequenceLength(unsigned char c) {
  return c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
}

}  // namespace

void AnalyticsComponent::LogEvent(const std::string& name,
                                  const std::optional<std::vector<ParameterForAnalytics>>& params) {
  std::lock_guard lock(WriterLock());
  auto& sink = plat::GetAnalytics();
  auto& map = CustomEventParams();
  if (!params) {
    sink.LogEvent(name, {});
    map.clear();
    sink.LogCustomEvent(name, {});
    return;
  }
  plat::AnalyticsParams list;
  list.reserve(params->size());
  for (auto& p : *params) list.push_back(p.FirebaseParameter());
  sink.LogEvent(name, list);
  map.clear();
  // The map takes each key once; the first occurrence wins.
  for (auto& p : *params) {
    bool seen = false;
    for (auto& [k, v] : map) seen = seen || k == p.keyValuePair().first;
    if (!seen) map.push_back(p.keyValuePair());
  }
  sink.LogCustomEvent(name, map);
}

// ---- set-up and user id ----

void AnalyticsComponent::InitializeFirebase() {
  if (Hooks::WhenBackendReady)
    Hooks::WhenBackendReady(&AnalyticsComponent::InitializeFirebaseAnalytics);
  else
    InitializeFirebaseAnalytics();
}

void AnalyticsComponent::InitializeFirebaseAnalytics() {
  plat::GetAnalytics().SetCollectionEnabled(true);
  SetUserID();
}

void AnalyticsComponent::SetUserID() {
  std::string id = PlayerData::FirebaseAuthUserId();
  if (id.empty()) id = PlayerData::userId();
  SetUserID(id);
}

void AnalyticsComponent::SetUserID(const std::string& userId) {
  if (userId.empty()) return;
  auto& sink = plat::GetAnalytics();
  sink.SetUserId(userId);
  sink.SetCrashUserId(userId);
}

// ---- screens ----

void AnalyticsComponent::TrackScreen(const std::string& screen) {
  lastScreen = currentScreen;
  currentScreen = screen;
  if (screen.empty()) return;
  plat::GetAnalytics().LogScreenView(screen);
}

void AnalyticsComponent::TrackScreenLastScreen() { TrackScreen(std::string(lastScreen)); }

void AnalyticsComponent::TrackScreenMainMenu(std::int32_t difficulty) {
  TrackScreen("main_menu_" + DifficultyName(difficulty));
}

void AnalyticsComponent::TrackScreenPlayGame(std::int32_t difficulty) {
  TrackScreen("play_game_" + DifficultyName(difficulty));
}

std::string AnalyticsComponent::levelNameAsString() {
  const auto& level = PlayerData::Hooks::JourneyStage;  // the level set's current level number
  return DifficultyName(PlayerData::difficulty()) + "_" + std::to_string(level ? level() : 0);
}

// ---- texts ----

std::string AnalyticsComponent::CutToUtf16Units(const std::string& text, std::size_t n) {
  std::size_t units = 0, i = 0;
  while (i < text.size()) {
    std::size_t len = SequenceLength(static_cast<unsigned char>(text[i]));
    const std::size_t u = len == 4 ? 2 : 1;
    if (units + u > n) break;
    if (i + len > text.size()) len = text.size() - i;
    units += u;
    i += len;
  }
  return text.substr(0, i);
}

std::size_t AnalyticsComponent::Utf16Length(const std::string& text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = SequenceLength(static_cast<unsigned char>(text[i]));
    units += len == 4 ? 2 : 1;
    i += len;
  }
  return units;
}

std::vector<std::string> AnalyticsComponent::splitStringIntoChunks(const std::string& text, int chunks) {
  std::vector<std::string> out;
  if (chunks <= 0) return out;
  const std::size_t length = Utf16Length(text);
  const auto size =
      static_cast<std::size_t>(std::ceil(static_cast<float>(length) / static_cast<float>(chunks)));
  std::size_t at = 0;
  for (int i = 0; i < chunks; ++i) {
    // A pair of units that would not fit a piece moves to the next one, so the last piece
    // takes whatever is left: the pieces always join back to the whole text.
    const std::string piece = i + 1 == chunks ? text.substr(at) : CutToUtf16Units(text.substr(at), size);
    out.push_back(piece);
    at += piece.size();
  }
  return out;
}

// ---- error, ad revenue, push token, first-run remote settings ----

void AnalyticsComponent::ErrorDetected(const std::string& error) {
  LogEvent(EVT_ERROR_DETECTED, std::vector<ParameterForAnalytics>{{PARAM_ERROR, CutToUtf16Units(error, 100)}});
}

void AnalyticsComponent::AdImpression(const std::string& adPlatform, const std::string& adNetwork,
                                      const std::string& adUnit, const std::string& instanceName,
                                      const std::string& currency, double revenue, const std::string& precision,
                                      const std::string& country, double lifetimeRevenue) {
  // Straight to the primary service: it arrives on the ad service's thread and touches
  // neither the shared map nor any game state; the sink serialises its own writes.
  plat::GetAnalytics().LogEvent(Names::EventAdImpression, {{Names::ParameterAdPlatform, adPlatform},
                                                           {Names::ParameterAdSource, adNetwork},
                                                           {Names::ParameterAdUnitName, adUnit},
                                                           {Names::ParameterAdFormat, instanceName},
                                                           {Names::ParameterCurrency, currency},
                                                           {Names::ParameterValue, revenue},
                                                           {Names::ParameterPrecision, precision},
                                                           {Names::ParameterCountry, country},
                                                           {Names::ParameterLifetimeRevenue, lifetimeRevenue}});
}

void AnalyticsComponent::OnFCMTokenReceived(const std::string& oldToken, const std::string& newToken) {
  if (newToken.empty()) return;
  if (oldToken != newToken) {
    const auto halves = splitStringIntoChunks(newToken, 2);
    LogEvent(EVT_NEW_FCM_TOKEN,
             std::vector<ParameterForAnalytics>{{PARAM_EVT_TOKEN_0, halves[0]}, {PARAM_EVT_TOKEN_1, halves[1]}});
  }
  const auto pieces = splitStringIntoChunks(newToken, 5);
  for (std::size_t i = 0; i < pieces.size(); ++i)
    plat::GetAnalytics().SetUserProperty(plat::Format(USERPROP_TOKEN_PREFIX, i), pieces[i]);
}

void AnalyticsComponent::RemoteConfigTimedOutFirstTimeFetched() {
  plat::GetAnalytics().SetUserProperty(USERPROP_GENERIC_PARAM_1, "first_rc_timed_out");
  LogEvent(EVT_RC_TIMED_OUT_FIRST_RUN, std::vector<ParameterForAnalytics>{});
}

void AnalyticsComponent::RemoteConfigSucceededFirstTimeFetched() {
  plat::GetAnalytics().SetUserProperty(USERPROP_GENERIC_PARAM_1, "first_rc_success");
  LogEvent(EVT_RC_SUCCEEDED_FIRST_RUN, std::vector<ParameterForAnalytics>{});
}
