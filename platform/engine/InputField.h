#pragma once
// A one-line text entry. While focused it takes the characters typed each frame
// (Backspace removes one, Return ends the edit); the character limit counts characters,
// not bytes, and 0 means none.
#include <string>

#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace eng {

class InputField : public Selectable {
 public:
  plat::Event<const std::string&> onValueChanged;
  plat::Event<const std::string&> onEndEdit;
  Text* textComponent = nullptr;
  Text* placeholder = nullptr;

  const std::string& text() const { return text_; }
  // Cut to the character limit; handlers run when it changed.
  void text(const std::string& t);
  void SetTextWithoutNotify(const std::string& t);
  int characterLimit() const { return limit_; }
  void characterLimit(int limit);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(const PointerEventData&) override {
    if (IsInteractable()) ActivateInputField();
  }
  void Update() override;
  void OnDisable() override { focused_ = false; }

 private:
  std::string Limit(const std::string& t) const;
  void Show();
  std::string text_;
  int limit_ = 0;
  bool focused_ = false;
};

// Characters (UTF-8 code points) in a text.
int Utf8Length(const std::string& text);

}  // namespace eng
