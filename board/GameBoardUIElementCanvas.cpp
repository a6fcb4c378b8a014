/*
 * Lays out the interface panels around the playing field and switches their visibility. The single
 * object is built on the first Instance call and copies its panel pointers from the current scene
 * once, so after a scene change setAsNull has to run before the next Instance call. ResizeCanvas
 * turns the safe area and the geometry held by DrawingRoutines into pixel sizes, so that geometry
 * must be up to date first. The buttons are reached through the hooks, which outlive the object.
 */
#include "board/GameBoardUIElementCanvas.h"

#include <algorithm>

#include "board/DrawingRoutines.h"
#include "board/PlayFieldDrawObjects.h"
#include "foundation/PlayerData.h"
#include "platform/engine/Engine.h"

std::unique_ptr<GameBoardUIElementCanvas> GameBoardUIElementCanvas::instance;

GameBoardUIElementCanvas::Hooks& GameBoardUIElementCanvas::CanvasHooks() {
  static Hooks hooks;
  return hooks;
}

GameBoardUIElementCanvas& GameBoardUIElementCanvas::Instance() {
  if (!instance) {
    instance.reset(new GameBoardUIElementCanvas());
    instance->init();
  }
  return *instance;
}

void GameBoardUIElementCanvas::setAsNull() { instance.reset(); }

void GameBoardUIElementCanvas::init() {
  drawingRoutines = &DrawingRoutines::Instance();
  PlayFieldDrawObjects* scene = PlayFieldDrawObjects::Current();
  // Without a scene the pointers stay null and the other methods skip those parts; a later
  // Instance call doesn't try again.
  if (!scene) return;
  GameBoardAreaCanvas = scene->GameBoardAreaCanvas;
  leftBoardSpace = scene->leftBoardSpace;
  rightBoardSpace = scene->rightBoardSpace;
  topBoardSpace = scene->topBoardSpace;
  bottomBoardSpace = scene->bottomBoardSpace;
  gameButtonContainer = scene->gameButtonContainer;
}

void GameBoardUIElementCanvas::ResizeCanvas() {
  DrawingRoutines& dr = DrawingRoutines::Instance();
  const eng::Rect safe = PlayFieldDrawObjects::SafeArea();
  const float rx = safe.width, ry = safe.height;
  const float px = dr.GLOMP_SIZE_IN_PIXELS();
  const float P = dr.LastCalculatedGlompsPerScreen;
  const float FW = dr.FrameWidth;
  const float cols = static_cast<float>(dr.kBallColumns);
  glompsPerScreenWidth = rx / px;
  // Half of the surplus width goes to each side: 20 glomps across with P at 16 gives 2.
  landscapePadding = (glompsPerScreenWidth - P) * 0.5f;
  glompsPerScreenHeight = ry / px;
  if (leftBoardSpace) {
    // Column 0 is centred on 0, so the field begins at -0.5 and its frame FW further left. With
    // OrthoLeft -4, FW 0.5 and padding 2 the space is 5 glomps wide.
    leftBoardSpace->sizeDelta({(-0.5f - FW - dr.OrthoLeft + landscapePadding) * px, ry});
    leftBoardSpace->anchoredPosition({0, 0});
  }
  if (rightBoardSpace) {
    // The field ends at cols, not cols - 0.5, because odd rows are shifted right by half a glomp.
    rightBoardSpace->sizeDelta({px * (landscapePadding + (P - (FW + cols - dr.OrthoLeft))), ry});
    rightBoardSpace->anchoredPosition({0, 0});
  }
  const float W = dr.DANGER_BAR_GRAY_BG_WIDTH_FOR_400_BY_300;
  const float yb = dr.Landscape ? dr.OrthoBottom : dr.OrthoBottom + W + FW;
  if (bottomBoardSpace) {
    bottomBoardSpace->sizeDelta({rx, ry - px * (yb - dr.OrthoTop)});
    bottomBoardSpace->anchoredPosition({0, safe.y});
  }
  if (topBoardSpace) {
    topBoardSpace->sizeDelta({rx, dr.SpaceAboveFieldInPixels()});
    const float screenHeight = static_cast<float>(eng::Engine::Get().screen().height);
    // This is minus the inset at the top: a safe area from 100 to 1900 on a screen 2000 high gives
    // -100.
    topBoardSpace->anchoredPosition({0, safe.y + safe.height - screenHeight});
    topBoardSpace->gameObject()->SetActive(dr.ZoomAllowed() && !dontStretch_);
  }
  if (gameButtonContainer) {
    float width, height, x;
    if (dr.Landscape) {
      height = dr.kBallSize == 24 ? px * 2 : px * 1.5f;
      width = px * 14;
      const float a = px * dr.GLXToWorldXGlompUnits(-0.5f - FW - 1) + safe.x;
      const float b = -0.5f * rx;
      // The larger value wins, so the container never starts left of -0.5 * rx.
      x = a > b ? a : b;
    } else {
      width = rx;
      height = rx / 6;
      x = -0.5f * rx;
    }
    gameButtonContainer->sizeDelta({width, height});
    gameButtonContainer->anchoredPosition({x, 0});
    gameButtonLead = 1;
    if (dr.Landscape && width > 0) {
      const float nameLeft = px * dr.GLXToWorldXGlompUnits(-0.5f) + safe.x;
      // With x at -240, the name at -100 and a width of 560, the lead is 0.25.
      gameButtonLead = std::clamp((nameLeft - x) / width, 0.0f, 1.0f);
    }
    const float bottomHeight = bottomBoardSpace ? bottomBoardSpace->sizeDelta().y : 0;
    // A bottom space 48 high passes for a container of 80 (81.6), one of 40 doesn't (68).
    if (CanvasHooks().showGoodieBarButtons) CanvasHooks().showGoodieBarButtons(bottomHeight * 1.7f >= height);
  }
}

void GameBoardUIElementCanvas::ShowCanvas(bool show) {
  if (eng::GameObject* canvas = GameBoardAreaCanvas.get()) canvas->SetActive(show);
}

void GameBoardUIElementCanvas::ShowGoodieBar(bool show) {
  if (gameButtonContainer) gameButtonContainer->gameObject()->SetActive(show);
  const DrawingRoutines& dr = DrawingRoutines::Instance();
  if (topBoardSpace) topBoardSpace->gameObject()->SetActive(show && !dontStretch_ && dr.ZoomAllowed());
  const Hooks& hooks = CanvasHooks();
  if (eng::GameObject* zone = hooks.firezone ? hooks.firezone() : nullptr) {
    const bool enabled = hooks.firezoneEnabled ? hooks.firezoneEnabled() : PlayerData::FirezoneEnabled();
    zone->SetActive(show && enabled);
  }
}

void GameBoardUIElementCanvas::ShowGoodieButtons(bool show) {
  const Hooks& hooks = CanvasHooks();
  if (!hooks.goodieButtons) return;
  const bool noIaps = hooks.noIaps ? hooks.noIaps() : PlayerData::NoIaps();
  for (eng::GameObject* button : hooks.goodieButtons())
    if (button) button->SetActive(show && !noIaps);
}

void GameBoardUIElementCanvas::ShowPauseButton(bool show) {
  const Hooks& hooks = CanvasHooks();
  if (eng::GameObject* button = hooks.pauseButton ? hooks.pauseButton() : nullptr) button->SetActive(show);
}
