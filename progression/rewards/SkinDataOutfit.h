// An outfit skin: the body mesh, an optional hat and watch, the glow sticks and the face.
#pragma once

#include <string>

#include "progression/rewards/SkinDataBase.h"

namespace airport {

/// Meshes are asset names; an empty hat or watch mesh hides that part.
class SkinDataOutfit final : public SkinDataBase {
  ENGINE_COMPONENT(SkinDataOutfit, "SkinDataOutfit")

 public:
  SkinDataOutfit() : SkinDataBase(SkinDataType::Outfit) {}
  SkinDataOutfit(const SkinDataOutfit& other) = default;

  std::string SkinMesh;
  std::string HatMesh;
  std::string WatchMesh;
  bool HasGlowSticks = false;
  /// Kept as content gives it; nothing reads it.
  bool SwapMaterialOrder = false;
  /// The player's face shows with this outfit.
  bool playerFace = true;

  void VisitFields(engine::FieldVisitor& v) override {
    SkinDataBase::VisitFields(v);
    engine::Field(v, "SkinMesh", SkinMesh);
    engine::Field(v, "HatMesh", HatMesh);
    engine::Field(v, "WatchMesh", WatchMesh);
    engine::Field(v, "HasGlowSticks", HasGlowSticks);
    engine::Field(v, "SwapMaterialOrder", SwapMaterialOrder);
    engine::Field(v, "playerFace", playerFace);
  }
};

}  // namespace airport
