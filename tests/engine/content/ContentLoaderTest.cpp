// Content loading: scenes with references, placed templates with overrides, copies, lifecycle, problems.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/content/ContentFixture.h"
#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {

// A desk template: its Desk refers to its own queue child and sign child.
constexpr const char* kDeskTemplate = R"({
  "root": {
    "components": [
      {"type": "Desk", "fields": {"_speed": 4, "_queue": {"ref": "queue"}, "_sign": {"ref": "sign"}}}
    ],
    "children": [
      {"id": "queue", "name": "Queue", "components": [{"type": "Queue", "fields": {"_points": [[0, 0, 1], [0, 0, 2]]}}]},
      {"id": "sign", "name": "Sign"}
    ]
  }
})";

// GoogleTest builds a new fixture for each test, so the files, the recorded reads and the world,
// with its cache of templates, never carry over from one test to the next.
struct LoadTest : ContentFixture {};

// Places one template three times with different overrides and checks that each copy is complete
// and separate. The Manager object then refers into those copies from outside, by id, by id and
// child path, and by id and component type, and also refers to the template itself.
TEST_F(LoadTest, SceneWithReferencesAndPlacedTemplatesWithOverrides) {
  files["Templates/CheckInDesk.json"] = kDeskTemplate;
  // d3 has no "name", so it takes the last part of its template path and is found below as
  // "Desks/CheckInDesk". Its `_next` refers to d1, another placement, which the template alone
  // could not express.
  files["Scenes/Master.json"] = R"({
    "objects": [
      {"name": "Desks", "children": [
        {"id": "d1", "template": "Templates/CheckInDesk", "name": "Desk 1", "position": [1, 0, 0],
         "overrides": [{"component": "Desk", "fields": {"_id": "A1", "_order": 0}}]},
        {"id": "d2", "template": "Templates/CheckInDesk", "name": "Desk 2", "position": [2, 0, 0],
         "overrides": [{"component": "Desk", "fields": {"_id": "A2", "_order": 1}},
                       {"path": "Queue", "component": "Queue", "fields": {"_capacity": 5}}]},
        {"id": "d3", "template": "Templates/CheckInDesk", "position": [3, 0, 0], "rotation": [0, 90, 0],
         "overrides": [{"component": "Desk", "fields": {"_id": "A3", "_order": 2, "_next": {"ref": "d1"}}},
                       {"path": "Sign", "active": false}]}
      ]},
      {"name": "Manager", "components": [
        {"type": "Probe", "fields": {"_target": {"ref": "d2", "component": "Tests.Content.Desk"}}},
        {"type": "Desk", "fields": {"_queue": {"ref": "d1/Queue"}, "_sign": {"ref": "d3/Sign"},
                                    "_prefab": {"template": "Templates/CheckInDesk"}}}
      ]}
    ]
  })";
  ASSERT_TRUE(sim->LoadScene("Master"));
  EXPECT_TRUE(ContentLines().empty()) << ContentLines().front();

  struct Expect {
    const char* path;
    const char* id;
    int order;
    float x;
    int capacity;
  };
  // The capacity is 3, the Queue default, for the desks that leave it alone, and 5 for Desk 2,
  // whose second override reaches the child through "path".
  for (const Expect& e : {Expect{"Desks/Desk 1", "A1", 0, 1, 3}, Expect{"Desks/Desk 2", "A2", 1, 2, 5},
                          Expect{"Desks/CheckInDesk", "A3", 2, 3, 3}}) {
    SCOPED_TRACE(e.path);
    GameObject* go = Find(e.path);
    ASSERT_NE(go, nullptr);
    auto* desk = go->GetComponent<Desk>();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->id, e.id);
    EXPECT_EQ(desk->order, e.order);
    EXPECT_FLOAT_EQ(desk->speed, 4) << "the template's value stays where nothing overrides it";
    EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().x, e.x);
    // Inside references point into this copy, not the template and not another desk.
    ASSERT_NE(desk->queue.Get(), nullptr);
    // Child 0 is the queue and child 1 the sign, in the order the template lists them. Comparing
    // addresses matters here, because a reference left pointing at the template's queue would have
    // the same points and mostly the same capacity.
    EXPECT_EQ(&desk->queue->GetGameObject(), &go->GetTransform().GetChild(0).GetGameObject());
    EXPECT_EQ(desk->queue->capacity, e.capacity);
    EXPECT_EQ(desk->queue->points.size(), 2u);
    EXPECT_EQ(desk->sign.Get(), &go->GetTransform().GetChild(1).GetGameObject());
  }
  auto* third = Get<Desk>("Desks/CheckInDesk");
  EXPECT_EQ(third->next.Get(), Get<Desk>("Desks/Desk 1"));
  // Switched off by the override on d3. The reference from Manager to this same sign must still
  // resolve, so inactive objects count as targets.
  EXPECT_FALSE(Find("Desks/CheckInDesk/Sign")->ActiveSelf());
  EXPECT_NEAR(Find("Desks/CheckInDesk")->GetTransform().LocalEulerAngles().y, 90, 1e-3);

  auto* probe = Get<Probe>("Manager");
  EXPECT_EQ(probe->target.Get(), Get<Desk>("Desks/Desk 2"));
  auto* managerDesk = Get<Desk>("Manager");
  // "d1/Queue" starts at the object with id d1 and goes on by child name, so it reaches the copy's
  // part, although the id "queue" is written in the template file and not in the scene.
  EXPECT_EQ(managerDesk->queue.Get(), Get<Queue>("Desks/Desk 1/Queue"));
  EXPECT_EQ(managerDesk->sign.Get(), Find("Desks/CheckInDesk/Sign"));
  GameObject* prefab = managerDesk->prefab.Get();
  ASSERT_NE(prefab, nullptr);
  EXPECT_TRUE(prefab->IsTemplate());
  EXPECT_EQ(prefab, sim->LoadResource("Templates/CheckInDesk")) << "the template is loaded once and cached";
  // Three placements, the `_prefab` field and the LoadResource call above all need this template,
  // yet the file is read once.
  EXPECT_EQ(std::count(reads.begin(), reads.end(), "Templates/CheckInDesk.json"), 1);
  // The template sets no `_order`, so -1 is the component's default. Any of the values 0, 1 or 2
  // here would mean that an override had been written into the shared template.
  EXPECT_EQ(prefab->GetComponent<Desk>()->order, -1) << "overrides change the copies only";
}

// Checks what a copy does with each sort of reference. One to an object inside the copied tree
// moves to the matching object in the copy, while one to another template keeps its target. Two
// copies are made so that sharing between them would show as well.
TEST_F(LoadTest, InstantiateOfALoadedTemplateRemapsInsideReferencesAndKeepsOutsideOnes) {
  files["Templates/CheckInDesk.json"] = kDeskTemplate;
  files["Templates/Gate.json"] = R"({
    "root": {"components": [{"type": "Desk", "fields": {
      "_queue": {"ref": "line"}, "_prefab": {"template": "Templates/CheckInDesk"}, "_next": {"ref": "inner"}}}],
      "children": [
        {"id": "line", "name": "Line", "components": [{"type": "Queue"}]},
        {"id": "innerDesk", "template": "Templates/CheckInDesk", "name": "Inner",
         "overrides": [{"component": "Desk", "fields": {"_id": "inner"}}]}
      ]}
  })";
  // "inner" is no id of the file: that reference is reported and stays empty.
  GameObject* gate = sim->LoadResource("Templates/Gate");
  // The bad reference costs only that one field: the template still loads, with its other
  // references in place.
  ASSERT_NE(gate, nullptr);
  ASSERT_EQ(ContentLines().size(), 1u);
  EXPECT_NE(ContentLines()[0].find("field 'Desk._next': no object with id 'inner'"), std::string::npos)
      << ContentLines()[0];
  // Drops the expected line about `_next`, so the final check that there are no content lines
  // covers the copying alone.
  sim.ClearLogs();

  GameObject* deskTemplate = sim->LoadResource("Templates/CheckInDesk");
  GameObject& a = sim->Instantiate(*gate);
  GameObject& b = sim->Instantiate(*gate);
  for (GameObject* copy : {&a, &b}) {
    auto* desk = copy->GetComponent<Desk>();
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_EQ(desk->queue.Get(), copy->GetTransform().Find("Line")->GetGameObject().GetComponent<Queue>());
    EXPECT_EQ(desk->prefab.Get(), deskTemplate) << "a reference to another template is kept";
    // The desk placed inside the gate template was copied along, with its own inside references.
    auto* inner = copy->GetTransform().Find("Inner")->GetGameObject().GetComponent<Desk>();
    EXPECT_EQ(inner->id, "inner");
    EXPECT_EQ(inner->queue.Get(), copy->GetTransform().Find("Inner/Queue")->GetGameObject().GetComponent<Queue>());
  }
  // Each copy passed the checks above on its own; this rules out that both ended up with the same
  // queue.
  EXPECT_NE(a.GetComponent<Desk>()->queue.Get(), b.GetComponent<Desk>()->queue.Get());
  // Copying must leave the source alone: the template's reference still points at its own Line
  // child.
  EXPECT_EQ(gate->GetComponent<Desk>()->queue.Get(),
            gate->GetTransform().Find("Line")->GetGameObject().GetComponent<Queue>());
  // The template mark reaches placed templates nested inside a template, not just its root object.
  EXPECT_TRUE(gate->GetTransform().Find("Inner")->GetGameObject().IsTemplate());
  EXPECT_TRUE(ContentLines().empty());
}

// The first object refers to one declared later and nested deeper in the file, so its Awake sees
// the right state only if the loader creates all objects, fills in fields and references, and then
// runs the handlers. The probe notes what it found during Awake, because checks made after
// LoadScene could not tell when a value was set.
TEST_F(LoadTest, CreationHandlersRunOnlyAfterEveryObjectOfTheSceneExists) {
  files["Scenes/Master.json"] = R"({"objects": [
    {"name": "First", "components": [{"type": "Probe", "fields": {"_label": "first", "_target": {"ref": "late"}}}]},
    {"name": "Middle", "children": [{"id": "late", "name": "Late", "components": [{"type": "Desk", "fields": {"_label": "late"}}]}]},
    {"name": "Last", "components": [{"type": "Kinds", "fields": {"_label": "kinds", "m_keys": ["a", "b"], "m_values": [1, 2]}}]}
  ]})";
  ASSERT_TRUE(sim->LoadScene("Master"));
  auto* probe = Get<Probe>("First");
  EXPECT_TRUE(probe->targetSetAtAwake) << "references are resolved before any Awake";
  EXPECT_EQ(probe->desksAtAwake, 1u) << "an object declared later in the file is found from Awake";
  EXPECT_EQ(Get<Kinds>("Last")->mapSizeAtAwake, 2u) << "the dictionary is rebuilt before Awake";
  // The order follows the file, going down into children: First, then Late below Middle, then
  // Last.
  EXPECT_EQ(Notes("Awake "), (std::vector<std::string>{"Awake first", "Awake late", "Awake kinds"}));
  EXPECT_TRUE(Notes("Start ").empty()) << "Start waits for the first frame";
  // Runs one frame, which is what triggers the Start calls; loading by itself stops after Awake.
  sim.Step();
  EXPECT_EQ(Notes("Start "), (std::vector<std::string>{"Start first", "Start late", "Start kinds"}));
}

// Separates two switches. An inactive object gets no handler calls, and neither do its children,
// though Child is not marked inactive itself. A disabled component on an active object still gets
// Awake, but neither OnEnable nor Start.
TEST_F(LoadTest, InactiveObjectsGetNoAwakeUntilActivatedAndDisabledComponentsNoEnable) {
  files["Scenes/Master.json"] = R"({"objects": [
    {"name": "Hidden", "active": false, "components": [{"type": "Desk", "fields": {"_label": "hidden"}}],
     "children": [{"name": "Child", "components": [{"type": "Queue", "fields": {"_label": "child"}}]}]},
    {"name": "Off", "components": [{"type": "Desk", "enabled": false, "fields": {"_label": "off"}}]}
  ]})";
  ASSERT_TRUE(sim->LoadScene("Master"));
  // The frame gives Start a chance to run, so its absence below says something about the disabled
  // component and not just about timing.
  sim.Step();
  EXPECT_EQ(Notes("Awake "), (std::vector<std::string>{"Awake off"}));
  EXPECT_TRUE(Notes("OnEnable ").empty());
  EXPECT_TRUE(Notes("Start ").empty());
  EXPECT_FALSE(Get<Desk>("Off")->IsEnabled());

  Find("Hidden")->SetActive(true);
  // The log was not cleared, so "Awake off" from the load is still first in the list. The parent
  // wakes before its child.
  EXPECT_EQ(Notes("Awake "), (std::vector<std::string>{"Awake off", "Awake hidden", "Awake child"}));
  // Still nothing for "off": activating another object must not enable it.
  EXPECT_EQ(Notes("OnEnable "), (std::vector<std::string>{"OnEnable hidden", "OnEnable child"}));
}

// Checks the order first for components written in a scene, then for those of a placed template.
// The order decides which component a lookup by type returns and which one an override's "index"
// means, so losing it would send values to the wrong component.
TEST_F(LoadTest, ComponentOrderIsTheFileOrder) {
  files["Scenes/Master.json"] = R"({"objects": [
    {"name": "Stack", "components": [
      {"type": "Queue", "fields": {"_label": "q1"}},
      {"type": "Desk", "fields": {"_label": "desk"}},
      {"type": "Queue", "fields": {"_label": "q2"}}
    ]}
  ]})";
  files["Scenes/Placed.json"] = R"({"objects": [
    {"template": "Templates/Stack", "overrides": [{"component": "Queue", "index": 1, "fields": {"_capacity": 9}}]}
  ]})";
  files["Templates/Stack.json"] = R"({"root": {"components": [
    {"type": "Queue", "fields": {"_label": "t1"}}, {"type": "Queue", "fields": {"_label": "t2"}}]}})";
  ASSERT_TRUE(sim->LoadScene("Master"));
  const auto& components = Find("Stack")->Components();
  // Three entries for three declared components: the transform is not in this list, so the indices
  // below match the file.
  ASSERT_EQ(components.size(), 3u);
  // The cast is unchecked at run time. It relies on these entries being Queue and Desk objects,
  // which share the Noted base that holds the label.
  EXPECT_EQ(static_cast<Noted&>(*components[0]).label, "q1");
  EXPECT_EQ(static_cast<Noted&>(*components[1]).label, "desk");
  EXPECT_EQ(static_cast<Noted&>(*components[2]).label, "q2");
  EXPECT_EQ(Get<Queue>("Stack")->label, "q1") << "the first of a kind wins";
  EXPECT_EQ(Notes("Awake "), (std::vector<std::string>{"Awake q1", "Awake desk", "Awake q2"}));

  ASSERT_TRUE(sim->LoadScene("Placed"));
  const auto queues = Find("Stack")->GetComponents<Queue>();
  ASSERT_EQ(queues.size(), 2u);
  // Both scenes have an object named "Stack" with two queues, so the count alone would not tell
  // them apart; the label t1 shows that this is the placed one.
  EXPECT_EQ(queues[0]->label, "t1");
  // "index" counts from 0 among components of the named type, so index 1 is t2, and t1 keeps the
  // default capacity of 3.
  EXPECT_EQ(queues[0]->capacity, 3);
  EXPECT_EQ(queues[1]->capacity, 9) << "\"index\" picks the second component of the type";
}

// Overrides apply in the order written, and later ones see earlier renames: the second path says
// "a.desk.1/Queue" because the first has already renamed "Desk". The added children are then
// placed among the template's own, with "before" naming a sibling that comes from the template.
TEST_F(LoadTest, APlacementRenamesPartsOfItsTemplateAndPutsChildrenBeforeThem) {
  files["Templates/CheckInDesk.json"] = kDeskTemplate;
  files["Templates/Hall.json"] = R"({"root": {"children": [
    {"template": "Templates/CheckInDesk", "name": "Desk"},
    {"name": "Exit"}
  ]}})";
  files["Scenes/Master.json"] = R"({"objects": [
    {"id": "hall", "template": "Templates/Hall", "name": "Hall A",
     "overrides": [
       {"path": "Desk", "name": "a.desk.1", "component": "Desk", "fields": {"_id": "a.desk.1"}},
       {"path": "a.desk.1/Queue", "name": "Line", "component": "Queue", "fields": {"_capacity": 6}}
     ],
     "children": [
       {"template": "Templates/CheckInDesk", "name": "a.desk.2", "before": "Exit"},
       {"name": "Sign"}
     ]},
    {"name": "Manager", "components": [{"type": "Desk", "fields": {"_queue": {"ref": "hall/a.desk.1/Line"}}}]}
  ]})";
  ASSERT_TRUE(sim->LoadScene("Master"));
  EXPECT_TRUE(ContentLines().empty()) << ContentLines().front();
  std::vector<std::string> names;
  for (const Transform* child : Find("Hall A")->GetTransform().Children())
    names.push_back(child->GetGameObject().Name());
  // The template supplies Desk, now a.desk.1, and Exit. "before" puts a.desk.2 ahead of Exit, and
  // Sign, which has no "before", goes to the end.
  EXPECT_EQ(names, (std::vector<std::string>{"a.desk.1", "a.desk.2", "Exit", "Sign"}));
  EXPECT_EQ(Get<Desk>("Hall A/a.desk.1")->id, "a.desk.1");
  auto* line = Get<Queue>("Hall A/a.desk.1/Line");
  ASSERT_NE(line, nullptr) << "an override finds the part by the name an earlier one gave it";
  EXPECT_EQ(line->capacity, 6);
  EXPECT_EQ(Get<Desk>("Manager")->queue.Get(), line) << "references of the file see the new names";
  EXPECT_EQ(Get<Desk>("Hall A/a.desk.1")->queue.Get(), line) << "the copy's inside reference is kept";
  GameObject* hall = sim->LoadResource("Templates/Hall");
  // The template must still have its first names, as further placements look up their override
  // paths by them.
  EXPECT_NE(hall->GetTransform().Find("Desk/Queue"), nullptr) << "the template keeps its names";
}

// ---- problems: one line naming file, object and field; the value keeps its default ------------

struct ProblemCase {
  const char* name;
  const char* scene;  // Scenes/Master.json; null: no file
  const char* line;   // expected part of the one content line
  bool sceneLoads;    // whether LoadScene succeeds
};

// Brings the in-memory content world together with the parameter, so each row of the table runs as
// a test of its own with a new world and an empty log.
struct ProblemTest : ContentFixture, ::testing::WithParamInterface<ProblemCase> {};

// Runs each row through the same checks. A scene that loads must contain an object "Desk" with a
// Desk whose `_id` is "kept" and a Queue, whatever the problem is, because the checks at the end
// look for exactly that. A new row with another shape would fail there, not at its problem line.
TEST_P(ProblemTest, LogsOneLineAndKeepsTheDefault) {
  const ProblemCase& c = GetParam();
  // Present for each row, though just some place it. It gives them a part named "Child" to address
  // and lets a wrong path fail for its own sake, not for want of a template.
  files["Templates/Empty.json"] = R"({"root": {"children": [{"name": "Child"}]}})";
  if (c.scene) files["Scenes/Master.json"] = c.scene;
  EXPECT_EQ(sim->LoadScene("Master"), c.sceneLoads);
  const auto lines = ContentLines();
  // Exactly one line: a problem that is reported twice, or that sets off follow-up errors, fails
  // here too.
  ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? std::string("no content line") : lines[1]);
  EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
  if (!c.sceneLoads) {
    // A failed load must not leave a half-built scene behind under its name.
    EXPECT_EQ(sim->GetSceneByName("Master"), nullptr);
    EXPECT_EQ(loader.Report().failedScenes, std::vector<std::string>{"Master"});
    return;
  }
  // Everything else of the file was read.
  auto* desk = Get<Desk>("Desk");
  ASSERT_NE(desk, nullptr);
  // `_id` stands in the same field list as several of the bad values, so it shows that reading
  // went on past the problem.
  EXPECT_EQ(desk->id, "kept");
  // The values -1, 10 and an empty queue are the Desk's defaults. In the row with `_order` 2.5
  // this also shows that a fraction is refused, not rounded to 2 or 3.
  EXPECT_EQ(desk->order, -1);
  EXPECT_FLOAT_EQ(desk->speed, 10);
  EXPECT_EQ(desk->queue.Get(), nullptr);
  EXPECT_NE(Get<Queue>("Desk"), nullptr) << "a problem skips one thing only";
}

// The expected texts are matched as parts of the line, so some rows leave out the file and object.
// In MalformedJson, column 31 is the second of the two commas, counted from 1. MemberWrittenTwice
// names the member by its path from the top of the file, with list positions from 0. The last
// argument turns a row's name into the test's name, so names must be unique and use letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Content, ProblemTest,
    ::testing::Values(
        ProblemCase{"MalformedJson", R"({"objects": [ {"name": "Desk",, } ]})",
                    "Content 'Scenes/Master.json': malformed JSON: parse error at line 1, column 31", false},
        ProblemCase{"NotAScene", R"({"object": []})", "Content 'Scenes/Master.json': not a scene", false},
        ProblemCase{
            "UnknownComponent",
            R"({"objects": [{"name": "Desk", "components": [{"type": "Nope"}, {"type": "Desk", "fields": {"_id": "kept"}}, {"type": "Queue"}]}]})",
            "Content 'Scenes/Master.json': object 'Desk': unknown component type 'Nope'; component skipped", true},
        ProblemCase{
            "WrongFieldType",
            R"({"objects": [{"name": "Desk", "components": [{"type": "Desk", "fields": {"_id": "kept", "_order": "three"}}, {"type": "Queue"}]}]})",
            "Content 'Scenes/Master.json': object 'Desk': field 'Desk._order': expected a whole number in the 32-bit "
            "range, got a text; kept the default",
            true},
        ProblemCase{
            "FractionForAWholeNumber",
            R"({"objects": [{"name": "Desk", "components": [{"type": "Desk", "fields": {"_id": "kept", "_order": 2.5}}, {"type": "Queue"}]}]})",
            "field 'Desk._order': expected a whole number in the 32-bit range, got the number 2.5", true},
        ProblemCase{
            "WrongNumberKindForAFloat",
            R"({"objects": [{"name": "Desk", "components": [{"type": "Desk", "fields": {"_id": "kept", "_speed": [1]}}, {"type": "Queue"}]}]})",
            "field 'Desk._speed': expected a number, got a list of 1", true},
        ProblemCase{
            "UnknownField",
            R"({"objects": [{"name": "Desk", "components": [{"type": "Desk", "fields": {"_id": "kept", "_ordr": 3}}, {"type": "Queue"}]}]})",
            "object 'Desk': field 'Desk._ordr': unknown field; ignored", true},
        ProblemCase{
            "NoSuchId",
            R"({"objects": [{"name": "Desk", "components": [{"type": "Desk", "fields": {"_id": "kept", "_queue": {"ref": "nobody"}}}, {"type": "Queue"}]}]})",
            "field 'Desk._queue': no object with id 'nobody' in this file; kept the default", true},
        ProblemCase{
            "ReferenceOfTheWrongType",
            R"({"objects": [{"id": "me", "name": "Desk", "components": [{"type": "Desk", "fields": {"_id": "kept", "_queue": {"ref": "me", "component": "Desk"}}}, {"type": "Queue"}]}]})",
            "field 'Desk._queue': object 'Desk' has no component 'Desk' of the field's type", true},
        ProblemCase{
            "MissingTemplate",
            R"({"objects": [{"name": "Desk", "template": "Templates/Gone", "components": [{"type": "Desk", "fields": {"_id": "kept"}}, {"type": "Queue"}]}]})",
            "Content 'Scenes/Master.json': object 'Desk': template 'Templates/Gone' not found; placed an empty object "
            "instead",
            true},
        ProblemCase{
            "UnknownObjectKey",
            R"({"objects": [{"name": "Desk", "postion": [1, 2, 3], "components": [{"type": "Desk", "fields": {"_id": "kept"}}, {"type": "Queue"}]}]})",
            "object 'Desk': unknown key 'postion'; ignored", true},
        ProblemCase{
            "MemberWrittenTwice",
            R"({"objects": [{"name": "Desk", "components": [{"type": "Desk", "fields": {"_id": "first", "_id": "kept"}}, {"type": "Queue"}]}]})",
            "Content 'Scenes/Master.json': member '/objects/0/components/0/fields/_id' is written twice; the later "
            "value is used",
            true},
        ProblemCase{
            "BeforeNoSuchSibling",
            R"({"objects": [{"name": "Hall", "template": "Templates/Empty", "children": [{"name": "Sign", "before": "Nope"}]},
                        {"name": "Desk", "components": [{"type": "Desk", "fields": {"_id": "kept"}}, {"type": "Queue"}]}]})",
            "object 'Hall/Sign': \"before\": no sibling 'Nope'; placed last", true},
        ProblemCase{
            "OverrideNameNotAText",
            R"({"objects": [{"name": "Hall", "template": "Templates/Empty", "overrides": [{"path": "Child", "name": 3}]},
                        {"name": "Desk", "components": [{"type": "Desk", "fields": {"_id": "kept"}}, {"type": "Queue"}]}]})",
            "object 'Hall/Child': an override's \"name\" must be a text; kept the name", true},
        ProblemCase{
            "BadOverridePath",
            R"({"objects": [{"name": "Desk", "template": "Templates/Empty", "overrides": [{"path": "Nope", "active": false}],
                        "components": [{"type": "Desk", "fields": {"_id": "kept"}}, {"type": "Queue"}]}]})",
            "object 'Desk': override: no object 'Nope' in the placed template; skipped", true}),
    [](const ::testing::TestParamInfo<ProblemCase>& param) { return std::string(param.param.name); });

// The text breaks off inside a string value, so the parser stops with that value as the last thing
// it read. The problem line may give the position but must not repeat the text, since content
// values could then end up in logs.
TEST_F(LoadTest, AParseErrorDoesNotQuoteTheContent) {
  files["Scenes/Master.json"] =
      R"({"objects": [{"name": "Services", "components": [{"type": "Desk", "fields": {"_id": "s3cr3t-key)";
  EXPECT_FALSE(sim->LoadScene("Master"));
  ASSERT_EQ(ContentLines().size(), 1u);
  EXPECT_NE(ContentLines()[0].find("malformed JSON: parse error at line 1"), std::string::npos) << ContentLines()[0];
  EXPECT_EQ(ContentLines()[0].find("s3cr3t"), std::string::npos) << ContentLines()[0];
}

TEST_F(LoadTest, MissingSceneFileFailsTheLoadAndTheWorldSaysSo) {
  EXPECT_FALSE(sim->LoadScene("Nowhere"));
  EXPECT_TRUE(sim.Logged(LogType::Error, "Scene 'Nowhere' couldn't be loaded"));
  EXPECT_EQ(loader.Report().failedScenes, std::vector<std::string>{"Nowhere"});
  // The scene name becomes a path below "Scenes" with ".json" added, and a missing file is asked
  // for once, with no second attempt or other location.
  EXPECT_EQ(reads, std::vector<std::string>{"Scenes/Nowhere.json"});
}

// The path is checked before it is turned into a file name. Refused are steps to the parent folder
// at the start or in the middle, a leading slash, a doubled slash and a backslash. Each refusal
// gives null and one problem line.
TEST_F(LoadTest, PathsOutsideTheContentNeverReachTheFileReader) {
  for (const char* path : {"../secret", "/etc/passwd", "Levels/../../x", "Levels//Level_1", "Levels\\Level_1", ""}) {
    SCOPED_TRACE(path);
    // All rounds share one world, so without this the count of one line would hold for the first
    // path alone.
    sim.ClearLogs();
    EXPECT_EQ(sim->LoadResource(path), nullptr);
    EXPECT_EQ(ContentLines().size(), 1u);
  }
  EXPECT_FALSE(sim->LoadScene("../Master"));
  // Covers the LoadResource calls in the loop and the scene name: none of them got as far as
  // `readFile`, not even to find that the file is missing.
  EXPECT_TRUE(reads.empty());
  // Spaces, hyphens, underscores and dots within a name are fine. The check looks at the path
  // alone, so no such files have to exist.
  for (const char* path : {"Levels/Level_1", "Templates/Check-in desk.v2", "a"})
    EXPECT_TRUE(IsValidContentPath(path)) << path;
}

// While Loop is being built its own child asks for Loop again, which would otherwise go on without
// end. The inner request is turned down with one line, and the outer template still loads.
TEST_F(LoadTest, ATemplateThatContainsItselfIsRefused) {
  files["Templates/Loop.json"] = R"({"root": {"children": [{"template": "Templates/Loop"}]}})";
  GameObject* loop = sim->LoadResource("Templates/Loop");
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->GetTransform().ChildCount(), 1u) << "the inner placement becomes an empty object";
  ASSERT_EQ(ContentLines().size(), 1u);
  EXPECT_NE(ContentLines()[0].find("template 'Templates/Loop' contains itself"), std::string::npos)
      << ContentLines()[0];
}

// Sets no `readFile` and gives a root folder instead, so the loader reads real files from disk. It
// is a plain TEST because ContentFixture would install a loader for in-memory files.
TEST(ContentFiles, ScenesAndResourcesAreReadFromTheContentRoot) {
  const TempFolder folder;
  const std::filesystem::path& root = folder.Path();
  std::filesystem::create_directories(root / "Scenes");
  std::filesystem::create_directories(root / "Levels");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the loader opens the file.
  std::ofstream(root / "Scenes" / "Master.json")
      << R"({"objects": [{"name": "Main", "components": [{"type": "Desk", "fields": {"_prefab": {"template": "Levels/Level_2"}}}]}]})";
  std::ofstream(root / "Levels" / "Level_2.json")
      << R"({"root": {"components": [{"type": "Queue", "fields": {"_capacity": 8}}]}})";
  {
    // The inner scope ends the world, and the loader state it keeps, while the folder still
    // exists.
    SimWorld sim;
    ContentDef def;
    def.root = root.string();
    ContentLoader(TestRegistry(), def).Install(sim.world());  // the world keeps the loader's state
    ASSERT_TRUE(sim->LoadScene("Master"));
    GameObject* level = sim->FindObjectOfType<Desk>()->prefab.Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "Level_2") << "a template root is named after its file by default";
    EXPECT_EQ(level->GetComponent<Queue>()->capacity, 8);
    // A missing template gives null and a line with the full file name, "Levels/Level_9.json",
    // although the caller asked without the extension.
    EXPECT_EQ(sim->LoadResource("Levels/Level_9"), nullptr);
    EXPECT_TRUE(sim.Logged(LogType::Error, "Content 'Levels/Level_9.json': no such file"));
    EXPECT_FALSE(sim->LoadScene("Missing"));
  }
}

}  // namespace
}  // namespace engine::test
