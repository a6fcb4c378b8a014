// Where the menu's objects sit in each orientation. Portrait stacks everything in one
// column; a landscape window is too short for that (ten score rows end up on top of each
// other), so there the score table takes the middle column under the title and new-game
// button, with the difficulty sign and the statistics on the left and the challenge panel
// on the right.
#include "flow/BetweenGamesClass.h"
#include "flow/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace {

struct Span {
  eng::Vector2 min, max;
};
struct Place {
  Span portrait, landscape;
};

constexpr Place kTitle{{{0.1f, 0.82f}, {0.9f, 0.95f}}, {{0.28f, 0.8f}, {0.72f, 0.97f}}};
constexpr Place kDifficultyBox{{{0.2f, 0.62f}, {0.8f, 0.78f}}, {{0.02f, 0.48f}, {0.29f, 0.74f}}};
constexpr Place kNewGame{{{0.3166667f, 0.525f}, {0.6833333f, 0.571f}}, {{0.4f, 0.64f}, {0.6f, 0.75f}}};
constexpr Place kChallenge{{{0.1f, 0.44f}, {0.9f, 0.51f}}, {{0.71f, 0.48f}, {0.98f, 0.74f}}};
constexpr Place kScores{{{0.1f, 0.14f}, {0.9f, 0.43f}}, {{0.31f, 0.04f}, {0.69f, 0.6f}}};
constexpr Place kStatistics{{{0.05f, 0.02f}, {0.95f, 0.13f}}, {{0.02f, 0.04f}, {0.29f, 0.42f}}};
// Inside the statistics: two columns in portrait, one of five lines in landscape.
constexpr Place kGamesPlayed{{{0, 0.5f}, {0.5f, 1}}, {{0, 0.8f}, {1, 1}}};
constexpr Place kPercentWon{{{0, 0}, {0.5f, 0.5f}}, {{0, 0.6f}, {1, 0.8f}}};
constexpr Place kOnLevelTitle{{{0.5f, 0.66f}, {1, 1}}, {{0, 0.4f}, {1, 0.6f}}};
constexpr Place kGamesPlayedHere{{{0.5f, 0.33f}, {1, 0.66f}}, {{0, 0.2f}, {1, 0.4f}}};
constexpr Place kPercentWonHere{{{0.5f, 0}, {1, 0.33f}}, {{0, 0}, {1, 0.2f}}};

void Put(eng::GameObject* object, const Place& place, bool landscape) {
  if (object == nullptr) return;
  const Span& span = landscape ? place.landscape : place.portrait;
  eng::RectTransform* rt = object->rectTransform();
  rt->anchorMin(span.min);
  rt->anchorMax(span.max);
  rt->anchoredPosition({0, 0});
  rt->sizeDelta({0, 0});
}

template <typename C>
eng::GameObject* ObjectOf(const eng::Ref<C>& component) {
  C* c = component.get();
  return c ? c->gameObject() : nullptr;
}

// Statistics labels line up on the left in a single column and in the left column of
// portrait; the right portrait column keeps its right alignment.
void AlignStatistic(const eng::Ref<eng::Text>& label, bool landscape, eng::TextAnchor portrait) {
  if (eng::Text* t = label.get()) t->alignment = landscape ? eng::TextAnchor::MiddleLeft : portrait;
}

}  // namespace

void BetweenGamesClass::LayOutMenu(GameManager& gm, bool landscape) {
  Put(gm.GlompTitleRT.get(), kTitle, landscape);
  Put(gm.DifficultyBox.get(), kDifficultyBox, landscape);
  Put(ObjectOf(gm.StartNewGameButton), kNewGame, landscape);
  Put(gm.ProgressToUnlockNextDifficultyContainer.get(), kChallenge, landscape);
  Put(gm.LocalHighScoreContainer.get(), kScores, landscape);
  eng::GameObject* playedLabel = ObjectOf(gm.GamesPlayedText);
  if (playedLabel != nullptr) Put(playedLabel->transform()->parent()->gameObject(), kStatistics, landscape);
  Put(playedLabel, kGamesPlayed, landscape);
  Put(ObjectOf(gm.GamesPercentWonText), kPercentWon, landscape);
  Put(ObjectOf(gm.StatisticisOnLevelTitleText), kOnLevelTitle, landscape);
  Put(ObjectOf(gm.GamesPlayedDiffText), kGamesPlayedHere, landscape);
  Put(ObjectOf(gm.GamesPercentWonDiffText), kPercentWonHere, landscape);
  AlignStatistic(gm.StatisticisOnLevelTitleText, landscape, eng::TextAnchor::MiddleRight);
  AlignStatistic(gm.GamesPlayedDiffText, landscape, eng::TextAnchor::MiddleRight);
  AlignStatistic(gm.GamesPercentWonDiffText, landscape, eng::TextAnchor::MiddleRight);
}
