// The reply check and the game-settings merge: what the server's texts do to the client's state.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "foundation/log/QorLog.h"
#include "services/gm/QorGmGameSettings.h"
#include "services/gm/QorGmHelper.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

// Gives each reply test its own simulated world to collect log lines, with debug mode on
// meanwhile. The debug switch is static and outlives the fixture, so the destructor turns it off
// for the tests that follow.
class ReplyCheckTest : public ::testing::Test {
 protected:
  ReplyCheckTest() { QorLog::IsDebugModeOn = true; }
  ~ReplyCheckTest() override { QorLog::IsDebugModeOn = false; }
  engine::test::SimWorld sim;
};

TEST_F(ReplyCheckTest, AcceptsOnlyServerReturnCodeZero) {
  // Accepted and isObject are separate results: a refused reply still hands its object to the
  // caller as long as the text is a JSON object.
  struct Case {
    const char* reply;
    bool accepted;
    bool isObject;
    const char* logged;  // part of the error or warning line; empty when none
  };
  // The logged code alone does not decide. Both "x" and 0.5 are logged as code 0 and still
  // refused, while the text "0", even with spaces, is accepted with a warning. A missing code is
  // logged as -1.
  const Case cases[] = {
      {R"({"ServerReturnCode":0,"playerId":5})", true, true, ""},
      {R"({"ServerReturnCode":"0"})", true, true, R"(ServerReturnCode is the text "0", not a number; read as 0)"},
      {R"({"ServerReturnCode":" 0 "})", true, true, R"(ServerReturnCode is the text " 0 ")"},
      {R"({"ServerReturnCode":1})", false, true, R"(Server Error! ServerReturnCode: 1 result["ServerReturnCode"] = 1)"},
      {R"({"ServerReturnCode":"x"})", false, true,
       R"(Server Error! ServerReturnCode: 0 result["ServerReturnCode"] = x)"},
      {R"({"ServerReturnCode":0.5})", false, true, "ServerReturnCode: 0"},
      {R"({"playerId":5})", false, true, "Server Error! ServerReturnCode: -1"},
      {R"([0])", false, false, "Server Error! ServerReturnCode: -1"},
      {R"({"ServerReturnCode":0)", false, false, "Response CAN NOT be parsed: {\"ServerReturnCode\":0"},
      {"<html>502 Bad Gateway</html>", false, false, "Response CAN NOT be parsed: <html>"},
      {"", false, false, "Response CAN NOT be parsed: "},
  };
  for (const Case& c : cases) {
    // Without this, a line logged for an earlier case could satisfy the check of a later one.
    sim.ClearLogs();
    // A new optional for each case, so has_value reflects this call and not a leftover object.
    std::optional<engine::JsonValue> result;
    EXPECT_EQ(QorGmHelper::GetServerResult(c.reply, result), c.accepted) << c.reply;
    EXPECT_EQ(result.has_value(), c.isObject) << c.reply;
    // The expected line may have either severity. Cases with an empty text only demand that no
    // error was logged.
    if (*c.logged != '\0') {
      EXPECT_TRUE(sim.Logged(engine::LogType::Error, c.logged) || sim.Logged(engine::LogType::Warning, c.logged))
          << c.reply;
    } else {
      EXPECT_TRUE(sim.Logs(engine::LogType::Error).empty()) << c.reply;
    }
  }
}

// The 5000-character reply must leave a single warning of under 400 characters, so a large error
// page cannot flood the log.
TEST_F(ReplyCheckTest, LongUnreadableRepliesAreCutInTheLog) {
  const std::string reply(5000, 'x');
  std::optional<engine::JsonValue> result;
  EXPECT_FALSE(QorGmHelper::GetServerResult(reply, result));
  const std::vector<std::string> warnings = sim.Logs(engine::LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_LT(warnings[0].size(), 400u);
}

// Merging depends on the kind of field. Texts are kept when absent, a version of 0 counts as not
// given, and trackProgress is overwritten even when absent, so it goes from true to false.
TEST(GameSettingsMerge, KeepsWhatTheReplyDoesNotCarry) {
  QorGmGameSettings settings;
  settings.appStoreId = "com.scene.id";
  settings.minClientVersion = 1.2f;
  settings.adjustGiftEvent = "gift";
  settings.trackProgress = true;
  settings.liveTuneEnabled = true;
  settings.PersistentProgressEnabled = true;

  // PersistentProgressEnabled is sent as false against a local true, so the check below can tell
  // ignoring the field from copying it.
  auto incoming = QorGmIncomingGameSettings::Parse(
      R"({"minClientVersion":0,"liveTuneEnabled":true,"adjustFirstOpenEvent":"tok","PersistentProgressEnabled":false})");
  ASSERT_TRUE(incoming.has_value());
  settings.CopyFrom(*incoming);
  EXPECT_EQ(settings.appStoreId, "com.scene.id");    // absent: kept
  EXPECT_FLOAT_EQ(settings.minClientVersion, 1.2f);  // 0: kept
  EXPECT_EQ(settings.adjustGiftEvent, "gift");       // absent: kept
  EXPECT_EQ(settings.adjustFirstOpenEvent, "tok");   // present: copied
  EXPECT_FALSE(settings.trackProgress);              // a missing switch turns off
  EXPECT_TRUE(settings.liveTuneEnabled);
  EXPECT_TRUE(settings.PersistentProgressEnabled);  // never from a reply

  // The second merge works on the result of the first. For texts presence decides, not content, so
  // an empty id replaces the old one, while the version rises from 1.2 to 1.5.
  incoming = QorGmIncomingGameSettings::Parse(R"({"minClientVersion":1.5,"appStoreId":""})");
  ASSERT_TRUE(incoming.has_value());
  settings.CopyFrom(*incoming);
  EXPECT_FLOAT_EQ(settings.MinClientVersion(), 1.5f);
  EXPECT_EQ(settings.AppStoreId(), "");  // present, even empty: copied
}

TEST(GameSettingsMerge, UnreadableTextsGiveNoRecord) {
  EXPECT_FALSE(QorGmIncomingGameSettings::Parse("").has_value());
  EXPECT_FALSE(QorGmIncomingGameSettings::Parse("[1]").has_value());
  EXPECT_FALSE(QorGmIncomingGameSettings::Parse("{\"trackProgress\":").has_value());
  std::string problem;
  // Wrong kinds do not reject the record, unlike text that is no JSON object: the fields fall back
  // to false and 0, and the problem text reports it.
  auto wrongKinds = QorGmIncomingGameSettings::Parse(R"({"trackProgress":"yes","minClientVersion":"high"})", &problem);
  ASSERT_TRUE(wrongKinds.has_value());
  EXPECT_FALSE(wrongKinds->values.trackProgress);
  EXPECT_FLOAT_EQ(wrongKinds->values.minClientVersion, 0.0f);
  EXPECT_FALSE(problem.empty());
}

}  // namespace
}  // namespace airport
