// The alternate menu skin switched on and off, and the two zoom buttons of the play screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "board/DrawingRoutines.h"
#include "board/PlayFieldDrawObjects.h"
#include "flow/AnalyticsHooks.h"
#include "flow/Prefs.h"
#include "flow/QuarlesSettings_SO.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Screen.h"
#include "tests/flow/StartupTestSupport.h"

namespace {

class AlternateSkin : public ShellTest {
 protected:
  static int Children(eng::GameObject* object, const std::string& name) {
    int n = 0;
    for (eng::Transform* child : object->transform()->children())
      n += child->gameObject()->name() == name && !child->gameObject()->destroyed();
    return n;
  }
  static int Shadows(const eng::Ref<eng::Text>& label) {
    int n = 0;
    for (eng::Shadow* s : label->gameObject()->GetComponents<eng::Shadow>()) n += !s->isOutline() && !s->destroyed();
    return n;
  }
  void ExpectSkin(bool on) {
    PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current();
    EXPECT_EQ(Children(o->ScoreSign->gameObject(), "Game ScoreSign img"), on ? 1 : 0);
    EXPECT_EQ(o->ScoreSign->enabled(), !on);
    EXPECT_EQ(o->ScoreText->alignment, on ? eng::TextAnchor::UpperCenter : eng::TextAnchor::UpperLeft);
    for (std::size_t r = 0; r < gm->LocalHighScoreNames.size(); ++r) {
      EXPECT_EQ(Shadows(gm->LocalHighScoreNames[r]), on ? 1 : 0) << "row " << r;
      EXPECT_EQ(Shadows(gm->LocalHighScoreValues[r]), on ? 1 : 0) << "row " << r;
    }
    auto* newGameImage = gm->StartNewGameButton->gameObject()->GetComponent<eng::Image>();
    EXPECT_EQ(newGameImage->sprite, on ? gm->QuarlesSettings->NewGameButonImg : nullptr);
    EXPECT_EQ(gm->StartNewGameButtonText->enabled(), !on);
    EXPECT_EQ(gm->TextEntryInputField->characterLimit(), on ? 17 : Prefs::kMaxNameLength);
    for (eng::Shadow* s : o->LevelLabel->gameObject()->GetComponents<eng::Shadow>())
      EXPECT_EQ(s->enabled(), s->isOutline() != on) << "the level name's outline shows without the skin";
  }
};

// A player who chose the skin has it from the start. Applying it again adds no second sign
// picture and no second row shadow; switching it off takes them away and gives the texts
// back; switching it on again makes one of each.
TEST_F(AlternateSkin, AppliedTwiceAddsNothingAndSwitchedOffRestores) {
  PlayerData::QuarlesGui(true);
  StartReturningPlayer([this] { return InMenu(); });
  ASSERT_NE(gm->QuarlesSettings, nullptr);
  ASSERT_NE(gm->QuarlesSettings->NewGameButonImg, nullptr);
  ExpectSkin(true);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    gm->loadQuarlesGui(true);
    backend_->Step(1);
    ExpectSkin(true);
    gm->loadQuarlesGui(false);
    gm->loadQuarlesGui(false);
    backend_->Step(1);
    ExpectSkin(false);
    gm->loadQuarlesGui(true);
    gm->loadQuarlesGui(true);
    backend_->Step(1);
    ExpectSkin(true);
  }
}

// Without a skin asset nothing changes.
TEST_F(AlternateSkin, WithoutASkinAssetNothingChanges) {
  StartReturningPlayer([this] { return InMenu(); });
  gm->QuarlesSettings = nullptr;
  gm->loadQuarlesGui(true);
  ExpectSkin(false);
}

struct Box {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  bool Overlaps(const Box& b) const { return left < b.right && b.left < right && top < b.bottom && b.top < bottom; }
};

Box Drawn(const eng::DrawList& frame, const char* name) {
  Box box;
  if (const eng::DrawItem* item = frame.Find(name)) {
    if (item->kind == eng::DrawKind::Text)
      return {item->rect.x, item->rect.y, item->rect.x + item->rect.width, item->rect.y + item->rect.height};
    for (const eng::DrawVertex& v : item->vertices) {
      box.left = std::min(box.left, v.position.x), box.right = std::max(box.right, v.position.x);
      box.top = std::min(box.top, v.position.y), box.bottom = std::max(box.bottom, v.position.y);
    }
  }
  return box;
}

class ZoomButtons : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    GameManager::InstallZoomHooks();
    flow::InstallAnalyticsHooks();
  }
  void TearDown() override {
    DrawingRoutines::Scene& scene = DrawingRoutines::SceneHooks();
    scene.storeLandscapeZoomMode = nullptr;
    scene.forceLandscapeAndRelayout = nullptr;
    scene.setZoomIcon = nullptr;
    scene.placeLandscapeZoomButton = nullptr;
    PlayerData::Hooks::LandscapeZoomModeChanged = nullptr;
    DrawingRoutines::Instance().LandScapeZoomInGameActivatedFromPortrait = false;
    ShellTest::TearDown();
  }
  // A small-ball board in a portrait window, the gun loaded.
  void Play() {
    remote_->SetRemoteValue("EnableZoom", true);
    backend_->SetScreenSize(720, 1280);
    PlayerData::difficulty(DIFF_EVIL);
    StartReturningPlayer([this] { return InMenu(); });
    gm->OnNewGameButtonClick();
    ASSERT_GE(RunUntil([this] { return gm->Mode == MODE_PLAYGAME; }, 10), 0);
    ASSERT_GE(RunUntil([this] { return gm->CurrentGlomp.state == GLOMP_WAITING; }, 10), 0);
  }
};

// The portrait button does nothing while a glomp flies or after the player died; with one
// waiting in the gun it turns the screen to landscape with the closest zoom and reports it.
TEST_F(ZoomButtons, PortraitZoomWaitsForALoadedGunThenTurnsToTheClosestZoom) {
  Play();
  ASSERT_TRUE(gm->ZoomButton);
  EXPECT_TRUE(gm->ZoomInButtonIcon->activeSelf());
  EXPECT_FALSE(gm->ZoomOutButtonIcon->activeSelf());
  // Above the field, inside the window and clear of the sign row, in a tall window too.
  for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    backend_->SetScreenSize(width, height);
    backend_->Step(2);
    EXPECT_TRUE(gm->ZoomButton->gameObject()->activeInHierarchy()) << "zoom is allowed on this board";
    const eng::DrawList& frame = backend_->LastFrame();
    const Box button = Drawn(frame, "ZoomButton");
    const float fieldTop = Drawn(frame, "HoriBar").top;
    EXPECT_TRUE(button.left >= 0 && button.top >= 0 && button.right <= width + 1 && button.bottom <= fieldTop)
        << button.left << "," << button.top << " to " << button.right << "," << button.bottom;
    for (const char* sign : {"ScoreSign", "ScoreText", "GlompsUsedSign", "GlompsUsedText"})
      EXPECT_FALSE(button.Overlaps(Drawn(frame, sign))) << sign;
  }

  struct Refused {
    const char* why;
    GlompState state;
    bool dead;
  };
  for (const Refused& c : {Refused{"flying", GLOMP_FLYING, false}, Refused{"dead", GLOMP_WAITING, true}}) {
    SCOPED_TRACE(c.why);
    gm->CurrentGlomp.state = c.state;
    gm->WeDied = c.dead;
    gm->OnZoomClicked();
    EXPECT_EQ(PlayerData::LandscapeZoomMode(), NONE);
    EXPECT_FALSE(DrawingRoutines::Instance().LandScapeZoomInGameActivatedFromPortrait);
    EXPECT_EQ(Count("zoom_clicked"), 0);
  }

  gm->CurrentGlomp.state = GLOMP_WAITING;
  gm->WeDied = false;
  gm->OnZoomClicked();
  EXPECT_EQ(PlayerData::LandscapeZoomMode(), ZOOM2);
  EXPECT_EQ(eng::Screen::requestedOrientation(), eng::ScreenOrientation::LandscapeLeft);
  EXPECT_TRUE(DrawingRoutines::Instance().LandScapeZoomInGameActivatedFromPortrait);
  EXPECT_EQ(Count("zoom_clicked"), 1);
}

// After a zoom from portrait the screen turns; the landscape button then gives the rotation
// back to the player's setting and steps closest, none, closer, closest, none, each step
// reported and laid out: the camera shows the field at the zoom's size.
TEST_F(ZoomButtons, LandscapeZoomCyclesTheStoredMode) {
  Play();
  gm->OnZoomClicked();
  ASSERT_EQ(PlayerData::LandscapeZoomMode(), ZOOM2);
  backend_->Step(2);  // the screen turns as asked
  ASSERT_TRUE(gm->IsLandscape);
  ASSERT_EQ(eng::Screen::width(), 1280);
  ASSERT_TRUE(gm->LandscapeZoomButton);
  EXPECT_TRUE(gm->LandscapeZoomButton->gameObject()->activeSelf());
  EXPECT_FALSE(gm->ZoomButton->gameObject()->activeInHierarchy());
  EXPECT_TRUE(gm->LandscapeZoomOutButtonIcon->activeSelf());

  struct Step {
    LANDSCAPE_ZOOM_MODE mode;
    float cameraSize;  // 0: the unzoomed layout's own
  };
  const Step steps[] = {{NONE, 0}, {ZOOM1, 8.0f}, {ZOOM2, 7.5f}, {NONE, 0}};
  int clicks = Count("landscape_zoom_clicked");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.mode);
    gm->onLandscapeZoomClicked();
    EXPECT_EQ(PlayerData::LandscapeZoomMode(), step.mode);
    EXPECT_EQ(Count("landscape_zoom_clicked"), ++clicks);
    EXPECT_FALSE(DrawingRoutines::Instance().LandScapeZoomInGameActivatedFromPortrait);
    EXPECT_NE(eng::Screen::requestedOrientation(), eng::ScreenOrientation::LandscapeLeft);
    if (step.cameraSize > 0) {
      EXPECT_FLOAT_EQ(PlayFieldDrawObjects::Current()->MainCamera->orthographicSize, step.cameraSize);
    }
    EXPECT_EQ(gm->LandscapeZoomInButtonIcon->activeSelf(), step.mode != ZOOM2);
    EXPECT_EQ(gm->LandscapeZoomOutButtonIcon->activeSelf(), step.mode == ZOOM2);
  }
}

}  // namespace
