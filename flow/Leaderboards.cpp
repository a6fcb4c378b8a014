/*
 * Fills a leaderboard list with one row object per table entry and keeps the rows fitted to the
 * screen. DrawFBLeaderBoard sets the title, sorts the table, clears the old rows, then makes,
 * fills and places each new one and sizes the grid to hold them. ResizeElements works on the rows
 * already there, changing their height, orientation and place without reading the table again.
 * Both take the row height from the scroll view and place rows through PlaceRow, so a change to
 * the geometry there affects both.
 */
#include "flow/Leaderboards.h"

#include <algorithm>
#include <charconv>

#include "board/GameBoard.h"
#include "flow/GameManager.h"
#include "foundation/PlayerData.h"
#include "platform/core/Format.h"
#include "platform/engine/Screen.h"

namespace {

// The whole text has to be a number: "120" gives 120, while "12a", an empty text, "+5" and
// "3000000000", which overflows 32 bits, all give 0. A missing score also gives 0, so such rows
// sort below positive scores but above negative ones.
std::int32_t ScoreOf(const Leaderboards::Row& row) {
  const auto it = row.find("score");
  if (it == row.end()) return 0;
  std::int32_t value = 0;
  const char* end = it->second.data() + it->second.size();
  const auto [ptr, ec] = std::from_chars(it->second.data(), end, value);
  return ec == std::errc() && ptr == end ? value : 0;
}

// A missing key gives an empty string, so an incomplete row is still drawn.
std::string Field(const Leaderboards::Row& row, const char* key) {
  const auto it = row.find(key);
  return it == row.end() ? std::string() : it->second;
}

eng::Text* Label(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max,
                 eng::TextAnchor alignment) {
  eng::GameObject* object = eng::GameObject::CreateUI(name, parent);
  object->rectTransform()->anchorMin(min);
  object->rectTransform()->anchorMax(max);
  object->rectTransform()->sizeDelta({0, 0});
  auto* text = object->AddComponent<eng::Text>();
  text->fontSize = 36;
  text->alignment = alignment;
  text->raycastTarget = false;
  return text;
}

void SetShown(eng::Text* text, bool shown) {
  if (text != nullptr && text->gameObject() != nullptr) text->gameObject()->SetActive(shown);
}

}  // namespace

// ---- LeaderboardEntry ----

eng::Color LeaderboardEntry::RowColour(int rank, bool mine) {
  if (mine) return {1.f, 1.f, 0.3f, 1.f};
  // The second remainder keeps k within 0 to 8 even for a rank below 1: rank 0 gives -1, then 8.
  // Ranks 1 and 10 both give k = 0 and share a shade; rank 9 gives k = 8, with green 0.44 and blue
  // 0.93.
  const int k = ((rank - 1) % 9 + 9) % 9;
  return {0.3f, 1.f - 0.07f * static_cast<float>(k), 0.37f + 0.07f * static_cast<float>(k), 1.f};
}

// Name and score are written to the separate labels and to the combined one, so a later change of
// orientation only switches visibility. With local scores only, the picture is left alone and no
// row counts as the player's own. Each hook is tested before use, since it may be unset.
void LeaderboardEntry::SetupElement(int rank, const std::string& userName, const std::string& score,
                                    const std::string& userId, float minHeight, bool landscape) {
  if (Name) Name->text(userName);
  if (Score) Score->text(score);
  if (NameAndScore) NameAndScore->text(plat::Format("{0}\n{1}", userName, score));
  UpdateOrientationText(landscape);
  if (Rank) Rank->text(std::to_string(rank));
  const bool online = !PlayerData::OnlyLocalHighScore();
  const auto& hooks = GameManager::leaderboardHooks;
  if (online && ProfilePicture && hooks.GetUserImageByUsrId) ProfilePicture->sprite = hooks.GetUserImageByUsrId(userId);
  const bool mine = online && hooks.IsMyUserId && hooks.IsMyUserId(userId);
  const eng::Color colour = RowColour(rank, mine);
  for (eng::Text* label : {Name.get(), Score.get(), NameAndScore.get()})
    if (label != nullptr) label->color = colour;
  SetLayoutElementMinHeight(minHeight);
}

void LeaderboardEntry::UpdateOrientationText(bool landscape) {
  SetShown(Name.get(), landscape);
  SetShown(Score.get(), landscape);
  SetShown(NameAndScore.get(), !landscape);
}

void LeaderboardEntry::SetLayoutElementMinHeight(float height) {
  if (eng::LayoutElement* e = layoutElement.get()) e->minHeight = height;
}

// ---- Leaderboards ----

bool Leaderboards::ScreenIsLandscape() {
  // The test on h also guards the division. 1024 by 768 gives 1.333, just over the limit, and
  // counts as landscape; 1000 by 800 gives 1.25 and does not.
  const int w = eng::Screen::width(), h = eng::Screen::height();
  return h > 0 && w > h && static_cast<float>(w) / static_cast<float>(h) > 1.33f;
}

std::vector<Leaderboards::Row> Leaderboards::SortedRows(std::vector<Row> rows) {
  // The comparison must stay a strict "greater than": with "greater or equal", equal scores would
  // each come before the other, which the sort does not allow.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return ScoreOf(a) > ScoreOf(b); });
  return rows;
}

LeaderboardEntry* Leaderboards::MakeEntry(eng::Transform* parent) {
  eng::GameObject* object = eng::GameObject::CreateUI("LeaderboardEntry", parent);
  auto* entry = object->AddComponent<LeaderboardEntry>();
  entry->layoutElement = object->AddComponent<eng::LayoutElement>();
  eng::Transform* t = object->transform();
  entry->Rank = Label("Rank", t, {0.f, 0.f}, {0.12f, 1.f}, eng::TextAnchor::MiddleCenter);
  eng::GameObject* picture = eng::GameObject::CreateUI("ProfilePicture", t);
  picture->rectTransform()->anchorMin({0.13f, 0.1f});
  picture->rectTransform()->anchorMax({0.25f, 0.9f});
  picture->rectTransform()->sizeDelta({0, 0});
  entry->ProfilePicture = picture->AddComponent<eng::Image>();
  entry->ProfilePicture->raycastTarget = false;
  // This label covers the same area as Name and Score together, so only one of the two forms may
  // be visible at a time; UpdateOrientationText sees to that.
  entry->NameAndScore = Label("NameAndScore", t, {0.27f, 0.f}, {1.f, 1.f}, eng::TextAnchor::MiddleLeft);
  entry->Name = Label("Name", t, {0.27f, 0.f}, {0.72f, 1.f}, eng::TextAnchor::MiddleLeft);
  entry->Score = Label("Score", t, {0.72f, 0.f}, {1.f, 1.f}, eng::TextAnchor::MiddleRight);
  return entry;
}

// A view 800 high gives rows of 80. Without a scroll view the height is 0.
float Leaderboards::calculateMinHeightForElements() const {
  const eng::GameObject* view = ScrollView.get();
  if (view == nullptr) return 0;
  return view->rectTransform()->rect().height / 10.f;
}

void Leaderboards::ClearLeaderBoardEntriesGUI() {
  if (eng::GameObject* grid = leaderboardGrid.get()) {
    std::vector<eng::GameObject*> children;
    // The children are listed before the first is destroyed, so the loop does not depend on when
    // Destroy changes the child list. Everything under the grid goes, not just the rows in
    // leaderboardEntries.
    for (int i = 0; i < grid->transform()->childCount(); ++i) children.push_back(grid->transform()->GetChild(i)->gameObject());
    for (eng::GameObject* child : children) eng::Destroy(child);
  }
  leaderboardEntries.clear();
}

// Rows hang from the top edge of the grid, and y grows upwards, hence the minus sign: index 3 at
// height 80 sits at -240.
void Leaderboards::PlaceRow(LeaderboardEntry& entry, int index, float height) {
  eng::RectTransform* rt = entry.gameObject()->rectTransform();
  rt->anchorMin({0, 1});
  rt->anchorMax({1, 1});
  rt->pivot({0.5f, 1});
  rt->sizeDelta({0, height});
  rt->anchoredPosition({0, -height * static_cast<float>(index)});
}

void Leaderboards::DrawFBLeaderBoard() {
  GameManager* gm = GameManager::Instance();
  const Difficulty d = PlayerData::difficulty();
  const std::string title = plat::Format("Highest Scores - {0}", GameBoard::GetStringFriendlyDifficulty(d));
  if (gm != nullptr) {
    if (gm->Mode == MODE_DISPLAY_HIGHSCORES_AFTER_GAME) {
      if (gm->afterGameLeaderBoardHighestScoreText) gm->afterGameLeaderBoardHighestScoreText->text(title);
    } else {
      if (gm->LeaderBoardSliderHighestScoreText) gm->LeaderBoardSliderHighestScoreText->text(title);
      // The difficulty is checked against the range before it indexes the sign images.
      if (eng::Image* sign = gm->LeaderboardDifficultySignImage.get(); sign != nullptr && d >= 0 && d < kDifficultyCount)
        sign->sprite = gm->DifficultySignImages[d];
      if (eng::GameObject* lock = gm->LeaderboardDifficultyLock.get()) lock->SetActive(false);
    }
  }
  std::lock_guard lock(lock_);
  const std::vector<Row> rows = SortedRows(GameManager::GetLeaderboardScoresAsList());
  // Clearing comes before the test for an empty table, so that no rows of an earlier table stay on
  // screen.
  ClearLeaderBoardEntriesGUI();
  if (rows.empty()) return;
  const bool landscape = ScreenIsLandscape();
  const float height = calculateMinHeightForElements();
  eng::GameObject* grid = leaderboardGrid.get();
  if (grid == nullptr) return;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    LeaderboardEntry* entry = MakeEntry(grid->transform());
    entry->SetupElement(static_cast<int>(i + 1), Field(rows[i], "user"), Field(rows[i], "score"),
                        Field(rows[i], "user_id"), height, landscape);
    PlaceRow(*entry, static_cast<int>(i), height);
    leaderboardEntries.emplace_back(entry);
  }
  // The grid has to be as high as all its rows for the list to scroll through them: 23 rows of 80
  // need 1840. The width is kept.
  grid->rectTransform()->sizeDelta({grid->rectTransform()->sizeDelta().x, height * static_cast<float>(rows.size())});
  if (eng::ScrollRect* scroll = leaderboardScrollrect.get()) scroll->verticalNormalizedPosition(1);
}

void Leaderboards::ResizeElements() {
  const bool landscape = ScreenIsLandscape();
  const float height = calculateMinHeightForElements();
  int index = 0;
  for (auto& ref : leaderboardEntries) {
    LeaderboardEntry* entry = ref.get();
    if (entry == nullptr) continue;
    entry->SetLayoutElementMinHeight(height);
    entry->UpdateOrientationText(landscape);
    // The index advances only for rows that still exist, so the remaining ones close up without
    // gaps.
    PlaceRow(*entry, index++, height);
  }
}
