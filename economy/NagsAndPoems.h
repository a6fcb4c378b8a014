#pragma once
// The token shop's set-up and dismissal over the panel of NagScreenHandler, and the tests of
// which first-row offer is available.
#include <cstdint>
#include <memory>

class NagsAndPoems {
 public:
  enum class NagScreenTypes : std::int32_t { TokenShop = 0 };

  static NagsAndPoems& Instance();
  static void setAsNull();

  bool IsNagScreenShowing() const;
  void SetNagScreenActive(bool active, NagScreenTypes type);
  void setupNagScreenOptions(NagScreenTypes type);
  void DismissNagScreen();
  void DisableNagScreen();
  void EnableNagScreen();
  void enableButtons(bool enabled);
  void InvokeClickNagScreenDismissButtonIfIsEnabled();
  void NagScreen() {}

  static bool IsRewardedVideoForTokensAvailable();
  static bool IsInterstitialAsRewardedVideoForTokensAvailable();
  static bool IsFreeTokensInsteadOfRewardedVideoAvailable();

  // Fills the controller's token-shop hooks and the scene's panel builder.
  static void InstallHooks();

 private:
  static inline std::unique_ptr<NagsAndPoems> instance_;
};
