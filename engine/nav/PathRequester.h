// The path requester of a character: its traversable-tags mask and its current path.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/nav/NavPath.h"

namespace engine {

class PathRequester final : public Component {
  ENGINE_COMPONENT(PathRequester, "Engine.PathRequester")

  PathRequester() = default;
  /// A copy has the mask, not the path.
  PathRequester(const PathRequester& other) : Component(other), traversableTags_(other.traversableTags_) {}

  /// Bit n set: nodes tagged n may be used. Applies to every later request.
  [[nodiscard]] std::uint32_t TraversableTags() const { return traversableTags_; }
  void SetTraversableTags(std::uint32_t mask) { traversableTags_ = mask; }
  /// The last path requested: null before the first request, never null again afterwards.
  [[nodiscard]] const std::shared_ptr<NavPath>& CurrentPath() const { return path_; }
  /// Computes a path on the world's active graph now (Failed without a graph) and makes it current.
  std::shared_ptr<NavPath> StartPath(Vector3 from, Vector3 to);

  void VisitFields(FieldVisitor& v) override;

 private:
  std::uint32_t traversableTags_ = 0xFFFFFFFFu;
  std::shared_ptr<NavPath> path_;
};

}  // namespace engine
