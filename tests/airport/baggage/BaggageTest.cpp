// Baggage: the piece laid on a belt and put back, the drop point's deliveries (gains, count, bag,
// signal, one delivery at a time) and the belts' scrolling texture.
#include <gtest/gtest.h>

#include <memory>

#include "airport/baggage/BaggageBehaviour.h"
#include "airport/baggage/BaggageDropPointBehaviour.h"
#include "airport/baggage/ConveyorBeltAnimationController.h"
#include "airport/game/InGameController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "tests/characters/support/CarrierLevel.h"
#include "ui/feedback/Palette.h"

namespace airport {
namespace {

// Checks a suitcase's trips between passenger and belt, the player's delivery of carried suitcases
// at a drop point, and the scrolling of the belt texture. The two fixtures build their scene in
// MakeTraveller or MakeDropPoint, which each test calls first; both start the level last, when the
// objects are wired. The tests then call the behaviours directly, trigger entries included, and
// advance the simulated clock to see timed results. The conveyor tests need no level and make a
// small world of their own. Positions are compared to within 0.0001 on each axis.
void ExpectAt(engine::Vector3 actual, engine::Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class BaggagePieceTest : public test::TicketLevelTest {
 protected:
  void MakeTraveller() {
    MakeLevel();
    engine::World& w = sim().world();
    traveller = &w.CreateGameObject("Passenger");
    traveller->GetTransform().SetPosition({2, 0, 2});
    engine::GameObject& piece = w.CreateGameObject("Suitcase", &traveller->GetTransform());
    // The offset is set before the behaviour is added and the level starts; it is the place on the
    // passenger that the tests expect the suitcase to return to.
    piece.GetTransform().SetLocalPosition({0.3f, 0.5f, 0});
    suitcase = &piece.AddComponent<BaggageBehaviour>();
    StartLevel();
  }
  engine::GameObject* traveller = nullptr;
  BaggageBehaviour* suitcase = nullptr;
};

TEST_F(BaggagePieceTest, ABeltLaysThePieceUnderTheLevelAndResetPutsItBackOnItsPassenger) {
  MakeTraveller();
  suitcase->OnCheckIn({5, 0.9f, -6});
  // Under the level the piece no longer moves with its passenger, who may walk on while it lies on
  // the belt.
  EXPECT_EQ(suitcase->GetTransform().Parent(), &level->GetTransform());
  ExpectAt(suitcase->GetTransform().Position(), {5, 0.9f, -6}, "on the check-in belt");
  ExpectAt(suitcase->GetTransform().LocalEulerAngles(), {90, 0, 0}, "lying");
  suitcase->ResetBaggage();
  EXPECT_EQ(suitcase->GetTransform().Parent(), &traveller->GetTransform());
  // Compared in local space, since home is an offset from the passenger and not a fixed point in
  // the world.
  ExpectAt(suitcase->GetTransform().LocalPosition(), {0.3f, 0.5f, 0}, "back on its passenger");
  EXPECT_FALSE(suitcase->IsOut());

  suitcase->OnSecurity({-0.9f, 0.9f, 7.8f}, {-0.9f, 0.9f, 10.4f}, 0.75f);
  ExpectAt(suitcase->GetTransform().Position(), {-0.9f, 0.9f, 7.8f}, "at the scanner's start");
  // The slide takes 0.75 s, so 0.4 s is a little past half way. The bounds 7.9 and 10.3 only ask
  // that the piece has left the start at 7.8 and not reached the end at 10.4, whatever the easing.
  sim().RunForScaled(0.4);
  EXPECT_GT(suitcase->GetTransform().Position().z, 7.9f);
  EXPECT_LT(suitcase->GetTransform().Position().z, 10.3f);
  // Brings the total to 0.8 s, just beyond the slide's 0.75 s.
  sim().RunForScaled(0.4);
  ExpectAt(suitcase->GetTransform().Position(), {-0.9f, 0.9f, 10.4f}, "at the scanner's end");

  // Disabled while out (thrown), then shown again with its passenger: it comes home first.
  suitcase->GetGameObject().SetActive(false);
  // No ResetBaggage call is made here: becoming active again is enough to bring the piece home.
  suitcase->GetGameObject().SetActive(true);
  EXPECT_EQ(suitcase->GetTransform().Parent(), &traveller->GetTransform());
  ExpectAt(suitcase->GetTransform().LocalPosition(), {0.3f, 0.5f, 0}, "not at the belt where it was hidden");
}

TEST_F(BaggagePieceTest, ALevelsDisposalResetsShownPiecesAndAThrownOneGoesWithTheLevel) {
  MakeTraveller();
  engine::GameObject& other = sim().world().CreateGameObject("Suitcase 2", &traveller->GetTransform());
  BaggageBehaviour& thrown = other.AddComponent<BaggageBehaviour>();
  // Gives the second suitcase a frame of its own before it is laid on a belt.
  sim().Step();
  suitcase->OnCheckIn({5, 0.9f, -6});
  thrown.OnCheckIn({6, 0.9f, -6});
  // Hidden pieces do not answer the disposal signal raised next, which is what separates this
  // suitcase from the shown one.
  other.SetActive(false);
  InGameController::LevelDisposed.Raise();
  EXPECT_EQ(suitcase->GetTransform().Parent(), &traveller->GetTransform()) << "a shown piece resets itself";
  // The handle reads as null once its object is destroyed, whereas the plain reference could no
  // longer be used.
  engine::Handle<BaggageBehaviour> thrownHandle(&thrown);
  sim().world().Destroy(level->GetGameObject());
  // The destruction is checked after a step, which gives the world a frame to carry it out.
  sim().Step();
  EXPECT_EQ(thrownHandle.Get(), nullptr) << "a thrown piece stays under its level and is destroyed with it";
}

class DropPointTest : public test::CarrierLevelTest {
 protected:
  // Builds the carrying player, the poof's pool item, the player's trigger and the drop point with
  // its two targets, then starts the level. The targets are assigned before the start, so the drop
  // point begins with both in place.
  void MakeDropPoint() {
    MakeCarrier(false);
    engine::World& w = sim().world();
    engine::GameObject& poof = w.CreateTemplate("Poof");
    // The list is copied, extended and set again because SetItems takes the complete list.
    std::vector<ObjectPoolItem> items = pool->Items();
    items.emplace_back(ObjectName::PassengerPoofParticle, &poof, 0);
    pool->SetItems(std::move(items));
    engine::GameObject& triggerObject = w.CreateGameObject("PlayerTrigger", &playerObject->GetTransform());
    triggerObject.AddComponent<engine::SphereCollider>().SetTrigger(true);
    triggerObject.AddComponent<PlayerTrigger>();
    // Tests hand this collider to OnTriggerEnter themselves, so no delivery depends on the player
    // walking into the zone.
    playerCollider = triggerObject.GetComponent<engine::Collider>();
    engine::GameObject& dropObject = w.CreateGameObject("BaggageDrop", &level->GetTransform());
    dropObject.GetTransform().SetPosition({-17.5f, 0, 3});
    dropObject.AddComponent<engine::BoxCollider>().SetTrigger(true);
    engine::GameObject& target = w.CreateGameObject("Target", &dropObject.GetTransform());
    target.GetTransform().SetPosition({-18.5f, 1, 3});
    engine::GameObject& last = w.CreateGameObject("Last", &dropObject.GetTransform());
    // One unit further along z than the first target, which keeps the two points apart.
    last.GetTransform().SetPosition({-18.5f, 1, 4});
    drop = &dropObject.AddComponent<BaggageDropPointBehaviour>();
    drop->_targetPoint = target;
    drop->_lastTargetPoint = last;
    // The connection is stored in the fixture because a local one would end with this method and
    // leave the count at 0.
    dropped = BaggageDropPointBehaviour::AllBaggageDropped.Add(*level, [this] { ++droppedSignals; });
    StartLevel();
  }
  // Writes the carried amount to the player data first and then has the bags restore themselves
  // from it, so the stack and the saved count agree. The tickets go into the bag, a state the
  // delivery is expected to undo.
  void Carry(int n) {
    PlayerData::Instance().SetCollectedBaggageAmount(n);
    bags->Restore();
    stack->PutTicketsToBag(true);
  }

  engine::Collider* playerCollider = nullptr;
  BaggageDropPointBehaviour* drop = nullptr;
  int droppedSignals = 0;
  engine::ScopedConnection dropped;
};

TEST_F(DropPointTest, ThreeSuitcasesDroppedGiveThreeGainsAndEmptyTheBaggageStack) {
  MakeDropPoint();
  // The expected balance rests on this value: three suitcases at 1 each give 3.
  ASSERT_EQ(CollectibleManager::TicketValue, 1);
  Carry(3);
  drop->OnTriggerEnter(*playerCollider);
  EXPECT_FALSE(collect->CanCollectBaggage) << "no baggage pile is collected during the delivery";
  EXPECT_TRUE(drop->IsDelivering());
  drop->OnTriggerEnter(*playerCollider);  // a second entry during the delivery does nothing
  sim().RunForScaled(0.3);
  // Nothing is paid bit by bit: the balance is still 0 at 0.3 s and holds the full 3 at 0.55 s.
  EXPECT_EQ(Balance(), 0);
  sim().RunForScaled(0.25);
  EXPECT_EQ(Balance(), 3) << "three ticket-value gains at the last throw";
  EXPECT_EQ(PlayerData::Instance().CollectedBaggageAmount(), 0);
  EXPECT_TRUE(collect->CanCollectBaggage);
  EXPECT_EQ(droppedSignals, 1);
  EXPECT_FALSE(bag->ActiveSelf()) << "the tickets came out of the bag";
  sim().RunForScaled(3.0);
  EXPECT_EQ(Live(ObjectName::PassengerPoofParticle).size(), 3u) << "a poof where each suitcase landed";
  for (engine::GameObject* poof : Live(ObjectName::PassengerPoofParticle))
    EXPECT_EQ(poof->GetTransform().Parent(), &drop->GetTransform());
  // Still 3 after three more seconds, so the second entry started no delivery that paid later.
  EXPECT_EQ(Balance(), 3);
}

TEST_F(DropPointTest, AnEmptyDeliveryCompletesAtOnceAndOthersThanThePlayerDoNothing) {
  MakeDropPoint();
  engine::GameObject& stranger = sim().world().CreateGameObject("Passenger");
  // An ordinary collider on an object without a PlayerTrigger, which the drop point has to ignore.
  engine::Collider& strangerCollider = stranger.AddComponent<engine::SphereCollider>();
  drop->OnTriggerEnter(strangerCollider);
  EXPECT_EQ(droppedSignals, 0);
  Carry(0);
  drop->OnTriggerEnter(*playerCollider);
  // With nothing to throw, the signal comes within the call itself; no time is run before the
  // check.
  EXPECT_EQ(droppedSignals, 1);
  EXPECT_TRUE(collect->CanCollectBaggage);
  EXPECT_FALSE(drop->IsDelivering());
  EXPECT_EQ(Balance(), 0);
  collect->CanCollectBaggage = false;  // a pile being collected holds the gate
  drop->OnTriggerEnter(*playerCollider);
  // The closed gate refuses even an empty delivery, which would otherwise have raised the signal a
  // second time.
  EXPECT_EQ(droppedSignals, 1);
}

TEST_F(DropPointTest, WithTheProfitBoostEachSuitcasePaysThreeGains) {
  MakeDropPoint();
  Carry(2);
  CollectibleManager::IsProfitActive = true;
  drop->OnTriggerEnter(*playerCollider);
  sim().RunForScaled(0.5);
  // Two suitcases with three gains each, at a ticket value of 1, make 6.
  EXPECT_EQ(Balance(), 6);
}

TEST(ConveyorBelt, TheSharedBeltTextureScrollsWithGameTimeAndIsPutBackAtQuit) {
  engine::test::SimWorld sim;
  engine::World& w = sim.world();
  w.CreateGameObject("App").AddComponent<GeneralEngineDataUtility>();
  engine::GameObject& palette = w.CreateGameObject("Palette");
  palette.AddComponent<Palette>();
  auto belt = std::make_shared<engine::Material>("Belt");
  // The belt material stands second, behind the walls, so taking simply the first material of the
  // palette would fail the check on TargetMaterial.
  palette.AddComponent<engine::MeshRenderer>().SetSharedMaterials({std::make_shared<engine::Material>("Walls"), belt});
  ConveyorBeltAnimationController& a = w.CreateGameObject("Belt A").AddComponent<ConveyorBeltAnimationController>();
  // A second belt on the same material: if both moved the texture, the offset after ten seconds
  // would be twice as large.
  w.CreateGameObject("Belt B").AddComponent<ConveyorBeltAnimationController>();
  EXPECT_EQ(a.TargetMaterial(), belt.get());
  sim.RunForScaled(10.0);
  const engine::Vector2 offset = belt->GetTextureOffset(ConveyorBeltAnimationController::BaseMap);
  EXPECT_FLOAT_EQ(offset.x, 0.0f);
  // Ten seconds at 0.2 a second, downwards, gives -2. The tolerance of 0.01 leaves room for frame
  // timing.
  EXPECT_NEAR(offset.y, -2.0f, 0.01f);
  // The material is shared, so the offset would outlive the run if quitting did not set it back to
  // 0.
  sim.Quit();
  EXPECT_FLOAT_EQ(belt->GetTextureOffset(ConveyorBeltAnimationController::BaseMap).y, 0.0f);
}

TEST(ConveyorBelt, WithoutAPaletteNothingScrollsAndTheErrorIsLogged) {
  engine::test::SimWorld sim;
  ConveyorBeltAnimationController& belt =
      sim.world().CreateGameObject("Belt").AddComponent<ConveyorBeltAnimationController>();
  // A few frames show that updating without a material is harmless and leaves the target null.
  sim.RunFrames(3);
  EXPECT_EQ(belt.TargetMaterial(), nullptr);
  EXPECT_TRUE(sim.Logged(engine::LogType::Error, "Renderer not found!"));
}

}  // namespace
}  // namespace airport
