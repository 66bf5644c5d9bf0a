// The loading panel: while it is open the interstitial pacing rests.
#pragma once

#include <memory>

#include "ui/navigation/PanelView.h"

namespace airport {

/// The panel "LoadingPanel". Nothing in the game's own flow opens it; level content may.
class LoadingPanel final : public PanelView {
  ENGINE_COMPONENT(LoadingPanel, "LoadingPanel")

 public:
  /// Seconds of real time after the close until the pacing runs again.
  static constexpr float kResumeDelay = 3.0f;

  /// Opens as a panel, clears the success flag and pauses the interstitial pacing.
  void Open(std::shared_ptr<ContentParams> params) override;
  /// Closes as a panel and resumes the pacing 3 s later (the panel manager's close runs the
  /// closed handling once, after it).
  void Close() override;
};

}  // namespace airport
