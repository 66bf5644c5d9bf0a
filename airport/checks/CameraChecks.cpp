#include "airport/checks/CameraChecks.h"

#include <string>

#include "airport/checks/CheckHelpers.h"
#include "characters/player/PlayerController.h"
#include "engine/camera/VirtualCamera.h"
#include "ui/camera/CameraManager.h"

namespace airport {

namespace {

constexpr const char* kRule = "a level's camera rig has its cameras";

const engine::VirtualCamera* OfThisLevel(engine::ContentCheck& check, const CameraManager& rig,
                                         const engine::GameObject& root,
                                         const engine::Handle<engine::VirtualCamera>& field, const char* name) {
  const engine::VirtualCamera* cam = field.Get();
  if (cam == nullptr || !IsBelow(cam->GetGameObject(), root)) {
    check.Fail(rig, kRule, std::string(name) + " must be a virtual camera of this level");
    return nullptr;
  }
  return cam;
}

}  // namespace

void CheckCameraContent(engine::ContentCheck& check, engine::GameObject& root) {
  const auto* rig = root.GetComponentInChildren<CameraManager>(true);
  if (rig == nullptr) return;  // the singleton rule names it
  const engine::VirtualCamera* follow = OfThisLevel(check, *rig, root, rig->_followVCam, "_followVCam");
  const engine::VirtualCamera* start = OfThisLevel(check, *rig, root, rig->_startVCam, "_startVCam");
  const engine::VirtualCamera* tutorial = OfThisLevel(check, *rig, root, rig->_tutorialVCam, "_tutorialVCam");
  if (follow == nullptr) return;
  const auto* player = root.GetComponentInChildren<PlayerController>(true);
  if (player != nullptr && follow->Follow() != &player->GetTransform())
    check.Fail(*follow, kRule, "the follow camera must follow the level's player");
  const int followPriority = follow->Priority();
  if (followPriority <= 0)
    check.Fail(*follow, kRule, "the follow camera's priority " + std::to_string(followPriority) + " must be above 0");
  if (start != nullptr && start->Priority() <= followPriority)
    check.Fail(*start, kRule,
               "the opening shot's priority " + std::to_string(start->Priority()) +
                   " must be above the follow camera's " + std::to_string(followPriority));
  if (tutorial != nullptr && tutorial->Priority() >= followPriority)
    check.Fail(*tutorial, kRule,
               "the tutorial camera's priority " + std::to_string(tutorial->Priority()) +
                   " must be below the follow camera's " + std::to_string(followPriority));
}

}  // namespace airport
