// The ticket bag: it falls onto its stand, spins there, and pays its tickets when taken.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"

namespace airport {

/// On the bag's root object, a child of an object at the world origin. `_chest` is the spinning
/// main object, `_chestShadow` and `_chestFbx` show once it has landed, `_chestZone` is its
/// pick-up zone. The bag is invisible whenever it is enabled until a drop.
class ChestBehaviour final : public engine::Component {
  ENGINE_COMPONENT(ChestBehaviour, "ChestBehaviour")

 public:
  static constexpr float kDropHeight = 40.0f;
  static constexpr float kLandedHeight = 0.8f;
  static constexpr float kFallSeconds = 3.0f;
  /// One full turn of the main object, on real time.
  static constexpr float kSpinSeconds = 2.5f;
  static constexpr float kTakeAwaySeconds = 1.0f;

  ChestBehaviour() = default;
  ChestBehaviour(const ChestBehaviour& other);

  /// Scale 1, the bag's tickets, then the drop onto `targetPos` (world).
  void SetChest(engine::Vector3 targetPos, std::int32_t money);
  /// Shows the main object 40 units above `targetPos`, lets it fall to height 0.8 in 3 s (then
  /// the shadow, the landed model and the zone show) and spins it without end.
  void OpenChestMove(engine::Vector3 targetPos);
  /// Hides the zone and shrinks the bag to nothing in 1 s; then it is invisible and still.
  void CloseChestMove();
  /// When `success`: the tickets go to the player (whole ticket values) and the player is no
  /// longer busy for the pet.
  void CollectChestMoney(bool success);
  void SetChestShadow(bool active);
  void SetChestFBX(bool active);
  void SetChestZone(bool active);

  /// The bag is on its way down, lying on its stand or being taken away.
  [[nodiscard]] bool ChestVisibility() const { return _chestVisibility; }
  void SetChestVisibility(bool visible);
  /// The bag's popup shows.
  bool IsPopUpActive = false;
  /// Tickets the bag pays.
  std::int32_t ChestMoney = 0;
  /// The bag has landed (its zone shows).
  [[nodiscard]] bool HasLanded() const;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _chest;
  engine::Handle<engine::GameObject> _chestShadow;
  engine::Handle<engine::GameObject> _chestFbx;
  engine::Handle<engine::GameObject> _chestZone;

 private:
  void KillTweens();

  bool _chestVisibility = false;
  engine::Tween _spin;
  engine::Tween _move;
  engine::Tween _takeAway;
};

}  // namespace airport
