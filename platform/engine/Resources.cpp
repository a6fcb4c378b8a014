/*
 * Loads text by path through one process-wide loader when one is set, and through the platform's
 * own resource lookup when it is empty.
 */
#include "platform/engine/Resources.h"

#include "platform/core/Resources.h"

namespace eng {

namespace {
Resources::TextLoader& Loader() {
  static Resources::TextLoader loader;
  return loader;
}
}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& path) {
  if (Loader()) return Loader()(path);
  return plat::LoadTextResource(path);
}

void Resources::SetTextLoader(TextLoader loader) { Loader() = std::move(loader); }

}  // namespace eng
