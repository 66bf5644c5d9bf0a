// Named layers of a world and the pairs of layers that ignore each other; the layer-mask field type.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"

namespace engine {

class World;

/// A serialised layer mask: bit n set for layer n. Content gives it as a number (the bits), a layer
/// name, or a list of layer names.
struct LayerMask {
  std::int32_t value = 0;
  [[nodiscard]] bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(value) >> layer) & 1u) != 0;
  }
  friend bool operator==(LayerMask, LayerMask) = default;
};

/// The 32 layers of a world: their names and which pairs ignore each other (no trigger events, no
/// collisions, for every physics module of the world). Content sets both when it is installed; code
/// may change them at run time. Reached through Of(world).
class LayerSettings final : public EngineSystem {
 public:
  static constexpr int kCount = 32;

  /// The world's settings, added with the built-in names when missing.
  static LayerSettings& Of(World& world);

  /// Built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; no pair ignores.
  LayerSettings();

  /// The layer's name; empty when unnamed or out of range.
  [[nodiscard]] std::string_view Name(int layer) const;
  /// The layer with that name; -1 when none has it.
  [[nodiscard]] int NameToLayer(std::string_view name) const;
  /// Out-of-range layers are ignored. Names are kept as given (an empty one unnames the layer).
  void SetName(int layer, std::string name);
  /// Every layer unnamed and every pair touching again.
  void Clear();

  /// Layers `a` and `b` stop touching (or touch again). Out-of-range layers are ignored.
  void SetIgnore(int a, int b, bool ignore = true);
  [[nodiscard]] bool Ignores(int a, int b) const {
    return a >= 0 && a < kCount && b >= 0 && b < kCount && ((ignore_[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
  }
  /// Hot path of the physics: no range test, layers are taken modulo 32.
  [[nodiscard]] bool Touch(int a, int b) const {
    return ((ignore_[static_cast<std::size_t>(a & 31)] >> (b & 31)) & 1u) == 0;
  }
  /// Grows on every change of the ignored pairs, so that users can notice one.
  [[nodiscard]] std::uint64_t Version() const { return version_; }

 private:
  std::array<std::string, kCount> names_;
  std::array<std::uint32_t, kCount> ignore_{};
  std::uint64_t version_ = 0;
};

}  // namespace engine
