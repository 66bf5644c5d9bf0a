// The no-internet popup on the first airport: it holds the game still while it is open, an OK
// offline shows the spinner (0.5 s growing, 1 s held, 0.5 s shrinking) and then offers the button
// again, an OK online resumes the game and closes it, and a close by the navigation (the mini-game
// switch, a trip) lets the game run too.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "foundation/time/TimeScaleArbiter.h"
#include "tests/airport/game/GameRun.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/popups/NoInternetPopup.h"

namespace airport {
namespace {

// Opens the no-internet popup in a booted first airport and checks that the game's time stands
// still until the popup is dealt with, whichever way it closes. The run class hides the booting,
// the scripted network and the registration of the popup. One test samples the spinner along its
// sequence and reopens the popup; the other runs a table in which Ending picks how the popup goes
// away. The network change must have reached the connection controller before OK is pressed, since
// the result of the press depends on it.
enum class Ending { OkOnline, CloseNow, CloseAnimated };

struct NoInternetCase {
  const char* name;
  bool offlinePressFirst;  ///< an OK pressed offline before the ending
  Ending ending;
};

// Saves the consent before booting and waits until the level is in play, so Open finds a running
// game. The constructor uses EXPECT because a fatal gtest assertion returns a value-less result,
// which a constructor does not allow.
class NoInternetPopupRun {
 public:
  NoInternetPopupRun() {
    run.GiveSavedConsent();
    run.Boot();
    EXPECT_TRUE(run.RunUntilLevelInPlay());
    run.RunFor(1);
  }
  [[nodiscard]] double TimeScale() { return run.world().Time().timeScale; }
  // Gives null if there is no popup manager, nothing is active or another popup is on screen, so
  // callers assert on the result before using it.
  [[nodiscard]] NoInternetPopup* Open() {
    PopupManager* popups = Nav::Popup();
    if (popups == nullptr) return nullptr;
    popups->Register(GameContentTypes::NoInternetPopUp, NavigationType::Stack);
    run.RunFor(0.5);
    return dynamic_cast<NoInternetPopup*>(popups->ActiveView());
  }
  // Passing false brings the connection back. Scripting the network is not enough: the controller
  // notices the change later, so this waits up to 3 s for its answer to agree.
  void GoOffline(bool offline) {
    run.network().Script(offline ? engine::NetworkReachability::NotReachable
                                 : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(run.RunUntil([offline] { return InternetConnectionController::HasConnection() != offline; }, 3));
  }

  // Declared before the run that uses it, so the folder is created first and removed last.
  test::TempFolder install;
  test::LevelRun run{install};
};

float ScaleOf(const NoInternetPopup& popup) { return popup._loadingTransform->GetTransform().LocalScale().x; }

TEST(NoInternetPopupTest, AnOfflinePressShowsTheSpinnerWithTheGameFrozenThenOffersTheButtonAgain) {
  NoInternetPopupRun r;
  r.GoOffline(true);
  NoInternetPopup* popup = r.Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->_loadingTransform.Get(), nullptr);
  ASSERT_NE(popup->_loadingIconTransform.Get(), nullptr);
  engine::Button* ok = popup->_okButton.Get();
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(r.TimeScale(), 0);
  // A time scale of 0 could come from another holder; this check ties the freeze to the popup's
  // own reason.
  EXPECT_TRUE(TimeScaleArbiter::IsHeldFor(NoInternetPopup::kHoldReason));
  EXPECT_EQ(ScaleOf(*popup), 0) << "the indicator starts hidden";
  // Taken before the spinner first turns, as the reference for the second opening at the end of
  // the test.
  const float iconZ = popup->_loadingIconTransform->GetTransform().LocalEulerAngles().z;

  EXPECT_TRUE(ok->Click());
  EXPECT_FALSE(ok->Interactable());
  EXPECT_TRUE(popup->IsTrying());
  // Sampled through the sequence (the indicator's full scale is 1): growing, held, shrinking, done.
  struct Sample {
    double at;
    float low, high;  ///< the indicator's scale lies within
    bool interactable;
  };
  // The times count from the click: growth ends at 0.5, the hold at 1.5 and the shrinking at 2.0.
  // So 0.25 and 1.75 fall mid-change, 0.52 and 1.48 just inside the hold, and 2.05 just after the
  // end.
  const Sample samples[] = {{0.25, 0.1f, 0.9f, false}, {0.52, 0.99f, 1, false},   {1.25, 0.99f, 1, false},
                            {1.48, 0.99f, 1, false},   {1.75, 0.1f, 0.9f, false}, {2.05, 0, 0, true}};
  double elapsed = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    // The table holds absolute times, so only the difference is run: 0.25 s, then 0.27 s, then
    // 0.73 s and so on.
    r.run.RunFor(s.at - elapsed);
    elapsed = s.at;
    EXPECT_GE(ScaleOf(*popup), s.low);
    EXPECT_LE(ScaleOf(*popup), s.high);
    EXPECT_EQ(ok->Interactable(), s.interactable);
    EXPECT_EQ(r.TimeScale(), 0) << "the game stays frozen";
  }
  EXPECT_FALSE(popup->IsTrying());
  EXPECT_TRUE(Nav::Popup()->CompareActiveContentType(GameContentTypes::NoInternetPopUp));
  // The icon turned while the spinner showed; the next opening starts from the stored rotation.
  r.GoOffline(false);
  EXPECT_TRUE(ok->Click());
  r.run.RunFor(0.5);
  r.GoOffline(true);
  NoInternetPopup* again = r.Open();
  ASSERT_EQ(again, popup);
  EXPECT_EQ(ScaleOf(*popup), 0);
  EXPECT_NEAR(popup->_loadingIconTransform->GetTransform().LocalEulerAngles().z, iconZ, 0.01f);
  // The same popup object was opened twice, so a listener left over from the first opening would
  // make this 2 and let one click act twice.
  EXPECT_EQ(ok->OnClick.SubscriberCount(), 1u) << "one listener per opening";
}

TEST(NoInternetPopupTest, HoweverThePopupClosesTheGameRunsAgain) {
  const NoInternetCase cases[] = {
      {"OK online", false, Ending::OkOnline},
      {"OK online after a try offline", true, Ending::OkOnline},
      {"closed at once by the navigation", false, Ending::CloseNow},
      {"closed at once while the spinner shows", true, Ending::CloseNow},
      {"closed by the navigation, animated", false, Ending::CloseAnimated},
  };
  for (const NoInternetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new airport for each row, so no hold or popup is carried over from the row before.
    NoInternetPopupRun r;
    r.GoOffline(true);
    NoInternetPopup* popup = r.Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(r.TimeScale(), 0);
    if (c.offlinePressFirst) {
      EXPECT_TRUE(popup->_okButton->Click());
      // At 0.7 s the spinner is in its held phase, so CloseNow interrupts a running try. At 2.5 s
      // the 2 s sequence is over and OK can be pressed again.
      r.run.RunFor(c.ending == Ending::CloseNow ? 0.7 : 2.5);
      EXPECT_EQ(r.TimeScale(), 0);
    }
    switch (c.ending) {
      case Ending::OkOnline:
        r.GoOffline(false);
        EXPECT_EQ(r.TimeScale(), 0) << "a connection coming back does not close it";
        EXPECT_TRUE(popup->_okButton->Click());
        // Checked with no time run since the click: the game resumes with the press, not at the
        // end of the closing animation.
        EXPECT_EQ(r.TimeScale(), 1);
        break;
      case Ending::CloseNow: Nav::Popup()->CloseNow(); break;
      case Ending::CloseAnimated: Nav::Popup()->Close(); break;
    }
    r.run.RunFor(1);
    EXPECT_EQ(Nav::Popup()->ActiveView(), nullptr);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup->IsTrying());
    EXPECT_EQ(r.TimeScale(), 1);
    EXPECT_FALSE(TimeScaleArbiter::IsHeldFor(NoInternetPopup::kHoldReason));
    // Scaled time stands still at time scale 0, so growth over the next second shows that the game
    // really runs.
    const double scaled = r.run.world().Time().time;
    r.run.RunFor(1);
    EXPECT_GT(r.run.world().Time().time, scaled) << "the game's time moves";
  }
}

}  // namespace
}  // namespace airport
