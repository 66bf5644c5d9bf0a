// The popup that holds the game still until the device is online again.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "ui/navigation/PopupView.h"

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine

namespace airport {

/// The view of "NoInternetPopUp". While it is open the game stands still (it holds the time-scale
/// arbiter for its reason); however it closes (its OK button online, or at once by the navigation
/// for a mini-game or a trip), it lets go. OK with a connection closes it; without one the
/// spinner shows (0.5 s growing, 1 s held, 0.5 s shrinking, all on real time) with the button
/// off, then the button is offered again. A connection that comes back does not close it.
class NoInternetPopup final : public PopupView {
  ENGINE_COMPONENT(NoInternetPopup, "NoInternetPopup")

 public:
  /// The arbiter's reason while the popup is open.
  static constexpr const char* kHoldReason = "noInternetPopup";
  static constexpr float kGrowSeconds = 0.5f;
  static constexpr float kHoldSeconds = 1.0f;
  static constexpr float kShrinkSeconds = 0.5f;
  static constexpr float kTurnSeconds = 1.0f;

  NoInternetPopup() = default;
  NoInternetPopup(const NoInternetPopup& other);

  void Awake() override;
  void Open(std::shared_ptr<ContentParams> params) override;
  void OnClosed() override;
  void OnDisable() override;
  void OnOkayButtonClicked();

  /// The spinner is showing (from the press offline to the end of its shrinking).
  [[nodiscard]] bool IsTrying() const { return _trying; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Button> _okButton;
  engine::Handle<engine::RectTransform> _loadingTransform;
  engine::Handle<engine::RectTransform> _loadingIconTransform;

 private:
  [[nodiscard]] engine::Transform* Loading() const;
  [[nodiscard]] engine::Transform* LoadingIcon() const;
  void StopSpinner();
  void LetGo();

  engine::Vector3 _initialLoadingScale{1, 1, 1};
  engine::Vector3 _initialLoadingIconRotation{0, 0, 0};
  bool _trying = false;
  engine::ScopedConnection _okClick;
  engine::Tween _spin;
  engine::Tween _scale;
};

}  // namespace airport
