#include "content/PictureLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using content::Picture;

struct Mean {
  double r = 0, g = 0, b = 0;
};

// Mean colour of the clearly opaque pixels.
Mean OpaqueMean(const Picture& p) {
  Mean m;
  double n = 0;
  for (std::uint32_t px : p.rgba) {
    if (content::AlphaOf(px) < 200) continue;
    m.r += content::RedOf(px);
    m.g += content::GreenOf(px);
    m.b += content::BlueOf(px);
    n += 1;
  }
  if (n > 0) m = {m.r / n, m.g / n, m.b / n};
  return m;
}

// Box-filters a picture down to `size` pixels square, as a renderer would show it.
std::vector<double> Shrink(const Picture& p, int size) {
  std::vector<double> out(static_cast<std::size_t>(size) * size * 3, 0.0);
  const double f = static_cast<double>(p.width) / size;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t px = p.At(x, y);
      const double a = content::AlphaOf(px) / 255.0;
      const auto i = (static_cast<std::size_t>(y / f) * size + static_cast<std::size_t>(x / f)) * 3;
      out[i] += content::RedOf(px) * a / (f * f);
      out[i + 1] += content::GreenOf(px) * a / (f * f);
      out[i + 2] += content::BlueOf(px) * a / (f * f);
    }
  return out;
}

TEST(PictureLibrary, EveryNamedPictureExistsWithASaneSize) {
  std::vector<std::string> required;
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
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
    const Picture* p = content::FindPicture(name);
    ASSERT_NE(p, nullptr);
    EXPECT_GE(p->width, 16);
    EXPECT_GE(p->height, 16);
    EXPECT_LE(p->width, 512);
    EXPECT_EQ(p->rgba.size(), static_cast<std::size_t>(p->width) * p->height);
    bool anyVisible = false;
    for (std::uint32_t px : p->rgba) anyVisible = anyVisible || content::AlphaOf(px) > 0;
    EXPECT_TRUE(anyVisible);
    EXPECT_EQ(content::FindPicture(name), p) << "cached, not drawn again";
  }
  EXPECT_EQ(content::FindPicture("NoSuchPicture"), nullptr);
  EXPECT_FALSE(content::GeneratePicture("").has_value());
}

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

TEST(PictureLibrary, CharactersAreDistinctInColourAndBlinkVisiblyAtSmallSizes) {
  const auto& names = content::CharacterNames();
  ASSERT_EQ(names.size(), 7u);
  std::vector<Mean> means;
  for (const std::string& n : names) means.push_back(OpaqueMean(*content::FindPicture(n)));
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
      for (std::size_t i = 0; i < a.size(); ++i) strongest = std::max(strongest, std::abs(a[i] - b[i]));
      EXPECT_GT(strongest, 60.0) << n << " at " << size;
    }
    const Mean mo = OpaqueMean(open), ms = OpaqueMean(shut);
    EXPECT_LT(std::hypot(mo.r - ms.r, mo.g - ms.g, mo.b - ms.b), 30.0) << n;
  }
}

TEST(PictureLibrary, DrawingIsDeterministicAndFramesDiffer) {
  for (const char* name : {"Stone", "Background8", "Background19", "Explosion3", "BonusSign"}) {
    const auto a = content::GeneratePicture(name), b = content::GeneratePicture(name);
    ASSERT_TRUE(a && b) << name;
    EXPECT_EQ(a->rgba, b->rgba) << name;
    EXPECT_EQ(a->rgba, content::FindPicture(name)->rgba) << name;
  }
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
    auto diff = [&](int x0, int y0, int x1, int y1) {
      const std::uint32_t a = p.At(x0, y0), b = p.At(x1, y1);
      return std::abs(content::RedOf(a) - content::RedOf(b)) + std::abs(content::GreenOf(a) - content::GreenOf(b)) +
             std::abs(content::BlueOf(a) - content::BlueOf(b));
    };
    double seam = 0, inner = 0;
    for (int i = 0; i < p.width; ++i) {
      seam += diff(i, p.height - 1, i, 0) + diff(p.width - 1, i, 0, i);
      inner += diff(i, p.height / 2 - 1, i, p.height / 2) + diff(p.width / 2 - 1, i, p.width / 2, i);
    }
    EXPECT_LE(seam, inner * 1.5 + 4 * p.width) << content::BackgroundName(n);
    for (std::uint32_t px : p.rgba) ASSERT_EQ(content::AlphaOf(px), 255) << "backgrounds are opaque";
  }
}

}  // namespace
