#pragma once
// A text label. With rich text on, <b>, <i>, <size=N> and <color=#RRGGBB[AA] or a name>
// tags cut it into runs; a tag that is malformed or closes nothing open stays as text.
#include <string>
#include <vector>

#include "platform/engine/Graphic.h"

namespace eng {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void text(std::string t) { text_ = std::move(t); }
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;
  bool wrap = true;
  float lineSpacing = 1;

  // The runs with this label's own size, style and colour as the base.
  std::vector<TextRun> Runs() const;
  // The text without its tags.
  std::string PlainText() const;

  void CollectDraw(DrawContext& context) const override;

 private:
  std::string text_;
};

// The parser, for any text: runs in order, with the base look outside every tag.
std::vector<TextRun> ParseRichText(const std::string& text, const TextRun& base);
// Parses a colour as rich text and settings give it: "#RRGGBB", "#RRGGBBAA" or a name.
bool ParseColor(const std::string& text, Color& out);

}  // namespace eng
