/*
 * Turns UTF-8 into code points, measures text with a fixed advance and breaks styled runs into
 * positioned pieces. LayoutText works in two passes: it first fills lines from the left, with x
 * counted from the line's start, then shifts the pieces by the alignment once line widths and the
 * total height are known. Its sizes come from the measurer passed in, so one layout serves real
 * fonts and the window-less measure alike.
 */
#include "platform/engine/TextMetrics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace eng {

int FixedAdvanceMeasurer::Advance(char32_t c, const FontFace& face) const {
  if (c < 0x20 || c == 0x7f) return 0;
  // Adding one before halving rounds up: size 15 gives 8. A negative size counts as 0 and gives 0.
  return (std::max(face.size, 0) + 1) / 2;
}

int FixedAdvanceMeasurer::Width(std::string_view utf8, const FontFace& face) const {
  int w = 0;
  // Decoding first makes a two-byte character count once. A malformed byte becomes U+FFFD and
  // takes a full advance.
  for (const char32_t c : DecodeUtf8(utf8)) w += Advance(c, face);
  return w;
}

int FixedAdvanceMeasurer::LineHeight(const FontFace& face) const {
  const int size = std::max(face.size, 0);
  return size + size / 4;
}

const TextMeasurer& CurrentTextMeasurer() {
  static const FixedAdvanceMeasurer fixed;
  // The back end is asked on each call, and its measurer belongs to it, so don't keep the
  // reference beyond the back end's life.
  if (const Backend* b = Engine::Get().backend())
    if (const TextMeasurer* m = b->textMeasurer()) return *m;
  return fixed;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a sequence.
    int extra = b < 0x80 ? 0 : (b & 0xe0) == 0xc0 ? 1 : (b & 0xf0) == 0xe0 ? 2 : (b & 0xf8) == 0xf0 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1f) : extra == 2 ? (b & 0x0f) : (b & 0x07);
    // The sign test must come first: -1 cast to size_t would wrap round and could pass the bounds
    // test. A sequence cut off by the end of the text fails here.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(s[i + k]);
      if ((n & 0xc0) != 0x80) ok = false;
      c = (c << 6) | (n & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (ok) {
      // The smallest code point that needs each length: C0 80 decodes to 0, below 0x80, and is
      // refused.
      static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
      ok = c >= kMin[extra] && c <= 0x10ffff && (c < 0xd800 || c > 0xdfff);
    }
    if (ok) {
      out += c;
      i += static_cast<std::size_t>(extra) + 1;
    } else {
      out += U'\uFFFD';
      // Skipping a single byte lets decoding resume at the next possible lead byte; a cut-off E2
      // 82 gives two U+FFFD.
      ++i;
    }
  }
  return out;
}

namespace {

FontFace FaceOf(const TextRun& run) { return {run.bold, run.italic, std::clamp(run.size, 1, 400)}; }

// Sizes are compared as FaceOf clamps them, so runs of size 400 and 500 can share a piece.
bool SameLook(const TextRun& a, const TextRun& b) {
  return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
         std::clamp(a.size, 1, 400) == std::clamp(b.size, 1, 400) && a.color == b.color && a.link == b.link;
}

struct Line {
  std::vector<TextPiece> pieces;
  float width = 0;
  int height = 0;
};

}  // namespace

std::vector<TextPiece> LayoutText(const std::vector<TextRun>& runs, Vector2 box, TextAnchor alignment, bool wrap,
                                  const TextMeasurer& m) {
  auto measure = [&](const TextRun& look, const std::string& text) { return m.Width(text, FaceOf(look)); };
  auto lineSkip = [&](const TextRun& look) { return m.LineHeight(FaceOf(look)); };
  std::vector<Line> lines(1);
  auto place = [&](const TextRun& look, const std::string& word) {
    Line& line = lines.back();
    // Words of the same look run together into one piece, so a label is a few textures.
    if (!line.pieces.empty()) {
      TextPiece& last = line.pieces.back();
      if (SameLook(last.run, look)) {
        last.run.text += word;
        // The joined text is measured again because a measurer need not make it the sum of its
        // words. The height stays, since an equal look has an equal line height.
        last.width = measure(last.run, last.run.text);
        line.width = last.x + static_cast<float>(last.width);
        return;
      }
    }
    TextPiece p;
    p.run = look;
    p.run.text = word;
    p.x = line.width;
    p.width = measure(look, word);
    p.height = lineSkip(look);
    line.width += static_cast<float>(p.width);
    line.height = std::max(line.height, p.height);
    line.pieces.push_back(std::move(p));
  };

  for (const TextRun& run : runs) {
    TextRun look = run;
    look.text.clear();
    // Even a run without text raises the line it falls on.
    lines.back().height = std::max(lines.back().height, lineSkip(look));
    std::size_t i = 0;
    while (i < run.text.size()) {
      if (run.text[i] == '\n') {
        lines.emplace_back();
        // A blank line has no pieces, so it takes its height from the run holding the newline.
        lines.back().height = lineSkip(look);
        ++i;
        continue;
      }
      // A word and the spaces after it.
      std::size_t j = i;
      while (j < run.text.size() && run.text[j] != ' ' && run.text[j] != '\n') ++j;
      const std::size_t wordEnd = j;
      while (j < run.text.size() && run.text[j] == ' ') ++j;
      // A line without pieces accepts any word, so one wider than the box overflows instead of
      // leaving an empty line before it. With 7-pixel advances and a box 35 wide, "abc " takes 28
      // and "def" 21; 49 passes 35.5, so "def" moves down and the first line shrinks to 21.
      if (wrap && !lines.back().pieces.empty() && box.x > 0) {
        const float wordWidth = static_cast<float>(measure(look, run.text.substr(i, wordEnd - i)));
        if (lines.back().width + wordWidth > box.x + 0.5f) {
          // Trailing spaces of the broken line do not count for its alignment.
          Line& done = lines.back();
          TextPiece& tail = done.pieces.back();
          while (!tail.run.text.empty() && tail.run.text.back() == ' ') tail.run.text.pop_back();
          tail.width = measure(tail.run, tail.run.text);
          done.width = tail.x + static_cast<float>(tail.width);
          lines.emplace_back();
          lines.back().height = lineSkip(look);
        }
      }
      place(look, run.text.substr(i, j - i));
      i = j;
    }
  }

  float total = 0;
  for (const Line& l : lines) total += static_cast<float>(l.height);
  const int a = static_cast<int>(alignment);
  // This relies on anchors numbered row by row from 0: 5 gives column 2 and row 1, right and
  // middle.
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  // Text taller than the box gets a negative start: 34 pixels centred in 20 begin at -7.
  float y = row == 0 ? 0 : row == 1 ? (box.y - total) / 2 : box.y - total;
  std::vector<TextPiece> out;
  for (Line& l : lines) {
    const float x = column == 0 ? 0 : column == 1 ? (box.x - l.width) / 2 : box.x - l.width;
    for (TextPiece& p : l.pieces) {
      // A piece made of spaces alone can be emptied by the trimming at a line break.
      if (p.run.text.empty()) continue;
      p.x = std::round(p.x + x);
      // Shorter pieces move down to share the line's bottom: a 17-pixel piece in a 25-pixel line
      // starts 8 lower.
      p.y = std::round(y + static_cast<float>(l.height - p.height));
      out.push_back(std::move(p));
    }
    y += static_cast<float>(l.height);
  }
  return out;
}

}  // namespace eng
