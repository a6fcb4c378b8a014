// The glomp chart's screen: a 4:3 frame over the frozen game with its two panels, the
// seven number labels and the button that closes it. The row glomps are made by the chart
// itself on first use.
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "platform/core/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Text.h"

void GameScene::BuildGlompChart(GameManager& gm, eng::Transform* canvas) {
  using GameSceneUi::Area;
  eng::GameObject* chart = Area("GlompChartScreen", canvas, {0, 0}, {1, 1});
  eng::GameObject* frame = Area("GlompChartFrame", chart->transform(), {0, 0}, {1, 1});
  eng::Transform* f = frame->transform();
  eng::GameObject* back = Area("GlompChartBackground", f, {0, 0}, {1, 1});
  back->AddComponent<eng::Image>()->color = eng::Color{0.55f, 0.6f, 0.85f, 1};
  eng::GameObject* front = Area("GlompChartForwardBackground", f, {0, 0}, {1, 1});
  front->AddComponent<eng::Image>()->color = eng::Color{0.05f, 0.07f, 0.2f, 0.96f};
  auto* title = Area("GlompChartTitle", front->transform(), {0, 0.84f}, {1, 0.98f})->AddComponent<eng::Text>();
  title->text("Shots since each glomp was last fired");
  title->fontSize = 28;
  title->alignment = eng::TextAnchor::MiddleCenter;
  title->raycastTarget = false;
  for (int k = 0; k < GameManager::kChartColours; ++k) {
    auto* label = Area(plat::Format("GlompChartNumberText{0}", k), f, {0, 0}, {0, 0})->AddComponent<eng::Text>();
    label->fontSize = 28;
    label->alignment = eng::TextAnchor::MiddleLeft;
    label->color = eng::Color{1, 1, 0.5f, 1};
    label->raycastTarget = false;
    gm.GlompChartNumberTexts[k] = label;
  }
  // Below the panels, in the frame's lower part (frame units 150..250 by 240..262).
  GameSceneUi::Button("GlompChartDoneButton", "Done", f, {0.375f, 1 - 262.f / 300}, {0.625f, 1 - 240.f / 300},
                      &GameManager::OnGlompChartFinishedClick);
  chart->SetActive(false);
  gm.GlompChartScreen = chart;
  gm.GlompChartFrame = frame;
  gm.GlompChartBackground = back;
  gm.GlompChartForwardBackground = front;
}
