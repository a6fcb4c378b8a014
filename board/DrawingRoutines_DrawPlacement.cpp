// Placement of the danger bar's rectangles after a layout, and of the signs in zoomed
// landscape.
#include <algorithm>

#include "board/DrawingRoutines.h"
#include "board/PlayFieldDrawObjects.h"

namespace {

// A null component, or one without a rect transform, is skipped, so callers may pass scene
// references that were not assigned.
void Anchored(eng::Component* c, BoardVec2 p) {
  if (c && c->rectTransform()) c->rectTransform()->anchoredPosition({p.x, p.y});
}
void Sized(eng::Component* c, BoardVec2 s) {
  if (c && c->rectTransform()) c->rectTransform()->sizeDelta({s.x, s.y});
}
void Turned(eng::Component* c, float degrees) {
  if (c) c->transform()->localEulerAngles({0, 0, degrees});
}

}  // namespace

// The angles are absolute, so calling this again with the same flags leaves the parts as they are.
// The title turns by -90 degrees where the bars turn by 90.
void DrawingRoutines::SetDangerBarOrientation(bool landscapeTitle, bool rotated) {
  PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current();
  if (!o) return;
  Turned(o->DangerGrayBackRT, rotated ? 90.0f : 0.0f);
  Turned(o->DangerEmptyBarRT, rotated ? 90.0f : 0.0f);
  Turned(o->DangerBarCounterFullRT, rotated ? 90.0f : 0.0f);
  Turned(o->DangerTitleRT, rotated ? -90.0f : 0.0f);
  if (o->DangerTitleRT) {
    // The sprite follows landscapeTitle alone, independent of the rotation. If the chosen sprite
    // is missing, the title keeps the one it has.
    const auto& title = landscapeTitle ? o->DangerTitleLandscape : o->DangerTitlePortrait;
    if (title) o->DangerTitleRT->sprite = title;
  }
}

void DrawingRoutines::PlaceDangerBarObjects() {
  PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current();
  if (!o) return;
  struct Part {
    eng::Image* image;
    float x, y, w, h;
  };
  // The table is rebuilt on each call because its image pointers belong to the current draw
  // objects. Positions and sizes are measured in a 400 by 300 frame; the full counter has no size
  // of its own here and passes 0 by 0 through the same conversion as the others.
  const Part parts[] = {
      {o->DangerGrayBackRT, DANGER_BAR_GRAY_BG_X_FOR_400_BY_300, DANGER_BAR_GRAY_BG_Y_FOR_400_BY_300,
       DANGER_BAR_GRAY_BG_WIDTH_FOR_400_BY_300, DANGER_BAR_GRAY_BG_HEIGHT_FOR_400_BY_300},
      {o->DangerTitleRT, DANGER_BAR_TITLE_X_FOR_400_BY_300, DANGER_BAR_TITLE_Y_FOR_400_BY_300,
       DANGER_BAR_TITLE_WIDTH_FOR_400_BY_300, DANGER_BAR_TITLE_HEIGHT_FOR_400_BY_300},
      {o->DangerEmptyBarRT, DANGER_BAR_EMPTY_BAR_X_FOR_400_BY_300, DANGER_BAR_EMPTY_BAR_Y_FOR_400_BY_300,
       DANGER_BAR_EMPTY_BAR_WIDTH_FOR_400_BY_300, DANGER_BAR_EMPTY_BAR_HEIGHT_FOR_400_BY_300},
      {o->DangerBarCounterFullRT, DANGER_BAR_COUNTER_FULL_X_FOR_400_BY_300, DANGER_BAR_COUNTER_FULL_Y_FOR_400_BY_300,
       0, 0},
  };
  for (const Part& p : parts) {
    if (!p.image) continue;
    // In landscape the position becomes a fraction of the screen: x 100 and y 75 give 0.25 and
    // 0.25. The size is passed undivided, because its conversion takes reference units.
    if (Landscape) {
      Anchored(p.image, RectPositionByPercentageOfScreenSizeAnchoredToTopLeft(p.x / 400, p.y / 300));
      Sized(p.image, RectWidthAndHeightInReferenceResolutionUnitsScaledByScreenHeightAndWidth(p.w, p.h));
    } else {
      Anchored(p.image, RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(p.x, p.y));
      // The last argument marks the rectangle as rotated for the size conversion.
      Sized(p.image, RectWidthAndHeightInGlompUnits(p.w, p.h, true));
    }
  }
}

void DrawingRoutines::placeScoreSignText() {
  PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current();
  if (!o || !o->ScoreSign) return;
  const float h = ZoomedSignHeight();
  Anchored(o->ScoreSign, RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(CenterX + 1.3f, 14));
  // The height comes first and the width second, so a height of 2 gives a sign 5 units wide.
  Sized(o->ScoreSign, TextSizeInGlompUnits(h, 2.5f * h));
}

void DrawingRoutines::placeGlompsUsedSignTextForZoomedMode() {
  PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current();
  if (!o || !o->GlompsUsedSign) return;
  const float h = ZoomedSignHeight();
  // The y of 14 is shared with the score sign, which keeps both on one line; this one starts 7.3
  // units further left.
  Anchored(o->GlompsUsedSign, RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(CenterX - 6, 14));
  Sized(o->GlompsUsedSign, TextSizeInGlompUnits(h, 5 * h));
}

namespace {
// Reads back the sign's current size and position, so the sign must be placed before its value in
// the same layout. Nothing changes unless sign, rect and value all exist.
void PlaceValueBeside(eng::Text* sign, eng::RectTransform* rect, eng::Text* value, const std::string& text,
                      eng::Color color) {
  if (!sign || !rect || !value) return;
  value->text(text);
  value->color = color;
  const eng::Vector2 size = sign->rectTransform()->sizeDelta();
  const eng::Vector2 at = sign->rectTransform()->anchoredPosition();
  // The offset is one sign width: a sign at x 100 that is 50 wide puts the value's rect at x 150,
  // on the same y.
  rect->anchoredPosition({at.x + size.x, at.y});
  value->rectTransform()->anchoredPosition({0, 0});  // the unzoomed layout may have moved it
  value->rectTransform()->sizeDelta({5 * size.y, size.y});
  // The cast drops the fraction and the floor is 6: a height of 20 gives font size 16, while a
  // height of 7 gives 5 and is raised to 6.
  value->fontSize = std::max(6, static_cast<int>(size.y * 0.8f));
}
}  // namespace

void DrawingRoutines::placeScoreTextForZoomedMode(const std::string& text) {
  if (PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current())
    PlaceValueBeside(o->ScoreSign, o->ScoreRect, o->ScoreText, text, {0.3f, 1, 0.3f, 1});
}

void DrawingRoutines::placeGlompsUsedTextForZoomedMode(const std::string& text) {
  if (PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current())
    PlaceValueBeside(o->GlompsUsedSign, o->GlompsUsedRect, o->GlompsUsedText, text, {0.3f, 1, 1, 1});
}
