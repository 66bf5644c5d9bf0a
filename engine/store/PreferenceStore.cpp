// SQLite back end of the preference store: one table keyed by (area, key), prepared statements, WAL.
#include "engine/store/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/StatsEncoding.h"

namespace engine {

// The cast holds only while the alternatives of PreferenceValue stand in the order of the
// PreferenceKind numbers: a float has index 1 and Float is 1. These numbers are also written to
// the kind column, so reordering either list would change how stored entries read.
PreferenceKind KindOf(const PreferenceValue& value) { return static_cast<PreferenceKind>(value.index()); }

std::string_view PreferenceKindName(PreferenceKind kind) {
  switch (kind) {
    case PreferenceKind::Int32: return "int";
    case PreferenceKind::Float: return "float";
    case PreferenceKind::Text: return "text";
    case PreferenceKind::Bool: return "bool";
    case PreferenceKind::Int64: return "int64";
  }
  // Reached only by a number outside the enumeration, since the switch returns for each named
  // kind.
  return "unknown";
}

namespace {

// Compared with the file's user_version in Open. The statement that creates the table writes the
// same number as a literal, so the two have to change together.
constexpr int kFormatVersion = 1;

// Owns one prepared statement and finalises it on destruction; finalising null does nothing, so an
// object that was never prepared is fine. Copying is barred because two owners would finalise the
// same statement. Prepare is meant to be called once per object, as a second call would overwrite
// the pointer without finalising the first statement.
class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }
  bool Prepare(sqlite3* db, const char* sql) {
    // The persistent flag tells SQLite that the statement will be kept and used many times. When
    // preparation fails stmt_ is set to null, and the reason stays in sqlite3_errmsg until the
    // next call on the connection.
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement and its bindings when a use of it ends, however it ends.
class Use {
 public:
  explicit Use(const Statement& s) : s_(s.get()) {}
  ~Use() {
    // A SELECT left standing on its row would keep its read transaction open, and binding to a
    // statement that was stepped but not reset is refused as misuse. The result of the reset only
    // repeats the error of the last step, which the caller has already looked at.
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* operator*() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

// SQLITE_TRANSIENT makes SQLite take its own copy, so the text may go away before the step. The
// length is passed along, so the view needs no terminating zero.
void BindText(sqlite3_stmt* s, int i, std::string_view text) {
  sqlite3_bind_text64(s, i, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

// One connection and the statements prepared on it in Open, reused by each operation of both
// areas. Use borrows the raw statement pointers, so no Use may outlive this object.
struct PreferenceStore::Impl {
  sqlite3* db = nullptr;
  Statement select, upsert, remove, removeArea, removeAll, keys, begin, commit, rollback;
  // close_v2 defers the close until the statements (members, finalised after this body) are gone.
  ~Impl() { sqlite3_close_v2(db); }
};

namespace {

bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* msg = nullptr;
  // The message is allocated by SQLite and has to go back through sqlite3_free, which accepts
  // null. It is copied into the caller's string before that.
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  if (error != nullptr) *error = msg != nullptr ? msg : sqlite3_errmsg(db);
  sqlite3_free(msg);
  return false;
}

// The single text answer of a pragma, or none on failure.
std::optional<std::string> PragmaText(sqlite3* db, const char* sql, std::string* error) {
  Statement s;
  if (!s.Prepare(db, sql)) {
    *error = sqlite3_errmsg(db);
    return std::nullopt;
  }
  int rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW) {
    *error = sqlite3_errmsg(db);
    return std::nullopt;
  }
  const unsigned char* t = sqlite3_column_text(s.get(), 0);
  // The column text belongs to the statement, so it is copied before the statement goes. A NULL
  // cell gives an empty string, which differs from the empty optional that means failure.
  std::string out = t != nullptr ? reinterpret_cast<const char*>(t) : "";
  // quick_check lists one problem per row; the first is enough for the message.
  return out;
}

// Octal 0077: the read, write and execute bits of group and others.
constexpr auto kOthers = std::filesystem::perms::group_all | std::filesystem::perms::others_all;

// A line when users other than the owner may list, read or change the folder of the store.
void WarnWhenOthersReach(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::perms mode = fs::status(folder, ec).permissions();
  // This return has to come before the tests below: an unreadable status carries perms::unknown,
  // which has every bit set and would be reported as open to all.
  if (ec) return;
  // Only the read and write bits count. A folder with mode 0755 is reported as readable, one with
  // 0711 is not reported, and one with 0777 is reported for both.
  const bool read = (mode & (fs::perms::group_read | fs::perms::others_read)) != fs::perms::none;
  const bool write = (mode & (fs::perms::group_write | fs::perms::others_write)) != fs::perms::none;
  if (!read && !write) return;
  const char* what = read && write ? "read and change" : read ? "read" : "change";
  Debug::LogWarning("Preference store: other users may " + std::string(what) + " the folder " + folder.string() +
                    "; its files are kept owner-only, and chmod 700 on the folder keeps it private too");
}

// The store holds the player's progress and the device's identity: its file is created
// owner-only (SQLite gives its journal and index files the same mode), and a file of it that
// others may reach (left by an earlier version) is made owner-only. An error text, or empty.
std::string MakeOwnerOnly(const std::string& path) {
  namespace fs = std::filesystem;
  // O_EXCL makes the call create the file or fail, so an existing store is neither opened nor
  // truncated here and EEXIST is the normal answer for it. Creating the file before SQLite does
  // gives it mode 0600 from its first moment. SQLite reads the resulting empty file as an empty
  // database with user_version 0.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != EEXIST) {
    return "cannot be created: " + std::string(std::strerror(errno));
  }
  for (const std::string& name : {path, path + "-wal", path + "-shm", path + "-journal"}) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(name, ec);
    // Absent side files, links (symlink_status does not follow them) and files already closed to
    // others are passed over. Mode 0644 leaves 0044 under the mask and is corrected; 0600 leaves
    // nothing and is skipped.
    if (ec || !fs::is_regular_file(st) || (st.permissions() & kOthers) == fs::perms::none) continue;
    // Removes just these bits and keeps the owner's. A failure is logged but does not stop the
    // store from opening.
    fs::permissions(name, kOthers, fs::perm_options::remove, ec);
    if (ec) {
      Debug::LogWarning("Preference store: " + name + " may be read by other users and cannot be made owner-only (" +
                        ec.message() + ")");
    } else {
      Debug::Log("Preference store: " + name + " could be read by other users; it is owner-only now");
    }
  }
  return {};
}

}  // namespace

// Runs from checks on the path, through opening and reading, to the steps that write: a damaged or
// newer file is refused before the journal mode or the table is touched. Each failure leaves
// through fail, and impl then closes the connection and whatever was prepared on it.
std::unique_ptr<PreferenceStore> PreferenceStore::Open(const PreferenceStoreDef& def, std::string* error) {
  std::string local;
  // Binds to the caller's string or to a local one, so the code below can write the message
  // without testing for null.
  std::string& err = error != nullptr ? *error : local;
  auto fail = [&](std::string_view what) {
    err = "The preference store " + def.path + " " + std::string(what);
    return nullptr;
  };
  if (def.path.empty()) return fail("has no path");

  std::error_code ec;
  std::filesystem::path file(def.path);
  if (file.has_parent_path()) {
    // A folder made here is the owner's alone; one that exists keeps the mode its user gave it.
    if (!CreateOwnerOnlyDirectories(file.parent_path(), ec))
      return fail("cannot be created: its folder cannot be made (" + ec.message() + ")");
  }
  // MakeOwnerOnly takes EEXIST as success, so a folder or device under this name has to be turned
  // away first. When the path cannot be examined, exists answers false and the creation attempt
  // supplies the reason.
  if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
    return fail("is not a regular file");
  }
  if (std::string why = MakeOwnerOnly(def.path); !why.empty()) return fail(why);
  // Only once the store is usable: a folder that cannot be written is told as such, not as open.
  if (file.has_parent_path()) WarnWhenOthersReach(file.parent_path());

  auto impl = std::make_unique<Impl>();
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  // SQLite usually hands back a connection even when opening fails. It goes straight into impl, so
  // the destructor closes it on that path too.
  int rc = sqlite3_open_v2(def.path.c_str(), &impl->db, flags, def.vfs.empty() ? nullptr : def.vfs.c_str());
  if (rc != SQLITE_OK) {
    // Without a connection there is no errmsg to ask, so the text comes from the result code
    // alone.
    std::string msg = impl->db != nullptr ? sqlite3_errmsg(impl->db) : sqlite3_errstr(rc);
    return fail("cannot be opened: " + msg);
  }
  sqlite3* db = impl->db;

  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, def.busyTimeoutMs);

  std::string why;
  // Reading the format version is the first read of the file: a file that is no database fails here.
  std::optional<std::string> version = PragmaText(db, "PRAGMA user_version", &why);
  if (!version) return fail("cannot be read: " + why);
  std::optional<std::string> check = PragmaText(db, "PRAGMA quick_check", &why);
  if (!check) return fail("cannot be read: " + why);
  if (*check != "ok") return fail("is damaged: " + *check);
  int stored = std::atoi(version->c_str());
  // A fresh file answers 0 and gets its table below, 1 is used as it stands, and 2 or more is
  // refused while the file is still unchanged.
  if (stored > kFormatVersion) return fail("was written by a newer version (format " + *version + ")");

  std::optional<std::string> mode = PragmaText(db, "PRAGMA journal_mode=WAL", &why);
  if (!mode) return fail("cannot be opened for writing: " + why);
  if (*mode != "wal") return fail("cannot use a write-ahead journal (mode " + *mode + ")");
  if (!Exec(db, "PRAGMA synchronous=NORMAL", &why)) return fail("cannot be configured: " + why);
  if (stored == 0) {
    // The table and the version number are committed together, so an interrupted setup leaves
    // version 0 and is run again at the next opening. IF NOT EXISTS covers another process that
    // created the table after the version was read here. The value column has no declared type, so
    // each value keeps the storage type it was bound with, and DecodePlain relies on that.
    if (!Exec(db,
              "BEGIN IMMEDIATE;"
              "CREATE TABLE IF NOT EXISTS prefs(area INTEGER NOT NULL, key TEXT NOT NULL, kind INTEGER NOT NULL,"
              " value, PRIMARY KEY(area, key)) WITHOUT ROWID;"
              "PRAGMA user_version=1;"
              "COMMIT;",
              &why)) {
      // sqlite3_exec stops at the first failing statement, which may leave the transaction open.
      // If BEGIN itself failed there is nothing to roll back, so this result is ignored and the
      // first error is kept in why.
      Exec(db, "ROLLBACK", nullptr);
      return fail("cannot be written: " + why);
    }
  }

  Impl& s = *impl;
  // Preparing checks the table and column names, so a file with the right version but other
  // columns fails here and not at its first use. The chain stops at the first failure, which keeps
  // its message current for the line below.
  bool prepared =
      s.select.Prepare(db, "SELECT kind, value FROM prefs WHERE area=?1 AND key=?2") &&
      s.upsert.Prepare(db,
                       "INSERT INTO prefs(area, key, kind, value) VALUES(?1, ?2, ?3, ?4) "
                       "ON CONFLICT(area, key) DO UPDATE SET kind=excluded.kind, value=excluded.value") &&
      s.remove.Prepare(db, "DELETE FROM prefs WHERE area=?1 AND key=?2") &&
      s.removeArea.Prepare(db, "DELETE FROM prefs WHERE area=?1") && s.removeAll.Prepare(db, "DELETE FROM prefs") &&
      s.keys.Prepare(db, "SELECT key FROM prefs WHERE area=?1 ORDER BY key") &&
      s.begin.Prepare(db, "BEGIN IMMEDIATE") && s.commit.Prepare(db, "COMMIT") && s.rollback.Prepare(db, "ROLLBACK");
  if (!prepared) return fail(std::string("has an unexpected layout: ") + sqlite3_errmsg(db));

  err.clear();
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl), def.path));
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl, std::string path)
    : impl_(std::move(impl)), path_(std::move(path)) {}

// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::Save() {
  std::string why;
  // A passive checkpoint copies what it can without waiting for other connections. Commits it does
  // not copy stay in the journal and remain readable from there.
  if (!PragmaText(impl_->db, "PRAGMA wal_checkpoint(PASSIVE)", &why)) {
    lastError_ = why;
    Debug::LogError("Preference store: saving failed: " + why);
    return false;
  }
  return true;
}

bool PreferenceStore::DeleteEverything() {
  // The statement has no area condition and runs outside an explicit transaction, so SQLite
  // commits it by itself: the rows of both areas go, or none do.
  Use u(impl_->removeAll);
  if (sqlite3_step(*u) != SQLITE_DONE) {
    lastError_ = sqlite3_errmsg(impl_->db);
    Debug::LogError("Preference store: deleting every key failed: " + lastError_);
    return false;
  }
  return true;
}

// ---- PreferenceArea ---------------------------------------------------------------------------

namespace {

// A plain entry as stored; none when the stored column does not fit the kind.
std::optional<PreferenceValue> DecodePlain(PreferenceKind kind, sqlite3_stmt* s) {
  // Taken before any value is fetched, because SQLite leaves the reported type undefined once a
  // column has been converted.
  int type = sqlite3_column_type(s, 1);
  switch (kind) {
    case PreferenceKind::Int32: {
      if (type != SQLITE_INTEGER) return std::nullopt;
      sqlite3_int64 v = sqlite3_column_int64(s, 1);
      // Refuses a number that the cast would change: 3000000000 is above 2147483647 and counts as
      // damaged.
      if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
      return PreferenceValue(static_cast<std::int32_t>(v));
    }
    case PreferenceKind::Float: {
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
      double d = sqlite3_column_double(s, 1);
      // A finite double such as 1e39 lies outside the range of float and is refused. Infinity is
      // let through, as it is a float value that can be stored.
      if (std::isfinite(d) && std::fabs(d) > 3.4028235677973366e38) return std::nullopt;
      return PreferenceValue(static_cast<float>(d));
    }
    case PreferenceKind::Text: {
      if (type != SQLITE_TEXT) return std::nullopt;
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      // The byte count is asked for after the text, so it belongs to the UTF-8 form just fetched.
      // Building the string from it keeps zero bytes inside the text.
      return PreferenceValue(std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s, 1))));
    }
    case PreferenceKind::Bool: {
      if (type != SQLITE_INTEGER) return std::nullopt;
      sqlite3_int64 v = sqlite3_column_int64(s, 1);
      // The kind column is what tells a stored true from the integer 1, so any number but 0 and 1
      // is damage here.
      if (v != 0 && v != 1) return std::nullopt;
      return PreferenceValue(v == 1);
    }
    case PreferenceKind::Int64:
      if (type != SQLITE_INTEGER) return std::nullopt;
      return PreferenceValue(static_cast<std::int64_t>(sqlite3_column_int64(s, 1)));
  }
  return std::nullopt;
}

// Tested on the 64-bit number before the cast, so an oversized kind cannot wrap into a valid one.
// Int64 has to stay the last enumerator for the upper bound to hold.
bool ValidKind(sqlite3_int64 k) { return k >= 0 && k <= static_cast<sqlite3_int64>(PreferenceKind::Int64); }

std::string AreaName(int id) { return id == 0 ? "preference" : "statistics"; }

}  // namespace

PreferenceRead<PreferenceValue> PreferenceArea::Get(std::string_view key) const {
  PreferenceStore::Impl& impl = *store_.impl_;
  // Declared before the binds so that each return below resets the statement. The value is decoded
  // into its own storage while the row is still current.
  Use u(impl.select);
  sqlite3_bind_int(*u, 1, id_);
  BindText(*u, 2, key);
  int rc = sqlite3_step(*u);
  if (rc == SQLITE_DONE) return {ReadStatus::Missing, {}};
  if (rc != SQLITE_ROW) {
    store_.lastError_ = sqlite3_errmsg(impl.db);
    Debug::LogError("Preference store: reading the " + AreaName(id_) + " entry \"" + std::string(key) +
                    "\" failed: " + store_.lastError_);
    return {ReadStatus::Failed, {}};
  }
  sqlite3_int64 kind = sqlite3_column_int64(*u, 0);
  std::optional<PreferenceValue> value;
  if (ValidKind(kind)) {
    auto k = static_cast<PreferenceKind>(kind);
    if (obscured_) {
      // A statistics value is always written as text, so any other storage type leaves value empty
      // and ends as Damaged. The kind goes into the decoder too, because the stored check covers
      // it.
      if (sqlite3_column_type(*u, 1) == SQLITE_TEXT) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(*u, 1));
        value = DecodeStatEntry(key, k, std::string_view(t, static_cast<std::size_t>(sqlite3_column_bytes(*u, 1))));
      }
    } else {
      value = DecodePlain(k, *u);
    }
  }
  if (!value) {
    Debug::LogWarning("Preference store: the " + AreaName(id_) + " entry \"" + std::string(key) +
                      "\" is damaged and cannot be read");
    return {ReadStatus::Damaged, {}};
  }
  return {ReadStatus::Found, std::move(*value)};
}

// Decodes the whole entry, so false also covers a damaged entry or a failed read, and both are
// logged. Use Get where the difference matters.
bool PreferenceArea::HasKey(std::string_view key) const { return Get(key).Found(); }

// T has to be exactly one of the variant's alternatives, and no conversion between kinds takes
// place: 5 stored with SetInt and read with GetInt64 gives the fallback and a warning.
template <class T>
T PreferenceArea::GetAs(std::string_view key, T fallback) const {
  const PreferenceRead<PreferenceValue> read = Get(key);
  if (!read.Found()) return fallback;
  if (const T* t = std::get_if<T>(&read.value)) return *t;
  Debug::LogWarning("Preference store: the " + AreaName(id_) + " entry \"" + std::string(key) + "\" holds " +
                    std::string(PreferenceKindName(KindOf(read.value))) + ", read as " +
                    std::string(PreferenceKindName(KindOf(PreferenceValue(fallback)))) + "; the default is used");
  return fallback;
}

std::int32_t PreferenceArea::GetInt(std::string_view key, std::int32_t fallback) const { return GetAs(key, fallback); }
float PreferenceArea::GetFloat(std::string_view key, float fallback) const { return GetAs(key, fallback); }
std::string PreferenceArea::GetString(std::string_view key, std::string_view fallback) const {
  // A string_view is no alternative of the variant, so the fallback becomes a string to make T the
  // stored type.
  return GetAs(key, std::string(fallback));
}
bool PreferenceArea::GetBool(std::string_view key, bool fallback) const { return GetAs(key, fallback); }
std::int64_t PreferenceArea::GetInt64(std::string_view key, std::int64_t fallback) const {
  return GetAs(key, fallback);
}

// Goes through a batch of one, so the NaN test, the encoding and the error handling exist only in
// Write.
bool PreferenceArea::Set(std::string_view key, const PreferenceValue& v) {
  PreferenceBatch batch;
  batch.Set(std::string(key), v);
  return Write(batch);
}

bool PreferenceArea::DeleteKey(std::string_view key) {
  PreferenceBatch batch;
  batch.Delete(std::string(key));
  // A DELETE that matches no row still finishes with SQLITE_DONE, which is why an absent key
  // answers true.
  return Write(batch);
}

bool PreferenceArea::DeleteAll() {
  PreferenceStore::Impl& impl = *store_.impl_;
  Use u(impl.removeArea);
  sqlite3_bind_int(*u, 1, id_);
  if (sqlite3_step(*u) != SQLITE_DONE) {
    store_.lastError_ = sqlite3_errmsg(impl.db);
    Debug::LogError("Preference store: deleting every " + AreaName(id_) + " entry failed: " + store_.lastError_);
    return false;
  }
  return true;
}

PreferenceRead<std::vector<std::string>> PreferenceArea::Keys() const {
  PreferenceStore::Impl& impl = *store_.impl_;
  Use u(impl.keys);
  sqlite3_bind_int(*u, 1, id_);
  std::vector<std::string> out;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(*u)) == SQLITE_ROW) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(*u, 0));
    if (t != nullptr) out.emplace_back(t, static_cast<std::size_t>(sqlite3_column_bytes(*u, 0)));
  }
  // The loop also ends on an error part way through. The keys gathered so far are then dropped, so
  // a short list is not taken for the whole area.
  if (rc != SQLITE_DONE) {
    store_.lastError_ = sqlite3_errmsg(impl.db);
    Debug::LogError("Preference store: listing the " + AreaName(id_) + " keys failed: " + store_.lastError_);
    return {ReadStatus::Failed, {}};
  }
  return {ReadStatus::Found, std::move(out)};
}

bool PreferenceArea::Write(const PreferenceBatch& batch) {
  if (batch.Empty()) return true;
  PreferenceStore::Impl& impl = *store_.impl_;
  // Checked over the whole batch before anything starts, so a refusal needs no rollback. SQLite
  // would store a NaN as NULL, which DecodePlain could only report as damaged. The statistics area
  // keeps the bits of the float in text and can hold one.
  for (const PreferenceBatch::Op& op : batch.Ops()) {
    if (!obscured_ && op.value && KindOf(*op.value) == PreferenceKind::Float &&
        std::isnan(std::get<float>(*op.value))) {
      store_.lastError_ = "a NaN float cannot be stored";
      Debug::LogError("Preference store: \"" + op.key + "\" not written: a NaN float cannot be stored");
      return false;
    }
  }
  auto failed = [&](std::string_view what) {
    store_.lastError_ = sqlite3_errmsg(impl.db);
    Debug::LogError("Preference store: " + std::string(what) +
                    " failed, nothing of it was stored: " + store_.lastError_);
    return false;
  };
  // A single statement is its own transaction in SQLite; two or more need an explicit one to
  // succeed or fail together.
  bool many = batch.Size() > 1;
  if (many) {
    Use b(impl.begin);
    // IMMEDIATE takes the write lock now, waiting up to the busy timeout, so a competing writer is
    // met before any row has changed.
    if (sqlite3_step(*b) != SQLITE_DONE) return failed("starting a write");
  }
  auto rollback = [&](std::string_view what) {
    // The message is saved first, because stepping ROLLBACK would replace it on the connection.
    bool result = failed(what);
    // Some errors make SQLite roll back by itself, which returns the connection to autocommit. A
    // second ROLLBACK would then fail, so it runs only while the transaction is still open.
    if (many && sqlite3_get_autocommit(impl.db) == 0) {
      Use r(impl.rollback);
      (void)sqlite3_step(*r);
    }
    return result;
  };
  std::string encoded;
  // Operations run in the order they were added, so the last one on a key wins: setting a key and
  // then deleting it leaves it absent.
  for (const PreferenceBatch::Op& op : batch.Ops()) {
    if (!op.value) {
      Use u(impl.remove);
      sqlite3_bind_int(*u, 1, id_);
      BindText(*u, 2, op.key);
      if (sqlite3_step(*u) != SQLITE_DONE) return rollback("deleting \"" + op.key + "\"");
      continue;
    }
    Use u(impl.upsert);
    sqlite3_bind_int(*u, 1, id_);
    BindText(*u, 2, op.key);
    sqlite3_bind_int(*u, 3, static_cast<int>(KindOf(*op.value)));
    if (obscured_) {
      encoded = EncodeStatEntry(op.key, *op.value);
      BindText(*u, 4, encoded);
    } else {
      // The type bound here has to be one that DecodePlain accepts for the same kind. The last
      // branch serves both integer widths, and a float widens to double without loss.
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
              BindText(*u, 4, v);
            } else if constexpr (std::is_same_v<T, float>) {
              sqlite3_bind_double(*u, 4, static_cast<double>(v));
            } else if constexpr (std::is_same_v<T, bool>) {
              sqlite3_bind_int(*u, 4, v ? 1 : 0);
            } else {
              sqlite3_bind_int64(*u, 4, static_cast<sqlite3_int64>(v));
            }
          },
          *op.value);
    }
    if (sqlite3_step(*u) != SQLITE_DONE) return rollback("writing \"" + op.key + "\"");
  }
  if (many) {
    Use c(impl.commit);
    // A failed commit can leave the transaction open, and the next BEGIN would then be refused, so
    // this path rolls back as well.
    if (sqlite3_step(*c) != SQLITE_DONE) return rollback("committing a write");
  }
  return true;
}

}  // namespace engine
