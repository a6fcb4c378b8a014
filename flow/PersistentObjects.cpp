/*
 * Looks for the sound object by name and makes a named one if absent.
 */
#include "flow/PersistentObjects.h"

#include "flow/AudioManager.h"

void PersistentObjects::EnsureAudioManager() {
  if (eng::GameObject::Find(AudioManager::OBJECT_NAME) != nullptr || !audioManagerPrefab) return;
  if (eng::GameObject* made = audioManagerPrefab()) made->name(AudioManager::OBJECT_NAME);
}
