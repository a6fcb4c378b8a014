/*
 * Decides whether an offer may be made by comparing a stored reset time with the local clock,
 * under a remote switch. Using an offer moves its reset time into the future; the next query then
 * finds the time not yet reached and turns the stored flag off, and a query after that time clears
 * it and turns the flag on again. The queries thus update the stored state as well as read it.
 * Both offers follow the same path with separate stored values.
 */
#include "economy/AdConstraintChecker.h"


#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Format.h"

namespace {

// Doubles as "no wait pending", since it is not later than any clock reading.
constexpr plat::Ticks kMinDate = 0;

// Adds seconds to the local time and holds the result between kMinDate and kMaxTicks. The limits
// are compared in seconds, before the multiplication, because the product itself could overflow.
plat::Ticks LocalNowPlus(std::int64_t seconds) {
  const plat::Ticks now = plat::GetClock().LocalNow();
  // A remote waiting time far out of range must not wrap the date around.
  const std::int64_t limit = (plat::kMaxTicks - now) / plat::kTicksPerSecond;
  if (seconds > limit) return plat::kMaxTicks;
  if (seconds < -(now / plat::kTicksPerSecond)) return kMinDate;
  return now + seconds * plat::kTicksPerSecond;
}

// The shared test of both offers: allowed once its reset time has passed, while its remote
// switch is on. Each stored value is written only when it changes.
bool Check(bool switchedOn, plat::Ticks (*resetTime)(), void (*setResetTime)(plat::Ticks), bool (*enabled)(),
           void (*setEnabled)(bool)) {
  // While the switch is off, the reset time is left as it is, so a wait that is still running goes
  // on counting when the switch comes back.
  if (switchedOn && resetTime() <= plat::GetClock().LocalNow()) {
    if (resetTime() != kMinDate) setResetTime(kMinDate);
    if (!enabled()) setEnabled(true);
  } else if (enabled()) {
    setEnabled(false);
  }
  return enabled();
}

}  // namespace

AdConstraintChecker& AdConstraintChecker::instance() {
  if (!_instance) _instance.reset(new AdConstraintChecker());
  return *_instance;
}

std::int64_t AdConstraintChecker::REWARDED_VIDEO_SECONDS_FROM_NOW_TO_RESET_CONSTRAINTS_AFTER_REWARDED_VIDEO_IS_SHOWN()
    const {
  return GlompSpace::RemoteConfigSettings::instance().RewardedVideoSecondsFromNowToResetConstraintsAfterRewardedVideoIsShown();
}

std::int64_t AdConstraintChecker::FREE_TOKENS_SECONDS_FROM_NOW_TO_RESET_CONSTRAINTS_AFTER_TOKENS_ARE_GRANTED() const {
  return GlompSpace::RemoteConfigSettings::instance().FreeTokensSecondsFromNowToResetConstraintsAfterTokensAreGranted();
}

// The getter and setter of each stored value share a name; the parameter types of Check select the
// right overload.
bool AdConstraintChecker::IsRewardedVideoEnabled(RewardedVideoType type) {
  if (type == RewardedVideoType::REWARDED_VIDEO_REVIVE) return true;
  return Check(GlompSpace::RemoteConfigSettings::instance().RewardedVideoOfferOn(),
               &PlayerData::rewardedVideoTimeToResetConstraints, &PlayerData::rewardedVideoTimeToResetConstraints,
               &PlayerData::rewardedVideoEnabled, &PlayerData::rewardedVideoEnabled);
}

// Ends the wait at once without asking the remote switch; if that is off, the next query turns the
// flag off again.
void AdConstraintChecker::resetRewardedVideoConstraints() {
  if (PlayerData::rewardedVideoTimeToResetConstraints() != kMinDate) PlayerData::rewardedVideoTimeToResetConstraints(kMinDate);
  if (!PlayerData::rewardedVideoEnabled()) PlayerData::rewardedVideoEnabled(true);
}

void AdConstraintChecker::SetRewardedVideoConstraintsWithRelativeTimeInSeconds(std::int64_t seconds) {
  SetRewardedVideoConstraints(LocalNowPlus(seconds));
}

void AdConstraintChecker::SetRewardedVideoConstraints(plat::Ticks date) {
  // A shorter wait cannot cut a longer one short. The enabled flag is left to the next query.
  if (date > PlayerData::rewardedVideoTimeToResetConstraints()) PlayerData::rewardedVideoTimeToResetConstraints(date);
}

void AdConstraintChecker::OnRewardedVideoOfferShown() {
  SetRewardedVideoConstraintsWithRelativeTimeInSeconds(
      REWARDED_VIDEO_SECONDS_FROM_NOW_TO_RESET_CONSTRAINTS_AFTER_REWARDED_VIDEO_IS_SHOWN());
}

std::string AdConstraintChecker::GetTimeToNextRewardedVideoAsString() const {
  const plat::Ticks span = PlayerData::rewardedVideoTimeToResetConstraints() - plat::GetClock().LocalNow();
  // Whole days, hours and minutes of the span, truncated toward zero as a time span's are.
  const std::int64_t totalMinutes = span / (plat::kTicksPerSecond * 60);
  // Also empty when the reset time is a day or more in the past, as it is once cleared to
  // kMinDate.
  if (span / plat::kTicksPerDay != 0) return "";
  // With 9 hours, 5 minutes and 30 seconds left, totalMinutes is 545, which gives 9 and 5 and so
  // "09H 05M".
  const std::int64_t hours = totalMinutes / 60;
  std::int64_t minutes = totalMinutes % 60;
  // The last seconds of a wait would otherwise read as zero: 40 seconds left shows "00H 01M".
  if (hours == 0 && minutes <= 1) minutes = 1;
  return plat::Format("{0:D2}H {1:D2}M", hours, minutes);
}

bool AdConstraintChecker::IsFreeTokensEnabled(RewardedVideoType type) {
  // The opposite of the video query: free tokens do not stand in for a revive.
  if (type == RewardedVideoType::REWARDED_VIDEO_REVIVE) return false;
  return Check(GlompSpace::RemoteConfigSettings::instance().FreeTokensOfferOn(),
               &PlayerData::freeTokensTimeToResetConstraints, &PlayerData::freeTokensTimeToResetConstraints,
               &PlayerData::freeTokensEnabled, &PlayerData::freeTokensEnabled);
}

void AdConstraintChecker::resetFreeTokensConstraints() {
  if (PlayerData::freeTokensTimeToResetConstraints() != kMinDate) PlayerData::freeTokensTimeToResetConstraints(kMinDate);
  if (!PlayerData::freeTokensEnabled()) PlayerData::freeTokensEnabled(true);
}

void AdConstraintChecker::SetFreeTokensConstraintsWithRelativeTimeInSeconds(std::int64_t seconds) {
  SetFreeTokensConstraints(LocalNowPlus(seconds));
}

void AdConstraintChecker::SetFreeTokensConstraints(plat::Ticks date) {
  // Keeps the later date, as for the video, so repeated grants can only lengthen the wait.
  if (date > PlayerData::freeTokensTimeToResetConstraints()) PlayerData::freeTokensTimeToResetConstraints(date);
}

void AdConstraintChecker::OnFreeTokensGranted() {
  SetFreeTokensConstraintsWithRelativeTimeInSeconds(FREE_TOKENS_SECONDS_FROM_NOW_TO_RESET_CONSTRAINTS_AFTER_TOKENS_ARE_GRANTED());
}
