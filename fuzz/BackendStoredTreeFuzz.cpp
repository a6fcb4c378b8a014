// The backend server's stored tree as it may be found on disk: a snapshot text and journal
// entries taken from the input and written into the store's file. Opening the store either
// fails with a reason, leaving every stored row in place, or gives a tree the server accepts;
// and a change recorded on top of it is in the tree the next start reads.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "nlohmann/json.hpp"
#include "platform/services/BackendTree.h"
#include "server/BackendStore.h"

namespace {

using nlohmann::json;

// Never destroyed: the clean-up at exit still needs it.
const std::filesystem::path& Dir() {
  static const auto* dir = [] {
    // In memory where the machine has it: the store syncs every write.
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    return new std::filesystem::path(base / ("glomp-fuzz-stored-tree-" + std::to_string(::getpid())));
  }();
  static const bool cleanup = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(*dir, ignored);
    });
    return true;
  }();
  (void)cleanup;
  return *dir;
}

bool Exec(sqlite3* db, const std::string& sql, const std::vector<std::string>& texts = {}) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
  for (std::size_t i = 0; i < texts.size(); ++i)
    sqlite3_bind_text(st, static_cast<int>(i + 1), texts[i].data(), static_cast<int>(texts[i].size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

long long Count(sqlite3* db, const char* table) {
  sqlite3_stmt* st = nullptr;
  long long n = -1;
  if (sqlite3_prepare_v2(db, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return n;
}

sqlite3* OpenFile() {
  sqlite3* db = nullptr;
  if (sqlite3_open((Dir() / "backend.sqlite3").string().c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A fresh store with its tables, then the input's rows. With a NUL byte in it, the text
  // before the first NUL is the snapshot (none when empty) and each further NUL-separated
  // piece a journal entry; without one, the whole input is one journal entry.
  std::filesystem::remove_all(Dir());
  {
    glomp_server::BackendStore fresh;
    std::string error;
    fuzz::Check(fresh.Open(Dir().string(), &error), "an empty store does not open", error);
  }
  const std::string text = fuzz::Text(data, size);
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\0', start), text.size());
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  sqlite3* db = OpenFile();
  fuzz::Check(db != nullptr, "the store file does not open");
  if (pieces.size() > 1 && !pieces[0].empty())
    Exec(db, "INSERT INTO snapshot(id, tree) VALUES(1, ?)", {pieces[0]});
  for (std::size_t i = 1; i < pieces.size() && i <= 600; ++i) Exec(db, "INSERT INTO journal(change) VALUES(?)", {pieces[i]});
  if (pieces.size() == 1) Exec(db, "INSERT INTO journal(change) VALUES(?)", {pieces[0]});
  const long long snapshots = Count(db, "snapshot"), entries = Count(db, "journal");
  sqlite3_close(db);

  json loaded;
  {
    glomp_server::BackendStore store;
    std::string error;
    if (!store.Open(Dir().string(), &error)) {
      fuzz::Check(!error.empty(), "a store refused without a reason");
      db = OpenFile();
      fuzz::Check(Count(db, "snapshot") == snapshots && Count(db, "journal") == entries,
                  "a refused store lost stored rows", error);
      sqlite3_close(db);
      return 0;
    }
    loaded = store.LoadedTree();
    // A root written as an array (the operator may put one) reads back as that array.
    fuzz::Check(loaded.is_object() || loaded.is_array(), "the loaded tree is neither an object nor an array");
    plat::BackendTree tree;
    std::string why;
    fuzz::Check(tree.Load(loaded, &why), "the server would refuse the tree its store loaded", why);
    fuzz::Check(tree.Root() == (loaded.empty() ? json() : loaded), "the server would serve another tree than the stored one");
    // A change on top, as the server records one.
    fuzz::Check(tree.Set({"fuzz", "mark"}, json(7), &why), "a change cannot be made", why);
    const json change = {{"op", "set"}, {"path", plat::JoinBackendPath({"fuzz", "mark"})}, {"value", 7}};
    fuzz::Check(store.Journal(change, tree.Root(), &error), "a change cannot be recorded", error);
    loaded = tree.Root();
  }
  glomp_server::BackendStore again;
  std::string error;
  fuzz::Check(again.Open(Dir().string(), &error), "the store no longer opens after a change", error);
  fuzz::Check(again.LoadedTree() == loaded, "the next start reads a different tree");
  return 0;
}
