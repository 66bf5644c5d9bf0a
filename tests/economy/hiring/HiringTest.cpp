// Hiring: the hire price and discount over counts and tunables, hires that happen only when paid,
// the saved record, spawning and assignment, the reports, and the re-spawn after a restart; the
// reference price over stage states, levels and hires.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "airport/game/EnvironmentController.h"
#include "airport/stages/ShutterManager.h"
#include "characters/staff/EmployeeAnimationController.h"
#include "characters/staff/EmployeeController.h"
#include "characters/staff/EmployeeMovementController.h"
#include "characters/staff/EmployeeStateController.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/hiring/RecruitmentManager.h"
#include "economy/pricing/AirportCostCalculator.h"
#include "economy/records/AirportDataRecorder.h"
#include "economy/upgrades/UpgradeControllers.h"
#include "economy/upgrades/UpgradeManager.h"
#include "economy/upgrades/UpgradeTracks.h"
#include "engine/anim/Animator.h"
#include "foundation/routines/CoroutineWorker.h"
#include "progression/missions/QuestPropagation.h"
#include "services/analytics/QorAnalyticsController.h"
#include "tests/airport/support/LoopLevel.h"
#include "tests/economy/support/EconomyTest.h"
#include "tests/economy/support/StoreLevel.h"

namespace airport {
namespace {

// The tests cover what a hire costs, when it goes through and what it leaves behind. HirePrice and
// the discount checks call the static price functions, while the fixtures build a playable level
// with an EmployeeManager and hire through it. A successful hire takes the tickets, adds a record
// with role and airport id, spawns a clerk from the template and assigns it to an open building
// that needs the role. MakeLevel can run twice in a test: saving, dropping the level, Kill and a
// second MakeLevel make a restart. The reference price is read from AirportCostCalculator, which
// recomputes on a schedule and after purchases.
const std::string kFirst(AirportDataRecorder::_airportMap[0].id);

/// A staff template made like the content's: the path-agent trio and the employee's parts.
EmployeeController& MakeStaffTemplate(engine::World& w) {
  // Built as a template, so it is a pattern for staff and not a clerk in the level. The
  // EmployeeController is added last, when the parts beside it exist, and is what the manager's
  // template fields are given.
  engine::GameObject& clerk = w.CreateTemplate("Clerk");
  clerk.AddComponent<engine::PathAgent>().SetSpeed(4);
  clerk.AddComponent<engine::PathRequester>();
  clerk.AddComponent<engine::DestinationSetter>();
  clerk.AddComponent<engine::Animator>();
  clerk.AddComponent<EmployeeAnimationController>();
  clerk.AddComponent<EmployeeMovementController>();
  clerk.AddComponent<EmployeeStateController>();
  return clerk.AddComponent<EmployeeController>();
}

/// The first airport's environment under `root`.
void MakeEnvironment(engine::World& w, engine::Transform& root) {
  engine::GameObject& env = w.CreateGameObject("Environment", &root);
  // Inactive while the id is set, so the environment wakes already knowing which airport it is.
  env.SetActive(false);
  env.AddComponent<EnvironmentController>()._id = kFirst;
  env.SetActive(true);
}

/// Destroys the store's routine worker: routines run on the level's world, whose worker takes over.
void HandOverRoutines(engine::test::SimWorld& sim) {
  // Does nothing when there is no worker. The step after Destroy lets the removal take effect
  // before the level brings its own worker.
  if (CoroutineWorker* worker = CoroutineWorker::Instance()) {
    sim->Destroy(worker->GetGameObject());
    sim.Step();
  }
}

class HirePrice : public test::EconomyTest {};

TEST_F(HirePrice, DefaultsOverCountsAndKinds) {
  struct Case {
    const char* kind;
    // Indexed by the number of staff already hired, so prices[0] is the price of the first hire.
    std::vector<int> prices;
    // The cost function is overloaded for employee, restaurant and store types; wrapping each call
    // lets one loop check the three.
    std::function<int(int)> price;
  };
  // The first hire costs 50 and the second 400 more; from there the step grows by 50: 450, 900,
  // 1400, 1950, 2550. Store staff follow the same pattern from a first step of 100: 150, 300, 500,
  // 750, 1050.
  const std::vector<int> stage = {50, 450, 900, 1400, 1950, 2550};
  const std::vector<int> store = {50, 150, 300, 500, 750, 1050};
  const Case cases[] = {
      {"check-in", stage,
       [](int n) { return RecruitmentManager::CalculateEmployeeCost(n, EmployeeType::CheckInEmployee); }},
      {"security", stage,
       [](int n) { return RecruitmentManager::CalculateEmployeeCost(n, EmployeeType::SecurityEmployee); }},
      {"gate", stage,
       [](int n) { return RecruitmentManager::CalculateEmployeeCost(n, EmployeeType::LandingGateEmployee); }},
      {"pilot", stage, [](int n) { return RecruitmentManager::CalculateEmployeeCost(n, EmployeeType::Pilot); }},
      {"shuttle", stage,
       [](int n) { return RecruitmentManager::CalculateEmployeeCost(n, EmployeeType::ShuttleDriverEmployee); }},
      {"burger", stage, [](int n) { return RecruitmentManager::CalculateEmployeeCost(n, RestaurantType::Burger); }},
      {"coffee", stage, [](int n) { return RecruitmentManager::CalculateEmployeeCost(n, RestaurantType::Coffee); }},
      {"free shop", store, [](int n) { return RecruitmentManager::CalculateEmployeeCost(n, StoreType::FreeShop); }},
      {"clothing", store, [](int n) { return RecruitmentManager::CalculateEmployeeCost(n, StoreType::Cloth); }},
  };
  for (const Case& c : cases)
    for (int n = 0; n < 6; ++n) EXPECT_EQ(c.price(n), c.prices[static_cast<std::size_t>(n)]) << c.kind << " n=" << n;
}

// Holds a level built by MakeLevel and pointers into it. After level.reset() those pointers are
// stale until MakeLevel runs again.
class HiringTest : public test::EconomyTest {
 protected:
  void SetUp() override { MakeLevel(); }
  void TearDown() override { level.reset(); }

  /// The loop level with the first airport's id, its check-in desks needing clerks, the upgrade
  /// controllers of the three stages (tracks at 200 each), the employee manager with a clerk
  /// template and its spawn point, and the reference price.
  void MakeLevel() {
    // Comes before the level is built, so the old worker is gone when the level's own takes over.
    HandOverRoutines(sim());
    test::LoopLevelDef def;
    // The function reads store_ when it is called, not when it is made, so a level built after
    // Kill reads its stats from the store the fixture holds at that moment.
    def.bindStore = [this] {
      PlayerStats::UseStore(store_.get());
      PlayerStats::Initialize(PlayerData::Stats());
    };
    level = std::make_unique<test::LoopLevel>(def);
    engine::World& w = level->cw->world();
    engine::Transform& root = level->cw->level->GetTransform();
    MakeEnvironment(w, root);
    // The casts give the two desks a common element type, without which the braced list could not
    // be looped over.
    for (BuildingControllerBase* desk :
         {static_cast<BuildingControllerBase*>(level->desk1), static_cast<BuildingControllerBase*>(level->desk2)})
      desk->GetBuildingInformation()->_neededEmployeeType = EmployeeType::CheckInEmployee;
    level->lane->GetBuildingInformation()->_neededEmployeeType = EmployeeType::SecurityEmployee;
    level->gate->GetBuildingInformation()->_neededEmployeeType = EmployeeType::LandingGateEmployee;
    w.CreateGameObject("Upgrades", &root).AddComponent<UpgradeManager>();
    checkInUpgrades = &MakeController<CheckInUpgradeController, CheckInWorkSpeedUpgrade, CheckInStaminaUpgrade>(root);
    auto& security = MakeController<SecurityUpgradeController, SecurityWorkSpeedUpgrade, SecurityStaminaUpgrade>(root);
    auto& gate = MakeController<GateUpgradeController, GateWorkSpeedUpgrade, GateStaminaUpgrade>(root);

    EmployeeController& clerkController = MakeStaffTemplate(w);
    engine::GameObject& managerObject = w.CreateGameObject("Employees", &root);
    // The manager's object stays inactive until its template, spawn point and the calculator's
    // three controllers are set; both components then wake with complete data.
    managerObject.SetActive(false);
    engine::GameObject& spawn = w.CreateGameObject("CheckInSpawn", &managerObject.GetTransform());
    spawn.GetTransform().SetPosition(engine::Vector3{1.5f, 0, 20.5f});
    employees = &managerObject.AddComponent<EmployeeManager>();
    employees->_empCheckIn = clerkController;
    // Links a role to the place where its staff appear. Check-in is the one role given a template
    // and a spawn point here.
    employees->_employeeNavigationData.push_back(EmployeeNavigationData{EmployeeType::CheckInEmployee, spawn});
    calculator = &managerObject.AddComponent<AirportCostCalculator>();
    calculator->_checkInUpgradeController = *checkInUpgrades;
    calculator->_securityUpgradeController = security;
    calculator->_gateUpgradeController = gate;
    calculator->_maxGateCount = 1;
    managerObject.SetActive(true);
    level->cw->sim().Step();
  }
  template <class Controller, class Speed, class Stamina>
  Controller& MakeController(engine::Transform& root) {
    // Named after the controller's type, and inactive until both tracks have their type, initial
    // value and top level and the controller refers to them.
    engine::GameObject& go = level->cw->world().CreateGameObject(std::string(Controller::kTypeName), &root);
    go.SetActive(false);
    auto& s = go.AddComponent<Speed>();
    s._upgradeType = UpgradeType::WorkerSpeed;
    s.initialValue = 0.5f;
    s.maxLevel = 3;
    auto& st = go.AddComponent<Stamina>();
    st._upgradeType = UpgradeType::Stamina;
    st.initialValue = 60;
    st.maxLevel = 3;
    auto& c = go.AddComponent<Controller>();
    c._workSpeedUpgrade = s;
    c._staminaUpgrade = st;
    go.SetActive(true);
    return c;
  }
  engine::test::SimWorld& Sim() { return level->cw->sim(); }
  // A plain paid hire, neither discounted nor rewarded. The cost is passed in rather than
  // computed, so the caller must give the price that fits the number of clerks.
  bool HireClerk(int cost) { return employees->HireEmployee(EmployeeType::CheckInEmployee, cost, false, false, false); }

  std::unique_ptr<test::LoopLevel> level;
  CheckInUpgradeController* checkInUpgrades = nullptr;
  EmployeeManager* employees = nullptr;
  AirportCostCalculator* calculator = nullptr;
};

TEST_F(HiringTest, TheDiscountAndTheHeldTunablesNeverOverflowThePrice) {
  // At the default tunables the discount halves the price. An odd price rounds down: 45 / 2 = 22.5
  // becomes 22.
  EXPECT_EQ(EmployeeManager::GetDiscountCost(450), 225);
  EXPECT_EQ(EmployeeManager::GetDiscountCost(45), 22);
  DeliverRemote(R"({"checkinHireModifier": 2})");
  // With the modifier at 2 the second hire doubles, from 450 to 900, but the third triples, from
  // 900 to 2700, so the modifier is not a plain factor on the final price.
  EXPECT_EQ(RecruitmentManager::CalculateEmployeeCost(1, EmployeeType::CheckInEmployee), 900);
  EXPECT_EQ(RecruitmentManager::CalculateEmployeeCost(2, EmployeeType::CheckInEmployee), 2700);
  DeliverRemote(
      R"({"employeeBaseHireCost": 2000000000, "checkinHireMultiplier": 2000000000, "checkinHireModifier": 2000000000})");
  // The largest int is 2147483647, so a product of two tunables at 2000000000 is far beyond it.
  // The price has to stop at this limit.
  constexpr int kMax = std::numeric_limits<int>::max();
  for (int n : {0, 1, 5, kMax}) {
    const int price = RecruitmentManager::CalculateEmployeeCost(n, EmployeeType::CheckInEmployee);
    // A product that wrapped around could come out negative, which would turn a hire into a gift
    // of tickets.
    EXPECT_GE(price, 0) << n;
    EXPECT_LE(price, kMax) << n;
  }
  EXPECT_EQ(RecruitmentManager::CalculateEmployeeCost(kMax, EmployeeType::CheckInEmployee), kMax);
  DeliverRemote(R"({"employeeBaseHireCost": -5, "discountPercentage": 400})");
  // A negative base cost gives a price of 0 even at the largest count, not a negative one.
  // Likewise a discount setting of 400 leaves 450 at 450, so a discounted price does not rise
  // above the full one.
  EXPECT_EQ(RecruitmentManager::CalculateEmployeeCost(kMax, EmployeeType::SecurityEmployee), 0);
  EXPECT_EQ(EmployeeManager::GetDiscountCost(450), 450);
}

TEST_F(HiringTest, HiringAt50RecordsSpawnsAndAssignsTheClerkAndReportsIt) {
  // Opens the first desk but not the second, so exactly one place for a clerk exists.
  ASSERT_TRUE(level->BuyFirstStages());
  AutoSaveManager::SetAndSave(50);
  std::vector<EmployeeType> missions;
  // The listeners write to locals of the test. Their scoped connections are declared after those
  // locals and so end before them.
  engine::ScopedConnection mission =
      QuestPropagation::HiredEmployeePropagation.Add(*employees, [&](EmployeeType t) { missions.push_back(t); });
  std::vector<std::string> reports;
  engine::ScopedConnection report = QorAnalyticsController::ReportSent.Add(
      *employees, [&](const std::string& name, std::optional<float>, const AnalyticsParameters& p) {
        if (name == "HiredEmployee") reports.push_back(p.at("EmployeeType").get<std::string>());
      });
  int first = 0;
  engine::ScopedConnection firstHire = EmployeeManager::FirstEmployeeHiredPropagation.Add(*employees, [&] { ++first; });

  ASSERT_TRUE(HireClerk(50));

  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 0);
  const auto saved = PlayerData::Instance().NewHiredEmployeeData();
  ASSERT_EQ(saved->Count(), 1);
  // The record names the role and the airport, not the desk; the desk is chosen again when the
  // clerk is spawned after a restart.
  EXPECT_EQ((*saved)[0], (NewEmployeeData{EmployeeType::CheckInEmployee, kFirst}));
  ASSERT_EQ(employees->GetNumberOfEmployeeWithType(EmployeeType::CheckInEmployee), 1);
  EmployeeController* clerk = employees->GetEmployees(EmployeeType::CheckInEmployee)[0];
  EXPECT_EQ(clerk->GetTransform().Parent(), &employees->GetTransform());
  EXPECT_EQ(level->desk1->AssignedEmployee(), clerk);
  EXPECT_EQ(missions, std::vector<EmployeeType>{EmployeeType::CheckInEmployee});
  EXPECT_EQ(reports, std::vector<std::string>{"CheckInEmployee"});
  EXPECT_EQ(first, 1);
  // Assignment is immediate, but the desk counts its clerk as ready only after the walk from the
  // spawn point, for which up to 30 simulated seconds are allowed.
  EXPECT_TRUE(Sim().RunUntil([&] { return level->desk1->IsEmployeeReadyForWork; }, 30))
      << "the clerk walks to its desk";

  // The only opened desk has its clerk: no building takes a second one, and nothing is paid.
  AutoSaveManager::SetAndSave(1000);
  // 450 is the price with one clerk hired, and a balance of 1000 covers it, so the refusal can
  // only come from the lack of a free desk.
  EXPECT_FALSE(employees->CheckEmployeeHireStatus(EmployeeType::CheckInEmployee, 450));
  EXPECT_FALSE(HireClerk(450));
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 1000);
  EXPECT_EQ(saved->Count(), 1);
}

TEST_F(HiringTest, AHireIsMadeOnlyWhenPaid) {
  ASSERT_TRUE(level->BuyFirstStages());
  struct Case {
    const char* name;
    int balance;
    // Shortly after tickets are collected a payment is refused even if the balance is high enough.
    // The case collects and waits 0.5 s, which is still inside that time.
    bool gateShut;
    bool discount;
    bool rewarded;
    bool hired;
    // Tickets expected to be gone afterwards. It is 0 in each case here: the refusals take
    // nothing, and the one hire is free.
    int paid;
  };
  // The order matters: the successful case must be last, because its clerk takes the only open
  // desk and a later case would be refused for that reason. The third case shows that a rewarded
  // hire with the discount still has to be paid for, as the shut gate stops it.
  const Case cases[] = {
      {"short of the price", 49, false, false, false, false, 0},
      {"0.5 s after collecting tickets", 50, true, false, false, false, 0},
      {"rewarded, with the discount, gate shut", 50, true, true, true, false, 0},
      {"rewarded without the discount is free", 0, false, false, true, true, 0},
  };
  for (const Case& c : cases) {
    AutoSaveManager::SetAndSave(c.balance);
    if (c.gateShut) {
      CollectibleManager::Instance()->OnCollected();
      Sim().RunFor(0.5);
    }
    // The balance, the saved records and the spawned staff are checked beside the result, so a
    // refusal that had already paid, recorded or spawned would be noticed.
    EXPECT_EQ(employees->HireEmployee(EmployeeType::CheckInEmployee, 50, c.discount, c.rewarded, false), c.hired)
        << c.name;
    EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), c.balance - c.paid) << c.name;
    EXPECT_EQ(PlayerData::Instance().NewHiredEmployeeData()->Count(), c.hired ? 1 : 0) << c.name;
    EXPECT_EQ(employees->GetNumberOfEmployeeWithType(EmployeeType::CheckInEmployee), c.hired ? 1 : 0) << c.name;
    // Lets the time after collecting run out, 1.6 s in total with the 0.5 s above, so one case's
    // shut gate does not refuse the next case's hire.
    Sim().RunFor(1.1);
  }
}

TEST_F(HiringTest, ARestartRespawnsTheHiredStaffAtTheirDesks) {
  ASSERT_TRUE(level->BuyFirstStages());
  AutoSaveManager::SetAndSave(50);
  ASSERT_TRUE(HireClerk(50));
  // A record of another airport is not this level's.
  PlayerData::Instance().NewHiredEmployeeData()->Add(NewEmployeeData{EmployeeType::SecurityEmployee, "elsewhere"});
  // Saved while the level is alive, then the level goes before Kill, and the new level is built
  // from the store.
  SavePass();
  level.reset();
  Kill();
  MakeLevel();
  // Staff do not come with the level itself; they are spawned by a delayed routine, for which the
  // next line waits.
  EXPECT_EQ(employees->GetAllEmployees().size(), 0u);
  Sim().RunFor(3.6);
  ASSERT_EQ(employees->GetNumberOfEmployeeWithType(EmployeeType::CheckInEmployee), 1);
  EXPECT_EQ(employees->GetNumberOfEmployeeWithType(EmployeeType::SecurityEmployee), 0);
  EmployeeController* clerk = employees->GetEmployees(EmployeeType::CheckInEmployee)[0];
  EXPECT_EQ(level->desk1->AssignedEmployee(), clerk);
  // After the same 3.6 s the clerk is already at work, not just assigned.
  EXPECT_TRUE(level->desk1->IsEmployeeReadyForWork);
  EXPECT_EQ(PlayerData::Instance().NewHiredEmployeeData()->Count(), 2) << "records stay as they are";
}

// A building with no behaviour of its own, enough to be opened by its flag and to be given a
// driver.
class ShuttleStop final : public BuildingControllerBase {
  ENGINE_COMPONENT(ShuttleStop, "Tests.ShuttleStop")
};

TEST_F(HiringTest, AShuttleDriverIsHiredOnlyIntoTheShuttleManagersBuildings) {
  ASSERT_TRUE(level->BuyFirstStages());
  // The open desk is made to ask for a driver on purpose: it would be a fitting place by role and
  // state, so the refusal shows that pipeline buildings are not considered for drivers.
  level->desk1->GetBuildingInformation()->_neededEmployeeType = EmployeeType::ShuttleDriverEmployee;
  // Any complete staff template will do for a driver here, so the clerk's is reused.
  employees->_shuttleDriver = employees->_empCheckIn;
  // Enough for two hires at 50, so the two refusals below are not for lack of tickets.
  AutoSaveManager::SetAndSave(100);
  EXPECT_FALSE(employees->HireEmployee(EmployeeType::ShuttleDriverEmployee, 50, false, false, false))
      << "without a shuttle manager no pipeline building takes a driver";
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 100);

  engine::World& w = Sim().world();
  engine::GameObject& shuttles = w.CreateGameObject("Shuttles", &level->cw->level->GetTransform());
  // The stop is placed under the manager's object before that object is activated, so it is there
  // when the manager wakes.
  shuttles.SetActive(false);
  engine::GameObject& stopObject = w.CreateGameObject("Stop", &shuttles.GetTransform());
  stopObject.AddComponent<BuildingInformation>()._neededEmployeeType = EmployeeType::ShuttleDriverEmployee;
  ShuttleStop& stop = stopObject.AddComponent<ShuttleStop>();
  shuttles.AddComponent<ShutterManager>();
  shuttles.SetActive(true);
  Sim().Step();
  EXPECT_FALSE(employees->HireEmployee(EmployeeType::ShuttleDriverEmployee, 50, false, false, false))
      << "the stop is closed";
  // Opens the stop by its flag, without a purchase, so the balance changes through the hire alone.
  stop.IsActivated = true;
  ASSERT_TRUE(employees->HireEmployee(EmployeeType::ShuttleDriverEmployee, 50, false, false, false));
  EXPECT_NE(stop.AssignedEmployee(), nullptr);
  EXPECT_EQ(level->desk1->AssignedEmployee(), nullptr);
  // 100 - 50: the accepted hire was paid once and the two refused ones cost nothing.
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 50);
}

TEST_F(HiringTest, AnOlderSaveBecomesTheFirstAirportsRecords) {
  // The older list holds roles without an airport; converting it gives each entry the first
  // airport's id.
  const auto old = PlayerData::Instance().HiredEmployeeData();
  old->Add(EmployeeData{EmployeeType::CheckInEmployee});
  old->Add(EmployeeData{EmployeeType::SecurityEmployee});
  PipelineManager::UpdateEmployeeList();
  const auto saved = PlayerData::Instance().NewHiredEmployeeData();
  ASSERT_EQ(saved->Count(), 2);
  EXPECT_EQ((*saved)[1], (NewEmployeeData{EmployeeType::SecurityEmployee, kFirst}));
  // The older list is copied, not emptied. That is why a second call needs the check for an empty
  // new list: without it the two records would become four.
  EXPECT_EQ(old->Count(), 2);
  PipelineManager::UpdateEmployeeList();
  EXPECT_EQ(saved->Count(), 2) << "only an empty list is converted";
}

TEST_F(HiringTest, TheReferencePriceFollowsTheStagesLevelsAndHires) {
  // A new airport: one open building per stage, every stage not opening: the full security cost / 6.
  ASSERT_TRUE(level->BuyFirstStages());
  // (200 + 200 + 50) / 6 = 75: the two security tracks and a first security hire. Asking for the
  // price before the schedule has run must already give this value and not an unset one.
  EXPECT_EQ(calculator->GetCalculatedAirportUpdateCost(), (200 + 200 + 50) / 6)
      << "read before the scheduled computation";
  EXPECT_EQ(calculator->SecurityStatus(), UpgradeCenterStatus::NotOpening);

  // A second check-in desk: its two tracks at 200 and a hire at 50 are the open items.
  ASSERT_TRUE(test::LoopLevel::Buy(*level->desk2));
  // Gives the scheduled computation time to run after the second desk has opened.
  Sim().RunFor(1.1);
  // The three open items average 450 / 3 = 150, and half of that is 75. This equals the earlier
  // value although it is reached another way, so the count of three items below is what shows the
  // change.
  EXPECT_EQ(calculator->GetCalculatedAirportUpdateCost(), 450 / 3 / 2);
  EXPECT_EQ(calculator->AvailableUpgradeCounter(), 3);

  // A hire alone recomputes nothing; the next purchase (a worker-speed level at 200) does.
  AutoSaveManager::SetAndSave(250);
  ASSERT_TRUE(HireClerk(50));
  EXPECT_EQ(calculator->GetCalculatedAirportUpdateCost(), 75);
  ASSERT_NE(checkInUpgrades->Upgrade(UpgradeType::WorkerSpeed, false, false), nullptr);
  // The speed track now asks 275, stamina still 200 and the next hire 450: 925 / 3 = 308 and 308 /
  // 2 = 154, both divisions rounding down.
  EXPECT_EQ(calculator->GetCalculatedAirportUpdateCost(), (275 + 200 + 450) / 3 / 2);

  // Both check-in tracks at their top: the next hire (450 with one clerk) is the only open item.
  for (UpgradeType type : {UpgradeType::WorkerSpeed, UpgradeType::Stamina}) {
    UpgradeBase* track = checkInUpgrades->GetUpgradeInformation(type);
    // Lowers the top to the level already reached instead of buying the remaining levels, so the
    // track closes without spending tickets.
    track->maxLevel = track->GetUpgradeLevel();
  }
  // Changing maxLevel is no purchase and triggers nothing, so the computation is called directly.
  // With one item left the price is 450 / 1 / 2 = 225.
  EXPECT_EQ(calculator->UpdateCalculatedAirportCost(), 450 / 1 / 2);
}

// The counterpart of HiringTest for shop staff: a level with a free shop and a manager whose one
// template is the shop's desk clerk. It too rebuilds its level for a restart, which leaves the old
// pointers stale until then.
class StoreHiringTest : public test::EconomyTest {
 protected:
  void SetUp() override { MakeLevel(); }
  void TearDown() override { level.reset(); }

  /// The loop level with a free shop, the first airport's id and an employee manager with a desk
  /// clerk template and its spawn point.
  void MakeLevel() {
    HandOverRoutines(sim());
    test::StoreLevelDef def;
    def.bindStore = [this] {
      PlayerStats::UseStore(store_.get());
      PlayerStats::Initialize(PlayerData::Stats());
    };
    level = std::make_unique<test::StoreLevel>(def);
    engine::World& w = level->loop->cw->world();
    engine::Transform& root = level->loop->cw->level->GetTransform();
    MakeEnvironment(w, root);
    EmployeeController& clerk = MakeStaffTemplate(w);
    engine::GameObject& managerObject = w.CreateGameObject("Employees", &root);
    // As for the stages, the manager wakes only after its template and spawn point are set.
    managerObject.SetActive(false);
    engine::GameObject& spawn = w.CreateGameObject("DeskSpawn", &managerObject.GetTransform());
    spawn.GetTransform().SetPosition(engine::Vector3{1.5f, 0, 20.5f});
    employees = &managerObject.AddComponent<EmployeeManager>();
    employees->_freeShopEmpCashDesk = clerk;
    employees->_employeeNavigationData.push_back(EmployeeNavigationData{EmployeeType::FreeShopCashDeskEmployee, spawn});
    managerObject.SetActive(true);
    level->loop->cw->sim().Step();
  }

  std::unique_ptr<test::StoreLevel> level;
  EmployeeManager* employees = nullptr;
};

TEST_F(StoreHiringTest, AStoreHireStaffsItsDeskAndARestartPutsItBackUnderThePipeline) {
  ASSERT_TRUE(level->BuyStore());
  AutoSaveManager::SetAndSave(50);
  constexpr EmployeeType kDesk = EmployeeType::FreeShopCashDeskEmployee;
  // Unlike a stage hire, the store is passed along with the role, because the clerk has to belong
  // to that store and take its desk.
  ASSERT_TRUE(employees->HireStoreEmployee(kDesk, level->store, 50, false, false, false));
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 0);
  ASSERT_EQ(employees->GetNumberOfEmployeeWithType(kDesk), 1);
  EXPECT_EQ(level->desk->AssignedEmployee(), employees->GetEmployees(kDesk)[0]);
  EXPECT_EQ(employees->GetEmployees(kDesk)[0]->GetRelatedStore(), level->store) << "store staff keep their store";
  EXPECT_EQ(PlayerData::Instance().NewHiredEmployeeData()->Count(), 1);

  // The same restart order as for stage staff; the clerk, desk and store are looked up again
  // afterwards, since the earlier objects went with the level.
  SavePass();
  level.reset();
  Kill();
  MakeLevel();
  level->loop->cw->sim().RunFor(3.6);
  ASSERT_EQ(employees->GetNumberOfEmployeeWithType(kDesk), 1);
  EmployeeController* clerk = employees->GetEmployees(kDesk)[0];
  EXPECT_EQ(level->desk->AssignedEmployee(), clerk);
  EXPECT_EQ(clerk->GetTransform().Parent(), &level->loop->pipeline->GetTransform())
      << "store staff live under the pipeline";
  // The link to the store is restored by the re-spawn, so a returning clerk belongs to its shop
  // just as a newly hired one does.
  EXPECT_EQ(clerk->GetRelatedStore(), level->store);
}

}  // namespace
}  // namespace airport
