/*
 * Puts shared text on the clipboard, logs it and records it with the outcome, and holds the
 * service in use in a function-local static that starts as the local one.
 */
#include "platform/services/ShareService.h"

#include "platform/core/Log.h"
#include "platform/engine/Application.h"

namespace plat {

void LocalShare::Share(const std::string& subject, const std::string& text) {
  const bool copied = eng::Application::CopyToClipboard(text);
  LogInfo("share \"" + subject + "\"" + (copied ? " (copied to the clipboard)" : "") + ":\n" + text);
  shared.push_back({subject, text, copied});
}

namespace {
std::shared_ptr<ShareService>& Slot() {
  static std::shared_ptr<ShareService> service = std::make_shared<LocalShare>();
  return service;
}
}  // namespace

ShareService& GetShare() { return *Slot(); }

std::shared_ptr<ShareService> SetShare(std::shared_ptr<ShareService> service) {
  auto old = Slot();
  // Null installs a fresh LocalShare, so the slot is not left empty for GetShare to dereference.
  Slot() = service ? std::move(service) : std::make_shared<LocalShare>();
  return old;
}

}  // namespace plat
