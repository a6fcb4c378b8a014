/*
 * Turns the stored numbers of the shared enumerations into text. Enumerations that run without
 * gaps from 0 index a name table, the others go through a switch, and a number without a name
 * comes back as decimal digits. The functions share no state and do not fail on unknown input.
 */
#include "foundation/GameEnums.h"

#include "platform/core/Format.h"

std::string DifficultyName(std::int32_t d) {
  // The position in the table is the enumeration value, so the order here must follow Difficulty
  // and the length must match kDifficultyCount, which guards the lookup.
  static const char* kNames[] = {"DIFF_CHILD",  "DIFF_EASY",   "DIFF_MEDIUM", "DIFF_HARD",      "DIFF_EVIL",
                                 "DIFF_CUSTOM", "DIFF_PUZZLE", "DIFF_JOURNEY", "DIFF_ARMAGEDDON"};
  if (d >= 0 && d < kDifficultyCount) return kNames[d];
  return plat::ToText(static_cast<std::int64_t>(d));
}

std::string GlompTypeName(std::int32_t t) {
  // A switch rather than a table, because the values jump from 7 to 10, 20, 30 and 999.
  switch (t) {
    case GLOMP_TOBB: return "GLOMP_TOBB";
    case GLOMP_VUG: return "GLOMP_VUG";
    case GLOMP_ORLANTHE: return "GLOMP_ORLANTHE";
    case GLOMP_TUMO: return "GLOMP_TUMO";
    case GLOMP_GLINT: return "GLOMP_GLINT";
    case GLOMP_WENDREL: return "GLOMP_WENDREL";
    case GLOMP_PRONG: return "GLOMP_PRONG";
    case GLOMP_SKULL: return "GLOMP_SKULL";
    case GLOMP_EMPTY: return "GLOMP_EMPTY";
    case GLOMP_ROWBUILDER: return "GLOMP_ROWBUILDER";
    case GLOMP_STONE: return "GLOMP_STONE";
    case GLOMP_WILDCARD: return "GLOMP_WILDCARD";
    case GLOMP_EXPLO: return "GLOMP_EXPLO";
    case GLOMP_ROBOT: return "GLOMP_ROBOT";
    case GLOMP_TYPE_INVALID: return "GLOMP_TYPE_INVALID";
    default: return plat::ToText(static_cast<std::int64_t>(t));
  }
}

std::string GlompStateName(std::int32_t s) {
  static const char* kNames[] = {"GLOMP_DONOTHING", "GLOMP_WAITING",      "GLOMP_FLYING",     "GLOMP_AIMER",
                                 "GLOMP_TRANSPORTING", "GLOMP_FALLING",   "GLOMP_SINKING",    "GLOMP_VATOR",
                                 "GLOMP_GAMEOVER",  "GLOMP_JIGGLE",       "GLOMP_ROBOTWAITING", "GLOMP_PAUSEHINT",
                                 "GLOMP_ROWBUILDING", "GLOMP_UNSINKING",  "GLOMP_FLASHING"};
  // The bound is the table's length written out, so a new state needs both a name and a higher
  // bound. For example, 7 gives "GLOMP_VATOR" and 15 gives "15".
  if (s >= 0 && s < 15) return kNames[s];
  return plat::ToText(static_cast<std::int64_t>(s));
}

std::string GlompChallengeTypeName(std::int32_t t) {
  static const char* kNames[] = {"NONE",    "TOBB",         "VUG",       "ORLANTHE", "TUMO",
                                 "GLINT",   "WENDREL",      "PRONG",     "RANDOM_GLOMP",
                                 "ANY_GLOMP", "WINS",       "GAMES",     "FALLING"};
  // The bound is inclusive here: 12 gives "FALLING" and 13 gives "13".
  if (t >= 0 && t <= 12) return kNames[t];
  return plat::ToText(static_cast<std::int64_t>(t));
}

std::string GoodieTypeName(std::int32_t g) {
  // The enumeration has a fixed underlying type, so casting an unlisted number is well defined and
  // lands in the default case.
  switch (static_cast<GoodieType>(g)) {
    case GoodieType::Mulligan: return "Mulligan";
    case GoodieType::Stone: return "Stone";
    case GoodieType::WildCard: return "WildCard";
    case GoodieType::RowBuilder: return "RowBuilder";
    default: return std::to_string(g);
  }
}
