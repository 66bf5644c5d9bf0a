// A list of content ids as scene data.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace airport {

struct ListContainer {
  std::vector<std::string> List;

  [[nodiscard]] bool Contains(const std::string& id) const {
    return std::find(List.begin(), List.end(), id) != List.end();
  }
  void VisitFields(engine::FieldVisitor& v) { engine::Field(v, "List", List); }
  friend bool operator==(const ListContainer&, const ListContainer&) = default;
};

}  // namespace airport
