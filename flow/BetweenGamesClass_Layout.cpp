// Where the menu's objects sit in each orientation. Portrait stacks everything in one
// column; a landscape window is too short for that (ten score rows end up on top of each
// other), so there the score table takes the middle column under the title and new-game
// button, with the difficulty sign and the statistics on the left and the challenge panel
// on the right. A portrait menu with the banner slot on keeps the slot's band at its foot
// and stands the column on it; landscape has no room for the slot and hides it.
#include "flow/BetweenGamesClass.h"
#include "flow/GameManager.h"
#include "flow/ScreenLayout.h"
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

constexpr Place kTitle{{{0.1f, 0.82f}, {0.9f, 0.95f}}, {{0.28f, 0.78f}, {0.72f, 0.98f}}};
// It keeps clear of the leaderboard buttons at the window's left edge.
constexpr Place kDifficultyBox{{{0.25f, 0.62f}, {0.75f, 0.78f}}, {{0.075f, 0.48f}, {0.29f, 0.74f}}};
constexpr Place kNewGame{{{0.3166667f, 0.525f}, {0.6833333f, 0.571f}}, {{0.4f, 0.64f}, {0.6f, 0.75f}}};
constexpr Place kChallenge{{{0.1f, 0.44f}, {0.9f, 0.51f}}, {{0.71f, 0.48f}, {0.98f, 0.74f}}};
constexpr Place kScores{{{0.1f, 0.14f}, {0.9f, 0.43f}}, {{0.31f, 0.04f}, {0.69f, 0.6f}}};
constexpr Place kStatistics{{{0.05f, 0.02f}, {0.95f, 0.13f}}, {{0.02f, 0.04f}, {0.29f, 0.42f}}};
// Between the two statistics columns; in landscape under the challenge panel, clear of the
// score table's last rows.
constexpr Place kSettings{{{0.36f, 0.025f}, {0.64f, 0.075f}}, {{0.76f, 0.06f}, {0.94f, 0.13f}}};
// The banner slot's band at the foot of the portrait column; the column's blocks stand on
// it, their heights taken down in proportion.
constexpr float kBannerTop = 0.15f;
constexpr Span kBannerSlot{{0.02f, 0.012f}, {0.98f, 0.14f}};
// Inside the statistics: two columns in portrait, one of five lines in landscape.
constexpr Place kGamesPlayed{{{0, 0.5f}, {0.5f, 1}}, {{0, 0.8f}, {1, 1}}};
constexpr Place kPercentWon{{{0, 0}, {0.5f, 0.5f}}, {{0, 0.6f}, {1, 0.8f}}};
constexpr Place kOnLevelTitle{{{0.5f, 0.66f}, {1, 1}}, {{0, 0.4f}, {1, 0.6f}}};
constexpr Place kGamesPlayedHere{{{0.5f, 0.33f}, {1, 0.66f}}, {{0, 0.2f}, {1, 0.4f}}};
constexpr Place kPercentWonHere{{{0.5f, 0}, {1, 0.33f}}, {{0, 0}, {1, 0.2f}}};

Span OnBanner(Span s) {
  auto up = [](float y) { return kBannerTop + y * (1 - kBannerTop); };
  return {{s.min.x, up(s.min.y)}, {s.max.x, up(s.max.y)}};
}

void Put(eng::GameObject* object, const Span& span) {
  if (object == nullptr) return;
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

// A portrait window wider than the design canvas (9 by 16) would squeeze the column's rows
// into too little height (the ten score rows of a square window run into one another).
// There the menu keeps the design canvas's shape, scaled to the window's height and
// centred, and its ground is widened to cover the whole window still; elsewhere it fills
// the window.
void FitColumn(GameManager& gm, bool landscape) {
  eng::GameObject* menu = gm.MenuScreen.get();
  eng::RectTransform* rt = menu != nullptr ? menu->rectTransform() : nullptr;
  if (rt == nullptr) return;
  const eng::Vector2 parent = rt->ParentSize();
  constexpr float kW = ScreenLayout::kDesignWidth, kH = ScreenLayout::kDesignHeight;
  const bool column = !landscape && parent.x > 0 && parent.y > 0 && parent.x * kH > parent.y * kW * 1.001f;
  const float k = column ? parent.y / kH : 1;
  rt->pivot({0.5f, 0.5f});
  rt->anchorMin(column ? eng::Vector2{0.5f, 0.5f} : eng::Vector2{0, 0});
  rt->anchorMax(column ? eng::Vector2{0.5f, 0.5f} : eng::Vector2{1, 1});
  rt->sizeDelta(column ? eng::Vector2{kW, kH} : eng::Vector2{0, 0});
  rt->anchoredPosition({0, 0});
  rt->localScale({k, k, 1});
  if (eng::Transform* ground = menu->transform()->Find("MenuBackground"))
    if (eng::RectTransform* g = ground->gameObject()->rectTransform()) {
      const float side = column ? 0.5f * (parent.x / k - kW) : 0;
      g->offsetMin({-side, 0});
      g->offsetMax({side, 0});
    }
}

}  // namespace

void BetweenGamesClass::LayOutMenu(GameManager& gm, bool landscape) {
  FitColumn(gm, landscape);
  const bool banner = !landscape && gm.MenuBannerOn();
  // The blocks of the column itself; the ones inside the statistics keep their places there.
  auto column = [&](eng::GameObject* object, const Place& place) {
    const Span& span = landscape ? place.landscape : place.portrait;
    Put(object, banner ? OnBanner(span) : span);
  };
  auto inside = [&](eng::GameObject* object, const Place& place) {
    Put(object, landscape ? place.landscape : place.portrait);
  };
  column(gm.GlompTitleRT.get(), kTitle);
  column(gm.DifficultyBox.get(), kDifficultyBox);
  column(ObjectOf(gm.StartNewGameButton), kNewGame);
  column(gm.ProgressToUnlockNextDifficultyContainer.get(), kChallenge);
  column(gm.LocalHighScoreContainer.get(), kScores);
  column(ObjectOf(gm.MainSettingsButton), kSettings);
  eng::GameObject* playedLabel = ObjectOf(gm.GamesPlayedText);
  if (playedLabel != nullptr) column(playedLabel->transform()->parent()->gameObject(), kStatistics);
  inside(playedLabel, kGamesPlayed);
  inside(ObjectOf(gm.GamesPercentWonText), kPercentWon);
  inside(ObjectOf(gm.StatisticisOnLevelTitleText), kOnLevelTitle);
  inside(ObjectOf(gm.GamesPlayedDiffText), kGamesPlayedHere);
  inside(ObjectOf(gm.GamesPercentWonDiffText), kPercentWonHere);
  if (eng::GameObject* slot = gm.StoreAdSliderContainer.get()) {
    Put(slot, kBannerSlot);
    slot->SetActive(banner);
  }
  AlignStatistic(gm.StatisticisOnLevelTitleText, landscape, eng::TextAnchor::MiddleRight);
  AlignStatistic(gm.GamesPlayedDiffText, landscape, eng::TextAnchor::MiddleRight);
  AlignStatistic(gm.GamesPercentWonDiffText, landscape, eng::TextAnchor::MiddleRight);
}
