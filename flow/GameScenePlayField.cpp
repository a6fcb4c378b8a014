// The play field the board draws into: the main camera, the field's canvases, the gun, the
// danger bar, the signs and the bonus screen, built by the play-field drawing.
#include "board/PlayFieldDrawObjects.h"
#include "flow/GameScene.h"

void GameScene::BuildPlayField() { PlayFieldDrawObjects::Build(); }
