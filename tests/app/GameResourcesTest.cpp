#include <gtest/gtest.h>

#include <string>

#include "platform/core/Files.h"
#include "platform/core/Resources.h"

namespace {

// The build leaves the game's resources beside it, so a build folder anywhere (inside the
// source tree or not) plays the puzzle levels and the tutorial board.
TEST(GameResources, TheBuiltGameFindsItsResourcesBesideItself) {
  const std::string game = GLOMP_GAME_DIR;
  EXPECT_EQ(plat::ResourceRootFrom(game), game + "/resources");
  for (const char* name : {"Puzzles/levels.json", "Puzzles/tutorial.json"}) {
    SCOPED_TRACE(name);
    const auto copy = plat::ReadWholeFile(game + "/resources/" + name);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy, plat::ReadWholeFile(std::string(GLOMP_SOURCE_DIR) + "/content/resources/" + name));
  }
}

}  // namespace
