// Registers the render module's component types with a content registry (`r.Register<T>()`).
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

// Passes the render component types one by one to the registry's Register member template.
// Registry can be any type with such a member, and the template keyword is needed because r's type
// depends on the parameter.
template <class Registry>
void RegisterRenderComponents(Registry& r) {
  r.template Register<Camera>();
  r.template Register<MeshFilter>();
  r.template Register<MeshRenderer>();
  r.template Register<SkinnedMeshRenderer>();
  r.template Register<SpriteRenderer>();
  r.template Register<LineRenderer>();
  r.template Register<TrailRenderer>();
  r.template Register<TextMesh>();
}

}  // namespace engine
