/*
 * Plays back queued fetch outcomes, one step per fetch in the order they were scripted. Values
 * from successful steps and from SetRemoteValue gather in remote_, which is activated as a whole
 * each time. The fetch information changes during the call, while the completion waits in the
 * dispatcher or, for NeverAnswer, in held_.
 */
#include "platform/services/RemoteConfigScripted.h"

namespace plat {

void ScriptedRemoteConfig::Script(Outcome outcome, nlohmann::json values, Ticks throttleEnd) {
  script_.push_back({outcome, std::move(values), throttleEnd});
}

void ScriptedRemoteConfig::SetRemoteValue(const std::string& key, nlohmann::json value) {
  // Activate replaces the complete active set, so the new key is merged into remote_ first to keep
  // the earlier ones.
  remote_[key] = std::move(value);
  Activate(remote_);
}

void ScriptedRemoteConfig::AnswerHeld() {
  auto held = std::move(held_);
  held_.clear();
  for (auto& done : held) {
    RemoteConfigInfo info;
    info.lastFetchStatus = LastFetchStatus::Success;
    SetInfo(info);
    Post([done = std::move(done)] {
      if (done) done(false);
    });
  }
}

void ScriptedRemoteConfig::FetchAndActivateAsync(std::function<void(bool activated)> done) {
  ++fetches_;
  // This step stands when the script has run out: a success with an empty object, which reports
  // false.
  Step step{Outcome::Success, nlohmann::json::object(), 0};
  if (!script_.empty()) {
    step = std::move(script_.front());
    script_.pop_front();
  }
  RemoteConfigInfo info;
  info.fetchTime = GetClock().UtcNow();
  bool activated = false;
  switch (step.outcome) {
    case Outcome::Success:
      // Merging keeps older keys: {"a":1} followed by a step with {"b":2} leaves both active.
      if (step.values.is_object())
        for (auto it = step.values.begin(); it != step.values.end(); ++it) remote_[it.key()] = it.value();
      Activate(remote_);
      activated = !step.values.empty();
      info.lastFetchStatus = LastFetchStatus::Success;
      break;
    case Outcome::FailureError:
      info.lastFetchStatus = LastFetchStatus::Failure;
      info.lastFetchFailureReason = FetchFailureReason::Error;
      break;
    case Outcome::FailureOther:
      info.lastFetchStatus = LastFetchStatus::Failure;
      info.lastFetchFailureReason = FetchFailureReason::Invalid;
      break;
    case Outcome::Throttled:
      info.lastFetchStatus = LastFetchStatus::Failure;
      info.lastFetchFailureReason = FetchFailureReason::Throttled;
      // The scripted time is an absolute end, not a delay added to fetchTime.
      info.throttledEndTime = step.throttleEnd;
      break;
    case Outcome::Pending:
      info.lastFetchStatus = LastFetchStatus::Pending;
      break;
    case Outcome::NoInfo:
      SetInfo(std::nullopt);
      Post([done = std::move(done)] {
        if (done) done(false);
      });
      // Returns early because the SetInfo after the switch would put a record back.
      return;
    case Outcome::NeverAnswer:
      info.lastFetchStatus = LastFetchStatus::Pending;
      SetInfo(info);
      held_.push_back(std::move(done));
      return;
  }
  SetInfo(info);
  Post([done = std::move(done), activated] {
    if (done) done(activated);
  });
}

}  // namespace plat
