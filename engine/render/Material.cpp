/*
 * Reads material values by property name from one map per kind of value, giving a fallback when
 * the name is absent. Lookups never add entries.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {
template <class Map, class T>
T Lookup(const Map& m, std::string_view key, T fallback) {
  // The maps compare with std::less<>, so a string_view is searched without building a string.
  auto it = m.find(key);
  return it == m.end() ? fallback : it->second;
}
}  // namespace

float Material::GetFloat(std::string_view property, float fallback) const {
  return Lookup(floats_, property, fallback);
}
Color Material::GetColor(std::string_view property, Color fallback) const {
  return Lookup(colors_, property, fallback);
}
std::string Material::GetTexture(std::string_view property) const { return Lookup(textures_, property, std::string{}); }
Vector2 Material::GetTextureOffset(std::string_view property) const {
  return Lookup(offsets_, property, Vector2{0, 0});
}
Vector2 Material::GetTextureScale(std::string_view property) const { return Lookup(scales_, property, Vector2{1, 1}); }

// True for a name in any map: after only SetFloat("_Color", 1) this holds, yet GetColor("_Color")
// still returns its fallback.
bool Material::HasProperty(std::string_view p) const {
  return floats_.contains(p) || colors_.contains(p) || textures_.contains(p) || offsets_.contains(p) ||
         scales_.contains(p);
}

}  // namespace engine
