// Component types that content may name: full or short type name to a factory and a type test.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

/// One registered component type. Its serialised fields are the ones its VisitFields visits.
struct ComponentType {
  std::string fullName;   ///< T::kTypeName, e.g. "Qorvane.Gm.QorGmController"
  std::string shortName;  ///< the last dot-separated segment, e.g. "QorGmController"
  std::unique_ptr<Component> (*create)() = nullptr;
  /// True when the component is of this type (or derives from it).
  bool (*is)(const Component&) = nullptr;
};

/// Filled explicitly by each module at start-up (`registry.Register<Foo>()`); there is no
/// registration by static initialisers, which static libraries drop.
class ComponentRegistry {
 public:
  /// Registers T under T::kTypeName. Registering the same name again keeps the first entry.
  template <class T>
  void Register() {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    Add(ComponentType{std::string(T::kTypeName),
                      {},
                      [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
                      [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }});
  }

  enum class Lookup { Found, Unknown, Ambiguous };
  struct Result {
    const ComponentType* type = nullptr;
    Lookup lookup = Lookup::Unknown;
  };
  /// By full name first, then by short name; a short name two types share is ambiguous.
  [[nodiscard]] Result Find(std::string_view name) const;
  [[nodiscard]] std::size_t Size() const { return types_.size(); }

 private:
  void Add(ComponentType type);

  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, const ComponentType*> byFullName_;
  // Null marks a short name shared by more than one type.
  std::unordered_map<std::string, const ComponentType*> byShortName_;
};

}  // namespace engine
