#pragma once
// The two analytics services and the crash reporter. The game writes through
// AnalyticsComponent only; these are the sinks behind it.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace plat {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsRecord {
  enum class Kind { Event, CustomEvent, ScreenView, UserId, UserProperty, CrashUserId, CollectionEnabled } kind;
  std::string name;    // event name, screen name, user id, or property name
  AnalyticsParams params;
  std::string value;   // user property value; "1" or "0" for the collection switch
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Primary service: named events with typed parameters, screen views, user id and properties.
  virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
  virtual void LogScreenView(const std::string& screen) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  // Second service: custom events with a key-value map.
  virtual void LogCustomEvent(const std::string& name, const AnalyticsParams& params) = 0;
  // Crash reporter.
  virtual void SetCrashUserId(const std::string& id) = 0;
  // Primary service: data collection on or off.
  virtual void SetCollectionEnabled(bool enabled) = 0;
};

// Keeps everything in memory, for tests. Thread-safe, though the game writes on the main thread.
class RecordingAnalytics : public AnalyticsService {
 public:
  void LogEvent(const std::string& name, const AnalyticsParams& params) override;
  void LogScreenView(const std::string& screen) override;
  void SetUserId(const std::string& id) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogCustomEvent(const std::string& name, const AnalyticsParams& params) override;
  void SetCrashUserId(const std::string& id) override;
  void SetCollectionEnabled(bool enabled) override;

  std::vector<AnalyticsRecord> Records() const;
  // The primary-service events with this name, oldest first.
  std::vector<AnalyticsRecord> Events(const std::string& name) const;
  void Clear();

 private:
  void Add(AnalyticsRecord r);
  mutable std::mutex mutex_;
  std::vector<AnalyticsRecord> records_;
};

// Each service is one file of JSON lines, created with mode 0600: the primary service and
// the crash reporter write to primaryPath, the second service to customPath. One lock
// serialises every write, since the ad-revenue event arrives on another thread.
class JsonLinesAnalytics : public AnalyticsService {
 public:
  JsonLinesAnalytics(std::string primaryPath, std::string customPath);
  void LogEvent(const std::string& name, const AnalyticsParams& params) override;
  void LogScreenView(const std::string& screen) override;
  void SetUserId(const std::string& id) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogCustomEvent(const std::string& name, const AnalyticsParams& params) override;
  void SetCrashUserId(const std::string& id) override;
  void SetCollectionEnabled(bool enabled) override;

 private:
  void Write(const AnalyticsRecord& r);
  std::string primaryPath_;
  std::string customPath_;
  std::mutex mutex_;
};

// The sink in use: a recording sink until the app installs another.
AnalyticsService& GetAnalytics();
std::shared_ptr<AnalyticsService> SetAnalytics(std::shared_ptr<AnalyticsService> service);

}  // namespace plat
