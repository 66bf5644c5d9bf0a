// Simulated social network SDK.
#include "engine/sdk/SocialSdk.h"

namespace engine {

// Records each SDK call and answers through the scheduler: Init stores the hide callback and
// schedules completion, and FireHideGame later reaches that callback. Both deliveries compare
// generations, so a Reset in between drops them.
bool SimulatedSocial::IsInitialized() {
  log_.Record("social", "isInitialized");
  return initialized_;
}

// Takes effect at once for alreadyInitialized, but a script with it false does not undo an earlier
// initialisation.
void SimulatedSocial::Script(SocialScript script) {
  script_ = script;
  if (script_.alreadyInitialized) initialized_ = true;
}

void SimulatedSocial::Init(std::function<void()> onInit, std::function<void(bool)> onHideGame) {
  log_.Record("social", "init");
  onHide_ = std::move(onHideGame);
  scheduler_.After(script_.initSeconds, [this, gen = generation_, onInit = std::move(onInit)] {
    if (gen != generation_) return;
    // Success is read from the script at completion, so Script can still change it during the
    // wait, whereas the delay was fixed by the call. onInit runs on failure too.
    if (script_.initSucceeds) initialized_ = true;
    log_.Record("social", "onInitComplete", {SdkArg(initialized_)});
    if (onInit) onInit();
  });
}

void SimulatedSocial::SetAdvertiserTrackingEnabled(bool enabled) {
  log_.Record("social", "setAdvertiserTrackingEnabled", {SdkArg(enabled)});
}

void SimulatedSocial::ActivateApp() { log_.Record("social", "activateApp"); }

void SimulatedSocial::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                  const std::optional<SdkStringMap>& parameters) {
  log_.Record("social", "logAppEvent",
              {name, valueToSum ? SdkArg(*valueToSum) : std::string("null"),
               parameters ? SdkArg(*parameters) : std::string("null")});
}

void SimulatedSocial::LogPurchase(double amount, const std::string& currency,
                                  const std::optional<SdkStringMap>& parameters) {
  log_.Record("social", "logPurchase",
              {SdkArg(amount), currency, parameters ? SdkArg(*parameters) : std::string("null")});
}

void SimulatedSocial::FireHideGame(bool isGameShown) {
  scheduler_.After(0, [this, isGameShown, gen = generation_] {
    if (gen != generation_) return;
    log_.Record("social", "onHideUnity", {SdkArg(isGameShown)});
    // Empty if Init was never called; the firing is then logged but goes nowhere.
    if (onHide_) onHide_(isGameShown);
  });
}

void SimulatedSocial::Reset() {
  ++generation_;
  script_ = {};
  initialized_ = false;
  onHide_ = nullptr;
}

}  // namespace engine
