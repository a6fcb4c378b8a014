#pragma once
// The single owner of the play field's geometry: board size and ball size class, the mapping
// between board units, the 400 by 300 reference screen and safe-area pixels, the gun centre,
// the danger counter and its bar, the wall depth shown, the orientation of the layout and the
// zoom. Everything else reads these fields directly. The layout runs on events only.
//
// The scene objects the layout moves (camera, danger-bar rectangles, signs, zoom button, ball
// sprites) belong to the scene; the layout reaches them through the Scene slots, which the
// layers that own those objects install. Without them the geometry is still computed.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "foundation/GameEnums.h"

class GameBoard;
class GlompSprite;
class MeshGLDraw;
namespace eng {
class GameObject;
class RawImage;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace eng

struct BoardVec2 {
  float x = 0;
  float y = 0;
};

class DrawingRoutines {
 public:
  static constexpr float REFERENCE_WIDTH = 400;
  static constexpr float REFERENCE_HEIGHT = 300;
  static constexpr float GLOMP_SPRITE_WIDTH_HEIGHT = 2.56f;
  static constexpr float ROBOTS_SCALE_FOR_400_BY_300 = 28.54054f;
  static constexpr int MIN_SPACE_ABOVE_FIELD = 120;
  static constexpr float SCORE_SIGN_TEXT_HEIGHT_IN_GLOMP_UNITS_IN_PORTRAIT = 0.5f;
  // The smallest sign text a player reads at arm's length, in pixels of text height.
  static constexpr float MIN_READABLE_SIGN_PIXELS = 16;
  // The portrait sign row above the frame, set by the static background: its text height and
  // the widths left for the score and glomps-used values, in board units, so that the row
  // stays readable and inside the frame however many columns the board has.
  float PortraitSignHeight = SCORE_SIGN_TEXT_HEIGHT_IN_GLOMP_UNITS_IN_PORTRAIT;
  float PortraitScoreValueWidth = 5.5f;
  float PortraitGlompsUsedValueWidth = 2.5f;
  static constexpr const char* LAYER_NAME_BACKGROUND = "background";
  static constexpr const char* LAYER_NAME_GAME = "game";
  static constexpr const char* LAYER_NAME_BONUS = "bonus";
  static constexpr const char* LAYER_NAME_DEFAULT = "default";
  static constexpr const char* ERROR_SCORE_SIGN_DOESNT_FIT = "SetupPlayfieldLocations: score sign doesnt fit x {0} y {1}";

  static DrawingRoutines& Instance();
  static void setAsNull();

  // The safe area's current size in pixels, read from the platform on every call.
  static float SCREEN_WIDTH();
  static float SCREEN_HEIGHT();

  // What the layout needs of the scene, the settings and the platform. Every slot is
  // optional; an empty one leaves that object alone or reads the default named beside it.
  struct Scene {
    std::function<std::pair<float, float>()> safeArea;             // default 400 x 300
    std::function<std::pair<float, float>()> resolution;           // controller's rx, ry; default safeArea
    std::function<void(float)> setCameraOrthographicSize;
    std::function<bool()> quarlesGui;                              // default false
    std::function<bool()> enableZoom;                              // default false
    std::function<LANDSCAPE_ZOOM_MODE()> landscapeZoomMode;        // default NONE
    std::function<void(LANDSCAPE_ZOOM_MODE)> storeLandscapeZoomMode;
    std::function<void()> forceLandscapeAndRelayout;               // the zoom entered from portrait
    // The controller's tuning override of the zoomed camera offsets: (apply, left, top).
    std::function<bool(float& left, float& top)> takeOrthoLeftTopOverride;
    std::function<void(float left, float top)> storeControllerOrthoLeftTop;
    std::function<void()> clearScreenForGamePlay;
    std::function<void(bool landscapeTitle, bool rotated)> setDangerBarOrientation;
    std::function<void()> placeDangerBarObjects;  // reads the danger-bar fields after a layout
    std::function<void(bool show, BoardVec2 position, bool zoomOutIcon)> placeLandscapeZoomButton;
    std::function<void(bool)> setBoardCanvasDontStretch;
    std::function<void()> setZoomIcon;
    std::function<void()> resizeBoardCanvas;
    std::function<void(bool createSceneObjects)> initBallSprites;
    std::function<void()> removeAimer;
    std::function<void()> robotInit;                               // default: Robot::Init
    std::function<void(const std::string&)> reportError;           // default: analytics error event
  };
  static Scene& SceneHooks();

  // ---- fields, in declaration order ----
  float SCREEN_HEIGHT_FACTOR = 1;
  float SCREEN_WIDTH_FACTOR = 1;
  float GLOMP_SIZE_IN_PIXELS_ = 16;
  float GLOMP_Y_STRETCH_ = 1;
  float spaceAboveField = 120;
  float GLOMP_SCALE_NORMALIZED_BY_SCREEN_HEIGHT_ = 0;
  float DANGER_BAR_GRAY_BG_X_FOR_400_BY_300 = 340;
  float DANGER_BAR_GRAY_BG_WIDTH_FOR_400_BY_300 = 40;
  float DANGER_BAR_GRAY_BG_Y_FOR_400_BY_300 = 40;
  float DANGER_BAR_GRAY_BG_HEIGHT_FOR_400_BY_300 = 230;
  float DANGER_BAR_TITLE_X_FOR_400_BY_300 = 360;
  float DANGER_BAR_TITLE_WIDTH_FOR_400_BY_300 = 50;
  float DANGER_BAR_TITLE_Y_FOR_400_BY_300 = 30;
  float DANGER_BAR_TITLE_HEIGHT_FOR_400_BY_300 = 15;
  float DANGER_BAR_EMPTY_BAR_X_FOR_400_BY_300 = 352;
  float DANGER_BAR_EMPTY_BAR_WIDTH_FOR_400_BY_300 = 16;
  float DANGER_BAR_EMPTY_BAR_Y_FOR_400_BY_300 = 55;
  float DANGER_BAR_EMPTY_BAR_HEIGHT_FOR_400_BY_300 = 200;
  float DANGER_BAR_COUNTER_FULL_X_FOR_400_BY_300 = 352;
  float DANGER_BAR_COUNTER_FULL_Y_FOR_400_BY_300 = 55;
  float ROBOTS_SCALE_NORMALIZED_BY_SCREEN_HEIGHT = 0;
  float OrthoLeft = 0;
  float OrthoTop = 0;
  float OrthoBottom = 0;
  float FrameWidth = 0.21875f;
  float CenterX = 0;
  float CenterY = 10.75f;
  int FieldExtraRightSpace = 0;
  int kBallColumns = 16;
  int kBallRows = 10;
  int kBallSize = 32;
  float AngleX = 0;
  float AngleY = 0;
  int CounterInterval = 4;
  int DangerIncrements = 8;
  float CounterY = 0;
  float WallY = 0;
  bool NeedBkgReset = true;
  bool glompsInitialized = false;
  float LastCalculatedGlompsPerScreen = 18.5f;
  float GlompBoardHeight = 13.875f;
  bool Landscape = true;
  bool grayEdgesAroundDangerPartsCreated = false;
  bool LandScapeZoomInGameActivatedFromPortrait = false;
  // The camera's orthographic size as the layout last set it (half the visible height).
  float CameraOrthographicSize = 5;
  // The board canvas's stretch switch as the layout last chose it.
  bool BoardCanvasDontStretch = true;

  // ---- properties ----
  float GLOMP_SIZE_IN_PIXELS() const { return GLOMP_SIZE_IN_PIXELS_; }
  void GLOMP_SIZE_IN_PIXELS(float v) { GLOMP_SIZE_IN_PIXELS_ = v; }
  float GLOMP_Y_STRETCH() const { return GLOMP_Y_STRETCH_; }
  void GLOMP_Y_STRETCH(float v) { GLOMP_Y_STRETCH_ = v; }
  float GLOMP_SCALE_NORMALIZED_BY_SCREEN_HEIGHT() const { return GLOMP_SCALE_NORMALIZED_BY_SCREEN_HEIGHT_; }
  void GLOMP_SCALE_NORMALIZED_BY_SCREEN_HEIGHT(float v) { GLOMP_SCALE_NORMALIZED_BY_SCREEN_HEIGHT_ = v; }
  float SpaceAboveFieldInGlompUnits() const { return spaceAboveField; }
  void SpaceAboveFieldInGlompUnits(float v) { spaceAboveField = v; }
  float SpaceAboveFieldInPixels() const { return spaceAboveField * GLOMP_SIZE_IN_PIXELS_; }
  bool isDangerBarOnSideInPortrait() const { return kBallColumns < 5; }
  bool isScoreAndGlompsUsedOnScreenEdgeInPortrait() const { return kBallColumns < 6; }

  // ---- layout ----
  void SetupPlayfieldLocations();

  // ---- zoom ----
  bool ZoomOn() const { return false; }
  void ZoomOn(bool value);
  bool ZoomAllowed() const;
  bool isZoomAvailable() const;
  bool isZoomActive() const;
  bool boardOnTheLeftWhenZoomed();
  std::map<std::string, float> getMiscValuesForZoomedMode();
  void placeLandscapeZoomButton();
  void placeGlompBoardForZoomedMode();
  void placeDangerBarForZoomedMode();

  // ---- conversions ----
  float GLXToWorldXGlompUnits(float x) const;
  float GLYToWorldYGlompUnits(float y) const;
  float GLXToWorldXFullScreen(float x) const;
  float GLYToWorldYFullScreen(float y) const;
  float ConvertXFor400_300_Projection(float x) const { return SCREEN_WIDTH_FACTOR * x; }
  float ConvertYFor400_300_Projection(float y) const { return SCREEN_HEIGHT_FACTOR * -y; }
  static float ConvertXFor400_300_Projection_NoScale(float x) { return x; }
  static float ConvertYFor400_300_Projection_NoScale(float y) { return -y; }
  static float ConvertXPercentToAnchoredCenterFor400_300_Projection_NoScale(float x) { return x / 100 * 400 - 200; }
  static float ConvertXToAnchoredCenterFor400_300_Projection_NoScale(float x) { return x - 200; }

  // ---- placement arithmetic (the scene-object helpers apply these values) ----
  // Anchored position in centred pixels of board point (x, y).
  BoardVec2 RectPositionOnBoardUsingGlompGLUnits(float x, float y) const;
  // Anchored position in top-left pixels of board point (x, y).
  BoardVec2 RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(float x, float y) const;
  // Same, measured from the screen's left side; stores the zoomed ball size first.
  BoardVec2 RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeftStartingAtLeftSideOfScreen(float x, float y);
  // Anchored position of fractions (fx, fy) of the safe area from its top-left corner.
  static BoardVec2 RectPositionByPercentageOfScreenSizeAnchoredToTopLeft(float fx, float fy);
  BoardVec2 RectWidthAndHeightInGlompUnits(float w, float h, bool isRotated) const;
  BoardVec2 RectWidthAndHeightInReferenceResolutionUnitsScaledByScreenHeightAndWidth(float w, float h) const;
  BoardVec2 SpriteWidthAndHeighInGlompUnits(float w, float h) const;
  // Local scale (x, y, z) of an object sized in board units.
  std::array<float, 3> TransformLocalScaleByGlompSize(float x, float y, float z) const;
  std::array<float, 3> TransformLocalScaleByGlompSize(float x, float y, float z, float widthToFactorOut,
                                                      float heightToFactorOut) const;
  // Size of a text of percentages of the safe area's height and width.
  static BoardVec2 TextSize(float pct, float widthPct);
  BoardVec2 TextSizeInGlompUnits(float height, float width) const;
  // Pixel position of a text placed by percentages (PlotText).
  static BoardVec2 PlotTextPosition(float tx, float ty) {
    return RectPositionByPercentageOfScreenSizeAnchoredToTopLeft(tx / 100, ty / 100);
  }

  // ---- placement of scene objects (DrawingRoutines_Place.cpp) ----
  // Each applies the arithmetic above to the object's transform, rectangle or sprite; an
  // object without the component needed is left alone, and a missing object too.
  void SetPositionOnBoardUsingGlompGLUnits(eng::GameObject* object, float x, float y) const;
  void SetPositionOnBoardUsingGlompGLUnits(eng::GameObject* object, float x, float y, float z) const;
  void SetRectPositionOnBoardUsingGlompGLUnits(eng::GameObject* object, float x, float y) const;
  void SetRectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(eng::GameObject* object, float x, float y) const;
  void SetRectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeftStartingAtLeftSideOfScreen(eng::GameObject* object,
                                                                                          float x, float y);
  static void SetRectPositionByPercentageOfScreenSizeAnchoredToTopLeft(eng::RectTransform* rect, float fx, float fy);
  static void SetRectPositionByPercentageOfScreenSizeAnchoredToTopLeft(eng::GameObject* object, float fx, float fy);
  static void SetRectPosition(eng::RectTransform* rect, float x, float y);
  static void SetRectWidthAndHeight(eng::RectTransform* rect, float w, float h);
  static void SetRectWidthAndHeight(eng::GameObject* object, float w, float h);
  void SetRectWidthAndHeightInGlompUnits(eng::RectTransform* rect, float w, float h, bool isRotated) const;
  void SetRectWidthAndHeightInGlompUnits(eng::GameObject* object, float w, float h, bool isRotated) const;
  void SetRectWidthAndHeightInReferenceResolutionUnitsScaledByScreenHeightAndWidth(eng::RectTransform* rect, float w,
                                                                                   float h) const;
  static void SetSpriteWidthAndHeight(eng::SpriteRenderer* sprite, float w, float h);
  static void SetSpriteWidthAndHeight(eng::GameObject* object, float w, float h);
  void SetSpriteWidthAndHeighInGlompUnits(eng::GameObject* object, float w, float h) const;
  static void SetTransformLocalScale(eng::GameObject* object, float x, float y, float z);
  void SetTransformLocalScaleByGlompSize(eng::GameObject* object, float x, float y, float z) const;
  void SetTransformLocalScaleByGlompSize(eng::GameObject* object, float x, float y, float z, float widthToFactorOut,
                                         float heightToFactorOut) const;
  // The image covers width by height board units from (xPos, yPos), its texture repeated
  // xRepeat times across and yRepeat times down.
  void tileRawImage(eng::RawImage* image, float xPos, float yPos, float width, float height, float xRepeat,
                    float yRepeat) const;
  // ---- texts ----
  static void SetTextAndColor(eng::Text* text, const std::string& string, float r, float g, float b);
  // At (tx, ty) percent of the safe area from its top-left corner.
  static void PlotText(eng::Text* text, float tx, float ty, const std::string& string, float r, float g, float b);
  static void TextSize(eng::Text* text, float pct, float widthPct);
  static void TextSize(eng::GameObject* object, float pct, float widthPct);
  void SetTextSizeInGlompUnits(eng::Text* text, float height, float width) const;
  static void CenterText(eng::Text* text, float textWidth, float ty, const std::string& string, float r, float g,
                         float b);
  static void ShadowCenterText(eng::Text* text, eng::Text* shadowText, float textWidth, float ty,
                               const std::string& string, float r, float g, float b);
  static void CreateUIAndPlotText(eng::GameObject* /*parent*/, const std::string& /*name*/, float /*x*/, float /*y*/,
                                  const std::string& /*string*/, float /*r*/, float /*g*/, float /*b*/,
                                  float /*heightPct*/, float /*widthPct*/) {}

  // Zoomed sign sizes: h = 0.5625 in ZOOM2, else 0.75.
  float ZoomedSignHeight() const;

  // ---- drawing of the play screen (DrawingRoutines_Draw*.cpp) ----
  enum GunPart { GUN_BASE = 0, GUN_PART = 1, GUN_STAR = 2 };
  MeshGLDraw* wallRimMesh = nullptr;
  MeshGLDraw* grayEdgesAroundDangerParts = nullptr;
  // What the play-screen draw needs of the scene controller; every slot is optional.
  struct DrawHooks {
    std::function<void()> drawBoardGlomps;  // the still glomps of the board
    std::function<void()> robotHandle;      // the loader robot's per-frame step
    std::function<bool()> useFastDraw;      // default: the stored setting
    std::function<float()> gameSpeed;       // default: the stored setting
    std::function<float()> dangerCreep;     // default: the game clock's creep
    std::function<void()> robotResetDrawMeshFlags;
    // The left menu: whether a window over the menu is open, and its panel buttons.
    std::function<bool()> menuOverlayOpen;
    std::function<void(bool)> showPanelButtons;
  };
  static DrawHooks& DrawingHooks();
  // One frame of the play screen: the danger bar and the wall advance their animations, the
  // still glomps are drawn and the robot takes its step (each of those two through its
  // drawing hook when one is set, for callers that draw a frame whose board step already ran).
  void DrawGameScreen();
  // The same for the board's own play step, which always runs its still glomps and robot.
  void DrawGameScreen(GameBoard& board);
  void SetupFastDrawBackground();
  // The level name on the left half of the gun platform (part of the static background).
  void PlaceLevelLabel();
  void ResetFastDrawBackground() { SetupFastDrawBackground(); }
  void DrawFieldBackground();
  void DrawDangerBarBack();
  void DrawDangerBar();
  void DrawWall();
  void DrawGunPart(GunPart part, int which);
  // Shows one ball sprite's picture at board (x, y) when glompSize is set, else at
  // reference units; GLOMP_EMPTY hides it.
  void DrawGlomp(GlompType type, int pose, GlompSprite* glompSprite, float DrawGlompX, float DrawGlompY, float scale,
                 float rotation, bool glompSize);
  void SetBackgroundProjection() {}
  void DrawBlueBackground() {}
  void FastDrawBackground() {}
  // The danger-bar objects after a layout: orientation of the rectangles and placement.
  void SetDangerBarOrientation(bool landscapeTitle, bool rotated);
  void PlaceDangerBarObjects();
  // Zoomed placement of the signs and their values.
  void placeScoreSignText();
  void placeGlompsUsedSignTextForZoomedMode();
  void placeScoreTextForZoomedMode(const std::string& text);
  void placeGlompsUsedTextForZoomedMode(const std::string& text);

  // ---- screen groups (DrawingRoutines_DrawGroups.cpp) ----
  void ShowPlayFieldObjects(bool show);
  void ShowTextEntryObjects(bool show);
  void ShowAllPoemObjects(bool show);
  void ShowAllPoemText(bool show);
  void ShowPoemObjectsContainer(bool show);
  void ShowPrefsObjectsContainer(bool show);
  void ShowMenuObjects(bool show);
  // The play field, text entry, poem and menu objects all hidden, before a screen of its own
  // (a link's game, a reload of the menu) is put up.
  void HideScreens() {
    ShowPlayFieldObjects(false);
    ShowTextEntryObjects(false);
    ShowAllPoemObjects(false);
    ShowMenuObjects(false);
  }
  void ShowAllPauseObjects(bool show);
  void ShowAllBonusObjects(bool show);
  void ShowAllMessageObjects(bool show);
  void ShowAllQuestionObjects(bool show);
  void clearSreenForGamePlay();
  void ResetDrawMeshFlags();

 private:
  DrawingRoutines();
  void DrawGameScreen(const std::function<void()>& boardGlomps, const std::function<void()>& robot);
  std::pair<float, float> Resolution() const;
  LANDSCAPE_ZOOM_MODE StoredZoomMode() const;
  bool Flag(const std::function<bool()>& f) const { return f ? f() : false; }
  void ApplyCameraSize(float size);
  void ResetDangerBarToLandscapeDefaults();
  float ZoomedPixelsPerUnit() const;

  static std::unique_ptr<DrawingRoutines> instance;
};
