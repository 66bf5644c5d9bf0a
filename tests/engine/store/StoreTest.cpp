// Preference store: kinds, areas, persistence, damaged entries and files, atomic batches, failing disk.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/store/DataDirectory.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/StatsEncoding.h"
#include "tests/support/FailingVfs.h"
#include "tests/support/SimWorld.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::PreferenceArea;
using engine::PreferenceBatch;
using engine::PreferenceKind;
using engine::PreferenceStore;
using engine::PreferenceStoreDef;
using engine::PreferenceValue;
using engine::ReadStatus;

// Gives each test its own temporary folder and a store file inside it. OpenStore reads path and
// vfs at the moment it is called, so a test picks another file or the failing disk by changing
// those members first, and proves persistence by dropping one store and opening the next on the
// same path. Sql changes that file behind the store's back to plant damage.
class StoreTest : public ::testing::Test {
 protected:
  // Returns null when opening fails, with the reason in error if the caller passed one, so tests
  // check the pointer before they use it.
  std::unique_ptr<PreferenceStore> OpenStore(std::string* error = nullptr) {
    PreferenceStoreDef def;
    def.path = path;
    def.vfs = vfs;
    return PreferenceStore::Open(def, error);
  }
  // Runs raw SQL on the file beside the store, as a damaged disk or an old build would leave it.
  void Sql(const std::string& sql) {
    // This connection uses SQLite's default VFS whatever vfs holds, so planted damage does not
    // pass through the failing disk. The message is copied and the connection closed before the
    // result is asserted, because a failed ASSERT_EQ returns from this helper at once and would
    // skip any cleanup placed after it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
    std::string text = msg != nullptr ? msg : "";
    sqlite3_free(msg);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
  }

  engine::test::TempFolder folder;
  // Must stay below folder: members are built in declaration order and this initializer calls into
  // folder.
  std::string path = folder.File("prefs/preferences.db");
  std::string vfs;
};

// Edge cases per kind: both ends of int32, the largest finite float, negative zero, text with
// quotes and SQL in it, empty text, non-ASCII and control bytes, and an odd 64-bit number far
// above 2^53 that a detour through double would round. The lowest int32 is written as a
// subtraction because the literal 2147483648 does not fit an int.
const PreferenceValue kValues[] = {
    PreferenceValue(std::int32_t{-2147483647 - 1}),
    PreferenceValue(std::int32_t{2147483647}),
    PreferenceValue(0.1f),
    PreferenceValue(3.4028235e38f),
    PreferenceValue(-0.0f),
    PreferenceValue(std::string("{\"_list\":[]} it's \"quoted\"; DROP TABLE prefs; --")),
    PreferenceValue(std::string("")),
    PreferenceValue(std::string("Zo\xC3\xAB\n\x01", 6)),
    PreferenceValue(true),
    PreferenceValue(false),
    PreferenceValue(std::int64_t{3155378975999999999}),
    PreferenceValue(std::numeric_limits<std::int64_t>::min()),
};

TEST_F(StoreTest, EveryKindRoundTripsExactlyInBothAreasAndAcrossReopen) {
  {
    // The block ends this store's life before the reopen below. Save is not called in it, so the
    // values have to reach the file through Set and the closing alone.
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    for (PreferenceArea* area : {&store->Plain(), &store->Stats()}) {
      int i = 0;
      for (const PreferenceValue& v : kValues) {
        // Keys such as k'0" carry both quote characters, so SQL built by pasting the key in would
        // break. The counter restarts for each area, which puts the same keys in both.
        std::string key = "k'" + std::to_string(i++) + "\"";
        ASSERT_TRUE(area->Set(key, v));
        EXPECT_EQ(area->Get(key), v) << key;
      }
    }
  }
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  for (PreferenceArea* area : {&store->Plain(), &store->Stats()}) {
    int i = 0;
    for (const PreferenceValue& v : kValues) {
      std::string key = "k'" + std::to_string(i++) + "\"";
      ASSERT_TRUE(area->HasKey(key)) << key;
      EXPECT_EQ(area->Get(key), v) << key;
    }
  }
  // Nothing was written since this store opened; Save without a pending change still has to report
  // success.
  EXPECT_TRUE(store->Save());
}

TEST_F(StoreTest, TypedReadsAnswerTheDefaultForMissingAndOtherKinds) {
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  PreferenceArea& p = store->Plain();
  EXPECT_FALSE(p.HasKey("gmProgressLevel"));
  EXPECT_EQ(p.GetInt("gmProgressLevel", 1), 1);
  EXPECT_EQ(p.GetString("gmSentImpressionData", "{}"), "{}");
  ASSERT_TRUE(p.SetFloat("CustomBuildNumber", 1.25f));
  ASSERT_TRUE(p.SetInt("qualitySetting", 2));
  // The stored 1.25 is not converted to 1. A kind mismatch gives the caller's default just as a
  // missing key would, and HasKey is what tells the two apart.
  EXPECT_EQ(p.GetInt("CustomBuildNumber", 7), 7);
  EXPECT_TRUE(p.HasKey("CustomBuildNumber"));  // another kind is not missing
  EXPECT_EQ(p.GetFloat("qualitySetting", 0.5f), 0.5f);
  EXPECT_EQ(p.GetFloat("CustomBuildNumber"), 1.25f);
  // Writing another kind under a key replaces the entry and its kind.
  ASSERT_TRUE(p.SetString("qualitySetting", "high"));
  EXPECT_EQ(p.GetString("qualitySetting"), "high");
  EXPECT_EQ(p.GetInt("qualitySetting", -1), -1);
}

TEST_F(StoreTest, AreasAreSeparateAndDeletesStayInTheirArea) {
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->Plain().SetInt("same", 1));
  ASSERT_TRUE(store->Plain().SetInt("other", 2));
  ASSERT_TRUE(store->Stats().SetInt("same", 3));
  EXPECT_EQ(store->Plain().GetInt("same"), 1);
  EXPECT_EQ(store->Stats().GetInt("same"), 3);

  ASSERT_TRUE(store->Plain().DeleteKey("same"));
  // Deleting a key that is not there counts as success, so callers need no HasKey before it.
  ASSERT_TRUE(store->Plain().DeleteKey("never-there"));
  EXPECT_FALSE(store->Plain().HasKey("same"));
  EXPECT_TRUE(store->Stats().HasKey("same"));

  ASSERT_TRUE(store->Stats().DeleteAll());
  EXPECT_FALSE(store->Stats().HasKey("same"));
  EXPECT_EQ(store->Plain().Keys(), std::vector<std::string>{"other"});

  // Stats was emptied just above, so it gets an entry again; with "other" still in Plain,
  // DeleteEverything has something to remove in both areas.
  ASSERT_TRUE(store->Stats().SetBool("b", true));
  ASSERT_TRUE(store->DeleteEverything());
  EXPECT_EQ(store->Plain().Keys(), std::vector<std::string>{});
  EXPECT_EQ(store->Stats().Keys(), std::vector<std::string>{});
}

TEST(StatsEncoding, IsStableAndDocumented) {
  // Computed from the documented steps by an independent implementation; never change these.
  struct Case {
    const char* key;
    PreferenceValue value;
    const char* text;
  };
  // The literal texts pin the format itself. An encoder and decoder changed in step would still
  // round trip, yet entries already written to disk would stop decoding, and this table catches
  // that.
  const Case cases[] = {
      {"PlayerLevel", PreferenceValue(std::int32_t{7}), "v1:hSkZE8Eoijw="},
      {"LastTick", PreferenceValue(std::int64_t{3155378975999999999}), "v1:aOnxTcjMXiq7UIQm"},
      {"Name", PreferenceValue(std::string("Zo\xC3\xAB")), "v1:ReJZy/GX1QU="},
      {"Flag", PreferenceValue(true), "v1:y1n17kw="},
      {"Rate", PreferenceValue(0.1f), "v1:jMCTyCqK8Gw="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::EncodeStatEntry(c.key, c.value), c.text) << c.key;
    // The caller hands the kind to the decoder. A refusal is an empty optional, which is unequal
    // to a value, so one comparison covers both success and content.
    EXPECT_EQ(engine::DecodeStatEntry(c.key, engine::KindOf(c.value), c.text), c.value) << c.key;
  }
}

TEST(StatsEncoding, DamagedOrMisplacedEntriesDoNotDecode) {
  std::string good = engine::EncodeStatEntry("PlayerLevel", PreferenceValue(std::int32_t{7}));
  std::string flipped = good;
  // Index 5 is the third character after the v1: prefix. It becomes A, or B if it was A already,
  // so the text is sure to change yet keeps its length and uses a legal character. The rejection
  // has to come from the check on the content.
  flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
  // In order: nothing, the prefix alone, another version, missing padding, an illegal character,
  // padding in the middle, and a bare number. Four of them differ from the good text by a single
  // character, so a lenient decoder would let them through.
  const char* bad[] = {"", "v1:", "v2:hSkZE8Eoijw=", "v1:hSkZE8Eoijw", "v1:hSk*E8Eoijw=", "v1:hS=ZE8Eoijw=", "7"};
  for (const char* text : bad) {
    EXPECT_FALSE(engine::DecodeStatEntry("PlayerLevel", PreferenceKind::Int32, text).has_value()) << text;
  }
  EXPECT_FALSE(engine::DecodeStatEntry("PlayerLevel", PreferenceKind::Int32, flipped).has_value());
  // Copied under another key, or read as another kind, the check fails.
  EXPECT_FALSE(engine::DecodeStatEntry("PlayerLeve1", PreferenceKind::Int32, good).has_value());
  // An int32 and a float are both four bytes wide, so size cannot tell them apart; the kind itself
  // has to take part in the check.
  EXPECT_FALSE(engine::DecodeStatEntry("PlayerLevel", PreferenceKind::Float, good).has_value());
}

TEST_F(StoreTest, StatisticsValuesAreNotStoredInTheClear) {
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->Stats().SetString("CollectedTicketAmount", "ninety-nine-thousand"));
    ASSERT_TRUE(store->Plain().SetString("gmRefSource", "plain-visible"));
    // Saved and then closed before the raw read below, which looks at the main file and not at the
    // journal files beside it.
    ASSERT_TRUE(store->Save());
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Finding the plain text is the control: it shows that the saved bytes are in this file and that
  // the search works, which gives the absence checked next its meaning.
  EXPECT_NE(bytes.find("plain-visible"), std::string::npos);
  EXPECT_EQ(bytes.find("ninety-nine-thousand"), std::string::npos);
}

TEST_F(StoreTest, ADamagedEntryReadsAsDamagedAndTheOthersLoad) {
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    PreferenceBatch b;
    for (const char* k : {"a", "b", "c", "d", "e", "f"}) b.SetInt(k, 5);
    ASSERT_TRUE(store->Plain().Write(b));
    ASSERT_TRUE(store->Stats().Write(b));
  }
  // Area 0 is the plain area, area 1 the statistics. Among the statistics rows, a gets well-formed
  // text with the wrong content, b gets no value, and c gets the intact text of d. Since c and d
  // both held 5, that last one has to be rejected for its key alone.
  Sql("UPDATE prefs SET value='five' WHERE area=0 AND key='a';"      // text where an int belongs
      "UPDATE prefs SET kind=99 WHERE area=0 AND key='b';"           // unknown kind
      "UPDATE prefs SET value=5000000000 WHERE area=0 AND key='c';"  // beyond int32
      "UPDATE prefs SET value='v1:AAAAAAAAAAA=' WHERE area=1 AND key='a';"
      "UPDATE prefs SET value=NULL WHERE area=1 AND key='b';"
      "UPDATE prefs SET value=(SELECT value FROM prefs WHERE area=1 AND key='d') WHERE area=1 AND key='c';");
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  for (const char* k : {"a", "b", "c"}) {
    EXPECT_EQ(store->Plain().Get(k).status, ReadStatus::Damaged) << k;
    EXPECT_EQ(store->Stats().Get(k).status, ReadStatus::Damaged) << k;
    // Damage differs from a kind mismatch, where HasKey answers true. Here it answers false and
    // typed reads give the default, while the status from Get still separates damage from a
    // missing key.
    EXPECT_FALSE(store->Plain().HasKey(k)) << k;
    EXPECT_EQ(store->Plain().GetInt(k, -1), -1) << k;
    EXPECT_FALSE(store->Stats().HasKey(k)) << k;
  }
  for (const char* k : {"d", "e", "f"}) {
    EXPECT_EQ(store->Plain().GetInt(k), 5) << k;
    EXPECT_EQ(store->Stats().GetInt(k), 5) << k;
  }
  // The damaged entry is replaced by the next write of its key.
  ASSERT_TRUE(store->Stats().SetInt("a", 6));
  EXPECT_EQ(store->Stats().GetInt("a"), 6);
}

TEST_F(StoreTest, AnExistingStoreThatCannotBeReadStopsOpening) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // The explicit length keeps the closing zero byte, which building from the bare literal would
  // drop. These 16 bytes and the 84 below make 100, the size of an SQLite file header: the
  // signature is right and the rest is not.
  std::string header("SQLite format 3\0", 16);
  const Case cases[] = {
      {"garbage", std::string(8192, 'x'), "cannot be read"},
      {"truncated header", header + std::string(84, '\x01'), "cannot be read"},
  };
  for (const Case& c : cases) {
    {
      // The inner block closes the stream, so the bytes are written out before Open looks at them;
      // trunc clears what the previous case left.
      std::ofstream out(folder.File("bad.db"), std::ios::binary | std::ios::trunc);
      out << c.bytes;
    }
    PreferenceStoreDef def;
    def.path = folder.File("bad.db");
    std::string error;
    EXPECT_EQ(PreferenceStore::Open(def, &error), nullptr) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find("bad.db"), std::string::npos) << error;
    // The file is left as it was for the player to recover.
    std::ifstream in(def.path, std::ios::binary);
    std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(now, c.bytes) << c.name;
  }
}

TEST_F(StoreTest, ADamagedPageInAnExistingStoreStopsOpening) {
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    PreferenceBatch b;
    // 400 values of 100 bytes come to 40,000 bytes, about ten pages of 4096, so the table reaches
    // well beyond the header page.
    for (int i = 0; i < 400; ++i) b.SetString("key" + std::to_string(i), std::string(100, 'v'));
    ASSERT_TRUE(store->Plain().Write(b));
    ASSERT_TRUE(store->Save());
  }
  {
    // Scribble over the second page (the table's pages follow the header page).
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    // With 4096-byte pages the second page starts at offset 4096, and the junk covers bytes 4104
    // to 6103. The stream was opened without trunc, so the header page stays intact and the damage
    // has to be found deeper in the file.
    f.seekp(4096 + 8);
    std::string junk(2000, '\xA5');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  std::string error;
  EXPECT_EQ(OpenStore(&error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(StoreTest, AStoreOfANewerFormatOrAFolderIsRefused) {
  { ASSERT_NE(OpenStore(), nullptr); }
  // The store was created and closed at once above, so this raises the format number on a finished
  // file.
  Sql("PRAGMA user_version=2");
  std::string error;
  EXPECT_EQ(OpenStore(&error), nullptr);
  EXPECT_NE(error.find("newer version"), std::string::npos) << error;

  PreferenceStoreDef def;
  def.path = folder.File("");
  EXPECT_EQ(PreferenceStore::Open(def, &error), nullptr);
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST_F(StoreTest, AFailingDiskFailsTheWholeBatchAndKeepsEarlierValues) {
  engine::test::RegisterFailingVfs();
  vfs = "failing";
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  PreferenceBatch first;
  for (int i = 0; i < 200; ++i) first.SetInt("stat" + std::to_string(i), 1);
  ASSERT_TRUE(store->Stats().Write(first));

  PreferenceBatch second;
  // The batch moves the values from 1 to 2, so a single row left by a failed write would show in
  // the reads below. The extra key "new" does the same for an insert.
  for (int i = 0; i < 200; ++i) second.SetInt("stat" + std::to_string(i), 2);
  second.SetInt("new", 2);
  // Differing numbers of writes are let through before the disk fails, to stop the batch at
  // different depths. The call with -1 lifts the failure again, so the reads that follow run on a
  // working disk.
  for (int okWrites : {0, 1, 3}) {
    engine::test::FailWritesAfter(okWrites);
    EXPECT_FALSE(store->Stats().Write(second)) << okWrites;
    EXPECT_FALSE(store->Stats().SetInt("single", 3)) << okWrites;
    engine::test::FailWritesAfter(-1);
    EXPECT_FALSE(store->LastError().empty());
    for (int i = 0; i < 200; ++i) ASSERT_EQ(store->Stats().GetInt("stat" + std::to_string(i)), 1) << i;
    EXPECT_FALSE(store->Stats().HasKey("new"));
    EXPECT_FALSE(store->Stats().HasKey("single"));
  }
  // Once the disk recovers the same batch goes through, and a reopen sees it whole.
  ASSERT_TRUE(store->Stats().Write(second));
  // Closes the old store first. Assigning directly would open the second store while the first
  // still held the file, because the right side is evaluated before the old pointer is released.
  store.reset();
  store = OpenStore();
  ASSERT_NE(store, nullptr);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(store->Stats().GetInt("stat" + std::to_string(i)), 2) << i;
  EXPECT_EQ(store->Stats().GetInt("new"), 2);
}

TEST_F(StoreTest, ReadsTellFoundMissingDamagedAndFailedAlsoWhenAFailureRepeatsItsMessage) {
  engine::test::RegisterFailingVfs();
  vfs = "failing";
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  for (PreferenceArea* area : {&store->Plain(), &store->Stats()}) {
    ASSERT_TRUE(area->SetInt("kept", 7));
    ASSERT_TRUE(area->SetInt("damaged", 1));
  }
  // The condition names no area, so the row is damaged in both. The store stays open meanwhile,
  // and the reads below have to notice a change made through another connection.
  Sql("UPDATE prefs SET value='one' WHERE key='damaged'");
  struct Case {
    const char* key;
    ReadStatus whileReadable;
  };
  const Case cases[] = {
      {"kept", ReadStatus::Found}, {"never-stored", ReadStatus::Missing}, {"damaged", ReadStatus::Damaged}};
  // Lifts the read failure however the test is left. It is declared after store and so destroyed
  // before it, which lets the store close on a working disk.
  struct ReadsBack {
    ~ReadsBack() { engine::test::FailReadsAfter(-1); }
  } readsBack;

  for (PreferenceArea* area : {&store->Plain(), &store->Stats()}) {
    for (const Case& c : cases) EXPECT_EQ(area->Get(c.key).status, c.whileReadable) << c.key;
    EXPECT_EQ(area->Keys(), (std::vector<std::string>{"damaged", "kept"}));

    // The same failure twice in a row, with the same message, is a failure both times.
    engine::test::FailReadsAfter(0);
    std::string firstError;
    // Code that recognised a failure by a change in LastError would pass the first attempt and
    // miss the second, since the message is the same.
    for (int attempt = 1; attempt <= 2; ++attempt) {
      for (const Case& c : cases) {
        const auto read = area->Get(c.key);
        EXPECT_TRUE(read.Failed()) << c.key << " attempt " << attempt;
        EXPECT_FALSE(read == PreferenceValue(std::int32_t{0})) << c.key;
        EXPECT_FALSE(area->HasKey(c.key)) << c.key;
        EXPECT_EQ(area->GetInt(c.key, -1), -1) << c.key;
      }
      EXPECT_EQ(area->Keys().status, ReadStatus::Failed) << "attempt " << attempt;
      if (attempt == 1) firstError = store->LastError();
    }
    EXPECT_EQ(store->LastError(), firstError);
    EXPECT_FALSE(firstError.empty());
    engine::test::FailReadsAfter(-1);

    EXPECT_EQ(area->Get("kept"), PreferenceValue(std::int32_t{7}));
  }
}

TEST_F(StoreTest, TheStoreAndItsJournalFilesAreOwnerOnlyAndTheFolderKeepsItsMode) {
  namespace fs = std::filesystem;
  struct Case {
    fs::perms folder;
    bool warned;
  };
  // The warning follows from any permission beyond the owner's: 0750 has group bits alone, 0733
  // lets others write and enter but not list, and 0700 grants them nothing.
  const Case cases[] = {
      {fs::perms(0755), true}, {fs::perms(0750), true}, {fs::perms(0700), false}, {fs::perms(0733), true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.folder)));
    // A new world for each case keeps a warning logged for one folder from satisfying the check
    // for the next.
    engine::test::SimWorld sim;  // captures the store's lines
    const fs::path dir = folder.Path() / ("data" + std::to_string(n++));
    fs::create_directories(dir);
    // Set explicitly, because the mode that create_directories gives depends on the umask.
    fs::permissions(dir, c.folder, fs::perm_options::replace);
    path = (dir / "preferences.db").string();
    {
      auto store = OpenStore();
      ASSERT_NE(store, nullptr);
      ASSERT_TRUE(store->Stats().SetString("gmDeviceId", "device-1"));  // the journal files exist now
      for (const std::string& name : {path, path + "-wal", path + "-shm"}) {
        ASSERT_TRUE(fs::exists(name)) << name;
        EXPECT_EQ(fs::status(name).permissions(), fs::perms(0600)) << name;
      }
    }
    EXPECT_EQ(fs::status(dir).permissions(), c.folder);
    EXPECT_EQ(sim.Logged(engine::LogType::Warning, "other users may"), c.warned);
  }

  // A store an earlier version left open to others is made owner-only when it opens.
  engine::test::SimWorld sim;
  // path still names the store of the last case. Append mode creates a journal file if closing
  // removed it, and leaves the database's content alone.
  for (const std::string& name : {path, path + "-wal", path + "-shm"}) {
    std::ofstream(name, std::ios::app).flush();
    fs::permissions(name, fs::perms(0644), fs::perm_options::replace);
  }
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  for (const std::string& name : {path, path + "-wal", path + "-shm"}) {
    EXPECT_EQ(fs::status(name).permissions(), fs::perms(0600)) << name;
  }
  EXPECT_TRUE(sim.Logged(engine::LogType::Info, "it is owner-only now"));
}

TEST_F(StoreTest, ANaNFloatIsRefusedInThePlainArea) {
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->Plain().SetFloat("f", 1.5f));
  // SQLite turns a bound NaN into NULL, so it could not be read back as a float. The refusal
  // leaves the earlier 1.5 in place; infinity has no such problem and is accepted.
  EXPECT_FALSE(store->Plain().SetFloat("f", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(store->Plain().GetFloat("f"), 1.5f);
  ASSERT_TRUE(store->Plain().SetFloat("inf", std::numeric_limits<float>::infinity()));
  EXPECT_EQ(store->Plain().GetFloat("inf"), std::numeric_limits<float>::infinity());
}

TEST(DataDirectory, FollowsTheXdgRules) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied at once, because the pointers from getenv may no longer be valid after setenv. The
  // pointers themselves are still tested for null at the end, to tell unset from empty.
  std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
  std::string savedHome = oldHome != nullptr ? oldHome : "";
  setenv("XDG_DATA_HOME", "/data/x", 1);
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(engine::DefaultDataDirectory("airport"), "/data/x/airport");
  // The XDG rules tell programs to ignore a relative path, so the result falls back to
  // .local/share under HOME, the same as when the variable is unset.
  setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(engine::DefaultDataDirectory("airport"), "/home/p/.local/share/airport");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(engine::DefaultDataDirectory("airport"), "/home/p/.local/share/airport");
  if (oldXdg != nullptr) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome != nullptr) setenv("HOME", savedHome.c_str(), 1);
}

TEST(DataDirectory, EveryFolderMadeIsOwnerOnlyWhateverTheUmaskAndOldOnesKeepTheirMode) {
  namespace fs = std::filesystem;
  engine::test::TempFolder folder;
  const fs::path kept = folder.Path() / "kept";
  fs::create_directory(kept);
  fs::permissions(kept, fs::perms(0755), fs::perm_options::replace);
  // With a mask of 0 the system strips no permission bits, so 0700 has to come from the code under
  // test. The mask belongs to the whole process; results are therefore kept in variables and
  // asserted after it is restored, as a failing ASSERT would leave early.
  const ::mode_t oldMask = ::umask(0);
  std::error_code ec;
  const bool made = engine::CreateOwnerOnlyDirectories(kept / "a" / "b" / "c", ec);
  PreferenceStoreDef def;
  def.path = (kept / "x" / "y" / "preferences.db").string();
  std::string error;
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(def, &error);
  ::umask(oldMask);
  ASSERT_TRUE(made) << ec.message();
  ASSERT_NE(store, nullptr) << error;
  for (const fs::path& p : {kept / "a", kept / "a" / "b", kept / "a" / "b" / "c", kept / "x", kept / "x" / "y"})
    EXPECT_EQ(fs::status(p).permissions(), fs::perms(0700)) << p;
  EXPECT_EQ(fs::status(kept).permissions(), fs::perms(0755));

  // A plain file in the middle of the path cannot be entered, and the error code has to say so.
  std::ofstream(kept / "file").flush();
  EXPECT_FALSE(engine::CreateOwnerOnlyDirectories(kept / "file" / "d", ec));
  EXPECT_EQ(ec, std::make_error_code(std::errc::not_a_directory));
}

}  // namespace
