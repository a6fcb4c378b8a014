/*
 * Parses rich text into styled runs and turns a label into a draw item. The parse is cached per
 * label; LayOut copies the cached runs and scales their sizes to window pixels, and both drawing
 * and link hit-testing go through it, so they start from the same layout. Sprite names are
 * resolved from a process-wide table during parsing, so a later registration does not reach a
 * label whose runs are already cached.
 */
#include "platform/engine/Text.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <map>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextMetrics.h"

namespace eng {

namespace {

// Gives -1 for a character that is no hex digit. The cast to unsigned char matters because
// std::tolower is undefined for negative values.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Tags that one closing tag ends together: <margin-left=1em> ... </margin>.
std::string TagFamily(const std::string& name) {
  if (name.rfind("margin", 0) == 0) return "margin";
  return name;
}

std::string Unquote(std::string t) {
  if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front()) t = t.substr(1, t.size() - 2);
  return t;
}

struct TextSprite {
  std::string symbol;
  Color color;
};

std::map<std::string, TextSprite>& TextSprites() {
  static std::map<std::string, TextSprite> sprites;
  return sprites;
}

// An open tag with the complete look inside it, so closing a tag only has to fall back to the
// entry below.
struct Open {
  std::string tag;
  TextRun style;
};

}  // namespace

// Writes out only on success, so ParseRichText can pass the colour of the style it is building and
// keep it intact on failure.
bool ParseColor(const std::string& raw, Color& out) {
  std::string t = raw;
  if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front())
    t = t.substr(1, t.size() - 2);
  if (!t.empty() && t[0] == '#') {
    if (t.size() != 7 && t.size() != 9) return false;
    float parts[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, k = 0; i < t.size(); i += 2, ++k) {
      const int hi = Hex(t[i]), lo = Hex(t[i + 1]);
      if (hi < 0 || lo < 0) return false;
      // The digits 80 give (8 * 16 + 0) / 255, about 0.502. With six digits the fourth part keeps
      // its preset alpha of 1.
      parts[k] = (hi * 16 + lo) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
  }
  std::transform(t.begin(), t.end(), t.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static const std::pair<const char*, Color> kNames[] = {
      {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},
      {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
      {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},
      {"aqua", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"orange", {1, 0.65f, 0, 1}},    {"purple", {0.5f, 0, 0.5f, 1}},
      {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"navy", {0, 0, 0.5f, 1}},
      {"teal", {0, 0.5f, 0.5f, 1}},    {"silver", {0.75f, 0.75f, 0.75f, 1}},
      {"maroon", {0.5f, 0, 0, 1}},     {"olive", {0.5f, 0.5f, 0, 1}},
  };
  for (const auto& [name, c] : kNames)
    if (t == name) {
      out = c;
      return true;
    }
  return false;
}

// Makes one pass, gathering characters in current and cutting a run where the style changes. Tags
// must nest, since a closing tag is matched only against the innermost open one. A tag still open
// at the end applies to the rest of the text.
std::vector<TextRun> ParseRichText(const std::string& text, const TextRun& base) {
  std::vector<TextRun> runs;
  std::vector<Open> open;
  TextRun current = base;
  current.text.clear();
  auto flush = [&] {
    // Tags that follow each other directly leave no empty run between them.
    if (current.text.empty()) return;
    runs.push_back(current);
    current.text.clear();
  };
  auto style = [&]() -> TextRun { return open.empty() ? base : open.back().style; };

  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      current.text += text[i++];
      continue;
    }
    const auto close = text.find('>', i);
    if (close == std::string::npos) {
      // With no closing bracket left, no later tag can be complete either, so the whole rest is
      // plain text.
      current.text += text.substr(i);
      break;
    }
    const std::string tag = text.substr(i + 1, close - i - 1);
    bool taken = false;
    if (!tag.empty() && tag[0] == '/') {
      const std::string name = TagFamily(tag.substr(1));
      if (!open.empty() && open.back().tag == name) {
        flush();
        // The run is flushed before this, while current still holds the look of the span that
        // ends.
        open.pop_back();
        current = style();
        current.text.clear();
        taken = true;
      }
    } else {
      // Starting from the enclosing look makes nested tags add up: italic inside bold gives both.
      TextRun next = style();
      next.text.clear();
      std::string name = tag, value;
      if (const auto eq = tag.find('='); eq != std::string::npos) {
        name = tag.substr(0, eq);
        value = tag.substr(eq + 1);
      }
      name = TagFamily(name);
      const auto sprite = name == "sprite name" || name == "sprite" ? TextSprites().find(Unquote(value))
                                                                      : TextSprites().end();
      if (sprite != TextSprites().end()) {
        // A picture stands alone: it opens no span that a closing tag would end.
        flush();
        // The picture keeps the size and other traits of the text around it; only its symbol and
        // colour come from the table.
        TextRun picture = style();
        picture.text = sprite->second.symbol;
        picture.color = sprite->second.color;
        runs.push_back(std::move(picture));
        i = close + 1;
        continue;
      }
      if (name == "u" && value.empty()) {
        next.underline = true;
        taken = true;
      } else if (name == "link") {
        next.link = Unquote(value);
        taken = true;
      } else if ((name == "margin" || name == "indent") && !value.empty()) {
        // Layout hints of the consent texts; the text reads the same without them.
        taken = true;
      } else if (name == "b" && value.empty()) {
        next.bold = true;
        taken = true;
      } else if (name == "i" && value.empty()) {
        next.italic = true;
        taken = true;
      } else if (name == "size" && !value.empty()) {
        int size = 0;
        bool digits = std::all_of(value.begin(), value.end(),
                                  [](unsigned char c) { return std::isdigit(c); });
        // At most four digits keeps std::stoi within range. A sign, a unit or a size of 0 leaves
        // the tag as visible text.
        if (digits && value.size() < 5) {
          size = std::stoi(value);
          next.size = size;
          taken = size > 0;
        }
      } else if (name == "color" && !value.empty()) {
        taken = ParseColor(value, next.color);
      }
      if (taken) {
        flush();
        // Margin and indent tags are pushed too, though they change nothing, so that their closing
        // tags find a match and vanish as well.
        open.push_back({name, next});
        current = next;
      }
    }
    if (taken) {
      i = close + 1;
    } else {
      // Only the bracket itself becomes text and scanning goes on right behind it, so a valid tag
      // that begins inside the rejected stretch is still found.
      current.text += '<';
      ++i;
    }
  }
  flush();
  return runs;
}

void RegisterTextSprite(const std::string& name, const std::string& symbol, Color color) {
  TextSprites()[name] = {symbol, color};
}

std::vector<TextRun> Text::Runs() const { return CachedRuns(); }

// The returned reference is good until a later call parses again. Every label field that shapes
// the runs has to be compared here and stored below, or a change to it would go on showing the old
// runs.
const std::vector<TextRun>& Text::CachedRuns() const {
  ParsedRuns& p = parsed_;
  if (p.valid && p.text == text_ && p.style == fontStyle && p.size == fontSize && p.color == color &&
      p.rich == supportRichText)
    return p.runs;
  TextRun base;
  base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  base.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  base.size = fontSize;
  base.color = color;
  std::vector<TextRun> runs;
  if (!supportRichText) {
    base.text = text_;
    if (!text_.empty()) runs.push_back(base);
  } else {
    runs = ParseRichText(text_, base);
  }
  p = ParsedRuns{true, text_, fontStyle, fontSize, color, supportRichText, std::move(runs)};
  return p.runs;
}

std::string Text::PlainText() const {
  std::string out;
  for (const auto& r : Runs()) out += r.text;
  return out;
}

float Text::PixelScale() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return 1;
  const float local = rt->rect().height;
  // Written as a negation so that a NaN height also ends here, along with zero and negative ones.
  if (!(local > 0)) return 1;
  // Rounded to 1/4096: labels of one size in rects of one size must round their drawn sizes
  // alike, and the float error of each rect's corners would otherwise tip some of them
  // across a half pixel (rows of a table in two font sizes).
  return std::round(rt->ScreenRect().height / local * 4096.0f) / 4096.0f;
}

// Adding 0.5 before the cast rounds to the nearest pixel: size 14 at scale 1.25 is 17.5 and
// becomes 18. The floor of 1 keeps tiny labels from reaching size 0.
int Text::fontSizeUsed() const { return std::max(1, static_cast<int>(fontSize * PixelScale() + 0.5f)); }

DrawItem Text::LaidOut(int screenHeight) const {
  DrawItem item;
  LayOut(item, screenHeight);
  return item;
}

// Needs a rectTransform and does not check for one; CollectDraw and LinkAt test it before they get
// here.
void Text::LayOut(DrawItem& item, int screenHeight) const {
  const RectTransform* rt = rectTransform();
  const Rect screen = rt->ScreenRect();
  const float scale = PixelScale();
  item.kind = DrawKind::Text;
  item.color = color;
  item.alignment = alignment;
  item.wrap = wrap;
  item.rotationDegrees = rt->eulerAngles().z;
  // This has to be a copy, because the loop below scales the sizes in place and the cache must
  // keep the unscaled ones.
  item.runs = CachedRuns();
  item.text.clear();
  for (auto& r : item.runs) {
    item.text += r.text;
    r.size = std::max(1, static_cast<int>(r.size * scale + 0.5f));
  }
  // Flips from a bottom-left to a top-left origin: on a screen 1920 high, a label whose top edge
  // is at 1900 gets y = 20.
  item.rect = {screen.x, static_cast<float>(screenHeight) - screen.yMax(), screen.width, screen.height};
}

void Text::CollectDraw(DrawContext& context) const {
  if (!rectTransform() || text_.empty()) return;
  DrawItem& item = context.NewItem();
  LayOut(item, context.screenHeight());
  Effects(item.effects);
  context.Add(item, this, true);
}

void Text::HashDrawInputs(FrameHasher& h) const {
  HashGraphicInputs(h);
  // The version stands in for the text, so the cost of hashing does not grow with the label's
  // length.
  h.Word(textVersion_);
  h.Value(fontSize);
  h.Value(lineSpacing);
  // Style starts at bit 0, alignment at bit 8, and the two flags take bits 16 and 17, so differing
  // settings do not mix.
  h.Word(static_cast<std::uint64_t>(fontStyle) | (static_cast<std::uint64_t>(alignment) << 8) |
         (supportRichText ? 0x10000u : 0u) | (wrap ? 0x20000u : 0u));
}

bool Text::HasLinks() const {
  // The plain search spares most labels the work below. A hit is not proof, since the tag may be
  // malformed, so the runs decide.
  if (!supportRichText || text_.find("<link") == std::string::npos) return false;
  const auto runs = Runs();
  return std::any_of(runs.begin(), runs.end(), [](const TextRun& r) { return !r.link.empty(); });
}

std::string Text::LinkAt(Vector2 screenPoint) const {
  if (!rectTransform() || !isActiveAndEnabled() || !HasLinks()) return {};
  const int screenHeight = Engine::Get().screen().height;
  const DrawItem item = LaidOut(screenHeight);
  const float x = screenPoint.x - item.rect.x;
  // The point is flipped to y down and made relative to the label's top-left corner, the space the
  // pieces are laid out in.
  const float y = static_cast<float>(screenHeight) - screenPoint.y - item.rect.y;
  for (const TextPiece& p :
       LayoutText(item.runs, {item.rect.width, item.rect.height}, alignment, wrap, CurrentTextMeasurer()))
    if (!p.run.link.empty() && x >= p.x && x < p.x + static_cast<float>(p.width) && y >= p.y &&
        y < p.y + static_cast<float>(p.height))
      return p.run.link;
  return {};
}

void Text::OnPointerClick(const PointerEventData& data) {
  const std::string link = LinkAt(data.position);
  // Ids are compared, not spans, so pressing one span and releasing on another with the same id
  // also opens it.
  if (!link.empty() && LinkAt(data.pressPosition) == link) Application::OpenURL(link);
}

}  // namespace eng
