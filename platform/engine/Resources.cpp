#include "platform/engine/Resources.h"

#if __has_include("platform/core/Resources.h")
#include "platform/core/Resources.h"
#define GLOMP_HAVE_CORE_RESOURCES 1
#endif

namespace eng {

namespace {
Resources::TextLoader& Loader() {
  static Resources::TextLoader loader;
  return loader;
}
}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& path) {
  if (Loader()) return Loader()(path);
#ifdef GLOMP_HAVE_CORE_RESOURCES
  return plat::LoadTextResource(path);
#else
  return std::nullopt;
#endif
}

void Resources::SetTextLoader(TextLoader loader) { Loader() = std::move(loader); }

}  // namespace eng
