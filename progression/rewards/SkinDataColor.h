// A colour skin: the material the player's body takes.
#pragma once

#include <string>

#include "progression/rewards/SkinDataBase.h"

namespace airport {

class SkinDataColor final : public SkinDataBase {
  ENGINE_COMPONENT(SkinDataColor, "SkinDataColor")

 public:
  SkinDataColor() : SkinDataBase(SkinDataType::Color) {}
  SkinDataColor(const SkinDataColor& other) = default;

  /// The body material, by its shared material's name.
  std::string Mat;

  void VisitFields(engine::FieldVisitor& v) override {
    SkinDataBase::VisitFields(v);
    engine::Field(v, "Mat", Mat);
  }
};

}  // namespace airport
