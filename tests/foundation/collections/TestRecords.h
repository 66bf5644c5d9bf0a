// Small records for the collection tests: a value record and a shared one, as the game declares them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "foundation/collections/IObservableModel.h"

namespace airport::test {

struct Gate {
  std::string ID;
  std::int32_t quota = 0;
  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "ID", ID);
    engine::Field(v, "quota", quota);
  }
  friend bool operator==(const Gate&, const Gate&) = default;
};

struct Reward {
  bool isCollected = false;
  bool timeExpired = false;
  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "isCollected", isCollected);
    engine::Field(v, "timeExpired", timeExpired);
  }
};

struct Model : IObservableModel {
  int value = 0;
  void VisitFields(engine::FieldVisitor& v) { engine::Field(v, "value", value); }
};

}  // namespace airport::test
