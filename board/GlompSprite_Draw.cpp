/*
 * Joins sprite records to what is seen of them on the play field. A table keyed by the record's
 * address holds the ball object, the decoration component and the overlay meshes, and the hooks
 * set in Install lead from a sprite's requests to the drawing methods. The Init methods create or
 * reuse the ball, then bind its decorations; picture order, transport box and sinking trails
 * depend on that binding. The overlay methods set up the shared matrix stack before they fetch a
 * mesh, and pop whatever they push. Their hiding counterparts switch existing objects off and keep
 * them for the next drawing.
 */
#include "board/GlompSprite_Draw.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/GlobalMembers.h"
#include "board/GlompDecorations.h"
#include "board/GlompSprite.h"
#include "board/PlayFieldDrawObjects.h"
#include "content/PictureLibrary.h"
#include "foundation/MeshGLCoordinateStack.h"
#include "foundation/MeshGLDraw.h"
#include "platform/core/Format.h"

namespace {

// The key is the record's address, so a copied or moved sprite does not find its objects.
// References into the table survive later insertions, as unordered_map keeps its nodes in place,
// but not Forget.
std::unordered_map<const GlompSprite*, GlompSpriteObjects>& Table() {
  static std::unordered_map<const GlompSprite*, GlompSpriteObjects> table;
  return table;
}

constexpr const char* kGame = DrawingRoutines::LAYER_NAME_GAME;

// Writes the mesh back through the slot reference, so the same slot serves the next draw and the
// matching hide call. Pass the stored slot itself, not a local copy of it.
MeshGLDraw* Fetch(MeshGLDraw*& slot, const std::string& name, int order, eng::Transform* parent = nullptr) {
  slot = MeshGLDraw::CreateIfNullResetIfExists(slot, name, GLProjection::GL_GLOMP_SIZE, kGame, order, parent);
  return slot;
}

void Hide(MeshGLDraw* mesh) {
  if (mesh) mesh->SetActive(false);
}

// Null until BindDecorations has found the component, so code that changes the picture has to run
// after the binding.
eng::SpriteRenderer* Picture(const GlompSpriteObjects& o) {
  return o.glompDecorations ? o.glompDecorations->Glomp : nullptr;
}

// Board position of the object, at local z 0 and scale 1.
void PlaceOnBoard(eng::GameObject* object, float x, float y) {
  if (!object) return;
  const DrawingRoutines& dr = DrawingRoutines::Instance();
  object->transform()->position({dr.GLXToWorldXGlompUnits(x), dr.GLYToWorldYGlompUnits(y), 0});
  const eng::Vector3 p = object->transform()->localPosition();
  // Setting the world position at z 0 can leave a local z when a parent is offset in depth. Only z
  // is overwritten; the local x and y just derived from the world position stay.
  object->transform()->localPosition({p.x, p.y, 0});
  object->transform()->localScale({1, 1, 1});
}

// Caches a raw pointer to the component of the current ball, so it has to run again whenever
// Create replaces that ball. A sprite without a ball gets a null pointer, which the drawing
// methods test for. The component also gets a pointer back to the sprite record.
void BindDecorations(GlompSprite& sprite, GlompSpriteObjects& o) {
  eng::GameObject* object = o.instGlomp.get();
  o.glompDecorations = object ? object->GetComponent<GlompDecorations>() : nullptr;
  if (!o.glompDecorations) return;
  o.glompDecorations->ResetBoxAroundTransportingGlomp();
  o.glompDecorations->SetActiveSinkingTrails(false);
  o.glompDecorations->glompSprite = &sprite;
}

void SetPictureOrder(GlompSpriteObjects& o, int order) {
  if (eng::SpriteRenderer* r = Picture(o)) r->sortingOrder = order;
}

// Leaves the sprite with one ball at most: the old one is destroyed before the new one takes its
// place in the record. Without a current scene it returns null and leaves the record untouched.
// The cached decorations are not renewed here, so callers bind them afterwards.
eng::GameObject* Create(GlompSprite& sprite, const std::string& name) {
  PlayFieldDrawObjects* scene = PlayFieldDrawObjects::Current();
  if (!scene) return nullptr;
  GlompSpriteObjects& o = GlompSpriteDrawing::For(&sprite);
  if (eng::GameObject* old = o.instGlomp.get()) eng::Destroy(old);
  eng::GameObject* object = scene->MakeBall("sprite");
  object->name(name);
  o.instGlomp = object;
  return object;
}

}  // namespace

GlompSpriteObjects* GlompSpriteDrawing::Find(const GlompSprite* sprite) {
  auto& table = Table();
  const auto it = table.find(sprite);
  return it == table.end() ? nullptr : &it->second;
}

// Adds an empty record on the first request for a sprite. Find never adds one, which is why the
// hiding methods use it: hiding something never drawn leaves no trace in the table.
GlompSpriteObjects& GlompSpriteDrawing::For(const GlompSprite* sprite) { return Table()[sprite]; }

// Drops the records without destroying the objects or meshes they point to. Any reference obtained
// from For is invalid afterwards.
void GlompSpriteDrawing::Forget() { Table().clear(); }

void GlompSpriteDrawing::Install() {
  // Neither hook captures anything, so both stay valid after Install returns. The sprite's double
  // coordinates are narrowed to float here.
  GlompSprite::DrawGlompHook = [](GlompType kind, int pose, GlompSprite& sprite, double x, double y, float scale,
                                  float rotation) {
    DrawingRoutines::Instance().DrawGlomp(kind, pose, &sprite, static_cast<float>(x), static_cast<float>(y), scale,
                                          rotation, true);
  };
  GlompSprite::OverlayHook = [](GlompSprite& sprite, GlompSprite::Overlay overlay) {
    using O = GlompSprite::Overlay;
    switch (overlay) {
      case O::AimingLine: DrawAimingLine(sprite); break;
      case O::HideAimingLine: HideAimingLine(sprite); break;
      case O::Crosshair: DrawCrosshair(sprite); break;
      case O::RemoveAimer: RemoveAimer(sprite); break;
      case O::TransportBox: DrawTransportBox(sprite); break;
      case O::HideTransportBox: HideTransportBox(sprite); break;
      case O::SinkingTrails: DrawSinkingTrails(sprite); break;
      case O::HideSinkingTrails: HideSinkingTrails(sprite); break;
      case O::ElevatorPlatform: DrawElevatorPlatform(sprite); break;
      case O::HideElevator: HideElevator(sprite); break;
      case O::HidePicture: HidePicture(sprite); break;
    }
  };
}

// ---- scene objects ----

void GlompSpriteDrawing::InitCurrentGlomp(GlompSprite& sprite, bool createSceneObject) {
  if (createSceneObject) Create(sprite, "currentGlomp");
  GlompSpriteObjects& o = For(&sprite);
  const DrawingRoutines& dr = DrawingRoutines::Instance();
  PlaceOnBoard(o.instGlomp.get(), dr.CenterX, dr.CenterY);
  BindDecorations(sprite, o);
  // Has to follow the binding, because the picture is reached through the decorations.
  SetPictureOrder(o, 1);
}

void GlompSpriteDrawing::InitVatorGlomp(GlompSprite& sprite, bool createSceneObject) {
  const DrawingRoutines& dr = DrawingRoutines::Instance();
  GlompSpriteObjects& o = For(&sprite);
  // A new ball is put at the gun centre, while a reused one keeps its x and y and has only its
  // depth and scale reset below. The reference taken before Create stays good because its entry
  // already exists.
  if (createSceneObject && Create(sprite, "VatorGlomp")) PlaceOnBoard(o.instGlomp.get(), dr.CenterX, dr.CenterY);
  BindDecorations(sprite, o);
  if (eng::GameObject* object = o.instGlomp.get()) {
    const eng::Vector3 p = object->transform()->localPosition();
    object->transform()->localPosition({p.x, p.y, 0});
    object->transform()->localScale({1, 1, 1});
  }
}

void GlompSpriteDrawing::InitRobotGlomp(GlompSprite& sprite, bool createSceneObject) {
  if (createSceneObject) Create(sprite, "RobotGlomp");
  GlompSpriteObjects& o = For(&sprite);
  const DrawingRoutines& dr = DrawingRoutines::Instance();
  BindDecorations(sprite, o);
  PlaceOnBoard(o.instGlomp.get(), dr.CenterX, dr.CenterY);
  SetPictureOrder(o, 1);
  // An empty robot slot shows no ball. A filled one is not switched on here, so a reused ball that
  // was hidden stays hidden.
  if (eng::GameObject* object = o.instGlomp.get(); object && sprite.type == GLOMP_EMPTY) object->SetActive(false);
}

void GlompSpriteDrawing::InitGlompFromTemplate(GlompSprite& sprite, int col, int row, bool isAnim) {
  const std::string name = isAnim ? plat::Format("Anim_col_{0}_row_{1}", col, row) : plat::Format("col_{0}_row_{1}", col, row);
  eng::GameObject* object = Create(sprite, name);
  if (!object) return;
  // The first child is named after its ball: column 3, row 2 of the animation cells gives
  // Anim_col_3_row_2 and s_Anim_col_3_row_2.
  object->transform()->GetChild(0)->gameObject()->name("s_" + name);
  if (isAnim) {
    auto* decorations = object->GetComponent<GlompDecorations>();
    for (int i = 0; i < 5; ++i) {
      // A reference into the component's own slots, the same ones DrawSinkingTrails fetches later
      // under the same names and order.
      MeshGLDraw*& trail = decorations->Meshtrail[i];
      // The trails are drawn before the picture moves the ball, so they hang from the
      // container rather than from the ball, which would carry them off by its own step.
      trail = MeshGLDraw::CreateIfNullResetIfExists(nullptr, "meshTrail_" + std::to_string(i),
                                                    GLProjection::GL_GLOMP_SIZE, kGame, -2, nullptr);
      trail->SetActive(false);
    }
  }
  InitGlompThatHasTemplate(sprite, col, row, isAnim);
}

void GlompSpriteDrawing::InitGlompThatHasTemplate(GlompSprite& sprite, int col, int row, bool isAnim) {
  GameBoard* board = GameBoard::Board();
  GlompSpriteObjects& o = For(&sprite);
  eng::GameObject* object = o.instGlomp.get();
  // Odd rows sit half a cell to the right: column 3 is at x 3.5 in row 1 and at x 3 in row 2.
  const float x = (row % 2 != 0) ? static_cast<float>(col) + 0.5f : static_cast<float>(col);
  // The dropped wall pushes each row down: with WallDrops 1, row 2 lies at y 3.
  const float y = static_cast<float>(row + (board ? board->WallDrops : 0));
  PlaceOnBoard(object, x, y);
  BindDecorations(sprite, o);
  const bool inGrid = board && col >= 0 && row >= 0 && col < GameBoard::kGridSize && row < GameBoard::kGridSize;
  // A cell outside the grid, or a missing board, counts as empty, so its ball ends up hidden
  // instead of MapValue being read out of range.
  const GlompType kind = inGrid ? board->MapValue[col][row] : GLOMP_EMPTY;
  // The animation sprites' kinds belong to the rules, which set them when an animation
  // starts; only the still pictures take the cell's kind here, so that a run with a window
  // and one without play the same game.
  if (!isAnim) sprite.type = kind;
  // Comes after the type is set, so a still cell's record follows the board even when it has no
  // ball.
  if (!object) return;
  if (kind == GLOMP_EMPTY) {
    object->SetActive(false);
  } else if (eng::SpriteRenderer* picture = Picture(o)) {
    // Stones alone keep their own pose; other kinds use picture 0.
    const int pose = kind == GLOMP_STONE ? sprite.pose : 0;
    picture->sprite = PlayFieldDrawObjects::SpriteFor(content::GlompPictureName(kind, pose));
  }
  // Animation balls start hidden whatever their cell holds. Their order 2 is above the 1 given to
  // the gun, robot and row builder pictures.
  if (isAnim) {
    object->SetActive(false);
    SetPictureOrder(o, 2);
  }
}

void GlompSpriteDrawing::InitRowBuilderFromTemplate(GlompSprite& sprite) {
  Create(sprite, "rowBuilder");
  InitRowBuilderGlompThatHasTemplate(sprite);
}

// Sets no board position: the ball is only scaled, ordered and hidden.
void GlompSpriteDrawing::InitRowBuilderGlompThatHasTemplate(GlompSprite& sprite) {
  GlompSpriteObjects& o = For(&sprite);
  BindDecorations(sprite, o);
  SetPictureOrder(o, 1);
  if (eng::GameObject* object = o.instGlomp.get()) {
    object->transform()->localScale({1, 1, 1});
    object->SetActive(false);
  }
}

void GlompSpriteDrawing::InitGlompFromTemplate(GlompSprite& sprite, const std::string& name, eng::Transform* parent,
                                               eng::Vector3 position, bool show) {
  eng::GameObject* object = Create(sprite, name);
  if (!object) return;
  // Parenting comes first so that the world position below is converted with the new parent in
  // effect.
  if (parent) object->transform()->SetParent(parent, false);
  object->transform()->position(position);
  const eng::Vector3 p = object->transform()->localPosition();
  object->transform()->localPosition({p.x, p.y, 0});
  object->transform()->localScale({1, 1, 1});
  BindDecorations(sprite, For(&sprite));
  object->SetActive(show);
}

// MapValue and WallDrops have to be up to date before this call, since both cell loops read them
// for kinds and heights. With create false the existing balls are bound and placed again, so it
// can be repeated without building the scene anew.
void GlompSpriteDrawing::InitBoardSprites(GameBoard& board, bool create) {
  for (int c = 0; c < GameBoard::kGridSize; ++c)
    for (int r = 0; r < GameBoard::kGridSize; ++r) {
      if (create)
        InitGlompFromTemplate(board.AnimGlomp[c][r], c, r, true);
      else
        InitGlompThatHasTemplate(board.AnimGlomp[c][r], c, r, true);
    }
  InitCurrentGlomp(board.CurrentGlomp, create);
  InitVatorGlomp(board.VatorGlomp, create);
  InitRobotGlomp(board.RobotGlomp, create);
  for (int c = 0; c < GameBoard::kGridSize; ++c)
    for (int r = 0; r < GameBoard::kGridSize; ++r) {
      if (create)
        InitGlompFromTemplate(board.GlompOnGlompBoard[c][r], c, r, false);
      else
        InitGlompThatHasTemplate(board.GlompOnGlompBoard[c][r], c, r, false);
    }
  for (GlompSprite& builder : board.AnimRowBuilder) {
    if (create)
      InitRowBuilderFromTemplate(builder);
    else
      InitRowBuilderGlompThatHasTemplate(builder);
  }
}

// ---- overlays ----

void GlompSpriteDrawing::DrawAimingLine(GlompSprite& sprite) {
  GlompSpriteObjects& o = For(&sprite);
  // Segment i runs from point i to point i + 1, so the count stops one short of the path arrays'
  // size.
  const int steps = std::clamp(sprite.maxsteps, 0, GlompSprite::kPathPoints - 1);
  // A change in the number of segments destroys all the old meshes, so no strut of a longer path
  // stays on screen. The emptied slots are filled again by Fetch in the loop.
  auto resize = [&](std::vector<MeshGLDraw*>& meshes) {
    if (static_cast<int>(meshes.size()) == steps) return;
    for (MeshGLDraw* m : meshes)
      if (m) m->destroyMeshObject();
    meshes.assign(steps, nullptr);
  };
  resize(o.AimerStrutsMesh);
  resize(o.AimerballAtJointsMesh);
  const DrawingRoutines& dr = DrawingRoutines::Instance();
  // The line is left out when the first leg ends less than 2.6 units from the gun centre. Testing
  // for zero steps first keeps point 1 from being read when the path has no segment.
  if (steps == 0 || GlobalMembers::Distance(static_cast<float>(sprite.targetx[1]), static_cast<float>(sprite.targety[1]),
                                            dr.CenterX, dr.CenterY) < 2.6f) {
    HideAimingLine(sprite);
    return;
  }
  auto& stack = MeshGLCoordinateStack::Instance();
  const float S = dr.GLOMP_Y_STRETCH();
  // Pulses between 0.8 and 1.
  const float u = 0.9f + 0.1f * std::sin(GlobalMembers::ColorMod);
  for (int i = 0; i < steps; ++i) {
    const float x0 = static_cast<float>(sprite.targetx[i]), y0 = static_cast<float>(sprite.targety[i]);
    const float x1 = static_cast<float>(sprite.targetx[i + 1]), y1 = static_cast<float>(sprite.targety[i + 1]);
    // Since y grows downwards, y0 > y1 means that the segment rises. The first one is drawn
    // regardless; any other that does not rise has its meshes hidden, as they may still show an
    // earlier path.
    if (!(i == 0 || y0 > y1)) {
      Hide(o.AimerStrutsMesh[i]);
      Hide(o.AimerballAtJointsMesh[i]);
      continue;
    }
    // Angle and length are taken after stretching y, so that the strut fits the leg as it appears
    // on screen.
    const float a = std::atan2(S * y1 - S * y0, x1 - x0);
    const float L = std::hypot(x1 - x0, S * y1 - S * y0);
    stack.glPushMatrix();
    stack.glTranslatef(x0, y0, 0.3f);
    MeshGLDraw* joint = Fetch(o.AimerballAtJointsMesh[i], "AimerballAtJointsMesh", 101);
    joint->glColor3f(0.3f, 1, 0.3f);
    joint->glutSolidSphere(0.15f, 16, 6);
    // Takes back the joint's depth offset, so the strut starts at the same point but at z 0.
    stack.glTranslatef(0, 0, -0.3f);
    MeshGLDraw* strut = Fetch(o.AimerStrutsMesh[i], "AimerStrutsMesh", 100);
    // The strut is built along +y while atan2 measures from +x, hence the 90 degrees. A stretched
    // leg of (3, -4) has length 5 and angle -53.13; turning by -143.13 points +y along (0.6,
    // -0.8), the direction of the leg.
    strut->glRotatef(a * 57.295826f - 90, 0, 0, 1);
    strut->ContinouslyChangingTheMeshTrianglesAndColors();
    strut->glColor3f(u, u, 0.3f);
    strut->glBegin(GLDrawType::GL_QUADS, 4);
    strut->glVertex2f(-0.06f, 0);
    strut->glVertex2f(0.06f, 0);
    strut->glVertex2f(0.06f, L);
    strut->glVertex2f(-0.06f, L);
    strut->glEnd();
    stack.glPopMatrix();
  }
}

void GlompSpriteDrawing::HideAimingLine(GlompSprite& sprite) {
  GlompSpriteObjects* o = Find(&sprite);
  if (!o) return;
  for (MeshGLDraw* m : o->AimerStrutsMesh) Hide(m);
  for (MeshGLDraw* m : o->AimerballAtJointsMesh) Hide(m);
}

void GlompSpriteDrawing::DrawCrosshair(GlompSprite& sprite) {
  GlompSpriteObjects& o = For(&sprite);
  auto& stack = MeshGLCoordinateStack::Instance();
  stack.glPushMatrix();
  stack.glTranslatef(GlobalMembers::GetX(sprite.stopx, sprite.stopy), GlobalMembers::GetY(sprite.stopy), 0);
  // Swings the scale of bars and frame together between 0.9 and 1.1.
  const float m = 1 + 0.1f * std::sin(GlobalMembers::ColorMod);
  stack.glScalef(m, m, 1);
  MeshGLDraw* bars = Fetch(o.aimerCrosshairs, "aimerCrosshairs", 102);
  // Nine steps of two quads each make 72 vertices; the count has to change with the loop.
  bars->glBegin(GLDrawType::GL_QUADS, 72);
  for (int step = 0; step < 9; ++step) {
    // Runs from -0.4 to 0.4. Each step adds an upright and a level bar at distance v, reaching v /
    // 3 to either side: at 0.3 they span -0.1 to 0.1. The bars shrink to nothing at the centre,
    // which forms four arms that widen outwards.
    const float v = -0.4f + 0.1f * static_cast<float>(step);
    bars->glColor3f(1, 1, 1);
    bars->glVertex2f(v - 0.02f, -v / 3);
    bars->glVertex2f(v - 0.02f, v / 3);
    bars->glColor3f(0, 0.2f, 0);
    bars->glVertex2f(v + 0.02f, v / 3);
    bars->glVertex2f(v + 0.02f, -v / 3);
    bars->glVertex2f(v / 3, v + 0.02f);
    bars->glVertex2f(-v / 3, v + 0.02f);
    bars->glColor3f(1, 1, 1);
    bars->glVertex2f(-v / 3, v - 0.02f);
    bars->glVertex2f(v / 3, v - 0.02f);
  }
  bars->glEnd();
  for (int k = 0; k < 4; ++k) {
    // The turns add up, so one trapezoid along y 0.5 gives all four sides, and the fourth turn
    // completes the circle.
    stack.glRotatef(90, 0, 0, 1);
    MeshGLDraw* side = Fetch(o.aimerCrosshairFrame[k], "aimerCrosshairFrame", 102);
    side->glBegin(GLDrawType::GL_QUADS, 4);
    side->glColor3f(1, 0, 0);
    side->glVertex2f(0.4f, 0.5f);
    side->glVertex2f(-0.4f, 0.5f);
    side->glColor3f(0.1f, 0, 0);
    side->glVertex2f(-0.35f, 0.45f);
    side->glVertex2f(0.35f, 0.45f);
    side->glEnd();
  }
  stack.glPopMatrix();
}

void GlompSpriteDrawing::RemoveAimer(GlompSprite& sprite) {
  HideAimingLine(sprite);
  if (GlompSpriteObjects* o = Find(&sprite)) {
    Hide(o->aimerCrosshairs);
    for (MeshGLDraw* m : o->aimerCrosshairFrame) Hide(m);
  }
}

void GlompSpriteDrawing::DrawTransportBox(GlompSprite& sprite) {
  GlompSpriteObjects& o = For(&sprite);
  // Without decorations both parents are null and the meshes are fetched with no parent.
  eng::GameObject* box = o.glompDecorations ? o.glompDecorations->BoxAroundTransportingGlomp.get() : nullptr;
  eng::GameObject* spokes = o.glompDecorations ? o.glompDecorations->spokes.get() : nullptr;
  const float c = sprite.counter;
  auto& stack = MeshGLCoordinateStack::Instance();
  stack.glPushMatrix();
  stack.glTranslatef(static_cast<float>(sprite.x), static_cast<float>(sprite.y), 0);
  // This inner level holds the scale for the box alone. The spokes are drawn after it is popped,
  // so they share the sprite's position but not its scale.
  stack.glPushMatrix();
  stack.glScalef(1.1f * sprite.scale, 1.1f * sprite.scale, 1);
  for (int n = 0; n < 2; ++n) {
    // The first pass is mirrored and the second mirrors back, with a full circle of quarter turns
    // between them. Each side thus gets two bars growing from opposite corners.
    stack.glScalef(-1, 1, 1);
    for (int k = 0; k < 4; ++k) {
      stack.glRotatef(90, 0, 0, 1);
      MeshGLDraw* bar = Fetch(o.boxAroundTransportingGlomp[n][k], plat::Format("boxAroundTransportingGlomp_{0}_{1}", n, k),
                              100, box ? box->transform() : nullptr);
      bar->glBegin(GLDrawType::GL_QUADS, 4);
      bar->glColor3f(1, 1, 0.5f);
      bar->glVertex2f(-0.5f, -0.5f);
      bar->glVertex2f(-0.5f, -0.45f);
      bar->glColor3f(1, 1, 0.7f);
      // The bar's length follows the counter: at 50 it ends at -0.25, and at 100 it reaches 0,
      // where it meets its mirrored partner and the side is closed.
      bar->glVertex2f(c / 200 - 0.5f, -0.45f);
      bar->glColor3f(1, 1, 0.3f);
      bar->glVertex2f(c / 200 - 0.5f, -0.5f);
      bar->glEnd();
    }
  }
  if (box) box->SetActive(true);
  stack.glPopMatrix();
  stack.glPushMatrix();
  for (int k = 0; k < 8; ++k) {
    stack.glRotatef(45, 0, 0, 1);
    MeshGLDraw* spoke = Fetch(o.middleSpokes[k], "middleSpokes_" + std::to_string(k), 100,
                              spokes ? spokes->transform() : nullptr);
    spoke->ContinouslyChangingTheMeshTrianglesAndColors();
    spoke->glBegin(GLDrawType::GL_QUADS, 4);
    spoke->glColor3f(0.3f, c / 100, c / 100);
    // Both ends move inwards, the outer one twice as fast. At counter 0 a spoke spans 0.5 to 0.7,
    // at 40 both ends are at 0.3, and at 100 it runs from the centre to -0.3 on the far side.
    spoke->glVertex2f(-0.01f, 0.5f - c / 200);
    spoke->glVertex2f(0.01f, 0.5f - c / 200);
    spoke->glColor3f(0.3f, 1, 1);
    spoke->glVertex2f(0.04f, 0.7f - c / 100);
    spoke->glVertex2f(-0.04f, 0.7f - c / 100);
    spoke->glEnd();
  }
  if (spokes) spokes->SetActive(true);
  stack.glPopMatrix();
  stack.glPopMatrix();
}

void GlompSpriteDrawing::HideTransportBox(GlompSprite& sprite) {
  GlompSpriteObjects* o = Find(&sprite);
  if (!o || !o->glompDecorations) return;
  o->glompDecorations->ResetBoxAroundTransportingGlomp();
  // The spoke meshes were fetched with this object as their parent, so switching it off hides all
  // eight at once.
  if (eng::GameObject* spokes = o->glompDecorations->spokes.get()) spokes->SetActive(false);
}

void GlompSpriteDrawing::DrawSinkingTrails(GlompSprite& sprite) {
  GlompSpriteObjects& o = For(&sprite);
  // The trail meshes are stored in the component, not in the sprite's record, so there is nothing
  // to draw into without it.
  if (!o.glompDecorations) return;
  auto& stack = MeshGLCoordinateStack::Instance();
  stack.glPushMatrix();
  stack.glTranslatef(0, 0, 0.1f);
  const float x = static_cast<float>(sprite.x), y = static_cast<float>(sprite.y);
  // Here dy is the height where the trails begin, whereas SetPath uses the same field as a
  // direction.
  const float startY = static_cast<float>(sprite.dy);
  for (int i = 0; i < 5; ++i) {
    MeshGLDraw* trail = Fetch(o.glompDecorations->Meshtrail[i], "meshTrail_" + std::to_string(i), -2);
    trail->glColor3f(1, 1, 1 - sprite.trailAbsF[i]);
    // The stack carries only a depth offset, so these are full board coordinates. With dy 4 and
    // trailAbsF 0.5 the strip starts at 4.15 and ends at the sprite's present y. The same value
    // sets the colour: the larger it is, the later the trail starts and the yellower it looks.
    trail->glRectf(x + sprite.trailF[i], startY + 0.7f * sprite.trailAbsF[i] - 0.2f, x + sprite.trailF[i] + 0.04f, y);
  }
  stack.glPopMatrix();
}

void GlompSpriteDrawing::HideSinkingTrails(GlompSprite& sprite) {
  if (GlompSpriteObjects* o = Find(&sprite); o && o->glompDecorations) o->glompDecorations->SetActiveSinkingTrails(false);
}

void GlompSpriteDrawing::DrawElevatorPlatform(GlompSprite& sprite) {
  GlompSpriteObjects& o = For(&sprite);
  const DrawingRoutines& dr = DrawingRoutines::Instance();
  const float x = static_cast<float>(sprite.x), y = static_cast<float>(sprite.y);
  // The shaft's end, measured from the platform origin at y + 0.5. With OrthoBottom 15, FrameWidth
  // 0.5 and y 10 it is 4.15, which reaches 14.65, or 0.15 past the frame's edge at 14.5. In
  // landscape the length is fixed.
  const float l = dr.Landscape ? 5.0f : dr.OrthoBottom - dr.FrameWidth - y - 0.5f + 0.15f;
  auto& stack = MeshGLCoordinateStack::Instance();
  stack.glPushMatrix();
  stack.glTranslatef(x, y + 0.5f, 0);
  MeshGLDraw* m = Fetch(o.meshVator, "meshVator", 100);
  // Two quads: the tapering plate first, then the shaft below it.
  m->glBegin(GLDrawType::GL_QUADS, 8);
  m->glColor3f(0.7f, 0.7f, 1);
  m->glVertex2f(-0.6f, 0);
  m->glVertex2f(0.6f, 0);
  m->glColor3f(0.3f, 0.3f, 0.3f);
  m->glVertex2f(0.4f, 0.15f);
  m->glVertex2f(-0.4f, 0.15f);
  m->glColor3f(0.6f, 0, 0);
  m->glVertex2f(0.2f, 0.15f);
  m->glVertex2f(0.2f, l);
  m->glColor3f(1, 0.5f, 0.5f);
  m->glVertex2f(-0.2f, l);
  m->glVertex2f(-0.2f, 0.15f);
  m->glEnd();
  stack.glPopMatrix();
}

void GlompSpriteDrawing::HideElevator(GlompSprite& sprite) {
  GlompSpriteObjects* o = Find(&sprite);
  if (!o) return;
  Hide(o->meshVator);
  // The ball goes along with the platform here, unlike in the methods that hide the aimer, box or
  // trails.
  if (eng::GameObject* object = o->instGlomp.get()) object->SetActive(false);
}

void GlompSpriteDrawing::HidePicture(GlompSprite& sprite) {
  GlompSpriteObjects* o = Find(&sprite);
  if (!o) return;
  // Switches off only the ball object, and only if it is on; the meshes in the sprite's record are
  // not touched directly.
  if (eng::GameObject* object = o->instGlomp.get(); object && object->activeSelf()) object->SetActive(false);
}
