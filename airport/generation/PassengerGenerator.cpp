#include "airport/generation/PassengerGenerator.h"

#include "engine/core/FieldVisitor.h"

namespace airport {

void PassengerGenerator::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_passengerPrefab", _passengerPrefab);
  engine::Field(v, "_generationPoint", _generationPoint);
  engine::Field(v, "_vipGenerationPoint", _vipGenerationPoint);
  engine::Field(v, "_returnPoint", _returnPoint);
  engine::Field(v, "_generationFrequency", _generationFrequency);
}

}  // namespace airport
