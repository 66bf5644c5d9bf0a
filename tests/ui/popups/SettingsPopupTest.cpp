// The settings and ginger popups on the first airport: the haptics pair of buttons shows the one
// that fits the saved switch and each press saves the switch (turning them on plays one medium
// haptic), the music and effects switches show only where their remote system is on and each press
// flips the saved mute and its look, and the ginger popup closes only after a watched video.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "playerdata/PlayerData.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/audio/AudioManager.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/popups/GingerPopup.h"
#include "ui/popups/SettingsPopup.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {
namespace {

// Checks the settings and ginger popups against what is saved in the player data and what the
// remote settings, the video supply and the connection allow. SettingsRun writes the cached
// settings and scripts the video supply before it boots the airport, then opens the settings popup
// on request. The tests press the real buttons and after each press compare the saved flag with
// the button or image on screen. A null component counts as not shown here, so a missing reference
// fails a check instead of crashing it.
bool Shown(const engine::Component* c) { return c != nullptr && c->GetGameObject().ActiveSelf(); }

/// The first airport in play with `settings` as the cached remote settings.
class SettingsRun {
 public:
  // The order matters: the cached settings and the scripted video answers must be in place before
  // Boot, because the services start with whatever they find then.
  explicit SettingsRun(const char* settings = "{}", bool noVideo = false) {
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settings));
    if (noVideo) {
      run.ads().ScriptRewardedAvailability({false, 0.1});
      run.ads().ScriptRewardedAvailability({false, 1000});
    }
    run.world().SetRecordCalls(true);
    run.GiveSavedConsent();
    run.Boot();
    EXPECT_TRUE(run.RunUntilLevelInPlay());
    run.RunFor(1);
  }
  // Gives null when the active view is not a settings popup. It needs a level in play, since the
  // manager is used without a check.
  SettingsPopup* OpenSettings() {
    Nav::Popup()->Register(GameContentTypes::SettingsPopup, NavigationType::Stack);
    run.RunFor(0.5);
    return dynamic_cast<SettingsPopup*>(Nav::Popup()->ActiveView());
  }

  test::TempFolder install;
  test::LevelRun run{install};
};

// The visible button names the state a press leads to: while haptics are on, only the off button
// shows, and the other way round.
TEST(SettingsPopupTest, TheHapticsButtonsShowTheOtherStateAndSaveEachPress) {
  SettingsRun r;
  ASSERT_TRUE(PlayerData::Instance().HapticEnabled()) << "on by default";
  SettingsPopup* popup = r.OpenSettings();
  ASSERT_NE(popup, nullptr);
  engine::Button* on = popup->_hapticOnButton.Get();
  engine::Button* off = popup->_hapticOffButton.Get();
  ASSERT_NE(on, nullptr);
  ASSERT_NE(off, nullptr);
  EXPECT_FALSE(Shown(on));
  EXPECT_TRUE(Shown(off));
  engine::Haptics& haptics = engine::Haptics::Of(r.run.world());
  // Drops the haptics played during the boot and the opening, so the counts below belong to the
  // two presses alone.
  haptics.ClearCalls();

  EXPECT_TRUE(off->Click());
  EXPECT_FALSE(PlayerData::Instance().HapticEnabled());
  EXPECT_TRUE(Shown(on));
  EXPECT_FALSE(Shown(off));
  EXPECT_EQ(haptics.Played().size(), 0u);

  EXPECT_TRUE(on->Click());
  EXPECT_TRUE(PlayerData::Instance().HapticEnabled());
  EXPECT_FALSE(Shown(on));
  EXPECT_TRUE(Shown(off));
  r.run.RunFor(0.5);
  // Compares the whole list, so an extra haptic or one of another strength fails just as a missing
  // one does.
  EXPECT_EQ(haptics.Played(), std::vector<engine::HapticPreset>{engine::HapticPreset::MediumImpact});
}

TEST(SettingsPopupTest, TheSoundSwitchesShowWhereTheirSystemIsOnAndFlipTheSavedMute) {
  struct SwitchCase {
    const char* name;
    const char* settings;
    bool musicShown, sfxShown;
  };
  const SwitchCase cases[] = {
      {"the defaults", "{}", false, false},
      {"both systems on", R"({"musicSystemEnabled":"true","soundSystemEnabled":"true"})", true, true},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsRun r(c.settings);
    SettingsPopup* popup = r.OpenSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_musicButton->ActiveSelf(), c.musicShown);
    EXPECT_EQ(popup->_sfxButton->ActiveSelf(), c.sfxShown) << "the effects switch follows its remote system";
    // A hidden switch has nothing to press, so the defaults row ends here. Both switches are
    // hidden in that row, so none is left out.
    if (!c.musicShown) continue;
    struct Switch {
      const char* name;
      engine::GameObject* button;
      engine::Image* enabled;
      engine::Image* disabled;
      // A plain function pointer is enough because the lambdas below capture nothing. It reads the
      // player data anew at each call, so a press shows up at once.
      bool (*muted)();
    };
    const Switch switches[] = {
        {"music", popup->_musicButton.Get(), popup->_musicEnabledImage.Get(), popup->_musicDisabledImage.Get(),
         [] { return PlayerData::Instance().IsMusicMuted(); }},
        {"effects", popup->_sfxButton.Get(), popup->_sfxEnabledImage.Get(), popup->_sfxDisabledImage.Get(),
         [] { return PlayerData::Instance().IsSFXMuted(); }},
    };
    for (const Switch& s : switches) {
      SCOPED_TRACE(s.name);
      engine::Button* button = s.button->GetComponent<engine::Button>();
      ASSERT_NE(button, nullptr);
      // Takes the saved flag as it stands instead of assuming a default, and the look must already
      // match it.
      const bool first = s.muted();
      EXPECT_EQ(Shown(s.enabled), !first) << "the look of the saved flag";
      EXPECT_EQ(Shown(s.disabled), first);
      // Two presses prove a flip and not a one-way set. If the flag starts unmuted, the first
      // press mutes and shows the disabled image, and the second brings back the enabled one.
      for (int press = 1; press <= 2; ++press) {
        EXPECT_TRUE(button->Click());
        const bool expected = press == 1 ? !first : first;
        EXPECT_EQ(s.muted(), expected);
        EXPECT_EQ(Shown(s.enabled), !expected);
        EXPECT_EQ(Shown(s.disabled), expected);
      }
    }
  }
}

// Only the row with both a video and a connection may close the popup by itself. In the other two
// it has to stay open and still leave the player a way out.
TEST(GingerPopupTest, ItClosesAfterAWatchedVideoOnly) {
  struct GingerCase {
    const char* name;
    bool noVideo;
    bool offline;
    bool closed;
  };
  const GingerCase cases[] = {
      {"a watched video", false, false, true},
      {"no video to be had", true, false, false},
      {"no connection", false, true, false},
  };
  for (const GingerCase& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsRun r("{}", c.noVideo);
    // The argument includes inactive objects. The popup lies inactive in the scene, as the second
    // assertion below checks, and would not be found otherwise.
    auto* ginger = r.run.world().FindObjectOfType<GingerPopup>(true);
    ASSERT_NE(ginger, nullptr) << "placed in the main scene";
    ASSERT_TRUE(ginger->GetGameObject().ActiveSelf() == false);
    // Waits for a loaded video except where none will come. In the offline row the video is
    // therefore ready before the connection is cut, so that row tests the missing connection
    // alone.
    if (!c.noVideo) {
      ASSERT_TRUE(r.run.RunUntil([] { return QorAdController::Instance()->IsRewardedVideoReady(); }, 5));
    }
    if (c.offline) {
      r.run.network().Script(engine::NetworkReachability::NotReachable);
      ASSERT_TRUE(r.run.RunUntil([] { return !InternetConnectionController::HasConnection(); }, 3));
    }
    // Reached from the level content: shown as a popup view, without the navigation.
    ASSERT_TRUE(ginger->OpenPopup(std::make_shared<PopupParams>("GingerPopup")));
    r.run.RunFor(0.5);
    RewardedButtonBehaviour* flow = ginger->_rewardedButtonBehaviour.Get();
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(flow->RewardedButton(), nullptr);
    EXPECT_TRUE(flow->RewardedButton()->Click());
    // Long enough for the video to play through in the first row, and for a wrong late closing to
    // show in the other two.
    r.run.RunFor(12);
    EXPECT_EQ(ginger->GetGameObject().ActiveSelf(), !c.closed);
    // The watched-video row is done: its popup has closed and there is no button left to press.
    if (c.closed) continue;
    // Still open: no thanks closes it.
    ASSERT_NE(ginger->_noThanksButton.Get(), nullptr);
    EXPECT_TRUE(ginger->_noThanksButton->Click());
    r.run.RunFor(0.5);
    EXPECT_FALSE(ginger->GetGameObject().ActiveSelf());
  }
}

}  // namespace
}  // namespace airport
