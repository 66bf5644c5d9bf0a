// The device-local preference store: a plain area and an obscured statistics area in one SQLite file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// What an entry holds. Stored with the value; a read of another kind answers the caller's default.
enum class PreferenceKind : std::int32_t { Int32 = 0, Float = 1, Text = 2, Bool = 3, Int64 = 4 };

using PreferenceValue = std::variant<std::int32_t, float, std::string, bool, std::int64_t>;

[[nodiscard]] PreferenceKind KindOf(const PreferenceValue& value);
[[nodiscard]] std::string_view PreferenceKindName(PreferenceKind kind);

/// Writes (and deletes) for one area, applied together in one transaction: all or nothing.
class PreferenceBatch {
 public:
  void SetInt(std::string key, std::int32_t v) { Set(std::move(key), v); }
  void SetFloat(std::string key, float v) { Set(std::move(key), v); }
  void SetString(std::string key, std::string v) { Set(std::move(key), std::move(v)); }
  void SetBool(std::string key, bool v) { Set(std::move(key), v); }
  void SetInt64(std::string key, std::int64_t v) { Set(std::move(key), v); }
  void Set(std::string key, PreferenceValue v) { ops_.push_back(Op{std::move(key), std::move(v)}); }
  void Delete(std::string key) { ops_.push_back(Op{std::move(key), std::nullopt}); }

  [[nodiscard]] std::size_t Size() const { return ops_.size(); }
  [[nodiscard]] bool Empty() const { return ops_.empty(); }
  void Clear() { ops_.clear(); }

  struct Op {
    std::string key;
    std::optional<PreferenceValue> value;  ///< none: delete the key
  };
  [[nodiscard]] const std::vector<Op>& Ops() const { return ops_; }

 private:
  std::vector<Op> ops_;
};

/// How a read of the store ended.
enum class ReadStatus : std::uint8_t {
  Found,    ///< the entry is there and reads whole (a key listing: it was read)
  Missing,  ///< there is no entry under the key
  Damaged,  ///< an entry is there but does not read as a value; it stays as stored (logged)
  Failed,   ///< the store could not be read (logged, LastError() says why): the entry may well be there
};

/// The outcome of a read: its status and, when Found, the value (otherwise a value-initialised T).
/// Only Missing means the store holds nothing under the key; never write a default over a Damaged
/// or Failed read.
template <class T>
struct [[nodiscard]] PreferenceRead {
  ReadStatus status = ReadStatus::Missing;
  T value{};

  [[nodiscard]] bool Found() const { return status == ReadStatus::Found; }
  [[nodiscard]] bool Missing() const { return status == ReadStatus::Missing; }
  [[nodiscard]] bool Failed() const { return status == ReadStatus::Failed; }
  /// Equal to a value when Found with that value (as an optional compares).
  friend bool operator==(const PreferenceRead& read, const T& v) { return read.Found() && read.value == v; }
};

class PreferenceStore;

/// One area of the store. Every write is committed before it returns; a false answer means nothing
/// of that write reached the file (the caller keeps its value to write again). Main thread only.
/// Reads tell a missing key from a damaged entry and from a store that could not be read; a damaged
/// entry or a failed read is logged once per read, the value never shown.
class PreferenceArea {
 public:
  /// Whether the entry is there and reads whole (Get(key).Found()).
  [[nodiscard]] bool HasKey(std::string_view key) const;
  /// The stored value with how the read ended.
  [[nodiscard]] PreferenceRead<PreferenceValue> Get(std::string_view key) const;

  /// The stored value, or `fallback` when it is not Found or is of another kind (the last is logged).
  [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  [[nodiscard]] bool GetBool(std::string_view key, bool fallback = false) const;
  [[nodiscard]] std::int64_t GetInt64(std::string_view key, std::int64_t fallback = 0) const;

  [[nodiscard]] bool SetInt(std::string_view key, std::int32_t v) { return Set(key, v); }
  [[nodiscard]] bool SetFloat(std::string_view key, float v) { return Set(key, v); }
  [[nodiscard]] bool SetString(std::string_view key, std::string_view v) { return Set(key, std::string(v)); }
  [[nodiscard]] bool SetBool(std::string_view key, bool v) { return Set(key, v); }
  [[nodiscard]] bool SetInt64(std::string_view key, std::int64_t v) { return Set(key, v); }
  [[nodiscard]] bool Set(std::string_view key, const PreferenceValue& v);
  /// True also when the key was absent.
  [[nodiscard]] bool DeleteKey(std::string_view key);
  /// Removes every key of this area only.
  [[nodiscard]] bool DeleteAll();
  /// Applies every write of `batch` in one transaction; on false none of them is stored.
  [[nodiscard]] bool Write(const PreferenceBatch& batch);
  /// Keys of this area in key order (damaged entries included): Found with the keys, or Failed
  /// with none when the listing could not be read (never taken for an empty area).
  [[nodiscard]] PreferenceRead<std::vector<std::string>> Keys() const;

 private:
  friend class PreferenceStore;
  PreferenceArea(PreferenceStore& store, int id, bool obscured) : store_(store), id_(id), obscured_(obscured) {}
  template <class T>
  T GetAs(std::string_view key, T fallback) const;
  PreferenceStore& store_;
  int id_;
  bool obscured_;
};

/// Settings of a store; adjust the defaults.
struct PreferenceStoreDef {
  /// The database file; its folder is created when missing.
  std::string path;
  /// SQLite VFS to use; empty for the platform's own (tests pass a failing one).
  std::string vfs;
  /// How long a write waits for a lock another connection holds, in milliseconds.
  int busyTimeoutMs = 200;
};

/// The store: one SQLite database in write-ahead-journal mode. Commits survive the process being
/// killed at any moment; a power cut may lose the latest commits but never leaves a torn one.
///
/// `Plain()` keeps values as they are; `Stats()` keeps them obscured by the documented,
/// secret-free encoding of StatsEncoding.h (against casual editing, not a protection).
class PreferenceStore {
 public:
  /// Opens or creates the store and checks it whole. On failure returns null and sets `error` to a
  /// clear message: an existing store that cannot be opened or read is never treated as empty.
  [[nodiscard]] static std::unique_ptr<PreferenceStore> Open(const PreferenceStoreDef& def, std::string* error);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  [[nodiscard]] PreferenceArea& Plain() { return plain_; }
  [[nodiscard]] PreferenceArea& Stats() { return stats_; }
  [[nodiscard]] const PreferenceArea& Plain() const { return plain_; }
  [[nodiscard]] const PreferenceArea& Stats() const { return stats_; }

  /// Writes are committed as they happen; this moves the journal into the main file. False on failure.
  [[nodiscard]] bool Save();
  /// Both areas emptied in one transaction.
  [[nodiscard]] bool DeleteEverything();
  /// The SQLite message of the last failed operation (no keys' values are ever in it).
  [[nodiscard]] const std::string& LastError() const { return lastError_; }
  [[nodiscard]] const std::string& Path() const { return path_; }

 private:
  friend class PreferenceArea;
  struct Impl;
  explicit PreferenceStore(std::unique_ptr<Impl> impl, std::string path);
  std::unique_ptr<Impl> impl_;
  std::string path_;
  mutable std::string lastError_;
  PreferenceArea plain_{*this, 0, false};
  PreferenceArea stats_{*this, 1, true};
};

}  // namespace engine
