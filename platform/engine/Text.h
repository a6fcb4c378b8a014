#pragma once
// A text label. With rich text on, <b>, <i>, <u>, <size=N>, <color=#RRGGBB[AA] or a name>,
// <link="id"> and <sprite name=X> (a registered picture, below) tags cut it into runs (<margin...> and <indent=...> are dropped); a tag
// that is malformed or closes nothing open stays as text. A click on a link span opens
// its id as a URL through Application::OpenURL, which refuses all but the safe schemes.
#include <string>
#include <vector>

#include "platform/engine/EventSystem.h"
#include "platform/engine/DrawChanges.h"
#include "platform/engine/Graphic.h"

namespace eng {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic, public PointerHandler {
 public:
  const std::string& text() const { return text_; }
  void text(std::string t) { DrawChanges::Set(text_, std::move(t), textVersion_); }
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

  // The font size the label is drawn at in window pixels: fontSize through the scale
  // of the canvas and transforms above it.
  int fontSizeUsed() const;

  // Whether a span of the text is a link.
  bool HasLinks() const;
  // The link id of the span at a screen point (pixels, bottom-left origin), or "". The
  // spans are found on the back end's own text measures, as the label is drawn; a
  // turned label is tested as if it stood upright.
  std::string LinkAt(Vector2 screenPoint) const;

  void CollectDraw(DrawContext& context) const override;
  void HashDrawInputs(FrameHasher& h) const override;

  // A press and release on the same link span open it.
  bool TakesPointerAt(Vector2 screenPosition) const override { return !LinkAt(screenPosition).empty(); }
  void OnPointerClick(const PointerEventData& data) override;

 private:
  // The label as the draw list gets it (window pixels, y down), without its effects.
  DrawItem LaidOut(int screenHeight) const;
  float PixelScale() const;
  // Lays the label out into item (window pixels, y down), without its effects.
  void LayOut(DrawItem& item, int screenHeight) const;
  const std::vector<TextRun>& CachedRuns() const;
  std::string text_;
  std::uint64_t textVersion_ = 0;
  // The last parse, kept while the text and the look it was parsed with stay the same:
  // labels are drawn every frame and change rarely.
  struct ParsedRuns {
    bool valid = false;
    std::string text;
    FontStyle style = FontStyle::Normal;
    int size = 0;
    Color color;
    bool rich = false;
    std::vector<TextRun> runs;
  };
  mutable ParsedRuns parsed_;
};

// The parser, for any text: runs in order, with the base look outside every tag.
std::vector<TextRun> ParseRichText(const std::string& text, const TextRun& base);
// The pictures rich text shows for <sprite name=X>: each name stands for a symbol of the
// text's own fonts drawn in the colour given here. A name never registered stays as the
// tag's text. Register the set before the labels that use it are first drawn.
void RegisterTextSprite(const std::string& name, const std::string& symbol, Color color);
// Parses a colour as rich text and settings give it: "#RRGGBB", "#RRGGBBAA" or a name.
bool ParseColor(const std::string& text, Color& out);

}  // namespace eng
