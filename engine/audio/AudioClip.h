// A sound asset as the game sees it: a name and a length.
#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

namespace engine {

/// An empty name means no clip. Two clips are the same sound when name and length match.
struct AudioClip {
  std::string name;
  float length = 0;  ///< seconds at pitch 1

  [[nodiscard]] bool IsValid() const { return !name.empty(); }
  void VisitFields(FieldVisitor& v) {
    Field(v, "_name", name);
    Field(v, "_length", length);
  }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
