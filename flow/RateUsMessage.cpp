/*
 * Runs a small dialog that first asks whether the player enjoys the game and then leads either to
 * the store page or to a feedback mail. GameManager reaches it through two hooks, one asking
 * whether it is due and one showing it with an action to run when it closes. SetStep dresses the
 * same panel for each question and rewires its buttons, so the current step decides which handler
 * a press reaches. Rating, mailing and dismissing all end in hiderateUsMessagePanel, which runs
 * the waiting action.
 */
#include "flow/RateUsMessage.h"

#include <limits>
#include <utility>

#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/FeedbackMail.h"
#include "flow/GameManager.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/DeploymentConfig.h"
#include "platform/engine/Application.h"

namespace {

void Click() {
  if (AudioManager* audio = AudioManager::Instance()) AudioClipExtension::Play2D(audio->SOUND_CLICK);
}

// An empty text hides the label's object and leaves its old text in place; any other text is
// written and the object shown.
void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
  eng::Text* t = label.get();
  if (t == nullptr) return;
  if (!text.empty()) t->text(text);
  if (t->gameObject()) t->gameObject()->SetActive(!text.empty());
}

// Looked up by name on every call, so no pointer is kept across a scene reload. Null when the
// object or its component is missing.
RateUsMessage* LiveDialog() {
  eng::GameObject* object = eng::GameObject::Find("RateUsMessage");
  return object != nullptr ? object->GetComponent<RateUsMessage>() : nullptr;
}

}  // namespace

// Works only on its arguments, so it can be tried with any dates. Both limits are strict: with 3
// active days required, day 3 is too early and day 4 passes; with 30 days between showings,
// exactly 30 is too early and one tick more is due.
bool RateUsMessage::IsDue(std::int64_t activeDays, plat::Ticks lastShown, plat::Ticks now,
                          std::int64_t activeDaysBefore, std::int64_t daysBetween) {
  if (activeDays <= activeDaysBefore) return false;
  // A clock set back before the last showing makes the dialog wait until time has caught up.
  if (now < lastShown) return false;
  const plat::Ticks elapsed = now - lastShown;
  // The elapsed time is at least zero here, so it exceeds any negative minimum. Answering now also
  // keeps negative values out of the multiplication below.
  if (daysBetween < 0) return true;
  // Compared in whole ticks, so exactly the minimum is never due and a remote value too
  // large for the clock never is.
  if (daysBetween > std::numeric_limits<plat::Ticks>::max() / plat::kTicksPerDay) return false;
  return elapsed > daysBetween * plat::kTicksPerDay;
}

bool RateUsMessage::ShouldShowRateUsFlow() {
  const auto& remote = GlompSpace::RemoteConfigSettings::instance();
  return IsDue(PlayerData::TotalActiveDaysSinceInstall(), PlayerData::LastRateUsFlowDate(),
               plat::GetClock().UtcNow(), remote.RateUsNumberOfActiveDaysBeforeShowing(),
               remote.RateUsMinimumNumberOfDaysBetweenShowing());
}

bool RateUsMessage::IsShowing() const { return rateUsMessagePanel && rateUsMessagePanel->activeSelf(); }

// Sets texts, buttons and picture for one step. Any type other than the first two is treated as
// the sorry step.
void RateUsMessage::SetStep(RateUsMsgTypes type) {
  RateUsMsgType = type;
  const char* title = type == ENJOYING_APP ? ENJOYING_TITLE : type == RATE_US ? RATE_US_TITLE : SORRY_TITLE;
  const char* description =
      type == ENJOYING_APP ? ENJOYING_DESCRIPTION : type == RATE_US ? RATE_US_DESCRIPTION : SORRY_DESCRIPTION;
  SetLabel(rateUsMessageTitle, title);
  SetLabel(rateUsMessageDescription, description);

  // The handlers hold a reference and test it at the press, so a click does nothing once the
  // dialog can no longer be found through it.
  eng::Ref<RateUsMessage> self(this);
  auto bind = [self](void (RateUsMessage::*handler)()) {
    return [self, handler] {
      if (RateUsMessage* s = self.get()) (s->*handler)();
    };
  };
  if (eng::Button* b1 = Button1.get()) {
    // The button is reused from step to step. Without clearing, a press would also run the handler
    // of the step before.
    b1->onClick.Clear();
    if (eng::Text* caption = b1->gameObject()->GetComponentInChildren<eng::Text>(true))
      caption->text(type == ENJOYING_APP ? "YES" : type == RATE_US ? "Rate" : "Email");
    b1->onClick.Connect(bind(type == ENJOYING_APP ? &RateUsMessage::onEnjoyingTheAppYesClicked
                             : type == RATE_US    ? &RateUsMessage::onRateUsClicked
                                                  : &RateUsMessage::onSorryToHearSendFeedbackClicked));
    b1->gameObject()->SetActive(true);
  }
  if (eng::Button* b2 = Button2.get()) {
    // Only the first question has two answers. In the later steps this button loses its handler
    // and is hidden.
    b2->onClick.Clear();
    if (type == ENJOYING_APP) {
      if (eng::Text* caption = b2->gameObject()->GetComponentInChildren<eng::Text>(true)) caption->text("NO");
      b2->onClick.Connect(bind(&RateUsMessage::onEnjoyingTheAppNoClicked));
    }
    b2->gameObject()->SetActive(type == ENJOYING_APP);
  }
  if (eng::Image* image = rateUsMessageImage.get()) {
    const std::shared_ptr<eng::Sprite>& picture =
        type == ENJOYING_APP ? EnjoyingTheAppSprite : type == RATE_US ? RateUsSprite : SorryToHearSprite;
    image->sprite = picture;
    // A step without a picture hides the image instead of showing an empty one.
    if (image->gameObject()) image->gameObject()->SetActive(picture != nullptr);
  }
}

// Starts at the first question whatever step the dialog was closed on. The backdrop tint set here
// is taken off by hiderateUsMessagePanel.
void RateUsMessage::ShowRateUsFlow() {
  SetStep(ENJOYING_APP);
  if (eng::GameObject* panel = rateUsMessagePanel.get()) panel->SetActive(true);
  if (GameManager* gm = GameManager::Live()) gm->TintBackdrop(true);
  AnalyticsComponent::RateUsFlowImpression();
}

void RateUsMessage::onEnjoyingTheAppYesClicked() {
  AnalyticsComponent::RateUsFlowEnjoyYesClicked();
  Click();
  SetStep(RATE_US);
}

void RateUsMessage::onEnjoyingTheAppNoClicked() {
  AnalyticsComponent::RateUsFlowEnjoyNoClicked();
  Click();
  SetStep(SORRY_TO_HEAR);
}

void RateUsMessage::onRateUsClicked() {
  AnalyticsComponent::RateUsFlowThankYouRateClicked();
  Click();
  eng::Application::OpenURL("market://details?id=" +
                            plat::GetDeploymentConfig().Get(plat::DeploymentConfig::kApplicationId));
  hiderateUsMessagePanel();
}

void RateUsMessage::onSorryToHearSendFeedbackClicked() {
  AnalyticsComponent::RateUsFlowSorryEmailClicked();
  Click();
  eng::Application::OpenURL(FeedbackMail::Link(FeedbackMail::RATE_US_SUBJECT));
  hiderateUsMessagePanel();
}

void RateUsMessage::OnDismissClicked() {
  AnalyticsComponent::RateUsFlowDismiss();
  Click();
  hiderateUsMessagePanel();
}

// The common close for every answer that ends the dialog.
void RateUsMessage::hiderateUsMessagePanel() {
  if (eng::GameObject* panel = rateUsMessagePanel.get()) panel->SetActive(false);
  if (GameManager* gm = GameManager::Live()) gm->TintBackdrop(false);
  // The action is moved out and the member emptied before the call. It therefore runs once, and an
  // action that sets a new one for another showing does not have it wiped afterwards.
  std::function<void()> action = std::move(hideRateUsAction);
  hideRateUsAction = nullptr;
  if (action) action();
}

// Withdraws the dialog only while the first question is unanswered; a later step stays open. The
// waiting action is dropped without being run.
void RateUsMessage::CloseUnansweredBeforeLinkGame() {
  RateUsMessage* dialog = LiveDialog();
  if (dialog == nullptr || !dialog->IsShowing() || dialog->RateUsMsgType != ENJOYING_APP) return;
  if (eng::GameObject* panel = dialog->rateUsMessagePanel.get()) panel->SetActive(false);
  dialog->hideRateUsAction = nullptr;
  // Puts back the date of the showing before this one, so an interrupted question does not start a
  // new waiting period.
  PlayerData::LastRateUsFlowDate(PlayerData::PreviousLastRateUsFlowDate());
}

void RateUsMessage::InstallHooks() {
  // The dialog is looked for first, so the flow is not reported as due in a scene that cannot show
  // it.
  GameManager::shellHooks.ShouldShowRateUsFlow = [] { return LiveDialog() != nullptr && ShouldShowRateUsFlow(); };
  GameManager::shellHooks.ShowRateUsFlow = [](GameManager::InfoAction hideAction) {
    RateUsMessage* dialog = LiveDialog();
    if (dialog == nullptr) {
      // With no dialog there will be no closing, so the action runs at once; otherwise a caller
      // waiting for it would never go on.
      if (hideAction) hideAction();
      return;
    }
    // The action is in place before the panel appears, so every way of closing it finds it.
    dialog->SetHideRateUsAction(std::move(hideAction));
    dialog->ShowRateUsFlow();
  };
}
