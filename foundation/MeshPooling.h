#pragma once
// The pool of drawing meshes, filled with 250 at once on first use so that frames during
// play reuse scene objects; it grows when more are taken and never shrinks.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "foundation/MeshGLDraw.h"

class MeshPooling {
 public:
  static MeshPooling& Instance();
  // Drops the pool and every mesh it made (their scene objects too).
  static void setAsNull();
  ~MeshPooling();

  int maximumInstanceCount = 250;
  // The free meshes, oldest first.
  std::deque<MeshGLDraw*> instances;

  MeshGLDraw* GetNextAvailiableInstance(const std::string& meshName, GLProjection projection,
                                        const std::string& layerName, int layerOrder,
                                        eng::Transform* parent);
  // A mesh already waiting in the pool is not added again.
  void ReturnToPool(MeshGLDraw* mesh);
  std::size_t madeCount() const { return made_.size(); }

 private:
  MeshPooling();
  MeshGLDraw* Make(const std::string& meshName, GLProjection projection,
                   const std::string& layerName, int layerOrder, eng::Transform* parent);
  std::vector<std::unique_ptr<MeshGLDraw>> made_;
  static std::unique_ptr<MeshPooling> instance;
};
