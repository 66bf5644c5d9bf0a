// A game process killed at random moments loses at most the changes since its last save pass and
// never leaves a store that fails to open or load.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>

#include "tests/playerdata/support/StoreFixture.h"

namespace airport::test {
namespace {

constexpr int kRounds = 8;
constexpr int kReplyTimeoutMs = 10000;

std::unique_ptr<StatDictionary> Schema() {
  auto d = std::make_unique<StatDictionary>();
  d->Add("Frame", std::make_shared<LongStat>(0, std::numeric_limits<std::int64_t>::max()));
  for (int i = 0; i < 100; ++i) d->Add("Filler" + std::to_string(i), std::make_shared<IntStat>(0, 1 << 30));
  d->Add("Name", std::make_shared<StringStat>(""));
  return d;
}

// The child plays frames of 1 s real time, changing stats every frame, and reports the frame value
// each save pass has made durable. Never returns.
[[noreturn]] void PlayUntilKilled(const std::string& path, int reportFd) {
  engine::test::SimWorld sim;
  engine::PreferenceStoreDef def;
  def.path = path;
  std::string error;
  auto store = engine::PreferenceStore::Open(def, &error);
  if (store == nullptr) _exit(3);
  PlayerStats::UseStore(store.get());
  auto schema = Schema();
  PlayerStats::Initialize(*schema);
  std::int64_t frame = PlayerStats::Get<std::int64_t>("Frame");
  for (int i = 0; i < 100000; ++i) {
    ++frame;
    PlayerStats::Set<std::int64_t>("Frame", frame);
    PlayerStats::Set<std::int32_t>("Filler" + std::to_string(i % 100), static_cast<std::int32_t>(frame));
    PlayerStats::Set<std::string>("Name", std::string(static_cast<std::size_t>(frame % 300), 'n'));
    sim.Step(1.0);
    if (!schema->At("Frame").IsDirty()) {
      if (write(reportFd, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) _exit(5);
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
    close(fds[0]);

    engine::test::SimWorld sim;
    engine::PreferenceStoreDef def;
    def.path = path;
    std::string error;
    auto store = engine::PreferenceStore::Open(def, &error);
    ASSERT_NE(store, nullptr) << error;
    PlayerStats::Reset();
    PlayerStats::UseStore(store.get());
    auto schema = Schema();
    PlayerStats::Initialize(*schema);
    const auto frame = PlayerStats::Get<std::int64_t>("Frame");
    EXPECT_GE(frame, lastReported) << "round " << round;
    // A pass is whole: the text written with a frame is the one of that frame or a later pass.
    EXPECT_EQ(PlayerStats::Get<std::string>("Name").size(), static_cast<std::size_t>(frame % 300));
    EXPECT_EQ(store->Stats().Keys().size(), schema->Count());
    PlayerStats::Reset();
  }
}

}  // namespace
}  // namespace airport::test
