#include "platform/engine/Application.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(ApplicationTest, OpenersAreStartedWithoutAShellAndReapedWithoutTakingOtherChildren) {
  EXPECT_FALSE(eng::SpawnDetached({}));
  EXPECT_FALSE(eng::SpawnDetached({"/nonexistent/glomp-opener"}));

  // A child of some other part of the process, finished but not yet waited for.
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) ::_exit(7);
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(other), &info, WEXITED | WNOWAIT), 0);

  ASSERT_TRUE(eng::SpawnDetached({"true"}));
  ASSERT_TRUE(eng::SpawnDetached({"true"}));
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other) << "its exit status is still there for its owner";
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
