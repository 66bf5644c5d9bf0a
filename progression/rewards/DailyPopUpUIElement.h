// One day cell of the calendar's popup: its reward, its look (ready, collected or waiting) and its
// collect button.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "progression/rewards/DailyRewardedSO.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace airport {

/// The cell of day `_dayID`. It is active (its button interactable, the enable pictures) when its
/// day is the day to collect and the wait is over; an earlier day shows the collected pictures,
/// a later one (or the ready day before the wait is over) the disable pictures.
class DailyPopUpUIElement final : public engine::Component {
  ENGINE_COMPONENT(DailyPopUpUIElement, "DailyPopUpUIElement")

 public:
  DailyPopUpUIElement() = default;
  DailyPopUpUIElement(const DailyPopUpUIElement& other);

  /// Fills the cell with the week's `dailyRewardedSO` for the day to collect `day`.
  void SetButton(std::int32_t day, bool waitTimeExpired, const DailyRewardedDay& dailyRewardedSO);
  /// Collects the cell's day: the button stops, the collected pictures, then its kind pays.
  void OnButtonClick();

  [[nodiscard]] bool IsDailyButtonActive() const { return _isDailyButtonActive; }
  [[nodiscard]] std::int32_t GetDayID() const { return _dayID; }
  /// The day the cell shows; none before its first set-up.
  [[nodiscard]] const std::optional<DailyRewardedDay>& Record() const { return dailyRewardedSo; }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::int32_t _dayID = 1;
  engine::Handle<engine::Image> _image;
  engine::Handle<engine::Text> _itemQuantityText;
  engine::Handle<engine::Button> _button;
  engine::Handle<engine::Image> _headerImage;
  engine::Handle<engine::Image> _buttonImage;

 private:
  void SetSprites(const std::string& header, const std::string& button);

  bool _isDailyButtonActive = false;
  std::optional<DailyRewardedDay> dailyRewardedSo;
  engine::ScopedConnection _click;
};

}  // namespace airport
