#pragma once
// One drawable mesh driven by GL-style calls. Each glBegin..glEnd, glRectf or
// glutSolidSphere replaces what the mesh showed; the object is placed where the matrix
// stack said when the mesh was last (re)initialised. Meshes come from MeshPooling.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/GLDrawType.h"
#include "foundation/GLProjection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshRenderer.h"

class MeshGLDraw {
 public:
  // What the layer needs of the play-field layout and the scene; the board's layout
  // installs it. Empty slots read the defaults named beside them.
  struct Scene {
    std::function<float()> glompSizeInPixels;    // S, default 40
    std::function<float()> glompYStretch;        // k, default 1
    std::function<float()> screenWidth;          // safe-area width in pixels, default 400
    std::function<float()> screenHeight;         // safe-area height in pixels, default 300
    std::function<bool()> landscape;             // default true
    std::function<float(float)> glXToWorldX;     // board x to world x, default x
    std::function<float(float)> glYToWorldY;     // board y to world y, default -y
    // The default parent by projection (the glomp container for board units, the
    // play-field canvas container otherwise); default none.
    std::function<eng::Transform*(GLProjection)> container;
    // The mesh template: an object with a MeshRenderer; default a bare one.
    std::function<eng::GameObject*()> meshTemplate;
  };
  static Scene& SceneHooks();

  MeshGLDraw(const std::string& meshName, GLProjection projection, const std::string& layerName,
             int layerOrder, eng::Transform* parent);
  MeshGLDraw(const MeshGLDraw&) = delete;
  MeshGLDraw& operator=(const MeshGLDraw&) = delete;

  // ---- fields, in declaration order ----
  bool active = false;
  eng::Color color{0, 0, 0, 0};
  eng::Ref<eng::GameObject> meshObject;
  eng::Vector3 meshScale{1, 1, 1};
  eng::Vector3 meshRotation;
  eng::Vector3 meshPosition;
  GLDrawType drawType = static_cast<GLDrawType>(0);  // none until the first glBegin
  GLProjection glProjection = GLProjection::GL_GLOMP_SIZE;
  eng::Ref<eng::MeshRenderer> renderer;
  std::array<eng::Vector3, 4> vectorRectArray{};
  std::array<eng::Color, 4> colorRectArray{};
  std::vector<eng::Vector3> vectorArray;
  std::vector<eng::Color> colorArray;
  int numberOfPoints = -1;
  int pointIndex = 0;
  bool continouslyChangingTheMeshTrianglesAndColors = true;

  // The mesh the calls rebuild, or null once its object is gone.
  eng::Mesh* mesh() const;

  void init();
  void init(const std::string& meshName, GLProjection projection, const std::string& layerName,
            int layerOrder, eng::Transform* parent);
  static MeshGLDraw* CreateIfNullResetIfExists(MeshGLDraw* mesh, const std::string& meshName,
                                               GLProjection projection,
                                               const std::string& layerName, int layerOrder,
                                               eng::Transform* parent = nullptr);
  void setMeshObjectParent(eng::GameObject* parent);

  void glColor3f(float r, float g, float b);
  void glBegin(GLDrawType type, int numPoints);
  void glVertex3f(float x, float y, float z, bool overideStretch = false);
  void glVertex2f(float x, float y, bool overideStretch = false);
  void glEnd();
  void glRectf(float x0, float y0, float x2, float y2);
  // Zero or negative slices or stacks draw nothing.
  void glutSolidSphere(float radius, int nbLong, int nbLat);
  void glRotatef(float rotationDegrees, int xRotation, int yRotation, int zRotation);
  void ContinouslyChangingTheMeshTrianglesAndColors() {
    continouslyChangingTheMeshTrianglesAndColors = true;
  }
  void SetActive(bool show);
  bool IsActive() const { return active; }
  void destroyMeshObject();

  void glSetTranslatef(float x, float y, float z) { meshPosition = {x, y, z}; }
  void glSetScalef(float x, float y, float z) { meshScale = {x, y, z}; }
  void glSetRotation(float x, float y, float z) { meshRotation = {x, y, z}; }
  void glScalef(float x, float y, float z) {
    meshScale = {meshScale.x * x, meshScale.y * y, meshScale.z * z};
  }
  void glTranslatef(float x, float y, float z) { meshPosition = meshPosition + eng::Vector3{x, y, z}; }
  void resetMesh() { init(); }

 private:
  // What glutSolidSphere last built the mesh from: an identical call keeps the mesh.
  struct SphereKey {
    float radius = 0;
    int nbLong = 0, nbLat = 0;
    eng::Vector3 unitX, unitY, unitZ;  // where the projection puts the unit axes
    eng::Color color;
    std::uint64_t meshVersion = 0;
    bool operator==(const SphereKey&) const = default;
  };
  SphereKey lastSphere_;
  // Set by init(): the object goes back to its parent's origin unless it is placed before
  // it shows. Reset and placement in one frame would count as a move every frame.
  bool originPending_ = false;
  void ApplyPendingOrigin();
  void PlaceSphere();

  eng::Vector3 Convert(float x, float y, float z, bool overideStretch) const;
  void Parent(eng::Transform* parent);
  void Build(const std::vector<eng::Vector3>& vertices, const std::vector<eng::Color>& colors);
  void PlaceObject();
};
