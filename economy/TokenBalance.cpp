/*
 * Decides when the free-token tooltip is due and builds it under the balance button. Once shown it
 * stays due until the button is pressed, and the press suppresses it until Reset. The two flags
 * tooltipShowing and tooltipClicked carry that state between the calls.
 */
#include "economy/TokenBalance.h"

#include "economy/NagsAndPoems.h"
#include "flow/GameManager.h"
#include "foundation/PlayerData.h"
#include "platform/engine/RectTransform.h"

bool TokenBalance::shouldShowTooltip() const {
  // The order matters: a press outranks a visible tooltip, and a visible tooltip outranks the
  // offers, so it does not vanish when an offer runs out.
  if (tooltipClicked) return false;
  if (tooltipShowing) return true;
  return PlayerData::AcceptedPrivacyPolicy() && (NagsAndPoems::IsRewardedVideoForTokensAvailable() ||
                                                 NagsAndPoems::IsInterstitialAsRewardedVideoForTokensAvailable() ||
                                                 NagsAndPoems::IsFreeTokensInsteadOfRewardedVideoAvailable());
}

void TokenBalance::ShowToolTip(bool show) {
  if (eng::GameObject* tip = TokenBalanceToolTip.get(); tip && tip->activeSelf() != show) tip->SetActive(show);
  // Recorded even when the tooltip object is missing.
  tooltipShowing = show;
}

void TokenBalance::OnTokenBalanceButtonPressed() {
  // A press while no tooltip is showing does not use it up.
  if (tooltipShowing) tooltipClicked = true;
}

void TokenBalance::Reset() {
  // Goes through the stored reference, so resetting does not create a balance.
  if (TokenBalance* live = instance.get()) live->tooltipClicked = false;
}

void TokenBalance::WireBalanceButton(GameManager& controller) {
  eng::GameObject* button = controller.TokenBalanceButton.get();
  if (!button) return;
  auto* click = button->GetComponent<eng::Button>();
  if (!click) {
    click = button->AddComponent<eng::Button>();
    click->targetGraphic = button->GetComponent<eng::Image>();
  }
  // The controller is looked up at each click, since the one passed in may be gone by then.
  click->onClick.Connect([] {
    if (GameManager* gm = GameManager::Instance()) gm->OnTokenBalanceButtonPressed();
  });
  // The tooltip hangs below the button.
  eng::GameObject* tip = eng::GameObject::CreateUI("TokenBalanceToolTip", button->transform());
  // Negative anchors lie below the parent. Under a button 100 units high, the tip spans from 5 to
  // 110 units beneath its lower edge.
  tip->rectTransform()->anchorMin({0, -1.1f});
  // No wider than the button: the menu's title stands beside it.
  tip->rectTransform()->anchorMax({1, -0.05f});
  tip->rectTransform()->sizeDelta({0, 0});
  auto* image = tip->AddComponent<eng::Image>();
  image->color = eng::Color{1, 0.95f, 0.55f, 1};
  image->raycastTarget = false;
  eng::GameObject* textObject = eng::GameObject::CreateUI("ToolTipText", tip->transform());
  textObject->rectTransform()->anchorMin({0, 0});
  textObject->rectTransform()->anchorMax({1, 1});
  textObject->rectTransform()->sizeDelta({0, 0});
  auto* text = textObject->AddComponent<eng::Text>();
  text->text("Free tokens!");
  text->fontSize = 32;
  text->color = eng::Color{0.1f, 0.1f, 0.1f, 1};
  text->alignment = eng::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  tip->SetActive(false);
  TokenBalance* balance = Instance();
  balance->TokenBalanceToolTip = tip;
  balance->ToolTipText = text;
  // Matches the tip just hidden, so that a press before the first showing is not counted.
  balance->tooltipShowing = false;
}
