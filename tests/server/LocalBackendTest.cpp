// What only the in-process backend does: its files in the data folder.
#include <fstream>

#include "BackendTestSupport.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/services/LocalBackend.h"

namespace {

// Plants files in the backend's data folder and checks how the backend treats them. One test
// damages the stored tree between two backend lifetimes, the other drops inbox messages before
// anyone subscribes. Each works in a fresh folder and removes it at the end.
TEST(LocalBackendTest, DamagedTreeIsMovedAsideAndReportedNotOverwritten) {
  const auto dir = backend_test::FreshDir("local-damaged");
  {
    // The inner scope ends this backend before its file is replaced, so the second one must start
    // from the damaged file.
    plat::LocalBackend b(dir.string());
    const std::string uid = backend_test::SignIn(b).user.uid;
    ASSERT_EQ(backend_test::Write(b, "users/" + uid, "kept"), "");
  }
  // Cut off in the middle of a value, so it cannot parse as JSON.
  const std::string damaged = "{\"users\": {\"x\": tru";
  ASSERT_TRUE(plat::WriteFileAtomic((dir / "tree.json").string(), damaged).Ok());

  std::vector<std::string> warnings;
  // Set before the second backend is built, so that warnings from its start are caught too. The
  // sink refers to a local vector and must be put back before the test ends.
  auto old = plat::SetLogSink([&](plat::LogLevel level, std::string_view m) {
    if (level == plat::LogLevel::Warning) warnings.emplace_back(m);
  });
  {
    plat::LocalBackend b(dir.string());
    ASSERT_TRUE(b.CurrentUser());  // the account is a file of its own
    EXPECT_FALSE(backend_test::Read(b, "users").Exists());
  }
  plat::SetLogSink(old);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("moved aside"), std::string::npos);
  int asideWithOldBytes = 0;
  // Here rfind with position 0 is a starts-with test. Exactly one such file must hold the damaged
  // bytes unchanged.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind("tree.json.damaged-", 0) == 0 &&
        plat::ReadWholeFile(e.path().string()) == damaged)
      ++asideWithOldBytes;
  EXPECT_EQ(asideWithOldBytes, 1);
  std::filesystem::remove_all(dir);
}

TEST(LocalBackendTest, InboxMessagesWaitForASubscriberAndReachOnlyHeldTopics) {
  const auto dir = backend_test::FreshDir("local-inbox");
  plat::LocalBackend b(dir.string());
  backend_test::SignIn(b);
  ASSERT_EQ(backend_test::Topic(b, "BetaPlayer", true), "");
  // Dropped while the game had no handler yet, as a file written by another program.
  ASSERT_TRUE(plat::WriteFileAtomic((dir / "inbox" / "1.json").string(),
                                    R"({"topic":"BetaPlayer","data":{"url_type":"bonuspack","gold":5}})").Ok());
  // Of the three files only the first can be delivered: this topic is not held, and the next file
  // is not JSON.
  ASSERT_TRUE(plat::WriteFileAtomic((dir / "inbox" / "2.json").string(), R"({"topic":"Other","data":{}})").Ok());
  ASSERT_TRUE(plat::WriteFileAtomic((dir / "inbox" / "3.json").string(), "not json").Ok());

  backend_test::Inbox<plat::PushMessage> got;
  plat::ScopedConnection c = b.SubscribePushMessages([&](const plat::PushMessage& m) { got.Put(m); });
  auto m = got.Next();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->from, "/topics/BetaPlayer");
  // The number 5 in the file reaches the handler as the text "5".
  EXPECT_EQ(m->data.at("gold"), "5");
  EXPECT_FALSE(got.Next(std::chrono::milliseconds(300)));
  // Files that led to no message are removed from the inbox as well.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "inbox"));
  c.Disconnect();
  std::filesystem::remove_all(dir);
}

}  // namespace
