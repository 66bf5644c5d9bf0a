// The level-content rules of the baggage drop, the belts, the tip box, the objective arrows and the area-unlock report.
#pragma once

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks the level whose root is `root`. Each failed rule is one problem line naming the file and
/// the object:
/// - belts scroll one shared material: with belts there is exactly one `Palette`, whose renderer
///   holds at least two materials (the second is the belt's);
/// - at most one drop point, tip box, profit boost and area-unlock report per level;
/// - a tip box has its rewarded button, lid and ticket models, one claim zone and a tip zone;
/// - the area-unlock frequency is not 0 (0 divides nothing: the report would never come);
/// - an objective arrow has its arrow as first child and the arrow's renderer.
void CheckFeatureContent(engine::ContentCheck& check, engine::GameObject& root);

}  // namespace airport
