// One airport's row of the welcome-back popup: the income waiting, its collect buttons, the
// countdown once collected, the airport's completion and the way there.
#pragma once

#include <cstdint>
#include <string>

#include "characters/offline/PassiveRevenueController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "ui/popups/AirportData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace airport {

class RewardedButtonBehaviour;

/// The row reads and changes the airport's saved record through the offline income controller:
/// locked until the airport has an opened building, then the amount with a collect button and a
/// rewarded one (one and a half times the amount after a watched video), then, once collected,
/// the countdown face until one income period has passed since the collection (local time). The
/// countdown is a keyed routine of 1 s steps of game time while the row is enabled; a period that
/// ends while the popup is closed is seen at the next opening. Everything does nothing while
/// `GameConfig.NewAirportsEnabled` is off.
class WelcomeBackPopUpAirport final : public engine::Component {
  ENGINE_COMPONENT(WelcomeBackPopUpAirport, "WelcomeBackPopUpAirport")

 public:
  WelcomeBackPopUpAirport() = default;
  WelcomeBackPopUpAirport(const WelcomeBackPopUpAirport& other);

  /// Refreshes the row from the saved record; `init` first finds the airport's id from its code.
  void SetAirport(bool init);
  /// True when the row is not collected (any more): a collected row's period is over. A collected
  /// row starts its countdown when none runs.
  [[nodiscard]] bool CheckWaitingTimeFinish();
  /// (Re)starts the countdown under the row's key.
  void StartRemanding();
  /// The loaded level is this row's airport.
  [[nodiscard]] bool CheckIsAirportActiveAirport() const;

  // The buttons' handlers.
  void CollectAirportMoneyButton();
  /// Ignored for 1 s of real time after a press; pays only for a watched video.
  void RewardedAirportMoneyButton();
  /// Closes the popup, hides the HUD's top-left group and travels to the airport of `index` (a
  /// zone number); an index that names no airport is logged and does nothing.
  void GoButton(std::int32_t index);

  /// "Collected", a line break and the time left as hours (all of them, past 24 too), minutes and
  /// seconds of two digits each; the seconds are whole ones, cut.
  [[nodiscard]] static std::string CountdownText(double secondsLeft);

  [[nodiscard]] const std::string& AirportId() const { return _airportID; }
  [[nodiscard]] std::int32_t PassiveRevenue() const { return _passiveRevenue; }
  [[nodiscard]] const AirportIncomeRow& Row() const { return _row; }
  [[nodiscard]] bool IsCountdownRunning() const { return _isCoroutineActive; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  AirportData _airportData;
  /// The zone number the Go button travels to.
  std::int32_t _goButtonAirportIndex = 0;
  engine::Handle<engine::Button> _goButton;
  engine::Handle<engine::Button> _rewardedButton;
  engine::Handle<engine::Button> _collectButton;
  engine::Handle<engine::GameObject> _disableCollectButton;
  engine::Handle<engine::GameObject> _lockImage;
  engine::Handle<engine::GameObject> _youAreHereImage;
  engine::Handle<engine::Image> _fillBar;
  engine::Handle<engine::Text> _airportNameAndPercentText;
  engine::Handle<engine::Text> _ticketText;
  engine::Handle<engine::Text> _disableCollectButtonTimerText;
  engine::Handle<RewardedButtonBehaviour> _rewardedButtonBehaviour;

 private:
  static engine::Routine TimerRoutine(engine::Handle<WelcomeBackPopUpAirport> self);
  void EnsureRoutineKey();
  void StopRemanding();
  void OnAdResulted(bool watched);
  void OnGoClicked() { GoButton(_goButtonAirportIndex); }

  std::string _airportID;
  AirportIncomeRow _row;
  std::int32_t _passiveRevenue = 0;
  std::string _welcomeBackTimerRoutineKey;
  bool _isCoroutineActive = false;
  bool _onRewarded = false;
  engine::ScopedConnection _collectClick;
  engine::ScopedConnection _rewardedClick;
  engine::ScopedConnection _goClick;
  engine::ScopedConnection _adResult;
};

}  // namespace airport
