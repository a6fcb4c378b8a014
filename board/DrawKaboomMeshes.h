#pragma once
// Draws the stone explosion (ring of flames, orbiters, spark trails) and the orbiters and
// sparks of a stone that is not exploding; Install points the explosion's drawing hook here.
class KaboomSprite;

class KaboomDrawing {
 public:
  static void Install();
  static void Forget();
  static void DrawExplosion(const KaboomSprite& kaboom);
  static void DrawStoneOrbiters(const KaboomSprite& kaboom, int row);
  // Shows or hides the pictures and spark meshes as the explosion's flags say.
  static void SyncShown(const KaboomSprite& kaboom);
};
