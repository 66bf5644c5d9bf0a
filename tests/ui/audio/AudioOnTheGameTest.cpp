// The game's sound on its own content: the first launch, the silence of a rewarded video played by
// the simulated ads SDK (and none for a banner), the popups' sounds, and the footsteps of a level
// reached by travel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "airport/game/AirportZone.h"
#include "airport/game/InGameController.h"
#include "engine/audio/AudioSystem.h"
#include "playerdata/PlayerData.h"
#include "services/ads/QorAdController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicBehaviour.h"
#include "ui/audio/PlayerFootSoundBehaviour.h"
#include "ui/audio/UISoundBehaviour.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"

namespace airport {
namespace {

// Boots the game on its own content and checks which sounds are muted, playing or paused as ads,
// popups and travel happen. SoundRun caches the remote settings, boots, waits for a level in play
// and then picks up the AudioManager. The tests gather the audio sources by group from the
// manager's list and compare how many are muted. The install folder belongs to the test and not to
// the run, so a second run on it finds what the first one saved.
constexpr const char* kSoundOn =
    R"({"musicSystemEnabled":true,"soundSystemEnabled":true,"musicSystemDefaultValue":true,)"
    R"("soundSystemDefaultValue":true})";

/// A run of the first airport on the game's content; `settings` are the remote settings cached
/// by an earlier run (none: the built-in defaults).
struct SoundRun {
  // ASSERT macros cannot be used in a constructor, so failures here are only recorded. Each test
  // therefore checks what it needs, such as `manager`, before using it.
  explicit SoundRun(test::TempFolder& install, const char* settings = nullptr) : run(install) {
    if (settings != nullptr) {
      // Stored before Boot, so that the launch finds the settings as if an earlier run had cached
      // them.
      EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settings));
    }
    run.GiveSavedConsent();
    run.Boot();
    EXPECT_TRUE(run.RunUntilLevelInPlay());
    run.sim().RunFor(0.5);  // the main scene's first frames: the sounds and their manager start
    manager = AudioManager::Instance();
    EXPECT_NE(manager, nullptr);
  }
  /// Every gathered sound that has a source, by its group.
  std::vector<engine::AudioSource*> Sources(AudioGroup group) const {
    std::vector<engine::AudioSource*> out;
    // Entries whose sound is gone and sounds without a source are skipped, so the pointers
    // returned are never null. They are borrowed from the world and hold only while their objects
    // live, which is why MutedOf gathers them afresh.
    for (const auto& sound : manager->AudioBehaviours())
      if (sound.Get() != nullptr && sound->GetAudioGroup() == group && sound->AudioSource() != nullptr)
        out.push_back(sound->AudioSource());
    return out;
  }
  /// How many of the group's sources are muted, of how many.
  std::pair<std::size_t, std::size_t> MutedOf(AudioGroup group) const {
    const std::vector<engine::AudioSource*> sources = Sources(group);
    std::size_t muted = 0;
    for (const engine::AudioSource* s : sources) muted += s->Mute() ? 1u : 0u;
    // A group without sources gives {0, 0}, in which "all muted" and "none muted" look the same.
    return {muted, sources.size()};
  }
  bool ListenerPaused() { return engine::AudioSystem::Of(run.world()).ListenerPaused(); }

  test::LevelRun run;
  AudioManager* manager = nullptr;
};

TEST(AudioOnTheGameTest, AFirstLaunchWithoutRemoteSettingsMutesBothGroupsAndSavesThemMuted) {
  test::TempFolder install;
  {
    // The inner block ends this run before the next one starts on the same folder.
    SoundRun game(install);
    ASSERT_NE(game.manager, nullptr);
    EXPECT_TRUE(PlayerData::Instance().SoundInitialized());
    EXPECT_TRUE(PlayerData::Instance().IsMusicMuted());
    EXPECT_TRUE(PlayerData::Instance().IsSFXMuted());
    const auto [music, musicCount] = game.MutedOf(AudioGroup::Music);
    const auto [effects, effectCount] = game.MutedOf(AudioGroup::Environment);
    // The counts come first: without them, the two comparisons below would also pass for empty
    // groups.
    EXPECT_EQ(musicCount, 1u) << "the main scene's music";
    EXPECT_GE(effectCount, 9u) << "the main scene's sounds and the player's";
    EXPECT_EQ(music, musicCount);
    EXPECT_EQ(effects, effectCount);
    game.run.world().Quit();  // a normal quit: its pass saves what changed
  }
  // Only the saved switches matter in this run, so it boots without waiting for a level.
  test::LevelRun next(install);
  next.Boot();
  EXPECT_TRUE(PlayerData::Instance().SoundInitialized());
  EXPECT_TRUE(PlayerData::Instance().IsMusicMuted()) << "saved as muted";
  EXPECT_TRUE(PlayerData::Instance().IsSFXMuted());
}

TEST(AudioOnTheGameTest, ARewardedVideoPausesTheListenerAndSilencesWhatPlaysUntilItEndsAndABannerNothing) {
  test::TempFolder install;
  SoundRun game(install, kSoundOn);
  ASSERT_NE(game.manager, nullptr);
  // Gives the music time to start and fade in before its state is read.
  game.run.sim().RunFor(1.0);
  const std::vector<engine::AudioSource*> music = game.Sources(AudioGroup::Music);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_TRUE(music[0]->IsPlaying()) << "the music faded in";
  EXPECT_EQ(music[0]->Clip().name, "Music");
  EXPECT_EQ(game.MutedOf(AudioGroup::Music).first, 0u);
  EXPECT_EQ(game.MutedOf(AudioGroup::Environment).first, 0u);

  QorAdController* ads = QorAdController::Instance();
  ASSERT_NE(ads, nullptr);
  ads->StartBanner();
  // The time limits passed to RunUntil are in simulated seconds; the call gives false when the
  // condition has not come true by then.
  ASSERT_TRUE(game.run.sim().RunUntil([ads] { return ads->IsBannerVisible(); }, 30.0)) << "the banner shows";
  EXPECT_FALSE(game.ListenerPaused()) << "a banner changes nothing";
  EXPECT_EQ(game.MutedOf(AudioGroup::Music).first, 0u);
  EXPECT_EQ(game.MutedOf(AudioGroup::Environment).first, 0u);

  struct Case {
    const char* name;
    bool musicMutedByPlayer;
    bool paused;
    bool musicMutedDuring;
  };
  // The second case shows that the listener is paused only for music that can be heard. With the
  // music already muted by the player it keeps running, while the effects are still silenced.
  for (const Case& c :
       {Case{"nothing muted by the player", false, true, true}, Case{"music muted by the player", true, false, true}}) {
    SCOPED_TRACE(c.name);
    game.manager->MuteMusic(c.musicMutedByPlayer);
    int started = 0;
    int finished = 0;
    // Left empty until the handler runs, so a value that was never sampled cannot pass for false
    // or 0.
    std::optional<bool> pausedDuring;
    std::optional<std::size_t> musicDuring;
    std::optional<std::size_t> effectsDuring;
    // The state is sampled inside the event, at the moment the ad starts. This relies on the audio
    // manager's own handler having run before this one. The handlers refer to locals of this loop
    // pass, so the connections must end with it.
    engine::ScopedConnection s = QorAdController::AdStarted.Add(engine::World::CurrentOwner(), [&](AdFormat) {
      ++started;
      pausedDuring = game.ListenerPaused();
      musicDuring = game.MutedOf(AudioGroup::Music).first;
      effectsDuring = game.MutedOf(AudioGroup::Environment).first;
    });
    engine::ScopedConnection f =
        QorAdController::AdFinished.Add(engine::World::CurrentOwner(), [&](AdFormat, AdUserResult) { ++finished; });
    ASSERT_TRUE(game.run.sim().RunUntil([ads] { return ads->IsRewardedVideoReady(); }, 60.0));
    ads->StartRewarded("sound_test");
    // Once `started` is above 0 the three samples are set, which makes it valid to read them
    // below.
    ASSERT_TRUE(game.run.sim().RunUntil([&] { return started > 0; }, 10.0));
    EXPECT_EQ(*pausedDuring, c.paused);
    EXPECT_EQ(*musicDuring, c.musicMutedDuring ? 1u : 0u);
    // The first number of MutedOf is compared with the second, the size of the group, so no count
    // of the level's sounds is written down here.
    EXPECT_EQ(*effectsDuring, game.MutedOf(AudioGroup::Environment).second) << "every effect silent";
    ASSERT_TRUE(game.run.sim().RunUntil([&] { return finished > 0; }, 60.0));
    EXPECT_FALSE(game.ListenerPaused());
    // The end of the ad must not simply unmute: in the second case the one music source stays
    // muted.
    EXPECT_EQ(game.MutedOf(AudioGroup::Music).first, c.musicMutedByPlayer ? 1u : 0u) << "the player's choice again";
    EXPECT_EQ(game.MutedOf(AudioGroup::Environment).first, 0u);
  }
}

TEST(AudioOnTheGameTest, APopupOpeningPlaysPopUpAndItsClosingPopDown) {
  test::TempFolder install;
  SoundRun game(install, kSoundOn);
  auto* ui = game.run.world().FindObjectOfType<UISoundBehaviour>(true);
  ASSERT_NE(ui, nullptr);
  const engine::AudioSource& source = *ui->AudioSource();
  PopupManager* popups = Nav::Popup();
  ASSERT_NE(popups, nullptr);
  // The test waits on the play count and not on IsPlaying, since a short sound could start and end
  // between two checks.
  const int before = source.PlayCount();
  ASSERT_NE(popups->Open("SettingsPopup", NavigationType::Queue), nullptr);
  ASSERT_TRUE(game.run.sim().RunUntil([&] { return source.PlayCount() > before; }, 3.0));
  EXPECT_EQ(source.Clip().name, "PopUp");
  EXPECT_TRUE(source.IsPlaying());
  popups->Close("SettingsPopup");
  // Opening added one play, so only a count above before + 1 proves a second sound. Reading the
  // clip earlier could still give "PopUp".
  ASSERT_TRUE(game.run.sim().RunUntil([&] { return source.PlayCount() > before + 1; }, 3.0));
  EXPECT_EQ(source.Clip().name, "PopDown");
}

TEST(AudioOnTheGameTest, TheFootstepsOfALevelReachedByTravelFollowTheSwitchesAndTheAds) {
  test::TempFolder install;
  SoundRun game(install, kSoundOn);
  InGameController& inGame = *InGameController::Instance();
  inGame.ChangeZone(AirportZone::Zone2);
  ASSERT_TRUE(game.run.sim().RunUntil([&] { return !inGame.IsChangingZone(); }, 5.0));
  ASSERT_EQ(inGame.CurrentLevel->GetGameObject().Name(), "Level_Zone2");
  // The new level's sounds need a few frames to start and register with the manager.
  game.run.sim().RunFor(0.5);
  const std::vector<PlayerFootSoundBehaviour*> all = game.run.world().FindObjectsOfType<PlayerFootSoundBehaviour>(true);
  ASSERT_EQ(all.size(), 1u) << "the second airport's player has its footsteps, the first airport's are gone";
  PlayerFootSoundBehaviour* steps = all[0];
  bool gathered = false;
  for (const auto& sound : game.manager->AudioBehaviours()) gathered = gathered || sound.Get() == steps;
  EXPECT_TRUE(gathered) << "it joined the audio manager when it started";
  const engine::AudioSource& source = *steps->AudioSource();
  EXPECT_FALSE(source.Mute()) << "its start took the saved switch";
  // The argument 0.1 differs from the expected 0.5, so the check below can tell which of the two
  // was used.
  steps->PlayFootstep(0.1f);
  EXPECT_EQ(source.Clip().name, "Footstep");
  EXPECT_FLOAT_EQ(source.Volume(), 0.5f) << "the record's volume, not the argument";

  game.manager->MuteSound(true);
  EXPECT_TRUE(source.Mute()) << "the player's switch reaches it";
  // Unmuted again before the ad, as otherwise the mute during the ad would prove nothing.
  game.manager->MuteSound(false);
  EXPECT_FALSE(source.Mute());
  // The event is raised directly, without showing an ad, so only the reaction of its listeners is
  // tested.
  QorAdController::AdStarted.Raise(AdFormat::Interstitial);
  EXPECT_TRUE(source.Mute()) << "a full-screen ad silences it";
  QorAdController::AdFinished.Raise(AdFormat::Interstitial, AdUserResult::Watched);
  EXPECT_FALSE(source.Mute());
}

}  // namespace
}  // namespace airport
