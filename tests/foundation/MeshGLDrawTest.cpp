/*
 * Drives MeshGLDraw through its GL-style calls and checks the meshes, placements and drawn items
 * that result. A mesh is taken from the pool under a projection and gets its place from the
 * coordinate stack; glBegin then fixes the primitive and vertex count, the vertex calls fill the
 * array, and glEnd writes the mesh and shows it if its indices are usable. The fixture feeds fixed
 * screen figures in through SceneHooks and drops the pool and stack singletons after each test, so
 * no test sees another's meshes or transforms.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "foundation/MeshGLCoordinateStack.h"
#include "foundation/MeshGLDraw.h"
#include "foundation/MeshPooling.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using eng::Vector3;

// The tolerance absorbs float rounding from scaling and rotation.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A Glomp measures 40 pixels and the screen 800 by 600, so expected values can be worked out by
// hand. The stretch and landscape hooks read the fixture's fields at each call, which lets a test
// change them between meshes.
class MeshGLDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& h = MeshGLDraw::SceneHooks();
    h = {};
    h.glompSizeInPixels = [] { return 40.0f; };
    h.glompYStretch = [this] { return stretch; };
    h.screenWidth = [] { return 800.0f; };
    h.screenHeight = [] { return 600.0f; };
    h.landscape = [this] { return landscape; };
  }
  // The singletons are dropped while the backend member is still alive, since members are
  // destroyed only after TearDown. The hooks are cleared because two of them capture this fixture,
  // which is about to go away.
  void TearDown() override {
    MeshPooling::setAsNull();
    MeshGLCoordinateStack::setAsNull();
    MeshGLDraw::SceneHooks() = {};
  }
  // Passing no existing mesh means each call takes another one from the pool instead of resetting
  // one in use.
  MeshGLDraw* Take(GLProjection p, const std::string& layer = "game", int order = 0) {
    return MeshGLDraw::CreateIfNullResetIfExists(nullptr, "m", p, layer, order);
  }
  eng::HeadlessBackend app;
  float stretch = 1;
  bool landscape = true;
};

// Each projection flips y and z and scales in its own way. In Glomp units, y 3 becomes 3 × -40 =
// -120, and × 1.5 = -180 when the stretch is not overridden. In the 400 by 300 projection the 800
// by 600 screen doubles x and y, so (100, 50) becomes (200, -100). The scaled canvas projection
// changes only the signs, because the canvas does the scaling.
TEST_F(MeshGLDrawTest, VerticesConvertPerProjection) {
  struct Case {
    GLProjection projection;
    Vector3 gl;
    bool overide;
    float stretch;
    Vector3 stored;
  } cases[] = {
      {GLProjection::GL_GLOMP_SIZE, {2, 3, 0.5f}, true, 1.5f, {80, -120, -0.5f}},
      {GLProjection::GL_GLOMP_SIZE, {2, 3, 0.5f}, false, 1.5f, {80, -180, -0.5f}},
      {GLProjection::GL_400_300_SIZE, {100, 50, 1}, false, 1, {200, -100, -1}},
      {GLProjection::GL_400_300_SIZE_SCALED_CANVAS, {100, 50, 1}, false, 1, {100, -50, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.projection));
    stretch = c.stretch;
    MeshGLDraw* m = Take(c.projection);
    m->glColor3f(1, 0, 0);
    m->glBegin(GLDrawType::GL_TRIANGLES, 6);
    for (int i = 0; i < 6; ++i) m->glVertex3f(c.gl.x + i, c.gl.y, c.gl.z, c.overide);
    m->glEnd();
    ASSERT_EQ(m->mesh()->vertexCount(), 6);
    ExpectNear(m->mesh()->vertices()[0], c.stored);
    // The colour was set once before glBegin, and the last vertex shows that it reaches all of
    // them.
    EXPECT_EQ(m->mesh()->colors()[5], (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(m->mesh()->triangles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(m->meshObject->activeSelf());
  }
}

// The stack holds (10, 20) in each case. The scaled canvas projection flips y and then moves the
// origin by (-200, 150) in landscape, giving (-190, 130), but by (-150, 0) in portrait. The plain
// 400 by 300 projection doubles first and then moves by (-400, 300), giving (-380, 260). The Glomp
// projection flips y and adds no offset.
TEST_F(MeshGLDrawTest, ObjectsArePlacedFromTheStackPerProjection) {
  struct Case {
    GLProjection projection;
    bool landscape;
    Vector3 placed;
  } cases[] = {
      {GLProjection::GL_400_300_SIZE_SCALED_CANVAS, true, {-190, 130, 0}},
      {GLProjection::GL_400_300_SIZE_SCALED_CANVAS, false, {-140, -20, 0}},
      {GLProjection::GL_400_300_SIZE, true, {10 * 2 - 400, -20 * 2 + 300, 0}},
      {GLProjection::GL_GLOMP_SIZE, true, {10, -20, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.projection));
    landscape = c.landscape;
    auto& stack = MeshGLCoordinateStack::Instance();
    stack.glPushMatrix();
    stack.glTranslatef(10, 20, 0);
    stack.glRotatef(30, 0, 0, 1);
    MeshGLDraw* m = Take(c.projection);
    // The stack is popped before anything is drawn, so the expected places hold only if the
    // transform was read when the mesh was taken.
    stack.glPopMatrix();
    m->glColor3f(0, 1, 0);
    m->glRectf(0, 0, 1, 1);
    ExpectNear(m->meshObject->transform()->position(), c.placed);
    // Flipping y reverses the sense of a turn, so 30 degrees on the stack becomes -30 on the
    // object.
    ExpectNear(m->meshObject->transform()->localEulerAngles(), {0, 0, -30});
  }
}

// A quad is split into (0, 1, 3) and (1, 2, 3), and the next quad adds 4 to each index. A strip
// adds two triangles for every two further vertices and needs an even count. The polygon has one
// fixed table that reaches index 7, so six vertices cannot satisfy it; its (0, 0, 0) entry has no
// area and draws nothing.
TEST_F(MeshGLDrawTest, EachPrimitiveGetsItsTriangleTable) {
  struct Case {
    GLDrawType type;
    int vertices;
    std::optional<std::vector<int>> triangles;  // none: shows nothing
  } cases[] = {
      {GLDrawType::GL_QUADS, 4, std::vector<int>{0, 1, 3, 1, 2, 3}},
      {GLDrawType::GL_QUADS, 8, std::vector<int>{0, 1, 3, 1, 2, 3, 4, 5, 7, 5, 6, 7}},
      {GLDrawType::GL_QUADS, 16, std::nullopt},
      {GLDrawType::GL_QUAD_STRIP, 6, std::vector<int>{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}},
      {GLDrawType::GL_QUAD_STRIP, 7, std::nullopt},
      {GLDrawType::GL_POLYGON, 8,
       std::vector<int>{2, 0, 1, 3, 0, 2, 4, 0, 3, 5, 0, 4, 6, 0, 5, 7, 0, 6, 0, 0, 0, 1, 0, 7}},
      // Too few vertices for the one table: the indices are refused, nothing shows.
      {GLDrawType::GL_TRIANGLES, 5, std::nullopt},
      {GLDrawType::GL_POLYGON, 6, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << "/" << c.vertices);
    MeshGLDraw* m = Take(GLProjection::GL_GLOMP_SIZE);
    m->glBegin(c.type, c.vertices);
    for (int i = 0; i < c.vertices; ++i) m->glVertex2f(static_cast<float>(i), 0);
    m->glEnd();
    // The vertices are stored even when no triangle table fits them; only the triangle list stays
    // empty.
    EXPECT_EQ(m->mesh()->vertexCount(), c.vertices);
    EXPECT_EQ(m->mesh()->triangles(), c.triangles.value_or(std::vector<int>{}));
    m->destroyMeshObject();
  }
}

// Rectangle corners run around the outline, (0, 0), (1, 0), (1, 1), (0, 1), which is the order the
// quad table relies on.
TEST_F(MeshGLDrawTest, GlRectfCornersAndSurplusVerticesWrap) {
  MeshGLDraw* m = Take(GLProjection::GL_GLOMP_SIZE);
  m->glRectf(0, 0, 1, 1);
  const auto& v = m->mesh()->vertices();
  ASSERT_EQ(v.size(), 4u);
  ExpectNear(v[0], {0, 0, 0});
  ExpectNear(v[1], {40, 0, 0});
  ExpectNear(v[2], {40, -40, 0});
  ExpectNear(v[3], {0, -40, 0});

  m->glBegin(GLDrawType::GL_QUADS, 8);
  // Nine vertices go into eight slots. The ninth has x 8, so slot 0 ends up holding 8 × 40 = 320.
  for (int i = 0; i < 9; ++i) m->glVertex2f(static_cast<float>(i), 0);
  EXPECT_FLOAT_EQ(m->vectorArray[0].x, 8 * 40) << "the ninth overwrites the first";
  m->glBegin(GLDrawType::GL_QUAD_STRIP, 0);
  EXPECT_EQ(m->numberOfPoints, 8) << "a count of 0 changes the type alone";
  EXPECT_EQ(m->drawType, GLDrawType::GL_QUAD_STRIP);

  MeshGLDraw* fresh = Take(GLProjection::GL_GLOMP_SIZE);
  fresh->glVertex2f(1, 1);
  EXPECT_TRUE(fresh->vectorArray.empty()) << "vertices before a counted glBegin are dropped";
}

// Resetting a mesh keeps what it already shows: new colours passed for the same quad are ignored
// until a rebuild is asked for.
TEST_F(MeshGLDrawTest, ColoursChangeOnlyWhenTheMeshAsksForARebuild) {
  MeshGLDraw* m = nullptr;
  auto frame = [&](float r, bool rebuild) {
    // Handing the pointer back in makes the first call take a mesh from the pool and the later
    // calls reset that same mesh.
    m = MeshGLDraw::CreateIfNullResetIfExists(m, "bar", GLProjection::GL_GLOMP_SIZE, "game", 7);
    m->glColor3f(r, 0, 0);
    // The request goes after the reset and before glEnd, where the mesh is written.
    if (rebuild) m->ContinouslyChangingTheMeshTrianglesAndColors();
    m->glBegin(GLDrawType::GL_QUADS, 4);
    for (int i = 0; i < 4; ++i) m->glVertex2f(static_cast<float>(i), static_cast<float>(i % 2));
    m->glEnd();
  };
  frame(1, false);
  frame(0.5f, false);
  EXPECT_FLOAT_EQ(m->mesh()->colors()[0].r, 1) << "old colours stay on screen";
  frame(0.25f, true);
  EXPECT_FLOAT_EQ(m->mesh()->colors()[0].r, 0.25f);

  // An existing mesh keeps its layer and order.
  m = MeshGLDraw::CreateIfNullResetIfExists(m, "bar", GLProjection::GL_GLOMP_SIZE, "bonus", 99);
  EXPECT_EQ(m->renderer->sortingLayerName, "game");
  EXPECT_EQ(m->renderer->sortingOrder, 7);

  // One step produces a frame, in which the mesh is looked up by the name it was created with.
  // This shows that the layer, order and colour get as far as the drawn item.
  app.Step();
  const eng::DrawItem* drawn = app.LastFrame().Find("bar");
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->kind, eng::DrawKind::Mesh);
  EXPECT_EQ(drawn->sortingLayer, "game");
  EXPECT_EQ(drawn->sortingOrder, 7);
  EXPECT_EQ(drawn->vertices.size(), 4u);
  EXPECT_EQ(drawn->indices.size(), 6u);
  EXPECT_FLOAT_EQ(drawn->vertices[2].color.r, 0.25f);
}

// Four slices and two stacks give two rings of 5 vertices, the first repeated to close each ring,
// plus two poles: 12 in all. The index array has room for 24 triangles, but 4 for each cap and 8
// for the band between them make only 16.
TEST_F(MeshGLDrawTest, SphereBuildsCapsAndBandsAndZeroSlicesDrawNothing) {
  MeshGLDraw* m = Take(GLProjection::GL_GLOMP_SIZE);
  m->glColor3f(0, 0, 1);
  m->glutSolidSphere(1, 4, 2);
  const eng::Mesh& mesh = *m->mesh();
  ASSERT_EQ(mesh.vertexCount(), 12);
  ASSERT_EQ(mesh.triangles().size(), 72u);
  // Counts the triangles that are not (0, 0, 0); the unused tail of the index array is left at
  // zero.
  int used = 0;
  for (std::size_t i = 0; i < 72; i += 3) {
    const auto& t = mesh.triangles();
    used += (t[i] || t[i + 1] || t[i + 2]) ? 1 : 0;
  }
  EXPECT_EQ(used, 16);
  ExpectNear(mesh.vertices()[0], {0, -40, 0});   // pole at GL y +1, y flipped, in pixels
  ExpectNear(mesh.vertices()[11], {0, 40, 0});
  ExpectNear(mesh.normals()[0], {0, -1, 0});
  EXPECT_EQ(mesh.uv()[0], (eng::Vector2{0, 1}));
  EXPECT_EQ(mesh.triangles()[0], 2);  // top cap (k + 2, k + 1, 0)
  EXPECT_EQ(mesh.triangles()[2], 0);

  // A count of zero or less in either direction gives an empty, hidden mesh.
  for (auto [slices, stacks] : {std::pair{0, 6}, std::pair{16, 0}, std::pair{-1, -1}}) {
    MeshGLDraw* s = Take(GLProjection::GL_GLOMP_SIZE);
    s->glutSolidSphere(0.15f, slices, stacks);
    EXPECT_EQ(s->mesh()->vertexCount(), 0);
    EXPECT_FALSE(s->meshObject->activeSelf());
  }
}

// A mesh drawn again each frame from the same calls must not look changed to the engine
// (its items would be rebuilt every frame); different calls must still change it, and a
// reset mesh that is never placed goes back to its parent's origin when it shows.
TEST_F(MeshGLDrawTest, TheSameCallsEachFrameLeaveTheMeshAndItsPlaceAsTheyWere) {
  auto& stack = MeshGLCoordinateStack::Instance();
  MeshGLDraw* strip = nullptr;
  MeshGLDraw* sphere = nullptr;
  // The push and pop keep the translation inside one frame. Without them it would add up, and the
  // second frame would look moved even though its calls are the same.
  auto draw = [&](float radius, float blue, float width = 1) {
    stack.glPushMatrix();
    stack.glTranslatef(2, 3, 0.1f);
    strip = MeshGLDraw::CreateIfNullResetIfExists(strip, "strip", GLProjection::GL_GLOMP_SIZE, "game", 0);
    strip->glBegin(GLDrawType::GL_QUAD_STRIP, 4);
    strip->glColor3f(1, 1, blue);
    strip->glVertex2f(0, 0);
    strip->glVertex2f(width, 0);
    strip->glVertex2f(0, 1);
    strip->glVertex2f(width, 1);
    strip->glEnd();
    sphere = MeshGLDraw::CreateIfNullResetIfExists(sphere, "sphere", GLProjection::GL_GLOMP_SIZE, "game", 0);
    sphere->glColor3f(0, 1, blue);
    sphere->glutSolidSphere(radius, 8, 4);
    stack.glPopMatrix();
  };
  // The order is the strip's transform, the strip's mesh, the sphere's transform, the sphere's
  // mesh; the indices used below depend on it.
  auto stamps = [&] {
    return std::array<std::uint64_t, 4>{strip->meshObject->transform()->chainVersion(), strip->mesh()->version(),
                                        sphere->meshObject->transform()->chainVersion(), sphere->mesh()->version()};
  };
  draw(0.15f, 0.3f);
  const Vector3 placed = sphere->meshObject->transform()->position();
  const auto first = stamps();
  draw(0.15f, 0.3f);
  EXPECT_EQ(stamps(), first);
  ExpectNear(sphere->meshObject->transform()->position(), placed);
  draw(0.2f, 0.3f);
  EXPECT_NE(stamps()[3], first[3]);
  // The first vertex is the pole, at radius 0.2 × 40 = 8 pixels with y flipped.
  EXPECT_NEAR(sphere->mesh()->vertices()[0].y, -0.2f * 40, 1e-3f);
  draw(0.2f, 0.9f, 2);
  EXPECT_NE(stamps()[1], first[1]);
  // The sphere takes its new colour without the rebuild request that a quad needs.
  EXPECT_FLOAT_EQ(sphere->mesh()->colors()[0].b, 0.9f);

  // After init nothing places the strip again, so showing it must not bring back the old
  // translation.
  strip->init();
  strip->SetActive(true);
  ExpectNear(strip->meshObject->transform()->localPosition(), {0, 0, 0});
}

}  // namespace
