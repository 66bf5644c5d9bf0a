/*
 * Checks the smaller features of a level: belts and their shared palette, components allowed once
 * per level, the tip box, the area-unlock report and the objective arrows. CheckFeatureContent
 * collects the components of a kind with All and either tests them in place or passes them to a
 * helper. There is no early exit, so a failure in one feature leaves the checks of the others
 * running.
 */
#include "airport/checks/FeatureChecks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "airport/baggage/BaggageDropPointBehaviour.h"
#include "airport/baggage/ConveyorBeltAnimationController.h"
#include "airport/indicators/AreaUnlockEventBehaviour.h"
#include "airport/indicators/HorizontalIndicatorBehaviour.h"
#include "airport/indicators/VerticalIndicatorBehaviour.h"
#include "characters/boost/RewardedProfitBehaviour.h"
#include "characters/tickets/TicketCollectibleBehaviour.h"
#include "characters/tipbox/TipBoxController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "ui/feedback/Palette.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {
namespace {

using engine::ContentCheck;
using engine::GameObject;

constexpr const char* kPaletteRule = "belts scroll the palette's second material";
constexpr const char* kOneRule = "one of each feature per level";
constexpr const char* kTipBoxRule = "a tip box has its button, lid, models and zones";
constexpr const char* kFrequencyRule = "the area-unlock frequency is not 0";
constexpr const char* kArrowRule = "an objective arrow has its arrow";

template <class T>
std::vector<T*> All(const GameObject& root) {
  return root.GetComponentsInChildren<T>(true);
}

// Names the second component found, so the problem line points at a duplicate and not at the
// level's root. Three of a kind still give one line.
template <class T>
void AtMostOne(ContentCheck& check, GameObject& root, const char* what) {
  const std::vector<T*> found = All<T>(root);
  if (found.size() > 1) check.Fail(*found[1], kOneRule, std::string("a second ") + what);
}

// Tests the box's own fields first, then walks the tree from the box's object down to count its
// zones, since a zone may sit on any object there. Each missing part gets its own line, so one run
// lists them together.
void CheckTipBox(ContentCheck& check, const TipBoxController& box) {
  if (box.GetGameObject().GetComponent<RewardedButtonBehaviour>() == nullptr)
    check.Fail(box, kTipBoxRule, "no RewardedButtonBehaviour on the box's object");
  if (box._lid.Get() == nullptr) check.Fail(box, kTipBoxRule, "_lid is not set");
  if (box._tickets.empty()) check.Fail(box, kTipBoxRule, "no ticket models (_tickets)");
  for (std::size_t i = 0; i < box._tickets.size(); ++i)
    if (box._tickets[i].Get() == nullptr)
      check.Fail(box, kTipBoxRule, "ticket model " + std::to_string(i) + " is not set");
  int claim = 0;
  int tips = 0;
  box.GetGameObject().VisitTree(true, [&](const GameObject& go) {
    // Zones on the same object share the collider that GetComponent returns. A zone without a
    // trigger is reported but still counted, so it does not also appear as a missing zone.
    for (const TipTriggerBehaviour* zone : go.GetComponents<TipTriggerBehaviour>()) {
      const engine::Collider* collider = go.GetComponent<engine::Collider>();
      if (collider == nullptr || !collider->IsTrigger())
        check.Fail(*zone, kTipBoxRule, "a zone without a trigger collider");
      // The flag sorts the zones: set, a zone counts as a claim zone; clear, as a tip zone for
      // passengers. One set and two clear give claim 1 and tips 2, which passes; two set fail.
      ++(zone->_isPlayerTrigger ? claim : tips);
    }
    return true;
  });
  if (claim != 1) check.Fail(box, kTipBoxRule, std::to_string(claim) + " claim zones (one is needed)");
  if (tips < 1) check.Fail(box, kTipBoxRule, "no tip zone for passengers");
}

// Serves both indicator types. T needs GetTransform() and an _arrowRenderer handle, and has to be
// something check.Fail accepts as the object to name.
template <class T>
void CheckArrow(ContentCheck& check, const T& indicator) {
  if (indicator.GetTransform().ChildCount() == 0) check.Fail(indicator, kArrowRule, "no first child to be the arrow");
  if (indicator._arrowRenderer.Get() == nullptr) check.Fail(indicator, kArrowRule, "_arrowRenderer is not set");
}

}  // namespace

void CheckFeatureContent(ContentCheck& check, GameObject& root) {
  const std::vector<ConveyorBeltAnimationController*> belts = All<ConveyorBeltAnimationController>(root);
  const std::vector<Palette*> palettes = All<Palette>(root);
  // The number of palettes matters just when there are belts, and the problem is placed on the
  // first belt because there may be no palette to name. Palettes in a level without belts still
  // have their renderer checked below.
  if (!belts.empty() && palettes.size() != 1)
    check.Fail(*belts.front(), kPaletteRule, std::to_string(palettes.size()) + " Palette objects (one is needed)");
  for (const Palette* palette : palettes) {
    const engine::Renderer* renderer = palette->GetGameObject().GetComponent<engine::Renderer>();
    // The larger of the two counts decides: a MaterialCount of 0 with two MaterialNames gives 2
    // and passes, while 1 and 1 gives 1 and fails.
    if (renderer == nullptr)
      check.Fail(*palette, kPaletteRule, "no renderer on the Palette object");
    else if (const std::size_t n = std::max(renderer->MaterialCount(), renderer->MaterialNames().size()); n < 2)
      check.Fail(*palette, kPaletteRule, std::to_string(n) + " materials (the belt is the second)");
  }
  AtMostOne<BaggageDropPointBehaviour>(check, root, "baggage drop point");
  AtMostOne<TipBoxController>(check, root, "tip box");
  AtMostOne<RewardedProfitBehaviour>(check, root, "profit boost");
  AtMostOne<AreaUnlockEventBehaviour>(check, root, "area-unlock report");
  // Each tip box has its parts checked, so a duplicate reported above can add lines of its own.
  for (const TipBoxController* box : All<TipBoxController>(root)) CheckTipBox(check, *box);
  for (const AreaUnlockEventBehaviour* events : All<AreaUnlockEventBehaviour>(root))
    if (events->_eventFrequency == 0) check.Fail(*events, kFrequencyRule, "_eventFrequency is 0");
  for (const VerticalIndicatorBehaviour* arrow : All<VerticalIndicatorBehaviour>(root)) CheckArrow(check, *arrow);
  for (const HorizontalIndicatorBehaviour* arrow : All<HorizontalIndicatorBehaviour>(root)) CheckArrow(check, *arrow);
}

}  // namespace airport
