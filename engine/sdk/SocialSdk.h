// The social network SDK (initialisation, app events, purchases, the hide callback) and its simulator.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/SdkCallLog.h"
#include "engine/sdk/SdkScheduler.h"

namespace engine {

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  [[nodiscard]] virtual bool IsInitialized() = 0;
  /// `onInit` runs when initialisation ends (check IsInitialized); `onHideGame(isGameShown)` runs
  /// whenever the SDK covers or uncovers the game.
  virtual void Init(std::function<void()> onInit, std::function<void(bool)> onHideGame) = 0;
  virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                           const std::optional<SdkStringMap>& parameters) = 0;
  virtual void LogPurchase(double amount, const std::string& currency,
                           const std::optional<SdkStringMap>& parameters) = 0;
};

struct SocialScript {
  bool alreadyInitialized = false;
  bool initSucceeds = true;
  double initSeconds = 0.3;  ///< real time
};

class SimulatedSocial final : public SocialSdk {
 public:
  SimulatedSocial(SdkCallLog& log, SdkScheduler& scheduler) : log_(log), scheduler_(scheduler) {}
  [[nodiscard]] bool IsInitialized() override;
  void Init(std::function<void()> onInit, std::function<void(bool)> onHideGame) override;
  void SetAdvertiserTrackingEnabled(bool enabled) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const std::optional<SdkStringMap>& parameters) override;
  void LogPurchase(double amount, const std::string& currency, const std::optional<SdkStringMap>& parameters) override;

  void Script(SocialScript script);
  /// Calls the hide callback given to Init in the next input phase (during an ad, for instance).
  void FireHideGame(bool isGameShown);
  void Reset();

 private:
  SdkCallLog& log_;
  SdkScheduler& scheduler_;
  SocialScript script_;
  bool initialized_ = false;
  std::function<void(bool)> onHide_;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
