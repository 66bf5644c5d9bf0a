// Object pool: reuse of free copies, placement, return and despawn, clearing destroyed copies, content checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/ContentCheck.h"
#include "foundation/FoundationComponents.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "tests/support/ContentFiles.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::LogType;
using engine::Quaternion;
using engine::Vector3;
using engine::World;

// Marks copies of one template.
class Probe final : public engine::Component {
  ENGINE_COMPONENT(Probe, "Tests.Pool.Probe")
};

// Compares axis by axis within 1e-4, since positions and angles have been through float rotation
// maths. Angles are compared as plain numbers, so 0 and 360 degrees count as different here.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Each test runs in a new world with its own manager. Item and Copies read through the pool
// pointer, so a test that points it at another manager redirects both helpers as well.
struct PoolTest : ::testing::Test {
  engine::test::SimWorld sim;
  GameObject* ticketTemplate = nullptr;
  GameObject* emojiTemplate = nullptr;
  ObjectPoolManager* pool = nullptr;

  // Configures two kinds only, which the count of reported kinds below relies on. The ticket item
  // asks for no pre-fill and the emoji item for 3 copies. CreatePool is not called here, so the
  // tests start from empty lists unless they call it themselves.
  void SetUp() override {
    ticketTemplate = &sim->CreateTemplate("Ticket");
    // Of the templates made in these tests only this one carries the probe, so finding it on a
    // copy tells which template the copy was made from.
    ticketTemplate->AddComponent<Probe>();
    emojiTemplate = &sim->CreateTemplate("Emoji");
    pool = &MakeManager({ObjectPoolItem(ObjectName::TicketModel, ticketTemplate),
                         ObjectPoolItem(ObjectName::EmojiHappy, emojiTemplate, 3)});
  }

  // A manager configured before its creation handler runs, as content does it.
  ObjectPoolManager& MakeManager(std::vector<ObjectPoolItem> items, const char* name = "Pool") {
    GameObject& go = sim->CreateGameObject(name);
    // The object is inactive while the component is added, which holds the creation handler back
    // until SetActive(true) below. With the items set later than that, the handler would see an
    // empty list and report the configured kinds as missing too.
    go.SetActive(false);
    auto& manager = go.AddComponent<ObjectPoolManager>();
    manager.SetItems(std::move(items));
    go.SetActive(true);
    return manager;
  }
  // Searches in list order and gives the first item of the kind, the same one a spawn uses. A kind
  // without an item throws, which fails the test instead of returning a made-up item. Take the
  // reference anew after SetItems, which replaces the list.
  [[nodiscard]] const ObjectPoolItem& Item(ObjectName kind) const {
    for (const auto& item : pool->Items())
      if (item.ObjectName() == kind) return item;
    throw std::logic_error("no item");
  }
  // Counts the entries of the list, whatever their state: active copies, free ones and destroyed
  // ones that have not been cleared yet.
  [[nodiscard]] std::size_t Copies(ObjectName kind) const { return Item(kind).PooledObjects.size(); }
};

TEST_F(PoolTest, ManagerBindsItselfAndASecondOneRemovesItself) {
  EXPECT_EQ(ObjectPoolManager::Instance(), pool);
  ObjectPoolManager& second = MakeManager({}, "SecondPool");
  // The handle is taken before the frame runs because the second reference must not be used once
  // its object is gone. The handle then reads as false instead of dangling.
  Handle<GameObject> secondObject = &second.GetGameObject();
  sim.Step();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(ObjectPoolManager::Instance(), pool);
}

// The count stays at 1 after the second spawn, so the same pointer really means reuse of the one
// entry and not a new copy beside it.
TEST_F(PoolTest, ReturnedCopyIsHandedOutAgain) {
  GameObject* first = pool->SpawnObject(ObjectName::TicketModel);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(first->GetTransform().Parent(), &pool->GetTransform()) << "made under the manager";
  EXPECT_EQ(Copies(ObjectName::TicketModel), 1u);
  pool->ReturnToPool(first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(pool->SpawnObject(ObjectName::TicketModel), first);
  EXPECT_EQ(Copies(ObjectName::TicketModel), 1u);
}

// The first two spawns find no inactive copy, so the list grows to a, b. Once both are back, the
// next two spawns take them in that order and the list stays at 2.
TEST_F(PoolTest, ListGrowsOnlyWhileNoCopyIsFree) {
  GameObject* a = pool->SpawnObject(ObjectName::TicketModel);
  GameObject* b = pool->SpawnObject(ObjectName::TicketModel);
  ASSERT_NE(a, b);
  EXPECT_EQ(Copies(ObjectName::TicketModel), 2u);
  pool->ReturnToPool(a);
  pool->ReturnToPool(b);
  GameObject* c = pool->SpawnObject(ObjectName::TicketModel);
  GameObject* d = pool->SpawnObject(ObjectName::TicketModel);
  EXPECT_EQ(c, a) << "the first free copy in list order";
  EXPECT_EQ(d, b);
  EXPECT_EQ(Copies(ObjectName::TicketModel), 2u);
}

TEST_F(PoolTest, CopyDeactivatedWithoutReturnIsFreeAndMovesToTheNextParent) {
  GameObject& holder = sim->CreateGameObject("Holder");
  GameObject& other = sim->CreateGameObject("Other");
  GameObject* copy = pool->SpawnObject(ObjectName::TicketModel, &holder.GetTransform());
  // Being inactive is what makes a copy free. No return call is needed for the next spawn to find
  // it, although it still hangs under the holder at this point.
  copy->SetActive(false);  // dropped by its user, never returned
  EXPECT_EQ(pool->SpawnObject(ObjectName::TicketModel, &other.GetTransform()), copy);
  EXPECT_EQ(copy->GetTransform().Parent(), &other.GetTransform());
  pool->ReturnToPool(copy);
  // The second call meets a copy that is already inactive and under the manager. It must not add
  // another entry, or the count below would exceed 1 and one object could be handed out twice.
  pool->ReturnToPool(copy);  // twice does no harm
  EXPECT_EQ(pool->SpawnObject(ObjectName::TicketModel), copy);
  EXPECT_EQ(Copies(ObjectName::TicketModel), 1u);
}

TEST_F(PoolTest, PlacementByPositionRotationAndParent) {
  GameObject& parent = sim->CreateGameObject("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  // The turn makes local and world placement differ on two axes, so mixing them up cannot pass
  // unnoticed.
  parent.GetTransform().SetRotation(Quaternion::Euler({0, 90, 0}));
  const Quaternion turned = Quaternion::Euler({0, 45, 0});

  struct Case {
    const char* what;
    bool withParent;
    bool isLocalPos;
    Vector3 expectedWorld;
  };
  // A local position is taken in the parent's space: (1,0,0) under a parent turned 90 degrees
  // about y at (10,0,0) lands at (10,0,-1).
  const Case cases[] = {
      {"world position, no parent", false, false, {1, 2, 3}},
      {"world position under a parent", true, false, {1, 2, 3}},
      {"local position under a parent", true, true, {10 + 3, 2, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* copy = pool->SpawnObject(ObjectName::TicketModel, {1, 2, 3}, turned,
                                         c.withParent ? &parent.GetTransform() : nullptr, c.isLocalPos);
    ASSERT_NE(copy, nullptr);
    // Without a parent argument the copy goes under the manager, not to the root of the scene.
    EXPECT_EQ(copy->GetTransform().Parent(), c.withParent ? &parent.GetTransform() : &pool->GetTransform());
    ExpectNear(copy->GetTransform().Position(), c.expectedWorld);
    if (c.isLocalPos) ExpectNear(copy->GetTransform().LocalPosition(), {1, 2, 3});
    // The rotation is a world rotation in all three rows, even where the position is local. Taken
    // in the space of the parent it would come out as 90 + 45 = 135 degrees about y.
    ExpectNear(copy->GetTransform().EulerAngles(), {0, 45, 0});
    // Returning the copy lets the next row reuse it, so a parent or placement left over from the
    // previous row would show up as a wrong result.
    pool->ReturnToPool(copy);
  }
}

// This overload gets no position or rotation, so the copy takes both from the parent: here (4,5,6)
// and 30 degrees about y.
TEST_F(PoolTest, SpawnUnderParentTakesItsPlacement) {
  GameObject& parent = sim->CreateGameObject("Parent");
  parent.GetTransform().SetPosition({4, 5, 6});
  parent.GetTransform().SetRotation(Quaternion::Euler({0, 30, 0}));
  GameObject* copy = pool->SpawnObject(ObjectName::TicketModel, &parent.GetTransform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTransform().Parent(), &parent.GetTransform());
  ExpectNear(copy->GetTransform().Position(), {4, 5, 6});
  ExpectNear(copy->GetTransform().EulerAngles(), {0, 30, 0});
}

TEST_F(PoolTest, ReturnPutsAnyObjectUnderTheManagerKeepingItsPlace) {
  GameObject& stranger = sim->CreateGameObject("Stranger");
  stranger.GetTransform().SetPosition({7, 8, 9});
  // The return does not ask whether the object belongs to the pool: it switches it off and moves
  // it under the manager. The world position must survive the change of parent.
  pool->ReturnToPool(&stranger);
  EXPECT_FALSE(stranger.ActiveSelf());
  EXPECT_EQ(stranger.GetTransform().Parent(), &pool->GetTransform());
  ExpectNear(stranger.GetTransform().Position(), {7, 8, 9});
  // The stranger is now an inactive child of the manager, just like a free copy. The search goes
  // through the list of the item and not through the children, so a new ticket copy is made
  // instead.
  EXPECT_NE(pool->SpawnObject(ObjectName::TicketModel), &stranger) << "not the pool's: never handed out";
  // Null is accepted, so a caller need not test its pointer before giving it back.
  pool->ReturnToPool(nullptr);
}

TEST_F(PoolTest, DespawnAllTakesEveryCopyBack) {
  GameObject& level = sim->CreateGameObject("Level");
  std::vector<GameObject*> spawned;
  for (int i = 0; i < 3; ++i) spawned.push_back(pool->SpawnObject(ObjectName::TicketModel, &level.GetTransform()));
  // A second kind, placed under the manager and not the level, shows that the sweep covers more
  // than one item and copies wherever they hang.
  spawned.push_back(pool->SpawnObject(ObjectName::EmojiHappy));
  pool->DeSpawnAllPooledObjects();
  for (GameObject* go : spawned) {
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->GetTransform().Parent(), &pool->GetTransform());
  }
  // The copies have left the level, so destroying it afterwards would not take them along.
  EXPECT_EQ(level.GetTransform().ChildCount(), 0u);
}

TEST_F(PoolTest, CopiesDestroyedWithTheirLevelAreSkippedAndThenCleared) {
  GameObject& level = sim->CreateGameObject("Level");
  // Handles and not pointers, because four of these copies are destroyed below and must still be
  // asked whether they live.
  std::vector<Handle<GameObject>> copies;
  // Layout of the list after the level goes: live, dead, dead, live, dead, dead (runs of dead ones).
  for (int i = 0; i < 6; ++i) {
    // Copies 1, 2, 4 and 5 go under the level and die with it. Copies 0 and 3 stay under the
    // manager.
    const bool onLevel = i % 3 != 0;
    copies.emplace_back(pool->SpawnObject(ObjectName::TicketModel, onLevel ? &level.GetTransform() : nullptr));
  }
  sim->Destroy(level);
  sim.Step();
  // Destroying an object does not shrink the list. The dead entries stay until
  // ClearMissingObjectsInPool removes them.
  ASSERT_EQ(Copies(ObjectName::TicketModel), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(static_cast<bool>(copies[static_cast<std::size_t>(i)]), i % 3 == 0);

  // Before the clear, a spawn passes over the destroyed copies instead of failing.
  pool->ReturnToPool(copies[3].Get());
  sim.ClearLogs();
  EXPECT_EQ(pool->SpawnObject(ObjectName::TicketModel), copies[3].Get());
  EXPECT_TRUE(sim.Logs(LogType::Error).empty());

  // Neighbouring dead entries are the hard case for removal, since a loop that steps on after each
  // erase would skip the second of a pair. The two live copies must remain, in their old order.
  pool->ClearMissingObjectsInPool();
  const auto& left = Item(ObjectName::TicketModel).PooledObjects;
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].Get(), copies[0].Get());
  EXPECT_EQ(left[1].Get(), copies[3].Get());
}

TEST_F(PoolTest, KindWithoutAnItemGivesNothingAndNamesTheKind) {
  // Creating the manager has already logged an error for each kind without a template. They are
  // cleared because the list of errors is compared as a whole below.
  sim.ClearLogs();
  // The overload with a placement is used on purpose: with no copy to place, it has to give null
  // before it touches a transform.
  EXPECT_EQ(pool->SpawnObject(ObjectName::LandingPlane, {1, 1, 1}, Quaternion::Identity()), nullptr);
  EXPECT_EQ(sim.Logs(LogType::Error),
            (std::vector<std::string>{"GetPooledObject() method -->LandingPlane object name null"}));
}

TEST_F(PoolTest, DestroyedTemplateGivesNothing) {
  // The item stays in the list but its template is gone. No ticket copy exists yet, so the spawn
  // depends on the template and ends in the same error as a kind without an item.
  sim->Destroy(*ticketTemplate);
  sim.Step();
  sim.ClearLogs();
  EXPECT_EQ(pool->SpawnObject(ObjectName::TicketModel), nullptr);
  EXPECT_TRUE(sim.Logged(LogType::Error, "GetPooledObject() method -->TicketModel object name null"));
}

TEST_F(PoolTest, CreationReportsEveryKindWithoutATemplateByName) {
  // The fixture's pool configures two of the kinds; every other one is reported once.
  const auto errors = sim.Logs(LogType::Error);
  // An exact count, so one more error of whatever sort during set-up fails the test as well.
  EXPECT_EQ(errors.size(), static_cast<std::size_t>(kObjectNameCount - 2));
  EXPECT_TRUE(sim.Logged(LogType::Error, "no template for the pooled kind VacationerPassenger"));
  // The semicolon belongs to the searched text: it marks the end of the name, so a longer kind
  // name that begins the same way would not match.
  EXPECT_FALSE(sim.Logged(LogType::Error, "pooled kind TicketModel;"));
  EXPECT_FALSE(sim.Logged(LogType::Error, "pooled kind EmojiHappy;"));
  const auto missing = pool->MissingKinds();
  EXPECT_EQ(missing.size(), static_cast<std::size_t>(kObjectNameCount - 2));
}

TEST_F(PoolTest, FirstItemOfAKindIsTheOneUsed) {
  GameObject& otherTemplate = sim->CreateTemplate("OtherTicket");
  // Two items share one kind and differ in their template. Only the first template has the probe,
  // and the list of the second item must stay empty.
  pool->SetItems({ObjectPoolItem(ObjectName::TicketModel, ticketTemplate),
                  ObjectPoolItem(ObjectName::TicketModel, &otherTemplate)});
  GameObject* copy = pool->SpawnObject(ObjectName::TicketModel);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetComponent<Probe>(), nullptr) << "a copy of the first item's template";
  EXPECT_EQ(pool->Items()[1].PooledObjects.size(), 0u);
}

TEST_F(PoolTest, CreatePoolPrefillsInactiveCopies) {
  pool->CreatePool();
  EXPECT_EQ(Copies(ObjectName::EmojiHappy), 3u);
  EXPECT_EQ(Copies(ObjectName::TicketModel), 0u);
  for (const auto& h : Item(ObjectName::EmojiHappy).PooledObjects) EXPECT_FALSE(h->ActiveSelf());
  // The spawn takes one of the three prepared copies, so the list does not grow.
  pool->SpawnObject(ObjectName::EmojiHappy);
  EXPECT_EQ(Copies(ObjectName::EmojiHappy), 3u);
}

// Pre-fill counts from content outside 0..kMaxAmountToPool are refused with a problem line that
// names the field; the item keeps 0 and CreatePool makes nothing for it.
TEST(PoolContentTest, PreFillCountsOutsideTheSaneRangeAreRefused) {
  // The amount is text because it is pasted into the scene's JSON. This allows values that no
  // std::int32_t could hold, such as 99999999999, and fractions such as 2.5.
  struct Case {
    const char* amount;
    std::int32_t kept;
  };
  // 10000 is the last accepted count and 10001 the first refused one. 2147483647 fits the field's
  // type and is refused for its size alone.
  const Case cases[] = {{"3", 3},          {"10000", 10000},   {"-5", 0}, {"10001", 0},
                        {"2147483647", 0}, {"99999999999", 0}, {"2.5", 0}};
  for (const Case& c : cases) {
    engine::test::SimWorld sim;
    engine::ComponentRegistry registry;
    RegisterFoundationComponents(registry);
    engine::test::ContentFiles content;
    // The scene holds one manager with one item of kind number 0. The item names no template,
    // since only the reading of the count matters here.
    content.files["Scenes/Pool.json"] = std::string(R"({"objects": [{"name": "Pool", "components": [{"type":
        "ObjectPoolManager", "fields": {"_objectPoolItems": [{"_objectName": 0, "_amountToPool": )") +
                                        c.amount + "}]}}]}]}";
    const engine::ContentLoader loader(std::move(registry), content.Def());
    loader.Install(sim.world());
    ASSERT_TRUE(sim->LoadScene("Pool")) << c.amount;
    ObjectPoolManager* pool = sim->FindObjectOfType<ObjectPoolManager>();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->Items().size(), 1u);
    EXPECT_EQ(pool->Items()[0].AmountToPool(), c.kept) << c.amount;
    // Works because no accepted row keeps 0. A row with the valid amount "0" would be taken for a
    // refused one, so it would need a flag of its own.
    const bool refused = c.kept == 0;
    EXPECT_EQ(sim.Logged(LogType::Error, "_amountToPool': expected a whole number from 0 to 10000"), refused)
        << c.amount;
  }
}

// A count that is sane for a small model is not for a big tree: one item's pre-fill makes at most
// kMaxPreFillObjects objects, and the content check names the item.
TEST(PoolItemTest, PreFillCountHeldToTheCountAndObjectLimits) {
  // templateObjects is the number of objects in one copy, amount the count asked for, and made the
  // count that fits both limits.
  struct Case {
    std::size_t templateObjects;
    std::int32_t amount;
    std::int32_t made;
  };
  // The result is the smallest of the amount, 10000 and 100000 / templateObjects rounded down. For
  // 11 objects that is 9090, as 9090 x 11 = 99990 and one more copy would pass 100000. A template
  // of 100001 objects gets none, a negative amount gives 0, and 0 objects must not lead to a
  // division by zero.
  const Case cases[] = {{1, 10000, 10000}, {10, 10000, 10000}, {11, 10000, 9090}, {100000, 3, 1},
                        {100001, 1, 0},    {0, 5, 5},          {1, -5, 0},        {1, 2147483647, 10000}};
  for (const Case& c : cases) {
    const ObjectPoolItem item(ObjectName::TicketModel, nullptr, c.amount);
    EXPECT_EQ(item.PreFillCount(c.templateObjects), c.made) << c.templateObjects << " x " << c.amount;
  }
}

TEST_F(PoolTest, APreFillOfABigTemplateIsHeldToTheObjectLimit) {
  GameObject& big = sim->CreateTemplate("Big");
  // Starts at 1 because the root counts too: 1 + 24999 parts make 25000 objects, and 100000 /
  // 25000 allows 4 copies.
  for (int i = 1; i < 25000; ++i) sim->CreateTemplate("Part", &big.GetTransform());
  // This is a second manager beside the one of the fixture, and such a manager removes itself when
  // a frame runs. The test therefore must not step the world while it uses this pool.
  pool = &MakeManager({ObjectPoolItem(ObjectName::TicketModel, &big, 10)}, "Big Pool");
  pool->CreatePool();
  EXPECT_EQ(Item(ObjectName::TicketModel).PooledObjects.size(), 4u);
  EXPECT_TRUE(sim.Logged(LogType::Error,
                         "ObjectPoolManager: a pre-fill of 10 copies of the 25000-object template of TicketModel would "
                         "make more than 100000 objects; 4 made"));

  std::vector<std::string> failed;
  GameObject* root = &pool->GetGameObject();
  engine::ContentCheck check("Scenes/Pool.json", std::span<GameObject* const>(&root, 1),
                             [&](const engine::ContentProblem& p) { failed.push_back(p.Line()); });
  pool->CheckContent(check);
  // The content check reports the count as asked for, 10, and not the 4 that were made. Exactly
  // one line may say so.
  EXPECT_EQ(std::count_if(failed.begin(), failed.end(),
                          [](const std::string& line) {
                            return line.find(
                                       "a pre-fill of at most 100000 objects' failed: TicketModel: 10 copies of "
                                       "25000 objects") != std::string::npos;
                          }),
            1)
      << ::testing::PrintToString(failed);
}

// The pool's problem lines for its own content.
std::vector<std::string> PoolProblems(const ObjectPoolManager& pool) {
  std::vector<std::string> failed;
  GameObject* root = &const_cast<ObjectPoolManager&>(pool).GetGameObject();
  // The span covers the single local pointer root, which has to outlive the check. Lines about
  // other problems are collected too, so callers search the result for a phrase and do not expect
  // it to be empty.
  engine::ContentCheck check("Scenes/Pool.json", std::span<GameObject* const>(&root, 1),
                             [&](const engine::ContentProblem& p) { failed.push_back(p.Line()); });
  pool.CheckContent(check);
  return failed;
}

// Nothing hands a slap, poof or money particle back: its template must switch itself off when it
// has played (a non-looping effect with the stop action Disable), or every spawn makes a copy.
TEST_F(PoolTest, EffectsNothingReturnsMustSwitchThemselvesOff) {
  using engine::ParticleStopAction;
  struct Case {
    const char* what;
    bool effect;
    bool loop;
    bool playOnAwake;
    bool enabled;
    ParticleStopAction action;
    bool accepted;
  };
  // Each refused row differs from the accepted last row in one field, so every condition is shown
  // to matter by itself.
  const Case cases[] = {
      {"no effect", false, false, true, true, ParticleStopAction::Disable, false},
      {"looping", true, true, true, true, ParticleStopAction::Disable, false},
      {"not played on enable", true, false, false, true, ParticleStopAction::Disable, false},
      {"switched off", true, false, true, false, ParticleStopAction::Disable, false},
      {"stop action None", true, false, true, true, ParticleStopAction::None, false},
      {"stop action Destroy", true, false, true, true, ParticleStopAction::Destroy, false},
      {"switches itself off", true, false, true, true, ParticleStopAction::Disable, true},
  };
  for (const Case& c : cases) {
    for (ObjectName kind :
         {ObjectName::PassengerPoofParticle, ObjectName::SlapParticle, ObjectName::RagdollPassengerMoneyParticle}) {
      // A new template for each combination, so no setting is carried over from the row before.
      GameObject& effectTemplate = sim->CreateTemplate("Effect");
      if (c.effect) {
        auto& effect = effectTemplate.AddComponent<engine::ParticleSystem>();
        effect.SetLoop(c.loop);
        effect.SetPlayOnAwake(c.playOnAwake);
        effect.SetEnabled(c.enabled);
        effect.SetStopAction(c.action);
      }
      pool->SetItems({ObjectPoolItem(ObjectName::TicketModel, ticketTemplate), ObjectPoolItem(kind, &effectTemplate)});
      const std::vector<std::string> failed = PoolProblems(*pool);
      // Both phrases must be in the same line: one names the rule and the other the kind. A
      // complaint about another kind does not count.
      const bool named = std::any_of(failed.begin(), failed.end(), [&](const std::string& line) {
        return line.find("switches itself off") != std::string::npos &&
               line.find(ToString(kind) + ": the root has no enabled") != std::string::npos;
      });
      EXPECT_EQ(named, !c.accepted) << c.what << ", " << ToString(kind) << ": " << ::testing::PrintToString(failed);
    }
  }
  // Kinds their callers return need no effect (the ticket template has none).
  pool->SetItems({ObjectPoolItem(ObjectName::TicketModel, ticketTemplate)});
  for (const std::string& line : PoolProblems(*pool)) EXPECT_EQ(line.find("switches itself off"), std::string::npos);
}

// A slap particle that has played is free again: spawning it all day keeps one copy.
TEST_F(PoolTest, AnEffectThatSwitchesItselfOffIsReusedByTheNextSpawn) {
  GameObject& slapTemplate = sim->CreateTemplate("SlapParticle");
  auto& effect = slapTemplate.AddComponent<engine::ParticleSystem>();
  // Emission lasts 0.5 s and a particle lives 0.5 s, so the effect may be busy for up to 1 s.
  effect.SetDuration(0.5f);
  effect.SetStartLifetime(0.5f);
  effect.SetLoop(false);
  effect.SetStopAction(engine::ParticleStopAction::Disable);
  pool->SetItems({ObjectPoolItem(ObjectName::SlapParticle, &slapTemplate)});
  GameObject* first = pool->SpawnObject(ObjectName::SlapParticle, Vector3{1, 0, 0}, Quaternion::Identity());
  ASSERT_NE(first, nullptr);
  sim.RunFor(0.5);
  EXPECT_TRUE(first->ActiveSelf()) << "still playing";
  EXPECT_NE(pool->SpawnObject(ObjectName::SlapParticle), first) << "a playing copy is not handed out";
  EXPECT_EQ(Copies(ObjectName::SlapParticle), 2u);
  // Now 1.5 s have passed. The second copy was spawned at 0.5 s, so both have had their full
  // second and are free.
  sim.RunFor(1);
  for (int i = 0; i < 50; ++i) {
    EXPECT_NE(pool->SpawnObject(ObjectName::SlapParticle), nullptr);
    // Waiting 1.5 s is longer than the effect lasts, so the copy is free before the next spawn.
    // The list stays at the 2 copies that the overlap above required.
    sim.RunFor(1.5);
  }
  EXPECT_EQ(Copies(ObjectName::SlapParticle), 2u);
  EXPECT_FALSE(first->ActiveSelf());
}

TEST_F(PoolTest, KindNamesAreTheStoredNames) {
  EXPECT_EQ(ToString(ObjectName::TicketModel), "TicketModel");
  EXPECT_EQ(ToString(ObjectName::VIPHabibiPassenger), "VIPHabibiPassenger");
  EXPECT_EQ(ToString(ObjectName::VacationerPassenger), "VacationerPassenger");
  // The number is fixed because content stores a kind by its number, as the _objectName field in
  // the scene above shows. Inserting or reordering kinds would change what stored scenes mean.
  EXPECT_EQ(static_cast<int>(ObjectName::VacationerPassenger), 32);
  // A value without a name is written as its digits, so a log line still tells which value it was.
  EXPECT_EQ(ToString(static_cast<ObjectName>(99)), "99");
}

}  // namespace
}  // namespace airport
