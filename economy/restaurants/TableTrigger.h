// A table's cleaning zone: the player or a cleaner standing in it for 2 s cleans the table.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace airport {

class CharacterControllerBase;
class PlayerController;
class TableController;
class TableCleaner;

/// While someone is in the zone and the table is dirty, the fill ring grows by 0.05 every 0.1 s of
/// scaled time; at 1 the table is cleaned. Leaving early loses the progress; a fatigued cleaner
/// alone makes no progress and keeps what was filled.
class TableTrigger final : public engine::Component {
  ENGINE_COMPONENT(TableTrigger, "TableTrigger")

 public:
  TableTrigger() = default;
  TableTrigger(const TableTrigger& other)
      : engine::Component(other), _fillImg(other._fillImg), _canvas(other._canvas) {}

  /// A cleaner entered or left the zone (its own trigger reports itself).
  void CleanerEntered(TableCleaner& cleaner);
  void CleanerLeft(TableCleaner& cleaner);
  /// Stops the cleaning routine (level disposal).
  void Dispose();

  [[nodiscard]] float Progress() const { return _activationAmount; }
  [[nodiscard]] bool HasGuests() const { return !_tableGuests.empty(); }
  [[nodiscard]] TableController* Table() const { return _table; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Image> _fillImg;
  engine::Handle<engine::GameObject> _canvas;

 private:
  static engine::Routine CleanRoutine(engine::Handle<TableTrigger> self);
  void ShowCanvas(bool shown) const;

  /// The player and the cleaners inside, in the order they came.
  struct Guest {
    engine::Handle<CharacterControllerBase> character;
    TableCleaner* cleaner = nullptr;  ///< null for the player
  };
  std::vector<Guest> _tableGuests;
  TableController* _table = nullptr;  ///< the ancestor table
  TableCleaner* _activatorCleaner = nullptr;
  engine::Handle<PlayerController> _activatorPlayer;
  std::string _tableCleanRoutineKey;
  float _activationAmount = 0;
  engine::Tween _fillTween;
  engine::ScopedConnection _levelDisposed;
};

}  // namespace airport
