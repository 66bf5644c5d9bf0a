// Fades and blends of audio sources on game time: their rate, their keys, their warnings.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "tests/ui/hud/HudWorld.h"
#include "ui/audio/AudioController.h"

namespace airport {
namespace {

// Runs AudioController's fades and blends on two sources in a simulated world, then reads back
// volume, pitch, play state and logged warnings. The tests advance game time by hand, so the
// volume to expect follows from the seconds stepped. Running fades are tracked by
// CoroutineController under a key made of a name and the source's instance id. That key decides
// whether a repeated fade is dropped and shows whether a fade is still alive.
const engine::AudioClip kLong{"Long", 100};
const engine::AudioClip kOther{"Other", 100};

class AudioControllerTest : public ::testing::Test {
 protected:
  AudioControllerTest() {
    world().CreateGameObject("App").AddComponent<GeneralEngineDataUtility>();
    a = &MakeSource("A");
    b = &MakeSource("B");
  }
  engine::AudioSource& MakeSource(const char* name) {
    auto& source = world().CreateGameObject(name).AddComponent<engine::AudioSource>();
    // The source stays silent until a test plays it, which the fade-in cases need as their
    // starting state.
    source.SetPlayOnAwake(false);
    source.SetClip(kLong);
    return source;
  }
  engine::test::SimWorld& sim() { return run.sim(); }
  engine::World& world() { return run.world(); }
  bool Warned(const char* text) { return sim().Logged(engine::LogType::Warning, text); }

  test::HudWorld run;
  // Both sources belong to the world inside `run`; these pointers only borrow them and dangle once
  // their object is destroyed.
  engine::AudioSource* a = nullptr;
  engine::AudioSource* b = nullptr;
};

TEST_F(AudioControllerTest, AFadeInRisesOneUnitASecondAndEndsWithinAStepPastItsTarget) {
  AudioController::FadeIn(*a, 0.5f, 1.3f);
  // The volume goes 0.2, 0.4, 0.6 and the fade ends there, as 0.6 is the first value past the
  // target 0.5. It is not cut back to the target, and the three further steps change nothing.
  for (int i = 0; i < 6; ++i) sim().Step(0.2);
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_FLOAT_EQ(a->Pitch(), 1.3f);
  EXPECT_NEAR(a->Volume(), 0.6f, 1e-5f) << "three steps of 0.2";
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning(AudioController::KeyOf("FadeInBlendKey", *a)));
}

TEST_F(AudioControllerTest, ASecondFadeOfTheSameKindIsDroppedWhileTheFirstRuns) {
  AudioController::FadeIn(*a, 0.5f, 1);
  AudioController::FadeIn(*a, 1.0f, 2);
  sim().RunFor(2);
  // The tolerance is one frame at 60 frames a second, the furthest a fade of one unit a second can
  // pass its target. The other tests use the same bound.
  EXPECT_NEAR(a->Volume(), 0.5f, 1.0f / 60 + 1e-4f) << "the first target";
  EXPECT_FLOAT_EQ(a->Pitch(), 1);
  // Had the second fade run, it would have found the source playing and logged this warning.
  EXPECT_FALSE(Warned("Audio Source is already playing!")) << "the second never ran";
}

TEST_F(AudioControllerTest, AFadeOnASourceInTheWrongStateWarnsAndLeavesItAlone) {
  struct Case {
    const char* name;
    bool playing;
    // Lambdas without captures convert to this plain function pointer, so calls with different
    // parameters fit one table.
    void (*fade)(engine::AudioSource&);
    const char* warning;
  };
  const Case cases[] = {
      {"fade-in of a playing source", true, [](engine::AudioSource& s) { AudioController::FadeIn(s, 1, 2); },
       "Audio Source is already playing!"},
      {"fade-out of a silent source", false, [](engine::AudioSource& s) { AudioController::FadeOut(s); },
       "Audio Source is not playing!"},
      {"volume blend of a silent source", false,
       [](engine::AudioSource& s) { AudioController::SetVolumeBlend(s, 0.1f); }, "Audio source not playing!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Warnings of an earlier case would otherwise satisfy the check of this one.
    sim().ClearLogs();
    a->Stop();
    // These values differ from what the fades ask for (volume 1 or 0.1, pitch 2), so a fade that
    // ran in spite of its warning would show.
    a->SetVolume(0.7f);
    a->SetPitch(1);
    if (c.playing) a->Play();
    c.fade(*a);
    sim().RunFor(1);
    EXPECT_TRUE(Warned(c.warning));
    EXPECT_FLOAT_EQ(a->Volume(), 0.7f);
    EXPECT_FLOAT_EQ(a->Pitch(), 1);
    EXPECT_EQ(a->IsPlaying(), c.playing);
  }
}

TEST_F(AudioControllerTest, AFadeOutLowersToSilenceAndStopsAndAPausedGameHoldsIt) {
  a->SetVolume(0.5f);
  a->Play();
  AudioController::FadeOut(*a);
  sim().Step(0.1);
  sim().Step(0.1);
  // Taken in the middle of the fade, so that the pause has a value to hold and the fade still has
  // a way to go.
  const float held = a->Volume();
  EXPECT_LT(held, 0.5f);
  sim().SetTimeScale(0);
  sim().RunFor(1);
  EXPECT_FLOAT_EQ(a->Volume(), held) << "no game time, no step";
  EXPECT_TRUE(a->IsPlaying());
  sim().SetTimeScale(1);
  sim().RunFor(1);
  // A fade-out has to land on exactly 0, with no overshoot allowed, unlike the fade-in.
  EXPECT_FLOAT_EQ(a->Volume(), 0);
  EXPECT_FALSE(a->IsPlaying());
}

TEST_F(AudioControllerTest, AVolumeBlendMovesEitherWayAndANewOneReplacesIt) {
  a->SetVolume(0.2f);
  a->Play();
  AudioController::SetVolumeBlend(*a, 0.9f);
  sim().RunFor(0.3);
  // The rise must gain more than 0.1 within 0.3 seconds, yet still be short of 0.9 when the next
  // blend replaces it.
  EXPECT_GT(a->Volume(), 0.3f);
  AudioController::SetVolumeBlend(*a, 0.1f);  // stops the rise where it stands
  sim().RunFor(2);
  EXPECT_NEAR(a->Volume(), 0.1f, 1.0f / 60 + 1e-4f);
  EXPECT_TRUE(a->IsPlaying());
}

TEST_F(AudioControllerTest, AClipBlendFadesOutSwapsAndFadesInAndARepeatStartsFromWhereItStands) {
  a->SetVolume(1);
  a->Play();
  AudioController::BlendClip(*a, kOther, 0.8f, 1.5f);
  sim().RunFor(0.5);
  EXPECT_EQ(a->Clip(), kLong) << "still fading out";
  const float midway = a->Volume();
  // The blend first lowers the old clip from 1 at one unit a second, so half a second leaves about
  // 0.5.
  EXPECT_NEAR(midway, 0.5f, 0.05f);
  AudioController::BlendClip(*a, kOther, 0.8f, 1.5f);
  sim().Step();
  sim().Step();
  // A repeat that began again from full volume would stand above `midway` here.
  EXPECT_LT(a->Volume(), midway) << "a fade-out again, from the current volume";
  // About 0.5 of volume was left to lose, so 0.6 seconds more reaches silence, where the clip is
  // swapped. The 1.5 seconds after that cover the rise to 0.8.
  sim().RunFor(0.6);
  EXPECT_EQ(a->Clip(), kOther);
  EXPECT_TRUE(a->IsPlaying());
  sim().RunFor(1.5);
  EXPECT_NEAR(a->Volume(), 0.8f, 1.0f / 60 + 1e-4f);
  EXPECT_FLOAT_EQ(a->Pitch(), 1.5f);
}

TEST_F(AudioControllerTest, ABlendMovesTheSoundToTheOtherSource) {
  struct Case {
    const char* name;
    BlendType type;
    bool fromPlaying;
    bool toPlaying;
    const char* warning;  // empty: the blend runs
  };
  const Case cases[] = {
      {"in and out", BlendType::InOut, true, false, ""},
      {"mesh", BlendType::Mesh, true, false, ""},
      {"mesh from a silent source", BlendType::Mesh, false, false, "trying to fade out is not playing!"},
      {"mesh to a playing source", BlendType::Mesh, true, true,
       "The audio source you're trying to fade in is already playing!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim().ClearLogs();
    for (engine::AudioSource* s : {a, b}) {
      s->Stop();
      s->SetVolume(0.6f);
    }
    if (c.fromPlaying) a->Play();
    if (c.toPlaying) b->Play();
    AudioController::Blend(*a, *b, 0.6f, 0.9f, c.type);
    // Long enough even if the two fades follow one another: 0.6 down and 0.6 up take 1.2 seconds.
    sim().RunFor(2);
    // A refused blend must leave both sources as they were, so the checks for a finished blend are
    // skipped.
    if (*c.warning != '\0') {
      EXPECT_TRUE(Warned(c.warning));
      EXPECT_EQ(a->IsPlaying(), c.fromPlaying);
      EXPECT_FLOAT_EQ(b->Volume(), 0.6f);
      continue;
    }
    EXPECT_FALSE(a->IsPlaying()) << "the old source stops";
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_NEAR(b->Volume(), 0.6f, 1.0f / 60 + 1e-4f);
    EXPECT_FLOAT_EQ(b->Pitch(), 0.9f);
  }
}

TEST_F(AudioControllerTest, ASourceDestroyedDuringItsFadeEndsTheFade) {
  AudioController::FadeIn(*a, 1, 1);
  sim().Step();
  sim().Step();
  // The key is built from the source's instance id, so it has to be taken while the source still
  // exists.
  const std::string key = AudioController::KeyOf("FadeInBlendKey", *a);
  world().Destroy(a->GetGameObject());
  sim().RunFor(0.2);
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning(key));
}

TEST_F(AudioControllerTest, TheInstantOperationsPlaySetAndStop) {
  // No step is run in this test: the instant operations take effect within the call.
  AudioController::PlayInstant(*a, 0.4f, 1.1f);
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_FLOAT_EQ(a->Volume(), 0.4f);
  EXPECT_FLOAT_EQ(a->Pitch(), 1.1f);
  AudioController::SetVolumeInstant(*a, 0.9f);
  EXPECT_FLOAT_EQ(a->Volume(), 0.9f);
  AudioController::StopInstant(*a);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(AudioController::KeyOf("clipBlendKey", *a), "clipBlendKey" + std::to_string(a->GetInstanceID()));
}

}  // namespace
}  // namespace airport
