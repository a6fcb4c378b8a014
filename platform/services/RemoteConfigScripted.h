#pragma once
// A remote-configuration service whose fetch outcomes a test scripts. Completions arrive
// through the main-thread dispatcher like the stand-in's, so a test runs
// MainThreadDispatcher::RunPending to deliver them.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/RemoteConfigService.h"

namespace plat {

class ScriptedRemoteConfig : public InMemoryRemoteConfig {
 public:
  enum class Outcome {
    Success,         // activates the scripted values
    FailureError,    // failure, reason error
    FailureOther,    // failure with neither reason
    Throttled,       // failure, reason throttled, ending at the scripted time
    Pending,         // completes but the last fetch still reads as pending
    NoInfo,          // completes with no last-fetch information at all
    NeverAnswer,     // never completes unless AnswerHeld is called
  };

  // Queues the outcome of a later fetch; fetches beyond the script succeed with no values.
  void Script(Outcome outcome, nlohmann::json values = nlohmann::json::object(), Ticks throttleEnd = 0);
  // Makes a value active at once, of any JSON type, as if a fetch had brought it.
  void SetRemoteValue(const std::string& key, nlohmann::json value);
  // Completes the fetches held by NeverAnswer, oldest first, as successes without new values.
  void AnswerHeld();

  void FetchAndActivateAsync(std::function<void(bool activated)> done) override;

  int FetchCount() const { return fetches_; }

 private:
  struct Step {
    Outcome outcome;
    nlohmann::json values;
    Ticks throttleEnd;
  };
  std::deque<Step> script_;
  std::vector<std::function<void(bool)>> held_;
  nlohmann::json remote_ = nlohmann::json::object();
  int fetches_ = 0;
};

}  // namespace plat
