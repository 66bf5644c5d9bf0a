// A bag piece: picks one texture variant the first time it is prepared and keeps it when reused.
#pragma once

#include <vector>

#include "characters/tickets/CollectibleBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace airport {

class BaggageCollectibleBehaviour final : public CollectibleBehaviour {
  ENGINE_COMPONENT(BaggageCollectibleBehaviour, "BaggageCollectibleBehaviour")

 public:
  /// (piece, its OffsetY)
  static inline engine::Event<BaggageCollectibleBehaviour&, float> BaggageCollected;
  static void ResetStatics() { BaggageCollected.Clear(); }

  void InvokeCollected(bool canIncrease) override;
  void Initialize() override;
  /// Sets the texture offset of "_BaseMap" to (1, offsetY) and remembers it.
  void SetOffset(float offsetY);
  [[nodiscard]] float OffsetY() const { return _offsetY; }

  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<float> _offsets;

 private:
  float _offsetY = 0;
  bool _variantPicked = false;

  ENGINE_STATIC_RESET(BaggageCollectibleBehaviour, ResetStatics);
};

}  // namespace airport
