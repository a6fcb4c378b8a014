// The backend server's store as found on disk after damage: a journal row that cannot be
// replayed as the server wrote it refuses the start with a reason and leaves every row in
// place, instead of being read as some other change that wipes stored records.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "server/BackendStore.h"
#include "tests/server/BackendTestSupport.h"

namespace {

using nlohmann::json;

// Counts rows past the store, straight from the file. A failed query gives -1, which cannot be
// mistaken for a count. The table name is joined into the text because SQLite binds values, not
// names.
long long Rows(sqlite3* db, const char* table) {
  sqlite3_stmt* st = nullptr;
  long long n = -1;
  if (sqlite3_prepare_v2(db, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int64(st, 0);
  // Also right after a failed prepare, since finalizing a null statement does nothing.
  sqlite3_finalize(st);
  return n;
}

// Writes the text as it is, without the store, so a test can leave a row the store would not write
// itself.
bool AddJournalRow(sqlite3* db, const std::string& text) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT INTO journal(change) VALUES(?)", -1, &st, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_text(st, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  return ok;
}

TEST(BackendStoreTest, DamagedJournalRowsRefuseTheStartAndKeepEveryRow) {
  const json kept = {{"name", "Quinn"}, {"coins", 250}};
  // Each row is wrong in one way, and what names the reason in the failure output.
  const struct {
    const char* what;
    const char* row;
  } cases[] = {
      {"no path (would replace the whole tree)", R"({"op":"set","value":{"x":1}})"},
      {"a path that is not a text", R"({"op":"set","path":5,"value":{"x":1}})"},
      {"no value (would remove the record)", R"({"op":"set","path":"users/someone"})"},
      {"an update without its children", R"({"op":"update","path":"users"})"},
      {"an unknown operation", R"({"op":"delete","path":"users/someone","value":null})"},
      {"a path with a reserved key", R"({"op":"set","path":"users/../x","value":1})"},
      {"not an object", R"(["set","users/someone",null])"},
      {"not JSON", R"({"op":"set","path":)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto dir = backend_test::FreshDir("store-damaged-row");
    {
      // The block closes the store before the test opens the same file with SQLite.
      glomp_server::BackendStore store;
      std::string error;
      ASSERT_TRUE(store.Open(dir.string(), &error)) << error;
      // One good change goes in first, so there is a record that a misread second row could wipe.
      ASSERT_TRUE(store.Journal({{"op", "set"}, {"path", "users/someone"}, {"value", kept}},
                                {{"users", {{"someone", kept}}}}, &error))
          << error;
    }
    const std::string file = (dir / "backend.sqlite3").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_TRUE(AddJournalRow(db, c.row));
    sqlite3_close(db);

    glomp_server::BackendStore damaged;
    std::string error;
    EXPECT_FALSE(damaged.Open(dir.string(), &error));
    EXPECT_FALSE(error.empty());

    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The good row and the damaged one: the refused start removed neither.
    EXPECT_EQ(Rows(db, "journal"), 2);
    sqlite3_close(db);
  }
}

// Covers both operations, a removal by null and the empty path of the root, each in the form Open
// must accept.
TEST(BackendStoreTest, EveryChangeAsTheServerWritesItIsReplayed) {
  const auto dir = backend_test::FreshDir("store-replay");
  {
    glomp_server::BackendStore store;
    std::string error;
    ASSERT_TRUE(store.Open(dir.string(), &error)) << error;
    // The operator may put the root as an array; it reads back as one.
    for (const json& change : {json{{"op", "set"}, {"path", ""}, {"value", {1, 2}}},
                               json{{"op", "update"}, {"path", "users"}, {"value", {{"a", {{"n", 1}}}}}},
                               json{{"op", "set"}, {"path", "users/a/n"}, {"value", nullptr}},
                               json{{"op", "set"}, {"path", "users/b"}, {"value", "x"}}})
      ASSERT_TRUE(store.Journal(change, json::object(), &error)) << error;
  }
  // A second store on the same folder has only the file to go by.
  glomp_server::BackendStore again;
  std::string error;
  ASSERT_TRUE(again.Open(dir.string(), &error)) << error;
  // The array [1, 2] gets the child users and so turns into an object with the keys "0" and "1".
  // Setting users/a/n to null leaves a empty, and an empty node is dropped. Then b is added. The
  // tree passed to Journal was an empty object each time, so this result comes from the changes.
  EXPECT_EQ(again.LoadedTree(), (json{{"0", 1}, {"1", 2}, {"users", {{"b", "x"}}}}));
}

}  // namespace
