/*
 * Tells whether a level has an optional feature by searching the list from its content, and
 * registers that list, the airport ids and the tutorial handles as named fields.
 */
#include "airport/game/EnvironmentController.h"

#include <algorithm>

#include "progression/tutorials/TutorialManagers.h"

namespace airport {

bool EnvironmentController::HasMechanic(::airport::EnvironmentMechanics mechanic) const {
  // An empty list gives false, and a mechanic listed twice changes nothing.
  return std::find(_environmentMechanics.begin(), _environmentMechanics.end(), mechanic) != _environmentMechanics.end();
}

void EnvironmentController::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour::VisitFields(v);
  engine::Field(v, "_environmentMechanics", _environmentMechanics);
  engine::Field(v, "_id", _id);
  engine::Field(v, "_nextZone", _nextZone);
  engine::Field(v, "MainTutorial", MainTutorial);
  engine::Field(v, "ShopTutorial", ShopTutorial);
  engine::Field(v, "VIPTutorial", VIPTutorial);
  engine::Field(v, "CateringTutorial", CateringTutorial);
}

}  // namespace airport
