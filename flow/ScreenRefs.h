#pragma once
// Small null-safe helpers for the screens' scene objects: a scene may leave any of them
// unset, and a restart destroys them while the controller's references remain.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

namespace screen {

inline void Show(const eng::Ref<eng::GameObject>& object, bool show) {
  if (eng::GameObject* g = object.get()) g->SetActive(show);
}

template <typename C>
void Show(const eng::Ref<C>& component, bool show) {
  if (C* c = component.get(); c && c->gameObject()) c->gameObject()->SetActive(show);
}

inline void Text(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->text(text);
}

inline void Colour(const eng::Ref<eng::Text>& label, float r, float g, float b) {
  if (eng::Text* t = label.get()) t->color = eng::Color{r, g, b, 1};
}

}  // namespace screen
