/*
 * Keeps a clamped choice among text options and builds its pop-up list from ordinary scene objects
 * on demand. A click on the dropdown toggles the list through Show and Hide. A click on a row
 * closes the list and goes through value(int), which updates the caption and then tells the
 * handlers.
 */
#include "platform/engine/Dropdown.h"

#include <algorithm>

namespace eng {

int Dropdown::Clamp(int v) const {
  if (options.empty()) return 0;
  return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::value(int v) {
  const int c = Clamp(v);
  // Choosing the current option again still refreshes the caption, since the option's text may
  // have changed, but raises no event.
  if (c == value_) {
    RefreshShownValue();
    return;
  }
  value_ = c;
  RefreshShownValue();
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
  value_ = Clamp(v);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (captionText)
    captionText->text(options.empty() ? std::string() : options[static_cast<std::size_t>(Clamp(value_))]);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  if (isExpanded())
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  if (isExpanded() || !rectTransform()) return;
  const Rect r = rectTransform()->rect();
  GameObject* list = GameObject::CreateUI("Dropdown List", transform());
  RectTransform* lrt = list->rectTransform();
  lrt->anchorMin({0, 0});
  lrt->anchorMax({1, 0});
  lrt->pivot({0.5f, 1});
  lrt->anchoredPosition({0, 0});
  lrt->sizeDelta({0, r.height * options.size()});
  list->AddComponent<Image>();
  for (std::size_t i = 0; i < options.size(); ++i) {
    GameObject* item = GameObject::CreateUI("Item " + std::to_string(i) + ": " + options[i], lrt);
    RectTransform* irt = item->rectTransform();
    irt->anchorMin({0, 1});
    irt->anchorMax({1, 1});
    irt->pivot({0.5f, 1});
    // Rows stack downwards from the list's top edge: at 30 units high, the row of index 2 sits at
    // -60, and four options make the list 120 high.
    irt->anchoredPosition({0, -r.height * i});
    irt->sizeDelta({0, r.height});
    item->AddComponent<Image>();
    auto* label = GameObject::CreateUI("Item Label", irt)->AddComponent<Text>();
    label->rectTransform()->anchorMin({0, 0});
    label->rectTransform()->anchorMax({1, 1});
    label->rectTransform()->sizeDelta({0, 0});
    label->text(options[i]);
    label->color = Color::Black();
    label->raycastTarget = false;
    if (captionText) label->fontSize = captionText->fontSize;
    auto* b = item->AddComponent<Button>();
    const int index = static_cast<int>(i);
    Ref<Dropdown> self(this);
    b->onClick.Connect([self, index] {
      if (Dropdown* d = self.get()) {
        // The list goes first, so handlers of onValueChanged find the dropdown closed. The button
        // now running belongs to that list, but destroyed objects are not freed before the end of
        // the frame.
        d->Hide();
        d->value(index);
      }
    });
  }
  list_ = list;
}

void Dropdown::Hide() {
  if (GameObject* list = list_.get()) Destroy(list);
  list_ = nullptr;
}

}  // namespace eng
