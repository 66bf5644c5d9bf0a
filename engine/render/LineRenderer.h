// A polyline drawn through points, in world space or in its object's local space.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
  ENGINE_COMPONENT(LineRenderer, "Engine.Render.LineRenderer")

 public:
  [[nodiscard]] std::size_t PositionCount() const { return positions_.size(); }
  /// Growing adds points at the origin; shrinking drops the last ones.
  void SetPositionCount(std::size_t n) { positions_.resize(n); }
  /// Out-of-range indices are ignored (set) or read as zero (get).
  void SetPosition(std::size_t index, Vector3 p) {
    if (index < positions_.size()) positions_[index] = p;
  }
  [[nodiscard]] Vector3 GetPosition(std::size_t index) const {
    return index < positions_.size() ? positions_[index] : Vector3{};
  }
  void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
  [[nodiscard]] const std::vector<Vector3>& Positions() const { return positions_; }
  /// The points in world space (converted through the transform when the line is local).
  [[nodiscard]] std::vector<Vector3> WorldPositions() const {
    if (useWorldSpace_) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const Vector3& p : positions_) out.push_back(GetTransform().TransformPoint(p));
    return out;
  }
  [[nodiscard]] bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }
  [[nodiscard]] bool Loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  [[nodiscard]] float StartWidth() const { return startWidth_; }
  [[nodiscard]] float EndWidth() const { return endWidth_; }
  void SetWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  [[nodiscard]] Color StartColor() const { return startColor_; }
  [[nodiscard]] Color EndColor() const { return endColor_; }
  void SetColors(Color start, Color end) {
    startColor_ = start;
    endColor_ = end;
  }

  void VisitFields(FieldVisitor& v) override {
    Renderer::VisitFields(v);
    Field(v, "_positions", positions_);
    Field(v, "_useWorldSpace", useWorldSpace_);
    Field(v, "_loop", loop_);
    Field(v, "_startWidth", startWidth_);
    Field(v, "_endWidth", endWidth_);
    Field(v, "_startColor", startColor_);
    Field(v, "_endColor", endColor_);
  }

 private:
  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 1;
  float endWidth_ = 1;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
};

}  // namespace engine
