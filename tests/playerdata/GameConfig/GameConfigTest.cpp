// The remote tunables table: its 103 keys and defaults, remote values, and the remembered switches.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "playerdata/GameConfig.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmController.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/gamerun/GameRun.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace airport {
namespace {

// Builds the definition of a loopback server whose settings reply is the given text. The secret
// key and game id here must stay equal to those in Online, because the client and the server of
// one test are set up separately from these two helpers.
loopback::ServerDef ServerWith(std::string settings) {
  loopback::ServerDef d;
  d.secretKey = "gc-secret";
  d.gameId = 11;
  d.settings = std::move(settings);
  return d;
}

// Makes a run definition that points the game's client at the given loopback server. The address
// is read from the server at the moment of the call and copied into the definition, so the tests
// that use it start the server first.
test::GameRunDef Online(const loopback::Server& server) {
  QorGmServerSettings s;
  s.baseUrl = server.BaseUrl();
  s.gameId = 11;
  s.secretKey = "gc-secret";
  test::GameRunDef def;
  def.server = s;
  return def;
}

// Adds the controller, then advances the run until the static initialized flag is up, with 10 as
// the limit passed to RunUntil. The result has to be asserted by the caller, since values read
// after a failed start would say nothing about remote settings. It serves runs with and without a
// server alike.
bool StartGame(test::GameRun& run) {
  run.AddController<QorGmController>();
  return run.RunUntil([] { return QorGmControllerBase::IsInitialized(); }, 10);
}

// Turns an accessor's result into a pointer to the common base, whatever its concrete kind. The
// pointer is good for later use just because the accessors hand out references to lasting table
// entries; with a returned copy it would dangle once the full expression ends.
const RemoteVariable* Entry(const RemoteVariable& v) { return &v; }

// Finds the kind by trying dynamic casts in turn. The order matters: json is tried before string,
// so an object that is both is named json. A kind missing from this chain yields "?", which then
// lands in the golden text and shows up there as a difference.
std::string KindName(const RemoteVariable& v) {
  if (dynamic_cast<const RemoteBool*>(&v) != nullptr) return "bool";
  if (dynamic_cast<const RemoteInt*>(&v) != nullptr) return "int";
  if (dynamic_cast<const RemoteFloat*>(&v) != nullptr) return "float";
  if (dynamic_cast<const RemoteJsonString*>(&v) != nullptr) return "json";
  if (dynamic_cast<const RemoteString*>(&v) != nullptr) return "string";
  return "?";
}

// GoogleTest creates a new fixture object for each test, so every test begins with its own install
// folder. Runs inside one test are given the same folder, and that is what carries preferences and
// cached settings from one run to the next.
class GameConfigTest : public ::testing::Test {
 protected:
  test::TempFolder install;
};

// Starts a game with no server in its definition and walks the whole table by position, comparing
// key, printed default and update flag. A handful of typed reads follow, to show that the
// accessors convert to the same values that the entries print.
TEST_F(GameConfigTest, FirstStartOfflineAnswersEveryDefaultInTableOrder) {
  // Inside this test the local type hides the helper function of the same name, so the helper
  // can't be called here without qualification.
  struct Entry {
    const char* key;
    const char* defaultText;
  };
  // Position is part of the contract: row i is compared with entry i, so a new tunable must be
  // inserted here at the same place as in the table. Defaults are written as the entries print
  // them: booleans as True or False, whole numbers without decimals, fractions such as 1.5.
  const Entry expected[] = {
      {"isMissionActive", "False"},
      {"interstitialCheckInterval", "1"},
      {"managerEnabled", "False"},
      {"managerDuration", "180"},
      {"upgradeOnFirstBuild", "False"},
      {"alternativeOnboarding", "False"},
      {"buildingCollidersEnabled", "True"},
      {"petEnabled", "False"},
      {"petMoveSpeedPercent", "20"},
      {"petFlightSpeedPercent", "10"},
      {"petEnteringTimeInSeconds", "120"},
      {"petEnteringRetryInterval", "300"},
      {"temporaryPetDuration", "300"},
      {"temporaryPetEnabled", "False"},
      {"baggageCarryEnabled", "False"},
      {"worldAirportsEnabled", "False"},
      {"storeEnabled", "True"},
      {"vipEnabled", "True"},
      {"flyingHomeButtonEnabled", "False"},
      {"autoPilotEnabled", "False"},
      {"playWithoutInternetEnabled", "True"},
      {"employeeBaseHireCost", "50"},
      {"vendingMachineEnabled", "False"},
      {"vendingMachineRestockTime", "20"},
      {"newAirportsEnabled", "False"},
      {"airportUnlockThreshold", "70"},
      {"incomeValuePercentage", "20"},
      {"securityHireMultiplier", "7"},
      {"gateHireMultiplier", "7"},
      {"pilotHireMultiplier", "7"},
      {"checkinHireMultiplier", "7"},
      {"burgerHireMultiplier", "7"},
      {"coffeeHireMultiplier", "7"},
      {"freeShopHireMultiplier", "1"},
      {"clothingStoreHireMultiplier", "1"},
      {"securityHireModifier", "1"},
      {"checkinHireModifier", "1"},
      {"gateHireModifier", "1"},
      {"pilotHireModifier", "1"},
      {"burgerHireModifier", "1"},
      {"coffeeHireModifier", "1"},
      {"freeShopHireModifier", "1"},
      {"clothingStoreHireModifier", "1"},
      {"upgradeIncrementValue", "75"},
      {"checkinBaseCost", "50"},
      {"securityBaseCost", "50"},
      {"gateBaseCost", "100"},
      {"waitingAreaBaseCost", "25"},
      {"tableBaseCost", "50"},
      {"shuttleBaseCost", "50"},
      {"freeShopBaseCost", "50"},
      {"clothingStoreBaseCost", "50"},
      {"checkinIncrement", "2"},
      {"securityIncrement", "2"},
      {"gateIncrement", "50"},
      {"waitingAreaIncrement", "20"},
      {"tableIncrement", "1.5"},
      {"shuttleIncrement", "1.5"},
      {"freeShopIncrement", "1.5"},
      {"clothingStoreIncrement", "1.5"},
      {"firstAirportEconomyModifier", "1"},
      {"secondAirportEconomyModifier", "1"},
      {"thirdAirportEconomyModifier", "1"},
      {"fourthAirportEconomyModifier", "1"},
      {"rewardedProfitEnabled", "True"},
      {"rewardedProfitDuration", "300"},
      {"rewardedProfitMultiplier", "3"},
      {"rewardedTokenSystemEnabled", "False"},
      {"discountPercentage", "50"},
      {"newRewardedSystem", "False"},
      {"passengerIdleDuration", "5"},
      {"passiveIncomeModifier", "100"},
      {"rewardedResetsInterstitialCD", "False"},
      {"dropBaggageEnabled", "False"},
      {"ticketBagInterval", "60"},
      {"ticketBagDuration", "45"},
      {"incomeAirportTimer", "10800"},
      {"managementMinigameEnabled", "True"},
      {"busInterval", "180"},
      {"busActivationThreshold", "10"},
      {"dailyLoginEnabled", "False"},
      {"gingerMoveSpeedPercent", "20"},
      {"tipBoxEnabled", "False"},
      {"skinSystemEnabled", "False"},
      {"skinRewardedTicketAmount", "100"},
      {"skinUnlockInitialPrice", "100"},
      {"dailyTicketEnabled", "False"},
      {"dailyTicketAmount", "100"},
      {"playtimeRewardEnabled", "False"},
      {"playtimeRewardTimes", "1800,2400,3000"},
      {"soundSystemEnabled", "False"},
      {"musicSystemEnabled", "False"},
      {"musicSystemDefaultValue", "False"},
      {"soundSystemDefaultValue", "False"},
      {"NewInterstitialSystemEnabledAndroid", "False"},
      {"NewInterstitialDaySystemEnabledAndroid", "False"},
      {"NewInterstitialLandSystemEnabledAndroid", "False"},
      {"NewInterstitialSystemBaseRewardAmount", "75"},
      {"newInterstitialSystemMaxAdCount", "15"},
      {"NoInterstitialSystemEnabledIOS", "False"},
      {"NoInterstitialSystemEnabledAndroid", "True"},
      {"InterstitialChestSystemEnabledIOS", "False"},
      {"InterstitialChestSystemEnabledAndroid", "False"},
  };
  // Checks the row count at compile time. The loop below runs up to EntryCount and indexes this
  // array, so a shorter array would be read past its end; a tunable added on one side alone stops
  // the build instead.
  static_assert(sizeof(expected) / sizeof(expected[0]) == GameConfig::EntryCount);
  test::GameRun run(install);
  ASSERT_TRUE(StartGame(run));
  const RemoteVariable* const* entries = GameConfig::Entries();
  for (int i = 0; i < GameConfig::EntryCount; ++i) {
    // Adds the one-based position to any failure in this pass, so a mismatch in the first row is
    // reported with 1, not 0.
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(entries[i]->RemoteKey(), expected[i].key);
    EXPECT_EQ(entries[i]->ToString(), expected[i].defaultText);
    // A default and a server value can print the same text, so the text alone can't tell where it
    // came from. The flag shows that no remote value was applied.
    EXPECT_FALSE(entries[i]->IsUpdated());
  }
  // These reads go through the accessors and their conversions instead of the table. Some accessor
  // names differ from the remote keys: this one answers isMissionActive, and PlayTimeRewardEnable
  // answers playtimeRewardEnabled.
  EXPECT_FALSE(GameConfig::MissionSystemEnabled());
  EXPECT_FALSE(GameConfig::SkinSystemEnabled());
  EXPECT_FALSE(GameConfig::PlayTimeRewardEnable());
  EXPECT_FALSE(GameConfig::MusicSystemEnabled());
  // The cast is needed because EXPECT_EQ deduces its operand types and would compare the entry
  // object itself; naming the string type selects the entry's conversion. The int casts in these
  // tests do the same job.
  EXPECT_EQ(static_cast<const std::string&>(GameConfig::PlayTimeRewardTargetTimes()), "1800,2400,3000");
  EXPECT_FLOAT_EQ(GameConfig::TableIncrement(), 1.5f);
  EXPECT_EQ(static_cast<int>(GameConfig::IncomeAirportTimer()), 10800);
}

/// Every accessor with the entry it answers: its remote key, kind and default, in table order.
TEST_F(GameConfigTest, EveryAccessorAnswersItsGoldenEntry) {
  // Pairs a printable name with a plain function pointer. Lambdas without captures convert to such
  // a pointer, which lets accessors of different return types sit in one array.
  struct Accessor {
    const char* name;
    const RemoteVariable* (*entry)();
  };
  // Building this array calls no accessor; the lambdas run later, inside the loop, when the game
  // has started. Rows must follow table order, since each is compared with the entry at its own
  // index.
  static const Accessor accessors[] = {
      {"MissionSystemEnabled", [] { return Entry(GameConfig::MissionSystemEnabled()); }},
      {"InterstitialCheckInterval", [] { return Entry(GameConfig::InterstitialCheckInterval()); }},
      {"ManagerEnabled", [] { return Entry(GameConfig::ManagerEnabled()); }},
      {"ManagerDuration", [] { return Entry(GameConfig::ManagerDuration()); }},
      {"UpgradeOnFirstBuild", [] { return Entry(GameConfig::UpgradeOnFirstBuild()); }},
      {"AlternativeOnboarding", [] { return Entry(GameConfig::AlternativeOnboarding()); }},
      {"BuildingCollidersEnabled", [] { return Entry(GameConfig::BuildingCollidersEnabled()); }},
      {"PetEnabled", [] { return Entry(GameConfig::PetEnabled()); }},
      {"PetMoveSpeedPercent", [] { return Entry(GameConfig::PetMoveSpeedPercent()); }},
      {"PetFlightSpeedPercent", [] { return Entry(GameConfig::PetFlightSpeedPercent()); }},
      {"PetEnteringTimeInSeconds", [] { return Entry(GameConfig::PetEnteringTimeInSeconds()); }},
      {"PetEnteringRetryInterval", [] { return Entry(GameConfig::PetEnteringRetryInterval()); }},
      {"TemporaryPetDuration", [] { return Entry(GameConfig::TemporaryPetDuration()); }},
      {"TemporaryPetEnabled", [] { return Entry(GameConfig::TemporaryPetEnabled()); }},
      {"BaggageCarryEnabled", [] { return Entry(GameConfig::BaggageCarryEnabled()); }},
      {"WorldAirportsEnabled", [] { return Entry(GameConfig::WorldAirportsEnabled()); }},
      {"StoreEnabled", [] { return Entry(GameConfig::StoreEnabled()); }},
      {"VipEnabled", [] { return Entry(GameConfig::VipEnabled()); }},
      {"FlyingHomeButtonEnabled", [] { return Entry(GameConfig::FlyingHomeButtonEnabled()); }},
      {"AutoPilotEnabled", [] { return Entry(GameConfig::AutoPilotEnabled()); }},
      {"PlayWithoutInternetEnabled", [] { return Entry(GameConfig::PlayWithoutInternetEnabled()); }},
      {"EmployeeBaseHireCost", [] { return Entry(GameConfig::EmployeeBaseHireCost()); }},
      {"VendingMachineEnabled", [] { return Entry(GameConfig::VendingMachineEnabled()); }},
      {"VendingMachineRestockTime", [] { return Entry(GameConfig::VendingMachineRestockTime()); }},
      {"NewAirportsEnabled", [] { return Entry(GameConfig::NewAirportsEnabled()); }},
      {"AirportUnlockThreshold", [] { return Entry(GameConfig::AirportUnlockThreshold()); }},
      {"IncomeValuePercentage", [] { return Entry(GameConfig::IncomeValuePercentage()); }},
      {"SecurityHireMultiplier", [] { return Entry(GameConfig::SecurityHireMultiplier()); }},
      {"GateHireMultiplier", [] { return Entry(GameConfig::GateHireMultiplier()); }},
      {"PilotHireMultiplier", [] { return Entry(GameConfig::PilotHireMultiplier()); }},
      {"CheckinHireMultiplier", [] { return Entry(GameConfig::CheckinHireMultiplier()); }},
      {"BurgerHireMultiplier", [] { return Entry(GameConfig::BurgerHireMultiplier()); }},
      {"CoffeeHireMultiplier", [] { return Entry(GameConfig::CoffeeHireMultiplier()); }},
      {"FreeShopHireMultiplier", [] { return Entry(GameConfig::FreeShopHireMultiplier()); }},
      {"ClothingStoreHireMultiplier", [] { return Entry(GameConfig::ClothingStoreHireMultiplier()); }},
      {"SecurityHireModifier", [] { return Entry(GameConfig::SecurityHireModifier()); }},
      {"CheckinHireModifier", [] { return Entry(GameConfig::CheckinHireModifier()); }},
      {"GateHireModifier", [] { return Entry(GameConfig::GateHireModifier()); }},
      {"PilotHireModifier", [] { return Entry(GameConfig::PilotHireModifier()); }},
      {"BurgerHireModifier", [] { return Entry(GameConfig::BurgerHireModifier()); }},
      {"CoffeeHireModifier", [] { return Entry(GameConfig::CoffeeHireModifier()); }},
      {"FreeShopHireModifier", [] { return Entry(GameConfig::FreeShopHireModifier()); }},
      {"ClothingStoreHireModifier", [] { return Entry(GameConfig::ClothingStoreHireModifier()); }},
      {"UpgradeIncrementValue", [] { return Entry(GameConfig::UpgradeIncrementValue()); }},
      {"CheckinBaseCost", [] { return Entry(GameConfig::CheckinBaseCost()); }},
      {"SecurityBaseCost", [] { return Entry(GameConfig::SecurityBaseCost()); }},
      {"GateBaseCost", [] { return Entry(GameConfig::GateBaseCost()); }},
      {"WaitingAreaBaseCost", [] { return Entry(GameConfig::WaitingAreaBaseCost()); }},
      {"TableBaseCost", [] { return Entry(GameConfig::TableBaseCost()); }},
      {"ShuttleBaseCost", [] { return Entry(GameConfig::ShuttleBaseCost()); }},
      {"FreeShopBaseCost", [] { return Entry(GameConfig::FreeShopBaseCost()); }},
      {"ClothingStoreBaseCost", [] { return Entry(GameConfig::ClothingStoreBaseCost()); }},
      {"CheckinIncrement", [] { return Entry(GameConfig::CheckinIncrement()); }},
      {"SecurityIncrement", [] { return Entry(GameConfig::SecurityIncrement()); }},
      {"GateIncrement", [] { return Entry(GameConfig::GateIncrement()); }},
      {"WaitingAreaIncrement", [] { return Entry(GameConfig::WaitingAreaIncrement()); }},
      {"TableIncrement", [] { return Entry(GameConfig::TableIncrement()); }},
      {"ShuttleIncrement", [] { return Entry(GameConfig::ShuttleIncrement()); }},
      {"FreeShopIncrement", [] { return Entry(GameConfig::FreeShopIncrement()); }},
      {"ClothingStoreIncrement", [] { return Entry(GameConfig::ClothingStoreIncrement()); }},
      {"FirstAirportEconomyModifier", [] { return Entry(GameConfig::FirstAirportEconomyModifier()); }},
      {"SecondAirportEconomyModifier", [] { return Entry(GameConfig::SecondAirportEconomyModifier()); }},
      {"ThirdAirportEconomyModifier", [] { return Entry(GameConfig::ThirdAirportEconomyModifier()); }},
      {"FourthAirportEconomyModifier", [] { return Entry(GameConfig::FourthAirportEconomyModifier()); }},
      {"RewardedProfitEnabled", [] { return Entry(GameConfig::RewardedProfitEnabled()); }},
      {"RewardedProfitDuration", [] { return Entry(GameConfig::RewardedProfitDuration()); }},
      {"RewardedProfitMultiplier", [] { return Entry(GameConfig::RewardedProfitMultiplier()); }},
      {"RewardedTokenSystemEnabled", [] { return Entry(GameConfig::RewardedTokenSystemEnabled()); }},
      {"DiscountPercentage", [] { return Entry(GameConfig::DiscountPercentage()); }},
      {"NewRewardedSystem", [] { return Entry(GameConfig::NewRewardedSystem()); }},
      {"PassengerIdleDuration", [] { return Entry(GameConfig::PassengerIdleDuration()); }},
      {"PassiveIncomeModifier", [] { return Entry(GameConfig::PassiveIncomeModifier()); }},
      {"RewardedResetsInterstitialCD", [] { return Entry(GameConfig::RewardedResetsInterstitialCD()); }},
      {"DropBaggageEnabled", [] { return Entry(GameConfig::DropBaggageEnabled()); }},
      {"TicketBagInterval", [] { return Entry(GameConfig::TicketBagInterval()); }},
      {"TicketBagDuration", [] { return Entry(GameConfig::TicketBagDuration()); }},
      {"IncomeAirportTimer", [] { return Entry(GameConfig::IncomeAirportTimer()); }},
      {"ManagementMinigameEnabled", [] { return Entry(GameConfig::ManagementMinigameEnabled()); }},
      {"BusInterval", [] { return Entry(GameConfig::BusInterval()); }},
      {"BusActivationThreshold", [] { return Entry(GameConfig::BusActivationThreshold()); }},
      {"DailyLoginEnabled", [] { return Entry(GameConfig::DailyLoginEnabled()); }},
      {"GingerMoveSpeedPercent", [] { return Entry(GameConfig::GingerMoveSpeedPercent()); }},
      {"TipBoxEnabled", [] { return Entry(GameConfig::TipBoxEnabled()); }},
      {"SkinSystemEnabled", [] { return Entry(GameConfig::SkinSystemEnabled()); }},
      {"SkinRewardedTicketAmount", [] { return Entry(GameConfig::SkinRewardedTicketAmount()); }},
      {"SkinUnlockInitialPrice", [] { return Entry(GameConfig::SkinUnlockInitialPrice()); }},
      {"DailyTicketEnabled", [] { return Entry(GameConfig::DailyTicketEnabled()); }},
      {"DailyTicketAmount", [] { return Entry(GameConfig::DailyTicketAmount()); }},
      {"PlayTimeRewardEnable", [] { return Entry(GameConfig::PlayTimeRewardEnable()); }},
      {"PlayTimeRewardTargetTimes", [] { return Entry(GameConfig::PlayTimeRewardTargetTimes()); }},
      {"SoundSystemEnabled", [] { return Entry(GameConfig::SoundSystemEnabled()); }},
      {"MusicSystemEnabled", [] { return Entry(GameConfig::MusicSystemEnabled()); }},
      {"MusicSystemDefaultValue", [] { return Entry(GameConfig::MusicSystemDefaultValue()); }},
      {"SoundSystemDefaultValue", [] { return Entry(GameConfig::SoundSystemDefaultValue()); }},
      {"NewInterstitialSystemEnabled", [] { return Entry(GameConfig::NewInterstitialSystemEnabled()); }},
      {"NewInterstitialDaySystemEnabled", [] { return Entry(GameConfig::NewInterstitialDaySystemEnabled()); }},
      {"NewInterstitialLandSystemEnabled", [] { return Entry(GameConfig::NewInterstitialLandSystemEnabled()); }},
      {"NewInterstitialSystemBaseRewardAmount",
       [] { return Entry(GameConfig::NewInterstitialSystemBaseRewardAmount()); }},
      {"NewInterstitialSystemMaxAdCount", [] { return Entry(GameConfig::NewInterstitialSystemMaxAdCount()); }},
      {"NoInterstitialSystemEnabledIOS", [] { return Entry(GameConfig::NoInterstitialSystemEnabledIOS()); }},
      {"NoInterstitialSystemEnabledAndroid", [] { return Entry(GameConfig::NoInterstitialSystemEnabledAndroid()); }},
      {"InterstitialChestSystemEnabledIOS", [] { return Entry(GameConfig::InterstitialChestSystemEnabledIOS()); }},
      {"InterstitialChestSystemEnabledAndroid",
       [] { return Entry(GameConfig::InterstitialChestSystemEnabledAndroid()); }},
  };
  test::GameRun run(install);
  ASSERT_TRUE(StartGame(run));
  // This has to be fatal and come before the loop: the loop is bounded by the accessor list but
  // also indexes the table, so a longer list would read beyond the table's end. The cast keeps the
  // comparison between unsigned values.
  ASSERT_EQ(std::size(accessors), static_cast<std::size_t>(GameConfig::EntryCount));
  std::string dump;
  for (std::size_t i = 0; i < std::size(accessors); ++i) {
    const RemoteVariable* v = accessors[i].entry();
    // Compares addresses, not values. Many entries share a default, for example
    // securityHireModifier and checkinHireModifier both print 1, so an accessor answering the
    // wrong one of them would pass a comparison by value.
    EXPECT_EQ(v, GameConfig::Entries()[i]) << accessors[i].name;
    // Adds one line of four tab-separated fields: accessor name, remote key, kind, printed value.
    // The first and last fields of the employee cost line, for instance, are EmployeeBaseHireCost
    // and 50.
    dump += std::string(accessors[i].name) + "\t" + v->RemoteKey() + "\t" + KindName(*v) + "\t" + v->ToString() + "\n";
  }
  // The whole table is compared once, after the loop, so any change of name, key, kind, default or
  // order needs the golden file to change with it. The path is joined by literal concatenation,
  // which requires the macro to expand to a string literal.
  engine::test::ExpectMatchesGolden(dump, AIRPORT_SOURCE_DIR "/tests/playerdata/GameConfig/golden/tunables.txt");
}

// Two runs share one install folder: the first receives a reply that covers part of the table, the
// second has no network and must still show the received values.
TEST_F(GameConfigTest, EntriesTakeTheServersValuesAndKeepTheRest) {
  // The reply mixes JSON types on purpose: a number in quotes, a bare fraction, a 1 for a boolean,
  // an upper-case word and a fraction for an integer entry. The two adjacent raw literals form one
  // JSON object.
  loopback::Server server(ServerWith(
      R"({"managerEnabled":true,"employeeBaseHireCost":"75","tableIncrement":2.25,"petEnabled":1,)"
      R"("playtimeRewardTimes":"60,120","NewInterstitialSystemEnabledAndroid":"TRUE","airportUnlockThreshold":70.5})"));
  ASSERT_TRUE(server.Start());
  {
    test::GameRun run(install, Online(server));
    (void)GameConfig::ManagerEnabled();  // the table may be built before the settings arrive
    // The entry touched just above was built with its default, so the checks after this start also
    // prove that existing entries are updated in place of being fixed at first use.
    ASSERT_TRUE(StartGame(run));
    EXPECT_TRUE(GameConfig::ManagerEnabled());
    // The server sent the text "75" in quotes; it is read as the integer 75 and replaces the
    // default 50.
    EXPECT_EQ(static_cast<int>(GameConfig::EmployeeBaseHireCost()), 75);
    EXPECT_FLOAT_EQ(GameConfig::TableIncrement(), 2.25f);
    EXPECT_FALSE(GameConfig::PetEnabled());  // 1 is not a boolean word
    EXPECT_EQ(static_cast<const std::string&>(GameConfig::PlayTimeRewardTargetTimes()), "60,120");
    // Case doesn't matter for the boolean word: TRUE is accepted although entries print True. The
    // neighbouring day-system key was not sent and stays False, so one switch doesn't carry over
    // to the other.
    EXPECT_TRUE(GameConfig::NewInterstitialSystemEnabled());
    EXPECT_FALSE(GameConfig::NewInterstitialDaySystemEnabled());
    // The value 70.5 is neither cut to 70 nor dropped in favour of the default, which is also 70.
    // The entry becomes 0, so callers can meet 0 here after a malformed number.
    EXPECT_EQ(static_cast<int>(GameConfig::AirportUnlockThreshold()), 0);  // not an integer text
    EXPECT_EQ(static_cast<int>(GameConfig::GateBaseCost()), 100);          // not sent: the default
    EXPECT_TRUE(GameConfig::StoreEnabled());
  }
  // The next start without a connection reads the cached values.
  server.Stop();
  // Keeps the same server settings as the first run and changes just the reachability, so the
  // values below can't come from a new download.
  test::GameRunDef offlineDef = Online(server);
  offlineDef.network = engine::NetworkReachability::NotReachable;
  test::GameRun offline(install, offlineDef);
  ASSERT_TRUE(StartGame(offline));
  // Both expectations differ from the table defaults, False and 50, so they can pass only if the
  // earlier reply was kept in the install folder.
  EXPECT_TRUE(GameConfig::ManagerEnabled());
  EXPECT_EQ(static_cast<int>(GameConfig::EmployeeBaseHireCost()), 75);
}

// Follows the remembered switches through four runs on one install: written in the first, used as
// defaults in the second, overridden by a server in the third, and used again in the fourth once
// the cached settings are gone.
TEST_F(GameConfigTest, RememberedSwitchesAreTheDefaultsOfTheNextRun) {
  {
    test::GameRun run(install);
    (void)GameConfig::SkinSystemEnabled();  // the table is built at its first use
    ASSERT_TRUE(StartGame(run));
    // The setters store the switches as integers in the preferences, 1 for true and 0 for false,
    // as the reads below show. They leave the entries of the current run alone.
    GameConfig::SetSkinSystemEnabledPrefs(true);
    GameConfig::SetMissionSystemEnablePrefs(true);
    GameConfig::SetMusicSystemEnabledPrefs(false);
    EXPECT_FALSE(GameConfig::SkinSystemEnabled());  // read when the table was built, this run
    EXPECT_EQ(run.prefs().GetInt("SkinSystemEnabledPrefs"), 1);
    EXPECT_EQ(run.prefs().GetInt("MusicSystemEnabledPrefs"), 0);
  }
  {
    // A new run builds the table afresh, and this time the stored copies supply the defaults:
    // skins and missions read true although the plain default of both is False.
    test::GameRun run(install);
    ASSERT_TRUE(StartGame(run));
    EXPECT_TRUE(GameConfig::SkinSystemEnabled());
    EXPECT_TRUE(GameConfig::MissionSystemEnabled());
    EXPECT_FALSE(GameConfig::PlayTimeRewardEnable());  // independent of the others
    EXPECT_FALSE(GameConfig::MusicSystemEnabled());
  }
  // The server turns missions and skins off: the entries follow, the copies stay as the game's
  // components left them (the mission copy is never written 0).
  loopback::Server server(ServerWith(R"({"isMissionActive":false,"skinSystemEnabled":false})"));
  ASSERT_TRUE(server.Start());
  {
    // The stored copies still say true for both switches here, so the false results show that a
    // server value outranks a remembered default.
    test::GameRun run(install, Online(server));
    ASSERT_TRUE(StartGame(run));
    EXPECT_FALSE(GameConfig::MissionSystemEnabled());
    EXPECT_FALSE(GameConfig::SkinSystemEnabled());
    // Reads the stored copy, not the entry. The two now disagree, true against false, because
    // applying a server value to the entry doesn't write the copy.
    EXPECT_TRUE(GameConfig::MissionSystemEnablePrefs());
  }
  server.Stop();
  {
    test::GameRunDef d;
    d.network = engine::NetworkReachability::NotReachable;
    test::GameRun run(install, d);
    // Must happen before StartGame. The previous run's reply turned missions off, and while it is
    // cached under this key it could be applied again and hide the remembered default that this
    // run is meant to show.
    ASSERT_TRUE(run.prefs().DeleteKey("settings"));
    ASSERT_TRUE(StartGame(run));
    EXPECT_TRUE(GameConfig::MissionSystemEnabled());  // the copy is the default again
  }
}

// Pins down how a stored copy is read: the integer 1 means on, while another integer or a value of
// another type means off.
TEST_F(GameConfigTest, ACopyOtherThanOneReadsOff) {
  {
    // This run just writes preferences and ends with its block. It reads no entry, because the
    // table takes the copies when it is first used and the values have to be in place before that.
    test::GameRun run(install);
    // With 2, a test for nonzero would read on, while a test for exactly 1 reads off, so this
    // value tells the two rules apart.
    ASSERT_TRUE(run.prefs().SetInt("PlayTimeRewardEnablePrefs", 2));
    ASSERT_TRUE(run.prefs().SetString("MusicSystemEnabledPrefs", "1"));
    ASSERT_TRUE(run.prefs().SetInt("SkinSystemEnabledPrefs", 1));
  }
  // The game isn't started in this run: reading an entry is enough to build the table from the
  // preferences, without the controller or any settings.
  test::GameRun run(install);
  EXPECT_FALSE(GameConfig::PlayTimeRewardEnable());
  EXPECT_FALSE(GameConfig::MusicSystemEnabled());  // a text is not the integer 1
  // Serves as the control: a proper 1 written in the same earlier run reads on, so the two
  // switches above are off because of their values and not because the preferences were lost
  // between runs.
  EXPECT_TRUE(GameConfig::SkinSystemEnabled());
}

}  // namespace
}  // namespace airport
