/*
 * Makes the conveyor belts appear to run by shifting the texture offset of one shared material.
 * OnEnable finds the material through the scene's Palette and starts the Scroll coroutine, which
 * writes a new offset each frame until the material is gone. OnApplicationQuit undoes the shift,
 * since the offset is stored in the shared material itself.
 */
#include "airport/baggage/ConveyorBeltAnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "ui/feedback/Palette.h"

namespace airport {
namespace {

constexpr float kScrollSpeed = 0.2f;
constexpr std::size_t kBeltMaterial = 1;

}  // namespace

void ConveyorBeltAnimationController::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "offsetVec", offsetVec); }

void ConveyorBeltAnimationController::OnEnable() {
  const Palette* palette = GetWorld().FindObjectOfType<Palette>(true);
  const engine::Renderer* renderer =
      palette != nullptr ? palette->GetGameObject().GetComponent<engine::Renderer>() : nullptr;
  if (renderer == nullptr) {
    engine::Debug::LogError("Renderer not found!");
    return;
  }
  const auto& materials = renderer->SharedMaterials();
  _targetMaterial = materials.size() > kBeltMaterial ? materials[kBeltMaterial] : nullptr;
  if (_targetMaterial == nullptr) {
    engine::Debug::LogError("ConveyorBeltAnimationController '" + GetGameObject().Name() +
                            "': the palette's renderer has no second material; the belts stand still");
    return;
  }
  // Enabling again would otherwise leave two coroutines writing the same offset. The factor is
  // passed by value, so a later change to offsetVec.y takes effect at the next enabling.
  StopCoroutine(_scroll);
  _scroll = StartCoroutine(Scroll(this, _targetMaterial, offsetVec.y));
}

engine::Routine ConveyorBeltAnimationController::Scroll(engine::Component* owner,
                                                        std::weak_ptr<engine::Material> material, float factor) {
  (void)owner;
  while (true) {
    co_yield engine::EndOfFrame();
    // Only a weak reference is held between frames, so the coroutine does not keep the material
    // alive and ends once it is released.
    const std::shared_ptr<engine::Material> m = material.lock();
    if (m == nullptr) co_return;
    // The offset comes from the total time and not from adding steps, so uneven frames cause no
    // drift. At 10 seconds with factor 1 it is -(10 x 0.2 x 1) = -2.
    m->SetTextureOffset(BaseMap, engine::Vector2{0, -(GeneralEngineDataUtility::CTime * kScrollSpeed * factor)});
  }
}

void ConveyorBeltAnimationController::OnApplicationQuit() {
  if (_targetMaterial == nullptr) return;
  const engine::Vector2 offset = _targetMaterial->GetTextureOffset(BaseMap);
  if (offset.x != 0.0f || offset.y != 0.0f) _targetMaterial->SetTextureOffset(BaseMap, engine::Vector2{0, 0});
}

}  // namespace airport
