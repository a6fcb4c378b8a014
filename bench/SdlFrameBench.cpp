// One frame of the SDL back end at the play screen's worst case: 250 meshes, 200 sprites
// and 30 labels, drawn offscreen. After the first frame every label comes from the text
// cache, so the cost is drawing: the whole window, or with the software renderer only the
// parts a frame changes.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "content/EngineAssets.h"
#include "content/PictureLibrary.h"
#include "platform/sdl/SdlBackend.h"

namespace {

using namespace eng;

DrawList WorstCaseFrame() {
  DrawList list;
  list.screenWidth = 405;
  list.screenHeight = 720;
  list.cameras.push_back({"Main Camera", {0, 0, 405, 720}, Color::Black(), 0});
  for (int i = 0; i < 250; ++i) {  // meshes: eight-vertex quads as the board code draws them
    DrawItem m;
    m.kind = DrawKind::Mesh;
    const float x = static_cast<float>(i % 20) * 20, y = static_cast<float>(i / 20) * 50;
    for (int q = 0; q < 2; ++q) {
      const float o = static_cast<float>(q) * 6;
      const int base = static_cast<int>(m.vertices.size());
      m.vertices.push_back({{x + o, y + o}, {1, 0.5f, 0.2f, 1}, {}});
      m.vertices.push_back({{x + o + 12, y + o}, {1, 1, 0.2f, 1}, {}});
      m.vertices.push_back({{x + o + 12, y + o + 12}, {0.2f, 0.5f, 1, 1}, {}});
      m.vertices.push_back({{x + o, y + o + 12}, {0.2f, 1, 0.2f, 1}, {}});
      for (int k : {0, 1, 3, 1, 2, 3}) m.indices.push_back(base + k);
    }
    list.items.push_back(std::move(m));
  }
  for (int i = 0; i < 200; ++i) {  // ball sprites of all kinds, interleaved as the board shows them
    DrawItem s;
    s.kind = DrawKind::Sprite;
    s.texture = content::TextureFor(content::GlompPictureName(i % 7, i % 5 == 0 ? 1 : 0));
    const float x = static_cast<float>(i % 12) * 32, y = static_cast<float>(i / 12) * 28 + 100;
    const Color w = Color::White();
    s.vertices = {{{x, y}, w, {0, 0}}, {{x + 32, y}, w, {1, 0}}, {{x + 32, y + 32}, w, {1, 1}}, {{x, y + 32}, w, {0, 1}}};
    s.indices = {0, 1, 2, 0, 2, 3};
    list.items.push_back(std::move(s));
  }
  for (int i = 0; i < 30; ++i) {
    DrawItem t;
    t.kind = DrawKind::Text;
    t.text = "Label " + std::to_string(i) + ": 0001230";
    t.runs = {TextRun{t.text, i % 2 == 0, false, 14 + i % 3 * 4, {1, 1, 0.5f, 1}, false, {}}};
    t.rect = {static_cast<float>(i % 3) * 135, static_cast<float>(i / 3) * 70, 135, 40};
    t.effects = {DrawEffect{}};
    list.items.push_back(std::move(t));
  }
  return list;
}

std::unique_ptr<SdlBackend> OpenWindow(benchmark::State& state, bool software, bool changedAreas) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SdlOptions o;
  o.hidden = true;
  o.audio = false;
  o.softwareRenderer = software;
  o.redrawChangedAreas = changedAreas;
  std::string error;
  auto backend = SdlBackend::Create(o, error);
  if (!backend) state.SkipWithError(error.c_str());
  return backend;
}

// The whole window drawn every frame.
void BM_SdlWorstCaseFrame(benchmark::State& state) {
  auto backend = OpenWindow(state, state.range(0) != 0, false);
  if (!backend) return;
  DrawList frame = WorstCaseFrame();
  backend->Present(frame);  // uploads textures and renders the labels once
  for (auto _ : state) {
    ++frame.frame;
    backend->Present(frame);
  }
  state.SetLabel(state.range(0) != 0 ? "software renderer" : "default renderer");
}
BENCHMARK(BM_SdlWorstCaseFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A frame of play as the software renderer draws it, only what changed: three balls blink
// (their picture changes) and the aim moves a little, as in a game waiting for its shot.
void BM_SdlBlinkingFrame(benchmark::State& state) {
  auto backend = OpenWindow(state, true, true);
  if (!backend) return;
  DrawList frame = WorstCaseFrame();
  backend->Present(frame);
  const std::size_t firstBall = 250, aim = 0;
  long pixels = 0;
  for (auto _ : state) {
    ++frame.frame;
    const int k = static_cast<int>(frame.frame % 2);
    for (std::size_t b : {firstBall + 7, firstBall + 60, firstBall + 133})
      frame.items[b].texture = content::TextureFor(content::GlompPictureName(static_cast<int>(b % 7), k));
    for (DrawVertex& v : frame.items[aim].vertices) v.position.x += k ? 0.5f : -0.5f;
    backend->Present(frame);
    pixels += backend->lastPresentedArea().pixels;
  }
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SdlBlinkingFrame)->Unit(benchmark::kMillisecond);

// The same frame again: compared, nothing drawn.
void BM_SdlUnchangedFrame(benchmark::State& state) {
  auto backend = OpenWindow(state, true, true);
  if (!backend) return;
  DrawList frame = WorstCaseFrame();
  backend->Present(frame);
  for (auto _ : state) {
    ++frame.frame;
    backend->Present(frame);
  }
}
BENCHMARK(BM_SdlUnchangedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
