#pragma once
// Draws the robots' meshes; Install points the robot's drawing hook here. Each robot has
// its own meshes, drawn in the board's units under the glomp container unless it was given
// another projection and parent (the poem screen's robots).
#include "foundation/GLProjection.h"

class Robot;
namespace eng {
class Transform;
}

class RobotDrawing {
 public:
  static void Install();
  // Forgets every robot's meshes (the scene they lived in is going away).
  static void Forget();
  // Forgets one robot's meshes (the robot is going away).
  static void Forget(const Robot& robot);
  static void DrawRobot(Robot& robot);
  // Shows or hides the meshes made for the robot so far.
  static void SetActive(const Robot& robot, bool show);
  // The projection the robot's meshes are drawn in and their parent (none: the projection's
  // own container); meshes already made move there.
  static void SetProjectionAndParent(const Robot& robot, GLProjection projection, eng::Transform* parent);
};
