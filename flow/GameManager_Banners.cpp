// The menu's banner slot: the cross-sell banner of the sibling game, the merchandise slider
// and the offer-wall banner take turns in it, and the portrait menu moves its lower blocks
// up while it shows.
#include "board/DrawingRoutines.h"
#include "flow/BetweenGamesClass.h"
#include "flow/GameManager.h"
#include "flow/ScreenLayout.h"
#include "foundation/RemoteConfigSettings.h"

namespace {

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (eng::GameObject* g = object.get()) g->SetActive(shown);
}

}  // namespace

void GameManager::ShowCrossSellBanner(bool show) {
  SetShown(StoreAdSliderContainer, show);
  SetShown(CrossSellBanner, show);
  adjustMainMenuScreenOrientation(DrawingRoutines::Instance().Landscape);
}

void GameManager::ShowMerchStore(bool show) {
  SetShown(StoreAdSliderContainer, show);
  if (show) {
    // The slider's tiles fill the slot alone.
    SetShown(CrossSellBanner, false);
    SetShown(OfferWallBanner, false);
  }
  adjustMainMenuScreenOrientation(DrawingRoutines::Instance().Landscape);
}

void GameManager::ShowOfferwallBanner(bool show) {
  SetShown(StoreAdSliderContainer, show);
  SetShown(OfferWallBanner, show);
}

bool GameManager::MenuBannerOn() const {
  return GlompSpace::RemoteConfigSettings::instance().EnableCrossSellGlompRezootBanner() ||
         (merchListSetup && merchListSetup());
}

void GameManager::adjustMainMenuScreenOrientation(bool isLandscape) {
  // A minimised window keeps the places of the last real size.
  if (LayoutFrame::Current().empty()) return;
  BetweenGamesClass::LayOutMenu(*this, isLandscape);
}
