#pragma once
// The record of one moving or animated glomp: the gun, robot and elevator glomps, the aiming
// line, the row-builder glomps, the orbiters of a stone and the animated copy of every board
// cell. Handle advances a sprite by its state once per frame and draws it.
//
// Drawing goes through two hooks that the drawing layer installs: one that shows a glomp
// picture at a board position and one for the overlays (aiming line, crosshair, transport
// box, sinking trails, elevator platform). Without them nothing is drawn, and the game runs
// exactly the same, random draws included, so a headless game and a window game agree.
#include <array>
#include <functional>

#include "foundation/GameEnums.h"

class GlompSprite {
 public:
  static constexpr int kPathPoints = 40;

  // What the overlay hook is asked to draw or hide for a sprite.
  enum class Overlay {
    AimingLine,        // struts and joints of the path (targetx/targety, maxsteps)
    HideAimingLine,    // struts and joints only
    Crosshair,         // at the stop cell
    RemoveAimer,       // the whole aiming line and crosshair
    TransportBox,      // box and spokes, from counter and scale
    HideTransportBox,  // box and spokes
    SinkingTrails,     // from x, dy and y
    HideSinkingTrails,
    ElevatorPlatform,  // platform and shaft under the elevator glomp
    HideElevator,      // platform and the elevator glomp's picture (below the visible board)
    HidePicture,       // the sprite's own picture object
  };

  // Shows one glomp picture: kind, pose, the sprite whose picture it is, board position,
  // scale and rotation in degrees. A GLOMP_EMPTY kind hides it.
  using DrawGlompFn = std::function<void(GlompType kind, int pose, GlompSprite& sprite, double x, double y, float scale,
                                         float rotation)>;
  using OverlayFn = std::function<void(GlompSprite& sprite, Overlay overlay)>;
  static inline DrawGlompFn DrawGlompHook;
  static inline OverlayFn OverlayHook;

  GlompSprite();
  virtual ~GlompSprite() = default;
  GlompSprite(const GlompSprite&) = default;
  GlompSprite& operator=(const GlompSprite&) = default;

  // x offsets and length/fade factors of the five sinking trails.
  std::array<float, 5> trailF{-0.42f, -0.22f, -0.02f, 0.18f, 0.38f};
  std::array<float, 5> trailAbsF{0.42f, 0.22f, 0.02f, 0.18f, 0.38f};

  GlompState state = GLOMP_DONOTHING;
  GlompType type = GLOMP_TOBB;
  int pose = 0;
  double x = 0, y = 0;
  double dx = 0, dy = 0;
  float rotation = 0;
  float rotspeed = 0;
  float scale = 0;
  float scalespeed = 0;
  std::array<double, kPathPoints> targetx{};
  std::array<double, kPathPoints> targety{};
  std::array<double, kPathPoints> targetdx{};
  int targetstep = 0;
  int stopx = 0, stopy = 0;
  int laststopx = 0, laststopy = 0;
  int maxsteps = 0;
  float counter = 0;
  // Whether the sprite's picture object is shown.
  bool shown = false;

  // The orbiter row of the stone being drawn.
  static inline int whichorbs = 0;
  // Cleared by every sprite that sinks or rises with the wall during a play frame.
  static inline bool NoSinkers = true;

  // ---- per frame ----
  void Handle();
  // Computes the shot path from the gun along the current gun direction.
  void SetPath();
  // Puts the glomp that has flown its path into its stop cell and makes it the gun glomp.
  void HandleLockin();
  void Draw();
  void DrawScale(float drawScale);
  void SetBallObjectActive(bool active);
  void removeAimer();

  // ---- board-cell animations; each places the sprite at the cell and takes its kind ----
  void SetupTransport(int tx, int ty);
  void SetupFlashing(int tx, int ty);
  void SetupFalling(int tx, int ty);
  // The glomp of cell (tx, ty) is thrown off the board away from cell (ox, oy).
  void SetupExplosionFalling(int tx, int ty, int ox, int oy);
  void SetupSinking(int tx, int ty, int timer);
  void SetupUnSinking(int tx, int ty, int timer, int numberOfLevelsToUnsink);
  // Also empties the cell: the glomp becomes a skull of the lost board.
  void SetupGameOver(int tx, int ty, int timer);

  // Copies the saved motion fields of a resumed game.
  template <typename Saved>
  void GetParametersFromSavedGlompSprite(const Saved& saved) {
    state = saved.state;
    type = saved.type;
    pose = saved.pose;
    x = saved.x;
    y = saved.y;
    dx = saved.dx;
    dy = saved.dy;
    rotation = saved.rotation;
    rotspeed = saved.rotspeed;
    scale = saved.scale;
    scalespeed = saved.scalespeed;
  }

  virtual void Dispose() {}

 protected:
  // Places the sprite at the centre of a board cell and takes the cell's kind.
  void PlaceAtCell(int tx, int ty);

 private:
  void HandleWaiting();
  void Launch();
  void HandleFlying();
  void HandleAimer();
  void HandleTransporting();
  void HandleFalling();
  void HandleSinkOrRise(bool sinking);
  void HandleVator();
  void HandleGameOver();
  void HandleJiggle();
  void HandleRobotWaiting();
  void HandlePauseHint();
  void HandleRowBuilding();
  void HandleFlashing();
  // Toggles the pose at odds that follow the frame length.
  void Blink(int k, int m);
  // The kind the picture shows: a wildcard flickers through the colours.
  GlompType ShownKind() const;
  void DrawStoneOrbiters();
  void SetupSinkingCommon(int tx, int ty, int timer, int startOffset, GlompState newState);
  void LockRowBuilder();
  void LockWildcard();
  void LockStone();
  void BecomeGunGlomp();
};
