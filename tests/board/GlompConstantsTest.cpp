#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "board/Glomp.h"

namespace {

// The code points of a UTF-8 text; an empty list for a malformed one.
std::vector<std::uint32_t> CodePoints(const std::string& s) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return {};
    std::uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

// The share text puts one symbol per cell: each is exactly its one code point, and no two
// kinds look alike.
TEST(GlompConstants, EachKindsSymbolIsOneDistinctCharacter) {
  const struct {
    const char* symbol;
    std::uint32_t codePoint;
  } symbols[] = {
      {Glomp::GLOMP_SYM_TOBB, 0x1F7E6},    {Glomp::GLOMP_SYM_VUG, 0x1F7E5},        {Glomp::GLOMP_SYM_ORLANTHE, 0x1F7E9},
      {Glomp::GLOMP_SYM_TUMO, 0x1F537},    {Glomp::GLOMP_SYM_GLINT, 0x1F7E7},      {Glomp::GLOMP_SYM_WENDREL, 0x2B1C},
      {Glomp::GLOMP_SYM_PRONG, 0x1F7EA},   {Glomp::GLOMP_SYM_ROWBUILDER, 0x1F31F}, {Glomp::GLOMP_SYM_STONE, 0x1F4A3},
      {Glomp::GLOMP_SYM_WILDCARD, 0x1F921}, {Glomp::GLOMP_SYM_EMPTY, 0x3000},      {Glomp::GLOMP_SYM_SKULL, 0x1F480},
      {Glomp::GLOMP_SYM_GUN_TIP, 0x1F53A}, {Glomp::GLOMP_SYM_GUN_MID, 0x25AB},
  };
  std::set<std::string> seen;
  for (const auto& s : symbols) {
    SCOPED_TRACE(s.codePoint);
    EXPECT_EQ(CodePoints(s.symbol), std::vector<std::uint32_t>{s.codePoint});
    EXPECT_TRUE(seen.insert(s.symbol).second);
  }
  EXPECT_EQ(Glomp::BIG_GLOMP_SIZE, 32);
  EXPECT_EQ(Glomp::SMALL_GLOMP_SIZE, 24);
}

}  // namespace
