// The content ids of the game's own panels and popups.
#pragma once

namespace airport {

// Gives each id as a compile-time C string whose text equals the constant's name. The managers
// look a view up by this text in their scene data, so a changed value must change there too. Case
// counts: some ids end in PopUp and others in Popup. Compare them through std::string, because ==
// on two of these pointers compares addresses, not text.
struct GameContentTypes {
  static constexpr const char* GameOverPanel = "GameOverPanel";
  static constexpr const char* InGamePanel = "InGamePanel";
  static constexpr const char* LoadingPanel = "LoadingPanel";
  static constexpr const char* UpgradePopUp = "UpgradePopUp";
  static constexpr const char* RestaurantUpgradePopUp = "RestaurantUpgradePopUp";
  static constexpr const char* StoreUpgradePopUp = "StoreUpgradePopUp";
  static constexpr const char* SettingsPopup = "SettingsPopup";
  static constexpr const char* WelcomeBackPopUp = "WelcomeBackPopUp";
  static constexpr const char* NoInternetPopUp = "NoInternetPopUp";
  static constexpr const char* StorePopup = "StorePopup";
  static constexpr const char* DropChestPopUp = "DropChestPopUp";
  static constexpr const char* DailyRewardedPopUp = "DailyRewardedPopUp";
  static constexpr const char* SkinPopup = "SkinPopup";
  static constexpr const char* PlayTimePopup = "PlayTimePopup";
  static constexpr const char* NewInterstitialPopup = "NewInterstitialPopup";
  static constexpr const char* NewInterstitialDaySystemPopup = "NewInterstitialDaySystemPopup";
};

}  // namespace airport
