/*
 * Gives game code static logging calls at three levels and passes the finished text to the
 * platform log. Plain messages are turned into text by streaming, and the Format variants hand
 * their pattern and arguments to plat::Format. The class holds no state, so no setup is needed
 * before a call.
 */
#pragma once
// A logging facade over the platform log. Never hand it a secret.
#include <exception>
#include <sstream>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

class GlompLogger {
 public:
  template <typename M> static void Log(const M& message) { plat::LogInfo(Text(message)); }
  template <typename... A> static void LogFormat(std::string_view format, const A&... args) {
    plat::LogInfo(plat::Format(format, args...));
  }
  template <typename M> static void LogWarning(const M& message) { plat::LogWarning(Text(message)); }
  template <typename... A> static void LogWarningFormat(std::string_view format, const A&... args) {
    plat::LogWarning(plat::Format(format, args...));
  }
  template <typename M> static void LogError(const M& message) { plat::LogError(Text(message)); }
  template <typename... A> static void LogErrorFormat(std::string_view format, const A&... args) {
    plat::LogError(plat::Format(format, args...));
  }
  // Tied to a scene object: its name goes with the message.
  static void LogError(const std::string& message, const eng::GameObject* context) {
    // A null context logs the message alone; otherwise the name follows in brackets, as in "lost
    // (Ball)".
    plat::LogError(context ? message + " (" + context->name() + ")" : message);
  }
  static void LogException(const std::exception& e) {
    plat::LogError(std::string("Exception: ") + e.what());
  }
  // Assertions produce no output, yet the caller's argument expressions are still evaluated.
  template <typename M> static void LogAssertion(const M&) {}
  template <typename... A> static void LogAssertionFormat(std::string_view, const A&...) {}

 private:
  // Accepts whatever type has a stream output operator; one without it fails to compile.
  template <typename M> static std::string Text(const M& message) {
    std::ostringstream out;
    out << message;
    return out.str();
  }
};
