// Observable list: Changed counts per operation, value and shared elements, JSON forms, enumeration safety.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/collections/ObservableList.h"
#include "tests/foundation/collections/TestRecords.h"

namespace airport::test {
namespace {

using IntList = ObservableList<int>;

// Drives ObservableList through edits, reads, enumeration, copies and JSON, and checks both the
// content and how often Changed is raised. The usual path is to build a list, subscribe a lambda
// that bumps a local counter, act, then compare the counter and the content, which Items copies
// out through the list's own iterators. Handlers are attached after the starting content is in
// place, or the counter is set back to zero, so that only the step under test is counted. Edits
// raise Changed, while ReadJson replaces the content without raising it.
std::vector<int> Items(const IntList& l) { return std::vector<int>(l.begin(), l.end()); }

TEST(ObservableListTest, ChangedCountTable) {
  struct Case {
    const char* name;
    // Receives a fresh list holding 5, 8, 5 with the counting handler already attached.
    std::function<void(IntList&)> op;
    int changed;
    std::vector<int> after;
  };
  // The starting 5, 8, 5 holds a duplicate on purpose: Remove(5) must give 8, 5, while taking the
  // last match would give 5, 8. Writing an equal element still counts as a change, but a failed
  // Remove, a read or a call that throws does not.
  const std::vector<Case> cases = {
      {"Add appends", [](IntList& l) { l.Add(1); }, 1, {5, 8, 5, 1}},
      {"Remove takes the first equal", [](IntList& l) { EXPECT_TRUE(l.Remove(5)); }, 1, {8, 5}},
      {"Remove of a missing element", [](IntList& l) { EXPECT_FALSE(l.Remove(9)); }, 0, {5, 8, 5}},
      {"RemoveAt moves the later ones up", [](IntList& l) { l.RemoveAt(1); }, 1, {5, 5}},
      {"indexer write of the same element", [](IntList& l) { l.Set(0, 5); }, 1, {5, 8, 5}},
      {"indexer write", [](IntList& l) { l.Set(2, 7); }, 1, {5, 8, 7}},
      {"Clear", [](IntList& l) { l.Clear(); }, 1, {}},
      {"reads",
       [](IntList& l) {
         EXPECT_EQ(l[1], 8);
         EXPECT_TRUE(l.Contains(8));
         EXPECT_FALSE(l.Contains(6));
         EXPECT_EQ(l.Count(), 3);
         EXPECT_FALSE(l.IsReadOnly());
         // One slot more than the list has elements, so that copying from index 1 fills slots 1 to
         // 3 and slot 0 shows its untouched 0.
         std::vector<int> out(4, 0);
         l.CopyTo(out, 1);
         EXPECT_EQ(out, (std::vector<int>{0, 5, 8, 5}));
         (void)l.ToJson();
       },
       0,
       {5, 8, 5}},
      {"RemoveAt out of range", [](IntList& l) { EXPECT_THROW(l.RemoveAt(3), std::out_of_range); }, 0, {5, 8, 5}},
      {"indexer write out of range", [](IntList& l) { EXPECT_THROW(l.Set(-1, 0), std::out_of_range); }, 0, {5, 8, 5}},
      {"indexer read out of range", [](IntList& l) { EXPECT_THROW((void)l[3], std::out_of_range); }, 0, {5, 8, 5}},
      {"CopyTo a short array",
       [](IntList& l) {
         // Two slots cannot take three elements, so the copy is refused with an exception.
         std::vector<int> out(2);
         EXPECT_THROW(l.CopyTo(out, 0), std::out_of_range);
       },
       0,
       {5, 8, 5}},
      {"reading JSON", [](IntList& l) { EXPECT_TRUE(l.ReadJson(R"({"_list":[1]})")); }, 0, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The constructor fills the list before the handler exists, so the starting content adds
    // nothing to the count.
    IntList list(std::vector<int>{5, 8, 5});
    int changed = 0;
    list.Changed.Add([&] { ++changed; });
    c.op(list);
    EXPECT_EQ(changed, c.changed);
    // Checked for the throwing cases too: a rejected index must leave 5, 8, 5 as it was.
    EXPECT_EQ(Items(list), c.after);
  }
}

TEST(ObservableListTest, ClearOfAnEmptyListStillNotifiesOnce) {
  IntList list;
  int changed = 0;
  list.Changed.Add([&] { ++changed; });
  // Clear has no shortcut for a list that is already empty, so subscribers hear of the call and
  // not of a difference.
  list.Clear();
  EXPECT_EQ(changed, 1);
}

TEST(ObservableListTest, HandlersSeeTheNewContent) {
  IntList list;
  std::vector<std::string> seen;
  // The handler writes the list out from inside the notification, so the edit has to be complete
  // before Changed is raised. Raising first would record an empty list for Add(3).
  list.Changed.Add([&] { seen.push_back(list.ToJson()); });
  list.Add(3);
  list.Add(7);
  list.Remove(3);
  EXPECT_EQ(seen, (std::vector<std::string>{R"({"_list":[3]})", R"({"_list":[3,7]})", R"({"_list":[7]})"}));
}

TEST(ObservableListTest, AFailingHandlerLeavesTheChangeApplied) {
  IntList list;
  list.Changed.Add([] { throw std::runtime_error("handler"); });
  // The exception passes through Add to the caller, and nothing is rolled back, so a caller that
  // catches it must not add the element again.
  EXPECT_THROW(list.Add(4), std::runtime_error);
  EXPECT_EQ(Items(list), std::vector<int>{4});
}

TEST(ObservableListTest, ReplacingARecordMovesItLastAndNotifiesTwice) {
  ObservableList<Gate> gates;
  gates.Add({"G1", 3});
  gates.Add({"G2", 4});
  int changed = 0;
  gates.Changed.Add([&] { ++changed; });

  Gate copy = gates[0];
  copy.quota = 9;  // a copy: the list is unchanged
  EXPECT_EQ(gates[0].quota, 3);
  // Gate equality compares both fields. The edited copy holds quota 9 and would not match the
  // stored G1 with quota 3, so the removal has to be given the stored value.
  EXPECT_TRUE(gates.Remove(gates[0]));
  gates.Add(copy);

  // One for Remove and one for Add; the two Adds at the top came before the handler.
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(gates[0].ID, "G2");
  EXPECT_EQ(gates[1], (Gate{"G1", 9}));
}

TEST(ObservableListTest, CopyIsIndependentAndRaisesNothing) {
  IntList source(std::vector<int>{1, 2});
  int changed = 0;
  source.Changed.Add([&] { ++changed; });
  // Copying takes the elements but not the subscribers. If the handler came along, the two edits
  // below would bring the count to 2.
  IntList copy(source);
  copy.Add(3);
  copy.Remove(1);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Items(source), (std::vector<int>{1, 2}));
  EXPECT_EQ(Items(copy), (std::vector<int>{2, 3}));
}

TEST(ObservableListTest, SharedRecordsEqualOnlyThemselves) {
  ObservableList<std::shared_ptr<Reward>> list;
  auto held = std::make_shared<Reward>();
  list.Add(held);
  // Both rewards have identical field values, yet shared pointers compare by address, so a new
  // object is never found.
  EXPECT_FALSE(list.Contains(std::make_shared<Reward>()));
  EXPECT_TRUE(list.Contains(held));
  int changed = 0;
  list.Changed.Add([&] { ++changed; });
  list[0]->isCollected = true;  // changes the held record, silently
  EXPECT_TRUE(held->isCollected);
  EXPECT_EQ(changed, 0);
}

TEST(ObservableListTest, ModelElementsRaiseChangedWhileHeld) {
  auto a = std::make_shared<Model>();
  auto b = std::make_shared<Model>();
  int changed = 0;
  {
    // The inner scope destroys both lists while a and b live on, which lets the end of the test
    // raise on an element whose lists are gone.
    ObservableList<std::shared_ptr<Model>> list;
    list.Changed.Add([&] { ++changed; });
    list.Add(a);
    list.Add(b);
    // Drops the two counts raised by the Adds, so that the next one comes from the element alone.
    changed = 0;
    a->PropertyChanged.Raise();
    EXPECT_EQ(changed, 1);
    // The list is now b, b. Raising on a should add 0 and raising on b should add 2, one for each
    // position that holds it.
    list.Set(0, b);  // a leaves, b is held twice
    changed = 0;
    a->PropertyChanged.Raise();
    b->PropertyChanged.Raise();
    EXPECT_EQ(changed, 2);

    // The copy subscribes to the elements for itself: it also holds b twice, so one raise on b
    // reaches its handler twice.
    ObservableList<std::shared_ptr<Model>> copy(list);
    int copyChanged = 0;
    copy.Changed.Add([&] { ++copyChanged; });
    b->PropertyChanged.Raise();
    EXPECT_EQ(copyChanged, 2);

    EXPECT_TRUE(list.ReadJson(R"({"_list":[{"value":4}]})"));
    changed = 0;
    list[0]->PropertyChanged.Raise();  // read elements are not subscribed
    EXPECT_EQ(changed, 0);
  }
  // The counter is declared outside the scope because the handler captured it by reference.
  changed = 0;
  b->PropertyChanged.Raise();  // the lists are gone: nothing is called
  EXPECT_EQ(changed, 0);
}

TEST(ObservableListTest, ChangingWhileEnumeratingThrowsInsteadOfUndefinedBehaviour) {
  IntList list(std::vector<int>{1, 2, 3});
  // Add itself succeeds, as the 4 in the final check shows; the exception comes when the loop
  // moves on to the next element of the changed list.
  EXPECT_THROW(
      {
        for (int v : list)
          if (v == 1) list.Add(4);
      },
      std::logic_error);

  // Find, change, leave: the pattern the game uses.
  for (int v : list) {
    if (v == 2) {
      // The break must follow at once, since leaving the loop avoids the step that would throw.
      // The loop variable is a copy, so it stays valid after the removal.
      list.Remove(v);
      break;
    }
  }
  EXPECT_EQ(Items(list), (std::vector<int>{1, 3, 4}));
}

TEST(ObservableListTest, WrittenForms) {
  EXPECT_EQ(IntList(std::vector<int>{3, 7}).ToJson(), R"({"_list":[3,7]})");
  EXPECT_EQ(IntList().ToJson(), R"({"_list":[]})");
  EXPECT_EQ(ObservableList<std::string>(std::vector<std::string>{"a", "b\"c"}).ToJson(), R"({"_list":["a","b\"c"]})");
  EXPECT_EQ(ObservableList<Gate>(std::vector<Gate>{{"G1", 3}}).ToJson(), R"({"_list":[{"ID":"G1","quota":3}]})");
  // 0.5 has an exact binary form, so the written text does not depend on rounding.
  EXPECT_EQ(ObservableList<float>(std::vector<float>{0.5f}).ToJson(), R"({"_list":[0.5]})");
}

TEST(ObservableListTest, ReadTable) {
  struct Case {
    const char* text;
    bool parsed;
    std::vector<int> items;
    // Separate from parsed: a list with one unreadable element still counts as parsed, puts 0 in
    // that place and reports a problem.
    bool problem;
  };
  const std::vector<Case> cases = {
      {R"({"_list":[3,7]})", true, {3, 7}, false},
      {"{ \"_list\" : [ 1 ,\n 2 ] }", true, {1, 2}, false},
      {R"({})", true, {}, false},
      {R"({"_list":null})", true, {}, false},
      {R"({"_list":[]})", true, {}, false},
      {"", true, {}, false},
      {R"({"_list":[1,"x",3]})", true, {1, 0, 3}, true},
      {R"({"_list":7})", true, {}, true},
      {R"({"_list":[1,)", false, {9}, true},  // malformed: unchanged
      {R"([1,2])", false, {9}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The 9 tells replaced from untouched. An empty object, a null or an empty text clears it,
    // while malformed text or a top-level array leaves it.
    IntList list(std::vector<int>{9});
    int changed = 0;
    list.Changed.Add([&] { ++changed; });
    engine::JsonReadResult r = list.ReadJson(c.text);
    EXPECT_EQ(r.parsed, c.parsed);
    EXPECT_EQ(!r.problem.empty(), c.problem) << r.problem;
    EXPECT_EQ(Items(list), c.items);
    EXPECT_EQ(changed, 0);
  }
}

TEST(ObservableListTest, RecordsRoundTrip) {
  ObservableList<Gate> gates(std::vector<Gate>{{"G1", 3}, {"G2", 0}});
  ObservableList<Gate> back;
  ASSERT_TRUE(back.ReadJson(gates.ToJson()));
  ASSERT_EQ(back.Count(), 2);
  // The non-zero quota matters here, because a lost field would come back as the default 0.
  EXPECT_EQ(back[0], (Gate{"G1", 3}));
  EXPECT_EQ(back[1], (Gate{"G2", 0}));
  IntList empty;
  ASSERT_TRUE(empty.ReadJson(IntList().ToJson()));
  EXPECT_EQ(empty.Count(), 0);
}

}  // namespace
}  // namespace airport::test
