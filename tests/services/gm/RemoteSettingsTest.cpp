// Remote settings deliveries and remote variables: server values, the cache, defaults, parse rules.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/json/JsonValue.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "services/gm/RemoteVariable.h"
#include "tests/support/gamerun/GameRun.h"

namespace airport {
namespace {

/// Drives the store the way the client does: an accepted handshake reply or a status change.
class RemoteSettingsTest : public ::testing::Test {
 protected:
  // As at boot, the store exists (and listens to the client) before anything is delivered.
  RemoteSettingsTest() { (void)Store(); }
  // Ends the old run before the new one is built; assigning a fresh make_unique alone would
  // construct the second GameRun while the first still lived. The install folder stays the same,
  // so what one run writes to the preferences is there for the next.
  void NextRun() {
    run.reset();
    run = std::make_unique<test::GameRun>(install);
    (void)Store();
  }
  QorGmRemoteSettings& Store() { return QorGm::RemoteSettings(); }

  // Raises the client's Initialized event directly, so no server takes part. The settings travel
  // as a text inside the reply, not as a nested object, which is why a well-formed reply can still
  // carry broken settings.
  static void DeliverReply(const std::string& settingsText) {
    engine::JsonValue reply = engine::JsonValue::object();
    reply["ServerReturnCode"] = 0;
    reply["playerId"] = 7;
    reply["settings"] = settingsText;
    QorGm::Initialized.Raise(reply, QorGm::GameSettings());
  }
  static void DeliverReplyWithout() {
    engine::JsonValue reply = engine::JsonValue::object();
    reply["ServerReturnCode"] = 0;
    QorGm::Initialized.Raise(reply, QorGm::GameSettings());
  }

  // Must stay declared before run: members are built in declaration order and run's initializer
  // takes this folder. Destruction goes the other way, so the run ends while its folder still
  // exists.
  test::TempFolder install;
  std::unique_ptr<test::GameRun> run = std::make_unique<test::GameRun>(install);
};

// The variables are created before the delivery, so each one has to be updated in place. Defaults
// differ from the expected results, so a kept default cannot pass for a delivered value.
TEST_F(RemoteSettingsTest, ServerValuesFollowTheirKindsRules) {
  RemoteBool mission("isMissionActive", true);
  RemoteBool wordTrue("wordTrue", false);
  RemoteBool numberOne("numberOne", true);
  RemoteInt half("half", 9);
  RemoteInt textInt("textInt", 9);
  RemoteFloat three("three", 1.5f);
  RemoteFloat bad("bad", 1.5f);
  RemoteFloat huge("huge", 1.5f);
  RemoteString text("text", "default");
  RemoteInt missing("missing", 42);
  RemoteInt nulled("nulled", 43);
  int missionUpdates = 0;
  // Declared after the counter, so the connection is dropped before the counter it writes to goes
  // out of scope.
  engine::ScopedConnection c = mission.ValueUpdated.Add([&] { ++missionUpdates; });

  // The value of "huge" is quoted: 1e308 fits a double but lies far above the largest float, about
  // 3.4e38, so it becomes NaN, while the unreadable "fast" becomes 0.
  DeliverReply(R"({"isMissionActive":false,"wordTrue":"tRuE","numberOne":1,"half":2.5,"textInt":"12",)"
               R"("three":3,"bad":"fast","huge":"1e308","text":"hello","nulled":null})");

  EXPECT_FALSE(mission);
  EXPECT_EQ(missionUpdates, 1);
  EXPECT_TRUE(wordTrue);
  EXPECT_FALSE(numberOne);               // only the words count
  EXPECT_EQ(static_cast<int>(half), 0);  // not an integer text: 0, not the default
  EXPECT_EQ(static_cast<int>(textInt), 12);
  EXPECT_FLOAT_EQ(three, 3.0f);
  EXPECT_EQ(three.ToString(), "3");
  EXPECT_FLOAT_EQ(bad, 0.0f);
  EXPECT_TRUE(std::isnan(huge.Value())) << "a number beyond the float range is no number, not 0";
  EXPECT_EQ(static_cast<const std::string&>(text), "hello");
  EXPECT_EQ(static_cast<int>(missing), 42);  // missing: keeps its value
  EXPECT_FALSE(missing.IsUpdated());
  EXPECT_EQ(static_cast<int>(nulled), 43);  // null: no value, kept
  EXPECT_TRUE(run->sim().Logged(engine::LogType::Warning, "Key: 'missing' does not exist in PyxRemoteSettings."));
  EXPECT_TRUE(Store().IsRemoteSettingsReceived());
  // Received turns true during the raise itself. Initialized needs frames to pass, and none has
  // run here.
  EXPECT_FALSE(Store().IsInitialized());
}

// Checks the delay between a delivery and the store's Initialized event, and that the event comes
// once.
TEST_F(RemoteSettingsTest, InitializedOneFrameAndOnePhysicsStepAfterADelivery) {
  std::vector<double> initializedAt;
  engine::ScopedConnection c = Store().Initialized.Add([&](bool) { initializedAt.push_back(run->Now()); });
  run->Step();
  const double deliveredAt = run->Now();
  DeliverReply(R"({"a":1})");
  run->RunFor(0.5);
  ASSERT_EQ(initializedAt.size(), 1u);
  // The keyed routine's first step is one frame later; then one physics step length (0.02 s).
  EXPECT_GE(initializedAt[0] - deliveredAt, 1.0 / 60.0 + 0.02 - 1e-6);
  // At 60 frames per second the lower bound is 0.0167 + 0.02, about 0.037 s. The upper bound
  // allows two more frames, about 0.070 s, because both waits can only end on a frame.
  EXPECT_LE(initializedAt[0] - deliveredAt, 1.0 / 60.0 + 0.02 + 2.0 / 60.0);
  EXPECT_TRUE(Store().IsInitialized());
}

// The physics step wait runs on scaled time. Two seconds is far more than the roughly 0.04 s
// needed, so a store that is still closed shows that the pause holds it back.
TEST_F(RemoteSettingsTest, CompletionWaitsWhileTheGameIsPaused) {
  DeliverReply(R"({"a":1})");
  run->sim().SetTimeScale(0);
  run->RunFor(2);
  EXPECT_FALSE(Store().IsInitialized());
  run->sim().SetTimeScale(1);
  run->RunFor(0.2);
  EXPECT_TRUE(Store().IsInitialized());
}

// The first run fills the cache and the second run reads it. Price tells the sources apart: 50 is
// the default, 70 the cache, 80 the later reply.
TEST_F(RemoteSettingsTest, OfflineStartUsesTheCacheOfTheLastSuccess) {
  DeliverReply(R"({"isMissionActive":false,"price":70})");
  // The cache holds the settings text exactly as delivered, not the whole reply.
  EXPECT_EQ(run->prefs().GetString("settings"), R"({"isMissionActive":false,"price":70})");

  NextRun();  // the next run on the same install, no server
  RemoteInt price("price", 50);
  // A status change without any reply is enough to make the store deliver the cached text.
  QorGm::SetStatus(InitializationStatus::WaitingToConnectInternet);
  EXPECT_EQ(static_cast<int>(price), 70);
  EXPECT_TRUE(Store().IsRemoteSettingsReceived());

  // A later success replaces the values in place and the cache.
  int updates = 0;
  // Connected after the cache delivery, so the count covers the second delivery alone.
  engine::ScopedConnection c = price.ValueUpdated.Add([&] { ++updates; });
  DeliverReply(R"({"price":80})");
  EXPECT_EQ(static_cast<int>(price), 80);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(run->prefs().GetString("settings"), R"({"price":80})");
}

TEST_F(RemoteSettingsTest, FirstRunWithoutConnectionKeepsEveryDefault) {
  RemoteInt price("price", 50);
  QorGm::SetStatus(InitializationStatus::Failed);
  EXPECT_FALSE(Store().IsRemoteSettingsReceived());
  EXPECT_EQ(static_cast<int>(price), 50);
  // The fallback belongs to the call: the store answers 5 here although the variable with the same
  // key has the default 50.
  EXPECT_EQ(Store().GetInt("price", 5), 5);
  EXPECT_TRUE(run->sim().Logged(engine::LogType::Error, "PyxRemoteSettings did NOT received!"));
  run->RunFor(0.2);
  EXPECT_TRUE(Store().IsInitialized());  // the gate still opens
}

// Covers both ways a text can be bad: a truncated one from the server, which must leave the cache
// as it was, and an unreadable one in the cache itself.
TEST_F(RemoteSettingsTest, BrokenTextsNeverReplaceAGoodCache) {
  DeliverReply(R"({"price":70})");
  NextRun();
  RemoteInt price("price", 50);
  DeliverReply("{\"price\":");             // truncated settings text in an accepted reply
  EXPECT_EQ(static_cast<int>(price), 70);  // counted as no settings: the cache is delivered
  EXPECT_EQ(run->prefs().GetString("settings"), R"({"price":70})");

  // A damaged cache gives the defaults, never a failure.
  NextRun();
  // Overwrites the good cache from the run before. If this write failed, the price of 70 would
  // still be there, so the test stops at once.
  ASSERT_TRUE(run->prefs().SetString("settings", "[not an object"));
  RemoteInt again("price", 50);
  QorGm::SetStatus(InitializationStatus::Failed);
  EXPECT_EQ(static_cast<int>(again), 50);
  EXPECT_FALSE(Store().IsRemoteSettingsReceived());
}

// The install is new, so there is neither a delivered text nor a cached one, and completion must
// not depend on having either.
TEST_F(RemoteSettingsTest, AReplyWithoutSettingsStillCompletesTheFirstDelivery) {
  DeliverReplyWithout();
  run->RunFor(0.2);
  EXPECT_TRUE(Store().IsInitialized());
}

TEST_F(RemoteSettingsTest, LateVariablesAndEmptyKeys) {
  DeliverReply(R"({"late":5,"":9})");
  // Created after the delivery, the variable takes 5 from the store at construction and counts as
  // updated without a further event.
  RemoteInt late("late", 1);
  EXPECT_EQ(static_cast<int>(late), 5);
  EXPECT_TRUE(late.IsUpdated());
  // Clears earlier lines so that the warning check at the end covers just the variable with the
  // empty key.
  run->sim().ClearLogs();
  // An empty key takes no part in deliveries: the reply does hold a value under "", yet 3 stays
  // and no missing-key warning is logged.
  RemoteInt unnamed("", 3);
  DeliverReply(R"({"":9})");
  EXPECT_EQ(static_cast<int>(unnamed), 3);
  EXPECT_FALSE(unnamed.IsUpdated());
  EXPECT_TRUE(run->sim().Logs(engine::LogType::Warning).empty());
}

TEST_F(RemoteSettingsTest, ArraysConvertElementWise) {
  DeliverReply(R"({"times":[1800,"2400",2.5,"x",true],"none":[],"text":"1,2"})");
  // Elements follow other rules than a single RemoteInt: 2.5 gives 2 here but 0 there, true gives
  // 1, and "x" is left out instead of becoming 0. The result can therefore be shorter than the
  // array.
  EXPECT_EQ(Store().GetArray<std::int32_t>("times", {7}), (std::vector<std::int32_t>{1800, 2400, 2, 1}));
  EXPECT_EQ(Store().GetArray<std::string>("times", {}), (std::vector<std::string>{"1800", "2400", "2.5", "x", "True"}));
  // An empty array counts as no value, so the fallback is returned. So does a text with commas,
  // which is not split but logged as an error.
  EXPECT_EQ(Store().GetArray<std::int32_t>("none", {7}), (std::vector<std::int32_t>{7}));
  EXPECT_EQ(Store().GetArray<std::int32_t>("text", {7}), (std::vector<std::int32_t>{7}));
  EXPECT_TRUE(run->sim().Logged(engine::LogType::Error, "Incoming object is NOT list!!!!"));
  EXPECT_EQ(Store().GetArray<bool>("absent", {true}), (std::vector<bool>{true}));
}

}  // namespace
}  // namespace airport
