// The default prices of every building in the four airports' content, against a golden table: the
// formula kinds at the airport's own modifier, the others at their content price.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "airport/game/AirportZone.h"
#include "app/airport/App.h"
#include "economy/records/BuildingInformation.h"
#include "economy/records/BuildingPrice.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "tests/content/support/InstalledContent.h"
#include "tests/support/GoldenFile.h"

namespace airport::test {
namespace {

TEST(StagePrices, EveryPricedBuildingCostsWhatTheTableSaysAtTheDefaultTunables) {
  InstalledContent content;
  engine::World& world = content.world;

  std::string table;
  for (int number : {2, 3, 4, 1}) {  // in the order the airports open
    const std::string path = "Levels/Level_" + std::to_string(number);
    engine::GameObject* level = world.LoadResource(path);
    ASSERT_NE(level, nullptr) << path;
    std::vector<const BuildingInformation*> records;
    for (const BuildingInformation* info : level->GetComponentsInChildren<BuildingInformation>(true))
      if (info->GetBuildingType() != BuildingType::None) records.push_back(info);
    std::stable_sort(records.begin(), records.end(), [](const auto* a, const auto* b) {
      return a->GetBuildingType() != b->GetBuildingType() ? a->GetBuildingType() < b->GetBuildingType()
                                                          : a->BuildingOrder() < b->BuildingOrder();
    });
    // The airport's own modifier: the level is played while it is the last occupied airport.
    const float m = EconomyModifierOf(number);
    for (const BuildingInformation* info : records) {
      const std::optional<PriceRule> rule = RemotePriceRule(info->GetBuildingType());
      const std::int32_t price = rule ? ComputeBuildingCost(*rule, m, info->BuildingOrder()) : info->Cost();
      table += path + " " + info->Id() + " " + std::string(ToString(info->GetBuildingType())) + " " +
               std::to_string(info->BuildingOrder()) + " " + std::to_string(price) + "\n";
    }
  }
  engine::test::ExpectMatchesGolden(table, AIRPORT_SOURCE_DIR "/tests/content/golden/StagePrices.txt");
}

}  // namespace
}  // namespace airport::test
