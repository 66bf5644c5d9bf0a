// The airport program playing by itself, killed with SIGKILL at random moments and started again
// on the same data folder: it goes on in the same airport with the saved balance and buildings,
// loses at most a save interval of progress, and leaves a store whose every entry reads whole; in
// the first airport from a new game, and in each later one from a save made there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kKills = 3;
constexpr int kLaterAirportKills = 2;   // per airport
constexpr int kLineTimeoutMs = 120000;  // a progress line is a simulated minute: seconds of wall time

/// What a progress line or the line on arriving in an airport says.
struct Figures {
  long long seconds = 0;
  std::int64_t balance = 0;
  int opened = 0;
  std::string airport;
};

std::optional<Figures> ReadProgress(const std::string& line) {
  static const std::regex progress(
      R"(^autoplay: (\d+) s, balance (-?\d+), buildings opened (\d+), [^\n]*, airport (Zone\d)$)");
  std::smatch m;
  if (!std::regex_match(line, m, progress)) return std::nullopt;
  return Figures{std::stoll(m[1]), std::stoll(m[2]), std::stoi(m[3]), m[4]};
}

std::optional<Figures> ReadArrival(const std::string& line) {
  static const std::regex arrival(
      R"(^autoplay: playing (Zone\d) from (\d+) s, balance (-?\d+), buildings opened (\d+)$)");
  std::smatch m;
  if (!std::regex_match(line, m, arrival)) return std::nullopt;
  return Figures{std::stoll(m[2]), std::stoll(m[3]), std::stoi(m[4]), m[1]};
}

/// The airport program as a child process whose standard output the test reads line by line.
class Child {
 public:
  explicit Child(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      // The program's warnings are not what this test reads.
      if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDERR_FILENO);
      close(fds[0]);
      close(fds[1]);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    fd_ = fds[0];
  }
  ~Child() {
    Kill();
    if (fd_ >= 0) close(fd_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  [[nodiscard]] bool Started() const { return pid_ > 0 && fd_ >= 0; }

  /// The next whole line; none at the end of the output or after `timeoutMs` without one.
  std::optional<std::string> NextLine(int timeoutMs) {
    for (;;) {
      if (const auto end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
      char chunk[4096];
      const ssize_t n = read(fd_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_;
};

std::int64_t AsInteger(const engine::PreferenceValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
  if (const auto* l = std::get_if<std::int64_t>(&value)) return *l;
  return -1;
}

/// A save of a player who reached the airport numbered `lastOccupiedAirport` (past the first
/// airport's tutorial, nothing bought there yet) with `balance` tickets, as the next start finds it.
void PlantSave(const std::filesystem::path& data, std::int32_t lastOccupiedAirport, std::int32_t balance) {
  engine::PreferenceStoreDef def;
  def.path = (data / "preferences.db").string();
  std::string error;
  const auto store = engine::PreferenceStore::Open(def, &error);
  ASSERT_NE(store, nullptr) << error;
  engine::PreferenceBatch batch;
  batch.SetInt("LastOccupiedAirport", lastOccupiedAirport);
  batch.SetInt("CollectedTicketAmount", balance);
  batch.SetInt("TutorialStep", 13);
  batch.SetBool("IsTutorialTicketsCollected", true);
  batch.SetBool("FirstFlightComplete", true);
  ASSERT_TRUE(store->Stats().Write(batch));
}

/// What the first start on a data folder finds: a new game, or a planted save.
struct FirstStart {
  std::string airport;  ///< empty: a new game (the first airport, nothing opened)
  std::int64_t balance = 0;
};

/// Starts the program on `data`, kills it `kills` times at random moments and starts it again
/// each time: every start goes on in the same airport with the balance saved last and the
/// buildings of the last progress lines, and the store reads whole after every kill.
void KillAndRestart(const std::filesystem::path& data, int kills, std::mt19937& rng, const FirstStart& first) {
  const std::vector<std::string> args = {AIRPORT_BINARY, "--autoplay", "--content", AIRPORT_CONTENT_DIR, "--data-dir",
                                         data.string(),  "--seed",     "5",         "--seconds",         "86400"};
  std::optional<Figures> lastBeforeKill;
  std::optional<Figures> previousBeforeKill;
  std::optional<std::int64_t> savedBalance;

  for (int round = 0; round <= kills; ++round) {
    SCOPED_TRACE("run " + std::to_string(round));
    Child child(args);
    ASSERT_TRUE(child.Started());
    // The start: the airport, balance and buildings the saved game holds.
    std::optional<Figures> start;
    while (!start) {
      const std::optional<std::string> line = child.NextLine(kLineTimeoutMs);
      ASSERT_TRUE(line.has_value()) << "no arrival line";
      start = ReadArrival(*line);
    }
    if (lastBeforeKill) {
      EXPECT_EQ(start->airport, lastBeforeKill->airport) << "the same airport goes on";
      EXPECT_EQ(start->balance, *savedBalance) << "the start holds the saved balance";
      // Saved at most a save interval (15 s) before the kill, which came after the last line: so
      // no earlier than the line before it, a simulated minute before.
      EXPECT_GE(start->opened, previousBeforeKill ? previousBeforeKill->opened : 0);
      EXPECT_LE(start->opened, lastBeforeKill->opened + 1) << "a building bought after the last line at most";
    } else if (first.airport.empty()) {
      EXPECT_EQ(start->opened, 0) << "a new game";
    } else {
      EXPECT_EQ(start->airport, first.airport) << "the airport played last";
      EXPECT_EQ(start->balance, first.balance) << "the saved balance";
    }
    if (round == kills) break;

    // Kill after a random number of simulated minutes: the child is then somewhere in the next one.
    const int minutes = std::uniform_int_distribution<int>(2, 6)(rng);
    previousBeforeKill.reset();
    lastBeforeKill.reset();
    auto note = [&](const std::string& line) {
      if (const std::optional<Figures> f = ReadProgress(line)) {
        previousBeforeKill = lastBeforeKill;
        lastBeforeKill = f;
        return true;
      }
      return false;
    };
    for (int seen = 0; seen < minutes;) {
      const std::optional<std::string> line = child.NextLine(kLineTimeoutMs);
      ASSERT_TRUE(line.has_value()) << "the run stopped before minute " << seen + 1;
      if (note(*line)) ++seen;
    }
    child.Kill();
    // Lines written before the kill landed count too.
    while (const std::optional<std::string> line = child.NextLine(0)) note(*line);

    // The store opens and every entry of both areas reads whole.
    engine::PreferenceStoreDef def;
    def.path = (data / "preferences.db").string();
    std::string error;
    const auto store = engine::PreferenceStore::Open(def, &error);
    ASSERT_NE(store, nullptr) << error;
    for (const engine::PreferenceArea* area : {&store->Plain(), &store->Stats()}) {
      const auto keys = area->Keys();
      ASSERT_TRUE(keys.Found());
      for (const std::string& key : keys.value) EXPECT_TRUE(area->Get(key).Found()) << key;
    }
    const auto balance = store->Stats().Get("CollectedTicketAmount");
    ASSERT_TRUE(balance.Found());
    savedBalance = AsInteger(balance.value);
    EXPECT_GE(*savedBalance, 0);
  }
}

TEST(AutoplayKillTest, AKilledRunGoesOnFromItsLastSaveAndTheStoreReadsWhole) {
  engine::test::TempFolder folder;
  std::mt19937 rng(20261227u);
  KillAndRestart(folder.Path() / "data", kKills, rng, {});
}

// The later airports are started from a planted save: the main scene's level gives way to the
// airport played last at every start there, which the first airport's runs never do.
TEST(AutoplayKillTest, KilledRunsInTheLaterAirportsGoOnThereWithTheSavedBalance) {
  const struct {
    std::int32_t lastOccupiedAirport;
    const char* airport;
  } airports[] = {{3, "Zone2"}, {4, "Zone3"}, {1, "Zone4"}};
  std::mt19937 rng(20270105u);
  for (const auto& a : airports) {
    SCOPED_TRACE(a.airport);
    engine::test::TempFolder folder;
    const std::filesystem::path data = folder.Path() / "data";
    PlantSave(data, a.lastOccupiedAirport, 400);
    if (HasFatalFailure()) return;
    KillAndRestart(data, kLaterAirportKills, rng, FirstStart{a.airport, 400});
    if (HasFatalFailure()) return;
  }
}

}  // namespace
