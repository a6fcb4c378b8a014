// What the between-games menu shows around its new-game button: the title, the difficulty
// sign, the local score table, the statistics, the challenge panel and the after-game
// leaderboard container.
#include "board/PlayFieldDrawObjects.h"
#include "flow/BetweenGamesClass.h"
#include "content/EngineAssets.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "foundation/PlayerData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace {

using eng::Color;
using GameSceneUi::Area;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;

// Builds the menu's children once and hands them to the GameManager through its fields, leaving
// most texts empty for other code to fill. Areas are given as fractions of their parent, with y
// growing upwards, so 0.82 to 0.95 is a band near the top. Label makes the plain texts and keeps
// them out of raycasts, so they do not take taps. The menu screen must exist before this runs, and
// the after-game container made at the end is the one BuildScoreScreens fills later.
eng::Text* Label(const std::string& name, Transform* parent, Vector2 min, Vector2 max, int size,
                 eng::TextAnchor align = eng::TextAnchor::MiddleCenter, bool rich = false) {
  auto* label = Area(name, parent, min, max)->AddComponent<eng::Text>();
  label->fontSize = size;
  label->alignment = align;
  label->supportRichText = rich;
  label->raycastTarget = false;
  return label;
}

}  // namespace

// Without a menu screen this returns at once and leaves the GameManager's fields as they were.
void GameScene::BuildMenuContents(GameManager& gm) {
  if (!gm.MenuScreen) return;
  Transform* menu = gm.MenuScreen->transform();

  GameObject* title = Area("GlompTitleRT", menu, {0.1f, 0.82f}, {0.9f, 0.95f});
  auto* titleText = title->AddComponent<eng::Text>();
  titleText->text("Glomp");
  titleText->fontSize = 128;  // clear of the balance buttons at the top corners
  titleText->fontStyle = eng::FontStyle::Bold;
  titleText->alignment = eng::TextAnchor::MiddleCenter;
  titleText->color = Color{1, 1, 0.5f, 1};
  titleText->raycastTarget = false;
  gm.GlompTitleRT = title;

  // Tapping the sign cycles the difficulty.
  GameObject* box = Area("DifficultyBox", menu, {0.2f, 0.62f}, {0.8f, 0.78f});
  GameObject* signObject = Area("DifficultySign", box->transform(), {0, 0}, {1, 1});
  auto* sign = signObject->AddComponent<eng::Image>();
  const auto signPicture = eng::Sprite::Create("DifficultySign", content::TextureFor("ScoreSign"));
  // Each slot gets the same picture, so picking another slot does not change how the sign looks.
  for (auto& s : gm.DifficultySignImages) s = signPicture;
  sign->sprite = signPicture;
  // The handler captures nothing and asks for the manager at each click, so it holds no pointer to
  // gm and does nothing when there is no instance.
  signObject->AddComponent<eng::Button>()->onClick.Connect([] {
    if (GameManager* g = GameManager::Instance()) g->OnDifficultySignClick();
  });
  gm.DifficultyBox = box;
  gm.DifficultySign = sign;
  gm.DifficultySignText = Label("DifficultySignText", signObject->transform(), {0, 0}, {1, 1}, 72);
  gm.DifficultySignText->fontStyle = eng::FontStyle::Bold;

  // The button is not made here; if it is missing, its text field is left untouched.
  if (gm.StartNewGameButton)
    gm.StartNewGameButtonText = gm.StartNewGameButton->gameObject()->GetComponentInChildren<eng::Text>(true);

  // The challenge panel under the new-game button.
  GameObject* challenge = Area("ProgressToUnlockNextDifficultyContainer", menu, {0.1f, 0.44f}, {0.9f, 0.51f});
  challenge->AddComponent<eng::Image>()->color = Color{0.1f, 0.2f, 0.45f, 0.9f};
  gm.UnlockNextDifficultyInfoText =
      Label("UnlockNextDifficultyInfoText", challenge->transform(), {0, 0.45f}, {1, 1}, 40, eng::TextAnchor::MiddleCenter, true);
  // This text spans the whole panel, while the info text has the upper 55 percent and the time
  // left the lower 45, so filling it along with either draws one over the other.
  gm.UnlockNextDifficultyOtherText = Label("UnlockNextDifficultyOtherText", challenge->transform(), {0, 0}, {1, 1}, 32);
  gm.GlompChallengeTimeLeftTextMeshPro =
      Label("GlompChallengeTimeLeftText", challenge->transform(), {0, 0}, {1, 0.45f}, 32);
  challenge->SetActive(false);
  gm.ProgressToUnlockNextDifficultyContainer = challenge;

  // The local score table of the selected difficulty.
  GameObject* scores = Area("LocalHighScoreContainer", menu, {0.1f, 0.14f}, {0.9f, 0.43f});
  // The names array sets the number of rows and the values array is indexed by the same rank, so
  // it must be at least as long. Each row takes a tenth of the height: rank 3 runs from 0.7 down
  // to 0.6. Ten rows fill the container, and an eleventh would fall below its edge.
  for (int rank = 0; rank < static_cast<int>(gm.LocalHighScoreNames.size()); ++rank) {
    const float top = 1.0f - rank * 0.1f, bottom = top - 0.1f;
    gm.LocalHighScoreNames[rank] = Label("HighScoreName" + std::to_string(rank), scores->transform(), {0, bottom},
                                         {0.65f, top}, 36, eng::TextAnchor::MiddleLeft);
    gm.LocalHighScoreValues[rank] = Label("HighScoreValue" + std::to_string(rank), scores->transform(),
                                          {0.65f, bottom}, {1, top}, 36, eng::TextAnchor::MiddleRight);
  }
  gm.LocalHighScoreContainer = scores;

  // Statistics at the foot of the menu.
  GameObject* stats = Area("MenuStatistics", menu, {0.05f, 0.02f}, {0.95f, 0.13f});
  Transform* st = stats->transform();
  gm.GamesPlayedText = Label("GamesPlayedText", st, {0, 0.5f}, {0.5f, 1}, 30, eng::TextAnchor::MiddleLeft);
  gm.GamesPercentWonText = Label("GamesPercentWonText", st, {0, 0}, {0.5f, 0.5f}, 30, eng::TextAnchor::MiddleLeft);
  gm.StatisticisOnLevelTitleText =
      Label("StatisticisOnLevelTitleText", st, {0.5f, 0.66f}, {1, 1}, 30, eng::TextAnchor::MiddleRight);
  gm.GamesPlayedDiffText = Label("GamesPlayedDiffText", st, {0.5f, 0.33f}, {1, 0.66f}, 30, eng::TextAnchor::MiddleRight);
  gm.GamesPercentWonDiffText =
      Label("GamesPercentWonDiffText", st, {0.5f, 0}, {1, 0.33f}, 30, eng::TextAnchor::MiddleRight);

  // The parent is the menu's own parent, so this container can be shown while the menu is hidden.
  GameObject* leaderboard = Area("afterGameLeaderboardContainer", gm.MenuScreen->transform()->parent(), {0, 0}, {1, 1});
  leaderboard->SetActive(false);
  gm.afterGameLeaderboardContainer = leaderboard;

  // The builders above give each object its place only roughly; the menu's placer (added
  // with the controller's screens) puts them where the current orientation wants them.

  if (PlayFieldDrawObjects* groups = PlayFieldDrawObjects::Current()) groups->MenuObjects.push_back(gm.MenuScreen.get());
}
