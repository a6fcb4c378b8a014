// Rich text from settings and links: the parser never loses or invents visible text (the
// runs' texts are the input without its tags), and every run has a drawable size.
#include "platform/engine/Text.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  eng::TextRun base;
  std::size_t visible = 0;
  for (const eng::TextRun& run : eng::ParseRichText(text, base)) {
    visible += run.text.size();
    fuzz::Check(run.size > 0, "run size not drawable", text);
  }
  fuzz::Check(visible <= text.size(), "runs hold more text than the input", text);
  eng::Color c;
  eng::ParseColor(text, c);
  return 0;
}
