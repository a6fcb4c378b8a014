/*
 * Turns GL-style drawing calls into the mesh of a scene object. Starting or reusing a drawing
 * copies the current frame from the coordinate stack; glBegin then sizes the arrays, the vertex
 * calls fill them, and glEnd places the object, uploads the mesh and shows it. Rectangles and
 * spheres are single calls that do all of this themselves. Scene hooks shared by all drawings
 * supply the sizes and conversions, with fixed fallbacks where a hook is unset.
 */
#include "foundation/MeshGLDraw.h"

#include <cmath>

#include "foundation/MeshGLCoordinateStack.h"
#include "foundation/MeshPooling.h"

namespace {
// The hook is called anew at each use, so a changed screen or ball size takes effect with the next
// conversion.
float Or(const std::function<float()>& f, float fallback) { return f ? f() : fallback; }
}  // namespace

MeshGLDraw::Scene& MeshGLDraw::SceneHooks() {
  static Scene scene;
  return scene;
}

MeshGLDraw::MeshGLDraw(const std::string& meshName, GLProjection projection,
                       const std::string& layerName, int layerOrder, eng::Transform* parent) {
  // Set before Parent and init run, since both choose by projection.
  glProjection = projection;
  auto& hooks = SceneHooks();
  eng::GameObject* object = hooks.meshTemplate ? hooks.meshTemplate() : nullptr;
  // Covers both an unset template hook and one that returns no object.
  if (!object) object = eng::GameObject::Create(meshName);
  eng::MeshRenderer* r = object->GetComponent<eng::MeshRenderer>();
  if (!r) r = object->AddComponent<eng::MeshRenderer>();
  meshObject = object;
  renderer = r;
  object->name(meshName);
  Parent(parent);
  r->sortingOrder = layerOrder;
  r->sortingLayerName = layerName;
  init();
}

eng::Mesh* MeshGLDraw::mesh() const {
  eng::MeshRenderer* r = renderer.get();
  return r ? &r->mesh() : nullptr;
}

void MeshGLDraw::Parent(eng::Transform* parent) {
  eng::GameObject* object = meshObject.get();
  if (!object) return;
  // A null parent means the projection's own container, if that hook is set.
  if (!parent && SceneHooks().container) parent = SceneHooks().container(glProjection);
  object->transform()->SetParent(parent, false);
}

void MeshGLDraw::init() {
  const auto& stack = MeshGLCoordinateStack::Instance();
  // The scene object is not moved yet. The flag records that a placement is owed, and it is
  // settled by a draw or by first showing the object.
  originPending_ = true;
  meshScale = stack.currentScale;
  meshRotation = stack.currentRotation;
  const eng::Vector3 p = stack.currentPosition;
  if (glProjection == GLProjection::GL_GLOMP_SIZE) {
    const auto& hooks = SceneHooks();
    // Board positions become world positions right away, while the other projections keep raw
    // coordinates until glEnd. Without hooks, y is merely flipped.
    meshPosition = {hooks.glXToWorldX ? hooks.glXToWorldX(p.x) : p.x,
                    hooks.glYToWorldY ? hooks.glYToWorldY(p.y) : -p.y, p.z};
  } else {
    meshPosition = p;
  }
}

// Prepares a used drawing for a new role. Colour, draw type and vertex arrays keep their old
// contents.
void MeshGLDraw::init(const std::string& meshName, GLProjection projection,
                      const std::string& layerName, int layerOrder, eng::Transform* parent) {
  if (eng::GameObject* object = meshObject.get()) object->name(meshName);
  glProjection = projection;
  Parent(parent);
  if (eng::MeshRenderer* r = renderer.get()) {
    r->sortingOrder = layerOrder;
    r->sortingLayerName = layerName;
  }
  init();
}

MeshGLDraw* MeshGLDraw::CreateIfNullResetIfExists(MeshGLDraw* mesh, const std::string& meshName,
                                                  GLProjection projection,
                                                  const std::string& layerName, int layerOrder,
                                                  eng::Transform* parent) {
  if (!mesh)
    return MeshPooling::Instance().GetNextAvailiableInstance(meshName, projection, layerName,
                                                            layerOrder, parent);
  // For an existing drawing only the frame is read again; the name, projection, layer and parent
  // arguments have no effect.
  mesh->init();
  return mesh;
}

void MeshGLDraw::setMeshObjectParent(eng::GameObject* parent) {
  if (eng::GameObject* object = meshObject.get())
    object->transform()->SetParent(parent ? parent->transform() : nullptr, false);
}

// Applies to vertices and shapes given afterwards; alpha is fixed at 1.
void MeshGLDraw::glColor3f(float r, float g, float b) { color = {r, g, b, 1}; }

void MeshGLDraw::glBegin(GLDrawType type, int numPoints) {
  drawType = type;
  // A count of zero or less changes only the draw type and leaves the earlier points and write
  // position alone.
  if (numPoints <= 0) return;
  numberOfPoints = numPoints;
  pointIndex = 0;
  // Arrays of the right size keep their contents, so a vertex that is not given again stays where
  // it was.
  if (static_cast<int>(vectorArray.size()) != numPoints) vectorArray.assign(numPoints, {});
  if (static_cast<int>(colorArray.size()) != numPoints) colorArray.assign(numPoints, {});
}

// Scales a point to the projection's units and flips y and z, since drawing coordinates run
// downwards. It is linear, with no offset, which the sphere code relies on.
eng::Vector3 MeshGLDraw::Convert(float x, float y, float z, bool overideStretch) const {
  const auto& hooks = SceneHooks();
  switch (glProjection) {
    case GLProjection::GL_GLOMP_SIZE: {
      const float s = Or(hooks.glompSizeInPixels, 40);
      const float k = overideStretch ? 1.0f : Or(hooks.glompYStretch, 1);
      // With the fallbacks of 40 and 1, the point (2, 1) lands at (80, -40).
      return {x * s, -y * s * k, -z};
    }
    case GLProjection::GL_400_300_SIZE_SCALED_CANVAS:
      return {x, -y, -z};
    case GLProjection::GL_400_300_SIZE: {
      const float wf = Or(hooks.screenWidth, 400) / 400.0f;
      const float hf = Or(hooks.screenHeight, 300) / 300.0f;
      // On an 800 by 600 screen both factors are 2, so (100, 50) becomes (200, -100).
      return {x * wf, -y * hf, -z};
    }
  }
  return {x, y, z};
}

void MeshGLDraw::glVertex3f(float x, float y, float z, bool overideStretch) {
  // Vertices are dropped until glBegin has set a positive count.
  if (numberOfPoints <= 0) return;
  if (pointIndex < 0 || pointIndex >= static_cast<int>(vectorArray.size())) pointIndex = 0;
  vectorArray[pointIndex] = Convert(x, y, z, overideStretch);
  // Colour is stored per vertex, so it may change between the points of one shape.
  colorArray[pointIndex] = color;
  // Writing wraps round: a fifth vertex of a four-point shape replaces the first.
  if (++pointIndex >= numberOfPoints) pointIndex = 0;
}

void MeshGLDraw::glVertex2f(float x, float y, bool overideStretch) {
  glVertex3f(x, y, 0, overideStretch);
}

void MeshGLDraw::ApplyPendingOrigin() {
  // Moves the object to its parent's origin only if nothing has placed it since init.
  if (!originPending_) return;
  originPending_ = false;
  if (eng::GameObject* object = meshObject.get()) object->transform()->localPosition({0, 0, 0});
}

void MeshGLDraw::PlaceObject() {
  // Cleared first, or SetActive would move the object back to the origin after it is placed.
  originPending_ = false;
  eng::GameObject* object = meshObject.get();
  if (!object) return;
  eng::Transform* t = object->transform();
  // init turned board positions into world coordinates; the other projections are relative to the
  // parent.
  if (glProjection == GLProjection::GL_GLOMP_SIZE)
    t->position(meshPosition);
  else
    t->localPosition(meshPosition);
  t->localScale(meshScale);
  t->localEulerAngles(meshRotation);
}

void MeshGLDraw::Build(const std::vector<eng::Vector3>& vertices,
                       const std::vector<eng::Color>& colors) {
  eng::Mesh* m = mesh();
  if (!m) return;
  // Once the flag is cleared only positions are uploaded, and the mesh keeps its triangles and
  // colours. Set the flag before glEnd when the colour, type or vertex count changes.
  if (!continouslyChangingTheMeshTrianglesAndColors) {
    m->SetVertices(vertices);
    return;
  }
  // Every part is set rather than the mesh cleared first, so a mesh drawn again the same
  // leaves the frame unchanged.
  m->SetVertices(vertices);
  m->SetNormals({});
  m->SetUVs({});
  auto table = GLTriangleTable(drawType, static_cast<int>(vertices.size()));
  // A count without a table, or indices the mesh refuses, leaves no triangles, so nothing is
  // drawn.
  if (!table || !m->SetTriangles(std::move(*table))) m->SetTriangles({});
  m->SetColors(colors);
}

void MeshGLDraw::glEnd() {
  const auto& hooks = SceneHooks();
  // Both screen projections convert meshPosition in place, so init must run again before the next
  // glEnd, or the offset would be applied twice.
  if (glProjection == GLProjection::GL_400_300_SIZE) {
    const float w = Or(hooks.screenWidth, 400), h = Or(hooks.screenHeight, 300);
    // Moves the origin from the top left corner to the centre: on 800 by 600, (200, 150) becomes
    // (0, 0).
    meshPosition = {meshPosition.x * (w / 400.0f) - w / 2, -meshPosition.y * (h / 300.0f) + h / 2,
                    meshPosition.z};
  } else if (glProjection == GLProjection::GL_400_300_SIZE_SCALED_CANVAS) {
    const bool landscape = hooks.landscape ? hooks.landscape() : true;
    // Landscape shifts by half of 400 by 300; portrait shifts x by 150 and only flips y.
    meshPosition = landscape ? eng::Vector3{meshPosition.x - 200, -meshPosition.y + 150, meshPosition.z}
                             : eng::Vector3{meshPosition.x - 150, -meshPosition.y, meshPosition.z};
  }
  const int type = static_cast<int>(drawType);
  // A type outside the enumeration uploads nothing and does not show the object.
  if (type < 1 || type > 5) return ApplyPendingOrigin();
  PlaceObject();
  if (drawType == GLDrawType::GL_RECT) {
    // Rectangles have their own four-element arrays, so the points from glBegin survive.
    Build({vectorRectArray.begin(), vectorRectArray.end()}, {colorRectArray.begin(), colorRectArray.end()});
  } else {
    Build(vectorArray, colorArray);
  }
  SetActive(true);
  continouslyChangingTheMeshTrianglesAndColors = false;
}

void MeshGLDraw::glRectf(float x0, float y0, float x2, float y2) {
  // Corners go round the outline, as the quad table expects: its two triangles are 0, 1, 3 and 1,
  // 2, 3.
  vectorRectArray = {Convert(x0, y0, 0, false), Convert(x2, y0, 0, false),
                     Convert(x2, y2, 0, false), Convert(x0, y2, 0, false)};
  colorRectArray = {color, color, color, color};
  drawType = GLDrawType::GL_RECT;
  glEnd();
}

// Builds the sphere as a top pole, nbLat rings and a bottom pole, or reuses the last mesh when
// nothing that shapes it has changed.
void MeshGLDraw::glutSolidSphere(float radius, int nbLong, int nbLat) {
  eng::Mesh* m = mesh();
  if (!m) return;
  if (nbLong <= 0 || nbLat <= 0) {
    m->Clear();
    SetActive(false);
    return;
  }
  // The three converted unit vectors stand for the projection and its hooks, so a new screen size
  // or stretch forces a rebuild. The mesh version catches changes made by other drawing calls.
  const SphereKey key{radius, nbLong, nbLat, Convert(1, 0, 0, false), Convert(0, 1, 0, false),
                      Convert(0, 0, 1, false), color, m->version()};
  if (key == lastSphere_) return PlaceSphere();
  constexpr double kPi = 3.141592653589793;
  // Each ring repeats its first point at the end so the texture can run from 0 to 1. For 8 by 4
  // this gives 9 * 4 + 2 = 38 vertices.
  const int n = (nbLong + 1) * nbLat + 2;
  std::vector<eng::Vector3> unit(n);
  unit[0] = {0, 1, 0};
  unit[n - 1] = {0, -1, 0};
  for (int j = 0; j < nbLat; ++j) {
    // Dividing by nbLat + 1 keeps the rings off the poles: three rings lie at 45, 90 and 135
    // degrees.
    const double a1 = kPi * (j + 1) / (nbLat + 1);
    for (int k = 0; k <= nbLong; ++k) {
      // The closing point uses angle 0 itself, so rounding cannot open a gap at the seam.
      const double a2 = 2 * kPi * (k == nbLong ? 0 : k) / nbLong;
      unit[j * (nbLong + 1) + 1 + k] = {static_cast<float>(std::sin(a1) * std::cos(a2)),
                                        static_cast<float>(std::cos(a1)),
                                        static_cast<float>(std::sin(a1) * std::sin(a2))};
    }
  }
  std::vector<eng::Vector3> vertices(n), normals(n);
  for (int i = 0; i < n; ++i) {
    const eng::Vector3 c = Convert(unit[i].x, unit[i].y, unit[i].z, false);
    vertices[i] = c * radius;
    const float len = vertices[i].Magnitude();
    // A vertex at the centre, as with radius 0, gets a zero normal instead of a division by zero.
    normals[i] = len < 0.00001f ? eng::Vector3{} : vertices[i] * (1.0f / len);
  }
  std::vector<eng::Vector2> uv(n);
  uv[0] = {0, 1};
  uv[n - 1] = {0, 0};
  for (int j = 0; j < nbLat; ++j)
    for (int k = 0; k <= nbLong; ++k)
      uv[j * (nbLong + 1) + 1 + k] = {static_cast<float>(k) / nbLong,
                                      1.0f - static_cast<float>(j + 1) / (nbLat + 1)};
  // More room than needed: 8 by 4 fills 192 of 228 entries, and the remaining zeros form triangles
  // without area.
  std::vector<int> tris(6 * n, 0);
  std::size_t i = 0;
  auto add = [&](int a, int b, int c) {
    tris[i++] = a;
    tris[i++] = b;
    tris[i++] = c;
  };
  for (int k = 0; k < nbLong; ++k) add(k + 2, k + 1, 0);
  for (int j = 0; j + 1 < nbLat; ++j)
    for (int k = 0; k < nbLong; ++k) {
      // The same column one ring further down is nbLong + 1 higher; with 8 columns, vertex 1 sits
      // above vertex 10.
      const int c = j * (nbLong + 1) + 1 + k, nx = c + nbLong + 1;
      add(c, c + 1, nx + 1);
      add(c, nx + 1, nx);
    }
  // The bottom cap counts back from n - 2, the last ring's closing point.
  for (int k = 0; k < nbLong; ++k) add(n - 1, n - 3 - k, n - 2 - k);

  m->SetVertices(std::move(vertices));
  m->SetNormals(std::move(normals));
  m->SetUVs(std::move(uv));
  if (!m->SetTriangles(std::move(tris))) m->SetTriangles({});
  m->SetColors(std::vector<eng::Color>(n, color));
  m->RecalculateBounds();
  lastSphere_ = key;
  // Read after the uploads, so an unchanged mesh matches on the next call.
  lastSphere_.meshVersion = m->version();
  PlaceSphere();
}

// Also runs when the mesh is reused, since the frame may have moved. The position is applied as a
// world position in every projection.
void MeshGLDraw::PlaceSphere() {
  originPending_ = false;
  if (eng::GameObject* object = meshObject.get()) {
    object->transform()->position(meshPosition);
    object->transform()->localScale(meshScale);
    object->transform()->localEulerAngles(meshRotation);
  }
  SetActive(true);
}

void MeshGLDraw::glRotatef(float degrees, int x, int y, int z) {
  // Changes only the stored rotation, which reaches the object at its next placement.
  meshRotation = meshRotation - eng::Vector3{x * degrees, y * degrees, z * degrees};
}

void MeshGLDraw::SetActive(bool show) {
  // Settles an owed placement before the object appears; hiding leaves it pending.
  if (show) ApplyPendingOrigin();
  if (eng::GameObject* object = meshObject.get()) object->SetActive(show);
}

void MeshGLDraw::destroyMeshObject() {
  // The pool must keep this drawing alive, since its fields are written afterwards. The count of
  // -1 makes vertex calls do nothing until glBegin, and the flag makes the next build upload
  // everything.
  MeshPooling::Instance().ReturnToPool(this);
  numberOfPoints = -1;
  continouslyChangingTheMeshTrianglesAndColors = true;
}
