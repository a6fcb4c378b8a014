// The screens' object groups, shown and hidden together.
#include "board/DrawingRoutines.h"
#include "board/GameBoardUIElementCanvas.h"
#include "board/PlayFieldDrawObjects.h"
#include "board/Robot.h"
#include "foundation/MeshGLDraw.h"

namespace {

// Each reference is resolved at the moment of use, and entries without an object are skipped, so a
// partly filled group can still be switched.
void SetAll(const std::vector<eng::Ref<eng::GameObject>>& group, bool show) {
  for (const auto& ref : group)
    if (eng::GameObject* g = ref.get()) g->SetActive(show);
}
void SetObject(const eng::Ref<eng::GameObject>& ref, bool show) {
  if (eng::GameObject* g = ref.get()) g->SetActive(show);
}
void SetComponent(eng::Component* c, bool show) {
  if (c && c->gameObject()) c->gameObject()->SetActive(show);
}
void SetMesh(MeshGLDraw* mesh, bool show) {
  if (mesh) mesh->SetActive(show);
}

}  // namespace

void DrawingRoutines::ShowPlayFieldObjects(bool show) {
  if (PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current()) {
    SetObject(o->PlayFieldContainerGameCanvas, show);
    SetObject(o->PlayFieldContainerBgCanvas, show);
    GameBoardUIElementCanvas::Instance().ShowCanvas(show);
    SetObject(o->GameTexts, show);
  }
  // Bonus objects are hidden along with the play field but not shown with it; they need their own
  // call to ShowAllBonusObjects.
  if (!show) ShowAllBonusObjects(false);
}

void DrawingRoutines::ShowTextEntryObjects(bool show) {
  if (PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current()) SetAll(o->TextEntryObjects, show);
}

// Container and texts are separate groups and have to be switched together here, since showing
// just one of them would leave the other as it was.
void DrawingRoutines::ShowAllPoemObjects(bool show) {
  ShowPoemObjectsContainer(show);
  ShowAllPoemText(show);
}

void DrawingRoutines::ShowAllPoemText(bool show) {
  if (PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current()) SetAll(o->PoemObjects, show);
}

void DrawingRoutines::ShowPoemObjectsContainer(bool show) {
  if (PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current()) SetAll(o->PoemTextsContainer, show);
}

void DrawingRoutines::ShowPrefsObjectsContainer(bool show) {
  if (PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current()) SetAll(o->PrefsObjects, show);
}

void DrawingRoutines::ShowMenuObjects(bool show) {
  if (PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current()) SetAll(o->MenuObjects, show);
  const DrawHooks& hooks = DrawingHooks();
  if (hooks.showPanelButtons) {
    // An open overlay keeps the panel buttons hidden even when the menu is being shown. Without a
    // menuOverlayOpen hook no overlay is assumed. The menu group itself follows show in either
    // case.
    const bool blocked = hooks.menuOverlayOpen && hooks.menuOverlayOpen();
    hooks.showPanelButtons(blocked ? false : show);
  }
}

void DrawingRoutines::ShowAllPauseObjects(bool show) {
  if (PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current()) SetAll(o->PauseObjects, show);
}

void DrawingRoutines::ShowAllBonusObjects(bool show) {
  PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current();
  if (!o) return;
  SetObject(o->BonusScreen, show);
  SetComponent(o->BlueBonusAwardBox, show);
  SetComponent(o->MaroonBonusAwardBox, show);
  SetComponent(o->BonusSign, show);
  for (eng::Text* t : {o->CompletionBonusLabel, o->CompletionBonusText, o->GlompUseBonusLabel, o->GlompUseBonusText,
                       o->GlompsUsedLabel, o->GlompsUsedBonusText})
    SetComponent(t, show);
  SetMesh(o->bonusMaroonMesh, show);
  SetMesh(o->bonusSignBackgroundBlueMesh, show);
  for (MeshGLDraw* m : o->bonusBlueMeshes) SetMesh(m, show);
  // Stays hidden for both values of show, because the line is drawn by BonusScreenLineMesh, which
  // is switched next.
  SetObject(o->BonusScreenLine, false);
  SetMesh(o->BonusScreenLineMesh, show);
}

void DrawingRoutines::ShowAllMessageObjects(bool show) {
  if (PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current()) SetAll(o->MessageObjects, show);
}

void DrawingRoutines::ShowAllQuestionObjects(bool show) {
  if (PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current()) SetAll(o->QuestionObjects, show);
}

// Clears away what may lie over the field and makes the cached meshes be laid down again.
void DrawingRoutines::clearSreenForGamePlay() {
  ShowAllBonusObjects(false);
  ShowAllMessageObjects(false);
  ResetDrawMeshFlags();
}

void DrawingRoutines::ResetDrawMeshFlags() {
  // DrawDangerBarBack then builds its plates anew at its next call instead of just moving them.
  // With fast drawing, DrawGameScreen reaches that call only when NeedBkgReset is set.
  grayEdgesAroundDangerPartsCreated = false;
  // The hook replaces the robot's own reset, so only one of the two runs.
  if (DrawingHooks().robotResetDrawMeshFlags) {
    DrawingHooks().robotResetDrawMeshFlags();
  } else {
    Robot::Instance().ResetDrawMeshFlags();
  }
}
