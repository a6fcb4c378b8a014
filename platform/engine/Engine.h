#pragma once
// The engine's one world: every scene object, the running routines, the registered
// scenes, time, input and screen, and the frame that drives them.
//
// One frame: poll the back end (input, screen, pause/resume/quit), pending scene loads,
// Start of components that became active, Update, routines, the main-thread queue,
// layout and size-change callbacks, deferred destruction, quit callbacks, the
// preference store's Tick, then the draw list handed to the back end when its picture
// differs from the last one shown (or the back end asked for a redraw). The engine never
// sleeps; the game's clock does at the end of its frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Drawable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace eng {

class AsyncOperation;

class Engine {
 public:
  static Engine& Get();
  // Destroys every object (their OnDestroy runs), ends every routine, forgets scenes,
  // input, screen and application state, and restarts time on the current clock. The
  // back end is kept.
  static void Reset();

  void SetBackend(Backend* backend) {
    backend_ = backend;
    presentDue_ = true;
    built_ = Built{};
  }
  Backend* backend() const { return backend_; }

  void Frame();
  bool inFrame() const { return inFrame_; }
  std::int64_t frameCount() const { return frameCount_; }

  InputState& input() { return input_; }
  ScreenState& screen() { return screen_; }
  const DrawList& lastFrame() const { return lastFrame_; }
  // The next frame is presented even when its picture is the last one's.
  void ForcePresent() { presentDue_ = true; }
  // Frames whose picture matched the last presented one, so nothing was drawn.
  std::int64_t skippedPresents() const { return skippedPresents_; }
  // Frames that reused the last frame's draw list because nothing it is built from changed.
  std::int64_t reusedFrames() const { return reusedFrames_; }

  // Application events (the back end reports them through its poll; tests may call these).
  void ApplicationPause(bool paused);
  void ApplicationQuit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // Time, in seconds.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void timeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  double realtimeSinceStartup() const;
  float maximumDeltaTime = 1.0f / 3.0f;

  // Scenes.
  void RegisterScene(const std::string& name, std::function<void()> builder);
  bool LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }

  // Routines (used by Component).
  RoutineHandle StartRoutine(Component* owner, Routine::Handle h);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component* owner);
  std::size_t runningRoutines() const { return routines_.size(); }

  // Objects (used by GameObject).
  const std::vector<Transform*>& roots() const { return roots_; }
  // Changes whenever objects are created, destroyed, (de)activated, reparented or
  // reordered, or a component is attached: what a search of the scene found stands
  // while it is the same (a component destroyed alone reads as destroyed() at once).
  std::uint64_t structureVersion() const { return structure_; }
  bool IsAlive(std::uint64_t id) const { return live_.count(id) != 0; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DontDestroyOnLoad(GameObject*);
  friend struct Routine::Awaiter;

  struct RoutineState {
    std::uint64_t id;
    Component* owner;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
  };

  Engine();
  GameObject* NewObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
  std::uint64_t NextId() { return ++nextId_; }
  void RefreshActivation(GameObject* root);
  void RefreshComponent(Component* c);
  void MarkDestroyed(GameObject* g);
  void ProcessDestruction();
  void ResumeRoutine(RoutineState& r);
  void RunRoutines();
  void CollectGarbageRoutines();
  void DoLoadScene(const std::string& name);
  void RunLayout();
  void Render();
  // Collects lastFrame_ again, keeping each drawable's items whose inputs are unchanged,
  // and returns its picture hash.
  std::uint64_t CollectFrame();
  // The hash of everything the draw list is built from; fills drawKeys_.
  std::uint64_t DrawInputsHash();
  void Clear();
  std::vector<Component*> ActiveComponents();
  // The same into out, which keeps its room from frame to frame.
  void CollectActive(std::vector<Component*>& out);
  // Anything that changes which objects are active, their order or their components
  // calls this; the frame's walks are then collected again.
  void StructureChanged() { ++structure_; }
  void RefreshWalk();

  Backend* backend_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::unordered_set<std::uint64_t> live_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<std::unique_ptr<RoutineState>> routines_;
  std::unordered_map<std::string, std::function<void()>> scenes_;
  std::vector<std::pair<std::string, std::shared_ptr<AsyncOperation>>> pendingLoads_;
  std::string activeScene_;
  int sceneId_ = 0;
  std::uint64_t nextId_ = 0;

  // What one walk of the active objects in hierarchy order found, kept until the scene's
  // structure changes. Enabled and destroyed flags are read where the lists are used.
  struct ActiveWalk {
    std::uint64_t version = 0;
    std::vector<Component*> components;  // all but transforms
    std::vector<Component*> drawables;
    std::vector<Component*> layouts;
    std::vector<RectTransform*> rects;
    std::vector<Camera*> cameras;
    std::vector<Canvas*> canvases;
    std::vector<Mask*> masks;
  };
  std::uint64_t structure_ = 1;
  ActiveWalk walk_;

  InputState input_;
  ScreenState screen_;
  DrawList lastFrame_;
  // What lastFrame_ was collected from: the structure, the screen size and the hash of
  // every drawable's inputs. While all three are the same the frame is not collected again.
  struct Built {
    bool valid = false;
    std::uint64_t structure = 0;
    int screenWidth = 0, screenHeight = 0;
    std::uint64_t inputs = 0;
    std::uint64_t pictureHash = 0;
  };
  Built built_;
  std::int64_t reusedFrames_ = 0;
  // Kept between frames for their room: each drawable's key in walk order (0: not shown),
  // the frame's items before sorting, their hashes in list order, the sorted cameras.
  std::vector<std::uint64_t> drawKeys_;
  struct FrameEntry {
    const DrawContext::Entry* entry;
    std::uint32_t sequence;
  };
  std::vector<FrameEntry> frameEntries_;
  std::vector<std::uint64_t> itemHashes_;
  std::vector<Camera*> frameCameras_;
  // The frame's own lists, kept for their room: the components to start and update, the
  // routines to resume, the rectangles to check for a new size.
  std::vector<Component*> frameActive_;
  std::vector<RoutineState*> routineSnapshot_;
  std::vector<RectTransform*> layoutRects_;
  std::uint64_t presentedHash_ = 0;
  bool presentDue_ = true;
  std::int64_t skippedPresents_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool quitSent_ = false;
  std::int64_t frameCount_ = 0;
  std::int64_t startMillis_ = 0;
  std::int64_t lastMillis_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
};

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  // False when the scene name was not registered.
  bool succeeded() const { return succeeded_; }

 private:
  friend class Engine;
  bool done_ = false;
  bool succeeded_ = false;
};

}  // namespace eng
