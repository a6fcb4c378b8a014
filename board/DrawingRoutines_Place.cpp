// Placement of scene objects in the coordinate frames of the play field.
#include "board/DrawingRoutines.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"

namespace {
// A null object gives a null rect, which Anchor and Size ignore. The setters below rely on this
// chain and need no null checks of their own.
eng::RectTransform* RectOf(eng::GameObject* object) { return object ? object->rectTransform() : nullptr; }
eng::RectTransform* RectOf(eng::Component* component) { return component ? component->rectTransform() : nullptr; }
void Anchor(eng::RectTransform* rect, BoardVec2 p) {
  if (rect) rect->anchoredPosition({p.x, p.y});
}
void Size(eng::RectTransform* rect, BoardVec2 s) {
  if (rect) rect->sizeDelta({s.x, s.y});
}
// Replaces the transform's local scale outright, so repeated calls do not multiply up.
void Scale(eng::GameObject* object, const std::array<float, 3>& s) {
  if (object) object->transform()->localScale({s[0], s[1], s[2]});
}
}  // namespace

void DrawingRoutines::SetPositionOnBoardUsingGlompGLUnits(eng::GameObject* object, float x, float y) const {
  SetPositionOnBoardUsingGlompGLUnits(object, x, y, 0);
}

// Writes the world position, converting x and y from board units but passing z through as given.
// The Rect variants below write an anchored position on the canvas instead.
void DrawingRoutines::SetPositionOnBoardUsingGlompGLUnits(eng::GameObject* object, float x, float y, float z) const {
  if (object) object->transform()->position({GLXToWorldXGlompUnits(x), GLYToWorldYGlompUnits(y), z});
}

void DrawingRoutines::SetRectPositionOnBoardUsingGlompGLUnits(eng::GameObject* object, float x, float y) const {
  Anchor(RectOf(object), RectPositionOnBoardUsingGlompGLUnits(x, y));
}

// The input units are those of the plain variant, but the result is meant for a rect anchored at
// the top left. Choosing the variant that does not match the object's anchors would shift it.
void DrawingRoutines::SetRectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(eng::GameObject* object, float x,
                                                                               float y) const {
  Anchor(RectOf(object), RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(x, y));
}

void DrawingRoutines::SetRectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeftStartingAtLeftSideOfScreen(
    eng::GameObject* object, float x, float y) {
  // The zoomed ball size is stored even when there is nothing to place.
  const BoardVec2 p = RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeftStartingAtLeftSideOfScreen(x, y);
  Anchor(RectOf(object), p);
}

// Despite the name, fx and fy are fractions: the middle of the screen is 0.5, not 50. PlotText
// divides its percentages by 100 for this reason.
void DrawingRoutines::SetRectPositionByPercentageOfScreenSizeAnchoredToTopLeft(eng::RectTransform* rect, float fx,
                                                                               float fy) {
  Anchor(rect, RectPositionByPercentageOfScreenSizeAnchoredToTopLeft(fx, fy));
}

void DrawingRoutines::SetRectPositionByPercentageOfScreenSizeAnchoredToTopLeft(eng::GameObject* object, float fx,
                                                                               float fy) {
  SetRectPositionByPercentageOfScreenSizeAnchoredToTopLeft(RectOf(object), fx, fy);
}

// No conversion takes place here; the values must already be in the rect's own units.
void DrawingRoutines::SetRectPosition(eng::RectTransform* rect, float x, float y) { Anchor(rect, {x, y}); }

void DrawingRoutines::SetRectWidthAndHeight(eng::RectTransform* rect, float w, float h) { Size(rect, {w, h}); }

void DrawingRoutines::SetRectWidthAndHeight(eng::GameObject* object, float w, float h) {
  SetRectWidthAndHeight(RectOf(object), w, h);
}

// The isRotated flag is handed to the size conversion; the rect itself is not turned here.
void DrawingRoutines::SetRectWidthAndHeightInGlompUnits(eng::RectTransform* rect, float w, float h,
                                                        bool isRotated) const {
  Size(rect, RectWidthAndHeightInGlompUnits(w, h, isRotated));
}

void DrawingRoutines::SetRectWidthAndHeightInGlompUnits(eng::GameObject* object, float w, float h,
                                                        bool isRotated) const {
  SetRectWidthAndHeightInGlompUnits(RectOf(object), w, h, isRotated);
}

void DrawingRoutines::SetRectWidthAndHeightInReferenceResolutionUnitsScaledByScreenHeightAndWidth(
    eng::RectTransform* rect, float w, float h) const {
  Size(rect, RectWidthAndHeightInReferenceResolutionUnitsScaledByScreenHeightAndWidth(w, h));
}

void DrawingRoutines::SetSpriteWidthAndHeight(eng::SpriteRenderer* sprite, float w, float h) {
  if (sprite) sprite->size({w, h});
}

// An object without a sprite renderer is passed on as null, and the overload above then does
// nothing.
void DrawingRoutines::SetSpriteWidthAndHeight(eng::GameObject* object, float w, float h) {
  SetSpriteWidthAndHeight(object ? object->GetComponent<eng::SpriteRenderer>() : nullptr, w, h);
}

// Sprites have their own size conversion, separate from the one for rects, so the two results
// should not be interchanged.
void DrawingRoutines::SetSpriteWidthAndHeighInGlompUnits(eng::GameObject* object, float w, float h) const {
  const BoardVec2 s = SpriteWidthAndHeighInGlompUnits(w, h);
  SetSpriteWidthAndHeight(object, s.x, s.y);
}

void DrawingRoutines::SetTransformLocalScale(eng::GameObject* object, float x, float y, float z) {
  Scale(object, {x, y, z});
}

void DrawingRoutines::SetTransformLocalScaleByGlompSize(eng::GameObject* object, float x, float y, float z) const {
  Scale(object, TransformLocalScaleByGlompSize(x, y, z));
}

// The extra width and height go to the scale conversion alone; the object's own size is neither
// read nor changed.
void DrawingRoutines::SetTransformLocalScaleByGlompSize(eng::GameObject* object, float x, float y, float z,
                                                        float widthToFactorOut, float heightToFactorOut) const {
  Scale(object, TransformLocalScaleByGlompSize(x, y, z, widthToFactorOut, heightToFactorOut));
}

// The size is stored unconverted and the glomp-size scale set afterwards brings it to board size,
// so width and height are in the image's local units. Converting them beforehand would apply the
// scale twice.
void DrawingRoutines::tileRawImage(eng::RawImage* image, float xPos, float yPos, float width, float height,
                                   float xRepeat, float yRepeat) const {
  if (!image) return;
  Anchor(RectOf(image), RectPositionOnBoardUsingGlompGLUnits(xPos, yPos));
  Size(RectOf(image), {width, height});
  SetTransformLocalScaleByGlompSize(image->gameObject(), 1, 1, 1);
  // The texture window starts at 0, 0 and may be larger than 1: repeats of 3 and 2 show a wrapping
  // texture three times across and twice down.
  image->uvRect = {0, 0, xRepeat, yRepeat};
}

void DrawingRoutines::SetTextAndColor(eng::Text* text, const std::string& string, float r, float g, float b) {
  if (!text) return;
  text->text(string);
  // Alpha is set to 1, so a label that was faded out becomes opaque again.
  text->color = {r, g, b, 1};
}

// tx and ty are percentages of the screen, so 25 and 50 become the fractions 0.25 and 0.5. A null
// text is ignored by both steps. The text's size is left alone and has to be set separately.
void DrawingRoutines::PlotText(eng::Text* text, float tx, float ty, const std::string& string, float r, float g,
                               float b) {
  SetTextAndColor(text, string, r, g, b);
  SetRectPositionByPercentageOfScreenSizeAnchoredToTopLeft(RectOf(text), tx / 100, ty / 100);
}

// The inner call is the overload that computes a size from the two percentages; this one applies
// the result to the text's rect.
void DrawingRoutines::TextSize(eng::Text* text, float pct, float widthPct) { Size(RectOf(text), TextSize(pct, widthPct)); }

void DrawingRoutines::TextSize(eng::GameObject* object, float pct, float widthPct) {
  Size(RectOf(object), TextSize(pct, widthPct));
}

void DrawingRoutines::SetTextSizeInGlompUnits(eng::Text* text, float height, float width) const {
  Size(RectOf(text), TextSizeInGlompUnits(height, width));
}

// textWidth is a percentage of the screen width: 30 gives a left edge at 35, so the text spans 35
// to 65. The rect is not resized here, so it looks centered only if it was given that same width.
void DrawingRoutines::CenterText(eng::Text* text, float textWidth, float ty, const std::string& string, float r,
                                 float g, float b) {
  PlotText(text, 50 - textWidth * 0.5f, ty, string, r, g, b);
}

// Works out the left edge itself, since the shadow needs the same starting point as the text. Both
// labels get the same string, but the shadow keeps a fixed dark gray whatever color is passed.
// Either label may be null without affecting the other.
void DrawingRoutines::ShadowCenterText(eng::Text* text, eng::Text* shadowText, float textWidth, float ty,
                                       const std::string& string, float r, float g, float b) {
  const float tx = 50 - textWidth * 0.5f;
  PlotText(text, tx, ty, string, r, g, b);
  // The shadow lies a little right of and below the text, by 0.3 % of the height.
  const float offset = SCREEN_HEIGHT() * 0.3f / 100;
  PlotText(shadowText, tx + offset, ty + offset, string, 0.1f, 0.1f, 0.1f);
}
