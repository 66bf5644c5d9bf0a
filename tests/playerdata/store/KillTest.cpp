// A game process killed at random moments loses at most the changes since its last save pass and
// never leaves a store that fails to open or load.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>

#include "playerdata/PlayerData.h"
#include "tests/playerdata/support/StoreFixture.h"

namespace airport::test {
namespace {

constexpr int kRounds = 8;
constexpr int kReplyTimeoutMs = 10000;

// The child plays frames of 1 s real time on the game's schema. Each frame adds one to the ticket
// balance and appends the new balance to a list, so a whole pass keeps both in step; it reports the
// balance each save pass has made durable. Never returns.
[[noreturn]] void PlayUntilKilled(const std::string& path, int reportFd) {
  engine::test::SimWorld sim;
  engine::PreferenceStoreDef def;
  def.path = path;
  std::string error;
  auto store = engine::PreferenceStore::Open(def, &error);
  if (store == nullptr) _exit(3);
  PlayerStats::UseStore(store.get());
  PlayerStats::Initialize(PlayerData::Stats());
  PlayerData& data = PlayerData::Instance();
  std::int32_t tickets = data.GetCollectedTicketAmount();
  for (int i = 0; i < 100000; ++i) {
    data.SetCollectedTicketAmount(++tickets);
    data.UnlockedColors()->Add(tickets);
    data.SetPetCountDown(static_cast<float>(i));
    sim.Step(1.0);
    if (!PlayerData::Stats().At(StatKeys::CollectedTicketAmount).IsDirty()) {
      const std::int64_t reported = tickets;
      if (write(reportFd, &reported, sizeof reported) != static_cast<ssize_t>(sizeof reported)) _exit(5);
    }
  }
  _exit(0);
}

TEST(PlayerStatsKill, NoSavedPassIsLostAndTheStoreAlwaysLoads) {
  TempFolder folder;
  const std::string path = folder.File("kill.db");
  std::mt19937 rng(7u);
  std::int64_t lastReported = 0;
  for (int round = 0; round < kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      PlayUntilKilled(path, fds[1]);
    }
    close(fds[1]);
    const int passes = std::uniform_int_distribution<int>(1, 4)(rng);
    for (int got = 0; got < passes;) {
      pollfd p{fds[0], POLLIN, 0};
      ASSERT_GT(poll(&p, 1, kReplyTimeoutMs), 0) << "the child stopped reporting";
      std::int64_t n = 0;
      ASSERT_EQ(read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
      lastReported = n;
      ++got;
    }
    // Somewhere in the frames after that pass, possibly inside the next one.
    usleep(std::uniform_int_distribution<unsigned>(0, 3000)(rng));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Reports written before the kill landed still count.
    for (std::int64_t n = 0; read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) lastReported = n;
    close(fds[0]);

    engine::test::SimWorld sim;
    engine::PreferenceStoreDef def;
    def.path = path;
    std::string error;
    auto store = engine::PreferenceStore::Open(def, &error);
    ASSERT_NE(store, nullptr) << error;
    PlayerStats::Reset();
    PlayerData::Reset();
    PlayerStats::UseStore(store.get());
    PlayerStats::Initialize(PlayerData::Stats());
    const std::int32_t tickets = PlayerData::Instance().GetCollectedTicketAmount();
    EXPECT_GE(tickets, lastReported) << "round " << round;
    // A pass is whole: the list holds exactly the balances written with it.
    EXPECT_EQ(PlayerData::Instance().UnlockedColors()->Count(), tickets);
    EXPECT_EQ(store->Stats().Keys().value.size(), PlayerData::Stats().Count());
    PlayerStats::Reset();
    PlayerData::Reset();
  }
}

}  // namespace
}  // namespace airport::test
