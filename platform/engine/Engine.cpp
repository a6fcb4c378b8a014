/*
 * Owns the scene's objects and routines and moves them through each frame in a fixed order: input
 * and platform events, queued scene loads, Start, Update, routines, main-thread work, layout,
 * deferred destruction and then the picture. Passes over the scene read a cached walk that is
 * rebuilt when structure_ differs from its version, so code that changes the scene's shape has to
 * call StructureChanged. Destroying has two halves: MarkDestroyed flags a subtree at once, and
 * ProcessDestruction later sends the callbacks and frees the memory.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/PreferenceStore.h"
#include "platform/engine/ActiveWalk.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/DrawChanges.h"
#include "platform/engine/FrameHasher.h"
#include "platform/engine/LayoutController.h"
#include "platform/engine/Mask.h"

namespace eng {

Engine& Engine::Get() {
  static Engine* engine = new Engine();  // never destroyed: objects may outlive main
  return *engine;
}

Engine::Engine() {
  startMillis_ = lastMillis_ = plat::GetClock().SteadyMillis();
}

void Engine::Reset() {
  Engine& e = Get();
  // Clear runs OnDisable and OnDestroy callbacks, so it comes first, while time, input and the
  // screen still hold their old values.
  e.Clear();
  Backend* backend = e.backend_;
  e.scenes_.clear();
  e.pendingLoads_.clear();
  e.activeScene_.clear();
  e.input_.Reset();
  e.screen_ = ScreenState();
  e.lastFrame_ = DrawList();
  e.built_ = Built{};
  e.reusedFrames_ = 0;
  e.presentedHash_ = 0;
  e.presentDue_ = true;
  e.skippedPresents_ = 0;
  e.quitRequested_ = e.quitSent_ = false;
  e.frameCount_ = 0;
  e.time_ = e.unscaledTime_ = 0;
  e.deltaTime_ = e.unscaledDeltaTime_ = 0;
  e.timeScale_ = 1;
  e.maximumDeltaTime = 1.0f / 3.0f;
  e.startMillis_ = e.lastMillis_ = plat::GetClock().SteadyMillis();
  e.backend_ = backend;
}

// An OnDestroy that creates objects gives the next round something to destroy. After eight rounds
// whatever is left is freed without its callbacks, so objects that keep replacing themselves
// cannot hold this up forever.
void Engine::Clear() {
  // Destroy everything, letting OnDestroy run, until nothing new appears.
  for (int round = 0; round < 8 && !objects_.empty(); ++round) {
    const auto roots = roots_;
    for (Transform* r : roots) Destroy(r->gameObject());
    ProcessDestruction();
  }
  // Stopping a routine only flags it, so the coroutine frames still have to be destroyed here.
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  objects_.clear();
  roots_.clear();
  StructureChanged();
  walk_ = ActiveWalk{};
  live_.clear();
  pendingDestroy_.clear();
  pendingComponentDestroy_.clear();
}

double Engine::realtimeSinceStartup() const {
  return static_cast<double>(plat::GetClock().SteadyMillis() - startMillis_) / 1000.0;
}

GameObject* Engine::NewObject(std::string name, std::unique_ptr<Transform> transform,
                              Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(transform)));
  GameObject* g = owned.get();
  StructureChanged();
  g->id_ = NextId();
  g->transform_->id_ = NextId();
  g->scene_ = sceneId_;
  // live_ holds the ids of what is not yet destroyed. The transform is a component with an id of
  // its own, so it is entered separately.
  live_.insert(g->id_);
  live_.insert(g->transform_->id_);
  objects_.push_back(std::move(owned));
  roots_.push_back(g->transform_);
  if (parent) g->transform_->SetParent(parent, false);
  return g;
}

void Engine::RefreshComponent(Component* c) {
  const bool should = c->isActiveAndEnabled();
  if (should && !c->enabledNotified_) {
    // The flag is set before the callback. If OnEnable disables its own component, the nested call
    // then sees that OnEnable was sent and answers with OnDisable; set afterwards, that OnDisable
    // would be lost.
    c->enabledNotified_ = true;
    c->OnEnable();
  } else if (!should && c->enabledNotified_) {
    c->enabledNotified_ = false;
    c->OnDisable();
  }
}

void Engine::RefreshActivation(GameObject* root) {
  // The components are gathered before any callback runs, because an OnEnable or OnDisable may add
  // components or move objects and so disturb the walk.
  std::vector<Component*> comps;
  root->WalkImpl(true, [&](const GameObject* g) {
    for (const auto& c : g->components()) comps.push_back(c.get());
    return true;
  });
  for (Component* c : comps) {
    if (c->destroyed_) continue;
    // Routines end when their object is deactivated.
    if (!c->gameObject()->activeInHierarchy()) StopRoutinesOf(c);
    RefreshComponent(c);
  }
}

// Takes effect at once for isActiveAndEnabled and the routines, while callbacks and memory wait
// for ProcessDestruction, so pointers taken earlier in the frame stay valid until then. Only the
// top object is queued; its subtree is gathered again later.
void Engine::MarkDestroyed(GameObject* g) {
  StructureChanged();
  g->WalkImpl(true, [&](const GameObject* cg) {
    auto* obj = const_cast<GameObject*>(cg);
    obj->destroyed_ = true;
    live_.erase(obj->id_);
    for (const auto& c : obj->components()) {
      c->destroyed_ = true;
      live_.erase(c->id_);
      StopRoutinesOf(c.get());
    }
    return true;
  });
  pendingDestroy_.push_back(g);
}

void Engine::ProcessDestruction() {
  if (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) StructureChanged();
  // Callbacks may destroy further things, which the next pass takes. After 64 passes the rest
  // stays queued for the next call.
  for (int guard = 0; guard < 64 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty());
       ++guard) {
    // The queue is moved out first, so a Destroy made inside a callback fills a new queue instead
    // of the list being walked.
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (Component* c : comps) {
      // A component can be reached twice, by its own Destroy and through its object; the flag
      // keeps it to one OnDestroy.
      if (c->destroyNotified_) continue;
      c->destroyNotified_ = true;
      if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        c->OnDisable();
      }
      c->OnDestroy();
    }
    // Removal waits until each callback of the batch has run, so components destroyed together can
    // still reach one another in OnDestroy.
    for (Component* c : comps) {
      GameObject* g = c->gameObject();
      if (g->destroyed_) continue;  // goes with its object below
      std::erase_if(g->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }

    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    std::vector<GameObject*> doomed;
    std::unordered_set<GameObject*> doomedSet;
    // The whole subtree of each destroyed object, by hand: WalkImpl skips destroyed ones.
    std::vector<GameObject*> stack(objs.rbegin(), objs.rend());
    // Pushing in reverse makes the stack yield parents before children and siblings in order: with
    // A (children a1, a2) and B queued, doomed becomes A, a1, a2, B.
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      // An object queued itself and also lying under another queued one is taken once.
      if (!doomedSet.insert(g).second) continue;
      doomed.push_back(g);
      g->destroyed_ = true;  // also children moved under it after the Destroy call
      live_.erase(g->id_);
      for (const auto& c : g->components_) {
        c->destroyed_ = true;
        live_.erase(c->id_);
        StopRoutinesOf(c.get());
      }
      const auto& kids = g->transform_->children_;
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (GameObject* g : doomed)
      for (const auto& c : g->components_) {
        if (c->destroyNotified_) continue;
        c->destroyNotified_ = true;
        if (c->enabledNotified_) {
          c->enabledNotified_ = false;
          c->OnDisable();
        }
        c->OnDestroy();
      }
    // Links are cut only where a surviving parent or the root list still points at a doomed
    // object. Links inside a doomed subtree vanish with it.
    for (GameObject* g : doomed) {
      Transform* t = g->transform_;
      if (t->parent_ && !doomedSet.count(t->parent_->gameObject()))
        std::erase(t->parent_->children_, t);
      else if (!t->parent_)
        std::erase(roots_, t);
    }
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) {
      return doomedSet.count(p.get()) != 0;
    });
  }
}

// Rebuilds the cached lists of active objects' components, unless the scene has kept its shape.
// Disabled components are listed too, since Component::enabled does not touch structure_; users of
// the lists check the flag themselves.
void Engine::RefreshWalk() {
  if (walk_.version == structure_) return;
  walk_.components.clear();
  walk_.drawables.clear();
  walk_.layouts.clear();
  walk_.rects.clear();
  walk_.cameras.clear();
  walk_.canvases.clear();
  walk_.masks.clear();
  VisitActiveObjects(roots_, [&](GameObject* g) {
    for (const auto& owned : g->components()) {
      Component* c = owned.get();
      if (c->destroyed_) continue;
      if (c != g->transform()) walk_.components.push_back(c);  // transforms neither start nor update
      if (c->asDrawable_) walk_.drawables.push_back(c);
      if (c->asLayout_) walk_.layouts.push_back(c);
    }
    if (auto* rt = g->rectTransform()) walk_.rects.push_back(rt);
    for (Camera* cam : g->GetComponents<Camera>()) walk_.cameras.push_back(cam);
    for (Canvas* canvas : g->GetComponents<Canvas>()) walk_.canvases.push_back(canvas);
    for (Mask* mask : g->GetComponents<Mask>()) walk_.masks.push_back(mask);
  });
  walk_.version = structure_;
}

// Returns a separate list, so callbacks run over it may change the scene and rebuild the walk.
std::vector<Component*> Engine::ActiveComponents() {
  std::vector<Component*> out;
  CollectActive(out);
  return out;
}

void Engine::CollectActive(std::vector<Component*>& out) {
  RefreshWalk();
  out.clear();
  out.reserve(walk_.components.size());
  for (Component* c : walk_.components)
    if (c->enabled_ && !c->destroyed_) out.push_back(c);
}

void Engine::ApplicationPause(bool paused) {
  if (paused) plat::GetPreferenceStore().Flush();
  for (Component* c : ActiveComponents())
    if (!c->destroyed_) c->OnApplicationPause(paused);
}

void Engine::ApplicationQuit() {
  quitRequested_ = true;
  if (quitSent_) return;
  // Set before the callbacks, so a handler that asks to quit again does not start a second round.
  quitSent_ = true;
  for (Component* c : ActiveComponents())
    if (!c->destroyed_) c->OnApplicationQuit();
  // Flushed after the callbacks, so preferences saved by a quit handler are written too.
  plat::GetPreferenceStore().Flush();
}

// ---- Routines --------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component* owner, Routine::Handle h) {
  if (!h) return {};
  // The engine already owns the coroutine, so a refused one has to be destroyed here or its frame
  // would leak.
  if (!owner || owner->destroyed_) {
    h.destroy();
    return {};
  }
  h.promise().owner = owner;
  auto state = std::make_unique<RoutineState>(RoutineState{NextId(), owner, h});
  RoutineState* r = state.get();
  // Listed before its first run, so a routine that stops its owner's routines finds itself. The
  // state sits behind a pointer and keeps its address when routines started inside that run make
  // the vector grow.
  routines_.push_back(std::move(state));
  const RoutineHandle handle{r->id};
  ResumeRoutine(*r);
  return handle;
}

void Engine::ResumeRoutine(RoutineState& r) {
  if (r.stopped || r.running) return;
  r.running = true;
  // The old wait condition is dropped before resuming; otherwise it could also govern the next
  // suspension.
  r.handle.promise().resumeWhen = nullptr;
  r.handle.resume();
  r.running = false;
  if (r.handle.done()) r.stopped = true;
}

// Only flags the routine, because it may be the one calling; its frame cannot be destroyed while
// it runs. CollectGarbageRoutines frees it once it is no longer running.
void Engine::StopRoutine(RoutineHandle handle) {
  for (auto& r : routines_)
    if (r->id == handle.id) r->stopped = true;
}

void Engine::StopRoutinesOf(const Component* owner) {
  for (auto& r : routines_)
    if (r->owner == owner) r->stopped = true;
}

void Engine::CollectGarbageRoutines() {
  std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& r) {
    if (!r->stopped || r->running) return false;
    r->handle.destroy();
    return true;
  });
}

void Engine::RunRoutines() {
  // Routines started during this pass ran up to their first wait already.
  std::vector<RoutineState*>& snapshot = routineSnapshot_;
  snapshot.clear();
  // Plain pointers are enough here: a state is erased by CollectGarbageRoutines, which Frame calls
  // after this pass, so one stopped midway is still there to be skipped.
  for (auto& r : routines_) snapshot.push_back(r.get());
  for (RoutineState* r : snapshot) {
    if (r->stopped || r->running) continue;
    auto& p = r->handle.promise();
    // A routine suspended in frame 10 is looked at again in frame 11 at the earliest. Without a
    // condition it resumes then; with one, it waits until the condition holds.
    if (p.suspendedFrame >= frameCount_) continue;  // suspended in this frame
    if (p.resumeWhen && !p.resumeWhen()) continue;
    ResumeRoutine(*r);
  }
}

// ---- Scenes ----------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
  scenes_[name] = std::move(builder);
}

bool Engine::LoadScene(const std::string& name) {
  if (!scenes_.count(name)) {
    plat::LogError("No scene is registered under the name " + name);
    return false;
  }
  DoLoadScene(name);
  return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!scenes_.count(name)) {
    plat::LogError("No scene is registered under the name " + name);
    // An unknown name still finishes the operation, so a caller waiting for it does not wait
    // forever; succeeded_ is not set.
    op->done_ = true;
    return op;
  }
  pendingLoads_.emplace_back(name, op);
  return op;
}

void Engine::DoLoadScene(const std::string& name) {
  const auto roots = roots_;
  for (Transform* r : roots) {
    GameObject* g = r->gameObject();
    if (!g->kept_ && !g->destroyed_) Destroy(g);
  }
  activeScene_ = name;
  // Raised before the builder runs, so the objects it creates carry the new scene's id and differ
  // from those kept from earlier scenes.
  ++sceneId_;
  auto builder = scenes_[name];  // copy: a builder may register scenes
  builder();
}

// ---- The frame -------------------------------------------------------------------

void Engine::RunLayout() {
  RefreshWalk();
  // Layout only places rectangles; it never adds, removes or moves objects.
  for (Component* c : walk_.layouts)
    if (c->enabled_ && !c->destroyed_) c->asLayout_->ApplyLayout();
  // A rectangle's size follows from the stamped fields of its chain, the scene's shape and
  // the view it is laid out in (screen, cameras, canvases): while none of them changed since
  // the last look, no size did, and the look over every rectangle is skipped. The key is
  // taken before the callbacks, so a size they change is looked at next frame.
  FrameHasher view;
  view.Pointer(this);
  view.Word(DrawChanges::count());
  view.Word(structure_);
  view.Value(screen_.width);
  view.Value(screen_.height);
  for (const Camera* c : walk_.cameras) {
    view.Pointer(c);
    view.Word((c->enabled_ ? 1u : 0u) | (c->destroyed_ ? 2u : 0u));
    view.Value(c->rect);
  }
  for (const Canvas* c : walk_.canvases) {
    view.Pointer(c);
    view.Word(static_cast<std::uint64_t>(c->renderMode) | (c->destroyed_ ? 0x100u : 0u));
    view.Pointer(c->worldCamera);
  }
  static std::uint64_t lookedAt = 0;
  if (view.result() == lookedAt) return;
  lookedAt = view.result();
  // A size-change callback may change the scene, and so the walk.
  std::vector<RectTransform*>& rects = layoutRects_;
  rects = walk_.rects;
  for (RectTransform* rt : rects) {
    if (rt->destroyed_) continue;
    const Vector2 size = rt->rect().size();
    if (rt->lastSize_ == size) continue;
    // A negative stored width marks a rectangle not measured before: its first size is recorded
    // without a callback.
    const bool first = rt->lastSize_.x < 0;
    rt->lastSize_ = size;
    if (first) continue;
    // The components are copied because a callback may add some to this object while the loop
    // runs.
    std::vector<Component*> comps;
    for (const auto& c : rt->gameObject()->components()) comps.push_back(c.get());
    for (Component* c : comps)
      if (c->isActiveAndEnabled()) c->OnRectTransformDimensionsChange();
  }
}

void Engine::Frame() {
  // A callback that calls Frame again is turned away, since the lists reused from frame to frame
  // would be overwritten under the outer call.
  if (inFrame_) return;
  inFrame_ = true;
  ++frameCount_;

  const std::int64_t now = plat::GetClock().SteadyMillis();
  unscaledDeltaTime_ = frameCount_ == 1 ? 0.0f : static_cast<float>(now - lastMillis_) / 1000.0f;
  if (unscaledDeltaTime_ < 0) unscaledDeltaTime_ = 0;
  lastMillis_ = now;
  unscaledTime_ += unscaledDeltaTime_;
  // A stall of 2 s at time scale 0.5 and a limit of 1/3 s gives a deltaTime of 1/6 s, while
  // unscaledDeltaTime_ keeps the full 2 s.
  deltaTime_ = std::min(unscaledDeltaTime_, maximumDeltaTime) * timeScale_;
  time_ += deltaTime_;

  input_.BeginFrame();
  PlatformEvents events;
  if (backend_) backend_->PollEvents(input_, screen_, events);
  if (events.redraw) presentDue_ = true;
  for (auto kind : events.events) {
    if (kind == PlatformEvents::Kind::Pause) ApplicationPause(true);
    if (kind == PlatformEvents::Kind::Resume) ApplicationPause(false);
    if (kind == PlatformEvents::Kind::Quit) ApplicationQuit();
  }
  for (const std::string& url : events.urlsNotOpened) Application::urlNotOpened().Invoke(url);

  // Moved out first, so an asynchronous load requested by a scene builder waits for the next
  // frame.
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (auto& [name, op] : loads) {
    DoLoadScene(name);
    op->done_ = true;
    op->succeeded_ = true;
  }

  // A frame inside a callback of this one is refused (inFrame_), so the list is this
  // frame's alone while it runs.
  std::vector<Component*>& active = frameActive_;
  CollectActive(active);
  bool anyStarted = false;
  for (Component* c : active) {
    // Checked again at its turn, because the Start of an earlier component may have disabled or
    // destroyed this one.
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    anyStarted = true;
    c->Start();
  }
  // A Start may add or switch objects; otherwise the scene is as it was collected.
  if (anyStarted) CollectActive(active);
  // A component added by a Start above is listed but not started, so both its Start and its first
  // Update fall in the next frame.
  for (Component* c : active)
    if (c->started_ && c->isActiveAndEnabled()) c->Update();

  RunRoutines();
  CollectGarbageRoutines();
  plat::MainThreadDispatcher::Instance().RunPending();
  RunLayout();
  // Runs after everything that may call Destroy in this frame and before Render, so destroyed
  // objects are gone from the scene when the picture is built.
  ProcessDestruction();
  // The destruction above may have stopped more routines; this second sweep frees their frames
  // without waiting for the next frame.
  CollectGarbageRoutines();
  if (quitRequested_) ApplicationQuit();
  Render();
  // After the picture: a due write of the preferences (a synced file) does not hold back
  // the frame that caused it, the first one least of all.
  plat::GetPreferenceStore().Tick();
  inFrame_ = false;
}

}  // namespace eng
