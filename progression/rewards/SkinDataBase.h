// A skin asset: its id, its picture in the skin popup, its kind and whether the popup offers it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "progression/rewards/SkinDataType.h"

namespace airport {

/// A data record ("Data/Skins/..."): the root of its file carries one skin component and nothing
/// else. Ids count within their kind. A private skin never shows in the popup; play-time rewards
/// give it.
class SkinDataBase : public engine::Component {
 public:
  ~SkinDataBase() override = default;

  std::int32_t ID = 0;
  std::string UnlockedSprite;
  bool isPrivateSkin = false;

  [[nodiscard]] SkinDataType GetSkinDataType() const { return _skinDataType; }

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "ID", ID);
    engine::Field(v, "UnlockedSprite", UnlockedSprite);
    engine::Field(v, "isPrivateSkin", isPrivateSkin);
  }

 protected:
  explicit SkinDataBase(SkinDataType type) : _skinDataType(type) {}
  SkinDataBase(const SkinDataBase& other) = default;

 private:
  SkinDataType _skinDataType;
};

}  // namespace airport
