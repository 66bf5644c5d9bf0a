/*
 * Makes the hire price, employee manager and reference price components known to the registry, so
 * that the engine can create them for content.
 */
#include "economy/hiring/HiringComponents.h"

#include "economy/hiring/EmployeeManager.h"
#include "economy/hiring/RecruitmentManager.h"
#include "economy/pricing/AirportCostCalculator.h"

namespace airport {

void RegisterHiringComponents(engine::ComponentRegistry& registry) {
  registry.Register<RecruitmentManager>();
  registry.Register<EmployeeManager>();
  registry.Register<AirportCostCalculator>();
}

}  // namespace airport
