// The day offer: for now the registration of its popup, which the pacing asks for.
#pragma once

#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// A scene singleton of the main scene.
class NewInterstitialDaySystemManager final : public SingletonBehaviour<NewInterstitialDaySystemManager> {
  ENGINE_COMPONENT(NewInterstitialDaySystemManager, "NewInterstitialDaySystemManager")

 public:
  /// Registers the day popup (navigation type Queue) through the navigation.
  void RegisterPopup();

 protected:
  void OnAwake() override {}
};

}  // namespace airport
