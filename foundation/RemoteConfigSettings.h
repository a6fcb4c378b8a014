#pragma once
// The owner of every value an operator can tune without shipping a build. Each setting is
// a key the remote-configuration service knows plus a built-in default kept here; every
// property asks the service anew and falls back to the built-in default, reporting the
// failure, whenever the service cannot give a usable value. The settings themselves are
// listed once, in RemoteConfigSettingsTable.h.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "foundation/GoldShopPack.h"
#include "foundation/RemoteConfigSettingsTable.h"
#include "platform/core/DeploymentConfig.h"
#include "platform/services/RemoteConfigService.h"

namespace GlompSpace {

// A text default that is not a compile-time literal: a deployment value between two fixed
// texts, or a text the code builds. It is resolved each time it is used, so it follows the
// deployment settings loaded at start-up.
struct ComposedText {
  const char* deploymentName = nullptr;
  const char* before = "";
  const char* after = "";
  std::string (*build)() = nullptr;

  std::string str() const;
  operator std::string() const { return str(); }  // NOLINT
};

// The defaults that are built by code rather than written out.
namespace RemoteConfigBuiltIn {
// A level set of one tutorial level in the puzzle level format.
std::string TutorialPuzzle();
// The merchandise slider's two items, addresses taken from the deployment settings.
std::string StoreItems();
}  // namespace RemoteConfigBuiltIn

class RemoteConfigSettings {
 public:
  static constexpr const char* NAME = "RemoteConfigSettings";
  static constexpr float REMOTE_CONFIG_TIMEOUT_IN_SECONDS_FIRST_CALL = 10.0f;
  static constexpr float REMOTE_CONFIG_TIMEOUT_IN_SECONDS_ALL_CALLS_BUT_FIRST = 0.0f;

  // Key and built-in default of every setting: FORCE_APP_UPDATE, FORCE_APP_UPDATE_DEFAULT, ...
#define GLOMP_RC_CONST_LITERAL(C, K, P, D) \
  static constexpr const char* C = K;      \
  static constexpr const char* C##_DEFAULT = D;
#define GLOMP_RC_CONST_DTEXT(C, K, P, NAME_, BEFORE, AFTER) \
  static constexpr const char* C = K;                       \
  static constexpr ComposedText C##_DEFAULT{::plat::DeploymentConfig::k##NAME_, BEFORE, AFTER, nullptr};
#define GLOMP_RC_CONST_BUILT(C, K, P, B) \
  static constexpr const char* C = K;    \
  static constexpr ComposedText C##_DEFAULT{nullptr, "", "", &RemoteConfigBuiltIn::B};
#define GLOMP_RC_CONST_BOOL(C, K, P, D) \
  static constexpr const char* C = K;   \
  static constexpr bool C##_DEFAULT = D;
#define GLOMP_RC_CONST_I32(C, K, P, D) \
  static constexpr const char* C = K;  \
  static constexpr std::int32_t C##_DEFAULT = D;
#define GLOMP_RC_CONST_I64(C, K, P, D) \
  static constexpr const char* C = K;  \
  static constexpr std::int64_t C##_DEFAULT = D;
#define GLOMP_RC_CONST_FLOAT(C, K, P, D) \
  static constexpr const char* C = K;    \
  static constexpr float C##_DEFAULT = D;
#define GLOMP_RC_CONST_PACK(C, K, P, N, G, T, M, S, W, R, PID) \
  static constexpr const char* C = K;                          \
  static constexpr const char* C##_DEFAULT = GLOMP_RC_PACK_JSON(N, G, T, M, S, W, R, PID);
  GLOMP_REMOTE_SETTINGS(GLOMP_RC_CONST_LITERAL, GLOMP_RC_CONST_DTEXT, GLOMP_RC_CONST_BUILT, GLOMP_RC_CONST_BOOL,
                        GLOMP_RC_CONST_I32, GLOMP_RC_CONST_I64, GLOMP_RC_CONST_I64, GLOMP_RC_CONST_I32,
                        GLOMP_RC_CONST_FLOAT, GLOMP_RC_CONST_PACK)
#undef GLOMP_RC_CONST_LITERAL
#undef GLOMP_RC_CONST_DTEXT
#undef GLOMP_RC_CONST_BUILT
#undef GLOMP_RC_CONST_BOOL
#undef GLOMP_RC_CONST_I32
#undef GLOMP_RC_CONST_I64
#undef GLOMP_RC_CONST_FLOAT
#undef GLOMP_RC_CONST_PACK

  // The single holder, made on first use and kept for the life of the process (a restart of
  // the game scene keeps the fetch flag and the cached defaults).
  static RemoteConfigSettings& instance();

  // Run once when the holder is made: the online library installs the backend start-up
  // check here. Nothing waits for it.
  static inline std::function<void()> OnInstanceCreated;

  // False from the start of a fetch until that fetch's completion has run on the main thread.
  bool RemoteConfigIsDone = false;

  // Hands the built-in defaults to the service, then fetches and activates; returns at once.
  void FetchDataWithTimeOut();
  // How long start-up waits for RemoteConfigIsDone.
  static float RemoteConfigFetchTimeoutInSeconds(bool appUpdatedOrNewlyInstalled);

  // One read-only property per setting, reading the service anew on every call.
#define GLOMP_RC_PROP_TEXT(C, K, P, ...) std::string P() const;
#define GLOMP_RC_PROP_BOOL(C, K, P, D) bool P() const;
#define GLOMP_RC_PROP_I32(C, K, P, D) std::int32_t P() const;
#define GLOMP_RC_PROP_I64(C, K, P, D) std::int64_t P() const;
#define GLOMP_RC_PROP_FLOAT(C, K, P, D) float P() const;
#define GLOMP_RC_PROP_PACK(C, K, P, ...) GoldShopPack P() const;
  GLOMP_REMOTE_SETTINGS(GLOMP_RC_PROP_TEXT, GLOMP_RC_PROP_TEXT, GLOMP_RC_PROP_TEXT, GLOMP_RC_PROP_BOOL,
                        GLOMP_RC_PROP_I32, GLOMP_RC_PROP_I32, GLOMP_RC_PROP_I64, GLOMP_RC_PROP_I64,
                        GLOMP_RC_PROP_FLOAT, GLOMP_RC_PROP_PACK)
#undef GLOMP_RC_PROP_TEXT
#undef GLOMP_RC_PROP_BOOL
#undef GLOMP_RC_PROP_I32
#undef GLOMP_RC_PROP_I64
#undef GLOMP_RC_PROP_FLOAT
#undef GLOMP_RC_PROP_PACK

  RemoteConfigSettings(const RemoteConfigSettings&) = delete;
  RemoteConfigSettings& operator=(const RemoteConfigSettings&) = delete;

 private:
  RemoteConfigSettings();
  friend struct RemoteConfigSettingsTestAccess;
  // The number of the latest fetch; only its completion ends the wait.
  std::uint64_t fetchNumber_ = 0;
  // A service swapped in during a fetch gets the fetch again.
  plat::ScopedConnection serviceReplaced_;

  void InitializeRemoteConfig(std::function<void()> then);
  void OnFetchCompleted();

  // Typed reads: the service's value, else (reported) the built-in default. None only for
  // a key without a default of a fitting kind, which no property uses.
  std::optional<std::string> getValueString(const std::string& key) const;
  std::optional<std::int64_t> getValueLong(const std::string& key) const;
  std::optional<bool> getValueBoolean(const std::string& key) const;
  std::optional<double> getValueDouble(const std::string& key) const;
  // The 32-bit properties: a remote number outside the 32-bit range is refused like a value
  // that does not convert, rather than wrapped into some other price or reward.
  std::int32_t getValueInt(const std::string& key) const;
  GoldShopPack getValuePack(const std::string& key, GoldShopPack builtIn) const;

  std::optional<std::int64_t> defaultLong(const std::string& key) const;

  // A fresh map of every setting's built-in default.
  static plat::RemoteConfigDefaults getRemoteConfigDefaultsDict();
  // Built on first need and kept.
  const plat::RemoteConfigDefaults& remoteConfigDefaults() const;

  mutable std::optional<plat::RemoteConfigDefaults> m_remoteConfigDefaults;
};

}  // namespace GlompSpace
