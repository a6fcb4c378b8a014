/*
 * Checks the two singletons behind mesh drawing: the pool that lends meshes out and takes them
 * back, and the stack that accumulates translation, rotation and scale. Pooled meshes wait in the
 * instances list, leave it from the front and come back at the end through destroyMeshObject. Both
 * singletons outlive a test unless setAsNull drops them, so the tests do that themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/MeshGLCoordinateStack.h"
#include "foundation/MeshPooling.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

TEST(MeshPoolingTest, GrowsPastItsFirst250AndReusesOldestFirst) {
  eng::HeadlessBackend app;
  auto& pool = MeshPooling::Instance();
  EXPECT_EQ(pool.instances.size(), 250u);
  std::vector<MeshGLDraw*> taken;
  // Takes one mesh more than the pool starts with, so the last request finds the list empty.
  for (int i = 0; i < 251; ++i)
    taken.push_back(MeshGLDraw::CreateIfNullResetIfExists(nullptr, "m", GLProjection::GL_GLOMP_SIZE,
                                                          "game", i));
  EXPECT_TRUE(pool.instances.empty());
  EXPECT_EQ(pool.madeCount(), 251u) << "the 251st is newly made";
  EXPECT_TRUE(taken.back()->active);
  EXPECT_FALSE(taken.back()->meshObject->activeSelf()) << "hidden until its first glEnd";

  // Leaves a colour and a primitive type on the first mesh, so that what survives its return can
  // be checked below.
  taken[0]->glColor3f(0.5f, 0.5f, 0.5f);
  taken[0]->glBegin(GLDrawType::GL_QUADS, 4);
  for (MeshGLDraw* m : taken) m->destroyMeshObject();
  taken[0]->destroyMeshObject();  // twice: still listed once
  EXPECT_EQ(pool.instances.size(), 251u);
  EXPECT_FALSE(pool.instances.front()->active);
  // Returning a mesh puts its sorting layer back to "default".
  EXPECT_EQ(pool.instances.front()->renderer->sortingLayerName, "default");

  MeshGLDraw* again = MeshGLDraw::CreateIfNullResetIfExists(nullptr, "n", GLProjection::GL_GLOMP_SIZE,
                                                            "game", 0);
  EXPECT_EQ(again, taken[0]) << "returned first, reused first";
  EXPECT_EQ(again->color, (eng::Color{0.5f, 0.5f, 0.5f, 1})) << "keeps its previous owner's colour";
  EXPECT_EQ(again->drawType, GLDrawType::GL_QUADS);
  // The vertex count is cleared, unlike the colour and primitive type, so the new owner has to
  // call glBegin with a count first.
  EXPECT_EQ(again->numberOfPoints, -1);
  MeshPooling::setAsNull();
  MeshGLCoordinateStack::setAsNull();
}

// A translation is scaled, then turned, then added to the position. At scale 2, one unit moves 2;
// turned by 90 degrees, (1, 0) moves along (0, 1). Rotations are stored negated, and a mirrored x
// scale negates them once more, so 90 is stored as 90 instead of -90. The z step is negated as
// well.
TEST(MeshGLCoordinateStackTest, TranslateFollowsTheTurnedAndScaledFrame) {
  struct Case {
    float scaleX, scaleY, rotateZ;
    float tx, ty, tz;
    eng::Vector3 moved;
    float storedRotation;
  } cases[] = {
      {1, 1, 0, 2, 3, 0, {2, 3, 0}, 0},
      {2, 2, 0, 1, 0, 0, {2, 0, 0}, 0},
      {1, 1, 90, 1, 0, 0, {0, 1, 0}, -90},
      {-1, 1, 90, 1, 0, 0, {0, 1, 0}, 90},
      {1, 1, 0, 0, 0, 0.1f, {0, 0, -0.1f}, 0},
  };
  for (const auto& c : cases) {
    // Calls accumulate, so each case needs a new stack.
    MeshGLCoordinateStack::setAsNull();
    auto& s = MeshGLCoordinateStack::Instance();
    // Scale comes before rotation, because the sign of the stored angle depends on the mirroring
    // in force at that moment.
    s.glScalef(c.scaleX, c.scaleY, 1);
    s.glRotatef(c.rotateZ, 0, 0, 1);
    s.glTranslatef(c.tx, c.ty, c.tz);
    EXPECT_NEAR(s.currentPosition.x, c.moved.x, 1e-5f);
    EXPECT_NEAR(s.currentPosition.y, c.moved.y, 1e-5f);
    EXPECT_NEAR(s.currentPosition.z, c.moved.z, 1e-5f);
    EXPECT_FLOAT_EQ(s.currentRotation.z, c.storedRotation);
  }
  MeshGLCoordinateStack::setAsNull();
}

TEST(MeshGLCoordinateStackTest, PopRestoresAndAnEmptyPopResetsToIdentity) {
  MeshGLCoordinateStack::setAsNull();
  auto& s = MeshGLCoordinateStack::Instance();
  s.glTranslatef(1, 1, 0);
  s.glPushMatrix();
  s.glTranslatef(2, 3, 0);
  s.glPopMatrix();
  EXPECT_EQ(s.currentPosition, (eng::Vector3{1, 1, 0}));
  s.glScalef(2, 2, 2);
  s.glRotatef(30, 0, 0, 1);
  // Nothing is saved any more, so this pop does not leave the state alone: position, scale and
  // rotation all go back to identity.
  s.glPopMatrix();
  EXPECT_EQ(s.currentPosition, (eng::Vector3{0, 0, 0}));
  EXPECT_EQ(s.currentScale, (eng::Vector3{1, 1, 1}));
  EXPECT_EQ(s.currentRotation, (eng::Vector3{0, 0, 0}));
  MeshGLCoordinateStack::setAsNull();
}

}  // namespace
