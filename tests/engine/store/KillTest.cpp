// A writer process killed at random moments never leaves a torn batch or loses a reported commit.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kKeysPerBatch = 40;
constexpr int kRounds = 12;
constexpr int kReplyTimeoutMs = 10000;

std::string Key(int i) { return "stat" + std::to_string(i); }

// The child: from the batch after the last stored one, write numbered batches, each one
// transaction over both areas' keys, and report each number once committed. Never returns.
[[noreturn]] void WriteBatchesUntilKilled(const std::string& path, int reportFd) {
  engine::PreferenceStoreDef def;
  def.path = path;
  std::string error;
  auto store = engine::PreferenceStore::Open(def, &error);
  if (store == nullptr) _exit(3);
  std::int64_t n = store->Stats().GetInt64("batch", 0);
  for (int written = 0; written < 100000; ++written) {
    ++n;
    engine::PreferenceBatch b;
    for (int i = 0; i < kKeysPerBatch; ++i) b.SetInt64(Key(i), n);
    b.SetString("text", std::string(static_cast<std::size_t>(n % 500), 'x'));
    b.SetInt64("batch", n);
    if (!store->Stats().Write(b)) _exit(4);
    if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(5);
  }
  _exit(0);
}

TEST(StoreKill, EveryBatchIsWholeAndNoReportedCommitIsLost) {
  engine::test::TempFolder folder;
  const std::string path = folder.File("kill.db");
  std::mt19937 rng(20240611u);
  std::int64_t lastReported = 0;

  for (int round = 0; round < kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteBatchesUntilKilled(path, fds[1]);
    }
    close(fds[1]);
    // Kill after a random number of reported commits; the child is then somewhere inside the next.
    int target = std::uniform_int_distribution<int>(1, 40)(rng);
    int seen = 0;
    bool childFailed = false;
    while (seen < target) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, kReplyTimeoutMs) <= 0) {
        childFailed = true;
        break;
      }
      std::int64_t n = 0;
      if (read(fds[0], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
        childFailed = true;
        break;
      }
      lastReported = n;
      ++seen;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // The child may have committed and reported more batches before the kill landed: take them too.
    for (;;) {
      pollfd p{fds[0], POLLIN, 0};
      std::int64_t n = 0;
      if (poll(&p, 1, 0) <= 0 || read(fds[0], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) break;
      lastReported = n;
    }
    close(fds[0]);
    ASSERT_FALSE(childFailed) << "round " << round << ", child status " << status;

    engine::PreferenceStoreDef def;
    def.path = path;
    std::string error;
    auto store = engine::PreferenceStore::Open(def, &error);
    ASSERT_NE(store, nullptr) << error;
    std::int64_t batch = store->Stats().GetInt64("batch", -1);
    // The batch being written when killed may or may not have committed; nothing older survives.
    ASSERT_GE(batch, lastReported) << "round " << round;
    ASSERT_LE(batch, lastReported + 1) << "round " << round;
    for (int i = 0; i < kKeysPerBatch; ++i) {
      ASSERT_EQ(store->Stats().GetInt64(Key(i), -1), batch) << "round " << round << " key " << i;
    }
    ASSERT_EQ(store->Stats().GetString("text").size(), static_cast<std::size_t>(batch % 500));
    lastReported = batch;
  }
}

}  // namespace
