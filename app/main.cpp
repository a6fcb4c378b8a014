// Until the game scene exists, the window shows a demonstration of the back end: a board
// of glomps drawn as sprites over a tiled background, meshes for the frame and the danger
// bar, a flame ring, texts and a button that plays the game's sounds in turn.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "content/EngineAssets.h"
#include "content/PictureLibrary.h"
#include "content/SoundLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/sdl/SdlBackend.h"

namespace {

using namespace eng;

struct Args {
  SdlOptions window;
  long frames = -1;  // run until closed
  std::string screenshot;
};

void Usage() {
  std::puts(
      "glomp [--frames N] [--screenshot FILE.png|FILE.bmp] [--size WxH] [--landscape]\n"
      "      [--safe-area TOP,BOTTOM,LEFT,RIGHT] [--software] [--silent] [--config FILE]\n"
      "F2 swaps portrait and landscape; Escape quits.");
}

bool ParseArgs(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--frames" && value(v)) {
      a.frames = std::strtol(v.c_str(), nullptr, 10);
      if (a.frames < 1) return false;
    } else if (arg == "--screenshot" && value(a.screenshot)) {
      a.window.keepLastFrame = true;
    } else if (arg == "--size" && value(v)) {
      if (std::sscanf(v.c_str(), "%dx%d", &a.window.width, &a.window.height) != 2) return false;
    } else if (arg == "--safe-area" && value(v)) {
      SafeAreaInsets& s = a.window.insets;
      if (std::sscanf(v.c_str(), "%d,%d,%d,%d", &s.top, &s.bottom, &s.left, &s.right) != 4) return false;
    } else if (arg == "--landscape") {
      a.window.landscape = true;
    } else if (arg == "--software") {
      a.window.softwareRenderer = true;
    } else if (arg == "--silent") {
      a.window.audio = false;
    } else if (arg == "--config" && value(v)) {
      // The deployment settings belong to the game scene; the demonstration needs none.
    } else {
      return false;
    }
  }
  return true;
}

void AddQuad(DrawList& list, const std::string& name, Rect r, Color top, Color bottom,
             std::shared_ptr<const Texture> tex = nullptr, Vector2 repeats = {1, 1}) {
  DrawItem item;
  item.kind = tex ? DrawKind::Sprite : DrawKind::Mesh;
  item.name = name;
  item.texture = std::move(tex);
  item.repeatTexture = repeats.x > 1 || repeats.y > 1;
  item.vertices = {{{r.x, r.y}, top, {0, 0}},
                   {{r.x + r.width, r.y}, top, {repeats.x, 0}},
                   {{r.x + r.width, r.y + r.height}, bottom, {repeats.x, repeats.y}},
                   {{r.x, r.y + r.height}, bottom, {0, repeats.y}}};
  item.indices = {0, 1, 2, 0, 2, 3};
  list.items.push_back(std::move(item));
}

void AddText(DrawList& list, const std::string& text, Rect r, int size, Color color, TextAnchor align,
             bool bold = false) {
  DrawItem item;
  item.kind = DrawKind::Text;
  item.name = text;
  item.text = text;
  item.runs = {TextRun{text, bold, false, size, color}};
  item.rect = r;
  item.alignment = align;
  item.effects = {DrawEffect{{0, 0, 0, 0.6f}, {1, -1}, false}};
  list.items.push_back(std::move(item));
}

// One frame of the demonstration inside the safe area `s` (window pixels, y down).
DrawList BuildFrame(long frame, int width, int height, Rect s, Rect button, const std::string& caption) {
  DrawList list;
  list.frame = frame;
  list.screenWidth = width;
  list.screenHeight = height;
  list.cameras.push_back({"Main Camera", {0, 0, static_cast<float>(width), static_cast<float>(height)}, Color::Black(), 0});

  const int cols = 8, rows = 9;
  const float ball = std::floor(std::min(s.width / (cols + 1.5f), s.height * 0.6f / rows));
  const float boardW = ball * (cols + 0.5f), boardH = ball * rows;
  const Rect board{s.x + (s.width - boardW) / 2, s.y + s.height * 0.12f, boardW, boardH};
  const Color white = Color::White();

  AddQuad(list, "FieldBackground", board, white, white, content::TextureFor(content::BackgroundName(frame / 150 % 30)),
          {boardW / 128, boardH / 128});
  // The frame round the field and the danger bar beside it, as plain meshes.
  const float fw = ball * 0.4f;
  AddQuad(list, "HoriBar", {board.x - fw, board.y - fw, board.width + 2 * fw, fw}, {0.7f, 0.72f, 0.8f, 1},
          {0.3f, 0.32f, 0.4f, 1});
  AddQuad(list, "LeftVertBar", {board.x - fw, board.y, fw, board.height}, {0.6f, 0.62f, 0.7f, 1}, {0.3f, 0.3f, 0.4f, 1});
  AddQuad(list, "RightVertBar", {board.x + board.width, board.y, fw, board.height}, {0.6f, 0.62f, 0.7f, 1},
          {0.3f, 0.3f, 0.4f, 1});
  const float danger = 0.5f + 0.5f * std::sin(frame * 0.03f);
  AddQuad(list, "DangerBar", {board.x, board.y + board.height + fw, board.width * danger, fw},
          {1, 0.85f, 0.1f, 1}, {1, 0.15f, 0.05f, 1});

  // Glomps in the hexagonal rows: odd rows sit half a ball to the right.
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < cols; ++c) {
      const int kind = (c * 3 + r * 5 + r * c) % 9;  // the seven characters, now and then a skull or a stone
      const int glompKind = kind < 7 ? kind : (kind == 7 ? 7 : 21);
      const bool blink = (frame + c * 37 + r * 11) % 120 < 6;
      const float x = board.x + (c + (r % 2 ? 0.5f : 0.0f)) * ball, y = board.y + r * ball;
      AddQuad(list, "glomp", {x, y, ball, ball}, white, white,
              content::TextureFor(content::GlompPictureName(glompKind, blink ? 1 : 0)));
    }
  }

  // A stone shaking in a ring of flames, with the gun below the board.
  const Vector2 centre{board.x + board.width / 2, board.y + board.height * 0.8f};
  for (int i = 0; i < content::kFlameFrameCount; ++i) {
    const float a = i * 0.5235988f + frame * 0.02f, rad = ball * (0.8f + 0.3f * std::sin(frame * 0.1f));
    const float f = ball * 0.7f;
    AddQuad(list, "flame", {centre.x + rad * std::cos(a) - f / 2, centre.y + rad * std::sin(a) - f / 2, f, f}, white,
            white, content::TextureFor(content::FlameName((i + frame / 3) % content::kFlameFrameCount)));
  }
  AddQuad(list, "Stone", {centre.x - ball / 2 + std::sin(frame * 1.7f) * 2, centre.y - ball / 2, ball, ball}, white,
          white, content::TextureFor("Stone1"));
  AddQuad(list, "GunBase", {centre.x - ball, board.y + board.height + 2 * fw, 2 * ball, 2 * ball}, white, white,
          content::TextureFor("GunBase"));

  AddText(list, "Glomp", {s.x, s.y + 4, s.width, s.height * 0.08f}, static_cast<int>(s.height * 0.05f),
          {1, 1, 0.5f, 1}, TextAnchor::MiddleCenter, true);
  AddText(list, "Score: 0001230", {s.x + 8, board.y - fw - s.height * 0.035f, s.width / 2, s.height * 0.03f},
          static_cast<int>(s.height * 0.025f), {0.3f, 1, 0.3f, 1}, TextAnchor::MiddleLeft);
  AddQuad(list, "Button", button, {0.35f, 0.45f, 0.95f, 1}, {0.12f, 0.18f, 0.5f, 1});
  AddText(list, caption, button, static_cast<int>(button.height * 0.4f), white, TextAnchor::MiddleCenter, true);
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!ParseArgs(argc, argv, args)) {
    Usage();
    return 2;
  }
  std::string error;
  auto backend = SdlBackend::Create(args.window, error);
  if (!backend) {
    std::fprintf(stderr, "glomp: %s\n", error.c_str());
    return 1;
  }

  InputState input;
  ScreenState screen;
  std::size_t nextSound = 0;
  std::string caption = "Play a sound";
  plat::Clock& clock = plat::GetClock();
  for (long frame = 1; args.frames < 0 || frame <= args.frames; ++frame) {
    const std::int64_t start = clock.SteadyMillis();
    input.BeginFrame();
    PlatformEvents events;
    backend->PollEvents(input, screen, events);
    bool quit = input.GetKeyUp(KeyCode::Escape);
    for (auto e : events.events) quit = quit || e == PlatformEvents::Kind::Quit;
    if (quit) break;

    // The safe area in window pixels with y down.
    const Rect safe{screen.safeArea.x, screen.height - screen.safeArea.y - screen.safeArea.height, screen.safeArea.width,
                    screen.safeArea.height};
    const Rect button{safe.x + safe.width * 0.2f, safe.y + safe.height * 0.88f, safe.width * 0.6f, safe.height * 0.08f};
    if (input.GetMouseButtonUp()) {
      const Vector2 p{input.mousePosition().x, screen.height - input.mousePosition().y};
      if (p.x >= button.x && p.x <= button.xMax() && p.y >= button.y && p.y <= button.yMax()) {
        const auto& sounds = content::SoundCatalogue();
        const auto& info = sounds[nextSound++ % sounds.size()];
        backend->Sound({SoundCommand::Kind::PlayOneShot, 1, content::ClipFor(info.name), 0.8f, false});
        caption = info.name;
      }
    }
    backend->Present(BuildFrame(frame, screen.width, screen.height, safe, button, caption));
    // About 30 frames a second, paced by the game clock rather than the display.
    const std::int64_t spent = clock.SteadyMillis() - start;
    if (args.frames < 0 && spent < 33) clock.SleepMillis(33 - spent);
  }
  if (!args.screenshot.empty() && !backend->SaveLastFrame(args.screenshot, error)) {
    std::fprintf(stderr, "glomp: the screenshot was not saved: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
