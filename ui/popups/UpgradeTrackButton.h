// The upgrade button of one track (worker speed, stamina), shared by the station, restaurant and
// store popups: its set-up, its evaluation and its purchase through the popup's upgrade controller.
#pragma once

#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "economy/upgrades/UpgradeBase.h"
#include "economy/upgrades/UpgradeController.h"
#include "economy/upgrades/UpgradeType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "foundation/helpers/KiloFormatter.h"
#include "ui/popups/PopUpButtonData.h"

namespace airport {

/// Sends "Upgrade" with "UpgradeType" = the track's name to the attribution service and to the
/// analytics hub.
void ReportUpgrade(UpgradeType type);

/// `Family` is the popup's button base, `Params` its parameters (they carry `upgradeController`).
/// The evaluation: MAX when the track has no next level ("Level n" on the level line); the price
/// when the balance covers it; then the discount offer or inactive (new rewarded system) or the
/// watch-ad or token face (old).
template <class Family, class Params>
class UpgradeTrackButton : public Family {
 public:
  void SetButtonElements(const std::shared_ptr<Params>& params, const PopUpButtonData& data) override {
    _upgradeType = data.UpgradeType;
    _hidden = params != nullptr && Hidden(*params, data.UpgradeType);
    this->GetGameObject().SetActive(!_hidden);
    if (_hidden) return;
    this->_tmpPopUpParams = params;
    UpgradeBase* upgrade = Track(params);
    this->SetSprite(this->_buttonImage, data.ButtonImage);
    this->SetSprite(this->_upgradeImage, data.UpgradeImage);
    this->_valuePrefix = data.ValuePrefix;
    std::string name = data.UpgradeName;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    this->SetText(this->_upgradeName, name);
    this->SetText(this->_upgradeCost, upgrade != nullptr ? KiloFormatter::KiloFormat(upgrade->GetCost()) : "");
    this->SetText(this->_upgradeLevel,
                  this->_valuePrefix + (upgrade != nullptr ? std::to_string(upgrade->GetUpgradeLevel()) : ""));
    this->SetMoneyIcon(true);
    this->ResetPriceLine();
    if (engine::Image* picture = this->_upgradeImage.Get()) picture->SetColor(engine::Color{1, 1, 1, 1});
    this->BindClicks([this, params] { this->OnButtonClicked(params); });
    this->ConvertToRewardedButton(false, 0);
    CheckButtonInteractable(upgrade);
  }

  void CheckButtonAfterAnyUpgrade(UpgradeBase* upgrade, const std::shared_ptr<Params>& params) override {
    (void)upgrade;
    if (_hidden) return;
    _tmpPopUpParams = params;
    CheckButtonInteractable(Track(params));
  }

  void OnButtonClicked(std::shared_ptr<Params> params) override {
    _tmpPopUpParams = std::move(params);
    this->Click();
  }

  void UpdateButtonElements(const std::string& costText, const std::string& amountText) override {
    this->SetText(this->_upgradeCost, costText);
    this->SetText(this->_upgradeLevel, this->_valuePrefix + amountText);
  }

  [[nodiscard]] UpgradeType GetUpgradeType() const { return _upgradeType; }

 protected:
  using PaidWith = typename Family::PaidWith;

  UpgradeTrackButton() = default;
  UpgradeTrackButton(const UpgradeTrackButton& other) = default;

  /// The station popup hides the stamina button of pilots.
  [[nodiscard]] virtual bool Hidden(const Params& params, UpgradeType type) const {
    (void)params;
    (void)type;
    return false;
  }
  /// The class's own click event (the render-texture previews hear some of them).
  virtual void RaiseUpgradeButtonClick() {}
  /// After a watched video the class event comes before OnUpgradeButtonClicked.
  [[nodiscard]] virtual bool ClassEventFirstAfterVideo() const { return false; }

  void RaiseClickEvents(PaidWith way) override {
    if (way == PaidWith::Token) {
      Family::OnUpgradeButtonClicked.Raise();
      return;
    }
    const bool first = way == PaidWith::Tickets || ClassEventFirstAfterVideo();
    if (first) RaiseUpgradeButtonClick();
    Family::OnUpgradeButtonClicked.Raise();
    if (!first) RaiseUpgradeButtonClick();
  }

  bool Buy(PaidWith way) override {
    UpgradeController* controller = Controller(_tmpPopUpParams);
    if (controller == nullptr) return false;
    const bool usedDiscount = way != PaidWith::Token && this->_lastUpgradeDiscount;
    UpgradeBase* bought = controller->Upgrade(_upgradeType, usedDiscount, way != PaidWith::Tickets);
    if (bought == nullptr) return false;
    ReportUpgrade(bought->GetUpgradeType());
    UpdateButtonElements(KiloFormatter::KiloFormat(bought->GetCost()), std::to_string(bought->GetUpgradeLevel()));
    CheckButtonInteractable(bought);
    return true;
  }

  void AfterPurchase(bool bought) override {
    (void)bought;
    this->CheckPopupButtons();
  }

  std::shared_ptr<Params> _tmpPopUpParams;

 private:
  static UpgradeController* Controller(const std::shared_ptr<Params>& params) {
    return params != nullptr ? params->upgradeController.Get() : nullptr;
  }
  UpgradeBase* Track(const std::shared_ptr<Params>& params) const {
    UpgradeController* controller = Controller(params);
    return controller != nullptr ? controller->GetUpgradeInformation(_upgradeType) : nullptr;
  }

  void CheckButtonInteractable(UpgradeBase* upgrade) {
    const UpgradeController* controller = Controller(_tmpPopUpParams);
    if (controller == nullptr || upgrade == nullptr) {
      this->GetWorld().GetLog().Warning(this->GetGameObject().Name() + ": no upgrade track to sell; the button is off");
      this->_usedDiscount = false;
      this->ShowInactive(0);
      return;
    }
    typename Family::Prices prices;
    prices.price = upgrade->GetCost();
    prices.discount = upgrade->GetHalfCost();
    prices.affordable = UpgradeController::CheckBudget(prices.price);
    prices.discountAffordable = UpgradeController::CheckBudget(prices.discount);
    this->EvaluateInOrder(!controller->CheckLevelAvailability(*upgrade),
                          "Level " + std::to_string(upgrade->GetUpgradeLevel()), prices);
  }

  UpgradeType _upgradeType = UpgradeType::None;
  bool _hidden = false;
};

}  // namespace airport
