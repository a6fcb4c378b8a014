// The screens at the end of a game: the name entry of a new local high score, the score
// line and the way on from the after-game leaderboard screen, and the difficulty-unlocked
// congratulation panel.
#include "board/PlayFieldDrawObjects.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "flow/Prefs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using GameSceneUi::Area;
using GameSceneUi::Button;
using GameSceneUi::CaptionOf;

// Builds three end-of-game pieces: the name entry window, the additions to the after-game
// leaderboard container, and the difficulty-unlocked window. The container is not made here but by
// BuildMenuContents, which must run first; otherwise its part is skipped without notice. Texts and
// buttons that change later are stored in the GameManager's fields, and the buttons call its
// handlers. Both windows share this colour and start hidden.
const Color kWindow{0.08f, 0.1f, 0.25f, 0.97f};

GameObject* Panel(const std::string& name, Transform* parent, Vector2 min, Vector2 max, Color color) {
  auto* object = Area(name, parent, min, max);
  object->AddComponent<eng::Image>()->color = color;
  return object;
}

eng::Text* Label(const std::string& name, Transform* parent, Vector2 min, Vector2 max, int size) {
  auto* label = Area(name, parent, min, max)->AddComponent<eng::Text>();
  label->fontSize = size;
  label->alignment = eng::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

}  // namespace

void GameScene::BuildScoreScreens(GameManager& gm, Transform* canvas) {
  // Name entry: title, prompt, the name field and its two buttons, one group.
  GameObject* entry = Panel("TextEntryContainer", canvas, {0.06f, 0.36f}, {0.94f, 0.66f}, kWindow);
  Transform* e = entry->transform();
  gm.TextEntryTitleLabel = Label("TextEntryTitleLabel", e, {0.04f, 0.78f}, {0.96f, 0.96f}, 64);
  gm.TextEntryTitleLabel->color = Color{1, 1, 0.4f, 1};
  gm.TextEntryMsgLabel = Label("TextEntryMsgLabel", e, {0.04f, 0.62f}, {0.96f, 0.78f}, 40);
  GameObject* fieldObject = Panel("TextEntryInputField", e, {0.08f, 0.36f}, {0.92f, 0.58f}, Color{0.9f, 0.9f, 1, 1});
  auto* field = fieldObject->AddComponent<eng::InputField>();
  // The text is a child of the field's panel, inset by 3 percent at each side. It must be assigned
  // before the next two lines, which reach it through the field and replace Label's centring with
  // left alignment.
  field->textComponent = Label("TextEntryInputText", fieldObject->transform(), {0.03f, 0}, {0.97f, 1}, 52);
  field->textComponent->color = Color{0.05f, 0.05f, 0.2f, 1};
  field->textComponent->alignment = eng::TextAnchor::MiddleLeft;
  // The limit comes from the constant in Prefs, so the length a player can type follows any change
  // made there.
  field->characterLimit(Prefs::kMaxNameLength);
  gm.TextEntryInputField = field;
  gm.TextEntryOkButton = Button("TextEntryOkButton", "OK", e, {0.55f, 0.06f}, {0.92f, 0.3f}, &GameManager::OnOKButtonClick);
  gm.TextEntryCancelButton =
      Button("TextEntryCancelButton", "Cancel", e, {0.08f, 0.06f}, {0.45f, 0.3f}, &GameManager::OnCancelButtonClick);
  entry->SetActive(false);
  // Only the window joins the group; the field, labels and buttons go with it as children.
  if (PlayFieldDrawObjects* groups = PlayFieldDrawObjects::Current()) groups->TextEntryObjects.push_back(entry);

  // The after-game screen: the score line over the leaderboard list, and the way on.
  if (GameObject* after = gm.afterGameLeaderboardContainer.get()) {
    Transform* a = after->transform();
    // The backdrop is opaque and is added after whatever the container already holds, so it is
    // moved to the first place among its siblings; left last, it would cover them.
    Panel("AfterGameBackground", a, {0, 0}, {1, 1}, Color{0.04f, 0.05f, 0.14f, 1})->transform()->SetAsFirstSibling();
    Label("AfterGameTitle", a, {0.05f, 0.8f}, {0.95f, 0.9f}, 80)->text("High Scores");
    // The score line sits directly under the title, and the space from 0.18 to 0.7 stays free for
    // the list above the Play button.
    gm.AfterGameScoreText = Label("AfterGameScoreText", a, {0.05f, 0.7f}, {0.95f, 0.8f}, 56);
    gm.LeaderboardPlayButton =
        Button("LeaderboardPlayButton", "Play", a, {0.25f, 0.1f}, {0.75f, 0.18f}, &GameManager::OnLeaderboardPlayButtonClick);
  }

  // Difficulty unlocked: its sign, the token bonus and the one button.
  GameObject* congrats = Panel("DifficultyUnlockedCongratsMessage", canvas, {0.08f, 0.3f}, {0.92f, 0.7f}, kWindow);
  Transform* c = congrats->transform();
  Label("DifficultyUnlockedCongratsTitle", c, {0.05f, 0.8f}, {0.95f, 0.95f}, 60)->text("Congratulations!");
  GameObject* sign = Area("DifficultyUnlockedCongratsSign", c, {0.25f, 0.45f}, {0.75f, 0.78f});
  auto* signImage = sign->AddComponent<eng::Image>();
  // The picture keeps its own proportions inside the box instead of being stretched to fill it.
  signImage->preserveAspect = true;
  gm.DifficultyUnlockedCongratsSign = signImage;
  // The bonus has a holder of its own, so it can be hidden with its text while the rest of the
  // window stays.
  GameObject* bonus = Area("DifficultyUnlockedCongratsBonus", c, {0.3f, 0.3f}, {0.7f, 0.44f});
  gm.DifficultyUnlockedCongratsBonusText = Label("DifficultyUnlockedCongratsBonusText", bonus->transform(), {0, 0}, {1, 1}, 52);
  gm.DifficultyUnlockedCongratsBonus = bonus;
  eng::Button* go = Button("DifficultyUnlockedCongratsMessageButton", "OK", c, {0.2f, 0.06f}, {0.8f, 0.24f},
                           &GameManager::OnDifficultyCongratsMessageButtonClick);
  gm.DifficultyUnlockedCongratsMessageButton = go;
  // The caption is kept as well, so the button can be given another text than OK.
  gm.DifficultyUnlockedCongratsButtonText = CaptionOf(go);
  // Unlike the name entry, this window joins no draw-object group here, so it has to be shown and
  // hidden through its own field.
  congrats->SetActive(false);
  gm.DifficultyUnlockedCongratsMessage = congrats;
}
