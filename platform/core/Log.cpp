#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace plat {
namespace {
// Never destroyed, so that what is torn down at exit can still report.
std::mutex& LogMutex() {
  static auto* m = new std::mutex;
  return *m;
}
LogSink& Sink() {
  static auto* sink = new LogSink;
  return *sink;
}
}  // namespace

void Log(LogLevel level, std::string_view message) {
  std::lock_guard lock(LogMutex());
  if (Sink()) {
    Sink()(level, message);
    return;
  }
  const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
  std::fprintf(stderr, "[glomp %s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(LogMutex());
  auto previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace plat
