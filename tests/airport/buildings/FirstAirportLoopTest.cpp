// The passenger loop on the first airport's own content: the game started as the program starts it,
// the first desk, lane and gate bought through their buy zones, two minutes on the simulated clock.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "airport/buildings/CheckInController.h"
#include "airport/buildings/GateController.h"
#include "airport/buildings/WaitingBuildingController.h"
#include "airport/buildings/XRayAnimationBehaviour.h"
#include "airport/game/LevelBehaviour.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/stages/QueueManager.h"
#include "characters/buyzones/ActivationZoneBehaviour.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/passengers/PassengerController.h"
#include "characters/player/PlayerController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/records/BuildingInformation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Device.h"
#include "engine/physics/Collider.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestPropagation.h"
#include "services/analytics/QorAnalyticsController.h"
#include "tests/airport/game/GameRun.h"
#include "tests/airport/support/QueueMembers.h"
#include "ui/audio/PassengerProcessSoundBehaviour.h"

namespace airport {
namespace {

using engine::ScopedConnection;

using test::QueueMembers;

/// The first airport started from a new save past its tutorial, every building initialised.
class FirstAirport {
 public:
  // Starts the program, moves the save past the tutorial and only then loads the scene, so the
  // level already sees step 20 when it starts. It then waits up to 10 simulated seconds for the
  // building count to rise above 0; a test may look buildings up once this returns.
  explicit FirstAirport(const test::TempFolder& install) : run(install) {
    run.Start();
    PlayerData::Instance().SetTutorialStep(20);  // passengers come without the tutorial
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.sim().RunUntil([] { return BuildingControllerBase::TotalBuildingCount > 0; }, 10.0))
        << "the level starts and counts its buildings";
  }

  template <class Building>
  Building* Find(const std::string& id) {
    // Inactive objects are searched too, since a building can be hidden. An unknown id records a
    // failure and gives null. A matching id whose object lacks the requested component gives null
    // without a message, so callers assert the pointers before using them.
    for (BuildingInformation* info : run.world().FindObjectsOfType<BuildingInformation>(true))
      if (info->Id() == id) return info->GetGameObject().GetComponent<Building>();
    ADD_FAILURE() << "no building " << id;
    return nullptr;
  }
  // Goes through the building's container as a purchase does, so price, balance and open state all
  // count. The building must carry a BuildingContainer.
  static bool Buy(BuildingControllerBase& b) { return b.GetGameObject().GetComponent<BuildingContainer>()->TryBuy(); }

  /// A stand-in player: its controller and its contact trigger, far from every zone until moved.
  PlayerController& AddPlayer() {
    engine::World& w = run.world();
    engine::GameObject& playerObject = w.CreateGameObject("Stand-in player");
    playerObject.GetTransform().SetPosition(engine::Vector3{0, 0, -200});
    auto& player = playerObject.AddComponent<PlayerController>();
    // A child of the player, so moving the player's transform carries the trigger along.
    engine::GameObject& trigger = w.CreateGameObject("Trigger", &playerObject.GetTransform());
    auto& sphere = trigger.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    // Small enough that the player touches the zone it is put on and little around it.
    sphere.SetRadius(0.3f);
    trigger.AddComponent<PlayerTrigger>();
    return player;
  }

  test::LevelRun run;
};

TEST(FirstAirportLoop, TwoMinutesOfTheBoughtStagesServeInTurnAndFillThePlane) {
  test::TempFolder install;
  FirstAirport airport(install);
  auto* desk = airport.Find<CheckInController>("a1.checkin.1");
  auto* lane = airport.Find<SecurityController>("a1.security.1");
  auto* gate = airport.Find<GateController>("a1.gate.1");
  ASSERT_TRUE(desk && lane && gate);
  // The message adds up as 4 + 3 + 4 + 4 = 15 stage and waiting buildings, 2 x 5 = 10 for the
  // stores, 3 for the VIP lot and shuttle stops, 1 bus stop and 2 x 6 = 12 for the restaurants:
  // 41.
  EXPECT_EQ(BuildingControllerBase::TotalBuildingCount, 41)
      << "4 desks, 3 lanes, 4 gates, 4 waiting buildings, the two stores' building, 3 shelves and desk each, "
         "the VIP lot and 2 shuttle stops, the bus stop, and the two restaurants' building, cash desk, kitchen and 3 "
         "tables each; "
         "the 4 vending machines hide with their switch off and are not counted";
  EXPECT_EQ(desk->GetBuildingInformation()->Cost(), 50);
  EXPECT_EQ(gate->GetBuildingInformation()->Cost(), 100);

  // Exactly the sum of the three prices. The lane's price is not read directly, but the balance of
  // 0 after the purchases proves it to be 50.
  AutoSaveManager::GainAndSave(200);
  ASSERT_TRUE(FirstAirport::Buy(*desk));
  ASSERT_TRUE(FirstAirport::Buy(*lane));
  ASSERT_TRUE(FirstAirport::Buy(*gate));
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 0) << "50 + 50 + 100 paid";
  // Stand-ins for the player on each work spot.
  for (BuildingControllerBase* b : std::vector<BuildingControllerBase*>{desk, lane, gate})
    b->OnCharacterEnterForProcess(true);

  engine::World& w = airport.run.world();
  std::vector<double> generatedAt;
  const auto owner = engine::World::CurrentOwner();
  ScopedConnection generated =
      PassengerGenerator::PassengerGenerated.Add(owner, [&] { generatedAt.push_back(w.Time().time); });
  std::map<BuildingType, std::vector<double>> servedAt;
  // The signal names the building type and not the building, so the counts are per stage. They can
  // be compared with single buildings here because one building of each stage is open.
  ScopedConnection served = QuestPropagation::PassengerProgressPropagation.Add(
      owner, [&](BuildingType type) { servedAt[type].push_back(w.Time().time); });
  int doorOpened = 0;
  ScopedConnection door = GateController::PilotDoorOpened.Add(owner, [&](GateController& g) {
    EXPECT_EQ(&g, gate);
    ++doorOpened;
  });

  airport.run.sim().RunFor(120);

  // One passenger every 6 s makes about 20 in 120 s; 19 leaves room for the moment the first one
  // comes.
  ASSERT_GE(generatedAt.size(), 19u);
  for (std::size_t i = 1; i < generatedAt.size(); ++i)
    EXPECT_NEAR(generatedAt[i] - generatedAt[i - 1], 6.0, 0.05) << "passenger " << i;
  const auto& desks = servedAt[BuildingType::CheckInBuilding];
  const auto& lanes = servedAt[BuildingType::SecurityBuilding];
  // The gate can fill its quota of eight only with passengers who have come through security.
  ASSERT_GE(lanes.size(), 8u);
  for (std::size_t i = 1; i < lanes.size(); ++i)
    EXPECT_GE(lanes[i] - lanes[i - 1], 1.75 - 0.02) << "the lane rests 1 s after the player's 0.75 s";
  // Passengers reach the lane by way of the desk, so the desk can never have served fewer.
  EXPECT_GE(desks.size(), lanes.size());
  // Exactly eight, although more passengers have been generated by then: the gate stops boarding
  // when its quota is used up.
  EXPECT_EQ(servedAt[BuildingType::LandingGateBuilding].size(), 8u) << "the first flight's quota";
  EXPECT_EQ(doorOpened, 1);
  EXPECT_TRUE(gate->IsReadyForLanding());
  ASSERT_NE(gate->PilotDoorActivationZone(), nullptr);
  EXPECT_TRUE(gate->PilotDoorActivationZone()->ActiveSelf()) << "the pilot door zone shows at zero";

  airport.run.sim().RunFor(2);  // the last pieces land
  // Two pieces for each served passenger. The gate's pile follows the same rule further down: 2 x
  // 8 = 16.
  EXPECT_EQ(desk->GetCollectibleBulkBehaviour()->AmountToSave(), 2 * static_cast<int>(desks.size()));
  EXPECT_EQ(lane->GetCollectibleBulkBehaviour()->AmountToSave(), 2 * static_cast<int>(lanes.size()));
  EXPECT_EQ(gate->GetCollectibleBulkBehaviour()->AmountToSave(), 16);
  EXPECT_EQ(QueueMembers(*airport.Find<CheckInController>("a1.checkin.2")->GetQueueManager()), 0)
      << "a closed desk takes nobody";
  const auto* sound = w.FindObjectOfType<PassengerProcessSoundBehaviour>(true);
  ASSERT_NE(sound, nullptr) << "the main scene's passenger-processed sound";
  // The gate's share is the fixed 8 of its quota, added to the desk's and the lane's counts.
  EXPECT_EQ(sound->PlayCount(), static_cast<int>(desks.size() + lanes.size() + 8))
      << "one per passenger the player served";
  const auto* source = sound->GetGameObject().GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr) << "the sound plays from the main scene's audio source";
  EXPECT_EQ(source->Clip().name, "PlayerPassengerProcess");
  EXPECT_EQ(source->PlayCount(), sound->PlayCount());
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(airport.run.sim().Logs(engine::LogType::Error).empty())
      << airport.run.sim().Logs(engine::LogType::Error).front();
}

TEST(FirstAirportLoop, ASecondDeskRaisesTheLevelReportsItCollectsMemoryTwoSecondsLaterAndTakesPassengers) {
  test::TempFolder install;
  FirstAirport airport(install);
  auto* desk1 = airport.Find<CheckInController>("a1.checkin.1");
  auto* desk2 = airport.Find<CheckInController>("a1.checkin.2");
  ASSERT_TRUE(desk1 && desk2);
  // Pays for both desks: neither purchase below is preceded by another gain.
  AutoSaveManager::GainAndSave(150);
  ASSERT_TRUE(FirstAirport::Buy(*desk1));
  // Longer than the 2 s after which a purchase triggers a memory collection, so the first desk's
  // collection is over before the baseline is taken.
  airport.run.sim().RunFor(3);
  const std::int32_t playerLevel = PlayerData::Instance().PlayerLevel();
  std::vector<std::string> reports;
  ScopedConnection sent = QorAnalyticsController::ReportSent.Add(
      engine::World::CurrentOwner(), [&](const std::string& name, std::optional<float>, const AnalyticsParameters& p) {
        // Both parameters are read as strings, the count included, and joined into one line that
        // can be compared whole.
        reports.push_back(name + ":" + p.at("BuildingType").get<std::string>() + ":" +
                          p.at("ActivatedBuildingCount").get<std::string>());
      });
  engine::Device* device = airport.run.world().GetSystem<engine::Device>();
  ASSERT_NE(device, nullptr);
  airport.run.AddAttribution();
  airport.run.sim().RunFor(0.1);
  // The baseline for the collection that the second purchase should cause.
  const int collections = device->MemoryCollections();

  // Drops the calls recorded so far, so the attribution lines checked below belong to the second
  // purchase.
  airport.run.ClearCalls();
  ASSERT_TRUE(FirstAirport::Buy(*desk2));
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), playerLevel + 1);
  // The count covers the open buildings: the first desk and this one make 2.
  EXPECT_EQ(reports, (std::vector<std::string>{"ActivatedBuilding:CheckInBuilding:2"}));
  std::vector<std::string> attributed;
  for (const std::string& line : airport.run.Lines("attribution"))
    if (line.find("ActivatedBuilding") != std::string::npos) attributed.push_back(line);
  EXPECT_EQ(attributed, (std::vector<std::string>{
                            "sendEvent(ActivatedBuilding, ActivatedBuildingCount=2;BuildingType=CheckInBuilding)"}));
  // Together with the 0.2 s below this brackets the collection: none by 1.9 s, exactly one by 2.1
  // s.
  airport.run.sim().RunFor(1.9);
  EXPECT_EQ(device->MemoryCollections(), collections);
  airport.run.sim().RunFor(0.2);
  EXPECT_EQ(device->MemoryCollections(), collections + 1) << "a full collection 2 s after the purchase";
  EXPECT_FALSE(FirstAirport::Buy(*desk2)) << "an open desk is not bought twice";
  // The refused purchase must not raise the level a second time.
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), playerLevel + 1);
  // The first desk is left unworked, so its queue fills and the stage sends the next passengers on.
  int generated = 0;
  ScopedConnection counted =
      PassengerGenerator::PassengerGenerated.Add(engine::World::CurrentOwner(), [&] { ++generated; });
  // Neither desk has a worker, so a passenger sent to the second desk stays in its queue and the
  // condition cannot be missed.
  ASSERT_TRUE(airport.run.sim().RunUntil([&] { return QueueMembers(*desk2->GetQueueManager()) > 0; }, 90));
  EXPECT_LE(generated, 5) << "the new desk receives passengers within five passes of the generator";
}

TEST(FirstAirportLoop, ThePlayerWorksADeskFromItsWorkSpotAndCollectsAPileByWalkingOntoIt) {
  test::TempFolder install;
  FirstAirport airport(install);
  auto* desk = airport.Find<CheckInController>("a1.checkin.1");
  ASSERT_NE(desk, nullptr);
  PlayerController& player = airport.AddPlayer();
  AutoSaveManager::GainAndSave(50);
  ASSERT_TRUE(FirstAirport::Buy(*desk));
  ASSERT_NE(desk->OpenedBuildingActivationZone(), nullptr);
  EXPECT_FALSE(desk->OpenedBuildingActivationZone()->ActiveInHierarchy()) << "the work spot hides while the desk pops";
  airport.run.sim().RunFor(1.0);
  ASSERT_TRUE(desk->OpenedBuildingActivationZone()->ActiveInHierarchy()) << "and shows once the pop is over";

  // Puts the player on the spot and leaves the rest to the triggers; the 0.2 s give the contact
  // time to be noticed.
  player.GetTransform().SetPosition(desk->OpenedBuildingActivationZone()->GetTransform().Position());
  airport.run.sim().RunFor(0.2);
  EXPECT_EQ(player.WorkingBuilding(), desk) << "the work spot makes the player the desk's worker";

  CollectibleBulkBehaviour* pile = desk->GetCollectibleBulkBehaviour();
  ASSERT_NE(pile, nullptr);
  // Three pieces are put on the pile by hand, so the test need not serve passengers first. They
  // count at once, as the next line checks without running time.
  for (int i = 0; i < 3; ++i) pile->PutCollectibleToBulk(true);
  ASSERT_EQ(pile->AmountToSave(), 3);
  player.GetTransform().SetPosition(pile->GetTransform().Position());
  airport.run.sim().RunFor(0.2);
  EXPECT_EQ(pile->AmountToSave(), 0) << "walking onto the pile takes every piece";
  // The saved amount and the pile's current count are separate values, and collecting has to clear
  // both.
  EXPECT_EQ(pile->CurrentCollectibleCount(), 0);
}

TEST(FirstAirportLoop, ABoughtDeskPlaysItsBuyZonesEffectWhereThePopEndsUntilTheEffectEnds) {
  test::TempFolder install;
  FirstAirport airport(install);
  auto* desk = airport.Find<CheckInController>("a1.checkin.1");
  ASSERT_NE(desk, nullptr);
  // Read before the purchase, while the closed desk still shows its buy zone. The spawn point
  // found here is what the effect is compared with afterwards.
  const auto* zone = desk->_closedBuildingActivationZone->GetComponent<ActivationZoneBehaviour>();
  ASSERT_TRUE(zone != nullptr && zone->_particleSpawnPoint.Get() != nullptr);
  const engine::Transform& point = zone->_particleSpawnPoint->GetTransform();
  // Searches the world anew on each call, because the effect is made and removed while the test
  // runs. It is recognised by having the same name as the zone's particle template.
  auto effects = [&] {
    std::vector<engine::ParticleSystem*> found;
    for (engine::ParticleSystem* p : airport.run.world().FindObjectsOfType<engine::ParticleSystem>())
      if (p->GetGameObject().Name() == zone->_activationParticle->Name()) found.push_back(p);
    return found;
  };
  AutoSaveManager::GainAndSave(50);
  ASSERT_TRUE(FirstAirport::Buy(*desk));
  // The checks at 0.7 s and 0.9 s enclose the end of the pop: no effect before it, one after it.
  airport.run.sim().RunFor(0.7);
  EXPECT_TRUE(effects().empty()) << "the model still pops";
  airport.run.sim().RunFor(0.2);
  const auto shown = effects();
  ASSERT_EQ(shown.size(), 1u) << "made when the pop's move ends";
  EXPECT_TRUE(shown.front()->IsPlaying());
  EXPECT_EQ(shown.front()->GetTransform().Position(), point.Position());
  EXPECT_EQ(shown.front()->GetTransform().Rotation(), point.Rotation());
  // Scale is compared as well as place and rotation, so the effect takes its whole pose from the
  // spawn point.
  EXPECT_EQ(shown.front()->GetTransform().LocalScale(), point.LocalScale());
  airport.run.sim().RunFor(2.5);
  EXPECT_TRUE(effects().empty()) << "the effect removes itself when it ends";
}

TEST(FirstAirportLoop, AWaitingBuildingOpensItsSeatsOnlyOnceBought) {
  test::TempFolder install;
  FirstAirport airport(install);
  auto* waiting = airport.Find<WaitingBuildingController>("a1.wait.checkin");
  ASSERT_NE(waiting, nullptr);
  ASSERT_NE(waiting->GetWaitingArea(), nullptr);
  EXPECT_EQ(waiting->GetBuildingInformation()->Cost(), 25);
  // The area exists before the purchase but is not activated, so its seats are not yet on offer.
  EXPECT_FALSE(waiting->GetWaitingArea()->IsActivated);
  // Just the price checked above, which lets the purchase succeed with nothing to spare.
  AutoSaveManager::GainAndSave(25);
  ASSERT_TRUE(FirstAirport::Buy(*waiting));
  EXPECT_TRUE(waiting->GetWaitingArea()->IsActivated);
  EXPECT_EQ(waiting->GetWaitingArea()->Capacity, 6);
}

}  // namespace
}  // namespace airport
