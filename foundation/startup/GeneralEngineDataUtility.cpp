/*
 * Copies the world's time state into static fields: Awake fills all four, Update refreshes three,
 * and FixedUpdate refreshes the step length.
 */
#include "foundation/startup/GeneralEngineDataUtility.h"

#include "engine/core/World.h"

namespace airport {

void GeneralEngineDataUtility::Awake() {
  const engine::TimeState& t = GetWorld().Time();
  DeltaTime = t.deltaTime;
  CTime = static_cast<float>(t.time);
  FixedDeltaTime = t.fixedDeltaTime;
  FrameCount = static_cast<float>(t.frameCount);
}

void GeneralEngineDataUtility::Update() {
  const engine::TimeState& t = GetWorld().Time();
  DeltaTime = t.deltaTime;
  // A float holds each whole number only up to 16777216, so later frame counts are rounded.
  FrameCount = static_cast<float>(t.frameCount);
  CTime = static_cast<float>(t.time);
}

void GeneralEngineDataUtility::FixedUpdate() { FixedDeltaTime = GetWorld().Time().fixedDeltaTime; }

}  // namespace airport
