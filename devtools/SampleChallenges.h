#pragma once
// Test data for collection challenges: a challenge table with two sample challenges on Child,
// in the table's JSON form, for developers to load into a backend.
#include <string>

namespace SampleChallenges {

// Two like challenges on Child: from today (UTC) to 14 days on, collect 3 Tumo, recurring for
// 5 days every 7, each with a percent-escaped enciphered reward (a small gold bonus under the
// link passphrase in use). The indented JSON is written to the developer log and returned.
std::string CreateTestJson();

}  // namespace SampleChallenges
