#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

eng::SpriteRenderer* Sprite(const std::string& name, eng::Vector3 at, const std::string& layer, int order) {
  static auto texture = std::make_shared<eng::Texture>("ball", 100, 100);
  auto* g = eng::GameObject::Create(name);
  g->transform()->position(at);
  auto* r = g->AddComponent<eng::SpriteRenderer>();
  r->sprite = eng::Sprite::Create(name, texture);
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  return r;
}

TEST(EngineRenderTest, TheFrameListsWhatIsDrawnInPaintOrderWithWorldAndWindowPlaces) {
  eng::HeadlessBackend app(400, 300);
  auto* cam = eng::GameObject::Create("Main Camera");
  cam->tag("MainCamera");
  cam->transform()->position({0, 0, -10});
  cam->AddComponent<eng::Camera>()->orthographicSize = 5;

  auto* red = Sprite("red", {1, 2, 0}, "game", 3);
  red->color = {1, 0, 0, 1};
  Sprite("far", {0, 0, 5}, "game", 3);
  Sprite("behind", {0, 0, 0}, "background", 50);
  Sprite("hidden", {0, 0, 0}, "game", 0)->gameObject()->SetActive(false);

  auto* canvas = eng::GameObject::CreateUI("Canvas");
  canvas->AddComponent<eng::Canvas>();
  auto* label = eng::GameObject::CreateUI("Score", canvas->transform())->AddComponent<eng::Text>();
  label->text("<b>Score</b> 10");
  label->color = {0, 1, 0, 1};
  app.Step();

  const auto& frame = app.LastFrame();
  std::vector<std::string> order;
  for (const auto& item : frame.items) order.push_back(item.name);
  EXPECT_EQ(order, (std::vector<std::string>{"behind", "far", "red", "Score"}));
  ASSERT_EQ(frame.cameras.size(), 1u);

  const eng::DrawItem* r = frame.Find("red");
  EXPECT_EQ(r->kind, eng::DrawKind::Sprite);
  EXPECT_EQ(r->worldPosition, (eng::Vector3{1, 2, 0}));
  EXPECT_EQ(r->color, (eng::Color{1, 0, 0, 1}));
  // One world unit is 30 pixels; (1, 2) lands at (230, 90) in the window.
  EXPECT_NEAR(r->vertices[0].position.x, 215, 1e-3f);
  EXPECT_NEAR(r->vertices[0].position.y, 105, 1e-3f);

  const eng::DrawItem* t = frame.Find("Score");
  EXPECT_EQ(t->kind, eng::DrawKind::Text);
  EXPECT_TRUE(t->overlay);
  EXPECT_EQ(t->text, "Score 10");
  ASSERT_EQ(t->runs.size(), 2u);
  EXPECT_TRUE(t->runs[0].bold);
  EXPECT_EQ(t->runs[1].color, (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(app.presentedFrames(), 1);
}

TEST(EngineRenderTest, RichTextTagsBecomeRunsAndBadTagsStayText) {
  eng::TextRun base;
  base.size = 10;
  const eng::Color red{1, 0, 0, 1};
  struct Case {
    const char* text;
    std::vector<eng::TextRun> runs;
  } cases[] = {
      {"<b>Bold</b> plain", {{"Bold", true, false, 10, {}, false, {}}, {" plain", false, false, 10, {}, false, {}}}},
      {"<color=#FF0000>red</color>", {{"red", false, false, 10, red, false, {}}}},
      {"<color=red><size=20>big</size></color>!", {{"big", false, false, 20, red, false, {}}, {"!", false, false, 10, {}, false, {}}}},
      {"<b><i>x</i>y</b>", {{"x", true, true, 10, {}, false, {}}, {"y", true, false, 10, {}, false, {}}}},
      {"</b>oops", {{"</b>oops", false, false, 10, {}, false, {}}}},
      {"<b>open", {{"open", true, false, 10, {}, false, {}}}},
      {"<color=#12>x</color>", {{"<color=#12>x</color>", false, false, 10, {}, false, {}}}},
      {"a < b", {{"a < b", false, false, 10, {}, false, {}}}},
      {"read <u><link=\"https://x.example/p\">Policy</link></u>.",
       {{"read ", false, false, 10, {}, false, {}},
        {"Policy", false, false, 10, {}, true, "https://x.example/p"},
        {".", false, false, 10, {}, false, {}}}},
      {"<margin-left=1em>\u2022 item</margin>", {{"\u2022 item", false, false, 10, {}, false, {}}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(eng::ParseRichText(c.text, base), c.runs);
  }
}

// Counts the frames its object lived through.
class FrameCounter : public eng::Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// The window is drawn again only when its picture changes, while the frame's logic runs
// every frame; each kind of change, and a redraw the window asks for, presents once.
TEST(EngineRenderTest, OnlyAFrameThatLooksDifferentIsPresented) {
  eng::HeadlessBackend app(400, 300);
  auto* camObject = eng::GameObject::Create("Main Camera");
  camObject->transform()->position({0, 0, -10});
  auto* cam = camObject->AddComponent<eng::Camera>();
  auto* ball = Sprite("ball", {0, 0, 0}, "game", 0);
  ball->sprite = eng::Sprite::Create("own", std::make_shared<eng::Texture>("own", 4, 4));
  auto* counter = camObject->AddComponent<FrameCounter>();
  auto* canvas = eng::GameObject::CreateUI("Canvas");
  canvas->AddComponent<eng::Canvas>();
  auto* label = eng::GameObject::CreateUI("Score", canvas->transform())->AddComponent<eng::Text>();
  label->text("Score 0");

  app.Step(3);
  EXPECT_EQ(app.presentedFrames(), 1);
  EXPECT_EQ(eng::Engine::Get().skippedPresents(), 2);
  EXPECT_EQ(counter->updates, 3);
  EXPECT_EQ(app.LastFrame().frame, 3);  // the list is still built every frame

  const std::shared_ptr<eng::Texture> pixels = ball->sprite->texture;
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"a blink hides", [&] { ball->gameObject()->SetActive(false); }},
      {"and shows again", [&] { ball->gameObject()->SetActive(true); }},
      {"a move", [&] { ball->transform()->position({0.25f, 0, 0}); }},
      {"a turn", [&] { ball->transform()->localEulerAngles({0, 0, 30}); }},
      {"a tint", [&] { ball->color = {1, 0, 0, 1}; }},
      {"new pixels in the same picture", [&] { pixels->SetPixel(1, 1, {0, 1, 0, 1}); }},
      {"another picture of the same look", [&] {
         ball->sprite = eng::Sprite::Create("copy", std::make_shared<eng::Texture>("own", 4, 4));
       }},
      {"a new text", [&] { label->text("Score 10"); }},
      {"a text colour", [&] { label->color = {0, 0, 1, 1}; }},
      {"the camera's background", [&] { cam->backgroundColor = {0, 0, 0, 1}; }},
      {"an exposed window", [&] { app.Expose(); }},
      {"a resized screen", [&] { app.SetScreenSize(300, 400); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const int before = app.presentedFrames();
    c.apply();
    app.Step();
    EXPECT_EQ(app.presentedFrames(), before + 1);
    app.Step(2);
    EXPECT_EQ(app.presentedFrames(), before + 1);
  }
  EXPECT_EQ(counter->updates, 3 + 3 * static_cast<int>(std::size(changes)));
}

}  // namespace

namespace {

std::vector<std::string> DrawnNames(const eng::DrawList& frame) {
  std::vector<std::string> names;
  for (const auto& item : frame.items) names.push_back(item.name);
  return names;
}

// The engine keeps what it found walking the scene from one frame to the next; every kind
// of change to the scene must show in the very next frame, as if it had walked afresh.
TEST(EngineRenderTest, EveryChangeToTheSceneShowsInTheNextFrame) {
  struct Change {
    const char* what;
    std::function<void(eng::GameObject* a, eng::GameObject* b, eng::GameObject* parent)> apply;
    std::vector<std::string> drawn;
  };
  const std::vector<Change> changes = {
      {"nothing", [](auto*, auto*, auto*) {}, {"a", "b", "child"}},
      {"deactivate", [](auto* a, auto*, auto*) { a->SetActive(false); }, {"b", "child"}},
      {"deactivate parent", [](auto*, auto*, auto* p) { p->SetActive(false); }, {"a", "b"}},
      {"reorder", [](auto* a, auto*, auto*) { a->transform()->SetAsLastSibling(); }, {"b", "child", "a"}},
      {"reparent", [](auto* a, auto*, auto* p) { a->transform()->SetParent(p->transform()); },
       {"b", "child", "a"}},
      {"destroy object", [](auto*, auto* b, auto*) { eng::Destroy(b); }, {"a", "child"}},
      {"destroy renderer",
       [](auto*, auto* b, auto*) { eng::Destroy(b->template GetComponent<eng::SpriteRenderer>()); },
       {"a", "child"}},
      {"disable renderer",
       [](auto* a, auto*, auto*) { a->template GetComponent<eng::SpriteRenderer>()->enabled(false); },
       {"b", "child"}},
      {"new object", [](auto*, auto*, auto*) { Sprite("c", {0, 0, 0}, "game", 0); }, {"a", "b", "child", "c"}},
      {"new renderer on a bare object",
       [](auto*, auto*, auto* p) {
         static auto texture = std::make_shared<eng::Texture>("ball", 100, 100);
         auto* r = p->template AddComponent<eng::SpriteRenderer>();
         r->sprite = eng::Sprite::Create("parent", texture);
         r->sortingLayerName = "game";
       },
       {"a", "b", "parent", "child"}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    eng::HeadlessBackend app(400, 300);
    auto* cam = eng::GameObject::Create("Main Camera");
    cam->tag("MainCamera");
    cam->transform()->position({0, 0, -10});
    cam->AddComponent<eng::Camera>()->orthographicSize = 5;
    eng::GameObject* a = Sprite("a", {0, 0, 0}, "game", 0)->gameObject();
    eng::GameObject* b = Sprite("b", {0, 0, 0}, "game", 0)->gameObject();
    eng::GameObject* parent = eng::GameObject::Create("parent");
    Sprite("child", {0, 0, 0}, "game", 0)->transform()->SetParent(parent->transform());
    app.Step();
    ASSERT_EQ(DrawnNames(app.LastFrame()), (std::vector<std::string>{"a", "b", "child"}));
    change.apply(a, b, parent);
    app.Step();
    EXPECT_EQ(DrawnNames(app.LastFrame()), change.drawn);
    // And the frame after, once any destruction has been carried out.
    app.Step();
    EXPECT_EQ(DrawnNames(app.LastFrame()), change.drawn);
  }
}

// A label's parsed text is kept between frames; a change of its text or look is drawn.
TEST(EngineRenderTest, ALabelShowsEachChangeOfItsTextOrLook) {
  eng::HeadlessBackend app(400, 300);
  auto* canvas = eng::GameObject::CreateUI("Canvas");
  canvas->AddComponent<eng::Canvas>();
  auto* label = eng::GameObject::CreateUI("Label", canvas->transform())->AddComponent<eng::Text>();
  label->text("<b>one</b>");
  app.Step();
  ASSERT_EQ(app.LastFrame().Find("Label")->text, "one");
  EXPECT_TRUE(app.LastFrame().Find("Label")->runs.at(0).bold);
  label->text("<i>two</i>");
  app.Step();
  EXPECT_EQ(app.LastFrame().Find("Label")->text, "two");
  EXPECT_FALSE(app.LastFrame().Find("Label")->runs.at(0).bold);
  label->supportRichText = false;
  app.Step();
  EXPECT_EQ(app.LastFrame().Find("Label")->text, "<i>two</i>");
  label->color = {1, 0, 0, 1};
  label->fontStyle = eng::FontStyle::Bold;
  app.Step();
  EXPECT_EQ(app.LastFrame().Find("Label")->runs.at(0).color, (eng::Color{1, 0, 0, 1}));
  EXPECT_TRUE(app.LastFrame().Find("Label")->runs.at(0).bold);
}

}  // namespace
