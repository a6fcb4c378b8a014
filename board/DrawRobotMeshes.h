#pragma once
// Draws the loader robot's meshes; Install points the robot's drawing hook here.
class Robot;

class RobotDrawing {
 public:
  static void Install();
  static void Forget();
  static void DrawRobot(Robot& robot);
  static void SetActive(bool show);
};
