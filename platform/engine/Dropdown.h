#pragma once
// A choice among text options. A click opens a list of the options under it; clicking
// one chooses it and closes the list.
#include <string>
#include <vector>

#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

namespace eng {

class Dropdown : public Selectable {
 public:
  plat::Event<int> onValueChanged;
  Text* captionText = nullptr;
  std::vector<std::string> options;

  int value() const { return value_; }
  // Clamped to the options; handlers run when it changed.
  void value(int v);
  void SetValueWithoutNotify(int v);
  void RefreshShownValue();
  void ClearOptions() { options.clear(); value_ = 0; RefreshShownValue(); }
  void AddOptions(const std::vector<std::string>& more);

  bool isExpanded() const { return list_.get() != nullptr; }
  void Show();
  void Hide();

  void OnPointerClick(const PointerEventData&) override;
  void OnDisable() override { Hide(); }

 private:
  int Clamp(int v) const;
  int value_ = 0;
  Ref<GameObject> list_;
};

}  // namespace eng
