// The station upgrade popup and its buttons on the first airport's own content: the state each
// button chooses from the balance, the rewarded system and the tokens, with its faces; the
// discount chain over the three buttons and its walk after a purchase; can-hire and needs-staff
// (pilots, shuttle drivers); tokens; the badge's video; the popup opened from the check-in zone,
// its title, the HUD lock, and a hire at 50.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/records/BuildingInformation.h"
#include "economy/upgradezones/UpgradeBuilding.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/Nav.h"
#include "ui/popups/HireButtonElement.h"
#include "ui/popups/StoreUpgradePopUp.h"
#include "ui/popups/UpgradeButtonElement.h"
#include "ui/popups/UpgradePopUp.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {
namespace {

using State = GeneralUpgradeButtonBase::ButtonState;

// Plays the station upgrade popup on the first airport and checks the state and faces of its hire,
// worker speed and stamina buttons against balance, tokens and staff. StationAirport boots the
// game, buys the first desks and opens the popup through a zone or with given parameters. A test
// sets the balance, has the buttons evaluated again and then clicks. Button states are not live:
// they change when CheckAllButtons runs or after a click on a main button, and several tests use
// the stale state in between on purpose. The last test covers popups that refuse their parameters.
const char* UpgradeStateName(State s) {
  switch (s) {
    case State::Max: return "MAX";
    case State::Price: return "price";
    case State::DiscountOffer: return "discount offer";
    case State::WatchAd: return "watch-ad";
    case State::Token: return "token";
    case State::Inactive: return "inactive";
  }
  return "?";
}

// An empty handle counts as a hidden face, so a missing reference fails only the checks that want
// that face shown.
bool FaceShown(const engine::Handle<engine::GameObject>& go) { return go.Get() != nullptr && go.Get()->ActiveSelf(); }

/// The faces and the main button as the state asks.
void ExpectUpgradeFaces(const GeneralUpgradeButtonBase& b) {
  SCOPED_TRACE(UpgradeStateName(b.State()));
  const bool discount = b.State() == State::DiscountOffer;
  EXPECT_EQ(FaceShown(b._discountImage), discount) << "the badge shows only with the offer";
  EXPECT_EQ(FaceShown(b.RewardedTokenButton), b.State() == State::Token);
  EXPECT_EQ(FaceShown(b.RewardedButton), b.State() == State::WatchAd);
  // The price face also serves the MAX, discount offer and inactive states; only the token and the
  // watch-ad states replace it.
  EXPECT_EQ(FaceShown(b.PriceButton), b.State() != State::Token && b.State() != State::WatchAd);
  // With a discount offer the main button is off and the grey panel on, just as when inactive.
  // What sets the offer apart is the badge, which has a button of its own.
  const bool active = b.State() == State::Price || b.State() == State::Token || b.State() == State::WatchAd;
  EXPECT_EQ(b.MainButton()->Interactable(), active);
  EXPECT_EQ(FaceShown(b._grayPanel), !active);
  if (discount) {
    EXPECT_EQ(b._discountText->GetText(), std::to_string(b.DiscountPrice()) + "$");
  }
  if (b.State() == State::Max) {
    EXPECT_EQ(b._upgradeCost->GetText(), "MAX");
  }
}

/// The first airport past its tutorial, with the given remote settings, its check-in zone shown by
/// two opened desks.
struct StationAirport {
  // The folder is the caller's and must outlive this object, so the tests declare it first.
  explicit StationAirport(const test::TempFolder& install, const char* settings = "{}") : run(install) {
    run.Start();
    // Set before the first scene loads, so the level already starts past the tutorial.
    PlayerData::Instance().SetTutorialStep(20);
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.RunUntilLevelInPlay());
    run.sim().RunFor(1.0);
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settings));
    // The settings are written only after the level is in play, so they have to be read in again
    // here. This comes before any popup opens and evaluates its buttons.
    QorGm::RemoteSettings().InitializeOffline();
    Buy("a1.checkin.1");
    Buy("a1.checkin.2");
  }
  // Looks through inactive buildings too, since one that is not bought yet may be inactive. An
  // unknown id records a failure and gives null, so a caller still has to check.
  BuildingControllerBase* Find(const std::string& id) {
    for (BuildingInformation* info : run.world().FindObjectsOfType<BuildingInformation>(true))
      if (info->Id() == id) return info->GetGameObject().GetComponent<BuildingControllerBase>();
    ADD_FAILURE() << "no building " << id;
    return nullptr;
  }
  // Gains far more than a building costs and sets the balance to 0 afterwards. A test that needs
  // tickets must therefore call Balance after its last Buy, not before.
  void Buy(const std::string& id) {
    AutoSaveManager::GainAndSave(100000);
    BuildingControllerBase* b = Find(id);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->GetGameObject().GetComponent<BuildingContainer>()->TryBuy()) << id;
    AutoSaveManager::SetAndSave(0);
  }
  UpgradeBuilding* Zone(EmployeeType role) {
    for (UpgradeBuilding* z : run.world().FindObjectsOfType<UpgradeBuilding>(true))
      if (z->_relatedEmployeeType == role) return z;
    return nullptr;
  }
  // Null covers three cases: no popup manager, no active popup, or an active popup of another
  // type.
  static UpgradePopUp* Popup() {
    PopupManager* popups = Nav::Popup();
    return popups != nullptr ? dynamic_cast<UpgradePopUp*>(popups->ActivePopupView()) : nullptr;
  }
  /// The player walks into the zone; the popup opens at the end of the frame.
  UpgradePopUp* EnterZone(EmployeeType role) {
    UpgradeBuilding* zone = Zone(role);
    PlayerTrigger* player = run.world().FindObjectOfType<PlayerTrigger>();
    if (zone == nullptr || player == nullptr) return nullptr;
    // Calls the zone's handler with the player's collider instead of moving the player. The popup
    // is only registered by this call, so one step has to pass before it can be read.
    zone->OnUpgradeZoneTriggerEnter(*player->GetGameObject().GetComponent<engine::Collider>());
    run.sim().Step();
    return Popup();
  }
  /// Opens the station popup with these parameters (as a zone does).
  UpgradePopUp* Open(std::shared_ptr<UpgradePopUpParams> params) {
    // Only one popup shows at a time, so an open one is closed first or the new one would wait
    // behind it. The 0.1 s covers the short pause the manager keeps after a close.
    Nav::Popup()->CloseNow();
    Nav::Popup()->Register(std::move(params));
    run.sim().RunFor(0.1);
    return Popup();
  }
  void Balance(std::int32_t tickets, std::int32_t tokens = 0) {
    AutoSaveManager::SetAndSave(tickets);
    // Tokens are set by spending all there are and then gaining the wanted number: from 3 to 1
    // means spend 3, gain 1. The buttons do not follow until CheckAllButtons runs.
    RewardedTokenManager::SpendTicket(RewardedTokenManager::Amount());
    RewardedTokenManager::GainTicket(tokens);
  }
  // Buttons that are switched off are left out, so a popup without stamina gives two states. The
  // order is that of the popup's buttons.
  static std::vector<State> States(const UpgradePopUp& popup) {
    std::vector<State> out;
    for (const auto& b : popup.Buttons())
      if (b.Get() != nullptr && b.Get()->GetGameObject().ActiveSelf()) out.push_back(b.Get()->State());
    return out;
  }

  test::LevelRun run;
};

struct UpgradeStateRow {
  const char* name;
  std::int32_t balance;
  std::int32_t tokens;
  // Must hold all three states, since the first is read by index for the price check.
  std::vector<State> states;  ///< hire, worker speed, stamina
};

/// Two desks open, none staffed: the hire costs 50 (discount 25), each upgrade 200 (discount 100).
void ExpectUpgradeRows(const char* settings, const std::vector<UpgradeStateRow>& rows) {
  test::TempFolder install;
  StationAirport airport(install, settings);
  UpgradePopUp* popup = airport.EnterZone(EmployeeType::CheckInEmployee);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Buttons().size(), 3u);
  // The rows share one airport and popup. Nothing is bought in the loop, so the prices stay at 50
  // and 200 and the rows do not affect each other.
  for (const UpgradeStateRow& row : rows) {
    SCOPED_TRACE(row.name);
    airport.Balance(row.balance, row.tokens);
    popup->CheckAllButtons();
    EXPECT_EQ(StationAirport::States(*popup), row.states);
    // A button at MAX has no next price and reports 0; otherwise the hire costs 50 here, whatever
    // the balance.
    EXPECT_EQ(popup->Buttons()[0]->Price(), row.states[0] == State::Max ? 0 : 50);
    for (const auto& b : popup->Buttons()) ExpectUpgradeFaces(*b.Get());
  }
}

// Each button first asks whether the balance covers its own price, and the first one that reaches
// only its discount price takes the single offer. At 100 the hire is Price (50), worker speed
// takes the offer (100 of 200), and stamina, which would qualify too, stays inactive. The balance
// is not shared out: at 200 all three show their price.
TEST(UpgradeButtonStates, NewRewardedSystemPriceThenTheFirstDiscountOfferThenInactive) {
  using enum GeneralUpgradeButtonBase::ButtonState;
  ExpectUpgradeRows(
      R"({"newRewardedSystem":true})",
      {
          {"nothing", 0, 0, {Inactive, Inactive, Inactive}},
          {"tokens are not offered in the new system", 0, 3, {Inactive, Inactive, Inactive}},
          {"one below the hire's discount price", 24, 0, {Inactive, Inactive, Inactive}},
          {"the hire's discount price (50 x 50 / 100)", 25, 0, {DiscountOffer, Inactive, Inactive}},
          {"one below the hire's price", 49, 0, {DiscountOffer, Inactive, Inactive}},
          {"exactly the hire's price", 50, 0, {Price, Inactive, Inactive}},
          {"both upgrades' discount price: only the first offers it", 100, 0, {Price, DiscountOffer, Inactive}},
          {"one below the upgrades' price", 199, 0, {Price, DiscountOffer, Inactive}},
          {"every price", 200, 0, {Price, Price, Price}},
      });
}

// Without the new system a button shows its price if the balance covers it, else a token if there
// is at least one, else the watch-ad face. The last row has both tickets and a token, and the
// price wins.
TEST(UpgradeButtonStates, OldRewardedSystemWatchAdOrTokenWhereThePriceIsShort) {
  using enum GeneralUpgradeButtonBase::ButtonState;
  ExpectUpgradeRows("{}", {
                              {"nothing", 0, 0, {WatchAd, WatchAd, WatchAd}},
                              {"the discount price is never offered", 100, 0, {Price, WatchAd, WatchAd}},
                              {"three tokens", 0, 3, {Token, Token, Token}},
                              {"the hire's price and tokens", 50, 3, {Price, Token, Token}},
                              {"every price", 200, 1, {Price, Price, Price}},
                          });
}

TEST(UpgradeButtonTokens, AClickSpendsOneTokenAndBuysWithoutTicketsOnlyWhenThePurchaseGoesThrough) {
  test::TempFolder install;
  StationAirport airport(install);
  UpgradePopUp* popup = airport.EnterZone(EmployeeType::CheckInEmployee);
  ASSERT_NE(popup, nullptr);
  auto* hire = dynamic_cast<HireButtonElement*>(popup->Buttons()[0].Get());
  auto* speed = dynamic_cast<UpgradeButtonElement*>(popup->Buttons()[1].Get());
  ASSERT_TRUE(hire && speed);
  airport.Balance(10, 3);
  popup->CheckAllButtons();
  ASSERT_EQ(speed->State(), State::Token);
  // Reads the level from the last character of the label, which works while the level has one
  // digit.
  const int before = speed->_upgradeLevel->GetText().back() - '0';
  ASSERT_TRUE(speed->MainButton()->Click());
  EXPECT_EQ(RewardedTokenManager::Amount(), 2);
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 10) << "no tickets paid";
  EXPECT_EQ(speed->_upgradeLevel->GetText(), "Level " + std::to_string(before + 1));

  ASSERT_EQ(hire->State(), State::Token);
  ASSERT_TRUE(hire->MainButton()->Click());
  EXPECT_EQ(RewardedTokenManager::Amount(), 1);
  EXPECT_EQ(EmployeeManager::Instance()->GetNumberOfEmployeeWithType(EmployeeType::CheckInEmployee), 1);
  // The purchase evaluated the buttons again: two desks are open and one has a clerk, so the hire
  // is still on offer.
  ASSERT_EQ(hire->State(), State::Token) << "the second desk still needs a clerk";
  // The second desk's clerk comes by another way before the click: the hire is refused.
  ASSERT_TRUE(EmployeeManager::Instance()->HireEmployee(EmployeeType::CheckInEmployee, 0, false, true, false));
  // The button still shows the Token state from its last evaluation, so the click itself is
  // accepted and returns true. The purchase behind it is what gets refused, and the token must not
  // be spent before that is known.
  ASSERT_TRUE(hire->MainButton()->Click());
  EXPECT_EQ(RewardedTokenManager::Amount(), 1) << "a refused purchase keeps its token";
  EXPECT_EQ(hire->State(), State::Inactive) << "evaluated again: nothing needs a clerk";

  airport.Balance(0, 0);
  popup->CheckAllButtons();
  EXPECT_EQ(speed->State(), State::WatchAd) << "at 0 tokens the watch-ad face";
}

TEST(UpgradeButtonChain, AfterAPurchaseEveryButtonIsEvaluatedAgainAndTheOfferMayMove) {
  test::TempFolder install;
  StationAirport airport(install, R"({"newRewardedSystem":true})");
  UpgradePopUp* popup = airport.EnterZone(EmployeeType::CheckInEmployee);
  ASSERT_NE(popup, nullptr);
  auto* hire = popup->Buttons()[0].Get();
  auto* speed = popup->Buttons()[1].Get();
  // Exactly the first hire's price, so the purchase leaves nothing over and the next Balance call
  // sets the scene alone.
  airport.Balance(50);
  popup->CheckAllButtons();
  ASSERT_TRUE(hire->MainButton()->Click());
  ASSERT_EQ(EmployeeManager::Instance()->GetNumberOfEmployeeWithType(EmployeeType::CheckInEmployee), 1);
  // The second clerk costs 450 (discount 225): at 300 the hire offers the discount and the
  // upgrades their price; bought, the worker speed leaves 100, the stamina's discount price.
  ASSERT_EQ(hire->Price(), 450);
  airport.Balance(300);
  popup->CheckAllButtons();
  EXPECT_EQ(StationAirport::States(*popup), (std::vector<State>{State::DiscountOffer, State::Price, State::Price}));
  ASSERT_TRUE(speed->MainButton()->Click());
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 100);
  // Worker speed cost 200, leaving 100. The hire needs 225 for its discount and drops out. Worker
  // speed comes before stamina but does not take the offer, so its next level's discount price is
  // above 100, and the offer moves on to stamina.
  EXPECT_EQ(StationAirport::States(*popup),
            (std::vector<State>{State::Inactive, State::Inactive, State::DiscountOffer}));
  for (const auto& b : popup->Buttons()) ExpectUpgradeFaces(*b.Get());
}

TEST(UpgradeButtonBadge, ABadgeClickBuysOnceThroughTheVideoAtTheDiscountPrice) {
  test::TempFolder install;
  StationAirport airport(install, R"({"newRewardedSystem":true})");
  UpgradePopUp* popup = airport.EnterZone(EmployeeType::CheckInEmployee);
  ASSERT_NE(popup, nullptr);
  auto* hire = popup->Buttons()[0].Get();
  // Between the discount price of 25 and the full price of 50, so the hire shows the offer.
  airport.Balance(30);
  popup->CheckAllButtons();
  ASSERT_EQ(hire->State(), State::DiscountOffer);
  // Tickets came in since the evaluation: the badge's click still buys only through the video.
  AutoSaveManager::SetAndSave(60);
  // The 60 tickets now cover the full price, but the button has not been evaluated since 30. If
  // the badge click also reached the main button's purchase, the balance would drop to 10 here.
  ASSERT_TRUE(hire->DiscountButton()->Click());
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 60) << "no ticket purchase at the full price";
  // The flow's outcome, as the rewarded-video flow reports a watched video (the flow itself is
  // tested on the simulated ads SDK); the button listens for that one outcome only.
  RewardedButtonBehaviour* flow = hire->rewardedButtonBehaviour.Get();
  ASSERT_NE(flow, nullptr);
  // Raised twice on purpose: the button has to stop listening after the first result. One purchase
  // leaves 60 - 25 = 35 and one clerk; a second reaction would change the balance or the staff.
  flow->AdResulted.Raise(true);
  flow->AdResulted.Raise(true);
  EXPECT_EQ(EmployeeManager::Instance()->GetNumberOfEmployeeWithType(EmployeeType::CheckInEmployee), 1);
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 35) << "the watched video paid the discount price once";
}

TEST(UpgradeButtonHire, CanHireAndNeedsStaffOverTheStationsWithPilotsAndShuttleDrivers) {
  test::TempFolder install;
  StationAirport airport(install, R"({"newRewardedSystem":true})");
  UpgradePopUp* popup = airport.EnterZone(EmployeeType::CheckInEmployee);
  ASSERT_NE(popup, nullptr);
  auto* hire = popup->Buttons()[0].Get();
  // One clerk for each of the two open desks. After that the hire has nobody to place, although
  // the balance is still high.
  for (int i = 0; i < 2; ++i) {
    airport.Balance(100000);
    popup->CheckAllButtons();
    ASSERT_EQ(hire->State(), State::Price);
    ASSERT_TRUE(hire->MainButton()->Click());
  }
  EXPECT_EQ(hire->State(), State::Inactive) << "affordable, but no opened desk lacks a clerk: inactive, not MAX";
  airport.Buy("a1.checkin.3");
  airport.Buy("a1.checkin.4");
  // The two new desks need clerks again, which turns the inactive button back to Price; with all
  // four staffed it reaches MAX.
  for (int i = 0; i < 2; ++i) {
    airport.Balance(100000);
    popup->CheckAllButtons();
    ASSERT_EQ(hire->State(), State::Price);
    ASSERT_TRUE(hire->MainButton()->Click());
  }
  EXPECT_EQ(hire->State(), State::Max) << "every desk in use is open and staffed";
  ExpectUpgradeFaces(*hire);

  // Six stations, five staffed: a security popup may still hire, a shuttle-driver one stops at five.
  airport.Buy("a1.security.1");
  airport.Buy("a1.security.2");
  // Buying the security stations left the balance at 0, and the popups opened below must be able
  // to afford a hire, or the security row could not show Price.
  airport.Balance(100000);
  // Brings the staffed stations to five: four check-in desks and one of the two security stations.
  ASSERT_TRUE(EmployeeManager::Instance()->HireEmployee(EmployeeType::SecurityEmployee, 0, false, true, false));
  std::vector<engine::Handle<BuildingControllerBase>> six;
  for (const char* id :
       {"a1.checkin.1", "a1.checkin.2", "a1.checkin.3", "a1.checkin.4", "a1.security.1", "a1.security.2"})
    six.emplace_back(airport.Find(id));
  for (const auto& [role, state] : {std::pair{EmployeeType::SecurityEmployee, State::Price},
                                    std::pair{EmployeeType::ShuttleDriverEmployee, State::Max}}) {
    // The same six stations are passed in both rounds and only the role changes, so a different
    // state can come from nothing but the role.
    popup = airport.Open(std::make_shared<UpgradePopUpParams>("UpgradePopUp", six, engine::Handle<UpgradeController>(),
                                                              role, "Test", NavigationType::Queue, false, false));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Buttons()[0]->State(), state) << static_cast<int>(role);
  }

  // Pilots: no stamina button; MAX once the capacity equals the gates in use.
  UpgradeBuilding* pilotZone = airport.Zone(EmployeeType::Pilot);
  ASSERT_NE(pilotZone, nullptr);
  // Copied before the purchases, so the loops below and the popup work on the same list of gates.
  const std::vector<engine::Handle<BuildingControllerBase>> gates = pilotZone->PopupBuildings();
  ASSERT_FALSE(gates.empty());
  // Each purchase resets the balance, so the hiring loop sets its own before every click.
  for (const auto& gate : gates) airport.Buy(gate.Get()->GetBuildingInformation()->Id());
  auto pilots = std::make_shared<UpgradePopUpParams>("UpgradePopUp", gates, pilotZone->_relatedUpgradeController,
                                                     EmployeeType::Pilot, "Pilot", NavigationType::Queue, false, false);
  popup = airport.Open(pilots);
  ASSERT_NE(popup, nullptr);
  // The button is hidden but keeps its place in the list, so index 2 stays valid for a pilot
  // popup.
  EXPECT_FALSE(popup->Buttons()[2]->GetGameObject().ActiveSelf()) << "a pilot popup hides stamina";
  // One hire for each gate: the button must offer a price before each of them and reach MAX only
  // after the last.
  for (std::size_t i = 0; i < gates.size(); ++i) {
    airport.Balance(1000000);
    popup->CheckAllButtons();
    ASSERT_EQ(popup->Buttons()[0]->State(), State::Price) << i;
    ASSERT_TRUE(popup->Buttons()[0]->MainButton()->Click());
  }
  EXPECT_EQ(CurrentPilotCapacity(), static_cast<std::int32_t>(gates.size()));
  EXPECT_EQ(popup->Buttons()[0]->State(), State::Max);
  EXPECT_EQ(StationAirport::States(*popup).size(), 2u) << "the stamina button stays out of the walk";
}

// Goes through the popup as a player meets it: zone, title, locked HUD, one hire and the closing
// that gives the HUD back.
TEST(StationUpgradePopUp, StandingInTheCheckInZoneOpensItTitledAndGreysTheHudUntilItCloses) {
  test::TempFolder install;
  StationAirport airport(install);
  InGamePanel* hud = InGamePanel::Instance();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->TopLeftInteractable());
  ASSERT_TRUE(airport.Zone(EmployeeType::CheckInEmployee)->IsActive()) << "the second desk shows the zone";
  UpgradePopUp* popup = airport.EnterZone(EmployeeType::CheckInEmployee);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ContentType, "UpgradePopUp");
  EXPECT_EQ(popup->_title->GetText(), "Check In Upgrades");
  EXPECT_FALSE(hud->TopLeftInteractable()) << "greyed while the popup is open";

  airport.Balance(50);
  popup->CheckAllButtons();
  auto* hire = popup->Buttons()[0].Get();
  auto* speed = popup->Buttons()[1].Get();
  ASSERT_EQ(hire->State(), State::Price);
  ASSERT_EQ(hire->Price(), 50);
  // Tickets arrive; only a purchase walks the buttons again.
  AutoSaveManager::SetAndSave(250);
  // The 250 tickets would cover the 200 for this upgrade, but the button keeps the state it was
  // given at 50 until something evaluates it again.
  ASSERT_EQ(speed->State(), State::WatchAd);
  ASSERT_TRUE(hire->MainButton()->Click());
  EXPECT_EQ(EmployeeManager::Instance()->GetNumberOfEmployeeWithType(EmployeeType::CheckInEmployee), 1);
  // The hire takes 50 of the 250 and leaves 200, exactly the price of both upgrades, so the walk
  // after the purchase turns them to Price.
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 200);
  EXPECT_EQ(hire->Price(), 450) << "the hire button shows the next clerk's price";
  EXPECT_EQ(speed->State(), State::Price) << "every button evaluated again";
  EXPECT_EQ(popup->Buttons()[2]->State(), State::Price);

  Nav::Popup()->Close("UpgradePopUp");
  // Close animates, so the popup is still active right after the call; half a second sees it
  // through.
  airport.run.sim().RunFor(0.5);
  EXPECT_EQ(StationAirport::Popup(), nullptr);
  EXPECT_TRUE(hud->TopLeftInteractable()) << "restored when it closes";
}

}  // namespace
}  // namespace airport

namespace airport {
namespace {

// Three popups with unusable parameters stand in line before a good one. Each refusal has to log
// its error, close through the manager and leave the HUD alone, or the station popup behind them
// would never open or would find the HUD locked.
TEST(CommerceUpgradePopUps, RefusedParametersCloseAtOnceThroughTheManagerAndTheWaitListGoesOn) {
  test::TempFolder install;
  StationAirport airport(install);
  InGamePanel* hud = InGamePanel::Instance();
  PopupManager* popups = Nav::Popup();
  // Drops the messages of the boot, so the count of three errors below belongs to the refused
  // popups only.
  airport.run.sim().ClearLogs();
  // The first entry has parameters of the plain base type and the second the right type without a
  // controller, so both refusals of the store popup are tried.
  popups->Register(std::make_shared<PopupParams>("StoreUpgradePopUp"));
  popups->Register(std::make_shared<StoreUpgradePopUpParams>());  // no upgrade controller
  popups->Register(std::make_shared<PopupParams>("RestaurantUpgradePopUp"));
  UpgradeBuilding* zone = airport.Zone(EmployeeType::CheckInEmployee);
  popups->Register(std::make_shared<UpgradePopUpParams>("UpgradePopUp", zone->PopupBuildings(),
                                                        zone->_relatedUpgradeController, EmployeeType::CheckInEmployee,
                                                        "Check In", NavigationType::Queue, false, false));
  std::vector<std::string> opened;
  // Opening is raised for refused popups too, so this notes all four ids. It reads the HUD at each
  // one, which catches a lock left behind by the popup before. The connection is declared after
  // the list it fills and is destroyed before it.
  engine::ScopedConnection heard = popups->Opening.Add(engine::World::CurrentOwner(), [&](const std::string& id) {
    opened.push_back(id);
    EXPECT_TRUE(hud->TopLeftInteractable()) << "nothing locked the HUD before " << id;
  });
  airport.run.sim().RunFor(1.0);
  EXPECT_EQ(opened, (std::vector<std::string>{"StoreUpgradePopUp", "StoreUpgradePopUp", "RestaurantUpgradePopUp",
                                              "UpgradePopUp"}));
  EXPECT_EQ(airport.run.sim().Logs(engine::LogType::Error).size(), 3u);
  EXPECT_TRUE(airport.run.sim().Logged(engine::LogType::Error,
                                       "Panel params required for opening the StoreUpgradePopUpParams."));
  EXPECT_TRUE(airport.run.sim().Logged(engine::LogType::Error,
                                       "Panel params required for opening the RestaurantUpgradePopupParams."));
  ASSERT_NE(StationAirport::Popup(), nullptr) << "the station popup behind them opened";
  EXPECT_FALSE(popups->FindDefinition("StoreUpgradePopUp")->GetGameObject().ActiveSelf());
  EXPECT_FALSE(popups->FindDefinition("RestaurantUpgradePopUp")->GetGameObject().ActiveSelf());
  // The station popup is accepted and stays open, so now the HUD is locked, which shows that the
  // checks in the listener could have failed.
  EXPECT_FALSE(hud->TopLeftInteractable());
}

}  // namespace
}  // namespace airport
