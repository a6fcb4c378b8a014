#pragma once
// The GL-style model-view stack of the drawing layer: plain vectors for position,
// rotation (degrees, as a mesh object receives it) and scale.
#include <memory>
#include <vector>

#include "platform/engine/Math.h"

class MeshGLCoordinateStack {
 public:
  static MeshGLCoordinateStack& Instance();
  static void setAsNull();

  std::vector<eng::Vector3> positionStack;
  std::vector<eng::Vector3> scaleStack;
  std::vector<eng::Vector3> RotationStack;
  eng::Vector3 currentPosition;
  eng::Vector3 currentRotation;
  eng::Vector3 currentScale{1, 1, 1};

  void glPushMatrix();
  // On an empty stack: back to the identity frame.
  void glPopMatrix();
  // Moves along the axes of the current frame: scaled, then turned with it.
  void glTranslatef(float x, float y, float z);
  // Axis flags 0 or 1; the sign follows a mirrored frame so the turn keeps its direction.
  void glRotatef(float rotationDegrees, int xRotation, int yRotation, int zRotation);
  void glScalef(float x, float y, float z);

 private:
  static std::unique_ptr<MeshGLCoordinateStack> instance;
};
