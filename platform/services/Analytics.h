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
  enum class Kind { Event, CustomEvent, ScreenView, UserId, UserProperty, CrashUserId } kind;
  std::string name;    // event name, screen name, user id, or property name
  AnalyticsParams params;
  std::string value;   // user property value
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

  std::vector<AnalyticsRecord> Records() const;
  // The primary-service events with this name, oldest first.
  std::vector<AnalyticsRecord> Events(const std::string& name) const;
  void Clear();

 private:
  void Add(AnalyticsRecord r);
  mutable std::mutex mutex_;
  std::vector<AnalyticsRecord> records_;
};

// Appends one JSON object per line to a file created with mode 0600.
class JsonLinesAnalytics : public AnalyticsService {
 public:
  explicit JsonLinesAnalytics(std::string path);
  void LogEvent(const std::string& name, const AnalyticsParams& params) override;
  void LogScreenView(const std::string& screen) override;
  void SetUserId(const std::string& id) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogCustomEvent(const std::string& name, const AnalyticsParams& params) override;
  void SetCrashUserId(const std::string& id) override;

 private:
  void Write(const AnalyticsRecord& r);
  std::string path_;
  std::mutex mutex_;
};

// The sink in use: a recording sink until the app installs another.
AnalyticsService& GetAnalytics();
std::shared_ptr<AnalyticsService> SetAnalytics(std::shared_ptr<AnalyticsService> service);

}  // namespace plat
