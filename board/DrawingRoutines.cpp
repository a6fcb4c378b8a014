/*
 * Works out where the play field, the danger bar and the zoom button go for the current screen and
 * ball size, and converts between board units and screen positions. A layout run picks landscape
 * or portrait, settles how many units span the screen and sets the camera size, the field's offset
 * and the pixels per unit; the conversions further down read those results, so they hold only
 * after a layout. Everything outside is reached through optional hooks, with a fallback or no
 * action where one is not set. Several zoom helpers rewrite the shared pixels per unit while they
 * calculate.
 */
#include "board/DrawingRoutines.h"

#include <algorithm>

#include "board/Robot.h"
#include "foundation/AnalyticsComponent.h"
#include "platform/core/Format.h"

// Made on first use and dropped by setAsNull.
std::unique_ptr<DrawingRoutines> DrawingRoutines::instance;

// The hooks live apart from the instance, so they survive setAsNull, and the constructor can
// already use them through the screen size.
DrawingRoutines::Scene& DrawingRoutines::SceneHooks() {
  static Scene scene;
  return scene;
}

DrawingRoutines& DrawingRoutines::Instance() {
  if (!instance) instance.reset(new DrawingRoutines());
  return *instance;
}

// References obtained from Instance() are dangling after this; the next call builds a new object
// with the default layout.
void DrawingRoutines::setAsNull() { instance.reset(); }

// Asks the hook on each call, so it follows a change of the safe area, whereas the factors the
// constructor stores are worked out from the size at that moment.
float DrawingRoutines::SCREEN_WIDTH() {
  const auto& hook = SceneHooks().safeArea;
  return hook ? hook().first : REFERENCE_WIDTH;
}

float DrawingRoutines::SCREEN_HEIGHT() {
  const auto& hook = SceneHooks().safeArea;
  return hook ? hook().second : REFERENCE_HEIGHT;
}

// Gives a usable landscape default until SetupPlayfieldLocations runs. The factors turn the 400 by
// 300 reference units into screen units.
DrawingRoutines::DrawingRoutines() {
  SCREEN_HEIGHT_FACTOR = SCREEN_HEIGHT() / 300;
  SCREEN_WIDTH_FACTOR = SCREEN_WIDTH() / 400;
  ResetDangerBarToLandscapeDefaults();
  spaceAboveField = 120;
  kBallColumns = 16;
  CounterInterval = 4;
  DangerIncrements = 8;
  ROBOTS_SCALE_NORMALIZED_BY_SCREEN_HEIGHT = SCREEN_HEIGHT() / 300 * ROBOTS_SCALE_FOR_400_BY_300;
  Landscape = true;
}

std::pair<float, float> DrawingRoutines::Resolution() const {
  const auto& hook = SceneHooks().resolution;
  if (hook) return hook();
  return {SCREEN_WIDTH(), SCREEN_HEIGHT()};
}

LANDSCAPE_ZOOM_MODE DrawingRoutines::StoredZoomMode() const {
  // The stored mode reads NONE whenever zoom is switched off remotely.
  if (!Flag(SceneHooks().enableZoom)) return NONE;
  // Without a hook nothing can have been stored, so zoom counts as off.
  const auto& hook = SceneHooks().landscapeZoomMode;
  return hook ? hook() : NONE;
}

// The size is kept in the member first, because the layout reads it back; it therefore works
// without a camera hook.
void DrawingRoutines::ApplyCameraSize(float size) {
  CameraOrthographicSize = size;
  if (SceneHooks().setCameraOrthographicSize) SceneHooks().setCameraOrthographicSize(size);
}

// Reference values in 400 by 300 units. The bar is centred in its gray background, 340 + (40 - 16)
// / 2 = 352, with 15 units free above and below. The portrait and zoomed layouts overwrite these
// fields, so a landscape layout has to begin from here.
void DrawingRoutines::ResetDangerBarToLandscapeDefaults() {
  DANGER_BAR_GRAY_BG_X_FOR_400_BY_300 = 340;
  DANGER_BAR_GRAY_BG_Y_FOR_400_BY_300 = 40;
  DANGER_BAR_GRAY_BG_WIDTH_FOR_400_BY_300 = 40;
  DANGER_BAR_GRAY_BG_HEIGHT_FOR_400_BY_300 = 230;
  DANGER_BAR_TITLE_X_FOR_400_BY_300 = 360;
  DANGER_BAR_TITLE_Y_FOR_400_BY_300 = 30;
  DANGER_BAR_TITLE_WIDTH_FOR_400_BY_300 = 50;
  DANGER_BAR_TITLE_HEIGHT_FOR_400_BY_300 = 15;
  DANGER_BAR_EMPTY_BAR_X_FOR_400_BY_300 = 352;
  DANGER_BAR_EMPTY_BAR_Y_FOR_400_BY_300 = 55;
  DANGER_BAR_EMPTY_BAR_WIDTH_FOR_400_BY_300 = 16;
  DANGER_BAR_EMPTY_BAR_HEIGHT_FOR_400_BY_300 = 200;
  DANGER_BAR_COUNTER_FULL_X_FOR_400_BY_300 = 352;
  DANGER_BAR_COUNTER_FULL_Y_FOR_400_BY_300 = 55;
}

// The whole layout, in an order that matters: a landscape reference frame first, then the choice
// of orientation made with it, then the danger bar and camera for that orientation, then pixels
// per unit and field offsets, and last the scene hooks that place objects from the finished
// values.
void DrawingRoutines::SetupPlayfieldLocations() {
  Scene& scene = SceneHooks();
  if (scene.clearScreenForGamePlay) scene.clearScreenForGamePlay();
  const auto [rx, ry] = Resolution();
  const float cols = static_cast<float>(kBallColumns);

  // Size constants by ball size class; any size other than 32 is the small-ball board.
  const bool big = kBallSize == 32;
  FrameWidth = big ? 0.21875f : 0.29166666f;
  kBallRows = big ? 10 : 14;
  CenterY = big ? 10.75f : 15.0f;
  const float k = big ? 0.054054f : 0.04054054f;
  const float topFactor = big ? -0.06520125f : -0.032094575f;
  const float bottomFactor = big ? 0.6847988f : 0.7179054f;
  const float sideBarFactor = big ? 0.086935f : 0.042792767f;
  const float FW = FrameWidth;

  // Reference frame: P units across the 400 reference units, board x = b at 0.45 of the width.
  const float b = (cols + 0.5f) * 0.5f + 0.5f;
  // P comes out as 1 / k whatever the number of columns: 18.5 units for big balls and about 24.67
  // for small ones. The columns only move the field: 16 small-ball columns give b = 8.75 and
  // OrthoLeft = 8.75 - 0.45 * 24.67, about -2.35.
  const float f = 0.45f - b * k;
  float P = b / (0.45f - f);
  OrthoLeft = -f * P;
  OrthoTop = topFactor * P;
  OrthoBottom = bottomFactor * P;
  GlompBoardHeight = 0.75f * P;
  // Provisional; it is worked out again below from the final camera size.
  GLOMP_SIZE_IN_PIXELS_ = 400 / P * SCREEN_HEIGHT_FACTOR;
  GLOMP_SCALE_NORMALIZED_BY_SCREEN_HEIGHT_ = GLOMP_SIZE_IN_PIXELS_ / GLOMP_SPRITE_WIDTH_HEIGHT;
  LastCalculatedGlompsPerScreen = P;
  // The orthographic size is half the visible height, and the reference frame is 4:3, so 24.67
  // units across give 9.25.
  ApplyCameraSize(P * 0.75f * 0.5f);

  const float os = CameraOrthographicSize;
  // The first test asks whether P units fit across at this camera size, which amounts to a ratio
  // of at least 4:3: 1280 by 720 shows 32.9 units and passes, 405 by 720 shows 10.4 and does not.
  // The second lets in ratios from just above 1.33, so rounding does not decide a 4:3 screen.
  const bool landscape = (rx / (ry / (2 * os)) >= P) || (rx >= ry && rx / ry > 1.33f);

  float W = 0;
  if (landscape) {
    // A portrait layout leaves board units in these fields, and the adjustment below touches only
    // some of them, so all are restored first.
    ResetDangerBarToLandscapeDefaults();
    Landscape = true;
    if (Flag(scene.quarlesGui)) {
      DANGER_BAR_GRAY_BG_Y_FOR_400_BY_300 = 45;
      DANGER_BAR_GRAY_BG_HEIGHT_FOR_400_BY_300 = 210;
      DANGER_BAR_EMPTY_BAR_Y_FOR_400_BY_300 = 55;
      DANGER_BAR_EMPTY_BAR_HEIGHT_FOR_400_BY_300 = 190;
      DANGER_BAR_COUNTER_FULL_Y_FOR_400_BY_300 = 55;
    }
    if (scene.setDangerBarOrientation) scene.setDangerBarOrientation(true, false);
    // Comes before the board is zoomed, since the button is placed by the margin beside the
    // unzoomed field.
    placeLandscapeZoomButton();
    if (isZoomActive()) {
      // The board goes first: it sets the units per screen from which the danger bar takes its
      // scale.
      placeGlompBoardForZoomedMode();
      placeDangerBarForZoomedMode();
    }
  } else {
    // The danger bar lies across the screen below the field.
    const float H = FW + (cols + 0.5f);
    // H is the bar's length along the screen and W its thickness. 5.75, 1.15 and 2.5 are the
    // landscape bar's own proportions: 230 / 40, 230 / 200 and 40 / 16.
    W = H / 5.75f;
    Landscape = false;
    // From here on the fields hold board units, despite their names, and the heights run across
    // the screen because the bar lies on its side.
    DANGER_BAR_GRAY_BG_X_FOR_400_BY_300 = -FW - 0.5f;
    DANGER_BAR_GRAY_BG_Y_FOR_400_BY_300 = OrthoBottom + W;
    DANGER_BAR_GRAY_BG_WIDTH_FOR_400_BY_300 = W;
    DANGER_BAR_GRAY_BG_HEIGHT_FOR_400_BY_300 = H;
    DANGER_BAR_EMPTY_BAR_HEIGHT_FOR_400_BY_300 = H / 1.15f;
    DANGER_BAR_EMPTY_BAR_WIDTH_FOR_400_BY_300 = W / 2.5f;
    DANGER_BAR_EMPTY_BAR_X_FOR_400_BY_300 = DANGER_BAR_GRAY_BG_X_FOR_400_BY_300 + (H - H / 1.15f) * 0.5f;
    DANGER_BAR_EMPTY_BAR_Y_FOR_400_BY_300 = DANGER_BAR_GRAY_BG_Y_FOR_400_BY_300 - (W - W / 2.5f) * 0.5f;
    DANGER_BAR_COUNTER_FULL_X_FOR_400_BY_300 = DANGER_BAR_EMPTY_BAR_X_FOR_400_BY_300;
    DANGER_BAR_COUNTER_FULL_Y_FOR_400_BY_300 = DANGER_BAR_EMPTY_BAR_Y_FOR_400_BY_300 + W / 2.5f;
    DANGER_BAR_TITLE_X_FOR_400_BY_300 = DANGER_BAR_EMPTY_BAR_X_FOR_400_BY_300 + H / 1.15f + 0.75f * 0.3f * W;
    DANGER_BAR_TITLE_Y_FOR_400_BY_300 = DANGER_BAR_EMPTY_BAR_Y_FOR_400_BY_300 - (W / 2.5f) * 0.5f;
    DANGER_BAR_TITLE_WIDTH_FOR_400_BY_300 = W;
    DANGER_BAR_TITLE_HEIGHT_FOR_400_BY_300 = 0.3f * W;
    if (scene.setDangerBarOrientation) scene.setDangerBarOrientation(false, true);

    // Width of the field with its frame and margins, raised where the height needs more. 16
    // small-ball columns at 405 by 720 need 17.58, against 13.33 for the board's height and 12.49
    // for the full frame, so 17.58 stays.
    P = 2 * FW + (cols + 1);
    const float second = W + GlompBoardHeight * rx / ry;
    if (!(P > second)) P = second;
    // On screens nearly as wide as tall the width above leaves too little height: the frame
    // from the sign row (half a unit above the top bar) to the bottom bar under the danger
    // bar must still fit, or the bar and its title are cut off at the bottom.
    const float frameHeight = 0.5f + FW + 0.5f + OrthoBottom + W + FW;
    P = std::max(P, frameHeight * rx / ry);
    LastCalculatedGlompsPerScreen = P;
    // The camera size is half the height, hence the turn by ry / rx: 17.58 units across at 405 by
    // 720 give about 15.63.
    ApplyCameraSize(P * (ry / rx) * 0.5f);
    // In portrait this only hides the button, as zoom is not available there.
    placeLandscapeZoomButton();
  }

  GLOMP_SIZE_IN_PIXELS_ = ry / (2 * CameraOrthographicSize);
  const float px = GLOMP_SIZE_IN_PIXELS_;
  // Read again, because the zoomed board may have replaced it.
  P = LastCalculatedGlompsPerScreen;
  if (landscape) {
    BoardCanvasDontStretch = true;
    if (scene.setBoardCanvasDontStretch) scene.setBoardCanvasDontStretch(true);
  } else {
    BoardCanvasDontStretch = false;
    const float Wg = rx / px;
    // Height left above the field once the bar and margins are taken off, in units. In the 405 by
    // 720 case that is 31.26 - 21.42, about 9.84.
    const float room = ry / px - (FW + W + OrthoBottom + 0.5f);
    const float minSpace = static_cast<float>(MIN_SPACE_ABOVE_FIELD) / px;
    spaceAboveField = 0.5f;
    // With enough room the space above is the larger of half a unit and the minimum. Otherwise it
    // stays at half a unit and the canvas is not stretched; if even that does not fit, the case is
    // reported and the layout goes on.
    if (room >= minSpace) {
      if (minSpace > 0.5f) spaceAboveField = minSpace;
    } else {
      BoardCanvasDontStretch = true;
      if (room < 0.5f) {
        const std::string message = plat::Format(ERROR_SCORE_SIGN_DOESNT_FIT, rx, ry);
        if (scene.reportError) {
          scene.reportError(message);
        } else {
          AnalyticsComponent::ErrorDetected(message);
        }
      }
    }
    if (scene.setBoardCanvasDontStretch) scene.setBoardCanvasDontStretch(BoardCanvasDontStretch);
    // Centres the framed field across the screen.
    OrthoLeft = -0.5f * (FW + 0.5f - (Wg - P) * 0.5f) - 0.5f * (Wg - cols - FW - (Wg - P) * 0.5f);
    OrthoTop = -0.5f - FW - spaceAboveField;
    if (kBallColumns <= 4) {
      // Narrow boards: the bar stands upright beside the field, which sits at the bottom.
      OrthoTop = GlompBoardHeight - ry / px - sideBarFactor * GlompBoardHeight;
      // S is the free width on one side of the field and E the bar's thickness, 60 % of it but at
      // most 1.5. Four small-ball columns at 405 by 720 leave S of about 3.12, so E is 1.5.
      const float S = (P - cols - 2 * FW - 0.5f) * 0.5f;
      const float E = std::min(0.6f * S, 1.5f);
      const float rows = static_cast<float>(kBallRows - 2);
      DANGER_BAR_GRAY_BG_X_FOR_400_BY_300 = FW + cols + (S - E) * 0.5f;
      DANGER_BAR_GRAY_BG_Y_FOR_400_BY_300 = 1 - FW;
      DANGER_BAR_GRAY_BG_WIDTH_FOR_400_BY_300 = E;
      DANGER_BAR_GRAY_BG_HEIGHT_FOR_400_BY_300 = rows;
      DANGER_BAR_EMPTY_BAR_HEIGHT_FOR_400_BY_300 = rows / 1.15f;
      DANGER_BAR_EMPTY_BAR_Y_FOR_400_BY_300 =
          DANGER_BAR_GRAY_BG_Y_FOR_400_BY_300 + (rows - DANGER_BAR_EMPTY_BAR_HEIGHT_FOR_400_BY_300) * 0.5f;
      DANGER_BAR_EMPTY_BAR_WIDTH_FOR_400_BY_300 = E / 2.5f;
      DANGER_BAR_EMPTY_BAR_X_FOR_400_BY_300 = DANGER_BAR_GRAY_BG_X_FOR_400_BY_300 + (E - E / 2.5f) * 0.5f;
      DANGER_BAR_COUNTER_FULL_X_FOR_400_BY_300 = DANGER_BAR_EMPTY_BAR_X_FOR_400_BY_300;
      DANGER_BAR_COUNTER_FULL_Y_FOR_400_BY_300 = DANGER_BAR_EMPTY_BAR_Y_FOR_400_BY_300;
      DANGER_BAR_TITLE_X_FOR_400_BY_300 = DANGER_BAR_GRAY_BG_X_FOR_400_BY_300 + E * 0.5f;
      DANGER_BAR_TITLE_WIDTH_FOR_400_BY_300 = 1.25f * E;
      DANGER_BAR_TITLE_HEIGHT_FOR_400_BY_300 = 0.3f * DANGER_BAR_TITLE_WIDTH_FOR_400_BY_300;
      DANGER_BAR_TITLE_Y_FOR_400_BY_300 =
          DANGER_BAR_GRAY_BG_Y_FOR_400_BY_300 - 0.75f * DANGER_BAR_TITLE_HEIGHT_FOR_400_BY_300;
      // Replaces the lying orientation set earlier in this layout.
      if (scene.setDangerBarOrientation) scene.setDangerBarOrientation(true, false);
    }
    if (scene.setZoomIcon) scene.setZoomIcon();
  }

  GLOMP_Y_STRETCH_ = 1;
  if (scene.resizeBoardCanvas) scene.resizeBoardCanvas();
  CenterX = (cols - 0.5f) * 0.5f;

  // Read before it is set, so that the sprites' hook can tell the first layout from later ones.
  const bool first = !glompsInitialized;
  glompsInitialized = true;
  if (scene.initBallSprites) scene.initBallSprites(first);
  if (scene.removeAimer) scene.removeAimer();
  if (scene.placeDangerBarObjects) scene.placeDangerBarObjects();
  if (scene.robotInit) {
    scene.robotInit();
  } else {
    Robot::Instance().Init();
  }
  NeedBkgReset = true;
  // Pads narrow boards to five columns: 4 get one extra, 3 get two.
  FieldExtraRightSpace = kBallColumns <= 4 ? 5 - kBallColumns : 0;
}

// ---- zoom ----

float DrawingRoutines::ZoomedPixelsPerUnit() const {
  // The screen's height holds three quarters of the units across: 20 units give 15 high, so 720
  // pixels give 48 per unit.
  return Resolution().second / (LastCalculatedGlompsPerScreen * 0.75f * 0.5f * 2);
}

// Zooming from portrait: the mode is stored before the new layout is asked for, because the layout
// reads the stored mode. The argument has no effect.
void DrawingRoutines::ZoomOn(bool /*value*/) {
  LandScapeZoomInGameActivatedFromPortrait = true;
  Scene& scene = SceneHooks();
  if (scene.storeLandscapeZoomMode) scene.storeLandscapeZoomMode(ZOOM2);
  if (scene.forceLandscapeAndRelayout) scene.forceLandscapeAndRelayout();
}

// Zoom is for the small-ball board of 14 rows only. This is the portrait question, isZoomAvailable
// the landscape one, and isZoomActive also needs a stored mode.
bool DrawingRoutines::ZoomAllowed() const {
  const bool k14 = kBallRows == 14 && kBallSize != 32;
  return Flag(SceneHooks().enableZoom) && k14 && !Landscape;
}

bool DrawingRoutines::isZoomAvailable() const {
  const bool k14 = kBallRows == 14 && kBallSize != 32;
  return Flag(SceneHooks().enableZoom) && Landscape && k14;
}

bool DrawingRoutines::isZoomActive() const {
  const bool k14 = kBallRows == 14 && kBallSize != 32;
  return StoredZoomMode() != NONE && Landscape && k14;
}

bool DrawingRoutines::boardOnTheLeftWhenZoomed() {
  if (StoredZoomMode() != NONE) return false;
  GLOMP_SIZE_IN_PIXELS_ = ZoomedPixelsPerUnit();
  const float Wg = Resolution().first / GLOMP_SIZE_IN_PIXELS_;
  return (Wg - LastCalculatedGlompsPerScreen) * 0.5f < 1.5f;
}

// Depends on LastCalculatedGlompsPerScreen, which must already hold the zoomed width. For ZOOM2 at
// 1280 by 720, 20 units give 48 pixels each and 26.67 units across; M is 3.33, the width beside
// the board 9.58, and zoomedOrthoLeft comes to -2.25.
std::map<std::string, float> DrawingRoutines::getMiscValuesForZoomedMode() {
  GLOMP_SIZE_IN_PIXELS_ = ZoomedPixelsPerUnit();
  const float Wg = Resolution().first / GLOMP_SIZE_IN_PIXELS_;
  const float P = LastCalculatedGlompsPerScreen;
  const float M = (Wg - P) * 0.5f;
  const float cols = static_cast<float>(kBallColumns);
  std::map<std::string, float> values;
  values["zoomedOrthoTop"] = StoredZoomMode() == ZOOM2 ? 0.0f : -0.5f;
  const bool onTheLeft = boardOnTheLeftWhenZoomed();
  values["zoomedOrthoLeft"] =
      onTheLeft ? M - 0.7916662f : M - 0.7916662f - (Wg - (cols + 0.5f + 0.583344f)) * 0.5f;
  return values;
}

void DrawingRoutines::placeLandscapeZoomButton() {
  Scene& scene = SceneHooks();
  if (!isZoomAvailable()) {
    if (scene.placeLandscapeZoomButton) scene.placeLandscapeZoomButton(false, {}, false);
    return;
  }
  const auto [rx, ry] = Resolution();
  GLOMP_SIZE_IN_PIXELS_ = ZoomedPixelsPerUnit();
  const float px = GLOMP_SIZE_IN_PIXELS_;
  const float Wg = rx / px;
  // The middle of the left margin less one unit, and a quarter of the height down. 1280 by 720
  // with small balls gives about (41, -180).
  const BoardVec2 position{px * ((Wg - LastCalculatedGlompsPerScreen) * 0.5f) * 0.5f - px, -0.25f * ry};
  const bool zoomOut = StoredZoomMode() == ZOOM2;
  // Without zoom the button goes when the margin is too narrow for it. While zoomed it stays, so
  // that the player can get back.
  const bool show = !boardOnTheLeftWhenZoomed();
  if (scene.placeLandscapeZoomButton) scene.placeLandscapeZoomButton(show, position, zoomOut);
}

void DrawingRoutines::placeGlompBoardForZoomedMode() {
  const LANDSCAPE_ZOOM_MODE mode = StoredZoomMode();
  if (mode == ZOOM2) {
    // The width has to be set before getMiscValuesForZoomedMode is called below, which derives the
    // offset from it. 20 units across make 15 high, and 21.33 make 16.
    LastCalculatedGlompsPerScreen = 20;
    OrthoTop = 0;
  } else if (mode == ZOOM1) {
    LastCalculatedGlompsPerScreen = 21.33333f;
    OrthoTop = -0.5f;
  }
  Scene& scene = SceneHooks();
  if (mode == ZOOM1 || mode == ZOOM2) {
    OrthoLeft = getMiscValuesForZoomedMode()["zoomedOrthoLeft"];
  }
  float left = OrthoLeft;
  float top = OrthoTop;
  // An override takes the place of the computed offset; otherwise the computed one is handed out
  // to be stored. Both happen before the camera size is applied, which does not depend on them.
  if (scene.takeOrthoLeftTopOverride && scene.takeOrthoLeftTopOverride(left, top)) {
    OrthoLeft = left;
    OrthoTop = top;
  } else if ((mode == ZOOM1 || mode == ZOOM2) && scene.storeControllerOrthoLeftTop) {
    scene.storeControllerOrthoLeftTop(OrthoLeft, OrthoTop);
  }
  ApplyCameraSize(LastCalculatedGlompsPerScreen * 0.75f * 0.5f);
}

void DrawingRoutines::placeDangerBarForZoomedMode() {
  const float rx = Resolution().first;
  GLOMP_SIZE_IN_PIXELS_ = ZoomedPixelsPerUnit();
  const float px = GLOMP_SIZE_IN_PIXELS_;
  const float Wg = rx / px;
  const float freeUnits = Wg - (static_cast<float>(kBallColumns) + 0.5f + 0.583344f);
  const float F = px * freeUnits;
  if (F * 0.8f < DANGER_BAR_TITLE_WIDTH_FOR_400_BY_300) DANGER_BAR_TITLE_WIDTH_FOR_400_BY_300 = F * 0.8f;
  // The same proportions to the title's width as in the landscape defaults: 40 / 50, 16 / 50 and,
  // for the height, 15 / 50.
  DANGER_BAR_GRAY_BG_WIDTH_FOR_400_BY_300 = 0.8f * DANGER_BAR_TITLE_WIDTH_FOR_400_BY_300;
  DANGER_BAR_EMPTY_BAR_WIDTH_FOR_400_BY_300 = 0.32f * DANGER_BAR_TITLE_WIDTH_FOR_400_BY_300;
  DANGER_BAR_TITLE_HEIGHT_FOR_400_BY_300 = 0.3f * DANGER_BAR_TITLE_WIDTH_FOR_400_BY_300;
  // The distance of the bar's centre from the right edge, in 400ths of the width. A centred board
  // has half the free width on its right, so the middle of that is a quarter of F: F = 460 at 1280
  // gives about 35.9.
  const float shift = boardOnTheLeftWhenZoomed() ? 200 * F / rx : 100 * F / rx;
  DANGER_BAR_GRAY_BG_X_FOR_400_BY_300 = 400 - shift - DANGER_BAR_GRAY_BG_WIDTH_FOR_400_BY_300 * 0.5f;
  DANGER_BAR_TITLE_X_FOR_400_BY_300 = DANGER_BAR_GRAY_BG_X_FOR_400_BY_300 + DANGER_BAR_GRAY_BG_WIDTH_FOR_400_BY_300 * 0.5f;
  DANGER_BAR_EMPTY_BAR_X_FOR_400_BY_300 =
      DANGER_BAR_GRAY_BG_X_FOR_400_BY_300 +
      (DANGER_BAR_GRAY_BG_WIDTH_FOR_400_BY_300 - DANGER_BAR_EMPTY_BAR_WIDTH_FOR_400_BY_300) * 0.5f;
  DANGER_BAR_COUNTER_FULL_X_FOR_400_BY_300 = DANGER_BAR_EMPTY_BAR_X_FOR_400_BY_300;
}

float DrawingRoutines::ZoomedSignHeight() const { return StoredZoomMode() == ZOOM2 ? 0.5625f : 0.75f; }

// ---- conversions ----

float DrawingRoutines::GLXToWorldXGlompUnits(float x) const {
  // The world's origin is the middle of the screen, so half the width and the field's offset come
  // off.
  return x - LastCalculatedGlompsPerScreen * 0.5f - OrthoLeft;
}

float DrawingRoutines::GLYToWorldYGlompUnits(float y) const {
  const float ry = Resolution().second;
  // Board y counts downwards and world y upwards, hence the minus. Half the screen's height is
  // taken from the real resolution, not from the 4:3 frame.
  return OrthoTop + (ry * 0.5f / GLOMP_SIZE_IN_PIXELS_ - GLOMP_Y_STRETCH_ * y);
}

float DrawingRoutines::GLXToWorldXFullScreen(float x) const {
  const float P = LastCalculatedGlompsPerScreen;
  // Spreads the P units over the whole width. The y version uses the same scale, with 0.375 P as
  // half the height of a 4:3 frame.
  return (x - P * 0.5f - OrthoLeft) * SCREEN_WIDTH() / P;
}

float DrawingRoutines::GLYToWorldYFullScreen(float y) const {
  const float P = LastCalculatedGlompsPerScreen;
  return (OrthoTop + (P * 0.375f - y)) * SCREEN_WIDTH() / P;
}

// ---- placement arithmetic ----

BoardVec2 DrawingRoutines::RectPositionOnBoardUsingGlompGLUnits(float x, float y) const {
  return {GLOMP_SIZE_IN_PIXELS_ * GLXToWorldXGlompUnits(x), GLOMP_SIZE_IN_PIXELS_ * GLYToWorldYGlompUnits(y)};
}

BoardVec2 DrawingRoutines::RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(float x, float y) const {
  const auto [rx, ry] = Resolution();
  const float px = GLOMP_SIZE_IN_PIXELS_;
  // Adding half a screen in board units moves the origin from the centre to the top left corner.
  // The stretch is divided out because the conversion multiplies y by it again.
  return RectPositionOnBoardUsingGlompGLUnits(x + rx * 0.5f / px, y + ry * 0.5f / (GLOMP_Y_STRETCH_ * px));
}

BoardVec2 DrawingRoutines::RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeftStartingAtLeftSideOfScreen(float x,
                                                                                                          float y) {
  // Refreshes the shared pixels per unit first, then takes off the side margin, so that x counts
  // from the screen's edge and not from the frame's.
  GLOMP_SIZE_IN_PIXELS_ = ZoomedPixelsPerUnit();
  const float rx = Resolution().first;
  return RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(
      x - (rx / GLOMP_SIZE_IN_PIXELS_ - LastCalculatedGlompsPerScreen) * 0.5f, y);
}

BoardVec2 DrawingRoutines::RectPositionByPercentageOfScreenSizeAnchoredToTopLeft(float fx, float fy) {
  // y is negated because positions go down from the top: 0.25 of a height of 720 gives -180.
  return {SCREEN_WIDTH() * fx, SCREEN_HEIGHT() * -fy};
}

BoardVec2 DrawingRoutines::RectWidthAndHeightInGlompUnits(float w, float h, bool isRotated) const {
  const float px = GLOMP_SIZE_IN_PIXELS_;
  const float s = GLOMP_Y_STRETCH_;
  // The stretch applies to the screen's vertical, which is the width of a rotated rect.
  return {px * (isRotated ? s : 1) * w, px * (isRotated ? 1 : s) * h};
}

BoardVec2 DrawingRoutines::RectWidthAndHeightInReferenceResolutionUnitsScaledByScreenHeightAndWidth(float w,
                                                                                                   float h) const {
  return {SCREEN_WIDTH_FACTOR * w, SCREEN_HEIGHT_FACTOR * h};
}

BoardVec2 DrawingRoutines::SpriteWidthAndHeighInGlompUnits(float w, float h) const {
  // Leaves out the vertical stretch, so sprites keep their shape.
  return {GLOMP_SIZE_IN_PIXELS_ * w, GLOMP_SIZE_IN_PIXELS_ * h};
}

std::array<float, 3> DrawingRoutines::TransformLocalScaleByGlompSize(float x, float y, float z) const {
  const float px = GLOMP_SIZE_IN_PIXELS_;
  return {px * x, px * y * GLOMP_Y_STRETCH_, px * z};
}

std::array<float, 3> DrawingRoutines::TransformLocalScaleByGlompSize(float x, float y, float z, float widthToFactorOut,
                                                                     float heightToFactorOut) const {
  // Dividing by the picture's own size makes x and y the wanted size in units; neither divisor may
  // be zero.
  return TransformLocalScaleByGlompSize(x / widthToFactorOut, y / heightToFactorOut, z);
}

// Takes percentages with the height first but returns the width first: TextSize(6, 30) on 405 by
// 720 gives 121.5 by 43.2.
BoardVec2 DrawingRoutines::TextSize(float pct, float widthPct) {
  return {SCREEN_WIDTH() * widthPct / 100, SCREEN_HEIGHT() * pct / 100};
}

// The same order as TextSize, height before width, in board units.
BoardVec2 DrawingRoutines::TextSizeInGlompUnits(float height, float width) const {
  return {GLOMP_SIZE_IN_PIXELS_ * width, GLOMP_SIZE_IN_PIXELS_ * height};
}
