// Server settings come from the data directory's file, the environment and the flag, never from code.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "services/gm/QorGmServerSettings.h"
#include "tests/support/TempFolder.h"

namespace airport {
namespace {

// Each test lays out up to three sources, a file in a temporary folder, a map standing in for the
// environment and a flag string, then calls Load and checks the settings and the list of problems
// that come back. GoogleTest builds a new fixture for every test, so the folder and the map start
// fresh and only change within one test. Load reads the sources anew on each call, so a test can
// change one of them and load again to see which wins. The address rule is checked apart from the
// fixture, by a plain table at the end.
class ServerSettingsTest : public ::testing::Test {
 protected:
  // The mode is set explicitly because a new file's mode depends on the process umask, and group
  // or other access adds problems that tests expecting none would trip over. The temporary stream
  // closes at the end of its statement, so the text is on disk before the mode changes.
  void WriteFile(const std::string& text, std::filesystem::perms perms = std::filesystem::perms::owner_read |
                                                                         std::filesystem::perms::owner_write) {
    const auto path = dir_ / std::string(kQorGmServerSettingsFile);
    std::ofstream(path) << text;
    std::filesystem::permissions(path, perms);
  }
  QorGmServerSettingsLoad Load(std::string flag = {}) {
    QorGmServerSettingsSources s;
    s.dataDirectory = dir_.string();
    // Returns null for an unset name, as getenv does. The pointer refers to the string inside
    // env_, so it holds only until that entry is changed or erased.
    s.getEnv = [this](const char* name) -> const char* {
      auto it = env_.find(name);
      return it == env_.end() ? nullptr : it->second.c_str();
    };
    s.serverOverride = std::move(flag);
    return LoadQorGmServerSettings(s);
  }
  // Matches a fragment of any one problem, so tests pin the telling words and not the whole
  // message; an empty list gives false.
  static bool AnyProblemHolds(const QorGmServerSettingsLoad& load, const std::string& text) {
    for (const std::string& p : load.problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  }

  // Must stay declared before dir_, whose initialiser reads it: members are initialised in
  // declaration order.
  engine::test::TempFolder folder_;
  std::filesystem::path dir_ = folder_.Path();
  std::map<std::string, std::string> env_;
};

TEST_F(ServerSettingsTest, NothingConfiguredMeansOffline) {
  const QorGmServerSettingsLoad load = Load();
  EXPECT_FALSE(load.settings.IsConfigured());
  EXPECT_TRUE(load.problems.empty());
  EXPECT_EQ(load.settings.Describe(), "server: (none), gameId: 0, secret key: not set");
}

// The install's ad keys come from the file, the environment winning; none leaves the content's.
TEST_F(ServerSettingsTest, AdKeysComeFromTheFileThenTheEnvironment) {
  EXPECT_FALSE(Load().adKeys.Any());
  WriteFile("adsGameId = prod-7f\nadsTestGameId = test-7f\n");
  QorGmServerSettingsLoad load = Load();
  EXPECT_EQ(load.adKeys.production, "prod-7f");
  EXPECT_EQ(load.adKeys.test, "test-7f");
  EXPECT_TRUE(load.problems.empty());
  // Only the production key is set here, which shows that sources merge key by key: the test key
  // still comes from the file.
  env_["AIRPORT_ADS_GAME_ID"] = "prod-env";
  load = Load();
  EXPECT_EQ(load.adKeys.production, "prod-env");
  EXPECT_EQ(load.adKeys.test, "test-7f");
  EXPECT_EQ(load.settings.Describe().find("7f"), std::string::npos) << "keys are never described";
}

TEST_F(ServerSettingsTest, FileThenEnvironmentThenFlag) {
  // The line starting with # is skipped without a problem, and the address loses its trailing
  // slash on loading.
  WriteFile("# game-management server\nserver = https://gm.example.com/\ngameId = 42\nsecretKey = s3cr3t\n");
  QorGmServerSettingsLoad load = Load();
  EXPECT_EQ(load.settings.baseUrl, "https://gm.example.com");
  EXPECT_EQ(load.settings.gameId, 42);
  EXPECT_EQ(load.settings.secretKey, "s3cr3t");
  EXPECT_TRUE(load.problems.empty());

  // The file is still in place, so each value checked below has to displace one the file also
  // gives.
  env_["AIRPORT_GM_GAME_ID"] = "43";
  env_["AIRPORT_GM_SECRET_KEY"] = "other";
  load = Load("http://127.0.0.1:8080");
  EXPECT_EQ(load.settings.baseUrl, "http://127.0.0.1:8080");
  EXPECT_EQ(load.settings.gameId, 43);
  EXPECT_EQ(load.settings.secretKey, "other");
  EXPECT_TRUE(load.settings.IsConfigured());
}

TEST_F(ServerSettingsTest, DescriptionAndProblemsNeverHoldTheSecret) {
  // The gameId value contains the secret's text on purpose: a message quoting the bad number would
  // leak it. The last line has no equals sign, and the mode adds the warning about other readers.
  WriteFile(
      "server = http://gm.example.com\ngameId = x1TOPSECRET\nsecretKey = TOPSECRET\nbogus\n",
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::others_read);
  const QorGmServerSettingsLoad load = Load();
  EXPECT_TRUE(load.settings.baseUrl.empty());  // plain http to another host is refused
  EXPECT_EQ(load.settings.gameId, 0);
  EXPECT_TRUE(AnyProblemHolds(load, "refused"));
  EXPECT_TRUE(AnyProblemHolds(load, "gameId (" + (dir_ / "gm-server.conf").string() + ":2) is not a 32-bit integer"));
  EXPECT_TRUE(AnyProblemHolds(load, "expected key = value"));
  EXPECT_TRUE(AnyProblemHolds(load, "readable by other users"));
  for (const std::string& p : load.problems) EXPECT_EQ(p.find("TOPSECRET"), std::string::npos) << p;
  EXPECT_EQ(load.settings.Describe().find("TOPSECRET"), std::string::npos);
}

// None of these may block the start, grow memory or be taken silently; the flag and the
// environment still apply.
TEST_F(ServerSettingsTest, OnlyASmallRegularFileIsRead) {
  const auto path = dir_ / std::string(kQorGmServerSettingsFile);
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* problem;
  };
  // The oversized file is 11 + 8192 + 1 = 8204 bytes, just past the limit. A plain open of a FIFO
  // waits for a writer, and /dev/zero never reaches an end.
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "is not a regular file"},
      {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); }, "is not a regular file"},
      {"a folder", [&] { std::filesystem::create_directory(path); }, "is a folder"},
      {"an oversized file", [&] { WriteFile("gameId = 5\n" + std::string(kQorGmServerSettingsMaxBytes, '#') + "\n"); },
       "is larger than 8192 bytes"},
  };
  for (const Case& c : cases) {
    // Clears the previous case's entry, since mkfifo and create_symlink fail on an existing path.
    // For a link this removes the link itself, not its target.
    std::filesystem::remove_all(path);
    c.make();
    env_["AIRPORT_GM_GAME_ID"] = "9";
    const QorGmServerSettingsLoad load = Load("https://gm.example.com");
    EXPECT_TRUE(AnyProblemHolds(load, c.problem)) << c.what;
    // Exactly one problem: the file is reported once, and the environment and flag add none.
    EXPECT_EQ(load.problems.size(), 1u) << c.what;
    EXPECT_EQ(load.settings.gameId, 9) << c.what;  // nothing of the file, the rest still read
    EXPECT_EQ(load.settings.baseUrl, "https://gm.example.com") << c.what;
  }
  std::filesystem::remove_all(path);
  // A link to a regular file is that file.
  const auto target = dir_ / "elsewhere.conf";
  std::ofstream(target) << "gameId = 11\n";
  // The mode that counts is the target's; without this a permissive umask could add a warning and
  // break the check for no problems.
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::create_symlink(target, path);
  // Otherwise the 9 left from the loop would win over the file's 11.
  env_.clear();
  const QorGmServerSettingsLoad linked = Load();
  EXPECT_EQ(linked.settings.gameId, 11);
  EXPECT_TRUE(linked.problems.empty());
}

TEST_F(ServerSettingsTest, BadLinesAreReportedByNumberNeverByText) {
  WriteFile("gameId = 3\nsk_live_PASTEDSECRET\nPASTED = SECRET2\n");
  const QorGmServerSettingsLoad load = Load();
  EXPECT_EQ(load.settings.gameId, 3);
  EXPECT_TRUE(AnyProblemHolds(load, ":2: expected key = value"));
  EXPECT_TRUE(AnyProblemHolds(load, ":3: unknown key"));
  for (const std::string& p : load.problems) {
    EXPECT_EQ(p.find("PASTED"), std::string::npos) << p;
    EXPECT_EQ(p.find("SECRET"), std::string::npos) << p;
  }
}

TEST_F(ServerSettingsTest, AFileOthersMayChangeIsWarnedAbout) {
  using std::filesystem::perms;
  struct Case {
    perms extra;
    const char* problem;  ///< empty: no warning
  };
  const Case cases[] = {
      {perms::none, ""},
      {perms::group_write, "is writable by other users"},
      {perms::others_write, "is writable by other users"},
      {perms::group_read, "readable by other users"},
  };
  for (const Case& c : cases) {
    // Rewrites the same file each time; the mode is replaced, not added to, so one case's extra
    // bit does not carry into the next.
    WriteFile("gameId = 3\nsecretKey = k\n", perms::owner_read | perms::owner_write | c.extra);
    const QorGmServerSettingsLoad load = Load();
    if (*c.problem == '\0') {
      // front() is evaluated only when the expectation fails, which means the list has an entry.
      EXPECT_TRUE(load.problems.empty()) << load.problems.front();
    } else {
      EXPECT_TRUE(AnyProblemHolds(load, c.problem)) << c.problem;
      EXPECT_TRUE(AnyProblemHolds(load, "chmod 600"));
    }
  }
}

TEST_F(ServerSettingsTest, AddressesAreShownWithoutTheirPassword) {
  QorGmServerSettingsLoad load = Load("http://user:PW@127.0.0.1:8765");
  EXPECT_EQ(load.settings.baseUrl, "http://user:PW@127.0.0.1:8765");  // still used as given
  EXPECT_EQ(load.settings.Describe().find("PW"), std::string::npos) << load.settings.Describe();
  EXPECT_NE(load.settings.Describe().find("http://127.0.0.1:8765"), std::string::npos);
  WriteFile("server = http://user:PW@gm.example.com\n");
  load = Load();
  // An ASSERT, because with an empty list the loop below would pass without checking anything.
  ASSERT_TRUE(AnyProblemHolds(load, "refused"));
  for (const std::string& p : load.problems) EXPECT_EQ(p.find("PW"), std::string::npos) << p;
}

TEST(ServerUrl, PlainHttpOnlyToLoopback) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://gm.example.com", true},
      {"HTTPS://gm.example.com/api", true},
      {"http://127.0.0.1:8080", true},
      {"http://127.9.9.9", true},
      {"http://localhost:1234/x", false},
      {"http://[::1]:99", true},
      {"http://gm.example.com", false},
      {"http://128.0.0.1", false},
      {"http://127.0.0.1.evil.com", false},
      {"http://127.0.0.1@evil.com", false},
      {"ftp://127.0.0.1", false},
      {"127.0.0.1:80", false},
      {"https://", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAcceptedServerUrl(c.url), c.accepted) << c.url;
}

}  // namespace
}  // namespace airport
