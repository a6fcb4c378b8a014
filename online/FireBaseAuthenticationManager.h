#pragma once
// Anonymous sign-in to the backend. Made on first use (its set-up goes through the start-up
// guard) and kept for the whole process. The backend user id lives in
// PlayerData::FirebaseAuthUserId and survives restarts.
#include <optional>

#include "platform/core/Event.h"
#include "platform/services/BackendService.h"

class FireBaseAuthenticationManager {
 public:
  static FireBaseAuthenticationManager& instance();
  static void ResetInstance();  // for tests that start the process anew

  void Init() {}
  // Subscribes to the backend's sign-in state, then follows it once directly.
  void InitializeFirebaseForAuth();
  // Follows the signed-in user: stores a new id (and attaches the grant listener for it)
  // and sets the analytics user id.
  void AuthStateChanged();
  // True unless the sign-in state is known, a user is remembered, it has an id and the
  // stored backend user id is not empty.
  bool NeedsToSignIn() const;
  // Starts an anonymous sign-in when one is needed and none is under way; setUserProfile
  // asks for the player record afterwards.
  void AuthenticateWithFirebase(bool setUserProfile);

  std::shared_ptr<plat::BackendService> auth;
  std::optional<plat::BackendUser> user;
  bool gotSignedInState = false;
  // An anonymous sign-in has been started and its completion has not yet run.
  bool signInUnderWay = false;

 private:
  FireBaseAuthenticationManager() = default;
  void InitializeFirebase();
  void OnSignInCompleted(const plat::SignInResult& result, bool setUserProfile);

  plat::ScopedConnection stateChanged_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
