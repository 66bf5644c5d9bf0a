// Lifecycle order: activation, creation on first activation, enable/disable, Start once, run-time adds.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/core/Tracer.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Pins the order in which the world calls component handlers. A test builds objects, attaches
// Tracer components that write to one shared trace, drives frames through SimWorld and compares
// the entries with an expected list. Scene bundles the world, the trace and the Add helper; the
// fixture inherits it, and the table test also builds a separate Scene for each case. Sequence is
// what counts, so a test interested only in later events clears the trace first.
struct Scene {
  SimWorld sim;
  // Destroyed before sim, being declared after it. Each Tracer holds its own share of the pointer,
  // so a handler that runs while the world goes down still has a trace to write to.
  std::shared_ptr<Trace> trace = std::make_shared<Trace>();
  Tracer& Add(GameObject& go, const std::string& name, int order = 0) {
    return go.AddComponent<Tracer>(trace, name, order);
  }
};

struct LifecycleTest : ::testing::Test, Scene {};

TEST_F(LifecycleTest, HandlerTraceTable) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> run;
    Trace expected;
  };
  const std::vector<Case> cases = {
      {"added to an active object: Awake and OnEnable at once, Start before the first Update",
       [](Scene& t) {
         auto& go = t.sim->CreateGameObject("a");
         t.Add(go, "A");
         // The "--" marker splits the trace: entries before it came from the calls above, entries
         // after it from the frames below.
         t.trace->push_back("--");
         // Two frames of 0.02 give one fixed step each, and FixedUpdate comes before Update within
         // the frame.
         t.sim.RunFrames(2, 0.02);
       },
       {"A.Awake", "A.OnEnable", "--", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate", "A.FixedUpdate",
        "A.Update", "A.LateUpdate"}},
      {"inactive object: nothing until activated, then Awake/OnEnable inside SetActive",
       [](Scene& t) {
         auto& go = t.sim->CreateGameObject("a");
         go.SetActive(false);
         t.Add(go, "A");
         // A whole frame passes while the object is inactive; the first marker heading the
         // expected list proves that nothing ran in it.
         t.sim.Step(0.01);
         t.trace->push_back("--");
         go.SetActive(true);
         t.trace->push_back("--");
         t.sim.Step(0.01);
       },
       {"--", "A.Awake", "A.OnEnable", "--", "A.Start", "A.Update", "A.LateUpdate"}},
      {"disabled component on an active object gets Awake only, the rest when enabled",
       [](Scene& t) {
         auto& go = t.sim->CreateGameObject("a");
         go.SetActive(false);
         auto& c = t.Add(go, "A");
         // Disabled while the object is still inactive, so no OnEnable has run and no OnDisable is
         // owed.
         c.SetEnabled(false);
         go.SetActive(true);
         t.sim.Step(0.01);
         t.trace->push_back("--");
         c.SetEnabled(true);
         t.sim.Step(0.01);
       },
       {"A.Awake", "--", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
      {"Awake that deactivates its own object stops its OnEnable and Start",
       [](Scene& t) {
         auto& go = t.sim->CreateGameObject("a");
         go.SetActive(false);
         auto& c = t.Add(go, "A");
         // Runs inside SetActive(true), between A's Awake and its OnEnable. The activation must
         // notice the change: A gets no OnEnable, and B, next on the same object, doesn't even get
         // Awake.
         c.onAwake = [](Tracer& self) { self.GetGameObject().SetActive(false); };
         t.Add(go, "B");
         go.SetActive(true);
         t.sim.Step(0.01);
       },
       {"A.Awake"}},
      {"deactivate then reactivate: OnDisable, OnEnable, no second Awake or Start",
       [](Scene& t) {
         auto& go = t.sim->CreateGameObject("a");
         t.Add(go, "A");
         t.sim.Step(0.01);
         // Drops the first Awake, OnEnable and Start, so a repeat of Awake or Start would show up
         // in the comparison.
         t.trace->clear();
         go.SetActive(false);
         go.SetActive(true);
         t.sim.Step(0.01);
       },
       {"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}},
      {"parent activation cascades to children in hierarchy order; inactive child stays out",
       [](Scene& t) {
         auto& p = t.sim->CreateGameObject("p");
         p.SetActive(false);
         auto& c1 = t.sim->CreateGameObject("c1", &p.GetTransform());
         auto& c2 = t.sim->CreateGameObject("c2", &p.GetTransform());
         // c2 is switched off itself, so activating the parent isn't enough to wake it.
         c2.SetActive(false);
         t.Add(p, "P");
         t.Add(c1, "C1");
         t.Add(c2, "C2");
         p.SetActive(true);
       },
       {"P.Awake", "P.OnEnable", "C1.Awake", "C1.OnEnable"}},
      {"execution order decides Start and Update order, then creation order",
       [](Scene& t) {
         auto& go = t.sim->CreateGameObject("a");
         // Added out of order on purpose: sorted by order value the sequence is -5, 0, 10, or
         // First, Second, Late.
         t.Add(go, "Late", 10);
         t.Add(go, "First", -5);
         t.Add(go, "Second", 0);
         // Awake and OnEnable ran inside the Add calls, before any frame; they aren't part of the
         // ordering checked here.
         t.trace->clear();
         t.sim.Step(0.02);
       },
       {"First.Start", "Second.Start", "Late.Start", "First.FixedUpdate", "Second.FixedUpdate", "Late.FixedUpdate",
        "First.Update", "Second.Update", "Late.Update", "First.LateUpdate", "Second.LateUpdate", "Late.LateUpdate"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world and trace for each case, so neither leftover objects nor accumulated frame time
    // reach the next one.
    Scene t;
    c.run(t);
    // Physics steps come from the accumulated frame time; compare them only where a case lists them.
    const bool fixed = std::find_if(c.expected.begin(), c.expected.end(), [](const std::string& e) {
                         return e.ends_with(".FixedUpdate");
                       }) != c.expected.end();
    // Filtering works on a copy. With frames of 0.01 a fixed step may or may not fall due, so such
    // entries are removed unless the case expects them.
    Trace got = *t.trace;
    if (!fixed) std::erase_if(got, [](const std::string& e) { return e.ends_with(".FixedUpdate"); });
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  auto& spawner = sim->CreateGameObject("spawner");
  auto& s = Add(spawner, "S");
  int spawned = 0;
  s.onUpdate = [&](Tracer&) {
    // The counter limits spawning to the first Update; without it each later frame would add
    // another child.
    if (spawned++ == 0) Add(sim->CreateGameObject("child"), "N");
  };
  sim.Step(0.01);  // S starts, S updates and spawns N
  // Only keeps the trace's own order, whatever the order of the filter list. N.Awake follows
  // S.Update because the Tracer notes its entry before calling onUpdate, where the spawn happens.
  EXPECT_EQ(Only(*trace, {"Start", "Update", "Awake"}), (Trace{"S.Awake", "S.Start", "S.Update", "N.Awake"}));
  trace->clear();
  sim.Step(0.01);
  // N.Start precedes S.Update: waiting Starts are run before the first Update of the frame, not
  // just before the component's own.
  EXPECT_EQ(Only(*trace, {"Start", "Update"}), (Trace{"N.Start", "S.Update", "N.Update"}));
}

TEST_F(LifecycleTest, StartRunsOncePerComponentAcrossPoolCycles) {
  auto& go = sim->CreateGameObject("pooled");
  Add(go, "P");
  for (int i = 0; i < 3; ++i) {
    sim.Step(0.01);
    go.SetActive(false);
    // A frame while inactive, so that the object is truly out of play before it returns.
    sim.Step(0.01);
    go.SetActive(true);
  }
  const Trace starts = Only(*trace, {"Start"});
  EXPECT_EQ(starts, (Trace{"P.Start"}));
  // One OnEnable from Add plus three from the loop makes 4; the loop's three deactivations make 3
  // OnDisable.
  EXPECT_EQ(Only(*trace, {"OnEnable"}).size(), 4u);
  EXPECT_EQ(Only(*trace, {"OnDisable"}).size(), 3u);
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDeactivates) {
  auto& inactive = sim->CreateGameObject("inactive");
  inactive.SetActive(false);
  auto& go = sim->CreateGameObject("go");
  Add(go, "G");
  trace->clear();
  // go's own active flag stays set; only the parent makes it inactive. That is why moving it back
  // to the root is enough to enable it again.
  go.GetTransform().SetParent(&inactive.GetTransform());
  EXPECT_FALSE(go.ActiveInHierarchy());
  go.GetTransform().SetParent(nullptr);
  EXPECT_TRUE(go.ActiveInHierarchy());
  EXPECT_EQ(*trace, (Trace{"G.OnDisable", "G.OnEnable"}));
}

TEST_F(LifecycleTest, InstantiateRunsAwakeInsideTheCallAndStartLater) {
  auto& tmpl = sim->CreateTemplate("tmpl");
  Add(tmpl, "T");
  // Shows that a frame doesn't start the template either, not just that adding the component was
  // silent.
  sim.Step(0.01);
  EXPECT_TRUE(trace->empty()) << "templates have no lifecycle";
  auto& copy = sim->Instantiate(tmpl, Vector3{1, 2, 3}, Quaternion::Identity());
  EXPECT_EQ(*trace, (Trace{"T.Awake", "T.OnEnable"}));
  EXPECT_EQ(copy.GetTransform().Position(), (Vector3{1, 2, 3}));
  sim.Step(0.01);
  // Index 2 follows the Awake and OnEnable checked above; at() throws if no third entry was
  // written.
  EXPECT_EQ(trace->at(2), "T.Start");
}

TEST_F(LifecycleTest, ApplicationEventsAndQuitOrder) {
  auto& go = sim->CreateGameObject("a");
  Add(go, "B", 5);
  // B is added first but has the higher order value, so the two possible orderings can be told
  // apart below.
  Add(go, "A", -5);
  sim->LateQuit.Add([&] { trace->push_back("LateQuit"); });
  sim.Step(0.01);
  trace->clear();
  sim.Pause();
  sim.Quit();
  // Pause and Quit follow execution order (-5 before 5), while OnDisable and OnDestroy follow the
  // order of adding. LateQuit falls between the two phases, when the components are still enabled,
  // and all OnDisable calls precede the first OnDestroy.
  EXPECT_EQ(*trace, (Trace{"A.Pause(true)", "B.Pause(true)", "A.Quit", "B.Quit", "LateQuit", "B.OnDisable",
                           "A.OnDisable", "B.OnDestroy", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, ThrowingHandlerIsLoggedAndPlayGoesOn) {
  auto& go = sim->CreateGameObject("a");
  auto& bad = Add(go, "Bad");
  Add(go, "Good");
  bad.onUpdate = [](Tracer&) { throw std::runtime_error("boom"); };
  sim.RunFrames(2);
  // Bad.Update is noted before the throw. Its presence in both frames shows that a throwing
  // component stays enabled, and Good.Update that the rest of the frame still runs.
  EXPECT_EQ(Only(*trace, {"Update"}), (Trace{"Bad.Update", "Good.Update", "Bad.Update", "Good.Update"}));
  EXPECT_TRUE(sim.Logged(LogType::Exception, "boom"));
}

TEST_F(LifecycleTest, QueriesFollowHierarchyOrder) {
  auto& root = sim->CreateGameObject("root");
  auto& a = sim->CreateGameObject("a", &root.GetTransform());
  auto& a1 = sim->CreateGameObject("a1", &a.GetTransform());
  auto& b = sim->CreateGameObject("b", &root.GetTransform());
  b.SetActive(false);
  // Components are added deepest first, so a query that answered in order of adding would return
  // a1's Tracer instead of a's.
  auto& tr = Add(a1, "a1");
  Add(b, "b");
  Add(a, "a");
  EXPECT_EQ(root.GetComponentInChildren<Tracer>(), a.GetComponent<Tracer>());
  // b is inactive and counts only when true is passed: a and a1 make 2, with b 3.
  EXPECT_EQ(root.GetComponentsInChildren<Tracer>().size(), 2u);
  EXPECT_EQ(root.GetComponentsInChildren<Tracer>(true).size(), 3u);
  // The search upwards begins at the object itself, so a1 finds its own Tracer before a's.
  EXPECT_EQ(a1.GetComponentInParent<Tracer>(), &tr);
  EXPECT_EQ(sim->FindObjectsOfType<Tracer>().size(), 2u);
  EXPECT_EQ(sim->FindObjectsOfType<Tracer>(true).size(), 3u);
  EXPECT_EQ(root.GetTransform().Find("a/a1"), &a1.GetTransform());
}

}  // namespace
}  // namespace engine::test
