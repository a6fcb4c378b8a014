// The ball pictures: seven characters, the skull, the stone and the row builder. Each is
// a shaded ball with a bold face, sized so that eyes and mouth still read at 24 pixels.
#include "content/PictureDrawing.h"
#include "content/PictureLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::draw {
namespace {

constexpr float kSize = kGlompPictureSize;
// The centre is (32, 33). With the 1.5 outline a ball reaches 30 from it, so it spans 2 to 62
// across and 3 to 63 down and stays inside the 64-pixel picture.
constexpr float kCx = kSize / 2, kCy = kSize / 2 + 1, kR = 28.5f;

const Color kInk{0.08f, 0.06f, 0.10f, 1};
const Color kWhite{1, 1, 1, 1};

// Lighter toward the upper left, darker toward the rim, with a dark outline.
void Ball(Canvas& c, Color base, float cx = kCx, float cy = kCy, float r = kR) {
  // The dark disc goes first; the face then covers all but its outer 1.5 pixels, which remain as
  // the outline.
  c.Fill(shape::Circle(cx, cy, r + 1.5f), Scale(base, 0.3f));
  c.Fill(shape::Circle(cx, cy, r), [=](float x, float y) {
    // Distance from a light spot up and left of the centre, in units of 1.6 radii, so balls of
    // different sizes shade alike. At the spot d is 0 and light 1.3, a 30% mix with white; at d =
    // 1/3 the plain base colour shows; at the far rim d is about 0.91 and light about 0.48.
    const float d = std::hypot(x - (cx - 0.3f * r), y - (cy - 0.35f * r)) / (1.6f * r);
    const float light = 1.3f - 0.9f * d;
    return light > 1 ? Mix(base, kWhite, std::min(0.6f, light - 1)) : Scale(base, std::max(0.3f, light));
  });
}

// The default place suits a ball at the default centre. A character that moves its ball or needs
// room for its face passes its own.
void Highlight(Canvas& c, float cx = kCx - 11, float cy = kCy - 15) {
  c.Fill(shape::Ellipse(cx, cy, 7, 4.5f), WithAlpha(kWhite, 0.55f));
}

void OpenEye(Canvas& c, float x, float y, float rx, float ry, float lookX = 1.5f, float lookY = 1) {
  c.Fill(shape::Ellipse(x, y, rx + 1.2f, ry + 1.2f), kInk);
  c.Fill(shape::Ellipse(x, y, rx, ry), kWhite);
  // The pupil follows the smaller radius, so it fits narrow eyes. It is not clipped to the white:
  // Tumo's has radius 3.575 and a shift of 3, reaching 6.575 against an eye of 6.5, just into the
  // ink ring. Larger shifts would spill further.
  const float pr = std::min(rx, ry) * 0.55f;
  c.Fill(shape::Circle(x + lookX, y + lookY, pr), kInk);
  c.Fill(shape::Circle(x + lookX - pr * 0.35f, y + lookY - pr * 0.4f, pr * 0.3f), kWhite);
}

// A closed eye: a thick downward curve where the eye was.
void ClosedEye(Canvas& c, float x, float y, float rx) {
  c.Fill(shape::Union(shape::Segment(x - rx, y - 1, x, y + 2.5f, 1.8f),
                      shape::Segment(x, y + 2.5f, x + rx, y - 1, 1.8f)),
         kInk);
}

// Pose 0 opens the eye, any other closes it. A closed eye takes no notice of ry or the look
// offsets.
void Eye(Canvas& c, int pose, float x, float y, float rx, float ry, float lookX = 1.5f, float lookY = 1) {
  if (pose == 0) {
    OpenEye(c, x, y, rx, ry, lookX, lookY);
  } else {
    ClosedEye(c, x, y, rx);
  }
}

// The lower half of a disc: an open, smiling mouth.
Sdf HalfDisc(float cx, float cy, float r) {
  // The box runs from cy down to cy + r and is a pixel wider than the disc on each side, so it
  // cuts nothing but the top half. For r = 14 at y = 36 the mouth spans 36 to 50.
  return shape::Intersect(shape::Circle(cx, cy, r), shape::Box(cx, cy + r / 2, r + 1, r / 2));
}

void Tobb(Canvas& c, int pose) {  // red: round eyes, a wide open grin
  Ball(c, CharacterColor(0));
  Highlight(c);
  Eye(c, pose, 22, 24, 6.5f, 7.5f);
  Eye(c, pose, 42, 24, 6.5f, 7.5f);
  c.Fill(HalfDisc(32, 36, 14), kInk);
  // The tongue is a circle from y = 44 to 60, cut by the mouth's own shape so that it shows from
  // 44 to 50 and never hangs over the lip.
  c.Fill(shape::Intersect(HalfDisc(32, 36, 14), shape::Circle(32, 52, 8)), Color{0.95f, 0.45f, 0.5f, 1});
}

void Vug(Canvas& c, int pose) {  // green: cross brows and a row of teeth
  Ball(c, CharacterColor(1));
  Highlight(c);
  // Opposite sideways offsets turn both pupils towards the nose.
  Eye(c, pose, 22, 27, 6, 6.5f, 1.5f, 1.5f);
  Eye(c, pose, 42, 27, 6, 6.5f, -1.5f, 1.5f);
  c.Fill(shape::Segment(14, 15, 28, 20, 2.2f), kInk);
  c.Fill(shape::Segment(36, 20, 50, 15, 2.2f), kInk);
  c.Fill(shape::Box(32, 45, 12, 5.5f, 2), kInk);
  // Tooth centres run from 23.5 to 40.6, with 1.5 pixels of ink between teeth. The row spans 21.4
  // to 42.7, inside the mouth's 20 to 44.
  for (int i = 0; i < 4; ++i) c.Fill(shape::Box(23.5f + i * 5.7f, 43.5f, 2.1f, 2.8f, 0.6f), kWhite);
}

void Orlanthe(Canvas& c, int pose) {  // blue: lashes, pink cheeks, a small round mouth
  Ball(c, CharacterColor(2));
  Highlight(c);
  for (float ex : {22.0f, 42.0f}) {
    Eye(c, pose, ex, 26, 6, 7.5f, 0, 1.5f);
    for (int k = -1; k <= 1; ++k) {
      // Three lashes fan out from the eye's top edge: k of -1, 0 and 1 gives roots 4 pixels apart,
      // the outer two 1.5 lower to follow the curve, with tips leaning outward by 2.5. They are
      // drawn in both poses.
      const float ax = ex + k * 4.0f, ay = 26 - 8.5f + std::abs(k) * 1.5f;
      c.Fill(shape::Segment(ax, ay, ax + k * 2.5f, ay - 4.5f, 1.2f), kInk);
    }
  }
  c.Fill(shape::Ellipse(14, 38, 5, 3), WithAlpha(Color{1, 0.55f, 0.75f, 1}, 0.8f));
  c.Fill(shape::Ellipse(50, 38, 5, 3), WithAlpha(Color{1, 0.55f, 0.75f, 1}, 0.8f));
  c.Fill(shape::Ellipse(32, 44, 5, 5.5f), kInk);
  c.Fill(shape::Ellipse(32, 46, 2.6f, 2.6f), Color{0.9f, 0.4f, 0.5f, 1});
}

void Tumo(Canvas& c, int pose) {  // yellow: eyes glancing sideways, a thin wide grin, freckles
  Ball(c, CharacterColor(3));
  Highlight(c);
  Eye(c, pose, 22, 25, 6.5f, 7, 3, 0);
  Eye(c, pose, 42, 25, 6.5f, 7, 3, 0);
  // Taking away an equal circle set 4 pixels higher leaves a crescent, 4 pixels thick in the
  // middle (y = 47 to 51) and thinning towards the corners.
  const Sdf grin = shape::Subtract(HalfDisc(32, 34, 17), shape::Circle(32, 30, 17));
  c.Fill(grin, kInk);
  for (auto [fx, fy] : std::array<std::pair<float, float>, 6>{{{13, 35}, {17, 38}, {12, 40}, {51, 35}, {47, 38}, {52, 40}}})
    c.Fill(shape::Circle(fx, fy, 1.3f), Scale(CharacterColor(3), 0.5f));
}

void Glint(Canvas& c, int pose) {  // cyan: one big eye and a lopsided smirk
  Ball(c, CharacterColor(4));
  // Moved up and left to make room for the big eye, which is drawn afterwards and covers the part
  // that still overlaps.
  Highlight(c, 18, 16);
  if (pose == 0) {
    OpenEye(c, 32, 26, 11, 11, 2, 1.5f);
  } else {
    ClosedEye(c, 32, 26, 11);
    // The lid line joins the two ends of the closed curve, which also lie at y = 25.
    c.Fill(shape::Segment(21, 25, 43, 25, 1.0f), Scale(CharacterColor(4), 0.55f));
  }
  c.Fill(shape::Union(shape::Segment(22, 46, 34, 48, 2), shape::Segment(34, 48, 43, 42, 2)), kInk);
}

void Wendrel(Canvas& c, int pose) {  // purple: round glasses and a wavy mouth
  Ball(c, CharacterColor(5));
  Highlight(c);
  Eye(c, pose, 22, 26, 5, 5.5f, 1, 1);
  Eye(c, pose, 42, 26, 5, 5.5f, 1, 1);
  for (float ex : {22.0f, 42.0f})
    c.Fill(shape::Subtract(shape::Circle(ex, 26, 9.5f), shape::Circle(ex, 26, 7.5f)), kInk);
  // The rims end at x = 31.5 and 32.5; the bridge overlaps both and closes the gap.
  c.Fill(shape::Segment(30, 25, 34, 25, 1.3f), kInk);
  const std::array<std::pair<float, float>, 5> wave{{{20, 45}, {26, 41}, {32, 45}, {38, 41}, {44, 45}}};
  for (std::size_t i = 0; i + 1 < wave.size(); ++i)
    c.Fill(shape::Segment(wave[i].first, wave[i].second, wave[i + 1].first, wave[i + 1].second, 1.9f), kInk);
}

void Prong(Canvas& c, int pose) {  // orange: two horns and two fangs
  const Color horn{0.98f, 0.93f, 0.78f, 1};
  // The sign mirrors one horn about x = 32: the tips land at x = 9 and 55. Both horns must come
  // before the ball, which hides their bases.
  for (float s : {-1.0f, 1.0f}) {
    const Sdf h = shape::Polygon({{32 + s * 10, 12}, {32 + s * 23, 1.5f}, {32 + s * 21, 17}});
    c.Fill(h, horn);
  }
  // Lower and smaller than the other balls to leave headroom for the horns. Even so, the outline
  // ends at y = 63.5, so there is hardly any room to move it further down.
  Ball(c, CharacterColor(6), kCx, kCy + 2, kR - 1.5f);
  Highlight(c, kCx - 11, kCy - 12);
  Eye(c, pose, 22, 29, 6, 6, 1, 1.5f);
  Eye(c, pose, 42, 29, 6, 6, -1, 1.5f);
  c.Fill(shape::Segment(19, 43, 45, 43, 1.8f), kInk);
  c.Fill(shape::Polygon({{23, 43}, {29, 43}, {26, 51}}), kWhite);
  c.Fill(shape::Polygon({{35, 43}, {41, 43}, {38, 51}}), kWhite);
}

}  // namespace

// The order must match the cases in Character and the names in PictureLibrary. An index out of
// range takes the nearest end: -3 gives red, 9 gives orange.
Color CharacterColor(int index) {
  static const std::array<Color, kCharacterCount> colors{{
      {0.92f, 0.16f, 0.16f, 1},  // Tobb: red
      {0.20f, 0.78f, 0.22f, 1},  // Vug: green
      {0.18f, 0.38f, 0.95f, 1},  // Orlanthe: blue
      {1.00f, 0.93f, 0.18f, 1},  // Tumo: yellow
      {0.20f, 0.88f, 0.92f, 1},  // Glint: cyan
      {0.62f, 0.26f, 0.86f, 1},  // Wendrel: purple
      {0.98f, 0.45f, 0.04f, 1},  // Prong: orange
  }};
  return colors[static_cast<std::size_t>(std::clamp(index, 0, kCharacterCount - 1))];
}

Picture Character(int index, int pose) {
  Canvas c(kGlompPictureSize, kGlompPictureSize);
  // Folds every non-zero pose into 1, so the routines below see two values.
  const int p = pose == 0 ? 0 : 1;
  switch (index) {
    case 0: Tobb(c, p); break;
    case 1: Vug(c, p); break;
    case 2: Orlanthe(c, p); break;
    case 3: Tumo(c, p); break;
    case 4: Glint(c, p); break;
    case 5: Wendrel(c, p); break;
    // Serves index 6 and also any index out of range, negative ones included.
    default: Prong(c, p); break;
  }
  return c.ToPicture();
}

Picture Skull(int pose) {
  Canvas c(kGlompPictureSize, kGlompPictureSize);
  const Color bone{0.93f, 0.91f, 0.82f, 1};
  // Skull and jaw are joined before growing, so the outline runs round the whole head with no line
  // where they meet.
  const Sdf head = shape::Union(shape::Circle(32, 28, 24), shape::Box(32, 47, 14, 11, 5));
  c.Fill(shape::Grow(head, 1.5f), Color{0.25f, 0.22f, 0.2f, 1});
  c.Fill(head, [&](float x, float y) {
    const float d = std::hypot(x - 24, y - 18) / 50;
    // Full brightness holds to about 8 pixels from the light spot, then fades; the 0.55 floor
    // keeps the jaw from going too dark.
    return Scale(bone, std::clamp(1.1f - 0.6f * d, 0.55f, 1.0f));
  });
  c.Fill(shape::Ellipse(22, 29, 7.5f, 8.5f), kInk);
  c.Fill(shape::Ellipse(42, 29, 7.5f, 8.5f), kInk);
  if (pose != 0) {  // the second pose: eyes glowing red
    for (float ex : {22.0f, 42.0f}) {
      // A faint wide disc under a small bright one makes the glow, so this order matters.
      c.Fill(shape::Circle(ex, 30, 4.5f), WithAlpha(Color{1, 0.1f, 0.05f, 1}, 0.6f));
      c.Fill(shape::Circle(ex, 30, 2.5f), Color{1, 0.55f, 0.3f, 1});
    }
  }
  c.Fill(shape::Polygon({{32, 36}, {28, 43}, {36, 43}}), kInk);
  for (int i = 0; i < 5; ++i) c.Fill(shape::Segment(22.5f + i * 4.75f, 49, 22.5f + i * 4.75f, 57, 0.9f), kInk);
  c.Fill(shape::Segment(20, 50.5f, 44, 50.5f, 0.8f), kInk);
  return c.ToPicture();
}

Picture Stone(int pose) {
  Canvas c(kGlompPictureSize, kGlompPictureSize);
  Ball(c, Color{0.55f, 0.54f, 0.52f, 1});
  // The seed is fixed and the speckles do not depend on the pose, so the two pictures differ in
  // the crack alone. Adding or reordering draws from n would move every later speckle.
  Noise n(21);
  for (int i = 0; i < 26; ++i) {
    // The square root spreads speckles evenly over the area instead of crowding the centre. The
    // farthest reaches 24 + 3.4 = 27.4, inside the 28.5 radius.
    const float a = n.Unit() * 6.2831853f, d = std::sqrt(n.Unit()) * 24;
    const float r = 1.2f + n.Unit() * 2.2f;
    const float tone = n.Unit() < 0.5f ? 0.35f : 0.8f;
    c.Fill(shape::Circle(kCx + d * std::cos(a), kCy + d * std::sin(a), r), WithAlpha(Color{tone, tone, tone * 0.95f, 1}, 0.55f));
  }
  const std::array<std::pair<float, float>, 6> crack{{{14, 22}, {24, 28}, {30, 24}, {38, 34}, {46, 32}, {52, 42}}};
  const Color crackColor = pose == 0 ? Color{0.18f, 0.17f, 0.16f, 1} : Color{1, 0.55f, 0.1f, 1};
  for (std::size_t i = 0; i + 1 < crack.size(); ++i) {
    if (pose != 0)
      c.Fill(shape::Segment(crack[i].first, crack[i].second, crack[i + 1].first, crack[i + 1].second, 3.2f),
             WithAlpha(Color{1, 0.3f, 0, 1}, 0.45f));
    c.Fill(shape::Segment(crack[i].first, crack[i].second, crack[i + 1].first, crack[i + 1].second, 1.4f), crackColor);
  }
  // Side branches start at the third and fourth points of the crack, so they must move with it.
  c.Fill(shape::Segment(30, 24, 28, 14, 1.1f), crackColor);
  c.Fill(shape::Segment(38, 34, 34, 46, 1.1f), crackColor);
  Highlight(c);
  return c.ToPicture();
}

Picture RowBuilder(int pose) {
  Canvas c(kGlompPictureSize, kGlompPictureSize);
  c.Fill(shape::Circle(kCx, kCy, kR + 1.5f), Color{0.15f, 0.15f, 0.18f, 1});
  const Sdf body = shape::Circle(kCx, kCy, kR);
  // Three rows of coloured bricks; the second pose shifts the colours along by one.
  for (int row = 0; row < 3; ++row) {
    // Starts at -1 because odd rows are shifted half a brick: there, column -1 is centred on x = 0
    // and fills the left edge. In even rows it lies wholly outside the body and draws nothing.
    for (int col = -1; col < 4; ++col) {
      const float bx = col * 16 + (row % 2 ? 8 : 0), by = 16 + row * 16;
      // The added 1 keeps the sum from going negative at column -1. Row 1, column 0 gives 6 in the
      // first pose and 7 % 7 = 0 in the second.
      const int colorIndex = (row * 5 + col + 1 + (pose == 0 ? 0 : 1)) % kCharacterCount;
      // Each brick is cut to the disc; the 2-pixel gaps between bricks let the dark disc show as
      // mortar.
      const Sdf brick = shape::Intersect(body, shape::Box(bx + 8, by + 1, 7, 7, 2));
      c.Fill(brick, [&](float x, float y) {
        const float light = 1.15f - 0.5f * std::hypot(x - 20, y - 14) / 50;
        return Scale(CharacterColor(colorIndex), std::clamp(light, 0.5f, 1.0f));
      });
    }
  }
  // A white arrow pointing up: the row it builds.
  c.Fill(shape::Polygon({{32, 10}, {44, 24}, {36, 24}, {36, 38}, {28, 38}, {28, 24}, {20, 24}}), Color{0.1f, 0.1f, 0.12f, 1});
  // Slightly smaller than the dark arrow beneath, which is left showing as an outline.
  c.Fill(shape::Polygon({{32, 13}, {41, 23}, {34.5f, 23}, {34.5f, 36.5f}, {29.5f, 36.5f}, {29.5f, 23}, {23, 23}}), kWhite);
  Highlight(c);
  return c.ToPicture();
}

}  // namespace content::draw
