// The game's main camera renders into the safe area only, from the start and after every
// re-layout, and a minimised window leaves it as it was.
#include <gtest/gtest.h>

#include <string>

#include "board/CameraSizeHandle.h"
#include "board/PlayFieldDrawObjects.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

class GameCamera : public ShellTest {
 protected:
  static void ExpectViewport(const eng::Rect& safe, float width, float height) {
    const eng::Rect& rect = PlayFieldDrawObjects::Current()->MainCamera->rect;
    EXPECT_NEAR(rect.x, safe.x / width, 1e-6f);
    EXPECT_NEAR(rect.y, safe.y / height, 1e-6f);
    EXPECT_NEAR(rect.width, safe.width / width, 1e-6f);
    EXPECT_NEAR(rect.height, safe.height / height, 1e-6f);
  }
};

TEST_F(GameCamera, FitsTheSafeAreaAtStartAndAfterEveryRelayout) {
  // A phone with a notch at the top and a home bar at the bottom (y from the bottom).
  backend_->SetScreenSize(720, 1280);
  backend_->SetSafeArea({0, 40, 720, 1160});
  backend_->Step(1);
  StartReturningPlayer([this] { return InMenu(); });
  eng::Camera* camera = PlayFieldDrawObjects::Current()->MainCamera;
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->GetComponent<CameraSizeHandle>(), nullptr);
  ExpectViewport({0, 40, 720, 1160}, 720, 1280);

  struct Case {
    const char* what;
    int width, height;
    eng::Rect safe;
  };
  const Case cases[] = {
      {"turned, the notch on the left", 1280, 720, {88, 30, 1104, 690}},
      {"the insets gone", 1280, 720, {0, 0, 1280, 720}},
      {"back to portrait", 720, 1280, {0, 40, 720, 1160}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    backend_->SetScreenSize(c.width, c.height);
    backend_->SetSafeArea(c.safe);
    backend_->Step(2);
    ExpectViewport(c.safe, static_cast<float>(c.width), static_cast<float>(c.height));
  }

  // Minimised: no area to fit into; the viewport stays until the window has one again.
  backend_->SetSafeArea({0, 0, 0, 0});
  backend_->SetScreenSize(0, 0);
  backend_->Step(2);
  ExpectViewport({0, 40, 720, 1160}, 720, 1280);
  backend_->SetScreenSize(720, 1280);
  backend_->SetSafeArea({0, 60, 720, 1140});
  backend_->Step(2);
  ExpectViewport({0, 60, 720, 1140}, 720, 1280);
}

}  // namespace
