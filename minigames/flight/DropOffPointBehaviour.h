// A drop-off point on the flight's globe: its record, its distance key from the airport and its label.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "minigames/flight/DropOffPointDatum.h"

namespace engine {
class TextMesh;
}

namespace airport {

class PlaneMotionBehaviour;

class DropOffPointBehaviour final : public engine::Component {
  ENGINE_COMPONENT(DropOffPointBehaviour, "DropOffPointBehaviour")

 public:
  DropOffPointBehaviour() = default;
  DropOffPointBehaviour(const DropOffPointBehaviour& other)
      : engine::Component(other),
        _world(other._world),
        _worldRadius(other._worldRadius),
        _pointDatum(other._pointDatum),
        _textMesh(other._textMesh) {}

  static constexpr float _scale = 2.0f;
  /// The label shows while the plane is nearer than this.
  static constexpr float LabelDistance = 150.0f;

  void Initialize();
  /// The distance key: the airport's and the point's positions projected on each other, over the radius.
  void SetSphericalDistance();
  /// The distance from the point to the plane (0 without a plane).
  [[nodiscard]] float GetDistance() const;
  void ToggleText(bool isEnabled);
  [[nodiscard]] DropOffPointDatum& PointDatum() { return _pointDatum; }
  [[nodiscard]] const DropOffPointDatum& PointDatum() const { return _pointDatum; }
  /// Puts the point on its sphere with its up axis outward (authoring).
  void OnValidate();

  void VisitFields(engine::FieldVisitor& v) override;
  void Update() override;

 private:
  // Settings of the scene object.
 public:
  engine::Handle<engine::GameObject> _world;
  float _worldRadius = 525.0f;
  DropOffPointDatum _pointDatum;
  engine::Handle<engine::TextMesh> _textMesh;

 private:
  engine::Handle<PlaneMotionBehaviour> _plane;
};

}  // namespace airport
