// The sound components on a code-made level: the ticker of a payment and its rising pitch, the
// building's pop, the collect sound that hears the raised pitch, the slap, the boxes, the doors,
// the seating passengers, the shuttle's engine and its idle zone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/tickets/TicketCollectibleBehaviour.h"
#include "economy/records/BuildingInformation.h"
#include "economy/upgradezones/UpgradeZoneTrigger.h"
#include "minigames/ragdoll/RagdollPassengerController.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "tests/characters/support/CarrierLevel.h"
#include "ui/audio/AudioInformation.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/DoorSoundBehaviour.h"
#include "ui/audio/PlayerOriginSoundBehaviour.h"
#include "ui/audio/RagdollSoundBehaviour.h"
#include "ui/audio/RestaurantInventorySoundBehaviour.h"
#include "ui/audio/ShuttleSFXBehaviour.h"
#include "ui/audio/TicketSpentSFXBehaviour.h"
#include "ui/audio/TriggerSoundBehaviour.h"
#include "ui/hud/BuildingUIElement.h"

namespace airport::test {
namespace {

// An empty subclass, so the shop under test runs BuildingControllerBase's own behaviour with
// nothing added.
class SoundShop final : public BuildingControllerBase {
  ENGINE_COMPONENT(SoundShop, "Tests.SoundShop")
};

/// Every play of a source: the clip and the pitch it started at, and when (game seconds).
struct Play {
  std::string clip;
  float pitch;
  // Read after the frame in which the play was noticed, so it is exact only to a frame; the timing
  // checks allow for that with tolerances in sixtieths of a second.
  double at;
};

// The sound pointers stay null until MakeSounds has run, and `shop` until MakeShop has. MakeShop
// hangs its building under `level`, so the tests call MakeSounds, then MakeCarrier, then MakeShop.
class SoundComponentsTest : public CarrierLevelTest {
 protected:
  /// The catalogue (every played type, clips of 0.2 s, the pick-up 0.3 s) with its manager, and the
  /// main scene's sounds; made before the level, as the main scene is.
  void MakeSounds() {
    engine::World& w = sim().world();
    engine::GameObject& audio = w.CreateGameObject("Audio");
    manager = &audio.AddComponent<AudioManager>();
    // Each clip is named after its type, so a test can tell which record was played by comparing
    // the source's clip name with the type's name.
    for (AudioType type : kPlayedAudioTypes) {
      auto& record = w.CreateGameObject(AudioTypeName(type)).AddComponent<AudioInformation>();
      record.audioType = type;
      // The lengths matter to the tests: the ticks of a collection wait for the pick-up clip's 0.3
      // s, and a clip of 0.2 s is long over when a test looks a second later, unless it loops.
      record.clip = {AudioTypeName(type), type == AudioType::PassengerPickUp ? 0.3f : 0.2f};
      manager->_audioInformations.emplace_back(&record);
    }
    ticker = &Sound<TicketSpentSFXBehaviour>("TicketSpentSound");
    origin = &Sound<PlayerOriginSoundBehaviour>("PlayerSound");
    inventory = &Sound<RestaurantInventorySoundBehaviour>("InventorySound");
    doors = &Sound<DoorSoundBehaviour>("DoorSound");
    ragdoll = &Sound<RagdollSoundBehaviour>("RagdollSound");
  }
  // Puts the source on the object before T, so it is already there when T is added. Playing on
  // awake is off, otherwise a play that no signal caused could enter PlayCount.
  template <class T>
  T& Sound(const char* name, engine::Transform* parent = nullptr, bool loop = false) {
    engine::GameObject& go = sim().world().CreateGameObject(name, parent);
    auto& source = go.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(loop);
    return go.AddComponent<T>();
  }
  /// A building priced `price` whose 2 x 2 x 2 buy zone lies at the origin.
  void MakeShop(std::int32_t price) {
    engine::World& w = sim().world();
    engine::GameObject& go = w.CreateGameObject("Shop", &level->GetTransform());
    // Held inactive until the id, the price and the zone are in place, so that the components do
    // not start on a half-built shop.
    go.SetActive(false);
    go.AddComponent<BuildingContainer>();
    shop = &go.AddComponent<SoundShop>();
    auto& info = go.AddComponent<BuildingInformation>();
    info._id = "shop";
    info._cost = price;
    go.AddComponent<BuildingUIElement>();
    engine::GameObject& zoneObject = w.CreateGameObject("BuyZone", &go.GetTransform());
    auto& box = zoneObject.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({2, 2, 2});
    zoneObject.AddComponent<ActivationZoneBehaviour>();
    shop->_closedBuildingActivationZone = &zoneObject;
    go.SetActive(true);
    // One frame passes before the caller moves the player, so the shop is running by the time the
    // zone is entered.
    sim().Step();
  }
  // The lookup is dereferenced without a check, so `type` must be one that MakeSounds registered.
  AudioInformation& Record(AudioType type) { return *manager->GetAudioInformationWithType(type); }

  /// Runs frame by frame for `seconds`, noting each play of `source`.
  std::vector<Play> Listen(const engine::AudioSource& source, double seconds) {
    std::vector<Play> plays;
    // Starts from the present count, so a play made before the call, such as the pick-up in the
    // collection test, is not listed.
    int count = source.PlayCount();
    const double end = sim().world().Time().time + seconds;
    while (sim().world().Time().time < end) {
      sim().Step();
      // The count is compared once per frame: two plays within one frame give a single entry, with
      // the clip and pitch the source holds afterwards.
      if (source.PlayCount() != count) plays.push_back({source.Clip().name, source.Pitch(), sim().world().Time().time});
      count = source.PlayCount();
    }
    return plays;
  }
  // The zone reaches 1 unit to each side of the origin, so this puts the player in its middle.
  // Nothing is paid yet; that takes frames run by the caller.
  void Enter() { player->GetTransform().SetPosition({0, 0, 0}); }
  // The tests rely on kPlayerStart lying outside the zone, since this is how a payment is broken
  // off.
  void Leave() { player->GetTransform().SetPosition(kPlayerStart); }

  AudioManager* manager = nullptr;
  TicketSpentSFXBehaviour* ticker = nullptr;
  PlayerOriginSoundBehaviour* origin = nullptr;
  RestaurantInventorySoundBehaviour* inventory = nullptr;
  DoorSoundBehaviour* doors = nullptr;
  RagdollSoundBehaviour* ragdoll = nullptr;
  SoundShop* shop = nullptr;
};

TEST_F(SoundComponentsTest, PayingForASecondAndAHalfTicksAboutTenTimesWithTheRisingPitchAndEachSpendStartsAgain) {
  MakeSounds();
  MakeCarrier();
  AutoSaveManager::SetAndSave(100000);
  // The price is high enough that two payments of 1.5 s do not open the building, and the wallet
  // covers it twenty times, so a payment ends only by leaving.
  MakeShop(5000);
  const engine::AudioSource& source = *ticker->AudioSource();
  int payments = 0;
  engine::ScopedConnection paid =
      BuildingContainer::OnTicketSpent.Add(engine::World::CurrentOwner(), [&payments] { ++payments; });
  // The second round shows the restart: its first tick is again expected at 1.0, not at the pitch
  // the first round had reached.
  for (int spend = 0; spend < 2; ++spend) {
    SCOPED_TRACE(spend);
    Enter();
    // Waits for the payment itself, not for the arrival, so that the 1.5 s of listening begin with
    // the spend. The signal comes once per visit, hence `spend + 1`.
    ASSERT_TRUE(sim().RunUntil([&] { return payments == spend + 1; }, 3.0));
    const std::vector<Play> ticks = Listen(source, 1.5);
    Leave();
    // Ten intervals of 0.15 s fit into 1.5 s. Ticks fall on whole frames, so the last one can slip
    // past the end and nine are accepted too.
    ASSERT_GE(ticks.size(), 9u);
    EXPECT_LE(ticks.size(), 10u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_EQ(ticks[i].clip, "TicketSpentSfx");
      // Tick 0 plays at 1.0 and tick 5 at 1.1; the index is enough because each spend starts from
      // the beginning.
      EXPECT_NEAR(ticks[i].pitch, 1.0f + 0.02f * static_cast<float>(i), 1e-4f) << i;
      if (i > 0) {
        EXPECT_NEAR(ticks[i].at - ticks[i - 1].at, 0.15, 1.5 / 60) << i;
      }
    }
    // Two seconds would hold about thirteen more ticks, so an empty list cannot be a matter of
    // timing.
    EXPECT_TRUE(Listen(source, 2.0).empty()) << "leaving ends the ticker";
    EXPECT_FALSE(ticker->IsTicking());
  }
  // Still closed, so the ticks ended because the player left and not because the price was paid.
  EXPECT_FALSE(shop->IsActivated);
}

TEST_F(SoundComponentsTest, ThePitchStopsRisingAtItsMaximumPassingItByLessThanAnIncrement) {
  MakeSounds();
  // The limit lies between two steps of 0.02. At 1.04 the pitch is still below 1.05 and rises once
  // more, to 1.06; from there it stays, 0.01 above the limit.
  ticker->_maxPitch = 1.05f;
  MakeCarrier();
  // The ticker listens to the static signal, so no shop or payment is needed here.
  BuildingContainer::OnTicketSpent.Raise();
  // One second has room for about six ticks at 0.15 s; the five compared below cover the rise and
  // one repeat of the final pitch.
  const std::vector<Play> ticks = Listen(*ticker->AudioSource(), 1.0);
  BuildingContainer::OnTicketSpentComplete.Raise();
  ASSERT_GE(ticks.size(), 5u);
  const std::vector<float> expected = {1.0f, 1.02f, 1.04f, 1.06f, 1.06f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(ticks[i].pitch, expected[i], 1e-4f) << i;
}

TEST_F(SoundComponentsTest, ABuildingPopsAtOnePointTwoAndTheNextCollectionTicksFiveTimesAtThatPitch) {
  MakeSounds();
  MakeCarrier();
  AutoSaveManager::SetAndSave(1000);
  // Cheap enough to be paid off within the 5 s allowed below, unlike the shop of the ticking test.
  MakeShop(50);
  Enter();
  ASSERT_TRUE(sim().RunUntil([&] { return shop->IsActivated; }, 5.0));
  sim().RunFor(0.5);
  Leave();
  EXPECT_FLOAT_EQ(ticker->AudioSource()->Pitch(), 1.2f) << "the pop";
  // The ticker writes the pitch to the record, which the player's sound reads as well. The second
  // half of the test depends on that: nothing there sets a pitch, yet its ticks come at 1.2.
  EXPECT_FLOAT_EQ(Record(AudioType::TicketSpentSfx).pitch, 1.2f) << "on the shared record";

  CollectibleBulkBehaviour& pile = MakePile("pile");
  sim().RunFor(0.3);
  collect->SpawnCollectible(&pile);
  sim().RunFor(0.2);
  const engine::AudioSource& source = *origin->AudioSource();
  const double collectedAt = sim().world().Time().time;
  const int before = source.PlayCount();
  // Calls the collection handler directly, so the moment of collecting is known exactly and
  // `before` still holds when the handler runs.
  collect->OnTicketCollected(*pile.Collectibles.back()->GetGameObject().GetComponent<TicketCollectibleBehaviour>(),
                             true);
  EXPECT_EQ(source.PlayCount(), before + 1) << "the pick-up at once";
  EXPECT_EQ(source.Clip().name, "PassengerPickUp");
  // The sequence needs 0.6 s of waiting and 20 frames of ticks, about 0.93 s; listening for 1.5 s
  // would also reveal a sixth tick.
  const std::vector<Play> ticks = Listen(source, 1.5);
  ASSERT_EQ(ticks.size(), 5u);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i].clip, "TicketSpentSfx");
    EXPECT_FLOAT_EQ(ticks[i].pitch, 1.2f) << i;
  }
  EXPECT_NEAR(ticks[0].at - collectedAt, 0.3 + 0.3, 2.5 / 60) << "the pick-up clip's length and 0.3 s";
  // Five ticks have four gaps of 5 frames, together 20 frames or a third of a second; the
  // tolerance leaves each gap about one frame.
  EXPECT_NEAR(ticks[4].at - ticks[0].at, 4 * 5.0 / 60, 4.5 / 60) << "five frames apart";
}

TEST_F(SoundComponentsTest, TwoCollectionsWithinThePickUpPlayBothSequencesOverEachOther) {
  MakeSounds();
  MakeCarrier();
  origin->PlayCollectTicketSound();
  sim().RunFor(0.1);
  // The first sequence is still waiting to tick at this point, so a restart in place of an overlap
  // would leave only five ticks. The 6 frames between the calls do not divide by the 5 between
  // ticks, so the two sequences do not tick in the same frame, which Listen would count once.
  origin->PlayCollectTicketSound();
  const std::vector<Play> plays = Listen(*origin->AudioSource(), 1.5);
  int ticks = 0;
  for (const Play& p : plays) ticks += p.clip == "TicketSpentSfx" ? 1 : 0;
  EXPECT_EQ(ticks, 10) << "five of each";
}

TEST_F(SoundComponentsTest, EachSignalPlaysItsRecordOnItsSound) {
  MakeSounds();
  MakeCarrier();
  struct Case {
    const char* name;
    std::function<void()> signal;
    std::function<const engine::AudioSource*()> source;
    const char* clip;
  };
  // Doors and seating passengers are heard through static signals, while the box sounds and the
  // slap are called on the component itself.
  const Case cases[] = {
      {"a door opens", [] { UpgradeZoneDoorTrigger::OnDoorOpened.Raise(); }, [this] { return doors->AudioSource(); },
       "DoorOpen"},
      {"a door closes", [] { UpgradeZoneDoorTrigger::OnDoorClosed.Raise(); }, [this] { return doors->AudioSource(); },
       "DoorClose"},
      {"a seating passenger sits", [] { RagdollPassengerController::OnPassengerSeated.Raise(); },
       [this] { return ragdoll->AudioSource(); }, "PassengerDrop"},
      {"a seating passenger is picked up", [] { RagdollPassengerController::OnPassengerPickedUp.Raise(); },
       [this] { return ragdoll->AudioSource(); }, "PassengerPickUp"},
      {"a box into the stock", [this] { inventory->PlayInventoryPlace(); }, [this] { return inventory->AudioSource(); },
       "ResourceDrop"},
      {"a box from the truck", [this] { inventory->PlayInventoryPickup(); },
       [this] { return inventory->AudioSource(); }, "ResourcePickup"},
      {"a slap", [this] { origin->PlaySlapSound(); }, [this] { return origin->AudioSource(); }, "Slap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::AudioSource& source = *c.source();
    // Taken anew for each case, because neighbouring cases share a source and its count keeps
    // growing.
    const int before = source.PlayCount();
    c.signal();
    EXPECT_EQ(source.PlayCount(), before + 1);
    EXPECT_EQ(source.Clip().name, c.clip);
    EXPECT_TRUE(source.IsPlaying());
    // MakeSounds gives the records no volume, so 0.5 is what a record has when left alone.
    EXPECT_FLOAT_EQ(source.Volume(), 0.5f);
  }
  doors->SetEnabled(false);
  const int before = doors->AudioSource()->PlayCount();
  UpgradeZoneDoorTrigger::OnDoorOpened.Raise();
  EXPECT_EQ(doors->AudioSource()->PlayCount(), before) << "a disabled sound does not listen";
}

/// A shuttle vehicle with its engine sound, and an idle zone of the Shuttle layer mask beside it.
class ShuttleSoundTest : public SoundComponentsTest {
 protected:
  void MakeShuttle() {
    MakeSounds();
    MakeCarrier();
    engine::World& w = sim().world();
    engine::GameObject& vehicle = w.CreateGameObject("Vehicle", &level->GetTransform());
    shuttle = &vehicle.AddComponent<ShuttleBehaviour>();
    // The engine sound hangs under the vehicle and loops; its clips last 0.2 s, so without looping
    // IsPlaying would be false by the time the tests look.
    engineSound = &Sound<ShuttleSFXBehaviour>("EngineSound", &vehicle.GetTransform(), true);
    engine::GameObject& zoneObject = w.CreateGameObject("IdleSoundZone", &level->GetTransform());
    zoneObject.AddComponent<engine::BoxCollider>().SetTrigger(true);
    auto& zoneSource = zoneObject.AddComponent<engine::AudioSource>();
    zoneSource.SetPlayOnAwake(false);
    zoneSource.SetLoop(true);
    zone = &zoneObject.AddComponent<TriggerSoundBehaviour>();
    // The mask holds one bit per layer, here bit 14, and the body below must be on that same layer
    // to count as a shuttle.
    zone->_triggeredShuttleLayerMask.value = 1 << kShuttleLayer;
    shuttleCollider = &w.CreateGameObject("ShuttleBody", &level->GetTransform()).AddComponent<engine::BoxCollider>();
    shuttleCollider->SetTrigger(true);
    shuttleCollider->GetGameObject().SetLayer(kShuttleLayer);
    // Far from the zone at the origin, so the zone starts empty and a test brings the shuttle in
    // by moving this body.
    shuttleCollider->GetTransform().SetPosition({50, 0, 50});
    sim().Step();
  }
  static constexpr int kShuttleLayer = 14;
  ShuttleBehaviour* shuttle = nullptr;
  ShuttleSFXBehaviour* engineSound = nullptr;
  TriggerSoundBehaviour* zone = nullptr;
  engine::BoxCollider* shuttleCollider = nullptr;
};

TEST_F(ShuttleSoundTest, TheEngineBlendsToMovingAndIdlesOnlyDuringTheDrive) {
  MakeShuttle();
  engine::AudioSource& source = *engineSound->AudioSource();
  shuttle->SetShuttleStatus(ShuttleStatus::Moving);
  sim().RunFor(1.0);
  EXPECT_TRUE(sim().Logged(engine::LogType::Warning, "Audio Source is not playing!"))
      << "a silent shuttle's first move";
  EXPECT_EQ(source.Clip().name, "ShuttleMoving");
  EXPECT_TRUE(source.IsPlaying());
  // The blend moves in frame steps, so its end may be one frame's share short of 0.5.
  EXPECT_NEAR(source.Volume(), 0.5f, 1.0f / 60 + 1e-4f);

  // A static flag that outlives the shuttle; it is set back below, which both tests the stop and
  // leaves it off for later tests.
  VIPMiniGameManager::InProgress = true;
  shuttle->SetShuttleStatus(ShuttleStatus::Idle);
  sim().RunFor(1.5);
  EXPECT_EQ(source.Clip().name, "ShuttleIdle") << "released during the drive";
  EXPECT_TRUE(source.IsPlaying());

  VIPMiniGameManager::InProgress = false;
  shuttle->SetShuttleStatus(ShuttleStatus::Idle);
  // Checked without running a frame: the stop happens inside SetShuttleStatus and is not a fade.
  EXPECT_FALSE(source.IsPlaying()) << "outside the drive the engine stops";
}

TEST_F(ShuttleSoundTest, TheIdleZoneFadesInForAShuttleOutForTheDriveAndBackAtTheRecordsVolume) {
  MakeShuttle();
  engine::AudioSource& source = *zone->AudioSource();
  shuttleCollider->GetTransform().SetPosition({0, 0, 0});
  sim().RunFor(1.0);
  EXPECT_EQ(source.Clip().name, "ShuttleIdle");
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Volume(), 0.5f, 1.0f / 60 + 1e-4f);

  // The shuttle stays in the zone throughout, so the silence comes from the signal alone, and the
  // sound returns afterwards without a new entry.
  ShuttleBehaviour::OnVipMiniGameStarted.Raise();
  sim().RunFor(1.0);
  EXPECT_FALSE(source.IsPlaying()) << "faded out for the drive";
  ShuttleBehaviour::OnVipMiniGameFinished.Raise();
  sim().RunFor(1.0);
  EXPECT_TRUE(source.IsPlaying());
  // The fade-out had brought the volume down; the return must climb to the record's value again
  // and not to what was left of it.
  EXPECT_NEAR(source.Volume(), 0.5f, 1.0f / 60 + 1e-4f) << "the record's volume";

  shuttleCollider->GetTransform().SetPosition({50, 0, 50});
  sim().RunFor(1.0);
  EXPECT_FALSE(source.IsPlaying()) << "the shuttle left the zone";
}

}  // namespace
}  // namespace airport::test
