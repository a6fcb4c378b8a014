#pragma once
// The scene objects that the play-field drawing places, sizes, shows and hides: the main
// camera, the glomp container, the canvases in safe-area pixels, the tiled field images,
// the gun, the wall, the danger bar, the signs, the bonus screen and the ball template.
// The game scene builds them once (Build) and the drawing reaches them through Current().
//
// Frames: the main camera looks at the world origin, which is the centre of the safe
// area. The glomp container sits at that origin scaled by one over the ball size in
// pixels, so that the drawing layer's board meshes (stored in pixels) and the ball
// pictures (scaled by the ball size) come out in world units. The canvases are seen
// through the main camera at one unit per safe-area pixel with their origin at the safe
// area's centre; their sorting layers put the field behind the balls and the bonus
// screen above them. Texts sit on an overlay canvas of their own.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/GameEnums.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"

class MeshGLDraw;

class PlayFieldDrawObjects {
 public:
  // Builds every object of the play field under a fresh root and makes it current; installs
  // the drawing layer's and the layout's scene slots that these objects serve.
  static PlayFieldDrawObjects& Build();
  // The built objects, or null before Build (the drawing then places nothing).
  static PlayFieldDrawObjects* Current();
  // Forgets the objects (their scene objects go with the scene).
  static void Drop();

  // The safe area (pixels from the bottom-left corner) the frames are built on.
  static eng::Rect SafeArea();

  eng::Ref<eng::GameObject> Root;
  eng::Camera* MainCamera = nullptr;
  eng::Ref<eng::GameObject> GlompContainer;
  eng::Ref<eng::GameObject> PlayFieldContainerBgCanvas;    // field images, danger bar
  eng::Ref<eng::GameObject> PlayFieldContainerGameCanvas;  // 400 x 300 meshes, gun
  eng::Ref<eng::GameObject> GameTexts;                     // signs and their values
  eng::Ref<eng::GameObject> BonusCanvas;                   // bonus meshes and pictures
  eng::Ref<eng::GameObject> BonusTexts;

  // Tiled images.
  eng::RawImage* FieldBackground = nullptr;
  eng::RawImage* DarkBricks = nullptr;
  eng::RawImage* Platform = nullptr;
  eng::RawImage* HoriBar = nullptr;
  eng::RawImage* BottomHoriBar = nullptr;
  eng::RawImage* LeftVertBar = nullptr;
  eng::RawImage* RightVertBar = nullptr;
  eng::RawImage* Bricks = nullptr;
  // Corner boxes.
  eng::Image* LeftCornerBox = nullptr;
  eng::Image* RightCornerBox = nullptr;
  eng::Image* BottomLeftCornerBox = nullptr;
  eng::Image* BottomRightCornerBox = nullptr;
  eng::Ref<eng::GameObject> WallRim;
  // The gun.
  eng::Image* GunBase = nullptr;
  eng::Image* GunPart1 = nullptr;
  eng::Image* GunPart2 = nullptr;
  eng::Image* GunPart3 = nullptr;
  eng::Image* shootertip = nullptr;
  std::array<eng::Image*, 3> Gunstar{};
  // The danger bar.
  eng::Image* DangerGrayBackRT = nullptr;
  eng::Image* DangerTitleRT = nullptr;
  eng::Image* DangerEmptyBarRT = nullptr;
  eng::Image* DangerBarCounterFullRT = nullptr;
  std::shared_ptr<eng::Sprite> DangerTitlePortrait;
  std::shared_ptr<eng::Sprite> DangerTitleLandscape;
  // Signs: the caption, its value rectangle and the value text.
  eng::Text* ScoreSign = nullptr;
  eng::RectTransform* ScoreRect = nullptr;
  eng::Text* ScoreText = nullptr;
  eng::Text* GlompsUsedSign = nullptr;
  eng::RectTransform* GlompsUsedRect = nullptr;
  eng::Text* GlompsUsedText = nullptr;
  eng::Text* IncScoreText = nullptr;
  eng::RectTransform* IncScoreRect = nullptr;
  eng::RectTransform* LevelLabelContainer = nullptr;  // on the gun platform
  eng::Text* LevelLabel = nullptr;
  // The menu's copy of the score.
  eng::Text* MenuScoreText = nullptr;
  // Orbiter pictures of a stone.
  std::array<eng::SpriteRenderer*, 3> Orbiter{};
  // The twelve flames of the stone explosion.
  std::array<eng::SpriteRenderer*, 12> Explosion{};
  // The bonus screen.
  eng::Ref<eng::GameObject> BonusScreen;
  eng::Image* BonusSign = nullptr;
  eng::Image* BlueBonusAwardBox = nullptr;
  eng::Image* MaroonBonusAwardBox = nullptr;
  eng::Ref<eng::GameObject> BonusScreenLine;
  eng::Text* CompletionBonusLabel = nullptr;
  eng::Text* CompletionBonusText = nullptr;
  eng::Text* GlompsUsedLabel = nullptr;
  eng::Text* GlompsUsedBonusText = nullptr;
  eng::Text* GlompUseBonusLabel = nullptr;
  eng::Text* GlompUseBonusText = nullptr;
  // Bonus meshes, created on first use.
  std::array<MeshGLDraw*, 2> bonusBlueMeshes{};
  MeshGLDraw* bonusMaroonMesh = nullptr;
  MeshGLDraw* BonusScreenLineMesh = nullptr;
  MeshGLDraw* bonusSignBackgroundBlueMesh = nullptr;

  // The interface spaces round the board and the in-game button container.
  eng::Ref<eng::GameObject> GameBoardAreaCanvas;
  eng::RectTransform* leftBoardSpace = nullptr;
  eng::RectTransform* rightBoardSpace = nullptr;
  eng::RectTransform* topBoardSpace = nullptr;
  eng::RectTransform* bottomBoardSpace = nullptr;
  eng::RectTransform* gameButtonContainer = nullptr;

  // Objects of the screens built elsewhere, registered by their builders so that the
  // screen groups can show and hide them together.
  std::vector<eng::Ref<eng::GameObject>> TextEntryObjects, PoemObjects, PoemTextsContainer,
      PrefsObjects, MenuObjects, PauseObjects, MessageObjects, QuestionObjects;

  // The ball template: a root with the decorations, the picture as its first child, then
  // the box and spokes parents.
  eng::GameObject* MakeBall(const std::string& name);

  // Re-fits the frames to the current safe area and ball size: camera viewport, glomp
  // container scale. The layout calls it.
  void FitToSafeArea();

  static std::shared_ptr<eng::Sprite> SpriteFor(const std::string& pictureName);
  // SpriteFor(content::GlompPictureName(kind, pose)) without building the name: null when
  // the kind has no picture, else the sprite (itself null when its picture is missing).
  static const std::shared_ptr<eng::Sprite>* SpriteForGlomp(int kind, int pose);
};
