#pragma once
// Pacing of the token shop's offers: whether a rewarded video for tokens, or free tokens
// instead, may be offered now, and the time from which the next one is allowed after one was
// used. Revive videos are never paced. The state lives in the preference store on the local
// clock, so a wait survives restarts; a stored value is written only when it changes.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Clock.h"

enum class RewardedVideoType : std::int32_t { REWARDED_VIDEO_TOKEN = 0, REWARDED_VIDEO_REVIVE = 1 };

class AdConstraintChecker {
 public:
  static AdConstraintChecker& instance();

  // The waiting times, from the remote settings at the moment of use.
  std::int64_t REWARDED_VIDEO_SECONDS_FROM_NOW_TO_RESET_CONSTRAINTS_AFTER_REWARDED_VIDEO_IS_SHOWN() const;
  std::int64_t FREE_TOKENS_SECONDS_FROM_NOW_TO_RESET_CONSTRAINTS_AFTER_TOKENS_ARE_GRANTED() const;

  // ---- token rewarded video ----
  bool IsRewardedVideoEnabled(RewardedVideoType type);
  void resetRewardedVideoConstraints();
  void SetRewardedVideoConstraintsWithRelativeTimeInSeconds(std::int64_t seconds);
  // Stores the date as the reset time only when it is later than the stored one.
  void SetRewardedVideoConstraints(plat::Ticks date);
  // A token or revive video paid out, or the opt-in interstitial closed.
  void OnRewardedVideoOfferShown();
  // "09H 05M" until the token video is allowed again; empty while a day or more is left.
  std::string GetTimeToNextRewardedVideoAsString() const;

  // ---- free tokens ----
  bool IsFreeTokensEnabled(RewardedVideoType type);
  void resetFreeTokensConstraints();
  void SetFreeTokensConstraintsWithRelativeTimeInSeconds(std::int64_t seconds);
  void SetFreeTokensConstraints(plat::Ticks date);
  void OnFreeTokensGranted();

 private:
  static inline std::unique_ptr<AdConstraintChecker> _instance;
};
