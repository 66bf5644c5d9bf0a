// A passenger's baggage piece, a child of its model: laid on the check-in belt, slid through the
// security scanner, thrown onto the baggage pile, and put back on its passenger.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace airport {

/// Out on a belt (or thrown) the piece hangs under the level's root, so a level destroyed meanwhile
/// takes it along; a piece shown again while out (its passenger taken from the pool) first goes
/// back to its passenger. The place to return to is recorded at creation and at each disabling
/// while the piece is at its passenger.
class BaggageBehaviour final : public engine::Component {
  ENGINE_COMPONENT(BaggageBehaviour, "BaggageBehaviour")

 public:
  /// Lays the piece at the world point `dropPos`, lying on the belt ((90, 0, 0) local rotation).
  void OnCheckIn(engine::Vector3 dropPos);
  /// Lays it at `startPos` and moves it to the world point `endPos` in `dur` seconds of game time.
  void OnSecurity(engine::Vector3 startPos, engine::Vector3 endPos, float dur);
  /// Kills its tweens (not completing them) and puts it back at its recorded place.
  void ResetBaggage();
  /// ResetBaggage, at a level's disposal.
  void Dispose();

  /// Away from its passenger (on a belt or thrown).
  [[nodiscard]] bool IsOut() const { return _isOut; }
  /// The model shown (drawn at creation), or -1 without models.
  [[nodiscard]] int ShownModel() const { return _shownModel; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  std::vector<engine::Handle<engine::GameObject>> _models;

 private:
  void RecordPlace();
  void LayOut(engine::Vector3 at);

  engine::Handle<engine::GameObject> _initialParent;
  engine::Vector3 _initialLocalPos{};
  engine::Quaternion _initialLocalRot = engine::Quaternion::Identity();
  int _shownModel = -1;
  bool _isOut = false;
  engine::ScopedConnection _levelDisposed;
};

}  // namespace airport
