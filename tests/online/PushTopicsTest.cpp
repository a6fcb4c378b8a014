// Push topics over the days since the install, held back until the first token, and push
// messages reaching the game.
#include <set>

#include "OnlineTestSupport.h"

namespace {

using Topics = std::set<std::string>;
using GlompSpace::PushTopicManager;

// Compares the topics recorded in PlayerData, and the calls counted by the backend, with what each
// step should leave behind.
class PushTopicsTest : public OnlineTest {
 protected:
  // Only names whose flag is on count, so an entry kept with a false flag reads as not subscribed.
  // The result is a copy, so a caller can remove topics while looping over it.
  static Topics Recorded() {
    Topics out;
    for (const auto& [name, on] : PlayerData::pushTopicsSubscribedTo())
      if (on) out.insert(name);
    return out;
  }
  // The fixed date is handed to SubscribeActivity as the current day, which is why the activity
  // topic ends in 20260315 whatever the clock says.
  plat::Ticks today = plat::CivilToTicks({2026, 3, 15, 10, 30});
};

TEST_F(PushTopicsTest, ActivityTopicsFollowTheDaysSinceTheInstall) {
  struct Case {
    double days;
    Topics before, after;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each row gives the topics held before the check and those expected after it. On day 3, the
  // topics for days 0, 1 and 2 give way to ActiveOnDay3, while the two ranges that still hold and
  // OptedInPush stay. On day 7 both ranges are replaced by ActiveAfterDay6 and ActiveOnDay7To13. A
  // negative or NaN day count moves only the LastActive date.
  const Case cases[] = {
      {0, {}, {"LastActive_20260315", "ActiveOnDay0To6", "ActiveOnDay0"}},
      {3,
       {"LastActive_20260314", "ActiveOnDay0To6", "ActiveOnDay1To6", "ActiveOnDay0", "ActiveOnDay1", "ActiveOnDay2",
        "OptedInPush"},
       {"LastActive_20260315", "ActiveOnDay0To6", "ActiveOnDay1To6", "ActiveOnDay3", "OptedInPush"}},
      {7,
       {"LastActive_20260308", "ActiveOnDay0To6", "ActiveOnDay1To6", "ActiveOnDay6"},
       {"LastActive_20260315", "ActiveAfterDay6", "ActiveOnDay7To13"}},
      {14, {"ActiveAfterDay6", "ActiveOnDay7To13"}, {"LastActive_20260315", "ActiveAfterDay6", "ActiveOnDay14To20"}},
      {21, {"ActiveAfterDay6", "ActiveOnDay14To20"}, {"LastActive_20260315", "ActiveAfterDay6", "ActiveOnDay21To27"}},
      // A long absence: last seen on day 2, back on day 30.
      {30,
       {"LastActive_20260215", "ActiveOnDay0To6", "ActiveOnDay1To6", "ActiveOnDay2"},
       {"LastActive_20260315", "ActiveAfterDay6", "ActiveAfterDay27"}},
      {-1, {"LastActive_20260310", "ActiveOnDay2"}, {"LastActive_20260315", "ActiveOnDay2"}},
      {nan, {"LastActive_20260310"}, {"LastActive_20260315"}},
  };
  // Without a token the topics would be held back and every row would find nothing recorded.
  PlayerData::fcmToken("token-1");
  for (const auto& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.days));
    for (const auto& t : Recorded()) PlayerData::RemoveSubscribedToPushTopic(t);
    for (const auto& t : c.before) PlayerData::AddSubscribedToPushTopic(t);
    // Cleared after the record is set up, so the loop below sees only the calls of this row.
    backend_->topicCalls.clear();
    PushTopicManager::instance().SubscribeActivity(today, c.days);
    EXPECT_EQ(Recorded(), c.after);
    // The service is asked only about recorded topics and new ones: an unrecorded week
    // topic is never touched.
    for (const auto& call : backend_->topicCalls) {
      // A call is a sign followed by the topic name; '-' marks an unsubscribe, which is allowed
      // only for a topic held before.
      const std::string topic = call.substr(1);
      EXPECT_TRUE(c.before.count(topic) || c.after.count(topic)) << call;
      if (call[0] == '-') {
        EXPECT_TRUE(c.before.count(topic)) << call;
      }
    }
  }
}

TEST_F(PushTopicsTest, TopicsWaitForTheFirstTokenAndARefreshSubscribesNothing) {
  PushMessaging::SubscribeToFCM();
  // The activity check of a first run, before the device has a token.
  PushTopicManager::instance().SubscribeNewInstall();
  PushTopicManager::instance().SubscribeActivity(today, 0);
  EXPECT_TRUE(Recorded().empty());
  EXPECT_TRUE(backend_->topicCalls.empty());

  // Moving the clock separates the two dates: the install topic takes the day the token arrives,
  // 20260316, while the held activity check keeps the day it was given, 20260315.
  clock_->Advance(24 * 3600 * 1000);  // the token comes the next day
  backend_->IssuePushToken("token-1");
  EXPECT_TRUE(Recorded().empty()) << "the token reaches the topics on the main thread";
  ASSERT_TRUE(Pump([] { return PlayerData::fcmToken() == "token-1"; }));
  EXPECT_EQ(Recorded(), (Topics{"OptedInPush", "Install_20260316", "LastActive_20260315", "ActiveOnDay0To6",
                                "ActiveOnDay0"}));
  // Lets the calls for the first token finish, so that the count taken next is stable and a later
  // call can only come from the second token.
  Settle(50);
  const auto calls = backend_->topicCalls.size();

  backend_->IssuePushToken("token-2");
  ASSERT_TRUE(Pump([] { return PlayerData::fcmToken() == "token-2"; }));
  EXPECT_EQ(backend_->topicCalls.size(), calls);

  // The settings switch moves only the opt-in topic.
  PushTopicManager::instance().OptOutOfPush();
  // OptedInPush leaves and BetaPlayer joins; the install and activity topics stay as they were.
  PushTopicManager::instance().MarkAsBeta();
  EXPECT_EQ(Recorded(), (Topics{"BetaPlayer", "Install_20260316", "LastActive_20260315", "ActiveOnDay0To6",
                                "ActiveOnDay0"}));
}

TEST_F(PushTopicsTest, MessagesOfHeldTopicsReachTheGameOnTheMainThreadAndSilentOnesAreDropped) {
  std::vector<plat::PushMessage> seen;
  PushMessaging::handleFCMMessageReceived = [&](const plat::PushMessage& m) { seen.push_back(m); };
  PlayerData::UserDisabledPushNotifications(true);
  PushMessaging::SubscribeToFCM();
  EXPECT_FALSE(PushMessaging::Subscribed());  // switched off by the player
  PlayerData::UserDisabledPushNotifications(false);
  PushMessaging::SubscribeToFCM();
  ASSERT_TRUE(PushMessaging::Subscribed());

  // The subscription has to reach the backend before the sends, or the message for the held topic
  // would have no receiver.
  PushTopicManager::instance().subscribeToTopic("OptedInPush");
  Settle(50);
  backend_->Inner().SendToTopic("OptedInPush", {{"silent", "1"}});
  backend_->Inner().SendToTopic("OptedInPush", {{"deeplink", "url_type=bonuspack&gold=5"}});
  backend_->Inner().SendToTopic("BetaPlayer", {{"deeplink", "not held"}});
  ASSERT_TRUE(Pump([&] { return !seen.empty(); }));
  // Waits on after the first message, so that a silent or unheld one arriving late would still
  // show in the count.
  Settle();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].from, "/topics/OptedInPush");
  EXPECT_EQ(seen[0].data.at("deeplink"), "url_type=bonuspack&gold=5");

  PushMessaging::UnsubscribeFromFCM();
  backend_->Inner().SendToTopic("OptedInPush", {{"deeplink", "late"}});
  Settle();
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
