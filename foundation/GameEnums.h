#pragma once
// The enumerations that the stored data, the board and the screens share. Their numbers
// are stored on the device and in saved games, so they never change.
#include <cstdint>
#include <string>

enum GlompType : std::int32_t {
  GLOMP_TOBB = 0,
  GLOMP_VUG = 1,
  GLOMP_ORLANTHE = 2,
  GLOMP_TUMO = 3,
  GLOMP_GLINT = 4,
  GLOMP_WENDREL = 5,
  GLOMP_PRONG = 6,
  GLOMP_SKULL = 7,
  GLOMP_EMPTY = 10,
  GLOMP_ROWBUILDER = 20,
  GLOMP_STONE = 21,
  GLOMP_WILDCARD = 22,
  GLOMP_EXPLO = 30,
  GLOMP_ROBOT = 31,
  GLOMP_TYPE_INVALID = 999,
};

enum GlompState : std::int32_t {
  GLOMP_DONOTHING = 0,
  GLOMP_WAITING = 1,
  GLOMP_FLYING = 2,
  GLOMP_AIMER = 3,
  GLOMP_TRANSPORTING = 4,
  GLOMP_FALLING = 5,
  GLOMP_SINKING = 6,
  GLOMP_VATOR = 7,
  GLOMP_GAMEOVER = 8,
  GLOMP_JIGGLE = 9,
  GLOMP_ROBOTWAITING = 10,
  GLOMP_PAUSEHINT = 11,
  GLOMP_ROWBUILDING = 12,
  GLOMP_UNSINKING = 13,
  GLOMP_FLASHING = 14,
};

enum Difficulty : std::int32_t {
  DIFF_CHILD = 0,
  DIFF_EASY = 1,
  DIFF_MEDIUM = 2,
  DIFF_HARD = 3,
  DIFF_EVIL = 4,
  DIFF_CUSTOM = 5,
  DIFF_PUZZLE = 6,
  DIFF_JOURNEY = 7,
  DIFF_ARMAGEDDON = 8,
};
constexpr int kDifficultyCount = 9;

enum PuzzleOrder : std::int32_t { PUZZ_NUMERIC = 0, PUZZ_SEMIRANDOM = 1, PUZZ_RANDOM = 2 };

enum LANDSCAPE_ZOOM_MODE : std::int32_t { NONE = 0, ZOOM1 = 1, ZOOM2 = 2 };

// What a collection challenge collects; TOBB..PRONG collect the colour one below the value.
enum class GlompChallengeType : std::int32_t {
  NONE = 0,
  TOBB = 1,
  VUG = 2,
  ORLANTHE = 3,
  TUMO = 4,
  GLINT = 5,
  WENDREL = 6,
  PRONG = 7,
  RANDOM_GLOMP = 8,
  ANY_GLOMP = 9,
  WINS = 10,
  GAMES = 11,
  FALLING = 12,
};

enum QUESTION : std::int32_t {
  QUESTION_ABORT = 0,
  QUESTION_ABORTQUIT = 1,
  QUESTION_CLEARSCORES = 2,
  QUESTION_CHEESEGAME = 3,
  QUESTION_CHEESEBETWEEN = 4,
  QUESTION_CLEARCHEESY = 5,
  QUESTION_MULLIGAN = 6,
  QUESTION_RESETPLAYER = 7,
};

enum PoemType : std::int32_t { POEM_RANDOM = 0, POEM_50 = 2 };

// The four goodies of the inventory; their balances are stored under their own keys.
enum class GoodieType : std::int32_t { Mulligan = 0, Stone = 1, WildCard = 2, RowBuilder = 3 };
// "Mulligan", "Stone", "WildCard", "RowBuilder"; other values as decimals.
std::string GoodieTypeName(std::int32_t g);

// Member names as the enumerations spell them; a value outside the enumeration gives its
// decimal number, as stored keys and analytics texts expect.
std::string DifficultyName(std::int32_t d);
std::string GlompTypeName(std::int32_t t);
std::string GlompStateName(std::int32_t s);
std::string GlompChallengeTypeName(std::int32_t t);
