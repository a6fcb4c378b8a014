/*
 * Checks what the engine hands to the window as a draw list: which items it holds, their order and
 * places, how marked-up text splits into runs, and when a frame is reused or not presented. Tests
 * with a scene construct a headless backend before their first object, call Step(), and read
 * LastFrame() together with the engine's counters of reused frames and skipped presents. Some
 * tests run a table of changes against one living scene, so a row starts from the state the rows
 * before it left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Mask.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// Makes an object with a sprite renderer and returns the renderer. The texture is static, so
// sprites made here share one 100 by 100 picture for the whole run; a test that edits pixels must
// give its sprite a texture of its own.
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
  // Half the visible height in world units: 10 units over 300 pixels gives the 30 pixels per unit
  // used below.
  cam->AddComponent<eng::Camera>()->orthographicSize = 5;

  // Red is created before far, but far sits at z 5, 15 units from the camera against red's 10, so
  // it is painted first. The layer outranks the order number, which is why behind comes first
  // despite its 50.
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
  // The square is one unit, or 30 pixels, wide, so its half is 15: 230 - 15 = 215 and 90 + 15 =
  // 105. Window y grows downwards, which makes the first vertex the lower left corner.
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
  // A row's runs list text, bold, italic, size, colour, a flag set here by the u and link markup,
  // and the link target, with an empty colour where no colour tag applies. Closing a tag returns
  // to the look outside it: "big" is red at size 20, then "!" is back at 10 with no colour. An
  // unclosed b lasts to the end, a stray closing tag or a malformed colour stays as literal text,
  // and empty input gives no runs.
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

TEST(EngineRenderTest, RegisteredSpritesBecomeTheirSymbolAndOthersStayText) {
  const eng::Color gold{1, 0.8f, 0.2f, 1}, white{1, 1, 1, 1};
  // Registration has to come before parsing, since a sprite tag whose name is unknown, like
  // test_gem below, is left as text.
  eng::RegisterTextSprite("test_coin", "\u25CF", gold);
  eng::TextRun base;
  base.size = 10;
  // Bold in the base shows that the symbol, the words around it and the unparsed tags inherit the
  // surrounding look.
  base.bold = true;
  struct Case {
    const char* text;
    std::vector<eng::TextRun> runs;
  } cases[] = {
      // The picture keeps the look around it but takes its own colour, and opens nothing.
      {"<sprite name=test_coin>  <color=white>X 20</color>",
       {{"\u25CF", true, false, 10, gold, false, {}},
        {"  ", true, false, 10, {}, false, {}},
        {"X 20", true, false, 10, white, false, {}}}},
      {"<size=20><sprite name=\"test_coin\"></size>!",
       {{"\u25CF", true, false, 20, gold, false, {}}, {"!", true, false, 10, {}, false, {}}}},
      {"<sprite name=test_gem> x", {{"<sprite name=test_gem> x", true, false, 10, {}, false, {}}}},
      {"<sprite name=test_coin></sprite>", {{"\u25CF", true, false, 10, gold, false, {}},
                                            {"</sprite>", true, false, 10, {}, false, {}}}},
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
  // The pixel change below writes into this texture, so the ball gets its own rather than the one
  // Sprite() shares between tests.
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
  EXPECT_EQ(app.LastFrame().frame, 3);  // a kept list still carries the frame's number

  const std::shared_ptr<eng::Texture> pixels = ball->sprite->texture;
  // Rows act on the same scene in turn, so their order matters: showing the ball again is a change
  // only because the row before hid it.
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
    // Two idle frames follow, to catch a change that keeps being seen as new and is presented
    // repeatedly.
    app.Step(2);
    EXPECT_EQ(app.presentedFrames(), before + 1);
  }
  // Twelve rows with three steps apiece, plus the three steps at the start, make 39 updates.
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
  // These sprites share layer, order and depth, so ties fall back on the hierarchy: roots in
  // sibling order, a parent before its children. Moving a to the end of the roots puts it after
  // parent's child, and giving it to parent appends it after that child, hence b, child, a in both
  // rows.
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
         // The parent arrives as an auto parameter, so its type is dependent and the template
         // keyword is needed to read AddComponent's angle bracket as an argument list.
         auto* r = p->template AddComponent<eng::SpriteRenderer>();
         r->sprite = eng::Sprite::Create("parent", texture);
         r->sortingLayerName = "game";
       },
       {"a", "b", "parent", "child"}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // A new backend per row gives a fresh scene, so unlike a table applied to one scene the rows
    // do not build on one another.
    eng::HeadlessBackend app(400, 300);
    auto* cam = eng::GameObject::Create("Main Camera");
    cam->tag("MainCamera");
    cam->transform()->position({0, 0, -10});
    cam->AddComponent<eng::Camera>()->orthographicSize = 5;
    eng::GameObject* a = Sprite("a", {0, 0, 0}, "game", 0)->gameObject();
    eng::GameObject* b = Sprite("b", {0, 0, 0}, "game", 0)->gameObject();
    eng::GameObject* parent = eng::GameObject::Create("parent");
    Sprite("child", {0, 0, 0}, "game", 0)->transform()->SetParent(parent->transform());
    // This step fills whatever the engine keeps between frames; without it the change would meet a
    // first walk and prove nothing about updating kept results.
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
  // The old text was bold, so a leftover parse would show here even if the joined text were right.
  EXPECT_FALSE(app.LastFrame().Find("Label")->runs.at(0).bold);
  // A plain field assignment gives the label no setter call to react to, so the change has to be
  // found when the next frame reads it. The tags of the same string then appear as written.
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

namespace {

// What a frame shows and names: its picture hash and every item's name.
std::string Look(const eng::DrawList& frame) {
  // The names go in beside the hash so that a rename, or two items trading places, makes the
  // string differ whatever the hash covers.
  std::string look = std::to_string(eng::PictureHash(frame));
  for (const auto& item : frame.items) look += " " + item.name;
  return look;
}

// A frame whose inputs did not change reuses the last draw list, and a drawable whose own
// inputs did not change keeps its items. Every input a drawable reads, by setter or by
// field, must still show in the next frame, and what was kept must be what a fresh
// collection gives (renaming any object makes every drawable collect afresh).
TEST(EngineRenderTest, AKeptFrameIsTheFreshOneAfterEveryKindOfChange) {
  eng::HeadlessBackend app(400, 300);
  auto* camObject = eng::GameObject::Create("Main Camera");
  camObject->tag("MainCamera");
  camObject->transform()->position({0, 0, -10});
  auto* cam = camObject->AddComponent<eng::Camera>();
  auto* side = eng::GameObject::Create("Side Camera")->AddComponent<eng::Camera>();
  side->rect = {0.5f, 0, 0.5f, 1};
  side->orthographicSize = 2;
  side->depth = 1;
  // The ball hangs under this object so that the parent rows change its world place without
  // touching the ball's own transform.
  auto* holder = eng::GameObject::Create("holder");
  auto* ball = Sprite("ball", {1, 0, 0}, "game", 0);
  ball->transform()->SetParent(holder->transform());
  auto* wall = eng::GameObject::Create("wall")->AddComponent<eng::MeshRenderer>();
  wall->mesh().SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  wall->mesh().SetTriangles({0, 1, 2});
  wall->mesh().SetColors({{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
  wall->sortingLayerName = "game";

  auto* canvasObject = eng::GameObject::CreateUI("Canvas");
  auto* canvas = canvasObject->AddComponent<eng::Canvas>();
  auto* scaler = canvasObject->AddComponent<eng::CanvasScaler>();
  auto* view = eng::GameObject::CreateUI("view", canvasObject->transform());
  view->rectTransform()->sizeDelta({100, 100});
  auto* mask = view->AddComponent<eng::Mask>();
  auto* panel = eng::GameObject::CreateUI("panel", view->transform())->AddComponent<eng::Image>();
  // At 300 units wide the panel sticks out of its 100 by 100 masked parent, so the mask has
  // something to cut.
  panel->rectTransform()->sizeDelta({300, 50});
  auto* shadow = panel->gameObject()->AddComponent<eng::Shadow>();
  auto* photo = eng::GameObject::CreateUI("photo", canvasObject->transform())->AddComponent<eng::RawImage>();
  photo->texture = std::make_shared<eng::Texture>("photo", 2, 2);
  auto* label = eng::GameObject::CreateUI("label", canvasObject->transform())->AddComponent<eng::Text>();
  label->text("Score");

  // Nothing on this object is drawn, so renaming it forces a fresh collection while the picture
  // should stay as it was.
  eng::GameObject* bare = eng::GameObject::Create("bare");
  // These frames collect the scene and let it settle, so that the next one can be expected to be a
  // reuse. The reuse counter is compared as a difference from here on.
  app.Step(2);
  const std::int64_t reusedAtStart = eng::Engine::Get().reusedFrames();
  app.Step();
  EXPECT_EQ(eng::Engine::Get().reusedFrames(), reusedAtStart + 1) << "nothing changed";

  // Rows pile up on one scene, so a row must differ from the state the earlier ones left. The main
  // camera tag moves to side before cam is turned off, and side is still on when the canvas is
  // handed to it.
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"a parent moves", [&] { holder->transform()->localPosition({0, 1, 0}); }},
      {"a parent grows", [&] { holder->transform()->localScale({2, 2, 1}); }},
      {"a parent turns", [&] { holder->transform()->eulerAngles({0, 0, 45}); }},
      {"new mesh points", [&] { wall->mesh().SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}); }},
      {"new mesh colours", [&] { wall->mesh().SetColors({{1, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}); }},
      {"a cleared mesh", [&] { wall->mesh().Clear(); }},
      {"a sprite drawn in front", [&] { ball->sortingOrder = 5; }},
      {"a mesh in another layer", [&] { wall->sortingLayerName = "bonus"; }},
      {"the sprite's rectangle changed in place", [&] { ball->sprite->rect = {0, 0, 50, 50}; }},
      {"the sprite's pivot changed in place", [&] { ball->sprite->pivot = {0, 0}; }},
      {"a flipped sprite", [&] { ball->flipX = true; }},
      {"a drawn size", [&] { ball->size({3, 3}); }},
      {"a renamed object", [&] { ball->gameObject()->name("ball2"); }},
      {"sorting layers in a new order", [&] { eng::SetSortingLayers({"Default", "bonus", "game"}); }},
      {"another main camera", [&] {
         camObject->tag("Untagged");
         side->gameObject()->tag("MainCamera");
       }},
      {"a camera zooms", [&] { side->orthographicSize = 3; }},
      {"a camera's viewport", [&] { side->rect = {0.25f, 0, 0.75f, 1}; }},
      {"cameras in another order", [&] { side->depth = -1; }},
      {"a camera turned off", [&] { cam->enabled(false); }},
      {"a rectangle resized", [&] { panel->rectTransform()->sizeDelta({200, 80}); }},
      {"a rectangle moved", [&] { panel->rectTransform()->anchoredPosition({10, 5}); }},
      {"a rectangle's pivot", [&] { panel->rectTransform()->pivot({0, 0}); }},
      {"a rectangle's anchors", [&] { panel->rectTransform()->anchorMin({0, 0}); }},
      {"a rectangle's offsets", [&] { panel->rectTransform()->offsetMax({40, 40}); }},
      {"a rectangle sized on one axis", [&] {
         // The panel is now 120 wide, still more than the 100 of the mask, so the next row has an
         // effect.
         panel->rectTransform()->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, 120);
       }},
      {"a mask turned off", [&] { mask->enabled(false); }},
      {"a shadow's colour", [&] { shadow->effectColor = {1, 0, 0, 1}; }},
      {"a shadow turned off", [&] { shadow->enabled(false); }},
      {"an image's picture", [&] {
         panel->sprite = eng::Sprite::Create("panel", std::make_shared<eng::Texture>("panel", 8, 8));
       }},
      {"a raw image's part", [&] { photo->uvRect = {0, 0, 2, 2}; }},
      {"a raw image's new pixels", [&] { photo->texture->SetPixel(0, 0, {1, 0, 0, 1}); }},
      {"a bigger font", [&] { label->fontSize = 30; }},
      {"another alignment", [&] { label->alignment = eng::TextAnchor::MiddleCenter; }},
      {"no wrapping", [&] { label->wrap = false; }},
      {"a canvas scale", [&] { scaler->scaleFactor(2); }},
      {"a scaler's reference", [&] {
         scaler->uiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
         scaler->referenceResolution({800, 600});
       }},
      {"a canvas seen by a camera", [&] {
         canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
         canvas->worldCamera = side;
       }},
      {"a resized screen", [&] { app.SetScreenSize(300, 400); }},
  };
  // A row takes three frames: the first must look different, the second must reuse the list
  // unchanged, and the third, forced to collect afresh, must match the kept one. An input missing
  // from the engine's change check would fail the first; stale kept items would fail the third.
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const std::string before = Look(app.LastFrame());
    c.apply();
    app.Step();
    const std::string changed = Look(app.LastFrame());
    EXPECT_NE(changed, before);
    const std::int64_t reused = eng::Engine::Get().reusedFrames();
    app.Step();
    EXPECT_EQ(eng::Engine::Get().reusedFrames(), reused + 1);
    EXPECT_EQ(Look(app.LastFrame()), changed);
    // Adding a character gives a new name each time round, bare+ and then bare++, since setting an
    // equal value could count as no change.
    bare->name(bare->name() + "+");
    app.Step();
    EXPECT_EQ(Look(app.LastFrame()), changed) << "a fresh collection differs from the kept one";
  }
  // Layer order is set by a free function rather than on app, and one row above left a list
  // without background. This list has background ahead of game, which the paint order expected in
  // the first test depends on.
  eng::SetSortingLayers({"Default", "default", "background", "game", "bonus"});
}

// Setting a value again to what it already holds is no change: a frame that places
// everything anew in the same places keeps its draw list.
TEST(EngineRenderTest, SettingTheSameValuesAgainKeepsTheFrame) {
  eng::HeadlessBackend app(400, 300);
  eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
  auto* ball = Sprite("ball", {1, 0, 0}, "game", 0);
  auto* wall = eng::GameObject::Create("wall")->AddComponent<eng::MeshRenderer>();
  auto* canvas = eng::GameObject::CreateUI("Canvas");
  canvas->AddComponent<eng::Canvas>();
  auto* label = eng::GameObject::CreateUI("label", canvas->transform())->AddComponent<eng::Text>();
  // Hands over the same positions, mesh points, text and rectangle on each call. It runs once to
  // build the scene and again before each measured frame, so the repeats carry no difference in
  // value.
  auto placeEverything = [&] {
    ball->transform()->position({1, 0, 0});
    ball->transform()->localScale({1, 1, 1});
    ball->transform()->localEulerAngles({0, 0, 0});
    wall->mesh().SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    wall->mesh().SetTriangles({0, 1, 2});
    label->text("Score");
    label->rectTransform()->sizeDelta({160, 30});
    label->rectTransform()->anchoredPosition({0, 20});
  };
  placeEverything();
  app.Step(2);
  const std::int64_t reused = eng::Engine::Get().reusedFrames();
  const int presented = app.presentedFrames();
  // Three repeats must give three reused frames and no extra present; a setter that reports a
  // change regardless of the value would break the first count.
  for (int i = 0; i < 3; ++i) {
    placeEverything();
    app.Step();
  }
  EXPECT_EQ(eng::Engine::Get().reusedFrames(), reused + 3);
  EXPECT_EQ(app.presentedFrames(), presented);
  EXPECT_EQ(app.LastFrame().Find("label")->text, "Score");
}

}  // namespace
