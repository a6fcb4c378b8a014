// The board's tutorial hooks and the tooltip handler, answered by the first-game tutorial.
#include "flow/GameManager.h"
#include "flow/TutorialManager.h"

// Hands the controller's tutorial calls on to the shared TutorialManager instance, so the
// tutorial's state is kept there and nothing is stored here. The calls add no check or order of
// their own. TutorialTipShowing reads a field directly, while the others go through methods.
void GameManager::ResetTutorial() { TutorialManager::Instance().Reset(); }
void GameManager::HideTutorial() { TutorialManager::Instance().HideTutorial(); }
bool GameManager::DontUseTutorialForGame() const { return TutorialManager::Instance().DontUseTutorialForGame(); }
void GameManager::SetDontUseTutorialForGame(bool value) { TutorialManager::Instance().DontUseTutorialForGame(value); }
bool GameManager::IsInTutorialFlow() const { return TutorialManager::Instance().IsInTutorialFlow(); }
void GameManager::ShowTutorial() { TutorialManager::Instance().ShowTutorial(); }
bool GameManager::TutorialTipShowing() const { return TutorialManager::Instance().TutorialShowing; }
void GameManager::OnTutorialDismissed(bool paused) { TutorialManager::Instance().OnTutorialDismissed(paused); }
