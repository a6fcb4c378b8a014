// The stone explosion and the orbiters of a stone: flame and orbiter pictures placed from
// the matrix stack, and one plus-shaped mesh per living spark.
#include <array>
#include <string>

#include "board/DrawKaboomMeshes.h"
#include "board/DrawingRoutines.h"
#include "board/KaboomSprite.h"
#include "board/PlayFieldDrawObjects.h"
#include "foundation/MeshGLCoordinateStack.h"
#include "foundation/MeshGLDraw.h"
#include "platform/core/Format.h"

namespace {

using SparkTable = std::array<std::array<MeshGLDraw*, KaboomSprite::kSparks>, 3>;
// Mesh pointers by orbiter and spark, empty until a spark is first drawn. Explosion and stone
// sparks have separate tables so that SyncShown can hide one kind without the other.
SparkTable& ExplosionSparks() {
  static SparkTable table{};
  return table;
}
SparkTable& StoneSparks() {
  static SparkTable table{};
  return table;
}

// Copies the stack's current position, scale and rotation to the picture, so it must be called
// before the matching glPopMatrix. It also shows the picture; hiding is left to SyncShown.
void PlaceFromStack(eng::Component* picture) {
  if (!picture) return;
  const auto& stack = MeshGLCoordinateStack::Instance();
  const DrawingRoutines& dr = DrawingRoutines::Instance();
  const eng::Vector3 p = stack.currentPosition;
  eng::Transform* t = picture->transform();
  t->position({dr.GLXToWorldXGlompUnits(p.x), dr.GLYToWorldYGlompUnits(p.y), 0});
  t->localScale(stack.currentScale);
  t->localEulerAngles(stack.currentRotation);
  if (!picture->gameObject()->activeSelf()) picture->gameObject()->SetActive(true);
}

void HideTable(SparkTable& table) {
  for (auto& row : table)
    for (MeshGLDraw* m : row)
      if (m) m->SetActive(false);
}

void DrawSparks(const GlompSprite& orbiter, std::array<MeshGLDraw*, KaboomSprite::kSparks>& meshes,
                const char* format, int i) {
  auto& stack = MeshGLCoordinateStack::Instance();
  for (int k = 0; k < KaboomSprite::kSparks; ++k) {
    // This one value tells whether the spark lives and sets its size, turn and colour. At zero or
    // below, an existing mesh is hidden and none is created.
    const float t = static_cast<float>(orbiter.targetdx[k]);
    if (t <= 0) {
      if (meshes[k]) meshes[k]->SetActive(false);
      continue;
    }
    stack.glPushMatrix();
    // The move comes before turn and scale, so the spark spins and shrinks around its own centre.
    stack.glTranslatef(static_cast<float>(orbiter.targetx[k]), static_cast<float>(orbiter.targety[k]), 0.1f);
    // At t = 0.05 the spark is turned by 180 degrees, drawn at a twentieth of its size and
    // coloured (1, 0.75, 0.5). As t nears zero it fades toward orange.
    stack.glRotatef(3600 * t, 0, 0, 1);
    stack.glScalef(t, t, 1);
    // The two indices make the mesh name unique within its table. A mesh from an earlier frame is
    // reset and used again.
    meshes[k] = MeshGLDraw::CreateIfNullResetIfExists(meshes[k], plat::Format(format, i, k),
                                                      GLProjection::GL_GLOMP_SIZE, DrawingRoutines::LAYER_NAME_GAME,
                                                      100);
    MeshGLDraw& m = *meshes[k];
    m.glColor3f(1, 5 * t + 0.5f, 10 * t);
    m.ContinouslyChangingTheMeshTrianglesAndColors();
    // Two crossing bars, each 2 long and 0.4 wide before scaling, form the plus.
    m.glBegin(GLDrawType::GL_QUADS, 8);
    m.glVertex2f(-0.2f, 1);
    m.glVertex2f(0.2f, 1);
    m.glVertex2f(0.2f, -1);
    m.glVertex2f(-0.2f, -1);
    m.glVertex2f(-1, 0.2f);
    m.glVertex2f(1, 0.2f);
    m.glVertex2f(1, -0.2f);
    m.glVertex2f(-1, -0.2f);
    m.glEnd();
    stack.glPopMatrix();
  }
}

void PlaceOrbiters(const KaboomSprite& kaboom, int row) {
  PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current();
  if (!o || row < 0 || row >= 5) return;
  auto& stack = MeshGLCoordinateStack::Instance();
  for (int j = 0; j < 3; ++j) {
    const GlompSprite* orbiter = kaboom.Orb[row][j];
    if (!orbiter) continue;
    stack.glPushMatrix();
    stack.glTranslatef(static_cast<float>(orbiter->x), static_cast<float>(orbiter->y), 4);
    // The three orbiter pictures are shared by all rows, so when several rows are placed in one
    // frame the last one keeps them.
    PlaceFromStack(o->Orbiter[j]);
    stack.glPopMatrix();
  }
}

}  // namespace

// Connects the sprite's draw hook to this drawing code. The row matters only for stone orbiters;
// an explosion uses its own fixed row.
void KaboomDrawing::Install() {
  KaboomSprite::DrawHook = [](const KaboomSprite& kaboom, KaboomSprite::Drawn drawn, int row) {
    if (drawn == KaboomSprite::Drawn::Explosion) {
      DrawExplosion(kaboom);
    } else {
      DrawStoneOrbiters(kaboom, row);
    }
  };
}

// The tables are static and outlive a scene. This drops the pointers without destroying any mesh,
// and the next spark then creates a new one.
void KaboomDrawing::Forget() {
  ExplosionSparks() = SparkTable{};
  StoneSparks() = SparkTable{};
}

void KaboomDrawing::DrawExplosion(const KaboomSprite& kaboom) {
  PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current();
  auto& stack = MeshGLCoordinateStack::Instance();
  if (o) {
    for (int i = 0; i < KaboomSprite::kFlames; ++i) {
      stack.glPushMatrix();
      // Flame i is moved to the centre, turned by 30 * i degrees, pushed out by its radius, scaled
      // and then spun around itself. With i = 3 and a radius of 2 it sits 2 units out at 90
      // degrees with scale 1.2. Another order would swing it around the centre.
      stack.glTranslatef(kaboom.x, kaboom.y, 0);
      stack.glRotatef(30.0f * static_cast<float>(i), 0, 0, 1);
      stack.glTranslatef(kaboom.erad[i], 0, 0);
      stack.glScalef(0.6f * kaboom.erad[i], 0.6f * kaboom.erad[i], 1);
      stack.glRotatef(3.4f * kaboom.rotang, 0, 0, 1);
      PlaceFromStack(o->Explosion[i]);
      stack.glPopMatrix();
    }
  }
  PlaceOrbiters(kaboom, KaboomSprite::ORB_EXPLOSION);
  for (int i = 0; i < 3; ++i)
    if (const GlompSprite* orbiter = kaboom.Orb[KaboomSprite::ORB_EXPLOSION][i])
      DrawSparks(*orbiter, ExplosionSparks()[i], "explosionSparkMesh_{0}_{1}", i);
}

void KaboomDrawing::DrawStoneOrbiters(const KaboomSprite& kaboom, int row) {
  PlaceOrbiters(kaboom, row);
  if (row < 0 || row >= 5) return;
  for (int j = 0; j < 3; ++j)
    if (const GlompSprite* orbiter = kaboom.Orb[row][j])
      DrawSparks(*orbiter, StoneSparks()[j], "stoneSparksMesh_{0}_{1}", j);
}

// Only hides: a picture or spark is shown by drawing it, and would otherwise stay visible after
// its last frame.
void KaboomDrawing::SyncShown(const KaboomSprite& kaboom) {
  PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current();
  if (o) {
    for (eng::SpriteRenderer* flame : o->Explosion)
      if (flame && !kaboom.explosionsShown) flame->gameObject()->SetActive(false);
    for (eng::SpriteRenderer* orbiter : o->Orbiter)
      if (orbiter && !kaboom.orbitersShown) orbiter->gameObject()->SetActive(false);
  }
  if (!kaboom.explosionSparksShown) HideTable(ExplosionSparks());
  if (!kaboom.stoneSparksShown) HideTable(StoneSparks());
}
