// The audio manager: the catalogue lookup, the first-launch seeding of the player's switches from
// the remote defaults, the switches, the silence of full-screen ads, and sounds that start late.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "services/ads/QorAdController.h"
#include "tests/ui/hud/HudWorld.h"
#include "ui/audio/AmbientSoundBehaviour.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/PassengerProcessSoundBehaviour.h"

namespace airport {
namespace {

// Tests the audio manager in small worlds built by hand, without the game's content. Each test
// puts the saved switches and the remote settings in place, adds sounds and a manager, and runs
// one step, in which they start. It then compares three places that must agree: the switches in
// PlayerData, the mute flag on the sources and, for the launch tests, a stored preference. Ads are
// imitated by raising the ad controller's events directly. The settings have to be delivered
// before that first step, because the manager's start reads them.
constexpr const char* kBothSystemsOn = R"({"musicSystemEnabled":true,"soundSystemEnabled":true})";

/// The player has chosen before (the seeding is done) and the remote switches are `settings`.
void LaterLaunch(bool musicMuted, bool sfxMuted, const std::string& settings) {
  // With this flag set, the manager's start keeps the saved switches and does not seed them from
  // the remote defaults.
  PlayerData::Instance().SetSoundInitialized(true);
  PlayerData::Instance().SetIsMusicMuted(musicMuted);
  PlayerData::Instance().SetIsSFXMuted(sfxMuted);
  test::HudWorld::DeliverRemote(settings);
}

/// A world with the frame-time cache, a catalogue of two records and the manager (not started yet).
class AudioSettingsTest : public ::testing::Test {
 protected:
  // Leaves the manager unstarted, so a test can still add sounds before the step that starts it.
  // LaterLaunch has to come before that step as well.
  void MakeManager() {
    world().CreateGameObject("App").AddComponent<GeneralEngineDataUtility>();
    engine::GameObject& go = world().CreateGameObject("Audio");
    manager = &go.AddComponent<AudioManager>();
    // Only these two types get a record, so that a lookup of another type, such as Slap, fails as
    // one test needs.
    for (AudioType type : {AudioType::Music, AudioType::PlayerPassengerProcess}) {
      auto& record = world().CreateGameObject(AudioTypeName(type)).AddComponent<AudioInformation>();
      record.audioType = type;
      record.clip = {AudioTypeName(type), 1};
      manager->_audioInformations.emplace_back(&record);
    }
  }
  /// A sound of `group` with a source (or none).
  AmbientSoundBehaviour& Sound(AudioGroup group, bool withSource = true) {
    engine::GameObject& go = world().CreateGameObject(group == AudioGroup::Music ? "MusicSound" : "EffectSound");
    // Without this component the sound's AudioSource() is null, a state the manager has to cope
    // with when it mutes a group.
    if (withSource) go.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    auto& sound = go.AddComponent<AmbientSoundBehaviour>();
    sound._audioGroup = group;
    return sound;
  }
  // Only for sounds made with a source: the pointer is not checked.
  static bool Muted(const AmbientSoundBehaviour& sound) { return sound.AudioSource()->Mute(); }

  engine::test::SimWorld& sim() { return run.sim(); }
  engine::World& world() { return run.world(); }

  test::HudWorld run;
  AudioManager* manager = nullptr;
};

TEST(AudioLaunchTest, AFirstLaunchSeedsThePlayersSwitchesFromTheRemoteDefaults) {
  struct Case {
    const char* name;
    const char* settings;
    bool musicMuted;
    bool sfxMuted;
    // The stored preference for the music system: 1 when the remote settings switch it on, 0 when
    // they switch it off or leave it out.
    int musicPrefs;
  };
  // In these rows a group starts unmuted just where both its system and its default are on. The
  // last row shows that the groups are judged separately: the sound is on while the music, which
  // is not mentioned, is muted.
  const Case cases[] = {
      {"no remote settings", "{}", true, true, 0},
      {"systems on, defaults off", kBothSystemsOn, true, true, 1},
      {"systems on, both defaults on",
       R"({"musicSystemEnabled":true,"soundSystemEnabled":true,"musicSystemDefaultValue":true,)"
       R"("soundSystemDefaultValue":true})",
       false, false, 1},
      {"only the sound default on", R"({"soundSystemEnabled":true,"soundSystemDefaultValue":true})", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case: if the seeding of an earlier case still counted as done, the
    // remote defaults would no longer be applied.
    test::HudWorld fresh;
    test::HudWorld::DeliverRemote(c.settings);
    fresh.world().CreateGameObject("App").AddComponent<GeneralEngineDataUtility>();
    auto& musicGo = fresh.world().CreateGameObject("Music");
    musicGo.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    auto& music = musicGo.AddComponent<AmbientSoundBehaviour>();
    music._audioGroup = AudioGroup::Music;
    auto& effectGo = fresh.world().CreateGameObject("Effect");
    effectGo.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    // The group is not set here; the checks below show that the component's default group follows
    // the sound switch.
    auto& effect = effectGo.AddComponent<AmbientSoundBehaviour>();
    fresh.world().CreateGameObject("Audio").AddComponent<AudioManager>();
    // One step starts the sounds and the manager, which seeds the switches and mutes the sources.
    fresh.sim().Step();

    EXPECT_TRUE(PlayerData::Instance().SoundInitialized());
    EXPECT_EQ(PlayerData::Instance().IsMusicMuted(), c.musicMuted);
    EXPECT_EQ(PlayerData::Instance().IsSFXMuted(), c.sfxMuted);
    EXPECT_EQ(music.AudioSource()->Mute(), c.musicMuted);
    EXPECT_EQ(effect.AudioSource()->Mute(), c.sfxMuted);
    // The fallback -1 is neither of the expected values, so a preference that was never written
    // fails the check.
    EXPECT_EQ(PlayerStats::Store()->Plain().GetInt(GameConfig::MusicSystemEnabledPrefsKey, -1), c.musicPrefs);
  }
}

TEST(AudioLaunchTest, ALaterLaunchKeepsThePlayersSwitchesUnlessTheSystemIsOff) {
  struct Case {
    const char* name;
    const char* settings;
    // Music switch saved before the launch. Where it is false and `musicMuted` is true, the mute
    // can only come from the music system being off.
    bool musicMutedBefore;
    bool musicMuted;  // after the start, saved and on the source
    bool sfxMuted;
    int musicPrefs;
  };
  // A system that is off mutes its group and also saves that mute, overriding the player's choice.
  // A system that is on leaves the saved switch alone, in either position.
  const Case cases[] = {
      {"both systems on, nothing muted", kBothSystemsOn, false, false, false, 1},
      {"both systems on, music muted by the player", kBothSystemsOn, true, true, false, 1},
      {"the music system off", R"({"soundSystemEnabled":true})", false, true, false, 0},
      {"the sound system off", R"({"musicSystemEnabled":true})", false, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HudWorld fresh;
    // The effects are saved as unmuted in every case, so a muted result comes from the sound
    // system being off.
    LaterLaunch(c.musicMutedBefore, false, c.settings);
    fresh.world().CreateGameObject("App").AddComponent<GeneralEngineDataUtility>();
    auto& musicGo = fresh.world().CreateGameObject("Music");
    musicGo.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    auto& music = musicGo.AddComponent<AmbientSoundBehaviour>();
    music._audioGroup = AudioGroup::Music;
    fresh.world().CreateGameObject("Audio").AddComponent<AudioManager>();
    fresh.sim().Step();
    EXPECT_EQ(PlayerData::Instance().IsMusicMuted(), c.musicMuted);
    EXPECT_EQ(PlayerData::Instance().IsSFXMuted(), c.sfxMuted);
    EXPECT_EQ(music.AudioSource()->Mute(), c.musicMuted);
    EXPECT_EQ(PlayerStats::Store()->Plain().GetInt(GameConfig::MusicSystemEnabledPrefsKey, -1), c.musicPrefs);
  }
}

TEST_F(AudioSettingsTest, TheSwitchesSaveAndReachEverySoundOfTheirGroupThatHasASource) {
  LaterLaunch(false, false, kBothSystemsOn);
  MakeManager();
  AmbientSoundBehaviour& music = Sound(AudioGroup::Music);
  AmbientSoundBehaviour& effect = Sound(AudioGroup::Environment);
  AmbientSoundBehaviour& silent = Sound(AudioGroup::Music, false);
  sim().Step();
  // The sound without a source is registered too, so the calls below have to pass over it.
  ASSERT_EQ(manager->AudioBehaviours().size(), 3u);
  manager->MuteMusic(true);
  EXPECT_TRUE(Muted(music));
  // Muting the music must not touch the other group.
  EXPECT_FALSE(Muted(effect));
  EXPECT_TRUE(PlayerData::Instance().IsMusicMuted());
  EXPECT_EQ(silent.AudioSource(), nullptr);
  manager->MuteSound(true);
  EXPECT_TRUE(Muted(effect));
  EXPECT_TRUE(PlayerData::Instance().IsSFXMuted());
  // Both switches are turned back to show that unmuting is saved and passed on in the same way as
  // muting.
  manager->MuteMusic(false);
  manager->MuteSound(false);
  EXPECT_FALSE(Muted(music));
  EXPECT_FALSE(Muted(effect));
  EXPECT_FALSE(PlayerData::Instance().IsMusicMuted());
  EXPECT_FALSE(PlayerData::Instance().IsSFXMuted());
}

TEST(AudioLaunchTest, AFullScreenAdSilencesTheGroupsThatPlayAndABannerNothing) {
  struct Case {
    const char* name;
    const char* settings;
    bool musicMuted;
    bool sfxMuted;
    AdFormat format;
    // While the ad plays:
    bool paused;
    bool musicSilent;
    bool effectSilent;
  };
  // During a full-screen ad both groups are silent, whoever had muted them before. The listener's
  // pause depends on the music alone: it stays off when the player had muted the music, but comes
  // on when only the effects were muted. A banner changes none of the three.
  const Case cases[] = {
      {"rewarded, both on", kBothSystemsOn, false, false, AdFormat::RewardedVideo, true, true, true},
      {"interstitial, both on", kBothSystemsOn, false, false, AdFormat::Interstitial, true, true, true},
      {"rewarded, music muted by the player", kBothSystemsOn, true, false, AdFormat::RewardedVideo, false, true, true},
      {"rewarded, effects muted by the player", kBothSystemsOn, false, true, AdFormat::RewardedVideo, true, true, true},
      {"rewarded, the sound system off", R"({"musicSystemEnabled":true})", false, false, AdFormat::RewardedVideo, true,
       true, true},
      {"a banner", kBothSystemsOn, false, false, AdFormat::Banner, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HudWorld fresh;
    LaterLaunch(c.musicMuted, c.sfxMuted, c.settings);
    fresh.world().CreateGameObject("App").AddComponent<GeneralEngineDataUtility>();
    // The source is owned by this case's world, so the reference returned is good only until the
    // end of the loop pass.
    auto make = [&fresh](AudioGroup group) -> engine::AudioSource& {
      engine::GameObject& go = fresh.world().CreateGameObject("Sound");
      auto& source = go.AddComponent<engine::AudioSource>();
      source.SetPlayOnAwake(false);
      go.AddComponent<AmbientSoundBehaviour>()._audioGroup = group;
      return source;
    };
    engine::AudioSource& music = make(AudioGroup::Music);
    engine::AudioSource& effect = make(AudioGroup::Environment);
    fresh.world().CreateGameObject("Audio").AddComponent<AudioManager>();
    fresh.sim().Step();
    // Read after the start and not taken from the case, because the start itself can mute. With
    // the sound system off, the saved effects switch is false, yet the source is already muted
    // here.
    const bool musicBefore = music.Mute();
    const bool effectBefore = effect.Mute();

    QorAdController::AdStarted.Raise(c.format);
    EXPECT_EQ(engine::AudioSystem::Of(fresh.world()).ListenerPaused(), c.paused);
    EXPECT_EQ(music.Mute(), c.musicSilent);
    EXPECT_EQ(effect.Mute(), c.effectSilent);
    QorAdController::AdFinished.Raise(c.format, AdUserResult::Watched);
    EXPECT_FALSE(engine::AudioSystem::Of(fresh.world()).ListenerPaused());
    // Compared with the state before the ad, so a group that was silent already must stay silent
    // once the ad has ended.
    EXPECT_EQ(music.Mute(), musicBefore) << "the player's choice again";
    EXPECT_EQ(effect.Mute(), effectBefore);
  }
}

TEST_F(AudioSettingsTest, ASoundThatStartsAfterTheManagerFollowsTheSwitchesAndTheAds) {
  LaterLaunch(false, false, kBothSystemsOn);
  MakeManager();
  sim().Step();
  // The manager has to be running before the sound is made, as otherwise its start could have
  // gathered the sound and nothing would be shown about late ones.
  ASSERT_TRUE(manager->HasStarted());
  AmbientSoundBehaviour& late = Sound(AudioGroup::Environment);
  sim().Step();
  EXPECT_FALSE(Muted(late)) << "its start takes the saved switch";
  ASSERT_EQ(manager->AudioBehaviours().size(), 1u) << "it joined the manager";
  QorAdController::AdStarted.Raise(AdFormat::Interstitial);
  EXPECT_TRUE(Muted(late));
  // An aborted ad must bring the sound back just like one watched to its end.
  QorAdController::AdFinished.Raise(AdFormat::Interstitial, AdUserResult::Aborted);
  EXPECT_FALSE(Muted(late));
  // Left muted on purpose: the sound made next has to pick up this saved switch when it starts.
  manager->MuteSound(true);
  EXPECT_TRUE(Muted(late));

  // A sound that is destroyed leaves the manager; one made again joins once.
  world().Destroy(late.GetGameObject());
  AmbientSoundBehaviour& again = Sound(AudioGroup::Environment);
  // In this step the new sound starts and joins the manager by itself, before the explicit
  // Register below.
  sim().Step();
  EXPECT_TRUE(Muted(again)) << "the saved switch is muted now";
  // A second registration of the same sound must not add a second entry. The size of 1 also shows
  // that the destroyed sound is no longer listed.
  manager->Register(again);
  ASSERT_EQ(manager->AudioBehaviours().size(), 1u);
  EXPECT_EQ(manager->AudioBehaviours()[0].Get(), &again);
}

TEST_F(AudioSettingsTest, AMissingRecordIsLoggedAndAnAuthoredVolumeReachesItsSounds) {
  LaterLaunch(false, false, kBothSystemsOn);
  MakeManager();
  engine::GameObject& go = world().CreateGameObject("Processed");
  go.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
  auto& processed = go.AddComponent<PassengerProcessSoundBehaviour>();
  sim().Step();

  // A type without a record gives null and an error in the log, so callers have to check the
  // result.
  EXPECT_EQ(manager->GetAudioInformationWithType(AudioType::Slap), nullptr);
  EXPECT_TRUE(sim().Logged(engine::LogType::Error, "Audio Type not found! Type: Slap"));
  AudioInformation* record = manager->GetAudioInformationWithType(AudioType::PlayerPassengerProcess);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->clip.name, "PlayerPassengerProcess");

  processed.PlayPlayerPassengerProcessSound();
  EXPECT_TRUE(processed.AudioSource()->IsPlaying());
  // The test has set no volume on the record yet, so 0.5 is the value the sound plays at by
  // default.
  EXPECT_FLOAT_EQ(processed.AudioSource()->Volume(), 0.5f);
  // No step follows: setting the record's volume changes the source of a sound that is already
  // playing within the call itself.
  record->SetVolume(0.8f);
  EXPECT_FLOAT_EQ(processed.AudioSource()->Volume(), 0.8f) << "at once";
  EXPECT_FLOAT_EQ(record->Volume(), 0.8f);
}

}  // namespace
}  // namespace airport
