#pragma once
// Cell and board-unit arithmetic of the hexagonal grid, and the few animation phases that
// every sprite shares. Positions depend on the live board's wall drops.

class GlobalMembers {
 public:
  // Board x of a cell's centre: odd rows sit half a ball to the right.
  static float GetX(int col, int row);
  // Board y of a row's centre, below the dropped wall.
  static float GetY(int row);
  // The row whose band holds board y ty (half-way rounds to the lower row).
  static int GetRow(float ty);
  // The column under board point (tx, ty) on that point's row.
  static int GetCol(float tx, float ty);
  static float Distance(float x1, float y1, float x2, float y2);
  // Drops every board glomp that no longer hangs from row 0.
  static void RemoveUnlinkedGlomps();

  static inline bool ShotGoneBad = false;
  static inline float ColorMod = 0;
  static inline float WhooshCounter = 0;

  // Kept from the desktop game; nothing calls them.
  static void SetupCustom() {}
  static void BackgroundPicker() {}
  static void OpenSavedGameDialog() {}
  static void SaveGameDialog() {}
  static bool ReadInPuzzleGame() { return true; }
  static bool WriteOutPuzzleGame() { return true; }
};
