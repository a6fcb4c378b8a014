#pragma once
// Random player names for developers: one common English first or last name per call, each
// entry of its fixed list equally likely (a name that stands twice in a list comes up twice
// as often).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace GlompTestClasses {

class NameGenerator {
 public:
  static std::string GenRandomLastName();
  static std::string GenRandomFirstName();

  // The fixed lists: 100 last names, and 200 first-name entries of which one name stands twice.
  static const std::vector<std::string>& LastNames();
  static const std::vector<std::string>& FirstNames();
  // Reseeds the one generator (for reproducible tool runs and tests).
  static void Seed(std::uint32_t seed);

 private:
  // Each entry gets the next non-negative 31-bit value as its key; the smallest key wins,
  // the earlier entry among equal keys.
  static std::string Draw(const std::vector<std::string>& names);
  static std::mt19937& rnd();
};

}  // namespace GlompTestClasses
