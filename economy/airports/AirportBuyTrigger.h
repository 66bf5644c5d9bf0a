// An airport on the flight's world map that the player completes with tickets or rewarded videos.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"

namespace engine {
class TextMesh;
}

namespace airport {

class PlaneMotionBehaviour;

/// Shown only with the world-airports switch on. The plane entering it, while it is neither open
/// nor complete, stops and queues "BuyAirPortPopup"; the popup's end re-reads the airport's count
/// (`PlayerData.NewAirPortList`) and restarts the plane at its cruising speed, and 0.1 s of real
/// time later the airport can open again. A complete airport reads "Coming Soon". In developer
/// builds the key P resets the airport's count.
class AirportBuyTrigger final : public engine::Component {
  ENGINE_COMPONENT(AirportBuyTrigger, "AirportBuyTrigger")

 public:
  AirportBuyTrigger() = default;
  AirportBuyTrigger(const AirportBuyTrigger& other);

  /// (open) True when the buy popup opens, false when it has closed.
  static inline engine::StaticEvent<bool> PopUpTriggered;
  static void ResetStatics() { PopUpTriggered.Clear(); }

  static constexpr float LabelDistance = 200.0f;
  static constexpr float LabelSeconds = 0.2f;
  static constexpr float ReopenDelay = 0.1f;

  void SetAirPortText();
  /// The stored count equals the required count.
  [[nodiscard]] bool CheckCompletionRate() const;
  [[nodiscard]] float GetDistance(engine::Vector3 position) const;
  void ToggleText(bool isActive);
  void OnCompletePopup(bool completed);
  [[nodiscard]] bool IsTriggered() const { return _isTriggered; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::TextMesh> _airPortText;
  std::int32_t _airportText = 0;
  std::int32_t _adsRequiredCount = 5;
  std::string _airportId;
  std::string _airportName;

 private:
  [[nodiscard]] std::int32_t StoredCount() const;

  bool _isTriggered = false;
  bool _labelShown = false;
  engine::Handle<PlaneMotionBehaviour> _planeMotionBehaviour;
  float _planeDefaultSpeed = 0;
  std::int32_t _completionRate = 0;
  engine::Handle<PlaneMotionBehaviour> _plane;

  ENGINE_STATIC_RESET(AirportBuyTrigger, ResetStatics);
};

}  // namespace airport
