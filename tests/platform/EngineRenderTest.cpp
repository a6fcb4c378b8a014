#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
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

}  // namespace
