// Fixture of the statistics store tests: a simulated world and a preference store in a fresh folder.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "playerdata/stats/PlayerStats.h"
#include "tests/support/SimWorld.h"
#include "tests/support/TempFolder.h"

namespace airport::test {

using engine::test::TempFolder;

/// A second connection to the store's file that holds the write lock while it lives: every write
/// of the store fails with "database is locked" meanwhile.
class WriteLock {
 public:
  explicit WriteLock(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~WriteLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

/// Runs one SQL statement on the store's file through its own connection (to damage entries).
inline void ExecSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

/// A world, a store file and the statistics store bound to it; Restart() plays a new run of the
/// application on the same file.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() : path_(folder_.File("prefs.db")) {
    PlayerStats::Reset();
    OpenStore();
  }
  ~StoreTest() override {
    PlayerStats::Reset();
    QorLog::IsDebugModeOn = false;
  }

  void OpenStore() {
    engine::PreferenceStoreDef def;
    def.path = path_;
    def.vfs = vfs_;
    def.busyTimeoutMs = 0;
    std::string error;
    store_ = engine::PreferenceStore::Open(def, &error);
    ASSERT_NE(store_, nullptr) << error;
    PlayerStats::UseStore(store_.get());
  }

  /// Ends this run without any save pass (as a killed process would) and starts a new one.
  void Restart() {
    PlayerStats::Reset();
    world_.reset();
    store_.reset();
    world_ = std::make_unique<engine::test::SimWorld>();
    OpenStore();
  }

  engine::test::SimWorld& sim() { return *world_; }
  engine::PreferenceArea& stored() { return store_->Stats(); }
  const std::string& path() const { return path_; }

  TempFolder folder_;
  std::string path_;
  /// The SQLite VFS of the next OpenStore; empty for the platform's own.
  std::string vfs_;
  std::unique_ptr<engine::test::SimWorld> world_ = std::make_unique<engine::test::SimWorld>();
  std::unique_ptr<engine::PreferenceStore> store_;
};

}  // namespace airport::test
