// Progress of a background scene or resource load; a routine can wait for it.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Awaitable.h"

namespace engine {

class GameObject;

/// Progress runs 0 to 0.9 while loading; a scene load with activation held stays at 0.9 and not
/// done until activation is allowed; it then activates in a later frame and reports 1 and done.
class AsyncOperation : public Awaitable {
 public:
  [[nodiscard]] bool IsDone() const override { return done_; }
  [[nodiscard]] float Progress() const { return progress_; }
  [[nodiscard]] bool AllowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  /// Background-load priority; recorded only.
  int priority = 0;
  /// Raised once, when done.
  Event<AsyncOperation&> Completed;

  // Engine side.
  void SetProgress(float p) { progress_ = p; }
  void MarkDone() {
    progress_ = 1.0f;
    done_ = true;
    Completed.Raise(*this);
  }

 private:
  float progress_ = 0;
  bool allowActivation_ = true;
  bool done_ = false;
};

/// A resource load: `Asset()` is the loaded template, or none when the path has none.
class ResourceRequest final : public AsyncOperation {
 public:
  [[nodiscard]] GameObject* Asset() const { return asset_.Get(); }
  void SetAsset(GameObject* asset) { asset_ = asset; }

 private:
  Handle<GameObject> asset_;
};

}  // namespace engine
