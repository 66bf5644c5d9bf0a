// The popup that completes a world-map airport: paid with tickets, or with rewarded videos one by one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "ui/navigation/PopupView.h"
#include "ui/popups/BuyAirportPopupParams.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace airport {

class RewardedButtonBehaviour;

/// The view of "BuyAirPortPopup". The count of `PlayerData.NewAirPortList` for the airport grows by
/// one per watched video; buying sets it to the required count at once and pays `_buyPrice`.
/// Either way, reaching the required count completes the airport and closes the popup; so does
/// its close button, without completing it.
class BuyAirportPopup final : public PopupView {
  ENGINE_COMPONENT(BuyAirportPopup, "BuyAirportPopup")

 public:
  BuyAirportPopup() = default;
  BuyAirportPopup(const BuyAirportPopup& other);

  /// Fills the popup in from its BuyAirportPopupParams (other params open it empty).
  void Open(std::shared_ptr<ContentParams> params) override;
  /// The buttons call these (a scripted player too).
  void BuyButtonClicked();
  void OkButtonClicked();
  void CloseButtonClicked() override;
  void OnAdResulted(bool success);
  void RewardedButton();
  void ToggleButtonInteractable(bool interactable);
  /// The balance covers the price.
  [[nodiscard]] bool CheckPrice() const;
  /// Closed by the navigation (also without a button): the buttons stop listening.
  void OnClosed() override;

  [[nodiscard]] bool IsOpen() const { return _params != nullptr; }
  [[nodiscard]] std::int32_t Count() const { return _boughtOrAdsCount; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Button> _buyButton;
  engine::Handle<engine::Button> _closeButton;
  engine::Handle<engine::Button> _adsButton;
  engine::Handle<engine::Text> _buyPriceText;
  engine::Handle<engine::Text> _showAdsReqText;
  engine::Handle<engine::Text> _airportNameText;
  std::int32_t _buyPrice = 5000;
  engine::Handle<RewardedButtonBehaviour> _rewardedButtonBehaviour;

 private:
  void ListenToButtons();
  void StopListening();
  void StoreCount();
  void Complete(bool completed);

  std::string _airportId;
  std::int32_t _adsRequiredCount = 0;
  std::int32_t _boughtOrAdsCount = 0;
  std::shared_ptr<BuyAirportPopupParams> _params;
  engine::ScopedConnection _buyClick;
  engine::ScopedConnection _closeClick;
  engine::ScopedConnection _adsClick;
  engine::ScopedConnection _adResult;
};

}  // namespace airport
