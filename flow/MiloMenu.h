#pragma once
// The desktop game's menu record. It survives without a role in the mobile game: its
// drawing and input operations are empty, and only the restart drops its single instance.
#include <array>
#include <memory>
#include <string>

class MiloMenu {
 public:
  static constexpr int MENU_MAXITEMS = 15;
  static constexpr int MENU_Y = 0;
  static constexpr int kItemTextLength = 45;

  MiloMenu();
  virtual ~MiloMenu() = default;
  MiloMenu(const MiloMenu&) = delete;
  MiloMenu& operator=(const MiloMenu&) = delete;

  static MiloMenu& Instance();
  static void setAsNull();
  static bool HasInstance();

  std::array<std::array<char, kItemTextLength>, MENU_MAXITEMS> ItemText{};
  std::array<int, MENU_MAXITEMS> Value{};
  std::array<bool, MENU_MAXITEMS> Checked{};
  std::array<bool, MENU_MAXITEMS> Disabled{};
  int NumItems = 0;
  float Timer = 0;
  bool IsPlayerMenu = false;
  bool Displayed = false;
  bool MenuOpen = false;
  int MenuSelection = 0;
  static inline std::string ScoreComment = std::string(81, '\0');

  void Init(const std::string& heading, int x);
  void Init(const std::string& heading, int x, int y);
  void Enable(int which);
  void Disable(int which);

  void AddItem() {}
  void ChangeItem() {}
  void ChangeItemText() {}
  void Draw() {}
  void MakeButton() {}
  void MakeWord() {}
  void DrawCheckMark() {}
  void HandleMenus() {}
  virtual void Dispose() {}

 private:
  static std::unique_ptr<MiloMenu>& Slot();
};
