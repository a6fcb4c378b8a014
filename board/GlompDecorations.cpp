/*
 * Shows or hides a ball's transport box and its sinking trails, skipping whichever of them is not
 * set.
 */
#include "board/GlompDecorations.h"

#include "foundation/MeshGLDraw.h"

void GlompDecorations::SetActiveBoxAroundTransportingGlomp(bool active) {
  if (eng::GameObject* box = BoxAroundTransportingGlomp.get()) box->SetActive(active);
}

void GlompDecorations::SetActiveSinkingTrails(bool active) {
  for (MeshGLDraw* trail : Meshtrail)
    if (trail) trail->SetActive(active);
}
