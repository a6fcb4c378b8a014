/*
 * Answers reads of tunable settings in two steps: the remote-configuration service first, then a
 * map of built-in defaults, with each fall-back reported to analytics. A fetch is a chain of
 * callbacks: the defaults go to the service, the service fetches and activates, and a completion
 * queued to the main thread reports the status and raises RemoteConfigIsDone. Reads don't wait for
 * that flag, so one made earlier gets whatever the service holds at that moment, or the default.
 * The numbered fetches decide which completion counts when several overlap. The defaults map and
 * the property bodies are both expanded from the settings table, so they cover the same keys.
 */
#include "foundation/RemoteConfigSettings.h"

#include <limits>
#include <utility>
#include <vector>

#include "foundation/AnalyticsComponent.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/MainThreadDispatcher.h"

namespace GlompSpace {

namespace {

// Becomes the error text of a typed read when there is no service at all, so that such a report
// can be told from a missing key or a failed conversion.
const char* const kNoService = "no remote-configuration service";

// The device culture's general date and time ("M/d/yyyy h:mm:ss AM"), in local time.
std::string GeneralDateTime(plat::Ticks utc) {
  // The offset is the difference between local and universal time as of now, added to the given
  // moment: with local time five hours behind, 18:00 becomes 13:00.
  auto& clock = plat::GetClock();
  const plat::CivilDate d = plat::TicksToCivil(utc + (clock.LocalNow() - clock.UtcNow()));
  // A 12-hour clock has no hour 0: hours 0 and 12 both show as 12, and 13 shows as 1. AM or PM is
  // chosen from the 24-hour value, so 0 gives 12 AM and 12 gives 12 PM.
  const int hour12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
  // Only minutes and seconds are padded to two digits, as in 3/7/2024 1:05:09 PM.
  return plat::Format("{0}/{1}/{2} {3}:{4:D2}:{5:D2} {6}", d.month, d.day, d.year, hour12, d.minute, d.second,
                      d.hour < 12 ? "AM" : "PM");
}

// Null means either that the key is absent or that its default is held as another kind; nothing is
// converted between kinds. The pointer leads into the map itself, so it is good only while the map
// stands, and the callers copy the value out at once.
template <typename T>
const T* DefaultOfKind(const plat::RemoteConfigDefaults& defaults, const std::string& key) {
  // A single find is used rather than operator[], which would not compile on a const map.
  const auto it = defaults.find(key);
  return it == defaults.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

// A build function wins over the other three fields, which are then ignored. Otherwise the
// deployment value goes between the two fixed texts: an application id of com.example.game with an
// empty before and .goldpack1 after gives com.example.game.goldpack1. Nothing is cached, so each
// call reads the deployment settings again.
std::string ComposedText::str() const {
  if (build) return build();
  // A null before or after counts as empty text, because making or extending a std::string from a
  // null pointer is undefined.
  std::string text = before ? before : "";
  if (deploymentName) text += plat::GetDeploymentConfig().Get(deploymentName);
  text += after ? after : "";
  return text;
}

namespace RemoteConfigBuiltIn {

// Lays the level out as one flat list of 19 runs of 19 cells, so a cell's index is run * 19 +
// position. The list is filled with the empty value first and the eight short runs are then
// written over its beginning.
std::string TutorialPuzzle() {
  constexpr int kCells = 19 * 19;
  // The fill value has to be written explicitly: 0 occurs as a kind in the runs below, so a
  // zero-filled list would read as a full board.
  constexpr int kEmpty = 10;
  std::vector<int> cells(kCells, kEmpty);
  // Each entry is the index of a run's first cell and the kinds placed from there on. The starts
  // are multiples of 19; 76 is 4 * 19, and its five kinds fill cells 76 to 80. Nothing checks the
  // bounds below, so a run must hold at most 19 kinds to stay out of the next one and must end
  // before cell 361.
  const std::pair<int, std::vector<int>> rows[] = {
      {0, {0, 1, 4, 5}},       {19, {0, 0, 0, 0}},      {38, {0, 0, 0, 0}},   {57, {0, 1, 4, 5}},
      {76, {2, 1, 6, 6, 4}},   {95, {0, 0, 4, 5, 4}},   {114, {0, 1, 4, 5}},  {133, {0, 1, 4, 5}},
  };
  for (const auto& [start, kinds] : rows)
    for (std::size_t i = 0; i < kinds.size(); ++i) cells[start + static_cast<int>(i)] = kinds[i];
  // The ordered variant writes keys in the order they are added, where the plain json type would
  // sort them by name. The key texts are data for whoever reads the level, so their spelling must
  // stay as it is.
  nlohmann::ordered_json level = nlohmann::ordered_json::object();
  level["MapValueOneDimention"] = cells;
  level["DangerSteps"] = 16;
  level["kBallColumns"] = 8;
  level["kBallRows"] = 4;
  level["kBallSize"] = 32;
  level["BallsAllowed"] = 200;
  level["Name"] = "Getting Started";
  nlohmann::ordered_json set = nlohmann::ordered_json::object();
  // The explicit array call keeps the single level wrapped in a list, so Map is an array of one
  // object and not the object itself.
  set["Map"] = nlohmann::ordered_json::array({level});
  // Called without arguments, dump writes compact text on one line. It throws on invalid UTF-8,
  // which cannot occur here since the texts are plain literals.
  return set.dump();
}

// Reads the three addresses from the deployment settings on every call, so the result follows
// them. The image addresses are joined without adding a separator, so the storage address has to
// bring its own trailing slash: base/ and merch/popSocket.png give base/merch/popSocket.png.
std::string StoreItems() {
  const auto& deployment = plat::GetDeploymentConfig();
  const std::string images = deployment.Get(plat::DeploymentConfig::kImageStorageUrl);
  // The order is written as a JSON text, "0" or "1", and not as a number. The two addresses are
  // taken by value so that they can be moved into the object.
  auto item = [](const char* order, std::string image, std::string page) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["order"] = order;
    j["imageURL"] = std::move(image);
    j["itemURL"] = std::move(page);
    return j;
  };
  nlohmann::ordered_json list = nlohmann::ordered_json::object();
  list["ItemAttributesArray"] = nlohmann::ordered_json::array(
      {item("0", images + "merch/CollegiateTShirt.png", deployment.Get(plat::DeploymentConfig::kMerchShirtProductUrl)),
       item("1", images + "merch/popSocket.png", deployment.Get(plat::DeploymentConfig::kMerchPhoneGripProductUrl))});
  // Indents by four spaces and leaves non-ASCII characters unescaped. The replace handler matters
  // because the addresses come from settings: a byte that is not valid UTF-8 turns into the
  // replacement character, where the default handler would throw.
  return list.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace RemoteConfigBuiltIn

// The function-local static makes the language run the initializer once, even if several threads
// arrive together. The later callers get the same object through the kept pointer.
RemoteConfigSettings& RemoteConfigSettings::instance() {
  static RemoteConfigSettings* holder = [] {
    auto* h = new RemoteConfigSettings();  // never dropped: it outlives every scene
    // The hook runs while the static is still being initialized, so it must not call instance()
    // itself. It also has to be set before the first call to instance(); set later, it never runs.
    if (OnInstanceCreated) OnInstanceCreated();
    return h;
  }();
  return *holder;
}

// Only hands out the waiting time, 10 seconds after an install or update and 0 otherwise. The
// fetch is not cut short when that time is over; it still completes and raises the flag later.
float RemoteConfigSettings::RemoteConfigFetchTimeoutInSeconds(bool appUpdatedOrNewlyInstalled) {
  return appUpdatedOrNewlyInstalled ? REMOTE_CONFIG_TIMEOUT_IN_SECONDS_FIRST_CALL
                                    : REMOTE_CONFIG_TIMEOUT_IN_SECONDS_ALL_CALLS_BUT_FIRST;
}

// Listens for a replaced service for as long as the holder lives. A fetch number of 0 means none
// was ever asked for, and a raised flag means the latest one has finished; in both cases the new
// service is left alone. Otherwise the fetch is started over under a new number, which also makes
// a late answer from the old service count for nothing.
RemoteConfigSettings::RemoteConfigSettings() {
  serviceReplaced_ = plat::RemoteConfigReplaced().Connect([this] {
    // The old service's answer may never come; the new one is asked instead.
    if (fetchNumber_ > 0 && !RemoteConfigIsDone) FetchDataWithTimeOut();
  });
}

// Starts a new fetch even if one is still running. The earlier one is not cancelled; it merely
// loses its claim to end the wait, because its number is no longer the latest.
void RemoteConfigSettings::FetchDataWithTimeOut() {
  // The flag is lowered and the number taken before the service is touched, since the callbacks
  // below may run within this very call, as they do when there is no service.
  RemoteConfigIsDone = false;
  const std::uint64_t fetch = ++fetchNumber_;
  InitializeRemoteConfig([this, fetch] {
    // Whatever the outcome, the completion runs on the main thread's next pass; an earlier
    // fetch answering late does not end the wait for the latest one.
    auto complete = [this, fetch] {
      // The comparison is made when the queued work runs, not when it is queued. If fetch 1 has
      // queued its completion and fetch 2 starts before the main thread gets to it, 1 no longer
      // equals 2 and the completion is dropped, leaving the flag down until fetch 2 is through.
      plat::MainThreadDispatcher::Instance().Enqueue([this, fetch] {
        if (fetch == fetchNumber_) OnFetchCompleted();
      });
    };
    // The service is looked up again instead of being carried over from the previous step, because
    // it may have been replaced or removed while the defaults were being set.
    if (auto* service = plat::GetRemoteConfig()) {
      // The success flag is ignored on purpose of the chain: a failed fetch must end the wait too,
      // and OnFetchCompleted takes the outcome from the service's own information.
      service->FetchAndActivateAsync([complete](bool) { complete(); });
    } else {
      // Without a service the wait still has to end, otherwise the flag would stay down for good;
      // reads then give the built-in defaults.
      complete();
    }
  });
}

// Every path has to lead to then, because the rest of the fetch hangs on it. The defaults are
// built afresh for each fetch rather than taken from the cached map, so composed texts carry the
// deployment values of that moment.
void RemoteConfigSettings::InitializeRemoteConfig(std::function<void()> then) {
  if (auto* service = plat::GetRemoteConfig()) {
    service->SetDefaultsAsync(getRemoteConfigDefaultsDict(), std::move(then));
  } else {
    then();
  }
}

// Reports at most one status and then raises the flag whatever the outcome. With no service, or
// one that gives no information, there is nothing to report and only the flag changes.
void RemoteConfigSettings::OnFetchCompleted() {
  auto* service = plat::GetRemoteConfig();
  const auto info = service ? service->Info() : std::nullopt;
  if (info) {
    switch (info->lastFetchStatus) {
      case plat::LastFetchStatus::Success:
        AnalyticsComponent::RemoteConfigFetchTaskStatus("Success", "");
        break;
      case plat::LastFetchStatus::Pending:
        AnalyticsComponent::RemoteConfigFetchTaskStatus("Pending", "");
        break;
      case plat::LastFetchStatus::Failure:
        // Only throttling carries a detail, the local time at which it ends. A failure with a
        // reason other than these two is not reported, yet it ends the wait like the others.
        if (info->lastFetchFailureReason == plat::FetchFailureReason::Throttled)
          AnalyticsComponent::RemoteConfigFetchTaskStatus("Failure_Throttled", GeneralDateTime(info->throttledEndTime));
        else if (info->lastFetchFailureReason == plat::FetchFailureReason::Error)
          AnalyticsComponent::RemoteConfigFetchTaskStatus("Failure_Error", "");
        break;
    }
  }
  // Comes last so that whoever sees the flag raised finds the status already reported. It is the
  // only place in this class that raises it.
  RemoteConfigIsDone = true;
}

namespace {

// Step 1 of every typed read: the service's value converted, or why not.
template <typename T, typename Convert>
std::optional<T> FromService(const std::string& key, Convert convert, std::string& error) {
  // Looked up on each read, so a replaced service is used from the next read on.
  auto* service = plat::GetRemoteConfig();
  if (!service) {
    error = kNoService;
    return std::nullopt;
  }
  // The same error text is passed through lookup and conversion, and nothing is reported here: the
  // caller knows the name of the typed read and adds it to the report.
  const auto value = service->GetValue(key, error);
  if (!value) return std::nullopt;
  T out{};
  // A refused conversion drops whatever was written to out, so no half-converted value gets
  // through.
  if (!convert(*value, out, error)) return std::nullopt;
  return out;
}

}  // namespace

// Serves plain texts, composed texts and packs alike, because the defaults map holds all three as
// strings. An empty text from the service is a value like any other and does not lead to the
// default.
std::optional<std::string> RemoteConfigSettings::getValueString(const std::string& key) const {
  std::string error;
  if (auto v = FromService<std::string>(
          key, [](const plat::RemoteConfigValue& x, std::string& o, std::string& e) { return x.StringValue(o, e); },
          error))
    return v;
  // Sent on every failing read, not once per key, so a caller that reads a property in a tight
  // loop should keep the result instead.
  AnalyticsComponent::ErrorDetected(plat::Format("getValueString({0}) ", key) + error);
  if (const auto* d = DefaultOfKind<std::string>(remoteConfigDefaults(), key)) return *d;
  return std::nullopt;
}

// Whole numbers go through this 64-bit read whatever the width of their property. The default
// comes from defaultLong because it may be held in either width.
std::optional<std::int64_t> RemoteConfigSettings::getValueLong(const std::string& key) const {
  std::string error;
  if (auto v = FromService<std::int64_t>(
          key, [](const plat::RemoteConfigValue& x, std::int64_t& o, std::string& e) { return x.LongValue(o, e); },
          error))
    return v;
  AnalyticsComponent::ErrorDetected(plat::Format("getValueLong({0}) ", key) + error);
  return defaultLong(key);
}

// The default must be held as a bool; a whole-number default under the same key would not be
// found.
std::optional<bool> RemoteConfigSettings::getValueBoolean(const std::string& key) const {
  std::string error;
  if (auto v = FromService<bool>(
          key, [](const plat::RemoteConfigValue& x, bool& o, std::string& e) { return x.BooleanValue(o, e); }, error))
    return v;
  AnalyticsComponent::ErrorDetected(plat::Format("getValueBoolean({0}) ", key) + error);
  if (const auto* d = DefaultOfKind<bool>(remoteConfigDefaults(), key)) return *d;
  return std::nullopt;
}

std::optional<double> RemoteConfigSettings::getValueDouble(const std::string& key) const {
  std::string error;
  if (auto v = FromService<double>(
          key, [](const plat::RemoteConfigValue& x, double& o, std::string& e) { return x.DoubleValue(o, e); }, error))
    return v;
  AnalyticsComponent::ErrorDetected(plat::Format("getValueDouble({0}) ", key) + error);
  // Real defaults are held as float, so asking the map for a double would find nothing. Widening
  // is exact: 0.3f becomes about 0.3000000119, and the property's cast back to float gives the
  // very same 0.3f.
  if (const auto* d = DefaultOfKind<float>(remoteConfigDefaults(), key)) return static_cast<double>(*d);
  return std::nullopt;
}

// Tries both widths, since the kind is fixed by the form used in the table: TIME_BETWEEN_TOKEN_RV
// keeps its 600 in 32 bits, OFFERWALL_POLL_TIME_INTERVAL its 300 in 64. A key has one kind, so the
// order of the two tries does not change the result.
std::optional<std::int64_t> RemoteConfigSettings::defaultLong(const std::string& key) const {
  const auto& defaults = remoteConfigDefaults();
  if (const auto* d = DefaultOfKind<std::int64_t>(defaults, key)) return *d;
  if (const auto* d = DefaultOfKind<std::int32_t>(defaults, key)) return static_cast<std::int64_t>(*d);
  return std::nullopt;
}

// Reads 64 bits and narrows only after checking the range. A remote 3000000000 lies above
// 2147483647 and would wrap to -1294967296 if simply cast; it is reported and the built-in default
// is returned. A key with neither a value nor a default gives 0.
std::int32_t RemoteConfigSettings::getValueInt(const std::string& key) const {
  const auto v = getValueLong(key).value_or(0);
  if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
    return static_cast<std::int32_t>(v);
  AnalyticsComponent::ErrorDetected(plat::Format("getValueLong({0}) ", key) + "the value " + plat::ToText(v) +
                                    " is outside the 32-bit range");
  // The default is narrowed without a check, so one written with the INT_L form has to fit into 32
  // bits.
  return static_cast<std::int32_t>(defaultLong(key).value_or(0));
}

// Falls back at two points. If the service gives no text, getValueString supplies the default
// JSON, which is parsed like a remote one; if a text is there but cannot be parsed, the ready-made
// pack is returned and the parser's reason is reported.
GoldShopPack RemoteConfigSettings::getValuePack(const std::string& key, GoldShopPack builtIn) const {
  const auto text = getValueString(key);
  if (!text) return builtIn;
  std::string error;
  if (auto pack = GoldShopPack::FromJson(*text, &error)) return std::move(*pack);
  AnalyticsComponent::ErrorDetected(plat::Format("getValueString({0}) ", key) + "not a pack: " + error);
  return builtIn;
}

// Expands the settings table into one insertion per entry. The kind chosen here is the one the
// typed reads later ask for, so changing it for a form means changing the matching read as well.
plat::RemoteConfigDefaults RemoteConfigSettings::getRemoteConfigDefaultsDict() {
  plat::RemoteConfigDefaults d;
  // Only a size hint that spares rehashing; entries can be added to the table without touching it.
  d.reserve(171);
  using V = plat::RemoteConfigDefaultValue;
// The kind is named outright because the default is a const char pointer, which also converts to
// bool; leaving the choice to the variant could store true in place of the text.
#define GLOMP_RC_DEF_LITERAL(C, K, P, D) d.emplace(C, V(std::in_place_type<std::string>, C##_DEFAULT));
// Serves both composed forms, whose remaining arguments differ and are swallowed by the dots. The
// text is resolved here, at the time the map is built.
#define GLOMP_RC_DEF_COMPOSED(C, K, P, ...) d.emplace(C, V(std::in_place_type<std::string>, C##_DEFAULT.str()));
#define GLOMP_RC_DEF_BOOL(C, K, P, D) d.emplace(C, V(std::in_place_type<bool>, C##_DEFAULT));
// Used for the INT and LONG_I forms: the width of the stored default counts here, not that of the
// property.
#define GLOMP_RC_DEF_I32(C, K, P, D) d.emplace(C, V(std::in_place_type<std::int32_t>, C##_DEFAULT));
#define GLOMP_RC_DEF_I64(C, K, P, D) d.emplace(C, V(std::in_place_type<std::int64_t>, C##_DEFAULT));
#define GLOMP_RC_DEF_FLOAT(C, K, P, D) d.emplace(C, V(std::in_place_type<float>, C##_DEFAULT));
// A pack is stored as its JSON text, which is why getValuePack can start from getValueString.
#define GLOMP_RC_DEF_PACK(C, K, P, ...) d.emplace(C, V(std::in_place_type<std::string>, C##_DEFAULT));
  // The ten macros are matched to the table's parameters by position alone. Here they are grouped
  // by the kind of the default, so INT and LONG_I share one macro and INT_L and LONG the other.
  GLOMP_REMOTE_SETTINGS(GLOMP_RC_DEF_LITERAL, GLOMP_RC_DEF_COMPOSED, GLOMP_RC_DEF_COMPOSED, GLOMP_RC_DEF_BOOL,
                        GLOMP_RC_DEF_I32, GLOMP_RC_DEF_I64, GLOMP_RC_DEF_I64, GLOMP_RC_DEF_I32, GLOMP_RC_DEF_FLOAT,
                        GLOMP_RC_DEF_PACK)
#undef GLOMP_RC_DEF_LITERAL
#undef GLOMP_RC_DEF_COMPOSED
#undef GLOMP_RC_DEF_BOOL
#undef GLOMP_RC_DEF_I32
#undef GLOMP_RC_DEF_I64
#undef GLOMP_RC_DEF_FLOAT
#undef GLOMP_RC_DEF_PACK
  return d;
}

// Builds the map at the first read that has to fall back. Composed texts are frozen as they are at
// that moment, so the deployment settings need to be loaded before then. The member is mutable
// because the reads are const, and it is filled without a lock, so reads that may fall back belong
// on one thread.
const plat::RemoteConfigDefaults& RemoteConfigSettings::remoteConfigDefaults() const {
  if (!m_remoteConfigDefaults) m_remoteConfigDefaults = getRemoteConfigDefaultsDict();
  return *m_remoteConfigDefaults;
}

// The properties.
#define GLOMP_RC_GET_TEXT(C, K, P, ...) \
  std::string RemoteConfigSettings::P() const { return getValueString(C).value_or(std::string()); }
// The last fall-back to the constant satisfies the optional; a BOOL entry always has a bool in the
// defaults map, so the read has already found one.
#define GLOMP_RC_GET_BOOL(C, K, P, D) \
  bool RemoteConfigSettings::P() const { return getValueBoolean(C).value_or(C##_DEFAULT); }
// Needs no final fall-back, since getValueInt ends in a plain number.
#define GLOMP_RC_GET_I32(C, K, P, D) \
  std::int32_t RemoteConfigSettings::P() const { return getValueInt(C); }
#define GLOMP_RC_GET_I64(C, K, P, D) \
  std::int64_t RemoteConfigSettings::P() const { return getValueLong(C).value_or(C##_DEFAULT); }
// The service and the map are read as double and the result is narrowed to the property's float.
#define GLOMP_RC_GET_FLOAT(C, K, P, D) \
  float RemoteConfigSettings::P() const { return static_cast<float>(getValueDouble(C).value_or(C##_DEFAULT)); }
// The pack is put together from the table's raw numbers on each call, before it is known whether
// it will be needed. The arguments are passed on in the table's order, from name to product.
#define GLOMP_RC_GET_PACK(C, K, P, N, G, T, M, S, W, R, PID) \
  GoldShopPack RemoteConfigSettings::P() const { return getValuePack(C, GoldShopPack(N, G, T, M, S, W, R, PID)); }
// This time the macros are grouped by the property's type, so INT and INT_L share the 32-bit
// getter and LONG and LONG_I the 64-bit one. Copying the order from the defaults expansion would
// give INT_L and LONG_I the wrong return type.
GLOMP_REMOTE_SETTINGS(GLOMP_RC_GET_TEXT, GLOMP_RC_GET_TEXT, GLOMP_RC_GET_TEXT, GLOMP_RC_GET_BOOL, GLOMP_RC_GET_I32,
                      GLOMP_RC_GET_I32, GLOMP_RC_GET_I64, GLOMP_RC_GET_I64, GLOMP_RC_GET_FLOAT, GLOMP_RC_GET_PACK)
#undef GLOMP_RC_GET_TEXT
#undef GLOMP_RC_GET_BOOL
#undef GLOMP_RC_GET_I32
#undef GLOMP_RC_GET_I64
#undef GLOMP_RC_GET_FLOAT
#undef GLOMP_RC_GET_PACK

}  // namespace GlompSpace
