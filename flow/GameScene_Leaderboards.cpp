// The leaderboard lists and the left menu: the after-game list under the after-game score
// line, and the left menu of the between-games screen with its two edge buttons, its rank
// page (title, difficulty sign, list, play and board buttons) and its tournament page (one
// start button per tournament difficulty). Each list has one layout function for the
// current orientation, run at build and on every turn of the device.
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "flow/Leaderboards.h"
#include "flow/LeftMenuScript.h"
#include "platform/engine/Animator.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using GameSceneUi::Area;
using GameSceneUi::Button;

GameObject* Panel(const std::string& name, Transform* parent, Vector2 min, Vector2 max, Color color) {
  GameObject* object = Area(name, parent, min, max);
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

// A list: its scroll view over `area` of the parent, the grid of rows inside.
Leaderboards* MakeList(const std::string& name, GameObject* container, Vector2 min, Vector2 max, bool afterGame) {
  GameObject* view = Panel(name + "ScrollView", container->transform(), min, max, Color{0, 0, 0, 0.35f});
  GameObject* grid = eng::GameObject::CreateUI(name + "Grid", view->transform());
  eng::RectTransform* g = grid->rectTransform();
  g->anchorMin({0, 1});
  g->anchorMax({1, 1});
  g->pivot({0.5f, 1});
  g->sizeDelta({0, 0});
  auto* scroll = view->AddComponent<eng::ScrollRect>();
  scroll->content = g;
  scroll->horizontal = false;
  auto* list = container->AddComponent<Leaderboards>();
  list->afterGame = afterGame;
  list->ScrollView = view;
  list->leaderboardGrid = grid;
  list->leaderboardScrollrect = scroll;
  list->ScoreBoardContainer = container;
  return list;
}

void Place(const eng::Ref<GameObject>& object, Vector2 min, Vector2 max) {
  if (GameObject* g = object.get()) GameSceneUi::Stretch(g, min, max);
}

}  // namespace

void GameScene::BuildLeaderboards(GameManager& gm) {
  // ---- the after-game list, between the score line and the play button ----
  if (GameObject* after = gm.afterGameLeaderboardContainer.get()) {
    GameObject* holder = Area("AfterGameLeaderboard", after->transform(), {0, 0}, {1, 1});
    gm.afterGameLeaderBoardHighestScoreText = Label("afterGameLeaderBoardHighestScoreText", holder->transform(),
                                                    {0.05f, 0.62f}, {0.95f, 0.69f}, 44);
    gm.afterGameLeaderboards = MakeList("AfterGameList", holder, {0.05f, 0.2f}, {0.95f, 0.61f}, true);
  }

  // ---- the left menu ----
  GameObject* menu = gm.MenuScreen.get();
  if (menu == nullptr) return;
  Transform* m = menu->transform();
  GameObject* holder = Area("LeftMenu", m, {0, 0}, {1, 1});
  auto* script = holder->AddComponent<LeftMenuScript>();
  script->anim = holder->AddComponent<eng::Animator>();
  gm.leftMenuScript = script;

  GameObject* panel = Area("leftMenuPanel", holder->transform(), {0, 0}, {0.85f, 1});
  script->leftMenuPanel = panel;
  GameObject* background = Panel("LeftMenuBackground", panel->transform(), {0, 0}, {1, 1}, Color{0.03f, 0.04f, 0.12f, 0.96f});
  script->LeftMenuBackground = background->rectTransform();

  // The rank page.
  GameObject* rank = Area("ScoreBoardContainer", panel->transform(), {0, 0}, {1, 1});
  gm.LeaderBoardSliderHighestScoreText = Label("LeaderBoardSliderHighestScoreText", rank->transform(), {0.05f, 0.9f},
                                               {0.95f, 0.97f}, 44);
  eng::Button* sign = Button("LeaderboardDifficultySign", "", rank->transform(), {0.3f, 0.8f}, {0.7f, 0.89f},
                             &GameManager::OnLeaderboardDifficultySignClick);
  gm.LeaderboardDifficultySignImage = sign->GetComponent<eng::Image>();
  gm.LeaderboardDifficultySignImage->color = Color::White();
  gm.LeaderboardDifficultySignImage->preserveAspect = true;
  GameObject* lockMark = Area("LeaderboardDifficultyLock", sign->transform(), {0.75f, 0.6f}, {1, 1});
  lockMark->AddComponent<eng::Image>();
  lockMark->SetActive(false);
  gm.LeaderboardDifficultyLock = lockMark;
  gm.leaderboards = MakeList("LeftMenuList", rank, {0.05f, 0.14f}, {0.95f, 0.79f}, false);
  Button("LeftMenuPlayButton", "Play", rank->transform(), {0.05f, 0.03f}, {0.48f, 0.11f},
         &GameManager::OnLeaderboardPlayButtonClick);
  Button("ShowHighscoresButton", "All Scores", rank->transform(), {0.52f, 0.03f}, {0.95f, 0.11f},
         &GameManager::OnShowHighscores);

  // The tournament page.
  GameObject* tourney = Area("LeftPanelTournamentContainer", panel->transform(), {0, 0}, {1, 1});
  Label("TournamentTitle", tourney->transform(), {0.05f, 0.88f}, {0.95f, 0.97f}, 52)->text("Tournaments");
  struct Start {
    const char* name;
    const char* caption;
    void (GameManager::*handler)();
  };
  const Start starts[] = {
      {"StartChildTourneyButton", "Child", &GameManager::OnStartChildTourneyButtonClick},
      {"StartEasyTourneyButton", "Easy", &GameManager::OnStartEasyTourneyButtonClick},
      {"StartMediumTourneyButton", "Medium", &GameManager::OnStartMediumTourneyButtonClick},
      {"StartHardTourneyButton", "Hard", &GameManager::OnStartHardTourneyButtonClick},
      {"StartEvilTourneyButton", "Evil", &GameManager::OnStartEvilTourneyButtonClick},
      {"StartArmageddonTourneyButton", "Armageddon", &GameManager::OnStartArmageddonTourneyButtonClick},
  };
  for (int i = 0; i < 6; ++i) {
    const float top = 0.84f - 0.13f * static_cast<float>(i);
    Button(starts[i].name, starts[i].caption, tourney->transform(), {0.15f, top - 0.1f}, {0.85f, top}, starts[i].handler);
  }
  tourney->SetActive(false);
  script->LeftPanelTournamentContainer = tourney;
  panel->SetActive(false);

  // The slides move the panel in from beyond the left edge and out again on unscaled time,
  // so they play while the open panel holds the time scale at 0; a slid-out panel is hidden.
  eng::Ref<GameObject> panelRef = panel;
  auto slide = [panelRef](bool in) {
    return [panelRef, in](float t) {
      GameObject* p = panelRef.get();
      if (p == nullptr) return;
      const float shown = in ? t : 1 - t;
      if (in && !p->activeSelf()) p->SetActive(true);
      p->rectTransform()->anchoredPosition({-(1 - shown) * p->rectTransform()->rect().width, 0});
      if (!in && t >= 1) p->SetActive(false);
    };
  };
  script->anim->updateMode = eng::Animator::UpdateMode::UnscaledTime;
  for (const char* state : {LeftMenuScript::slideInAnimationState, LeftMenuScript::portraitSlideInAnimationState})
    script->anim->AddState(state, {0.25f, false, slide(true)});
  for (const char* state : {LeftMenuScript::slideOutAnimationState, LeftMenuScript::portraitSlideOutAnimationState})
    script->anim->AddState(state, {0.25f, false, slide(false)});

  // The two buttons at the left edge and the overlay shown on the rank button while open.
  auto edgeButton = [&](const std::string& name, const std::string& caption, void (LeftMenuScript::*handler)()) {
    GameObject* object = GameScene::MakeButton(name, caption, holder->transform());
    eng::RectTransform* rt = object->rectTransform();
    rt->anchorMin({0, 1});
    rt->anchorMax({0, 1});
    rt->pivot({0, 1});
    object->GetComponent<eng::Button>()->onClick.Connect([handler] {
      if (GameManager* live = GameManager::Instance())
        if (LeftMenuScript* s = live->leftMenuScript.get()) (s->*handler)();
    });
    return object;
  };
  GameObject* rankButton = edgeButton("LeftMenuButton", "Rank", &LeftMenuScript::OnLeftMenuButtonPressed);
  gm.LeftMenuButton = rankButton->GetComponent<eng::Button>();
  GameObject* overlay = Panel("LeftMenuButtonOverlay", rankButton->transform(), {0, 0}, {1, 1}, Color{1, 1, 1, 0.35f});
  overlay->GetComponent<eng::Image>()->raycastTarget = false;
  overlay->SetActive(false);
  script->leftMenuButtonOverlayImage = overlay->GetComponent<eng::Image>();
  GameObject* tourneyButton = edgeButton("LeftMenuTournamentButton", "Cup", &LeftMenuScript::OnLeftMenuTournamentButtonPressed);
  script->LeftMenuTournamentButton = tourneyButton->rectTransform();
  LayoutLeftMenu(gm, gm.IsLandscape);
  LayoutAfterGameList(gm, gm.IsLandscape);
}

void GameScene::LayoutLeftMenu(GameManager& gm, bool landscape) {
  LeftMenuScript* script = gm.leftMenuScript.get();
  if (script == nullptr) return;
  // Landscape: a narrower panel; the list takes the height the sign leaves.
  Place(script->leftMenuPanel, {0, 0}, {landscape ? 0.5f : 0.85f, 1});
  script->setOrientationPositions(landscape);
  if (Leaderboards* list = gm.leaderboards.get()) {
    Place(list->ScrollView, {0.05f, 0.14f}, {0.95f, landscape ? 0.76f : 0.79f});
    list->ResizeElements();
  }
}

void GameScene::LayoutAfterGameList(GameManager& gm, bool landscape) {
  Leaderboards* list = gm.afterGameLeaderboards.get();
  if (list == nullptr) return;
  Place(list->ScrollView, landscape ? Vector2{0.2f, 0.2f} : Vector2{0.05f, 0.2f},
        landscape ? Vector2{0.8f, 0.61f} : Vector2{0.95f, 0.61f});
  list->ResizeElements();
}
