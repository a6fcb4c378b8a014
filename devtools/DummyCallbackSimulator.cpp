/*
 * Builds a two-button panel entirely in code and passes the chosen outcome to one of two stored
 * callbacks. Create assembles the objects, connects the clicks, lays the panel out and hides it.
 * ShowFacebookCallbacks then fills in the texts, stores a pair of actions and activates the panel;
 * a click leads to Finish, which hides it, clears the pair and runs the chosen action. Showing
 * does not place the panel anew, so Layout has to be called again after the screen changes shape.
 */
#include "devtools/DummyCallbackSimulator.h"

#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Screen.h"

namespace {

// `min` and `max` are fractions of the parent, and the zero sizeDelta adds no extra size, so the
// area scales with its parent.
eng::GameObject* Area(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max) {
  eng::GameObject* object = eng::GameObject::CreateUI(name, parent);
  object->rectTransform()->anchorMin(min);
  object->rectTransform()->anchorMax(max);
  object->rectTransform()->sizeDelta({0, 0});
  return object;
}

eng::Text* Label(eng::Transform* parent, const std::string& name, int size) {
  auto* label = Area(name, parent, {0, 0}, {1, 1})->AddComponent<eng::Text>();
  label->fontSize = size;
  label->alignment = eng::TextAnchor::MiddleCenter;
  // Labels lie over the buttons they caption, so they must not take the taps meant for them.
  label->raycastTarget = false;
  label->color = eng::Color{0.1f, 0.1f, 0.1f, 1};
  return label;
}

// The caption comes back through the reference because the caller needs both objects. The button
// fills its parent until Layout gives it its place.
eng::Button* MakeButton(const std::string& name, eng::Transform* parent, eng::Text*& caption) {
  eng::GameObject* b = Area(name, parent, {0, 0}, {1, 1});
  auto* image = b->AddComponent<eng::Image>();
  image->color = eng::Color{0.15f, 0.35f, 0.75f, 1};
  auto* button = b->AddComponent<eng::Button>();
  button->targetGraphic = image;
  caption = Label(b->transform(), name + "Text", 40);
  caption->color = eng::Color::White();
  return button;
}

}  // namespace

DummyCallbackSimulator* DummyCallbackSimulator::Create() {
  eng::GameObject* root = eng::GameObject::CreateUI("DummyCallbackSimulator");
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = 900;
  auto* scaler = root->AddComponent<eng::CanvasScaler>();
  scaler->uiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->referenceResolution({1080, 1920});
  scaler->matchWidthOrHeight(0.5f);
  auto* sim = root->AddComponent<DummyCallbackSimulator>();

  eng::GameObject* screen = Area("DummyCallbackScreen", root->transform(), {0, 0}, {1, 1});
  screen->AddComponent<eng::Image>()->color = eng::Color{0, 0, 0, 0.6f};  // takes every tap behind the box
  // These anchors are provisional; Layout replaces them before Create returns.
  eng::GameObject* box = Area("FacebookContainer", screen->transform(), {0.1f, 0.35f}, {0.9f, 0.65f});
  box->AddComponent<eng::Image>()->color = eng::Color{0.95f, 0.95f, 0.97f, 1};
  sim->DummyCallbackScreen = screen;
  sim->FacebookContainer = box;
  // The title takes the band from 0.55 to 0.95 of the box, clear of the buttons, whose top edge
  // Layout sets at 0.45.
  sim->FacebookTitle = Label(Area("FacebookTitleArea", box->transform(), {0.05f, 0.55f}, {0.95f, 0.95f})->transform(),
                             "FacebookTitle", 44);
  // Plain pointers, because MakeButton takes a reference to a raw pointer and the members are
  // eng::Ref; they are copied over afterwards.
  eng::Text* successText = nullptr;
  eng::Text* failedText = nullptr;
  sim->SuccessButton = MakeButton("SuccessButton", box->transform(), successText);
  sim->FailedButton = MakeButton("FailedButton", box->transform(), failedText);
  sim->SuccessButtonText = successText;
  sim->FailedButtonText = failedText;
  // The handlers capture the component as a bare pointer, so their connections are kept in its own
  // `clicks_` and are destroyed along with it.
  sim->clicks_.emplace_back(sim->SuccessButton->onClick.Connect([sim] { sim->OnFacebookLoginSuccessClicked(); }));
  sim->clicks_.emplace_back(sim->FailedButton->onClick.Connect([sim] { sim->OnFacebookLoginFailedClicked(); }));
  sim->Layout();
  sim->Hide();
  return sim;
}

void DummyCallbackSimulator::Layout() {
  // A square screen counts as portrait. On 1080 by 1920 the box is about 907 by 538; on 1920 by
  // 1080 it is 960 by 540.
  const bool portrait = eng::Screen::height() >= eng::Screen::width();
  if (eng::GameObject* box = FacebookContainer.get()) {
    box->rectTransform()->anchorMin(portrait ? eng::Vector2{0.08f, 0.36f} : eng::Vector2{0.25f, 0.25f});
    box->rectTransform()->anchorMax(portrait ? eng::Vector2{0.92f, 0.64f} : eng::Vector2{0.75f, 0.75f});
  }
  // Fractions of the box: both buttons are 0.42 wide, with margins of 0.05 at the sides and a gap
  // of 0.06 between them.
  if (eng::Button* b = SuccessButton.get()) {
    b->rectTransform()->anchorMin({0.05f, 0.08f});
    b->rectTransform()->anchorMax({0.47f, 0.45f});
  }
  if (eng::Button* b = FailedButton.get()) {
    b->rectTransform()->anchorMin({0.53f, 0.08f});
    b->rectTransform()->anchorMax({0.95f, 0.45f});
  }
}

void DummyCallbackSimulator::ShowFacebookCallbacks(Action success, Action fail, const std::string& title,
                                                   const std::string& successCaption,
                                                   const std::string& failedCaption) {
  if (eng::Text* t = FacebookTitle.get()) t->text(title);
  if (eng::Text* t = SuccessButtonText.get()) t->text(successCaption);
  if (eng::Text* t = FailedButtonText.get()) t->text(failedCaption);
  // A pair stored earlier is replaced and never runs.
  fbLoginSuccess = std::move(success);
  // Either action may be empty; its button then just closes the panel. Both are in place before
  // the panel becomes active.
  fbLoginFail = std::move(fail);
  if (eng::GameObject* s = DummyCallbackScreen.get()) s->SetActive(true);
  if (eng::GameObject* c = FacebookContainer.get()) c->SetActive(true);
}

void DummyCallbackSimulator::OnFacebookLoginSuccessClicked() { Finish(true); }
void DummyCallbackSimulator::OnFacebookLoginFailedClicked() { Finish(false); }

// Reports the screen object's own active flag, and false when that object is gone.
bool DummyCallbackSimulator::Showing() const {
  const eng::GameObject* s = DummyCallbackScreen.get();
  return s != nullptr && s->activeSelf();
}

// Leaves the stored actions alone; dropping them is up to Finish.
void DummyCallbackSimulator::Hide() {
  if (eng::GameObject* s = DummyCallbackScreen.get()) s->SetActive(false);
  if (eng::GameObject* c = FacebookContainer.get()) c->SetActive(false);
}

void DummyCallbackSimulator::Finish(bool success) {
  Hide();
  // Taken out first, so that an action that shows the panel again keeps its new pair.
  Action run = success ? std::move(fbLoginSuccess) : std::move(fbLoginFail);
  // Both are cleared: the action not chosen must not survive, and a moved-from std::function is
  // not guaranteed to be empty. A second click therefore finds nothing to run.
  fbLoginSuccess = nullptr;
  fbLoginFail = nullptr;
  // Runs last and from a local, so the action can replace the stored pair without destroying
  // itself while it executes.
  if (run) run();
}
