// A trail left behind a moving object: emitting switch, trail time and clears (counted).
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
  ENGINE_COMPONENT(TrailRenderer, "Engine.Render.TrailRenderer")

 public:
  /// Removes every trail point drawn so far.
  void Clear() { ++clearCount_; }
  [[nodiscard]] int ClearCount() const { return clearCount_; }
  [[nodiscard]] bool Emitting() const { return emitting_; }
  void SetEmitting(bool on) { emitting_ = on; }
  /// Seconds a trail point lives.
  [[nodiscard]] float Time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }

  void VisitFields(FieldVisitor& v) override {
    Renderer::VisitFields(v);
    Field(v, "_time", time_);
    Field(v, "_emitting", emitting_);
  }

 private:
  float time_ = 5;
  bool emitting_ = true;
  int clearCount_ = 0;
};

}  // namespace engine
