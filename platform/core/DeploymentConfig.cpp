/*
 * Builds the deployment settings by laying a JSON file over a built-in table, and holds the one
 * set that the program reads. At start-up LoadDeploymentConfig picks a path, fills a fresh object
 * through LoadFile and Overlay, and installs it with SetDeploymentConfig. Readers then go through
 * GetDeploymentConfig, which works before that too and gives the built-in values. The installed
 * object has no lock, so it must not be replaced while another thread reads it.
 */
#include "platform/core/DeploymentConfig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace plat {

namespace {

using ValueMap = std::map<std::string, std::string, std::less<>>;

// Placeholder endpoints live under the reserved ".example" domain so that an unconfigured
// build never reaches anybody's real site.
ValueMap MakeBuiltIn() {
  // A settings file has to use these same names to replace a value. The price rows spell out
  // kStorePricePrefix joined to a catalogue id, so changing that constant alone would not rename
  // them.
  return {
      {DeploymentConfig::kRemoteConfigSource, ""},
      {DeploymentConfig::kApplicationId, "com.example.glomp"},
      {DeploymentConfig::kEncryptionKey, "q7Rm2vX!k9"},
      {DeploymentConfig::kPuzzleUnlockKey, "vex orb lume"},
      {DeploymentConfig::kSupportEmail, "support@glomp.example"},
      {DeploymentConfig::kShareUrl, "https://link.glomp.example/share"},
      {DeploymentConfig::kDynamicLinkPrefix, "https://files.glomp.example/mobile-only.html"},
      {DeploymentConfig::kDynamicLinkDomain, "https://go.glomp.example"},
      {DeploymentConfig::kGameLinkPage, "https://glomp.example/play"},
      {DeploymentConfig::kImageStorageUrl, "https://images.glomp.example/"},
      {DeploymentConfig::kMerchandiseUrl, "https://glomp.example/gear"},
      {DeploymentConfig::kMerchShirtProductUrl, "https://shop.glomp.example/products/collegiate-t-shirt"},
      {DeploymentConfig::kMerchPhoneGripProductUrl, "https://shop.glomp.example/products/phone-grip"},
      {DeploymentConfig::kSiblingGameIosUrl, "https://apps.apple.com/app/id1000000001"},
      {DeploymentConfig::kSiblingGameAndroidUrl, "market://details?id=com.example.glomprezoot"},
      {DeploymentConfig::kIosGameId, "1000000000"},
      {DeploymentConfig::kMacosGameId, "1000000002"},
      {DeploymentConfig::kMacosSchemeUrl, "macappstore://apps.apple.com/app/id"},
      {DeploymentConfig::kWindowsGameId, "9NGLOMP00000"},
      {DeploymentConfig::kWindowsSchemeUrl, "ms-windows-store://review/?ProductId="},
      {DeploymentConfig::kPrivacyPolicyUrl, "https://glomp.example/privacyPolicy"},
      {DeploymentConfig::kFeedbackFormUrl, "https://forms.glomp.example/feedback/viewform"},
      {DeploymentConfig::kFacebookUrl, "https://facebook.glomp.example/glomp"},
      {DeploymentConfig::kTwitterUrl, "https://twitter.glomp.example/glomp"},
      {DeploymentConfig::kBackendAddress, ""},
      {DeploymentConfig::kStoreName, "GooglePlay"},
      {DeploymentConfig::kMediationAppKey, "5e1f0c2a"},
      {"storePrice10_coins", "$0.99"},
      {"storePrice50_coins", "$3.99"},
      {"storePrice100_coins", "$6.99"},
      {"storePrice250_coins", "$14.99"},
      {"storePrice500_coins", "$24.99"},
      {"storePrice1000_coins", "$39.99"},
      {"storePriceBeginners_pack", "$1.99"},
      {"storePriceGlintsSpecial_pack", "$4.99"},
      {"storePriceTobbsFavorite_pack", "$9.99"},
      {"storePriceWendrelsChoice_pack", "$19.99"},
      {"storePriceProngsPreference_pack", "$34.99"},
      {"storePriceOrlanthesPick_pack", "$59.99"},
  };
}

// Installed at start-up and read on the main thread afterwards.
DeploymentConfig& Current() {
  // Created on first use, so code that runs during static initialisation can already ask for
  // settings.
  static DeploymentConfig config;
  return config;
}

bool FileExists(const std::string& path) {
  // stat follows symbolic links, so a link to a regular file counts, while a folder of that name
  // does not.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

const std::map<std::string, std::string, std::less<>>& DeploymentConfig::BuiltIn() {
  static const ValueMap values = MakeBuiltIn();
  return values;
}

// Copies the shared table, so an overlay changes this object alone and BuiltIn() keeps its values.
DeploymentConfig::DeploymentConfig() : values_(BuiltIn()) {}

bool DeploymentConfig::Overlay(std::string_view jsonText, std::string& error) {
  // The last argument turns parse exceptions off; malformed text comes back as a discarded value
  // instead.
  const auto j = nlohmann::json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the deployment settings are not a JSON object";
    return false;
  }
  // Collects member names only, since this text ends up in the log and the values may be secret.
  std::string skipped;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it.value().is_string()) {
      skipped += skipped.empty() ? it.key() : ", " + it.key();
      continue;
    }
    // Names outside the built-in table are added as well, and Get finds them. Accepted members
    // stay in place even when the result is false: {"storeName": "X", "iosGameId": 5} changes
    // storeName, keeps the old iosGameId and reports the latter.
    values_[it.key()] = it.value().get<std::string>();
  }
  if (!skipped.empty()) {
    error = "deployment settings that are not texts were ignored: " + skipped;
    return false;
  }
  return true;
}

bool DeploymentConfig::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the deployment settings " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto slash = path.find_last_of('/');
  // "config/deployment.json" gives "config", a bare file name gives ".", and "/deployment.json"
  // gives "/" because cutting at position 0 would leave nothing. This is set before the overlay,
  // so it holds even when the content is refused.
  baseDir_ = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  if (!Overlay(text.str(), error)) {
    error += " (" + path + ")";
    return false;
  }
  return true;
}

// The map's transparent comparison lets a string_view be looked up without building a string. The
// result is a copy, so it outlives a later SetDeploymentConfig.
std::string DeploymentConfig::Get(std::string_view name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? std::string() : it->second;
}

bool DeploymentConfig::Has(std::string_view name) const { return values_.find(name) != values_.end(); }

const DeploymentConfig& GetDeploymentConfig() {
  return Current();
}

void SetDeploymentConfig(DeploymentConfig config) {
  // Assigns into the existing object, so references obtained earlier from GetDeploymentConfig stay
  // valid and show the new values.
  Current() = std::move(config);
}

std::string DeploymentConfigPath(int argc, const char* const* argv) {
  // The first match wins and argv[0] is skipped. A trailing "--config" with no value is passed
  // over, while "--config=" with nothing after it returns an empty path at once, without trying
  // the environment or the default file.
  for (int i = 1; i < argc && argv && argv[i]; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--config" && i + 1 < argc && argv[i + 1]) return argv[i + 1];
    if (arg.substr(0, 9) == "--config=") return std::string(arg.substr(9));
  }
  // A variable that is set but empty counts as not set. Paths named here or on the command line
  // are not checked for existence, so that LoadFile can report a missing one.
  if (const char* env = std::getenv("GLOMP_CONFIG"); env && *env) return env;
  if (FileExists("config/deployment.json")) return "config/deployment.json";
  return {};
}

bool LoadDeploymentConfig(int argc, const char* const* argv) {
  const std::string path = DeploymentConfigPath(argc, argv);
  DeploymentConfig config;
  if (path.empty()) {
    LogInfo("deployment settings: none given, using the built-in values");
    SetDeploymentConfig(std::move(config));
    return true;
  }
  std::string error;
  const bool ok = config.LoadFile(path, error);
  if (!ok) LogWarning("deployment settings: " + error);
  // Installed even after a failure, because the members that Overlay did accept should still take
  // effect; if it accepted none, these are the built-in values.
  SetDeploymentConfig(std::move(config));
  return ok;
}

}  // namespace plat
