#pragma once
// The remote-configuration service: built-in defaults handed over by the game, remote
// values fetched and activated on request, typed conversions that may fail, and the
// outcome of the last fetch. The game reads it through GlompSpace::RemoteConfigSettings.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Event.h"

namespace plat {

// A built-in default in the kind the game keeps it: text, 32-bit, 64-bit, boolean, single real.
using RemoteConfigDefaultValue = std::variant<std::string, std::int32_t, std::int64_t, bool, float>;
using RemoteConfigDefaults = std::unordered_map<std::string, RemoteConfigDefaultValue>;

enum class RemoteConfigValueSource { Default, Remote };

// One value as the service holds it. Conversions are strict: a value of another JSON type
// does not convert (a text setting given a number, a whole-number setting given 1.5), so a
// mistake in the remote file falls back to the built-in default instead of a guess.
class RemoteConfigValue {
 public:
  RemoteConfigValue(nlohmann::json value, RemoteConfigValueSource source)
      : value_(std::move(value)), source_(source) {}

  // Each returns false and names the reason when the value does not convert.
  // Texts: JSON strings; objects and arrays give their compact JSON text.
  bool StringValue(std::string& out, std::string& error) const;
  // Whole numbers within 64 bits, or a text holding one.
  bool LongValue(std::int64_t& out, std::string& error) const;
  // true/false, or the texts "true"/"false" (any case) and "1"/"0".
  bool BooleanValue(bool& out, std::string& error) const;
  // Any number, or a text holding one.
  bool DoubleValue(double& out, std::string& error) const;

  RemoteConfigValueSource Source() const { return source_; }
  const nlohmann::json& Json() const { return value_; }

 private:
  nlohmann::json value_;
  RemoteConfigValueSource source_;
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct RemoteConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  Ticks fetchTime = 0;         // UTC, when the last fetch started
  Ticks throttledEndTime = 0;  // UTC, meaningful for a throttled failure
};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  // Each completion is signalled exactly once, on the main thread.
  virtual void SetDefaultsAsync(RemoteConfigDefaults defaults, std::function<void()> done) = 0;
  virtual void FetchAndActivateAsync(std::function<void(bool activated)> done) = 0;
  // The active remote value, else the default; none (with the reason) when the key has neither.
  virtual std::optional<RemoteConfigValue> GetValue(const std::string& key, std::string& error) const = 0;
  // Absent until the first fetch has started.
  virtual std::optional<RemoteConfigInfo> Info() const = 0;
};

// Keeps defaults and active remote values in memory; the stand-in and the test double
// differ only in how a fetch obtains its values. Main thread only.
class InMemoryRemoteConfig : public RemoteConfigService {
 public:
  InMemoryRemoteConfig();
  ~InMemoryRemoteConfig() override;

  void SetDefaultsAsync(RemoteConfigDefaults defaults, std::function<void()> done) override;
  std::optional<RemoteConfigValue> GetValue(const std::string& key, std::string& error) const override;
  std::optional<RemoteConfigInfo> Info() const override { return info_; }

  const RemoteConfigDefaults& Defaults() const { return defaults_; }

 protected:
  // Replaces every active remote value by the members of the object.
  void Activate(const nlohmann::json& values);
  void SetInfo(std::optional<RemoteConfigInfo> info) { info_ = info; }
  // Runs the action on the main thread's next pass, unless this service is gone by then.
  void Post(std::function<void()> action);

 private:
  RemoteConfigDefaults defaults_;
  nlohmann::json active_ = nlohmann::json::object();
  std::optional<RemoteConfigInfo> info_;
  std::shared_ptr<bool> alive_;
};

// The service in use. Until one is installed, a stand-in reading the source named by the
// deployment settings ("remoteConfigSource"). A null service means the game runs without one.
// Main thread only.
RemoteConfigService* GetRemoteConfig();
// Installs a service and returns the previous one (nullptr: no service at all).
std::shared_ptr<RemoteConfigService> SetRemoteConfig(std::shared_ptr<RemoteConfigService> service);
// Raised by SetRemoteConfig after the swap: a fetch started on the old service will not be
// answered by the new one, so whoever waits for it starts again.
Event<>& RemoteConfigReplaced();

}  // namespace plat
