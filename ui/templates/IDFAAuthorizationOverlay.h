// The tracking pre-prompt: asks the player to allow tailored ads before the system's own prompt.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/log/QorLog.h"
#include "services/ads/AdResults.h"
#include "services/gm/QorGmIDFAController.h"
#include "services/gm/RemoteVariable.h"
#include "ui/navigation/OverlayView.h"
#include "ui/templates/IDFAAuthorizationOverlayParams.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace airport {

/// The view of "IDFAAuthorizationOverlay". Each opening adds 1 to the show count kept in the
/// device's preferences, shows the two remote texts, pulses the glow and keeps the banner hidden
/// (one that shows up while it is open is hidden within 0.1 s of game time, and shown again when
/// it closes). "Allow" asks the services for the tracking permission and waits for the answer,
/// which closes it; "Later" closes it and lets the services go on. Each decision is reported to
/// the analytics and the attribution once the game-management client is initialised. The two
/// buttons are listened to once, from the view's creation, however often it opens.
class IDFAAuthorizationOverlay final : public OverlayView {
  ENGINE_COMPONENT(IDFAAuthorizationOverlay, "IDFAAuthorizationOverlay")

 public:
  static constexpr std::string_view _totalShowCountKey = "attOverlayTotalShowCountKey";
  static constexpr const char* kHeaderDefault =
      "<b><color=#02CE55>Allow now</color></b>, so you will not be distracted by random ads later!";
  static constexpr const char* kDescriptionDefault = "97% of users want to see tailored ads.";
  static constexpr float kGlowSeconds = 0.6f;
  static constexpr double kBannerHideInterval = 0.1;

  IDFAAuthorizationOverlay();
  IDFAAuthorizationOverlay(const IDFAAuthorizationOverlay& other);

  void Awake() override;
  void Open(std::shared_ptr<ContentParams> params) override;
  void Close() override;
  void AllowClicked();
  void LaterClicked();

  /// The show count in the device's preferences (0 when absent).
  [[nodiscard]] static std::int32_t TotalShowCount();
  [[nodiscard]] bool IsHidingBanner() const { return !_toggleBannerEnumerator.IsNone(); }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Text> _headerText;
  engine::Handle<engine::Text> _descriptionText;
  engine::Handle<engine::Button> _laterButton;
  engine::Handle<engine::Button> _allowButton;
  engine::Handle<engine::Image> _glowImage;

 private:
  static engine::Routine ToggleBannerVisibility(engine::Handle<IDFAAuthorizationOverlay> self);
  void StartBannerHiding();
  void StopBannerHiding();
  void OnAuthorizationStatusChanged(IDFAAuthorizationStatus status);
  void OnBannerVisibilityStateChanged(bool visible);
  void OnAdRequestResult(AdFormat format, AdNetworkResult result);
  void StopGlow();
  void SetButtonsInteractable(bool interactable);
  void Report(const std::string& decision);

  std::unique_ptr<RemoteString> _headerString;
  std::unique_ptr<RemoteString> _descriptionString;
  std::shared_ptr<IDFAAuthorizationOverlayParams> _params;
  engine::Tween _glowTween;
  bool _lastBannerVisibility = false;
  engine::Color _initialGlowColor{1, 1, 1, 1};
  engine::RoutineId _toggleBannerEnumerator;
  QorLog Log{"IDFAAuthorizationOverlay", DebugLevels::Debug};
  engine::ScopedConnection _statusChanged;
  engine::ScopedConnection _bannerVisibility;
  engine::ScopedConnection _adRequestResult;
  engine::ScopedConnection _laterClick;
  engine::ScopedConnection _allowClick;
};

}  // namespace airport
