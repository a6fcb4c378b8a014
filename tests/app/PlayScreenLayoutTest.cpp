// The play screen as a player sees it, in a real window at a table of sizes in both
// orientations: nothing may be drawn outside the play field's frame, and no text may be
// too small to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "devtools/GameWiring.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/LoadGameManagerScene.h"
#include "foundation/PlayerData.h"
#include "online/FireBaseAuthenticationManager.h"
#include "online/FireBaseRealTimeDatabaseManager.h"
#include "online/FirebaseManager.h"
#include "platform/core/Clock.h"
#include "platform/core/PreferenceStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TextMetrics.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/BackendService.h"

namespace {

struct Box {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  void Add(eng::Vector2 p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  bool empty() const { return left > right; }
};

Box BoundsOf(const eng::DrawItem& item) {
  Box b;
  if (item.kind == eng::DrawKind::Text) {
    b.Add({item.rect.x, item.rect.y});
    b.Add({item.rect.x + item.rect.width, item.rect.y + item.rect.height});
  } else {
    for (int i : item.indices) b.Add(item.vertices[i].position);
  }
  return b;
}

class PlayScreenLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The game keeps its caches and its in-process backend in the data folder: a fresh one.
    dataDir_ = std::filesystem::temp_directory_path() / ("glomp_layout_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir_);
    setenv("GLOMP_DATA_DIR", dataDir_.c_str(), 1);
    previousStore_ = plat::SetPreferenceStore(std::make_shared<plat::MemoryPreferenceStore>());
  }
  void TearDown() override {
    eng::Engine::Get().ApplicationQuit();
    LoadGameManagerScene::ForgetSceneSingletons();
    // Every holder of the backend lets it go, so that its worker (which made the account)
    // ends with the test rather than after the crypto library's exit cleanup.
    FireBaseRealTimeDatabaseManager::ResetInstance();
    FireBaseAuthenticationManager::ResetInstance();
    FirebaseManager::ResetInstance();
    plat::SetBackend(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
    eng::Engine::Reset();
    eng::Engine::Get().SetBackend(nullptr);
    backend_.reset();
    plat::SetPreferenceStore(previousStore_);
  }

  // Opens a window, starts the game as main does and plays into the first level.
  const eng::DrawList& PlayScreen(int width, int height, bool landscape) {
    PlayerData::Version(eng::Application::version());
    PlayerData::AcceptedPrivacyPolicy(true);
    PlayerData::LandscapeAnimationShown(true);
    // Already here today: no daily reward stands between the start and the menu.
    PlayerData::LastActiveDate(plat::GetClock().UtcNow());
    eng::SdlOptions options;
    options.width = width;
    options.height = height;
    options.landscape = landscape;
    options.hidden = true;
    options.softwareRenderer = true;
    options.audio = false;
    std::string error;
    backend_ = eng::SdlBackend::Create(options, error);
    EXPECT_NE(backend_, nullptr) << error;
    eng::Engine::Reset();
    eng::Engine& engine = eng::Engine::Get();
    engine.SetBackend(backend_.get());
    InstallGameHooks();
    GameScene::Register();
    EXPECT_TRUE(eng::SceneManager::LoadScene(GameScene::SCENE_NAME));
    GameManager* gm = nullptr;
    for (int frame = 0; frame < 400 && !(gm && gm->Mode == MODE_BETWEENGAMES); ++frame) {
      engine.Frame();
      gm = eng::GameObject::FindObjectOfType<GameManager>();
    }
    EXPECT_TRUE(gm && gm->Mode == MODE_BETWEENGAMES);
    if (gm) gm->OnNewGameButtonClick();
    for (int frame = 0; frame < 30; ++frame) engine.Frame();
    EXPECT_TRUE(gm && gm->Mode == MODE_PLAYGAME);
    return engine.lastFrame();
  }

  std::unique_ptr<eng::SdlBackend> backend_;
  std::shared_ptr<plat::PreferenceStore> previousStore_;
  std::filesystem::path dataDir_;
};

// The smallest text a player can read on a phone held at arm's length.
constexpr int kReadablePixels = 11;

struct Size {
  int width, height;  // the window as it opens
  Difficulty difficulty;
};

std::string Describe(const eng::DrawItem& item, const Box& b) {
  char text[200];
  std::snprintf(text, sizeof text, "%s '%s' at %.1f,%.1f to %.1f,%.1f", item.name.c_str(), item.text.c_str(), b.left,
                b.top, b.right, b.bottom);
  return text;
}

// The inked lines of a text, or the whole of any other item.
Box Inked(const eng::DrawItem& item) {
  if (item.kind != eng::DrawKind::Text) return BoundsOf(item);
  Box b;
  for (const eng::TextPiece& p :
       eng::LayoutText(item.runs, item.rect.size(), item.alignment, item.wrap, eng::CurrentTextMeasurer()))
    if (p.run.text.find_first_not_of(" \n") != std::string::npos) {
      b.Add({item.rect.x + p.x, item.rect.y + p.y});
      b.Add({item.rect.x + p.x + p.width, item.rect.y + p.y + p.height});
    }
  return b;
}

Box Find(const eng::DrawList& frame, const char* name) {
  const eng::DrawItem* item = frame.Find(name);
  return item ? BoundsOf(*item) : Box{};
}

// Every text of the frame is drawn at a readable size.
void ExpectReadable(const eng::DrawList& frame) {
  for (const eng::DrawItem& item : frame.items) {
    if (item.kind != eng::DrawKind::Text) continue;
    for (const eng::TextRun& run : item.runs) {
      if (run.text.find_first_not_of(" \n") == std::string::npos) continue;
      EXPECT_GE(run.size, kReadablePixels) << Describe(item, BoundsOf(item)) << " run '" << run.text << "'";
    }
  }
}

void ExpectInside(const eng::DrawItem& item, const Box& frame, float windowWidth, float windowHeight) {
  const Box b = BoundsOf(item);
  if (b.empty()) return;
  // The screen's backdrop lies under everything, over the whole window.
  if (b.left <= 0.5f && b.top <= 0.5f && b.right >= windowWidth - 0.5f && b.bottom >= windowHeight - 0.5f) return;
  const float slack = 1.5f;  // rounding of the pixel placement
  EXPECT_TRUE(b.left >= frame.left - slack && b.right <= frame.right + slack && b.top >= frame.top - slack &&
              b.bottom <= frame.bottom + slack)
      << Describe(item, b) << " outside " << frame.left << "," << frame.top << " to " << frame.right << ","
      << frame.bottom;
}

TEST_F(PlayScreenLayout, PortraitStaysInsideItsFrameAndReadable) {
  const Size sizes[] = {
      {360, 640, DIFF_EASY}, {360, 640, DIFF_EVIL}, {405, 720, DIFF_ARMAGEDDON}, {600, 600, DIFF_EASY},
  };
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " difficulty " +
                 std::to_string(size.difficulty));
    TearDown();
    SetUp();
    PlayerData::difficulty(size.difficulty);
    const eng::DrawList& frame = PlayScreen(size.width, size.height, false);
    ASSERT_EQ(frame.screenWidth, size.width);
    // The frame: its bars on the left, right and bottom, the window's top above the sign row.
    Box outer;
    for (const char* bar : {"LeftVertBar", "RightVertBar", "HoriBar", "BottomHoriBar"}) {
      const Box b = Find(frame, bar);
      ASSERT_FALSE(b.empty()) << bar;
      outer.Add({b.left, b.top});
      outer.Add({b.right, b.bottom});
    }
    EXPECT_LE(outer.bottom, static_cast<float>(size.height) + 1) << "the frame's bottom bar is cut off";
    outer.top = 0;
    // The in-game buttons and the goodie bar lie in the interface spaces round the board,
    // on the screen's overlay canvas: they keep to the window.
    const Box window{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    for (const eng::DrawItem& item : frame.items)
      ExpectInside(item, item.overlay ? window : outer, window.right, window.bottom);
    ExpectReadable(frame);
  }
}

TEST_F(PlayScreenLayout, LandscapeStaysInsideTheWindowAndReadable) {
  // Just wider than 4:3, a phone's 16:9 and a tall phone's 20:9.
  const Size sizes[] = {{720, 405, DIFF_EASY},  {800, 600, DIFF_EVIL},   {1280, 720, DIFF_ARMAGEDDON},
                        {1340, 1000, DIFF_EASY}, {1920, 1080, DIFF_EVIL}, {2400, 1080, DIFF_EASY}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " difficulty " +
                 std::to_string(size.difficulty));
    TearDown();
    SetUp();
    PlayerData::difficulty(size.difficulty);
    const eng::DrawList& frame = PlayScreen(size.height, size.width, true);
    ASSERT_EQ(frame.screenWidth, size.width);
    const Box window{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    // The glomps stay within the board's frame; everything else within the window.
    Box field;
    for (const char* bar : {"LeftVertBar", "RightVertBar"}) {
      const Box b = Find(frame, bar);
      ASSERT_FALSE(b.empty()) << bar;
      field.Add({b.left, 0});
      field.Add({b.right, static_cast<float>(size.height)});
    }
    Box floor = window;  // the elevator's shaft runs on below the floor at the window's bottom
    floor.bottom = 1e9f;
    for (const eng::DrawItem& item : frame.items) {
      const bool glomp = item.name.rfind("s_col_", 0) == 0;
      ExpectInside(item, glomp ? field : item.name == "meshVator" ? floor : window, window.right, window.bottom);
    }
    // The danger bar and the signs stand in the space right of the field, and no sign or
    // number runs into another: however wide the window, the board keeps its band and they
    // keep theirs.
    const Box right{field.right, 0, window.right, window.bottom};
    const char* const side[] = {"DangerGrayBackRT", "DangerTitleRT", "DangerEmptyBarRT", "ScoreSign",
                                "ScoreText",        "GlompsUsedSign", "GlompsUsedText"};
    std::vector<std::pair<const eng::DrawItem*, Box>> placed;
    for (const char* name : side) {
      const eng::DrawItem* item = frame.Find(name);
      ASSERT_NE(item, nullptr) << name;
      const Box b = Inked(*item);
      if (b.empty()) continue;
      EXPECT_GE(b.left, right.left - 1) << Describe(*item, b) << " reaches into the field";
      EXPECT_LE(b.right, right.right + 1) << Describe(*item, b) << " leaves the window";
      for (const auto& [other, o] : placed)
        if (item->kind == eng::DrawKind::Text && other->kind == eng::DrawKind::Text) {
          EXPECT_FALSE(b.left < o.right && o.left < b.right && b.top < o.bottom && o.top < b.bottom)
              << Describe(*item, b) << " runs into " << Describe(*other, o);
        }
      placed.emplace_back(item, b);
    }
    // The goodie bar's expand button, shown while the bar is folded, keeps clear of the
    // level name on the gun platform beside it.
    if (const eng::DrawItem* name = frame.Find("LevelLabel"); name != nullptr && !name->text.empty()) {
      const Box n = Inked(*name);
      const Box e = Find(frame, "ExpandGameButtons");
      EXPECT_FALSE(e.empty()) << "no expand button";
      EXPECT_FALSE(n.left < e.right && e.left < n.right && n.top < e.bottom && e.top < n.bottom)
          << Describe(*name, n) << " under the expand button at " << e.left << "," << e.top << " to " << e.right
          << "," << e.bottom;
    }
    ExpectReadable(frame);
  }
}

}  // namespace
