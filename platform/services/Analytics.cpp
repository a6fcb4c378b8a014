/*
 * Turns each analytics call into one AnalyticsRecord and hands it to a sink. One sink appends
 * records to a vector; the other writes each as a line of JSON to a file chosen by the record's
 * kind. Both guard their shared state with a mutex of their own. GetAnalytics and SetAnalytics
 * manage the one sink in use, which is created on first access.
 */
#include "platform/services/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace plat {

void RecordingAnalytics::Add(AnalyticsRecord r) {
  std::lock_guard lock(mutex_);
  records_.push_back(std::move(r));
}
void RecordingAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
  Add({AnalyticsRecord::Kind::Event, name, params, {}});
}
void RecordingAnalytics::LogScreenView(const std::string& screen) {
  Add({AnalyticsRecord::Kind::ScreenView, screen, {}, {}});
}
void RecordingAnalytics::SetUserId(const std::string& id) { Add({AnalyticsRecord::Kind::UserId, id, {}, {}}); }
void RecordingAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  Add({AnalyticsRecord::Kind::UserProperty, name, {}, value});
}
void RecordingAnalytics::LogCustomEvent(const std::string& name, const AnalyticsParams& params) {
  Add({AnalyticsRecord::Kind::CustomEvent, name, params, {}});
}
void RecordingAnalytics::SetCrashUserId(const std::string& id) {
  Add({AnalyticsRecord::Kind::CrashUserId, id, {}, {}});
}
// The switch is stored as one more record; it does not change what this sink keeps.
void RecordingAnalytics::SetCollectionEnabled(bool enabled) {
  Add({AnalyticsRecord::Kind::CollectionEnabled, {}, {}, enabled ? "1" : "0"});
}
std::vector<AnalyticsRecord> RecordingAnalytics::Records() const {
  std::lock_guard lock(mutex_);
  // A copy made under the lock, so the caller can read it while other threads go on adding.
  return records_;
}
std::vector<AnalyticsRecord> RecordingAnalytics::Events(const std::string& name) const {
  std::lock_guard lock(mutex_);
  std::vector<AnalyticsRecord> out;
  // Custom events with the same name are not matched, because the kind is compared too.
  for (auto& r : records_)
    if (r.kind == AnalyticsRecord::Kind::Event && r.name == name) out.push_back(r);
  return out;
}
void RecordingAnalytics::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

JsonLinesAnalytics::JsonLinesAnalytics(std::string primaryPath, std::string customPath)
    : primaryPath_(std::move(primaryPath)), customPath_(std::move(customPath)) {}

void JsonLinesAnalytics::Write(const AnalyticsRecord& r) {
  // Indexed by the enum's value, so the order here must follow AnalyticsRecord::Kind; a new kind
  // needs its entry at the same place.
  static const char* kKinds[] = {"event",         "custom_event",  "screen_view",       "user_id",
                                 "user_property", "crash_user_id", "collection_enabled"};
  // The ordered type keeps insertion order, so every line starts with "kind".
  nlohmann::ordered_json j;
  j["kind"] = kKinds[static_cast<int>(r.kind)];
  if (r.kind != AnalyticsRecord::Kind::CollectionEnabled) j["name"] = r.name;
  if (!r.params.empty()) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // Each value keeps its own JSON type: string, integer or floating point. If a parameter name
    // is repeated, the last value wins.
    for (auto& kv : r.params) std::visit([&](auto& x) { p[kv.first] = x; }, kv.second);
    j["params"] = std::move(p);
  }
  if (r.kind == AnalyticsRecord::Kind::UserProperty) j["value"] = r.value;
  if (r.kind == AnalyticsRecord::Kind::CollectionEnabled) j["enabled"] = r.value == "1";
  // Invalid UTF-8 is replaced rather than making dump throw. Line breaks inside strings are
  // escaped, so a record stays on one line.
  const std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  const std::string& path = r.kind == AnalyticsRecord::Kind::CustomEvent ? customPath_ : primaryPath_;
  // Held from open to close, so lines from two threads cannot mix even when one needs several
  // writes.
  std::lock_guard lock(mutex_);
  // O_NOFOLLOW makes the open fail if the path's last part is a symbolic link; the record is then
  // dropped with a warning.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    LogWarning("analytics: cannot open the event log " + path);
    return;
  }
  // A log left by an older build with wider rights is narrowed: it holds the user id.
  ::fchmod(fd, 0600);
  const char* p = line.data();
  std::size_t left = line.size();
  // A write may take only part of the data: if 50 of 120 bytes go out, the next round starts at
  // byte 50 with 70 left.
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  ::close(fd);
}
void JsonLinesAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
  Write({AnalyticsRecord::Kind::Event, name, params, {}});
}
void JsonLinesAnalytics::LogScreenView(const std::string& screen) {
  Write({AnalyticsRecord::Kind::ScreenView, screen, {}, {}});
}
void JsonLinesAnalytics::SetUserId(const std::string& id) { Write({AnalyticsRecord::Kind::UserId, id, {}, {}}); }
void JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  Write({AnalyticsRecord::Kind::UserProperty, name, {}, value});
}
void JsonLinesAnalytics::LogCustomEvent(const std::string& name, const AnalyticsParams& params) {
  Write({AnalyticsRecord::Kind::CustomEvent, name, params, {}});
}
void JsonLinesAnalytics::SetCrashUserId(const std::string& id) {
  Write({AnalyticsRecord::Kind::CrashUserId, id, {}, {}});
}
void JsonLinesAnalytics::SetCollectionEnabled(bool enabled) {
  Write({AnalyticsRecord::Kind::CollectionEnabled, {}, {}, enabled ? "1" : "0"});
}

namespace {
std::shared_ptr<AnalyticsService>& Slot() {
  // A local static is built on first use, so this works during the start-up of other static
  // objects too.
  static std::shared_ptr<AnalyticsService> s = std::make_shared<RecordingAnalytics>();
  return s;
}
}  // namespace

// The reference carries no ownership: it is good only while something still holds the sink.
AnalyticsService& GetAnalytics() { return *Slot(); }
std::shared_ptr<AnalyticsService> SetAnalytics(std::shared_ptr<AnalyticsService> service) {
  auto previous = Slot();
  // Null installs a fresh recording sink, so the slot is never empty and GetAnalytics can
  // dereference it. The previous sink goes back to the caller, who can install it again.
  Slot() = service ? std::move(service) : std::make_shared<RecordingAnalytics>();
  return previous;
}

}  // namespace plat
