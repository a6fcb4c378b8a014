/*
 * Runs the daily reward popup: it takes the streak from PlayerData, works out the day's tokens and
 * gold, shows them with a seven-day strip and pays them on a claim. Build makes the popup, hidden,
 * and InstallHooks gives GameManager its way in. ShowDailyReward stores the amounts that the
 * labels, the video bonus and ClaimReward share, so it has to run before a claim. When a rewarded
 * video is ready the player may double those amounts first; a claim pays whatever they hold by
 * then.
 */
#include "economy/DailyReward.h"

#include <algorithm>

#include "content/EngineAssets.h"
#include "economy/AdmobManager.h"
#include "economy/GameInventory.h"
#include "economy/RewardedVideoWatch.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/engine/RectTransform.h"

#include "platform/services/OverlayParts.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;

using plat::overlay::Area;

using plat::overlay::Place;

using plat::overlay::Label;

// The click is a plain function pointer, so a handler can capture nothing; those passed in Build
// find their target through GameManager::Instance() or Current() at the time of the click.
eng::Button* MakeButton(const std::string& name, Transform* parent, const std::string& caption,
                        void (*click)()) {
  GameObject* object = Area(name, parent, {0, 0}, {1, 1});
  auto* image = object->AddComponent<eng::Image>();
  image->color = Color{0.15f, 0.35f, 0.75f, 1};
  auto* button = object->AddComponent<eng::Button>();
  button->targetGraphic = image;
  Label(name + "Text", object->transform(), {0, 0}, {1, 1}, caption, 40);
  button->onClick.Connect(click);
  return button;
}

// Asks for the state in the hierarchy, so a button of the closed popup does not count as showing,
// even if its own flag is on.
bool Showing(const eng::Ref<eng::Button>& b) { return b && b->gameObject() && b->gameObject()->activeInHierarchy(); }

void SetShown(const eng::Ref<eng::Button>& b, bool shown) {
  if (b && b->gameObject()) b->gameObject()->SetActive(shown);
}

// Days count from 0, and a negative count is read as 0. ShowDailyReward casts the result to an
// unsigned index, where a negative day would become a huge number.
std::int32_t StreakDay() { return std::max(PlayerData::ActiveDaysInARow(), 0); }

const Color kTodayYellow{1, 1, 77.0f / 255, 1};
const Color kPastBackground{1, 0.2f, 0.8f, 1};

}  // namespace

// Days past 6 stay at the last amount: day 9 is looked up as min(9, 6) = 6. A negative day grants
// nothing.
std::int32_t DailyReward::tokensGrantedOnActiveDay(std::int32_t day) {
  const GlompSpace::RemoteConfigSettings& r = GlompSpace::RemoteConfigSettings::instance();
  if (day < 0) return 0;
  switch (std::min(day, 6)) {
    case 0: return r.DailyRewardNumberOfTokensOnDay0();
    case 1: return r.DailyRewardNumberOfTokensOnDay1();
    case 2: return r.DailyRewardNumberOfTokensOnDay2();
    case 3: return r.DailyRewardNumberOfTokensOnDay3();
    case 4: return r.DailyRewardNumberOfTokensOnDay4();
    case 5: return r.DailyRewardNumberOfTokensOnDay5();
    default: return r.DailyRewardNumberOfTokensOnDay6();
  }
}

// Follows the same day rule as the tokens but has its own settings, so a day can pay one currency
// and not the other.
std::int32_t DailyReward::goldGrantedOnActiveDay(std::int32_t day) {
  const GlompSpace::RemoteConfigSettings& r = GlompSpace::RemoteConfigSettings::instance();
  if (day < 0) return 0;
  switch (std::min(day, 6)) {
    case 0: return r.DailyRewardNumberOfGoldOnDay0();
    case 1: return r.DailyRewardNumberOfGoldOnDay1();
    case 2: return r.DailyRewardNumberOfGoldOnDay2();
    case 3: return r.DailyRewardNumberOfGoldOnDay3();
    case 4: return r.DailyRewardNumberOfGoldOnDay4();
    case 5: return r.DailyRewardNumberOfGoldOnDay5();
    default: return r.DailyRewardNumberOfGoldOnDay6();
  }
}

// Days still to come show one of two alternating pictures instead of their own: slot 3 gives
// Skull1, slot 4 gives Skull. For a reached day, a slot outside the table falls back to the last
// picture instead of reading past the end.
std::string DailyReward::SlotPictureName(int slot, bool future) {
  if (future) return slot % 2 == 0 ? "Skull" : "Skull1";
  static const char* const pictures[kSlotCount] = {"Tobb1", "Orlanthe1", "Wendrel1", "Glint1", "Prong1", "Vug1", "Tumo"};
  return slot >= 0 && slot < kSlotCount ? pictures[slot] : "Tumo";
}

// Clears the shared pointer only while it still names this object; if Build has since made another
// popup, that one must stay reachable.
void DailyReward::OnDestroy() {
  if (current_ == this) current_ = nullptr;
}

void DailyReward::Update() {
  if (IsShowing()) updateTimeLeft();
}

bool DailyReward::IsShowing() const { return DailyRewardPopup && DailyRewardPopup->activeInHierarchy(); }

// An amount of 0 hides its container, so a day that pays only gold shows no "X 0" for tokens.
void DailyReward::WriteAmounts() {
  if (eng::Text* t = DailyRewardTokenText.get()) t->text(plat::Format("X {0}", numOfTokensToGrant_));
  if (GameObject* g = DailyRewardTokenContainer.get()) g->SetActive(numOfTokensToGrant_ > 0);
  if (eng::Text* t = DailyRewardGoldText.get()) t->text(plat::Format("X {0}", numOfGoldToGrant_));
  if (GameObject* g = DailyRewardGoldContainer.get()) g->SetActive(numOfGoldToGrant_ > 0);
}

void DailyReward::ShowVideoButtons(bool video) {
  SetShown(DailyRewardClaimButton, !video);
  SetShown(DailyRewardDoubleBonusButton, video);
  SetShown(DailyRewardClaimIfDoubleAvailableButton, video);
}

// Fills the popup first and opens it at the end. With d = 2 the title reads "3 Day Streak!", slots
// 0 to 2 appear as reached, slots 3 to 6 are dimmed, and slot 2 says "Today".
void DailyReward::ShowDailyReward() {
  // In this class only ClaimReward lowers this flag again; hiding the popup does not touch it.
  PlayerData::ShowDailyReward(true);
  const std::int32_t d = StreakDay();
  const std::int32_t n = d + 1;
  if (eng::Text* t = SecondaryTitle.get()) t->text(plat::Format("{0} Day Streak!", n));
  numOfTokensToGrant_ = tokensGrantedOnActiveDay(d);
  numOfGoldToGrant_ = goldGrantedOnActiveDay(d);
  WriteAmounts();
  // One index serves all four lists, so the shortest sets the limit. Build gives each of them
  // kSlotCount entries.
  const std::size_t slots = std::min({GlompImagesForEachDay.size(), DayTextForEachDay.size(),
                                      DailyRewardDayBackgroundImageForEachDay.size(),
                                      DailyRewardDayBackgroundOutlineForEachDay.size()});
  for (std::size_t i = 0; i < slots; ++i) {
    const int slot = static_cast<int>(i);
    const bool future = slot >= n;
    if (eng::Image* picture = GlompImagesForEachDay[i].get()) {
      const std::string name = SlotPictureName(slot, future);
      auto texture = content::TextureFor(name);
      picture->sprite = texture ? eng::Sprite::Create(name, std::move(texture)) : nullptr;
      picture->color = future ? Color{1, 1, 1, 120.0f / 255} : Color{1, 1, 1, 1};
    }
    // Text, colour and outline are reset on every slot before today's is marked, because the popup
    // is reused and another slot may still say "Today" from an earlier showing.
    if (eng::Text* label = DayTextForEachDay[i].get()) {
      label->text(plat::Format("Day {0}", slot + 1));
      label->color = Color{0, 0, 0, 1};
    }
    if (eng::Image* background = DailyRewardDayBackgroundImageForEachDay[i].get())
      background->color = future ? Color{1, 1, 1, 100.0f / 255} : kPastBackground;
    if (eng::Outline* outline = DailyRewardDayBackgroundOutlineForEachDay[i].get()) outline->enabled(false);
  }
  // From d = 7 on the day has no slot: all seven appear as reached and none is marked, while the
  // amounts stay at those of day 6.
  if (static_cast<std::size_t>(d) < slots) {
    if (eng::Text* label = DayTextForEachDay[static_cast<std::size_t>(d)].get()) {
      label->text("Today");
      label->color = kTodayYellow;
    }
    if (eng::Outline* outline = DailyRewardDayBackgroundOutlineForEachDay[static_cast<std::size_t>(d)].get())
      outline->enabled(true);
  }
  // Readiness is asked once per showing, so a video that finishes loading while the popup is open
  // does not bring up the double button.
  const bool video = AdmobManager::instance().IsRewardedVideoLoaded();
  ShowVideoButtons(video);
  updateTimeLeft();
  AnalyticsComponent::ShowDailyReward(d, video, numOfTokensToGrant_, numOfGoldToGrant_);
  Layout(GameManager::Instance() && GameManager::Instance()->IsLandscape);
  if (GameObject* popup = DailyRewardPopup.get()) popup->SetActive(true);
  if (GameManager* gm = GameManager::Instance()) gm->TintBackdrop(true);
}

// Pays the stored amounts, doubled or not. They are not reset here; the next ShowDailyReward
// overwrites them.
void DailyReward::ClaimReward() {
  PlayerData::ShowDailyReward(false);
  GameManager::GrantTokens(numOfTokensToGrant_);
  GameInventory::giveCurrency(numOfGoldToGrant_);
  if (GameManager* gm = GameManager::Instance()) gm->UpdateGamesLeftText();
  hideDailyReward();
}

void DailyReward::hideDailyReward() {
  if (GameObject* popup = DailyRewardPopup.get()) popup->SetActive(false);
  if (GameManager* gm = GameManager::Instance()) gm->TintBackdrop(false);
}

// While watching_ is set further taps are ignored, so one popup runs one watch at a time. The flag
// goes up before Start, so a step that runs during that call finds it set and can clear it.
void DailyReward::OnDailyRewardWatchRewardedVideoDoubleBonus() {
  if (watching_) return;
  AnalyticsComponent::OnDailyRewardStartWatchRewardedVideoDoubleBonus(PlayerData::ActiveDaysInARow(),
                                                                     numOfTokensToGrant_, numOfGoldToGrant_);
  watching_ = true;
  // The steps may run after the popup is gone, so they hold a Ref and check it first.
  eng::Ref<DailyReward> self = this;
  RewardedVideoWatch::Steps steps;
  steps.reward = [self] {
    DailyReward* popup = self.get();
    if (!popup) return;
    // The product is taken in 64 bits and capped: 1,500,000,000 doubles to 3,000,000,000 and is
    // stored as 2,147,483,647 instead of overflowing.
    popup->numOfTokensToGrant_ = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{popup->numOfTokensToGrant_} * 2, INT32_MAX));
    popup->numOfGoldToGrant_ =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{popup->numOfGoldToGrant_} * 2, INT32_MAX));
    AnalyticsComponent::OnDailyRewardRewardedVideoAwardedDoubleBonus(
        PlayerData::ActiveDaysInARow(), popup->numOfTokensToGrant_, popup->numOfGoldToGrant_);
    popup->WriteAmounts();
    // Leaves just the single claim button, which takes away the way to double the same reward
    // again in this showing.
    popup->ShowVideoButtons(false);
  };
  auto done = [self] {
    if (DailyReward* popup = self.get()) popup->watching_ = false;
  };
  // Closing and failing both simply end the watch. Only the reward step changes the amounts, so a
  // video that ends without a reward leaves the claim as it was.
  steps.closed = done;
  steps.failed = done;
  RewardedVideoWatch::Start(std::move(steps));
}

// Counts down to the next UTC midnight. At 21:30:15 there are 8,985 seconds left, shown as
// 2:29:45; at midnight itself a full day remains and it reads 24:00:00. Fractions of a second are
// dropped and the hours are not padded.
std::string DailyReward::TimeLeftText(std::int64_t utcTicks) {
  const std::int64_t span = plat::DateOnly(utcTicks) + plat::kTicksPerDay - utcTicks;
  const std::int64_t seconds = span / plat::kTicksPerSecond;
  return plat::Format("Come back for your next reward in: {0}:{1:D2}:{2:D2}", seconds / 3600, (seconds / 60) % 60,
                      seconds % 60);
}

void DailyReward::updateTimeLeft() {
  if (eng::Text* t = DailyRewardTimer.get()) t->text(TimeLeftText(plat::GetClock().UtcNow()));
}

// Presses at most one button and tells whether it did. The order matters: with a video on offer,
// the claim button beside it is pressed before the one that starts the video.
bool DailyReward::InvokeClickIfClaimOrDoubleBonusButtonShowing() {
  for (const auto* b : {&DailyRewardClaimIfDoubleAvailableButton, &DailyRewardDoubleBonusButton, &DailyRewardClaimButton})
    if (Showing(*b)) {
      (*b)->Press();
      return true;
    }
  return false;
}

// Presses claim buttons only, so it never starts a video. The single claim button must also be
// interactable, or nothing is pressed and the result is false.
bool DailyReward::InvokeClickIfClaimButtonShowing() {
  if (Showing(DailyRewardClaimIfDoubleAvailableButton)) {
    DailyRewardClaimIfDoubleAvailableButton->Press();
    return true;
  }
  if (Showing(DailyRewardClaimButton) && DailyRewardClaimButton->IsInteractable()) {
    DailyRewardClaimButton->Press();
    return true;
  }
  return false;
}

// The parts are placed in fractions of the popup, so only the popup's own rectangle differs
// between landscape and portrait.
void DailyReward::Layout(bool landscape) {
  GameObject* popup = DailyRewardPopup.get();
  if (!popup) return;
  if (landscape) {
    Place(popup, {0.15f, 0.04f}, {0.85f, 0.96f});
  } else {
    Place(popup, {0.04f, 0.22f}, {0.96f, 0.78f});
  }
  auto at = [](const eng::Ref<eng::Text>& t, Vector2 min, Vector2 max) {
    if (t) Place(t->gameObject(), min, max);
  };
  at(SecondaryTitle, {0.05f, 0.86f}, {0.95f, 0.98f});
  const float width = 1.0f / kSlotCount;
  for (std::size_t i = 0; i < DailyRewardDayBackgroundImageForEachDay.size(); ++i) {
    if (eng::Image* slot = DailyRewardDayBackgroundImageForEachDay[i].get()) {
      // Each slot takes a seventh of the width less a margin of 0.005 on both sides: slot 1 starts
      // at 0.143 and spans about 0.148 to 0.281.
      const float left = width * static_cast<float>(i);
      Place(slot->gameObject(), {left + 0.005f, 0.52f}, {left + width - 0.005f, 0.84f});
    }
  }
  Place(DailyRewardTokenContainer.get(), {0.1f, 0.38f}, {0.48f, 0.5f});
  Place(DailyRewardGoldContainer.get(), {0.52f, 0.38f}, {0.9f, 0.5f});
  at(DailyRewardTimer, {0.03f, 0.28f}, {0.97f, 0.37f});
  auto button = [](const eng::Ref<eng::Button>& b, Vector2 min, Vector2 max) {
    if (b) Place(b->gameObject(), min, max);
  };
  // This button's place overlaps those of the next two. ShowVideoButtons shows either this one or
  // that pair, so they do not appear together.
  button(DailyRewardClaimButton, {0.3f, 0.05f}, {0.7f, 0.22f});
  button(DailyRewardDoubleBonusButton, {0.05f, 0.05f}, {0.48f, 0.22f});
  button(DailyRewardClaimIfDoubleAvailableButton, {0.52f, 0.05f}, {0.95f, 0.22f});
}

void DailyReward::Build(GameManager& controller, Transform* canvas) {
  // The component sits on a holder of its own, so switching the popup off does not switch off the
  // component that has to show it again.
  GameObject* holder = GameObject::Create("DailyReward");
  auto* reward = holder->AddComponent<DailyReward>();
  current_ = reward;
  GameObject* popup = Area("DailyRewardPopup", canvas, {0, 0}, {1, 1});
  popup->AddComponent<eng::Image>()->color = Color{0.08f, 0.1f, 0.25f, 0.97f};
  reward->DailyRewardPopup = popup;
  Transform* t = popup->transform();
  // Texts start empty and many parts start at full size: ShowDailyReward writes the words and
  // Layout sets the places.
  reward->SecondaryTitle = Label("SecondaryTitle", t, {0, 0}, {1, 1}, "", 60);
  for (int i = 0; i < kSlotCount; ++i) {
    GameObject* slot = Area(plat::Format("DailyRewardDay{0}", i), t, {0, 0}, {1, 1});
    auto* background = slot->AddComponent<eng::Image>();
    reward->DailyRewardDayBackgroundImageForEachDay.emplace_back(background);
    auto* outline = slot->AddComponent<eng::Outline>();
    outline->effectColor = Color{1, 1, 77.0f / 255, 1};
    outline->enabled(false);
    reward->DailyRewardDayBackgroundOutlineForEachDay.emplace_back(outline);
    auto* picture = Area("Glomp", slot->transform(), {0.1f, 0.3f}, {0.9f, 0.95f})->AddComponent<eng::Image>();
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    reward->GlompImagesForEachDay.emplace_back(picture);
    reward->DayTextForEachDay.emplace_back(Label("DayText", slot->transform(), {0, 0}, {1, 0.3f}, "", 26));
  }
  GameObject* tokens = Area("DailyRewardTokenContainer", t, {0, 0}, {1, 1});
  reward->DailyRewardTokenContainer = tokens;
  Label("TokenIcon", tokens->transform(), {0, 0}, {0.45f, 1}, "Tokens", 40);
  reward->DailyRewardTokenText = Label("DailyRewardTokenText", tokens->transform(), {0.45f, 0}, {1, 1}, "", 48);
  GameObject* gold = Area("DailyRewardGoldContainer", t, {0, 0}, {1, 1});
  reward->DailyRewardGoldContainer = gold;
  Label("GoldIcon", gold->transform(), {0, 0}, {0.45f, 1}, "Gold", 40);
  reward->DailyRewardGoldText = Label("DailyRewardGoldText", gold->transform(), {0.45f, 0}, {1, 1}, "", 48);
  reward->DailyRewardTimer = Label("DailyRewardTimer", t, {0, 0}, {1, 1}, "", 34);
  // Both claim buttons go to GameManager and do not call ClaimReward themselves; the
  // ClaimDailyReward hook is what leads to it.
  auto claim = [] {
    if (GameManager* gm = GameManager::Instance()) gm->OnClaimSevenDayReward();
  };
  reward->DailyRewardClaimButton = MakeButton("DailyRewardClaimButton", t, "Claim", claim);
  reward->DailyRewardClaimIfDoubleAvailableButton =
      MakeButton("DailyRewardClaimIfDoubleAvailableButton", t, "Claim", claim);
  reward->DailyRewardDoubleBonusButton = MakeButton("DailyRewardDoubleBonusButton", t, "Watch: Double It!", [] {
    if (DailyReward* r = Current()) r->OnDailyRewardWatchRewardedVideoDoubleBonus();
  });
  popup->SetActive(false);
  // The layout entry looks up Current() on each call instead of keeping a pointer, so it does
  // nothing once the popup's component is gone.
  controller.screenLayout.Add("DailyReward", popup, [](const LayoutFrame& f) {
    if (DailyReward* r = Current()) r->Layout(f.landscape);
  });
}

// The hooks look up the popup when they are called, so they can be installed before Build. With no
// popup they do nothing, and DailyRewardShowing answers false. The two press hooks drop the result
// of their methods.
void DailyReward::InstallHooks() {
  auto& s = GameManager::shellHooks;
  s.ShowDailyReward = [] {
    if (DailyReward* r = Current()) r->ShowDailyReward();
  };
  s.ClaimDailyReward = [] {
    if (DailyReward* r = Current()) r->ClaimReward();
  };
  auto& h = GameManager::hooks;
  h.DailyRewardShowing = [] { return Current() != nullptr && Current()->IsShowing(); };
  h.InvokeClickIfClaimButtonShowing = [] {
    if (DailyReward* r = Current()) r->InvokeClickIfClaimButtonShowing();
  };
  h.InvokeClickIfClaimOrDoubleBonusButtonShowing = [] {
    if (DailyReward* r = Current()) r->InvokeClickIfClaimOrDoubleBonusButtonShowing();
  };
}
