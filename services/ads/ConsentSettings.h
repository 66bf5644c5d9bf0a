// The scene's consent switches for one privacy regime (the GDPR and the CCPA record of the ads wrapper).
#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace airport {

/// Only AutoConsent is read; the other fields are kept with the scene.
struct ConsentSettings {
  bool AutoOpenPopup = true;
  std::vector<std::string> Locations;
  /// Consent may be set without asking the user when the region rules allow it.
  bool AutoConsent = false;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "AutoOpenPopup", AutoOpenPopup);
    engine::Field(v, "Locations", Locations);
    engine::Field(v, "AutoConsent", AutoConsent);
  }
};

}  // namespace airport
