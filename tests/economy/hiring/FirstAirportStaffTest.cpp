// Staff and upgrades on the first airport's own content: the game started as the program starts
// it, the check-in upgrade zone shown by the second desk, a hire and an upgrade bought through its
// popup, and the hired clerk back after a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "airport/buildings/CheckInController.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/staff/EmployeeController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/pricing/AirportCostCalculator.h"
#include "economy/records/AirportDataRecorder.h"
#include "economy/records/BuildingInformation.h"
#include "economy/upgradezones/UpgradeBuilding.h"
#include "engine/physics/Collider.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/analytics/QorAnalyticsController.h"
#include "tests/airport/game/GameRun.h"
#include "ui/navigation/Nav.h"
#include "ui/popups/HireButtonElement.h"
#include "ui/popups/UpgradeButtonElement.h"
#include "ui/popups/UpgradePopUp.h"

namespace airport {
namespace {

// The test plays the first airport's real content twice from one install folder: once to buy
// desks, hire a clerk and buy a speed upgrade, and once more to see the clerk return. FirstAirport
// starts a run, loads the scene and offers lookups by building id, by staff role and for the popup
// showing now. Purchases go through the buildings' own containers and through clicks on the
// popup's buttons, so prices, tickets and saved records are exercised together. The first run must
// save and end before the second starts, since the folder is what links them.
const std::string kFirstAirport(AirportDataRecorder::_airportMap[0].id);

/// The first airport started from the save in `install`, past its tutorial.
struct FirstAirport {
  // Leaves the run ready for use: the scene is loaded and at least one building has been counted,
  // for which it waits up to 10 simulated seconds.
  explicit FirstAirport(const test::TempFolder& install) : run(install) {
    run.Start();
    // Set before the scene loads, so the airport comes up with the tutorial step already at 20.
    PlayerData::Instance().SetTutorialStep(20);
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.sim().RunUntil([] { return BuildingControllerBase::TotalBuildingCount > 0; }, 10.0));
  }
  // Searches inactive objects too, so a building that has not been bought yet can be found. An
  // unknown id records a test failure and returns null; a record whose object has no controller
  // returns null without one.
  BuildingControllerBase* Find(const std::string& id) {
    for (BuildingInformation* info : run.world().FindObjectsOfType<BuildingInformation>(true))
      if (info->Id() == id) return info->GetGameObject().GetComponent<BuildingControllerBase>();
    ADD_FAILURE() << "no building " << id;
    return nullptr;
  }
  // Returns the first zone for the role, or null without recording a failure, so the caller has to
  // check the result.
  UpgradeBuilding* Zone(EmployeeType role) {
    for (UpgradeBuilding* z : run.world().FindObjectsOfType<UpgradeBuilding>(true))
      if (z->_relatedEmployeeType == role) return z;
    return nullptr;
  }
  // Tries the purchase through the container on the building's own object. The building must have
  // one, and the balance must cover the price.
  static bool Buy(BuildingControllerBase& b) { return b.GetGameObject().GetComponent<BuildingContainer>()->TryBuy(); }
  /// The station upgrade popup showing now; null when none shows.
  static UpgradePopUp* Popup() {
    PopupManager* popups = Nav::Popup();
    // The cast also gives null when nothing is showing or when the active popup is of another
    // kind, so a non-null result means that an upgrade popup is the one in front.
    return popups != nullptr ? dynamic_cast<UpgradePopUp*>(popups->ActivePopupView()) : nullptr;
  }

  test::LevelRun run;
};

TEST(FirstAirportStaff, TwoDesksShowTheZoneWhosePopupHiresAClerkAndBuysSpeedAndARestartBringsTheClerkBack) {
  test::TempFolder install;
  {
    FirstAirport airport(install);
    EXPECT_EQ(PlayerData::Instance().AirportUpgradeData()->Count(), 4) << "a new save holds the four records";
    BuildingControllerBase* desk1 = airport.Find("a1.checkin.1");
    BuildingControllerBase* desk2 = airport.Find("a1.checkin.2");
    UpgradeBuilding* zone = airport.Zone(EmployeeType::CheckInEmployee);
    ASSERT_TRUE(desk1 && desk2 && zone);
    // Has to cover both desks. What is left over does not matter, because the balance is set
    // outright before the hire and again before the upgrade.
    AutoSaveManager::GainAndSave(150);
    ASSERT_TRUE(FirstAirport::Buy(*desk1));
    EXPECT_FALSE(zone->IsActive());
    ASSERT_TRUE(FirstAirport::Buy(*desk2));
    EXPECT_TRUE(zone->IsActive()) << "the second opened desk shows the zone";

    PlayerTrigger* player = airport.run.world().FindObjectOfType<PlayerTrigger>();
    ASSERT_NE(player, nullptr);
    // The zone's enter handler is called directly with the player's collider, which spares the
    // test from walking the player there.
    zone->OnUpgradeZoneTriggerEnter(*player->GetGameObject().GetComponent<engine::Collider>());
    EXPECT_EQ(FirstAirport::Popup(), nullptr) << "it opens at the end of the frame";
    airport.run.sim().Step();
    UpgradePopUp* popup = FirstAirport::Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->PopUpParams(), nullptr);
    EXPECT_EQ(popup->PopUpParams()->buildingControllerBase.size(), 4u);
    ASSERT_EQ(popup->Buttons().size(), 3u);
    // The buttons are taken by position, the hire first and the speed upgrade second; the casts
    // catch a changed order.
    auto* hire = dynamic_cast<HireButtonElement*>(popup->Buttons()[0].Get());
    auto* speed = dynamic_cast<UpgradeButtonElement*>(popup->Buttons()[1].Get());
    ASSERT_TRUE(hire && speed);

    std::vector<std::string> reports;
    // Other reports may be sent meanwhile, so just the two of interest are kept, in the order they
    // arrive. The list is declared before the connection and therefore outlives the listener that
    // writes to it.
    engine::ScopedConnection report = QorAnalyticsController::ReportSent.Add(
        engine::World::CurrentOwner(), [&](const std::string& name, std::optional<float>, const AnalyticsParameters&) {
          if (name == "HiredEmployee" || name == "Upgrade") reports.push_back(name);
        });
    AutoSaveManager::SetAndSave(50);
    // The balance was changed behind the popup's back, so its buttons are brought up to date
    // before the click. The same is done before the upgrade.
    popup->CheckAllButtons();
    ASSERT_EQ(hire->Price(), 50);
    ASSERT_TRUE(hire->MainButton()->Click());
    EmployeeManager* employees = EmployeeManager::Instance();
    ASSERT_EQ(employees->GetNumberOfEmployeeWithType(EmployeeType::CheckInEmployee), 1);
    // Both desks are open and without staff, and the clerk goes to the first of them.
    EXPECT_EQ(desk1->AssignedEmployee(), employees->GetEmployees(EmployeeType::CheckInEmployee)[0]);
    EXPECT_EQ(PlayerData::Instance().NewHiredEmployeeData()->Count(), 1);

    AirportCostCalculator* calculator = AirportCostCalculator::Instance();
    ASSERT_NE(calculator, nullptr);
    // Taken after the hire, so the difference checked below comes from the upgrade alone.
    const int before = calculator->GetCalculatedAirportUpdateCost();
    // Exactly the price of the speed level, so a balance of 0 afterwards shows that the full price
    // was paid once.
    AutoSaveManager::SetAndSave(200);
    popup->CheckAllButtons();
    ASSERT_EQ(speed->Price(), 200);
    ASSERT_TRUE(speed->MainButton()->Click());
    EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 0);
    const auto records = PlayerData::Instance().AirportUpgradeData();
    EXPECT_EQ((*records)[records->Count() - 1].airportId, kFirstAirport) << "the bought record moves to the end";
    EXPECT_EQ((*records)[records->Count() - 1].CheckInWorkSpeedUpgradeLevel, 2);
    EXPECT_NE(calculator->GetCalculatedAirportUpdateCost(), before) << "the reference price is recomputed";
    EXPECT_EQ(reports, (std::vector<std::string>{"HiredEmployee", "Upgrade"}));
    // The last act of the first run: what is still unsaved must reach the folder before the block
    // ends and destroys the run.
    ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  }
  FirstAirport again(install);
  // The clerk is not expected as soon as the scene has loaded; these 4 simulated seconds give the
  // airport time to bring the hired staff back.
  again.run.sim().RunFor(4.0);
  EmployeeManager* employees = EmployeeManager::Instance();
  ASSERT_NE(employees, nullptr);
  ASSERT_EQ(employees->GetNumberOfEmployeeWithType(EmployeeType::CheckInEmployee), 1) << "the clerk is back";
  EXPECT_EQ(again.Find("a1.checkin.1")->AssignedEmployee(), employees->GetEmployees(EmployeeType::CheckInEmployee)[0]);
}

}  // namespace
}  // namespace airport
