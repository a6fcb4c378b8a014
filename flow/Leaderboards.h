#pragma once
// The leaderboard lists: the rank page of the left menu and the list of the after-game
// screen. Each list rebuilds its rows from the cached table of the current difficulty
// (the tournament's while one runs), best first, one row per player, ten rows to a view;
// the player's own row stands out in yellow, the others step through nine shades.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"

class LeaderboardEntry : public eng::Component {
 public:
  eng::Ref<eng::Image> ProfilePicture;
  eng::Ref<eng::Text> Rank, NameAndScore, Name, Score;
  eng::Ref<eng::LayoutElement> layoutElement;

  // Fills the row: rank from 1, name, score text, the player's id (for the picture and the
  // own-row colour), its height and the orientation.
  void SetupElement(int rank, const std::string& userName, const std::string& score, const std::string& userId,
                    float minHeight, bool landscape);
  // Landscape shows name and score side by side, portrait on two lines.
  void UpdateOrientationText(bool landscape);
  void SetLayoutElementMinHeight(float height);
  // The colour of the name and score labels of a row.
  static eng::Color RowColour(int rank, bool mine);
};

class Leaderboards : public eng::Component {
 public:
  using Row = std::map<std::string, std::string>;

  // True for the after-game list (it sets the after-game title), false for the left menu's.
  bool afterGame = false;
  eng::Ref<eng::ScrollRect> leaderboardScrollrect;
  eng::Ref<eng::GameObject> leaderboardGrid, ScoreBoardContainer, ScrollView;
  std::vector<eng::Ref<LeaderboardEntry>> leaderboardEntries;

  // Rebuilds this list from the caches.
  void DrawFBLeaderBoard();
  // Applies the row height and the orientation to the rows there are.
  void ResizeElements();
  void ClearLeaderBoardEntriesGUI();
  // A tenth of the visible area's height.
  float calculateMinHeightForElements() const;

  // Wider than high by more than 4:3.
  static bool ScreenIsLandscape();
  // Rows by score, highest first; a score that is no 32-bit decimal counts as 0; rows of
  // equal score keep their order.
  static std::vector<Row> SortedRows(std::vector<Row> rows);
  // A row made like the scene's row template, under `parent`.
  static LeaderboardEntry* MakeEntry(eng::Transform* parent);

 private:
  void PlaceRow(LeaderboardEntry& entry, int index, float height);
  std::mutex lock_;
};
