// The gauge a stand-on zone fills while someone stands in it (the pilot door, a shuttle's drive
// start, the bus stop's door): a filled image on a canvas and the keyed routine that fills it.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {
class World;
}

namespace airport {

/// Held by the zone's component, bound to its image and canvas (a canvas component shown by its
/// enabled flag, or an object shown by its active flag) once they are known. The zone's routine
/// runs under the gauge's key and fills the image with `FillSteps`: 20 steps of 0.1 s of game
/// time, each a 0.1 s tween to the next twentieth.
class ZoneGauge {
 public:
  /// The fill grows by this every step until it is at least 1; in single precision it passes 1
  /// (1.0000001) after 19 additions, so the gauge takes 20 steps.
  static constexpr float FillStep = 0.05f;
  static constexpr double StepSeconds = 0.1;

  /// `unboundFill`: what Fill() reads while no image is bound.
  explicit ZoneGauge(float unboundFill = 0.0f) : _unboundFill(unboundFill) {}

  void Bind(engine::Handle<engine::Image> fill, engine::Handle<engine::Canvas> canvas);
  void Bind(engine::Handle<engine::Image> fill, engine::Handle<engine::GameObject> canvasObject);
  [[nodiscard]] bool HasCanvas() const { return _canvas.Get() != nullptr || _canvasObject.Get() != nullptr; }

  /// The routine key: `prefix` followed by a lower-case GUID.
  void MakeKey(engine::World& world, const std::string& prefix);
  [[nodiscard]] const std::string& Key() const { return _key; }
  [[nodiscard]] bool IsRunning() const;
  /// Runs `routine` under the key (not before the key is made).
  void Start(engine::Routine routine);
  void Stop();

  [[nodiscard]] bool IsShown() const;
  void Show(bool shown);
  [[nodiscard]] float Fill() const;
  /// Sets the fill at once, ending the image's tweens.
  void SetFill(engine::World& world, float fill);
  /// The filling, to be yielded by the zone's routine: from `FillStep` to 1, one step every
  /// `StepSeconds`; ends once the last step's wait is over.
  [[nodiscard]] engine::Routine FillSteps(engine::World& world) const;

 private:
  float _unboundFill;
  engine::Handle<engine::Image> _fill;
  engine::Handle<engine::Canvas> _canvas;
  engine::Handle<engine::GameObject> _canvasObject;
  std::string _key;
};

}  // namespace airport
