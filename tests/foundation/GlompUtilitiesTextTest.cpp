/*
 * Builds small object trees on a headless backend and checks how text is measured against the
 * canvas above it. The three functions build on one another: the outermost canvas supplies the
 * scale, the drawn size divided by that scale gives the dynamic font size, and message lengths are
 * sums of character advances at that size. Each test creates its backend before its first object.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/GlompUtilities.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// A 100 by 40 label under a root canvas, drawn at size fontSize × the canvas's scale.
eng::Text* LabelUnder(eng::GameObject* parent, int fontSize) {
  auto* g = eng::GameObject::CreateUI("Label", parent->transform());
  g->rectTransform()->sizeDelta({100, 40});
  auto* text = g->AddComponent<eng::Text>();
  text->fontSize = fontSize;
  return text;
}

// Two canvases are nested with a plain object between them, so a search that stopped at the
// nearest canvas, or at the first parent without one, would miss the outer one.
TEST(GlompUtilitiesTextTest, TheHighestCanvasIsTheOutermostOneAtOrAboveTheComponent) {
  eng::HeadlessBackend app(400, 300);
  auto* outer = eng::GameObject::CreateUI("Outer");
  auto* outerCanvas = outer->AddComponent<eng::Canvas>();
  auto* middle = eng::GameObject::CreateUI("Middle", outer->transform());
  auto* inner = eng::GameObject::CreateUI("Inner", middle->transform());
  inner->AddComponent<eng::Canvas>();
  auto* label = LabelUnder(inner, 14);
  auto* loose = LabelUnder(eng::GameObject::CreateUI("NoCanvas"), 14);

  EXPECT_EQ(GlompUtilities::GetHighestCanvas(nullptr), nullptr);
  EXPECT_EQ(GlompUtilities::GetHighestCanvas(label), outerCanvas);
  EXPECT_EQ(GlompUtilities::GetHighestCanvas(outerCanvas), outerCanvas) << "its own object counts";
  EXPECT_EQ(GlompUtilities::GetHighestCanvas(loose), nullptr);
}

// At scale 2.5 a size of 14 is drawn at 35, and 35 / 2.5 gives 14 again. Rounding the drawn size
// can also push the result above the size asked for: 15 at scale 0.5 is drawn at 8, and 8 / 0.5 is
// 16.
TEST(GlompUtilitiesTextTest, DynamicFontSizeIsTheDrawnSizeOverTheCanvasScaleTruncated) {
  // With no text the answer is -1, which no real size can be mistaken for.
  EXPECT_EQ(GlompUtilities::GetCurrentDynamicFontSize(nullptr), -1);
  struct Case {
    float scale;
    int fontSize;
    int drawn;
    int dynamic;
  };
  const Case cases[] = {
      {1.0f, 14, 14, 14},
      {2.5f, 14, 35, 14},
      {1.3f, 14, 18, 13},  // drawn at 18.2 rounded to 18; 18 / 1.3 = 13.8
      {0.5f, 15, 8, 16},   // drawn at 7.5 rounded to 8
  };
  for (const auto& c : cases) {
    eng::HeadlessBackend app(400, 300);
    auto* root = eng::GameObject::CreateUI("Canvas");
    root->AddComponent<eng::Canvas>()->scaleFactor(c.scale);
    auto* label = LabelUnder(root, c.fontSize);
    EXPECT_EQ(label->fontSizeUsed(), c.drawn) << c.scale;
    EXPECT_EQ(GlompUtilities::GetCurrentDynamicFontSize(label), c.dynamic) << c.scale;
  }
}

// At size 20 each character advances 10, so the five letters of "Glomp" measure 50. At scale 2 the
// text is drawn at 40, but dividing by the scale brings the size back to 20 and the length stays
// 50.
TEST(GlompUtilitiesTextTest, MessageLengthSumsTheAdvancesAtTheDynamicSize) {
  eng::HeadlessBackend app(400, 300);  // fixed measure: half the size a character
  auto* root = eng::GameObject::CreateUI("Canvas");
  auto* canvas = root->AddComponent<eng::Canvas>();
  auto* label = LabelUnder(root, 20);
  struct Case {
    std::string message;
    int fontSize;
    float scale;
    int length;
  };
  const Case cases[] = {
      {"Glomp", 20, 1.0f, 50},
      {"Glomp", 20, 2.0f, 50},                   // measured in canvas units, not pixels
      {"Glomp", 21, 1.3f, 50},                   // drawn at 27; 27 / 1.3 truncates to 20
      {"a\tb", 20, 1.0f, 20},                    // a control character advances nothing
      {"\xc3\xa9t\xc3\xa9", 20, 1.0f, 30},       // "été" counts characters, not bytes
      {"\xf0\x9f\x98\x80", 20, 1.0f, 10},         // one glyph beyond U+FFFF counts once
      {"", 20, 1.0f, 0},
  };
  for (const auto& c : cases) {
    // One label serves all cases, so both the scale and the font size are set each time; otherwise
    // a case would inherit them from the one before.
    canvas->scaleFactor(c.scale);
    label->fontSize = c.fontSize;
    EXPECT_EQ(GlompUtilities::CalculateLengthOfMessage(c.message, label), c.length) << c.message << " " << c.scale;
  }
  // A missing text measures 0 here, unlike the font size query, which answers -1.
  EXPECT_EQ(GlompUtilities::CalculateLengthOfMessage("Glomp", nullptr), 0);
}

}  // namespace
