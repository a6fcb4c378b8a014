#pragma once
// Constants of the glomps shared by the board, its drawing and the board-share text: the
// special kinds, the two ball sizes of the board layouts, and the one-character picture
// (UTF-8) of each kind in the text image of a board. The component carries no behaviour.
#include "platform/engine/Component.h"

class Glomp : public eng::Component {
 public:
  // Special kinds: row builder, stone and wildcard, numbered from 20.
  static constexpr int MAGIC_TYPES = 3;
  static constexpr int GLOMP_MAGICS_ENUM_START = 20;
  // Ball sizes in pixels: 10 playable rows at the big size, 14 at the small one.
  static constexpr int BIG_GLOMP_SIZE = 32;
  static constexpr int SMALL_GLOMP_SIZE = 24;

  static constexpr const char* GLOMP_SYM_TOBB = "\U0001F7E6";        // blue square
  static constexpr const char* GLOMP_SYM_VUG = "\U0001F7E5";         // red square
  static constexpr const char* GLOMP_SYM_ORLANTHE = "\U0001F7E9";    // green square
  static constexpr const char* GLOMP_SYM_TUMO = "\U0001F537";        // large blue diamond
  static constexpr const char* GLOMP_SYM_GLINT = "\U0001F7E7";       // orange square
  static constexpr const char* GLOMP_SYM_WENDREL = "\u2B1C";         // white square
  static constexpr const char* GLOMP_SYM_PRONG = "\U0001F7EA";       // purple square
  static constexpr const char* GLOMP_SYM_ROWBUILDER = "\U0001F31F";  // glowing star
  static constexpr const char* GLOMP_SYM_STONE = "\U0001F4A3";       // bomb
  static constexpr const char* GLOMP_SYM_WILDCARD = "\U0001F921";    // clown face
  static constexpr const char* GLOMP_SYM_EMPTY = "\u3000";           // ideographic space
  static constexpr const char* GLOMP_SYM_SKULL = "\U0001F480";       // skull
  static constexpr const char* GLOMP_SYM_GUN_TIP = "\U0001F53A";     // red triangle pointed up
  static constexpr const char* GLOMP_SYM_GUN_MID = "\u25AB";         // white small square
};
