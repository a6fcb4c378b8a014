/*
 * Tracks the current drawing frame as position, rotation and scale, where GL would multiply
 * matrices. Push and pop save and restore all three together, while the transform calls change
 * only the current values. One shared instance serves its callers until it is reset.
 */
#include "foundation/MeshGLCoordinateStack.h"

#include <cmath>

std::unique_ptr<MeshGLCoordinateStack> MeshGLCoordinateStack::instance;

MeshGLCoordinateStack& MeshGLCoordinateStack::Instance() {
  if (!instance) instance = std::make_unique<MeshGLCoordinateStack>();
  return *instance;
}

// References from Instance() become invalid here; the next call builds a fresh identity frame.
void MeshGLCoordinateStack::setAsNull() { instance.reset(); }

void MeshGLCoordinateStack::glPushMatrix() {
  positionStack.push_back(currentPosition);
  scaleStack.push_back(currentScale);
  RotationStack.push_back(currentRotation);
}

void MeshGLCoordinateStack::glPopMatrix() {
  // The three stacks must stay equal in depth, so one empty stack resets them all.
  if (positionStack.empty() || scaleStack.empty() || RotationStack.empty()) {
    positionStack.clear();
    scaleStack.clear();
    RotationStack.clear();
    currentPosition = {0, 0, 0};
    currentRotation = {0, 0, 0};
    currentScale = {1, 1, 1};
    return;
  }
  currentPosition = positionStack.back();
  currentScale = scaleStack.back();
  currentRotation = RotationStack.back();
  positionStack.pop_back();
  scaleStack.pop_back();
  RotationStack.pop_back();
}

void MeshGLCoordinateStack::glTranslatef(float x, float y, float z) {
  // Rotations are stored negated, hence the signs below: after a 90 degree z turn the stored angle
  // is -90, and moving by x = 1 at scale 1 adds 1 to y.
  const double theta = currentRotation.z * 3.141592653589793 / 180.0;
  const float c = static_cast<float>(std::cos(theta));
  const float s = static_cast<float>(std::sin(theta));
  const eng::Vector3 sc = currentScale;
  currentPosition.x += sc.x * x * c + sc.y * y * s;
  currentPosition.y += -sc.x * x * s + sc.y * y * c;
  currentPosition.z -= sc.z * z;
}

void MeshGLCoordinateStack::glRotatef(float degrees, int xRotation, int yRotation, int zRotation) {
  // Mirroring one axis reverses a z turn; mirroring both cancels out.
  const float fx = currentScale.x < 0 ? -1.0f : 1.0f;
  const float fy = currentScale.y < 0 ? -1.0f : 1.0f;
  currentRotation.x -= xRotation * degrees * fx;
  currentRotation.y -= yRotation * degrees * fy;
  currentRotation.z -= zRotation * degrees * fx * fy;
}

void MeshGLCoordinateStack::glScalef(float x, float y, float z) {
  currentScale = {currentScale.x * x, currentScale.y * y, currentScale.z * z};
}
