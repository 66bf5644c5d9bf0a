// The heads-up display's skin button: opens the skin popup once the onboarding has passed the ginger step.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace airport {

/// Hidden when created; with the remote skin switch on it shows once `PlayerData.TutorialStep` is
/// above 11 (checked every frame until then), otherwise it stays hidden. A press on the button of
/// its own object registers "SkinPopup" (Stack) and lets the pacing check for an interstitial.
class SkinPopupButtonElement final : public engine::Component {
  ENGINE_COMPONENT(SkinPopupButtonElement, "SkinPopupButtonElement")

 public:
  /// The onboarding step the button waits to pass.
  static constexpr std::int32_t ShownAfterTutorialStep = 11;

  void OnClicked();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Routine ShowAfterTutorial(engine::Handle<SkinPopupButtonElement> self);

  engine::ScopedConnection _click;
};

}  // namespace airport
