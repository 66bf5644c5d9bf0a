// Observable dictionary: Changed counts, insertion order, shared and model values, JSON forms and read rules.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/collections/ObservableDict.h"
#include "tests/foundation/collections/TestRecords.h"

namespace airport::test {
namespace {

using Dict = ObservableDict<std::string, int>;
using Pairs = std::vector<std::pair<std::string, int>>;

// Tests an observable dictionary for three things: how often Changed is raised, in which order
// entries are enumerated, and how it is written to and read from JSON. The tests fill a
// dictionary, subscribe a counter to Changed, act, and then compare the counter and the contents.
// Items copies the entries into a vector in enumeration order, so comparing with it checks the
// order as well as the values.
Pairs Items(const Dict& d) { return Pairs(d.begin(), d.end()); }

TEST(ObservableDictTest, ChangedCountTable) {
  struct Case {
    const char* name;
    // An operation may hold checks of its own, for a returned value or a thrown error; the loop
    // below then checks the count and the contents.
    std::function<void(Dict&)> op;
    int changed;
    Pairs after;
  };
  // Set notifies even when the stored value is equal, while calls that fail, plain reads and
  // reading JSON do not notify at all.
  const std::vector<Case> cases = {
      {"Add", [](Dict& d) { d.Add("C", 3); }, 1, {{"A", 1}, {"B", 2}, {"C", 3}}},
      {"Add of a pair",
       [](Dict& d) {
         // The inner braces build one pair, which selects the overload that takes an entry in
         // place of a key and a value.
         d.Add({"C", 3});
       },
       1,
       {{"A", 1}, {"B", 2}, {"C", 3}}},
      {"Add of a present key fails",
       [](Dict& d) { EXPECT_THROW(d.Add("A", 9), std::invalid_argument); },
       0,
       {{"A", 1}, {"B", 2}}},
      {"Remove", [](Dict& d) { EXPECT_TRUE(d.Remove("A")); }, 1, {{"B", 2}}},
      {"Remove of a missing key", [](Dict& d) { EXPECT_FALSE(d.Remove("Z")); }, 0, {{"A", 1}, {"B", 2}}},
      {"Remove of a pair is not supported",
       [](Dict& d) {
         EXPECT_THROW((void)d.Remove(Dict::value_type{"A", 1}), NotImplementedError);
       },
       0,
       {{"A", 1}, {"B", 2}}},
      {"CopyTo is not supported",
       [](Dict& d) {
         // The target holds a recognisable filler, so the comparison after the throw shows that
         // nothing was copied before it.
         std::vector<Dict::value_type> array(4, {"X", 9});
         EXPECT_THROW(d.CopyTo(array, 0), NotImplementedError);
         EXPECT_EQ(array, std::vector<Dict::value_type>(4, {"X", 9}));
       },
       0,
       {{"A", 1}, {"B", 2}}},
      {"indexer write of the stored value", [](Dict& d) { d.Set("A", 1); }, 1, {{"A", 1}, {"B", 2}}},
      {"indexer write replaces in place", [](Dict& d) { d.Set("A", 5); }, 1, {{"A", 5}, {"B", 2}}},
      {"indexer write adds", [](Dict& d) { d.Set("Z", 5); }, 1, {{"A", 1}, {"B", 2}, {"Z", 5}}},
      {"Clear", [](Dict& d) { d.Clear(); }, 1, {}},
      {"reads",
       [](Dict& d) {
         // Reading by index never inserts: a missing key throws, as a later row shows, unlike the
         // index operator of std::map.
         EXPECT_EQ(d["B"], 2);
         int v = 0;
         EXPECT_TRUE(d.TryGetValue("A", v));
         EXPECT_EQ(v, 1);
         EXPECT_FALSE(d.TryGetValue("Z", v));
         // A failed lookup leaves the output variable as it was, here the 1 from the call before.
         EXPECT_EQ(v, 1);
         EXPECT_TRUE(d.ContainsKey("A"));
         EXPECT_TRUE(d.Contains({"A", 1}));
         // Contains compares the value as well as the key, so "A" with 2 does not match.
         EXPECT_FALSE(d.Contains({"A", 2}));
         EXPECT_EQ(d.Count(), 2);
         EXPECT_EQ(d.Keys().Count(), 2);
         EXPECT_FALSE(d.IsReadOnly());
         (void)d.ToJson();
       },
       0,
       {{"A", 1}, {"B", 2}}},
      {"indexer read of a missing key",
       [](Dict& d) { EXPECT_THROW((void)d["Z"], std::out_of_range); },
       0,
       {{"A", 1}, {"B", 2}}},
      {"reading JSON", [](Dict& d) { EXPECT_TRUE(d.ReadJson(R"({"_keys":["Q"],"_values":[7]})")); }, 0, {{"Q", 7}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dict dict;
    dict.Add("A", 1);
    dict.Add("B", 2);
    int changed = 0;
    // Subscribed after the two entries are in, so that filling the dictionary is not counted.
    dict.Changed.Add([&] { ++changed; });
    c.op(dict);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(Items(dict), c.after);
  }
}

TEST(ObservableDictTest, ClearOfAnEmptyDictionaryStillNotifiesOnce) {
  Dict dict;
  int changed = 0;
  dict.Changed.Add([&] { ++changed; });
  // The notification does not depend on whether there was anything to remove.
  dict.Clear();
  EXPECT_EQ(changed, 1);
}

TEST(ObservableDictTest, EnumerationFollowsFirstInsertionAndARemovedKeyComesBackLast) {
  Dict dict;
  for (const char* k : {"Z", "A", "M"}) dict.Add(k, 0);
  // Writing to a present key keeps its place, so "A" stays second.
  dict.Set("A", 4);
  EXPECT_EQ(Items(dict), (Pairs{{"Z", 0}, {"A", 4}, {"M", 0}}));
  dict.Remove("Z");
  // Removing a key gives up its place; adding it again puts it at the end, not back at the front.
  dict.Add("Z", 1);
  EXPECT_EQ(Items(dict), (Pairs{{"A", 4}, {"M", 0}, {"Z", 1}}));
  // The views of keys and values must follow the same order as the entries, so that the two can be
  // matched by position.
  std::vector<std::string> keys(dict.Keys().begin(), dict.Keys().end());
  std::vector<int> values(dict.Values().begin(), dict.Values().end());
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "M", "Z"}));
  EXPECT_EQ(values, (std::vector<int>{4, 0, 1}));
}

TEST(ObservableDictTest, CopyKeepsTheOrderAndIsIndependent) {
  Dict source;
  source.Add("B", 2);
  source.Add("A", 1);
  int changed = 0;
  source.Changed.Add([&] { ++changed; });
  // The copy takes the entries and their order but not the subscribers: the changes made to it
  // leave the counter of the source at 0.
  Dict copy(source);
  copy.Set("C", 3);
  copy.Remove("B");
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Items(source), (Pairs{{"B", 2}, {"A", 1}}));
  EXPECT_EQ(Items(copy), (Pairs{{"A", 1}, {"C", 3}}));
}

TEST(ObservableDictTest, SharedRecordIsPublishedByRemovingAndAddingItsKey) {
  ObservableDict<int, std::shared_ptr<Reward>> dict;
  dict.Add(1, std::make_shared<Reward>());
  int changed = 0;
  dict.Changed.Add([&] { ++changed; });
  // Copies the pointer, not the record, so this and the dictionary share one object. It also keeps
  // the record alive while its key is removed below.
  std::shared_ptr<Reward> record = dict[1];
  record->isCollected = true;  // the held record itself, silently
  EXPECT_TRUE(dict[1]->isCollected);
  EXPECT_EQ(changed, 0);
  // The dictionary cannot see a write inside a plain record, so the key is taken out and put back
  // to tell subscribers. That raises Changed twice, once for each call.
  dict.Remove(1);
  dict.Add(1, record);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(dict.ToJson(), R"({"_keys":[1],"_values":[{"isCollected":true,"timeExpired":false}]})");
}

TEST(ObservableDictTest, ModelValuesRaiseChangedWhileHeld) {
  auto a = std::make_shared<Model>();
  ObservableDict<std::string, std::shared_ptr<Model>> dict;
  int changed = 0;
  dict.Changed.Add([&] { ++changed; });
  dict.Add("a", a);
  a->PropertyChanged.Raise();
  // One notification is for the Add and one is passed on from the model.
  EXPECT_EQ(changed, 2);
  // Replaces the model, which lives on through the local pointer. The dictionary must have stopped
  // listening to it, or the second Raise would be counted.
  dict.Set("a", std::make_shared<Model>());
  // Drops the notification of the Set itself, so only the model's event could raise the count
  // again.
  changed = 0;
  a->PropertyChanged.Raise();
  EXPECT_EQ(changed, 0);
}

TEST(ObservableDictTest, ChangingWhileEnumeratingThrowsInsteadOfUndefinedBehaviour) {
  Dict dict;
  dict.Add("A", 1);
  dict.Add("B", 2);
  // Each pass would store a new key and so change the entries under the running loop; the
  // dictionary has to notice this and throw std::logic_error.
  EXPECT_THROW(
      {
        for (const auto& [k, v] : dict) dict.Set(k + "x", v);
      },
      std::logic_error);
  // The view of the keys needs the same guard, since removing an entry changes what it is walking
  // over.
  EXPECT_THROW(
      {
        for (const auto& k : dict.Keys()) dict.Remove(k);
      },
      std::logic_error);
}

TEST(ObservableDictTest, WrittenForms) {
  Dict dict;
  dict.Add("A", 3);
  EXPECT_EQ(dict.ToJson(), R"({"_keys":["A"],"_values":[3]})");
  // An empty dictionary writes both arrays, empty but present.
  EXPECT_EQ(Dict().ToJson(), R"({"_keys":[],"_values":[]})");
  ObservableDict<int, float> numbers;
  // Number keys are written as numbers, and 2 stays before 1 because the output follows insertion,
  // not sorting.
  numbers.Add(2, 0.25f);
  numbers.Add(1, 1.5f);
  EXPECT_EQ(numbers.ToJson(), R"({"_keys":[2,1],"_values":[0.25,1.5]})");
  ObservableDict<std::string, bool> flags;
  flags.Add("gate", true);
  EXPECT_EQ(flags.ToJson(), R"({"_keys":["gate"],"_values":[true]})");
}

TEST(ObservableDictTest, ReadTable) {
  struct Case {
    const char* text;
    bool parsed;
    Pairs pairs;
  };
  // Keys and values are matched by position. A repeated key keeps its first place and takes the
  // last value, so A, B, A with 1, 2, 3 gives A 3, B 2. Missing values become 0 and surplus ones
  // are dropped. If either array is absent or null the result is empty.
  const std::vector<Case> cases = {
      {R"({"_keys":["A","B"],"_values":[1,2]})", true, {{"A", 1}, {"B", 2}}},
      {R"({"_keys":["A","B","A"],"_values":[1,2,3]})", true, {{"A", 3}, {"B", 2}}},
      {R"({"_keys":["A","B"],"_values":[1]})", true, {{"A", 1}, {"B", 0}}},
      {R"({"_keys":["A"],"_values":[1,2]})", true, {{"A", 1}}},
      {R"({"_keys":["A"],"_values":[]})", true, {{"A", 0}}},  // an empty array is present
      {R"({"_keys":["A","B"]})", true, {}},                   // no values: empty
      {R"({"_keys":["A"],"_values":null})", true, {}},
      {R"({"_values":[1]})", true, {}},
      {R"({"_keys":[],"_values":[]})", true, {}},
      {"{\n  \"_keys\" : [ \"A\" ],\n  \"_values\" : [ 4 ]\n}", true, {{"A", 4}}},
      {"", true, {}},
      {R"({"_keys":["A"],"_values":[1)", false, {{"old", 1}}},  // malformed: unchanged
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Dict dict;
    // An entry from before the read tells a dictionary that was emptied from one that was left
    // untouched, as malformed text must leave it.
    dict.Add("old", 1);
    int changed = 0;
    dict.Changed.Add([&] { ++changed; });
    EXPECT_EQ(dict.ReadJson(c.text).parsed, c.parsed);
    EXPECT_EQ(Items(dict), c.pairs);
    // Reading replaces the contents silently, whether it succeeds or fails, so a caller who needs
    // subscribers to know has to tell them.
    EXPECT_EQ(changed, 0);
  }
}

TEST(ObservableDictTest, MissingSharedRecordsReadAsDefaultRecords) {
  ObservableDict<int, std::shared_ptr<Reward>> dict;
  // Two keys but one value: the second key gets a record with default fields, not a null pointer.
  // The first record lacks a field, which keeps its default.
  ASSERT_TRUE(dict.ReadJson(R"({"_keys":[1,2],"_values":[{"isCollected":true}]})"));
  ASSERT_EQ(dict.Count(), 2);
  EXPECT_TRUE(dict[1]->isCollected);
  // Must stop the test on null, because the next lines use the pointer.
  ASSERT_NE(dict[2], nullptr);
  EXPECT_FALSE(dict[2]->isCollected);
  EXPECT_FALSE(dict[2]->timeExpired);
}

TEST(ObservableDictTest, RoundTrip) {
  ObservableDict<std::string, float> dict;
  // 0.1f has no exact decimal or binary form as 0.1, and the check below is for equality, so
  // enough digits must be written to restore the same float.
  dict.Add("x", 0.1f);
  dict.Add("y", -2.5f);
  ObservableDict<std::string, float> back;
  ASSERT_TRUE(back.ReadJson(dict.ToJson()));
  EXPECT_EQ(back["x"], 0.1f);
  EXPECT_EQ(back["y"], -2.5f);
  Dict empty;
  // The empty form must be accepted as input as well, not treated as an error.
  ASSERT_TRUE(empty.ReadJson(Dict().ToJson()));
  EXPECT_EQ(empty.Count(), 0);
}

}  // namespace
}  // namespace airport::test

namespace airport::test {
namespace {

// Flags are kept packed by the standard library; their values must read back like any other.
TEST(ObservableDictTest, FlagValuesRoundTrip) {
  ObservableDict<std::string, bool> flags;
  flags.Add("sound", true);
  // A false between two true values shows a flag that is read from or written to its neighbour's
  // place.
  flags.Add("music", false);
  flags.Add("haptics", true);
  EXPECT_EQ(flags.ToJson(), R"({"_keys":["sound","music","haptics"],"_values":[true,false,true]})");
  ObservableDict<std::string, bool> back;
  // Reads into a fresh dictionary, so the flags checked below can only come from the text.
  ASSERT_TRUE(back.ReadJson(flags.ToJson()));
  EXPECT_TRUE(back["sound"]);
  EXPECT_FALSE(back["music"]);
  EXPECT_TRUE(back["haptics"]);
}

}  // namespace
}  // namespace airport::test
