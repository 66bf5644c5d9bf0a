// Layer names and ignored layer pairs of a world.
#include "engine/core/Layers.h"

#include "engine/core/World.h"

namespace engine {

LayerSettings& LayerSettings::Of(World& world) {
  // Existing settings win, so names and pairs already changed in this world survive later calls.
  if (auto* s = world.GetSystem<LayerSettings>()) return *s;
  return world.AddSystem<LayerSettings>();
}

LayerSettings::LayerSettings() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

std::string_view LayerSettings::Name(int layer) const {
  if (layer < 0 || layer >= kCount) return {};
  return names_[static_cast<std::size_t>(layer)];
}

int LayerSettings::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this test an empty name would match layer 3 of
  // the built-in set.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

void LayerSettings::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return;
  names_[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerSettings::Clear() {
  for (std::string& n : names_) n.clear();
  ignore_.fill(0);
  ++version_;
}

void LayerSettings::SetIgnore(int a, int b, bool ignore) {
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
  const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  if (ignore) {
    // Both rows are written so that the order of the arguments never matters: SetIgnore(1, 4) sets
    // bit 4 in row 1 and bit 1 in row 4.
    ignore_[ua] |= 1u << b;
    ignore_[ub] |= 1u << a;
  } else {
    ignore_[ua] &= ~(1u << b);
    ignore_[ub] &= ~(1u << a);
  }
  // Grows even when the pair already had this state.
  ++version_;
}

}  // namespace engine
