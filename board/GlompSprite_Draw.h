#pragma once
// How the glomp sprites are drawn: each sprite's scene object made from the ball template,
// its decoration component and the overlay meshes of its states (the aiming line and
// crosshair, the box and spokes around a carried-away glomp, the sinking trails and the
// elevator platform). The sprite record stays free of scene objects; they are kept here
// by sprite, and the sprite reaches them through the two drawing hooks that Install sets.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

class GameBoard;
class GlompDecorations;
class GlompSprite;
class MeshGLDraw;

struct GlompSpriteObjects {
  eng::Ref<eng::GameObject> instGlomp;
  GlompDecorations* glompDecorations = nullptr;
  MeshGLDraw* meshVator = nullptr;
  std::vector<MeshGLDraw*> AimerStrutsMesh;
  std::vector<MeshGLDraw*> AimerballAtJointsMesh;
  MeshGLDraw* aimerCrosshairs = nullptr;
  std::array<MeshGLDraw*, 4> aimerCrosshairFrame{};
  std::array<std::array<MeshGLDraw*, 4>, 2> boxAroundTransportingGlomp{};
  std::array<MeshGLDraw*, 8> middleSpokes{};
  // Where the ball was last put in the world, and the stamp of its transform chain just
  // after: while both hold, putting it there again would change nothing.
  struct Placed {
    std::uint64_t object = 0;  // instance id; 0: not placed
    eng::Vector3 world;
    std::uint64_t chain = 0;
  } placed;
};

class GlompSpriteDrawing {
 public:
  // Points the sprites' drawing hooks at the play-field drawing.
  static void Install();
  // Forgets every sprite's objects and meshes (the scene is going away).
  static void Forget();

  static GlompSpriteObjects* Find(const GlompSprite* sprite);
  static GlompSpriteObjects& For(const GlompSprite* sprite);

  // ---- scene objects; create makes the object from the template first ----
  static void InitCurrentGlomp(GlompSprite& sprite, bool createSceneObject);
  static void InitVatorGlomp(GlompSprite& sprite, bool createSceneObject);
  static void InitRobotGlomp(GlompSprite& sprite, bool createSceneObject);
  static void InitGlompFromTemplate(GlompSprite& sprite, int col, int row, bool isAnim);
  static void InitGlompThatHasTemplate(GlompSprite& sprite, int col, int row, bool isAnim);
  static void InitRowBuilderFromTemplate(GlompSprite& sprite);
  static void InitRowBuilderGlompThatHasTemplate(GlompSprite& sprite);
  // A free-standing glomp (glomp chart, poem screen) at a world position.
  static void InitGlompFromTemplate(GlompSprite& sprite, const std::string& name, eng::Transform* parent,
                                    eng::Vector3 position, bool show);
  // The board's sprites in the layout's order: animation cells, gun, elevator, robot,
  // still cells, row builders.
  static void InitBoardSprites(GameBoard& board, bool createSceneObjects);

  // ---- overlays ----
  static void DrawAimingLine(GlompSprite& sprite);
  static void HideAimingLine(GlompSprite& sprite);
  static void DrawCrosshair(GlompSprite& sprite);
  static void RemoveAimer(GlompSprite& sprite);
  static void DrawTransportBox(GlompSprite& sprite);
  static void HideTransportBox(GlompSprite& sprite);
  static void DrawSinkingTrails(GlompSprite& sprite);
  static void HideSinkingTrails(GlompSprite& sprite);
  static void DrawElevatorPlatform(GlompSprite& sprite);
  static void HideElevator(GlompSprite& sprite);
  static void HidePicture(GlompSprite& sprite);
};
