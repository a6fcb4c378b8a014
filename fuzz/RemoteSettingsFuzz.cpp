// Remote settings documents as the file service reads them: a JSON object activates, any
// other text fails the fetch with a reason and keeps the defaults. Every value read back
// converts strictly (a text reads as that text, a whole number as itself), and a pack
// setting is the pack its text holds, else the built-in pack.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "foundation/GoldShopPack.h"
#include "foundation/RemoteConfigSettings.h"
#include "fuzz/FuzzSupport.h"
#include "nlohmann/json.hpp"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/services/RemoteConfigFileService.h"

namespace GlompSpace {
struct RemoteConfigSettingsTestAccess {
  static GoldShopPack Pack(const std::string& key, GoldShopPack builtIn) {
    return RemoteConfigSettings::instance().getValuePack(key, std::move(builtIn));
  }
};
}  // namespace GlompSpace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const fs::path file = [] {
    fs::path d = fs::temp_directory_path() / ("glomp-fuzz-remote-" + std::to_string(::getpid()));
    fs::create_directories(d);
    static const fs::path dir = d;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    });
    return d / "remote.json";
  }();
  const std::string text = fuzz::Text(data, size);
  { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

  auto service = std::make_shared<plat::FileRemoteConfig>(file.string());
  auto previous = plat::SetRemoteConfig(service);
  int answers = 0;
  service->FetchAndActivateAsync([&](bool) { ++answers; });
  for (int i = 0; i < 2000 && answers == 0; ++i) {
    plat::MainThreadDispatcher::Instance().RunPending();
    if (answers == 0) ::usleep(100);
  }
  fuzz::Check(answers == 1, "the fetch did not answer exactly once");

  const auto doc = nlohmann::json::parse(text, nullptr, false);
  const bool object = !doc.is_discarded() && doc.is_object();
  const auto info = service->Info();
  fuzz::Check(info.has_value(), "no fetch status");
  fuzz::Check((info->lastFetchStatus == plat::LastFetchStatus::Success) == object &&
                  service->LastFetchError().empty() == object,
              "fetch status disagrees with the document", text);

  if (object) {
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      std::string error;
      const auto value = service->GetValue(it.key(), error);
      fuzz::Check(value.has_value() && value->Source() == plat::RemoteConfigValueSource::Remote,
                  "a member of the document is not a remote value", it.key());
      std::string s;
      if (it->is_string()) {
        fuzz::Check(value->StringValue(s, error) && s == it->get<std::string>(), "a text reads back different");
        // Any text may be a pack: it is the pack it holds, else the built-in one.
        const GoldShopPack builtIn("built-in", 1, 2, 3, 4, 5, 6, "built.in");
        const GoldShopPack got = GlompSpace::RemoteConfigSettingsTestAccess::Pack(it.key(), builtIn);
        const auto parsed = GoldShopPack::FromJson(it->get_ref<const std::string&>());
        fuzz::Check(got == parsed.value_or(builtIn), "a pack setting is neither its pack nor the built-in one");
      }
      std::int64_t n = 0;
      if (it->is_number_integer() && value->LongValue(n, error)) {
        fuzz::Check(it->is_number_unsigned() ? static_cast<std::uint64_t>(n) == it->get<std::uint64_t>()
                                             : n == it->get<std::int64_t>(),
                    "a whole number reads back different");
      }
      double d = 0;
      if (value->DoubleValue(d, error)) fuzz::Check(std::isfinite(d), "a number reads as infinite or NaN", text);
      bool b = false;
      value->BooleanValue(b, error);
    }
  }
  plat::SetRemoteConfig(previous);
  plat::MainThreadDispatcher::Instance().Clear();
  return 0;
}
