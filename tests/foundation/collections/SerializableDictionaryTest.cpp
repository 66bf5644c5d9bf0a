// Serializable dictionary: rebuild rules of the stored arrays, JSON form, content fields and copies.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonRecord.h"
#include "foundation/collections/SerializableDictionary.h"
#include "tests/foundation/collections/TestRecords.h"
#include "tests/support/SimWorld.h"

namespace airport::test {
namespace {

using SerialDict = SerializableDictionary<std::string, int>;
using Pairs = std::vector<std::pair<std::string, int>>;

// Checks a dictionary that is stored as two parallel arrays, m_keys and m_values.
// OnBeforeSerialize fills the arrays from the pairs; after a read the pairs are rebuilt from them
// if their lengths agree, and the arrays are then dropped. If the lengths differ, the arrays stay
// and the pairs are left alone, so has_value on StoredKeys tells which way a read went. The same
// route is taken through the dictionary's own JSON calls, the general record serialiser, the
// copying of an object and the loading of level content.
Pairs Items(const SerialDict& d) { return Pairs(d.begin(), d.end()); }

TEST(SerializableDictionaryTest, ReadTable) {
  struct Case {
    const char* text;
    Pairs pairs;
    bool arraysKept;  // the arrays stay as read when nothing was rebuilt
  };
  // For keys A, B, A with values 1, 2, 3 the later 3 replaces 1, but A keeps its first place,
  // giving A 3, B 2. A missing m_values counts as a length mismatch, whereas two empty arrays
  // agree and rebuild to no pairs.
  const std::vector<Case> cases = {
      {R"({"m_keys":["A","B"],"m_values":[1,2]})", {{"A", 1}, {"B", 2}}, false},
      {R"({"m_keys":["A","B","A"],"m_values":[1,2,3]})", {{"A", 3}, {"B", 2}}, false},
      {R"({"m_keys":["A","B"],"m_values":[1]})", {}, true},
      {R"({"m_keys":["A"],"m_values":[]})", {}, true},
      {R"({"m_keys":["A","B"]})", {}, true},
      {R"({"m_keys":[],"m_values":[]})", {}, false},
      {"{ \"m_keys\" : [\n\"A\" ] , \"m_values\" : [ 5 ] }", {{"A", 5}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SerialDict dict;
    // Succeeds for the mismatched rows as well: the result speaks for the JSON, not for whether
    // pairs were rebuilt.
    ASSERT_TRUE(dict.ReadJson(c.text));
    EXPECT_EQ(Items(dict), c.pairs);
    EXPECT_EQ(dict.StoredKeys().has_value(), c.arraysKept);
  }
}

TEST(SerializableDictionaryTest, UnequalArraysLeaveTheFormerPairs) {
  SerialDict dict;
  dict.Add("A", 1);
  // Fills the arrays as a write would, so the read that follows meets arrays that already hold
  // something.
  dict.OnBeforeSerialize();
  EXPECT_EQ(*dict.StoredKeys(), std::vector<std::string>{"A"});
  // as the level content would set them: one key too many
  engine::JsonValue form = *engine::ParseJson(R"({"m_keys":["A","B"],"m_values":[7]})");
  EXPECT_TRUE(engine::FromJsonValue(form, dict));
  // Two keys against one value block the rebuild, so A keeps 1 and the 7 is never taken over.
  EXPECT_EQ(Items(dict), (Pairs{{"A", 1}}));
}

TEST(SerializableDictionaryTest, WrittenFormListsPairsInEnumerationOrder) {
  SerialDict dict;
  // B goes in before A so that insertion order and sorted order differ in the written text.
  dict.Add("B", 2);
  dict.Add("A", 1);
  EXPECT_EQ(dict.ToJson(), R"({"m_keys":["B","A"],"m_values":[2,1]})");
  EXPECT_EQ(SerialDict().ToJson(), R"({"m_keys":[],"m_values":[]})");
  SerialDict back;
  ASSERT_TRUE(back.ReadJson(dict.ToJson()));
  EXPECT_EQ(Items(back), (Pairs{{"B", 2}, {"A", 1}}));
  EXPECT_FALSE(back.StoredKeys().has_value());
  EXPECT_FALSE(back.StoredValues().has_value());
}

TEST(SerializableDictionaryTest, BeforeWritingAnEmptyDictionaryHasEmptyArrays) {
  SerialDict dict;
  // Absent and empty are different states: the arrays do not exist until a write is prepared, even
  // for a dictionary without pairs.
  EXPECT_FALSE(dict.StoredKeys().has_value());
  dict.OnBeforeSerialize();
  // Asserted rather than expected, because reading through an empty optional below would be
  // undefined.
  ASSERT_TRUE(dict.StoredKeys().has_value());
  ASSERT_TRUE(dict.StoredValues().has_value());
  EXPECT_TRUE(dict.StoredKeys()->empty());
  EXPECT_TRUE(dict.StoredValues()->empty());
}

TEST(SerializableDictionaryTest, TheRecordSerialiserSeesOnlyTheArrays) {
  SerializableDictionary<int, Gate> dict;
  dict.Add(2, {"G2", 5});
  // Nothing here calls OnBeforeSerialize, so the general writer has to trigger the filling itself;
  // otherwise the pair would be lacking from the text.
  EXPECT_EQ(engine::ToJson(dict), R"({"m_keys":[2],"m_values":[{"ID":"G2","quota":5}]})");
  EXPECT_EQ(dict.Count(), 1);  // writing keeps the pairs

  SerializableDictionary<int, Gate> back;
  ASSERT_TRUE(engine::FromJson(R"({"m_keys":[1,2],"m_values":[{"ID":"a"},{"ID":"b","quota":2}]})", back));
  ASSERT_EQ(back.Count(), 2);
  // The index is a key and not a position: key 2 belongs to the second entry.
  EXPECT_EQ(back[2], (Gate{"b", 2}));
  EXPECT_EQ(back.Values().begin()->ID, "a");
}

// The gap in the numbers shows that a key is written as its underlying value, 3, and not as its
// position, 1.
enum class Stage { First = 0, Second = 3 };

TEST(SerializableDictionaryTest, DictionaryOperations) {
  SerializableDictionary<Stage, engine::Vector3> dict;
  dict.Add(Stage::Second, {1, 2, 3});
  // Add refuses a key that is present, while Set, used twice on one key further down, overwrites
  // it.
  EXPECT_THROW(dict.Add(Stage::Second, {}), std::invalid_argument);
  // Reading a missing key throws and, unlike the index operator of std::map, inserts nothing; the
  // JSON below still has one pair.
  EXPECT_THROW((void)dict[Stage::First], std::out_of_range);
  EXPECT_TRUE(dict.Contains(Stage::Second));
  // 3 equals the underlying number of Second, yet an int is not a Stage, so it compiles and simply
  // finds nothing.
  EXPECT_FALSE(dict.Contains(3));  // a key of another type
  EXPECT_FALSE(dict.Contains(std::string("Second")));
  EXPECT_EQ(engine::ToJson(dict), R"({"m_keys":[3],"m_values":[{"x":1,"y":2,"z":3}]})");

  SerialDict texts;
  texts.Set("a", 1);
  texts.Set("a", 2);
  EXPECT_TRUE(texts.Contains("a"));
  EXPECT_TRUE(texts.Contains(std::pair<std::string, int>{"a", 2}));
  // Removing by pair needs the value to match as well. The stored value is 2, so the pair with 1
  // leaves the entry in place for the lookups below.
  EXPECT_FALSE(texts.Remove(std::pair<std::string, int>{"a", 1}));
  int v = 0;
  EXPECT_TRUE(texts.TryGetValue("a", v));
  EXPECT_EQ(v, 2);
  std::vector<std::pair<std::string, int>> out(2);
  // Starts at slot 1 of two, which is just enough room for the single pair.
  texts.CopyTo(out, 1);
  EXPECT_EQ(out[1].first, "a");
  EXPECT_TRUE(texts.Remove("a"));
  EXPECT_FALSE(texts.Remove("a"));
}

struct Holder final : engine::Component {
  // The level content names the component by this text in its type entry.
  ENGINE_COMPONENT(Holder, "Test.Holder")
  SerializableDictionary<std::string, engine::Handle<engine::GameObject>> targets;
  // Offers the whole dictionary to the engine as one field; the level content sets it under the
  // same name.
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "targets", targets); }
};

TEST(SerializableDictionaryTest, CopiedWithItsObjectReferencesPointIntoTheCopy) {
  engine::test::SimWorld sim;
  engine::GameObject& root = sim->CreateGameObject("root");
  // The child sits under root, so Instantiate copies it along with the holder that refers to it.
  engine::GameObject& child = sim->CreateGameObject("child", &root.GetTransform());
  auto& holder = root.AddComponent<Holder>();
  holder.targets.Add("child", &child);

  engine::GameObject& copy = sim->Instantiate(root);
  auto* copied = copy.GetComponent<Holder>();
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->targets.Count(), 1);
  engine::GameObject* target = copied->targets["child"].Get();
  ASSERT_NE(target, nullptr);
  EXPECT_NE(target, &child);
  // Being different from the old child is not enough: the reference must lead to the child below
  // the new root.
  EXPECT_EQ(target->GetTransform().Parent(), &copy.GetTransform());
}

TEST(SerializableDictionaryTest, LevelContentSetsThePairsWithReferences) {
  engine::test::SimWorld sim;
  engine::ComponentRegistry registry;
  registry.Register<Holder>();
  engine::ContentDef def;
  // Serves a single path and answers nullopt to others, so LoadScene must turn the name Level into
  // this path.
  def.readFile = [](const std::string& path) -> std::optional<std::string> {
    if (path != "Scenes/Level.json") return std::nullopt;
    // The holder refers to gate before that object appears in the list, so references have to be
    // resolved after the objects exist. The second one is a path, an id followed by a child's
    // name.
    return R"({"objects": [
      {"id": "holder", "components": [{"type": "Test.Holder", "fields": {
         "targets": {"m_keys": ["gate", "desk"], "m_values": [{"ref": "gate"}, {"ref": "holder/Desk"}]}}}],
       "children": [{"name": "Desk"}]},
      {"id": "gate", "name": "Gate"}]})";
  };
  // The registry is moved away here, so component types have to be registered before this call.
  engine::ContentLoader(std::move(registry), def).Install(sim.world());
  ASSERT_TRUE(sim->LoadScene("Level"));
  auto* holder = sim->FindObjectOfType<Holder>();
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->targets.Count(), 2);
  ASSERT_NE(holder->targets["gate"].Get(), nullptr);
  EXPECT_EQ(holder->targets["gate"]->Name(), "Gate");
  ASSERT_NE(holder->targets["desk"].Get(), nullptr);
  EXPECT_EQ(holder->targets["desk"]->Name(), "Desk");
  // Keys keep the order of m_keys, gate before desk.
  EXPECT_EQ(holder->targets.Keys().begin()->c_str(), std::string("gate"));
  // The arrays are gone, so the rebuild took place after loading just as it does after ReadJson.
  EXPECT_FALSE(holder->targets.StoredKeys().has_value());
}

TEST(SerializableDictionaryTest, ChangingWhileEnumeratingThrows) {
  SerialDict dict;
  dict.Add("A", 1);
  // Each pass would add a new key, A! and then A!!, so an enumeration that followed its own
  // additions would not end. The check stops it with an exception.
  EXPECT_THROW(
      {
        for (const auto& [k, v] : dict) dict.Set(k + "!", v);
      },
      std::logic_error);
}

}  // namespace
}  // namespace airport::test
