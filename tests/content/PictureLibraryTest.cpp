/*
 * Checks the drawn pictures at three levels: exact pixels against stored fingerprints, shape
 * formulas against plain versions of themselves, and looks such as distinct colours, visible
 * blinks and seamless tiling. GeneratePicture draws anew at each call, while FindPicture hands out
 * one cached picture per name, and the tests use whichever of the two they are about. The helpers
 * at the top reduce a picture to a mean colour, a small box-filtered copy or a hash. A deliberate
 * change of look needs new fingerprints and must still pass the tests of looks.
 */
#include "content/PictureLibrary.h"

#include "content/Canvas.h"
#include "content/GlompSetPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace {

using content::Picture;

struct Mean {
  double r = 0, g = 0, b = 0;
};

// Mean colour of the clearly opaque pixels.
Mean OpaqueMean(const Picture& p) {
  // The fields hold sums until the end and are divided only then.
  Mean m;
  double n = 0;
  for (std::uint32_t px : p.rgba) {
    // Soft edge pixels are left out, as their colour says little about the ball itself.
    if (content::AlphaOf(px) < 200) continue;
    m.r += content::RedOf(px);
    m.g += content::GreenOf(px);
    m.b += content::BlueOf(px);
    n += 1;
  }
  // A picture without opaque pixels gives black instead of a division by zero.
  if (n > 0) m = {m.r / n, m.g / n, m.b / n};
  return m;
}

// Box-filters a picture down to `size` pixels square, as a renderer would show it.
std::vector<double> Shrink(const Picture& p, int size) {
  // Three doubles per output pixel, in the order red, green, blue.
  std::vector<double> out(static_cast<std::size_t>(size) * size * 3, 0.0);
  // One factor taken from the width serves both directions, so the picture must be square; a
  // taller one would index past the end of `out`.
  const double f = static_cast<double>(p.width) / size;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t px = p.At(x, y);
      // Weighting by alpha amounts to showing the picture on black: a fully transparent pixel adds
      // nothing.
      const double a = content::AlphaOf(px) / 255.0;
      // Each source pixel falls into exactly one output pixel. With a width of 128 and a size of
      // 32, f is 4, so x 0 to 3 go to column 0 and each pixel adds a sixteenth of its colour.
      const auto i = (static_cast<std::size_t>(y / f) * size + static_cast<std::size_t>(x / f)) * 3;
      out[i] += content::RedOf(px) * a / (f * f);
      out[i + 1] += content::GreenOf(px) * a / (f * f);
      out[i + 2] += content::BlueOf(px) * a / (f * f);
    }
  return out;
}

// FNV-1a over the size and the pixels: a fingerprint of exactly what a picture shows.
void Mix(std::uint64_t& h, std::uint32_t v) {
  // Bytes go in from the lowest up by shifting, so the hash does not depend on the byte order of
  // the machine.
  for (int i = 0; i < 4; ++i) {
    h ^= (v >> (8 * i)) & 0xffu;
    h *= 1099511628211ull;
  }
}
void Mix(std::uint64_t& h, const Picture& p) {
  // The size goes in first, so that the same pixels arranged as 2 by 8 and as 4 by 4 give
  // different fingerprints.
  Mix(h, static_cast<std::uint32_t>(p.width));
  Mix(h, static_cast<std::uint32_t>(p.height));
  for (std::uint32_t px : p.rgba) Mix(h, px);
}
// The standard 64-bit starting value. Every fingerprint below depends on it and on the multiplier
// in Mix.
constexpr std::uint64_t kFnvStart = 14695981039346656037ull;

std::string Hex(std::uint64_t v) {
  char text[32];
  // Padded to 16 digits, leading zeros included, so that a printed value can be pasted straight
  // into the tables below. The cast makes the argument match the format wherever std::uint64_t is
  // another type.
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
  return text;
}

// Every name the library lists is drawn afresh, hashed and looked up, so a new picture needs an
// entry before the test passes. Names with equal fingerprints, such as the four corner boxes, show
// the same picture.
TEST(PictureLibrary, EveryPictureIsDrawnPixelForPixelAsBefore) {
  // Ways of drawing faster (passing over far pixels, skipping parts of a union) must not
  // change a single pixel. A deliberate change to a picture's look comes with its new
  // fingerprint here (the failure message prints it).
  static const std::map<std::string, std::uint64_t> kPictures{
      {"Tobb", 0xb2c86356caeb6a9full},
      {"Tobb1", 0x8a05fe4e6c5baf08ull},
      {"Vug", 0xc1a1612128af3c6bull},
      {"Vug1", 0x4ff63987528bb732ull},
      {"Orlanthe", 0x30f82e6dfc5ac15dull},
      {"Orlanthe1", 0x0c093009a3a53c43ull},
      {"Tumo", 0x4634ba25e4e00225ull},
      {"Tumo1", 0x374e8f13b6401899ull},
      {"Glint", 0x431f2dee97f575fdull},
      {"Glint1", 0xc3858ae3be4ea11bull},
      {"Wendrel", 0x040224b62657cb12ull},
      {"Wendrel1", 0x401e2b325b7a362bull},
      {"Prong", 0x2766b87ef83c5c8full},
      {"Prong1", 0xf7c0037272ac093bull},
      {"Skull", 0xdedb77fead72ee92ull},
      {"Skull1", 0x3ab85de08fbd49b2ull},
      {"RowBuilder", 0x694adf83adcc329aull},
      {"RowBuilder1", 0x0c5d33ab1d22eda0ull},
      {"Stone", 0x586622c201ab4c2eull},
      {"Stone1", 0xb88cb932a387ab37ull},
      {"Explosion0", 0xa83ced11c6415995ull},
      {"Explosion1", 0xffb05d7a8d8aaff9ull},
      {"Explosion2", 0x5ff8ff1c6b1e1221ull},
      {"Explosion3", 0xec3ec41a392e7a69ull},
      {"Explosion4", 0x5de0f8e2a040a69eull},
      {"Explosion5", 0x025c36fe680db10eull},
      {"Explosion6", 0x287878af2fafca65ull},
      {"Explosion7", 0x5c038e886f07b45dull},
      {"Explosion8", 0x52b34e6097e518a8ull},
      {"Explosion9", 0x86fc5762f52e3c2bull},
      {"Explosion10", 0x7bf12c13b0419eefull},
      {"Explosion11", 0x2e5116065ca090afull},
      {"Orbiter0", 0x9f106e0f84b362bdull},
      {"Orbiter1", 0xd7117ba6469ba13dull},
      {"Orbiter2", 0x0b654168f021471dull},
      {"Background0", 0x12d9e25596865fc5ull},
      {"Background1", 0x9de40c5fa3af2845ull},
      {"Background2", 0x571742c0a3ca16c5ull},
      {"Background3", 0xad43baad014adbc5ull},
      {"Background4", 0x092a0885c7672ec5ull},
      {"Background5", 0xdce84a3902e5a1c5ull},
      {"Background6", 0x04346b3fb8a59d45ull},
      {"Background7", 0x4c21c6efd286c2c5ull},
      {"Background8", 0xb6120238e2e308acull},
      {"Background9", 0x214fbf2e122e3299ull},
      {"Background10", 0xced63f8e1c5ef2c5ull},
      {"Background11", 0x6cfba3277ed70ac5ull},
      {"Background12", 0x3c807dab44f48cc5ull},
      {"Background13", 0x86bfe1ef73ef6cc5ull},
      {"Background14", 0xedad5db19be36ac5ull},
      {"Background15", 0xf20055bbee0856c5ull},
      {"Background16", 0x0a7ba3e685d8a3c5ull},
      {"Background17", 0xb276ea6c3b3582c5ull},
      {"Background18", 0x5e43e24557c2ad2dull},
      {"Background19", 0x19dee5fb39950059ull},
      {"Background20", 0x99384c43721537c5ull},
      {"Background21", 0xb56e63961e1447a5ull},
      {"Background22", 0x9852ab6688257ce5ull},
      {"Background23", 0xea6dc9792a0853e5ull},
      {"Background24", 0x5d757d1e959117a5ull},
      {"Background25", 0xa9e05ba930978b45ull},
      {"Background26", 0x61c824032a5a0015ull},
      {"Background27", 0xc3f1a91d88b49ac5ull},
      {"Background28", 0x89738f964351147full},
      {"Background29", 0xb7c9f97ca9498ecfull},
      {"Bricks", 0x3636b9bb61882a3dull},
      {"DarkBricks", 0x326abffceab56375ull},
      {"Platform", 0xa066a710ecd94315ull},
      {"HoriBar", 0x68f0812ff5b1c9e5ull},
      {"BottomHoriBar", 0x68f0812ff5b1c9e5ull},
      {"LeftVertBar", 0xc2d19c9837bb0b15ull},
      {"RightVertBar", 0xc2d19c9837bb0b15ull},
      {"LeftCornerBox", 0xf1c5268d1c04865cull},
      {"RightCornerBox", 0xf1c5268d1c04865cull},
      {"BottomLeftCornerBox", 0xf1c5268d1c04865cull},
      {"BottomRightCornerBox", 0xf1c5268d1c04865cull},
      {"GunBase", 0x58965cf4620e4c9eull},
      {"GunPart1", 0x713746873a20b5e8ull},
      {"GunPart2", 0x3951854f677d6a05ull},
      {"GunPart3", 0x306ac3e91fcf0f19ull},
      {"shootertip", 0x4865592d55c152bcull},
      {"Gunstar", 0xc9051555fb310329ull},
      {"ScoreSign", 0x87879f7feaf8b319ull},
      {"GlompsUsedSign", 0x87879f7feaf8b319ull},
      {"DangerBarCounterFullRT", 0x4748e00b15862820ull},
      {"DangerTitleLandscape", 0x4b056c4ad9e27602ull},
      {"DangerTitlePortrait", 0x1fb16c6f6df9893bull},
      {"Vator", 0x90346f6d94c9945dull},
      {"BonusSign", 0xeda0ab678e04f405ull},
      {"BlueBonusAwardBox", 0x15e38936dd8f69b2ull},
      {"MaroonBonusAwardBox", 0x8ea0a8572d983c23ull},
  };
  // One hash runs through a whole set in order, so a change to one picture, or two of them
  // swapped, changes the set's value. A failure names the set but not the picture.
  static const std::map<std::string, std::uint64_t> kBallSets{  // all sixteen pictures of each
      {"halloweennewwithoutsome", 0x437bca84e7cbd43cull},
      {"winterglomps", 0xd02e09132ed24f24ull},
  };
  for (const std::string& name : content::PictureNames()) {
    const auto p = content::GeneratePicture(name);
    ASSERT_TRUE(p) << name;
    std::uint64_t h = kFnvStart;
    Mix(h, *p);
    const auto want = kPictures.find(name);
    // A missing entry ends the test at once, so several new pictures come to light one run at a
    // time. Changed pictures only fail an EXPECT and are all reported together.
    ASSERT_NE(want, kPictures.end()) << name << " is new: its fingerprint is " << Hex(h);
    // Compared as text so that a failure prints both values in the form used in the table.
    EXPECT_EQ(Hex(h), Hex(want->second)) << name;
  }
  for (const std::string& set : content::BuiltInGlompSetNames()) {
    // Started once per set, outside the inner loop, which is what chains the sixteen pictures into
    // one value.
    std::uint64_t h = kFnvStart;
    for (int n = 1; n <= 16; ++n) {
      char path[160];
      std::snprintf(path, sizeof path, "Sprites/glompsets/%s/%s_%02d", set.c_str(), set.c_str(), n);
      const auto p = content::GenerateGlompSetPicture(path);
      ASSERT_TRUE(p) << path;
      Mix(h, *p);
    }
    const auto want = kBallSets.find(set);
    ASSERT_NE(want, kBallSets.end()) << set << " is new: its fingerprint is " << Hex(h);
    EXPECT_EQ(Hex(h), Hex(want->second)) << set;
  }
}

// Each case pairs a library shape with a plain function for the same distance. Values are compared
// at single points first, then both are painted and the pixels compared, since a wrong box can
// spoil the painting while the values are right.
TEST(PictureLibrary, ShapesGiveThePlainFormulasValuesAndPaintTheSamePixels) {
  // Each shape knows a box that holds it; painting passes over far pixels by it and unions
  // skip parts that cannot be the nearest. Against the plain formulas, evaluated at every
  // point and painted at every pixel, nothing may differ: shapes inside, across and outside
  // the canvas, thin, stretched, rounded, combined and grown.
  using namespace content;
  using content::Color;
  // These two lie far apart, so over much of the plane one of them clearly cannot be the nearest
  // and may be skipped.
  const Sdf circle = shape::Circle(12, 12, 6), box = shape::Box(50, 50, 6, 3);
  // The bite lies wholly inside the circle: its centre is about 6.3 away and 6.3 + 12 is less than
  // 20. Subtracting it therefore leaves a hole.
  const Sdf ring = shape::Circle(32, 32, 20), bite = shape::Circle(38, 30, 12);
  // The disc spans y 22 to 50 and the box y 36 to 50, so their intersection is the lower half of
  // the disc.
  const Sdf disc = shape::Circle(32, 36, 14), lower = shape::Box(32, 43, 15, 7);
  // A bare function with no box, negative on the whole side where x + y is below 90. A union with
  // it must not be cut down to the circle's box.
  const Sdf slope = [](float x, float y) { return x + y - 90; };
  const std::vector<Sdf> many{shape::Box(10, 10, 4, 4, 1), shape::Box(20, 10, 4, 4, 1), shape::Circle(40, 40, 3),
                              shape::Segment(5, 50, 60, 55, 1.5f), shape::Ellipse(30, 58, 20, 2)};
  // Takes the smallest distance over all parts and skips none; the parts are copied into the
  // result, so it outlives the list passed in.
  const auto nearest = [](const std::vector<Sdf>& parts) {
    return [parts](float x, float y) {
      // The starting value is also the answer for an empty list, and the empty union must give the
      // same 1e9.
      float d = 1e9f;
      for (const Sdf& s : parts) d = std::min(d, s(x, y));
      return d;
    };
  };
  // Neighbouring cells overlap slightly: the first ends at 20 + 3.8 = 23.8 and the second begins
  // at 27 - 3.8 = 23.2. Growing them by 3 makes the outline reach well beyond each cell's own box.
  const std::vector<Sdf> letterCells{shape::Box(20, 20, 3.8f, 3.8f, 2.1f), shape::Box(27, 20, 3.8f, 3.8f, 2.1f),
                                     shape::Box(27, 27, 3.8f, 3.8f, 2.1f)};
  // A trapezoid, 52 wide at y 24 and 34 wide at y 31. Its plain version calls the same polygon
  // through a lambda, which hides the box, so this case is about painting with the box against
  // painting without it.
  const std::vector<std::pair<float, float>> quad{{6, 24}, {58, 24}, {49, 31}, {15, 31}};
  struct Case {
    const char* what;
    Sdf shape;
    // Has to do the same float operations in the same order as the shape. A formula that is equal
    // only on paper may differ in the last bit and fail.
    Sdf::Function plain;
  };
  const Case cases[] = {
      {"circle", shape::Circle(20, 30, 9.3f), [](float x, float y) { return std::hypot(x - 20, y - 30) - 9.3f; }},
      {"circle across the corner", shape::Circle(-3, 60, 12), [](float x, float y) { return std::hypot(x + 3, y - 60) - 12; }},
      {"circle off the canvas", shape::Circle(-30, 20, 5), [](float x, float y) { return std::hypot(x + 30, y - 20) - 5; }},
      {"stretched ellipse", shape::Ellipse(32, 13, 21, 4.5f), [](float x, float y) {
         // Scaled by the smaller radius, the value is no true distance along the long axis: at x
         // 74, y 13 u is 2 and the result 4.5, though the edge is 21 away. Skipping by distance
         // must allow for that.
         const float u = (x - 32) / 21, v = (y - 13) / 4.5f;
         return (std::sqrt(u * u + v * v) - 1.0f) * 4.5f;
       }},
      {"tall ellipse", shape::Ellipse(40, 32, 2, 30), [](float x, float y) {
         // The same formula with the narrow side across, so the scale is now the horizontal
         // radius, 2.
         const float u = (x - 40) / 2, v = (y - 32) / 30;
         return (std::sqrt(u * u + v * v) - 1.0f) * 2;
       }},
      {"thin rounded box", shape::Box(10.5f, 20, 0.2f, 15, 0.1f), [](float x, float y) {
         // The sizes are half extents and the last argument rounds the corners. At the centre qx
         // is -0.1 and qy -14.9, which gives -0.1 - 0.1 = -0.2, the depth to the nearest side.
         const float qx = std::abs(x - 10.5f) - 0.2f + 0.1f, qy = std::abs(y - 20) - 15 + 0.1f;
         return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 0.1f;
       }},
      {"hair-thin segment", shape::Segment(3, 60, 61, 2, 0.05f), [](float x, float y) {
         // h is the position along the segment, clamped to 0 and 1 so that beyond an end the
         // distance is taken to the end point, which makes the ends round.
         const float px = x - 3, py = y - 60, dx = 58, dy = -58;
         const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
         return std::hypot(px - dx * h, py - dy * h) - 0.05f;
       }},
      {"polygon", shape::Polygon(quad), [p = shape::Polygon(quad)](float x, float y) { return p(x, y); }},
      {"union", shape::Union(circle, box), [=](float x, float y) { return std::min(circle(x, y), box(x, y)); }},
      {"union with a plain function", shape::Union(circle, slope), [=](float x, float y) { return std::min(circle(x, y), slope(x, y)); }},
      {"subtract", shape::Subtract(ring, bite), [=](float x, float y) { return std::max(ring(x, y), -bite(x, y)); }},
      {"intersect", shape::Intersect(disc, lower), [=](float x, float y) { return std::max(disc(x, y), lower(x, y)); }},
      {"union of many", shape::UnionOf(many), nearest(many)},
      {"empty union", shape::UnionOf({}), [](float, float) { return 1e9f; }},
      {"grown union (an outline)", shape::Grow(shape::UnionOf(letterCells), 3),
       [f = nearest(letterCells)](float x, float y) { return f(x, y) - 3; }},
      {"grown stretched ellipse", shape::Grow(shape::Ellipse(32, 32, 25, 3), 1.5f), [](float x, float y) {
         // Growing by 1.5 moves the edge much further along the long axis: the value reaches 0 at
         // u = 1.5, which is 37.5 from the centre instead of 25. A box widened by only 1.5 would
         // cut the ends off.
         const float u = (x - 32) / 25, v = (y - 32) / 3;
         return (std::sqrt(u * u + v * v) - 1.0f) * 3 - 1.5f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts and steps are exact in binary, so both sides get identical coordinates. The points
    // reach some 40 units beyond the 64 by 64 canvas on every side, where boxes and skipping
    // matter most.
    for (float y = -40.5f; y < 110; y += 1.75f)
      for (float x = -40.5f; x < 110; x += 1.75f) ASSERT_EQ(c.shape(x, y), c.plain(x, y)) << x << "," << y;
    Canvas fast(64, 64), slow(64, 64);
    // The colour depends on the position, so a pixel painted at the wrong coordinates shows up,
    // not just one that is missing.
    const auto paint = [](float x, float y) { return Color{x / 64, y / 64, 0.5f, 0.8f}; };
    fast.Fill(c.shape, paint);
    // Wrapping the plain function gives a shape without a known box, which makes this the slow but
    // complete reference.
    slow.Fill(Sdf(c.plain), paint);
    EXPECT_EQ(fast.ToPicture().rgba, slow.ToPicture().rgba);
  }
}

TEST(PictureLibrary, EveryNamedPictureExistsWithASaneSize) {
  std::vector<std::string> required;
  // Kinds 20 and 21 follow directly on 7 here because the numbers between are not pictures in this
  // list. Pose 0 is the plain picture and pose 1 the blink.
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 20, 21})
    for (int pose : {0, 1}) required.push_back(content::GlompPictureName(kind, pose));
  for (int i = 0; i < 12; ++i) required.push_back("Explosion" + std::to_string(i));
  for (int i = 0; i < 3; ++i) required.push_back("Orbiter" + std::to_string(i));
  for (int i = 0; i < 30; ++i) required.push_back("Background" + std::to_string(i));
  for (const char* n : {"Bricks", "DarkBricks", "Platform", "HoriBar", "BottomHoriBar", "LeftVertBar", "RightVertBar",
                        "LeftCornerBox", "RightCornerBox", "BottomLeftCornerBox", "BottomRightCornerBox", "GunBase",
                        "GunPart1", "GunPart2", "GunPart3", "shootertip", "Gunstar", "ScoreSign", "GlompsUsedSign",
                        "DangerBarCounterFullRT", "DangerTitleLandscape", "DangerTitlePortrait", "Vator", "BonusSign",
                        "BlueBonusAwardBox", "MaroonBonusAwardBox"})
    required.emplace_back(n);

  const auto& names = content::PictureNames();
  for (const std::string& name : required) {
    SCOPED_TRACE(name);
    // The name must be listed as well as drawable, since the fingerprint test above goes by the
    // list.
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
    const Picture* p = content::FindPicture(name);
    ASSERT_NE(p, nullptr);
    EXPECT_GE(p->width, 16);
    EXPECT_GE(p->height, 16);
    EXPECT_LE(p->width, 512);
    // Widened before multiplying, so that the product is not computed in int.
    EXPECT_EQ(p->rgba.size(), static_cast<std::size_t>(p->width) * p->height);
    // One pixel that is not fully transparent is enough; this catches a picture that was allocated
    // but never painted.
    bool anyVisible = false;
    for (std::uint32_t px : p->rgba) anyVisible = anyVisible || content::AlphaOf(px) > 0;
    EXPECT_TRUE(anyVisible);
    // Compares addresses, not contents: holders of the pointer rely on getting the same picture
    // each time.
    EXPECT_EQ(content::FindPicture(name), p) << "cached, not drawn again";
  }
  EXPECT_EQ(content::FindPicture("NoSuchPicture"), nullptr);
  EXPECT_FALSE(content::GeneratePicture("").has_value());
}

// Pose 3 leads to the same kind of name as pose 1, so a pose is not simply appended as a number.
// Kinds outside the known ones, negative ones included, give an empty name and no fallback
// picture.
TEST(PictureLibrary, GlompKindsMapToTheirPicturePairs) {
  struct Case {
    int kind, pose;
    const char* name;
  } cases[] = {{0, 0, "Tobb"},       {0, 1, "Tobb1"},      {1, 3, "Vug1"},   {2, 0, "Orlanthe"},
               {3, 1, "Tumo1"},      {4, 0, "Glint"},      {5, 1, "Wendrel1"}, {6, 0, "Prong"},
               {7, 1, "Skull1"},     {20, 0, "RowBuilder"}, {21, 1, "Stone1"}, {22, 0, ""},
               {10, 0, ""},          {30, 0, ""},          {-1, 0, ""}};
  for (const Case& c : cases) EXPECT_EQ(content::GlompPictureName(c.kind, c.pose), c.name) << c.kind << "/" << c.pose;
}

// Characters must differ by more than 45 in mean colour, as a distance in RGB with channels from 0
// to 255, while a blink may move the mean by less than 30. A blink thus changes a ball's colour
// less than a change of character would.
TEST(PictureLibrary, CharactersAreDistinctInColourAndBlinkVisiblyAtSmallSizes) {
  const auto& names = content::CharacterNames();
  ASSERT_EQ(names.size(), 7u);
  std::vector<Mean> means;
  for (const std::string& n : names) means.push_back(OpaqueMean(*content::FindPicture(n)));
  // Starting j after i visits each pair once: seven characters make 21 pairs.
  for (std::size_t i = 0; i < means.size(); ++i)
    for (std::size_t j = i + 1; j < means.size(); ++j) {
      const double d = std::hypot(means[i].r - means[j].r, means[i].g - means[j].g, means[i].b - means[j].b);
      EXPECT_GT(d, 45.0) << names[i] << " and " << names[j] << " look alike";
    }

  // At 24 and 32 pixels the blink must still change the face, and the ball keep its colour.
  for (const std::string& n : names) {
    const Picture& open = *content::FindPicture(n);
    const Picture& shut = *content::FindPicture(n + "1");
    for (int size : {24, 32}) {
      const auto a = Shrink(open, size), b = Shrink(shut, size);
      double strongest = 0;
      // Takes the largest difference in one channel of one pixel. A blink covers a small part of
      // the face, so an average would hide it.
      for (std::size_t i = 0; i < a.size(); ++i) strongest = std::max(strongest, std::abs(a[i] - b[i]));
      EXPECT_GT(strongest, 60.0) << n << " at " << size;
    }
    const Mean mo = OpaqueMean(open), ms = OpaqueMean(shut);
    EXPECT_LT(std::hypot(mo.r - ms.r, mo.g - ms.g, mo.b - ms.b), 30.0) << n;
  }
}

TEST(PictureLibrary, DrawingIsDeterministicAndFramesDiffer) {
  for (const char* name : {"Stone", "Background8", "Background19", "Explosion3", "BonusSign"}) {
    // Two fresh drawings rule out hidden state carried from one call to the next; the cached
    // picture is then held against them too.
    const auto a = content::GeneratePicture(name), b = content::GeneratePicture(name);
    ASSERT_TRUE(a && b) << name;
    EXPECT_EQ(a->rgba, b->rgba) << name;
    EXPECT_EQ(a->rgba, content::FindPicture(name)->rgba) << name;
  }
  // A set keeps equal pixel lists only once, so its size is the number of different pictures and a
  // repeated frame makes the count fall short.
  std::set<std::vector<std::uint32_t>> flames, backgrounds;
  for (int i = 0; i < 12; ++i) flames.insert(content::FindPicture(content::FlameName(i))->rgba);
  for (int i = 0; i < 30; ++i) backgrounds.insert(content::FindPicture(content::BackgroundName(i))->rgba);
  EXPECT_EQ(flames.size(), 12u);
  EXPECT_EQ(backgrounds.size(), 30u);
}

TEST(PictureLibrary, BackgroundsTileWithoutASeam) {
  // Opposite edges must match about as well as neighbouring rows do inside the picture.
  for (int n = 0; n < 30; ++n) {
    const Picture& p = *content::FindPicture(content::BackgroundName(n));
    // Sums the differences of the three channels, so one pair of pixels gives 0 to 765. Alpha is
    // left out and checked separately below.
    auto diff = [&](int x0, int y0, int x1, int y1) {
      const std::uint32_t a = p.At(x0, y0), b = p.At(x1, y1);
      return std::abs(content::RedOf(a) - content::RedOf(b)) + std::abs(content::GreenOf(a) - content::GreenOf(b)) +
             std::abs(content::BlueOf(a) - content::BlueOf(b));
    };
    double seam = 0, inner = 0;
    // i runs along both rows and columns up to the width, so a background must be at least as tall
    // as it is wide.
    for (int i = 0; i < p.width; ++i) {
      // The bottom row against the top and the right column against the left: the pixels that meet
      // when the picture is repeated.
      seam += diff(i, p.height - 1, i, 0) + diff(p.width - 1, i, 0, i);
      // The two middle rows and the two middle columns give the measure of ordinary change within
      // this picture.
      inner += diff(i, p.height / 2 - 1, i, p.height / 2) + diff(p.width / 2 - 1, i, p.width / 2, i);
    }
    // The fixed part keeps a flat picture, whose inner sum is near 0, from failing over tiny
    // differences. Each i adds two pairs, so 4 * width allows 2 per pair: 1024 at a width of 256.
    EXPECT_LE(seam, inner * 1.5 + 4 * p.width) << content::BackgroundName(n);
    for (std::uint32_t px : p.rgba) ASSERT_EQ(content::AlphaOf(px), 255) << "backgrounds are opaque";
  }
}

}  // namespace
