/*
 * Strips the drawing components once, in Awake, while the game object itself stays in the scene.
 */
#include "foundation/uihelpers/DestroyRenderer.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace airport {

void DestroyRenderer::Awake() {
  engine::World& world = GetWorld();
  if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) world.Destroy(*renderer);
  if (engine::MeshFilter* filter = GetComponent<engine::MeshFilter>()) world.Destroy(*filter);
  // Comes last because the lookups above are made through this component.
  world.Destroy(*this);
}

}  // namespace airport
