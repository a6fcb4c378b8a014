#pragma once
// The loader robot beside the gun. After every shot it swings its arm over its head, takes
// the glomp the elevator held, walks left until the glomp hangs over the gun, leaves it there
// and walks back. The game never waits for it: the gun takes the robot's glomp at the lock-in
// wherever the robot is; the robot only animates the hand-over.
#include <functional>
#include <string>

class Robot {
 public:
  enum ROBOT_ACTION { ROBOT_WAIT = 0, ROBOT_HOIST = 1, ROBOT_LEFT = 2, ROBOT_RIGHT = 3 };

  // The drawing layer builds or moves the robot's meshes from the fields below.
  static inline std::function<void(Robot&)> DrawHook;

  // The loader robot of the board.
  static Robot& Instance();
  static void setAsNull();
  // A robot of its own (the poem screen's marchers), drawn where its drawing is told.
  Robot();

  float x = 0, y = 0;
  float bodyy = 0;
  float armrotate = 0;
  float legrotate = 0;
  ROBOT_ACTION action = ROBOT_WAIT;
  std::string orderLayerName = "game";
  float RobotSpeed = 0;
  int RobotRightStop = 3;
  bool headCreated = false, bodyCreated = false, armCreated = false, armTriangleCreated = false,
       clawCreated = false, legAndFootCreated = false;
  // Leg pose of the last draw: foot lift, stride offset and leg angle in degrees.
  float footLift = 0, strideOffset = 0, legAngle = 0;
  bool active = true;

  // Back home, waiting; reads the board width and the gun position of the current layout.
  void Init();
  void Handle();
  void Draw();
  // Shows or hides the robot's meshes as well.
  void SetActive(bool on);
  void ResetDrawMeshFlags();
  virtual void Dispose() {}
  virtual ~Robot();
};
