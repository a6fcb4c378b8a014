/*
 * Signs the player in anonymously and keeps the backend user id in PlayerData. The first
 * instance() call builds the object and passes InitializeFirebaseForAuth to the start-up guard. A
 * user then arrives by one of two ways: AuthStateChanged follows what the backend reports, and
 * OnSignInCompleted finishes a sign-in started here. Both hand over to the main thread when called
 * from the backend, and both feed the stored id, the database listeners and analytics.
 */
#include "online/FireBaseAuthenticationManager.h"

#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerData.h"
#include "online/FireBaseRealTimeDatabaseManager.h"
#include "online/FirebaseManager.h"
#include "platform/core/MainThreadDispatcher.h"

namespace {
std::unique_ptr<FireBaseAuthenticationManager>& Slot() {
  static std::unique_ptr<FireBaseAuthenticationManager> slot;
  return slot;
}

}  // namespace

FireBaseAuthenticationManager& FireBaseAuthenticationManager::instance() {
  if (!Slot()) {
    // Set-up may run at once inside InitializeFirebase, so the slot is filled first; a nested
    // instance() call then finds this object instead of making another.
    Slot().reset(new FireBaseAuthenticationManager());
    Slot()->InitializeFirebase();
  }
  return *Slot();
}

void FireBaseAuthenticationManager::ResetInstance() {
  if (Slot()) *Slot()->alive_ = false;
  Slot().reset();
}

void FireBaseAuthenticationManager::InitializeFirebase() {
  FirebaseManager::instance().InitializeFirebaseAsyncWorkaround([this] { InitializeFirebaseForAuth(); });
}

void FireBaseAuthenticationManager::InitializeFirebaseForAuth() {
  auth = plat::GetBackend();
  if (!auth) return;
  stateChanged_ = auth->SubscribeAuthStateChanged([this, alive = std::weak_ptr<bool>(alive_)] {
    plat::MainThreadDispatcher::Instance().EnqueueWhileAlive(alive, [this] { AuthStateChanged(); });
  });
  // Without this direct call, gotSignedInState would stay false until the backend reported a
  // change, and AuthenticateWithFirebase would refuse to start.
  AuthStateChanged();
}

void FireBaseAuthenticationManager::AuthStateChanged() {
  const std::optional<plat::BackendUser> current = auth ? auth->CurrentUser() : std::nullopt;
  // Same means both empty or both with equal ids. The test of current comes first so that an empty
  // value is never dereferenced.
  const bool same = current.has_value() == user.has_value() && (!current || current->uid == user->uid);
  if (!same) {
    // On a sign-out this becomes empty, while the stored id in PlayerData stays.
    user = current;
    if (current) {
      // An id already stored from an earlier run needs no listeners here: the database manager
      // attaches them with it during its own set-up.
      if (PlayerData::FirebaseAuthUserId() != current->uid) {
        PlayerData::FirebaseAuthUserId(current->uid);
        FireBaseRealTimeDatabaseManager::instance().addDBListeners();
      }
      AnalyticsComponent::SetUserID(current->uid);
    }
  }
  // Means the state has been asked for, not that someone is signed in; it is set with no user too.
  gotSignedInState = true;
}

bool FireBaseAuthenticationManager::NeedsToSignIn() const {
  return !(gotSignedInState && user && !user->uid.empty() && !PlayerData::FirebaseAuthUserId().empty());
}

void FireBaseAuthenticationManager::AuthenticateWithFirebase(bool setUserProfile) {
  if (NeedsToSignIn()) {
    // Without a known state there is no service to ask; while one attempt runs, another
    // would only make a second account.
    if (!gotSignedInState || signInUnderWay || !auth) return;
    signInUnderWay = true;
    auth->SignInAnonymouslyAsync([this, setUserProfile, alive = std::weak_ptr<bool>(alive_)](const plat::SignInResult& result) {
      plat::MainThreadDispatcher::Instance().EnqueueWhileAlive(alive,
                                                               [this, result, setUserProfile] { OnSignInCompleted(result, setUserProfile); });
    });
    return;
  }
  // NeedsToSignIn is false here, so WriteNewUser goes on to write and does not call back into this
  // method.
  if (setUserProfile) FireBaseRealTimeDatabaseManager::instance().WriteNewUser();
}

void FireBaseAuthenticationManager::OnSignInCompleted(const plat::SignInResult& result, bool setUserProfile) {
  // Cleared before the outcome is checked; otherwise one failed attempt would block later ones.
  signInUnderWay = false;
  // Cancelled or failed: nothing is stored or reported; the next trigger tries again.
  if (result.outcome != plat::SignInOutcome::Succeeded || result.user.uid.empty()) return;
  // The id must be stored before addDBListeners, which reads it from PlayerData. The stored id,
  // the known state and the user must all be set before WriteNewUser, or NeedsToSignIn would still
  // be true there.
  PlayerData::FirebaseAuthUserId(result.user.uid);
  gotSignedInState = true;
  // The completion remembers the user and attaches the grant listener at once, so the
  // record below is written now and a grant reaches this run.
  user = result.user;
  FireBaseRealTimeDatabaseManager::instance().addDBListeners();
  AnalyticsComponent::SetUserID(result.user.uid);
  if (setUserProfile) FireBaseRealTimeDatabaseManager::instance().WriteNewUser();
}
