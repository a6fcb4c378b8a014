// The remote documents that name downloads: the merchandise list ("StoreItems") and the
// ball-set choice of a link or the remote settings. A list reads to at most its cap of
// items with their texts as given; a set name and extension that pass the name check give
// an address and a cache name that stay inside their base and folder.
#include <algorithm>

#include "economy/StoreAdSlider.h"
#include "foundation/DownloadedPictures.h"
#include "foundation/GlompUtilities.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Format.h"

namespace {

bool OnlySafe(const std::string& s) {
  for (const char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  if (auto list = storeItemsArray::FromJson(text)) {
    fuzz::Check(list->ItemAttributesArray.size() <= storeItemsArray::kMaxItems, "list above its cap", text);
    for (const storeItem& item : list->ItemAttributesArray) {
      fuzz::Check(fuzz::IsUtf8(item.imageURL) && fuzz::IsUtf8(item.itemURL) && fuzz::IsUtf8(item.itemName),
                  "item text not UTF-8", text);
      fuzz::Check(!item.DoneLoading && !item.itemSprite, "item filled before any download", text);
    }
  }

  const auto params = GlompUtilities::KeyValueStringToDict(text);
  const auto get = [&](const char* key) {
    const auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
  };
  const std::string name = get("glompsetName"), extension = get("fileExtension");
  if (DownloadedPictures::IsSafeName(name) && DownloadedPictures::IsSafeName(extension)) {
    fuzz::Check(OnlySafe(name) && OnlySafe(extension) && name.size() <= 64, "name check let through", text);
    const std::string base = "https://host.test/sets/";
    const std::string url = plat::Format("{0}{1}/{1}_{2}.{3}", base, name, plat::Format("{0:D2}", 16), extension);
    const std::string rest = url.substr(base.size());
    fuzz::Check(rest.find("..") == std::string::npos && rest.find_first_of("?#%\\") == std::string::npos &&
                    std::count(rest.begin(), rest.end(), '/') == 1,
                "address leaves its base", url);
    const std::string cacheName = plat::Format("{0}_{1}", name, "16");
    fuzz::Check(cacheName.find('/') == std::string::npos && cacheName.find("..") == std::string::npos,
                "cache name leaves its folder", cacheName);
  }
  return 0;
}
