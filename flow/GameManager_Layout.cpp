// The re-layout of every screen when the safe area, the orientation or the board zoom
// changes: the play field first (it decides the layout's orientation), then the canvas
// scaler, then each screen's placer in the order the screens were built.
#include "board/CameraSizeHandle.h"
#include "board/DrawingRoutines.h"
#include "board/PlayFieldDrawObjects.h"
#include "flow/AimControlsScreen.h"
#include "flow/BetweenGamesClass.h"
#include "flow/GameManager.h"
#include "flow/TutorialManager.h"
#include "foundation/AnalyticsComponent.h"
#include "platform/engine/Screen.h"

namespace {

eng::GameObject* ObjectOf(eng::Component* c) { return c ? c->gameObject() : nullptr; }

}  // namespace

void GameManager::onOrientaionChanged() {
  const LayoutFrame now = LayoutFrame::Current();
  orientation = eng::Screen::orientation();
  // A minimised window has no area to lay out in; the next real size lays everything out.
  if (now.empty()) return;
  if (PlayFieldDrawObjects* objects = PlayFieldDrawObjects::Current()) CameraSizeHandle::ResizeCamera(objects->MainCamera);
  resolution = {now.width, now.height};
  resolution_x = now.width;
  resolution_y = now.height;
  IsLandscape = now.landscape;
  LayoutPlayfield();
  AnalyticsComponent::OrientaionChanged(IsLandscape, resolution_x, resolution_y);
  LayoutFrame frame = now;
  frame.landscape = DrawingRoutines::Instance().Landscape;
  AdjustCanvasScaler(frame.landscape);
  screenLayout.LayOut(frame);
  LayoutLeaderboardsForOrientation();
}

void GameManager::AdjustCanvasScaler(bool isLandscape) {
  eng::CanvasScaler* scaler = MenuCanvasScaler.get();
  if (scaler == nullptr) return;
  // The screens are drawn for a 1080 by 1920 canvas, turned for landscape. The scale is
  // the half blend of the width and height ratios in both orientations, so a nearly square
  // window keeps its texts readable and inside the window.
  scaler->referenceResolution(isLandscape ? eng::Vector2{ScreenLayout::kDesignHeight, ScreenLayout::kDesignWidth}
                                          : eng::Vector2{ScreenLayout::kDesignWidth, ScreenLayout::kDesignHeight});
  scaler->matchWidthOrHeight(0.5f);
}

void GameManager::AddScreenPlacers() {
  // Each placer looks the controller up when it runs: after a restart the new one's.
  screenLayout.Add("MainMenu", MenuScreen.get(), [](const LayoutFrame& f) {
    if (GameManager* gm = Live()) BetweenGamesClass::LayOutMenu(*gm, f.landscape);
  });
  screenLayout.Add("TextEntry", ObjectOf(TextEntryInputField.get()), [](const LayoutFrame&) {
    if (GameManager* gm = Live())
      if (eng::InputField* field = gm->TextEntryInputField.get())
        ScreenLayout::FitWindow(field->transform()->parent()->gameObject(), {0.06f, 0.36f}, {0.94f, 0.66f});
  });
  screenLayout.Add("TutorialCanvas", TutorialCanvasRect.get(), [](const LayoutFrame&) {
    if (Live()) TutorialManager::Instance().ResizeCanvas();
  });
  screenLayout.Add("CongratsDifficultyUnlocked", DifficultyUnlockedCongratsMessage.get(), [](const LayoutFrame&) {
    if (GameManager* gm = Live())
      ScreenLayout::FitWindow(gm->DifficultyUnlockedCongratsMessage.get(), {0.08f, 0.3f}, {0.92f, 0.7f});
  });
  screenLayout.Add("PrivacyPolicy", PrivacyPolicyPanel.get(), [](const LayoutFrame&) {
    if (GameManager* gm = Live()) ScreenLayout::FitWindow(gm->PrivacyPolicyPanel.get(), {0.05f, 0.15f}, {0.95f, 0.85f});
  });
  screenLayout.Add("GlompChart", GlompChartScreen.get(), [](const LayoutFrame&) {
    if (GameManager* gm = Live()) gm->FitChartFrame();
  });
  screenLayout.Add("Firezone", Firezone.get(), [](const LayoutFrame&) {
    if (GameManager* gm = Live()) gm->adjustFirezonePosition();
  });
  screenLayout.Add("AimControls", ObjectOf(aimControlsScreen.get()), [](const LayoutFrame& f) {
    if (GameManager* gm = Live())
      if (AimControlsScreen* screen = gm->aimControlsScreen.get()) screen->OnOrientaionChanged(f.landscape);
  });
}
