#pragma once
// Deployment values that are not code: store ids, web and e-mail addresses, the link
// cipher's passphrase, the Puzzle password, where remote settings come from. Read once at
// start-up from a JSON object of text members; every member the file lacks keeps its
// built-in value. Two of them are secrets: never log or show a value read from here.
#include <map>
#include <string>
#include <string_view>

namespace plat {

class DeploymentConfig {
 public:
  // Member names of the file.
  static constexpr const char* kRemoteConfigSource = "remoteConfigSource";
  static constexpr const char* kApplicationId = "applicationId";
  static constexpr const char* kEncryptionKey = "encryptionKey";
  static constexpr const char* kPuzzleUnlockKey = "puzzleUnlockKey";
  static constexpr const char* kSupportEmail = "supportEmail";
  static constexpr const char* kShareUrl = "shareUrl";
  static constexpr const char* kDynamicLinkPrefix = "dynamicLinkPrefix";
  // The board share: the dynamic-link domain, and the game's link page that a share falls
  // back to when no dynamic link can be made.
  static constexpr const char* kDynamicLinkDomain = "dynamicLinkDomain";
  static constexpr const char* kGameLinkPage = "gameLinkPage";
  static constexpr const char* kImageStorageUrl = "imageStorageUrl";
  static constexpr const char* kMerchandiseUrl = "merchandiseUrl";
  static constexpr const char* kMerchShirtProductUrl = "merchShirtProductUrl";
  static constexpr const char* kMerchPhoneGripProductUrl = "merchPhoneGripProductUrl";
  static constexpr const char* kSiblingGameIosUrl = "siblingGameIosUrl";
  static constexpr const char* kSiblingGameAndroidUrl = "siblingGameAndroidUrl";
  static constexpr const char* kIosGameId = "iosGameId";
  static constexpr const char* kMacosGameId = "macosGameId";
  static constexpr const char* kMacosSchemeUrl = "macosSchemeUrl";
  static constexpr const char* kWindowsGameId = "windowsGameId";
  static constexpr const char* kWindowsSchemeUrl = "windowsSchemeUrl";
  static constexpr const char* kPrivacyPolicyUrl = "privacyPolicyUrl";
  static constexpr const char* kFeedbackFormUrl = "feedbackFormUrl";
  static constexpr const char* kFacebookUrl = "facebookUrl";
  static constexpr const char* kTwitterUrl = "twitterUrl";
  // The backend server's address ("http://127.0.0.1:47361"); empty: the in-process backend.
  static constexpr const char* kBackendAddress = "backendAddress";
  // The simulated store: the store whose product ids it answers to, and one price text per
  // catalogue id under "storePrice" followed by the id ("storePrice10_coins").
  static constexpr const char* kStoreName = "storeName";
  static constexpr const char* kStorePricePrefix = "storePrice";
  // The ad-mediation service's application key (eight hexadecimal characters).
  static constexpr const char* kMediationAppKey = "mediationAppKey";

  // Built-in values only.
  DeploymentConfig();

  // Overlays the members of a JSON text. On a text that is not a JSON object nothing
  // changes; a member that is not a text is skipped. Returns false and a reason (never a
  // value) when anything was refused.
  bool Overlay(std::string_view jsonText, std::string& error);
  // Overlays a file; a missing or unreadable file is an error and changes nothing.
  bool LoadFile(const std::string& path, std::string& error);

  // The value of a member, or the empty text for a name that has none.
  std::string Get(std::string_view name) const;
  bool Has(std::string_view name) const;
  // The folder of the file last loaded ("" before any), against which relative paths resolve.
  const std::string& BaseDir() const { return baseDir_; }

  static const std::map<std::string, std::string, std::less<>>& BuiltIn();

 private:
  std::map<std::string, std::string, std::less<>> values_;
  std::string baseDir_;
};

// The settings in use: built-in values until LoadDeploymentConfig or a test installs others.
const DeploymentConfig& GetDeploymentConfig();
void SetDeploymentConfig(DeploymentConfig config);

// The file named by "--config FILE" or "--config=FILE", else by the environment variable
// GLOMP_CONFIG, else "config/deployment.json" when that exists; "" when none.
std::string DeploymentConfigPath(int argc, const char* const* argv);
// Start-up: loads the file above (if any) over the built-in values and installs the result.
// A named file that cannot be used is reported on the log and the built-in values stay.
bool LoadDeploymentConfig(int argc, const char* const* argv);

}  // namespace plat
