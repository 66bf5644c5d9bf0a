// The install configuration: identity kept across runs, first run, user age, advertising id, version.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/DateTime.h"
#include "services/gm/QorGmConfig.h"
#include "tests/support/gamerun/GameRun.h"

namespace airport {
namespace {

// Builds a clock time from fields down to the minute, with the rest zero. The result is
// dereferenced unchecked, so callers have to pass a date that exists.
engine::Ticks At(int year, int month, int day, int hour, int minute) {
  return *engine::DateTime::FromFields({year, month, day, hour, minute, 0, 0});
}

// A QorGmConfig reads and writes its identity in the preferences of the current GameRun while it
// is being constructed. The tests therefore set the clock, the stored values and the device first,
// and create the config last.
class ConfigTest : public ::testing::Test {
 protected:
  test::TempFolder install;
};

TEST_F(ConfigTest, FirstRunThenLaterRuns) {
  {
    test::GameRun run(install);
    run.sim().Clock().SetUtcNow(At(2026, 12, 18, 9, 0));
    QorGmConfig config(7, "k");
    EXPECT_TRUE(config.IsFirstSession());
    // Constructing the config has already turned the marker to 0; the fallback of -1 would show
    // that it was never written.
    EXPECT_EQ(run.prefs().GetInt("gmIsFirstTime", -1), 0);
    // The date is stored as text without a time of day, which is why the age can count only whole
    // calendar days.
    EXPECT_EQ(run.prefs().GetString("gmInitialLaunchTime"), "18 December 2026");
    EXPECT_EQ(config.UserAge(), 0);
    EXPECT_EQ(config.DeviceId(), "android-id-0001");
    EXPECT_EQ(run.prefs().GetString("gmDeviceId"), "android-id-0001");
    EXPECT_EQ(config.PlatformId(), 2);
    EXPECT_EQ(config.Language(), "English");
    EXPECT_EQ(config.Locale(), "en-GB");
  }
  test::GameRun run(install);
  run.sim().Clock().SetUtcNow(At(2026, 12, 21, 8, 0));
  run.device();  // a device whose own id would differ does not matter: the stored one is kept
  // Overwritten with a value the device would not report, so the check below can tell a kept id
  // from one that was fetched again.
  ASSERT_TRUE(run.prefs().SetString("gmDeviceId", "kept-id"));
  QorGmConfig config(7, "k");
  EXPECT_FALSE(config.IsFirstSession());
  EXPECT_EQ(config.DeviceId(), "kept-id");
  // From the 18th to the 21st is 3, although only 71 hours have passed: the age counts dates, not
  // full days.
  EXPECT_EQ(config.UserAge(), 3);
  EXPECT_EQ(run.prefs().GetString("gmInitialLaunchTime"), "18 December 2026");
}

// A damaged or lost first-run marker must not make a known install new: a stored first launch date
// stays, the marker is written again, and a date is never written over anything but nothing.
TEST_F(ConfigTest, ADamagedFirstRunMarkerKeepsTheStoredFirstLaunch) {
  struct Case {
    const char* what;
    const char* sql;
    // Empty means that no date is stored, and nullptr that the damaged entry is still there and
    // has to read as Damaged.
    const char* dateAfter;  ///< the stored first launch date in the next run
    int userAge;
  };
  const char* kept = "18 December 2026";
  const Case cases[] = {
      {"text in place of the number", "UPDATE prefs SET value='x' WHERE area=0 AND key='gmIsFirstTime';", kept, 3},
      {"an unknown kind", "UPDATE prefs SET kind=99 WHERE area=0 AND key='gmIsFirstTime';", kept, 3},
      {"no value", "UPDATE prefs SET value=NULL WHERE area=0 AND key='gmIsFirstTime';", kept, 3},
      {"lost", "DELETE FROM prefs WHERE area=0 AND key='gmIsFirstTime';", kept, 3},
      {"damaged, and the date lost",
       "UPDATE prefs SET value='x' WHERE area=0 AND key='gmIsFirstTime';"
       "DELETE FROM prefs WHERE area=0 AND key='gmInitialLaunchTime';",
       "", 0},
      {"lost, and the date damaged",
       "DELETE FROM prefs WHERE area=0 AND key='gmIsFirstTime';"
       "UPDATE prefs SET value=7 WHERE area=0 AND key='gmInitialLaunchTime';",
       nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    {
      test::GameRun run(folder);
      run.sim().Clock().SetUtcNow(At(2026, 12, 18, 9, 0));
      QorGmConfig first(7, "k");
      ASSERT_TRUE(first.IsFirstSession());
    }
    sqlite3* db = nullptr;
    // The file is edited through SQLite directly, because the preference interface would not write
    // such broken entries. The first run has ended by now and its scope has closed the store.
    ASSERT_EQ(sqlite3_open(folder.File("prefs.db").c_str(), &db), SQLITE_OK);
    // Not an assertion: that would leave the function on failure and skip closing the database.
    EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    test::GameRun run(folder);
    run.sim().Clock().SetUtcNow(At(2026, 12, 21, 8, 0));
    QorGmConfig config(7, "k");
    EXPECT_FALSE(config.IsFirstSession());
    if (c.dateAfter != nullptr) {
      EXPECT_EQ(run.prefs().GetString("gmInitialLaunchTime"), c.dateAfter);
    } else {
      EXPECT_EQ(run.prefs().Get("gmInitialLaunchTime").status, engine::ReadStatus::Damaged);  // left as stored
    }
    // Where the date is missing or unreadable the age is 0, as if the first launch were now; the
    // four cases that kept it give 21 - 18 = 3.
    EXPECT_EQ(config.UserAge(), c.userAge);
    EXPECT_EQ(run.prefs().GetInt("gmIsFirstTime", -1), 0);
  }
}

TEST_F(ConfigTest, UserAgeCountsUtcMidnights) {
  test::GameRun run(install);
  run.sim().Clock().SetUtcNow(At(2026, 3, 1, 23, 30));
  QorGmConfig config(7, "k");
  EXPECT_EQ(config.UserAge(), 0);
  // From 23:30 this lands exactly on midnight, so half an hour is enough for an age of 1.
  run.sim().Clock().JumpSeconds(30 * 60);
  EXPECT_EQ(config.UserAge(), 1);
  // A stored date that cannot be read counts as now.
  ASSERT_TRUE(run.prefs().SetString("gmInitialLaunchTime", "the day we met"));
  EXPECT_EQ(config.UserAge(), 0);
}

TEST_F(ConfigTest, EmptyStoredDeviceIdIsReplaced) {
  test::GameRun run(install);
  // An empty id counts as no id at all; if it were kept, the install would have no identity.
  ASSERT_TRUE(run.prefs().SetString("gmDeviceId", ""));
  QorGmConfig config(7, "k");
  EXPECT_EQ(config.DeviceId(), "android-id-0001");
  EXPECT_EQ(run.prefs().GetString("gmDeviceId"), "android-id-0001");
}

TEST_F(ConfigTest, AdvertisingIdLookups) {
  test::GameRun run(install);
  int received = 0;
  // Connected before the config is created, because the constructor already does the first lookup
  // and raises the event.
  engine::ScopedConnection c =
      QorGmConfig::AdvertisingIdReceived.Add(engine::World::CurrentOwner(), [&] { ++received; });
  QorGmConfig config(7, "k");
  EXPECT_TRUE(config.IsAdvertisingIdReceived());
  EXPECT_EQ(config.AdvertisingId(), "38400000-8cf0-11bd-b23e-10b96e40000d");
  EXPECT_EQ(received, 1);

  run.advertising().failure = "Google Play services not available";
  // A failed lookup returns an empty string but leaves the last good id in place, so the two calls
  // can differ.
  EXPECT_EQ(config.GetAdvertisingId(), "");
  EXPECT_EQ(config.AdvertisingId(), "38400000-8cf0-11bd-b23e-10b96e40000d");  // kept
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Warning,
                               "Failed to fetch Advertising Id for Android. The exception was: Google Play services"));

  run.advertising().failure.reset();
  run.advertising().id = std::string(QorGmConfig::OptedOutAdvertisingId);
  // The opted-out id is returned to the caller, yet it is not stored and raises no event: the
  // count stays at 1 from the constructor's lookup.
  EXPECT_EQ(config.GetAdvertisingId(), QorGmConfig::OptedOutAdvertisingId);
  EXPECT_FALSE(run.prefs().HasKey("gmAdvertisingId"));  // the user opted out: cleared
  EXPECT_EQ(received, 1);
}

TEST_F(ConfigTest, FailedLookupAtCreationLeavesNothingReceived) {
  test::GameRunDef def;
  test::GameRun run(install, def);
  // Set before the config exists, since its constructor does the lookup that has to fail here.
  run.advertising().failure = "no bridge";
  QorGmConfig config(7, "k");
  EXPECT_FALSE(config.IsAdvertisingIdReceived());
  EXPECT_EQ(config.AdvertisingId(), "");
}

TEST_F(ConfigTest, VersionsAndFlags) {
  struct Case {
    const char* version;
    float client;
  };
  // The version text is read as a decimal number, so "1.10" equals 1.1 and ranks below "1.4".
  for (const Case& c : {Case{"1.4", 1.4f}, Case{"1.10", 1.1f}, Case{"2", 2.0f}}) {
    test::GameRunDef def;
    def.version = c.version;
    test::GameRun run(install, def);
    QorGmConfig config(7, "k");
    EXPECT_FLOAT_EQ(config.ClientVersion(), c.client) << c.version;
  }
  test::GameRun run(install);
  QorGmConfig config(7, "k");
  EXPECT_EQ(config.GetNonEmptyRefSource(), "Organic");
  // An empty source is treated like one that was never set.
  config.SetRefSource("");
  EXPECT_EQ(config.GetNonEmptyRefSource(), "Organic");
  config.SetRefSource("facebook");
  EXPECT_EQ(config.GetNonEmptyRefSource(), "facebook");
  EXPECT_FALSE(config.IsAttributionUpdated());
  ASSERT_TRUE(run.prefs().SetInt("gmIsAttributionUpdated", 2));
  EXPECT_FALSE(config.IsAttributionUpdated());  // only 1 reads true
  config.SetIsAttributionUpdated(true);
  EXPECT_EQ(run.prefs().GetInt("gmIsAttributionUpdated"), 1);
  config.SetLastActiveAt(At(2026, 5, 2, 17, 45));
  EXPECT_EQ(run.prefs().GetString("gmLastActiveAt"), "2 May 2026");
  // The time of day is lost in the stored text: 17:45 comes back as midnight of the same date.
  EXPECT_EQ(config.LastActiveAt(), At(2026, 5, 2, 0, 0));
}

}  // namespace
}  // namespace airport
