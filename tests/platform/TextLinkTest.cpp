/*
 * Checks that a link inside a rich-text label can be clicked although the label lets the pointer
 * through to the button it covers. Each case builds a fresh Scene, sends a press and a release in
 * screen pixels through the headless backend, and compares the opened addresses and the button's
 * clicks. The second test halves the canvas scale and asks the label directly through LinkAt, so
 * that the drawn text and the clickable area have to shrink together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using Urls = std::vector<std::vector<std::string>>;

// A pass-through label over a button, as dialogs build them: size 20 on the headless
// measure is 10 pixels a character and 25 a line. The label's top line lies at screen
// y 175..200, "Read our " at x 0..90, the link at 90..230.
struct Scene {
  explicit Scene(const std::string& link) {
    auto* canvas = eng::GameObject::CreateUI("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    auto* panel = eng::GameObject::CreateUI("Panel", canvas->transform());
    auto* rt = panel->rectTransform();
    // With anchors and pivot at the lower left corner, the panel covers screen x 0..400 and y
    // 100..200, with y growing upwards.
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    rt->pivot({0, 0});
    rt->anchoredPosition({0, 100});
    rt->sizeDelta({400, 100});
    panel->AddComponent<eng::Image>();
    button = panel->AddComponent<eng::Button>();
    // The handler keeps this Scene's address, so a Scene must stay where it was built.
    button->onClick.Connect([this] { ++buttonClicks; });
    auto* labelObject = eng::GameObject::CreateUI("Terms", panel->transform());
    // Stretched anchors and a zero size delta make the label exactly as large as the panel, which
    // puts its first line right below y 200.
    labelObject->rectTransform()->anchorMin({0, 0});
    labelObject->rectTransform()->anchorMax({1, 1});
    labelObject->rectTransform()->sizeDelta({0, 0});
    label = labelObject->AddComponent<eng::Text>();
    label->fontSize = 20;
    label->raycastTarget = false;
    // The tags take up no width: "Read our " is 9 characters, so the link starts at 90, and its 14
    // characters end it at 230.
    label->text("Read our <color=#3C78FFFF><u><link=\"" + link + "\">Privacy Policy</link></u></color>.");
  }
  // Constructed before the constructor's body runs, so the backend is in place when the scene's
  // objects are made.
  eng::HeadlessBackend app{400, 300};
  eng::Button* button = nullptr;
  eng::Text* label = nullptr;
  int buttonClicks = 0;
};

TEST(TextLinkTest, AClickOnALinkSpanOpensItsSafeAddressAndTheRestOfTheLabelPassesThrough) {
  const std::string policy = "https://glomp.example/privacyPolicy";
  struct Case {
    const char* what;
    std::string link;
    eng::Vector2 press, release;
    Urls opened;
    int buttonClicks;
  };
  // The points at x 229 and 231 lie on either side of the link's end at 230. A press on the link
  // belongs to the link: released elsewhere, or on an address that is refused, it opens nothing
  // and does not click the button either.
  const Case cases[] = {
      {"on the link", policy, {150, 190}, {151, 190}, {{"xdg-open", policy}}, 0},
      {"on the link's last letter", policy, {229, 176}, {229, 176}, {{"xdg-open", policy}}, 0},
      {"on the words before it", policy, {40, 190}, {40, 190}, {}, 1},
      {"just past its end", policy, {231, 190}, {231, 190}, {}, 1},
      {"below its line", policy, {150, 150}, {150, 150}, {}, 1},
      {"pressed on it, released off it", policy, {150, 190}, {40, 190}, {}, 0},
      {"a file address is never opened", "file:///etc/passwd", {150, 190}, {150, 190}, {}, 0},
  };
  for (const auto& c : cases) {
    Scene scene(c.link);
    // A first frame before the input, so that the press meets a scene that has been laid out.
    scene.app.Step();
    scene.app.MouseDown(c.press);
    scene.app.MouseUp(c.release, 1);
    scene.app.Step(2);
    EXPECT_EQ(scene.app.openedUrls(), c.opened) << c.what;
    EXPECT_EQ(scene.buttonClicks, c.buttonClicks) << c.what;
  }
}

TEST(TextLinkTest, LinkSpansAreFoundWhereTheLabelIsDrawnUnderACanvasScale) {
  Scene scene("https://glomp.example/p");
  auto* canvas = eng::Canvas::RootOf(scene.label->transform());
  canvas->scaleFactor(0.5f);  // the label now covers screen x 0..200, y 50..100
  scene.app.Step();
  const eng::DrawItem* drawn = scene.app.LastFrame().Find("Terms");
  ASSERT_NE(drawn, nullptr);
  ASSERT_FALSE(drawn->runs.empty());
  EXPECT_EQ(drawn->runs[0].size, 10);
  EXPECT_EQ(scene.label->fontSizeUsed(), 10);
  // Size 10: 5 pixels a character; the link runs from x 45 to 115 on the line y 88..100.
  EXPECT_EQ(scene.label->LinkAt({46, 95}), "https://glomp.example/p");
  // This point was on the link at full scale and now lies outside the label.
  EXPECT_EQ(scene.label->LinkAt({150, 190}), "");
  EXPECT_EQ(scene.label->LinkAt({40, 95}), "");
  // No frame is stepped after this, so LinkAt has to heed the flag at once.
  scene.label->supportRichText = false;
  EXPECT_EQ(scene.label->LinkAt({46, 95}), "") << "without rich text the tags are plain text";
}

}  // namespace
