// Components with serialised fields of every kind, registered for the content loader tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::test {

/// Writes "<what> <label>" to the world's log, so tests see handler order in the captured log.
class Noted : public Component {
 public:
  void VisitFields(FieldVisitor& v) override { Field(v, "_label", label); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  std::string label;

 protected:
  void Note(const std::string& what) { GetWorld().GetLog().Info(what + " " + label); }
};

class Queue final : public Noted {
  ENGINE_COMPONENT(Queue, "Tests.Content.Queue")
  void VisitFields(FieldVisitor& v) override {
    Noted::VisitFields(v);
    Field(v, "_points", points);
    Field(v, "_capacity", capacity);
  }
  std::vector<Vector3> points;
  std::int32_t capacity = 3;
};

class Desk final : public Noted {
  ENGINE_COMPONENT(Desk, "Tests.Content.Desk")
  void VisitFields(FieldVisitor& v) override {
    Noted::VisitFields(v);
    Field(v, "_id", id);
    Field(v, "_order", order);
    Field(v, "_speed", speed);
    Field(v, "_queue", queue);
    Field(v, "_sign", sign);
    Field(v, "_next", next);
    Field(v, "_prefab", prefab);
  }
  std::string id;
  std::int32_t order = -1;
  float speed = 10;
  Handle<Queue> queue;
  Handle<GameObject> sign;
  Handle<Desk> next;
  Handle<GameObject> prefab;
};

/// Looks around in Awake: is the object it refers to set, and can it find a Desk anywhere?
class Probe final : public Noted {
  ENGINE_COMPONENT(Probe, "Tests.Content.Probe")
  void VisitFields(FieldVisitor& v) override {
    Noted::VisitFields(v);
    Field(v, "_target", target);
  }
  void Awake() override {
    Noted::Awake();
    targetSetAtAwake = target.Get() != nullptr;
    desksAtAwake = GetWorld().FindObjectsOfType<Desk>(true).size();
  }
  Handle<Desk> target;
  bool targetSetAtAwake = false;
  std::size_t desksAtAwake = 0;
};

enum class Kind : std::int32_t { None = 0, Small = 1, Large = 2 };

struct Slot {
  std::string ID;
  std::int32_t count = 0;
  Vector2 offset;
  Handle<GameObject> anchor;
  void VisitFields(FieldVisitor& v) {
    Field(v, "ID", ID);
    Field(v, "count", count);
    Field(v, "offset", offset);
    Field(v, "anchor", anchor);
  }
};

struct Settings {
  float rate = 0.5f;
  std::vector<Slot> slots;
  void VisitFields(FieldVisitor& v) {
    Field(v, "rate", rate);
    Field(v, "slots", slots);
  }
};

/// One field of each kind, and a dictionary kept as parallel key and value lists.
class Kinds final : public Noted {
  ENGINE_COMPONENT(Kinds, "Tests.Content.Kinds")
  void VisitFields(FieldVisitor& v) override {
    Noted::VisitFields(v);
    Field(v, "_flag", flag);
    Field(v, "_int", i32);
    Field(v, "_long", i64);
    Field(v, "_float", f32);
    Field(v, "_double", f64);
    Field(v, "_text", text);
    Field(v, "_kind", kind);
    Field(v, "_v2", v2);
    Field(v, "_v3", v3);
    Field(v, "_rot", rot);
    Field(v, "_tint", tint);
    Field(v, "_numbers", numbers);
    Field(v, "_settings", settings);
    Field(v, "_desk", desk);
    Field(v, "m_keys", keys);
    Field(v, "m_values", values);
  }
  // Rebuilt from the parallel lists: unequal lengths give an empty map; a key twice, the later value.
  void OnAfterDeserialize() override {
    map.clear();
    if (keys.size() != values.size()) return;
    for (std::size_t i = 0; i < keys.size(); ++i) map[keys[i]] = values[i];
  }
  void Awake() override {
    Noted::Awake();
    mapSizeAtAwake = map.size();
  }
  bool flag = false;
  std::int32_t i32 = 7;
  std::int64_t i64 = 0;
  float f32 = 1.5f;
  double f64 = 0;
  std::string text = "default";
  Kind kind = Kind::None;
  Vector2 v2;
  Vector3 v3;
  Quaternion rot;
  Color tint;
  std::vector<std::int32_t> numbers = {1, 2};
  Settings settings;
  Handle<Desk> desk;
  std::vector<std::string> keys;
  std::vector<std::int32_t> values;
  std::map<std::string, std::int32_t> map;
  std::size_t mapSizeAtAwake = 99;
};

/// Asks content for a set flag and a mask with the Walls layer, through its check after load.
class Ruled final : public Noted {
  ENGINE_COMPONENT(Ruled, "Tests.Content.Ruled")
  void VisitFields(FieldVisitor& v) override {
    Noted::VisitFields(v);
    Field(v, "_valid", valid);
    Field(v, "_mask", mask);
  }
  void CheckContent(ContentCheck& check) const override {
    if (!valid) check.Fail(*this, "the flag is set", "'_valid' is false");
  }
  bool valid = true;
  LayerMask mask;
};

inline ComponentRegistry TestRegistry() {
  ComponentRegistry r;
  r.Register<Queue>();
  r.Register<Desk>();
  r.Register<Probe>();
  r.Register<Kinds>();
  r.Register<Ruled>();
  return r;
}

}  // namespace engine::test
