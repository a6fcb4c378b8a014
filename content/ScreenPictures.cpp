// The play screen's furniture (bricks, bars, corners, platform, gun, signs, danger bar,
// elevator) and the bonus screen's pictures.
#include "content/PictureDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string_view>

namespace content::draw {
namespace {

const Color kWhite{1, 1, 1, 1};

// A bevelled metal face: light toward the top or left, dark toward the other side.
Color Metal(Color base, float t) { return Scale(base, 1.25f - 0.6f * std::clamp(t, 0.0f, 1.0f)); }

Picture Bricks(Color brick, Color mortar, std::uint32_t seed) {
  constexpr int kSize = 64;  // two courses of two bricks; tiles both ways
  Canvas c(kSize, kSize);
  Noise n(seed);
  std::array<float, 8> tone{};
  for (float& t : tone) t = 0.85f + 0.3f * n.Unit();
  c.Shade([&](float x, float y) {
    const int row = static_cast<int>(y / 16);
    const float shift = row % 2 ? 16.0f : 0.0f;
    const float bx = std::fmod(x + shift, 32.0f), by = std::fmod(y, 16.0f);
    const int id = (row * 2 + static_cast<int>(std::fmod(x + shift, 64.0f) / 32)) % 8;
    const float edge = std::min({bx, 32 - bx, by, 16 - by});
    if (edge < 1.5f) return mortar;
    const float bevel = by < 3 ? 1.15f : (by > 13 ? 0.8f : 1.0f);
    return Scale(brick, tone[static_cast<std::size_t>(id)] * bevel);
  });
  return c.ToPicture();
}

Picture Bar(bool horizontal) {
  constexpr int kSize = 32;
  const Color steel{0.55f, 0.58f, 0.66f, 1};
  Canvas c(kSize, kSize);
  c.Shade([&](float x, float y) {
    const float t = (horizontal ? y : x) / kSize;
    const float groove = std::abs(std::fmod(horizontal ? x : y, 16.0f) - 8) < 0.8f ? 0.8f : 1.0f;
    return Scale(Metal(steel, t), groove);
  });
  return c.ToPicture();
}

Picture CornerBox() {
  constexpr int kSize = 32;
  const Color steel{0.6f, 0.62f, 0.7f, 1};
  Canvas c(kSize, kSize);
  c.Shade([&](float x, float y) { return Metal(steel, (x + y) / (2 * kSize)); });
  c.Fill(shape::Box(16, 16, 11, 11, 2), [&](float x, float y) { return Metal(Scale(steel, 0.85f), 1 - (x + y) / 64); });
  c.Fill(shape::Circle(16, 16, 4), Color{0.3f, 0.32f, 0.38f, 1});
  c.Fill(shape::Circle(15, 15, 2.5f), Color{0.85f, 0.87f, 0.92f, 1});
  return c.ToPicture();
}

Picture Platform() {
  constexpr int kW = 64, kH = 32;  // tiles across
  const Color plate{0.42f, 0.45f, 0.5f, 1};
  Canvas c(kW, kH);
  c.Shade([&](float, float y) { return Metal(plate, y / kH); });
  c.Fill(shape::Box(32, 3, 32, 1.5f), Color{0.8f, 0.82f, 0.88f, 1});
  for (float rx : {16.0f, 48.0f}) {
    c.Fill(shape::Circle(rx, 18, 3), Color{0.25f, 0.27f, 0.3f, 1});
    c.Fill(shape::Circle(rx - 0.7f, 17.3f, 1.8f), Color{0.8f, 0.82f, 0.86f, 1});
  }
  return c.ToPicture();
}

Picture GunBase() {
  constexpr int kSize = 64;
  Canvas c(kSize, kSize);
  const Color steel{0.45f, 0.5f, 0.62f, 1};
  c.Fill(shape::Circle(32, 32, 31), Color{0.12f, 0.13f, 0.18f, 1});
  c.Fill(shape::Circle(32, 32, 29), [&](float x, float y) { return Metal(steel, std::hypot(x - 24, y - 22) / 48); });
  c.Fill(shape::Subtract(shape::Circle(32, 32, 22), shape::Circle(32, 32, 19)), Color{0.2f, 0.22f, 0.3f, 1});
  for (int i = 0; i < 8; ++i) {
    const float a = i * 0.785398f;
    c.Fill(shape::Circle(32 + 25.5f * std::cos(a), 32 + 25.5f * std::sin(a), 1.8f), Color{0.85f, 0.87f, 0.92f, 1});
  }
  return c.ToPicture();
}

Picture GunDisc(Color rim, Color face) {
  constexpr int kSize = 32;
  Canvas c(kSize, kSize);
  c.Fill(shape::Circle(16, 16, 15), rim);
  c.Fill(shape::Circle(16, 16, 12), [&](float x, float y) { return Metal(face, std::hypot(x - 12, y - 11) / 24); });
  c.Fill(shape::Ellipse(12, 10, 4, 2.5f), WithAlpha(kWhite, 0.5f));
  return c.ToPicture();
}

Picture Star() {
  constexpr int kSize = 32;
  std::vector<std::pair<float, float>> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + i * 0.6283185f, r = i % 2 ? 6.0f : 15.0f;
    pts.emplace_back(16 + r * std::cos(a), 17 + r * std::sin(a));
  }
  Canvas c(kSize, kSize);
  const Sdf star = shape::Polygon(pts);
  c.Fill(shape::Grow(star, 1.2f), Color{0.45f, 0.25f, 0, 1});
  c.Fill(star, [](float, float y) { return Mix(Color{1, 1, 0.6f, 1}, Color{1, 0.7f, 0.05f, 1}, y / 32); });
  return c.ToPicture();
}

Picture Sign() {
  constexpr int kW = 128, kH = 32;
  Canvas c(kW, kH);
  c.Fill(shape::Box(64, 16, 63.5f, 15.5f, 6), Color{0.75f, 0.7f, 0.35f, 1});
  c.Fill(shape::Box(64, 16, 61, 13, 5), [](float, float y) { return Mix(Color{0.12f, 0.12f, 0.25f, 1}, Color{0.04f, 0.04f, 0.1f, 1}, y / 32); });
  return c.ToPicture();
}

Picture DangerFill() {
  constexpr int kW = 16, kH = 64;  // full at the top, grows from the bottom
  Canvas c(kW, kH);
  c.Shade([](float x, float y) {
    const Color hot = Mix(Color{1, 0.1f, 0.05f, 1}, Color{1, 0.85f, 0.1f, 1}, y / kH);
    return Scale(hot, 1.15f - 0.5f * std::abs(x - 6) / 8);
  });
  return c.ToPicture();
}

Picture Vator() {
  constexpr int kSize = 64;  // the still elevator: a plate on a shaft, in the shaft's colours
  Canvas c(kSize, kSize);
  c.Fill(shape::Box(32, 44, 6, 20), [](float x, float) { return Mix(Color{1, 0.5f, 0.5f, 1}, Color{0.6f, 0, 0, 1}, (x - 26) / 12); });
  c.Fill(shape::Polygon({{6, 24}, {58, 24}, {49, 31}, {15, 31}}), [](float, float y) {
    return Mix(Color{0.7f, 0.7f, 1, 1}, Color{0.3f, 0.3f, 0.3f, 1}, (y - 24) / 7);
  });
  return c.ToPicture();
}

// Seven-row bitmap letters for the words the pictures spell.
const std::map<char, std::array<std::string_view, 7>>& Glyphs() {
  static const std::map<char, std::array<std::string_view, 7>> glyphs{
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
      {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
      {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'G', {".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."}},
      {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
      {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
      {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
  };
  return glyphs;
}

// The letters of a word as one shape. Along a line each letter takes six cells; across
// it, seven; a cell is `cell` long along the line and `across` wide across it, and its
// corners are rounded by `corner`. A stacked word runs down the picture's x axis with every letter turned a
// quarter to the left, so that a picture shown turned a quarter to the right reads as
// upright letters one under the other.
Sdf Letters(std::string_view text, float left, float top, float cell, float across, float corner, bool stacked) {
  std::vector<Sdf> boxes;
  float along = 0;
  for (char ch : text) {
    const auto it = Glyphs().find(ch);
    if (it != Glyphs().end()) {
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (it->second[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#') {
            const float x = stacked ? left + along + (row + 0.5f) * cell : left + along + (col + 0.5f) * cell;
            const float y = stacked ? top + (4.5f - col) * across : top + (row + 0.5f) * across;
            const float halfX = cell * 0.5f + 0.3f, halfY = across * 0.5f + 0.3f;
            boxes.push_back(shape::Box(x, y, halfX, halfY, corner));
          }
    }
    along += (stacked ? 8 : 6) * cell;
  }
  return shape::UnionOf(std::move(boxes));
}

Sdf Word(std::string_view text, float left, float top, float cell) {
  return Letters(text, left, top, cell, cell, cell * 0.3f, false);
}

Picture BonusSign() {
  constexpr int kW = 256, kH = 64;
  Canvas c(kW, kH);
  const float cell = 7;
  const std::string_view text = "BONUS!";
  const float width = (6 * static_cast<float>(text.size()) - 1) * cell;
  const Sdf word = Word(text, (kW - width) / 2, (kH - 7 * cell) / 2, cell);
  c.Fill(shape::Grow(word, 3), Color{0.35f, 0.05f, 0.3f, 1});
  c.Fill(word, [](float, float y) { return Mix(Color{1, 1, 0.55f, 1}, Color{1, 0.55f, 0.1f, 1}, (y - 8) / 48); });
  return c.ToPicture();
}

// The danger bar's title: a dark plate with a hot rim and the word in warm letters. The
// landscape plate stands as drawn; the portrait one is shown turned a quarter to the
// right across the end of the bar, so its letters are stacked and turned the other way.
Picture DangerTitle(bool stacked) {
  constexpr int kW = 200, kH = 60;
  Canvas c(kW, kH);
  c.Fill(shape::Box(kW / 2.0f, kH / 2.0f, kW / 2.0f - 0.5f, kH / 2.0f - 0.5f, 8), Color{0.9f, 0.35f, 0.08f, 1});
  c.Fill(shape::Box(kW / 2.0f, kH / 2.0f, kW / 2.0f - 4, kH / 2.0f - 4, 6),
         [](float, float y) { return Mix(Color{0.2f, 0.05f, 0.05f, 1}, Color{0.07f, 0.02f, 0.02f, 1}, y / kH); });
  const std::string_view text = "DANGER";
  const float letters = static_cast<float>(text.size());
  // Cells so that the word fills the plate's length and most of its thickness.
  // Stacked letters would be thin in the bar's width, so they are drawn broader than tall.
  const float cell = stacked ? std::min((kW - 16) / (8 * letters - 1), (kH - 14) / 5.0f)
                             : std::min((kW - 20) / (6 * letters - 1), (kH - 16) / 7.0f);
  const float across = stacked ? std::min((kH - 14) / 5.0f, 2 * cell) : cell;
  const float length = (stacked ? 8 * letters - 1 : 6 * letters - 1) * cell;
  const float thickness = (stacked ? 5 : 7) * across;
  // Nearly square cells, so that neighbouring cells join into solid strokes.
  const Sdf word = Letters(text, (kW - length) / 2, (kH - thickness) / 2, cell, across, 0.4f, stacked);
  c.Fill(shape::Grow(word, 1.5f), Color{0.05f, 0, 0, 1});
  c.Fill(word, [&](float x, float y) {
    const float t = stacked ? x / kW : (y - (kH - thickness) / 2) / thickness;
    return Mix(Color{1, 0.95f, 0.45f, 1}, Color{1, 0.45f, 0.1f, 1}, t);
  });
  return c.ToPicture();
}

Picture AwardBox(Color light, Color dark) {
  constexpr int kSize = 128;
  Canvas c(kSize, kSize);
  auto octagon = [](float inset) {
    const float a = 4 + inset, b = 28 + inset;
    return shape::Polygon({{b, a}, {kSize - b, a}, {kSize - a, b}, {kSize - a, kSize - b}, {kSize - b, kSize - a},
                           {b, kSize - a}, {a, kSize - b}, {a, b}});
  };
  c.Fill(octagon(0), Color{1, 1, 0.6f, 1});
  c.Fill(octagon(4), [&](float x, float y) { return Mix(light, dark, (x + y) / (2 * kSize)); });
  return c.ToPicture();
}

using Maker = Picture (*)();
struct Entry {
  std::string name;
  int width, height;  // the size the maker draws at, known without drawing
  Maker make;
};
const std::vector<Entry>& Makers() {
  static const std::vector<Entry> makers{
      {"Bricks", 64, 64, [] { return Bricks({0.62f, 0.24f, 0.16f, 1}, {0.28f, 0.24f, 0.22f, 1}, 5); }},
      {"DarkBricks", 64, 64, [] { return Bricks({0.22f, 0.24f, 0.34f, 1}, {0.1f, 0.1f, 0.14f, 1}, 6); }},
      {"Platform", 64, 32, Platform},
      {"HoriBar", 32, 32, [] { return Bar(true); }},
      {"BottomHoriBar", 32, 32, [] { return Bar(true); }},
      {"LeftVertBar", 32, 32, [] { return Bar(false); }},
      {"RightVertBar", 32, 32, [] { return Bar(false); }},
      {"LeftCornerBox", 32, 32, CornerBox},
      {"RightCornerBox", 32, 32, CornerBox},
      {"BottomLeftCornerBox", 32, 32, CornerBox},
      {"BottomRightCornerBox", 32, 32, CornerBox},
      {"GunBase", 64, 64, GunBase},
      {"GunPart1", 32, 32, [] { return GunDisc({0.15f, 0.16f, 0.22f, 1}, {0.55f, 0.6f, 0.75f, 1}); }},
      {"GunPart2", 32, 32, [] { return GunDisc({0.15f, 0.16f, 0.22f, 1}, {0.6f, 0.66f, 0.82f, 1}); }},
      {"GunPart3", 32, 32, [] { return GunDisc({0.15f, 0.16f, 0.22f, 1}, {0.66f, 0.72f, 0.9f, 1}); }},
      {"shootertip", 32, 32, [] { return GunDisc({0.3f, 0.05f, 0.05f, 1}, {1, 0.3f, 0.2f, 1}); }},
      {"Gunstar", 32, 32, Star},
      {"ScoreSign", 128, 32, Sign},
      {"GlompsUsedSign", 128, 32, Sign},
      {"DangerBarCounterFullRT", 16, 64, DangerFill},
      {"DangerTitleLandscape", 200, 60, [] { return DangerTitle(false); }},
      {"DangerTitlePortrait", 200, 60, [] { return DangerTitle(true); }},
      {"Vator", 64, 64, Vator},
      {"BonusSign", 256, 64, BonusSign},
      {"BlueBonusAwardBox", 128, 128, [] { return AwardBox({0.3f, 0.4f, 0.95f, 1}, {0.05f, 0.08f, 0.35f, 1}); }},
      {"MaroonBonusAwardBox", 128, 128, [] { return AwardBox({0.6f, 0.12f, 0.18f, 1}, {0.22f, 0.02f, 0.05f, 1}); }},
  };
  return makers;
}

}  // namespace

Picture ScreenPicture(const std::string& name) {
  for (const Entry& e : Makers())
    if (e.name == name) return e.make();
  return {};
}

std::optional<std::pair<int, int>> ScreenPictureSize(std::string_view name) {
  for (const Entry& e : Makers())
    if (e.name == name) return std::pair{e.width, e.height};
  return std::nullopt;
}

const std::vector<std::string>& ScreenPictureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Entry& e : Makers()) v.push_back(e.name);
    return v;
  }();
  return names;
}

}  // namespace content::draw
