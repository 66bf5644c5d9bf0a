/*
 * Stores component types and looks them up by full or short name; both maps point into the entries
 * types_ owns, which keep their address as the vector grows.
 */
#include "engine/content/ComponentRegistry.h"

namespace engine {

void ComponentRegistry::Add(ComponentType type) {
  if (byFullName_.count(type.fullName) != 0) return;
  const auto dot = type.fullName.rfind('.');
  type.shortName = dot == std::string::npos ? type.fullName : type.fullName.substr(dot + 1);
  types_.push_back(std::make_unique<ComponentType>(std::move(type)));
  const ComponentType* added = types_.back().get();
  byFullName_.emplace(added->fullName, added);
  auto [it, inserted] = byShortName_.emplace(added->shortName, added);
  // With A.Foo and B.Foo registered, Foo becomes null here and is reported as ambiguous, while
  // both full names still work.
  if (!inserted) it->second = nullptr;
}

ComponentRegistry::Result ComponentRegistry::Find(std::string_view name) const {
  const std::string key(name);
  if (auto it = byFullName_.find(key); it != byFullName_.end()) return {it->second, Lookup::Found};
  if (auto it = byShortName_.find(key); it != byShortName_.end()) {
    if (it->second == nullptr) return {nullptr, Lookup::Ambiguous};
    return {it->second, Lookup::Found};
  }
  return {};
}

}  // namespace engine
