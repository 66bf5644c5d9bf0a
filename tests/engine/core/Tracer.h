// A component that writes every handler call into a shared trace, for lifecycle tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::test {

using Trace = std::vector<std::string>;

// Writes "<name>.<handler>" for each handler it receives and then, for Awake, Start and Update,
// runs a callback if one is set. Writing first keeps the entry even when the callback throws or
// deactivates the object.
class Tracer : public Component {
  ENGINE_COMPONENT(Tracer, "Tests.Tracer")

  Tracer() = default;
  Tracer(std::shared_ptr<Trace> trace, std::string name, int order = 0)
      : trace_(std::move(trace)), name_(std::move(name)), order_(order) {}

  int ExecutionOrder() const override { return order_; }
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
  // Noted as plain "Quit", so expected lists and filters must use that word, not the handler's
  // name.
  void OnApplicationQuit() override { Note("Quit"); }

  std::function<void(Tracer&)> onAwake, onStart, onUpdate;

 private:
  void Note(const char* what) {
    // A default-constructed Tracer has no trace and records nothing.
    if (trace_) trace_->push_back(name_ + "." + what);
  }
  std::shared_ptr<Trace> trace_;
  std::string name_;
  int order_ = 0;
};

/// Keeps only the entries that start with one of the given handler names' suffixes.
inline Trace Only(const Trace& t, const std::vector<std::string>& handlers) {
  // A match needs the whole word after the dot: "Update" accepts "S.Update" but not
  // "S.FixedUpdate". Requiring the entry to be longer than the handler name keeps the index of the
  // dot in range.
  Trace out;
  // Entries keep their order in the trace; a handler listed twice would yield its entries twice.
  for (const auto& e : t)
    for (const auto& h : handlers)
      if (e.size() > h.size() && e.compare(e.size() - h.size(), h.size(), h) == 0 && e[e.size() - h.size() - 1] == '.')
        out.push_back(e);
  return out;
}

}  // namespace engine::test
