// Serialised fields of components and records: one visitor reads content, another remaps copies.
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {

class GameObject;

/// What a reference field may point at.
struct RefType {
  bool (*accepts)(Object*) = nullptr;  ///< true when the object is of the field's type
  bool isGameObject = false;           ///< false: a component type
};

/// Visits named fields; the same calls serve reading from content and rewriting references.
/// List elements are visited with an empty name. Enums are visited as their numbers.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Bool(std::string_view name, bool& v) = 0;
  virtual void Int(std::string_view name, std::int32_t& v) = 0;
  /// A whole number that must lie in [min, max]: a value read from outside the range is refused
  /// and the field keeps its value (the content reader reports it). Writers see a plain Int.
  virtual void IntInRange(std::string_view name, std::int32_t& v, std::int32_t min, std::int32_t max) {
    std::int32_t read = v;
    Int(name, read);
    if (read >= min && read <= max) v = read;
  }
  virtual void Int64(std::string_view name, std::int64_t& v) = 0;
  virtual void Float(std::string_view name, float& v) = 0;
  virtual void Double(std::string_view name, double& v) = 0;
  virtual void String(std::string_view name, std::string& v) = 0;
  virtual void Vec2(std::string_view name, Vector2& v) = 0;
  virtual void Vec3(std::string_view name, Vector3& v) = 0;
  virtual void Quat(std::string_view name, Quaternion& v) = 0;
  virtual void Colour(std::string_view name, Color& v) = 0;
  virtual void Reference(std::string_view name, HandleBase& ref, const RefType& type) = 0;
  /// A layer mask; visitors that need no layer names see its bits as a whole number.
  virtual void Mask(std::string_view name, LayerMask& v) { Int(name, v.value); }
  /// Starts a list. A reader sets `count` to the stored length; returns false to skip the list.
  virtual bool BeginList(std::string_view name, std::size_t& count) = 0;
  virtual void EndList() = 0;
  /// Starts a nested plain record; returns false to skip it.
  virtual bool BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;
};

template <class T>
concept VisitableRecord = requires(T& t, FieldVisitor& v) {
  t.VisitFields(v);
};

template <class T>
RefType RefTypeOf() {
  return RefType{[](Object* o) { return dynamic_cast<T*>(o) != nullptr; }, std::is_same_v<T, GameObject>};
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

/// Visits one field of any supported type: `Field(v, "_speed", _speed);`
template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    v.Bool(name, value);
  } else if constexpr (std::is_enum_v<T>) {
    auto n = static_cast<std::int32_t>(value);
    v.Int(name, n);
    value = static_cast<T>(n);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    v.Int(name, value);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    v.Int64(name, value);
  } else if constexpr (std::is_same_v<T, float>) {
    v.Float(name, value);
  } else if constexpr (std::is_same_v<T, double>) {
    v.Double(name, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    v.String(name, value);
  } else if constexpr (std::is_same_v<T, Vector2>) {
    v.Vec2(name, value);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    v.Vec3(name, value);
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    v.Quat(name, value);
  } else if constexpr (std::is_same_v<T, Color>) {
    v.Colour(name, value);
  } else if constexpr (std::is_same_v<T, LayerMask>) {
    v.Mask(name, value);
  } else if constexpr (std::is_base_of_v<HandleBase, T>) {
    v.Reference(name, value, RefTypeOf<typename T::Target>());
  } else if constexpr (IsVector<T>::value) {
    std::size_t n = value.size();
    if (!v.BeginList(name, n)) return;
    value.resize(n);
    for (std::size_t i = 0; i < value.size(); ++i) {
      if constexpr (std::is_same_v<typename T::value_type, bool>) {
        bool flag = value[i];  // std::vector<bool> hands out proxies, not references
        Field(v, "", flag);
        value[i] = flag;
      } else {
        Field(v, "", value[i]);
      }
    }
    v.EndList();
  } else if constexpr (VisitableRecord<T>) {
    if (!v.BeginRecord(name)) return;
    value.VisitFields(v);
    v.EndRecord();
  } else {
    static_assert(sizeof(T) == 0, "unsupported field type");
  }
}

/// A 32-bit field limited to [min, max]: `FieldInRange(v, "_amountToPool", _amountToPool, 0, 10000);`
inline void FieldInRange(FieldVisitor& v, std::string_view name, std::int32_t& value, std::int32_t min,
                         std::int32_t max) {
  v.IntInRange(name, value, min, max);
}

}  // namespace engine
