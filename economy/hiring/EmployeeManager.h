// Hires staff into the level's buildings: the hire operations, the list of hired staff, the saved
// record of every hire, and the spawning of staff from a template per role.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "economy/hiring/EmployeeNavigationData.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "playerdata/records/EmployeeType.h"

namespace engine {
class Transform;
}  // namespace engine

namespace airport {

class BuildingControllerBase;
class EmployeeController;
class HireSite;
class RestaurantManager;
class StoreManager;

/// A scene singleton of the level. A hire happens only when it is paid: the price is taken first
/// (a plain hire pays `cost`, a rewarded one with the discount pays `cost`, a rewarded one without
/// it nothing), and when the payment is refused (the ticket-collect gate is shut, the balance is
/// short) nothing else happens and the hire returns false. A paid hire raises the mission signal,
/// appends a `NewEmployeeData` (role, airport id) to `PlayerData.NewHiredEmployeeData`, spawns the
/// member at the role's spawn point, starts, registers and assigns it (it walks to its building),
/// and reports "HiredEmployee".
class EmployeeManager final : public SingletonBehaviour<EmployeeManager> {
  ENGINE_COMPONENT(EmployeeManager, "EmployeeManager")

 public:
  EmployeeManager() = default;
  EmployeeManager(const EmployeeManager& other);

  /// Raised when the hired list grows to exactly one member.
  static inline engine::StaticEvent<> FirstEmployeeHiredPropagation;
  static void ResetStatics() { FirstEmployeeHiredPropagation.Clear(); }

  /// Check-in, security, gate or shuttle staff into the first opened building without staff that
  /// needs the role (shuttle drivers: only the shuttle manager's buildings), or one pilot more of
  /// capacity (refused while the airport has as many pilots as opened gates).
  bool HireEmployee(EmployeeType employeePlacement, std::int32_t cost, bool usedDiscount, bool isRewardedHire,
                    bool usedTokens);
  /// Restaurant staff into the first building `relatedRestaurant` offers for the role.
  bool HireRestaurantEmployee(EmployeeType employeePlacement, RestaurantManager* relatedRestaurant, std::int32_t cost,
                              bool usedDiscount, bool isRewardedHire, bool usedTokens);
  /// Store staff into the building `relatedStore` offers for the role (for its own store kind).
  bool HireStoreEmployee(EmployeeType employeePlacement, StoreManager* relatedStore, std::int32_t cost,
                         bool usedDiscount, bool isRewardedHire, bool usedTokens);

  /// The ticket balance covers `cost`.
  [[nodiscard]] static bool CheckEmployeeHireStatus(std::int32_t cost);
  /// Pilots: the airport's pilot capacity is below its opened gates; other roles: an opened
  /// building of the pipeline without staff needs the role; and the balance covers `cost`.
  [[nodiscard]] bool CheckEmployeeHireStatus(EmployeeType eType, std::int32_t cost) const;
  /// cost x `GameConfig.DiscountPercentage` / 100 on integers (the percentage held to 0..100).
  [[nodiscard]] static std::int32_t GetDiscountCost(std::int32_t cost);

  /// A member made from the role's template with no rotation, at `spawnPoint` (the world origin
  /// without one), under `parent` (this manager's object without one); null when the role has no
  /// template.
  EmployeeController* SpawnEmployee(EmployeeType employeePlacement,
                                    std::optional<engine::Vector3> spawnPoint = std::nullopt,
                                    engine::Transform* parent = nullptr);
  /// The position of the first spawn point of the role; none when the level has none.
  [[nodiscard]] std::optional<engine::Vector3> SpawnPointOf(EmployeeType employeePlacement) const;
  /// Appends to the hired list; the first member raises FirstEmployeeHiredPropagation.
  void RegisterEmployee(EmployeeController& employee);

  /// A new list of the hired staff of that role.
  [[nodiscard]] std::vector<EmployeeController*> GetEmployees(EmployeeType placement) const;
  [[nodiscard]] std::int32_t GetNumberOfEmployeeWithType(EmployeeType placement) const;
  /// Every hired member, in hiring order (members destroyed meanwhile read as none).
  [[nodiscard]] const std::vector<engine::Handle<EmployeeController>>& GetAllEmployees() const {
    return _hiredEmployees;
  }
  [[nodiscard]] const std::vector<engine::Handle<EmployeeController>>& HiredEmployees() const {
    return _hiredEmployees;
  }
  [[nodiscard]] const std::vector<EmployeeNavigationData>& EmployeeNavigation() const {
    return _employeeNavigationData;
  }
  /// Shows or hides a hired member's object; nothing for one not in the list.
  void ToggleActivityEmployee(EmployeeController* employee, bool status);
  /// Removes a member from the hired list; its object and its saved record stay.
  void FireEmployee(EmployeeController* employee);

  /// The role's template; the check-in template for None; null for a role without one.
  [[nodiscard]] EmployeeController* TemplateOf(EmployeeType role) const;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<EmployeeController> _empCheckIn;
  engine::Handle<EmployeeController> _empSecurity;
  engine::Handle<EmployeeController> _empGate;
  engine::Handle<EmployeeController> _burgerEmpCashDesk;
  engine::Handle<EmployeeController> _burgerEmpKitchen;
  engine::Handle<EmployeeController> _burgerEmpCleaner;
  engine::Handle<EmployeeController> _coffeeEmpCashDesk;
  engine::Handle<EmployeeController> _coffeeEmpKitchen;
  engine::Handle<EmployeeController> _coffeeEmpCleaner;
  engine::Handle<EmployeeController> _empPilot;
  engine::Handle<EmployeeController> _clothingStoreEmpCashDesk;
  engine::Handle<EmployeeController> _clothingStoreEmpShelf;
  engine::Handle<EmployeeController> _freeShopEmpCashDesk;
  engine::Handle<EmployeeController> _freeShopEmpShelf;
  engine::Handle<EmployeeController> _shuttleDriver;
  std::vector<EmployeeNavigationData> _employeeNavigationData;

 protected:
  void OnAwake() override {}

 private:
  /// The first opened building of the pipeline without staff that needs the role (shuttle drivers:
  /// of the shuttle manager); null when none.
  [[nodiscard]] BuildingControllerBase* TargetBuilding(EmployeeType role) const;
  /// Pays the hire; false when it must be paid and the payment is refused.
  [[nodiscard]] static bool Pay(std::int32_t cost, bool usedDiscount, bool isRewardedHire);
  /// Record, spawn, start, register, assign and report one hire into `building`.
  void PlaceHire(EmployeeType role, BuildingControllerBase& building, HireSite* site);
  bool HireInto(EmployeeType role, HireSite* site, std::int32_t cost, bool usedDiscount, bool isRewardedHire,
                bool usedTokens, bool sendsPayment);
  bool HirePilot(std::int32_t cost, bool usedDiscount, bool isRewardedHire, bool usedTokens);
  void SendPayment(EmployeeType role, std::int32_t cost, bool isRewardedHire, bool usedTokens) const;

  std::vector<engine::Handle<EmployeeController>> _hiredEmployees;

  ENGINE_STATIC_RESET(EmployeeManager, ResetStatics);
};

/// The member names of the roles, as reports use them ("CheckInEmployee").
[[nodiscard]] const char* EmployeeTypeName(EmployeeType type);

/// The opened gates of the pipeline: in use, opened and needing gate staff.
[[nodiscard]] std::int32_t CountOpenGates();
/// The loaded airport's pilot capacity (0 without a record).
[[nodiscard]] std::int32_t CurrentPilotCapacity();

}  // namespace airport
