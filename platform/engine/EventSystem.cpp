/*
 * Turns the polled pointer into callbacks on scene objects. Each frame the current system reads
 * the mouse, else the first touch, and works out press, hold and release. A press raycasts the
 * scene, climbs from the topmost hit to the objects that handle it, and remembers them; later
 * drags and the release go to those objects, wherever the pointer has moved. The previous position
 * and down state carry over between frames, so the update has to store them last.
 */
#include "platform/engine/EventSystem.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/Drawable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mask.h"
#include "platform/engine/Text.h"

namespace eng {

namespace {

struct Hit {
  GameObject* object;
  int group, layer, order;
  std::size_t sequence;
};

// The nearest object at or above g with a pointer handler that takes a press at `at`
// (a drag handler if asked).
GameObject* HandlerTarget(GameObject* g, bool drag, Vector2 at) {
  // A disabled handler, or one that refuses the point, does not stop the climb. A null g gives
  // null, so callers can pass the result of an empty raycast.
  for (; g; g = g->parentObject())
    for (auto* h : g->GetComponents<Component>())
      if (auto* p = dynamic_cast<PointerHandler*>(h);
          p && h->enabled() && (!drag || p->HandlesDrag()) && p->TakesPointerAt(at))
        return g;
  return nullptr;
}

// Component pointers are copied first because a callback may attach components while the loop
// runs. Activity is tested just before each call, so a handler switched off by an earlier one is
// skipped.
template <typename F> void Send(GameObject* g, F f) {
  if (!g || g->destroyed()) return;
  std::vector<Component*> comps;
  for (const auto& c : g->components()) comps.push_back(c.get());
  for (Component* c : comps)
    if (auto* p = dynamic_cast<PointerHandler*>(c); p && c->isActiveAndEnabled()) f(p);
}

}  // namespace

EventSystem* EventSystem::current() {
  // Every frame asks; the scene is searched again only when its structure changed.
  static std::uint64_t searched = 0;
  // The version starts at 1 and searched at 0, so the first call searches. A component destroyed
  // alone leaves the version unchanged, hence the separate destroyed() test.
  static EventSystem* found = nullptr;
  const std::uint64_t structure = Engine::Get().structureVersion();
  if (structure != searched || (found && found->destroyed())) {
    found = GameObject::FindObjectOfType<EventSystem>();
    searched = structure;
  }
  return found;
}

void EventSystem::SetSelectedGameObject(GameObject* object) { selected_ = object; }

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 p) {
  std::vector<Hit> hits;
  std::size_t sequence = 0;
  GameObject::ForEachObject(false, [&](GameObject* g) {
    // Counted before any filter, so it is the object's place in the walk and unique among hits.
    ++sequence;
    const Graphic* graphic = g->GetComponent<Graphic>();
    if (!graphic || !graphic->enabled() || !g->rectTransform()) return true;
    // A label that lets the pointer through still takes it on its link spans.
    const auto* text = graphic->raycastTarget ? nullptr : dynamic_cast<const Text*>(graphic);
    if (!graphic->raycastTarget && !(text && text->HasLinks())) return true;
    Canvas* canvas = Canvas::RootOf(g->transform());
    if (!canvas) return true;
    if (!g->rectTransform()->ScreenRect().Contains(p)) return true;
    // Starts at g itself; one masking rectangle that misses the point is enough to reject the hit.
    for (Transform* t = g->transform(); t; t = t->parent())
      if (t->gameObject()->GetComponent<Mask>() && t->gameObject()->rectTransform() &&
          !t->gameObject()->rectTransform()->ScreenRect().Contains(p))
        return true;
    if (text && text->LinkAt(p).empty()) return true;
    hits.push_back({g, canvas->isOverlay() ? 1 : 0, SortingLayerIndex(canvas->sortingLayerName),
                    canvas->sortingOrder, sequence});
    return true;
  });
  // Topmost first: the reverse of the drawing order.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    // Overlay canvases outrank the rest whatever their order: an overlay at order 0 comes before a
    // non-overlay at order 50. With all else equal, sequence 12 comes before 9.
    if (a.group != b.group) return a.group > b.group;
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    return a.sequence > b.sequence;
  });
  std::vector<GameObject*> out;
  for (const auto& h : hits) out.push_back(h.object);
  return out;
}

bool EventSystem::IsPointerOverGameObject() const {
  const Vector3 m = Input::mousePosition();
  Vector2 p{m.x, m.y};
  // A held mouse button wins over touches; with neither, the resting mouse position is tested.
  if (!Input::GetMouseButton(0) && Input::touchCount() > 0) p = Input::GetTouch(0).position;
  return !RaycastAll(p).empty();
}

void EventSystem::Update() {
  // A second system in the scene stops here, otherwise each event would be sent twice.
  if (current() != this) return;
  bool down = false, pressedNow = false, releasedNow = false;
  Vector2 pos;
  // Testing Up as well keeps the release frame in this branch, at the mouse's own position, even
  // if the button no longer reads as held.
  if (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0)) {
    const Vector3 m = Input::mousePosition();
    pos = {m.x, m.y};
    down = Input::GetMouseButton(0);
    pressedNow = Input::GetMouseButtonDown(0);
    releasedNow = Input::GetMouseButtonUp(0);
  } else if (Input::touchCount() > 0) {
    const Touch t = Input::GetTouch(0);
    pos = t.position;
    pressedNow = t.phase == TouchPhase::Began;
    releasedNow = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    down = !releasedNow;
  } else if (wasDown_) {
    releasedNow = true;  // the pointer vanished
    pos = last_;
  }

  PointerEventData data;
  data.position = pos;
  data.delta = pos - last_;
  data.pressPosition = pressAt_;

  if (pressedNow) {
    pressAt_ = pos;
    data.pressPosition = pos;
    // last_ predates this press, so the jump to the new position must not count as movement.
    data.delta = {};
    const auto hits = RaycastAll(pos);
    GameObject* top = hits.empty() ? nullptr : hits.front();
    GameObject* target = HandlerTarget(top, false, pos);
    pressed_ = target;
    // Found separately from the press target: a button inside a scrolling parent can take the
    // click while the parent takes the drags.
    dragging_ = HandlerTarget(top, true, pos);
    data.pointerPress = target;
    // Pressing where nothing handles it clears the selection.
    selected_ = target;
    Send(target, [&](PointerHandler* h) { h->OnPointerDown(data); });
    if (GameObject* d = dragging_.get(); d && d != target)
      Send(d, [&](PointerHandler* h) { h->OnPointerDown(data); });
  } else if (down && wasDown_ && (data.delta.x != 0 || data.delta.y != 0)) {
    // Send reaches every handler on the object, so those that take no drags are filtered out again
    // here.
    Send(dragging_.get(), [&](PointerHandler* h) {
      if (h->HandlesDrag()) h->OnDrag(data);
    });
  }
  // Not an else branch: a press and release within one frame deliver both down and up.
  if (releasedNow) {
    GameObject* pressed = pressed_.get();
    data.pointerPress = pressed;
    Send(pressed, [&](PointerHandler* h) { h->OnPointerUp(data); });
    // Raycast after OnPointerUp, so the click test sees what that callback changed. Handler
    // objects are compared, not raw hits, so sliding from a button's label to its background still
    // clicks.
    const auto hits = RaycastAll(pos);
    GameObject* under = HandlerTarget(hits.empty() ? nullptr : hits.front(), false, pos);
    if (pressed && under == pressed)
      Send(pressed, [&](PointerHandler* h) { h->OnPointerClick(data); });
    pressed_ = nullptr;
    dragging_ = nullptr;
    // Left true, the next frame without a pointer would send a second release.
    down = false;
  }
  wasDown_ = down;
  last_ = pos;
}

}  // namespace eng
