#pragma once
// The restart scene's one component. At its start it forgets every process-wide object that
// belongs to one run of the game scene, destroys the surviving controller and sound
// component with their objects, and loads the game scene afresh, whose new controller then
// starts up from the beginning. Stored values, remote settings and the backend stay.
#include <functional>

#include "platform/engine/GameObject.h"

class AudioManager;
class GameManager;

class LoadGameManagerScene : public eng::Component {
 public:
  static constexpr const char* SCENE_NAME = "RestartScene";

  // The objects of this list that the economy and online libraries own; each library fills
  // its slots at start-up. Empty slots are skipped.
  struct Hooks {
    std::function<void()> LeaderboardManager, NagsAndPoems, PrefsPage, ReviveHandler, SocialTourney, Tourney,
        TutorialManager, AdmobManager;
  };
  static inline Hooks hooks;

  // Registers the restart scene with the scene manager.
  static void Register();
  // Forgets the process-wide objects of one run of the game scene, in their fixed order, so
  // that the next use of each builds a fresh one. The play field's scene objects go first:
  // the singletons below must not be rebuilt around them.
  static void ForgetSceneSingletons();

  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::GameObject> gameManagerGO;
  eng::Ref<AudioManager> audioManager;
  eng::Ref<eng::GameObject> audioManagerGO;

  void Start() override;
  // Destroys the controller and the sound component, when they still exist.
  void restartApp();
};
