#pragma once
// The poem screen of a player who has won all fifty Puzzle levels: a title, a four-line
// verse revealed a line at a time, and one of five shows drawn in the 400 by 300 reference
// frame (a circle, a frame path, a cradle or a wave of dancing balls, or a line of marching
// robots), with the poem song. A plain process-wide object, forgotten when the game scene
// restarts.
#include <array>
#include <memory>
#include <string>

#include "board/GlompSprite.h"
#include "board/Robot.h"
#include "platform/engine/GameObject.h"

class GameManager;

class PoemShow {
 public:
  static constexpr int kPoems = 24, kLines = 4, kRegSprites = 24, kRobots = 8;
  static constexpr int kAllPuzzlesPoem = 22;
  static constexpr const char* TITLE_ALL_PUZZLES = "You've won all of the puzzles!";

  static PoemShow& Instance();
  static void setAsNull();

  std::array<std::array<std::string, kLines>, kPoems> PoemText{};
  std::array<GlompSprite, kRegSprites> regSprites{};
  std::array<std::unique_ptr<Robot>, kRobots> GenericRobot{};
  std::int32_t ShowType = 1;
  std::int32_t NumRegSprites = 8;
  float legRotaion = 0;

  // One frame of the poem screen.
  void DoPoem(GameManager& gm);
  // Draws one frame of the current show.
  void RunPoemShow(GameManager& gm);
  // Hides the balls and the robots.
  void DeactivateSprites();

  // Never called; kept as the empty operations they are.
  void TextBox() {}
  void TextBoxShaded() {}
  void DoAbout() {}

  // Where ball i of a show stands at timer T: reference-frame position, turn in degrees,
  // scale, kind and pose. `p` is half the screen height in a 300-wide frame (portrait).
  struct Piece {
    float x = 0, y = 0, angle = 0, scale = 0;
    int kind = 0, pose = 0;
  };
  static Piece BallPiece(int show, int i, float T, bool landscape, float p);
  // The robots' line at timer T: the lead robot's x, its facing scale and the line's y.
  struct RobotLine {
    float x0 = 0, scaleX = 0, y = 0;
  };
  static RobotLine RobotLead(float T, bool landscape, float p);
  static int BallCountFor(int show);

 private:
  PoemShow();
  // Makes the balls and robots under the current poem container (again after a scene reload).
  void EnsureSceneObjects(GameManager& gm);
  eng::Ref<eng::GameObject> builtUnder_;
};
