// The pop-ups shared by every screen (the two information windows, the question box and
// the message lines) and the start-up screens (splash, force update, privacy opt-in and
// its refusal pop-up, the purchase-restore panel), on the interface canvas.
#include "board/PlayFieldDrawObjects.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "flow/ScreenLayout.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace {

using eng::Color;
using GameSceneUi::Area;
using GameSceneUi::Button;
using GameSceneUi::CaptionOf;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;

// A plain coloured rectangle: the area plus an Image, which callers can fetch again with
// GetComponent, as the backdrop does.
GameObject* Panel(const std::string& name, Transform* parent, Vector2 min, Vector2 max, Color color) {
  auto* object = Area(name, parent, min, max);
  object->AddComponent<eng::Image>()->color = color;
  return object;
}

eng::Text* Label(const std::string& name, Transform* parent, Vector2 min, Vector2 max, const std::string& text,
                 int size, bool rich = false) {
  auto* object = Area(name, parent, min, max);
  auto* label = object->AddComponent<eng::Text>();
  label->text(text);
  label->fontSize = size;
  label->alignment = eng::TextAnchor::MiddleCenter;
  label->supportRichText = rich;
  label->raycastTarget = false;
  return label;
}

const Color kWindow{0.08f, 0.1f, 0.25f, 0.97f};
// Same colour as kWindow but with full alpha, for windows that must not let what is behind them
// show through.
const Color kOpaqueWindow{0.08f, 0.1f, 0.25f, 1};

// Hands the pieces of one information window back to BuildDialogs, which copies them into the
// manager's fields. It owns nothing.
struct InfoWindowParts {
  GameObject* container;
  eng::Text* label;
  eng::Button* ok;
  eng::Button* no;
};

// Builds one information window, hidden, with OK on the right and No on the left. The suffix goes
// on each object name so that the two windows do not share names. Both buttons are made each time;
// a message that needs a single button has to hide the other.
InfoWindowParts InfoWindow(const std::string& suffix, Transform* canvas, bool rich, void (GameManager::*onOk)(),
                           void (GameManager::*onNo)()) {
  InfoWindowParts parts{};
  parts.container = Panel("InfoContainer" + suffix, canvas, {0.08f, 0.36f}, {0.92f, 0.64f}, kWindow);
  Transform* t = parts.container->transform();
  parts.label = Label("InfoLabel" + suffix, t, {0.05f, 0.35f}, {0.95f, 0.95f}, "", 44, rich);
  parts.ok = Button("InfoOKButton" + suffix, "OK", t, {0.55f, 0.07f}, {0.92f, 0.28f}, onOk);
  parts.no = Button("InfoNoButton" + suffix, "No", t, {0.08f, 0.07f}, {0.45f, 0.28f}, onNo);
  parts.container->SetActive(false);
  return parts;
}

// Adds an object to the draw group chosen by the member pointer. Without a current
// PlayFieldDrawObjects the object is skipped silently, so that must exist before BuildDialogs runs
// for the groups to be filled.
void AddTo(std::vector<eng::Ref<GameObject>> PlayFieldDrawObjects::*group, GameObject* object) {
  if (PlayFieldDrawObjects* groups = PlayFieldDrawObjects::Current()) (groups->*group).push_back(object);
}

}  // namespace

// Builds the shared pop-ups, stores their parts in the manager, then registers the windows with
// the screen layout. The question box and the message parts also join the play field's draw
// groups, which show and hide them.
void GameScene::BuildDialogs(GameManager& gm, Transform* canvas) {
  // The dimming layer sits behind every pop-up of the canvas.
  GameObject* backdrop = Panel("IphoneXBackground", canvas, {0, 0}, {1, 1}, Color{1, 1, 1, 1});
  backdrop->transform()->SetAsFirstSibling();
  backdrop->SetActive(false);
  // The manager keeps the Image, not the object, so switching the backdrop on goes through the
  // image's game object.
  gm.IphoneXBackground = backdrop->GetComponent<eng::Image>();

  const InfoWindowParts plain =
      InfoWindow("", canvas, false, &GameManager::OnInfoButtonClick, &GameManager::OnInfoNoButtonClick);
  gm.InfoContainer = plain.container;
  gm.InfoLabel = plain.label;
  gm.InfoOKButton = plain.ok;
  // The "yes" caption is the text on the OK button; there is no third button.
  gm.InfoYesButtonText = CaptionOf(plain.ok);
  gm.InfoNoButton = plain.no;
  gm.InfoNoButtonText = CaptionOf(plain.no);

  // Same shape as the plain window, but with rich text and its own pair of handlers, so the two
  // can be answered independently.
  const InfoWindowParts rich = InfoWindow("TextMesh", canvas, true, &GameManager::OnInfoTextMeshButtonClick,
                                          &GameManager::OnInfoNoButtonTextMeshClick);
  gm.InfoContainerTextMesh = rich.container;
  gm.InfoLabelTextMesh = rich.label;
  gm.InfoOKButtonTextMesh = rich.ok;
  gm.InfoOkButtonTextTextMesh = CaptionOf(rich.ok);
  gm.InfoNoButtonTextMesh = rich.no;
  gm.InfoNoButtonTextTextMesh = CaptionOf(rich.no);

  // The question box of the question mode.
  GameObject* question = Panel("QuestionContainer", canvas, {0.08f, 0.38f}, {0.92f, 0.62f}, kWindow);
  Transform* q = question->transform();
  gm.QuestionContainer = question;
  gm.QuestionLabel = Label("QuestionLabel", q, {0.05f, 0.45f}, {0.95f, 0.95f}, "", 46);
  // The two warning lines fill the gap between the question, which ends at 0.45, and the buttons,
  // whose tops are at 0.26. They start empty and so show nothing until they are given text.
  gm.QuestionCheeseWarningLabel1 = Label("QuestionCheeseWarningLabel1", q, {0.05f, 0.35f}, {0.95f, 0.45f}, "", 30);
  gm.QuestionCheeseWarningLabel2 = Label("QuestionCheeseWarningLabel2", q, {0.05f, 0.28f}, {0.95f, 0.35f}, "", 30);
  gm.QuestionYesButton =
      Button("QuestionYesButton", "Yes", q, {0.55f, 0.06f}, {0.92f, 0.26f}, &GameManager::OnQuestionYesButtonClick);
  gm.QuestionNoButton =
      Button("QuestionNoButton", "No", q, {0.08f, 0.06f}, {0.45f, 0.26f}, &GameManager::OnQuestionNoButtonClick);
  question->SetActive(false);
  // The box joins its group as one object, since its labels and buttons are its children and
  // follow it.
  AddTo(&PlayFieldDrawObjects::QuestionObjects, question);

  // The two message lines and their OK button, on a framed panel rather than bare black.
  // One window holds the four, so that they move and scale together in every orientation;
  // the holder itself draws nothing and stays shown, the group shows and hides its parts.
  const Vector2 messageMin{0.03f, 0.32f}, messageMax{0.97f, 0.66f};
  GameObject* message = Area("MessageWindow", canvas, messageMin, messageMax);
  Transform* m = message->transform();
  // The rectangles below are written in canvas fractions, but the parts are children of the
  // holder, so they are converted to fractions of it. The holder is 0.34 high from 0.32, so a
  // lower edge at 0.55 becomes (0.55 - 0.32) / 0.34, about 0.68.
  auto within = [&](Vector2 min, Vector2 max) { return ScreenLayout::Within(messageMin, messageMax, min, max); };
  GameObject* frame = Panel("MessagePanelFrame", m, {0, 0}, {1, 1}, Color{0.55f, 0.5f, 0.2f, 1});
  // The inner panel is slightly smaller than the frame, which leaves the frame's colour visible as
  // a border. As the frame's child it is shown and hidden with it, so it needs no entry in the
  // group.
  GameObject* panel = Panel("MessagePanel", frame->transform(), {0.012f, 0.025f}, {0.988f, 0.975f}, kOpaqueWindow);
  (void)panel;
  const auto [line1Min, line1Max] = within({0.05f, 0.55f}, {0.95f, 0.62f});
  eng::Text* line1 = Label("MessageText1", m, line1Min, line1Max, "", 48);
  const auto [line2Min, line2Max] = within({0.05f, 0.47f}, {0.95f, 0.54f});
  eng::Text* line2 = Label("MessageText2", m, line2Min, line2Max, "", 40);
  const auto [okMin, okMax] = within({0.3f, 0.36f}, {0.7f, 0.42f});
  eng::Button* ok = Button("MessageOkButton", "OK", m, okMin, okMax, &GameManager::OnMessageOkButtonClick);
  gm.MessageText1 = line1;
  gm.MessageText2 = line2;
  gm.MessageOkButton = ok;
  // Each part is hidden and registered by itself, so a message can use one line without the other.
  // The holder is left out on purpose: if it were inactive, none of the parts could appear.
  for (GameObject* g : {frame, line1->gameObject(), line2->gameObject(), ok->gameObject()}) {
    g->SetActive(false);
    AddTo(&PlayFieldDrawObjects::MessageObjects, g);
  }

  // Each window keeps the shape it is drawn in for the portrait canvas, in any window.
  gm.screenLayout.AddWindow("InfoWindow", plain.container, {0.08f, 0.36f}, {0.92f, 0.64f});
  // The rectangles given here must match those the windows were built with, or a window would
  // change shape at the first layout. Both information windows repeat the numbers used in
  // InfoWindow.
  gm.screenLayout.AddWindow("InfoWindowTextMesh", rich.container, {0.08f, 0.36f}, {0.92f, 0.64f});
  gm.screenLayout.AddWindow("QuestionBox", question, {0.08f, 0.38f}, {0.92f, 0.62f});
  gm.screenLayout.AddWindow("MessageWindow", message, messageMin, messageMax);
}

// Builds the start-up screens and leaves the splash alone showing. The others are made after it on
// the same canvas, so they draw over it when they are switched on.
void GameScene::BuildStartupScreens(GameManager& gm, Transform* canvas) {
  // The splash stays until the start-up chain has reached the menu.
  GameObject* splash = Panel("SplashScreenCanvas", canvas, {0, 0}, {1, 1}, Color{0.05f, 0.05f, 0.15f, 1});
  Label("SplashTitle", splash->transform(), {0, 0.55f}, {1, 0.7f}, "Glomp", 120);
  gm.SplashScreenCanvas = splash;

  GameObject* force = Panel("ForceUpdateScreen", canvas, {0, 0}, {1, 1}, Color{0.05f, 0.05f, 0.15f, 1});
  Label("ForceUpdateText", force->transform(), {0.05f, 0.5f}, {0.95f, 0.7f},
        "A new version of Glomp is available.\nPlease update to keep playing.", 44);
  // This is the one button on the screen; nothing built here lets the player dismiss it.
  Button("UpdateAppButton", "Update", force->transform(), {0.3f, 0.35f}, {0.7f, 0.42f},
         &GameManager::OnUpdateAppClicked);
  force->SetActive(false);
  gm.ForceUpdateScreen = force;

  // Opaque, so that the splash's title does not show through as a ghost; the short terms
  // carry the game's mark themselves.
  GameObject* privacy = Panel("PrivacyPolicyPanel", canvas, {0.05f, 0.15f}, {0.95f, 0.85f}, kOpaqueWindow);
  Transform* p = privacy->transform();
  // The short and long terms occupy the same area above the play button, and both are left active
  // inside the hidden panel. Whoever opens the panel must pick one and hide the other, or their
  // texts overlap.
  GameObject* shortTerms = Area("PrivacyShortContainer", p, {0, 0.25f}, {1, 1});
  gm.ShortPrivacyTitleText = Label("ShortPrivacyTitle", shortTerms->transform(), {0.05f, 0.8f}, {0.95f, 0.95f}, "", 56);
  eng::Text* mark = Label("PrivacyGlompMark", shortTerms->transform(), {0.05f, 0.58f}, {0.95f, 0.78f}, "Glomp", 110);
  mark->color = Color{1, 0.85f, 0.3f, 1};
  // Rich text is on here and for the long terms, so their wording may carry markup; the titles and
  // fixed texts are plain.
  gm.ShortPrivacyContentText =
      Label("ShortPrivacyContent", shortTerms->transform(), {0.05f, 0.05f}, {0.95f, 0.56f}, "", 36, true);
  GameObject* longTerms = Area("PrivacyLongContainer", p, {0, 0.25f}, {1, 1});
  gm.AcceptanceTermsText = Label("AcceptanceTerms", longTerms->transform(), {0.05f, 0.55f}, {0.95f, 0.95f}, "", 36, true);
  gm.SmallPrintText = Label("SmallPrint", longTerms->transform(), {0.05f, 0.3f}, {0.95f, 0.55f}, "", 28, true);
  gm.IfYouDoNotAgreeText = Label("IfYouDoNotAgree", longTerms->transform(), {0.05f, 0.18f}, {0.95f, 0.3f}, "", 28, true);
  GameObject* toggleObject = Panel("PrivacyAgreementToggle", longTerms->transform(), {0.1f, 0.02f}, {0.9f, 0.15f},
                                   Color{0.2f, 0.3f, 0.6f, 1});
  auto* toggle = toggleObject->AddComponent<eng::Toggle>();
  // The box starts unticked, so agreement takes an act of the player. Setting it without
  // notification keeps listeners from treating this as a change.
  toggle->SetIsOnWithoutNotify(false);
  Label("PrivacyAgreementToggleLabel", toggleObject->transform(), {0, 0}, {1, 1}, "I agree", 36);
  gm.PrivacyAgreementToggle = toggle;
  // The button belongs to the panel, not to either container, so the same one serves the short and
  // the long terms.
  Button("PrivacyPolicyPlayButton", "Play", p, {0.3f, 0.05f}, {0.7f, 0.17f},
         &GameManager::OnPrivacyPolicyPlayButtonPressed);
  // Where the page is, for a player whose link could not be opened (no browser).
  gm.PrivacyLinkAddressText = Label("PrivacyLinkAddress", p, {0.03f, 0.175f}, {0.97f, 0.26f}, "", 26, false);
  gm.PrivacyLinkAddressText->color = Color{1, 1, 0.6f, 1};
  // Hidden separately from the panel, so opening the panel does not bring the address up with it.
  gm.PrivacyLinkAddressText->gameObject()->SetActive(false);
  privacy->SetActive(false);
  gm.PrivacyPolicyPanel = privacy;
  gm.PrivacyShortContainer = shortTerms;
  gm.PrivacyLongContainer = longTerms;

  // Made after the privacy panel and placed within its bounds, so it appears on top of the terms
  // the player still has to accept.
  GameObject* refusal = Panel("PopUpDidNotAgreeToTerms", canvas, {0.1f, 0.4f}, {0.9f, 0.6f}, kWindow);
  Label("PopUpDidNotAgreeToTermsText", refusal->transform(), {0.05f, 0.4f}, {0.95f, 0.95f},
        "Please agree to the terms to play.", 40);
  Button("PopUpDidNotAgreeToTermsOK", "OK", refusal->transform(), {0.3f, 0.08f}, {0.7f, 0.35f},
         &GameManager::OnPopUpDidNotAgreeToTermsOKPressed);
  refusal->SetActive(false);
  gm.PopUpDidNotAgreeToTerms = refusal;

  // A notice without a button: the player cannot close it, so the code that shows it must also
  // hide it. It starts at 0.66, above the refusal pop-up's top at 0.6, so the two do not overlap.
  GameObject* restore = Panel("RestoreIapContainer", canvas, {0.1f, 0.66f}, {0.9f, 0.74f}, kWindow);
  Label("RestoreIapText", restore->transform(), {0, 0}, {1, 1}, "Restoring your purchases...", 40);
  restore->SetActive(false);
  gm.RestoreIapContainer = restore;

  // These two repeat their build rectangles, so a change to either must be made in both places.
  gm.screenLayout.AddWindow("DidNotAgreeToTerms", refusal, {0.1f, 0.4f}, {0.9f, 0.6f});
  gm.screenLayout.AddWindow("RestoreIap", restore, {0.1f, 0.66f}, {0.9f, 0.74f});
}
