// Object stats: one observable record whose JSON text follows its reported changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "playerdata/stats/ObjectStat.h"

namespace airport {
namespace {

// Drives ObjectStat with a small record that reports a change only through SetStars, which raises
// PropertyChanged after storing the value. The stat listens to the record it holds, rewrites its
// JSON text and then raises its own Changed. Equality over both fields decides whether an object
// passed to Set is a change, and VisitFields gives the order of the fields in the text.
struct Profile : IObservableModel {
  std::string name;
  std::int32_t stars = 0;
  void SetStars(std::int32_t s) {
    stars = s;
    PropertyChanged.Raise();
  }
  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "name", name);
    engine::Field(v, "stars", stars);
  }
  friend bool operator==(const Profile& a, const Profile& b) { return a.name == b.name && a.stars == b.stars; }
};

using ProfilePtr = std::shared_ptr<Profile>;

TEST(ObjectStat, StartsFromADefaultRecordClean) {
  ObjectStat<Profile> stat("");
  EXPECT_EQ(stat.Get<ProfilePtr>()->stars, 0);
  EXPECT_FALSE(stat.IsDirty());
  EXPECT_EQ(stat.GetStatType().name, "IObservableModel");
}

TEST(ObjectStat, SettingTheHeldOrAnEqualObjectIsNoChange) {
  ObjectStat<Profile> stat("{\"name\":\"a\",\"stars\":2}");
  ProfilePtr held = stat.Get<ProfilePtr>();
  EXPECT_FALSE(stat.Set(held));
  auto equal = std::make_shared<Profile>();
  equal->name = "a";
  equal->stars = 2;
  EXPECT_FALSE(stat.Set(equal));
  // The equal object was not adopted, so this write does not touch the stat. With 3 stars against
  // the held 2 it now differs, and Set takes over this very pointer.
  equal->stars = 3;
  EXPECT_TRUE(stat.Set(equal));
  EXPECT_EQ(stat.Current(), "{\"name\":\"a\",\"stars\":3}");
  EXPECT_EQ(stat.Get<ProfilePtr>(), equal);
}

// Here the handler sees the new text, the reverse of the list stats, which raise Changed before
// rewriting.
TEST(ObjectStat, AReportedChangeRewritesTheTextBeforeChangedIsRaised) {
  ObjectStat<Profile> stat("");
  std::string seen;
  auto c = stat.Changed.Add([&] { seen = stat.Current(); });
  stat.Get<ProfilePtr>()->SetStars(5);
  EXPECT_EQ(seen, "{\"name\":\"\",\"stars\":5}");
  EXPECT_TRUE(stat.IsDirty());
  c.Disconnect();
}

TEST(ObjectStat, AfterReconstructTheOldObjectNoLongerReachesTheStat) {
  ObjectStat<Profile> stat("");
  ProfilePtr old = stat.Get<ProfilePtr>();
  // The name is absent and the spacing is kept, yet the load succeeds.
  EXPECT_TRUE(stat.Reconstruct("{\"stars\" : 7}"));
  EXPECT_EQ(stat.Current(), "{\"stars\" : 7}");
  old->SetStars(1);
  EXPECT_FALSE(stat.IsDirty());
  EXPECT_EQ(stat.Get<ProfilePtr>()->stars, 7);
}

TEST(ObjectStat, TextsAndOtherTypes) {
  ObjectStat<Profile> stat("");
  EXPECT_TRUE(stat.Set(std::string("{\"name\":\"b\"}")));
  EXPECT_EQ(stat.Get<ProfilePtr>()->name, "b");
  EXPECT_FALSE(stat.Set(std::string("{\"name\":\"b\"}")));
  try {
    (void)stat.Set<std::int32_t>(3);
    FAIL();
  } catch (const InvalidCastError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot cast value of type int to type Profile");
  }
  // Even the base class pointer is refused; the exact record type is required.
  EXPECT_THROW((void)stat.Get<std::shared_ptr<IObservableModel>>(), InvalidCastError);
}

}  // namespace
}  // namespace airport
