// A seating-game passenger: a standing figure that goes limp when lifted, follows the finger,
// and is swung onto a seat or sent back to where it was picked up.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "minigames/ragdoll/TextBubbleBehaviour.h"
#include "minigames/ragdoll/VehicleSeatType.h"

namespace engine {
class Transform;
}

namespace airport {

class RagdollPassengerEmojiesBehaviour;
class RagdollPassengerIndicatorController;
class VehicleSeatBehaviour;

/// Waiting (animated, kinematic skeleton) → held (ragdoll) → seated, or flying back and waiting again.
class RagdollPassengerController final : public engine::Component {
  ENGINE_COMPONENT(RagdollPassengerController, "RagdollPassengerController")

 public:
  RagdollPassengerController() = default;
  RagdollPassengerController(const RagdollPassengerController& other)
      : engine::Component(other),
        RagdollPassengerSeatType(other.RagdollPassengerSeatType),
        _pickUpRb(other._pickUpRb),
        _armatureRoot(other._armatureRoot),
        _textBubbleBehaviour(other._textBubbleBehaviour) {}

  static inline engine::StaticEvent<> OnPassengerPickedUp;
  static inline engine::StaticEvent<> OnPassengerSeated;
  static void ResetStatics() {
    OnPassengerPickedUp.Clear();
    OnPassengerSeated.Clear();
  }

  /// The flag asked for (the first flags until the first frame chooses one of them).
  VehicleSeatType RagdollPassengerSeatType = VehicleSeatType::None;

  void ToggleRagdoll(bool isRagdoll);
  void ToggleAnimator(bool isEnabled);
  void ToggleKinematic(bool isKinematic);
  void OnPickedUp();
  /// The seat right below the held body, if any.
  [[nodiscard]] VehicleSeatBehaviour* TryGetSeat() const;
  void OnSeated(engine::Transform* seatTransform, bool isRightSeat, std::function<void()> callback);
  /// Flies back to the return point at 10 units per second of the physics clock.
  void OnResetPassenger(std::function<void()> callback);
  /// Stops everything where it is (the game is being left).
  void ResetPassenger();
  void Dispose();

  [[nodiscard]] bool IsPickedUp() const { return _isPickedUp; }
  [[nodiscard]] bool IsResetting() const { return _isResetting; }
  [[nodiscard]] bool IsSeated() const { return _isSeated; }
  [[nodiscard]] const std::string& PassengerSeatName() const { return _passengerSeatName; }
  /// The body the passenger is held by (its own transform when none is set).
  [[nodiscard]] engine::Transform& HeldBody() const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Rigidbody> _pickUpRb;
  engine::Handle<engine::GameObject> _armatureRoot;
  engine::Handle<TextBubbleBehaviour> _textBubbleBehaviour;

  /// The seated turn: the x angle lowered by this many degrees.
  static constexpr float kSeatedTilt = 20.0f;

 private:
  void SetMarker(bool shown);

  void ChooseSeatFlag();
  void ShowBubble();
  void SchedulePickedUpRelease(bool checkFull);

  bool _isPickedUp = false;
  bool _isResetting = false;
  bool _isSeated = false;
  float _verticalSpeed = 0;
  engine::Tween _verticalSpeedTween;
  engine::Sequence seq;
  std::string _passengerSeatName;
  engine::Vector3 _returnPosition{};
  engine::Handle<RagdollPassengerIndicatorController> _indicator;
  engine::Handle<RagdollPassengerEmojiesBehaviour> _emojies;

  ENGINE_STATIC_RESET(RagdollPassengerController, ResetStatics);
};

}  // namespace airport
