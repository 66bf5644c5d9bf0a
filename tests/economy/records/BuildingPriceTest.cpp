// Building prices: every priced kind at every airport, with the remote tunables at their defaults
// and at two other settings; the economy modifier by airport; unsane remote values.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "economy/records/BuildingInformation.h"
#include "economy/records/BuildingPrice.h"
#include "engine/core/GameObject.h"
#include "playerdata/PlayerData.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport {
namespace {

/// The airports by `PlayerData.LastOccupiedAirport`: 0 and 2 are the first airport, 3 the second,
/// 4 the third, 1 the fourth; 9 names none (modifier 1).
struct AirportColumn {
  std::int32_t saved;
  int column;  // index into KindPrices::byAirport
};
// Saved values 0 and 2 share column 0, so a price rule that treated them differently would fail
// against the same expected row. The unknown airport 9 has a column of its own because it ignores
// all four airport modifiers: in the "tuned" set the first check-in costs 60 there, the plain
// base, but 30 at the first airport, whose modifier is 0.5.
constexpr std::array<AirportColumn, 6> kAirports{{{0, 0}, {2, 0}, {3, 1}, {4, 2}, {1, 3}, {9, 4}}};

// One building kind's expected prices. The first index of `byAirport` is AirportColumn::column and
// the second is the order minus 1, as orders count from 1. A new airport column needs a fifth row
// filled in for every kind in every set; a row left out would silently read as zeros.
struct KindPrices {
  BuildingType type;
  /// Orders 1 to 4 at the first, second, third and fourth airport and at an unknown one.
  std::int32_t byAirport[5][4];
};

// One round of the big price test: the settings to deliver and what every priced kind must then
// cost. `remote` has to point at a string, even an empty one, since the test reads its first
// character to decide whether to deliver anything.
struct PriceSet {
  const char* name;
  const char* remote;  // the delivered remote settings; empty: none (the defaults)
  std::vector<KindPrices> prices;
};

// The expected prices follow three growth rules. Check-in and security compound: base × modifier ×
// increment^(order − 1), so tuned check-in at the first airport is 60 × 0.5 × 1.5² = 67.5, giving
// 68 for order 3. Tables, shuttles and shops grow by a share of the base: base × modifier × (1 +
// increment × (order − 1)), so a tuned table of order 2 is 45 × 0.5 × 2.25 = 50.625, giving 51.
const std::vector<PriceSet>& PriceSets() {
  // Gates and waiting areas follow the third rule, base + modifier × increment × (order − 1), so
  // their first order costs the same at every airport. A tuned gate of order 2 at the first
  // airport is 120 + 0.5 × 35.5 = 137.75, giving 138. The "awkward" set also sends check-in
  // numbers as JSON strings, which must count as numbers, and has a free shop at 1 × 0.3, which
  // must cost 1 and not 0.
  static const std::vector<PriceSet> sets = {
      {"defaults",
       "",
       {
           {BuildingType::CheckInBuilding,
            {{50, 100, 200, 400}, {50, 100, 200, 400}, {50, 100, 200, 400}, {50, 100, 200, 400}, {50, 100, 200, 400}}},
           {BuildingType::SecurityBuilding,
            {{50, 100, 200, 400}, {50, 100, 200, 400}, {50, 100, 200, 400}, {50, 100, 200, 400}, {50, 100, 200, 400}}},
           {BuildingType::LandingGateBuilding,
            {{100, 150, 200, 250},
             {100, 150, 200, 250},
             {100, 150, 200, 250},
             {100, 150, 200, 250},
             {100, 150, 200, 250}}},
           {BuildingType::WaitingAreaBuilding,
            {{25, 45, 65, 85}, {25, 45, 65, 85}, {25, 45, 65, 85}, {25, 45, 65, 85}, {25, 45, 65, 85}}},
           {BuildingType::Table,
            {{50, 125, 200, 275}, {50, 125, 200, 275}, {50, 125, 200, 275}, {50, 125, 200, 275}, {50, 125, 200, 275}}},
           {BuildingType::Shuttle,
            {{50, 125, 200, 275}, {50, 125, 200, 275}, {50, 125, 200, 275}, {50, 125, 200, 275}, {50, 125, 200, 275}}},
           {BuildingType::FreeShop,
            {{50, 125, 200, 275}, {50, 125, 200, 275}, {50, 125, 200, 275}, {50, 125, 200, 275}, {50, 125, 200, 275}}},
           {BuildingType::ClothingStore,
            {{50, 125, 200, 275}, {50, 125, 200, 275}, {50, 125, 200, 275}, {50, 125, 200, 275}, {50, 125, 200, 275}}},
       }},
      {"tuned",
       R"({"checkinBaseCost":60,"checkinIncrement":1.5,"securityBaseCost":40,"securityIncrement":2.5,
           "gateBaseCost":120,"gateIncrement":35.5,"waitingAreaBaseCost":30,"waitingAreaIncrement":12.5,
           "tableBaseCost":45,"tableIncrement":1.25,"shuttleBaseCost":80,"shuttleIncrement":2,
           "freeShopBaseCost":70,"freeShopIncrement":0.5,"clothingStoreBaseCost":55,"clothingStoreIncrement":1.75,
           "firstAirportEconomyModifier":0.5,"secondAirportEconomyModifier":2,"thirdAirportEconomyModifier":1.5,
           "fourthAirportEconomyModifier":0.75})",
       {
           {BuildingType::CheckInBuilding,
            {{30, 45, 68, 101}, {120, 180, 270, 405}, {90, 135, 202, 304}, {45, 68, 101, 152}, {60, 90, 135, 202}}},
           {BuildingType::SecurityBuilding,
            {{20, 50, 125, 312}, {80, 200, 500, 1250}, {60, 150, 375, 938}, {30, 75, 188, 469}, {40, 100, 250, 625}}},
           {BuildingType::LandingGateBuilding,
            {{120, 138, 156, 173},
             {120, 191, 262, 333},
             {120, 173, 226, 280},
             {120, 147, 173, 200},
             {120, 156, 191, 226}}},
           {BuildingType::WaitingAreaBuilding,
            {{30, 36, 42, 49}, {30, 55, 80, 105}, {30, 49, 68, 86}, {30, 39, 49, 58}, {30, 42, 55, 68}}},
           {BuildingType::Table,
            {{22, 51, 79, 107}, {90, 202, 315, 428}, {68, 152, 236, 321}, {34, 76, 118, 160}, {45, 101, 158, 214}}},
           {BuildingType::Shuttle,
            {{40, 120, 200, 280},
             {160, 480, 800, 1120},
             {120, 360, 600, 840},
             {60, 180, 300, 420},
             {80, 240, 400, 560}}},
           {BuildingType::FreeShop,
            {{35, 52, 70, 88}, {140, 210, 280, 350}, {105, 158, 210, 262}, {52, 79, 105, 131}, {70, 105, 140, 175}}},
           {BuildingType::ClothingStore,
            {{28, 76, 124, 172}, {110, 302, 495, 688}, {82, 227, 371, 516}, {41, 113, 186, 258}, {55, 151, 248, 344}}},
       }},
      {"awkward",
       R"({"checkinBaseCost":"75","checkinIncrement":"1.15","securityBaseCost":33,"securityIncrement":1.9,
           "gateBaseCost":250,"gateIncrement":12.3,"waitingAreaBaseCost":10,"waitingAreaIncrement":7.7,
           "tableBaseCost":99,"tableIncrement":0.1,"shuttleBaseCost":20,"shuttleIncrement":3.3,
           "freeShopBaseCost":1,"freeShopIncrement":1.5,"clothingStoreBaseCost":500,"clothingStoreIncrement":0.35,
           "firstAirportEconomyModifier":1.1,"secondAirportEconomyModifier":0.3,"thirdAirportEconomyModifier":2.7,
           "fourthAirportEconomyModifier":1.35})",
       {
           {BuildingType::CheckInBuilding,
            {{82, 95, 109, 125}, {22, 26, 30, 34}, {202, 233, 268, 308}, {101, 116, 134, 154}, {75, 86, 99, 114}}},
           {BuildingType::SecurityBuilding,
            {{36, 69, 131, 249}, {10, 19, 36, 68}, {89, 169, 322, 611}, {45, 85, 161, 306}, {33, 63, 119, 226}}},
           {BuildingType::LandingGateBuilding,
            {{250, 264, 277, 291},
             {250, 254, 257, 261},
             {250, 283, 316, 350},
             {250, 267, 283, 300},
             {250, 262, 275, 287}}},
           {BuildingType::WaitingAreaBuilding,
            {{10, 18, 27, 35}, {10, 12, 15, 17}, {10, 31, 52, 72}, {10, 20, 31, 41}, {10, 18, 25, 33}}},
           {BuildingType::Table,
            {{109, 120, 131, 142}, {30, 33, 36, 39}, {267, 294, 321, 347}, {134, 147, 160, 174}, {99, 109, 119, 129}}},
           {BuildingType::Shuttle,
            {{22, 95, 167, 240}, {6, 26, 46, 65}, {54, 232, 410, 589}, {27, 116, 205, 294}, {20, 86, 152, 218}}},
           {BuildingType::FreeShop, {{1, 3, 4, 6}, {1, 1, 1, 2}, {3, 7, 11, 15}, {1, 3, 5, 7}, {1, 2, 4, 6}}},
           {BuildingType::ClothingStore,
            {{550, 742, 935, 1128},
             {150, 203, 255, 308},
             {1350, 1822, 2295, 2768},
             {675, 911, 1148, 1384},
             {500, 675, 850, 1025}}},
       }},
  };
  return sets;
}

// Prices single records without building a level: each query makes one object, lets it work out
// its price and destroys it, so the thousands of combinations do not pile up in the world.
class BuildingPriceTest : public test::EconomyTest {
 protected:
  /// The price a record of `type` and `order` gets at the airport `saved`, from content price 7.
  std::int32_t PriceOf(BuildingType type, std::int32_t order, std::int32_t saved) {
    // The airport has to be saved before UpdateBuildingCostByRemote() runs, because the modifier
    // is chosen from it. It stays set after the call, so each query passes its own airport and
    // relies on none left by the one before.
    PlayerData::Instance().SetLastOccupiedAirport(saved);
    BuildingInformation& info = sim()->CreateGameObject("Building").AddComponent<BuildingInformation>();
    info._buildingType = type;
    info._buildingOrder = order;
    // A price the update does not touch comes back as 7, which is how the test recognises kinds
    // that have no remote price.
    info._cost = 7;
    info.UpdateBuildingCostByRemote();
    // The cost is copied out first because `info` refers to a component of the object that the
    // next line destroys.
    const std::int32_t cost = info.Cost();
    sim()->Destroy(info.GetGameObject());
    return cost;
  }
};

// Kill() before every set parts the settings of one round from the next; the expected prices
// assume that only the set's own values, or the defaults, are in force. The first set delivers
// nothing at all, which is what tests the defaults.
TEST_F(BuildingPriceTest, EveryPricedKindAtEveryAirportForThreeSettingsOfTheTunables) {
  for (const PriceSet& set : PriceSets()) {
    Kill();
    if (*set.remote != '\0') DeliverRemote(set.remote);
    for (const KindPrices& kind : set.prices)
      for (const AirportColumn& airport : kAirports)
        for (std::int32_t order = 1; order <= 4; ++order)
          EXPECT_EQ(PriceOf(kind.type, order, airport.saved), kind.byAirport[airport.column][order - 1])
              << set.name << " " << ToString(kind.type) << " airport " << airport.saved << " order " << order;
    // These kinds must keep the price from their content under every set and at every airport,
    // modifiers included. Order 3 is used because a growth rule applied by mistake would show
    // there, while at order 1 it could go unnoticed.
    for (BuildingType unpriced : {BuildingType::VendingMachine, BuildingType::Kitchen, BuildingType::CashDesk,
                                  BuildingType::Restaurant, BuildingType::None})
      for (const AirportColumn& airport : kAirports)
        EXPECT_EQ(PriceOf(unpriced, 3, airport.saved), 7) << set.name << " " << ToString(unpriced);
  }
}

// Pins two rules the large tables show only in passing: where the modifier enters the formula, and
// which way an exact half is rounded.
TEST_F(BuildingPriceTest, TheModifierScalesOnlyTheIncrementOfGatesAndTiesRoundToEven) {
  struct Case {
    const char* remote;
    BuildingType type;
    std::int32_t order;
    std::int32_t cost;
  };
  // The two table rows work only as a pair. 50 × 0.5 × 2.5 = 62.5 must go down to 62 and 50 × 0.5
  // × 5.5 = 137.5 up to 138; rounding halves up would give 63 for the first, and cutting off the
  // fraction 137 for the second. The gate of order 3 is 100 + 2 × 50 × 2 = 300, where scaling the
  // whole price would give 400.
  const Case cases[] = {
      {R"({"firstAirportEconomyModifier":0.5})", BuildingType::Table, 2, 62},   // 62.5
      {R"({"firstAirportEconomyModifier":0.5})", BuildingType::Table, 4, 138},  // 137.5
      {R"({"firstAirportEconomyModifier":2})", BuildingType::LandingGateBuilding, 3, 300},
      {R"({"firstAirportEconomyModifier":2})", BuildingType::LandingGateBuilding, 1, 100},
  };
  for (const Case& c : cases) {
    // Each case names one setting and counts on defaults for the rest, so nothing delivered for
    // the previous case may remain.
    Kill();
    DeliverRemote(c.remote);
    EXPECT_EQ(PriceOf(c.type, c.order, 0), c.cost) << c.remote << " " << ToString(c.type) << " " << c.order;
  }
}

// Two different treatments are told apart here. A number outside its range is moved to the nearest
// limit, while a value too large for a float is dropped in favour of the default.
TEST_F(BuildingPriceTest, UnsaneRemoteValuesAreHeldToSaneRangesAndNoPriceIsFreeOrOverflows) {
  struct Case {
    const char* remote;
    BuildingType type;
    std::int32_t order;
    std::int32_t cost;
  };
  // The gate increments show the difference: -50 is held to 0 and leaves 100, but "-1e39" falls
  // back to 50 and gives 100 + 50 × 2 = 200. With the modifier held to 0.01, the first security
  // building comes to 50 × 0.01 = 0.5, which would round to 0 and is raised to 1. The unreadable
  // "many" also takes the least modifier, not the default: 50 × 0.01 × 2.5 = 1.25 gives 1, where
  // modifier 1 would give 125.
  const Case cases[] = {
      // A base beyond the sane range is held to it.
      {R"({"checkinBaseCost":2000000000})", BuildingType::CheckInBuilding, 1, kMaxBaseCost},
      // A growth that overflows single precision is held to the most a price may be.
      {R"({"checkinIncrement":5000000})", BuildingType::CheckInBuilding, 4, kMaxBuildingCost},
      {R"({"securityIncrement":30000000,"securityBaseCost":100000000})", BuildingType::SecurityBuilding, 4,
       kMaxBuildingCost},
      // A negative or unreadable modifier is held to the least; the price never drops to 0.
      {R"({"firstAirportEconomyModifier":-3})", BuildingType::SecurityBuilding, 1, 1},
      {R"({"firstAirportEconomyModifier":"many"})", BuildingType::Table, 2, 1},
      {R"({"firstAirportEconomyModifier":-3})", BuildingType::LandingGateBuilding, 3, 101},  // 100 + 0.01 × 100
      // A negative increment or base is held to 0.
      {R"({"gateIncrement":-50})", BuildingType::LandingGateBuilding, 3, 100},
      {R"({"waitingAreaBaseCost":-25})", BuildingType::WaitingAreaBuilding, 2, 20},
      // A number beyond the float range is no number: the default (modifier 1, increment 50).
      {R"({"firstAirportEconomyModifier":"1e308"})", BuildingType::LandingGateBuilding, 3, 200},
      {R"({"gateIncrement":"-1e39"})", BuildingType::LandingGateBuilding, 3, 200},
  };
  for (const Case& c : cases) {
    Kill();
    // Some cases would spoil later ones without the Kill() above: a security base of 100000000
    // left in force would turn the expected 1 of the next security case into a far larger price.
    DeliverRemote(c.remote);
    EXPECT_EQ(PriceOf(c.type, c.order, 0), c.cost) << c.remote;
  }
}

TEST_F(BuildingPriceTest, ASettingThatIsNoUsableNumberIsLoggedAsTheServerSentIt) {
  DeliverRemote(R"({"firstAirportEconomyModifier":"1e308"})");
  // Pricing comes before the log is read, so a warning is caught whether it is written on delivery
  // or on first use. 200 is 100 + 1 × 50 × 2, the gate price at the default modifier.
  EXPECT_EQ(PriceOf(BuildingType::LandingGateBuilding, 3, 0), 200);
  std::vector<std::string> lines;
  // Only warnings that start with the tunable prefix are gathered, so unrelated warnings cannot
  // upset the count.
  for (const std::string& line : sim().Logs(engine::LogType::Warning))
    if (line.rfind("Remote tunable", 0) == 0) lines.push_back(line);
  // This must be an ASSERT: with no line collected, `lines[0]` below would read past the end of an
  // empty vector.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "Remote tunable \"firstAirportEconomyModifier\" = \"1e308\" is not a finite number; using its default 1");
  // The message has to quote the text as delivered. A converted number printed with six decimals
  // would hide from the reader what the server sent.
  EXPECT_FALSE(sim().Logged(engine::LogType::Warning, "0.000000"));
}

}  // namespace
}  // namespace airport
