// Scene singletons: binding on first read or at creation, one initialisation, duplicates, re-binding.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/StaticReset.h"
#include "foundation/log/QorLog.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

using engine::GameObject;
using engine::LogType;
using engine::World;

// Exercises SingletonBehaviour through small components that record what happens to them. A
// creation handler or a read of Instance() binds an instance and runs its OnAwake once, while a
// later instance that finds another one bound destroys its own object. The binding is static for
// the type, whereas the counters belong to the component. The tests build objects in a simulated
// world, step it where a destruction has to take effect, and then compare pointers, counters and
// logged warnings.
class Service final : public SingletonBehaviour<Service> {
  ENGINE_COMPONENT(Service, "Tests.Singletons.Service")

 public:
  // The copy constructor below suppresses the implicit default constructor, which
  // AddComponent<Service>() without arguments needs.
  Service() = default;
  // A copy starts with fresh counters, so what it records is its own.
  Service(const Service& other) : SingletonBehaviour(other) {}

  int onAwakeCalls = 0;
  // What Instance() answered inside OnAwake: the binding is in place before initialisation.
  Service* instanceSeenInOnAwake = nullptr;

 protected:
  void OnAwake() override {
    ++onAwakeCalls;
    // Reads the singleton in the middle of its own initialisation. If the binding were made only
    // after OnAwake, this call would not find it in place.
    instanceSeenInOnAwake = Instance();
  }
};

// Reads Service::Instance() from its own creation handler.
class Reader final : public engine::Component {
  ENGINE_COMPONENT(Reader, "Tests.Singletons.Reader")

 public:
  Service* seen = nullptr;
  // Three outcomes stay apart: -1 for no instance or a handler that has not run, 0 for an instance
  // not yet initialised, 1 for an initialised one.
  int onAwakeCallsSeen = -1;
  void Awake() override {
    seen = Service::Instance();
    onAwakeCallsSeen = seen ? seen->onAwakeCalls : -1;
  }
};

// A subclass with its own creation handler that does not call the base's.
class LazyService final : public SingletonBehaviour<LazyService> {
  ENGINE_COMPONENT(LazyService, "Tests.Singletons.LazyService")

 public:
  int onAwakeCalls = 0;
  void Awake() override {}

 protected:
  void OnAwake() override { ++onAwakeCalls; }
};

// Compared as a whole string, so a warning about another singleton type, such as LazyService, is
// not counted. It has to match the logged text exactly.
constexpr std::string_view kMissingWarning =
    "An instance of Tests.Singletons.Service is needed in the scene, but there is none.";

struct SingletonTest : ::testing::Test {
  engine::test::SimWorld sim;

  // For an active object outside a construction batch, the creation handler has already run when
  // this returns, so callers can check the counters without a step.
  Service& MakeService(const char* name = "Service") { return sim->CreateGameObject(name).AddComponent<Service>(); }
  [[nodiscard]] int MissingWarnings() const {
    int n = 0;
    for (const auto& text : sim.Logs(LogType::Warning)) n += text == kMissingWarning ? 1 : 0;
    return n;
  }
};

TEST_F(SingletonTest, CreationBindsAndInitialisesOnce) {
  Service& s = MakeService();
  EXPECT_EQ(Service::Instance(), &s);
  EXPECT_EQ(s.onAwakeCalls, 1);
  EXPECT_EQ(s.instanceSeenInOnAwake, &s);
  sim.RunFrames(3);
  EXPECT_EQ(Service::Instance(), &s);
  EXPECT_EQ(s.onAwakeCalls, 1) << "later reads never initialise again";
  EXPECT_EQ(MissingWarnings(), 0);
}

TEST_F(SingletonTest, ReadFromAnotherCreationHandlerBindsBeforeTheSingletonsOwnAwake) {
  Reader* reader = nullptr;
  Service* service = nullptr;
  {
    // The batch holds the creation handlers back until its scope closes. Without it the reader
    // would wake before the service exists and see null, which is why the checks stand after the
    // closing brace.
    World::ConstructionBatch batch(sim.world());
    // The reader comes first in creation order, so its Awake runs before the service's.
    reader = &sim->CreateGameObject("Reader").AddComponent<Reader>();
    service = &sim->CreateGameObject("Service").AddComponent<Service>();
  }
  EXPECT_EQ(reader->seen, service);
  EXPECT_EQ(reader->onAwakeCallsSeen, 1) << "the reader receives an initialised instance";
  EXPECT_EQ(service->onAwakeCalls, 1) << "the service's own creation handler does nothing more";
  sim.Step();
  // A service that took itself for a duplicate, because the reader had already bound it, would be
  // gone after this step.
  EXPECT_TRUE(service->GetGameObject().IsAlive());
}

TEST_F(SingletonTest, SecondInstanceDestroysItsOwnObjectWithoutInitialising) {
  Service& first = MakeService("First");
  Service& second = MakeService("Second");
  // The handle turns false once the object is destroyed, so it can be tested after the step, when
  // the reference second must no longer be used.
  engine::Handle<GameObject> secondObject = &second.GetGameObject();
  EXPECT_EQ(second.onAwakeCalls, 0);
  EXPECT_TRUE(secondObject) << "destroyed at the destroy point, not at once";
  sim.Step();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(Service::Instance(), &first);
  EXPECT_EQ(first.onAwakeCalls, 1);
}

TEST_F(SingletonTest, ACopyOfTheBoundInstanceIsADuplicate) {
  Service& original = MakeService();
  GameObject& copy = sim->Instantiate(original.GetGameObject());
  Service* copied = copy.GetComponent<Service>();
  ASSERT_NE(copied, nullptr);
  // The original's counter is 1 by now. As the copy constructor does not carry it over, 0 here
  // proves that OnAwake did not run on the copy.
  EXPECT_EQ(copied->onAwakeCalls, 0);
  engine::Handle<GameObject> copyHandle = &copy;
  sim.Step();
  EXPECT_FALSE(copyHandle);
  EXPECT_EQ(Service::Instance(), &original);
}

TEST_F(SingletonTest, InactiveObjectIsNotFoundAndTheReadWarnsEachTime) {
  GameObject& go = sim->CreateGameObject("Hidden");
  // Deactivated before the component is added, so that the creation handler does not run and bind
  // the service.
  go.SetActive(false);
  go.AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), nullptr);
  EXPECT_EQ(Service::Instance(), nullptr);
  // A failed search is not remembered: two reads give two warnings.
  EXPECT_EQ(MissingWarnings(), 2);
}

TEST_F(SingletonTest, InactiveInstanceIsBoundWhenItsObjectIsActivated) {
  GameObject& go = sim->CreateGameObject("Hidden");
  go.SetActive(false);
  Service& s = go.AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), nullptr);
  go.SetActive(true);  // its creation handler runs now
  EXPECT_EQ(Service::Instance(), &s);
  EXPECT_EQ(s.onAwakeCalls, 1);
}

TEST_F(SingletonTest, DestroyedInstanceIsReplacedByTheNextActiveOneOnRead) {
  Service& first = MakeService("First");
  GameObject& laterObject = sim->CreateGameObject("Later");
  laterObject.SetActive(false);
  Service& later = laterObject.AddComponent<Service>();
  sim->Destroy(first.GetGameObject());
  sim.Step();
  // Activated only after the step has removed First. Any earlier, its creation handler would run
  // while First's object still exists.
  laterObject.SetActive(true);  // no live instance is bound: this one binds itself
  EXPECT_EQ(Service::Instance(), &later);
  EXPECT_EQ(later.onAwakeCalls, 1);
}

TEST_F(SingletonTest, TheBoundInstanceIsReadWithoutASearchOrAWarning) {
  Service& service = MakeService();
  EXPECT_EQ(Service::BoundInstance(), &service);
  sim->Destroy(service.GetGameObject());
  sim.Step();
  EXPECT_EQ(Service::BoundInstance(), nullptr);
  GameObject& laterObject = sim->CreateGameObject("Later");
  laterObject.SetActive(false);
  laterObject.AddComponent<Service>();
  laterObject.SetActive(true);  // binds itself
  EXPECT_NE(Service::BoundInstance(), nullptr);
  sim->Destroy(laterObject);
  sim.Step();
  EXPECT_EQ(Service::BoundInstance(), nullptr);
  // Covers the two null reads of BoundInstance() above; the same reads through Instance() would
  // each have logged a warning.
  EXPECT_EQ(MissingWarnings(), 0);
}

TEST_F(SingletonTest, SceneChangeRebindsToTheNewScenesInstance) {
  Service* inScene = nullptr;
  sim->SetSceneProvider([&](World& w, std::string_view) {
    // The provider runs for each load and overwrites inScene, so the pointer has to be copied out
    // before the next scene is loaded.
    inScene = &w.CreateGameObject("Service").AddComponent<Service>();
    return true;
  });
  ASSERT_TRUE(sim->LoadScene("A"));
  Service* a = inScene;
  ASSERT_EQ(Service::Instance(), a);
  ASSERT_TRUE(sim->LoadScene("B"));
  Service* b = inScene;
  // The first scene's service is gone by now, so a may be compared as an address but not
  // dereferenced.
  ASSERT_NE(a, b);
  EXPECT_EQ(Service::Instance(), b);
  EXPECT_EQ(b->onAwakeCalls, 1);
  EXPECT_EQ(MissingWarnings(), 0);
}

TEST_F(SingletonTest, PersistentInstanceSurvivesAndTheNewScenesCopyRemovesItself) {
  // Holds one handle per load, the newest last. Handles are used because the object built for
  // scene B is destroyed while the test still asks about it.
  std::vector<engine::Handle<GameObject>> built;
  sim->SetSceneProvider([&](World& w, std::string_view) {
    built.emplace_back(&w.CreateGameObject("Service"));
    built.back()->AddComponent<Service>();
    return true;
  });
  ASSERT_TRUE(sim->LoadScene("A"));
  Service* kept = Service::Instance();
  ASSERT_NE(kept, nullptr);
  // Has to come before the second load; otherwise the kept service would go away with scene A and
  // the one in scene B would be bound.
  sim->DontDestroyOnLoad(kept->GetGameObject());
  ASSERT_TRUE(sim->LoadScene("B"));
  sim.Step();
  EXPECT_FALSE(built.back()) << "the copy in the new scene destroyed itself";
  EXPECT_EQ(Service::Instance(), kept);
  EXPECT_EQ(kept->onAwakeCalls, 1);
}

TEST_F(SingletonTest, OverriddenCreationHandlerBindsOnlyOnFirstRead) {
  LazyService& lazy = sim->CreateGameObject("Lazy").AddComponent<LazyService>();
  // The empty Awake hides the base's handler, so creation leaves the component unbound. The read
  // on the next line finds it, binds it and raises the counter to 1.
  EXPECT_EQ(lazy.onAwakeCalls, 0);
  EXPECT_EQ(LazyService::Instance(), &lazy);
  EXPECT_EQ(lazy.onAwakeCalls, 1);
}

// A Service made in a world the search does not see (it looks in the current world) finds none;
// while the first warning is written, an active Service appears in the current world and binds
// itself. The creation's second search then binds that one, and the created Service's own
// OnAwake runs, once.
TEST(SingletonReSearchTest, ASecondSearchThatFindsOneInitialisesTheCreatedComponent) {
  engine::test::SimWorld unseen;
  // Declared second on purpose: the world built last becomes the current one, and that is where
  // the search looks.
  engine::test::SimWorld current;
  ASSERT_EQ(World::Current(), &current.world());
  Service* appeared = nullptr;
  // Declared after appeared and current, so it disconnects before the variables its handler refers
  // to are destroyed.
  engine::ScopedConnection hook = current->GetLog().MessageReceived.Add([&](const engine::LogEntry& e) {
    // The null test limits the handler to one new Service, even if the same warning is written
    // again.
    if (appeared == nullptr && e.text == kMissingWarning)
      appeared = &current->CreateGameObject("Appeared").AddComponent<Service>();
  });
  Service& created = unseen->CreateGameObject("Created").AddComponent<Service>();
  ASSERT_NE(appeared, nullptr);
  EXPECT_EQ(Service::Instance(), appeared);
  EXPECT_EQ(appeared->onAwakeCalls, 1);
  EXPECT_EQ(created.onAwakeCalls, 1);
  EXPECT_EQ(created.instanceSeenInOnAwake, appeared);
}

// When the second search finds nothing either, nothing is initialised and the warning repeats.
TEST(SingletonReSearchTest, ASecondSearchThatFindsNothingWarnsAgain) {
  engine::test::SimWorld unseen;
  engine::test::SimWorld empty;
  Service& alone = unseen->CreateGameObject("Alone").AddComponent<Service>();
  EXPECT_EQ(alone.onAwakeCalls, 0);
  int warnings = 0;
  // The warnings are read from the current world's log, although the component belongs to the
  // other world. One creation makes two searches, hence two warnings.
  for (const auto& text : empty.Logs(LogType::Warning)) warnings += text == kMissingWarning ? 1 : 0;
  EXPECT_EQ(warnings, 2);
}

// Uses no fixture, because SingletonTest would bring a world with it.
TEST(SingletonWithoutWorldTest, ReadWithNoWorldIsNullAndDoesNotCrash) {
  ASSERT_EQ(World::Current(), nullptr);
  EXPECT_EQ(Service::Instance(), nullptr);
}

TEST(SingletonAcrossWorldsTest, InstanceOfAnEndedWorldReadsAsNone) {
  // Lives outside the inner block because the listener keeps a reference to it and is registered
  // on static state.
  int started = 0;
  {
    engine::test::SimWorld first;
    first->CreateGameObject("Service").AddComponent<Service>();
    ASSERT_NE(Service::Instance(), nullptr);
    // Static state of the layer: a scheduler listener, the debug switch, the frame-data cache.
    CoroutineController::CoroutineStarted().Add(first.world(), [&started](QorCoroutine&) { ++started; });
    QorLog::IsDebugModeOn = true;
    // Like the debug switch above, set to something other than its default, so that the checks
    // below can tell a reset from a value that was never touched.
    GeneralEngineDataUtility::DeltaTime = 0.5f;
  }
  const std::vector<std::string> resets = engine::RegisteredStaticResets();
  EXPECT_NE(std::find(resets.begin(), resets.end(), "Tests.Singletons.Service"), resets.end());
  engine::test::SimWorld second;
  EXPECT_EQ(Service::Instance(), nullptr);
  EXPECT_FALSE(CoroutineController::CoroutineStarted().HasSubscribers());
  EXPECT_FALSE(QorLog::IsDebugModeOn);
  EXPECT_EQ(GeneralEngineDataUtility::DeltaTime, 0.0f);
  EXPECT_EQ(started, 0);
}

}  // namespace
}  // namespace airport

namespace airport {
namespace {

// The content check: a second active instance in one file fails once, naming both objects.
TEST(SingletonContentCheckTest, ASecondActiveInstanceInOneFileFailsOnce) {
  struct Case {
    const char* name;
    // Second itself is active in all three cases; the other flag switches its parent, so the last
    // case shows that an inactive ancestor is enough to leave an object out.
    bool firstActive, parentOfSecondActive;
    std::vector<std::string> problems;
  };
  for (const Case& c : {
           Case{"two active",
                true,
                true,
                {"Content 'Scenes/Master.json': object 'B/Second': rule 'one active instance per singleton type' "
                 "failed: "
                 "Tests.Singletons.Service is also on 'First'"}},
           Case{"the first inactive", false, true, {}},
           Case{"the second under an inactive parent", true, false, {}},
       }) {
    SCOPED_TRACE(c.name);
    engine::test::SimWorld sim;
    // Templates run no handler: the check sees the content as written.
    GameObject& first = sim->CreateTemplate("First");
    first.AddComponent<Service>();
    first.SetActive(c.firstActive);
    GameObject& parent = sim->CreateTemplate("B");
    parent.SetActive(c.parentOfSecondActive);
    sim->CreateTemplate("Second", &parent.GetTransform()).AddComponent<Service>();
    // Second is not listed as a root; the walk reaches it as a child of B, which is also why its
    // path reads 'B/Second'.
    std::vector<GameObject*> roots{&first, &parent};
    std::vector<std::string> problems;
    engine::ContentCheck check("Scenes/Master.json", roots,
                               [&](engine::ContentProblem p) { problems.push_back(p.Line()); });
    check.ForEachObject([&](GameObject& go) {
      // The same check object goes to every component, which lets a later Service be compared with
      // one met earlier.
      for (const auto& component : go.Components()) component->CheckContent(check);
      return true;
    });
    EXPECT_EQ(problems, c.problems);
  }
}

}  // namespace
}  // namespace airport
