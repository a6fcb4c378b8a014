/*
 * Holds the parts shared by the remote-configuration services: typed reading of a JSON value,
 * lookup of remote values before defaults, and the slot for the installed service. Fetching
 * classes hand their values to Activate and their completions to Post, which queues them on the
 * main-thread dispatcher. GetValue then wraps whatever it finds, and the conversion to a type
 * happens only when the caller asks for one. The slot fills itself with a FileRemoteConfig from
 * the deployment settings on first use.
 */
#include "platform/services/RemoteConfigService.h"

#include <cstring>
#include <limits>

#include "platform/core/DeploymentConfig.h"
#include "platform/core/Format.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/services/RemoteConfigFileService.h"

namespace plat {

namespace {

const char* TypeName(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    case nlohmann::json::value_t::number_float: return "a real number";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    default: return "an unknown value";
  }
}

// Changes ASCII letters only, so the result does not depend on the locale and other bytes stay as
// they are.
std::string Lower(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

nlohmann::json ToJson(const RemoteConfigDefaultValue& v) {
  return std::visit(
      [](const auto& x) -> nlohmann::json {
        using T = std::decay_t<decltype(x)>;
        // Widening keeps the float's exact value, so 0.1f reads back as about 0.100000001490116,
        // not as 0.1.
        if constexpr (std::is_same_v<T, float>) return static_cast<double>(x);
        else return x;
      },
      v);
}

}  // namespace

bool RemoteConfigValue::StringValue(std::string& out, std::string& error) const {
  if (value_.is_string()) {
    out = value_.get<std::string>();
    return true;
  }
  if (value_.is_object() || value_.is_array()) {
    // Gives compact text such as {"a":1}. The replace handler substitutes invalid UTF-8, where the
    // default handler would throw.
    out = value_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return true;
  }
  error = std::string("the value is ") + TypeName(value_) + ", not a text";
  return false;
}

bool RemoteConfigValue::LongValue(std::int64_t& out, std::string& error) const {
  // Comes before the signed test because is_number_integer is also true for unsigned values.
  // Without it 9223372036854775808, one above the largest int64, would wrap to a negative number
  // instead of being refused.
  if (value_.is_number_unsigned()) {
    const auto u = value_.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      error = "the value " + value_.dump() + " is outside the 64-bit range";
      return false;
    }
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (value_.is_number_integer()) {
    out = value_.get<std::int64_t>();
    return true;
  }
  if (value_.is_string()) {
    if (ParseInt64(value_.get<std::string>(), out)) return true;
    error = "the text \"" + value_.get<std::string>() + "\" is not a whole number within 64 bits";
    return false;
  }
  // Real numbers end here too: 3.0 is refused, not truncated.
  error = std::string("the value is ") + TypeName(value_) + ", not a whole number";
  return false;
}

// Texts match in any letter case but are not trimmed. The text "1" is true, while the number 1 is
// refused.
bool RemoteConfigValue::BooleanValue(bool& out, std::string& error) const {
  if (value_.is_boolean()) {
    out = value_.get<bool>();
    return true;
  }
  if (value_.is_string()) {
    const std::string s = Lower(value_.get<std::string>());
    if (s == "true" || s == "1") {
      out = true;
      return true;
    }
    if (s == "false" || s == "0") {
      out = false;
      return true;
    }
    error = "the text \"" + value_.get<std::string>() + "\" is not a boolean";
    return false;
  }
  error = std::string("the value is ") + TypeName(value_) + ", not a boolean";
  return false;
}

bool RemoteConfigValue::DoubleValue(double& out, std::string& error) const {
  if (value_.is_number()) {
    // Whole numbers beyond 2^53 may be rounded: 9007199254740993 comes out as 9007199254740992.
    out = value_.get<double>();
    return true;
  }
  if (value_.is_string()) {
    if (ParseDouble(value_.get<std::string>(), out)) return true;
    error = "the text \"" + value_.get<std::string>() + "\" is not a number";
    return false;
  }
  error = std::string("the value is ") + TypeName(value_) + ", not a number";
  return false;
}

InMemoryRemoteConfig::InMemoryRemoteConfig() : alive_(std::make_shared<bool>(true)) {}
InMemoryRemoteConfig::~InMemoryRemoteConfig() = default;

// Replaces the whole set of defaults; keys from an earlier call are not kept.
void InMemoryRemoteConfig::SetDefaultsAsync(RemoteConfigDefaults defaults, std::function<void()> done) {
  // Applied at once so that reads made before the completion already see them.
  defaults_ = std::move(defaults);
  Post([done = std::move(done)] {
    if (done) done();
  });
}

// A remote entry hides the default even when its value is null or has a type the caller cannot
// read; there is no second try with the default.
std::optional<RemoteConfigValue> InMemoryRemoteConfig::GetValue(const std::string& key, std::string& error) const {
  if (const auto it = active_.find(key); it != active_.end())
    return RemoteConfigValue(*it, RemoteConfigValueSource::Remote);
  if (const auto it = defaults_.find(key); it != defaults_.end())
    return RemoteConfigValue(ToJson(it->second), RemoteConfigValueSource::Default);
  error = "no value for the key";
  return std::nullopt;
}

// Replaces all remote values, so a key missing from the new object falls back to its default.
// Anything but an object clears them.
void InMemoryRemoteConfig::Activate(const nlohmann::json& values) {
  active_ = values.is_object() ? values : nlohmann::json::object();
}

// The queued action holds only a weak reference to the token, so it is dropped once the service is
// destroyed. Callers can therefore capture this, provided the service is destroyed on the thread
// that runs the actions.
void InMemoryRemoteConfig::Post(std::function<void()> action) {
  std::weak_ptr<bool> alive = alive_;
  MainThreadDispatcher::Instance().Enqueue([alive, action = std::move(action)] {
    if (alive.lock()) action();
  });
}

namespace {
struct Installed {
  // Stays true after a null service is installed, so GetRemoteConfig then returns null instead of
  // making a new default.
  bool chosen = false;  // false: the stand-in is made on first use
  std::shared_ptr<RemoteConfigService> service;
};
Installed& Slot() {
  static Installed slot;
  return slot;
}
void MakeDefaultIfNeeded() {
  auto& slot = Slot();
  if (slot.chosen) return;
  const auto& deployment = GetDeploymentConfig();
  slot.service = std::make_shared<FileRemoteConfig>(deployment.Get(DeploymentConfig::kRemoteConfigSource),
                                                    deployment.BaseDir());
  slot.chosen = true;
}
}  // namespace

// The pointer is borrowed: it stays valid only while the slot or another owner holds the service.
RemoteConfigService* GetRemoteConfig() {
  MakeDefaultIfNeeded();
  return Slot().service.get();
}

std::shared_ptr<RemoteConfigService> SetRemoteConfig(std::shared_ptr<RemoteConfigService> service) {
  // Makes sure the first replacement also has a real predecessor to hand back, which the caller
  // can install again later.
  MakeDefaultIfNeeded();
  auto previous = std::move(Slot().service);
  Slot().service = std::move(service);
  // Raised after the swap, so a handler calling GetRemoteConfig gets the new service, while
  // previous keeps the old one alive until the handlers are done.
  RemoteConfigReplaced().Invoke();
  return previous;
}

Event<>& RemoteConfigReplaced() {
  static auto* replaced = new Event<>();  // never destroyed: services are swapped up to exit
  return *replaced;
}

}  // namespace plat
