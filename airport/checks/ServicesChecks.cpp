/*
 * Searches a scene's objects for the services' components by type name. The boot scene must hold
 * exactly one of each, under a root no later than the scene loader's, while other scenes must hold
 * none. Both checks read the same list, so a service added there is covered by both.
 */
#include "airport/checks/ServicesChecks.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "foundation/startup/AsyncLoader.h"
#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "services/revenue/QorvaneRevenueTrackerController.h"

namespace airport {

namespace {

constexpr std::array<std::string_view, 5> kServices = {
    QorAd::kTypeName, QorAdController::kTypeName, QorAnalyticsController::kTypeName,
    QorGMAppsFlyerController::kTypeName, QorvaneRevenueTrackerController::kTypeName};

/// The index of the root that holds `go` (roots in file order).
int RootIndex(const engine::ContentCheck& check, const engine::GameObject& go) {
  // Climbs to the topmost parent, then finds it by address; -1 means it is not among the scene's
  // roots.
  const engine::Transform* t = &go.GetTransform();
  while (t->Parent() != nullptr) t = t->Parent();
  const auto roots = check.Roots();
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (roots[i] == &t->GetGameObject()) return static_cast<int>(i);
  return -1;
}

}  // namespace

void CheckBootSceneServices(engine::ContentCheck& check) {
  // The count problem below is reported on the first root, so there must be one.
  if (check.Roots().empty()) return;
  constexpr const char* rule = "the boot scene makes the services' objects";
  // Stays -1 when no loader is found, which turns the order test off.
  int loaderRoot = -1;
  check.ForEachObject([&](engine::GameObject& go) {
    if (go.GetComponent<AsyncLoader>() != nullptr && loaderRoot < 0) loaderRoot = RootIndex(check, go);
    return true;
  });
  for (std::string_view type : kServices) {
    const engine::GameObject* holder = nullptr;
    int count = 0;
    check.ForEachObject([&](engine::GameObject& go) {
      for (const auto& c : go.Components())
        if (c->TypeName() == type) {
          // Counts components, not objects: two on the same object give 2 and fail.
          ++count;
          if (holder == nullptr) holder = &go;
        }
      return true;
    });
    // Skipping the rest matters at a count of 0, where holder is still null.
    if (count != 1) {
      check.Fail(*check.Roots().front(), rule, std::string(type) + " appears " + std::to_string(count) + " times");
      continue;
    }
    // With the loader under root 2, a service under root 3 fails; one under root 2 itself passes.
    if (loaderRoot >= 0 && RootIndex(check, *holder) > loaderRoot)
      check.Fail(*holder, rule, std::string(type) + " comes after the scene loader");
    if (type == QorAdController::kTypeName && holder->GetComponent<QorAd>() == nullptr)
      check.Fail(*holder, rule, "QorAdController is not on the object of QorAd");
  }
}

void CheckNoServicesObjects(engine::ContentCheck& check) {
  check.ForEachObject([&](engine::GameObject& go) {
    // Each matching component gets its own line.
    for (const auto& c : go.Components())
      for (std::string_view type : kServices)
        if (c->TypeName() == type)
          check.Fail(go, "the services' objects stay in the boot scene",
                     std::string(type) + " would destroy itself here");
    return true;
  });
}

}  // namespace airport
