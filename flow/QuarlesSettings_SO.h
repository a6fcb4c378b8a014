#pragma once
// The alternate menu skin's pictures and colours: the new-game button's image in each skin,
// the picture of the score signs, and the shadows of the high-score rows.
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"

struct QuarlesSettings_SO {
  std::shared_ptr<eng::Sprite> NewGameButonImg;
  // None: the normal skin's button is a plain coloured plate.
  std::shared_ptr<eng::Sprite> OriginalNewGameButonImg;
  std::shared_ptr<eng::Sprite> MenusScoreSignImg;
  eng::Color HighScoresShadowColor{1, 0, 0.105882354f, 1};
  eng::Color LastHighScoresShadowColor{0, 1, 0.1764706f, 1};

  // The skin of this build, drawn from the game's own pictures.
  static std::shared_ptr<QuarlesSettings_SO> Default();
};
