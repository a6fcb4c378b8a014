#pragma once
// The decoration component of a ball object: its picture renderer, the parents of the
// transport box and spokes meshes, the back reference to its sprite and the five
// sinking-trail meshes of a board animation sprite.
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

class GlompSprite;
class MeshGLDraw;

class GlompDecorations : public eng::Component {
 public:
  eng::SpriteRenderer* Glomp = nullptr;
  eng::Ref<eng::GameObject> BoxAroundTransportingGlomp;
  eng::Ref<eng::GameObject> spokes;
  GlompSprite* glompSprite = nullptr;
  std::array<MeshGLDraw*, 5> Meshtrail{};

  void ResetBoxAroundTransportingGlomp() { SetActiveBoxAroundTransportingGlomp(false); }
  void SetActiveBoxAroundTransportingGlomp(bool active);
  void SetActiveSinkingTrails(bool active);
  void ResetSinkingTrails() { SetActiveSinkingTrails(false); }
};
