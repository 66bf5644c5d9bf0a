// The content rules of the services' objects: the boot scene makes them, nothing else does.
#pragma once

#include "engine/core/ContentCheck.h"

namespace airport {

/// Checks the boot scene ("Scenes/Boot.json"): it holds one of each services object the game's
/// start needs (the ads layer with its controller on one object, the analytics hub, the
/// attribution connector, the revenue tracker), each before the scene loader, since they keep
/// themselves across scene loads and must exist before the main scene starts. Each failed rule is
/// one problem line naming the file and the object.
void CheckBootSceneServices(engine::ContentCheck& check);

/// Checks that a scene or level other than the boot scene holds none of those objects (a second
/// copy destroys itself).
void CheckNoServicesObjects(engine::ContentCheck& check);

}  // namespace airport
