#include "board/Glomp.h"

#include "foundation/GameEnums.h"

// The constants describe the kinds of the shared enumeration; they must move with it.
static_assert(Glomp::GLOMP_MAGICS_ENUM_START == GLOMP_ROWBUILDER);
static_assert(Glomp::GLOMP_MAGICS_ENUM_START + Glomp::MAGIC_TYPES - 1 == GLOMP_WILDCARD);
