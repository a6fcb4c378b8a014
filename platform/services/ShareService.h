#pragma once
// The native share sheet. On this device a share goes to the clipboard of the window (the
// headless back end records it) and to the log, so the player can paste it anywhere.
#include <memory>
#include <string>
#include <vector>

namespace plat {

class ShareService {
 public:
  virtual ~ShareService() = default;
  virtual void Share(const std::string& subject, const std::string& text) = 0;
};

class LocalShare : public ShareService {
 public:
  void Share(const std::string& subject, const std::string& text) override;
  struct Shared {
    std::string subject, text;
    bool onClipboard = false;
  };
  std::vector<Shared> shared;
};

// The service in use: the local one until another is installed. Main thread only.
ShareService& GetShare();
std::shared_ptr<ShareService> SetShare(std::shared_ptr<ShareService> service);

}  // namespace plat
