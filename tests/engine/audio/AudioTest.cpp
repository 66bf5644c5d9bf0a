// Playback on the real clock, clip expiry by length and pitch, mute, listener pause, one-shots.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Plays clips of known length on an AudioSource and checks when it counts as playing. Tests start
// playback, let the simulation run and then read IsPlaying or Time; the lengths of 0.5 s and 30 s
// decide whether a clip ends within a test. The listener's pause is set through the AudioSystem of
// the same world, which the fixture holds beside its source.
const AudioClip kPop{"PopUp", 0.5f};
const AudioClip kMusic{"Music", 30};

class AudioTest : public ::testing::Test {
 protected:
  // The audio member is initialised from sim, so sim has to stay declared before it: members are
  // built in declaration order.
  AudioTest() : audio(AudioSystem::Of(sim.world())) {
    source = &sim->CreateGameObject("Sound").AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
  }
  SimWorld sim;
  AudioSystem& audio;
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, AClipStopsPlayingWhenItEndsAtItsPitch) {
  struct Case {
    float pitch;
    double endsAfter;  // real seconds
  };
  // A clip lasts its length divided by the pitch: 0.5 / 2 = 0.25 s. Each case looks 0.05 s before
  // that end and 0.01 s after it.
  for (const Case& c : {Case{1, 0.5}, Case{2, 0.25}, Case{0.5f, 1.0}}) {
    source->SetClip(kPop);
    source->SetPitch(c.pitch);
    source->Play();
    sim.RunFor(c.endsAfter - 0.05, 100);
    EXPECT_TRUE(source->IsPlaying()) << c.pitch;
    sim.RunFor(0.06, 100);
    EXPECT_FALSE(source->IsPlaying()) << c.pitch;
  }
}

TEST_F(AudioTest, PlaybackRunsOnRealTimeAtTimeScaleZero) {
  source->SetClip(kPop);
  source->Play();
  sim.SetTimeScale(0);
  sim.RunFor(0.6, 10);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, MuteSilencesWithoutStopping) {
  source->SetClip(kMusic);
  source->SetLoop(true);
  source->Play();
  source->SetMute(true);
  sim.RunFor(1, 10);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 1, 1e-3);
  source->SetMute(false);
  // Playback reaches 61 s in total, past two full rounds of the 30 s clip.
  sim.RunFor(60, 10);  // loops on
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, ListenerPauseFreezesSourcesThatStayPlaying) {
  source->SetClip(kPop);
  source->Play();
  auto& ui = sim->CreateGameObject("UiSound").AddComponent<AudioSource>();
  ui.SetPlayOnAwake(false);
  ui.SetIgnoreListenerPause(true);
  ui.SetClip(kPop);
  ui.Play();
  sim.RunFor(0.2, 10);
  audio.SetListenerPaused(true);
  // The paused source keeps its position of 0.2 s, so 0.3 s of the clip remain and the 0.4 s after
  // the pause finish it.
  sim.RunFor(5, 10);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.2, 1e-3);
  EXPECT_FALSE(ui.IsPlaying());  // it ignored the pause and ended
  audio.SetListenerPaused(false);
  sim.RunFor(0.4, 10);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, PlayRestartsAndStopPauseWork) {
  source->SetClip(kMusic);
  source->Play();
  sim.RunFor(1, 10);
  source->Play();
  EXPECT_FLOAT_EQ(source->Time(), 0);
  EXPECT_EQ(source->PlayCount(), 2);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  // This second passes while paused, so the time is still 0 after UnPause.
  sim.RunFor(1, 10);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndCountAsPlaying) {
  source->SetClip(kMusic);
  source->PlayOneShot(kPop, 0.5f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Clip(), kMusic);
  // Playing ends with the one-shot's 0.5 s, which shows that the 30 s clip set on the source was
  // not started.
  sim.RunFor(0.6, 10);
  EXPECT_FALSE(source->IsPlaying());
  ASSERT_EQ(source->OneShotHistory().size(), 1u);
  EXPECT_FLOAT_EQ(source->OneShotHistory()[0].volumeScale, 0.5f);
}

TEST_F(AudioTest, ClipChangesAndDisablingStopAndEnablingPlaysOnAwake) {
  source->SetClip(kMusic);
  source->Play();
  source->SetClip(kPop);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  source->SetPlayOnAwake(true);
  source->SetEnabled(true);
  EXPECT_TRUE(source->IsPlaying());
  source->SetClip(AudioClip{});
  source->Play();  // no clip: nothing
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, VolumeAndPitchAreClamped) {
  // Volume stays within 0 to 1, and pitch goes no higher than 3.
  source->SetVolume(1.5f);
  EXPECT_FLOAT_EQ(source->Volume(), 1);
  source->SetVolume(-1);
  EXPECT_FLOAT_EQ(source->Volume(), 0);
  source->SetPitch(5);
  EXPECT_FLOAT_EQ(source->Pitch(), 3);
  EXPECT_NE(source->GetInstanceID(), 0);
}

}  // namespace
}  // namespace engine::test
