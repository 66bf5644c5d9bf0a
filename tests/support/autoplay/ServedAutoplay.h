// A scripted run of the whole program in a data folder of its own, against a loopback
// game-management server that hands out the headless play-through's remote settings.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/airport/App.h"
#include "engine/json/JsonValue.h"
#include "tests/support/TempFolder.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace airport_app::test {

class ServedAutoplay {
 public:
  /// Loads the settings, lets `edit` change them, starts the server and points the program at it:
  /// `options` then plays `seconds` of simulated time with the scripted player, seed 1, and
  /// `hooks` writes into `out` and `err`.
  ::testing::AssertionResult Start(std::int64_t gameId, double seconds,
                                   const std::function<void(engine::JsonValue&)>& edit = {}) {
    loopback::ServerDef def;
    def.gameId = gameId;
    std::string error;
    if (!loopback::LoadSettings(AIRPORT_AUTOPLAY_SETTINGS, def, &error)) return ::testing::AssertionFailure() << error;
    if (edit) {
      engine::JsonValue settings = engine::JsonValue::parse(def.settings, nullptr, false);
      if (!settings.is_object()) return ::testing::AssertionFailure() << "the play-through's settings are no object";
      edit(settings);
      def.settings = settings.dump();
    }
    server_ = std::make_unique<loopback::Server>(def);
    if (!server_->Start()) return ::testing::AssertionFailure() << "the loopback server did not start";

    const std::filesystem::path data = dir_.Path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "gm-server.conf") << "gameId = " << gameId << "\n";
    std::filesystem::permissions(data / "gm-server.conf",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    options.contentDir = AIRPORT_CONTENT_DIR;
    options.dataDir = data.string();
    options.serverUrl = server_->BaseUrl();
    options.seconds = seconds;
    options.seed = 1;
    options.autoplay = true;
    hooks.out = &out;
    hooks.err = &err;
    return ::testing::AssertionSuccess();
  }

  AppOptions options;
  RunHooks hooks;
  std::ostringstream out, err;

 private:
  engine::test::TempFolder dir_;
  std::unique_ptr<loopback::Server> server_;
};

}  // namespace airport_app::test
