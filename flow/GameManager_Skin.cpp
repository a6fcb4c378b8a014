// The alternate menu skin: the new-game button's picture, image score signs, centred bold
// score texts and shadowed high-score rows, switched on and off as a whole. Applying it
// again changes nothing: the sign images and the row shadows are made once and reused.
#include <string>

#include "board/PlayFieldDrawObjects.h"
#include "content/EngineAssets.h"
#include "flow/GameManager.h"
#include "flow/Prefs.h"
#include "flow/QuarlesSettings_SO.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace {

using eng::Color;

constexpr const char* kGameSignImage = "Game ScoreSign img";

// A picture with no texture gives a null sprite instead of an empty one, and the callers hand that
// null on to the image as it is.
std::shared_ptr<eng::Sprite> SpriteOf(const char* picture) {
  auto texture = content::TextureFor(picture);
  return texture ? eng::Sprite::Create(picture, std::move(texture)) : nullptr;
}

// The child of that name still alive under the object, or none.
eng::GameObject* LiveChild(eng::GameObject* object, const std::string& name) {
  if (object == nullptr) return nullptr;
  // A child already passed to eng::Destroy can still be listed under its parent. Skipping it means
  // that switching the skin off and on again at once builds a new image instead of reusing one
  // that is about to vanish.
  for (eng::Transform* child : object->transform()->children())
    if (child->gameObject()->name() == name && !child->gameObject()->destroyed()) return child->gameObject();
  return nullptr;
}

// Shows the sign's text, or hides it under a picture of the sign filling it (made once).
void SkinSign(eng::Text* sign, const char* imageName, const std::shared_ptr<eng::Sprite>& picture, bool on) {
  if (sign == nullptr) return;
  // The text component is disabled, not its object: the picture is a child of that object and
  // would disappear with it.
  sign->enabled(!on);
  eng::GameObject* owner = sign->gameObject();
  eng::GameObject* image = LiveChild(owner, imageName);
  if (!on) {
    if (image != nullptr) eng::Destroy(image);
    return;
  }
  if (image == nullptr) {
    image = eng::GameObject::CreateUI(imageName, owner->transform());
    eng::RectTransform* rt = image->rectTransform();
    // Anchors at opposite corners with zero offsets make the picture exactly as large as the sign,
    // and keep it so when the sign is resized.
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->offsetMin({0, 0});
    rt->offsetMax({0, 0});
    rt->anchoredPosition({0, 0});
    image->transform()->localScale({1, 1, 1});
    auto* img = image->AddComponent<eng::Image>();
    // The picture keeps its proportions inside that rectangle, so it may leave a margin. It takes
    // no raycasts, so taps reach whatever lies beneath it.
    img->preserveAspect = true;
    img->raycastTarget = false;
  }
  // Set outside the creation branch, so an image left from an earlier call also gets the current
  // picture.
  if (auto* img = image->GetComponent<eng::Image>()) img->sprite = picture;
}

// The drop shadow (not an outline) of a label, or none.
eng::Shadow* ShadowOf(eng::GameObject* object) {
  if (object == nullptr) return nullptr;
  // The search for shadows returns outlines as well. Without the isOutline test, RowShadow could
  // recolour or destroy a label's outline.
  for (eng::Shadow* s : object->GetComponents<eng::Shadow>())
    if (!s->isOutline() && !s->destroyed()) return s;
  return nullptr;
}
eng::Outline* OutlineOf(eng::GameObject* object) {
  if (object == nullptr) return nullptr;
  for (eng::Outline* o : object->GetComponents<eng::Outline>())
    if (!o->destroyed()) return o;
  return nullptr;
}

void RowShadow(const eng::Ref<eng::Text>& label, Color color, bool on) {
  eng::Text* text = label.get();
  if (text == nullptr) return;
  eng::Shadow* shadow = ShadowOf(text->gameObject());
  if (!on) {
    if (shadow != nullptr) eng::Destroy(shadow);
    return;
  }
  // An existing shadow is reused and restyled, so repeated calls never stack a second one on the
  // label.
  if (shadow == nullptr) shadow = text->gameObject()->AddComponent<eng::Shadow>();
  shadow->effectDistance = {-0.5f, 0.5f};
  shadow->effectColor = color;
}

void ScoreTextLook(eng::Text* text, bool on) {
  if (text == nullptr) return;
  // Switching off writes these fixed values; it does not bring back whatever alignment and style
  // the text had before.
  text->alignment = on ? eng::TextAnchor::UpperCenter : eng::TextAnchor::UpperLeft;
  text->fontStyle = on ? eng::FontStyle::Bold : eng::FontStyle::Normal;
}

}  // namespace

std::shared_ptr<QuarlesSettings_SO> QuarlesSettings_SO::Default() {
  auto skin = std::make_shared<QuarlesSettings_SO>();
  skin->NewGameButonImg = SpriteOf("BlueBonusAwardBox");
  skin->MenusScoreSignImg = SpriteOf("ScoreSign");
  return skin;
}

// Runs through the same widgets in both directions, so each change made for on has its off value
// beside it. Without settings nothing is touched at all.
void GameManager::loadQuarlesGui(bool isQuarlesGui) {
  const QuarlesSettings_SO* skin = QuarlesSettings.get();
  if (skin == nullptr) return;
  const bool on = isQuarlesGui;
  if (eng::Button* button = StartNewGameButton.get())
    if (auto* image = button->gameObject()->GetComponent<eng::Image>())
      image->sprite = on ? skin->NewGameButonImg : skin->OriginalNewGameButonImg;
  if (eng::Text* caption = StartNewGameButtonText.get()) caption->enabled(!on);

  // There may be no current play field. The sign and text helpers accept null, so the button and
  // the high-score rows are still switched.
  PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current();
  SkinSign(o ? o->ScoreSign : nullptr, kGameSignImage, skin->MenusScoreSignImg, on);
  ScoreTextLook(o ? o->ScoreText : nullptr, on);
  eng::Text* menuScore = o ? o->MenuScoreText : nullptr;
  ScoreTextLook(menuScore, on);
  if (menuScore != nullptr) menuScore->color = on ? Color{1, 1, 0.1882353f, 1} : Color{0.29803923f, 1, 0.29803923f, 1};

  // One index serves both lists, so LocalHighScoreValues must be at least as long as
  // LocalHighScoreNames.
  for (std::size_t r = 0; r < LocalHighScoreNames.size(); ++r) {
    RowShadow(LocalHighScoreNames[r], Color{1, 0, 0.105882354f, 1}, on);
    RowShadow(LocalHighScoreValues[r], skin->HighScoresShadowColor, on);
  }
  if (on) {
    AdjustLocalScoreSize(IsLandscape, false);
  } else if (eng::InputField* field = TextEntryInputField.get()) {
    // The normal skin's field takes the longest name the score table keeps.
    field->characterLimit(Prefs::kMaxNameLength);
  }

  if (eng::Text* level = o ? o->LevelLabel : nullptr) {
    eng::GameObject* label = level->gameObject();
    // The level label trades its outline for its shadow. Neither is created here; a label lacking
    // one just skips that half.
    if (eng::Outline* outline = OutlineOf(label)) outline->enabled(!on);
    if (eng::Shadow* shadow = ShadowOf(label)) {
      if (on) {
        shadow->effectDistance = {-1, 1};
        shadow->effectColor = Color{0.011764706f, 0.011764706f, 0.011764706f, 1};
      }
      shadow->enabled(on);
    }
    if (!on) {
      level->rectTransform()->anchorMin({0, 1});
      level->rectTransform()->anchorMax({0, 1});
    }
  }
}

void GameManager::AdjustLocalScoreSize(bool, bool) {
  if (eng::InputField* field = TextEntryInputField.get()) field->characterLimit(17);
}
