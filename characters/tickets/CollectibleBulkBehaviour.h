// A pile of pooled pieces at a fixed place: buildings put pieces in, the player takes the whole
// pile; its count is saved by id in `PlayerData.TicketBulks` and laid out again at load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "airport/buildings/BuildingType.h"
#include "characters/tickets/BulkType.h"
#include "characters/tickets/CollectibleType.h"
#include "economy/stores/WarehouseItemsSpawnerController.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "foundation/pool/ObjectName.h"

namespace airport {

class BoxAreaBehaviour;
class CollectibleBehaviour;

/// At most `_maxCollectibleCount` pieces are shown; counted pieces beyond that live only in the
/// count and are paid out on collection. Layout: pieces fill the base points in order, each full
/// layer starts the next `_offsetIncrement` higher (only while fewer than the maximum are shown).
///
/// Money in a ticket pile is never lost between collection and the balance: the pieces handed
/// over stay in the saved count until their gain has landed in the balance (in flight), and the
/// auto-save writes the pile and the balance in one pass.
class CollectibleBulkBehaviour final : public engine::Component {
  ENGINE_COMPONENT(CollectibleBulkBehaviour, "CollectibleBulkBehaviour")

 public:
  /// Adds one piece thrown from `startPos` (a jump of height 1 in 0.5 s); `increaseSave` counts it.
  /// One thrown onto a full pile is hidden when it lands, unless a warehouse spawner fills the pile.
  void PutCollectibleToBulk(engine::Vector3 startPos, bool increaseSave);
  /// Adds one piece placed directly at the next position.
  void PutCollectibleToBulk(bool increaseSave);
  /// Records a piece (listed while fewer than the maximum are shown; goods while active).
  void AddCollectible(CollectibleBehaviour* collectible, bool increaseSave);
  /// The next free position (advances the layout).
  [[nodiscard]] engine::Vector3 GetThrowPos();
  /// Writes the count (pieces counted plus pieces in flight) when it changed; only while active.
  void AutoSave();
  /// The player walked onto the pile: hands every piece over (the collect events) and empties it;
  /// a goods pile hands over only what the player's goods stack has room for, and keeps the rest.
  /// Then the box area, when set, collects its cargo (its floor marker goes out, the next lights).
  void Collect();
  /// The gains of `pieces` handed-over pieces reached the balance: they leave the saved count.
  void OnGainLanded(std::int32_t pieces);
  /// The last piece; null (and an error line) when the pile shows none.
  [[nodiscard]] CollectibleBehaviour* GetCurrentCollectible() const;
  /// Takes one piece out and lowers the saved count at once; nothing for null.
  void RemoveCurrentCollectible(CollectibleBehaviour* collectibleBehaviour);
  /// Kills the tweens of the listed pieces (level disposal).
  void Dispose();

  [[nodiscard]] ObjectName GetObjectName() const { return _objectName; }
  [[nodiscard]] int CurrentCollectibleCount() const { return static_cast<int>(Collectibles.size()); }
  [[nodiscard]] std::int32_t MaxCollectibleCount() const { return _maxCollectibleCount; }
  [[nodiscard]] bool HasStacks() const { return _index >= 0; }
  [[nodiscard]] std::int32_t AmountToSave() const { return _amountToSave; }
  [[nodiscard]] std::int32_t InFlight() const { return _inFlight; }
  [[nodiscard]] const std::string& Id() const { return _id; }
  [[nodiscard]] CollectibleType GetCollectibleType() const { return _collectibleType; }
  [[nodiscard]] BuildingType GetBuildingType() const { return _buildingType; }
  /// The building that owns the pile stamps its kind on it.
  void SetBuildingType(BuildingType type) { _buildingType = type; }
  void ResetIndex() { _index = -1; }

  void Awake() override;
  void OnEnable() override;
  /// The player's trigger walking onto the pile collects it.
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<engine::Renderer>> _collectibleBasePoints;
  std::string _id;
  CollectibleType _collectibleType = CollectibleType::Ticket;
  float _offsetIncrement = 0.08f;
  std::int32_t _maxCollectibleCount = 170;
  /// The supply truck's cargo pile: the restaurant box area told when the pile is collected.
  engine::Handle<BoxAreaBehaviour> _boxAreaBehaviour;
  StoreType _storeType = StoreType::Cloth;
  StoreItemType _storeItemType = StoreItemType::AlcoholBottle;
  BulkType _bulkType = BulkType::WarehouseShelf;
  /// The warehouse spawner that fills this pile (content, optional).
  engine::Handle<WarehouseItemsSpawnerController> _warehouseItemsSpawnerController;
  bool _isTutorialBulk = false;
  /// Tutorial pile only: the first check-in, whose price (its BuildingInformation) the pile pays out.
  engine::Handle<engine::GameObject> _firstCheckIn;
  /// The pile can be collected (the supply truck clears it while it unloads).
  bool IsReady = true;
  /// The pieces shown, in the order they were added.
  std::vector<engine::Handle<CollectibleBehaviour>> Collectibles;

 private:
  void LayOutSavedPile(std::int32_t savedCount);
  [[nodiscard]] bool IsFeatureOff() const;
  [[nodiscard]] CollectibleBehaviour* SpawnPiece(engine::Vector3 position, engine::Quaternion rotation);
  void ResetPile(std::int32_t savedCount);
  void KeepGoods(std::vector<engine::Handle<CollectibleBehaviour>> left, std::int32_t handedOver);

  std::vector<engine::Vector3> _collectibleBasePositions;
  float _offsetY = 0;
  std::int32_t _index = -1;
  ObjectName _objectName = ObjectName::TicketWithData;
  std::int32_t _amountToSave = 0;
  std::int32_t _inFlight = 0;
  BuildingType _buildingType = BuildingType::None;
  engine::ScopedConnection _disposeConnection;
};

}  // namespace airport
