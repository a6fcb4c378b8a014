/*
 * Keeps an entry's text within its limit, shows it through the text components and edits it from
 * polled input while focused. Update edits a copy and hands it over once through text(), so
 * several keys in one frame cause at most one change event, which comes before any end event.
 */
#include "platform/engine/InputField.h"

#include "platform/engine/Input.h"

namespace eng {

namespace {
// UTF-8 bytes of the form 10xxxxxx continue a character, so a two-byte letter counts once.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

int Utf8Length(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += IsContinuation(c) ? 0 : 1;
  return n;
}

std::string InputField::Limit(const std::string& t) const {
  if (limit_ <= 0) return t;
  int chars = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // The cut falls where the first surplus character starts, never inside one: with limit 2,
    // "aéb" keeps its first three bytes.
    if (!IsContinuation(static_cast<unsigned char>(t[i])) && ++chars > limit_) return t.substr(0, i);
  }
  return t;
}

void InputField::Show() {
  if (textComponent) textComponent->text(text_);
  if (placeholder && placeholder->gameObject()) placeholder->enabled(text_.empty());
}

void InputField::text(const std::string& t) {
  const std::string next = Limit(t);
  // Unchanged text still refreshes the components but raises no event.
  if (next == text_) {
    Show();
    return;
  }
  text_ = next;
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& t) {
  text_ = Limit(t);
  Show();
}

void InputField::characterLimit(int limit) {
  limit_ = limit < 0 ? 0 : limit;
  // Applies the new limit to the present text, which raises onValueChanged if it gets shorter.
  text(text_);
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled()) return;
  focused_ = true;
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() { focused_ = false; }

void InputField::Update() {
  if (!focused_) return;
  if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject()) {
    focused_ = false;  // the player pressed somewhere else
    onEndEdit.Invoke(text_);
    return;
  }
  std::string t = text_;
  bool ended = false;
  for (char c : Input::inputString()) {
    if (c == '\b') {
      while (!t.empty() && IsContinuation(static_cast<unsigned char>(t.back()))) t.pop_back();
      if (!t.empty()) t.pop_back();
    } else if (c == '\n' || c == '\r') {
      ended = true;
      break;
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
      // Bytes from 0x80 up pass the test above, so multi-byte characters are assembled byte by
      // byte.
      t += c;
    }
  }
  // The key press counts only if no '\b' was typed, otherwise one press would remove two
  // characters.
  if (Input::GetKeyDown(KeyCode::Backspace) && Input::inputString().find('\b') == std::string::npos) {
    while (!t.empty() && IsContinuation(static_cast<unsigned char>(t.back()))) t.pop_back();
    if (!t.empty()) t.pop_back();
  }
  if (Input::GetKeyDown(KeyCode::Return)) ended = true;
  text(t);
  if (ended) {
    focused_ = false;
    onEndEdit.Invoke(text_);
  }
}

}  // namespace eng
