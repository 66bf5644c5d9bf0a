/*
 * Validates a level's camera rig by where its cameras sit in the hierarchy and by how their
 * priorities compare. CheckCameraContent finds the rig, resolves its camera fields through
 * OfThisLevel and measures the other shots against the follow camera's priority. A null from
 * OfThisLevel means the problem is already reported, so later steps just skip that camera.
 * CheckPreviewContent comes last and handles the staff preview cameras with the same ownership
 * test.
 */
#include "airport/checks/CameraChecks.h"

#include <string>
#include <utility>

#include "airport/checks/CheckHelpers.h"
#include "characters/player/PlayerController.h"
#include "engine/camera/VirtualCamera.h"
#include "ui/camera/CameraManager.h"
#include "ui/camera/RenderTextureController.h"

namespace airport {

namespace {

constexpr const char* kRule = "a level's camera rig has its cameras";

// Resolves one camera field of the rig; `name` is the field as the problem line writes it. An
// empty reference and a camera outside the tree of `root` are both reported here, so callers test
// the result for null and report nothing more.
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

// The staff preview: a camera per role of this level, each also among the cameras held off during ads.
void CheckPreviewContent(engine::ContentCheck& check, const CameraManager& rig, const engine::GameObject& root) {
  constexpr const char* kPreviewRule = "a level's camera rig has its staff previews";
  const RenderTextureController* preview = rig.renderTextureController.Get();
  if (preview == nullptr || !IsBelow(preview->GetGameObject(), root)) {
    check.Fail(rig, kPreviewRule, "renderTextureController must be the preview controller of this level");
    // The camera fields below are read from the controller, so without a valid one the role checks
    // are skipped.
    return;
  }
  const std::pair<const engine::Handle<engine::Camera>*, const char*> cams[] = {
      {&preview->_checkInCam, "_checkInCam"},
      {&preview->_securityCam, "_securityCam"},
      {&preview->_gateCam, "_gateCam"},
      {&preview->_pilotCam, "_pilotCam"}};
  for (const auto& [handle, name] : cams) {
    const engine::Camera* cam = handle->Get();
    if (cam == nullptr || !IsBelow(cam->GetGameObject(), root)) {
      check.Fail(*preview, kPreviewRule, std::string(name) + " must be a camera of this level");
      // A camera that failed here is not looked up in _renderTextureCams, so one bad field gives
      // one problem line.
      continue;
    }
    bool heldOff = false;
    for (const auto& other : rig._renderTextureCams) heldOff = heldOff || other.Get() == cam;
    if (!heldOff) check.Fail(rig, kPreviewRule, std::string(name) + " must be among _renderTextureCams");
  }
}

}  // namespace

void CheckCameraContent(engine::ContentCheck& check, engine::GameObject& root) {
  const auto* rig = root.GetComponentInChildren<CameraManager>(true);
  if (rig == nullptr) return;  // the singleton rule names it
  // These three are resolved before the early return below, so a missing opening or tutorial
  // camera is still reported when the follow camera is missing too.
  const engine::VirtualCamera* follow = OfThisLevel(check, *rig, root, rig->_followVCam, "_followVCam");
  const engine::VirtualCamera* start = OfThisLevel(check, *rig, root, rig->_startVCam, "_startVCam");
  const engine::VirtualCamera* tutorial = OfThisLevel(check, *rig, root, rig->_tutorialVCam, "_tutorialVCam");
  // The priority rules need the follow camera's value to compare with. Without it the upgrade,
  // chest and preview checks are left out as well.
  if (follow == nullptr) return;
  const auto* player = root.GetComponentInChildren<PlayerController>(true);
  // The transforms are compared by address, so following a child of the player fails. A level
  // without a player skips this rule.
  if (player != nullptr && follow->Follow() != &player->GetTransform())
    check.Fail(*follow, kRule, "the follow camera must follow the level's player");
  const int followPriority = follow->Priority();
  if (followPriority <= 0)
    check.Fail(*follow, kRule, "the follow camera's priority " + std::to_string(followPriority) + " must be above 0");
  // The order kept is opening shot above follow camera above tutorial, upgrade and chest, and a
  // tie fails. With a follow priority of 10, an opening shot of 10 fails and 11 passes, while a
  // tutorial camera of 10 fails and 9 passes.
  if (start != nullptr && start->Priority() <= followPriority)
    check.Fail(*start, kRule,
               "the opening shot's priority " + std::to_string(start->Priority()) +
                   " must be above the follow camera's " + std::to_string(followPriority));
  const engine::VirtualCamera* upgrade = OfThisLevel(check, *rig, root, rig->_upgradeVCam, "_upgradeVCam");
  const engine::VirtualCamera* chest =
      OfThisLevel(check, *rig, root, rig->_interstitialChestVCam, "_interstitialChestVCam");
  const std::pair<const engine::VirtualCamera*, const char*> shots[] = {
      {tutorial, "tutorial"}, {upgrade, "upgrade"}, {chest, "chest"}};
  for (const auto& [cam, name] : shots)
    if (cam != nullptr && cam->Priority() >= followPriority)
      check.Fail(*cam, kRule,
                 std::string("the ") + name + " camera's priority " + std::to_string(cam->Priority()) +
                     " must be below the follow camera's " + std::to_string(followPriority));
  CheckPreviewContent(check, *rig, root);
}

}  // namespace airport
