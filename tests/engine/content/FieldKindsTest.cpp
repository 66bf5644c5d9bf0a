// Field kinds of the content format, the component registry's names, and dictionaries as parallel lists.
#include <gtest/gtest.h>

#include "tests/engine/content/ContentFixture.h"

namespace engine::test {
namespace {

// Checks how JSON values turn into typed component fields, mostly by loading a scene with a single
// Kinds component and comparing its members. LoadKinds rewrites the same scene file and loads it
// again on each call, so tables can run in one world, and callers must use the pointer from the
// latest call. It reports a failed load with EXPECT because GoogleTest's ASSERT macros can't be
// used in a function that returns a value. The dictionary test builds its own files, since it also
// needs templates and copies, and the registry test needs no world at all.
struct FieldKindsTest : ContentFixture {
  /// Loads one object "K" with a Kinds component whose fields are `fields` (JSON object text).
  Kinds* LoadKinds(const std::string& fields, const std::string& extraObjects = "") {
    files["Scenes/Master.json"] =
        R"({"objects": [{"id": "k", "name": "K", "components": [{"type": "Kinds", "fields": )" + fields + "}]}" +
        extraObjects + "]}";
    EXPECT_TRUE(sim->LoadScene("Master"));
    return Get<Kinds>("K");
  }
};

// The numbers are picked to show lost precision. 9007199254740993 is 2^53 + 1, which a double
// can't hold, so reading it through one would give ...992. In "#FF800040" the pairs are red,
// green, blue and alpha: 255, 128, 0 and 64, each divided by 255.
TEST_F(FieldKindsTest, EveryKindReadsFromItsContentForm) {
  files["Templates/Desk.json"] = R"({"root": {"components": [{"type": "Desk"}]}})";
  Kinds* k = LoadKinds(R"({
    "_flag": true, "_int": -42, "_long": 9007199254740993, "_float": 0.25, "_double": 1e-300,
    "_text": "Check-in \u00e9", "_kind": 2, "_v2": [1, 2], "_v3": [1.5, -2, 3], "_rot": [0, 0, 0, 2],
    "_tint": "#FF800040", "_numbers": [5, 6, 7],
    "_settings": {"rate": 2, "slots": [{"ID": "a", "count": 1, "offset": [0, 1], "anchor": {"ref": "k"}},
                                       {"ID": "b", "count": 2}]},
    "_desk": {"template": "Templates/Desk"}
  })");
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(ContentLines().empty()) << ContentLines().front();
  EXPECT_TRUE(k->flag);
  EXPECT_EQ(k->i32, -42);
  EXPECT_EQ(k->i64, 9007199254740993LL) << "64-bit whole numbers are exact";
  EXPECT_FLOAT_EQ(k->f32, 0.25f);
  EXPECT_DOUBLE_EQ(k->f64, 1e-300);
  EXPECT_EQ(k->text, "Check-in \xc3\xa9");
  EXPECT_EQ(k->kind, Kind::Large);
  EXPECT_EQ(k->v2, (Vector2{1, 2}));
  EXPECT_EQ(k->v3, (Vector3{1.5f, -2, 3}));
  // [0, 0, 0, 2] has length 2; divided by that it becomes [0, 0, 0, 1], the identity.
  EXPECT_EQ(k->rot, Quaternion::Identity()) << "four numbers are a quaternion, normalised";
  EXPECT_FLOAT_EQ(k->tint.r, 1);
  EXPECT_NEAR(k->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(k->tint.b, 0);
  EXPECT_NEAR(k->tint.a, 64 / 255.0f, 1e-6);
  EXPECT_EQ(k->numbers, (std::vector<std::int32_t>{5, 6, 7}));
  EXPECT_FLOAT_EQ(k->settings.rate, 2);
  ASSERT_EQ(k->settings.slots.size(), 2u);
  EXPECT_EQ(k->settings.slots[0].ID, "a");
  EXPECT_EQ(k->settings.slots[0].offset, (Vector2{0, 1}));
  EXPECT_EQ(k->settings.slots[0].anchor.Get(), Find("K")) << "references inside nested records resolve too";
  EXPECT_EQ(k->settings.slots[1].count, 2);
  EXPECT_EQ(k->settings.slots[1].anchor.Get(), nullptr);
  ASSERT_NE(k->desk.Get(), nullptr);
  // The field holds a Desk, not an object, so the reference was resolved to the component on the
  // template's root; its owner must be the cached template itself.
  EXPECT_EQ(&k->desk->GetGameObject(), sim->LoadResource("Templates/Desk")) << "a typed component on a template root";
}

// Null means two things: the text keeps its default, as if it were absent, while the list becomes
// empty instead of keeping its default of 1, 2. Neither is a problem line.
TEST_F(FieldKindsTest, AbsentFieldsKeepDefaultsAndNullEmptiesAList) {
  Kinds* k = LoadKinds(R"({"_text": null, "_numbers": null})");
  EXPECT_EQ(k->text, "default");
  EXPECT_EQ(k->i32, 7);
  EXPECT_FLOAT_EQ(k->f32, 1.5f);
  EXPECT_TRUE(k->numbers.empty());
  EXPECT_TRUE(ContentLines().empty());
}

struct AngleCase {
  const char* rotation;
  Vector3 euler;
};

// The number of entries decides the reading: three are degrees about x, y and z, four are a
// quaternion as x, y, z, w. 0.7071068 is both the sine and the cosine of 45 degrees, half the
// angle, so that row is the same 90 degree turn about y as the first.
TEST_F(FieldKindsTest, RotationsAreEulerDegreesOrQuaternions) {
  for (const AngleCase& c :
       {AngleCase{"[0, 90, 0]", {0, 90, 0}}, AngleCase{"[30, 0, 0]", {30, 0, 0}},
        AngleCase{"[0, 0.7071068, 0, 0.7071068]", {0, 90, 0}}, AngleCase{"[10, 20, 30]", {10, 20, 30}}}) {
    SCOPED_TRACE(c.rotation);
    Kinds* k = LoadKinds(std::string(R"({"_rot": )") + c.rotation + "}");
    const Vector3 e = k->rot.EulerAngles();
    EXPECT_NEAR(e.x, c.euler.x, 1e-3);
    EXPECT_NEAR(e.y, c.euler.y, 1e-3);
    EXPECT_NEAR(e.z, c.euler.z, 1e-3);
  }
}

struct BadValue {
  const char* fields;
  const char* line;
};

// Each row has one fault and must give one line with the path down to the value, such as
// `_settings.slots[1].ID` for the second slot. 3000000000 is a whole number but above the 32-bit
// limit of 2147483647, and the G in "#12345G" is no hex digit.
TEST_F(FieldKindsTest, BadValuesNameTheirFieldPathAndKeepTheDefault) {
  for (const BadValue& c : {
           BadValue{R"({"_flag": 1})", "field 'Kinds._flag': expected true or false, got the whole number 1"},
           BadValue{R"({"_int": 3000000000})", "field 'Kinds._int': expected a whole number in the 32-bit range"},
           BadValue{R"({"_v3": [1, 2]})", "field 'Kinds._v3': expected [x, y, z], got a list of 2"},
           BadValue{R"({"_rot": [0, 0, 0, 0]})", "field 'Kinds._rot': expected Euler degrees"},
           BadValue{R"({"_tint": "#12345G"})", "field 'Kinds._tint': expected [r, g, b, a]"},
           BadValue{R"({"_numbers": {"a": 1}})", "field 'Kinds._numbers': expected a list, got an object"},
           BadValue{R"({"_settings": {"slots": [{"ID": "a"}, {"ID": 5}]}})",
                    "field 'Kinds._settings.slots[1].ID': expected a text"},
           BadValue{R"({"_settings": {"slots": [{"ID": "a", "cnt": 1}]}})",
                    "field 'Kinds._settings.slots[0].cnt': unknown field"},
           BadValue{R"({"_desk": "k"})", "field 'Kinds._desk': expected a reference"},
           BadValue{R"({"_desk": {"ref": "k", "template": "x"}})",
                    "field 'Kinds._desk': a reference needs exactly one of"},
           BadValue{R"({"_desk": {"ref": "k", "component": "Desks"}})",
                    "field 'Kinds._desk': unknown component type 'Desks'"},
       }) {
    SCOPED_TRACE(c.fields);
    // The rows share one world and its log, so the lines of the row before have to go.
    sim.ClearLogs();
    Kinds* k = LoadKinds(c.fields);
    const auto lines = ContentLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Content 'Scenes/Master.json': object 'K': "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    // These defaults are checked for every row, so a bad value must neither be stored nor disturb
    // the other fields.
    EXPECT_FALSE(k->flag);
    EXPECT_EQ(k->i32, 7);
    EXPECT_EQ(k->numbers, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(k->desk.Get(), nullptr);
  }
}

struct DictionaryCase {
  const char* name;
  const char* fields;
  std::map<std::string, std::int32_t> expected;
};

// Keys and values are stored as two lists and paired by position: for A, B, A with 1, 2, 3 the
// second A replaces 1 with 3. Lists of unequal length give an empty map, not the pairs that would
// still match. Each case is checked on a placed object, on the template and on a copy made at run
// time.
TEST_F(FieldKindsTest, DictionariesAreRebuiltFromTheirListsBeforeAwakeAndInCopies) {
  int n = 0;
  for (const DictionaryCase& c : {
           DictionaryCase{"pairs", R"({"m_keys": ["A", "B"], "m_values": [1, 2]})", {{"A", 1}, {"B", 2}}},
           DictionaryCase{"a key twice: the later value",
                          R"({"m_keys": ["A", "B", "A"], "m_values": [1, 2, 3]})",
                          {{"A", 3}, {"B", 2}}},
           DictionaryCase{"unequal lengths: empty", R"({"m_keys": ["A", "B"], "m_values": [1]})", {}},
           DictionaryCase{"no lists: empty", R"({})", {}},
       }) {
    SCOPED_TRACE(c.name);
    // One template path per case: the world caches templates by path.
    const std::string path = "Templates/Dict" + std::to_string(++n);
    files[path + ".json"] = std::string(R"({"root": {"components": [{"type": "Kinds", "fields": )") + c.fields + "}]}}";
    files["Scenes/Master.json"] = R"({"objects": [{"template": ")" + path + R"(", "name": "Placed"}]})";
    ASSERT_TRUE(sim->LoadScene("Master"));
    auto* placed = Get<Kinds>("Placed");
    EXPECT_EQ(placed->map, c.expected);
    // Taken during Awake, so it shows that the map was already filled then, which the comparison
    // above can't.
    EXPECT_EQ(placed->mapSizeAtAwake, c.expected.size());
    GameObject* tpl = sim->LoadResource(path);
    EXPECT_EQ(tpl->GetComponent<Kinds>()->map, c.expected) << "data read straight from a template is rebuilt too";
    EXPECT_EQ(sim->Instantiate(*tpl).GetComponent<Kinds>()->mapSizeAtAwake, c.expected.size());
  }
}

// Exists for its name: the last segment, "Queue", is the same as that of Tests.Content.Queue.
class OtherQueue final : public Component {
  ENGINE_COMPONENT(OtherQueue, "Other.Queue")
};

TEST(ComponentRegistryTest, FindsByFullAndShortNameAndRefusesSharedShortNames) {
  ComponentRegistry r = TestRegistry();
  EXPECT_EQ(r.Find("Tests.Content.Desk").type->shortName, "Desk");
  EXPECT_EQ(r.Find("Desk").type->fullName, "Tests.Content.Desk");
  EXPECT_EQ(r.Find("Content.Desk").lookup, ComponentRegistry::Lookup::Unknown)
      << "only the last segment is a short name";
  r.Register<OtherQueue>();
  r.Register<OtherQueue>();  // registering twice is harmless
  // With two components of this short name the lookup picks neither, so content can't silently get
  // the wrong type. The full names below still work.
  EXPECT_EQ(r.Find("Queue").lookup, ComponentRegistry::Lookup::Ambiguous);
  EXPECT_EQ(r.Find("Tests.Content.Queue").type->fullName, "Tests.Content.Queue");
  EXPECT_EQ(r.Find("Other.Queue").type->fullName, "Other.Queue");
  // Creates a Desk through the registry entry alone, as a caller without the C++ type would; the
  // cast then confirms the real type, and `is` must accept it for Desk and reject it for Probe.
  auto made = r.Find("Desk").type->create();
  EXPECT_NE(dynamic_cast<Desk*>(made.get()), nullptr);
  EXPECT_TRUE(r.Find("Desk").type->is(*made));
  EXPECT_FALSE(r.Find("Probe").type->is(*made));
}

}  // namespace
}  // namespace engine::test
