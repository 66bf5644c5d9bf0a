// Declared types of stats: a descriptor per C++ type, compared by identity and named for messages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/WallClock.h"

namespace airport {

/// Whether a date was local or universal time. Stats never keep it: a date read from a stat has
/// the kind Unspecified.
enum class DateKind : std::uint8_t { Unspecified, Utc, Local };

/// A point in time as ticks (100 ns since 0001-01-01 00:00:00), the value type of date stats.
struct Date {
  engine::Ticks ticks = 0;
  DateKind kind = DateKind::Unspecified;
  /// Dates compare by ticks alone, whatever their kinds.
  friend bool operator==(const Date& a, const Date& b) { return a.ticks == b.ticks; }
};

/// The declared type a stat answers from GetStatType(), and the type a caller asks for in Get<T>()
/// and Set<T>(). Two descriptors denote the same type only when they are the same object.
struct StatType {
  std::string name;  ///< "int", "float", "ObservableList<BuildingData>", ...
  const void* id = nullptr;
};

inline bool operator==(const StatType& a, const StatType& b) { return a.id == b.id; }

namespace stat_type_detail {
template <class T>
inline constexpr char kTag = 0;
/// The type's own name without namespaces ("airport::BuildingData" gives "BuildingData").
std::string DemangledName(const std::type_info& info);
}  // namespace stat_type_detail

/// Name of a type in stat messages. Specialise it for a type whose class name does not serve.
template <class T>
struct StatTypeName {
  static std::string Get() { return stat_type_detail::DemangledName(typeid(T)); }
};
template <>
struct StatTypeName<std::int32_t> {
  static std::string Get() { return "int"; }
};
template <>
struct StatTypeName<float> {
  static std::string Get() { return "float"; }
};
template <>
struct StatTypeName<std::int64_t> {
  static std::string Get() { return "long"; }
};
template <>
struct StatTypeName<bool> {
  static std::string Get() { return "bool"; }
};
template <>
struct StatTypeName<double> {
  static std::string Get() { return "double"; }
};
template <>
struct StatTypeName<std::string> {
  static std::string Get() { return "string"; }
};
template <>
struct StatTypeName<Date> {
  static std::string Get() { return "Date"; }
};
/// Shared objects (live collections, models) are named by what they point at.
template <class T>
struct StatTypeName<std::shared_ptr<T>> {
  static std::string Get() { return StatTypeName<T>::Get(); }
};

/// The one descriptor of T.
template <class T>
[[nodiscard]] const StatType& TypeOf() {
  static const StatType type{StatTypeName<T>::Get(), &stat_type_detail::kTag<T>};
  return type;
}

}  // namespace airport
