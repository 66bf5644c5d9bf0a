// The airport program against a loopback server: the handshake with --server and the data folder's file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/airport/App.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace {

class AppServerTest : public ::testing::Test {
 protected:
  AppServerTest() {
    dir_ = std::filesystem::path(::testing::TempDir()) / ("svc9_app_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~AppServerTest() override { std::filesystem::remove_all(dir_); }

  int Run(const std::string& server) {
    airport_app::AppOptions o;
    o.contentDir = SVC9_CONTENT_DIR;
    o.dataDir = dir_.string();
    o.serverUrl = server;
    o.live = true;  // the reply arrives in real time
    o.seconds = 1.5;
    o.seed = 3;
    airport_app::RunHooks hooks;
    hooks.out = &out_;
    hooks.err = &err_;
    return airport_app::RunApp(o, hooks);
  }
  void WriteSettings(const std::string& text) {
    const auto path = dir_ / "gm-server.conf";
    std::ofstream(path) << text;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }

  std::filesystem::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(AppServerTest, ServerFlagAndDataFolderSettingsPerformTheHandshake) {
  loopback::ServerDef def;
  def.secretKey = "app-secret";
  def.gameId = 21;
  loopback::Server server(def);
  ASSERT_TRUE(server.Start());
  WriteSettings("gameId = 21\nsecretKey = app-secret\n");
  ASSERT_EQ(Run(server.BaseUrl()), 0) << err_.str();
  const std::vector<loopback::LoggedRequest> requests = server.Requests("initialize");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].secretOk);
  EXPECT_NE(out_.str().find("game management Initialized, player id 1001"), std::string::npos) << out_.str();
  EXPECT_EQ(out_.str().find("app-secret"), std::string::npos);
  EXPECT_EQ(err_.str().find("app-secret"), std::string::npos);
}

TEST_F(AppServerTest, WithoutAServerTheGameStartsOffline) {
  ASSERT_EQ(Run(""), 0) << err_.str();
  EXPECT_NE(out_.str().find("game management NotStarted"), std::string::npos) << out_.str();
  EXPECT_EQ(err_.str(), "");
}

}  // namespace
