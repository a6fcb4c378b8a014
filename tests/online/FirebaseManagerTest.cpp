// The start-up guard's three outcomes, and where the game hands it its set-up actions.
#include "OnlineTestSupport.h"

namespace {

using plat::BackendDependencyStatus;

// Records the names of the actions handed to the start-up guard in the order they run, so a lost,
// repeated, early or misplaced run shows as a difference in one list. The tests set readiness on
// backend_ and answer its dependency checks by hand, which lets them look at the guard between a
// check's answer and the action it releases.
class FirebaseManagerTest : public OnlineTest {
 protected:
  // The action keeps the fixture pointer and the bare character pointer, so it must run while the
  // fixture lives and name must outlast it; the tests pass string literals.
  std::function<void()> Note(const char* name) {
    return [this, name] { ran.push_back(name); };
  }
  std::vector<std::string> ran;
};

TEST_F(FirebaseManagerTest, ReadyBackendRunsEachActionAtOnceInCallOrder) {
  auto& guard = FirebaseManager::instance();
  guard.InitializeFirebaseAsyncWorkaround(Note("analytics"));
  guard.InitializeFirebaseAsyncWorkaround(Note("database"));
  guard.InitializeFirebaseAsyncWorkaround(Note("sign-in"));
  EXPECT_EQ(ran, (std::vector<std::string>{"analytics", "database", "sign-in"}));
  EXPECT_EQ(guard.dependencyStatus, BackendDependencyStatus::Available);
  EXPECT_EQ(guard.app, backend_);
  // A ready backend takes the direct path, which leaves no check open behind it.
  EXPECT_EQ(backend_->PendingDependencyChecks(), 0u);
}

TEST_F(FirebaseManagerTest, BackendNotReadyRunsTheActionOnceWhenItsCheckReportsAvailable) {
  backend_->ready = false;
  auto& guard = FirebaseManager::instance();
  guard.InitializeFirebaseAsyncWorkaround(Note("first"));
  guard.InitializeFirebaseAsyncWorkaround(Note("second"));
  EXPECT_TRUE(ran.empty());
  ASSERT_EQ(backend_->PendingDependencyChecks(), 2u);  // each call makes its own check

  // One answer settles one check, oldest first: after this one "first" runs and "second" still
  // waits for the answer below.
  backend_->AnswerDependencyCheck(BackendDependencyStatus::Available);
  EXPECT_TRUE(ran.empty()) << "the action runs on the main thread, not in the check's completion";
  plat::MainThreadDispatcher::Instance().RunPending();
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  EXPECT_EQ(guard.dependencyStatus, BackendDependencyStatus::Available);

  backend_->AnswerDependencyCheck(BackendDependencyStatus::Available);
  plat::MainThreadDispatcher::Instance().RunPending();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  // A size still at 2 after settling shows that neither action ran a second time.
  Settle(50);
  EXPECT_EQ(ran.size(), 2u);

  // An action that itself finds the backend not ready goes through a check as well.
  backend_->ready = true;
  bool failedOnce = false;
  // The first run sets failedOnce and throws; the second finds it set and records "retried". The
  // guard has to turn the throw into a pending check and keep the action. Both captures are
  // references, so the retry must happen before this test returns.
  guard.InitializeFirebaseAsyncWorkaround([&] {
    if (!std::exchange(failedOnce, true)) throw plat::BackendInitializationError("not yet");
    ran.push_back("retried");
  });
  ASSERT_EQ(backend_->PendingDependencyChecks(), 1u);
  backend_->AnswerDependencyCheck(BackendDependencyStatus::Available);
  plat::MainThreadDispatcher::Instance().RunPending();
  EXPECT_EQ(ran.back(), "retried");
}

TEST_F(FirebaseManagerTest, UnavailableBackendDropsTheActionForTheRunAndALaterCallTriesAgain) {
  backend_->ready = false;
  auto& guard = FirebaseManager::instance();
  guard.InitializeFirebaseAsyncWorkaround(Note("dropped"));
  backend_->AnswerDependencyCheck(BackendDependencyStatus::UnavailableUpdateRequired);
  Settle(50);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(guard.dependencyStatus, BackendDependencyStatus::UnavailableUpdateRequired);
  EXPECT_EQ(backend_->PendingDependencyChecks(), 0u);  // no retry of its own

  backend_->ready = true;
  guard.InitializeFirebaseAsyncWorkaround(Note("later"));
  // The list holds "later" alone, so the earlier action was dropped for good and not merely held
  // until the backend became ready.
  EXPECT_EQ(ran, (std::vector<std::string>{"later"}));
}

TEST_F(FirebaseManagerTest, RemoteSettingsAnalyticsAndTheBackendManagersWaitForTheGuard) {
  backend_->ready = false;
  GlompSpace::RemoteConfigSettings::OnInstanceCreated();
  bool analyticsSetUp = false;
  AnalyticsComponent::Hooks::WhenBackendReady([&] { analyticsSetUp = true; });
  GameManager::shellHooks.StartBackend();  // the database and the sign-in managers
  // One check comes from the remote settings, one from analytics and two from StartBackend, 1 + 1
  // + 2 = 4. The loop below must answer the same number.
  EXPECT_EQ(backend_->PendingDependencyChecks(), 4u);
  EXPECT_FALSE(analyticsSetUp);
  for (int i = 0; i < 4; ++i) backend_->AnswerDependencyCheck(BackendDependencyStatus::UnavailableOther);
  Settle(50);
  EXPECT_FALSE(analyticsSetUp);
  // Never set up in this run: the sign-in state stays unknown, so no sign-in starts.
  GameManager::hooks.WriteNewUser();
  EXPECT_EQ(backend_->signInCalls, 0);
  EXPECT_FALSE(FireBaseAuthenticationManager::instance().gotSignedInState);
}

}  // namespace
