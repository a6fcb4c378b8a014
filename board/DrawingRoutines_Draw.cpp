// The play screen: the static background rebuilt once after each layout, and every frame
// the danger bar's filling, the wall with its rim, the gun and one ball picture at a time.
// Drawing an element means placing, sizing and showing its scene object.
#include <algorithm>
#include <cmath>
#include <vector>

#include "board/DrawKaboomMeshes.h"
#include "board/DrawingRoutines.h"
#include "board/KaboomSprite.h"
#include "board/GameBoard.h"
#include "board/GlompSprite.h"
#include "board/GlompSprite_Draw.h"
#include "board/LevelData.h"
#include "board/LoadLevs.h"
#include "board/PlayFieldDrawObjects.h"
#include "board/Robot.h"
#include "board/Timing.h"
#include "content/EngineAssets.h"
#include "content/PictureLibrary.h"
#include "foundation/MeshGLCoordinateStack.h"
#include "foundation/MeshGLDraw.h"
#include "foundation/PlayerData.h"
#include "platform/engine/TextMetrics.h"

namespace {

PlayFieldDrawObjects* Objects() { return PlayFieldDrawObjects::Current(); }

// A missing component, or one without a rectangle, is passed over quietly, so callers can hand in
// scene members without testing them first.
void Anchored(eng::Component* c, BoardVec2 p) {
  if (c && c->rectTransform()) c->rectTransform()->anchoredPosition({p.x, p.y});
}
void Sized(eng::Component* c, BoardVec2 s) {
  if (c && c->rectTransform()) c->rectTransform()->sizeDelta({s.x, s.y});
}
// The present state is compared first, so a per-frame call touches the scene object only when its
// visibility really changes.
void Show(eng::Component* c, bool show) {
  if (c && c->gameObject() && c->gameObject()->activeSelf() != show) c->gameObject()->SetActive(show);
}

// Text rectangles hold their font at a size that fills their height. With fitWidth, smaller
// where the text would run out of the rectangle's width: a caption sized by the window's
// height alone runs into its number on a window not much wider than 4:3.
void FitFont(eng::Text* text, bool fitWidth = false) {
  if (!text || !text->rectTransform()) return;
  const eng::Vector2 box = text->rectTransform()->sizeDelta();
  // Four fifths of the height, cut to whole pixels and never under 6: a height of 20 gives 16,
  // while a height of 5 would give 4 and is raised to 6.
  int size = std::max(6, static_cast<int>(box.y * 0.8f));
  if (!fitWidth) {
    text->fontSize = size;
    return;
  }
  const std::string plain = text->PlainText();
  const bool bold = text->fontStyle == eng::FontStyle::Bold || text->fontStyle == eng::FontStyle::BoldAndItalic;
  const bool italic = text->fontStyle == eng::FontStyle::Italic || text->fontStyle == eng::FontStyle::BoldAndItalic;
  // With size 16, a text measuring 120 and a box 90 wide, the guess is 16 * 90 / 120 = 12. Glyph
  // widths don't shrink exactly in proportion, so the loop below measures again. A box without
  // width is left out of both steps, as it would force the smallest size.
  const eng::TextMeasurer& measure = eng::CurrentTextMeasurer();
  // Widths grow with the size: a first guess in proportion, then down a step at a time.
  if (const int width = measure.Width(plain, {bold, italic, size}); box.x > 0 && width > box.x)
    size = std::max(6, static_cast<int>(size * box.x / width));
  while (size > 6 && box.x > 0 && measure.Width(plain, {bold, italic, size}) > box.x) --size;
  text->fontSize = size;
}

// Half the drawn width of the gun base, in board units.
constexpr float kGunBaseRadius = 1.05f;

void PlaceCorner(const DrawingRoutines& dr, eng::Image* corner, float x, float y) {
  if (!corner) return;
  Anchored(corner, dr.RectPositionOnBoardUsingGlompGLUnits(x, y));
  Sized(corner, dr.RectWidthAndHeightInGlompUnits(dr.FrameWidth, dr.FrameWidth, false));
  // The rectangle alone carries the size of this square, so a scale left on the object must not
  // multiply it.
  corner->transform()->localScale({1, 1, 1});
}

}  // namespace

// One table for all callers, built on the first call. Entries may be empty: the users test them
// before calling, and drawing then falls back to the game's own objects.
DrawingRoutines::DrawHooks& DrawingRoutines::DrawingHooks() {
  static DrawHooks hooks;
  return hooks;
}

// Fills the two replaceable steps of the frame, the balls and the robot, from the hooks or else
// from the current board and robot. With neither a hook nor a board the ball step does nothing,
// and the rest of the frame is still drawn.
void DrawingRoutines::DrawGameScreen() {
  const DrawHooks& hooks = DrawingHooks();
  GameBoard* board = GameBoard::Board();
  DrawGameScreen(
      [&] {
        if (hooks.drawBoardGlomps) {
          hooks.drawBoardGlomps();
        } else if (board) {
          board->DrawBoardGlomps();
        }
      },
      [&] {
        if (hooks.robotHandle) {
          hooks.robotHandle();
        } else {
          Robot::Instance().Handle();
        }
      });
}

// Draws the balls of the given board and bypasses the drawBoardGlomps and robotHandle hooks.
// DrawWall still asks GameBoard::Board(), so the wall follows the current board and not this
// argument.
void DrawingRoutines::DrawGameScreen(GameBoard& board) {
  DrawGameScreen([&] { board.DrawBoardGlomps(); }, [] { Robot::Instance().Handle(); });
}

// The common frame behind both overloads. It must run once per frame, since DrawDangerBar and
// DrawWall also move their animations on by the time factor; a second call would make bar and wall
// run faster.
void DrawingRoutines::DrawGameScreen(const std::function<void()>& boardGlomps, const std::function<void()>& robot) {
  const DrawHooks& hooks = DrawingHooks();
  const bool fast = hooks.useFastDraw ? hooks.useFastDraw() : PlayerData::UseFastDraw();
  // Fast drawing builds the background once and then relies on NeedBkgReset to be raised again
  // after a layout change. Slow drawing leaves the flag alone, so a pending rebuild is still done
  // when fast drawing is switched on later.
  if (fast) {
    if (NeedBkgReset) {
      SetupFastDrawBackground();
      NeedBkgReset = false;
    }
  } else {
    DrawGunPart(GUN_BASE, 0);
  }
  DrawDangerBar();
  boardGlomps();
  DrawWall();
  for (int w = 1; w <= 4; ++w) DrawGunPart(GUN_PART, w);
  for (int w = 0; w <= 2; ++w) DrawGunPart(GUN_STAR, w);
  // Comes after the balls, because it hides the explosion and orbiter pictures whose shown flags
  // are down and must not act on them before the balls have been drawn.
  KaboomDrawing::SyncShown(KaboomSprite::Instance());
  robot();
}

// DrawFieldBackground has to come before PlaceLevelLabel at the end, which reads the platform's
// size and scale to find the room for the level name.
void DrawingRoutines::SetupFastDrawBackground() {
  DrawDangerBarBack();
  DrawFieldBackground();
  DrawGunPart(GUN_BASE, 0);

  const LoadLevs& levs = LoadLevs::Instance();
  const auto& order = LevelData::Instance().PuzzleNumber;
  const int level = levs.CurrLevel;
  // CurrLevel is an index into the puzzle order. An index outside the table draws the name for
  // number 0 instead of reading past its ends.
  LoadLevs::Instance().DrawLevelName(level >= 0 && level < static_cast<int>(order.size()) ? order[level] : 0);

  PlayFieldDrawObjects* o = Objects();
  if (!o) return;
  const float cols = static_cast<float>(kBallColumns);
  auto plot = [&](eng::Text* text, const char* caption, float tx, float ty, float pct, float widthPct) {
    if (!text) return;
    PlotText(text, tx, ty, caption, 1, 1, 0);
    // The rectangle must have its size before FitFont, which reads height and width back from it.
    TextSize(text, pct, widthPct);
    FitFont(text, true);
  };
  if (Landscape) {
    if (PlayerData::QuarlesGui()) {
      plot(o->ScoreSign, "Score: ", 85.625f, 86.666664f, 3.3333333f, 10);
    } else {
      plot(o->ScoreSign, "Score: ", 81, 91, 4, 7);
    }
    if (isZoomActive()) placeScoreSignText();
    plot(o->GlompsUsedSign, "Glomps Used:", 80, 2, 4, 15);
    if (isZoomActive()) placeGlompsUsedSignTextForZoomedMode();
  } else {
    // Half a unit of text is too small to read on boards of many columns: the row grows
    // into the space above the frame, and the captions take the widths their letters need,
    // so that the whole row ends inside the frame.
    const float px = GLOMP_SIZE_IN_PIXELS_;
    // MIN_READABLE_SIGN_PIXELS / px is the wanted height in board units. If 16 pixels were needed
    // at 20 pixels per unit, that would be 0.8, cut to 0.7 if only 0.7 were free above the field.
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    const float h = std::clamp(MIN_READABLE_SIGN_PIXELS / px, SCORE_SIGN_TEXT_HEIGHT_IN_GLOMP_UNITS_IN_PORTRAIT,
                               std::max(SCORE_SIGN_TEXT_HEIGHT_IN_GLOMP_UNITS_IN_PORTRAIT, spaceAboveField));
    // y grows downward and the field begins at -0.5, so the row's lower edge rests on the outer
    // edge of the frame.
    const float top = -0.5f - FrameWidth - h;
    // Uses the same four fifths and minimum of 6 as FitFont, so the captions are measured at the
    // font size they get further down. The two rules have to change together.
    const eng::FontFace face{false, false, std::max(6, static_cast<int>(h * px * 0.8f))};
    const eng::TextMeasurer& measure = eng::CurrentTextMeasurer();
    auto width = [&](const char* s, float least) {
      // Two pixels of slack are added before the measured width is turned into board units.
      return std::max(least, (static_cast<float>(measure.Width(s, face)) + 2) / px);
    };
    // A field of five columns or fewer is too narrow for the row, so its ends are taken from the
    // visible width, 0.1 inside each side, instead of from the field.
    const bool narrow = kBallColumns <= 5;
    const float left = narrow ? OrthoLeft + 0.1f : -0.5f;
    const float right = narrow ? OrthoLeft + LastCalculatedGlompsPerScreen - 0.1f : cols;
    const float scoreWidth = width("Score: ", 1.25f);
    const float usedWidth = width("Glomps Used:", 2.75f);
    const float usedValue = width("0000", 0.5f);
    // The caption keeps its usual place unless it and four digits need more room. With 10 columns
    // and the least widths, 10 - 0.5 - 2.75 = 6.75 is left of the usual 7 and wins.
    const float usedX = std::min(narrow ? OrthoLeft + LastCalculatedGlompsPerScreen - 4 : cols - 3,
                                 right - usedValue - usedWidth);
    PortraitSignHeight = h;
    PortraitGlompsUsedValueWidth = std::max(0.5f, right - usedX - usedWidth);
    // The score gets what lies between its caption and the next one, less a gap of a quarter unit,
    // held between 0.5 and 5.5. In the example of 10 columns that is 6.75 + 0.5 - 1.25 - 0.25 =
    // 5.75, cut to 5.5.
    PortraitScoreValueWidth = std::max(0.5f, std::min(5.5f, usedX - left - scoreWidth - 0.25f));
    auto place = [&](eng::Text* text, const char* caption, float x, float w) {
      if (!text) return;
      SetTextAndColor(text, caption, 1, 1, 0);
      SetRectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(text->gameObject(), x, top);
      SetTextSizeInGlompUnits(text, h, w);
      // No width fitting is needed here: the rectangle was already made wide enough for the
      // measured caption.
      FitFont(text);
    };
    place(o->ScoreSign, "Score: ", left, scoreWidth);
    place(o->GlompsUsedSign, "Glomps Used:", usedX, usedWidth);
  }
  PlaceLevelLabel();
}

void DrawingRoutines::PlaceLevelLabel() {
  PlayFieldDrawObjects* o = Objects();
  if (!o || !o->LevelLabelContainer || !o->LevelLabel) return;
  // The level name sits on the left half of the gun platform, clear of the signs above
  // the field.
  eng::RectTransform* container = o->LevelLabelContainer;
  // Stays zero when there is no platform object, which leaves the container without any size.
  BoardVec2 platform{0, 0};
  if (o->Platform && o->Platform->rectTransform()) {
    const eng::Vector2 size = o->Platform->rectTransform()->sizeDelta();
    const eng::Vector3 scale = o->Platform->transform()->localScale();
    platform = {size.x * scale.x, size.y * scale.y};
  }
  // The same left edge and top as the platform in DrawFieldBackground; moving one means moving the
  // other.
  const BoardVec2 corner = RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(-0.5f, CenterY + 0.5f);
  container->anchoredPosition({corner.x, corner.y});
  container->sizeDelta({platform.x * 0.5f, platform.y});

  eng::Text* label = o->LevelLabel;
  eng::RectTransform* rt = label->rectTransform();
  label->color = {1, 1, 1, 1};
  label->alignment = eng::TextAnchor::MiddleLeft;
  BoardVec2 box{platform.x * 0.5f, platform.y / 1.3f};
  if (PlayerData::QuarlesGui()) {
    rt->anchorMin({0, 0.3685333f});
    rt->anchorMax({1, 0.7270222f});
    rt->pivot({0.5f, 0.5f});
    // The anchors stretch the label over a share of the container's height, so the box height is
    // that same share of the platform: 0.7270222 - 0.3685333, about 0.36.
    box = {platform.x * 0.5f, platform.y * (0.7270222f - 0.3685333f)};
  } else {
    rt->anchorMin({0.5f, 0.5f});
    rt->anchorMax({0.5f, 0.5f});
    rt->pivot({0.5f, 0.5f});
  }
  rt->anchoredPosition({0, 0});
  FitFont(label);
  // The label's own text sizes follow the screen's height, which in portrait can be more
  // than the platform holds: the label then shrinks as a whole until its line fits.
  const eng::TextMeasurer& measurer = eng::CurrentTextMeasurer();
  const std::vector<eng::TextRun> runs = label->Runs();
  // Drawn sizes are whole pixels, so a scale is checked at the sizes it rounds to.
  auto extent = [&](float scale) {
    float width = 0, height = 0;
    for (const eng::TextRun& run : runs) {
      const int size = std::max(1, static_cast<int>(static_cast<float>(run.size) * scale + 0.5f));
      width += static_cast<float>(measurer.Width(run.text, {run.bold, run.italic, size}));
      height = std::max(height, static_cast<float>(size));
    }
    return BoardVec2{width, height};
  };
  // The line ends before the gun base, which overlaps the container's right end.
  const float clear = std::min(box.x, GLOMP_SIZE_IN_PIXELS_ * (CenterX - kGunBaseRadius + 0.5f));
  const BoardVec2 full = extent(1);
  float k = 1;
  // The tighter direction decides. A line of 300 by 40 in a space of 200 by 30 gives 0.667 for the
  // width and 0.75 for the height, so 0.667 is kept. A limit that isn't positive is skipped, since
  // it would make the scale zero or negative.
  if (full.x > clear && clear > 0) k = clear / full.x;
  if (full.y > box.y && box.y > 0) k = std::min(k, box.y / full.y);
  // Rounding can make the line slightly too large at the computed scale, so it is shrunk by 3
  // percent at a time. Twenty tries go down to about 54 percent of the first guess, which bounds
  // the work.
  for (int tries = 0; tries < 20 && k > 0.05f; ++tries) {
    const BoardVec2 drawn = extent(k);
    if (drawn.x <= clear && drawn.y <= box.y) break;
    k *= 0.97f;
  }
  // Keeps the divisions by k below within bounds, even for a very long name.
  k = std::max(k, 0.05f);
  rt->localScale({k, k, 1});
  if (PlayerData::QuarlesGui()) {
    // A stretched label takes its box from the anchors; a shrunken one is widened back.
    rt->sizeDelta({box.x / k - box.x, box.y / k - box.y});
  } else {
    // Dividing by the scale keeps the drawn box unchanged: a box of 100 at scale 0.5 gets a
    // rectangle of 200, drawn as 100 again. The stretched case stores just the 100 to be added to
    // what the anchors give.
    rt->sizeDelta({box.x / k, box.y / k});
  }
}

void DrawingRoutines::DrawFieldBackground() {
  PlayFieldDrawObjects* o = Objects();
  if (!o) return;
  const float cols = static_cast<float>(kBallColumns);
  const float rows = static_cast<float>(kBallRows);
  const float FW = FrameWidth;
  // In portrait a strip of this width is kept below the field for the danger bar, so the lower bar
  // and corners move down by it.
  const float W = Landscape ? 0 : DANGER_BAR_GRAY_BG_WIDTH_FOR_400_BY_300;
  // Texture repeats per board unit. Multiplying by width and height keeps the pattern's size the
  // same for every number of columns and rows: 10 columns with 32-pixel balls give 10.5 *
  // 0.648648, about 6.8 repeats across.
  const float a = kBallSize == 32 ? 0.648648f : 0.48648602f;
  const float extra = static_cast<float>(FieldExtraRightSpace);
  // Without a current board the texture already set stays in place.
  if (GameBoard* board = GameBoard::Board(); board && o->FieldBackground)
    o->FieldBackground->texture = content::TextureFor(content::BackgroundName(board->BkgNumber));

  tileRawImage(o->FieldBackground, -0.5f, -0.5f, cols + 0.5f, rows, a * (cols + 0.5f), a * rows);
  // Fills what remains between the lowest row and the bottom of the view, at half the repeat rate
  // of the field.
  const float darkHeight = OrthoBottom - (rows - 0.5f);
  tileRawImage(o->DarkBricks, -0.5f, rows - 0.5f, cols + 0.5f, darkHeight, 0.5f * a * (cols + 0.5f),
               0.5f * a * darkHeight);
  const float platformTop = CenterY + 0.5f;
  // The height comes to 48 / kBallSize - 0.5 units, so 32-pixel balls give a platform one unit
  // high.
  tileRawImage(o->Platform, -0.5f, platformTop, (cols + extra) - 1.3f + 0.5f,
               (CenterY + 48.0f / static_cast<float>(kBallSize)) - platformTop, (cols + 0.5f + extra) * 0.5f, 1);
  tileRawImage(o->HoriBar, -0.5f, -0.5f - FW, cols + 0.5f, FW, cols / FW, 1);
  tileRawImage(o->BottomHoriBar, -0.5f, OrthoBottom + W, cols + 0.5f, FW, cols / FW, 1);
  Show(o->BottomHoriBar, !Landscape);
  const float hL = OrthoBottom + 0.5f + (Landscape ? 0 : FW + W);
  // Extra space on the right shortens this bar to three quarters of the view: with OrthoBottom at
  // 16 in landscape it is 12.5 long against 16.5 on the left. Without extra space it ends where
  // its lower corner box begins in portrait.
  const float hR = (FieldExtraRightSpace > 0 ? 0.75f * OrthoBottom + 0.5f : OrthoBottom + 0.5f) + (Landscape ? 0 : W);
  tileRawImage(o->LeftVertBar, -0.5f - FW, -0.5f, FW, hL, 1, OrthoBottom / FW);
  tileRawImage(o->RightVertBar, cols, -0.5f, FW, hR, 1, OrthoBottom / FW);
  PlaceCorner(*this, o->LeftCornerBox, -0.5f - FW, -0.5f - FW);
  PlaceCorner(*this, o->RightCornerBox, cols, -0.5f - FW);
  PlaceCorner(*this, o->BottomLeftCornerBox, -0.5f - FW, OrthoBottom + W);
  PlaceCorner(*this, o->BottomRightCornerBox, cols, OrthoBottom + W);
  Show(o->BottomLeftCornerBox, !Landscape);
  Show(o->BottomRightCornerBox, !Landscape);
}

// Places one piece of the gun from the centre and the aim vector AngleX, AngleY. An index that
// fits no piece leaves the object null, and the call then changes nothing.
void DrawingRoutines::DrawGunPart(GunPart part, int which) {
  PlayFieldDrawObjects* o = Objects();
  if (!o) return;
  eng::Image* object = nullptr;
  float x = 0, y = 0, s = 0;
  switch (part) {
    case GUN_BASE:
      object = o->GunBase;
      x = CenterX;
      y = CenterY;
      // Twice kGunBaseRadius. PlaceLevelLabel uses the radius to keep the name clear of the base,
      // so both values must agree.
      s = 2.1f;
      break;
    case GUN_PART: {
      s = 0.75f;
      if (which >= 1 && which <= 3) {
        object = which == 1 ? o->GunPart1 : which == 2 ? o->GunPart2 : o->GunPart3;
        // The pieces sit half a unit apart along the aim, at 0.85, 1.35 and 1.85 from the centre;
        // the tip continues the row at 2.35.
        const float d = 0.5f * (static_cast<float>(which) + 0.7f);
        x = CenterX + d * AngleX;
        y = CenterY + d * AngleY;
      } else if (which == 4) {
        object = o->shootertip;
        x = CenterX + 0.5f * 4.7f * AngleX;
        y = CenterY + 0.5f * 4.7f * AngleY;
      }
      break;
    }
    case GUN_STAR:
      s = 0.5f;
      if (which == 0) {
        object = o->Gunstar[0];
        // Swapping the two parts of the aim and turning one sign gives the direction at right
        // angles. With the gun pointing straight up, (0, -1), star 0 lies 1.1 to the right, star 1
        // as far to the left, and star 2 the same distance below.
        x = CenterX - 1.1f * AngleY;
        y = CenterY + 1.1f * AngleX;
      } else if (which == 1) {
        object = o->Gunstar[1];
        x = CenterX + 1.1f * AngleY;
        y = CenterY - 1.1f * AngleX;
      } else if (which == 2) {
        object = o->Gunstar[2];
        x = CenterX - 1.1f * AngleX;
        y = CenterY - 1.1f * AngleY;
      }
      break;
  }
  if (!object) return;
  Show(object, true);
  Anchored(object, RectPositionOnBoardUsingGlompGLUnits(x, y));
  const auto scale = TransformLocalScaleByGlompSize(s, s, s);
  object->transform()->localScale({scale[0], scale[1], scale[2]});
}

void DrawingRoutines::DrawDangerBarBack() {
  auto& stack = MeshGLCoordinateStack::Instance();
  // The bevels frame the upright landscape plate; in portrait the bar lies below the field
  // and they would stand out beyond the play field's frame.
  auto showForOrientation = [this] {
    if (!grayEdgesAroundDangerParts) return;
    if (eng::GameObject* object = grayEdgesAroundDangerParts->meshObject.get())
      if (object->activeSelf() != Landscape) object->SetActive(Landscape);
  };
  // Once built, the mesh is only moved to the stack's current position and shown or hidden.
  // ResetDrawMeshFlags clears the flag to have its vertices laid down again.
  if (grayEdgesAroundDangerPartsCreated && grayEdgesAroundDangerParts) {
    if (eng::GameObject* object = grayEdgesAroundDangerParts->meshObject.get()) {
      const eng::Vector3 p = stack.currentPosition;
      object->transform()->position({GLXToWorldXGlompUnits(p.x), GLYToWorldYGlompUnits(p.y), 0});
    }
    showForOrientation();
    return;
  }
  grayEdgesAroundDangerParts = MeshGLDraw::CreateIfNullResetIfExists(
      grayEdgesAroundDangerParts, "grayEdgesAroundDangerParts", GLProjection::GL_400_300_SIZE,
      LAYER_NAME_BACKGROUND, 0, nullptr);
  MeshGLDraw& m = *grayEdgesAroundDangerParts;
  m.ContinouslyChangingTheMeshTrianglesAndColors();
  m.glBegin(GLDrawType::GL_QUADS, 8);
  const float outer = -8.5f, inner = -7.5f;
  // A colour applies to the vertices that follow it, so it has to be set before each vertex.
  auto v = [&](float grey, float x, float y, float z) {
    m.glColor3f(grey, grey, grey);
    m.glVertex3f(x, y, z);
  };
  // Two plates in the 400 by 300 space, 41 by 231 and on top 17 by 201. The grey runs from 0.1 in
  // one corner to 0.3 in the opposite one, which shades them diagonally like a bevel.
  v(0.1f, 339.5f, 39.5f, outer);
  v(0.2f, 339.5f, 270.5f, outer);
  v(0.3f, 380.5f, 270.5f, outer);
  v(0.2f, 380.5f, 39.5f, outer);
  v(0.1f, 351.5f, 54.5f, inner);
  v(0.2f, 351.5f, 255.5f, inner);
  v(0.3f, 368.5f, 255.5f, inner);
  v(0.2f, 368.5f, 54.5f, inner);
  m.glEnd();
  grayEdgesAroundDangerPartsCreated = true;
  showForOrientation();
}

void DrawingRoutines::DrawDangerBar() {
  const DrawHooks& hooks = DrawingHooks();
  const bool fast = hooks.useFastDraw ? hooks.useFastDraw() : PlayerData::UseFastDraw();
  // In fast drawing the back was already placed by SetupFastDrawBackground.
  if (!fast) DrawDangerBarBack();
  const float tf = Timing::Instance().timefactor;
  const float speed = hooks.gameSpeed ? hooks.gameSpeed() : PlayerData::GameSpeed();
  const float creep = hooks.dangerCreep ? hooks.dangerCreep() : Timing::Instance().DangerCreep;
  // CounterY closes an eighth of its distance to creep + CounterInterval per unit of time, divided
  // by the game speed, and at most half a step per call. At factor and speed 1, a distance of 1
  // moves it 0.125, and one of 8 only 0.5.
  float step = tf / speed * (creep + static_cast<float>(CounterInterval) - CounterY) * 0.125f;
  step = std::clamp(step, -0.5f, 0.5f);
  if (step == 0) return;
  // The counter moves on even when no scene objects exist, so the bar is at the right level once
  // they appear.
  CounterY += step;
  if (CounterY > static_cast<float>(DangerIncrements)) CounterY = static_cast<float>(DangerIncrements);

  PlayFieldDrawObjects* o = Objects();
  if (!o || !o->DangerBarCounterFullRT) return;
  eng::Image* full = o->DangerBarCounterFullRT;
  // The fill is a share of the steps; a board set up from outside may hold none.
  const float increments = static_cast<float>(std::max(DangerIncrements, 1));
  if (Landscape) {
    const float sw = SCREEN_WIDTH(), sh = SCREEN_HEIGHT();
    const float e = PlayerData::QuarlesGui() ? DANGER_BAR_EMPTY_BAR_HEIGHT_FOR_400_BY_300 : 200;
    // Scales the full height from the 300-high reference to the screen. A height of 200 on a
    // 600-pixel screen gives 400, and with CounterY at half of the increments 200 of it is filled.
    const float g = e * sh / 300;
    const float f = g * CounterY / increments;
    Sized(full, {DANGER_BAR_EMPTY_BAR_WIDTH_FOR_400_BY_300 * SCREEN_WIDTH_FACTOR, f});
    // The position rises by f just as the height grows by f, so the lower end stays still and the
    // bar fills upward.
    Anchored(full, {sw * DANGER_BAR_COUNTER_FULL_X_FOR_400_BY_300 / 400,
                    sh * -DANGER_BAR_COUNTER_FULL_Y_FOR_400_BY_300 / 300 - g + f});
  } else {
    const float length = DANGER_BAR_EMPTY_BAR_HEIGHT_FOR_400_BY_300 * CounterY / increments;
    Sized(full, RectWidthAndHeightInGlompUnits(DANGER_BAR_EMPTY_BAR_WIDTH_FOR_400_BY_300, length, true));
    if (kBallColumns <= 4) {
      // The start moves back as the length grows, which keeps the far end fixed at the full bar's
      // end. On wider boards the anchor below doesn't depend on the length, so there the near end
      // stays fixed.
      Anchored(full, RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(
                         DANGER_BAR_COUNTER_FULL_X_FOR_400_BY_300,
                         DANGER_BAR_COUNTER_FULL_Y_FOR_400_BY_300 + DANGER_BAR_EMPTY_BAR_HEIGHT_FOR_400_BY_300 - length));
    } else {
      Anchored(full, RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(
                         DANGER_BAR_COUNTER_FULL_X_FOR_400_BY_300,
                         DANGER_BAR_COUNTER_FULL_Y_FOR_400_BY_300 - DANGER_BAR_EMPTY_BAR_WIDTH_FOR_400_BY_300));
    }
  }
}

void DrawingRoutines::DrawWall() {
  GameBoard* board = GameBoard::Board();
  const float drops = board ? static_cast<float>(board->WallDrops) : 0;
  const float tf = Timing::Instance().timefactor;
  PlayFieldDrawObjects* o = Objects();
  // The bricks stay visible while a sinking wall is on its way up, even when no drops remain.
  const bool wallShows = board && (board->WallDrops > 0 || board->SinkTimer > 0);
  if (o) Show(o->Bricks, wallShows);
  if (board && board->SinkTimer > 0) {
    board->SinkTimer -= 20 * tf;
    // Moves a fifth of the remaining way per unit of time. The constant 0.01 makes the wall arrive
    // instead of creeping closer forever: from 3 toward 2 the first move is -0.21.
    if (WallY > drops) WallY += tf * ((drops - WallY) / 5 - 0.01f);
  } else if (WallY < drops) {
    // Growing is slower, a tenth of the way plus 0.02, so from 2 toward 3 the first move is 0.12.
    // The next line stops it exactly at the target.
    WallY += tf * ((drops - WallY) / 10 + 0.02f);
    if (WallY > drops) WallY = drops;
  }
  const float cols = static_cast<float>(kBallColumns);
  if (o) {
    tileRawImage(o->Bricks, -0.5f, -0.5f, cols + 0.5f, WallY, (cols + 0.5f) * 0.5f, WallY * 0.5f);
    // The rim is drawn by the mesh below, so the scene's own rim object is kept hidden.
    if (eng::GameObject* rim = o->WallRim.get()) rim->SetActive(false);
  }

  auto& stack = MeshGLCoordinateStack::Instance();
  stack.glPushMatrix();
  stack.glTranslatef(0, 0, 0.06f);
  wallRimMesh = MeshGLDraw::CreateIfNullResetIfExists(wallRimMesh, "wallRimMesh", GLProjection::GL_GLOMP_SIZE,
                                                      LAYER_NAME_GAME, 100, nullptr);
  MeshGLDraw& m = *wallRimMesh;
  // Three pairs of vertices make two bands, from dark grey through a bright middle to near black.
  // The middle pair is 0.05 wider at both ends, and the last pair lies on the lower edge of the
  // bricks at WallY - 0.5.
  m.glBegin(GLDrawType::GL_QUAD_STRIP, 6);
  m.glColor3f(0.3f, 0.3f, 0.3f);
  m.glVertex2f(cols, WallY - 0.7f);
  m.glVertex2f(-0.5f, WallY - 0.7f);
  m.glColor3f(1, 1, 0.9f);
  m.glVertex2f(cols + 0.05f, WallY - 0.6f);
  m.glVertex2f(-0.55f, WallY - 0.6f);
  m.glColor3f(0.1f, 0.1f, 0.1f);
  m.glVertex2f(cols, WallY - 0.5f);
  m.glVertex2f(-0.5f, WallY - 0.5f);
  m.glEnd();
  stack.glPopMatrix();
}

void DrawingRoutines::DrawGlomp(GlompType type, int pose, GlompSprite* glompSprite, float DrawGlompX,
                                float DrawGlompY, float scale, float rotation, bool glompSize) {
  GlompSpriteObjects* objects = glompSprite ? GlompSpriteDrawing::Find(glompSprite) : nullptr;
  eng::GameObject* object = objects ? objects->instGlomp.get() : nullptr;
  if (type == GLOMP_EMPTY) {
    if (object && object->activeSelf()) object->SetActive(false);
    return;
  }
  // These two kinds have no picture here, and the object's visibility is left as it was.
  if (type == GLOMP_EXPLO || type == GLOMP_ROBOT) return;
  if (!object) return;
  if (!object->activeSelf()) object->SetActive(true);
  // The object carries the position, while its first child carries scale, rotation and picture, so
  // turning or resizing a ball doesn't move it.
  eng::Transform* image = object->transform()->childCount() > 0 ? object->transform()->GetChild(0) : nullptr;
  if (!image) return;
  const float px = GLOMP_SIZE_IN_PIXELS_;
  const bool character = type >= GLOMP_TOBB && type <= GLOMP_SKULL;
  if (character && !glompSize) {
    const float z = object->transform()->position().z;
    // Here the coordinates are screen units and not board cells. In landscape the origin moves to
    // the middle of 400 by 300 and y is turned over, so (200, 150) lands on (0, 0). The depth is
    // kept.
    object->transform()->localPosition(Landscape ? eng::Vector3{DrawGlompX - 200, 150 - DrawGlompY, z}
                                                 : eng::Vector3{DrawGlompX - 150, -DrawGlompY, z});
    image->localScale({scale, scale, scale});
  } else {
    const eng::Vector3 world{GLXToWorldXGlompUnits(DrawGlompX), GLYToWorldYGlompUnits(DrawGlompY), 0};
    GlompSpriteObjects::Placed& placed = objects->placed;
    eng::Transform* t = object->transform();
    // The position is written only if the object was replaced, the target changed or something in
    // its transform chain moved. The version is read again after the write, since the write itself
    // may change it.
    if (placed.object != object->instanceId() || !(placed.world == world) || placed.chain != t->chainVersion()) {
      t->position(world);
      placed = {object->instanceId(), world, t->chainVersion()};
    }
    if (glompSize) {
      // A unit of scale is one board cell here, so it is multiplied by the cell's pixels;
      // characters are also stretched in height.
      image->localScale({px * scale, px * scale * (character ? GLOMP_Y_STRETCH_ : 1), 1});
    } else {
      image->localScale({scale, scale, scale});
    }
  }
  image->localEulerAngles({0, 0, -rotation});
  // A type and pose without a sprite keep the picture shown before.
  if (const auto* sprite = PlayFieldDrawObjects::SpriteForGlomp(type, pose)) {
    if (auto* renderer = image->gameObject()->GetComponent<eng::SpriteRenderer>())
      if (renderer->sprite != *sprite) renderer->sprite = *sprite;
  }
}
