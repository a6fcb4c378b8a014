#pragma once
// The stone explosion: a stone that locks in shakes in its cell inside a ring of flames for
// 50 time units while three orbiters circle it faster and faster, then blows up and is
// scored by the match rules. The one instance also owns the orbiter sprites of every stone
// on screen (in the elevator, carried by the robot, in the gun, in flight), passed on by
// reference from role to role as the glomp is.
#include <array>
#include <functional>
#include <memory>

#include "board/GlompSprite.h"

class KaboomSprite {
 public:
  static constexpr float kLife = 50;
  static constexpr int kFlames = 12;
  static constexpr int kSparks = GlompSprite::kPathPoints;

  // Orbiter rows.
  static constexpr int ORB_VATOR = 0, ORB_ROBOT = 1, ORB_GUN = 2, ORB_FLYING = 3, ORB_EXPLOSION = 4;

  enum class Drawn { Explosion, StoneOrbiters };
  // The drawing layer shows the flames, orbiters and sparks from the fields below; `row` is
  // the orbiter row drawn.
  static inline std::function<void(const KaboomSprite&, Drawn, int row)> DrawHook;

  static KaboomSprite& Instance();
  static void setAsNull();

  float x = 0, y = 0;
  int mapx = 0, mapy = 0;
  float life = 0;
  std::array<float, kFlames> erad{};
  float rotang = 0;
  float drot = 0;
  float rad = 0;
  std::array<std::array<GlompSprite*, 3>, 5> Orb{};
  GlompSprite* stoneSprite = nullptr;
  bool active = false;
  // Shown state of the flame and orbiter images and of the two spark tables.
  bool explosionsShown = false;
  bool orbitersShown = false;
  bool explosionSparksShown = false;
  bool stoneSparksShown = false;
  // Where the shaking stone was last drawn.
  double stoneDrawX = 0, stoneDrawY = 0;

  // Starts the explosion of the stone that locked into cell (kx, ky).
  void Setup(int kx, int ky, GlompSprite* glompSprite);
  void Handle();
  void SetExplosionsActive(bool on) { explosionsShown = on; }
  void SetOrbitersActive(bool on) { orbitersShown = on; }
  void deactivateMeshExplosionSparks() { explosionSparksShown = false; }
  void deactivateMeshStoneSparks() { stoneSparksShown = false; }
  virtual void Dispose() {}
  virtual ~KaboomSprite() = default;

  // An orbiter lays a spark at its place every time unit; each spark's life (targetdx) runs
  // down from 0.1.
  static void AdvanceSparks(GlompSprite& orbiter, float tf);

 private:
  KaboomSprite();
  std::array<GlompSprite, 15> orbiters_;
};
