// Tagged logger: line format, level filter, engine channels and the process-wide switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/log/QorLog.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

using engine::LogType;

// Log calls are made on a QorLog and the lines that arrive are read back from the SimWorld, which
// records them by channel. A line appears only when the process-wide switch is on and its level
// reaches the logger's minimum. The fixture turns the switch on before each of its tests and off
// afterwards, and tests with several rows clear the recorded lines between them.
class QorLogTest : public ::testing::Test {
 protected:
  void SetUp() override { QorLog::IsDebugModeOn = true; }
  // The switch is static and outlives the fixture, so left on it would reach tests that expect it
  // off, such as the one at the end.
  void TearDown() override { QorLog::IsDebugModeOn = false; }
  engine::test::SimWorld sim;
};

TEST_F(QorLogTest, LineFormat) {
  struct Case {
    const char* tag;
    const char* prefix;
    const char* line;
  };
  // An empty tag or prefix drops its brackets as well, while the colon stays: with both empty the
  // line is ": abc".
  const std::vector<Case> cases = {
      {"QorGm", "", "[QorGm] : abc"},
      {"QorGm", "Init", "[QorGm] [Init]: abc"},
      {"", "", ": abc"},
      {"", "Init", "[Init]: abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + "|" + c.prefix);
    sim.ClearLogs();
    QorLog log(c.tag, DebugLevels::Debug);
    log.Info("abc", c.prefix);
    EXPECT_EQ(sim.Logs(LogType::Info), std::vector<std::string>{c.line});
  }
}

TEST_F(QorLogTest, ComponentNameIsBracketedOnlyWhenSet) {
  QorLog log("Tag");
  // The space after the bracket is part of the stored name, so an empty name leaves no stray space
  // in a line.
  EXPECT_EQ(log.ComponentName(), "[Tag] ");
  log.SetComponentName("");
  EXPECT_EQ(log.ComponentName(), "");
}

TEST_F(QorLogTest, EachLevelGoesToItsChannel) {
  QorLog log("T", DebugLevels::None);
  log.Debug("d");
  log.Info("i");
  log.Warning("w");
  log.Error("e");
  ASSERT_EQ(sim.Logs().size(), 4u);
  // Debug lines share the warning channel, and the [DEBUG] mark in the text is what tells them
  // from real warnings.
  EXPECT_EQ(sim.Logs()[0].type, LogType::Warning);
  EXPECT_EQ(sim.Logs()[0].text, "[DEBUG] [T] : d");
  EXPECT_EQ(sim.Logs()[1].type, LogType::Info);
  EXPECT_EQ(sim.Logs()[1].text, "[T] : i");
  EXPECT_EQ(sim.Logs()[2].type, LogType::Warning);
  EXPECT_EQ(sim.Logs()[2].text, "[T] : w");
  EXPECT_EQ(sim.Logs()[3].type, LogType::Error);
  EXPECT_EQ(sim.Logs()[3].text, "[T] : e");
}

TEST_F(QorLogTest, MinimumLevelLetsThroughItsLevelAndAbove) {
  struct Case {
    DebugLevels minimum;
    const char* written;  // of d, i, w, e
  };
  // Exception lets through the same as Error, and Special stands above Error, so it silences all
  // four calls.
  const std::vector<Case> cases = {
      {DebugLevels::None, "diwe"},  {DebugLevels::Debug, "diwe"},  {DebugLevels::Info, "iwe"},
      {DebugLevels::Warning, "we"}, {DebugLevels::Exception, "e"}, {DebugLevels::Error, "e"},
      {DebugLevels::Special, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.minimum));
    sim.ClearLogs();
    QorLog log("", c.minimum);
    log.Debug("d");
    log.Info("i");
    log.Warning("w");
    log.Error("e");
    std::string written;
    // Each message is one letter at the end of its line, so the last characters in order spell
    // which calls were written.
    for (const auto& entry : sim.Logs()) written += entry.text.back();
    EXPECT_EQ(written, c.written);
  }
}

TEST_F(QorLogTest, MinimumCanBeChangedAfterConstruction) {
  QorLog log("T", DebugLevels::Warning);
  log.Info("hidden");
  // The minimum is read at each call, so the change takes effect on the next line.
  log.DebugLevel = DebugLevels::Info;
  log.Info("shown");
  EXPECT_EQ(sim.Logs(LogType::Info), std::vector<std::string>{"[T] : shown"});
}

TEST_F(QorLogTest, NothingIsWrittenWhileTheSwitchIsOff) {
  QorLog::IsDebugModeOn = false;
  // None lets every level through, so the silence can come only from the switch.
  QorLog log("T", DebugLevels::None);
  log.Debug("d");
  log.Info("i");
  log.Warning("w");
  log.Error("e");
  EXPECT_TRUE(sim.Logs().empty());
}

// Uses TEST and its own suite name, since GoogleTest does not allow TEST and TEST_F in one suite
// and the fixture would turn the switch on first.
TEST(QorLogDefaults, TheSwitchStartsOff) { EXPECT_FALSE(QorLog::IsDebugModeOn); }

}  // namespace
}  // namespace airport
