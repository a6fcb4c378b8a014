#pragma once
// Measuring and laying out text in the fonts a back end draws with. The SDL back end
// measures its DejaVu faces; without a window (tests, headless runs) every character has
// a fixed advance, so lengths and layouts are known exactly.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DrawList.h"

namespace eng {

struct FontFace {
  bool bold = false;
  bool italic = false;
  int size = 14;  // pixels
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // The advance of one character in pixels; 0 when the face has no glyph for it.
  virtual int Advance(char32_t character, const FontFace& face) const = 0;
  // The width of one line of UTF-8 text in pixels.
  virtual int Width(std::string_view utf8, const FontFace& face) const = 0;
  // The distance from one line to the next in pixels.
  virtual int LineHeight(const FontFace& face) const = 0;
};

// The window-less measure: a character below U+0020 (and U+007F) advances nothing,
// every other one half the size rounded up (7 pixels at size 14); a line's width is the
// sum of its advances, and lines are the size plus a quarter of it, rounded down (17 at 14).
class FixedAdvanceMeasurer final : public TextMeasurer {
 public:
  int Advance(char32_t character, const FontFace& face) const override;
  int Width(std::string_view utf8, const FontFace& face) const override;
  int LineHeight(const FontFace& face) const override;
};

// The measurer of the engine's back end, or the fixed one when it has none.
const TextMeasurer& CurrentTextMeasurer();

// The code points of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

// One stretch of a laid-out label on one line. run.text is the stretch's text; x and y
// are its top-left from the label's top-left (pixels, y down); width and height its box,
// the height being its face's line height (pieces of a line share their bottom).
struct TextPiece {
  TextRun run;
  float x = 0, y = 0;
  int width = 0, height = 0;
};

// Lays runs out in a box as a back end draws them: "\n" starts a line; with wrap on, a
// word that would pass the box's width goes to the next line; neighbouring words of one
// look (and one link) share a piece; lines are aligned in the box.
std::vector<TextPiece> LayoutText(const std::vector<TextRun>& runs, Vector2 box, TextAnchor alignment, bool wrap,
                                  const TextMeasurer& measurer);

}  // namespace eng
