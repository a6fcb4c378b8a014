// One suite of expectations that every backend implementation meets: the in-process backend
// and the client of the backend server (with the server started on a free loopback port).
#include <functional>
#include <memory>

#include "BackendContractSupport.h"

namespace {

using backend_test::Inbox;
using nlohmann::json;

// Runs each test once for each backend kind. The tests reach the backend only through B() and
// env_, so an expectation here binds both implementations.
class BackendContractTest : public ::testing::TestWithParam<backend_test::BackendKind> {
 protected:
  void SetUp() override {
    env_ = backend_test::MakeEnvironment(GetParam());
    backend_ = env_->Open();
  }
  void TearDown() override {
    // The service goes first, because the environment owns the server and the files it works on.
    backend_.reset();
    env_.reset();
  }
  // The same installation started again (a new process over the same stored files), and
  // the server too.
  void Reopen() {
    // The old service is released before anything restarts, so that two never work on the same
    // files. Opening comes last because the server's port is known only once it runs again. A
    // reference taken from B() earlier is dead after this.
    backend_.reset();
    env_->Restart();
    backend_ = env_->Open();
  }
  // Signs in and returns the user's id, below which the tests keep their data as users/<id>. A
  // failed sign-in is recorded, but the test goes on.
  std::string SignInUid() {
    auto r = backend_test::SignIn(*backend_);
    EXPECT_EQ(r.outcome, plat::SignInOutcome::Succeeded) << r.error;
    return r.user.uid;
  }
  plat::BackendService& B() { return *backend_; }

  std::unique_ptr<backend_test::BackendEnvironment> env_;
  std::shared_ptr<plat::BackendService> backend_;
};

TEST_P(BackendContractTest, AnonymousSignInKeepsOneIdAcrossRunsAndReportsStateChanges) {
  EXPECT_FALSE(B().CurrentUser());
  Inbox<int> changes;
  plat::ScopedConnection c = B().SubscribeAuthStateChanged([&] { changes.Put(1); });
  ASSERT_TRUE(changes.Next());  // the first report follows the subscription

  // Nothing of the database is open before a sign-in.
  EXPECT_NE(backend_test::Write(B(), "users/x/a", 1), "");
  EXPECT_FALSE(backend_test::Read(B(), "users/x").Ok());

  const std::string uid = SignInUid();
  // The id becomes a part of database paths, so it has to be a valid key.
  EXPECT_TRUE(plat::BackendTree::ValidKey(uid)) << uid;
  EXPECT_GE(uid.size(), 20u);
  ASSERT_TRUE(B().CurrentUser());
  EXPECT_EQ(B().CurrentUser()->uid, uid);
  // The second report, brought by the sign-in itself.
  EXPECT_TRUE(changes.Next());
  EXPECT_EQ(SignInUid(), uid);  // signing in again keeps the user

  c.Disconnect();
  Reopen();
  ASSERT_TRUE(B().CurrentUser());
  EXPECT_EQ(B().CurrentUser()->uid, uid);
  EXPECT_EQ(SignInUid(), uid);
}

TEST_P(BackendContractTest, WritesUpdatesAndRemovalsReadBackAsTheTreeHoldsThem) {
  const std::string at = "users/" + SignInUid();
  struct Step {
    const char* what;
    std::function<std::string(plat::BackendService&, const std::string&)> act;
    // Comparing the whole node also shows a step that disturbs a neighbour of what it changes.
    json expected;  // the whole node afterwards
  };
  // Each step works on the tree the one before it left, so their order matters. For example, the
  // second step turns the leaf a into {"deep":true}, and removing a/deep later leaves a without
  // children, so a disappears as well. Array elements count from 0: writing 20 to b/d/1 turns
  // [1,2,3] into [1,20,3].
  const Step steps[] = {
      {"record", [](auto& b, auto& p) { return backend_test::Write(b, p, json::parse(R"({"a":1,"b":{"c":"x"}})")); },
       json::parse(R"({"a":1,"b":{"c":"x"}})")},
      {"child below a leaf replaces it",
       [](auto& b, auto& p) { return backend_test::Write(b, p + "/a/deep", true); },
       json::parse(R"({"a":{"deep":true},"b":{"c":"x"}})")},
      {"update writes children and child paths",
       [](auto& b, auto& p) { return backend_test::Update(b, p, json::parse(R"({"n":2.5,"b/d":[1,2,3]})")); },
       json::parse(R"({"a":{"deep":true},"b":{"c":"x","d":[1,2,3]},"n":2.5})")},
      {"array element", [](auto& b, auto& p) { return backend_test::Write(b, p + "/b/d/1", 20); },
       json::parse(R"({"a":{"deep":true},"b":{"c":"x","d":[1,20,3]},"n":2.5})")},
      {"null and empty members are no value",
       [](auto& b, auto& p) { return backend_test::Write(b, p + "/b", json::parse(R"({"c":null,"e":{},"f":"y"})")); },
       json::parse(R"({"a":{"deep":true},"b":{"f":"y"},"n":2.5})")},
      {"removing the last child removes the parent",
       [](auto& b, auto& p) { return backend_test::Remove(b, p + "/a/deep"); },
       json::parse(R"({"b":{"f":"y"},"n":2.5})")},
      {"a null write removes", [](auto& b, auto& p) { return backend_test::Write(b, p + "/n", nullptr); },
       json::parse(R"({"b":{"f":"y"}})")},
      {"texts keep every character",
       [](auto& b, auto& p) { return backend_test::Write(b, p + "/t", "url_type=bonuspack&gold=5 \"q\" é"); },
       json::parse(R"({"b":{"f":"y"},"t":"url_type=bonuspack&gold=5 \"q\" é"})")},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(s.act(B(), at), "");
    const auto read = backend_test::Read(B(), at);
    EXPECT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.value, s.expected);
  }
  // Reading a path that does not exist gives null.
  EXPECT_EQ(backend_test::Read(B(), at + "/missing/child").value, json());
  EXPECT_EQ(backend_test::Remove(B(), at), "");
  EXPECT_FALSE(backend_test::Read(B(), at).Exists());
}

TEST_P(BackendContractTest, PathsAndKeysWithReservedCharactersAreRefused) {
  const std::string at = "users/" + SignInUid();
  // Each key is tried both as a part of the path and as a member name inside a written value,
  // since either way could bring it into the tree.
  for (const char* key : {"a.b", "a#b", "a$b", "a[b", "a]b"}) {
    SCOPED_TRACE(key);
    EXPECT_NE(backend_test::Write(B(), at + "/" + key, 1), "");
    EXPECT_FALSE(backend_test::Read(B(), at + "/" + key).Ok());
    EXPECT_NE(backend_test::Write(B(), at, json{{key, 1}}), "");
  }
  // The refused writes left nothing behind, not even an empty parent.
  EXPECT_FALSE(backend_test::Read(B(), at).Exists());
}

TEST_P(BackendContractTest, AcknowledgedWritesSurviveARestart) {
  const std::string at = "users/" + SignInUid();
  // An empty result is the acknowledgement; from here on the value has to outlive the restart.
  ASSERT_EQ(backend_test::Write(B(), at + "/profile", json{{"GoldBalance", 12}, {"Language", "English"}}), "");
  ASSERT_EQ(backend_test::Write(B(), at + "/scores", json::array({3, 2, 1})), "");
  Reopen();
  EXPECT_EQ(backend_test::Read(B(), at).value,
            json::parse(R"({"profile":{"GoldBalance":12,"Language":"English"},"scores":[3,2,1]})"));
}

TEST_P(BackendContractTest, ListenerSeesTheValueThenEachChangeUntilDisconnected) {
  const std::string at = "users/" + SignInUid();
  // Written before listening starts, so that the node beside the box already exists when it
  // changes later.
  ASSERT_EQ(backend_test::Write(B(), at + "/other", 1), "");
  Inbox<plat::BackendSnapshot> seen;
  plat::ScopedConnection c = B().Listen(at + "/box", [&](const plat::BackendSnapshot& s) { seen.Put(s); });
  auto first = seen.Next();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->Ok()) << first->error;
  // The first report comes even though the node is empty: it is successful and carries no value.
  EXPECT_FALSE(first->Exists());

  ASSERT_EQ(backend_test::Write(B(), at + "/other", 2), "");  // beside the node: no notification
  ASSERT_EQ(backend_test::Write(B(), at + "/box", "grant"), "");
  // A stray report about the other node would turn up here before the grant.
  auto next = seen.Next();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->value, "grant");
  ASSERT_EQ(backend_test::Update(B(), at, json{{"box", json{{"k", 1}}}}), "");  // through an ancestor
  next = seen.Next();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->value, json({{"k", 1}}));
  ASSERT_EQ(backend_test::Write(B(), at + "/box/k", 2), "");  // below the node
  next = seen.Next();
  ASSERT_TRUE(next);
  // A change below the node reports the node's whole new value, not just the changed child.
  EXPECT_EQ(next->value, json({{"k", 2}}));
  ASSERT_EQ(backend_test::Remove(B(), at + "/box"), "");
  next = seen.Next();
  ASSERT_TRUE(next);
  // A removal is reported as a success without a value, so listeners can tell it from an error.
  EXPECT_TRUE(next->Ok());
  EXPECT_FALSE(next->Exists());

  c.Disconnect();
  ASSERT_EQ(backend_test::Write(B(), at + "/box", "late"), "");
  // Silence can only be shown by waiting: a report that still arrives within 300 ms fails the
  // test.
  EXPECT_FALSE(seen.Next(std::chrono::milliseconds(300)));
}

// The result pairs an error text with whether the value was removed. A value that differs is no
// error: the text stays empty and the flag is false.
TEST_P(BackendContractTest, CompareAndRemoveTakesOnlyTheValueThatWasSeen) {
  const std::string at = "users/" + SignInUid() + "/grant";
  ASSERT_EQ(backend_test::Write(B(), at, "url_type=bonuspack&gold=5"), "");
  // A newer grant arrived after the first was read: it stays.
  ASSERT_EQ(backend_test::Write(B(), at, "url_type=bonuspack&gold=9"), "");
  auto r = backend_test::CompareAndRemove(B(), at, "url_type=bonuspack&gold=5");
  EXPECT_EQ(r.first, "");
  EXPECT_FALSE(r.second);
  EXPECT_EQ(backend_test::Read(B(), at).value, "url_type=bonuspack&gold=9");

  r = backend_test::CompareAndRemove(B(), at, "url_type=bonuspack&gold=9");
  EXPECT_EQ(r.first, "");
  EXPECT_TRUE(r.second);
  EXPECT_FALSE(backend_test::Read(B(), at).Exists());

  // Repeating a removal that has already happened succeeds without removing anything, so a grant
  // cannot be taken twice.
  r = backend_test::CompareAndRemove(B(), at, "url_type=bonuspack&gold=9");  // nothing left
  EXPECT_EQ(r.first, "");
  EXPECT_FALSE(r.second);

  ASSERT_EQ(backend_test::Write(B(), at, json{{"a", json::array({1, 2})}}), "");  // records compare as values
  // The expected record is built anew, so a match rests on its content alone.
  r = backend_test::CompareAndRemove(B(), at, json{{"a", json::array({1, 2})}});
  EXPECT_TRUE(r.second);
}

TEST_P(BackendContractTest, PushTokenAndTopicMessages) {
  // Signed in first, as a device in use would be; the id itself is not needed here.
  SignInUid();
  Inbox<std::string> tokens;
  plat::ScopedConnection t = B().SubscribePushToken([&](const std::string& token) { tokens.Put(token); });
  auto token = tokens.Next();
  ASSERT_TRUE(token);
  EXPECT_FALSE(token->empty());

  Inbox<plat::PushMessage> messages;
  plat::ScopedConnection m = B().SubscribePushMessages([&](const plat::PushMessage& msg) { messages.Put(msg); });
  ASSERT_EQ(backend_test::Topic(B(), "OptedInPush", true), "");
  ASSERT_EQ(backend_test::Topic(B(), "Install_20260101", true), "");
  // Joining and leaving the same topic leaves the device with OptedInPush only.
  ASSERT_EQ(backend_test::Topic(B(), "Install_20260101", false), "");
  EXPECT_NE(backend_test::Topic(B(), "bad topic/name", true), "");

  env_->SendToTopic("Install_20260101", {{"url_type", "bonuspack"}});  // no longer held: dropped
  // Sent after the message that must be dropped, so if that one were delivered, it would be likely
  // to show up first below.
  env_->SendToTopic("OptedInPush", {{"url_type", "bonuspack"}, {"gold", "5"}});
  auto msg = messages.Next();
  ASSERT_TRUE(msg);
  EXPECT_EQ(msg->from, "/topics/OptedInPush");
  EXPECT_EQ(msg->data, (std::map<std::string, std::string>{{"url_type", "bonuspack"}, {"gold", "5"}}));
  EXPECT_FALSE(msg->messageId.empty());
  // Exactly one message arrives for the two that were sent.
  EXPECT_FALSE(messages.Next(std::chrono::milliseconds(300)));

  Reopen();  // the device keeps its token and its topics
  Inbox<std::string> again;
  plat::ScopedConnection t2 = B().SubscribePushToken([&](const std::string& tok) { again.Put(tok); });
  // token was checked to hold a value above, so equality here means the same token and not two
  // missing ones.
  EXPECT_EQ(again.Next(), token);
}

// The kind's name becomes the end of each test's name, such as /InProcess or /Server. GoogleTest
// needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Backends, BackendContractTest, ::testing::ValuesIn(backend_test::AllBackendKinds()),
                         [](const auto& info) { return backend_test::KindName(info.param); });

}  // namespace
