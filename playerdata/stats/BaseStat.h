// The root of every stat kind: one saved value with a dirty flag and a change event.
#pragma once

#include "engine/core/Event.h"
#include "playerdata/stats/StatErrors.h"
#include "playerdata/stats/StatType.h"

namespace airport {

class PlayerStats;

/// One value of the player's progress. A stat decides itself whether a write changes it; a write
/// that leaves the value as it was changes nothing and raises nothing. Main thread only.
class BaseStat {
 public:
  BaseStat() = default;
  BaseStat(const BaseStat&) = delete;
  BaseStat& operator=(const BaseStat&) = delete;
  virtual ~BaseStat() = default;

  /// Raised, after the flag is stored, by every write of true to the dirty flag (also when it
  /// already was true). Handlers run synchronously inside the write.
  engine::Event<> Changed;

  [[nodiscard]] bool IsDirty() const { return isDirty_; }
  /// Writing true raises Changed; writing false raises nothing.
  void SetIsDirty(bool dirty) {
    isDirty_ = dirty;
    if (dirty && Changed.HasSubscribers()) Changed.Raise();
  }

  /// The value as T. T must be the stat's declared type (collections: exactly their collection
  /// type); any other T throws InvalidCastError and changes nothing.
  template <class T>
  [[nodiscard]] T Get() const {
    T value{};
    GetValue(TypeOf<T>(), &value);
    return value;
  }
  /// Hands `value` to the kind's rule. True when the stat changed and is now dirty; false when
  /// nothing changed. A T the kind does not take throws InvalidCastError and changes nothing.
  template <class T>
  bool Set(const T& value) {
    return SetValue(TypeOf<T>(), &value);
  }

  /// The declared type.
  [[nodiscard]] virtual const StatType& GetStatType() const = 0;
  /// Throws InvalidCastError unless `type` is exactly the declared type.
  virtual void ValidateType(const StatType& type) const {
    if (!(type == GetStatType())) throw InvalidCastError(type, GetStatType());
  }

 protected:
  /// Stores the held value into `out`, which points at an object of `requested`; throws
  /// InvalidCastError (leaving `out` alone) when the kind cannot answer as `requested`.
  virtual void GetValue(const StatType& requested, void* out) const = 0;
  /// `value` points at an object of `requested`. The root's rule marks the stat dirty and
  /// answers true.
  virtual bool SetValue(const StatType& requested, const void* value) {
    (void)requested;
    (void)value;
    SetIsDirty(true);
    return true;
  }

 private:
  friend class PlayerStats;
  /// The store's save: clears the flag without raising anything.
  void ClearDirtyQuietly() { isDirty_ = false; }
  /// The store's retry of a failed first write: sets the flag without raising anything.
  void MarkDirtyQuietly() { isDirty_ = true; }

  bool isDirty_ = false;
};

}  // namespace airport
