// SIGINT and SIGTERM set the quit flag instead of ending the process.
#include <gtest/gtest.h>

#include <csignal>

#include "app/airport/QuitSignal.h"

namespace airport_app {
namespace {

TEST(QuitSignalTest, EachQuitSignalSetsTheFlagAndInstallingClearsIt) {
  struct sigaction oldInt {
  }, oldTerm{};
  ASSERT_EQ(sigaction(SIGINT, nullptr, &oldInt), 0);
  ASSERT_EQ(sigaction(SIGTERM, nullptr, &oldTerm), 0);
  for (int signal : {SIGINT, SIGTERM}) {
    ASSERT_TRUE(InstallQuitSignalHandlers());
    EXPECT_FALSE(QuitSignalReceived());
    ASSERT_EQ(std::raise(signal), 0);  // the process goes on
    EXPECT_TRUE(QuitSignalReceived()) << "signal " << signal;
    EXPECT_TRUE(QuitSignalReceived()) << "the flag stays set";
  }
  ASSERT_TRUE(InstallQuitSignalHandlers());
  EXPECT_FALSE(QuitSignalReceived());
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGTERM, &oldTerm, nullptr);
}

}  // namespace
}  // namespace airport_app
