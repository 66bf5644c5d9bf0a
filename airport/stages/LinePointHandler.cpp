/*
 * Lays slot points out in the line renderer's local space and turns a slot number into a world
 * point on each read, so a queue moved later still gives current points. Initialize must run
 * first, and GetWorldPoint does not check the index itself.
 */
#include "airport/stages/LinePointHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"

namespace airport {

void LinePointHandler::Initialize(int pointCount) {
  _pointCount = pointCount < 0 ? 0 : pointCount;
  SetLine();
}

void LinePointHandler::SetLine() {
  _lineRenderer = GetGameObject().GetComponent<engine::LineRenderer>();
  if (_lineRenderer == nullptr) {
    engine::Debug::LogWarning("LinePointHandler: no line renderer on '" + GetGameObject().Name() +
                              "'; queue points follow the object itself");
    return;
  }
  // GetWorldPoint applies the renderer's transform itself; positions kept in world space would be
  // transformed twice.
  _lineRenderer->SetUseWorldSpace(false);
  _lineRenderer->SetPositionCount(static_cast<std::size_t>(_pointCount));
  for (int i = 0; i < _pointCount; ++i)
    _lineRenderer->SetPosition(static_cast<std::size_t>(i), engine::Vector3{0, 0, -static_cast<float>(i)});
}

engine::Vector3 LinePointHandler::GetWorldPoint(int index) const {
  if (_lineRenderer != nullptr)
    return _lineRenderer->GetTransform().TransformPoint(_lineRenderer->GetPosition(static_cast<std::size_t>(index)));
  return GetTransform().TransformPoint(engine::Vector3{0, 0, -static_cast<float>(index)});
}

}  // namespace airport
