#pragma once
// Makes sure exactly one sound component object, named "Audio Manager", exists: at its
// start it makes one from the sound object's template when none is there. The sound
// component's own single-instance rule does the rest.
#include <functional>

#include "platform/engine/GameObject.h"

class PersistentObjects : public eng::Component {
 public:
  // The scene's templates. Only the sound object's is used; the player-data object and the
  // store controller the scene also names are made by their own code.
  std::function<eng::GameObject*()> audioManagerPrefab, playerDataPrefab, storeControllerPrefab;

  void Start() override { EnsureAudioManager(); }
  // The start's work, for a builder that needs the sound object at once.
  void EnsureAudioManager();
};
