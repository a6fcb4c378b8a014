/*
 * Turns stored values into the menu's texts and numbers, and owns the single menu object.
 * ChallengePanelFor combines the wording from WordsFor with the remaining time from
 * getTimeLeftFormat, while the percentage and difficulty helpers depend on their arguments alone.
 */
#include "flow/BetweenGamesClass.h"

#include <cctype>

#include "content/PictureDrawing.h"
#include "platform/core/Format.h"
#include "platform/engine/Text.h"

const char* const BetweenGamesClass::LevelNames[kDifficultyCount] = {
    "Child", "Easy", "Medium", "Hard", "Evil", "Custom", "Puzzle", "Journey", "Armageddon"};

std::unique_ptr<BetweenGamesClass>& BetweenGamesClass::Slot() {
  static std::unique_ptr<BetweenGamesClass> instance;
  return instance;
}

BetweenGamesClass& BetweenGamesClass::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<BetweenGamesClass>();
  return *slot;
}

// References taken earlier from Instance() dangle after this, and a pending NeedPlrMsg is lost
// with the object.
void BetweenGamesClass::setAsNull() { Slot().reset(); }

std::string BetweenGamesClass::getTimeLeftFormat(plat::Ticks span) {
  constexpr plat::Ticks kSecond = 10'000'000;
  // Whole components of the span, as a time span reports them (towards zero).
  const std::int64_t totalSeconds = span / kSecond;
  // For 90300 seconds this gives 1 day, 1 hour and 5 minutes, shown as "1d 1h 5min". Seconds
  // appear, without a unit, when less than a minute is left.
  const std::int64_t days = totalSeconds / 86400;
  const std::int64_t hours = totalSeconds / 3600 % 24;
  const std::int64_t minutes = totalSeconds / 60 % 60;
  const std::int64_t seconds = totalSeconds % 60;
  if (days > 0) return plat::Format("{0}d {1}h {2}min", days, hours, minutes);
  if (hours > 0) return plat::Format("{0}h {1}min", hours, minutes);
  if (minutes > 0) return plat::Format("{0}min", minutes);
  return plat::Format("{0}", seconds);
}

namespace {
// The challenge panel names a glomp kind by its picture's tag; each tag shows as a dot in
// the kind's own colour.
void RegisterGlompTags() {
  // Kinds count from 1 but colours from 0, hence value - 1 below. The tag is the lower-case name
  // plus "0", and WordsFor must build the same one or the dot is not found.
  for (int value = 1; value <= 7; ++value) {
    std::string name = GlompChallengeTypeName(value);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const content::Color c = content::draw::CharacterColor(value - 1);
    eng::RegisterTextSprite(name + "0", "\u25CF", eng::Color{c.r, c.g, c.b, c.a});
  }
}
}  // namespace

BetweenGamesClass::ChallengeWords BetweenGamesClass::WordsFor(GlompChallengeType type) {
  // The static initializer registers the tags once, before the first text that uses them is
  // returned.
  static const bool tagged = (RegisterGlompTags(), true);
  (void)tagged;
  const int value = static_cast<int>(type);
  if (value >= 1 && value <= 7) {
    std::string name = GlompChallengeTypeName(value);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string sprite = plat::Format("<sprite name={0}0>", name);
    return {sprite, sprite, ""};
  }
  switch (type) {
    case GlompChallengeType::ANY_GLOMP: return {"Save", "Saved", "Glomps"};
    case GlompChallengeType::WINS: return {"Win", "Won", "Games"};
    case GlompChallengeType::GAMES: return {"Play", "Played", "Games"};
    case GlompChallengeType::FALLING: return {"Drop", "Dropped", "Glomps"};
    default: return {};
  }
}

BetweenGamesClass::ChallengePanel BetweenGamesClass::ChallengePanelFor(const ChallengeState& s, plat::Ticks utcNow) {
  ChallengePanel panel;
  if (!s.enabled || !s.activeAndNotExpired) return panel;
  const plat::Ticks left = s.endDatePlusOneDay - utcNow;
  // Hides the panel once the end has passed, even if the caller's flag still says active.
  if (left <= 0) return panel;
  const ChallengeWords words = WordsFor(s.type);
  if (!s.completed) {
    panel.visible = true;
    panel.timeLeft = getTimeLeftFormat(left);
    panel.text = plat::Format("{0} {1}/{2} {3}", words.verb, s.collected, s.toCollect, words.noun);
  } else if (s.showCompleted) {
    panel.visible = true;
    panel.timeLeft = plat::Format("Completed with {0} to go!", getTimeLeftFormat(left));
    // The target is printed twice, so 12 collected out of 10 still reads 10/10.
    panel.text = plat::Format("{0} {1}/{2} {3}", words.pastVerb, s.toCollect, s.toCollect, words.noun);
  }
  return panel;
}

// When it returns false, percent is left untouched.
bool BetweenGamesClass::PercentWon(std::int64_t won, std::int64_t played, int& percent) {
  if (played <= 0) return false;
  // Half up without floating point: floor(won * 100 / played + 1/2).
  const std::int64_t twice = won * 200 + played;
  // One win in 8 games gives 208 / 16 = 13, which is 12.5 rounded up.
  std::int64_t q = twice / (2 * played);
  // Integer division truncates towards zero, so a negative inexact quotient is lowered by one to
  // get the floor.
  if (twice % (2 * played) != 0 && twice < 0) --q;
  percent = static_cast<int>(q);
  return true;
}

Difficulty BetweenGamesClass::NextDifficulty(Difficulty d) {
  int next = (static_cast<int>(d) + 1) % kDifficultyCount;
  // A remainder keeps the sign of its dividend, so -3 gives -2 and is lifted back into range.
  if (next < 0) next += kDifficultyCount;
  if (next == DIFF_CUSTOM) next = DIFF_PUZZLE;
  return static_cast<Difficulty>(next);
}
