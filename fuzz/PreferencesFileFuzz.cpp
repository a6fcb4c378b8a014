// The preference file as it may be found on disk after a crash, a full disk or an edit: the
// store opens it without a crash, never destroys it (a damaged file is kept aside), and what
// it read back survives a write and a fresh open unchanged.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/FilePreferenceStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Equal values, a stored NaN counting as equal to itself.
bool Same(const std::map<std::string, plat::PrefValue>& a, const std::map<std::string, plat::PrefValue>& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || i->second.index() != j->second.index()) return false;
    if (const float* f = std::get_if<float>(&i->second)) {
      const float g = std::get<float>(j->second);
      if (!(*f == g || (std::isnan(*f) && std::isnan(g)))) return false;
    } else if (i->second != j->second) {
      return false;
    }
  }
  return true;
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("glomp-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  const fs::path file = dir / plat::FilePreferenceStore::kFileName;
  const std::string original = fuzz::Text(data, size);
  { std::ofstream(file, std::ios::binary) << original; }

  std::map<std::string, plat::PrefValue> seen;
  std::string damaged;
  {
    plat::FilePreferenceStore store(file.string());
    seen = store.Values();
    damaged = store.DamagedCopy();
    store.SetInt("fuzz.touched", 1);
    store.Flush();
  }
  if (!damaged.empty()) {
    fuzz::Check(ReadAll(damaged) == original, "the damaged file was not kept as found");
  }
  plat::FilePreferenceStore reopened(file.string());
  fuzz::Check(reopened.DamagedCopy().empty(), "the store's own file reads as damaged");
  auto after = reopened.Values();
  after.erase("fuzz.touched");
  seen.erase("fuzz.touched");
  fuzz::Check(Same(after, seen), "values changed across a write and a reopen");
  return 0;
}
