// List and dictionary stats: their JSON text follows every reported change of the live collection.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "playerdata/records/LandingGateData.h"
#include "playerdata/records/PlayTimeRewardData.h"
#include "playerdata/stats/DictStat.h"
#include "playerdata/stats/ListStat.h"

namespace airport {
namespace {

using IntList = ObservableList<std::int32_t>;
using IntListPtr = std::shared_ptr<IntList>;

// Counts the raises of a stat's Changed event. The lambda captures this, so a counter must stay at
// the address where it was built while its connection is live; a copy or a moved one would leave
// the count going to the old object.
struct CollectionChangeCounter {
  explicit CollectionChangeCounter(BaseStat& stat) {
    connection = stat.Changed.Add([this] { ++count; });
  }
  // Raises seen since construction; changes made before the counter was attached are not included.
  int count = 0;
  engine::ScopedConnection connection;
};

struct CreateCase {
  const char* name;
  const char* text;
  const char* current;  // Current after creation
  int count;
};

class ListStatCreate : public ::testing::TestWithParam<CreateCase> {};

// Creation rewrites its input to the compact form, so "[1,2]" reads back as {"_list":[1,2]}. Text
// that cannot be parsed, such as "[1,", gives an empty list instead of an exception. The stat
// stays clean even when the text was altered on the way in.
TEST_P(ListStatCreate, NormalisesToTheCompactTextCleanAndSilently) {
  const CreateCase& c = GetParam();
  ListStat<std::int32_t> stat(c.text);
  EXPECT_EQ(stat.Current(), c.current);
  EXPECT_EQ(stat.Get<IntListPtr>()->Count(), c.count);
  EXPECT_FALSE(stat.IsDirty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ListStatCreate,
                         ::testing::Values(CreateCase{"Empty", "", "{\"_list\":[]}", 0},
                                           CreateCase{"BareArrayIsWrapped", "[1,2]", "{\"_list\":[1,2]}", 2},
                                           CreateCase{"SpacedForm", "{\"_list\" : [1,2]}", "{\"_list\":[1,2]}", 2},
                                           CreateCase{"NotJson", "[1,", "{\"_list\":[]}", 0}),
                         [](const ::testing::TestParamInfo<CreateCase>& p) { return std::string(p.param.name); });

// The two inputs end in the same empty form. A ListStat would have wrapped the bare array and kept
// its element; here the 1 is dropped.
TEST(DictStat, StartsFromTheEmptyForm) {
  DictStat<std::string, std::int32_t> stat("");
  EXPECT_EQ(stat.Current(), "{\"_keys\":[],\"_values\":[]}");
  DictStat<std::string, std::int32_t> bare("[1]");  // a bare array is no dictionary
  EXPECT_EQ(bare.Current(), "{\"_keys\":[],\"_values\":[]}");
}

TEST(ListStat, EveryReportedChangeMarksItDirtyAndRewritesTheText) {
  ListStat<std::int32_t> stat("");
  CollectionChangeCounter changes(stat);
  std::string seenInHandler;
  // Reads the text at the moment of the raise, to show the order of flag, event and rewrite inside
  // the stat.
  auto c = stat.Changed.Add([&] { seenInHandler = stat.Current(); });
  IntListPtr list = stat.Get<IntListPtr>();
  list->Add(3);
  EXPECT_TRUE(stat.IsDirty());
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(stat.Current(), "{\"_list\":[3]}");
  // The flag is raised before the text is rewritten: a handler sees the previous text.
  EXPECT_EQ(seenInHandler, "{\"_list\":[]}");
  // Both calls count: one raise from Add plus two from Clear makes 3.
  list->Clear();
  list->Clear();  // clearing an empty list is still a reported change
  EXPECT_EQ(changes.count, 3);
  EXPECT_EQ(stat.Current(), "{\"_list\":[]}");
  // The handler holds references to locals of this test, so it is detached before they go out of
  // scope.
  c.Disconnect();
}

// Get hands out the shared pointer itself, so callers edit the stat's own list. The type asked for
// must match exactly: the bare element type, a list of another element type and a list asked of a
// dictionary each throw, and so does Set with a single element.
TEST(ListStat, GetAnswersTheSameLiveListAndOnlyForItsExactType) {
  ListStat<std::int32_t> stat("");
  EXPECT_EQ(stat.Get<IntListPtr>(), stat.Get<IntListPtr>());
  EXPECT_THROW((void)stat.Get<std::int32_t>(), InvalidCastError);
  EXPECT_THROW((void)stat.Get<std::shared_ptr<ObservableList<std::string>>>(), InvalidCastError);
  DictStat<std::string, float> dict("");
  EXPECT_THROW((void)dict.Get<IntListPtr>(), InvalidCastError);
  EXPECT_THROW((void)stat.Set<std::int32_t>(1), InvalidCastError);
}

// Reconstruct swaps in a new list and keeps the given text with its spacing, unlike creation,
// which compacts it. The dirty flag is raised beforehand to show that loading neither clears it
// nor raises Changed.
TEST(ListStat, ReconstructKeepsTheTextAsGivenAndCutsOffTheOldList) {
  ListStat<std::int32_t> stat("[9]");
  IntListPtr before = stat.Get<IntListPtr>();
  stat.SetIsDirty(true);
  CollectionChangeCounter changes(stat);
  EXPECT_TRUE(stat.Reconstruct("{\"_list\" : [4]}"));
  EXPECT_EQ(stat.Current(), "{\"_list\" : [4]}");
  EXPECT_TRUE(stat.IsDirty());
  EXPECT_EQ(changes.count, 0);
  IntListPtr after = stat.Get<IntListPtr>();
  ASSERT_NE(after, before);
  EXPECT_EQ((*after)[0], 4);

  // Lowered again so that a change arriving from the old list would be visible in the flag.
  stat.SetIsDirty(false);
  before->Add(1);  // the old list no longer reaches the stat
  EXPECT_FALSE(stat.IsDirty());
  EXPECT_EQ(stat.Current(), "{\"_list\" : [4]}");
  // The first change on the new list serialises it afresh, so the spaces of the loaded text
  // disappear: [4] plus 5 becomes the compact [4,5].
  after->Add(5);
  EXPECT_EQ(stat.Current(), "{\"_list\":[4,5]}");

  const std::string same = stat.Current();
  EXPECT_TRUE(stat.Reconstruct(same));
  EXPECT_NE(stat.Get<IntListPtr>(), after);  // a new object even for the same text
}

// A failed load returns false but still leaves a usable stat: the broken text is kept as it was,
// and the list behind it is empty and clean.
TEST(ListStat, ReconstructFromADamagedTextLeavesAnEmptyListAndTheTextUntouched) {
  ListStat<std::int32_t> stat("");
  EXPECT_FALSE(stat.Reconstruct("{\"_list\":[1,2"));
  EXPECT_EQ(stat.Current(), "{\"_list\":[1,2");
  EXPECT_EQ(stat.Get<IntListPtr>()->Count(), 0);
  EXPECT_FALSE(stat.IsDirty());
  // The empty list is already connected, so its first change replaces the damaged text for good.
  stat.Get<IntListPtr>()->Add(8);
  EXPECT_EQ(stat.Current(), "{\"_list\":[8]}");
}

// Set with a text fills the list that callers already hold, where Reconstruct replaces it. The
// given text is compared with the current one first, and an identical text returns false without
// an event.
TEST(ListStat, SetRefillsTheSameListOneChangeAtATime) {
  ListStat<std::int32_t> stat("[1,2]");
  IntListPtr live = stat.Get<IntListPtr>();
  CollectionChangeCounter changes(stat);
  EXPECT_FALSE(stat.Set(std::string("{\"_list\":[1,2]}")));
  EXPECT_EQ(changes.count, 0);
  EXPECT_FALSE(stat.IsDirty());

  // The same two values with an extra space count as a different text, so the list is refilled and
  // marked dirty although its contents end up equal.
  EXPECT_TRUE(stat.Set(std::string("{\"_list\" : [1,2]}")));
  EXPECT_EQ(changes.count, 4);  // cleared, two additions, and once more at the end
  EXPECT_EQ(stat.Current(), "{\"_list\":[1,2]}");
  EXPECT_TRUE(stat.IsDirty());
  EXPECT_EQ(stat.Get<IntListPtr>(), live);
  EXPECT_EQ(live->Count(), 2);

  // The text is rejected before the list is cleared, so the two old elements survive.
  EXPECT_FALSE(stat.Set(std::string("not json")));  // refused: nothing changes
  EXPECT_EQ(live->Count(), 2);
}

TEST(ListStat, RecordsAreWrittenWithTheirFieldsInDeclaredOrder) {
  ListStat<LandingGateData> stat("");
  auto gates = stat.Get<std::shared_ptr<ObservableList<LandingGateData>>>();
  gates->Add(LandingGateData{"Gate_1", 12, 3});
  EXPECT_EQ(stat.Current(), "{\"_list\":[{\"ID\":\"Gate_1\",\"quota\":12,\"currentNumberOfPassenger\":3}]}");
  // A gate saves by removing its record and adding the new one: it moves last, two changes.
  gates->Add(LandingGateData{"Gate_2", 5, 5});
  CollectionChangeCounter changes(stat);
  // Remove finds the record by value, so the caller has to pass the old field values, here 12 and
  // 3, and not just the ID.
  ASSERT_TRUE(gates->Remove(LandingGateData{"Gate_1", 12, 3}));
  gates->Add(LandingGateData{"Gate_1", 12, 2});
  EXPECT_EQ(changes.count, 2);
  ListStat<LandingGateData> back("");
  ASSERT_TRUE(back.Reconstruct(stat.Current()));
  auto read = back.Get<std::shared_ptr<ObservableList<LandingGateData>>>();
  ASSERT_EQ(read->Count(), 2);
  // Gate_2 moved up to index 0 when Gate_1 was removed, so the saved gate is read back at index 1.
  EXPECT_EQ((*read)[1], (LandingGateData{"Gate_1", 12, 2}));
}

TEST(DictStat, KeepsItsTextAndRefillsInTheReadOrder) {
  DictStat<std::string, std::int32_t> stat("");
  auto dict = stat.Get<std::shared_ptr<ObservableDict<std::string, std::int32_t>>>();
  dict->Set("A", 3);
  EXPECT_EQ(stat.Current(), "{\"_keys\":[\"A\"],\"_values\":[3]}");
  // Replaces the contents instead of merging: A is gone afterwards, and the dict pointer taken
  // earlier sees the new entries.
  EXPECT_TRUE(stat.Set(std::string("{\"_keys\":[\"B\",\"C\"],\"_values\":[1,2]}")));
  EXPECT_EQ(stat.Current(), "{\"_keys\":[\"B\",\"C\"],\"_values\":[1,2]}");
  EXPECT_FALSE(dict->ContainsKey("A"));
}

TEST(DictStat, FlagsReadByTheDictionaryRules) {
  using Flags = ObservableDict<std::string, bool>;
  // Four keys meet three values. A is first true, then false from its second appearance, B is
  // true, and C has no value left and gets false. A keeps its first position, so the text lists A,
  // B, C.
  DictStat<std::string, bool> stat("{\"_keys\":[\"A\",\"B\",\"A\",\"C\"],\"_values\":[true,true,false]}");
  auto flags = stat.Get<std::shared_ptr<Flags>>();
  ASSERT_EQ(flags->Count(), 3);
  EXPECT_FALSE((*flags)["A"]);  // the later value of a repeated key
  EXPECT_TRUE((*flags)["B"]);
  EXPECT_FALSE((*flags)["C"]);  // past the end of the values
  EXPECT_EQ(stat.Current(), "{\"_keys\":[\"A\",\"B\",\"C\"],\"_values\":[false,true,false]}");
  EXPECT_FALSE(stat.IsDirty());

  // A missing value array counts as a successful load of nothing, while a value of the wrong type
  // or a bare array is a failure. The failed text is still kept as the current one.
  EXPECT_TRUE(stat.Reconstruct("{\"_keys\":[\"X\"]}"));  // no values: empty
  EXPECT_EQ(stat.Get<std::shared_ptr<Flags>>()->Count(), 0);
  EXPECT_FALSE(stat.Reconstruct("{\"_keys\":[\"X\"],\"_values\":[3]}"));
  EXPECT_FALSE(stat.Reconstruct("[true]"));
  EXPECT_EQ(stat.Current(), "[true]");
  EXPECT_FALSE(stat.IsDirty());
}

// The dictionary reports its own additions and removals, not writes to the fields of a record it
// shares. The saved text therefore goes stale until the record is taken out and put back.
TEST(DictStat, ASharedRecordChangedInPlaceIsSavedOnlyWhenStoredAgain) {
  using Rewards = ObservableDict<std::int32_t, std::shared_ptr<PlayTimeRewardData>>;
  DictStat<std::int32_t, std::shared_ptr<PlayTimeRewardData>> stat("");
  auto rewards = stat.Get<std::shared_ptr<Rewards>>();
  rewards->Add(1, std::make_shared<PlayTimeRewardData>());
  // Adding the record made the stat dirty; the flag is lowered so that the field write below can
  // be judged alone.
  stat.SetIsDirty(false);
  std::shared_ptr<PlayTimeRewardData> record = (*rewards)[1];
  record->isCollected = true;
  EXPECT_FALSE(stat.IsDirty());
  EXPECT_EQ(stat.Current(),
            "{\"_keys\":[1],\"_values\":[{\"isCollected\":false,\"timeExpired\":false,\"isRewardUsing\":false}]}");
  ASSERT_TRUE(rewards->Remove(1));
  rewards->Add(1, record);
  EXPECT_TRUE(stat.IsDirty());
  EXPECT_EQ(stat.Current(),
            "{\"_keys\":[1],\"_values\":[{\"isCollected\":true,\"timeExpired\":false,\"isRewardUsing\":false}]}");
}

}  // namespace
}  // namespace airport
