// The daily login calendar's popup: the week's seven cells, the ready one collected by its button
// or by closing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "progression/rewards/DailyPopUpUIElement.h"
#include "progression/rewards/DailyRewardedPopUpParams.h"
#include "ui/navigation/PopupView.h"

namespace airport {

/// The view of "DailyRewardedPopUp". Every opening sets each cell from the week's day of its id.
/// Closing it through its close button collects the ready day if nobody did, asks for the first
/// play-time popup 2 s later (when that feature is on and was never asked for) and hands the
/// joystick back.
class DailyRewardedPopUp final : public PopupView {
  ENGINE_COMPONENT(DailyRewardedPopUp, "DailyRewardedPopUp")

 public:
  static constexpr float kPlayTimeDelay = 2.0f;

  DailyRewardedPopUp() = default;
  DailyRewardedPopUp(const DailyRewardedPopUp& other);

  void Open(std::shared_ptr<ContentParams> params) override;
  /// Only while open: collects the first active cell, then closes (above).
  void CloseButtonClicked() override;
  /// Closed in any other way too: the joystick is handed back.
  void OnClosed() override;

  [[nodiscard]] bool IsOpen() const { return isOpen; }
  [[nodiscard]] const std::vector<engine::Handle<DailyPopUpUIElement>>& Cells() const { return _dailyPopUpUIElements; }
  /// The first cell whose day is ready, or null.
  [[nodiscard]] DailyPopUpUIElement* ActiveCell() const;

  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<DailyPopUpUIElement>> _dailyPopUpUIElements;

 private:
  void HandBack();

  std::shared_ptr<DailyRewardedPopUpParams> _popUpParams;
  std::function<void(bool)> _closeHandler;
  bool isOpen = false;
  engine::Tween _playTimeCall;
};

}  // namespace airport
