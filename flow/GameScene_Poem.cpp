// The poem screen: the show's container on a canvas of the play-field camera (the balls and
// robots are drawn there in the 400 by 300 reference frame), and the title, the four verse
// lines and the dismiss button in a frame of the same shape on the interface canvas.
#include <string>

#include "board/DrawingRoutines.h"
#include "board/PlayFieldDrawObjects.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace {

using eng::GameObject;
using eng::Transform;

// Builds the poem screen as two separate trees: a camera canvas under the play field's root for
// the show, and a screen on the interface canvas for the words. PoemLabel makes a hidden text
// anchored to the centre of its parent, without a size or position of its own. Those are left to
// LayOutPoemScreen, which the layout callback registered at the end calls. Both trees are entered
// in the draw-object groups, so other code can switch them by group.
eng::Text* PoemLabel(const std::string& name, Transform* parent, int size) {
  GameObject* object = GameObject::CreateUI(name, parent);
  eng::RectTransform* rt = object->rectTransform();
  rt->anchorMin({0.5f, 0.5f});
  rt->anchorMax({0.5f, 0.5f});
  auto* label = object->AddComponent<eng::Text>();
  label->fontSize = size;
  label->alignment = eng::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  object->SetActive(false);
  return label;
}

}  // namespace

// Without the groups or their root the show is skipped and gm.PoemTexts is not set, but the words
// are still built.
void GameScene::BuildPoemScreen(GameManager& gm, Transform* canvas) {
  PlayFieldDrawObjects* groups = PlayFieldDrawObjects::Current();

  // The show: balls and robots under a container whose units are reference units.
  if (groups != nullptr && groups->Root) {
    GameObject* showCanvas = GameObject::CreateUI("PoemCanvas", groups->Root->transform());
    auto* c = showCanvas->AddComponent<eng::Canvas>();
    c->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
    // A canvas in camera mode is drawn through the camera it is given, here the play field's, so
    // the show shares that camera's view.
    c->worldCamera = groups->MainCamera;
    c->sortingLayerName = DrawingRoutines::LAYER_NAME_BONUS;
    c->sortingOrder = 30;
    GameObject* container = GameObject::CreateUI("PoemTexts", showCanvas->transform());
    gm.PoemTexts = container;
    // The group gets the canvas and not the container inside it. The container stays active
    // itself, so switching the canvas is enough to show or hide the show.
    groups->PoemTextsContainer.push_back(showCanvas);
    showCanvas->SetActive(false);
  }

  // The words, over the show.
  GameObject* screen = GameSceneUi::Area("PoemScreen", canvas, {0, 0}, {1, 1});
  gm.PoemScreen = screen;
  GameObject* frame = GameObject::CreateUI("PoemFrame", screen->transform());
  // With both anchors on the centre point the frame does not stretch with the screen; its size has
  // to be set explicitly.
  frame->rectTransform()->anchorMin({0.5f, 0.5f});
  frame->rectTransform()->anchorMax({0.5f, 0.5f});
  gm.PoemFrame = frame;
  Transform* f = frame->transform();
  gm.PoemTitleLabel = PoemLabel("PoemTitleLabel", f, 40);
  gm.PoemTitleLabel->fontStyle = eng::FontStyle::Bold;
  gm.PoemTitleLabel1 = PoemLabel("PoemTitleLabel1", f, 32);
  gm.PoemTitleLabel2 = PoemLabel("PoemTitleLabel2", f, 32);
  gm.PoemLine1 = PoemLabel("PoemLine1", f, 32);
  gm.PoemLine2 = PoemLabel("PoemLine2", f, 32);
  gm.PoemLine3 = PoemLabel("PoemLine3", f, 32);
  gm.PoemLine4 = PoemLabel("PoemLine4", f, 32);
  GameObject* dismiss = GameScene::MakeButton("PoemDismissButton", "OK", f);
  dismiss->rectTransform()->anchorMin({0.5f, 0.5f});
  dismiss->rectTransform()->anchorMax({0.5f, 0.5f});
  auto* button = dismiss->GetComponent<eng::Button>();
  button->onClick.Connect([] {
    if (GameManager* g = GameManager::Instance()) g->OnPoemNotYetButtonClick();
  });
  dismiss->SetActive(false);
  gm.PoemDismissButton = button;
  // The labels and the dismiss button are hidden on their own as well, so showing a line takes two
  // steps: the screen must be active and so must the label.
  screen->SetActive(false);
  if (groups != nullptr) {
    groups->PoemTextsContainer.push_back(screen);
    for (eng::Text* t : {gm.PoemTitleLabel.get(), gm.PoemTitleLabel1.get(), gm.PoemTitleLabel2.get(),
                         gm.PoemLine1.get(), gm.PoemLine2.get(), gm.PoemLine3.get(), gm.PoemLine4.get()})
      groups->PoemObjects.push_back(t->gameObject());
    groups->PoemObjects.push_back(dismiss);
  }
  // The callback ignores the frame it is passed and looks up the live manager on each call, so a
  // layout pass without one does nothing.
  gm.screenLayout.Add("PoemScreen", screen, [](const LayoutFrame&) {
    if (GameManager* live = GameManager::Live()) live->LayOutPoemScreen();
  });
}
