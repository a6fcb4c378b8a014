/*
 * Picks a random entry from a fixed list by giving every entry a random key and keeping the entry
 * with the smallest one. First and last names go through the same draw and take their numbers from
 * one shared generator, so the order of calls decides what a given seed yields. The lists are
 * built on first use and handed out by reference. A reproducible run therefore has to seed first
 * and then make the same calls in the same order.
 */
#include "devtools/NameGenerator.h"

namespace GlompTestClasses {

// Created on the first call and seeded from the system's random device, so runs differ unless Seed
// is called. It holds no lock, so callers must not draw from several threads at once.
std::mt19937& NameGenerator::rnd() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

// Restarts the sequence for both kinds of name, since they share the generator.
void NameGenerator::Seed(std::uint32_t seed) { rnd().seed(seed); }

// A draw uses up one generator number per entry, 100 for a last name and 200 for a first name, so
// adding or removing an entry also changes the names that later draws give for a seed. With keys
// 9, 4, 4 the result is the entry at index 1.
std::string NameGenerator::Draw(const std::vector<std::string>& names) {
  std::size_t best = 0;
  // Above the largest possible 31-bit key, so the first entry is taken whatever its key is.
  std::uint32_t bestKey = UINT32_MAX;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::uint32_t key = rnd()() >> 1;  // 31 bits, never negative
    // Strictly less, so a later equal key does not displace the earlier entry.
    if (key < bestKey) {
      bestKey = key;
      best = i;
    }
  }
  // An empty list skips the loop and leaves best at 0, which would index past the end without this
  // test.
  return names.empty() ? std::string() : names[best];
}

std::string NameGenerator::GenRandomLastName() { return Draw(LastNames()); }
std::string NameGenerator::GenRandomFirstName() { return Draw(FirstNames()); }

const std::vector<std::string>& NameGenerator::LastNames() {
  static const std::vector<std::string> names{
      "Smith",    "Johnson",   "Williams", "Brown",    "Jones",    "Miller",   "Davis",     "Garcia",   "Rodriguez",
      "Wilson",   "Martinez",  "Anderson", "Taylor",   "Thomas",   "Hernandez", "Moore",    "Martin",   "Jackson",
      "Thompson", "White",     "Lopez",    "Lee",      "Gonzalez", "Harris",   "Clark",     "Lewis",    "Robinson",
      "Walker",   "Perez",     "Hall",     "Young",    "Allen",    "Sanchez",  "Wright",    "King",     "Scott",
      "Green",    "Baker",     "Adams",    "Nelson",   "Hill",     "Ramirez",  "Campbell",  "Mitchell", "Roberts",
      "Carter",   "Phillips",  "Evans",    "Turner",   "Torres",   "Parker",   "Collins",   "Edwards",  "Stewart",
      "Flores",   "Morris",    "Nguyen",   "Murphy",   "Rivera",   "Cook",     "Rogers",    "Morgan",   "Peterson",
      "Cooper",   "Reed",      "Bailey",   "Bell",     "Gomez",    "Kelly",    "Howard",    "Ward",     "Cox",
      "Diaz",     "Richardson", "Wood",    "Watson",   "Brooks",   "Bennett",  "Gray",      "James",    "Reyes",
      "Cruz",     "Hughes",    "Price",    "Myers",    "Long",     "Foster",   "Sanders",   "Ross",     "Morales",
      "Powell",   "Sullivan",  "Russell",  "Ortiz",    "Jenkins",  "Gutierrez", "Perry",    "Butler",   "Barnes",
      "Fisher"};
  return names;
}

const std::vector<std::string>& NameGenerator::FirstNames() {
  // The order matters to seeded runs, because a key belongs to a position and not to a name.
  // "Emily" is the entry that stands twice.
  static const std::vector<std::string> names{
      "James",    "Mary",      "John",     "Patricia", "Robert",   "Jennifer", "Michael",  "Linda",    "William",
      "Elizabeth", "David",    "Barbara",  "Richard",  "Susan",    "Joseph",   "Jessica",  "Thomas",   "Sarah",
      "Charles",  "Karen",     "Christopher", "Nancy", "Daniel",   "Lisa",     "Matthew",  "Betty",    "Anthony",
      "Margaret", "Mark",      "Sandra",   "Donald",   "Ashley",   "Steven",   "Kimberly", "Paul",     "Emily",
      "Andrew",   "Donna",     "Joshua",   "Michelle", "Kenneth",  "Dorothy",  "Kevin",    "Carol",    "Brian",
      "Amanda",   "George",    "Melissa",  "Edward",   "Deborah",  "Ronald",   "Stephanie", "Timothy", "Rebecca",
      "Jason",    "Sharon",    "Jeffrey",  "Laura",    "Ryan",     "Cynthia",  "Jacob",    "Kathleen", "Gary",
      "Amy",      "Nicholas",  "Shirley",  "Eric",     "Angela",   "Jonathan", "Helen",    "Stephen",  "Anna",
      "Larry",    "Brenda",    "Justin",   "Pamela",   "Scott",    "Nicole",   "Brandon",  "Emma",     "Benjamin",
      "Samantha", "Samuel",    "Katherine", "Gregory", "Christine", "Frank",   "Debra",    "Alexander", "Rachel",
      "Raymond",  "Catherine", "Patrick",  "Carolyn",  "Jack",     "Janet",    "Dennis",   "Ruth",     "Jerry",
      "Maria",    "Tyler",     "Heather",  "Aaron",    "Diane",    "Jose",     "Virginia", "Adam",     "Julie",
      "Henry",    "Joyce",     "Nathan",   "Victoria", "Douglas",  "Olivia",   "Zachary",  "Kelly",    "Peter",
      "Christina", "Kyle",     "Lauren",   "Walter",   "Joan",     "Ethan",    "Evelyn",   "Jeremy",   "Judith",
      "Harold",   "Megan",     "Keith",    "Cheryl",   "Christian", "Andrea",  "Roger",    "Hannah",   "Noah",
      "Martha",   "Gerald",    "Jacqueline", "Carl",   "Frances",  "Terry",    "Gloria",   "Sean",     "Ann",
      "Austin",   "Teresa",    "Arthur",   "Kathryn",  "Lawrence", "Sara",     "Jesse",    "Janice",   "Dylan",
      "Jean",     "Bryan",     "Alice",    "Joe",      "Madison",  "Jordan",   "Doris",    "Billy",    "Abigail",
      "Bruce",    "Julia",     "Albert",   "Judy",     "Willie",   "Grace",    "Gabriel",  "Denise",   "Logan",
      "Amber",    "Alan",      "Marilyn",  "Juan",     "Beverly",  "Wayne",    "Danielle", "Roy",      "Theresa",
      "Ralph",    "Sophia",    "Randy",    "Marie",    "Eugene",   "Diana",    "Vincent",  "Brittany", "Russell",
      "Natalie",  "Elijah",    "Isabella", "Louis",    "Charlotte", "Bobby",   "Rose",     "Philip",   "Alexis",
      "Johnny",   "Emily"};
  return names;
}

}  // namespace GlompTestClasses
