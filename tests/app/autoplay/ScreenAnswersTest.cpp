// The scripted player's answers to the screens in its way on the first airport: the settings and
// store popups and the overlays with a close button (no video, no connection) are closed once
// their close button shows; the loading overlay is waited out.
#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/ScriptedPlayer.h"
#include "tests/airport/game/GameRun.h"
#include "ui/navigation/Nav.h"

namespace airport_app {
namespace {

struct ScreenCase {
  const char* name;
  bool popup;  ///< a popup, else an overlay
  const char* id;
  bool closed;  ///< the player closes it (else it is left alone)
};

TEST(ScreenAnswersTest, TheSettingsAndStorePopupsAndClosableOverlaysAreClosed) {
  const ScreenCase cases[] = {
      {"the settings popup", true, "SettingsPopup", true},       {"the store popup", true, "StorePopup", true},
      {"no video to be had", false, "AdsNotReadyOverlay", true}, {"no connection", false, "NoInternetOverlay", true},
      {"the loading overlay", false, "LoadingOverlay", false},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    airport::test::TempFolder install;
    airport::test::LevelRun run(install);
    run.Boot();
    ASSERT_TRUE(run.RunUntilLevelInPlay());
    ScriptedPlayer player(run.world(), ScriptedPlayerDef{});
    for (int frame = 0; frame < 300; ++frame) {
      player.Tick();
      run.Step();
    }
    if (c.popup) {
      airport::Nav::Popup()->Register(c.id, airport::NavigationType::Stack);
    } else {
      ASSERT_NE(airport::Nav::Overlay()->Open(c.id), nullptr);
    }
    for (int frame = 0; frame < 120; ++frame) {
      player.Tick();
      run.Step();
    }
    const bool open = c.popup ? airport::Nav::Popup()->CompareActiveContentType(c.id)
                              : airport::Nav::Overlay()->CompareActiveContentType(c.id);
    EXPECT_EQ(open, !c.closed);
  }
}

}  // namespace
}  // namespace airport_app
