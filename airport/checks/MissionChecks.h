// The level-content rules of the mission chain: its steps, kinds, texts, tutorial coupling and the
// places its missions count and look at.
#pragma once

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks every mission chain (QuestManager) in the level whose root is `root`. Each failed rule is
/// one problem line naming the file and the object:
/// - the steps run from 1 without gaps, each with its record;
/// - every kind a record names has a MissionBase of that kind on the chain's object, disabled at
///   load;
/// - no passenger mission counts at the pilots or nowhere (it would never progress);
/// - a capital "X" in a description stands alone (every one becomes the target);
/// - the tutorial-step missions cover the main tutorial's twelve steps, and only they carry
///   increments;
/// - a building mission for restaurants or waiting areas names its stage, and every restaurant and
///   waiting area of the level reports one (else its opening never counts);
/// - a plane drive mission needs the plane seating game in the level (only its start counts);
/// - the mission arrow's manager has its arrow.
/// A stage of the records that the upgrade or the hire-office dictionary does not hold is a
/// warning line (the camera then looks at the chain's own object).
void CheckMissionContent(engine::ContentCheck& check, engine::GameObject& root);

}  // namespace airport
