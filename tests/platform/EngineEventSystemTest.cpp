/*
 * Drives user interface controls with simulated mouse, touch and keyboard input and checks which
 * handlers run, and in what order. Input is queued on the headless backend and takes effect when
 * frames are stepped, so each check follows a Step. Handlers append to a shared log, which lets
 * one comparison prove both the order of calls and the absence of unwanted ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// The backend is a member, so it already exists when the constructor body creates the canvas and
// the event system.
class EngineEventSystemTest : public ::testing::Test {
 protected:
  EngineEventSystemTest() {
    canvas = eng::GameObject::CreateUI("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
  }
  // Anchors and pivot all sit at the bottom-left corner, so the given rectangle is simply the
  // control's position and size measured from the canvas corner. Later controls are later siblings
  // and therefore lie on top of earlier ones.
  template <typename T> T* Control(const std::string& name, eng::Rect r) {
    auto* g = eng::GameObject::CreateUI(name, canvas->transform());
    auto* rt = g->rectTransform();
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    rt->pivot({0, 0});
    rt->anchoredPosition({r.x, r.y});
    rt->sizeDelta({r.width, r.height});
    g->AddComponent<eng::Image>();
    return g->AddComponent<T>();
  }
  void Click(eng::Vector2 p) {
    app.Click(p);
    app.Step(2);
  }
  eng::HeadlessBackend app{400, 300};
  eng::GameObject* canvas;
  std::vector<std::string> log;
};

TEST_F(EngineEventSystemTest, ClickGoesToTheTopmostActiveButtonAndRunsHandlersInOrder) {
  // Back covers x 100 to 180 and y 100 to 140, Front covers x 120 to 200 and y 110 to 150. The
  // point (130, 120) is inside both, so the drawing order decides.
  auto* back = Control<eng::Button>("Back", {100, 100, 80, 40});
  auto* front = Control<eng::Button>("Front", {120, 110, 80, 40});
  // A label without a handler passes the click to its button.
  auto* label = eng::GameObject::CreateUI("Label", front->transform())->AddComponent<eng::Text>();
  label->text("OK");
  back->onClick.Connect([&] { log.push_back("back"); });
  front->onClick.Connect([&] { log.push_back("front 1"); });
  front->onClick.Connect([&] { log.push_back("front 2"); });

  Click({130, 120});
  EXPECT_EQ(log, (std::vector<std::string>{"front 1", "front 2"}));
  EXPECT_EQ(eng::EventSystem::current()->currentSelectedGameObject(), front->gameObject());

  log.clear();
  front->interactable = false;
  Click({130, 120});
  EXPECT_TRUE(log.empty()) << "a button that cannot be used still covers the one behind";

  // Unlike a button that is merely not interactable, an inactive one no longer takes part in the
  // hit test, and the click reaches Back.
  front->gameObject()->SetActive(false);
  Click({130, 120});
  EXPECT_EQ(log, (std::vector<std::string>{"back"}));

  log.clear();
  app.MouseDown({110, 110});
  app.MouseUp({300, 250}, 1);
  app.Step(2);
  EXPECT_TRUE(log.empty()) << "released away from where the press began";
  // This point lies outside both buttons; clicking empty space also clears the selection.
  Click({10, 10});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(eng::EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(EngineEventSystemTest, TouchesPressButtonsAndPointerTriggersFire) {
  auto* button = Control<eng::Button>("B", {0, 0, 100, 100});
  button->onClick.Connect([&] { log.push_back("click"); });
  auto* trigger = Control<eng::EventTrigger>("T", {200, 0, 100, 100});
  trigger->onPointerDown.Connect([&] { log.push_back("down"); });
  trigger->onPointerUp.Connect([&] { log.push_back("up"); });
  app.TouchBegin(3, {50, 50});
  // The finger lifts two pixels from where it landed, still on the button, which counts as a
  // click.
  app.TouchEnd(3, {52, 50}, 1);
  app.TouchBegin(4, {250, 50}, 2);
  app.TouchEnd(4, {250, 50}, 3);
  app.Step(4);
  EXPECT_EQ(log, (std::vector<std::string>{"click", "down", "up"}));
}

TEST_F(EngineEventSystemTest, TogglesSlidersAndDropdowns) {
  auto* toggle = Control<eng::Toggle>("Sound", {0, 0, 50, 50});
  toggle->onValueChanged.Connect([&](bool on) { log.push_back(on ? "on" : "off"); });
  // The toggle starts switched on, so the first click turns it off.
  Click({25, 25});
  EXPECT_FALSE(toggle->isOn());

  auto* slider = Control<eng::Slider>("Speed", {100, 0, 200, 20});
  slider->minValue(1);
  slider->maxValue(5);
  slider->wholeNumbers(true);
  slider->onValueChanged.Connect([&](float v) { log.push_back(std::to_string(static_cast<int>(v))); });
  // The track runs from x 100 to 300. At 150 the value is 1 + 0.25 * 4 = 2; at 290 it is 1 + 0.95
  // * 4 = 4.8, which whole numbers round to 5.
  app.MouseDown({150, 10});    // a quarter along: 2
  app.MouseMove({290, 10}, 1);
  app.MouseDown({290, 10}, 1); // still held
  app.MouseUp({290, 10}, 2);
  app.Step(3);
  EXPECT_EQ(slider->value(), 5);
  slider->value(99);
  EXPECT_EQ(slider->value(), 5) << "clamped; unchanged value runs no handler";

  auto* dropdown = Control<eng::Dropdown>("Frequency", {0, 200, 100, 20});
  dropdown->AddOptions({"Never", "Sometimes", "Often"});
  dropdown->onValueChanged.Connect([&](int v) { log.push_back("choice " + std::to_string(v)); });
  Click({50, 210});
  ASSERT_TRUE(dropdown->isExpanded());
  Click({50, 170});  // the second item, one row below the first
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2 - 1);
  // There are three options, so 7 is clamped to the last index, 2. That differs from the current
  // choice, so the handler runs even though the value was set from code.
  dropdown->value(7);
  EXPECT_EQ(dropdown->value(), 2);
  // The single "5" also proves that setting the slider to 99 notified nobody.
  EXPECT_EQ(log, (std::vector<std::string>{"off", "2", "5", "choice 1", "choice 2"}));
}

TEST_F(EngineEventSystemTest, InputFieldTakesTypedTextUpToItsCharacterLimit) {
  auto* field = Control<eng::InputField>("Name", {0, 0, 200, 30});
  auto* shown = eng::GameObject::CreateUI("Text", field->transform())->AddComponent<eng::Text>();
  field->textComponent = shown;
  field->characterLimit(5);
  std::string ended;
  field->onEndEdit.Connect([&](const std::string& t) { ended = t; });

  // The first letter takes two bytes in UTF-8, so the five characters kept here are six bytes
  // long.
  field->text("Überlange");
  EXPECT_EQ(field->text(), "Überl") << "the limit counts characters, not bytes";
  field->text("");
  Click({10, 10});
  ASSERT_TRUE(field->isFocused());
  // Typing is cut at the limit as well: of seven characters the last two are dropped.
  app.TypeText("Glompy!");
  app.Step();
  EXPECT_EQ(field->text(), "Glomp");
  app.TapKey(eng::KeyCode::Backspace);
  app.Step();
  // The linked text component must follow the field's content after each edit.
  EXPECT_EQ(shown->text(), "Glom");
  // A carriage return is not inserted; it ends the edit, hands the final text to onEndEdit and
  // gives up the focus.
  app.TypeText("\r");
  app.Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "Glom");
  app.TypeText("zz");
  app.Step();
  EXPECT_EQ(field->text(), "Glom") << "typing does nothing without focus";
}

}  // namespace
