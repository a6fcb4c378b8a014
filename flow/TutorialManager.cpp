/*
 * Decides when the two tutorial tips appear and drives the controller's scene objects that display
 * them. ShowTutorial asks CanShowNextToolTip each frame, moves the step on and raises the showing
 * flag, which blocks further tips until OnTutorialDismissed or Reset clears it. Shots are noticed
 * by comparing the controller's count with the last one remembered here. Winning a Child game ends
 * the flow for good through a stored flag.
 */
#include "flow/TutorialManager.h"

#include <algorithm>

#include "board/DrawingRoutines.h"
#include "board/LoadLevs.h"
#include "flow/GameManager.h"
#include "flow/LoadGameManagerScene.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"

std::unique_ptr<TutorialManager> TutorialManager::instance;

// Created on first use, and again after setAsNull, with all progress at its defaults. References
// kept across setAsNull dangle, so callers should ask anew.
TutorialManager& TutorialManager::Instance() {
  if (!instance) instance.reset(new TutorialManager());
  return *instance;
}

void TutorialManager::setAsNull() { instance.reset(); }

void TutorialManager::InstallHooks() {
  // The hook looks the object up at each call instead of capturing it, so it stays valid after
  // setAsNull.
  LoadLevs::LevelHooks().tutorialFlowActive = [] { return Instance().IsInTutorialFlow(); };
  LoadGameManagerScene::hooks.TutorialManager = [] { setAsNull(); };
}

GameManager* TutorialManager::Controller() { return GameManager::Live(); }

bool TutorialManager::IsInTutorialFlow() const {
  return !PlayerData::TutorialCompleted() && PlayerData::difficulty() == DIFF_CHILD && !dontUseTutorialForGame_;
}

// Without a live controller this answers true while JustFired answers false, so neither reports a
// shot that cannot be known.
bool TutorialManager::NoShotsFiredYet() const {
  const GameManager* gm = Controller();
  return gm == nullptr || gm->GlompsUsed == 0;
}

bool TutorialManager::JustFired() const {
  const GameManager* gm = Controller();
  return gm != nullptr && lastGlompsUsed < gm->GlompsUsed;
}

// Not a plain query: a true answer after a shot uses that shot up. With a remembered count of 0
// and one glomp fired, it stores 1 and returns true, then returns false until the next shot. A
// shot fired while a tip is up is left unread until the tip goes.
bool TutorialManager::CanShowNextToolTip() {
  if (!IsInTutorialFlow() || TutorialShowing) return false;
  if (NoShotsFiredYet() && tutorialStep == 0) {
    // The canvas is fitted just before the first tip, the only place in this class that calls for
    // it.
    ResizeCanvas();
    return true;
  }
  if (!JustFired()) return false;
  if (const GameManager* gm = Controller()) lastGlompsUsed = gm->GlompsUsed;
  return true;
}

void TutorialManager::ShowTutorial() {
  if (!CanShowNextToolTip()) return;
  if (tutorialStep == 0) {
    tutorialStep = 1;
    ShowToolTip(AIMING_TOOLTIP_TEXT);
    if (GameManager* gm = Controller(); gm && gm->AimingTutorialContainer) gm->AimingTutorialContainer->SetActive(true);
    TutorialShowing = true;
  } else if (tutorialStep == 1) {
    if (lastGlompsUsed <= 0) return;
    tutorialStep = 2;
    ShowToolTip(MATCHING_TOOLTIP_TEXT);
    TutorialShowing = true;
  }
  // Later shots only refresh the count they are compared with.
}

void TutorialManager::ShowToolTip(const char* text) {
  GameManager* gm = Controller();
  if (gm == nullptr) return;
  if (gm->TutorialClickCatcher) gm->TutorialClickCatcher->SetActive(true);
  if (gm->TutorialTooltipAnim) gm->TutorialTooltipAnim->Play(TOOLTIP_IN_STATE, 0, 0);
  if (gm->TutorialToolTipRect) gm->TutorialToolTipRect->SetActive(true);
  if (gm->TutorialToolTipText) gm->TutorialToolTipText->text(text);
}

// A pause undoes one step. After the matching tip, step 2 and count 1 become 1 and 0, so the shot
// already fired looks new and brings the tip back. After the aiming tip, step 1 goes to 0 and the
// count is held at 0. Pass paused only while a tip is up, as the step itself has no lower bound
// here.
void TutorialManager::OnTutorialDismissed(bool paused) {
  if (GameManager* gm = Controller()) {
    if (gm->TutorialTooltipAnim) gm->TutorialTooltipAnim->Play(TOOLTIP_OUT_STATE, 0, 0);
    if (gm->TutorialClickCatcher) gm->TutorialClickCatcher->SetActive(false);
    if (gm->TutorialToolTipRect) gm->TutorialToolTipRect->SetActive(false);
    if (gm->AimingTutorialContainer) gm->AimingTutorialContainer->SetActive(false);
  }
  TutorialShowing = false;
  if (paused) {
    tutorialStep -= 1;
    lastGlompsUsed = std::max(lastGlompsUsed - 1, 0);
  }
}

// Since the showing flag is left alone, a tip hidden this way still blocks the next one until it
// is dismissed or Reset runs.
void TutorialManager::HideTutorial() {
  GameManager* gm = Controller();
  if (gm == nullptr) return;
  if (gm->TutorialClickCatcher) gm->TutorialClickCatcher->SetActive(false);
  if (eng::Animator* anim = gm->TutorialTooltipAnim.get(); anim && anim->gameObject()->activeInHierarchy())
    anim->Play(TOOLTIP_OUT_STATE, 0, 0);
  if (gm->TutorialToolTipRect) gm->TutorialToolTipRect->SetActive(false);
  if (gm->AimingTutorialContainer) gm->AimingTutorialContainer->SetActive(false);
}

// Gives the same starting values as a new object but keeps the instance, so references to it stay
// valid.
void TutorialManager::Reset() {
  TutorialShowing = false;
  dontUseTutorialForGame_ = false;
  tutorialStep = 0;
  lastGlompsUsed = 0;
}

void TutorialManager::ResizeCanvas() {
  GameManager* gm = Controller();
  if (gm == nullptr || !gm->TutorialCanvasRect) return;
  const DrawingRoutines& dr = DrawingRoutines::Instance();
  float height = dr.OrthoBottom + 0.5f;
  // In portrait the canvas also reaches over the danger bar and the frame, which add to its
  // height.
  if (!dr.Landscape) height += dr.DANGER_BAR_GRAY_BG_WIDTH_FOR_400_BY_300 + dr.FrameWidth;
  const float width = static_cast<float>(dr.kBallColumns) + 0.5f;
  eng::RectTransform* canvas = gm->TutorialCanvasRect->rectTransform();
  const BoardVec2 size = dr.RectWidthAndHeightInGlompUnits(width, height, false);
  DrawingRoutines::SetRectWidthAndHeight(canvas, size.x, size.y);
  const BoardVec2 corner = dr.RectPositionOnBoardUsingGlompGLUnits(-0.5f, -0.5f);
  DrawingRoutines::SetRectPosition(canvas, corner.x, corner.y);
  if (gm->TutorialToolTipRect) {
    eng::RectTransform* tip = gm->TutorialToolTipRect->rectTransform();
    // Only the height is used here, hence the zero width; the tip is then moved down by that many
    // ball rows.
    const BoardVec2 rows = dr.RectWidthAndHeightInGlompUnits(0, static_cast<float>(dr.kBallRows), false);
    DrawingRoutines::SetRectPosition(tip, 0, -rows.y);
    // The tip and its words keep to the size of the balls, whatever the screen.
    const float ball = dr.GLOMP_SIZE_IN_PIXELS();
    // A ball size of zero leaves the sizes as they were. At 52 pixels the tip is 130 high, its
    // text 28 (28.6 cut down) and the aiming hint 36; the lower limit of 1 keeps tiny balls from
    // giving a zero font size.
    if (ball > 0) {
      tip->sizeDelta({tip->sizeDelta().x, 2.5f * ball});
      if (gm->TutorialToolTipText) gm->TutorialToolTipText->fontSize = std::max(1, static_cast<int>(0.55f * ball));
      if (gm->AimingTutorialContainer)
        if (eng::Text* hint = gm->AimingTutorialContainer->GetComponentInChildren<eng::Text>(true))
          hint->fontSize = std::max(1, static_cast<int>(0.7f * ball));
    }
  }
}

bool TutorialManager::CompleteTutorialIfWon(bool won) {
  // Once the flag is stored the flow is no longer in force, so a second call returns false and
  // completion is not reported twice.
  if (!won || PlayerData::difficulty() != DIFF_CHILD || !IsInTutorialFlow()) return false;
  PlayerData::TutorialCompleted(true);
  AnalyticsComponent::TutorialComplete();
  return true;
}
