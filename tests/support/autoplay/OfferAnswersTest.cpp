// The scripted player's answers to the ad-backed offers on the first airport, each offer's switch
// on in turn: it claims the double-it reward, takes the day popup's reward, and stands still while
// the interstitial chest holds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/airport/App.h"
#include "engine/core/World.h"
#include "playerdata/PlayerData.h"
#include "progression/pacing/InterstitialChestManager.h"
#include "progression/pacing/NewInterstitialDaySystemPopup.h"
#include "progression/pacing/NewInterstitialPopup.h"
#include "tests/support/autoplay/ServedAutoplay.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"

namespace airport_app {
namespace {

// Each case runs the program with one settings switch set to true, then judges the finished run.
// The stop hook, called between frames, feeds an OfferWatch, which compares what it finds with its
// previous look to count openings and chests. The hook always answers false, so it never cuts the
// run short. The case's check then reads the watch, the captured output and the player data left
// behind.
constexpr std::int64_t kOfferGameId = 7;
// The first session holds interstitials back for 120 s; then an offer comes every minute or two.
constexpr double kOfferSeconds = 900;

/// What a run saw between its frames.
struct OfferWatch {
  int popupsOpened = 0;
  int chestsDropped = 0;
  bool chestPlaying = false;
  double longestChest = 0;
  double chestSince = 0;
  // Address of the Params counted last, kept for comparison only and never read through.
  const void* lastOpening = nullptr;

  void Look(const std::string& contentType) {
    const engine::World* world = engine::World::Current();
    if (world == nullptr) return;
    const double now = world->Time().time;
    // A popup stays active over many frames, so an opening is told by the address of its Params:
    // three looks at the same one add 1 in all.
    if (airport::PopupManager* popups = airport::Nav::Popup())
      if (airport::PopupView* popup = popups->ActivePopupView();
          popup != nullptr && popup->ContentType == contentType && popup->Params.get() != lastOpening) {
        lastOpening = popup->Params.get();
        ++popupsOpened;
      }
    const airport::InterstitialChestManager* chest = airport::InterstitialChestManager::BoundInstance();
    const bool playing = chest != nullptr && chest->IsPlaying;
    // Only the change from not playing to playing counts a chest and restarts its clock.
    if (playing && !chestPlaying) {
      ++chestsDropped;
      chestSince = now;
    }
    // Updated on every look, so a chest still playing at the end of the run counts too: first seen
    // at 200 s and last at 204 s gives 4.
    if (playing) longestChest = std::max(longestChest, now - chestSince);
    chestPlaying = playing;
  }
};

struct OfferCase {
  const char* name;
  const char* switchKey;
  const char* contentType;
  /// What the run must show, from what it saw and its trace.
  void (*check)(const OfferWatch& watch, const std::string& trace);
};

void ClaimsTheDoubleIt(const OfferWatch& watch, const std::string& trace) {
  EXPECT_GE(watch.popupsOpened, 2) << "offered again after each claim";
  EXPECT_NE(trace.find("double-it: claims 75"), std::string::npos) << "the first offer's base amount, claimed";
  EXPECT_EQ(airport::PlayerData::Instance().DoubleRewardCounter(), 0) << "claimed, never doubled";
}

void TakesTheDaysReward(const OfferWatch& watch, const std::string& trace) {
  EXPECT_GE(watch.popupsOpened, 2);
  EXPECT_NE(trace.find("day popup: the reward button"), std::string::npos);
  EXPECT_GE(airport::PlayerData::Instance().Day(), 1) << "each answered popup closes a day";
}

void WaitsForTheChest(const OfferWatch& watch, const std::string& trace) {
  (void)trace;
  // With no chest at all longestChest stays 0 and the limit below would pass without having tested
  // anything.
  EXPECT_GE(watch.chestsDropped, 1);
  EXPECT_LT(watch.longestChest, 10.0) << "each chest opened after its interstitial";
}

class OfferAnswersTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferAnswersTest, TheScriptedPlayerAnswersTheOfferWithItsSwitchOn) {
  const OfferCase& c = GetParam();
  setenv("AIRPORT_AUTOPLAY_TRACE", "1", 1);
  test::ServedAutoplay run;
  // Start applies this edit before it creates the server, so the switch is already in the settings
  // handed out.
  ASSERT_TRUE(run.Start(kOfferGameId, kOfferSeconds, [&c](engine::JsonValue& s) { s[c.switchKey] = "true"; }));
  OfferWatch watch;
  run.hooks.stop = [&] {
    watch.Look(c.contentType);
    return false;
  };
  const int status = RunApp(run.options, run.hooks);
  // Cleared before the status assert, which leaves the test on failure and would otherwise pass
  // the variable on to later tests.
  unsetenv("AIRPORT_AUTOPLAY_TRACE");
  ASSERT_EQ(status, 0) << run.err.str();
  c.check(watch, run.out.str());
}

// The last argument names each case after its `name`, which must therefore be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Offers, OfferAnswersTest,
    ::testing::Values(OfferCase{"double_it", "NewInterstitialSystemEnabledAndroid",
                                airport::NewInterstitialPopup::kContentType, &ClaimsTheDoubleIt},
                      OfferCase{"day", "NewInterstitialDaySystemEnabledAndroid",
                                airport::NewInterstitialDaySystemPopup::kContentType, &TakesTheDaysReward},
                      OfferCase{"chest", "InterstitialChestSystemEnabledAndroid", "", &WaitsForTheChest}),
    [](const ::testing::TestParamInfo<OfferCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace airport_app
