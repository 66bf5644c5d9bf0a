// The rewarded-video flow: the connection check, one yes-or-no outcome per attempt from the ads
// facade's reports, and the button's state after each outcome.
#include <gtest/gtest.h>

#include <vector>

#include "engine/net/Reachability.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "services/ads/QorAdController.h"
#include "tests/support/SimWorld.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {
namespace {

// Tests of the rewarded-video button flow, driven by raising the ads facade's events by hand
// instead of playing a video. MakeButton builds a button with its flow on a scripted network, and
// Press starts an attempt and records what comes back. The connection answers gather in `checks`
// and the outcomes in `results`, so a missing or doubled report shows up as a wrong vector.
// MakeButton must run before Press. The world owns the button and the flow, the fixture only
// points to them, and `result` is declared last so that the subscription ends before the world
// does.
class RewardedButtonTest : public ::testing::Test {
 protected:
  void MakeButton(bool online, bool reusable) {
    engine::World& w = sim.world();
    engine::Reachability* network = w.GetSystem<engine::Reachability>();
    // The system is added once per world, because a test may call this several times; later calls
    // just script the existing one anew.
    if (network == nullptr) network = &w.AddSystem<engine::Reachability>();
    network->Script(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                           : engine::NetworkReachability::NotReachable);
    // Comes after the network is scripted, so the controller starts from the state the case asks
    // for.
    InternetConnectionController::Initialize();
    engine::GameObject& go = w.CreateGameObject("Offer");
    button = &go.AddComponent<engine::Button>();
    flow = &go.AddComponent<RewardedButtonBehaviour>();
    // Wires by hand the fields the flow needs, before the step that gives the new components their
    // first frame.
    flow->_rewardedButton = button;
    flow->_isReusable = reusable;
    sim.Step();
  }
  /// Starts an attempt that listens to its outcome as every offer does.
  void Press() {
    flow->StartRewarded(
        [this](bool connected) {
          checks.push_back(connected);
          // Subscribes only after a positive connection answer, so an attempt refused for lack of
          // a connection records no outcome. Keeping the connection in `result` replaces the one
          // from the previous attempt.
          if (connected) result = flow->AdResulted.Add([this](bool ok) { results.push_back(ok); });
        },
        {});
  }

  engine::test::SimWorld sim;
  engine::Button* button = nullptr;
  RewardedButtonBehaviour* flow = nullptr;
  std::vector<bool> checks;
  std::vector<bool> results;
  engine::ScopedConnection result;
};

TEST_F(RewardedButtonTest, WithoutAConnectionTheCallbackHearsNoAndNoOutcomeComes) {
  MakeButton(false, false);
  Press();
  // A watched report arrives although no attempt is running; it must not be taken for the outcome
  // of the refused one.
  QorAdController::AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::Watched);
  // No step is run after Press, so the connection answer has to arrive within the call.
  EXPECT_EQ(checks, std::vector<bool>{false});
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(flow->IsAttemptRunning());
}

TEST_F(RewardedButtonTest, EachAttemptEndsWithOneOutcome) {
  struct Case {
    const char* name;
    bool reusable;
    bool finished;  // true: AdFinished with `user`; false: AdRequestResult with `load`
    AdUserResult user;
    AdNetworkResult load;
    bool watched;
    bool buttonAfter;
  };
  // Each case uses one of the two report columns, chosen by `finished`; the other holds a filler
  // value. The last column shows the rule for the button: it stays disabled only after a watched
  // video on a one-off button, and otherwise can be pressed again.
  const Case cases[] = {
      {"watched, one-off button", false, true, AdUserResult::Watched, AdNetworkResult::Fill, true, false},
      {"watched, reusable button", true, true, AdUserResult::Watched, AdNetworkResult::Fill, true, true},
      {"closed early", false, true, AdUserResult::Aborted, AdNetworkResult::Fill, false, true},
      {"failed to play", false, true, AdUserResult::Error, AdNetworkResult::Fill, false, true},
      {"no fill", false, false, AdUserResult::Watched, AdNetworkResult::NoFill, false, true},
      {"failed load", false, false, AdUserResult::Watched, AdNetworkResult::Fail, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    checks.clear();
    results.clear();
    MakeButton(true, c.reusable);
    Press();
    ASSERT_EQ(checks, std::vector<bool>{true});
    // Both reports would end the attempt if their format were ignored, the first as watched and
    // the second as a failure.
    QorAdController::AdFinished.Raise(AdFormat::Interstitial, AdUserResult::Watched);
    QorAdController::AdRequestResult.Raise(AdFormat::Banner, AdNetworkResult::NoFill);
    EXPECT_TRUE(results.empty()) << "other formats are not this attempt's";
    if (c.finished)
      QorAdController::AdFinished.Raise(AdFormat::RewardedVideo, c.user);
    else
      QorAdController::AdRequestResult.Raise(AdFormat::RewardedVideo, c.load);
    // A late watched report tests both directions: after a failure it must not turn the result
    // into true, and after a success it must not add a second entry.
    QorAdController::AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::Watched);
    EXPECT_EQ(results, std::vector<bool>{c.watched}) << "one outcome, later reports ignored";
    EXPECT_EQ(button->Interactable(), c.buttonAfter);
    EXPECT_FALSE(flow->IsAttemptRunning());
    // The ad events are static and outlive a case, so the old flow is removed, with a step to
    // complete it, before the next case makes its own.
    sim.world().Destroy(flow->GetGameObject());
    sim.Step();
  }
}

}  // namespace
}  // namespace airport
