// The loader robot's meshes: body, domed head, arm with its claw, legs and feet, drawn in
// board units from the robot's pose fields every frame.
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/DrawingRoutines.h"
#include "board/Robot.h"
#include "board/DrawRobotMeshes.h"
#include "foundation/MeshGLCoordinateStack.h"
#include "foundation/MeshGLDraw.h"
#include "platform/engine/GameObject.h"

namespace {

// The mesh slots stay null until the first draw fills them and are then reused from frame to
// frame. Projection and parent are kept beside them, so they can be chosen before any mesh exists.
struct RobotMeshes {
  MeshGLDraw* body = nullptr;
  std::array<MeshGLDraw*, 11> head{};
  MeshGLDraw* arm = nullptr;
  MeshGLDraw* armTriangle = nullptr;
  MeshGLDraw* claw = nullptr;
  std::array<MeshGLDraw*, 2> leg{};
  std::array<MeshGLDraw*, 2> foot{};
  GLProjection projection = GLProjection::GL_GLOMP_SIZE;
  bool ownParent = false;
  eng::Ref<eng::GameObject> parent;

  template <typename F>
  void ForEachMesh(F f) {
    for (MeshGLDraw* mesh : {body, arm, armTriangle, claw, leg[0], leg[1], foot[0], foot[1]})
      if (mesh) f(mesh);
    for (MeshGLDraw* mesh : head)
      if (mesh) f(mesh);
  }
  // None: the projection's default container.
  eng::Transform* Parent() const {
    eng::GameObject* p = ownParent ? parent.get() : nullptr;
    return p ? p->transform() : nullptr;
  }
};

// The key is the robot's address, so a record has to be forgotten before a different robot can
// occupy that address, or the new one would inherit its meshes and parent.
std::unordered_map<const Robot*, RobotMeshes>& AllMeshes() {
  static std::unordered_map<const Robot*, RobotMeshes> meshes;
  return meshes;
}

struct V {
  float x, y;
  float r, g, b;
};

// The slot is taken by reference so that a newly created mesh is stored back into the robot's
// record and found again on the next frame.
MeshGLDraw* Draw(MeshGLDraw*& slot, const std::string& name, const Robot& robot, const RobotMeshes& where,
                 GLDrawType type, const std::vector<V>& vertices, bool rebuild) {
  slot = MeshGLDraw::CreateIfNullResetIfExists(slot, name, where.projection, robot.orderLayerName, 0, where.Parent());
  if (rebuild) slot->ContinouslyChangingTheMeshTrianglesAndColors();
  slot->glBegin(type, static_cast<int>(vertices.size()));
  for (const V& v : vertices) {
    // The color is set before the vertex because, as in OpenGL, a vertex takes the color current
    // when it is issued.
    slot->glColor3f(v.r, v.g, v.b);
    slot->glVertex2f(v.x, v.y);
  }
  slot->glEnd();
  return slot;
}

}  // namespace

void RobotDrawing::Install() { Robot::DrawHook = [](Robot& robot) { DrawRobot(robot); }; }

void RobotDrawing::Forget() { AllMeshes().clear(); }

// Dropping the record also drops its projection and parent; the next draw starts from empty slots
// and the defaults.
void RobotDrawing::Forget(const Robot& robot) { AllMeshes().erase(&robot); }

void RobotDrawing::SetActive(const Robot& robot, bool show) {
  // A lookup with find keeps a robot that was not drawn yet from gaining an empty record.
  auto found = AllMeshes().find(&robot);
  if (found == AllMeshes().end()) return;
  found->second.ForEachMesh([show](MeshGLDraw* mesh) { mesh->SetActive(show); });
}

void RobotDrawing::SetProjectionAndParent(const Robot& robot, GLProjection projection, eng::Transform* parent) {
  // Indexing creates the record when there is none, so a call before the first draw still decides
  // where the meshes will be created.
  RobotMeshes& m = AllMeshes()[&robot];
  m.projection = projection;
  m.ownParent = parent != nullptr;
  m.parent = parent != nullptr ? parent->gameObject() : nullptr;
  eng::Transform* to = m.Parent();
  // A given parent wins; otherwise the projection's container is used if the scene supplied that
  // hook. Existing meshes are moved at once, while later ones take the same settings from the
  // record in Draw.
  if (to == nullptr && MeshGLDraw::SceneHooks().container) to = MeshGLDraw::SceneHooks().container(projection);
  m.ForEachMesh([&m, to](MeshGLDraw* mesh) {
    mesh->glProjection = m.projection;
    mesh->setMeshObjectParent(to != nullptr ? to->gameObject() : nullptr);
  });
}

// Poses the robot through nested matrices, and each push here has its pop, so the shared stack is
// left as it was found. Body, head and arm share one inner frame, the legs another.
void RobotDrawing::DrawRobot(Robot& robot) {
  RobotMeshes& m = AllMeshes()[&robot];
  auto& stack = MeshGLCoordinateStack::Instance();
  // Meshes whose flags a layout cleared are rebuilt in full once.
  const bool rebuild = !(robot.bodyCreated && robot.headCreated && robot.armCreated && robot.armTriangleCreated &&
                         robot.clawCreated && robot.legAndFootCreated);
  stack.glPushMatrix();
  // The move comes before the scaling, so the board position itself is not shrunk: a local x of 1
  // lands at robot.x + 0.8.
  stack.glTranslatef(robot.x, robot.y, 0.1f);
  stack.glScalef(0.8f, 0.8f, 1);
  stack.glPushMatrix();
  // This shift applies to body, head and arm and is undone before the legs, so the upper part can
  // bob while the feet stay put.
  stack.glTranslatef(0, robot.bodyy, 0);
  // The small z steps layer the parts. With the outer 0.1, the body ends at z 0, the head at 0.1,
  // the arm at -0.1 and the legs at 0.
  stack.glTranslatef(0, 0, -0.1f);
  Draw(m.body, "robotBody", robot, m, GLDrawType::GL_QUAD_STRIP,
       {{-0.4f, -0.4f, 0.3f, 0, 0.3f}, {-0.4f, 0.4f, 0.3f, 0, 0.3f}, {-0.1f, -0.4f, 0.5f, 0.4f, 0.5f},
        {-0.1f, 0.4f, 0.5f, 0.4f, 0.5f}, {0, -0.4f, 1, 0.5f, 1}, {0, 0.4f, 1, 0.5f, 1}, {0.1f, -0.4f, 0.5f, 0.4f, 0.5f},
        {0.1f, 0.4f, 0.5f, 0.4f, 0.5f}, {0.4f, -0.4f, 0.3f, 0, 0.3f}, {0.4f, 0.4f, 0.3f, 0, 0.3f}},
       rebuild);
  stack.glTranslatef(0, 0, 0.1f);
  float a = 0;
  // Each wedge spans about 18 degrees, so ten cover the half circle above the body and the
  // eleventh runs on to 198 degrees, down into the body's height range.
  for (int k = 0; k < 11; ++k) {
    const float a2 = a + 0.314159f;
    // The center point is given twice, so the strip's first quad collapses into a triangle at the
    // middle of the dome and the second forms the outer rim. Smaller y is toward the top of the
    // robot.
    Draw(m.head[k], "robotHead_" + std::to_string(k), robot, m, GLDrawType::GL_QUAD_STRIP,
         {{0, -0.4f, 0, 0, 0.1f},
          {0, -0.4f, 0, 0, 0.1f},
          {-0.25f * std::cos(a), -0.3f * std::sin(a) - 0.4f, 0, 0.8f, 0.8f},
          {-0.25f * std::cos(a2), -0.3f * std::sin(a2) - 0.4f, 0, 0.8f, 0.8f},
          {-0.4f * std::cos(a), -0.5f * std::sin(a) - 0.4f, 1, 1, 1},
          {-0.4f * std::cos(a2), -0.5f * std::sin(a2) - 0.4f, 1, 1, 1}},
         rebuild);
    a = a2;
  }
  stack.glPushMatrix();
  stack.glTranslatef(0, 0, -0.2f);
  // The arm turns about the body's origin, opposite in sign to armrotate. The triangle and claw
  // are drawn under the same matrix, so they swing with it.
  stack.glRotatef(-robot.armrotate, 0, 0, 1);
  Draw(m.arm, "robotArm", robot, m, GLDrawType::GL_QUAD_STRIP,
       {{-0.1f, 0.1f, 0, 0.3f, 0}, {0.8f, 0.1f, 0, 0.3f, 0}, {-0.1f, 0, 0, 1, 0}, {0.8f, 0, 0, 1, 0},
        {-0.1f, -0.1f, 0, 0.3f, 0}, {0.8f, -0.1f, 0, 0.3f, 0}},
       rebuild);
  Draw(m.armTriangle, "robotArmTriangle", robot, m, GLDrawType::GL_TRIANGLES,
       {{-0.1f, 0.1f, 0, 0.3f, 0}, {-0.15f, 0, 0, 0.3f, 0}, {-0.1f, 0, 0, 1, 0}, {-0.1f, -0.1f, 0, 0.3f, 0},
        {-0.15f, 0, 0, 0.3f, 0}, {-0.1f, 0, 0, 1, 0}},
       rebuild);
  Draw(m.claw, "robotClaw", robot, m, GLDrawType::GL_QUADS,
       {{0.8f, -0.15f, 0.5f, 0, 0}, {0.9f, -0.3f, 0.5f, 0, 0}, {1.2f, -0.3f, 0.5f, 0, 0}, {1.1f, -0.15f, 1, 0, 0},
        {0.8f, -0.15f, 0.5f, 0, 0}, {0.8f, 0.15f, 0.5f, 0, 0}, {1, 0.15f, 1, 0, 0}, {1, -0.15f, 1, 0, 0},
        {0.8f, 0.15f, 0.5f, 0, 0}, {0.9f, 0.3f, 0.5f, 0, 0}, {1.2f, 0.3f, 0.5f, 0, 0}, {1.1f, 0.15f, 1, 0, 0}},
       rebuild);
  stack.glPopMatrix();
  stack.glPopMatrix();

  stack.glPushMatrix();
  stack.glTranslatef(0, 0, -0.1f);
  const bool walking = robot.action == Robot::ROBOT_LEFT || robot.action == Robot::ROBOT_RIGHT;
  float h = robot.strideOffset, b = robot.footLift, w = robot.legAngle;
  for (int n = 0; n < 2; ++n) {
    // The first pass draws slot 1 with the pose as given, the second draws slot 0 with it
    // mirrored. A stride of 0.2 and an angle of 10 put one leg at 0.2 and 10 degrees, the other at
    // -0.2 and -10.
    const int index = 1 - n;
    stack.glPushMatrix();
    stack.glTranslatef(h, b, 0);
    stack.glRotatef(w, 0, 0, 1);
    Draw(m.leg[index], "robotLeg", robot, m, GLDrawType::GL_QUAD_STRIP,
         {{-0.1f, 0, 0.2f, 0, 0}, {-0.1f, 0.7f, 0.2f, 0, 0}, {0, 0, 0.8f, 0, 0}, {0, 0.7f, 0.8f, 0, 0},
          {0.1f, 0, 0.2f, 0, 0}, {0.1f, 0.7f, 0.2f, 0, 0}},
         rebuild);
    // The foot's top edge lies at y 0.7, where the leg ends, and uses the leg's matrix, so the two
    // stay joined at any angle.
    Draw(m.foot[index], "robotFoot", robot, m, GLDrawType::GL_QUADS,
         {{-0.2f, 0.7f, 0.7f, 0.7f, 0.7f}, {0.2f, 0.7f, 0.7f, 0.7f, 0.7f}, {0.3f, 0.8f, 0.2f, 0.2f, 0.2f},
          {-0.3f, 0.8f, 0.2f, 0.2f, 0.2f}},
         rebuild);
    stack.glPopMatrix();
    h = -h;
    w = -w;
    // While walking, one foot rises as the other lowers; in other actions both keep the same lift.
    if (walking) b = -b;
  }
  stack.glPopMatrix();
  stack.glPopMatrix();
  // Set after the last mesh is drawn, so later frames skip the full rebuild. Clearing any one of
  // these flags rebuilds the whole robot, not just that part.
  robot.bodyCreated = robot.headCreated = robot.armCreated = robot.armTriangleCreated = robot.clawCreated =
      robot.legAndFootCreated = true;
}
