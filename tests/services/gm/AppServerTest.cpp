// The airport program against a loopback server: the handshake with --server and the data folder's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/airport/App.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace {

// Runs the whole program in-process through RunApp and judges it by its exit code, its captured
// output and what the server logged. Repeated runs in one test share the data folder, and their
// output accumulates until the streams are cleared.
class AppServerTest : public ::testing::Test {
 protected:
  int Run(const std::string& server, bool debug = false) {
    airport_app::AppOptions o;
    o.debug = debug;
    o.contentDir = AIRPORT_CONTENT_DIR;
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
  // The server of the game 21, whose secret the data folder's settings hold.
  static loopback::ServerDef GameServer() {
    loopback::ServerDef def;
    // Has to match the secretKey line that the tests write to gm-server.conf; the server's
    // secretOk reports the comparison.
    def.secretKey = "app-secret";
    def.gameId = 21;
    return def;
  }
  void WriteSettings(const std::string& text) {
    const auto path = dir_ / "gm-server.conf";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // permissions change and before the program reads it. The file holds a key, hence access for
    // the owner alone.
    std::ofstream(path) << text;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }

  engine::test::TempFolder folder_;
  // Initialized from folder_, so it has to stay declared after it.
  std::filesystem::path dir_ = folder_.Path();
  std::ostringstream out_, err_;
};

TEST_F(AppServerTest, ServerFlagAndDataFolderSettingsPerformTheHandshake) {
  loopback::Server server(GameServer());
  ASSERT_TRUE(server.Start());
  WriteSettings("gameId = 21\nsecretKey = app-secret\n");
  ASSERT_EQ(Run(server.BaseUrl()), 0) << err_.str();
  const std::vector<loopback::LoggedRequest> requests = server.Requests("initialize");
  // An assertion, because the next check indexes the first request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].secretOk);
  EXPECT_NE(out_.str().find("game management Initialized, player id 1001"), std::string::npos) << out_.str();
  EXPECT_EQ(out_.str().find("app-secret"), std::string::npos);
  EXPECT_EQ(err_.str().find("app-secret"), std::string::npos);
}

// --debug shows why the server was not reached; neither the secret key, nor the password of the
// address, nor the install's device id appears on any line, with or without it.
TEST_F(AppServerTest, DebugShowsAFailedHandshakesReasonAndNoSecret) {
  loopback::Server server(GameServer());
  ASSERT_TRUE(server.Start());
  WriteSettings("gameId = 21\nsecretKey = app-secret\n");
  const std::string address = "http://user:PW@" + server.BaseUrl().substr(std::string("http://").size());
  for (const bool debug : {false, true}) {
    out_.str("");
    err_.str("");
    // Scripted again in each pass, because a scripted reply answers one request. The body is well
    // formed, so the status 500 is what makes it fail.
    server.Script("initialize", {500, R"({"ServerReturnCode":0,"playerId":4})", 0, false});
    ASSERT_EQ(Run(address, debug), 0) << err_.str();
    // The server's log spans both passes, so the second one has to bring it to at least two. A
    // lower bound leaves room for retries.
    ASSERT_GE(server.Requests("initialize").size(), debug ? 2u : 1u);
    const std::string all = out_.str() + err_.str();
    // Comparing the search result with the flag checks both directions: the reason appears with
    // --debug and is absent without it.
    EXPECT_EQ(all.find("Initialization FAILED!\nresponseCode: 500") != std::string::npos, debug) << all;
    EXPECT_EQ(all.find("Sending INITIALIZATION request to server: http://127.0.0.1") != std::string::npos, debug);
    // The game's own line, with the switch off too, once however often the SDK retries.
    const std::string told = "airport: the game-management server " + server.BaseUrl() + " was not reached";
    const std::size_t at = err_.str().find(told);
    EXPECT_NE(at, std::string::npos) << err_.str();
    // Looks for a second copy after the first. If there was none, npos + 1 wraps to 0 and the
    // search just starts at the front.
    EXPECT_EQ(err_.str().find(told, at + 1), std::string::npos) << err_.str();
    EXPECT_EQ(err_.str().find("(--debug shows why)") != std::string::npos, !debug) << err_.str();
    EXPECT_NE(out_.str().find("server http://127.0.0.1"), std::string::npos) << out_.str();
    EXPECT_EQ(all.find("app-secret"), std::string::npos) << all;
    EXPECT_EQ(all.find("PW"), std::string::npos) << all;
    std::string error;
    engine::PreferenceStoreDef storeDef;
    // The program has ended, so its store can be opened to learn the real device id instead of
    // assuming one.
    storeDef.path = (dir_ / "preferences.db").string();
    const auto store = engine::PreferenceStore::Open(storeDef, &error);
    ASSERT_TRUE(store) << error;
    const std::string deviceId = store->Plain().GetString("gmDeviceId");
    // An empty id would make the next check meaningless, since an empty string is found in any
    // text. The advertising id below is guarded for the same reason.
    ASSERT_FALSE(deviceId.empty());
    EXPECT_EQ(all.find(deviceId), std::string::npos) << all;
    const std::string advertisingId = store->Plain().GetString("gmAdvertisingId");
    if (!advertisingId.empty()) {
      EXPECT_EQ(all.find(advertisingId), std::string::npos) << all;
    }
  }
}

TEST_F(AppServerTest, WithoutAServerTheGameStartsOffline) {
  // An empty address is a valid way to play: the exit code is 0 and, as checked below, nothing is
  // written to the error stream.
  ASSERT_EQ(Run(""), 0) << err_.str();
  EXPECT_NE(out_.str().find("game management NotStarted"), std::string::npos) << out_.str();
  EXPECT_EQ(err_.str(), "");
}

}  // namespace
